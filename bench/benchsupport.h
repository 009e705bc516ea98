#pragma once
// What the program benchmarks share: dialogs that answer without a window, a temporary installation with a
// generated parts database, per-iteration samples for medians, and the summary printed after a run that
// sets each figure beside its goal and its baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/dialogs.h"
#include "mainwindow/program.h"
#include "partsdbgen.h"

namespace vantrel::bench {

// Message boxes: No where offered (do not save), otherwise OK. Open and save dialogs: `nextPath`.
class BenchDialogs : public form::Dialogs {
public:
    std::string nextPath;
    int messages = 0;
    std::string lastMessage;

    form::MsgBoxResult msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon,
                              const std::string&) override;
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> openFile(const form::FileDialogRequest&) override { return path(); }
    std::optional<std::string> saveFile(const form::FileDialogRequest&) override { return path(); }
    bool choosePrinter(form::PrinterRequest&) override { return false; }

private:
    std::optional<std::string> path() const {
        if (nextPath.empty()) return std::nullopt;
        return nextPath;
    }
};

// The desktop of a benchmark: its windows shown by the given host, or refused (a headless benchmark shows
// none); nothing is printed or opened, and the program's end is the shell's to note.
class BenchDesktop : public form::WindowHost,
                     public mainwindow::WindowPrinter,
                     public charts::FileOpener,
                     public mainwindow::ProcessEnd {
public:
    BenchDesktop() : windows_(*this) {}
    explicit BenchDesktop(form::WindowHost& windows) : windows_(windows) {}
    mainwindow::ProgramDesktop desktop() { return {windows_, *this, *this, *this}; }

    void showModal(form::Form& window, form::Form*) override { refuse(window); }
    void showModeless(form::Form& window, form::Form*) override { refuse(window); }
    void printWindow(const form::Form&, const form::PrinterRequest&) override {}
    bool openDocument(const std::string&, std::string&) override { return false; }
    void endProcess() override {}

private:
    [[noreturn]] static void refuse(const form::Form& window);
    form::WindowHost& windows_;
};

// An installation of the sample database alone: Installation(SampleDatabase).
inline constexpr int SampleDatabase = 0;
// The parts the sample database holds (its rows of Devices).
int samplePartCount();
// "10,000 parts".
std::string partsLabel(int parts);

// HOME, the XDG folders and the shared data folder with a parts database of `totalParts` parts: the sample
// database plus generated parts (the sample alone for SampleDatabase, or fewer parts than it holds). The
// generated databases are made once per run and copied: a child process started by the benchmark finds them
// through the variable VANTREL_BENCH_DATABASES, which names their folder.
class Installation {
public:
    explicit Installation(int totalParts);
    // The environment of the installation whose root folder is given (for a program run in a child).
    static mainwindow::ProgramEnvironment environmentAt(const std::string& root);
    // The program's surroundings: this installation's folders.
    mainwindow::ProgramEnvironment environment() const;
    const std::string& root() const { return folder_.path(); }
    const std::string& userFolder() const { return user_; }
    const std::string& databasePath() const { return database_; }
    // The parts its database holds (counted), and how many of them were generated.
    int parts() const { return parts_; }
    int generated() const { return generated_; }
    // Sets HOME and the XDG variables of this process to the installation (for a program run in a child).
    void exportEnvironment() const;

private:
    TempFolder folder_{"vantrel-bench"};
    std::string shared_, user_, database_;
    int parts_ = 0, generated_ = 0;
};

// A fresh process: runs this program again with the arguments and returns the seconds from just before the
// spawn to the moment the child called stampNow() (negative when the child failed or stamped nothing). The
// child has this process's environment and `extraEnvironment` ("NAME=value").
double timeFreshProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment = {});
// Runs this program again with the arguments and exactly the given environment, waits for it, and returns the
// seconds from just before the spawn to the steady-clock time (nanoseconds) the child wrote into `stampPath`;
// negative when the child failed or wrote no time.
double spawnSelfUntilStamp(const std::vector<std::string>& args, std::vector<std::string> environment,
                           const std::string& stampPath);
// In such a child: the moment that ends its figure.
void stampNow();

// The part number of generated part i of an installation's database.
std::string benchPartName(int i);

// Wall-clock samples of single iterations: the median of the ones taken.
class Samples {
public:
    void start() { t0_ = std::chrono::steady_clock::now(); }
    void stop() {
        samples_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0_).count());
    }
    // A sample measured elsewhere (seconds).
    void add(double seconds) { samples_.push_back(seconds); }
    // Seconds; 0 without samples.
    double median() const;
    // Stores the median in milliseconds as the counter "median_ms".
    void report(benchmark::State& state) const;

private:
    std::chrono::steady_clock::time_point t0_;
    std::vector<double> samples_;
};

// Every run's time per iteration (seconds, real time) and counters, by benchmark name.
class RunCollector : public benchmark::ConsoleReporter {
public:
    struct Figure {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    void ReportRuns(const std::vector<Run>& runs) override;
    // nullptr when the benchmark did not run (filtered out).
    const Figure* find(const std::string& name) const;
    const std::map<std::string, Figure>& figures() const { return figures_; }
    // The median counter in seconds if present, else the time per iteration.
    std::optional<double> seconds(const std::string& name, bool median = false) const;

private:
    std::map<std::string, Figure> figures_;
};

// One line of the summary: a figure, its goal, and a baseline of the same run.
struct SummaryLine {
    std::string what;
    std::optional<double> figure;       // seconds
    std::optional<double> goal;         // seconds; none: no goal of its own
    std::string baselineWhat;
    std::optional<double> baseline;     // seconds
    std::string ratioText;              // how to read figure / baseline
};

// Prints the lines: figure, goal and whether it is met, baseline and the ratio figure / baseline.
void printSummary(const std::string& title, const std::vector<SummaryLine>& lines);

// Runs the registered benchmarks through a collector; returns it for the summary.
std::unique_ptr<RunCollector> runBenchmarks(int& argc, char** argv);

}  // namespace vantrel::bench
