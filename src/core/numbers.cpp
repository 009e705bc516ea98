#include "core/numbers.h"

#include <cmath>
#include <cstdint>

#include "form/runtimeerror.h"

namespace vantrel::core {

double log10OrZero(double x) {
    if (x <= 0) return 0;
    // ln(x)/ln(10) rather than log10: shown figures were defined with this quotient.
    return std::log(x) / std::log(10.0);
}

double roundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::round(x);  // halves away from zero
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

namespace {
double scaled(double value, int n) {
    double x = value;
    for (int k = 0; k < n; ++k) x *= 10;  // one rounding per product, not one multiplication by 10^n
    return x;
}
double powerOfTen(int n) {
    double p = 1;
    for (int k = 0; k < n; ++k) p *= 10;  // exact for every n that can matter here
    return p;
}
}  // namespace

double roundTo(double value, int n) {
    if (n < 0) n = 0;
    if (!std::isfinite(value)) return value;
    double r = roundHalfEven(scaled(value, n));
    // A value whose scaled form leaves the 32-bit range is shown as it is rather than as a wrong digit.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return value;
    auto i = static_cast<std::int32_t>(r);
    return static_cast<double>(i) / powerOfTen(n);
}

double roundToUnlimited(double value, int n) {
    if (n < 0) n = 0;
    if (!std::isfinite(value)) return value;
    double r = roundHalfEven(scaled(value, n)) / powerOfTen(n);
    return r == 0 ? 0.0 : r;
}

void checkStageIndex(const ChainState& chain, int stage) {
    if (stage < 0 || stage >= chain.MaxStages || stage >= static_cast<int>(chain.StageSpecs.size()) ||
        stage >= static_cast<int>(chain.StageDevices.size()))
        throw form::RuntimeError(form::errSubscriptOutOfRange);
}

double calcStageInputReferred(const ChainState& chain, int stage, std::string_view kind) {
    checkStageIndex(chain, stage);
    const StageSpec& s = chain.StageSpecs[static_cast<std::size_t>(stage)];
    if (kind == "IP3") return roundTo(s.OIP3 - s.PowerGain, 1);
    if (kind == "P1dB") return roundTo((s.OP1dB - s.PowerGain) + 1, 1);
    return 0;
}

double calcCascadeInputReferred(const ChainState& chain, std::string_view kind) {
    const CascadeResult& c = chain.Cascade;
    if (kind == "IP3") return roundTo(c.OIP3 - c.PowerGain, 1);
    if (kind == "P1dB") return roundTo((c.OP1dB - c.PowerGain) + 1, 1);
    return 0;
}

double calcStageOutputReferred(const ChainState& chain, int stage, std::string_view kind) {
    checkStageIndex(chain, stage);
    const StageSpec& s = chain.StageSpecs[static_cast<std::size_t>(stage)];
    if (kind == "IP3") return s.OIP3 + s.PowerGain;
    if (kind == "P1dB") return (s.OP1dB + s.PowerGain) - 1;
    return 0;
}

}  // namespace vantrel::core
