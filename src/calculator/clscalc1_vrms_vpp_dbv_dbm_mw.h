#pragma once
// Calculator 1: resistance, PEP-to-RMS ratio, RMS and peak-to-peak voltage, dBV, dBm and power.
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc1_Vrms_Vpp_dBV_dBm_mW : public ResultLoss {
public:
    // A typed value as the box shows it after rounding (general text of roundNum with the quantity's digits).
    std::string ApplyRounding_Resistance(double value) const;                   // 0 decimals
    std::string ApplyRounding_PeakEnvelopePowerToRmsRatio(double value) const;  // 0 decimals
    std::string ApplyRounding_RmsVoltage(double value) const;         // 1 decimal, no prefix applied
    std::string ApplyRounding_PeakToPeakVoltage(double value) const;  // 2 decimals, no prefix applied
    std::string ApplyRounding_Voltage_dBV(double value) const;        // 1 decimal
    std::string ApplyRounding_PowerdBm(double value) const;           // 1 decimal
    std::string ApplyRounding_PowermW(double value) const;            // 1 decimal, no prefix applied

    // The stored value as shown; prefixed quantities give the value text and the unit text. A value that is
    // not 0 but would round to 0 shows as many significant digits instead (below 1 y: the bare unit).
    std::string Display_Resistance() const;                   // ohms, 0 decimals
    std::string Display_PeakEnvelopePowerToRmsRatio() const;  // dB, 0 decimals
    PrefixedText Display_RmsVoltage() const;         // 1 decimal of the scaled value, unit "<prefix>VRMS"
    PrefixedText Display_PeakToPeakVoltage() const;  // 2 decimals of the scaled value, unit "<prefix>Vpp"
    std::string Display_Voltage_dBV() const;         // dBV, 1 decimal
    std::string Display_PowerdBm() const;            // dBm, 1 decimal
    PrefixedText Display_PowermW() const;            // 1 decimal of the scaled value, unit "<prefix>W"

    // Stores unchanged; the prefixed setters convert from the unit text's prefix ("mVRMS", "uW", ...).
    void Resistance(double ohms);                                     // ohms
    void PeakEnvelopePowerToRmsRatio(double dB);                      // dB
    void Set_RmsVoltage(double value, std::string_view unit);         // stored in V; "VRMS" stores unchanged
    void Set_PeakToPeakVoltage(double value, std::string_view unit);  // stored in V; "Vpp" stores unchanged
    void Voltage_dBV(double dBV);                                     // dBV
    void PowerdBm(double dBm);                                        // dBm
    void Set_PowerW(double value, std::string_view unit);             // stored in W; "W" stores unchanged

    // The stored values, in their stored units.
    double Resistance() const { return resistance_; }                                    // ohms
    double PeakEnvelopePowerToRmsRatio() const { return peakEnvelopePowerToRmsRatio_; }  // dB
    double RmsVoltage() const { return rmsVoltage_; }                                    // V
    double PeakToPeakVoltage() const { return peakToPeakVoltage_; }                      // V
    double Voltage_dBV() const { return voltage_dBV_; }                                  // dBV
    double PowerdBm() const { return powerdBm_; }                                        // dBm
    double PowerW() const { return power_; }                                             // W

    // Each recomputes one stored quantity; a lost result (see ResultLoss) leaves it 0.
    void calcPowerdBm_using_rmsVoltage_Resistance();              // dBm = 10 Log10(Vrms^2 * 1000 / R)
    void calcPowerdBm_using_PowermW();                            // dBm = 10 Log10(W * 1000)
    void calcPowermW_using_PowerdBm();                            // W = 10^(dBm / 10) / 1000
    void calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio();  // Vpp = 10^(PEP / 20) * 2 sqrt2 Vrms
    void calcVoltage_dBV_using_rmsVoltage();                      // dBV = 20 Log10(Vrms)
    void calcRmsVoltage_using_PeakToPeakVoltage_PEPToRmsRatio();  // Vrms = Vpp / (10^(PEP / 20) * 2 sqrt2)
    void calcRmsVoltage_using_VoltagedBV();                       // Vrms = 10^(dBV / 20)
    void calcRmsVoltage_using_Resistance_PowerdBm();              // Vrms = sqrt(10^(dBm / 10) * R / 1000)

private:
    clsCalculator calc_;
    double resistance_ = 50;                  // ohms
    double peakEnvelopePowerToRmsRatio_ = 0;  // dB
    double rmsVoltage_ = 1.0;                 // V
    double peakToPeakVoltage_ = 2.83;         // V
    double voltage_dBV_ = 0;                  // dBV
    double powerdBm_ = 13.0;                  // dBm
    double power_ = 20.0 / 1000;              // W
};

}  // namespace vantrel::calculator
