/*
 * Indexes UTF-8 text by code point and decodes file bytes to UTF-8. length, offset and mid count
 * characters by skipping continuation bytes; sequenceLength checks one sequence strictly and
 * isValid walks a string with it; decodeText keeps valid UTF-8 and otherwise re-encodes each byte
 * through fromWindows1252 and encode.
 */
#include "form/utf8.h"

#include <array>

namespace vantrel::form::utf8 {

int length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::size_t offset(const std::string& s, int i) {
    if (i <= 0) return 0;
    int n = 0;
    for (std::size_t b = 0; b < s.size(); ++b) {
        if ((static_cast<unsigned char>(s[b]) & 0xC0) != 0x80) {
            // For the bytes a, C3, A9, b and i = 2 this returns byte 3; an index past the last
            // character falls through to s.size().
            if (n == i) return b;
            ++n;
        }
    }
    return s.size();
}

std::string mid(const std::string& s, int start, int count) {
    std::size_t a = offset(s, start);
    // A negative count becomes zero and yields an empty string; a start past the end is empty too,
    // since both offsets clamp to s.size().
    std::size_t b = offset(s, start + (count < 0 ? 0 : count));
    return s.substr(a, b - a);
}

std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    // The second byte's range rules out overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        // C0, C1, F5 to FF and lone continuation bytes 80 to BF start no sequence.
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return n;
}

bool isValid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

char32_t fromWindows1252(unsigned char byte) {
    // 0x80..0x9F; 0 where the code page has no character.
    static constexpr std::array<char32_t, 32> High = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Bytes below 0x80 and from 0xA0 up equal their code points in Windows-1252, so only
    // 0x80..0x9F need the table.
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char32_t cp = High[byte - 0x80];
    return cp ? cp : 0xFFFD;
}

std::string decodeText(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // The check covers the whole text, so a single malformed byte sends every high byte, including
    // ones that formed valid sequences, down the per-byte path.
    if (isValid(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80)
            out += ch;
        else
            out += encode(fromWindows1252(c));
    }
    return out;
}

}  // namespace vantrel::form::utf8
