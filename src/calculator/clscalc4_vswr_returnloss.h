#pragma once
// Calculator 4: voltage standing wave ratio and return loss.
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc4_VSWR_ReturnLoss : public ResultLoss {
public:
    std::string ApplyRounding_VSWR(double value) const;        // general text, 3 decimals
    std::string ApplyRounding_ReturnLoss(double value) const;  // general text, 1 decimal

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_VSWR() const;        // ratio, 3 decimals
    std::string Display_ReturnLoss() const;  // dB, 1 decimal

    void VSWR(double ratio);     // stores unchanged
    void ReturnLoss(double dB);  // stores unchanged

    double VSWR() const { return vswr_; }              // ratio
    double ReturnLoss() const { return returnLoss_; }  // dB

    // Each recomputes one stored quantity; a lost result (see ResultLoss) leaves it 0.
    void calcReturnLoss_using_VSWR();  // RL = -20 Log10((VSWR - 1) / (VSWR + 1))
    void calcVSWR_using_ReturnLoss();  // VSWR = (10^(RL / 20) + 1) / (10^(RL / 20) - 1)

private:
    clsCalculator calc_;
    double vswr_ = 1.222;
    double returnLoss_ = 20;
};

}  // namespace vantrel::calculator
