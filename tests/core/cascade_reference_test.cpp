// The cascade computes the output voltages once, after the last stage, and skips the mismatch logarithms of
// matched stages. This compares it bit for bit with the plain stage-by-stage formulas (every figure at every
// stage) over random chains, hostile impedances included, so that no shown digit can move.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/cascade.h"
#include "core/numbers.h"

namespace vantrel::core {
namespace {

// Re-derives every cascade figure by transcribing the stage-by-stage formulas directly, and checks
// cascadeChain against that result bit for bit. referenceChain walks the stages in index order and
// skips any that are not in use or not enabled. It feeds each remaining stage to referenceStep
// with the running ChainState, then calls computeChainSummary once if any stage was cascaded.
// randomStage and impedance build chains that mix ordinary values with zero, negative, subnormal,
// infinite and NaN impedances and occasional zero linear figures. Both copies start from identical
// state, including seeded leftover voltages, so any figure one path writes or leaves alone must
// agree with the other.
double p10(double e) { return std::pow(10.0, e); }

void sqrtInto(double& target, double product, double scale) {
    // A negative product keeps the old target, so a voltage from an earlier stage or recalculation
    // survives; NaN is not below zero, so a NaN product still writes NaN.
    if (product < 0) return;
    target = scale * std::sqrt(product);
}

// Every figure of every stage, in the order the formulas give them.
void referenceStep(ChainState& chain, const StageSpec& s, bool first, double pin, double par) {
    CascadeResult& c = chain.Cascade;
    if (first) {
        c.VoltageGain = s.VoltageGain;
        c.PowerGain = s.PowerGain;
        c.PowerGainLin = s.PowerGainLin;
        c.OIP3_W = s.OIP3_W;
        c.OIP3 = s.OIP3;
        c.NoiseFactor = s.NoiseFactor;
        c.NF = s.NF;
        // NoiseDensity is NF plus gain above ThermalNoiseDensity_dBmHz, in dBm/Hz; for example NF
        // 4.5 and gain 15 give 19.5 minus that constant.
        c.NoiseDensity = c.NF + c.PowerGain - ThermalNoiseDensity_dBmHz;
        c.OP1dB_W = s.OP1dB_W;
        c.OP1dB = s.OP1dB;
        c.InputPower = pin;
        c.OutputPower = pin + s.PowerGain;
        c.RmsBackoff = s.OP1dB - c.OutputPower;
        c.PeakBackoff = s.OP1dB - (par + c.OutputPower);
        c.DcPower = s.DcPower;
        // Output power is in dBm, so 10^(P/10) mW times Zout × 0.001 gives V²; 20 dBm into 50 ohm
        // gives 100 × 0.05 = 5, so Vrms ≈ 2.236.
        sqrtInto(c.Vrms, p10(c.OutputPower / 10) * (s.Zout * 0.001), 1);
        // Vpp is twice Vrms raised by the peak-to-average ratio plus 3 dB, so with par 0 it is 2 ×
        // 1.413 × Vrms.
        c.Vpp = p10((par + 3) / 20) * (2 * c.Vrms);
        // The same square root on the noise density gives volts per root hertz, scaled by 10^9.
        sqrtInto(c.NoiseVoltageDensity, p10(c.NoiseDensity / 10) * (s.Zout * 0.001), p10(9));
        // Only cascaded stages set this, so a stage after a bypassed one meets the last cascaded
        // stage's Zout.
        chain.PrevStageZout = s.Zout;
        return;
    }
    chain.CascadeZin = s.Zin;
    const double zin = chain.CascadeZin;
    const double zp = chain.PrevStageZout;
    double m = 0;
    double dv = 0;
    // With zin + zp zero (both zero, or 50 against -50) Γ cannot be formed, so m and dv stay 0.
    // With zp 50 and zin 100, Γ is 1/3, m is 8/9 and dv is 20·log10(200/150) ≈ 2.4988 dB.
    if (zin + zp != 0) {
        const double gamma = (zin - zp) / (zin + zp);
        m = 1 - gamma * gamma;
        dv = 20 * log10OrZero((2 * zin) / (zin + zp));
    }
    const double lm = 10 * log10OrZero(m);
    c.VoltageGain = s.VoltageGain + c.VoltageGain + dv;
    c.InputPower = c.OutputPower;
    c.OutputPower = s.PowerGain + c.InputPower + lm;
    c.RmsBackoff = s.OP1dB - c.OutputPower;
    c.PeakBackoff = s.OP1dB - (par + c.OutputPower);
    // Friis: this stage's excess noise is divided by the gain before it, so this line must run
    // before PowerGainLin is updated; a zero PowerGainLin makes the term infinite.
    c.NoiseFactor = (s.NoiseFactor - 1) / c.PowerGainLin + c.NoiseFactor;
    c.PowerGain = s.PowerGain + c.PowerGain + lm;
    c.PowerGainLin = s.PowerGainLin * c.PowerGainLin * m;
    // Reciprocal sum of the earlier intercept carried through this stage's gain and mismatch, plus
    // the stage's own intercept; a zero in either denominator makes that term infinite and the
    // result 0 W.
    c.OIP3_W = 1 / (1 / (s.PowerGainLin * c.OIP3_W * m) + 1 / s.OIP3_W);
    c.OP1dB_W = 1 / (1 / (s.PowerGainLin * c.OP1dB_W * m) + 1 / s.OP1dB_W);
    c.NF = 10 * log10OrZero(c.NoiseFactor);
    c.NoiseDensity = c.NF + c.PowerGain - ThermalNoiseDensity_dBmHz;
    sqrtInto(c.NoiseVoltageDensity, p10(c.NoiseDensity / 10) * (s.Zout * 0.001), p10(9));
    c.OIP3 = 10 * log10OrZero(c.OIP3_W) + 30;
    c.OP1dB = 10 * log10OrZero(c.OP1dB_W) + 30;
    c.DcPower = s.DcPower + c.DcPower;
    sqrtInto(c.Vrms, p10(c.OutputPower / 10) * (s.Zout * 0.001), 1);
    c.Vpp = p10((par + 3) / 20) * (2 * c.Vrms);
    chain.PrevStageZout = s.Zout;
}

// With no stage cascaded, computeChainSummary is skipped and the earlier summary figures stay.
int referenceChain(ChainState& chain, const ChainInputs& in) {
    int cascaded = 0;
    for (int i = 0; i < chain.NumStages; ++i) {
        if (!isStageInUse(chain, i) || !chain.StageDevices[static_cast<std::size_t>(i)].Enabled) continue;
        referenceStep(chain, chain.StageSpecs[static_cast<std::size_t>(i)], cascaded == 0, in.Pin,
                      in.PeakToAverageRatio);
        ++cascaded;
    }
    if (cascaded > 0)
        computeChainSummary(chain.Cascade, in.Pin, in.AnalysisBandwidth * 1000000, in.PeakToAverageRatio,
                            in.MinSnForDemodulation);
    return cascaded;
}

// Same bits, or NaN on both sides (the sign of a zero counts).
bool same(double a, double b) {
    // NaN payloads may differ between the paths, so only NaN-ness is compared; otherwise exact
    // bits, so +0 and -0 differ.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    std::uint64_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// Mostly ordinary figures; now and then the impedances a hand-typed or damaged chain can hold.
double impedance(std::mt19937& rng) {
    // Signed zeros, negatives, a subnormal, values whose sums overflow, infinity and NaN; the
    // repeated 50 keeps matched pairs common.
    static const double odd[] = {0.0, -0.0, -50, -1e-300, 1e308, -1e308, 1e-320, 75, 50, 50, 50, 100,
                                 HUGE_VAL, NAN};
    std::uniform_int_distribution<int> pick(0, 9);
    if (pick(rng) < 7) {
        static const double usual[] = {50, 50, 50, 75, 100, 200, 25, 12.5};
        return usual[std::uniform_int_distribution<int>(0, 7)(rng)];
    }
    return odd[std::uniform_int_distribution<int>(0, sizeof odd / sizeof *odd - 1)(rng)];
}

// Each pick(rng) == 0 is a 1-in-20 event that plants a zero or an invalid spec among otherwise
// consistent fields.
void randomStage(std::mt19937& rng, StageSpec& s) {
    std::uniform_real_distribution<double> gain(-40, 40), ip3(-10, 60), nf(0, 30), supply(0, 500);
    std::uniform_int_distribution<int> pick(0, 19);
    s = StageSpec{};
    s.SpecValid = pick(rng) != 0;
    s.SpecRead = s.SpecValid || pick(rng) == 0;
    s.PowerGain = pick(rng) == 0 ? 0 : std::round(gain(rng) * 10) / 10;
    s.OIP3 = ip3(rng);
    s.OP1dB = s.OIP3 - 10;
    s.NF = pick(rng) == 0 ? 0 : nf(rng);
    s.Zin = impedance(rng);
    s.Zout = impedance(rng);
    s.Vcc = 5;
    s.Isup = supply(rng);
    // Otherwise VoltageGain keeps the value that StageSpec{} gave.
    if (s.Zin != 0 && s.Zout != 0) s.VoltageGain = s.PowerGain - 20 * log10OrZero(std::sqrt(s.Zin / s.Zout));
    // A zero PowerGainLin or OIP3_W contradicts its dB figure and drives the Friis and
    // reciprocal-sum divisions to infinity.
    s.PowerGainLin = pick(rng) == 0 ? 0 : p10(s.PowerGain / 10);
    s.OIP3_W = pick(rng) == 0 ? 0 : p10((s.OIP3 - 30) / 10);
    s.OP1dB_W = p10((s.OP1dB - 30) / 10);
    s.NoiseFactor = p10(s.NF / 10);
    s.DcPower = s.Isup / 1000 * s.Vcc;
}

// Uses fast, slow and n from the enclosing body.
#define EXPECT_SAME(field)                                                                                     \
    EXPECT_TRUE(same(fast.Cascade.field, slow.Cascade.field))                                                   \
        << #field << " chain " << n << ": " << fast.Cascade.field << " vs " << slow.Cascade.field

TEST(CascadeReference, EveryFigureKeepsItsBitsOverRandomChains) {
    // A fixed seed makes every failing chain repeatable by its index n.
    std::mt19937 rng(20261217);
    std::uniform_real_distribution<double> pin(-120, 30), par(0, 15), bandwidth(0, 100);
    for (int n = 0; n < 20000; ++n) {
        ChainState fast;
        fast.NumStages = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 20)(rng));
        for (int i = 0; i < fast.NumStages; ++i) {
            randomStage(rng, fast.StageSpecs[static_cast<std::size_t>(i)]);
            fast.StageDevices[static_cast<std::size_t>(i)].Enabled = std::uniform_int_distribution<int>(0, 9)(rng) != 0;
        }
        // What an earlier recalculation left behind, scaled for its labels: a first stage whose voltages cannot
        // be formed keeps it.
        fast.Cascade.Vrms = 123.456;
        fast.Cascade.NoiseVoltageDensity = 7.5;
        // Copied after seeding, so both paths start identical.
        ChainState slow = fast;
        // Braced initialisers evaluate left to right, so the rng draws come in a fixed order.
        const ChainInputs in{std::round(pin(rng)), bandwidth(rng), par(rng), 10, 1, 10};
        ASSERT_EQ(cascadeChain(fast, in), referenceChain(slow, in));
        EXPECT_SAME(VoltageGain);
        EXPECT_SAME(OIP3);
        EXPECT_SAME(OP1dB);
        EXPECT_SAME(NF);
        EXPECT_SAME(InputPower);
        EXPECT_SAME(PowerGain);
        EXPECT_SAME(PowerGainLin);
        EXPECT_SAME(OutputPower);
        EXPECT_SAME(OIP3_W);
        EXPECT_SAME(OP1dB_W);
        EXPECT_SAME(NoiseFactor);
        EXPECT_SAME(NoiseDensity);
        EXPECT_SAME(DcPower);
        EXPECT_SAME(SNR);
        EXPECT_SAME(SFDR);
        EXPECT_SAME(IMD);
        EXPECT_SAME(ACLR);
        EXPECT_SAME(Vrms);
        EXPECT_SAME(Vpp);
        EXPECT_SAME(NoiseVoltageDensity);
        EXPECT_SAME(RmsBackoff);
        EXPECT_SAME(PeakBackoff);
        EXPECT_SAME(RxSensitivity);
        EXPECT_SAME(NoiseFloor);
        EXPECT_TRUE(same(fast.CascadeZin, slow.CascadeZin));
        EXPECT_TRUE(same(fast.PrevStageZout, slow.PrevStageZout));
        // Stops at the first failing chain instead of reporting up to 20000.
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace vantrel::core
