#pragma once
// Calculator 7: third-order intercept point and intermodulation for a two-tone fundamental level.
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc7_IP3_IMD3 : public ResultLoss {
public:
    // General text with 3 decimals, for all four quantities.
    std::string ApplyRounding_IP3(double value) const;
    std::string ApplyRounding_FundPowerLevel(double value) const;
    std::string ApplyRounding_IMD3dBc(double value) const;
    std::string ApplyRounding_IMD3dBm(double value) const;

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_IP3() const;             // dBm, 3 decimals
    std::string Display_FundPowerLevel() const;  // dBm per tone, 3 decimals
    std::string Display_IMD3dBc() const;         // dBc, 3 decimals
    std::string Display_IMD3dBm() const;         // dBm, 3 decimals

    void IP3(double dBm);             // stores unchanged
    void FundPowerLevel(double dBm);  // stores unchanged
    void IMD3dBc(double dBc);         // stores unchanged
    void IMD3dBm(double dBm);         // stores unchanged

    double IP3() const { return ip3_; }                        // dBm
    double FundPowerLevel() const { return fundPowerLevel_; }  // dBm per tone
    double IMD3dBc() const { return imd3dBc_; }                // dBc
    double IMD3dBm() const { return imd3dBm_; }                // dBm

    // Each recomputes one stored quantity (F = FundPowerLevel); a lost result (see ResultLoss) leaves it 0.
    void calcIMD3dBc_using_IP3_FundPowerLevel();      // IMD3dBc = 2 (F - IP3)
    void calcIMD3dBm_using_IP3_FundPowerLevel();      // IMD3dBm = 3 F - 2 IP3
    void calcIP3_using_IMD3dBc_FundPowerLevel();      // IP3 = F - IMD3dBc / 2
    void calcIMD3dBm_using_IMD3dBc_FundPowerLevel();  // IMD3dBm = F + IMD3dBc
    void calcIP3_using_IMD3dBm_FundPowerLevel();      // IP3 = (3 F - IMD3dBm) / 2
    void calcIMD3dBc_using_IMD3dBm_FundPowerLevel();  // IMD3dBc = IMD3dBm - F

private:
    clsCalculator calc_;
    double ip3_ = 30;
    double fundPowerLevel_ = 0;
    double imd3dBc_ = -60;
    double imd3dBm_ = -60;
};

}  // namespace vantrel::calculator
