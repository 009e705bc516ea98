// The specification lookup on a generated parts database of 10,000 parts with 10 stored frequencies each:
// one lookup = the query, the nearest-frequency search, the stage record and the nine figure boxes. The
// median of the single lookups of the last run is printed beside its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/chainstate.h"
#include "core/numbertext.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "partsdbgen.h"

namespace {

using namespace vantrel;

constexpr int PartCount = 10000;
constexpr int FrequenciesPerPart = 10;

// Answers every question with OK: the out-of-range messages cost what the seam costs, nothing more.
class SilentDialogs : public form::Dialogs {
public:
    form::MsgBoxResult msgBox(const std::string&, form::MsgBoxButtons, form::MsgBoxIcon, const std::string&) override {
        return form::MsgBoxResult::OK;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const form::FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const form::FileDialogRequest&) override { return std::nullopt; }
    bool choosePrinter(form::PrinterRequest&) override { return false; }
};

const bench::GeneratedParts& benchParts() {
    static const bench::GeneratedParts parts{PartCount, FrequenciesPerPart};
    return parts;
}

std::string partName(int i) { return bench::generatedPartName(benchParts(), i); }

// The generated database, built once per run in a temporary folder.
struct GeneratedDatabase {
    bench::TempFolder folder;
    std::string path = folder.path() + "/Vantrel_Database.db";
    GeneratedDatabase() { bench::writePartsDatabase(path, benchParts(), {}, VANTREL_SCHEMA_SQL); }
};

GeneratedDatabase& generated() {
    static GeneratedDatabase db;
    return db;
}

// The device library wired to a main form, as the program wires it.
struct Harness {
    SilentDialogs dialogs;
    devicelib::PartsDatabase parts{dialogs};
    core::ChainState chain;
    form::MainForm form;
    devicelib::StageComboFlags flags;
    devicelib::DeviceLists lists{parts, chain, form, flags};
    devicelib::SpecLookup lookup{parts, chain, form, dialogs, flags};

    Harness() {
        parts.ConnectionString = generated().path;
        parts.connectToPartsDb();
        lists.loadDeviceTypeLists();
    }
};

struct Request {
    std::string part;
    double frequency;
    std::string frequencyText;
};

std::vector<Request> requests(std::size_t n) {
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> part(0, PartCount - 1);
    // Mostly inside the stored range, some below and above it.
    std::uniform_real_distribution<double> frequency(50, 1150);
    std::vector<Request> out;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = std::round(frequency(rng) * 10) / 10;
        out.push_back({partName(part(rng)), f, core::formatFileNumber(f)});
    }
    return out;
}

// Microseconds of each single lookup in the last run of BM_LoadPartSpecAtFrequency.
std::vector<double> lookupSamples;

void BM_LoadPartSpecAtFrequency(benchmark::State& state) {
    Harness h;
    const auto work = requests(4096);
    std::size_t i = 0;
    lookupSamples.clear();
    lookupSamples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const Request& r = work[i++ & 4095];
        h.chain.StageDevices[0].DeviceType = "Amp";
        h.form.Text_freq(0).setText(r.frequencyText);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(h.lookup.loadPartSpecAtFrequency(r.part, 0, r.frequency));
        lookupSamples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetLabel("10,000 parts x 10 frequencies");
}
BENCHMARK(BM_LoadPartSpecAtFrequency)->Unit(benchmark::kMicrosecond);

void BM_LoadStageGainList(benchmark::State& state) {
    Harness h;
    const auto work = requests(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const Request& r = work[i++ & 4095];
        benchmark::DoNotOptimize(h.lookup.loadStageGainList(0, r.part, r.frequency));
    }
}
BENCHMARK(BM_LoadStageGainList)->Unit(benchmark::kMicrosecond);

void BM_FindNearestFrequency(benchmark::State& state) {
    std::vector<double> stored;
    for (int k = 0; k < FrequenciesPerPart; ++k) stored.push_back(100.0 * (k + 1));
    double f = 0;
    for (auto _ : state) {
        f = f > 1100 ? 0 : f + 37.5;
        benchmark::DoNotOptimize(devicelib::findNearestFrequency(stored, f));
    }
}
BENCHMARK(BM_FindNearestFrequency);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (lookupSamples.empty()) return 0;
    auto middle = lookupSamples.begin() + static_cast<std::ptrdiff_t>(lookupSamples.size() / 2);
    std::nth_element(lookupSamples.begin(), middle, lookupSamples.end());
    std::cout << "\nLookup at 10,000 parts: median " << *middle << " us over " << lookupSamples.size()
              << " lookups (goal: under 40 us)\n";
    return 0;
}
