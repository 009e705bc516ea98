// Random and hostile texts through the number readers: they return a finite number or raise error 13 or 6,
// never crash, never hand out an infinity or a NaN; what they write they read back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::core {
namespace {

std::string randomText(std::mt19937& rng) {
    static const char alphabet[] = "0123456789012345678901234567890123456789..,,eE+-  \tinfaINFNxX&H\xC3\xA9\xE2\x88\x92";
    std::uniform_int_distribution<int> len(0, 24), pick(0, static_cast<int>(sizeof alphabet) - 2), anyByte(0, 255),
        coin(0, 19);
    std::string s;
    for (int n = len(rng); n > 0; --n)
        s += coin(rng) == 0 ? static_cast<char>(anyByte(rng)) : alphabet[pick(rng)];
    return s;
}

double randomDouble(std::mt19937& rng) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: return std::uniform_real_distribution<double>(-1000, 1000)(rng);
        case 1: return std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng), std::uniform_int_distribution<int>(-1070, 1023)(rng));
        case 2: return std::round(std::uniform_real_distribution<double>(-1e6, 1e6)(rng)) / 10;
        default: {
            std::uint64_t bits = (static_cast<std::uint64_t>(rng()) << 32) | rng();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? d : 0.0;
        }
    }
}

TEST(NumberTextRandom, ReadersNeverFailOtherThanByTheirErrors) {
    std::mt19937 rng(20261217);
    for (int i = 0; i < 200000; ++i) {
        const std::string text = randomText(rng);
        for (char sep : {'.', ','}) {
            try {
                double v = parseNumber(text, sep);
                ASSERT_TRUE(std::isfinite(v)) << text;
                // What is read and shown again reads back to the same shown text.
                const std::string shown = formatGeneral(v, sep);
                ASSERT_EQ(formatGeneral(parseNumber(shown, sep), sep), shown) << text;
            } catch (const form::RuntimeError& e) {
                ASSERT_TRUE(e.number() == 13 || e.number() == 6) << text << " -> " << e.number();
            }
            ASSERT_FALSE(std::isnan(leadingNumber(text, sep))) << text;
        }
        try {
            double v = parseFileNumber(text);
            ASSERT_FALSE(std::isnan(v)) << text;
        } catch (const form::RuntimeError& e) {
            ASSERT_TRUE(e.number() == 13 || e.number() == 6) << text << " -> " << e.number();
        }
    }
}

TEST(NumberTextRandom, FileNumbersReadBackAsWritten) {
    std::mt19937 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const double v = randomDouble(rng);
        const std::string line = formatFileNumber(v);
        double back = 0;
        ASSERT_NO_THROW(back = parseFileNumber(line)) << line;
        ASSERT_EQ(formatFileNumber(back), line) << v;
        // Fifteen significant digits are kept.
        if (v != 0 && std::isfinite(v)) {
            ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1e-14) << line;
        }
        // And the very double written.
        if (!std::isnan(v)) {
            ASSERT_EQ(back, v) << line;
        }
    }
}

}  // namespace
}  // namespace vantrel::core
