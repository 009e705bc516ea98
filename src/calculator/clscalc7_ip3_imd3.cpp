/*
 * Relates the third-order intercept, the per-tone fundamental level F and the third-order
 * intermodulation in dBc and dBm. Setters store raw values, and each calc method overwrites one
 * quantity from F and one other through levelSum and recompute. With F fixed, any one of IP3,
 * IMD3dBc and IMD3dBm fixes the other two. All four quantities share 3 decimals in their text.
 */
#include "calculator/clscalc7_ip3_imd3.h"

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t digits = 3;
}  // namespace

std::string clsCalc7_IP3_IMD3::ApplyRounding_IP3(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc7_IP3_IMD3::ApplyRounding_FundPowerLevel(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc7_IP3_IMD3::ApplyRounding_IMD3dBc(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc7_IP3_IMD3::ApplyRounding_IMD3dBm(double value) const {
    return roundedText(calc_, value, digits);
}

std::string clsCalc7_IP3_IMD3::Display_IP3() const {
    return displayText(calc_, ip3_, digits);
}
std::string clsCalc7_IP3_IMD3::Display_FundPowerLevel() const {
    return displayText(calc_, fundPowerLevel_, digits);
}
std::string clsCalc7_IP3_IMD3::Display_IMD3dBc() const {
    return displayText(calc_, imd3dBc_, digits);
}
std::string clsCalc7_IP3_IMD3::Display_IMD3dBm() const {
    return displayText(calc_, imd3dBm_, digits);
}

void clsCalc7_IP3_IMD3::IP3(double dBm) {
    ip3_ = dBm;
}
void clsCalc7_IP3_IMD3::FundPowerLevel(double dBm) {
    fundPowerLevel_ = dBm;
}
void clsCalc7_IP3_IMD3::IMD3dBc(double dBc) {
    imd3dBc_ = dBc;
}
void clsCalc7_IP3_IMD3::IMD3dBm(double dBm) {
    imd3dBm_ = dBm;
}

void clsCalc7_IP3_IMD3::calcIMD3dBc_using_IP3_FundPowerLevel() {
    // With F at 0 and IP3 at 30 dBm: 2 × (0 − 30) = −60 dBc.
    recompute(imd3dBc_, 2 * levelSum(fundPowerLevel_, -ip3_));
}
void clsCalc7_IP3_IMD3::calcIMD3dBm_using_IP3_FundPowerLevel() {
    // With the same inputs: 3 × 0 − 2 × 30 = −60 dBm, equal to F plus the −60 dBc above.
    recompute(imd3dBm_, levelSum(3 * fundPowerLevel_, -2 * ip3_));
}
void clsCalc7_IP3_IMD3::calcIP3_using_IMD3dBc_FundPowerLevel() {
    recompute(ip3_, levelSum(fundPowerLevel_, -imd3dBc_ / 2));
}
void clsCalc7_IP3_IMD3::calcIMD3dBm_using_IMD3dBc_FundPowerLevel() {
    recompute(imd3dBm_, levelSum(fundPowerLevel_, imd3dBc_));
}
void clsCalc7_IP3_IMD3::calcIP3_using_IMD3dBm_FundPowerLevel() {
    // The halving is applied to the levelSum result: (3 × 0 − (−60)) / 2 = 30 dBm, which undoes
    // the formula above.
    recompute(ip3_, levelSum(3 * fundPowerLevel_, -imd3dBm_) / 2);
}
void clsCalc7_IP3_IMD3::calcIMD3dBc_using_IMD3dBm_FundPowerLevel() {
    recompute(imd3dBc_, levelSum(imd3dBm_, -fundPowerLevel_));
}

}  // namespace vantrel::calculator
