/*
 * Combines the figures of successive stages into the chain figures held in chain.Cascade.
 * cascadeChain passes the stages that are in use and enabled to cascadeStep in index order, with
 * first set only for the first of them. It then calls cascadeVoltages and computeChainSummary
 * once. PrevStageZout carries each stage's output impedance to the next step, which uses it for
 * the mismatch against its own Zin. Output voltages are settled lazily: only a stage with a
 * negative Zout computes them in its own step, and the last stage's are computed by
 * cascadeVoltages.
 */
#include "core/cascade.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace vantrel::core {

namespace {
double p10(double exponent) {
    return std::pow(10.0, exponent);
}

// Square root that keeps the previous value where the product is negative.
void sqrtInto(double& target, double product, double scale) {
    if (product < 0) return;
    target = scale * std::sqrt(product);
}

// The voltages at a stage's output: outputPower and noiseDensity dBm / dBm/Hz into zoutK (kilo-ohm).
void voltagesAt(CascadeResult& c, double outputPower, double noiseDensity, double zoutK, double par) {
    // Dividing dBm by 10 gives mW, and mW times kilo-ohm gives V², so Vrms is in volts; 0 dBm into
    // 50 ohm gives sqrt(1 * 0.05) = 0.2236 V.
    sqrtInto(c.Vrms, p10(outputPower / 10) * zoutK, 1);
    // 10^(3/20) is about 1.41, roughly the sine peak factor, and par lifts it further; doubling
    // gives peak to peak, so with par 0 and 0.2236 Vrms this is about 0.632 V.
    c.Vpp = p10((par + 3) / 20) * (2 * c.Vrms);
    // The product is in V²/Hz, and scaling by 1e9 gives nV/sqrt(Hz); -174 dBm/Hz into 50 ohm gives
    // sqrt(3.98e-18 * 0.05) * 1e9, about 0.446.
    sqrtInto(c.NoiseVoltageDensity, p10(noiseDensity / 10) * zoutK, 1e9);  // 10^9 exactly
}

// Only a negative Zout can make the products under the square roots negative (the powers of ten are never
// negative); a stage with one must settle the voltages in order, since it may keep those of the stage before.
bool keepsPreviousVoltages(double zout) {
    return zout * 0.001 < 0;
}
}  // namespace

void cascadeStep(ChainState& chain, const StageSpec& s, bool first, double pin, double par) {
    CascadeResult& c = chain.Cascade;
    if (first) {
        c.VoltageGain = s.VoltageGain;
        c.PowerGain = s.PowerGain;
        c.PowerGainLin = s.PowerGainLin;
        c.OIP3_W = s.OIP3_W;
        c.OIP3 = s.OIP3;
        c.NoiseFactor = s.NoiseFactor;
        c.NF = s.NF;
        // This is the output noise density in dBm/Hz; NF 3 dB and gain 20 dB give 3 + 20 - 173.8 =
        // -150.8.
        c.NoiseDensity = c.NF + c.PowerGain - ThermalNoiseDensity_dBmHz;
        c.OP1dB_W = s.OP1dB_W;
        c.OP1dB = s.OP1dB;
        c.InputPower = pin;
        c.OutputPower = pin + s.PowerGain;
        c.RmsBackoff = s.OP1dB - c.OutputPower;
        c.PeakBackoff = s.OP1dB - (par + c.OutputPower);
        c.DcPower = s.DcPower;
        if (keepsPreviousVoltages(s.Zout)) voltagesAt(c, c.OutputPower, c.NoiseDensity, s.Zout * 0.001, par);
        chain.PrevStageZout = s.Zout;
        return;
    }

    // The stage before owes its voltages unless it settled them itself.
    if (keepsPreviousVoltages(s.Zout) && !keepsPreviousVoltages(chain.PrevStageZout))
        voltagesAt(c, c.OutputPower, c.NoiseDensity, chain.PrevStageZout * 0.001, par);

    chain.CascadeZin = s.Zin;
    const double zin = chain.CascadeZin;
    const double zp = chain.PrevStageZout;
    double m = 0;
    double dv = 0;
    double lm = 0;
    // Equal, finite, non-zero impedances skip the division; two zeros would give 0/0, and two
    // infinities would give inf - inf.
    if (zin == zp && zin != 0 && std::isfinite(zin + zp)) {
        // Matched: the reflection is 0, the factor exactly 1 and both logarithms exactly 0.
        m = 1;
    } else {
        if (zin + zp != 0) {
            // For Zin 75 and previous Zout 50: gamma = 25/125 = 0.2, m = 0.96, lm is about -0.18
            // dB, and dv = 20·log10(150/125), about 1.58 dB.
            const double gamma = (zin - zp) / (zin + zp);
            m = 1 - gamma * gamma;
            dv = 20 * log10OrZero((2 * zin) / (zin + zp));
        }
        lm = 10 * log10OrZero(m);
    }

    c.VoltageGain = s.VoltageGain + c.VoltageGain + dv;
    c.InputPower = c.OutputPower;
    c.OutputPower = s.PowerGain + c.InputPower + lm;
    c.RmsBackoff = s.OP1dB - c.OutputPower;
    c.PeakBackoff = s.OP1dB - (par + c.OutputPower);
    // This Friis step must use PowerGainLin before it is updated at the line after next. With F =
    // 2 and G = 100 so far, a stage with F = 10 gives 2 + 9/100 = 2.09.
    c.NoiseFactor = (s.NoiseFactor - 1) / c.PowerGainLin + c.NoiseFactor;  // gain of the stages before
    c.PowerGain = s.PowerGain + c.PowerGain + lm;
    c.PowerGainLin = s.PowerGainLin * c.PowerGainLin * m;
    // The previous intercept is carried to this output by the stage gain and the mismatch, then
    // combined with the stage's own as reciprocals. For example 1 W · 10 · 1 and 10 W give 1/(0.1
    // + 0.1) = 5 W.
    c.OIP3_W = 1 / (1 / (s.PowerGainLin * c.OIP3_W * m) + 1 / s.OIP3_W);
    c.OP1dB_W = 1 / (1 / (s.PowerGainLin * c.OP1dB_W * m) + 1 / s.OP1dB_W);
    c.NF = 10 * log10OrZero(c.NoiseFactor);
    c.NoiseDensity = c.NF + c.PowerGain - ThermalNoiseDensity_dBmHz;
    // Adding 30 turns dBW into dBm, so 5 W becomes about 36.99 dBm.
    c.OIP3 = 10 * log10OrZero(c.OIP3_W) + 30;
    c.OP1dB = 10 * log10OrZero(c.OP1dB_W) + 30;
    c.DcPower = s.DcPower + c.DcPower;
    if (keepsPreviousVoltages(s.Zout)) voltagesAt(c, c.OutputPower, c.NoiseDensity, s.Zout * 0.001, par);
    chain.PrevStageZout = s.Zout;
}

void cascadeVoltages(ChainState& chain, double par) {
    if (keepsPreviousVoltages(chain.PrevStageZout)) return;
    CascadeResult& c = chain.Cascade;
    voltagesAt(c, c.OutputPower, c.NoiseDensity, chain.PrevStageZout * 0.001, par);
}

void computeChainSummary(CascadeResult& c, double pin, double bandwidthHz, double par, double minSn) {
    const double lb = log10OrZero(bandwidthHz);
    c.ACLR = 10 * log10OrZero(p10((AclrParFactor * par - AclrOffset + 3 * c.OutputPower - 2 * c.OIP3) / 10) +
                              p10((10 * lb + c.NoiseDensity) / 10)) -
             c.OutputPower;
    c.IMD = 2 * (c.OutputPower - 3 - c.OIP3);
    // For pin -90 dBm, NF 3 dB and 1 MHz (lb = 6), this gives -90 + 173.8 - 3 - 60 = 20.8 dB.
    c.SNR = pin + ThermalNoiseDensity_dBmHz - c.NF - 10 * lb;
    c.SFDR =
        SfdrSlope * (c.OIP3 - (c.PowerGain + c.NF + 30 + 10 * (lb + log10OrZero(ThermalNoiseDensity_WHz))));
    c.RxSensitivity = 10 * lb + c.NoiseDensity + minSn - c.PowerGain;
    c.NoiseFloor = 10 * lb + c.NoiseDensity;
}

int cascadeChain(ChainState& chain, const ChainInputs& in) {
    // Bounding by both vector sizes keeps every index below in range, whatever NumStages holds.
    const int n = std::min<int>({chain.NumStages, chain.MaxStages, static_cast<int>(chain.StageSpecs.size()),
                                 static_cast<int>(chain.StageDevices.size())});
    int cascaded = 0;
    for (int i = 0; i < n; ++i) {
        // A skipped stage leaves PrevStageZout alone, so the next cascaded stage is matched
        // against the last one cascaded.
        if (!isStageInUse(chain, i) || !chain.StageDevices[static_cast<std::size_t>(i)].Enabled) continue;
        cascadeStep(chain, chain.StageSpecs[static_cast<std::size_t>(i)], cascaded == 0, in.Pin,
                    in.PeakToAverageRatio);
        ++cascaded;
    }
    // With no stage cascaded, Cascade keeps whatever it held before.
    if (cascaded > 0) {
        cascadeVoltages(chain, in.PeakToAverageRatio);
        // The bandwidth comes in MHz and is turned into Hz here.
        computeChainSummary(chain.Cascade, in.Pin, in.AnalysisBandwidth * 1000000, in.PeakToAverageRatio,
                            in.MinSnForDemodulation);
    }
    return cascaded;
}

}  // namespace vantrel::core
