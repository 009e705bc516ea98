#pragma once
// The RF number routines: the tolerant logarithm, the display rounding and the conversions between
// output-referred and input-referred IP3 and P1dB.
#include <string_view>

#include "core/chainstate.h"

namespace vantrel::core {

// Base-10 logarithm as ln(x)/ln(10); 0 for a zero or negative x (NaN stays NaN). Never throws.
double log10OrZero(double x);

// Rounds to the nearest whole number, halves to the even neighbour; no range limit.
double roundHalfEven(double x);

// value rounded to n decimals (n < 0 counts as 0): n separate multiplications by 10, halves to even as a
// 32-bit integer, divided by 10^n. A scaled value outside the 32-bit range, and a non-finite value, is
// returned unrounded. Never throws; never returns -0.
double roundTo(double value, int n);

// Like roundTo but without the 32-bit limit (the noise voltage density display).
double roundToUnlimited(double value, int n);

// Input-referred figure of a stage, rounded to 1 decimal: "IP3" -> OIP3 - PowerGain,
// "P1dB" -> OP1dB - PowerGain + 1; any other kind (compared exactly) gives 0. Stage must be valid.
double calcStageInputReferred(const ChainState& chain, int stage, std::string_view kind);

// The same two formulas on the cascade (Cascade.OIP3, Cascade.OP1dB, Cascade.PowerGain), rounded to 1
// decimal.
double calcCascadeInputReferred(const ChainState& chain, std::string_view kind);

// Output-referred figure from the stage's stored entry, not rounded: "IP3" -> OIP3 + PowerGain,
// "P1dB" -> OP1dB + PowerGain - 1; any other kind gives 0.
double calcStageOutputReferred(const ChainState& chain, int stage, std::string_view kind);

// Throws RuntimeError 9 (subscript out of range) unless 0 <= stage < chain.MaxStages.
void checkStageIndex(const ChainState& chain, int stage);

}  // namespace vantrel::core
