/*
 * Converts between voltage standing wave ratio and return loss in dB. Setters store raw values,
 * and each calc method overwrites one field from the other through recompute. The text methods
 * format the ratio with 3 decimals and the loss with 1.
 */
#include "calculator/clscalc4_vswr_returnloss.h"

#include <cmath>

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t vswrDigits = 3;
constexpr std::int16_t returnLossDigits = 1;
}  // namespace

std::string clsCalc4_VSWR_ReturnLoss::ApplyRounding_VSWR(double value) const {
    return roundedText(calc_, value, vswrDigits);
}
std::string clsCalc4_VSWR_ReturnLoss::ApplyRounding_ReturnLoss(double value) const {
    return roundedText(calc_, value, returnLossDigits);
}
std::string clsCalc4_VSWR_ReturnLoss::Display_VSWR() const {
    return displayText(calc_, vswr_, vswrDigits);
}
std::string clsCalc4_VSWR_ReturnLoss::Display_ReturnLoss() const {
    return displayText(calc_, returnLoss_, returnLossDigits);
}

void clsCalc4_VSWR_ReturnLoss::VSWR(double ratio) {
    vswr_ = ratio;
}
void clsCalc4_VSWR_ReturnLoss::ReturnLoss(double dB) {
    returnLoss_ = dB;
}

// A VSWR of 1 makes the ratio 0 and the loss 0, which the false flag accepts as a true result.
void clsCalc4_VSWR_ReturnLoss::calcReturnLoss_using_VSWR() {
    // Beyond about 1E16 the ratio rounds to 1 and the loss to 0, although any VSWR but 1 has a loss.
    recompute(returnLoss_, -20 * calc_.Log10((vswr_ - 1) / (vswr_ + 1)), vswr_ != 1);
}
void clsCalc4_VSWR_ReturnLoss::calcVSWR_using_ReturnLoss() {
    // A return loss of 20 dB gives 10^1 = 10, so (10 + 1) / (10 − 1) ≈ 1.222, the default ratio.
    recompute(vswr_, (std::pow(10.0, returnLoss_ / 20) + 1) / (std::pow(10.0, returnLoss_ / 20) - 1));
}

}  // namespace vantrel::calculator
