/*
 * Converts between resistance, PEP-to-RMS ratio, RMS and peak-to-peak voltage, dBV, dBm and power,
 * each held in a plain field. Setters store a value, with prefixed units brought to volts or watts
 * by baseFromUnit. Each calc method then rewrites one field from others through recompute, so the
 * caller chooses which quantity to derive and in what order. ApplyRounding and Display use the
 * same per-quantity decimal count, so a typed value and its stored copy read alike.
 */
#include "calculator/clscalc1_vrms_vpp_dbv_dbm_mw.h"

#include <cmath>

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
// Decimal places per quantity; each is shared by that quantity's ApplyRounding and Display method.
constexpr std::int16_t resistanceDigits = 0;
constexpr std::int16_t ratioDigits = 0;
constexpr std::int16_t rmsDigits = 1;
constexpr std::int16_t peakToPeakDigits = 2;
constexpr std::int16_t dBVDigits = 1;
constexpr std::int16_t dBmDigits = 1;
constexpr std::int16_t powerDigits = 1;
}  // namespace

std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_Resistance(double value) const {
    return roundedText(calc_, value, resistanceDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_PeakEnvelopePowerToRmsRatio(double value) const {
    return roundedText(calc_, value, ratioDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_RmsVoltage(double value) const {
    return roundedText(calc_, value, rmsDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_PeakToPeakVoltage(double value) const {
    return roundedText(calc_, value, peakToPeakDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_Voltage_dBV(double value) const {
    return roundedText(calc_, value, dBVDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_PowerdBm(double value) const {
    return roundedText(calc_, value, dBmDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::ApplyRounding_PowermW(double value) const {
    return roundedText(calc_, value, powerDigits);
}

std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_Resistance() const {
    return displayText(calc_, resistance_, resistanceDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_PeakEnvelopePowerToRmsRatio() const {
    return displayText(calc_, peakEnvelopePowerToRmsRatio_, ratioDigits);
}
PrefixedText clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_RmsVoltage() const {
    return prefixedText(calc_, rmsVoltage_, rmsDigits, "VRMS");
}
PrefixedText clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_PeakToPeakVoltage() const {
    return prefixedText(calc_, peakToPeakVoltage_, peakToPeakDigits, "Vpp");
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_Voltage_dBV() const {
    return displayText(calc_, voltage_dBV_, dBVDigits);
}
std::string clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_PowerdBm() const {
    return displayText(calc_, powerdBm_, dBmDigits);
}
PrefixedText clsCalc1_Vrms_Vpp_dBV_dBm_mW::Display_PowermW() const {
    // power_ is held in watts, so the base unit text is W whatever the scale.
    return prefixedText(calc_, power_, powerDigits, "W");
}

void clsCalc1_Vrms_Vpp_dBV_dBm_mW::Resistance(double ohms) {
    resistance_ = ohms;
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::PeakEnvelopePowerToRmsRatio(double dB) {
    peakEnvelopePowerToRmsRatio_ = dB;
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::Set_RmsVoltage(double value, std::string_view unit) {
    rmsVoltage_ = baseFromUnit(calc_, value, unit, "VRMS");
    keepStored(value, rmsVoltage_);
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::Set_PeakToPeakVoltage(double value, std::string_view unit) {
    peakToPeakVoltage_ = baseFromUnit(calc_, value, unit, "Vpp");
    keepStored(value, peakToPeakVoltage_);
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::Voltage_dBV(double dBV) {
    voltage_dBV_ = dBV;
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::PowerdBm(double dBm) {
    powerdBm_ = dBm;
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::Set_PowerW(double value, std::string_view unit) {
    power_ = baseFromUnit(calc_, value, unit, "W");
    keepStored(value, power_);
}

// With the defaults, 1 V across 50 ohms gives 1 * 1000 / 50 = 20 mW, and 10 Log10(20) ≈ 13.01 dBm;
// the flag passed is false for 0 V, where the log's argument would be 0.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcPowerdBm_using_rmsVoltage_Resistance() {
    recompute(powerdBm_,
              10 * levelOf(calc_, std::pow(rmsVoltage_, 2) * 1000 / resistance_, rmsVoltage_ != 0));
}
// power_ is in watts, so times 1000 gives milliwatts: 0.02 W is 20 mW, about 13.01 dBm.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcPowerdBm_using_PowermW() {
    recompute(powerdBm_, 10 * levelOf(calc_, power_ * 1000, power_ != 0));
}
// Every dBm gives a positive power, hence true: 13 dBm is 10^1.3 ≈ 19.95 mW, stored as 0.01995 W.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcPowermW_using_PowerdBm() {
    recompute(power_, std::pow(10.0, powerdBm_ / 10) / 1000, true);
}
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcPeakToPeakVoltage_using_rmsVoltage_PEPToRmsRatio() {
    recompute(peakToPeakVoltage_,
              std::pow(10.0, peakEnvelopePowerToRmsRatio_ / 20) * (2 * std::sqrt(2.0) * rmsVoltage_),
              rmsVoltage_ != 0);
}
// 1 V is 0 dBV and 0.1 V is -20 dBV.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcVoltage_dBV_using_rmsVoltage() {
    recompute(voltage_dBV_, 20 * levelOf(calc_, rmsVoltage_, rmsVoltage_ != 0));
}
// Inverse of the peak-to-peak calculation: 2.83 Vpp at 0 dB gives about 1.0 V.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcRmsVoltage_using_PeakToPeakVoltage_PEPToRmsRatio() {
    recompute(rmsVoltage_,
              peakToPeakVoltage_ / (std::pow(10.0, peakEnvelopePowerToRmsRatio_ / 20) * 2 * std::sqrt(2.0)),
              peakToPeakVoltage_ != 0);
}
// -20 dBV gives 0.1 V; the flag is true because 10^x is positive for any dBV.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcRmsVoltage_using_VoltagedBV() {
    recompute(rmsVoltage_, std::pow(10.0, voltage_dBV_ / 20), true);
}
// 13 dBm into 50 ohms: 19.95 * 50 / 1000 ≈ 0.998, whose root is about 0.999 V.
void clsCalc1_Vrms_Vpp_dBV_dBm_mW::calcRmsVoltage_using_Resistance_PowerdBm() {
    recompute(rmsVoltage_, std::sqrt(std::pow(10.0, powerdBm_ / 10) * resistance_ / 1000), resistance_ != 0);
}

}  // namespace vantrel::calculator
