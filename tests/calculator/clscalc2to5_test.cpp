/*
 * Checks the models of calculators 2 to 5: linear and dB gain, EVM percent and dB, VSWR and return
 * loss, and mil and mm. Each test builds its own model, sets one quantity, calls the calc methods
 * that derive the others, and compares the results with formulas recomputed here and rounded by
 * shown(). The degenerate inputs are tested as well: zero gain, a zero-dB return loss, a perfect
 * match, and dB values whose powers leave the double range. In those cases the model shows unity
 * gain or 0, or leaves the recomputed value at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculator/clscalc2_linear_db_gain.h"
#include "calculator/clscalc3_evmpercent_evmdb.h"
#include "calculator/clscalc4_vswr_returnloss.h"
#include "calculator/clscalc5_mil_mm.h"
#include "calculator/expectedtext.h"
#include "form/locale.h"

namespace vantrel::calculator {
namespace {

using testing::shown;

// Holds no model; each test constructs the ones it needs. SetUp only selects the period separator.
class Calc2to5 : public ::testing::Test {
protected:
    void SetUp() override { form::setNumberLocale({'.'}); }
};

// Default pairs traced: 1 % EVM is 20·log10(0.01) = −40 dB. VSWR 1.222 matches a 20 dB return
// loss. 1 mm is 39.37 mil.
TEST_F(Calc2to5, ShowTheirRoundedDefaults) {
    clsCalc2_Linear_dB_Gain m2;
    EXPECT_EQ(m2.Display_LinearPowerGain(), "1");
    EXPECT_EQ(m2.Display_LinearVoltageGain(), "1");
    EXPECT_EQ(m2.Display_GainInDb(), "0");
    clsCalc3_EVMPercent_EVMdB m3;
    EXPECT_EQ(m3.Display_EVMPercent(), "1");
    EXPECT_EQ(m3.Display_EVMdB(), "-40");
    clsCalc4_VSWR_ReturnLoss m4;
    EXPECT_EQ(m4.Display_VSWR(), "1.222");
    EXPECT_EQ(m4.Display_ReturnLoss(), "20");
    clsCalc5_mil_mm m5;
    EXPECT_EQ(m5.Display_LengthInmm(), "1");
    EXPECT_EQ(m5.Display_LengthInmil(), "39.37");
}

// Voltage gain is √Gp, and dB = 10·log10(Gp) = 20·log10(Gv). Display decimals: voltage gain four,
// power gain five, dB one.
TEST_F(Calc2to5, GainFormulasAgreeWithAnIndependentComputation) {
    clsCalc2_Linear_dB_Gain m;
    for (double gp : {37.5, 0.0042, 2500.0, 1.93}) {
        m.LinearPowerGain(gp);
        m.calcLinearVoltageGain_using_LinearPowerGain();
        m.calcGainInDb_using_LinearPowerGain();
        EXPECT_NEAR(m.LinearVoltageGain(), std::sqrt(gp), 1e-12 * std::sqrt(gp)) << gp;
        EXPECT_EQ(m.Display_LinearVoltageGain(), shown(std::sqrt(gp), 4)) << gp;
        EXPECT_EQ(m.Display_GainInDb(), shown(10 * std::log10(gp), 1)) << gp;
    }
    for (double gv : {3.7, 0.21, 86.0}) {
        m.LinearVoltageGain(gv);
        m.calcLinearPowerGain_using_LinearVoltageGain();
        m.calcGainInDb_using_LinearVoltageGain();
        EXPECT_NEAR(m.LinearPowerGain(), gv * gv, 1e-12 * gv * gv) << gv;
        EXPECT_EQ(m.Display_LinearPowerGain(), shown(gv * gv, 5)) << gv;
        EXPECT_EQ(m.Display_GainInDb(), shown(20 * std::log10(gv), 1)) << gv;
    }
    for (double dB : {13.7, -6.2, 42.5, -0.35}) {
        m.GainInDb(dB);
        m.calcLinearPowerGain_using_GainInDb();
        m.calcLinearVoltageGain_using_GainInDb();
        // exp(dB/10·ln 10) equals 10^(dB/10); for example, 13.7 dB gives a power gain of 23.4 and
        // a voltage gain of 4.84.
        const double gp = std::exp(dB / 10 * std::log(10.0));
        const double gv = std::sqrt(gp);
        EXPECT_NEAR(m.LinearPowerGain(), gp, 1e-12 * gp) << dB;
        EXPECT_EQ(m.Display_LinearPowerGain(), shown(gp, 5)) << dB;
        EXPECT_EQ(m.Display_LinearVoltageGain(), shown(gv, 4)) << dB;
    }
}

// A zero linear gain has no logarithm. The tests require the displays to read unity gain and 0 dB
// rather than failing.
TEST_F(Calc2to5, ZeroLinearGainGivesUnityAndZeroDb) {
    clsCalc2_Linear_dB_Gain m;
    m.LinearPowerGain(0);
    m.calcLinearVoltageGain_using_LinearPowerGain();
    m.calcGainInDb_using_LinearPowerGain();
    EXPECT_EQ(m.Display_LinearVoltageGain(), "1");
    EXPECT_EQ(m.Display_GainInDb(), "0");
    m.LinearVoltageGain(0);
    m.calcLinearPowerGain_using_LinearVoltageGain();
    m.calcGainInDb_using_LinearVoltageGain();
    EXPECT_EQ(m.Display_LinearPowerGain(), "1");
    EXPECT_EQ(m.Display_GainInDb(), "0");
    // A small negative dB value rounds to "0", not "-0".
    EXPECT_EQ(m.ApplyRounding_GainInDb(-0.04), "0");
    // Beyond the double range: the recomputed quantity is left at 0.
    m.GainInDb(4000);
    m.calcLinearPowerGain_using_GainInDb();
    EXPECT_EQ(m.LinearPowerGain(), 0);
}

// First round-trips the defaults in both directions. EVM percent is shown to three decimals and dB
// to one, with dB = 20·log10(percent/100).
TEST_F(Calc2to5, EvmFormulasAgreeWithAnIndependentComputation) {
    clsCalc3_EVMPercent_EVMdB m;
    m.calcEVMdB_using_EVMPercent();
    EXPECT_EQ(m.Display_EVMdB(), "-40");
    m.EVMdB(-40);
    m.calcEVMPercent_using_EVMdB();
    EXPECT_EQ(m.Display_EVMPercent(), "1");
    for (double pct : {3.7, 0.27, 12.5}) {
        m.EVMPercent(pct);
        m.calcEVMdB_using_EVMPercent();
        EXPECT_EQ(m.Display_EVMdB(), shown(20 * std::log10(pct / 100), 1)) << pct;
    }
    for (double dB : {-31.3, -18.45, -52.0}) {
        m.EVMdB(dB);
        m.calcEVMPercent_using_EVMdB();
        EXPECT_EQ(m.Display_EVMPercent(), shown(100 * std::pow(10.0, dB / 20), 3)) << dB;
    }
    // At three decimals, 0.0004 rounds to "0" and 1.00001 drops its trailing zeros to read "1".
    EXPECT_EQ(m.ApplyRounding_EVMPercent(0.0004), "0");
    EXPECT_EQ(m.ApplyRounding_EVMPercent(1.00001), "1");
}

// The default VSWR 1.222 gives |Γ| = 0.222/2.222 = 0.0999, which is a return loss of 20.0078 dB.
// Going back, exactly 20 dB gives 1.2222.
TEST_F(Calc2to5, VswrAndReturnLossAgreeWithTheReflectionCoefficient) {
    clsCalc4_VSWR_ReturnLoss m;
    m.calcReturnLoss_using_VSWR();
    EXPECT_NEAR(m.ReturnLoss(), 20.0078, 5e-5);
    EXPECT_EQ(m.Display_ReturnLoss(), "20");
    m.ReturnLoss(20);
    m.calcVSWR_using_ReturnLoss();
    EXPECT_NEAR(m.VSWR(), 1.2222, 5e-5);
    EXPECT_EQ(m.Display_VSWR(), "1.222");
    // Independently through the reflection coefficient |G| = 10^(-RL/20), VSWR = (1 + |G|) / (1 - |G|).
    for (double vswr : {1.85, 3.3, 1.07}) {
        m.VSWR(vswr);
        m.calcReturnLoss_using_VSWR();
        // Inverts the formula above: |Γ| = (s−1)/(s+1). For example, VSWR 1.85 gives |Γ| = 0.298
        // and a return loss of 10.5 dB.
        const double gamma = (vswr - 1) / (vswr + 1);
        EXPECT_EQ(m.Display_ReturnLoss(), shown(-20 * std::log10(gamma), 1)) << vswr;
    }
    for (double rl : {14.3, 6.1, 31.75}) {
        m.ReturnLoss(rl);
        m.calcVSWR_using_ReturnLoss();
        const double gamma = std::pow(10.0, -rl / 20);
        EXPECT_NEAR(m.VSWR(), (1 + gamma) / (1 - gamma), 1e-12) << rl;
        EXPECT_EQ(m.Display_VSWR(), shown((1 + gamma) / (1 - gamma), 3)) << rl;
    }
}

TEST_F(Calc2to5, DegenerateVswrAndReturnLoss) {
    clsCalc4_VSWR_ReturnLoss m;
    // 0 dB means |Γ| = 1, so 1 − |Γ| is zero and VSWR is left at 0.
    m.ReturnLoss(0);  // division by zero
    m.calcVSWR_using_ReturnLoss();
    EXPECT_EQ(m.VSWR(), 0);
    EXPECT_EQ(m.Display_VSWR(), "0");
    m.VSWR(1);  // a perfect match: Log10 of 0 is 0
    m.calcReturnLoss_using_VSWR();
    EXPECT_EQ(m.Display_ReturnLoss(), "0");
    m.ReturnLoss(9000);  // 10^450 / 10^450
    m.calcVSWR_using_ReturnLoss();
    EXPECT_EQ(m.VSWR(), 0);
    // VSWR is shown to three decimals. 1.0005 still rounds up to "1.001" although its scaled
    // double falls just below the half.
    EXPECT_EQ(m.ApplyRounding_VSWR(1.0005), "1.001");  // scaled 1000.4999999999998 reads 1000.5
    EXPECT_EQ(m.ApplyRounding_VSWR(1.0001), "1");
}

// The default conversion shows the model's factor, 39.37007874 mil per mm, compared exactly and
// shown to four decimals. The loops use the independent 0.0254 mm per mil.
TEST_F(Calc2to5, LengthsUseTheCalculatorsFactor) {
    clsCalc5_mil_mm m;
    m.calcLengthInmil_using_LengthInmm();
    EXPECT_EQ(m.LengthInmil(), 39.37007874);
    EXPECT_EQ(m.Display_LengthInmil(), "39.3701");
    // Independently: 1 mil is 0.0254 mm.
    for (double mm : {27.3, 0.125, 1524.5}) {
        m.LengthInmm(mm);
        m.calcLengthInmil_using_LengthInmm();
        EXPECT_EQ(m.Display_LengthInmil(), shown(mm / 0.0254, 4)) << mm;
    }
    for (double mil : {125.0, 7.5, 2200.0}) {
        m.LengthInmil(mil);
        m.calcLengthInmm_using_LengthInmil();
        EXPECT_EQ(m.Display_LengthInmm(), shown(mil * 0.0254, 4)) << mil;
    }
}

}  // namespace
}  // namespace vantrel::calculator
