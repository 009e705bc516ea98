#include "calculator/clscalculator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::calculator {

using form::RuntimeError;

namespace {

// A finite double's decimal form with 15 significant digits: value = (neg ? -1 : 1) * d.dddd... *
// 10^exponent.
struct Decimal15 {
    bool negative = false;
    std::string digits;  // exactly 15 digits, the first non-zero unless the value is 0
    int exponent = 0;
};

Decimal15 toDecimal15(double value) {
    std::array<char, 64> buf{};
    // to_chars rounds the exact binary value correctly to the requested digits.
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, 14);
    Decimal15 d;
    const char* p = buf.data();
    if (ec != std::errc{}) return d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
    }
    if (p != end) {
        ++p;  // 'e'
        if (*p == '+') ++p;
        std::from_chars(p, end, d.exponent);
    }
    return d;
}

bool isWholeNonNegative(double value) {
    return std::isfinite(value) && value >= 0 && std::trunc(value) == value;
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

std::string generalText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0) return "0";

    Decimal15 d = toDecimal15(value);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    const char sep = form::numberLocale().decimalSeparator;

    std::string out;
    if (d.negative) out.push_back('-');
    // The range test applies to the rounded value: 0.0000999999999999999 is written 0.0001.
    if (d.exponent >= -4 && d.exponent <= 14) {
        if (d.exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
            if (d.digits.size() <= whole) {
                out += d.digits;
                out.append(whole - d.digits.size(), '0');
            } else {
                out += d.digits.substr(0, whole);
                out.push_back(sep);
                out += d.digits.substr(whole);
            }
        } else {
            out.push_back('0');
            out.push_back(sep);
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back(sep);
        out += d.digits.substr(1);
    }
    out.push_back('E');
    out.push_back(d.exponent < 0 ? '-' : '+');
    const int absExp = d.exponent < 0 ? -d.exponent : d.exponent;
    if (absExp < 10) out.push_back('0');
    std::array<char, 8> ebuf{};
    auto [eend, eec] = std::to_chars(ebuf.data(), ebuf.data() + ebuf.size(), absExp);
    (void)eec;
    out.append(ebuf.data(), eend);
    return out;
}

double clsCalculator::Log10(double x) const {
    if (x <= 0) return x;
    return std::log(x) / 2.30258509299405;
}

std::string clsCalculator::DecimalToBinary(double value) const {
    // Halving a negative value rounded down never reaches 0, nor does an infinite one.
    if (!isWholeNonNegative(value)) throw RuntimeError(form::errInvalidProcedureCall);
    std::string text;
    do {
        const double half = value / 2;
        text.insert(text.begin(), std::floor(half) != half ? '1' : '0');
        value = std::floor(half);
    } while (value != 0);
    return text;
}

double clsCalculator::BinaryToDecimal(std::string_view text) const {
    // 2^1024 is beyond the double range. Leading zeros add nothing, so only the digits from the first one
    // count: a long text of leading zeros is a small number, not an overflow.
    std::size_t first = 0;
    while (first < text.size() && text[first] == '0') ++first;
    text.remove_prefix(first);
    if (text.size() > 1024) throw RuntimeError(form::errOverflow);
    double sum = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 1; i <= n; ++i) {
        const char c = text[n - i];
        if (c != '0' && c != '1') throw RuntimeError(form::errTypeMismatch);
        sum = sum + (c == '1' ? 1.0 : 0.0) * std::pow(2.0, static_cast<double>(i - 1));
    }
    if (!std::isfinite(sum)) throw RuntimeError(form::errOverflow);
    return sum;
}

std::string clsCalculator::BinaryToHex(std::string_view text) const {
    std::string result;
    try {
        result = MyHex(BinaryToDecimal(text));
    } catch (const RuntimeError&) {
        // Swallowed by design: the result stays "".
    }
    return result;
}

std::string clsCalculator::HexToBinary(std::string_view text) const {
    return DecimalToBinary(HexToDecimal(text));
}

double clsCalculator::readHexNumber(std::string_view text) const {
    if (text.empty()) throw RuntimeError(form::errTypeMismatch);
    for (char c : text) {
        if (!isHexChar(c)) throw RuntimeError(form::errTypeMismatch);
    }
    std::size_t first = 0;
    while (first < text.size() && text[first] == '0') ++first;
    if (text.size() - first > 16) throw RuntimeError(form::errOverflow);
    std::uint64_t number = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const char c = upperAscii(text[i]);
        const unsigned digit =
            c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>(c - 'A' + 10);
        number = number * 16 + digit;
    }
    return static_cast<double>(number);
}

double clsCalculator::HexToDecimal(std::string_view text) const {
    try {
        return readHexNumber(text);
    } catch (const RuntimeError&) {
        return 0;
    }
}

double clsCalculator::roundNum(double value, std::int16_t digits) const {
    if (!std::isfinite(value)) return value;
    double x = value;
    for (int i = 0; i < digits; ++i) {
        x = x * 10;
        // A value this large is a whole number already; there is nothing to round.
        if (!std::isfinite(x)) return value;
    }
    const Decimal15 d = toDecimal15(x);
    double whole = 0;
    if (d.exponent >= 14) {
        // Every one of the 15 digits is in the whole part: the decimal form is the whole number.
        std::array<char, 64> buf{};
        auto [end, ec] =
            std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, 14);
        (void)ec;
        const char* begin = buf.data();
        if (*begin == '-') ++begin;
        std::from_chars(begin, end, whole);
    } else if (d.exponent >= -1) {
        std::int64_t w = 0;
        for (int i = 0; i <= d.exponent; ++i) w = w * 10 + (d.digits[static_cast<std::size_t>(i)] - '0');
        if (d.digits[static_cast<std::size_t>(d.exponent + 1)] >= '5') ++w;
        whole = static_cast<double>(w);
    }
    if (whole == 0) return 0.0;  // never -0
    if (d.negative) whole = -whole;
    return whole / std::pow(10.0, digits);
}

double clsCalculator::roundSignificant(double value, std::int16_t digits) const {
    if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
    const Decimal15 d = toDecimal15(value);
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(digits, 1, 15));
    if (n >= d.digits.size()) return value;
    std::string kept = d.digits.substr(0, n);
    int exponent = d.exponent;
    if (d.digits[n] >= '5') {
        // Carry through the kept digits; 9.99 becomes 10.0, one decade up.
        std::size_t i = n;
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++exponent;
        } else {
            ++kept[i - 1];
        }
    }
    std::string text;
    if (d.negative) text.push_back('-');
    text += kept;
    text.push_back('e');
    std::array<char, 8> ebuf{};
    const auto [eend, eec] =
        std::to_chars(ebuf.data(), ebuf.data() + ebuf.size(), exponent - static_cast<int>(n) + 1);
    (void)eec;
    text.append(ebuf.data(), eend);
    double result = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    (void)end;
    return ec == std::errc{} ? result : value;
}

std::string clsCalculator::MyHex(double value) const {
    if (!isWholeNonNegative(value)) throw RuntimeError(form::errInvalidProcedureCall);
    std::string text;
    do {
        const double q = std::trunc(value / 16);
        const int r = static_cast<int>(value - q * 16);
        text.insert(text.begin(), r <= 9 ? static_cast<char>('0' + r) : static_cast<char>(r + 55));
        value = q;
    } while (value != 0);
    return text;
}

bool clsCalculator::myIsHex(std::string_view text) const {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    for (std::size_t i = b; i < e; ++i) {
        if (!isHexChar(text[i])) return false;
    }
    return true;
}

bool clsCalculator::isHexChar(char c) const {
    const char u = upperAscii(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
}

namespace {
// The unit prefixes below 1, each a thousandth of the one before: m (1E-3) to y (1E-24).
constexpr std::string_view UnitPrefixes = "munpfazy";
}  // namespace

ScaledValue clsCalculator::getBestMultiplier(double value) const {
    if (value >= 1) return {value, ""};
    // No prefix brings 0 up to 1: it is shown as 0 with "p".
    if (!(value > 0)) return {value * 1000 * 1000 * 1000 * 1000, "p"};
    double v = value;
    for (const char prefix : UnitPrefixes) {
        v = v * 1000;
        if (v >= 1) return {v, std::string(1, prefix)};
    }
    // Beyond the last prefix a number below 1 would need more digits than the box keeps: the value is shown
    // in the bare unit, where its text takes the exponent form.
    return {value, ""};
}

double clsCalculator::getBaseValue(double value, std::string_view unit) const {
    static constexpr std::string_view microSign = "\xC2\xB5";  // U+00B5 in UTF-8
    if (unit.empty()) return value;
    // The micro sign is the one prefix of two bytes; it stands for "u".
    const char first = unit.starts_with(microSign) ? 'u' : unit.front();
    const std::size_t found = UnitPrefixes.find(first);
    const std::size_t steps = found == std::string_view::npos ? 0 : found + 1;
    double base = value;
    for (std::size_t i = 0; i < steps; ++i) base = base / 1000;
    return base;
}

}  // namespace vantrel::calculator
