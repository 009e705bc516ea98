#pragma once
// What the nine calculator models share: rounded and prefixed display, prefixed store.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"

namespace vantrel::calculator {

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
