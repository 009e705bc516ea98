#pragma once
// The tests' own way of writing an expected number as a calculator box shows it, independent of the
// calculator's routines: fixed notation with `decimals` decimals, trailing zeros dropped, never "-0".
// Valid for the plain range of values the tests use (no exponent form), with "." as the separator.
#include <array>
#include <charconv>
#include <string>

namespace vantrel::calculator::testing {

inline std::string shown(double value, int decimals) {
    std::array<char, 512> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    std::string s(buf.data(), ec == std::errc{} ? end : buf.data());
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

}  // namespace vantrel::calculator::testing
