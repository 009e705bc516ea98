/*
 * Fixed cases for the number text readers and writers. parseNumber takes plain decimal text in the
 * given separator, or the user's one. It raises error 13 for any other text and error 6 for values
 * past the double range. leadingNumber reads the sign and value a text starts with, and
 * formatGeneral writes the fifteen-digit screen form. formatFileNumber and parseFileNumber write
 * and read the point-only file form, and toInt16 rounds to a 16-bit integer. The tables run
 * through gtest value-parameterised suites, and LocaleGuard sets the user's separator for the
 * one-argument forms, which the tests rely on for the span of its scope.
 */
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/localeguard.h"
#include "form/runtimeerror.h"

namespace vantrel::core {
namespace {

using testing::LocaleGuard;

// Returns the error number that parseNumber raises for the text, or 0 when it reads a value. Only
// form::RuntimeError is caught, so any other exception fails the calling test outright.
int errorOf(const std::string& text, char sep) {
    try {
        parseNumber(text, sep);
    } catch (const form::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// One accepted text, the separator it is read with, and the exact double it must give. EXPECT_EQ
// compares with no tolerance.
struct ParseCase {
    const char* text;
    char sep;
    double expected;
};

class ParseAccepted : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseAccepted, ReadsTheValue) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(parseNumber(c.text, c.sep), c.expected) << '"' << c.text << '"';
}

// The cases cover spaces and tabs around the number, a leading separator ('.5', ',25') and a
// trailing one ('5.'), leading zeros, and an underflow ('1e-400' reads as 0). They also cover the
// largest double in seventeen digits, which the two-argument form takes even though the
// one-argument form below refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseAccepted,
    ::testing::Values(ParseCase{"3", '.', 3}, ParseCase{"  -5.2 ", '.', -5.2}, ParseCase{"+4", '.', 4},
                      ParseCase{".5", '.', 0.5}, ParseCase{"0.5", '.', 0.5}, ParseCase{"5E-1", '.', 0.5},
                      ParseCase{"5e-1", '.', 0.5}, ParseCase{"5.", '.', 5}, ParseCase{"1e3", '.', 1000},
                      ParseCase{"2.5E+2", '.', 250}, ParseCase{"0,1", ',', 0.1}, ParseCase{"-0,5", ',', -0.5},
                      ParseCase{",25", ',', 0.25}, ParseCase{"\t7\t", '.', 7}, ParseCase{"007", '.', 7},
                      ParseCase{"1e-400", '.', 0}, ParseCase{"-0", '.', 0},
                      ParseCase{"1.7976931348623157e308", '.', std::numeric_limits<double>::max()}));

// One refused text with the error it must raise: 13 for text that is not a plain decimal number in
// that separator, 6 for a value beyond the double range.
struct RejectCase {
    const char* text;
    char sep;
    int error;
};

class ParseRejected : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseRejected, RaisesTheError) {
    const RejectCase& c = GetParam();
    EXPECT_EQ(errorOf(c.text, c.sep), c.error) << '"' << c.text << '"';
}

// Error 13 comes from grouping marks ('1,000', '1 000'), the other separator, words for infinity
// and NaN, hex and &H forms, a bare exponent or sign, the D exponent letter and the non-ASCII
// minus. Error 6 comes from exponents past the range, including one too long for any integer type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseRejected,
    ::testing::Values(RejectCase{"", '.', 13}, RejectCase{"   ", '.', 13}, RejectCase{"1,5", '.', 13},
                      RejectCase{"1.5", ',', 13}, RejectCase{"1,000", '.', 13},
                      RejectCase{"1.000,5", ',', 13}, RejectCase{"1 000", '.', 13},
                      RejectCase{"inf", '.', 13}, RejectCase{"-Infinity", '.', 13},
                      RejectCase{"nan", '.', 13}, RejectCase{"NaN", '.', 13}, RejectCase{"0x1p3", '.', 13},
                      RejectCase{"&H10", '.', 13}, RejectCase{"1e", '.', 13}, RejectCase{"e5", '.', 13},
                      RejectCase{"-", '.', 13}, RejectCase{".", '.', 13}, RejectCase{"--1", '.', 13},
                      RejectCase{"12abc", '.', 13}, RejectCase{"1.2.3", '.', 13}, RejectCase{"1d3", '.', 13},
                      RejectCase{"\xe2\x88\x92"
                                 "5",
                                 '.', 13},
                      RejectCase{"abc", '.', 13}, RejectCase{"1e999", '.', 6}, RejectCase{"-1e400", '.', 6},
                      RejectCase{"2e308", '.', 6}, RejectCase{"1e99999999999999999999", '.', 6}));

// Without a separator argument parseNumber takes the separator from the LocaleGuard in scope. The
// inner block ends the comma guard before the dot guard starts.
TEST(ParseNumber, UsesTheUserLocale) {
    {
        LocaleGuard comma(',');
        EXPECT_EQ(parseNumber("0,1"), 0.1);
        EXPECT_THROW(parseNumber("0.1"), form::RuntimeError);
    }
    LocaleGuard dot('.');
    EXPECT_EQ(parseNumber(".5"), parseNumber("0.5"));
    EXPECT_EQ(parseNumber("5E-1"), parseNumber("0.5"));
    EXPECT_THROW(parseNumber("1,5"), form::RuntimeError);
}

// A box never takes a number that its own text could not show again: the general format of the largest
// doubles rounds beyond the range. The largest it can show is taken, in both locales.
TEST(ParseNumber, ABoxRefusesWhatItCouldNotShow) {
    for (char sep : {'.', ','}) {
        LocaleGuard guard(sep);
        // A one, the separator and fourteen more digits: fifteen significant digits, the most that
        // the general format shows.
        const std::string largest = std::string("1") + sep + "79769313486231E+308";
        // Round trip: the value read, shown by formatGeneral and read again, is the very same
        // double.
        EXPECT_EQ(parseNumber(formatGeneral(parseNumber(largest))), parseNumber(largest));
        EXPECT_EQ(parseNumber("-" + largest), -parseNumber(largest));
        // Each text rounds past the largest value that fifteen digits can show. They are the
        // seventeen-digit maximum, a negated sixteen-digit form and the fifteen-digit
        // 1.79769313486232E+308.
        for (std::string text : {std::string("1") + sep + "7976931348623157E+308",
                                 std::string("-1") + sep + "797693134862316E+308",
                                 std::string("1") + sep + "79769313486232E+308"}) {
            // ADD_FAILURE fires only when no error is raised at all. A raised error with the wrong
            // number is caught by the check in the handler.
            try {
                parseNumber(text);
                ADD_FAILURE() << text << " was taken";
            } catch (const form::RuntimeError& e) {
                EXPECT_EQ(e.number(), form::errOverflow) << text;
            }
        }
    }
    // Files keep the whole range.
    EXPECT_EQ(parseFileNumber("1.7976931348623157E+308"), std::numeric_limits<double>::max());
}

// leadingNumber reads as much of a number as the text starts with and raises nothing. No number
// gives 0, and a dangling exponent letter is dropped ('5e' gives 5). A value past the range gives
// an infinity of its sign, not error 6.
TEST(LeadingNumber, SignOfTheLeadingNumber) {
    EXPECT_EQ(leadingNumber("-3abc", '.'), -3);
    EXPECT_EQ(leadingNumber("  -2", '.'), -2);
    EXPECT_EQ(leadingNumber("abc", '.'), 0);
    EXPECT_EQ(leadingNumber("", '.'), 0);
    EXPECT_EQ(leadingNumber("-", '.'), 0);
    EXPECT_EQ(leadingNumber("5e", '.'), 5);
    EXPECT_EQ(leadingNumber("-.5x", '.'), -0.5);
    EXPECT_EQ(leadingNumber("-1e999", '.'), -std::numeric_limits<double>::infinity());
    // The sign check reads the same separator as the value: "-0,5" is negative in a comma locale.
    EXPECT_EQ(leadingNumber("-0,5", ','), -0.5);
    // The one-argument form takes its separator from the user locale, here the comma.
    LocaleGuard comma(',');
    EXPECT_LT(leadingNumber("-0,5"), 0);
}

// A value, the separator to write it with, and the exact text expected.
struct FormatCase {
    double value;
    char sep;
    const char* expected;
};

class FormatGeneralTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneralTable, Writes) {
    const FormatCase& c = GetParam();
    std::string s = formatGeneral(c.value, c.sep);
    EXPECT_EQ(s, c.expected);
    // Negative values must be written with the ASCII hyphen. The search is for the UTF-8 bytes of
    // the other minus sign.
    EXPECT_EQ(s.find("\xe2\x88\x92"), std::string::npos) << "no U+2212";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatGeneralTable,
    ::testing::Values(FormatCase{3, '.', "3"}, FormatCase{-5.2, '.', "-5.2"}, FormatCase{0.1, '.', "0.1"},
                      FormatCase{0.1, ',', "0,1"}, FormatCase{-5.2, ',', "-5,2"}, FormatCase{-0.0, '.', "0"},
                      FormatCase{0, '.', "0"}, FormatCase{100, '.', "100"}, FormatCase{1234.5, '.', "1234.5"},
                      FormatCase{0.1 + 0.2, '.', "0.3"},
                      FormatCase{2.2360679774997898, '.', "2.23606797749979"},
                      FormatCase{123456789012345.6, '.', "123456789012346"},
                      FormatCase{999999999999999.9, '.', "1E+15"}, FormatCase{1e15, '.', "1E+15"},
                      FormatCase{0.0001, '.', "0.0001"}, FormatCase{0.000015, '.', "1.5E-05"},
                      FormatCase{0.000015, ',', "1,5E-05"}, FormatCase{-1e-300, '.', "-1E-300"},
                      FormatCase{4.14e-21, '.', "4.14E-21"}, FormatCase{-140.7, '.', "-140.7"},
                      FormatCase{std::numeric_limits<double>::infinity(), '.', "Inf"},
                      FormatCase{-std::numeric_limits<double>::infinity(), '.', "-Inf"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), '.', "NaN"}));

TEST(FormatGeneral, UsesTheUserLocale) {
    LocaleGuard comma(',');
    EXPECT_EQ(formatGeneral(0.1), "0,1");
    EXPECT_EQ(formatGeneral(-2.25), "-2,25");
}

// The file form uses a point whatever the locale and drops the zero before it. It reads only that
// form, so a comma or 'nan' is refused with a RuntimeError.
TEST(FileNumbers, AlwaysPointAndNoLeadingZero) {
    LocaleGuard comma(',');  // files ignore the user's locale
    EXPECT_EQ(formatFileNumber(0.5), ".5");
    EXPECT_EQ(formatFileNumber(-0.25), "-.25");
    EXPECT_EQ(formatFileNumber(100), "100");
    EXPECT_EQ(formatFileNumber(2400.5), "2400.5");
    EXPECT_EQ(formatFileNumber(-0.0), "0");
    EXPECT_EQ(formatFileNumber(1e-21), "1E-21");
    EXPECT_EQ(formatFileNumber(4.14e-21), "4.14E-21");
    EXPECT_EQ(parseFileNumber(".5"), 0.5);
    EXPECT_EQ(parseFileNumber(" 10 "), 10);
    EXPECT_EQ(parseFileNumber("-.25"), -0.25);
    EXPECT_THROW(parseFileNumber("0,5"), form::RuntimeError);
    EXPECT_THROW(parseFileNumber("nan"), form::RuntimeError);
}

// formatFileNumber writes the fewest digits that read back to the same double. 0.1 + 0.2 needs
// seventeen, 0.1 needs one, and the smallest subnormal needs one ('5E-324'). From 1E+15 upward it
// switches to the exponent form, while .000123… stays plain.
TEST(FileNumbers, TheShortestTextThatReadsBackToTheSameDouble) {
    const struct {
        double v;
        const char* text;
    } cases[] = {{0.1 + 0.2, ".30000000000000004"},
                 {-1e15 - 9, "-1.000000000000009E+15"},
                 {123456789012345.67, "123456789012345.67"},
                 {0.1, ".1"},
                 {1.7976931348623157e308, "1.7976931348623157E+308"},
                 {4.9406564584124654e-324, "5E-324"},
                 {-2.2250738585072014e-308, "-2.2250738585072014E-308"},
                 {1e15, "1E+15"},
                 {999999999999999.9, "999999999999999.9"},
                 {0.00012345678901234567, ".00012345678901234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatFileNumber(c.v), c.text);
        EXPECT_EQ(parseFileNumber(c.text), c.v) << c.text;
    }
    // The screen keeps fifteen digits.
    EXPECT_EQ(formatGeneral(0.1 + 0.2, '.'), "0.3");
}

// Infinities must come back through the file form, so parseFileNumber takes the text written for
// them. NaN is only checked to be written as 'NaN', because a NaN never compares equal to itself.
TEST(FileNumbers, RoundTripKeepsFifteenDigitValues) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {0.0, 1.0, -1.0, 0.5, 2400.0, 3.06443, 0.0031622776601683, 1e-21, 4.14e-21,
                     123456789012345.0, -140.736, 1e300, inf, -inf}) {
        EXPECT_EQ(parseFileNumber(formatFileNumber(v)), v) << formatFileNumber(v);
    }
    EXPECT_TRUE(std::isnan(std::nan("")) && formatFileNumber(std::nan("")) == "NaN");
}

// toInt16 rounds halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. It
// raises errOverflow when the rounded value leaves -32768..32767. So 32767.5 rounds to 32768 and
// is refused, -32768.5 rounds to -32768 and is kept, and infinity and NaN are refused the same
// way.
TEST(ToInt16, RoundsHalfToEvenAndChecksTheRange) {
    struct {
        double v;
        int expected;
    } ok[] = {{2.5, 2},       {3.5, 4},         {-2.5, -2},       {7.6, 8},          {0.4, 0},
              {32767, 32767}, {-32768, -32768}, {32767.4, 32767}, {-32768.5, -32768}};
    for (auto c : ok) EXPECT_EQ(toInt16(c.v), c.expected) << c.v;
    for (double bad :
         {32767.5, 40000.0, -32769.0, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            toInt16(bad);
            ADD_FAILURE() << bad;
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), form::errOverflow) << bad;
        }
    }
}

}  // namespace
}  // namespace vantrel::core
