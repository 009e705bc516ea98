#include "benchsupport.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace vantrel::bench {

namespace fs = std::filesystem;

form::MsgBoxResult BenchDialogs::msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon,
                                        const std::string&) {
    ++messages;
    lastMessage = text;
    using B = form::MsgBoxButtons;
    if (buttons == B::YesNo || buttons == B::YesNoCancel) return form::MsgBoxResult::No;
    return form::MsgBoxResult::OK;
}

std::string benchPartName(int i) { return generatedPartName(GeneratedParts{}, i); }

Installation::Installation(int totalParts) : parts_(totalParts) {
    const fs::path root = folder_.path();
    shared_ = (root / "share" / "Tessoral" / "Vantrel").string();
    user_ = (root / "home" / "Documents" / "Tessoral" / "Vantrel").string();
    fs::create_directories(shared_);
    fs::create_directories(user_);
    fs::create_directories(root / "config");
    fs::create_directories(root / "bin");
    database_ = shared_ + "/Vantrel_Database.db";
    GeneratedParts generated;
    generated.count = std::max(0, totalParts - SamplePartCount);
    writePartsDatabase(database_, generated, VANTREL_SAMPLE_DB);
}

void BenchDesktop::refuse(const form::Form& window) {
    throw std::logic_error("a headless benchmark showed the window " + window.name());
}

mainwindow::ProgramEnvironment Installation::environment() const {
    mainwindow::ProgramEnvironment env;
    env.programFolder = root() + "/bin";
    const std::map<std::string, std::string> vars = {{"HOME", root() + "/home"},
                                                     {"XDG_DATA_HOME", root() + "/share"},
                                                     {"XDG_CONFIG_HOME", root() + "/config"}};
    env.folderSource = std::make_shared<mainwindow::XdgFolderSource>(
        env.programFolder, [vars](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        });
    return env;
}

void Installation::exportEnvironment() const {
    setenv("HOME", (root() + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root() + "/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root() + "/config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
}

double Samples::median() const {
    if (samples_.empty()) return 0;
    std::vector<double> s = samples_;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

void Samples::report(benchmark::State& state) const { state.counters["median_ms"] = median() * 1e3; }

void RunCollector::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        if (r.iterations <= 0 || r.run_type != Run::RT_Iteration) continue;
        Figure f;
        f.seconds = r.real_accumulated_time / static_cast<double>(r.iterations);
        for (const auto& [name, counter] : r.counters) f.counters[name] = counter.value;
        figures_[r.benchmark_name()] = f;
    }
}

const RunCollector::Figure* RunCollector::find(const std::string& name) const {
    auto it = figures_.find(name);
    return it == figures_.end() ? nullptr : &it->second;
}

std::optional<double> RunCollector::seconds(const std::string& name, bool median) const {
    const Figure* f = find(name);
    if (!f) return std::nullopt;
    if (median) {
        auto it = f->counters.find("median_ms");
        if (it != f->counters.end()) return it->second / 1e3;
    }
    return f->seconds;
}

namespace {
std::string ms(std::optional<double> s) {
    if (!s) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, *s < 0.01 ? "%.3f ms" : "%.1f ms", *s * 1e3);
    return buf;
}
}  // namespace

void printSummary(const std::string& title, const std::vector<SummaryLine>& lines) {
    std::printf("\n%s\n", title.c_str());
    for (const SummaryLine& l : lines) {
        std::printf("  %-52s %12s", l.what.c_str(), ms(l.figure).c_str());
        if (l.goal) {
            const char* verdict = !l.figure ? "" : *l.figure <= *l.goal ? "met" : "NOT MET";
            std::printf("   goal < %s (%s)", ms(l.goal).c_str(), verdict);
        }
        std::printf("\n");
        if (!l.baselineWhat.empty()) {
            std::printf("  %-52s %12s", ("  baseline: " + l.baselineWhat).c_str(), ms(l.baseline).c_str());
            if (l.figure && l.baseline && *l.baseline > 0)
                std::printf("   ratio %.2f %s", *l.figure / *l.baseline, l.ratioText.c_str());
            std::printf("\n");
        }
    }
    std::fflush(stdout);
}

std::unique_ptr<RunCollector> runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto collector = std::make_unique<RunCollector>();
    benchmark::RunSpecifiedBenchmarks(collector.get());
    benchmark::Shutdown();
    return collector;
}

}  // namespace vantrel::bench
