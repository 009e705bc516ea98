/*
 * Converts an error vector magnitude between percent and dB. Setters store raw values, and each
 * calc method overwrites one field from the other through recompute. The ApplyRounding and Display
 * methods format percent with 3 decimals and dB with 1.
 */
#include "calculator/clscalc3_evmpercent_evmdb.h"

#include <cmath>

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t percentDigits = 3;
constexpr std::int16_t dBDigits = 1;
}  // namespace

std::string clsCalc3_EVMPercent_EVMdB::ApplyRounding_EVMPercent(double value) const {
    return roundedText(calc_, value, percentDigits);
}
std::string clsCalc3_EVMPercent_EVMdB::ApplyRounding_EVMdB(double value) const {
    return roundedText(calc_, value, dBDigits);
}
std::string clsCalc3_EVMPercent_EVMdB::Display_EVMPercent() const {
    return displayText(calc_, evmPercent_, percentDigits);
}
std::string clsCalc3_EVMPercent_EVMdB::Display_EVMdB() const {
    return displayText(calc_, evmdB_, dBDigits);
}

void clsCalc3_EVMPercent_EVMdB::EVMPercent(double percent) {
    evmPercent_ = percent;
}
void clsCalc3_EVMPercent_EVMdB::EVMdB(double dB) {
    evmdB_ = dB;
}

void clsCalc3_EVMPercent_EVMdB::calcEVMPercent_using_EVMdB() {
    // -40 dB gives 10^(-2) × 100 = 1 %, the default. The formula never truly yields 0, so the flag
    // is always true.
    recompute(evmPercent_, std::pow(10.0, evmdB_ / 20) * 100, true);
}
void clsCalc3_EVMPercent_EVMdB::calcEVMdB_using_EVMPercent() {
    recompute(evmdB_, 20 * levelOf(calc_, evmPercent_ / 100, evmPercent_ != 0));
}

}  // namespace vantrel::calculator
