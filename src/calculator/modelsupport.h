#pragma once
// What the nine calculator models share: the recompute rule, rounded and prefixed display, prefixed store.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"

namespace vantrel::calculator {

// The recompute rule of every calc member: X is 0 first and stays 0 when the formula has no finite result
// (a division by zero, the square root of a negative number, a result beyond the double range).
inline void recompute(double& x, double formulaResult) {
    x = 0;
    if (std::isfinite(formulaResult)) x = formulaResult;
}

// The general text of the value rounded to `digits` decimals.
inline std::string roundedText(const clsCalculator& calc, double value, std::int16_t digits) {
    return generalText(calc.roundNum(value, digits));
}

// The value scaled to its best prefix (chosen before rounding), rounded to `digits`; unit = prefix +
// unitWord.
inline PrefixedText prefixedText(const clsCalculator& calc, double value, std::int16_t digits,
                                 std::string_view unitWord) {
    const ScaledValue s = calc.getBestMultiplier(value);
    return {roundedText(calc, s.scaled, digits), s.prefix + std::string(unitWord)};
}

// A typed value in the unit text `unit` converted to the bare unit `unitWord` (unchanged when they match).
inline double baseFromUnit(const clsCalculator& calc, double value, std::string_view unit,
                           std::string_view unitWord) {
    return unit == unitWord ? value : calc.getBaseValue(value, unit);
}

}  // namespace vantrel::calculator
