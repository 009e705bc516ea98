// The text-file decoder: UTF-8 kept, anything else read as Windows-1252, decided for the whole file.
#include "form/utf8.h"

#include <gtest/gtest.h>

namespace vantrel::form::utf8 {
namespace {

// The whole input is decoded as UTF-8 only when all of it is well-formed; otherwise every byte is
// read as Windows-1252. A leading byte order mark is dropped either way, and the five unassigned
// bytes become U+FFFD.
TEST(TextDecoder, UtF8IsKeptAndAnythingElseIsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"plain ASCII", "Signal Chain\r\n", "Signal Chain\r\n"},
        {"empty", "", ""},
        {"UTF-8 two, three and four bytes", "\xC2\xB5 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC2\xB5 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"UTF-8 byte order mark dropped", "\xEF\xBB\xBF" "Amp", "Amp"},
        {"byte order mark before Windows-1252", "\xEF\xBB\xBF" "\xB5W", "\xC2\xB5W"},
        {"Latin-1 range", "Gr\xFC\xDF" "e \xE9", "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9"},
        {"euro sign 0x80", "\x80" "5", "\xE2\x82\xAC" "5"},
        {"Y with diaeresis 0x9F", "\x9F", "\xC5\xB8"},
        {"quotes and dashes", "\x93\x94\x96", "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93"},
        {"unassigned 0x81", "\x81", "\xEF\xBF\xBD"},
        {"unassigned 0x8D", "\x8D", "\xEF\xBF\xBD"},
        {"unassigned 0x8F", "\x8F", "\xEF\xBF\xBD"},
        {"unassigned 0x90", "\x90", "\xEF\xBF\xBD"},
        {"unassigned 0x9D", "\x9D", "\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF", "\xC3\xA0\xE2\x82\xAC\xC2\xAF"},
        {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xEF\xBF\xBD\xE2\x82\xAC\xE2\x82\xAC"},
        {"cut short at the end", "ok \xC3", "ok \xC3\x83"},
        // One stray byte makes the whole file Windows-1252, also its valid-looking pairs.
        {"valid pair beside a stray byte", "\xC3\xA9 \xE9", "\xC3\x83\xC2\xA9 \xC3\xA9"},
    };
    // Whichever way a file is read, the result must itself be valid UTF-8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeText(c.bytes), c.text);
        EXPECT_TRUE(isValid(decodeText(c.bytes)));
    }
}

// sequenceLength gives the byte count of a well-formed sequence starting at the offset, and 0 for
// an overlong form, a surrogate, a value beyond U+10FFFF, a stray continuation byte, or a sequence
// that is cut short or broken by a non-continuation byte.
TEST(TextDecoder, SequenceLengthsOfWellFormedAndBrokenStarts) {
    struct Case {
        std::string bytes;
        std::size_t length;
    };
    const Case cases[] = {{"a", 1},          {"\xC2\x80", 2},     {"\xC1\xBF", 0},         {"\xDF\xBF", 2},
                          {"\xE0\xA0\x80", 3}, {"\xE0\x9F\xBF", 0}, {"\xED\x9F\xBF", 3},     {"\xED\xA0\x80", 0},
                          {"\xF0\x90\x80\x80", 4}, {"\xF0\x8F\xBF\xBF", 0}, {"\xF4\x8F\xBF\xBF", 4},
                          {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0}, {"\x80", 0}, {"\xE2\x82", 0},
                          {"\xE2\x82" "a", 0}};
    // PrintToString shows the bytes escaped in a failure message.
    for (const Case& c : cases) EXPECT_EQ(sequenceLength(c.bytes, 0), c.length) << ::testing::PrintToString(c.bytes);
}

}  // namespace
}  // namespace vantrel::form::utf8
