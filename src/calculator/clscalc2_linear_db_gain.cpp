/*
 * Converts between linear power gain, linear voltage gain and gain in dB, each held in its own
 * field. Setters store unchanged, each calc method rewrites one field from another through
 * recompute, and ApplyRounding and Display share each quantity's decimal count.
 */
#include "calculator/clscalc2_linear_db_gain.h"

#include <cmath>

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t voltageGainDigits = 4;
constexpr std::int16_t dBDigits = 1;
constexpr std::int16_t powerGainDigits = 5;
}  // namespace

std::string clsCalc2_Linear_dB_Gain::ApplyRounding_LinearVoltageGain(double value) const {
    return roundedText(calc_, value, voltageGainDigits);
}
std::string clsCalc2_Linear_dB_Gain::ApplyRounding_GainInDb(double value) const {
    return roundedText(calc_, value, dBDigits);
}
std::string clsCalc2_Linear_dB_Gain::ApplyRounding_LinearPowerGain(double value) const {
    return roundedText(calc_, value, powerGainDigits);
}

std::string clsCalc2_Linear_dB_Gain::Display_LinearVoltageGain() const {
    return displayText(calc_, linearVoltageGain_, voltageGainDigits);
}
std::string clsCalc2_Linear_dB_Gain::Display_GainInDb() const {
    return displayText(calc_, gainInDb_, dBDigits);
}
std::string clsCalc2_Linear_dB_Gain::Display_LinearPowerGain() const {
    return displayText(calc_, linearPowerGain_, powerGainDigits);
}

void clsCalc2_Linear_dB_Gain::LinearVoltageGain(double ratio) {
    linearVoltageGain_ = ratio;
}
void clsCalc2_Linear_dB_Gain::GainInDb(double dB) {
    gainInDb_ = dB;
}
void clsCalc2_Linear_dB_Gain::LinearPowerGain(double ratio) {
    linearPowerGain_ = ratio;
}

// For positive Gp, 10^(0.5 Log10 Gp) is sqrt(Gp): a power gain of 100 has Log10 2 and gives a
// voltage gain of 10.
void clsCalc2_Linear_dB_Gain::calcLinearVoltageGain_using_LinearPowerGain() {
    recompute(linearVoltageGain_, std::pow(10.0, 0.5 * calc_.Log10(linearPowerGain_)), true);
}
// Power gain 100 is 20 dB; this and the voltage-gain dB calculation pass no flag to recompute,
// unlike the others.
void clsCalc2_Linear_dB_Gain::calcGainInDb_using_LinearPowerGain() {
    recompute(gainInDb_, 10 * calc_.Log10(linearPowerGain_));
}
void clsCalc2_Linear_dB_Gain::calcLinearPowerGain_using_LinearVoltageGain() {
    // Squares Gv through logs: 10 gives 10^2 = 100.
    recompute(linearPowerGain_, std::pow(10.0, 2 * calc_.Log10(linearVoltageGain_)), true);
}
void clsCalc2_Linear_dB_Gain::calcGainInDb_using_LinearVoltageGain() {
    recompute(gainInDb_, 20 * calc_.Log10(linearVoltageGain_));
}
// 20 dB gives 10^2 = 100 for power here and 10^1 = 10 for voltage below.
void clsCalc2_Linear_dB_Gain::calcLinearPowerGain_using_GainInDb() {
    recompute(linearPowerGain_, std::pow(10.0, gainInDb_ / 10), true);
}
void clsCalc2_Linear_dB_Gain::calcLinearVoltageGain_using_GainInDb() {
    recompute(linearVoltageGain_, std::pow(10.0, gainInDb_ / 20), true);
}

}  // namespace vantrel::calculator
