/*
 * Checks the models of calculators 6 to 9. The number-base conversions are checked against
 * std::to_chars, and the third- and second-order intercept calculators against intercept-distance
 * arithmetic. The noise-figure and noise-density calculator is checked against the dBm/Hz to V/√Hz
 * formulas defined here. The tests also pin the models' edge rules. Overlong or negative base
 * inputs leave the recomputed field at 0 or empty. Zero, division-by-zero and negative-root cases
 * leave a quantity at 0. Below-pico densities are shown in their own prefix, or in volts below
 * yocto.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "calculator/clscalc6_dec_binary_hex.h"
#include "calculator/clscalc7_ip3_imd3.h"
#include "calculator/clscalc8_ip2_imd2.h"
#include "calculator/clscalc9_nf_nsd.h"
#include "calculator/expectedtext.h"
#include "form/locale.h"

namespace vantrel::calculator {
namespace {

using testing::shown;

// A whole number in base 2 or 16 (upper case), written by the standard library.
std::string inBase(std::uint64_t n, int base) {
    // 80 characters are enough for the 64 binary digits of any std::uint64_t.
    char buf[80];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, base);
    std::string s(buf, end);
    // std::to_chars writes hex letters in lower case; this loop turns a–f into A–F to match the
    // model's Display_Hex.
    for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    return s;
}

class Calc6to9 : public ::testing::Test {
protected:
    void SetUp() override { form::setNumberLocale({'.'}); }
};

// Defaults: 255 is binary 11111111. With IP3 at 30 dBm and the fundamental at 0 dBm, IMD3 is −2·30
// = −60 dBc and −60 dBm. IP2 at 70 dBm gives −70 dBc and −70 dBm. The noise density at 0 dB noise
// figure reads 453.674 pV across 50 Ω.
TEST_F(Calc6to9, ShowTheirDefaults) {
    clsCalc6_Dec_Binary_Hex m6;
    EXPECT_EQ(m6.Display_Decimal(), "255");
    EXPECT_EQ(m6.Display_Binary(), "11111111");
    EXPECT_EQ(m6.Display_Hex(), "FF");
    clsCalc7_IP3_IMD3 m7;
    EXPECT_EQ(m7.Display_IP3(), "30");
    EXPECT_EQ(m7.Display_FundPowerLevel(), "0");
    EXPECT_EQ(m7.Display_IMD3dBc(), "-60");
    EXPECT_EQ(m7.Display_IMD3dBm(), "-60");
    clsCalc8_IP2_IMD2 m8;
    EXPECT_EQ(m8.Display_IP2(), "70");
    EXPECT_EQ(m8.Display_FundPowerLevel(), "0");
    EXPECT_EQ(m8.Display_IMD2dBc(), "-70");
    EXPECT_EQ(m8.Display_IMD2dBm(), "-70");
    clsCalc9_NF_NSD m9;
    EXPECT_EQ(m9.Display_Resistance(), "50");
    EXPECT_EQ(m9.Display_NoiseFigure(), "0");
    EXPECT_EQ(m9.Display_NoiseSDdBm(), "-173.9");
    const PrefixedText nsd = m9.Display_NoiseSDnV();
    EXPECT_EQ(nsd.value, "453.674");
    EXPECT_EQ(nsd.unit, "pV");
}

TEST_F(Calc6to9, NumberBasesAgreeWithTheStandardLibrary) {
    clsCalc6_Dec_Binary_Hex m;
    // The values include 0 and one above 32 bits. 999999999999999 and 1e15 sit on either side of
    // where Display_Decimal switches to E form. All are below 2^53, so each converts to a double
    // exactly.
    for (std::uint64_t n : {0ULL, 48879ULL, 5234987123ULL, 999999999999999ULL, 1000000000000000ULL}) {
        m.mDecimal(static_cast<double>(n));
        m.calcBinary_using_Decimal();
        m.calcHex_using_Decimal();
        EXPECT_EQ(m.Display_Binary(), inBase(n, 2)) << n;
        EXPECT_EQ(m.Display_Hex(), inBase(n, 16)) << n;

        // Leading zeros in typed binary must not change the value.
        m.mBinary("000" + inBase(n, 2));  // leading zeros as typed
        m.calcDecimal_using_Binary();
        m.calcHex_using_Binary();
        EXPECT_EQ(m.mDecimal(), static_cast<double>(n)) << n;
        EXPECT_EQ(m.Display_Hex(), inBase(n, 16)) << n;
        EXPECT_EQ(m.Display_Binary(), inBase(n, 2)) << n;

        // Lower-case hex must parse. Display_Hex shows the stored text as stored, without
        // upper-casing it.
        std::string lower = inBase(n, 16);
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
        m.mHex(lower);
        m.calcDecimal_using_Hex();
        m.calcBinary_using_Hex();
        EXPECT_EQ(m.mDecimal(), static_cast<double>(n)) << n;
        EXPECT_EQ(m.Display_Binary(), inBase(n, 2)) << n;
        EXPECT_EQ(m.Display_Hex(), lower) << "shown as stored";
    }
    m.mDecimal(1e15);
    EXPECT_EQ(m.Display_Decimal(), "1E+15");
    m.mDecimal(2.5);
    EXPECT_EQ(m.Display_Decimal(), "2.5");  // not rounded
}

TEST_F(Calc6to9, DisplayBinaryRemovesOnlyLeadingZeroCharacters) {
    clsCalc6_Dec_Binary_Hex m;
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"000101", "101"}, {"", "0"}, {"0000", "0"}, {" 01", " 01"}, {"1000", "1000"}};
    for (const auto& c : cases) {
        m.mBinary(c.stored);
        EXPECT_EQ(m.Display_Binary(), c.shown) << '"' << c.stored << '"';
    }
}

// Texts too long for a double or for 64 bits are refused by the model's failure rule: the recomputed
// field is left at 0 or "", never set to an infinity or a wrapped-around number.
TEST_F(Calc6to9, OverlongBinaryAndHexTextsAreRefused) {
    clsCalc6_Dec_Binary_Hex m;
    // 1025 binary ones exceed the largest double, which is below 2^1024. Both derived fields are
    // refused.
    m.mBinary(std::string(1025, '1'));
    m.calcDecimal_using_Binary();
    m.calcHex_using_Binary();
    EXPECT_EQ(m.mDecimal(), 0);
    EXPECT_EQ(m.mHex(), "");

    // Non-default values are put in first, so that the 0 and "" below show the calc cleared them
    // rather than left them as they were.
    m.mDecimal(42);
    m.mBinary("101");
    m.mHex("1" + std::string(16, '0'));  // 2^64: 17 significant digits
    m.calcDecimal_using_Hex();
    m.calcBinary_using_Hex();
    EXPECT_EQ(m.mDecimal(), 0);
    EXPECT_EQ(m.mBinary(), "");
    EXPECT_EQ(m.Display_Binary(), "0");

    // 16 F's is 2^64 − 1, which fits in 64 bits. As a double it rounds to 2^64, and the literal
    // here rounds to the same double.
    m.mHex("00000000FFFFFFFFFFFFFFFF");  // leading zeros do not count: 16 significant digits
    m.calcDecimal_using_Hex();
    EXPECT_EQ(m.mDecimal(), 18446744073709551615.0);

    // A negative decimal gives empty binary and hex texts.
    m.mDecimal(-3);  // not a whole number >= 0
    m.calcBinary_using_Decimal();
    m.calcHex_using_Decimal();
    EXPECT_EQ(m.mBinary(), "");
    EXPECT_EQ(m.mHex(), "");
}

TEST_F(Calc6to9, ThirdOrderFormulasAgreeWithAnIndependentComputation) {
    clsCalc7_IP3_IMD3 m;
    const struct {
        double ip3, fund;
    } cases[] = {{23.4, -7.25}, {41.0, 3.5}, {-2.6, -20.125}, {17.777, 0.333}};
    for (const auto& c : cases) {
        // The third-order products lie twice the intercept's distance from the fundamental below it.
        const double distance = c.ip3 - c.fund;
        const double dBc = -2 * distance;
        const double dBm = c.fund - 2 * distance;
        m.IP3(c.ip3);
        m.FundPowerLevel(c.fund);
        m.calcIMD3dBc_using_IP3_FundPowerLevel();
        m.calcIMD3dBm_using_IP3_FundPowerLevel();
        EXPECT_EQ(m.Display_IMD3dBc(), shown(dBc, 3)) << c.ip3;
        EXPECT_EQ(m.Display_IMD3dBm(), shown(dBm, 3)) << c.ip3;

        // IP3 is zeroed before each recomputation, so a value left from the previous step cannot
        // pass the check.
        m.IP3(0);
        m.IMD3dBc(dBc);
        m.calcIP3_using_IMD3dBc_FundPowerLevel();
        m.calcIMD3dBm_using_IMD3dBc_FundPowerLevel();
        EXPECT_EQ(m.Display_IP3(), shown(c.ip3, 3)) << "from dBc";
        EXPECT_EQ(m.Display_IMD3dBm(), shown(dBm, 3)) << "from dBc";

        m.IP3(0);
        m.IMD3dBm(dBm);
        m.calcIP3_using_IMD3dBm_FundPowerLevel();
        m.calcIMD3dBc_using_IMD3dBm_FundPowerLevel();
        EXPECT_EQ(m.Display_IP3(), shown(c.ip3, 3)) << "from dBm";
        EXPECT_EQ(m.Display_IMD3dBc(), shown(dBc, 3)) << "from dBm";
    }
}

TEST_F(Calc6to9, SecondOrderFormulasAgreeWithAnIndependentComputation) {
    clsCalc8_IP2_IMD2 m;
    const struct {
        double ip2, fund;
    } cases[] = {{55.5, -3.25}, {82.0, 12.4}, {31.125, -40.0}, {64.321, 1.111}};
    for (const auto& c : cases) {
        // The second-order products lie the intercept's distance from the fundamental below it.
        const double distance = c.ip2 - c.fund;
        const double dBc = -distance;
        const double dBm = c.fund - distance;
        m.IP2(c.ip2);
        m.FundPowerLevel(c.fund);
        m.calcIMD2dBc_using_IP2_FundPowerLevel();
        m.calcIMD2dBm_using_IP2_FundPowerLevel();
        EXPECT_EQ(m.Display_IMD2dBc(), shown(dBc, 3)) << c.ip2;
        EXPECT_EQ(m.Display_IMD2dBm(), shown(dBm, 3)) << c.ip2;

        m.IP2(0);
        m.IMD2dBc(dBc);
        m.calcIP2_using_IMD2dBc_FundPowerLevel();
        m.calcIMD2dBm_using_IMD2dBc_FundPowerLevel();
        EXPECT_EQ(m.Display_IP2(), shown(c.ip2, 3)) << "from dBc";
        EXPECT_EQ(m.Display_IMD2dBm(), shown(dBm, 3)) << "from dBc";

        m.IP2(0);
        m.IMD2dBm(dBm);
        m.calcIP2_using_IMD2dBm_FundPowerLevel();
        m.calcIMD2dBc_using_IMD2dBm_FundPowerLevel();
        EXPECT_EQ(m.Display_IP2(), shown(c.ip2, 3)) << "from dBm";
        EXPECT_EQ(m.Display_IMD2dBc(), shown(dBc, 3)) << "from dBm";
    }
}

// Noise density across R: p = 10^((dBm/Hz - 30) / 10) W/Hz, v = sqrt(p R) V/rtHz.
double voltsPerRootHz(double dBmPerHz, double ohms) {
    // Subtracting 30 turns dBm into dBW before the power of ten, giving watts per hertz.
    return std::sqrt(std::pow(10.0, (dBmPerHz - 30) / 10) * ohms);
}
double dBmPerHzOf(double voltsPerRootHz, double ohms) {
    // The inverse of voltsPerRootHz: v²/R is W/Hz, and the +30 turns dBW into dBm.
    return 10 * std::log10(voltsPerRootHz * voltsPerRootHz / ohms) + 30;
}

TEST_F(Calc6to9, NoiseFormulasAgreeWithAnIndependentComputation) {
    clsCalc9_NF_NSD m;
    const struct {
        double nf;
        const char* unit;
        double scale;
    } fromNf[] = {{5.5, "pV", 1e12}, {1.2, "pV", 1e12}, {12.75, "nV", 1e9}, {0.37, "pV", 1e12}};
    for (const auto& c : fromNf) {
        m.NoiseFigure(c.nf);
        m.calcNoiseSDdBm_using_NoiseFigure();
        m.calcNoiseSDnV_using_NoiseFigure();
        // The model's density at a 0 dB noise figure, raised by the noise figure in dB.
        const double dBm = NoiseSDdBmAtZeroNF + c.nf;
        const double v = voltsPerRootHz(dBm, 50);
        EXPECT_EQ(m.Display_NoiseSDdBm(), shown(dBm, 1)) << c.nf;
        // NoiseSDnV is stored in nanovolts, hence the factor 1e9 on the volts computed here.
        EXPECT_NEAR(m.NoiseSDnV(), v * 1e9, 1e-12 * v * 1e9) << c.nf;
        const PrefixedText t = m.Display_NoiseSDnV();
        EXPECT_EQ(t.value, shown(v * c.scale, 3)) << c.nf;
        EXPECT_EQ(t.unit, c.unit) << c.nf;

        // Zeroed before recomputing, so only the calc can restore the expected value.
        m.NoiseFigure(0);
        m.calcNoiseFigure_using_NoiseSDdBm();
        EXPECT_EQ(m.Display_NoiseFigure(), shown(c.nf, 2)) << "from dBm/Hz";
        m.NoiseSDnV(0);
        m.calcNoiseSDnV_using_NoiseSDdBm();
        EXPECT_NEAR(m.NoiseSDnV(), v * 1e9, 1e-12 * v * 1e9) << "nV from dBm/Hz";
    }
    for (double nV : {2.7, 0.6125, 48.0}) {
        m.NoiseSDnV(nV);
        m.calcNoiseSDdBm_using_NoiseSDnV();
        m.calcNoiseFigure_using_NoiseSDnV();
        const double dBm = dBmPerHzOf(nV * 1e-9, 50);
        EXPECT_EQ(m.Display_NoiseSDdBm(), shown(dBm, 1)) << nV;
        // The noise figure is the density's excess over the zero-noise-figure density.
        EXPECT_EQ(m.Display_NoiseFigure(), shown(dBm - NoiseSDdBmAtZeroNF, 2)) << nV;
    }
    // Another resistance.
    m.Resistance(200);
    m.NoiseSDdBm(-160.4);
    // Recomputes the nV density from the stored −160.4 dBm/Hz and the new 200 Ω resistance.
    m.calcNoiseSDnV_using_Resistance();
    EXPECT_NEAR(m.NoiseSDnV(), voltsPerRootHz(-160.4, 200) * 1e9, 1e-9);
    m.NoiseSDnV(3.3);
    m.calcNoiseSDdBm_using_NoiseSDnV();
    EXPECT_EQ(m.Display_NoiseSDdBm(), shown(dBmPerHzOf(3.3e-9, 200), 1));
}

TEST_F(Calc6to9, NoiseDensityPrefixesAndTheZeroDensity) {
    clsCalc9_NF_NSD m;
    // The formulas reproduce the defaults from a noise figure of 0 dB.
    m.NoiseSDnV(0);
    m.calcNoiseSDnV_using_NoiseFigure();
    EXPECT_NEAR(m.NoiseSDnV(), 0.453674132, 5e-10);
    EXPECT_EQ(m.Display_NoiseSDnV().value, "453.674");

    const struct {
        double value;
        const char* unit;
        double nV;
    } stores[] = {{453.674, "pV", 0.453674}, {1, "uV", 1000},  {1, "\xC2\xB5V", 1000}, {3e-9, "V", 3},
                  {0.002, "mV", 2000},       {7.5, "nV", 7.5}, {20, "fV", 2e-5},       {20, "aV", 2e-8},
                  {20, "zV", 2e-11},         {20, "yV", 2e-14}};
    for (const auto& c : stores) {
        m.Set_NoiseSDnV(c.value, c.unit);
        EXPECT_NEAR(m.NoiseSDnV(), c.nV, 1e-12 * c.nV) << c.unit;
    }
    // Below 1 pV the density is shown in the prefix that reads it back, and below 1 yV in volts.
    for (const char* unit : {"fV", "aV", "zV", "yV"}) {
        m.Set_NoiseSDnV(20, unit);
        const PrefixedText t = m.Display_NoiseSDnV();
        EXPECT_EQ(t.value, "20") << unit;
        EXPECT_EQ(t.unit, unit);
    }
    // 1.25e-20 nV is 1.25e-29 V, below 1 yV, so it is shown in volts in E form.
    m.NoiseSDnV(1.25e-20);
    EXPECT_EQ(m.Display_NoiseSDnV().value, "1.25E-29");
    EXPECT_EQ(m.Display_NoiseSDnV().unit, "V");
    // A zero density has no logarithm, so dBm/Hz is left at 0. The noise figure computed from 0
    // dBm/Hz is then minus the zero-noise-figure density, 173.85 dB at two decimals.
    m.NoiseSDnV(0);
    m.calcNoiseSDdBm_using_NoiseSDnV();
    m.calcNoiseFigure_using_NoiseSDnV();
    EXPECT_EQ(m.NoiseSDdBm(), 0);
    EXPECT_EQ(m.NoiseFigure(), 173.8548197);
    EXPECT_EQ(m.Display_NoiseFigure(), "173.85");
    // Zero density is shown in pico, as zero is for calculator 1.
    const PrefixedText zero = m.Display_NoiseSDnV();
    EXPECT_EQ(zero.value, "0");
    EXPECT_EQ(zero.unit, "pV");

    m.Resistance(0);  // division by zero in the logarithm's argument
    m.NoiseSDnV(2);
    m.calcNoiseSDdBm_using_NoiseSDnV();
    EXPECT_EQ(m.NoiseSDdBm(), 0);
    m.Resistance(-50);  // square root of a negative number
    m.calcNoiseSDnV_using_NoiseFigure();
    EXPECT_EQ(m.NoiseSDnV(), 0);
    // Resistance rounds to one decimal and the nV density to three.
    EXPECT_EQ(m.ApplyRounding_Resistance(75.26), "75.3");
    EXPECT_EQ(m.ApplyRounding_NoiseSDnV(5000.12345), "5000.123");
}

}  // namespace
}  // namespace vantrel::calculator
