#pragma once
// The RF calculator's own number toolbox: its logarithm and rounding, decimal/binary/hex conversion, the
// hex test, the unit prefixes m, u, n, p, f, a, z, y, and the general text of a number. Deliberately
// separate from the signal chain core's routines: the calculator rounds half away from zero on a 15-digit
// decimal form.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::calculator {

// A value scaled to a unit prefix: scaled = value * 1000^k, prefix "" (k = 0), "m", "u", "n", "p", "f", "a",
// "z" or "y" (k = 1..8).
struct ScaledValue {
    double scaled = 0;
    std::string prefix;
};

// A prefixed quantity as shown: the value text and its unit text (prefix and unit word, e.g. "mVRMS").
struct PrefixedText {
    std::string value;
    std::string unit;
};

// The general text of a number: rounded to 15 significant digits; plain when 0 or 1E-4 <= |v| < 1E15
// (no grouping, the user's decimal separator, no trailing zeros), else mantissa, "E", sign and at least two
// exponent digits (1E+15, 1.5E-05); never "-0". Non-finite values give "NaN", "Inf" or "-Inf".
std::string generalText(double value);

// Stateless; every member works on its arguments alone. Failing members throw form::RuntimeError.
class clsCalculator {
public:
    // ln(x) / 2.30258509299405 (not exactly ln 10, so results may differ in the last bits from log10);
    // x <= 0 returns x. Never fails.
    double Log10(double x) const;

    // Whole number >= 0 to binary digits without leading zeros ("0" for 0). Negative, fractional or
    // non-finite values fail with error 5.
    std::string DecimalToBinary(double value) const;

    // Binary digits to their value ("" gives 0, leading zeros add nothing). More than 1024 significant
    // digits (leading zeros not counted) fails with error 6 (overflow); a character other than 0 or 1 with
    // error 13.
    double BinaryToDecimal(std::string_view text) const;

    // MyHex(BinaryToDecimal(text)); "" when that fails. Never fails.
    std::string BinaryToHex(std::string_view text) const;

    // DecimalToBinary(HexToDecimal(text)); a text that does not convert gives "0". Never fails.
    std::string HexToBinary(std::string_view text) const;

    // Unsigned hex whole number (either case, at most 16 significant digits) as the nearest double;
    // 0 for an empty text, any non-hex character (blanks too) or more than 16 significant digits. Never
    // fails.
    double HexToDecimal(std::string_view text) const;

    // The reading of HexToDecimal that reports what it cannot convert: more than 16 significant digits
    // fails with error 6 (overflow); an empty text or any non-hex character with error 13.
    double readHexNumber(std::string_view text) const;

    // Rounds to `digits` decimals: scales by 10 once per decimal, rounds the 15-significant-digit decimal
    // form of the scaled value half away from zero, divides by 10^digits. A value whose scaling leaves the
    // double range is returned unchanged (it has no decimals to round). Never fails; a zero result is +0.
    double roundNum(double value, std::int16_t digits) const;

    // Rounds to `digits` significant digits (taken as 1..15) the way roundNum rounds: half away from zero
    // on the value's 15-significant-digit decimal form. 0 and non-finite values come back unchanged.
    double roundSignificant(double value, std::int16_t digits) const;

    // Whole number >= 0 to upper-case hex digits without prefix or leading zeros ("0" for 0). Negative,
    // fractional or non-finite values fail with error 5.
    std::string MyHex(double value) const;

    // True when the text, upper-cased and trimmed of blanks, holds only hex digits (also when empty).
    bool myIsHex(std::string_view text) const;

    // True for the characters 0-9, A-F and a-f (basic Latin only).
    bool isHexChar(char c) const;

    // Value >= 1: unchanged, no prefix. Else the first of m, u, n, p, f, a, z, y (x1000 per step) that
    // reaches >= 1; a value still below 1 in y: unchanged, no prefix. 0: 0 with "p". Domain: value >= 0.
    ScaledValue getBestMultiplier(double value) const;

    // Removes a unit prefix by the unit text's first character, case-sensitive: "m" /1000, "u" or "µ"
    // /1000 twice, "n" three times, "p" four, "f" five, "a" six, "z" seven, "y" eight times; anything else
    // (also "") leaves the value. Never fails.
    double getBaseValue(double value, std::string_view unit) const;
};

}  // namespace vantrel::calculator
