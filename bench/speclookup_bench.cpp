// The specification lookup on a generated parts database of 10,000 parts with 10 stored frequencies each:
// one lookup = the query, the nearest-frequency search, the stage record and the nine figure boxes. The
// median of the single lookups of the last run is printed beside its goal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/chainstate.h"
#include "core/numbertext.h"
#include "devicelib/database.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"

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

std::string partName(int i) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, 100000 + i).ptr;
    return "BENCH-AMP-" + std::string(digits + 1, end);
}

// The generated database, built once per run in a temporary folder.
struct GeneratedDatabase {
    std::string folder;
    std::string path;

    GeneratedDatabase() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        path = folder + "/Vantrel_Database.db";
        std::ifstream in(VANTREL_SCHEMA_SQL);
        std::ostringstream schema;
        schema << in.rdbuf();
        devicelib::Database db = devicelib::Database::open(path, devicelib::OpenMode::ReadWriteCreate);
        db.executeScript(schema.str());
        devicelib::Transaction tx(db);
        db.executeScript("INSERT INTO DeviceTypes (DeviceType, DevTypeOrder, TxMode, RxMode) VALUES "
                         "('Device', 0, 1, 1), ('Temp Part', 1, 1, 1), ('Amp', 10, 1, 1)");
        devicelib::Statement device(db, "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, TxMode, RxMode) "
                                        "VALUES (?, 'Amp', 5, 80, 1, 1)");
        devicelib::Statement spec(db, "INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, "
                                      "OIP3_W, OP1dB_W, NF_W, InputZ, OutputZ) VALUES (?,?,?,30,18,2,?,1,0.063,1.58,50,50)");
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> gain(5, 25);
        for (int i = 0; i < PartCount; ++i) {
            device.bindAll({partName(i)});
            device.execute();
            for (int k = 0; k < FrequenciesPerPart; ++k) {
                const double g = gain(rng);
                spec.bindAll({partName(i), 100.0 * (k + 1) + (i % 7), g, std::pow(10.0, g / 10)});
                spec.execute();
            }
        }
        tx.commit();
    }
    ~GeneratedDatabase() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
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
