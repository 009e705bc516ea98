/*
 * Relates noise figure to noise spectral density in dBm/Hz and, across a resistance, in nV/rtHz.
 * Noise figure and dBm/Hz differ only by the constant NoiseSDdBmAtZeroNF. For the nV form, dBm/Hz
 * is converted to watts, multiplied by the resistance to give V²/Hz, and its square root is scaled
 * by 1E9. Setters store raw values, and each calc method overwrites one quantity through
 * recompute.
 */
#include "calculator/clscalc9_nf_nsd.h"

#include <cmath>

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t resistanceDigits = 1;
constexpr std::int16_t noiseFigureDigits = 2;
constexpr std::int16_t dBmDigits = 1;
constexpr std::int16_t nVDigits = 3;
}  // namespace

std::string clsCalc9_NF_NSD::ApplyRounding_Resistance(double value) const {
    return roundedText(calc_, value, resistanceDigits);
}
std::string clsCalc9_NF_NSD::ApplyRounding_NoiseFigure(double value) const {
    return roundedText(calc_, value, noiseFigureDigits);
}
std::string clsCalc9_NF_NSD::ApplyRounding_NoiseSDdBm(double value) const {
    return roundedText(calc_, value, dBmDigits);
}
std::string clsCalc9_NF_NSD::ApplyRounding_NoiseSDnV(double value) const {
    return roundedText(calc_, value, nVDigits);
}

std::string clsCalc9_NF_NSD::Display_Resistance() const {
    return displayText(calc_, resistance_, resistanceDigits);
}
std::string clsCalc9_NF_NSD::Display_NoiseFigure() const {
    return displayText(calc_, noiseFigure_, noiseFigureDigits);
}
std::string clsCalc9_NF_NSD::Display_NoiseSDdBm() const {
    return displayText(calc_, noiseSDdBm_, dBmDigits);
}
PrefixedText clsCalc9_NF_NSD::Display_NoiseSDnV() const {
    // The stored nV value is passed in volts, with "V" as the base unit.
    return prefixedText(calc_, noiseSDnV_ / 1000 / 1000 / 1000, nVDigits, "V");
}

void clsCalc9_NF_NSD::Resistance(double ohms) {
    resistance_ = ohms;
}
void clsCalc9_NF_NSD::NoiseFigure(double dB) {
    noiseFigure_ = dB;
}
void clsCalc9_NF_NSD::NoiseSDdBm(double dBmPerHz) {
    noiseSDdBm_ = dBmPerHz;
}
void clsCalc9_NF_NSD::NoiseSDnV(double nV) {
    noiseSDnV_ = nV;
}
// A value already in nV is kept as typed. Any other unit goes through getBaseValue to volts and
// then up by 1E9; for example, 453.674 pV gives 4.53674E-10 V and so 0.453674 nV.
void clsCalc9_NF_NSD::Set_NoiseSDnV(double value, std::string_view unit) {
    if (unit == "nV") {
        noiseSDnV_ = value;
        return;
    }
    noiseSDnV_ = calc_.getBaseValue(value, unit) * 1000 * 1000 * 1000;
    keepStored(value, noiseSDnV_);
}

void clsCalc9_NF_NSD::calcNoiseSDnV_using_Resistance() {
    // At −173.85 dBm/Hz and 50 ohms, 10^(−17.385) mW ≈ 4.1E-21 W, times 50 ≈ 2.06E-19 V², whose
    // root scaled by 1E9 is 0.4537 nV. A resistance of 0 gives a true 0, hence the flag.
    recompute(noiseSDnV_, 1e9 * std::sqrt(std::pow(10.0, noiseSDdBm_ / 10) * (0.001 * resistance_)),
              resistance_ != 0);
}
void clsCalc9_NF_NSD::calcNoiseSDdBm_using_NoiseFigure() {
    recompute(noiseSDdBm_, NoiseSDdBmAtZeroNF + noiseFigure_);
}
void clsCalc9_NF_NSD::calcNoiseSDnV_using_NoiseFigure() {
    recompute(
        noiseSDnV_,
        1e9 * std::sqrt(std::pow(10.0, (NoiseSDdBmAtZeroNF + noiseFigure_) / 10) * (0.001 * resistance_)),
        resistance_ != 0);
}
void clsCalc9_NF_NSD::calcNoiseFigure_using_NoiseSDdBm() {
    recompute(noiseFigure_, noiseSDdBm_ - NoiseSDdBmAtZeroNF);
}
void clsCalc9_NF_NSD::calcNoiseSDnV_using_NoiseSDdBm() {
    recompute(noiseSDnV_, 1e9 * std::sqrt(std::pow(10.0, noiseSDdBm_ / 10) * (0.001 * resistance_)),
              resistance_ != 0);
}
void clsCalc9_NF_NSD::calcNoiseSDdBm_using_NoiseSDnV() {
    // This reverses the nV formula: (0.4537E-9)² × 1000 / 50 ≈ 4.12E-18 mW, whose 10 Log10 is
    // about −173.85 dBm/Hz.
    recompute(noiseSDdBm_,
              10 * levelOf(calc_, std::pow(noiseSDnV_ / 1e9, 2) * 1000 / resistance_, noiseSDnV_ != 0));
}
void clsCalc9_NF_NSD::calcNoiseFigure_using_NoiseSDnV() {
    recompute(noiseFigure_,
              10 * levelOf(calc_, std::pow(noiseSDnV_ / 1e9, 2) * 1000 / resistance_, noiseSDnV_ != 0) -
                  NoiseSDdBmAtZeroNF);
}

}  // namespace vantrel::calculator
