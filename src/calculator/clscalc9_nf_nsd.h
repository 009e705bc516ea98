#pragma once
// Calculator 9: noise figure and noise spectral density in dBm/Hz and in nV/rtHz across a resistance.
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

// dBm/Hz: the noise density at a noise figure of 0 dB, the link between noise figure and density.
inline constexpr double NoiseSDdBmAtZeroNF = -173.8548197;

class clsCalc9_NF_NSD : public ResultLoss {
public:
    std::string ApplyRounding_Resistance(double value) const;   // general text, 1 decimal
    std::string ApplyRounding_NoiseFigure(double value) const;  // general text, 2 decimals
    std::string ApplyRounding_NoiseSDdBm(double value) const;   // general text, 1 decimal
    std::string ApplyRounding_NoiseSDnV(double value) const;    // general text, 3 decimals, no prefix applied

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_Resistance() const;   // ohms, 1 decimal
    std::string Display_NoiseFigure() const;  // dB, 2 decimals
    std::string Display_NoiseSDdBm() const;   // dBm/Hz, 1 decimal
    PrefixedText Display_NoiseSDnV() const;   // in volts: 3 decimals of the scaled value, unit "<prefix>V"

    void Resistance(double ohms);                             // stores unchanged
    void NoiseFigure(double dB);                              // stores unchanged
    void NoiseSDdBm(double dBmPerHz);                         // stores unchanged
    void NoiseSDnV(double nV);                                // stores unchanged, nV/rtHz
    void Set_NoiseSDnV(double value, std::string_view unit);  // "nV" stores unchanged; else via volts to nV

    double Resistance() const { return resistance_; }    // ohms
    double NoiseFigure() const { return noiseFigure_; }  // dB
    double NoiseSDdBm() const { return noiseSDdBm_; }    // dBm/Hz
    double NoiseSDnV() const { return noiseSDnV_; }      // nV/rtHz

    // Each recomputes one stored quantity (K = NoiseSDdBmAtZeroNF); a lost result leaves it 0.
    void calcNoiseSDnV_using_Resistance();    // nV = 1E9 sqrt(10^(dBm / 10) * 0.001 R)
    void calcNoiseSDdBm_using_NoiseFigure();  // dBm = K + NF
    void calcNoiseSDnV_using_NoiseFigure();   // nV = 1E9 sqrt(10^((K + NF) / 10) * 0.001 R)
    void calcNoiseFigure_using_NoiseSDdBm();  // NF = dBm - K
    void calcNoiseSDnV_using_NoiseSDdBm();    // nV = 1E9 sqrt(10^(dBm / 10) * 0.001 R)
    void calcNoiseSDdBm_using_NoiseSDnV();    // dBm = 10 Log10((nV / 1E9)^2 * 1000 / R)
    void calcNoiseFigure_using_NoiseSDnV();   // NF = 10 Log10((nV / 1E9)^2 * 1000 / R) - K

private:
    clsCalculator calc_;
    double resistance_ = 50;
    double noiseFigure_ = 0;
    double noiseSDdBm_ = NoiseSDdBmAtZeroNF;
    double noiseSDnV_ = 0.453674132;
};

}  // namespace vantrel::calculator
