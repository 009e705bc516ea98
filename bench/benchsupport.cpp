/*
 * Implements the shared benchmark helpers: scripted dialogs, a throwaway installation with a
 * generated parts database, and the timing of a fresh child process. Installation builds HOME and
 * XDG folders under its own temporary folder. It then takes or makes a cached database for the
 * needed count of generated parts, in a folder named by VANTREL_BENCH_DATABASES, so children
 * started later reuse it. timeFreshProcess copies this process's environment, points
 * VANTREL_BENCH_STAMP at a stamp file and hands off to spawnSelfUntilStamp, which waits for the
 * child and turns the time the child wrote with stampNow into seconds since the spawn. Samples and
 * RunCollector gather figures that printSummary sets beside goals and baselines.
 */
#include "benchsupport.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "devicelib/database.h"

namespace vantrel::bench {

namespace fs = std::filesystem;

// Counts every message and keeps its text, so a benchmark can check afterwards whether and what
// the program reported.
form::MsgBoxResult BenchDialogs::msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon,
                                        const std::string&) {
    ++messages;
    lastMessage = text;
    using B = form::MsgBoxButtons;
    // Any question offering No is declined, so a save prompt leaves the document unsaved; every
    // other button set gets OK.
    if (buttons == B::YesNo || buttons == B::YesNoCancel) return form::MsgBoxResult::No;
    return form::MsgBoxResult::OK;
}

// Uses a default GeneratedParts, the same one Installation generates with, so for example i = 42
// names the part whose digits are 00042.
std::string benchPartName(int i) { return generatedPartName(GeneratedParts{}, i); }

namespace {

// The folder of the generated databases of this run (and of the children it starts).
std::string databaseFolder() {
    // Static, so the folder lives until the process exits. It is made only by the first process
    // that finds the variable unset; that process then sets the variable, so later calls here and
    // every child take the early return.
    static std::unique_ptr<TempFolder> own;
    if (const char* folder = getenv("VANTREL_BENCH_DATABASES"); folder && *folder) return folder;
    own = std::make_unique<TempFolder>("vantrel-bench-db");
    setenv("VANTREL_BENCH_DATABASES", own->path().c_str(), 1);
    return own->path();
}

// Counts the rows of Devices through a read-only connection, so the database is never changed by
// counting.
int countParts(const std::string& database) {
    devicelib::Database db = devicelib::Database::open(database, devicelib::OpenMode::ReadOnly);
    return static_cast<int>(db.query("SELECT count(*) AS n FROM Devices").whole(0, "n"));
}

}  // namespace

int samplePartCount() {
    // Counted once per process, on the first call.
    static const int count = countParts(VANTREL_SAMPLE_DB);
    return count;
}

std::string partsLabel(int parts) {
    std::string digits = std::to_string(parts), out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // Puts a comma before each digit with a multiple of three digits after it: 10000 has 5
        // digits, and k = 2 leaves 3, giving 10,000.
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out + " parts";
}

Installation::Installation(int totalParts) {
    const fs::path root = folder_.path();
    shared_ = (root / "share" / "Tessoral" / "Vantrel").string();
    user_ = (root / "home" / "Documents" / "Tessoral" / "Vantrel").string();
    fs::create_directories(shared_);
    fs::create_directories(user_);
    fs::create_directories(root / "config");
    fs::create_directories(root / "bin");
    database_ = shared_ + "/Vantrel_Database.db";
    GeneratedParts generated;
    // The sample rows come first, so only the remainder is generated: SampleDatabase (0) or any
    // total below the sample count yields 0 generated parts.
    generated.count = std::max(0, totalParts - samplePartCount());
    // The cache file is named by the generated count, so installations asking for the same total
    // share one file.
    const std::string made = databaseFolder() + "/parts-" + std::to_string(generated.count) + ".db";
    if (!fs::exists(made)) {
        // Writing under a temporary name and renaming means a half-written file never appears
        // under the final name another installation or child would copy.
        writePartsDatabase(made + ".new", generated, VANTREL_SAMPLE_DB);
        fs::rename(made + ".new", made);
    }
    // Each installation works on its own copy, so changes made by one benchmark never reach the
    // cached file.
    fs::copy_file(made, database_);
    parts_ = countParts(database_);
    generated_ = generated.count;
}

// Static, so a child can rebuild the environment from the root path alone. The lookup answers only
// the three captured names and nullopt for any other, so the real process environment is never
// consulted; `vars` is captured by value because the lambda outlives this call.
mainwindow::ProgramEnvironment Installation::environmentAt(const std::string& root) {
    mainwindow::ProgramEnvironment env;
    env.programFolder = root + "/bin";
    const std::map<std::string, std::string> vars = {
        {"HOME", root + "/home"}, {"XDG_DATA_HOME", root + "/share"}, {"XDG_CONFIG_HOME", root + "/config"}};
    env.folderSource = std::make_shared<mainwindow::XdgFolderSource>(
        env.programFolder, [vars](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        });
    return env;
}

void BenchDesktop::refuse(const form::Form& window) {
    // Throws instead of showing, so a headless benchmark that opens a window fails at once rather
    // than waiting on it.
    throw std::logic_error("a headless benchmark showed the window " + window.name());
}

mainwindow::ProgramEnvironment Installation::environment() const { return environmentAt(root()); }

// Mirrors the map of environmentAt in the real process environment, so a child spawned afterwards
// inherits the installation's folders.
void Installation::exportEnvironment() const {
    setenv("HOME", (root() + "/home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root() + "/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root() + "/config").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
}

namespace {
constexpr const char* StampVariable = "VANTREL_BENCH_STAMP";
}

// The stamp folder is static and shared by all calls. The stamp file is removed first, so a stamp
// left by an earlier child cannot be read as this child's.
double timeFreshProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
    static const TempFolder stamps("vantrel-stamp");
    const std::string stampPath = stamps.path() + "/stamp";
    std::error_code ec;
    fs::remove(stampPath, ec);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind(std::string(StampVariable) + "=", 0) != 0) envText.emplace_back(*e);
    envText.push_back(std::string(StampVariable) + "=" + stampPath);
    for (const auto& v : extraEnvironment) envText.push_back(v);
    return spawnSelfUntilStamp(args, envText, stampPath);
}

double spawnSelfUntilStamp(const std::vector<std::string>& args, std::vector<std::string> environment,
                           const std::string& stampPath) {
    std::vector<char*> envp, argv;
    // `environment` is taken by value because envp points into its strings, which must stay alive
    // until posix_spawn has copied them.
    for (auto& v : environment) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::vector<std::string> all = {exe};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Taken just before the spawn, so the figure includes process start-up.
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A spawn failure, a signal or a nonzero exit code all give -1, as does a missing or
    // unreadable stamp.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    long long stamp = 0;
    std::FILE* f = std::fopen(stampPath.c_str(), "r");
    const bool read = f && std::fscanf(f, "%lld", &stamp) == 1;
    if (f) std::fclose(f);
    if (!read) return -1;
    // Rebuilds the child's steady-clock reading as a time point of this process's clock; the
    // subtraction holds only because parent and child read the same steady clock.
    const std::chrono::steady_clock::time_point at{std::chrono::nanoseconds(stamp)};
    return std::chrono::duration<double>(at - t0).count();
}

void stampNow() {
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // Without the variable this does nothing, so calling it outside a timed child is harmless; if
    // the file cannot be opened, the parent sees no stamp and returns -1.
    if (const char* path = getenv(StampVariable))
        if (std::FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(ns));
            std::fclose(f);
        }
}

double Samples::median() const {
    if (samples_.empty()) return 0;
    // Sorts a copy, so the samples keep their order and the method stays const. {3,1,2} gives 2;
    // {4,1,3,2} gives (2+3)/2 = 2.5.
    std::vector<double> s = samples_;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    return n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
}

// A median of 0.0025 s is stored as 2.5.
void Samples::report(benchmark::State& state) const { state.counters["median_ms"] = median() * 1e3; }

void RunCollector::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        // Keeps only plain iteration runs, skipping aggregates and runs without iterations; a
        // later run of the same name replaces an earlier one.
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
        // The counter is in milliseconds, so dividing by 1e3 gives seconds: 2.5 becomes 0.0025.
        if (it != f->counters.end()) return it->second / 1e3;
    }
    return f->seconds;
}

namespace {
// Below 1e-4 s the value is shown in microseconds (5e-5 gives 50.00 us). Below 0.01 s it is shown
// with three decimals (0.0025 gives 2.500 ms), and otherwise with one (0.25 gives 250.0 ms). No
// value prints as -.
std::string ms(std::optional<double> s) {
    if (!s) return "-";
    char buf[32];
    if (*s < 1e-4) std::snprintf(buf, sizeof buf, "%.2f us", *s * 1e6);
    else std::snprintf(buf, sizeof buf, *s < 0.01 ? "%.3f ms" : "%.1f ms", *s * 1e3);
    return buf;
}
}  // namespace

void printSummary(const std::string& title, const std::vector<SummaryLine>& lines) {
    std::printf("\n%s\n", title.c_str());
    for (const SummaryLine& l : lines) {
        std::printf("  %-52s %12s", l.what.c_str(), ms(l.figure).c_str());
        if (l.goal) {
            // Blank without a figure; otherwise met when the figure is at most the goal.
            const char* verdict = !l.figure ? "" : *l.figure <= *l.goal ? "met" : "NOT MET";
            std::printf("   goal < %s (%s)", ms(l.goal).c_str(), verdict);
        }
        std::printf("\n");
        if (!l.baselineWhat.empty()) {
            std::printf("  %-52s %12s", ("  baseline: " + l.baselineWhat).c_str(), ms(l.baseline).c_str());
            // A ratio needs both values and a positive baseline, which keeps the division away
            // from zero: 0.02 against 0.01 prints 2.00.
            if (l.figure && l.baseline && *l.baseline > 0)
                std::printf("   ratio %.2f %s", *l.figure / *l.baseline, l.ratioText.c_str());
            std::printf("\n");
        }
    }
    std::fflush(stdout);
}

// Initialize removes the library's own flags from argc and argv, hence the reference. The
// collector is returned owned, so its figures can be read after Shutdown.
std::unique_ptr<RunCollector> runBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto collector = std::make_unique<RunCollector>();
    benchmark::RunSpecifiedBenchmarks(collector.get());
    benchmark::Shutdown();
    return collector;
}

}  // namespace vantrel::bench
