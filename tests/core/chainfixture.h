#pragma once
// Stage records for tests, filled the way a completed read of the stage's boxes leaves them.
#include <cmath>

#include "core/chainstate.h"
#include "core/numbers.h"

namespace vantrel::testing {

struct Figures {
    double gain = 0;
    double oip3 = 100;
    double op1db = 90;
    double nf = 0;
    double zin = 50;
    double zout = 50;
    double vcc = 0;
    double isup = 0;
};

inline void setStage(core::ChainState& chain, int i, const Figures& f) {
    core::StageSpec& s = chain.StageSpecs.at(static_cast<std::size_t>(i));
    s.SpecValid = true;
    s.SpecRead = true;
    s.PowerGain = f.gain;
    s.OIP3 = f.oip3;
    s.OP1dB = f.op1db;
    s.NF = f.nf;
    s.Zin = f.zin;
    s.Zout = f.zout;
    s.Vcc = f.vcc;
    s.Isup = f.isup;
    if (f.zin != 0 && f.zout != 0) s.VoltageGain = f.gain - 20 * core::log10OrZero(std::sqrt(f.zin / f.zout));
    s.PowerGainLin = std::pow(10.0, f.gain / 10);
    s.OIP3_W = std::pow(10.0, (f.oip3 - 30) / 10);
    s.OP1dB_W = std::pow(10.0, (f.op1db - 30) / 10);
    s.NoiseFactor = std::pow(10.0, f.nf / 10);
    s.DcPower = f.isup / 1000 * f.vcc;
}

// The two matched stages of the worked example.
inline void setTwoStageExample(core::ChainState& chain) {
    setStage(chain, 0, {20, 30, 20, 3, 50, 50, 5, 100});
    setStage(chain, 1, {10, 40, 25, 6, 50, 50, 5, 200});
}

}  // namespace vantrel::testing
