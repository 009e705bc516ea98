#include "core/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/numbers.h"
#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::core {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One number recognised at the start of a text, rewritten for std::from_chars.
struct Scan {
    std::size_t end = 0;     // position after the number
    std::string normalized;  // sign, digits, '.', exponent
    bool allZero = true;     // no non-zero digit in the mantissa
    long magnitude = 0;      // decimal exponent of the leading non-zero digit (approximate, saturated)
};

// Recognises sign, mantissa and exponent from pos; false when no mantissa digit is there. The exponent is
// taken only when it has digits (so "5e" scans as "5" with end before the 'e').
bool scanNumber(std::string_view s, std::size_t pos, char sep, Scan& out) {
    std::size_t i = pos;
    std::string n;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') n += '-';
        ++i;
    }
    long intDigits = 0, leadingFractionZeros = 0;
    bool seenNonZero = false, any = false;
    while (i < s.size() && isDigit(s[i])) {
        n += s[i];
        if (s[i] != '0') seenNonZero = true;
        if (seenNonZero) ++intDigits;
        any = true;
        ++i;
    }
    if (i < s.size() && s[i] == sep) {
        std::size_t j = i + 1;
        std::string frac;
        while (j < s.size() && isDigit(s[j])) {
            frac += s[j];
            if (!seenNonZero) {
                if (s[j] == '0')
                    ++leadingFractionZeros;
                else
                    seenNonZero = true;
            }
            ++j;
        }
        if (any || !frac.empty()) {
            if (!any) n += '0';  // ".5" is handed on as "0.5"
            if (!frac.empty()) {
                n += '.';
                n += frac;
            }
            any = true;
            i = j;
        }
    }
    if (!any) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            std::string e = "e";
            if (negative) e += '-';
            while (j < s.size() && isDigit(s[j])) {
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
                e += s[j];
                ++j;
            }
            if (negative) exponent = -exponent;
            n += e;
            i = j;
        }
    }
    out.end = i;
    out.normalized = std::move(n);
    out.allZero = !seenNonZero;
    out.magnitude = exponent + (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1));
    return true;
}

// Converts a scanned number. Overflow throws error 6 (or gives an infinity when overflowThrows is false);
// a value too small for a double reads as zero.
double convert(const Scan& sc, bool overflowThrows) {
    const bool negative = !sc.normalized.empty() && sc.normalized[0] == '-';
    if (sc.allZero) return negative ? -0.0 : 0.0;
    double v = 0;
    const char* first = sc.normalized.data();
    const char* last = first + sc.normalized.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && std::isinf(v))) {
        if (sc.magnitude > 0) {
            if (overflowThrows) throw form::RuntimeError(form::errOverflow);
            return negative ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        }
        return negative ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != last) throw form::RuntimeError(form::errTypeMismatch);
    return v;
}

double parseStrict(std::string_view text, char sep) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    Scan sc;
    if (!scanNumber(text, i, sep, sc)) throw form::RuntimeError(form::errTypeMismatch);
    std::size_t j = sc.end;
    while (j < text.size() && isBlank(text[j])) ++j;
    if (j != text.size()) throw form::RuntimeError(form::errTypeMismatch);
    return convert(sc, true);
}

// Digits and decimal exponent of v rounded to 15 significant digits, or with exact set the fewest digits
// that read back to v; digits without trailing zeros.
void significantDigits(double v, std::string& digits, int& exponent, bool exact) {
    char buf[64];
    auto r = exact ? std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));  // "d.ddddddddddddddde+XX"
    std::size_t e = s.find('e');
    digits.clear();
    for (std::size_t k = 0; k < e; ++k)
        if (s[k] != '.') digits += s[k];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    exponent = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exponent);
}

std::string format(double v, char sep, bool leadingZero, bool exact = false) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    if (v == 0) return "0";
    std::string digits;
    int exp10 = 0;
    significantDigits(v, digits, exp10, exact);
    std::string out = v < 0 ? "-" : "";
    if (exp10 >= -4 && exp10 < 15) {
        if (exp10 >= 0) {
            std::size_t whole = static_cast<std::size_t>(exp10) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole);
                out += sep;
                out += digits.substr(whole);
            }
        } else {
            if (leadingZero) out += '0';
            out += sep;
            out += std::string(static_cast<std::size_t>(-exp10 - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += sep;
        out += digits.substr(1);
    }
    out += 'E';
    out += exp10 < 0 ? '-' : '+';
    int a = exp10 < 0 ? -exp10 : exp10;
    if (a < 10) out += '0';
    char buf[8];
    auto r = std::to_chars(buf, buf + sizeof buf, a);
    out.append(buf, r.ptr);
    return out;
}

}  // namespace

std::string formatWhole(long long v) {
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, v);
    return std::string(digits, r.ptr);
}

double parseNumber(std::string_view text, char decimalSeparator) {
    return parseStrict(text, decimalSeparator);
}

double parseNumber(std::string_view text) {
    const char sep = form::numberLocale().decimalSeparator;
    const double v = parseStrict(text, sep);
    // A box shows its number in the general format; near the end of the double range that text rounds up
    // beyond it (1.7976931348623157E+308 shows as 1.79769313486232E+308), and a chain holding such a
    // number could be saved but not shown again. Too large, like a number beyond the range.
    if (std::fabs(v) >= 1e308) {
        try {
            parseStrict(formatGeneral(v, sep), sep);
        } catch (const form::RuntimeError&) {
            throw form::RuntimeError(form::errOverflow);
        }
    }
    return v;
}

double leadingNumber(std::string_view text, char decimalSeparator) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    Scan sc;
    if (!scanNumber(text, i, decimalSeparator, sc)) return 0;
    try {
        return convert(sc, false);
    } catch (const form::RuntimeError&) {
        return 0;
    }
}

double leadingNumber(std::string_view text) {
    return leadingNumber(text, form::numberLocale().decimalSeparator);
}

std::string formatGeneral(double v, char decimalSeparator) {
    return format(v, decimalSeparator, true);
}

std::string formatGeneral(double v) {
    return format(v, form::numberLocale().decimalSeparator, true);
}

std::string formatFileNumber(double v) {
    return format(v, '.', false, true);
}

double parseFileNumber(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && isBlank(text[a])) ++a;
    while (b > a && isBlank(text[b - 1])) --b;
    std::string_view t = text.substr(a, b - a);
    if (t == "Inf") return std::numeric_limits<double>::infinity();
    if (t == "-Inf") return -std::numeric_limits<double>::infinity();
    return parseStrict(t, '.');
}

std::int16_t toInt16(double v) {
    if (!std::isfinite(v)) throw form::RuntimeError(form::errOverflow);
    double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) throw form::RuntimeError(form::errOverflow);
    return static_cast<std::int16_t>(r);
}

}  // namespace vantrel::core
