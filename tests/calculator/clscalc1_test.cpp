/*
 * Checks the first calculator's model (resistance, PEP-to-RMS ratio, RMS and peak-to-peak voltage,
 * dBV, dBm and power) against formulas recomputed here. Each test sets stored quantities, calls
 * the calc methods in turn, and compares the stored doubles with near-equality and the display
 * texts with texts built by shown(). A prefixed quantity is checked as a value text plus a unit
 * text. The test names the unit it expects, and expectedPrefixed scales the base value by that
 * unit's prefix, so the test and not the model decides which prefix is right. SetUp selects the
 * period separator before each test; the rounding test also tries a comma.
 */
#include "calculator/clscalc1_vrms_vpp_dbv_dbm_mw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "calculator/expectedtext.h"
#include "form/locale.h"

namespace vantrel::calculator {
namespace {

using testing::shown;

const double kRoot2 = std::sqrt(2.0);

// The factor that a unit text's prefix scales a base value by, as the tests read it.
double scaleOf(const std::string& unit, const std::string& word) {
    // Maps the prefix left after stripping the base word to how many prefixed units make one base
    // unit. For "mW" with word "W", the prefix "m" gives 1e3, so 0.02 W reads 20. Only these nine
    // keys exist, so a prefix outside them makes at() throw and the test fails with an exception
    // rather than a mismatch.
    static const std::map<std::string, double> factors = {{"", 1},     {"m", 1e3},  {"u", 1e6},
                                                          {"n", 1e9},  {"p", 1e12}, {"f", 1e15},
                                                          {"a", 1e18}, {"z", 1e21}, {"y", 1e24}};
    return factors.at(unit.substr(0, unit.size() - word.size()));
}

// The texts a prefixed box shows for `base` when the model picks `unit`, written by the test.
PrefixedText expectedPrefixed(double base, const std::string& unit, const std::string& word, int decimals) {
    // Rounds the scaled value to the quantity's display decimals and passes the unit through
    // unchanged. A wrong prefix choice in the model then shows up as a unit mismatch.
    return {shown(base * scaleOf(unit, word), decimals), unit};
}

// Compares the two halves separately, so a failure tells whether the number or the unit differs;
// what labels the case.
void expectPrefixed(const PrefixedText& actual, const PrefixedText& expected, const std::string& what) {
    EXPECT_EQ(actual.value, expected.value) << what;
    EXPECT_EQ(actual.unit, expected.unit) << what;
}

// Each test gets a freshly built model, so every test starts from the model's defaults.
class Calc1 : public ::testing::Test {
protected:
    void SetUp() override { form::setNumberLocale({'.'}); }
    clsCalc1_Vrms_Vpp_dBV_dBm_mW m;
};

TEST_F(Calc1, ShowsItsRoundedDefaults) {
    EXPECT_EQ(m.Display_Resistance(), "50");
    EXPECT_EQ(m.Display_PeakEnvelopePowerToRmsRatio(), "0");
    expectPrefixed(m.Display_RmsVoltage(), {"1", "VRMS"}, "Vrms");
    expectPrefixed(m.Display_PeakToPeakVoltage(), {"2.83", "Vpp"}, "Vpp");
    EXPECT_EQ(m.Display_Voltage_dBV(), "0");
    EXPECT_EQ(m.Display_PowerdBm(), "13");
    expectPrefixed(m.Display_PowermW(), {"20", "mW"}, "W");
    EXPECT_EQ(m.PowerW(), 0.02);
}

// From a resistance, a PEP-to-RMS ratio and an RMS voltage to every other quantity.
TEST_F(Calc1, ForwardFormulasAgreeWithAnIndependentComputation) {
    // The expected units are picked so the shown number is at least 1. For example, 0.0042 V
    // across 300 Ω is 5.88e-8 W, shown as 58.8 nW. Its Vpp is 2·√2·0.0042·10^(10/20) = 0.0376 V,
    // shown as 37.6 mVpp.
    struct Case {
        double ohms, pepDb, vrms;
        const char* vppUnit;
        const char* powerUnit;
    };
    const Case cases[] = {
        {75, 0, 0.37, "Vpp", "mW"}, {600, 3.7, 2.2, "Vpp", "mW"},     {300, 10, 0.0042, "mVpp", "nW"},
        {1, 12.5, 45, "Vpp", "W"},  {93, 6.02, 1.5e-6, "uVpp", "fW"}, {4.7, 1.3, 0.81, "Vpp", "mW"},
    };
    // Resistance and ratio are set before the voltage. calcPowermW reads the dBm value, so it must
    // run after calcPowerdBm, or it would convert the previous case's dBm.
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.ohms) + " ohms, " + std::to_string(c.vrms) + " V";
        m.Resistance(c.ohms);
        m.PeakEnvelopePowerToRmsRatio(c.pepDb);
        m.Set_RmsVoltage(c.vrms, "VRMS");
        m.calcPowerdBm_using_rmsVoltage_Resistance();
        m.calcPowermW_using_PowerdBm();
        m.calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio();
        m.calcVoltage_dBV_using_rmsVoltage();

        // P = V²/R; dBm = 10·log10(P) + 30, with the +30 converting watts to milliwatts. The PEP
        // ratio scales the voltage as a voltage dB (divided by 20), and dBV = 20·log10(V).
        const double watts = c.vrms * c.vrms / c.ohms;
        const double dBm = 10 * std::log10(watts) + 30;
        const double vpp = 2 * kRoot2 * c.vrms * std::pow(10.0, c.pepDb / 20);
        const double dBV = 20 * std::log10(c.vrms);
        // The tolerances are relative (1e-12 of the value). dBm adds an absolute 1e-12 so that a
        // value near 0 dBm still has room.
        EXPECT_NEAR(m.PowerdBm(), dBm, 1e-12 * std::fabs(dBm) + 1e-12) << what;
        EXPECT_NEAR(m.PowerW(), watts, 1e-12 * watts) << what;
        EXPECT_NEAR(m.PeakToPeakVoltage(), vpp, 1e-12 * vpp) << what;
        EXPECT_NEAR(m.Voltage_dBV(), dBV, 1e-12 * std::fabs(dBV)) << what;

        // Display decimals per quantity: dBm, dBV and power one, peak-to-peak two.
        EXPECT_EQ(m.Display_PowerdBm(), shown(dBm, 1)) << what;
        EXPECT_EQ(m.Display_Voltage_dBV(), shown(dBV, 1)) << what;
        expectPrefixed(m.Display_PowermW(), expectedPrefixed(watts, c.powerUnit, "W", 1), what);
        expectPrefixed(m.Display_PeakToPeakVoltage(), expectedPrefixed(vpp, c.vppUnit, "Vpp", 2), what);
        // The parameters are never recomputed.
        EXPECT_EQ(m.Resistance(), c.ohms);
        // The calc methods read these inputs but must not write them back.
        EXPECT_EQ(m.PeakEnvelopePowerToRmsRatio(), c.pepDb);
    }
}

// Back to the RMS voltage from each of the quantities it can be computed from.
TEST_F(Calc1, RmsVoltageFormulasAgreeWithAnIndependentComputation) {
    // −17.3 dBm is 10^−1.73 mW = 1.862e-5 W, shown as 18.6 uW. Across 75 Ω, √(1.862e-5·75) =
    // 0.0374 V, shown as 37.4 mVRMS.
    m.Resistance(75);
    m.PowerdBm(-17.3);
    m.calcRmsVoltage_using_Resistance_PowerdBm();
    m.calcPowermW_using_PowerdBm();
    const double w1 = 1e-3 * std::pow(10.0, -1.73);
    EXPECT_NEAR(m.RmsVoltage(), std::sqrt(w1 * 75), 1e-12);
    expectPrefixed(m.Display_RmsVoltage(), expectedPrefixed(std::sqrt(w1 * 75), "mVRMS", "VRMS", 1),
                   "from dBm");
    expectPrefixed(m.Display_PowermW(), expectedPrefixed(w1, "uW", "W", 1), "W from dBm");

    // 350 mW is stored as 0.35 W. dBm is computed from it first, because the RMS calc reads dBm:
    // 10·log10(350) = 25.44 dBm, and √(0.35·50) = 4.18 V with no prefix.
    m.Resistance(50);
    m.Set_PowerW(350, "mW");
    m.calcPowerdBm_using_PowermW();
    m.calcRmsVoltage_using_Resistance_PowerdBm();
    EXPECT_NEAR(m.PowerdBm(), 10 * std::log10(350.0), 1e-12);
    EXPECT_EQ(m.Display_PowerdBm(), shown(10 * std::log10(350.0), 1));
    expectPrefixed(m.Display_RmsVoltage(), expectedPrefixed(std::sqrt(0.35 * 50), "VRMS", "VRMS", 1),
                   "from W");

    // The 4.4 dB ratio divides by the voltage factor 10^(4.4/20) = 10^0.22 = 1.66. So 12.6 Vpp /
    // 2.828 / 1.66 = 2.68 Vrms.
    m.PeakEnvelopePowerToRmsRatio(4.4);
    m.Set_PeakToPeakVoltage(12.6, "Vpp");
    m.calcRmsVoltage_using_PeakToPeakVoltage_PEPToRmsRatio();
    const double fromVpp = 12.6 / (2 * kRoot2) / std::pow(10.0, 0.22);
    EXPECT_NEAR(m.RmsVoltage(), fromVpp, 1e-12 * fromVpp);
    expectPrefixed(m.Display_RmsVoltage(), expectedPrefixed(fromVpp, "VRMS", "VRMS", 1), "from Vpp");

    // −23.7 dBV is 10^(−1.185) = 0.0653 V, shown as 65.3 mVRMS.
    m.Voltage_dBV(-23.7);
    m.calcRmsVoltage_using_VoltagedBV();
    const double fromDbv = std::pow(10.0, -23.7 / 20);
    EXPECT_NEAR(m.RmsVoltage(), fromDbv, 1e-12 * fromDbv);
    expectPrefixed(m.Display_RmsVoltage(), expectedPrefixed(fromDbv, "mVRMS", "VRMS", 1), "from dBV");
}

// The setters divide the value by its prefix: 500 mVRMS stores 0.5 V, and 12 nVRMS stores 1.2e-8
// V. A leading upper-case M is not read as a prefix and leaves the value unscaled, as for the bare
// unit.
TEST_F(Calc1, PrefixedSettersConvertByTheUnitTextsPrefix) {
    struct Case {
        double value;
        const char* unit;
        double stored;
    };
    const Case rms[] = {
        {500, "mVRMS", 0.5},           {7, "VRMS", 7},        {7, "MVRMS", 7},       {3.3, "uVRMS", 3.3e-6},
        {3.3, "\xC2\xB5VRMS", 3.3e-6}, {12, "nVRMS", 1.2e-8}, {12, "pVRMS", 1.2e-11}};
    for (const Case& c : rms) {
        m.Set_RmsVoltage(c.value, c.unit);
        EXPECT_DOUBLE_EQ(m.RmsVoltage(), c.stored) << c.unit;
        // Builds the peak-to-peak unit by swapping "VRMS" for "Vpp" in the same text, so both
        // setters are checked with the same prefixes.
        m.Set_PeakToPeakVoltage(c.value,
                                std::string(c.unit).replace(std::string(c.unit).find("VRMS"), 4, "Vpp"));
        EXPECT_DOUBLE_EQ(m.PeakToPeakVoltage(), c.stored) << c.unit;
    }
    // From femto to yocto, 20 of a prefix is stored scaled and is shown back in that same prefix.
    // The shown prefix is the largest one in which the value reads at least 1.
    const Case belowPico[] = {
        {20, "fVRMS", 2e-14}, {20, "aVRMS", 2e-17}, {20, "zVRMS", 2e-20}, {20, "yVRMS", 2e-23}};
    for (const Case& c : belowPico) {
        m.Set_RmsVoltage(c.value, c.unit);
        EXPECT_DOUBLE_EQ(m.RmsVoltage(), c.stored) << c.unit;
        expectPrefixed(m.Display_RmsVoltage(), {"20", c.unit}, c.unit);
        const std::string vpp = std::string(c.unit).replace(std::string(c.unit).find("VRMS"), 4, "Vpp");
        m.Set_PeakToPeakVoltage(c.value, vpp);
        EXPECT_DOUBLE_EQ(m.PeakToPeakVoltage(), c.stored) << vpp;
        expectPrefixed(m.Display_PeakToPeakVoltage(), {"20", vpp}, vpp);
        const std::string watts = std::string(c.unit).replace(std::string(c.unit).find("VRMS"), 4, "W");
        m.Set_PowerW(c.value, watts);
        EXPECT_DOUBLE_EQ(m.PowerW(), c.stored) << watts;
        expectPrefixed(m.Display_PowermW(), {"20", watts}, watts);
    }
    // Power takes the same prefixes. The bare "W" stores the value unscaled, which is why exact
    // equality is used there.
    m.Set_PowerW(20, "mW");
    EXPECT_DOUBLE_EQ(m.PowerW(), 0.02);
    m.Set_PowerW(250, "nW");
    EXPECT_DOUBLE_EQ(m.PowerW(), 2.5e-7);
    m.Set_PowerW(4, "W");
    EXPECT_EQ(m.PowerW(), 4);
}

// The prefix is chosen from the unrounded value. 0.99996 V is below 1, so milli is picked, and
// 999.96 rounded to one decimal reads "1000 mVRMS" rather than "1 VRMS". Zero takes the pico
// prefix. Values of 1 and above stay in the base unit, as 1500 W shows.
TEST_F(Calc1, PrefixIsChosenBeforeRounding) {
    m.Set_RmsVoltage(0.99996, "VRMS");
    expectPrefixed(m.Display_RmsVoltage(), {"1000", "mVRMS"}, "just below 1 V");
    m.Set_RmsVoltage(0, "VRMS");
    expectPrefixed(m.Display_RmsVoltage(), {"0", "pVRMS"}, "zero");
    m.Set_PowerW(1500, "W");
    expectPrefixed(m.Display_PowermW(), {"1500", "W"}, "no prefix above 1");
}

// Below 1 y no prefix shows a number of at least 1: the bare unit, the value's significant digits in E form.
TEST_F(Calc1, BelowTheLastPrefixTheBareUnitShowsSignificantDigits) {
    // The number of significant digits matches each quantity's decimals elsewhere. Power and RMS
    // voltage show one digit, so 7.94e-25 reads "8E-25" and 4.6e-25 reads "5E-25". Peak-to-peak
    // shows two digits, so 3.14159e-26 reads "3.1E-26".
    m.Set_PowerW(1e-28, "W");
    expectPrefixed(m.Display_PowermW(), {"1E-28", "W"}, "1E-28 W");
    m.Set_PowerW(7.943282347242789e-25, "W");
    expectPrefixed(m.Display_PowermW(), {"8E-25", "W"}, "-211 dBm");
    m.Set_RmsVoltage(4.6e-25, "VRMS");
    expectPrefixed(m.Display_RmsVoltage(), {"5E-25", "VRMS"}, "one digit");
    m.Set_PeakToPeakVoltage(3.14159e-26, "Vpp");
    expectPrefixed(m.Display_PeakToPeakVoltage(), {"3.1E-26", "Vpp"}, "two digits");
    // Read back in the bare unit.
    m.Set_PowerW(8, "W");
    EXPECT_EQ(m.PowerW(), 8);
    m.Set_PowerW(8e-25, "W");
    EXPECT_EQ(m.PowerW(), 8e-25);
    // From 1 p-unit up, as ever.
    m.Set_PowerW(1e-12, "W");
    expectPrefixed(m.Display_PowermW(), {"1", "pW"}, "1 pW");
    m.Set_PowerW(5.011872336272715e-14, "W");
    expectPrefixed(m.Display_PowermW(), {"50.1", "fW"}, "-103 dBm");
}

// Logarithms of zero voltage would be −∞. Instead the model shows 0 dBm and 0 dBV, and 0 V
// peak-to-peak in its zero form, "0 pVpp".
TEST_F(Calc1, ZeroRmsVoltageGivesZerosNotFailures) {
    m.Set_RmsVoltage(0, "VRMS");
    m.calcPowerdBm_using_rmsVoltage_Resistance();
    m.calcVoltage_dBV_using_rmsVoltage();
    m.calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio();
    EXPECT_EQ(m.Display_PowerdBm(), "0");
    EXPECT_EQ(m.Display_Voltage_dBV(), "0");
    expectPrefixed(m.Display_PeakToPeakVoltage(), {"0", "pVpp"}, "Vpp");
}

TEST_F(Calc1, ANonFiniteResultLeavesTheRecomputedQuantityAtZero) {
    m.Resistance(0);  // division by zero
    m.calcPowerdBm_using_rmsVoltage_Resistance();
    EXPECT_EQ(m.PowerdBm(), 0);

    m.PowerdBm(4000);  // 10^400 is beyond the double range
    m.calcPowermW_using_PowerdBm();
    EXPECT_EQ(m.PowerW(), 0);
    // dBm is still 4000 after the failed conversion, so the RMS voltage computed from it overflows
    // too and is also left at 0.
    m.Resistance(50);
    m.calcRmsVoltage_using_Resistance_PowerdBm();
    EXPECT_EQ(m.RmsVoltage(), 0);

    m.Resistance(-50);  // square root of a negative number
    m.PowerdBm(10);
    m.calcRmsVoltage_using_Resistance_PowerdBm();
    EXPECT_EQ(m.RmsVoltage(), 0);
    EXPECT_EQ(m.Resistance(), -50);  // inputs stay as they were
    EXPECT_EQ(m.PowerdBm(), 10);

    m.Set_RmsVoltage(1, "VRMS");
    // A 7000 dB ratio scales the voltage by 10^350, which exceeds the double range. Vpp is left at
    // 0 and shows like any zero, in pico.
    m.PeakEnvelopePowerToRmsRatio(7000);
    m.calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio();
    EXPECT_EQ(m.PeakToPeakVoltage(), 0);
    expectPrefixed(m.Display_PeakToPeakVoltage(), {"0", "pVpp"}, "failed Vpp");
}

// Decimals per quantity: resistance and ratio none, RMS voltage and dBV one, Vpp two, dBm one.
// Halves round away from zero: 3.5 reads "4" and −6.05 reads "-6.1". ApplyRounding_PowermW rounds
// the raw watts without a prefix, so 0.02 reads "0". The final check shows that none of these
// calls stores into the model.
TEST_F(Calc1, ApplyRoundingRoundsToEachQuantitysDigitsWithoutStoring) {
    EXPECT_EQ(m.ApplyRounding_Resistance(50.3), "50");
    EXPECT_EQ(m.ApplyRounding_Resistance(0.4), "0");
    EXPECT_EQ(m.ApplyRounding_Resistance(0.6), "1");
    EXPECT_EQ(m.ApplyRounding_PeakEnvelopePowerToRmsRatio(3.5), "4");
    EXPECT_EQ(m.ApplyRounding_RmsVoltage(1.25), "1.3");
    EXPECT_EQ(m.ApplyRounding_PeakToPeakVoltage(3.99526), "4");
    EXPECT_EQ(m.ApplyRounding_Voltage_dBV(-6.05), "-6.1");
    EXPECT_EQ(m.ApplyRounding_PowerdBm(13.0103), "13");
    EXPECT_EQ(m.ApplyRounding_PowermW(0.02), "0");
    EXPECT_EQ(m.Resistance(), 50);

    // The locale's separator is used both by ApplyRounding and by the prefixed display texts.
    form::setNumberLocale({','});
    EXPECT_EQ(m.ApplyRounding_PowerdBm(-17.34), "-17,3");
    m.Set_PowerW(0.0125, "W");
    expectPrefixed(m.Display_PowermW(), {"12,5", "mW"}, "comma locale");
    // Restores the period before the test ends; SetUp sets it again for the next test either way.
    form::setNumberLocale({'.'});
}

}  // namespace
}  // namespace vantrel::calculator
