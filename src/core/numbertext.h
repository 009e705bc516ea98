#pragma once
// Numbers as text: a box's text read by the user's locale, the general number format shown on screen, the
// locale-independent number lines of files, and the checked conversion to a 16-bit whole number.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::core {

// Strict number value of a box's text with the given decimal separator ('.' or ','): optional blanks around,
// optional sign, digits with at most one separator, optional exponent (e/E, sign, digits). No digit grouping,
// inf, nan or hex. Empty or malformed: RuntimeError 13; beyond the range of a double: RuntimeError 6
// (a value too small for a double reads as 0).
double parseNumber(std::string_view text, char decimalSeparator);
// The same with the separator of form::numberLocale(), for a box's text: a number whose general format
// (formatGeneral) lies beyond the range of a double, and so could not be shown, is also RuntimeError 6.
double parseNumber(std::string_view text);

// Leading-number value for sign checks: the number formed by the longest leading part of the text that
// parseNumber accepts (blanks skipped); 0 when the text does not begin with a number. Never throws
// (a number beyond the range of a double gives an infinity of its sign).
double leadingNumber(std::string_view text, char decimalSeparator);
double leadingNumber(std::string_view text);

// General number format: 15 significant digits, no trailing zeros, the given separator, hyphen-minus for
// negatives, never "-0"; plain for 0 and for 1E-4 <= |v| < 1E15, else exponent form ("1E+15", "1.5E-05").
// Non-finite values give "Inf", "-Inf", "NaN".
std::string formatGeneral(double v, char decimalSeparator);
// The same with the separator of form::numberLocale().
std::string formatGeneral(double v);

// A number line of a file: the fewest significant digits that read back to the same value (up to 17), laid
// out as the general format with "." in every locale and no zero before the point (".5", "-.25", "4.14E-21",
// ".30000000000000004", "1.7976931348623157E+308"); "0" for both zeros; "Inf", "-Inf", "NaN" for non-finite
// values.
std::string formatFileNumber(double v);
// Reads a number line of a file ("." in every locale; blanks around allowed; "Inf" and "-Inf" as written by
// formatFileNumber). Errors as parseNumber.
double parseFileNumber(std::string_view text);

// A whole number in plain decimal digits with a leading hyphen-minus when negative, never grouped, the same in
// every locale.
std::string formatWhole(long long v);

// Whole 16-bit number of a value, halves to even (2.5 -> 2, 3.5 -> 4); RuntimeError 6 outside
// -32768..32767 or for a non-finite value.
std::int16_t toInt16(double v);

}  // namespace vantrel::core
