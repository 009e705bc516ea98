/*
 * Relates the second-order intercept, the per-tone fundamental level F and the second-order
 * intermodulation in dBc and dBm. Setters store raw values, and each calc method overwrites one
 * quantity from F and one other through levelSum and recompute. With F fixed, any one of IP2,
 * IMD2dBc and IMD2dBm fixes the other two. All four quantities share 3 decimals in their text.
 */
#include "calculator/clscalc8_ip2_imd2.h"

#include "calculator/modelsupport.h"

namespace vantrel::calculator {

namespace {
constexpr std::int16_t digits = 3;
}  // namespace

std::string clsCalc8_IP2_IMD2::ApplyRounding_IP2(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc8_IP2_IMD2::ApplyRounding_FundPowerLevel(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc8_IP2_IMD2::ApplyRounding_IMD2dBc(double value) const {
    return roundedText(calc_, value, digits);
}
std::string clsCalc8_IP2_IMD2::ApplyRounding_IMD2dBm(double value) const {
    return roundedText(calc_, value, digits);
}

std::string clsCalc8_IP2_IMD2::Display_IP2() const {
    return displayText(calc_, ip2_, digits);
}
std::string clsCalc8_IP2_IMD2::Display_FundPowerLevel() const {
    return displayText(calc_, fundPowerLevel_, digits);
}
std::string clsCalc8_IP2_IMD2::Display_IMD2dBc() const {
    return displayText(calc_, imd2dBc_, digits);
}
std::string clsCalc8_IP2_IMD2::Display_IMD2dBm() const {
    return displayText(calc_, imd2dBm_, digits);
}

void clsCalc8_IP2_IMD2::IP2(double dBm) {
    ip2_ = dBm;
}
void clsCalc8_IP2_IMD2::FundPowerLevel(double dBm) {
    fundPowerLevel_ = dBm;
}
void clsCalc8_IP2_IMD2::IMD2dBc(double dBc) {
    imd2dBc_ = dBc;
}
void clsCalc8_IP2_IMD2::IMD2dBm(double dBm) {
    imd2dBm_ = dBm;
}

void clsCalc8_IP2_IMD2::calcIMD2dBc_using_IP2_FundPowerLevel() {
    // F at −10 and IP2 at 70 dBm give −10 − 70 = −80 dBc.
    recompute(imd2dBc_, levelSum(fundPowerLevel_, -ip2_));
}
void clsCalc8_IP2_IMD2::calcIMD2dBm_using_IP2_FundPowerLevel() {
    // The same inputs give 2 × (−10) − 70 = −90 dBm, equal to F plus the −80 dBc above.
    recompute(imd2dBm_, levelSum(2 * fundPowerLevel_, -ip2_));
}
void clsCalc8_IP2_IMD2::calcIP2_using_IMD2dBc_FundPowerLevel() {
    recompute(ip2_, levelSum(fundPowerLevel_, -imd2dBc_));
}
void clsCalc8_IP2_IMD2::calcIMD2dBm_using_IMD2dBc_FundPowerLevel() {
    recompute(imd2dBm_, levelSum(fundPowerLevel_, imd2dBc_));
}
void clsCalc8_IP2_IMD2::calcIP2_using_IMD2dBm_FundPowerLevel() {
    // This inverts the formula above: 2 × (−10) − (−90) = 70 dBm.
    recompute(ip2_, levelSum(2 * fundPowerLevel_, -imd2dBm_));
}
void clsCalc8_IP2_IMD2::calcIMD2dBc_using_IMD2dBm_FundPowerLevel() {
    recompute(imd2dBc_, levelSum(imd2dBm_, -fundPowerLevel_));
}

}  // namespace vantrel::calculator
