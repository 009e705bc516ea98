// Start-up of the headless program to a ready main form (the form model, no window), each start in a fresh
// process as a user starts the program (its files in the page cache): from the spawn of the process to the
// moment start-up has filled the stages' lists. With the sample database and generated databases of 1,000,
// 10,000 and 100,000 parts. The summary sets the cost of each added part at the larger databases against
// that at 1,000 parts, and says what the ratio shows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "benchsupport.h"
#include "mainwindow/program.h"

namespace {

using namespace vantrel;

bench::Installation& installation(int parts) {
    static std::map<int, std::unique_ptr<bench::Installation>> made;
    auto& slot = made[parts];
    if (!slot) slot = std::make_unique<bench::Installation>(parts);
    return *slot;
}

// The child: starts the program of the installation at `root` and stamps the moment it is ready.
int runChild(const std::string& root, int parts) {
    bench::BenchDialogs dialogs;
    bench::BenchDesktop desktop;
    mainwindow::Program program(dialogs, desktop.desktop(), bench::Installation::environmentAt(root));
    program.start();
    if (program.ended() || program.mainForm().Combo_part(0).listCount() < parts / 2) return 1;
    bench::stampNow();
    return 0;
}

void BM_StartUpFreshProcess(benchmark::State& state) {
    bench::Installation& inst = installation(static_cast<int>(state.range(0)));
    bench::Samples samples;
    for (auto _ : state) {
        const double t = bench::timeFreshProcess({"--child=" + inst.root(), std::to_string(inst.parts())});
        if (t < 0) {
            state.SkipWithError("start-up did not leave a ready main form");
            break;
        }
        samples.add(t);
    }
    samples.report(state);
    state.SetLabel(bench::partsLabel(inst.parts()));
}
BENCHMARK(BM_StartUpFreshProcess)
    ->Arg(bench::SampleDatabase)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// What a ratio of the costs per added part says.
std::string growth(std::optional<double> larger, std::optional<double> smaller, const char* sizes) {
    std::string text = std::string("(") + sizes + ": ";
    if (!larger || !smaller || *smaller <= 0) return text + "-)";
    const double r = *larger / *smaller;
    if (r < 0.8) return text + "each part costs less in the larger database: what is fixed still weighs at the smaller)";
    if (r <= 1.25) return text + "about the same per part: linear in the parts)";
    return text + "each part costs more in the larger database: faster than linear)";
}

}  // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strncmp(argv[k], "--child=", 8) == 0)
            return runChild(argv[k] + 8, k + 1 < argc ? std::stoi(argv[k + 1]) : 0);
    auto runs = bench::runBenchmarks(argc, argv);
    const auto t = [&](int parts) {
        return runs->seconds("BM_StartUpFreshProcess/" + std::to_string(parts) + "/iterations:20", true);
    };
    const int sample = installation(bench::SampleDatabase).parts();
    const auto tS = t(bench::SampleDatabase), t1k = t(1000), t10k = t(10000), t100k = t(100000);
    const auto perPart = [&](std::optional<double> tN, int parts) -> std::optional<double> {
        // A difference that is not above 0 is lost in the noise of the fixed cost: no figure rather than a
        // negative one.
        if (!tS || !tN || *tN <= *tS) return std::nullopt;
        return (*tN - *tS) / (installation(parts).parts() - sample);
    };
    const auto p1k = perPart(t1k, 1000), p10k = perPart(t10k, 10000), p100k = perPart(t100k, 100000);
    const auto label = [&](int parts) { return bench::partsLabel(installation(parts).parts()); };
    bench::printSummary(
        "Start-up of the headless program to a ready main form, each in a fresh process (medians)",
        {{"sample database (" + label(bench::SampleDatabase) + ")", tS, std::nullopt, "", std::nullopt, ""},
         {label(1000), t1k, std::nullopt, "", std::nullopt, ""},
         {label(10000), t10k, 1.0, "the sample database", tS, ""},
         {label(100000), t100k, std::nullopt, "the sample database", tS, ""},
         {"cost per added part, 10,000 parts", p10k, std::nullopt, "cost per added part, 1,000 parts", p1k,
          growth(p10k, p1k, "10,000 vs 1,000")},
         {"cost per added part, 100,000 parts", p100k, std::nullopt, "cost per added part, 10,000 parts", p10k,
          growth(p100k, p10k, "100,000 vs 10,000")}});
    return 0;
}
