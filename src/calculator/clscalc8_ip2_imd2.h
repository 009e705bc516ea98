#pragma once
// Calculator 8: second-order intercept point and intermodulation for a two-tone fundamental level.
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc8_IP2_IMD2 : public ResultLoss {
public:
    // General text with 3 decimals, for all four quantities.
    std::string ApplyRounding_IP2(double value) const;
    std::string ApplyRounding_FundPowerLevel(double value) const;
    std::string ApplyRounding_IMD2dBc(double value) const;
    std::string ApplyRounding_IMD2dBm(double value) const;

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_IP2() const;             // dBm, 3 decimals
    std::string Display_FundPowerLevel() const;  // dBm per tone, 3 decimals
    std::string Display_IMD2dBc() const;         // dBc, 3 decimals
    std::string Display_IMD2dBm() const;         // dBm, 3 decimals

    void IP2(double dBm);             // stores unchanged
    void FundPowerLevel(double dBm);  // stores unchanged
    void IMD2dBc(double dBc);         // stores unchanged
    void IMD2dBm(double dBm);         // stores unchanged

    double IP2() const { return ip2_; }                        // dBm
    double FundPowerLevel() const { return fundPowerLevel_; }  // dBm per tone
    double IMD2dBc() const { return imd2dBc_; }                // dBc
    double IMD2dBm() const { return imd2dBm_; }                // dBm

    // Each recomputes one stored quantity (F = FundPowerLevel); a lost result (see ResultLoss) leaves it 0.
    void calcIMD2dBc_using_IP2_FundPowerLevel();      // IMD2dBc = F - IP2
    void calcIMD2dBm_using_IP2_FundPowerLevel();      // IMD2dBm = 2 F - IP2
    void calcIP2_using_IMD2dBc_FundPowerLevel();      // IP2 = F - IMD2dBc
    void calcIMD2dBm_using_IMD2dBc_FundPowerLevel();  // IMD2dBm = F + IMD2dBc
    void calcIP2_using_IMD2dBm_FundPowerLevel();      // IP2 = 2 F - IMD2dBm
    void calcIMD2dBc_using_IMD2dBm_FundPowerLevel();  // IMD2dBc = IMD2dBm - F

private:
    clsCalculator calc_;
    double ip2_ = 70;
    double fundPowerLevel_ = 0;
    double imd2dBc_ = -70;
    double imd2dBm_ = -70;
};

}  // namespace vantrel::calculator
