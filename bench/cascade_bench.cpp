// The cascade of 20 stages alone, and a full recalculation of 20 stages on the form model that writes every
// stage output box and result label.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/cascade.h"
#include "core/chainstate.h"
#include "core/numbers.h"
#include "core/signalchain.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace {

using namespace vantrel;

// Twenty stages of varied figures and impedances, as a read of their boxes leaves them.
void fillChain(core::ChainState& chain) {
    chain.NumStages = 20;
    for (int i = 0; i < 20; ++i) {
        core::StageSpec& s = chain.StageSpecs[static_cast<std::size_t>(i)];
        s.SpecValid = s.SpecRead = true;
        s.PowerGain = (i % 3 == 2) ? -3.0 : 6.0 + i % 4;
        s.OIP3 = 30 + i;
        s.OP1dB = 20 + i;
        s.NF = 1.5 + 0.25 * (i % 5);
        s.Zin = (i % 4 == 1) ? 75 : 50;
        s.Zout = (i % 5 == 3) ? 100 : 50;
        s.Vcc = 5;
        s.Isup = 50 + 10 * i;
        s.VoltageGain = s.PowerGain - 20 * core::log10OrZero(std::sqrt(s.Zin / s.Zout));
        s.PowerGainLin = std::pow(10.0, s.PowerGain / 10);
        s.OIP3_W = std::pow(10.0, (s.OIP3 - 30) / 10);
        s.OP1dB_W = std::pow(10.0, (s.OP1dB - 30) / 10);
        s.NoiseFactor = std::pow(10.0, s.NF / 10);
        s.DcPower = s.Isup / 1000 * s.Vcc;
    }
}

class SilentDialogs : public form::Dialogs {
public:
    form::MsgBoxResult msgBox(const std::string&, form::MsgBoxButtons, form::MsgBoxIcon,
                              const std::string&) override {
        return form::MsgBoxResult::OK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const form::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const form::FileDialogRequest&) override { return std::nullopt; }
    bool choosePrinter(form::PrinterRequest&) override { return false; }
};

void BM_Cascade20Stages(benchmark::State& state) {
    core::ChainState chain;
    fillChain(chain);
    const core::ChainInputs in{-30, 1, 6, 10, 1, 10};
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::cascadeChain(chain, in));
        benchmark::DoNotOptimize(chain.Cascade);
    }
}
BENCHMARK(BM_Cascade20Stages);

void BM_RecalculateChain20Stages(benchmark::State& state) {
    form::MainForm f;
    core::ChainState chain;
    fillChain(chain);
    SilentDialogs dialogs;
    core::SignalChain core(f, chain, dialogs);
    f.Text_Peak_to_Average_Ratio.setText("6");
    // Alternating input powers change every shown text, so each run really rewrites every box and label.
    const char* pins[] = {"-30", "-29"};
    int k = 0;
    for (auto _ : state) {
        f.Text_Pin.setText(pins[k ^= 1]);
        core.recalculateChain();
    }
    benchmark::DoNotOptimize(f.Label_casc_gain.caption());
}
BENCHMARK(BM_RecalculateChain20Stages);

}  // namespace

BENCHMARK_MAIN();
