/*
 * Checks cascadeChain's figures against hand-worked values on small chains built with setStage and
 * setTwoStageExample. CascadeTest gives each case a fresh ChainState and default inputs starting
 * from -10 dBm. Its member c refers to chain.Cascade, so it always shows the latest run on chain.
 * The cases cover matched and mismatched interstages, zero and negative impedances, and bypassed,
 * reset and out-of-range stages. One case cascades no stage at all and checks that the summary is
 * left untouched.
 */
#include "core/cascade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/chainfixture.h"
#include "core/numbers.h"

namespace vantrel::core {
namespace {

using testing::Figures;
using testing::setStage;

class CascadeTest : public ::testing::Test {
protected:
    ChainState chain;
    ChainInputs in{-10, 1, 0, 10, 1, 10};
    const CascadeResult& c = chain.Cascade;
};

TEST_F(CascadeTest, TwoMatchedStages) {
    testing::setTwoStageExample(chain);
    EXPECT_EQ(cascadeChain(chain, in), 2);
    EXPECT_DOUBLE_EQ(c.PowerGain, 30);
    EXPECT_DOUBLE_EQ(c.VoltageGain, 30);
    EXPECT_DOUBLE_EQ(c.OutputPower, 20);
    EXPECT_DOUBLE_EQ(c.InputPower, 10);
    EXPECT_NEAR(c.NF, 3.0644, 5e-5);
    EXPECT_NEAR(c.OIP3, 36.9897, 5e-5);
    EXPECT_NEAR(c.OP1dB, 23.8067, 5e-5);
    EXPECT_NEAR(c.NoiseDensity, -140.74, 5e-3);
    EXPECT_DOUBLE_EQ(c.DcPower, 1.5);
    EXPECT_DOUBLE_EQ(c.RmsBackoff, 5);
    EXPECT_DOUBLE_EQ(c.PeakBackoff, 5);
    EXPECT_NEAR(c.ACLR, -54.73, 5e-3);
    EXPECT_NEAR(c.IMD, -39.98, 5e-3);
    // SNR is referred to the input: -10 minus (floor - 30 dB gain) = -10 - (-80.74 - 30) = 100.74.
    EXPECT_NEAR(c.SNR, 100.74, 5e-3);
    EXPECT_NEAR(c.SFDR, 78.50, 5e-3);
    EXPECT_NEAR(c.RxSensitivity, -100.74, 5e-3);
    // NoiseFloor is NoiseDensity over the 1 MHz band: -140.74 + 60.
    EXPECT_NEAR(c.NoiseFloor, -80.74, 5e-3);
    // Vrms = sqrt(100 mW × 50 × 0.001) = sqrt(5).
    EXPECT_NEAR(c.Vrms, 2.236, 5e-4);
    EXPECT_NEAR(c.Vpp, 6.317, 5e-4);
    EXPECT_EQ(chain.PrevStageZout, 50);
    EXPECT_EQ(chain.CascadeZin, 50);
}

TEST_F(CascadeTest, MismatchedInterstage) {
    testing::setTwoStageExample(chain);
    setStage(chain, 1, {10, 40, 25, 6, 100, 50, 5, 200});
    // 6.99 is the 10 dB power gain less 20·log10(√(100/50)) ≈ 3.01 dB.
    EXPECT_NEAR(chain.StageSpecs[1].VoltageGain, 6.99, 5e-3);
    cascadeChain(chain, in);
    // Gamma 1/3: M = 8/9, Lm = -0.5115 dB, Dv = 2.4988 dB.
    EXPECT_NEAR(c.PowerGain, 29.4885, 5e-5);
    // Stage 1's 6.99 plus Dv 2.4988 is 9.4885, the same as its 10 dB plus Lm, so the voltage and
    // power totals agree here.
    EXPECT_NEAR(c.VoltageGain, 29.4885, 5e-5);
    EXPECT_NEAR(c.OutputPower, 19.4885, 5e-5);
    EXPECT_NEAR(c.OIP3, 36.73, 5e-3);
    // The linear gain carries M as a factor: 1000 × 8/9.
    EXPECT_NEAR(c.PowerGainLin, 1000.0 * 8 / 9, 1e-9);
}

TEST_F(CascadeTest, ZeroInterstageImpedanceKeepsTheLiteralResults) {
    testing::setTwoStageExample(chain);
    // A Zin of 0 facing 50 ohm gives Γ = -1 and M = 0, so PowerGainLin drops to 0 and the
    // reciprocal sums reach 0 W, which the expectations read as 30 dBm.
    chain.StageSpecs[1].Zin = 0;
    cascadeChain(chain, in);
    EXPECT_EQ(c.PowerGain, 30) << "no mismatch loss";
    EXPECT_EQ(c.OIP3, 30);
    EXPECT_EQ(c.OP1dB, 30);
    EXPECT_EQ(c.PowerGainLin, 0);
    // Both impedances zero: the reflection cannot be formed; nothing becomes NaN.
    chain.StageSpecs[0].Zout = 0;
    cascadeChain(chain, in);
    EXPECT_EQ(c.PowerGain, 30);
    EXPECT_FALSE(std::isnan(c.VoltageGain));
    EXPECT_FALSE(std::isnan(c.OutputPower));
}

TEST_F(CascadeTest, SingleStageIsTheStageItself) {
    setStage(chain, 0, {15, 32, 21, 4.5, 50, 75, 3.3, 40});
    EXPECT_EQ(cascadeChain(chain, in), 1);
    EXPECT_EQ(c.PowerGain, 15);
    EXPECT_EQ(c.OIP3, 32);
    EXPECT_EQ(c.OP1dB, 21);
    EXPECT_EQ(c.NF, 4.5);
    EXPECT_DOUBLE_EQ(c.NoiseDensity, 4.5 + 15 - 173.8);
    EXPECT_DOUBLE_EQ(c.DcPower, 3.3 * 0.04);
    // Input-referred IP3 is OIP3 less gain: 32 - 15.
    EXPECT_EQ(calcCascadeInputReferred(chain, "IP3"), 17);
}

TEST_F(CascadeTest, LoneBalunVoltagesAreAtItsOutputImpedance) {
    // 1:4 balun, 50 ohm in, 200 ohm out, -1 dB, NF 10 dB, from -10 dBm: -11 dBm and -164.8 dBm/Hz into 200 ohm.
    setStage(chain, 0, {-1, 100, 90, 10, 50, 200});
    // -11 dBm is 0.0794 mW; times 200 × 0.001 it is 0.0159 V², whose root is Vrms; the noise
    // voltage follows the same way from -164.8 dBm/Hz, times 10^9.
    ASSERT_EQ(cascadeChain(chain, in), 1);
    EXPECT_NEAR(c.Vrms, 0.12604192, 1e-8);                // at 50 ohm: 0.0630
    EXPECT_NEAR(c.Vpp, 0.35607788, 1e-8);                 // 2 * 10^(3/20) * Vrms
    EXPECT_NEAR(c.NoiseVoltageDensity, 2.5734456, 1e-6);  // nV/rtHz; at 50 ohm: 1.287
}

TEST_F(CascadeTest, ZeroBandwidthAndPeakToAverage) {
    setStage(chain, 0, {15, 32, 21, 4.5});
    in.AnalysisBandwidth = 0;
    in.PeakToAverageRatio = 6;
    cascadeChain(chain, in);
    // A zero bandwidth adds nothing to the floor, so SNR is Pin less the input-referred density.
    EXPECT_EQ(c.NoiseFloor, c.NoiseDensity);
    EXPECT_DOUBLE_EQ(c.SNR, -10 + 173.8 - 4.5);
    EXPECT_DOUBLE_EQ(c.PeakBackoff, c.RmsBackoff - 6);
    // A PAR of 6 plus 3 dB gives 10^(9/20).
    EXPECT_DOUBLE_EQ(c.Vpp, std::pow(10.0, 9.0 / 20) * 2 * c.Vrms);
}

TEST_F(CascadeTest, BypassedAndUnusedStagesAreSkipped) {
    setStage(chain, 0, {20, 30, 20, 3, 50, 50, 5, 100});
    setStage(chain, 1, {-3, 100, 90, 3, 50, 200});
    setStage(chain, 2, {10, 40, 25, 6, 100, 50, 5, 200});
    chain.StageDevices[1].Enabled = false;
    EXPECT_EQ(cascadeChain(chain, in), 2);
    // Copied because c keeps aliasing chain.Cascade, which is reused below.
    const CascadeResult withBypass = c;

    ChainState direct;
    setStage(direct, 0, {20, 30, 20, 3, 50, 50, 5, 100});
    setStage(direct, 1, {10, 40, 25, 6, 100, 50, 5, 200});
    cascadeChain(direct, in);
    EXPECT_EQ(withBypass.PowerGain, direct.Cascade.PowerGain) << "stage 2 meets stage 0's Zout";
    EXPECT_EQ(withBypass.OIP3, direct.Cascade.OIP3);
    EXPECT_EQ(withBypass.NF, direct.Cascade.NF);
    EXPECT_EQ(withBypass.DcPower, direct.Cascade.DcPower);

    // Stage 0 not in use: stage 1 starts the cascade from Pin.
    initStageSpec(chain, 0);
    chain.StageDevices[1].Enabled = true;
    cascadeChain(chain, in);
    // Stage 2's input is one -3 dB stage after the -10 dBm Pin.
    EXPECT_EQ(c.InputPower, -10 - 3);
    // Stage 1's 200 ohm Zout meets stage 2's 100 ohm Zin: Γ = -1/3, so the loss 10·log10(8/9)
    // joins -3 + 10.
    EXPECT_EQ(c.PowerGain, -3 + 10 + 10 * log10OrZero(1 - std::pow((100.0 - 200) / 300, 2)));
}

TEST_F(CascadeTest, StagesBeyondNumStagesWaitUnchanged) {
    testing::setTwoStageExample(chain);
    // Stage 1 keeps its spec outside NumStages and counts again once covered; stages 2 to 9 are
    // not in use, so the count stays 2.
    chain.NumStages = 1;
    EXPECT_EQ(cascadeChain(chain, in), 1);
    EXPECT_EQ(c.PowerGain, 20);
    chain.NumStages = 10;
    EXPECT_EQ(cascadeChain(chain, in), 2);
    EXPECT_EQ(c.PowerGain, 30);
}

TEST_F(CascadeTest, ResetStageIsNotInUse) {
    testing::setTwoStageExample(chain);
    initStageSpec(chain, 1);
    // The reset leaves the device enabled; the zeroed spec alone takes the stage out of use.
    EXPECT_TRUE(chain.StageDevices[1].Enabled);
    EXPECT_EQ(chain.StageSpecs[1].OIP3_W, 0);
    EXPECT_EQ(cascadeChain(chain, in), 1);
}

TEST_F(CascadeTest, NothingCascadedLeavesTheSummary) {
    // A sentinel value that a run with no cascaded stage must leave in place.
    chain.Cascade.SNR = 42;
    EXPECT_EQ(cascadeChain(chain, in), 0);
    EXPECT_EQ(c.SNR, 42);
}

TEST_F(CascadeTest, NegativeZoutKeepsThePreviousVoltages) {
    testing::setTwoStageExample(chain);
    cascadeChain(chain, in);
    const double nvd = c.NoiseVoltageDensity;
    chain.StageSpecs[1].Zout = -50;
    cascadeChain(chain, in);
    // Stage 0 recomputes the voltages at 50 ohm; stage 1's square roots cannot be taken and keep them.
    EXPECT_NEAR(c.Vrms, std::sqrt(10 * 0.05), 1e-12);
    EXPECT_FALSE(std::isnan(c.Vrms));
    EXPECT_FALSE(std::isnan(c.NoiseVoltageDensity));
    // The kept noise voltage is stage 0's, not the two-stage value read before.
    EXPECT_NE(c.NoiseVoltageDensity, nvd);
}

TEST_F(CascadeTest, NeverReadStageMakesTheReciprocalSumsZero) {
    testing::setTwoStageExample(chain);
    chain.StageSpecs[2].SpecRead = true;  // in use with zero linear figures
    chain.StageSpecs[2].PowerGainLin = 0;
    chain.StageSpecs[2].OIP3_W = 0;
    chain.StageSpecs[2].OP1dB_W = 0;
    // The zero OIP3_W makes 1/s.OIP3_W infinite, so the carried intercept becomes 0 W, which OIP3
    // reads as 30.
    cascadeChain(chain, in);
    EXPECT_EQ(c.OIP3_W, 0);
    EXPECT_EQ(c.OIP3, 30);
}

}  // namespace
}  // namespace vantrel::core
