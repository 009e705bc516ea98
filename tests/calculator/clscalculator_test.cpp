/*
 * Checks the calculator's numeric helpers on their own, with no window: its logarithm, rounding to
 * decimals and to significant digits, the 15-digit general text, conversions among decimal, binary
 * and hex with their run-time error numbers, and choosing or stripping a unit prefix. The fixture
 * sets "." as the separator before and after every test, because generalText follows a setting
 * made through a free function. errorOf turns a thrown RuntimeError into its number so results can
 * be compared with the form error constants. bitsOf gives expected binary text worked out without
 * the calculator.
 */
#include "calculator/clscalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::calculator {
namespace {

using form::RuntimeError;

// Every test starts with "." as the decimal separator and leaves it that way.
class CalculatorNumbers : public ::testing::Test {
protected:
    void SetUp() override { form::setNumberLocale({'.'}); }
    // Restores "." after the test that switches to ",", so text comparisons in later tests, in
    // this suite or others, do not depend on test order.
    void TearDown() override { form::setNumberLocale({'.'}); }
    clsCalculator calc;
};

// Runs f and returns the run-time error number it throws, or 0 when it throws none.
template <typename F>
int errorOf(F f) {
    // Only RuntimeError is caught, so any other exception escapes and fails the test, and a call
    // that does not throw reads as 0.
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Binary digits of a whole number, written independently of the calculator (bit by bit).
std::string bitsOf(std::uint64_t n) {
    if (n == 0) return "0";
    std::string s;
    // Each pass puts the lowest bit in front and shifts it away, so the most significant bit ends
    // up first: 6 gives "0", then "10", then "110".
    for (; n != 0; n >>= 1) s.insert(s.begin(), (n & 1) ? '1' : '0');
    return s;
}

TEST_F(CalculatorNumbers, Log10UsesItsOwnDivisorAndPassesNonPositiveArgumentsThrough) {
    const double l = calc.Log10(1000);
    EXPECT_LT(l, 3.0);
    EXPECT_NEAR(l, 3.0, 1e-14);
    // Its 15-significant-digit text shows the shortfall: 2.9999999999999942 rounds to 2.99999999999999.
    EXPECT_EQ(generalText(l), "2.99999999999999");
    // Zero and negative arguments come back unchanged, not as an infinity, a NaN or an error: 0
    // gives 0 and -5 gives -5.
    EXPECT_EQ(calc.Log10(0), 0);
    EXPECT_EQ(calc.Log10(-5), -5);
    for (double x : {2.0e-7, 0.37, 7.25, 31622.7, 4.4e12}) {
        // The tolerance grows with the size of the result and has a floor of 1e-15, so a result
        // near 0 still gets a margin.
        EXPECT_NEAR(calc.Log10(x), std::log(x) / std::log(10.0), 1e-14 * std::fabs(std::log10(x)) + 1e-15)
            << x;
    }
}

TEST_F(CalculatorNumbers, RoundNumRoundsTheFifteenDigitFormHalfAwayFromZero) {
    struct Case {
        double value;
        std::int16_t digits;
        double expected;
    };
    // Compared exactly, so each result must be the nearest double of its literal. Halves go away
    // from zero (2.5 to 3, -0.5 to -1), carries ripple (999999.99999 at one decimal is 1000000),
    // and 4.9e-6 at five decimals falls to 0.
    const Case cases[] = {
        {1.005, 2, 1.01},  // scales to 100.49999999999999, whose 15-digit form is 100.5
        {0.285, 2, 0.29},  // 28.499999999999996 likewise
        {2.83, 2, 2.83},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.4, 0, 0},
        {1.0005, 3, 1.001},
        {-1.0005, 3, -1.001},
        {-0.5, 0, -1},
        {0.49, 0, 0},
        {123456.78949, 4, 123456.7895},
        {-73.14159, 1, -73.1},
        {4.9e-6, 5, 0},
        {999999.99999, 1, 1000000},
        {1e20, 0, 1e20},
        {0.000015, 5, 0.00002},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc.roundNum(c.value, c.digits), c.expected) << c.value << " to " << c.digits;
    }
}

TEST_F(CalculatorNumbers, RoundNumNeverGivesNegativeZeroNorFailsNearTheDoubleLimit) {
    // -0.04 at one decimal rounds to zero, and the result must be a positive zero so that it
    // prints as "0", not "-0".
    const double z = calc.roundNum(-0.04, 1);
    EXPECT_EQ(z, 0);
    EXPECT_FALSE(std::signbit(z));
    EXPECT_EQ(generalText(z), "0");
    EXPECT_FALSE(std::signbit(calc.roundNum(-0.0, 3)));

    // Multiplying the largest double by 10^5 would overflow to infinity, yet roundNum must give
    // such values back unchanged, for either sign and also for 1e305.
    const double big = std::numeric_limits<double>::max();
    EXPECT_EQ(calc.roundNum(big, 5), big);
    EXPECT_EQ(calc.roundNum(-big, 1), -big);
    EXPECT_EQ(calc.roundNum(1e305, 5), 1e305);
    EXPECT_TRUE(std::isinf(calc.roundNum(std::numeric_limits<double>::infinity(), 2)));
    EXPECT_TRUE(std::isnan(calc.roundNum(std::numeric_limits<double>::quiet_NaN(), 2)));
}

TEST_F(CalculatorNumbers, GeneralTextFollowsTheFifteenDigitRules) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation runs from 0.0001 up to 999999999999999, with E form, a sign and at least two
    // exponent digits outside that range. Rounding to 15 digits comes first, so 999999999999999.9
    // becomes 1E+15 and 0.1 + 0.2 prints as 0.3.
    const Case cases[] = {
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.0, "0"},
        {0, "0"},
        {-42, "-42"},
        {123.456, "123.456"},
        {-1.5e-5, "-1.5E-05"},
        {1.23e100, "1.23E+100"},
        {1e-300, "1E-300"},
        {0.00009999999999999999, "0.0001"},  // rounds to 15 digits first, then picks the form
        {999999999999999.9, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.1 + 0.2, "0.3"},
        {-0.000123, "-0.000123"},
        {100, "100"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(generalText(c.value), c.text) << c.value;
}

TEST_F(CalculatorNumbers, GeneralTextUsesTheUsersDecimalSeparator) {
    form::setNumberLocale({','});
    EXPECT_EQ(generalText(2.5), "2,5");
    EXPECT_EQ(generalText(-1.5e-5), "-1,5E-05");
    EXPECT_EQ(generalText(1234567.25), "1234567,25");  // no digit grouping
}

TEST_F(CalculatorNumbers, DecimalToBinaryAndMyHexOfWholeNumbers) {
    EXPECT_EQ(calc.DecimalToBinary(0), "0");
    EXPECT_EQ(calc.DecimalToBinary(6), "110");
    EXPECT_EQ(calc.DecimalToBinary(255), "11111111");
    // 999999999999999 lies between 2^49 and 2^50, so its binary text has 50 digits. It and
    // 5234987123, which is above 2^32, are checked against bitsOf digit by digit.
    const std::string wide = calc.DecimalToBinary(999999999999999);
    EXPECT_EQ(wide.size(), 50u);
    EXPECT_EQ(wide, bitsOf(999999999999999ULL));
    EXPECT_EQ(calc.DecimalToBinary(5234987123), bitsOf(5234987123ULL));

    // MyHex writes upper-case digits with no prefix and no leading zeros. 2^53, up to which every
    // integer is exact in a double, still converts.
    EXPECT_EQ(calc.MyHex(0), "0");
    EXPECT_EQ(calc.MyHex(255), "FF");
    EXPECT_EQ(calc.MyHex(999999999999999), "38D7EA4C67FFF");
    EXPECT_EQ(calc.MyHex(48879), "BEEF");
    EXPECT_EQ(calc.MyHex(9007199254740992.0), "20000000000000");  // 2^53
}

TEST_F(CalculatorNumbers, DecimalToBinaryAndMyHexRefuseWhatNoWholeNumberIs) {
    // These would halve or divide forever; they fail with "Invalid procedure call" instead.
    for (double bad : {-1.0, -0.5, 2.5, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(errorOf([&] { calc.DecimalToBinary(bad); }), form::errInvalidProcedureCall) << bad;
        EXPECT_EQ(errorOf([&] { calc.MyHex(bad); }), form::errInvalidProcedureCall) << bad;
    }
}

TEST_F(CalculatorNumbers, BinaryToDecimalReadsDigitsAndReportsOverflow) {
    EXPECT_EQ(calc.BinaryToDecimal(""), 0);
    EXPECT_EQ(calc.BinaryToDecimal("000101"), 5);
    EXPECT_EQ(calc.BinaryToDecimal(bitsOf(777777777777ULL)), 777777777777.0);
    EXPECT_EQ(calc.BinaryToDecimal(std::string(1024, '0')), 0);
    // "1" followed by 1023 zeros is 2^1023, the largest power of two a double holds, so it
    // converts exactly.
    EXPECT_EQ(calc.BinaryToDecimal("1" + std::string(1023, '0')), std::ldexp(1.0, 1023));

    // Leading zeros are no digits of the value, however many there are.
    EXPECT_EQ(calc.BinaryToDecimal(std::string(1025, '0')), 0);
    // The length limit counts significant digits only, so thousands of leading zeros do not push a
    // valid text over it.
    EXPECT_EQ(calc.BinaryToDecimal(std::string(5000, '0') + "101"), 5);
    EXPECT_EQ(calc.BinaryToDecimal(std::string(3000, '0') + "1" + std::string(1023, '0')), std::ldexp(1.0, 1023));

    // Too long for a double: an overflow error, never a silent infinity.
    EXPECT_EQ(errorOf([&] { calc.BinaryToDecimal("1" + std::string(1024, '0')); }), form::errOverflow);
    // "1" with 1024 zeros is 2^1024, and 1024 ones is 2^1024 - 1. Both are above the largest
    // double, so both report errOverflow rather than an infinity.
    EXPECT_EQ(errorOf([&] { calc.BinaryToDecimal(std::string(1024, '1')); }), form::errOverflow);
    EXPECT_EQ(errorOf([&] { calc.BinaryToDecimal(std::string(9, '0') + "2"); }), form::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { calc.BinaryToDecimal("102"); }), form::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { calc.BinaryToDecimal(" 1"); }), form::errTypeMismatch);
}

TEST_F(CalculatorNumbers, HexToDecimalNeverFailsAndIsNeverNegative) {
    struct Case {
        const char* text;
        double value;
    };
    // Up to 16 significant digits convert, so sixteen F digits give 2^64 - 1 rounded to the
    // nearest double. An empty text, a non-hex character, surrounding blanks or a 17th significant
    // digit all give 0.
    const Case cases[] = {
        {"ff", 255},
        {"00FF", 255},
        {"FFFFFFFF", 4294967295.0},
        {"38D7EA4C68000", 1e15},
        {"FFFFFFFFFFFFFFFF", 18446744073709551615.0},  // 16 digits: the largest, rounded to a double
        {"000000000000000000001", 1},                  // leading zeros are not significant
        {"", 0},
        {"G1", 0},
        {" 1a ", 0},
        {"10000000000000000", 0},  // 17 significant digits
    };
    for (const Case& c : cases) EXPECT_EQ(calc.HexToDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(CalculatorNumbers, ReadHexNumberReportsWhatHexToDecimalSwallows) {
    EXPECT_EQ(calc.readHexNumber("7fA"), 2042);
    // The texts HexToDecimal turns into 0 are errors here. Too many significant digits is
    // errOverflow. An empty text, a blank or a non-hex character is errTypeMismatch.
    EXPECT_EQ(errorOf([&] { calc.readHexNumber("10000000000000000"); }), form::errOverflow);
    EXPECT_EQ(errorOf([&] { calc.readHexNumber(""); }), form::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { calc.readHexNumber(" 1A"); }), form::errTypeMismatch);
    EXPECT_EQ(errorOf([&] { calc.readHexNumber("1G"); }), form::errTypeMismatch);
}

TEST_F(CalculatorNumbers, HexAndBinaryConvertIntoEachOther) {
    EXPECT_EQ(calc.HexToBinary(""), "0");
    EXPECT_EQ(calc.HexToBinary("ff"), "11111111");
    EXPECT_EQ(calc.HexToBinary("A5c3"), bitsOf(0xA5C3));
    EXPECT_EQ(calc.HexToBinary("10000000000000000"), "0");
    // BinaryToHex gives "0" for an empty text. It gives an empty string when the text has too many
    // significant digits or holds a digit other than 0 or 1.
    EXPECT_EQ(calc.BinaryToHex("11111111"), "FF");
    EXPECT_EQ(calc.BinaryToHex(bitsOf(0x3A7F09C1ULL)), "3A7F09C1");
    EXPECT_EQ(calc.BinaryToHex(""), "0");
    EXPECT_EQ(calc.BinaryToHex(std::string(1025, '1')), "");
    EXPECT_EQ(calc.BinaryToHex("12"), "");
}

TEST_F(CalculatorNumbers, MyIsHexTrimsBlanksAndTestsEveryCharacter) {
    EXPECT_TRUE(calc.myIsHex(""));
    EXPECT_TRUE(calc.myIsHex(" 1a "));
    EXPECT_TRUE(calc.myIsHex("0123456789abcdefABCDEF"));
    EXPECT_FALSE(calc.myIsHex("1 A"));
    EXPECT_FALSE(calc.myIsHex("0x1A"));
    EXPECT_FALSE(calc.myIsHex("g"));
    EXPECT_FALSE(calc.myIsHex("\xC3\xA1"));  // a non-Latin letter is not a digit
    // The rejected characters sit just beside the accepted ranges in ASCII: '/' before '0', ':'
    // after '9', '@' before 'A' and 'G' after 'F'. They pin down each end of the ranges.
    EXPECT_TRUE(calc.isHexChar('f'));
    EXPECT_FALSE(calc.isHexChar('G'));
    EXPECT_FALSE(calc.isHexChar('/'));
    EXPECT_FALSE(calc.isHexChar(':'));
    EXPECT_FALSE(calc.isHexChar('@'));
}

TEST_F(CalculatorNumbers, GetBestMultiplierPicksThePrefixThatReachesOne) {
    // Each value steps down by factors of 1000 until it is at least 1: 0.02 becomes 20 with "m",
    // and 3.3e-7 becomes 330 with "n". Values at or above 1 keep no prefix however large, 0 stops
    // at "p", and values below 1e-24 come back unscaled.
    struct Case {
        double value;
        double scaled;
        const char* prefix;
    };
    const Case cases[] = {
        {2.83, 2.83, ""},  {1, 1, ""},          {0.02, 20, "m"},    {0.001, 1, "m"},
        {0.999, 999, "m"}, {4.7e-5, 47, "u"},   {3.3e-7, 330, "n"}, {4.53674132e-10, 453.674132, "p"},
        {0, 0, "p"},       {1e-15, 1, "f"},     {1e-13, 100, "f"},  {12345.6, 12345.6, ""},
        // Below p the same rule goes on through f, a, z and y; below 1 y the value stays in the bare unit.
        {1e-12, 1, "p"},   {5.01187233627272e-14, 50.1187233627272, "f"}, {2e-17, 20, "a"},
        {3.98107170553499e-21, 3.98107170553499, "z"}, {7e-24, 7, "y"}, {5e-25, 5e-25, ""},
        {1e-300, 1e-300, ""},
    };
    for (const Case& c : cases) {
        const ScaledValue s = calc.getBestMultiplier(c.value);
        EXPECT_NEAR(s.scaled, c.scaled, 1e-12 * c.scaled) << c.value;
        EXPECT_EQ(s.prefix, c.prefix) << c.value;
    }
}

TEST_F(CalculatorNumbers, RoundSignificantRoundsTheFifteenDigitFormHalfAwayFromZero) {
    struct Case {
        double value;
        std::int16_t digits;
        const char* text;
    };
    // Halves go away from zero (2.5e-7 to 3E-07), a carry can add a digit (999.5 at three digits
    // is 1000), and places before the point become zeros (123456.7 gives 123000). Asking for 40
    // digits still prints only 15.
    const Case cases[] = {
        {1.23456789e-7, 5, "1.2346E-07"},
        {2.5e-7, 1, "3E-07"},
        {-2.5e-7, 1, "-3E-07"},
        {2.4999e-7, 1, "2E-07"},
        {9.96e-25, 2, "1E-24"},
        {-2.53102101055447e-6, 2, "-2.5E-06"},
        {0.000123456, 3, "0.000123"},
        {123456.7, 3, "123000"},
        {999.5, 3, "1000"},
        // 1.005 is a hair below in binary; its 15-digit form is a half, as roundNum reads it.
        {1.005, 3, "1.01"},
        {0, 3, "0"},
        {1.0 / 3, 40, "0.333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generalText(calc.roundSignificant(c.value, c.digits)), c.text)
            << c.value << " " << c.digits;
}

TEST_F(CalculatorNumbers, GetBaseValueRemovesThePrefixOfTheUnitText) {
    // A leading lower-case prefix is stripped and 5 is scaled to the bare unit. Upper-case letters
    // such as M, F or A, and units with no prefix, including a leading V, leave 5 as it is.
    struct Case {
        const char* unit;
        double base;
    };
    const Case cases[] = {
        {"mV", 0.005}, {"\xC2\xB5V", 5e-6}, {"uV", 5e-6}, {"nV", 5e-9},     {"pW", 5e-12}, {"MV", 5},
        {"", 5},       {"VRMS", 5},         {"Vpp", 5},   {"mVRMS", 0.005},
        {"fW", 5e-15}, {"aVRMS", 5e-18},    {"zVpp", 5e-21}, {"yV", 5e-24}, {"FW", 5},     {"AV", 5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(calc.getBaseValue(5, c.unit), c.base) << c.unit;
}

}  // namespace
}  // namespace vantrel::calculator
