#pragma once
// Calculator 2: linear power gain, linear voltage gain and gain in dB.
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc2_Linear_dB_Gain : public ResultLoss {
public:
    std::string ApplyRounding_LinearVoltageGain(double value) const;  // general text, 4 decimals
    std::string ApplyRounding_GainInDb(double value) const;           // general text, 1 decimal
    std::string ApplyRounding_LinearPowerGain(double value) const;    // general text, 5 decimals

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_LinearVoltageGain() const;  // ratio, 4 decimals
    std::string Display_GainInDb() const;           // dB, 1 decimal
    std::string Display_LinearPowerGain() const;    // ratio, 5 decimals

    void LinearVoltageGain(double ratio);  // stores unchanged
    void GainInDb(double dB);              // stores unchanged
    void LinearPowerGain(double ratio);    // stores unchanged

    double LinearVoltageGain() const { return linearVoltageGain_; }  // ratio
    double GainInDb() const { return gainInDb_; }                    // dB
    double LinearPowerGain() const { return linearPowerGain_; }      // ratio

    // Each recomputes one stored quantity; a lost result (see ResultLoss) leaves it 0.
    void calcLinearVoltageGain_using_LinearPowerGain();  // Gv = 10^(0.5 Log10(Gp))
    void calcGainInDb_using_LinearPowerGain();           // dB = 10 Log10(Gp)
    void calcLinearPowerGain_using_LinearVoltageGain();  // Gp = 10^(2 Log10(Gv))
    void calcGainInDb_using_LinearVoltageGain();         // dB = 20 Log10(Gv)
    void calcLinearPowerGain_using_GainInDb();           // Gp = 10^(dB / 10)
    void calcLinearVoltageGain_using_GainInDb();         // Gv = 10^(dB / 20)

private:
    clsCalculator calc_;
    double linearPowerGain_ = 1;
    double linearVoltageGain_ = 1;
    double gainInDb_ = 0;
};

}  // namespace vantrel::calculator
