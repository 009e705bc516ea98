/*
 * Resets one stage's records in the ChainState and tests whether it is in use; at() makes any
 * stage index outside the vectors throw std::out_of_range.
 */
#include "core/chainstate.h"

namespace vantrel::core {

void initStageSpec(ChainState& chain, int stage) { chain.StageSpecs.at(static_cast<std::size_t>(stage)) = StageSpec{}; }

void initStageDevice(ChainState& chain, int stage) {
    chain.StageDevices.at(static_cast<std::size_t>(stage)) = StageDevice{};
    // -1 means no lookup, matching the vector's default.
    chain.LastLookupFrequency.at(static_cast<std::size_t>(stage)) = -1.0;
    chain.LastRangeLookup.at(static_cast<std::size_t>(stage)).reset();
}

bool isStageInUse(const ChainState& chain, int stage) {
    const StageSpec& s = chain.StageSpecs.at(static_cast<std::size_t>(stage));
    return s.SpecValid || s.SpecRead;
}

}  // namespace vantrel::core
