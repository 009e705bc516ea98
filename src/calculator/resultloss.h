#pragma once
// What the calculator models share beyond their formulas: a record of a result they could not keep.
#include <cmath>
#include <limits>

#include "calculator/clscalculator.h"

namespace vantrel::calculator {

// A model's record of lost results. A result is lost when its formula has no finite value (X is then 0, as
// every recompute leaves it), when it comes out 0 although its true value is not 0 (an underflow below the
// smallest double), or when it is too large for its shown text to be read back. The calculator window tries
// a commit on the model and refuses the entry when a result is lost, so that no box shows a number for a
// result that has none.
class ResultLoss {
public:
    // The largest magnitude whose text of 15 significant digits converts back: above it the digits round
    // beyond the largest double, and a box could show the value but not read it again.
    static constexpr double LargestShownValue = 1.79769313486231e308;

    // True when a recompute or a prefixed store lost its result since the last ClearResultLost.
    bool ResultLost() const { return resultLost_; }
    void ClearResultLost() { resultLost_ = false; }

protected:
    // The recompute rule of every calc member: X is 0 first and stays 0 when the formula has no finite
    // result (a division by zero, the square root of a negative number, a result beyond the double range).
    // `trueValueNonZero`: the inputs make the true value non-zero, so a result of 0 is an underflow.
    void recompute(double& x, double formulaResult, bool trueValueNonZero = false) {
        x = 0;
        if (!std::isfinite(formulaResult) || (trueValueNonZero && formulaResult == 0) ||
            std::fabs(formulaResult) > LargestShownValue)
            resultLost_ = true;
        if (std::isfinite(formulaResult)) x = formulaResult;
    }
    // Log10 of a linear value for a level in dB. When the value's true size is not 0 but it underflowed to
    // 0, the logarithm would give 0 (a level of 0 dB): the level is lost. A ratio within rounding of 1 is 1:
    // its level is 0 dB, not the 1E-15 dB that the rounding of its factors leaves (and a box would show).
    double levelOf(const clsCalculator& calc, double linear, bool trueValueNonZero) {
        if (trueValueNonZero && linear == 0) resultLost_ = true;
        if (std::fabs(linear - 1) <= 4 * std::numeric_limits<double>::epsilon()) return 0;
        return calc.Log10(linear);
    }
    // A value converted to its stored unit: lost when it left the double range or underflowed to 0.
    void keepStored(double typed, double stored) {
        if (!std::isfinite(stored) || (typed != 0 && stored == 0)) resultLost_ = true;
    }

private:
    bool resultLost_ = false;
};

}  // namespace vantrel::calculator
