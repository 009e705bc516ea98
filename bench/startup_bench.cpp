// Start-up of the headless program to a ready main form (the form model, no window) with the sample
// database of 43 parts and with generated databases of 1,000 and 10,000 parts. The summary sets the cost
// per part at 1,000 against that at 10,000: a ratio near 1 shows that start-up grows linearly in the parts.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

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

void BM_StartUpHeadless(benchmark::State& state) {
    bench::Installation& inst = installation(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench::BenchDialogs dialogs;
        bench::BenchDesktop desktop;
        mainwindow::Program program(dialogs, desktop.desktop(), inst.environment());
        program.start();
        if (program.ended() || program.mainForm().Combo_part(0).listCount() < inst.parts() / 2) {
            state.SkipWithError("start-up did not leave a ready main form");
            break;
        }
        benchmark::DoNotOptimize(program.mainForm().Combo_part(19).listCount());
    }
    state.SetLabel(std::to_string(state.range(0)) + " parts");
}
BENCHMARK(BM_StartUpHeadless)->Arg(43)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    auto runs = bench::runBenchmarks(argc, argv);
    const auto t43 = runs->seconds("BM_StartUpHeadless/43");
    const auto t1k = runs->seconds("BM_StartUpHeadless/1000");
    const auto t10k = runs->seconds("BM_StartUpHeadless/10000");
    std::optional<double> perPart1k, perPart10k;
    if (t43 && t1k) perPart1k = (*t1k - *t43) / (1000 - bench::SamplePartCount);
    if (t43 && t10k) perPart10k = (*t10k - *t43) / (10000 - bench::SamplePartCount);
    bench::printSummary(
        "Start-up of the headless program to a ready main form",
        {{"sample database (43 parts)", t43, std::nullopt, "", std::nullopt, ""},
         {"1,000 parts", t1k, std::nullopt, "", std::nullopt, ""},
         {"10,000 parts", t10k, 1.0, "the sample database", t43, "(10,000 parts vs 43)"},
         {"cost per added part, 10,000 parts", perPart10k, std::nullopt, "cost per added part, 1,000 parts",
          perPart1k, "(near 1: linear in the parts)"}});
    return 0;
}
