#pragma once
// The cascade: how the figures of the enabled stages in use combine into the figures of the chain. Pure
// arithmetic over ChainState (Cascade, CascadeZin, PrevStageZout), IEEE doubles in a fixed order and
// grouping; nothing here reads or writes a window.
#include "core/chainstate.h"

namespace vantrel::core {

// Constants of the cascade and the chain summary.
inline constexpr double ThermalNoiseDensity_dBmHz = 173.8;   // -173.8 dBm/Hz
inline constexpr double ThermalNoiseDensity_WHz = 4.14e-21;  // W/Hz, SFDR only
inline constexpr double SfdrSlope = 0.6666;
inline constexpr double AclrParFactor = 1.6;  // dB per dB of peak-to-average ratio
inline constexpr double AclrOffset = 20.75;   // dB

// One cascade step with stage figures s. first: starts the cascade from pin (dBm); otherwise extends it
// through the mismatch between PrevStageZout and s.Zin. par: peak-to-average ratio, dB.
// Never throws: a zero Zin + PrevStageZout leaves the mismatch factor and divider term 0, and a negative
// product under a square root keeps the previous Vrms / NoiseVoltageDensity.
// The output voltages (Vrms, Vpp, NoiseVoltageDensity) are only shown for the last stage: a step leaves them
// to cascadeVoltages, which must follow the last step.
void cascadeStep(ChainState& chain, const StageSpec& s, bool first, double pin, double par);

// The output voltages after the last step, as if every step had computed its own. par: dB.
void cascadeVoltages(ChainState& chain, double par);

// The chain summary after the last step (ACLR, IMD, SNR, SFDR, RxSensitivity, NoiseFloor of c).
// pin dBm, bandwidthHz Hz, par dB, minSn dB.
void computeChainSummary(CascadeResult& c, double pin, double bandwidthHz, double par, double minSn);

// Cascades the stages 0..NumStages-1 that are in use and enabled, then the voltages and the summary when at
// least one was cascaded. Inputs as in the input panel (bandwidth in MHz). Returns the number cascaded.
int cascadeChain(ChainState& chain, const ChainInputs& inputs);

}  // namespace vantrel::core
