// The program with its Qt view and the real widgets:
// - start-up to the first painted frame, each run in a process of its own (cold, as a user starts it), with
//   the sample database, 10,000 and 100,000 parts, against a bare Qt window of the same size started the
//   same way, offscreen and on an X display of the benchmark's own (Xvfb), where every window pays what the
//   offscreen platform leaves out (the connection to the server, shared-memory images, the window mapped);
//   and the sample database and the bare windows on an X display started cold, the files they read taken
//   out of the page cache before each start (as after a reboot, or once other work has pushed them out);
// - Enter in a gain box to the repainted window, 20 stages, the chart tab hidden, and then the Chart tab
//   clicked to the chart painted, against one full repaint of the same window;
// - opening a 20-stage chain file of database parts, and the transmit/receive switch with 20 database parts
//   in each mode, at 1,000 and at 10,000 parts (the ratio shows how they grow with the parts); the first
//   open of such a chain after start-up, and the first switch to receive mode after start-up (10,000 and
//   100,000 parts), each beside a later one.
// Every interaction is timed to the frame (see toTheFrame), offscreen, and again in a child of the benchmark
// on its own X display (see x11Interactions); the summary prints both.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "form/controls.h"
#include "form/locale.h"
#include "mainwindow/program.h"
#include "qtview/boxstyle.h"
#include "qtview/formview.h"
#include "qtview/menubinder.h"
#include "qtview/qtwindowhost.h"
#include "qtview/qtwindowprinter.h"

namespace {

using namespace vantrel;

bench::Installation& installation(int parts) {
    static std::map<int, std::unique_ptr<bench::Installation>> made;
    auto& slot = made[parts];
    if (!slot) slot = std::make_unique<bench::Installation>(parts);
    return *slot;
}

// Counts the paint events a widget receives.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Shows the window and returns once it has been painted.
void showAndWaitForFirstFrame(QWidget* window) {
    PaintWatch watch(window);
    window->show();
    // Not QTest::qWaitFor: it sleeps 10 ms after each round of events before it looks, which would add up
    // to 10 ms to every figure that ends here.
    QElapsedTimer waited;
    waited.start();
    while (watch.paints == 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (watch.paints == 0) std::fprintf(stderr, "no frame painted\n");
}

// Until what an action changed is on the screen: the events it posted and all that they post in turn
// (deferred work, layouts, the repaint) are delivered, round after round of the event loop, until a round
// finds nothing to do; then the window system has the painted frame (on X, a round trip to the server, which
// has then drawn every image it was sent). Not a fixed number of rounds: a change that takes more of them is
// timed to its end.
void toTheFrame() {
    QEventLoop loop;
    for (int k = 0; k < 10000; ++k)
        if (!loop.processEvents(QEventLoop::AllEvents)) break;
    QGuiApplication::sync();
}

// The program as main() builds it, with dialogs that answer without windows.
struct QtProgram {
    bench::BenchDialogs dialogs;
    qtview::QtWindowHost host{dialogs, qtview::pictureFileOrSymbol};
    bench::BenchDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<qtview::FormView> view;
    std::unique_ptr<qtview::MenuBinder> menus;

    explicit QtProgram(const bench::Installation& inst) {
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), inst.environment());
        view = std::make_unique<qtview::FormView>(program->mainForm(), dialogs);
        menus = std::make_unique<qtview::MenuBinder>(*view, program->mainForm());
        host.setMainView(view.get());
        view->guard([&] { program->start(); });
        // As the program does once its window is shown.
        view->makeRemainingWidgetsWhenIdle();
        view->whenIdleAfterFirstFrame([this] {
            program->readAheadWhenIdle();
            readAhead = true;
        });
    }
    bool readAhead = false;
    form::MainForm& form() { return program->mainForm(); }
    QWidget* window() { return view->window(); }
    // The window shown and painted, and what the program does in the time after (the widgets of the
    // controls not shown yet are made, the other mode's parts read): what the user acts on.
    void show() {
        showAndWaitForFirstFrame(window());
        if (!QTest::qWaitFor([&] { return !view->makingRemainingWidgets() && readAhead; }, 20000))
            std::fprintf(stderr, "the idle work after the first frame was not done\n");
        toTheFrame();
    }
};

// Scrolls the stage panel to a stage's column when the control is one of a hidden stage column.
void reveal(form::Control& c) {
    if (c.isUsable() || c.index() < 0) return;
    if (auto* f = dynamic_cast<form::MainForm*>(c.form())) f->HScroll_stages.userScroll(c.index());
}

// The user's typing, through the model as the scenario driver does it.
void typeInto(form::TextBox& box, const std::string& text, bool enter = true) {
    reveal(box);
    box.setFocus();
    box.selectAll();
    box.userType(text);
    if (enter) box.userKey(form::vbKeyReturn);
}

void pickAndApply(form::ComboBox& combo, const std::string& item) {
    reveal(combo);
    combo.setFocus();
    const auto& items = combo.items();
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k] == item) {
            combo.userPick(static_cast<int>(k));
            break;
        }
    combo.userKey(form::vbKeyReturn);
}

void setStageCount(form::MainForm& f, int n) { typeInto(f.Text_num_stage, std::to_string(n)); }

// Twenty stages of typed figures (each a Temp Part).
void typeTwentyStages(QtProgram& p) {
    form::MainForm& f = p.form();
    setStageCount(f, 20);
    typeInto(f.Text_Pin, "-40");
    for (int i = 0; i < 20; ++i) {
        typeInto(f.Text_Pgain(i), std::to_string(10 + i % 5));
        typeInto(f.Text_OIP3(i), std::to_string(30 + i));
        typeInto(f.Text_OP1dB(i), std::to_string(18 + i));
        typeInto(f.Text_NF(i), "2");
    }
}

// Twenty stages of database parts, `offset` choosing which parts.
void pickTwentyParts(QtProgram& p, int offset, int parts) {
    form::MainForm& f = p.form();
    setStageCount(f, 20);
    typeInto(f.Text_Pin, "-40");
    const int generated = installation(parts).generated();
    for (int i = 0; i < 20; ++i) {
        typeInto(f.Text_freq(i), std::to_string(200 + 50 * i));
        pickAndApply(f.Combo_devType(i), "Amp");
        pickAndApply(f.Combo_part(i), bench::benchPartName((offset + 37 * i) % generated));
    }
}

// ---- start-up to the first frame, cold, in a child process ----

// The child tells the parent when its first frame is painted: the steady clock (the system's monotonic
// clock, the same in every process) in nanoseconds, written to the file the parent names. What the child
// does after that (closing its windows, ending the process) is not part of the figure, on either side.
constexpr const char* FrameStampVariable = "VANTREL_BENCH_FRAME_STAMP";

void stampFirstFrame() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    if (const char* path = getenv(FrameStampVariable))
        if (std::FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(ns));
            std::fclose(f);
        }
}

// The files a child reads on the way to its first frame, so that the parent can take them out of the page
// cache before a cold start: once its frame is stamped, the child appends their paths (resolved, one a line)
// to the file the parent names. They are
// - what the process has mapped: this program, its libraries and Qt's plugins, the font files, fontconfig's
//   caches in use, the locale;
// - what it read and closed: the dynamic loader's cache; the other plugins in the folders of the loaded Qt
//   plugins (Qt reads the metadata of each); fontconfig's configuration (with the folders its links lead to)
//   and its caches; Xlib's locale tables; the program's installation (the parts database, which SQLite reads
//   without mapping it).
// Left out: the cursor theme and the icon themes' index files (about 0.2 MB, read by every window alike).
constexpr const char* FileListVariable = "VANTREL_BENCH_FILE_LIST";

void addRegularFile(std::set<std::string>& files, const std::filesystem::path& p) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(p, ec);
    if (!ec && std::filesystem::is_regular_file(real, ec)) files.insert(real.string());
}

// The regular files in a folder, and in its subfolders when `recursive`.
void addFolder(std::set<std::string>& files, const std::filesystem::path& folder, bool recursive = true) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!recursive) {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            addRegularFile(files, it->path());
        return;
    }
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink |
                                                         fs::directory_options::skip_permission_denied,
                                             ec),
         end;
         !ec && it != end; it.increment(ec)) {
        addRegularFile(files, it->path());
        if (it->is_symlink(ec)) {  // a configuration file linked from elsewhere: its neighbours are read too
            const auto target = fs::canonical(it->path(), ec);
            if (!ec) addFolder(files, target.parent_path(), false);
        }
    }
}

void listFilesRead() {
    namespace fs = std::filesystem;
    const char* listPath = getenv(FileListVariable);
    if (!listPath) return;
    std::set<std::string> files;
    std::set<fs::path> pluginFolders;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');  // the path is the last field, and the fields before hold no slash
        if (slash == std::string::npos) continue;
        const fs::path path = line.substr(slash);
        addRegularFile(files, path);
        if (path.string().find("/qt6/plugins/") != std::string::npos) pluginFolders.insert(path.parent_path());
    }
    for (const auto& folder : pluginFolders) addFolder(files, folder, false);
    addRegularFile(files, "/etc/ld.so.cache");
    addFolder(files, "/etc/fonts");
    addFolder(files, "/var/cache/fontconfig");
    if (const char* home = getenv("HOME")) addFolder(files, fs::path(home) / ".cache" / "fontconfig");
    addFolder(files, "/usr/share/X11/locale", false);
    if (const char* root = getenv("VANTREL_BENCH_ROOT")) addFolder(files, root);
    if (std::FILE* f = std::fopen(listPath, "a")) {
        for (const auto& p : files) std::fprintf(f, "%s\n", p.c_str());
        std::fclose(f);
    }
}

// The child: `--child=bare WxH` shows a bare window of that size; `--child=text WxH` the same window with
// one line of text (what any window with text pays: the font database and one font); `--child=program`
// starts the program of the installation named by HOME and XDG (set by the parent). Each stamps its first
// painted frame.
int runChild(const std::string& what, const std::string& size) {
    int argc = 1;
    char name[] = "ui_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    if (what == "bare" || what == "text") {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QWidget w;
        const auto x = size.find('x');
        w.resize(std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1)));
        if (what == "text") (new QLabel(QStringLiteral("Vantrel"), &w))->move(8, 8);
        showAndWaitForFirstFrame(&w);
        stampFirstFrame();
        listFilesRead();
        return 0;
    }
    QApplication::setStyle(qtview::createApplicationStyle());
    form::setNumberLocale({'.'});
    const char* root = getenv("VANTREL_BENCH_ROOT");
    if (!root) return 2;
    mainwindow::ProgramEnvironment env;
    env.programFolder = std::string(root) + "/bin";
    bench::BenchDialogs dialogs;
    qtview::QtWindowHost host(dialogs, qtview::pictureFileOrSymbol);
    bench::BenchDesktop desktop(host);
    mainwindow::Program program(dialogs, desktop.desktop(), env);
    qtview::FormView view(program.mainForm(), dialogs);
    qtview::MenuBinder menus(view, program.mainForm());
    host.setMainView(&view);
    view.guard([&] { program.start(); });
    if (program.ended()) return 3;
    showAndWaitForFirstFrame(view.window());
    stampFirstFrame();
    listFilesRead();
    return 0;
}

std::string selfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

// Where the children show their windows: Qt's offscreen platform (no display named), or an X display (":N").
// The variables that choose the platform are the parent's to set: inherited ones are left out, since the
// first of two copies of a variable is the one a program reads.
std::vector<std::string> childScreenEnvironment(const std::string& display) {
    std::vector<std::string> env;
    if (display.empty()) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    } else {
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + display);
    }
    // Qt wants a private runtime folder (it complains without one); a temporary one when the session has none.
    if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        env.push_back(std::string("XDG_RUNTIME_DIR=") + runtime);
    } else {
        static const bench::TempFolder runtimeFolder("vantrel-runtime");  // made with mode 0700
        env.push_back("XDG_RUNTIME_DIR=" + runtimeFolder.path());
    }
    return env;
}

// Runs this program as a child and returns the seconds from its start to its first painted frame (negative
// on failure). `display`: see childScreenEnvironment. `fileList`: where the child lists the files it read
// (see listFilesRead); none when empty.
double timeChild(const std::vector<std::string>& args, const bench::Installation* inst,
                 const std::string& display = "", const std::string& fileList = "") {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 ||
            v.rfind("XDG_RUNTIME_DIR=", 0) == 0)
            continue;
        if (inst && (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0)) continue;
        envText.push_back(v);
    }
    if (inst) {
        envText.push_back("HOME=" + inst->root() + "/home");
        envText.push_back("XDG_DATA_HOME=" + inst->root() + "/share");
        envText.push_back("XDG_CONFIG_HOME=" + inst->root() + "/config");
        envText.push_back("VANTREL_BENCH_ROOT=" + inst->root());
    }
    for (auto& v : childScreenEnvironment(display)) envText.push_back(std::move(v));
    static const bench::TempFolder stamps("vantrel-frame");
    const std::string stampPath = stamps.path() + "/frame";
    std::filesystem::remove(stampPath);
    envText.push_back(std::string(FrameStampVariable) + "=" + stampPath);
    if (!fileList.empty()) envText.push_back(std::string(FileListVariable) + "=" + fileList);
    return bench::spawnSelfUntilStamp(args, std::move(envText), stampPath);
}

// An X server of the benchmark's own (Xvfb, no window manager) on a free display, ended and reaped with the
// object. `display` is ":N" once the server accepts clients; otherwise `failure` says why there is none.
class XServer {
public:
    XServer() {
        // A display number no other server holds (no socket, no lock file), from a range chosen by the
        // process id so that benchmarks run at once do not try the same numbers; a server that loses the
        // number to another one started meanwhile ends at once, and the next number is tried.
        const int first = 200 + static_cast<int>(getpid() % 500);
        for (int k = 0; k < 10 && display.empty() && failure.empty(); ++k) {
            const std::string n = std::to_string(first + 7 * k);
            std::error_code ec;
            if (std::filesystem::exists("/tmp/.X11-unix/X" + n, ec) || std::filesystem::exists("/tmp/.X" + n + "-lock", ec))
                continue;
            start(n);
        }
        if (display.empty() && failure.empty()) failure = "Xvfb did not start";
    }
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    std::string display;
    std::string failure;

private:
    // Starts Xvfb on display n and waits (at most 10 s) until it writes the number to the pipe it is given,
    // which it does once it accepts clients; the pipe closes unwritten when the server ends.
    void start(const std::string& n) {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0) {
            failure = "no pipe for Xvfb";
            return;
        }
        fcntl(ready[1], F_SETFD, 0);  // the server's end stays open across its exec
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb", ":" + n, "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
                                         "-displayfd", std::to_string(ready[1])};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        close(ready[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(ready[0]);
            failure = spawned == ENOENT ? "Xvfb is not installed" : "Xvfb could not be run";
            return;
        }
        std::string written;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{ready[0], POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[16];
            const ssize_t got = read(ready[0], buf, sizeof buf);
            if (got <= 0) break;
            written.append(buf, static_cast<std::size_t>(got));
            if (written.find('\n') != std::string::npos) break;
        }
        close(ready[0]);
        std::error_code ec;
        if (written.find('\n') != std::string::npos && std::filesystem::exists("/tmp/.X11-unix/X" + n, ec)) {
            display = ":" + n;
            return;
        }
        stop();  // ended on its own (the number taken meanwhile) or too slow: the next number
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        for (int k = 0; k < 300; ++k) {  // 3 s, then it is killed
            if (waitpid(pid_, &status, WNOHANG) != 0) {
                pid_ = 0;
                return;
            }
            usleep(10000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    pid_t pid_ = 0;
};

// The main window's size at start-up, from a program started in this process.
QSize mainWindowSize() {
    static QSize size;
    if (size.isEmpty()) {
        QtProgram p(installation(bench::SampleDatabase));
        p.show();
        size = p.window()->size();
    }
    return size;
}

// The program with the sample database and its two baselines are started in turn, round after round, so
// that the machine's changing load falls on all three alike; each reports its median.
constexpr int FirstFrameRounds = 15;

// The large library's size in the rounds (not in the cold ones).
constexpr int LargeLibrary = 100000;

struct FirstFrameRuns {
    std::string size;
    bench::Samples bare, text, program;
    bench::Samples programLarge;  // the program with LargeLibrary parts
    std::string failure;
    // Cold rounds, when this process can tell: how much of the children's files stayed in the page cache
    // after each eviction (median), of their size (see cachedBytes).
    std::string stayedCached;
};

// Lets go of this process's own pages of the files: the parts of its read-only mappings of them that hold
// the file's contents as they are (not the private copies that relocation wrote), which are read again when
// next used. The kernel keeps a page in the cache while any process has it mapped.
void unmapOwnPagesOf(const std::set<std::string>& files) {
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) return;
    const unsigned long page = static_cast<unsigned long>(sysconf(_SC_PAGESIZE));
    // A page of the file, or one not in memory that was never copied (a copy out of memory is swapped).
    const auto fileContents = [](std::uint64_t entry) {
        const bool present = entry >> 63 & 1, swapped = entry >> 62 & 1, filePage = entry >> 61 & 1;
        return present ? filePage : !swapped;
    };
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        unsigned long first = 0, end = 0;
        char perms[5] = {};
        const auto slash = line.find('/');
        if (std::sscanf(line.c_str(), "%lx-%lx %4s", &first, &end, perms) != 3 || perms[1] == 'w' ||
            slash == std::string::npos || !files.count(line.substr(slash)))
            continue;
        const std::size_t n = (end - first) / page;
        std::vector<std::uint64_t> entries(n);
        const auto bytes = static_cast<ssize_t>(n * sizeof(std::uint64_t));
        if (pread(pagemap, entries.data(), static_cast<std::size_t>(bytes), static_cast<off_t>(first / page * sizeof(std::uint64_t))) != bytes)
            continue;
        for (std::size_t k = 0; k < n;) {
            std::size_t j = k;
            while (j < n && fileContents(entries[j])) ++j;
            if (j > k) madvise(reinterpret_cast<void*>(first + k * page), (j - k) * page, MADV_DONTNEED);
            k = j + 1;
        }
    }
    close(pagemap);
}

// Takes the files out of the page cache, so that the next process to read them reads them from the disk.
// This process is the same program as the children, with the same libraries: first it lets go of its own
// pages of them, then the files' pages are dropped from the cache, once any not yet written are on the disk
// (the installation, a program just built). The kernel keeps the pages that other running processes have
// mapped: the C library's, for one, and those of the X server's libraries and fonts (a desktop has them in
// use too), for the three children alike. What the file system keeps of its folders and inodes stays cached
// too: dropping that takes root and the whole machine's caches.
void evictFromPageCache(const std::set<std::string>& files) {
    unmapOwnPagesOf(files);
    for (const auto& path : files) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;  // gone since (a temporary file of the program)
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        close(fd);
    }
}

// The bytes of the files that are in the page cache, and their size; nothing when this process cannot tell
// (the kernel shows which pages of a file are cached only to its owner, a process that could write it, or
// root).
std::optional<std::pair<double, double>> cachedBytes(const std::set<std::string>& files) {
    if (geteuid() != 0) return std::nullopt;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    double cached = 0, size = 0;
    std::vector<unsigned char> resident;
    for (const auto& path : files) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        void* map = MAP_FAILED;
        if (fstat(fd, &st) == 0 && st.st_size > 0)
            map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
        close(fd);
        if (map == MAP_FAILED) continue;
        const auto length = static_cast<std::size_t>(st.st_size);
        resident.assign((length + page - 1) / page, 0);
        if (mincore(map, length, resident.data()) == 0) {
            size += static_cast<double>(length);
            for (unsigned char r : resident) cached += (r & 1) ? static_cast<double>(page) : 0;
        }
        munmap(map, length);
    }
    return std::make_pair(cached, size);
}

// The union of the files the three children read (see listFilesRead), from one start of each, and this
// program's own file.
std::set<std::string> filesReadByChildren(FirstFrameRuns& runs, const std::string& display,
                                          const bench::Installation& inst) {
    static const bench::TempFolder lists("vantrel-files");
    const std::string listPath = lists.path() + "/files";
    std::filesystem::remove(listPath);
    if (timeChild({"--child=bare", runs.size}, nullptr, display, listPath) < 0 ||
        timeChild({"--child=text", runs.size}, nullptr, display, listPath) < 0)
        runs.failure = "the bare window did not start";
    else if (timeChild({"--child=program", ""}, &inst, display, listPath) < 0)
        runs.failure = "the program did not start";
    std::set<std::string> files{selfPath()};
    std::ifstream list(listPath);
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.insert(line);
    return files;
}

// The three children in turn, round after round, on the given display (none: offscreen). The bare windows
// take the size of the program's window measured offscreen; the program opens at that size on the X display too.
// Cold: before each child starts, the files that any of the three reads are taken out of the page cache.
void runFirstFrameRounds(FirstFrameRuns& runs, const std::string& display, bool cold = false,
                         int rounds = FirstFrameRounds) {
    const QSize s = mainWindowSize();
    runs.size = std::to_string(s.width()) + "x" + std::to_string(s.height());
    bench::Installation& inst = installation(bench::SampleDatabase);
    std::set<std::string> files;
    if (cold) files = filesReadByChildren(runs, display, inst);
    bench::Samples cached;  // bytes, not seconds
    double filesSize = 0;
    const auto start = [&](const std::vector<std::string>& args, const bench::Installation* in) {
        if (cold) {
            evictFromPageCache(files);
            if (const auto c = cachedBytes(files)) {
                cached.add(c->first);
                filesSize = c->second;
            }
        }
        return timeChild(args, in, display);
    };
    bench::Installation* large = cold ? nullptr : &installation(LargeLibrary);
    for (int k = 0; k < rounds && runs.failure.empty(); ++k) {
        const double bare = start({"--child=bare", runs.size}, nullptr);
        const double text = start({"--child=text", runs.size}, nullptr);
        const double program = start({"--child=program", ""}, &inst);
        const double programLarge = large ? start({"--child=program", ""}, large) : 0;
        if (bare < 0 || text < 0) runs.failure = "the bare window did not start";
        else if (program < 0 || programLarge < 0) runs.failure = "the program did not start";
        runs.bare.add(bare);
        runs.text.add(text);
        runs.program.add(program);
        if (large) runs.programLarge.add(programLarge);
    }
    if (filesSize > 0) {
        char text[96];
        std::snprintf(text, sizeof text, ", %.0f MB of the %.0f MB read still cached", cached.median() / 1e6,
                      filesSize / 1e6);
        runs.stayedCached = text;
    }
}

const FirstFrameRuns& firstFrameRuns() {
    static std::optional<FirstFrameRuns> runs;
    if (runs) return *runs;
    runs.emplace();
    runFirstFrameRounds(*runs, "");
    return *runs;
}

// The same rounds on an X display: an Xvfb of the benchmark's own, started for them and ended after them.
std::optional<FirstFrameRuns>& x11Runs() {
    static std::optional<FirstFrameRuns> runs;
    return runs;
}

const FirstFrameRuns& x11FirstFrameRuns() {
    auto& runs = x11Runs();
    if (runs) return *runs;
    runs.emplace();
    XServer server;
    if (!server.failure.empty()) {
        runs->failure = "no X display: " + server.failure;
        return *runs;
    }
    runFirstFrameRounds(*runs, server.display);
    if (!runs->failure.empty()) runs->failure += " on the X display";
    return *runs;
}

// The same rounds on an X display of their own, each child started cold: the files it reads are not in the
// page cache (as after a reboot, or once other work has pushed them out).
constexpr int ColdFirstFrameRounds = 15;

std::optional<FirstFrameRuns>& x11ColdRuns() {
    static std::optional<FirstFrameRuns> runs;
    return runs;
}

const FirstFrameRuns& x11ColdFirstFrameRuns() {
    auto& runs = x11ColdRuns();
    if (runs) return *runs;
    runs.emplace();
    XServer server;
    if (!server.failure.empty()) {
        runs->failure = "no X display: " + server.failure;
        return *runs;
    }
    runFirstFrameRounds(*runs, server.display, true, ColdFirstFrameRounds);
    if (!runs->failure.empty()) runs->failure += " on the X display";
    return *runs;
}

void reportFirstFrame(benchmark::State& state, const FirstFrameRuns& runs, const bench::Samples FirstFrameRuns::*which,
                      const std::string& label) {
    for (auto _ : state) {
    }
    if (!runs.failure.empty()) {
        state.SkipWithError(runs.failure.c_str());
        return;
    }
    (runs.*which).report(state);
    state.SetLabel(runs.size + label + runs.stayedCached);
}

void reportFirstFrame(benchmark::State& state, const bench::Samples FirstFrameRuns::*which, const std::string& label) {
    reportFirstFrame(state, firstFrameRuns(), which, label);
}

void BM_FirstFrameBareWindow(benchmark::State& state) { reportFirstFrame(state, &FirstFrameRuns::bare, ""); }
BENCHMARK(BM_FirstFrameBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameTextWindow(benchmark::State& state) {
    reportFirstFrame(state, &FirstFrameRuns::text, ", one line of text");
}
BENCHMARK(BM_FirstFrameTextWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string partsOf(int parts) { return ", " + bench::partsLabel(installation(parts).parts()); }

// The sample database and the large library: from the rounds; 10,000 parts: rounds of its own.
void BM_FirstFrameProgram(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    if (parts == bench::SampleDatabase || parts == LargeLibrary) {
        reportFirstFrame(state, parts == LargeLibrary ? &FirstFrameRuns::programLarge : &FirstFrameRuns::program,
                         partsOf(parts));
        return;
    }
    bench::Installation& inst = installation(parts);
    bench::Samples samples;
    for (auto _ : state) {
        const double t = timeChild({"--child=program", ""}, &inst);
        if (t < 0) state.SkipWithError("the program did not start");
        else samples.add(t);
    }
    samples.report(state);
    state.SetLabel(bench::partsLabel(inst.parts()));
}
BENCHMARK(BM_FirstFrameProgram)->Arg(bench::SampleDatabase)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameProgram)->Arg(LargeLibrary)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameProgram)->Arg(10000)->Iterations(FirstFrameRounds)->Unit(benchmark::kMillisecond);

void BM_FirstFrameBareWindowX11(benchmark::State& state) {
    reportFirstFrame(state, x11FirstFrameRuns(), &FirstFrameRuns::bare, ", X display");
}
BENCHMARK(BM_FirstFrameBareWindowX11)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameTextWindowX11(benchmark::State& state) {
    reportFirstFrame(state, x11FirstFrameRuns(), &FirstFrameRuns::text, ", one line of text, X display");
}
BENCHMARK(BM_FirstFrameTextWindowX11)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameProgramX11(benchmark::State& state) {
    const bool large = state.range(0) == LargeLibrary;
    reportFirstFrame(state, x11FirstFrameRuns(), large ? &FirstFrameRuns::programLarge : &FirstFrameRuns::program,
                     partsOf(static_cast<int>(state.range(0))) + ", X display");
}
BENCHMARK(BM_FirstFrameProgramX11)->Arg(bench::SampleDatabase)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameProgramX11)->Arg(LargeLibrary)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Enter in a gain box ----

// The chart's tab is not beside the stage boxes: the Table and Chart tabs share one page, so a user who wants
// to see what an Enter did to the chart presses Enter in the box and then clicks the Chart tab. The cases:
// - chart tab hidden: the Enter on the Table tab, to the repainted window (the chart is only marked);
// - then the Chart tab: the same Enter and the click on the Chart tab, to the chart painted with the new
//   figures (what the user waits for to see the chart);
// - chart on the screen: the Enter's keys sent straight to the box's widget while the Chart tab is shown (no
//   user can do this; it isolates one recalculation's chart update and repaint on a visible chart).

// The tab strip's bar, clicked as the user clicks it.
void clickTab(QtProgram& p, int tab) {
    auto* bar = p.view->widgetFor(p.form().SSTabMain)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

QWidget* chartViewport(QtProgram& p) {
    return static_cast<QAbstractScrollArea*>(p.view->widgetFor(p.form().MSChart1))->viewport();
}

enum class GainCase { ChartHidden, ThenChartTab, ChartOnScreen };

void enterInGainBox(benchmark::State& state, GainCase which) {
    QtProgram p(installation(bench::SampleDatabase));
    p.show();
    typeTwentyStages(p);
    form::MainForm& f = p.form();
    if (which == GainCase::ChartOnScreen) clickTab(p, 1);
    toTheFrame();
    form::TextBox& box = f.Text_Pgain(7);
    QWidget* widget = p.view->widgetFor(box);
    PaintWatch chartPaints(chartViewport(p));
    bench::Samples samples;
    int k = 0;
    bool chartPainted = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (which == GainCase::ThenChartTab) {
            clickTab(p, 0);
            toTheFrame();
        }
        if (box.isUsable()) box.setFocus();
        box.selectAll();
        box.userType(std::to_string(10 + (++k % 7)));
        toTheFrame();
        chartPaints.paints = 0;
        state.ResumeTiming();
        samples.start();
        QTest::keyClick(widget, Qt::Key_Return);
        toTheFrame();
        if (which == GainCase::ThenChartTab) {
            clickTab(p, 1);
            toTheFrame();
        }
        samples.stop();
        if (which != GainCase::ChartHidden) chartPainted = chartPainted && chartPaints.paints > 0;
    }
    if (!chartPainted) state.SkipWithError("the chart was not repainted within the measured time");
    samples.report(state);
}

void BM_EnterInGainBoxChartHidden(benchmark::State& state) { enterInGainBox(state, GainCase::ChartHidden); }
BENCHMARK(BM_EnterInGainBoxChartHidden)->Unit(benchmark::kMillisecond);

void BM_EnterInGainBoxThenChartTab(benchmark::State& state) { enterInGainBox(state, GainCase::ThenChartTab); }
BENCHMARK(BM_EnterInGainBoxThenChartTab)->Unit(benchmark::kMillisecond);

void BM_EnterInGainBoxChartOnScreen(benchmark::State& state) { enterInGainBox(state, GainCase::ChartOnScreen); }
BENCHMARK(BM_EnterInGainBoxChartOnScreen)->Unit(benchmark::kMillisecond);

// The baseline: one full repaint of the same window with the same 20 stages.
void BM_RepaintMainWindow(benchmark::State& state) {
    QtProgram p(installation(bench::SampleDatabase));
    p.show();
    typeTwentyStages(p);
    toTheFrame();
    bench::Samples samples;
    for (auto _ : state) {
        samples.start();
        p.window()->repaint();
        samples.stop();
    }
    samples.report(state);
}
BENCHMARK(BM_RepaintMainWindow)->Unit(benchmark::kMillisecond);

// ---- opening a chain file, switching the mode ----

struct ChainFiles {
    std::string txA, txB, rx;  // two transmit chains, one receive chain
};

// Chains of 20 database parts, saved once per installation.
const ChainFiles& chainFiles(int parts) {
    static std::map<int, ChainFiles> made;
    auto it = made.find(parts);
    if (it != made.end()) return it->second;
    bench::Installation& inst = installation(parts);
    const std::string dir = inst.userFolder();
    ChainFiles files{dir + "/bench_tx_a.sgc", dir + "/bench_tx_b.sgc", dir + "/bench_rx.sgc"};
    const struct {
        const std::string& path;
        int offset;
        bool rx;
    } chains[] = {{files.txA, 0, false}, {files.txB, 500, false}, {files.rx, 1000, true}};
    for (const auto& c : chains) {
        QtProgram p(inst);
        if (c.rx) p.form().ModeControl.userClick();
        pickTwentyParts(p, c.offset, parts);
        p.program->chainFile().writeSignalChainFile(c.path);
    }
    return made[parts] = files;
}

// File > Open of the given chain file, timed when samples are given, until the view has settled.
void openChain(QtProgram& p, const std::string& path, bench::Samples* samples = nullptr) {
    p.dialogs.nextPath = path;
    if (samples) samples->start();
    p.form().file_open_stages.userClick();
    toTheFrame();
    if (samples) samples->stop();
}

bool chainOpened(QtProgram& p) { return p.form().Combo_part(19).text().rfind("DEMO-GEN-", 0) == 0; }

// Opening a chain file in a program that already shows a 20-stage chain. The first open after start-up also
// grows the window from 10 to 20 stages and shows stages 11-20 for the first time: it is measured on its own
// (BM_OpenChainFileFirst).
void BM_OpenChainFile(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const ChainFiles& files = chainFiles(parts);
    QtProgram p(installation(parts));
    p.show();
    openChain(p, files.txB);
    bench::Samples samples;
    int k = 0;
    for (auto _ : state) openChain(p, (k++ % 2) ? files.txB : files.txA, &samples);
    if (!chainOpened(p)) state.SkipWithError("the chain was not opened");
    samples.report(state);
    state.SetLabel(bench::partsLabel(installation(parts).parts()) + ", 20 stages");
}
BENCHMARK(BM_OpenChainFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first open of a 20-stage chain file in a program just started (10 stages shown, and the widgets of the
// others made in the time after the first frame), each iteration in a program of its own.
void BM_OpenChainFileFirst(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const ChainFiles& files = chainFiles(parts);
    bench::Samples samples;
    for (auto _ : state) {
        QtProgram p(installation(parts));
        p.show();
        openChain(p, files.txA, &samples);
        if (!chainOpened(p)) state.SkipWithError("the chain was not opened");
    }
    samples.report(state);
    state.SetLabel(bench::partsLabel(installation(parts).parts()) + ", 20 stages, first open");
}
BENCHMARK(BM_OpenChainFileFirst)->Arg(10000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TxRxSwitch(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const ChainFiles& files = chainFiles(parts);
    QtProgram p(installation(parts));
    p.show();
    form::MainForm& f = p.form();
    // Twenty database parts in each mode.
    openChain(p, files.txA);
    f.ModeControl.userClick();
    openChain(p, files.rx);
    bench::Samples samples;
    for (auto _ : state) {
        samples.start();
        f.ModeControl.userClick();
        toTheFrame();
        samples.stop();
    }
    if (!chainOpened(p)) {
        std::fprintf(stderr, "stage 20: %s; last message: %s\n", f.Combo_part(19).text().c_str(), p.dialogs.lastMessage.c_str());
        state.SkipWithError("the mode's chain did not come back");
    }
    samples.report(state);
    state.SetLabel(bench::partsLabel(installation(parts).parts()) + ", 20 stages in each mode");
}
BENCHMARK(BM_TxRxSwitch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first switch to receive mode after start-up, each iteration in a program of its own (its window shown
// and the time after its first frame passed, as a user's first action comes), and a later switch to receive
// mode in the same program (back to transmit, then to receive again), both to the frame.
void BM_TxRxSwitchFirst(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    bench::Samples first, later;
    for (auto _ : state) {
        // The modes' chains of earlier programs in the installation are not this start's: each switch shows
        // the empty chain of a program just started.
        std::error_code ec;
        for (const auto& file : std::filesystem::directory_iterator(installation(parts).userFolder(), ec))
            if (file.path().extension() == ".sgc" && file.path().filename().string().rfind("bench_", 0) != 0)
                std::filesystem::remove(file.path(), ec);
        QtProgram p(installation(parts));
        p.show();
        form::MainForm& f = p.form();
        first.start();
        f.ModeControl.userClick();
        toTheFrame();
        first.stop();
        f.ModeControl.userClick();
        toTheFrame();
        later.start();
        f.ModeControl.userClick();
        toTheFrame();
        later.stop();
        if (p.program->chain().TxRxMode != "Rx" || f.Combo_part(0).listCount() < 3)
            state.SkipWithError("the mode was not switched");
    }
    first.report(state);
    state.counters["later_ms"] = later.median() * 1e3;
    state.SetLabel(bench::partsLabel(installation(parts).parts()) + ", first switch to receive after start-up");
}
BENCHMARK(BM_TxRxSwitchFirst)->Arg(10000)->Arg(LargeLibrary)->Iterations(5)->Unit(benchmark::kMillisecond);

// Last, so that the files these rounds take out of the page cache do not slow the benchmarks above.
void BM_FirstFrameBareWindowX11Cold(benchmark::State& state) {
    reportFirstFrame(state, x11ColdFirstFrameRuns(), &FirstFrameRuns::bare, ", X display, cold");
}
BENCHMARK(BM_FirstFrameBareWindowX11Cold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameTextWindowX11Cold(benchmark::State& state) {
    reportFirstFrame(state, x11ColdFirstFrameRuns(), &FirstFrameRuns::text, ", one line of text, X display, cold");
}
BENCHMARK(BM_FirstFrameTextWindowX11Cold)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FirstFrameProgramX11Cold(benchmark::State& state) {
    reportFirstFrame(state, x11ColdFirstFrameRuns(), &FirstFrameRuns::program,
                     partsOf(bench::SampleDatabase) + ", X display, cold");
}
BENCHMARK(BM_FirstFrameProgramX11Cold)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the interactions on an X display ----

// The benchmarks of user actions; on an X display they run in a child of their own (see x11Interactions).
constexpr const char* InteractionBenchmarks = "BM_EnterInGainBox|BM_RepaintMainWindow|BM_OpenChainFile|BM_TxRxSwitch";

struct InteractionFigures {
    std::map<std::string, std::pair<double, double>> byName;  // median, later median (seconds; 0: none)
    std::string failure;
};

// Writes the figures of a run (for the parent of an X display child): name, median and later median.
void writeFigures(const bench::RunCollector& runs, const std::string& path) {
    std::ofstream out(path);
    for (const auto& [name, figure] : runs.figures()) {
        const auto median = figure.counters.find("median_ms"), later = figure.counters.find("later_ms");
        const auto text = [](double v) {
            char buf[32];
            return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
        };
        out << name << '\t' << text(median != figure.counters.end() ? median->second / 1e3 : figure.seconds) << '\t'
            << text(later != figure.counters.end() ? later->second / 1e3 : 0.0) << '\n';
    }
}

// The interaction benchmarks run again in a child on an X display of their own (an Xvfb): the same actions,
// each timed until its frame is on that display. `args`: the options of this run to pass on.
const InteractionFigures& x11Interactions(const std::vector<std::string>& args) {
    static std::optional<InteractionFigures> figures;
    if (figures) return *figures;
    figures.emplace();
    XServer server;
    if (!server.failure.empty()) {
        figures->failure = "no X display: " + server.failure;
        return *figures;
    }
    static const bench::TempFolder folder("vantrel-x11-figures");
    const std::string path = folder.path() + "/figures";
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("DISPLAY=", 0) == 0 || v.rfind("XDG_RUNTIME_DIR=", 0) == 0)
            continue;
        envText.push_back(v);
    }
    for (auto& v : childScreenEnvironment(server.display)) envText.push_back(std::move(v));
    std::vector<std::string> all = {selfPath(), std::string("--benchmark_filter=") + InteractionBenchmarks,
                                    "--figures-to=" + path};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> envp, argv;
    for (auto& v : envText) envp.push_back(v.data());
    envp.push_back(nullptr);
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, all[0].c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        figures->failure = "the benchmarks did not run on the X display";
        return *figures;
    }
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto a = line.find('\t'), b = line.rfind('\t');
        if (a == std::string::npos || b == a) continue;
        double median = 0, later = 0;
        std::from_chars(line.data() + a + 1, line.data() + b, median);
        std::from_chars(line.data() + b + 1, line.data() + line.size(), later);
        figures->byName[line.substr(0, a)] = {median, later};
    }
    return *figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int k = 1; k < argc; ++k)
        if (std::strncmp(argv[k], "--child=", 8) == 0)
            return runChild(argv[k] + 8, k + 1 < argc ? argv[k + 1] : "");
    // --figures-to=<file>: a child on an X display, which writes its figures there for its parent. The
    // options passed on to such a child: the time per benchmark.
    std::string figuresTo;
    std::vector<std::string> passedOn;
    int kept = 1;
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--figures-to=", 13) == 0) {
            figuresTo = argv[k] + 13;
            continue;
        }
        if (std::strncmp(argv[k], "--benchmark_min_time=", 21) == 0) passedOn.emplace_back(argv[k]);
        argv[kept++] = argv[k];
    }
    argc = kept;
    QApplication app(argc, argv);
    QApplication::setStyle(qtview::createApplicationStyle());
    form::setNumberLocale({'.'});
    auto runs = bench::runBenchmarks(argc, argv);
    if (!figuresTo.empty()) {
        writeFigures(*runs, figuresTo);
        return 0;
    }
    const auto med = [&](const std::string& name) { return runs->seconds(name, true); };
    const auto later = [&](const std::string& name) -> std::optional<double> {
        const auto* f = runs->find(name);
        if (!f || !f->counters.count("later_ms")) return std::nullopt;
        return f->counters.at("later_ms") / 1e3;
    };
    const auto times = [](std::optional<double> v, double k) -> std::optional<double> {
        if (!v) return std::nullopt;
        return *v * k;
    };
    const auto bare = med("BM_FirstFrameBareWindow/iterations:1");
    const auto repaint = med("BM_RepaintMainWindow");
    const std::string sample = "BM_FirstFrameProgram/" + std::to_string(bench::SampleDatabase) + "/iterations:1";
    const std::string large = "BM_FirstFrameProgram/" + std::to_string(LargeLibrary) + "/iterations:1";
    const std::string sampleX11 = "BM_FirstFrameProgramX11/" + std::to_string(bench::SampleDatabase) + "/iterations:1";
    const std::string largeX11 = "BM_FirstFrameProgramX11/" + std::to_string(LargeLibrary) + "/iterations:1";
    const std::string sampleParts = bench::partsLabel(installation(bench::SampleDatabase).parts());
    // On the X display: nothing when it could not be had, with the reason on the line.
    const auto& x11 = x11Runs();
    const bool x11Failed = x11 && !x11->failure.empty();
    const auto medX11 = [&](const std::string& name) { return x11Failed ? std::nullopt : med(name); };
    const auto bareX11 = medX11("BM_FirstFrameBareWindowX11/iterations:1");
    const auto programX11 = medX11(sampleX11);
    const auto largeProgramX11 = medX11(largeX11);
    const std::string x11Line = "start-up to the first frame on an X display (Xvfb), sample database" +
                                (x11Failed ? " (" + x11->failure + ")" : std::string());
    // The same, cold.
    const auto& cold = x11ColdRuns();
    const bool coldFailed = cold && !cold->failure.empty();
    const auto medCold = [&](const char* name) { return coldFailed ? std::nullopt : med(name); };
    const auto bareCold = medCold("BM_FirstFrameBareWindowX11Cold/iterations:1");
    const auto programCold = medCold("BM_FirstFrameProgramX11Cold/iterations:1");
    const std::string coldLine =
        "start-up to the first frame on an X display, cold (its files out of the page cache), sample database" +
        (coldFailed ? " (" + cold->failure + ")" : std::string());
    // Every interaction again, to the frame on an X display, in a child of its own.
    std::vector<std::string> interactionArgs = passedOn;
    const bool anyInteraction = runs->find("BM_RepaintMainWindow") || runs->find("BM_OpenChainFile/10000") ||
                                runs->find("BM_TxRxSwitch/10000") ||
                                runs->find("BM_TxRxSwitchFirst/10000/iterations:5");
    const InteractionFigures* onX = anyInteraction ? &x11Interactions(interactionArgs) : nullptr;
    const auto x = [&](const std::string& name, bool laterFigure = false) -> std::optional<double> {
        if (!onX || !onX->failure.empty()) return std::nullopt;
        const auto it = onX->byName.find(name);
        if (it == onX->byName.end()) return std::nullopt;
        const double v = laterFigure ? it->second.second : it->second.first;
        if (v <= 0) return std::nullopt;
        return v;
    };
    const std::string onXText =
        "  the same to the frame on an X display" + (onX && !onX->failure.empty() ? " (" + onX->failure + ")" : "");
    const std::string firstSwitch10k = "BM_TxRxSwitchFirst/10000/iterations:5";
    const std::string firstSwitchLarge = "BM_TxRxSwitchFirst/" + std::to_string(LargeLibrary) + "/iterations:5";
    const std::string largeParts = bench::partsLabel(installation(LargeLibrary).parts());
    const std::string parts10k = bench::partsLabel(installation(10000).parts());
    bench::printSummary(
        "The program with its Qt view, offscreen unless said (medians)",
        {{"start-up to the first frame, sample database (" + sampleParts + ")", med(sample), times(bare, 1.5),
          "a bare window of the same size", bare, "(goal: within 1.5)"},
         {"  the same against the floor for text", med(sample), std::nullopt, "that window with one line of text",
          med("BM_FirstFrameTextWindow/iterations:1"), "(any text: font database and a font)"},
         {x11Line, programX11, times(bareX11, 1.5), "a bare window of the same size, same display", bareX11,
          "(goal: within 1.5)"},
         {"  the same against the floor for text", programX11, std::nullopt, "that window with one line of text",
          medX11("BM_FirstFrameTextWindowX11/iterations:1"), "(any text: font database and a font)"},
         {coldLine, programCold, times(bareCold, 1.5), "a bare window of the same size, same display, cold", bareCold,
          "(goal: within 1.5)"},
         {"  the same against the floor for text", programCold, std::nullopt, "that window with one line of text, cold",
          medCold("BM_FirstFrameTextWindowX11Cold/iterations:1"), "(any text: font database and a font)"},
         {"start-up to the first frame, " + parts10k, med("BM_FirstFrameProgram/10000/iterations:15"), 1.0,
          "the sample database", med(sample), ""},
         {"start-up to the first frame, " + largeParts, med(large), times(med(sample), 1.5), "the sample database",
          med(sample), "(goal: within 1.5)"},
         {"  the same on the X display", largeProgramX11, times(programX11, 1.5), "the sample database, same display",
          programX11, "(goal: within 1.5)"},
         {"Enter in a gain box to the repaint, chart tab hidden", med("BM_EnterInGainBoxChartHidden"), 0.004,
          "one full repaint of the window", repaint, ""},
         {onXText, x("BM_EnterInGainBoxChartHidden"), 0.004, "", std::nullopt, ""},
         {"Enter in a gain box, then the Chart tab, to the chart painted", med("BM_EnterInGainBoxThenChartTab"),
          0.016, "one full repaint of the window", repaint, ""},
         {onXText, x("BM_EnterInGainBoxThenChartTab"), 0.016, "", std::nullopt, ""},
         {"  the same Enter with the chart on the screen (keys to the hidden box)",
          med("BM_EnterInGainBoxChartOnScreen"), 0.016, "one full repaint of the window", repaint, ""},
         {onXText, x("BM_EnterInGainBoxChartOnScreen"), 0.016, "one full repaint of the window, same display",
          x("BM_RepaintMainWindow"), ""},
         {"open a 20-stage chain file, " + parts10k, med("BM_OpenChainFile/10000"), 0.030, "the same at 1,000 parts",
          med("BM_OpenChainFile/1000"), "(10x the parts)"},
         {onXText, x("BM_OpenChainFile/10000"), 0.030, "the same at 1,000 parts, same display",
          x("BM_OpenChainFile/1000"), "(10x the parts)"},
         {"first open of a 20-stage chain after start-up (window grows to 20 stages), " + parts10k,
          med("BM_OpenChainFileFirst/10000/iterations:5"), std::nullopt, "a later open", med("BM_OpenChainFile/10000"),
          ""},
         {onXText, x("BM_OpenChainFileFirst/10000/iterations:5"), times(x("BM_OpenChainFile/10000"), 1.5),
          "a later open, same display", x("BM_OpenChainFile/10000"), "(goal: within 1.5)"},
         {"Tx/Rx switch, 20 stages each, " + parts10k, med("BM_TxRxSwitch/10000"), 0.030, "the same at 1,000 parts",
          med("BM_TxRxSwitch/1000"), "(10x the parts)"},
         {onXText, x("BM_TxRxSwitch/10000"), 0.030, "the same at 1,000 parts, same display", x("BM_TxRxSwitch/1000"),
          "(10x the parts)"},
         {"first switch to receive after start-up, " + parts10k, med(firstSwitch10k), std::nullopt,
          "a later switch to receive, same program", later(firstSwitch10k), ""},
         {onXText, x(firstSwitch10k), std::nullopt, "a later switch to receive, same display",
          x(firstSwitch10k, true), ""},
         {"first switch to receive after start-up, " + largeParts, med(firstSwitchLarge),
          times(later(firstSwitchLarge), 1.5), "a later switch to receive, same program", later(firstSwitchLarge),
          "(goal: within 1.5)"},
         {onXText, x(firstSwitchLarge), times(x(firstSwitchLarge, true), 1.5),
          "a later switch to receive, same display", x(firstSwitchLarge, true), "(goal: within 1.5)"}});
    return 0;
}
