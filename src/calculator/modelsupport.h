#pragma once
// What the nine calculator models share: rounded and prefixed display, prefixed store.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "calculator/clscalculator.h"

namespace vantrel::calculator {

// The general text of the value rounded to `digits` decimals (how a typed number is normalised).
inline std::string roundedText(const clsCalculator& calc, double value, std::int16_t digits) {
    return generalText(calc.roundNum(value, digits));
}

// The general text of a stored value as its box shows it: rounded to `digits` decimals, or, where that
// would show 0 for a value that is not 0, to `digits` significant digits (at least one). A gain of -60 dB
// is 1E-06, not 0, which the box could neither show truthfully nor take back as its own figure.
inline std::string displayText(const clsCalculator& calc, double value, std::int16_t digits) {
    const double rounded = calc.roundNum(value, digits);
    if (rounded == 0 && value != 0 && std::isfinite(value))
        return generalText(calc.roundSignificant(value, std::max<std::int16_t>(digits, 1)));
    return generalText(rounded);
}

// The value scaled to its best prefix (chosen before rounding) and shown with `digits`; unit = prefix +
// unitWord. Below the last prefix the value stays in the bare unit and shows its significant digits.
inline PrefixedText prefixedText(const clsCalculator& calc, double value, std::int16_t digits,
                                 std::string_view unitWord) {
    const ScaledValue s = calc.getBestMultiplier(value);
    return {displayText(calc, s.scaled, digits), s.prefix + std::string(unitWord)};
}

// a + b for two levels in dB. Terms that cancel within the rounding of their digits give 0: 3 x 0.2 - 2 x 0.3
// leaves 1.1E-16, which a box would show as a figure where the level is 0.
inline double levelSum(double a, double b) {
    const double sum = a + b;
    if (!std::isfinite(sum)) return sum;  // an overflow stays one, for the recompute to see
    const double largest = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(sum) <= 4 * std::numeric_limits<double>::epsilon() * largest ? 0.0 : sum;
}

// A typed value in the unit text `unit` converted to the bare unit `unitWord` (unchanged when they match).
inline double baseFromUnit(const clsCalculator& calc, double value, std::string_view unit,
                           std::string_view unitWord) {
    return unit == unitWord ? value : calc.getBaseValue(value, unit);
}

}  // namespace vantrel::calculator
