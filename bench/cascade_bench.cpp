// The cascade of 20 stages alone, and a full recalculation of 20 stages on the form model that writes every
// stage output box and result label. After the runs it times the plain-Python cascade of the same 20 stages
// (cascade_reference.py beside this file) and prints the ratio beside its goal.
#include <benchmark/benchmark.h>
#include <stdio.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/cascade.h"
#include "core/chainstate.h"
#include "core/chartservices.h"
#include "core/mainwindowservices.h"
#include "core/numbers.h"
#include "core/signalchain.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace {

using namespace vantrel;

// Twenty stages of varied figures and impedances, as a read of their boxes leaves them.
void fillChain(core::ChainState& chain) {
    // Fixed patterns by index: every third stage (i % 3 == 2) loses 3 dB, and the others gain 6 to
    // 9 dB, so i = 1 gains 7 and i = 2 loses 3.
    chain.NumStages = 20;
    for (int i = 0; i < 20; ++i) {
        // Relies on StageSpecs holding at least 20 entries; the cast is only for the size_t index.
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
        // Voltage gain corrects power gain for the impedance step: i = 1 has Zin 75 and Zout 50,
        // so 7 - 20*log10(sqrt(1.5)) ≈ 7 - 1.76 = 5.24 dB.
        s.VoltageGain = s.PowerGain - 20 * core::log10OrZero(std::sqrt(s.Zin / s.Zout));
        s.PowerGainLin = std::pow(10.0, s.PowerGain / 10);
        // dBm to watts: an OIP3 of 30 dBm gives 10^0 = 1 W.
        s.OIP3_W = std::pow(10.0, (s.OIP3 - 30) / 10);
        s.OP1dB_W = std::pow(10.0, (s.OP1dB - 30) / 10);
        s.NoiseFactor = std::pow(10.0, s.NF / 10);
        // Milliamps to amps times volts: stage 0 draws 50 mA at 5 V, giving 0.25 W.
        s.DcPower = s.Isup / 1000 * s.Vcc;
    }
}

class SilentDialogs : public form::Dialogs {
public:
    // Every message gets OK, no path or input is ever given and no printer is chosen, so a
    // recalculation never waits on a dialog.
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

// The main window and the chart without windows: the recalculation alone is measured.
class NoWindow : public core::MainWindowServices, public core::ChartServices {
public:
    // Each hook is a no-op, so the signal chain's calls into the window and chart cost only the
    // virtual call.
    void loadChartData() override {}
    void layoutMainWindow() override {}
    void applyTxRxMode() override {}
    void setChartMarkerSizeSet(bool) override {}
};

void BM_Cascade20Stages(benchmark::State& state) {
    core::ChainState chain;
    fillChain(chain);
    // The same inputs sameFigures uses, so the figures checked against Python are the ones timed
    // here.
    const core::ChainInputs in{-30, 1, 6, 10, 1, 10};
    for (auto _ : state) {
        // Both the result and the chain's stored cascade are marked used, so the compiler cannot
        // drop the computation.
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
    NoWindow window;
    core::SignalChain core(f, chain, dialogs, window, window);
    f.Text_Peak_to_Average_Ratio.setText("6");
    // Alternating input powers change every shown text, so each run really rewrites every box and label.
    const char* pins[] = {"-30", "-29"};
    int k = 0;
    for (auto _ : state) {
        // k ^= 1 toggles between 1 and 0, so the first iteration enters -29 and the next -30.
        f.Text_Pin.setText(pins[k ^= 1]);
        core.recalculateChain();
    }
    // Reads a label after the loop, so the writes made by the recalculation count as used.
    benchmark::DoNotOptimize(f.Label_casc_gain.caption());
}
BENCHMARK(BM_RecalculateChain20Stages);

// The console report, keeping the CPU time per iteration of each benchmark by name.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuMicroseconds;

    // Skips failed runs and aggregates.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            // Converts the run's time unit to microseconds: 250 ns becomes 0.25 us, 2 ms becomes
            // 2000 us, and seconds, the remaining case, are multiplied by 1e6.
            const double perUnit = r.time_unit == benchmark::kNanosecond    ? 1e-3
                                   : r.time_unit == benchmark::kMicrosecond ? 1
                                   : r.time_unit == benchmark::kMillisecond ? 1e3
                                                                            : 1e6;
            cpuMicroseconds[r.benchmark_name()] = r.GetAdjustedCPUTime() * perUnit;
        }
        // The console report comes after the figures are kept, so it is printed unchanged.
        ConsoleReporter::ReportRuns(runs);
    }
};

struct PythonRun {
    std::string version;
    double microseconds = 0;
    std::map<std::string, double> figures;
};

double number(std::string_view text) {
    // from_chars leaves the value untouched on failure, so text that does not parse comes back as
    // NaN.
    double v = NAN;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Runs the plain-Python cascade with the interpreter the README names (Debian's, whatever else is first on
// the PATH); nullopt when it cannot run it.
std::optional<PythonRun> runPythonReference() {
    // The script path is single-quoted for the shell, and the child's error output is discarded.
    const std::string command = VANTREL_REFERENCE_PYTHON " '" VANTREL_CASCADE_REFERENCE "' 0.5 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // The whole output is read before pclose; a nonzero exit status counts as not measured.
    if (pclose(pipe) != 0) return std::nullopt;
    PythonRun run;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        start = end + 1;
        // Each prefix length matches its skip: "python_cascade_us " is 18 characters,
        // "python_version " 15 and "figures " 8.
        if (line.rfind("python_cascade_us ", 0) == 0) run.microseconds = number(line.substr(18));
        if (line.rfind("python_version ", 0) == 0) run.version = "Python " + std::string(line.substr(15));
        if (line.rfind("figures ", 0) != 0) continue;
        std::size_t at = 8;
        while (at < line.size()) {
            std::size_t next = line.find(' ', at);
            if (next == std::string_view::npos) next = line.size();
            const std::string_view pair = line.substr(at, next - at);
            // Space-separated name=value pairs: "figures gain=120.5 nf=2.1" stores gain 120.5 and
            // nf 2.1; a pair without '=' is skipped.
            if (const std::size_t eq = pair.find('='); eq != std::string_view::npos)
                run.figures[std::string(pair.substr(0, eq))] = number(pair.substr(eq + 1));
            at = next + 1;
        }
    }
    // Also rejects a missing timing line (still 0) and an unparsable one (NaN, for which the
    // comparison is false).
    if (!(run.microseconds > 0)) return std::nullopt;
    return run;
}

// The reference must compute the same cascade: its figures against ours.
bool sameFigures(const PythonRun& py) {
    core::ChainState chain;
    fillChain(chain);
    const core::ChainInputs in{-30, 1, 6, 10, 1, 10};
    core::cascadeChain(chain, in);
    const core::CascadeResult& c = chain.Cascade;
    const std::pair<const char*, double> ours[] = {
        {"gain", c.PowerGain}, {"vgain", c.VoltageGain}, {"pout", c.OutputPower}, {"nf", c.NF},
        {"oip3", c.OIP3},      {"op1db", c.OP1dB},       {"vrms", c.Vrms},        {"vpp", c.Vpp},
        {"nvd", c.NoiseVoltageDensity}, {"aclr", c.ACLR}, {"snr", c.SNR},         {"sfdr", c.SFDR},
        {"noise_floor", c.NoiseFloor}};
    bool same = true;
    for (const auto& [name, value] : ours) {
        const auto it = py.figures.find(name);
        // A relative tolerance of 1e-9 plus 1e-12 absolute, so zero values still compare: a value
        // of 100 allows a difference up to about 1e-7. A NaN from Python always fails.
        if (it == py.figures.end() || !(std::fabs(it->second - value) <= 1e-9 * std::fabs(value) + 1e-12)) {
            std::cout << "  figure " << name << " differs: Python "
                      << (it == py.figures.end() ? NAN : it->second) << ", here " << value << "\n";
            same = false;
        }
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not consume ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto cascade = reporter.cpuMicroseconds.find("BM_Cascade20Stages");
    // With the cascade benchmark filtered out, there is nothing to compare, so the Python run is
    // skipped.
    if (cascade == reporter.cpuMicroseconds.end()) return 0;
    std::cout << "\nCascade of 20 stages: " << cascade->second << " us (CPU time)\n";
    const std::optional<PythonRun> py = runPythonReference();
    if (!py) {
        std::cout << "Plain-Python cascade: not measured (" VANTREL_REFERENCE_PYTHON
                     " could not run " VANTREL_CASCADE_REFERENCE ")\n";
        return 0;
    }
    std::cout << "Plain-Python cascade of the same 20 stages (" VANTREL_REFERENCE_PYTHON ", " << py->version
              << "): " << py->microseconds << " us (CPU time)\n";
    // Python's time over ours: 300 us against 5 us prints 60x.
    std::cout << "Ratio: " << py->microseconds / cascade->second << "x faster (goal: at least 30x)\n";
    if (!sameFigures(*py)) std::cout << "The Python reference does not compute the same figures.\n";
    return 0;
}
