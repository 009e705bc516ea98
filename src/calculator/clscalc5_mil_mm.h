#pragma once
// Calculator 5: a length in millimetres and in mil (thousandths of an inch).
#include <string>

#include "calculator/clscalculator.h"
#include "calculator/resultloss.h"

namespace vantrel::calculator {

class clsCalc5_mil_mm : public ResultLoss {
public:
    std::string ApplyRounding_LengthInmm(double value) const;   // general text, 4 decimals
    std::string ApplyRounding_LengthInmil(double value) const;  // general text, 4 decimals

    // The stored value as shown: rounded to its decimals, or to as many significant digits where a value
    // that is not 0 would round to 0.
    std::string Display_LengthInmm() const;   // mm, 4 decimals
    std::string Display_LengthInmil() const;  // mil, 4 decimals

    void LengthInmm(double mm);    // stores unchanged
    void LengthInmil(double mil);  // stores unchanged

    double LengthInmm() const { return lengthInmm_; }    // mm
    double LengthInmil() const { return lengthInmil_; }  // mil

    // Each recomputes one stored quantity with the factor 39.37007874 mil per mm; a lost result leaves 0.
    void calcLengthInmil_using_LengthInmm();  // mil = mm * 39.37007874
    void calcLengthInmm_using_LengthInmil();  // mm = mil / 39.37007874

private:
    clsCalculator calc_;
    double lengthInmm_ = 1;
    double lengthInmil_ = 39.37;
};

}  // namespace vantrel::calculator
