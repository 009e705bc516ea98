/*
 * Converts a length between millimetres and mil with one fixed factor. Setters store raw values,
 * and each calc method overwrites one field from the other through recompute. All four text
 * methods use 4 decimals.
 */
#include "calculator/clscalc5_mil_mm.h"

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t lengthDigits = 4;
// The calculator's rounded factor, not 1 / 0.0254 exactly.
constexpr double milPerMm = 39.37007874;
}  // namespace

std::string clsCalc5_mil_mm::ApplyRounding_LengthInmm(double value) const {
    return roundedText(calc_, value, lengthDigits);
}
std::string clsCalc5_mil_mm::ApplyRounding_LengthInmil(double value) const {
    return roundedText(calc_, value, lengthDigits);
}
std::string clsCalc5_mil_mm::Display_LengthInmm() const {
    return displayText(calc_, lengthInmm_, lengthDigits);
}
std::string clsCalc5_mil_mm::Display_LengthInmil() const {
    return displayText(calc_, lengthInmil_, lengthDigits);
}

void clsCalc5_mil_mm::LengthInmm(double mm) {
    lengthInmm_ = mm;
}
void clsCalc5_mil_mm::LengthInmil(double mil) {
    lengthInmil_ = mil;
}

void clsCalc5_mil_mm::calcLengthInmil_using_LengthInmm() {
    recompute(lengthInmil_, lengthInmm_ * milPerMm, lengthInmm_ != 0);
}
void clsCalc5_mil_mm::calcLengthInmm_using_LengthInmil() {
    // 39.37 mil / 39.37007874 ≈ 0.999998 mm, shown as 1.0000. A length of 0 converts to a true 0,
    // hence the flag.
    recompute(lengthInmm_, lengthInmil_ / milPerMm, lengthInmil_ != 0);
}

}  // namespace vantrel::calculator
