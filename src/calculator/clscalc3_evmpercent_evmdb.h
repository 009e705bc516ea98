#pragma once
// Calculator 3: error vector magnitude in percent and in dB.
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc3_EVMPercent_EVMdB : public ResultLoss {
public:
    std::string ApplyRounding_EVMPercent(double value) const;  // general text, 3 decimals
    std::string ApplyRounding_EVMdB(double value) const;       // general text, 1 decimal

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_EVMPercent() const;  // %, 3 decimals
    std::string Display_EVMdB() const;       // dB, 1 decimal

    void EVMPercent(double percent);  // stores unchanged
    void EVMdB(double dB);            // stores unchanged

    double EVMPercent() const { return evmPercent_; }  // %
    double EVMdB() const { return evmdB_; }            // dB

    // Each recomputes one stored quantity; a lost result (see ResultLoss) leaves it 0.
    void calcEVMPercent_using_EVMdB();  // % = 10^(dB / 20) * 100
    void calcEVMdB_using_EVMPercent();  // dB = 20 Log10(% / 100)

private:
    clsCalculator calc_;
    double evmPercent_ = 1;
    double evmdB_ = -40;
};

}  // namespace vantrel::calculator
