// What every model without a unit prefix shares: a stored value that its box's decimals would show as 0 shows
// its significant digits instead, while a typed number is still rounded to the decimals.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calculator/clscalc1_vrms_vpp_dbv_dbm_mw.h"
#include "calculator/clscalc2_linear_db_gain.h"
#include "calculator/clscalc3_evmpercent_evmdb.h"
#include "calculator/clscalc4_vswr_returnloss.h"
#include "calculator/clscalc5_mil_mm.h"
#include "calculator/clscalc7_ip3_imd3.h"
#include "calculator/clscalc8_ip2_imd2.h"
#include "calculator/clscalc9_nf_nsd.h"
#include "form/locale.h"

namespace vantrel::calculator {
namespace {

// One instance of each model under test. All cases share these instances, so a case that uses the
// same model as an earlier one overwrites what that case stored.
struct Models {
    clsCalc1_Vrms_Vpp_dBV_dBm_mW m1;
    clsCalc2_Linear_dB_Gain m2;
    clsCalc3_EVMPercent_EVMdB m3;
    clsCalc4_VSWR_ReturnLoss m4;
    clsCalc5_mil_mm m5;
    clsCalc7_IP3_IMD3 m7;
    clsCalc8_IP2_IMD2 m8;
    clsCalc9_NF_NSD m9;
};

TEST(ModelDisplay, AStoredValueThatIsNotZeroNeverShowsZero) {
    // Fixes the decimal point as '.', which every expected text below assumes.
    form::setNumberLocale({'.'});
    Models m;
    // Each case has a label printed on failure, the value to store, a lambda that stores it
    // through the model's setter and returns the box's text, and the text expected.
    struct Case {
        const char* what;
        double value;
        std::function<std::string(double)> storeAndShow;
        const char* shown;
    };
    const Case cases[] = {
        {"dBm, 1 decimal", 0.00004,
         [&](double v) {
             // Example: a box with 1 decimal would show 0.00004 as 0.0, so the expected text is
             // its significant digit in exponent form, "4E-05".
             m.m1.PowerdBm(v);
             return m.m1.Display_PowerdBm();
         },
         "4E-05"},
        {"dBV, 1 decimal", -0.0123,
         [&](double v) {
             // At 1 decimal, -0.0123 would read -0.0. The expected "-0.01" keeps one significant
             // figure in fixed notation rather than all of its digits.
             m.m1.Voltage_dBV(v);
             return m.m1.Display_Voltage_dBV();
         },
         "-0.01"},
        {"resistance, 0 decimals", 0.3,
         [&](double v) {
             // A 0-decimal box would show 0.3 as 0, so the stored value's own digits appear.
             m.m1.Resistance(v);
             return m.m1.Display_Resistance();
         },
         "0.3"},
        {"-60 dB power gain", 1e-6,
         [&](double v) {
             m.m2.LinearPowerGain(v);
             return m.m2.Display_LinearPowerGain();
         },
         "1E-06"},
        {"-64 dB power gain", 3.981071705534969e-07,
         [&](double v) {
             // Here five significant digits are shown, while 1e-6 on the same box shows "1E-06",
             // so trailing zeros are dropped.
             m.m2.LinearPowerGain(v);
             return m.m2.Display_LinearPowerGain();
         },
         "3.9811E-07"},
        {"-300 dB voltage gain", 1e-15,
         [&](double v) {
             m.m2.LinearVoltageGain(v);
             return m.m2.Display_LinearVoltageGain();
         },
         "1E-15"},
        {"-64 dB voltage gain rounds to a figure", 0.000630957344480193,
         [&](double v) {
             // A small value can also stay in fixed notation: 0.00063... keeps one figure as
             // "0.0006".
             m.m2.LinearVoltageGain(v);
             return m.m2.Display_LinearVoltageGain();
         },
         "0.0006"},
        {"gain in dB", 0.04,
         [&](double v) {
             m.m2.GainInDb(v);
             return m.m2.Display_GainInDb();
         },
         "0.04"},
        {"EVM", 1e-8,
         [&](double v) {
             m.m3.EVMPercent(v);
             return m.m3.Display_EVMPercent();
         },
         "1E-08"},
        {"return loss", 1.7371780715214683e-09,
         [&](double v) {
             // Rounding to one significant digit can round up: 1.737e-09 shows as "2E-09".
             m.m4.ReturnLoss(v);
             return m.m4.Display_ReturnLoss();
         },
         "2E-09"},
        {"mm", 2.5400000000101604e-05,
         [&](double v) {
             m.m5.LengthInmm(v);
             return m.m5.Display_LengthInmm();
         },
         "2.54E-05"},
        {"mil", 0.00001,
         [&](double v) {
             m.m5.LengthInmil(v);
             return m.m5.Display_LengthInmil();
         },
         "1E-05"},
        {"IMD3 dBc", -0.0004,
         [&](double v) {
             m.m7.IMD3dBc(v);
             return m.m7.Display_IMD3dBc();
         },
         "-0.0004"},
        {"IP3", 0.0000123,
         [&](double v) {
             m.m7.IP3(v);
             return m.m7.Display_IP3();
         },
         "1.23E-05"},
        {"IMD2 dBm", 0.00049,
         [&](double v) {
             m.m8.IMD2dBm(v);
             return m.m8.Display_IMD2dBm();
         },
         "0.00049"},
        {"noise figure", -2.5310210105544684e-06,
         [&](double v) {
             m.m9.NoiseFigure(v);
             return m.m9.Display_NoiseFigure();
         },
         "-2.5E-06"},
        {"noise density in dBm/Hz", 0.01,
         [&](double v) {
             m.m9.NoiseSDdBm(v);
             return m.m9.Display_NoiseSDdBm();
         },
         "0.01"},
        {"0 stays 0", 0,
         [&](double v) {
             // A stored 0 is not replaced by significant digits; it shows "0".
             m.m2.LinearPowerGain(v);
             return m.m2.Display_LinearPowerGain();
         },
         "0"},
    };
    // The cases run in array order, and a failure names its case by the label.
    for (const Case& c : cases) EXPECT_EQ(c.storeAndShow(c.value), c.shown) << c.what;
}

// The rounding of a typed number is what it was: the range test after it refuses what rounds to 0.
TEST(ModelDisplay, ATypedNumberIsStillRoundedToTheDecimals) {
    form::setNumberLocale({'.'});
    Models m;
    // The typed path rounds to the box's decimals and does not switch to significant digits. 0.4
    // at 0 decimals gives "0", while a stored 0.3 on the same box shows "0.3" above.
    EXPECT_EQ(m.m1.ApplyRounding_Resistance(0.4), "0");
    // 1e-6 is the value that shows "1E-06" when stored, yet here it rounds to "0".
    EXPECT_EQ(m.m2.ApplyRounding_LinearPowerGain(1e-6), "0");
    EXPECT_EQ(m.m3.ApplyRounding_EVMPercent(0.0004), "0");
    // A negative value that rounds to nothing gives "0", with no minus sign.
    EXPECT_EQ(m.m7.ApplyRounding_IMD3dBc(-0.0004), "0");
    EXPECT_EQ(m.m9.ApplyRounding_NoiseFigure(-2.5e-6), "0");
}

}  // namespace
}  // namespace vantrel::calculator
