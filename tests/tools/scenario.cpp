// Scenario driver: runs plain-text user stories against the headless program.
//
//   vantrel_scenario <file.txt>...
//
// Each file runs in a fresh program, with scripted dialogs, the "." number locale and temporary HOME and XDG
// folders (with the sample parts database in the shared data folder). One action per line; `#` at the start
// of a line, or after a blank outside quotes, starts a comment; (<i>) is the 0-based index of a control array
// element and is left out for single controls; a text may be "quoted" (with \" \\ \r \n \t escapes).
//
//   type <Control>(<i>) <text>      focus, select all, type (an empty text deletes the selected text)
//   key <Control>(<i>) Enter|Escape the key in the control (focused first if it is not)
//   focus <Control>(<i>)            move the focus there (a refused move is no failure)
//   click <Control>(<i>)            a click on a label, picture, button or menu item; into a box: focus
//   pick <Control>(<i>) <item>      focus the combo and pick the item with that text
//   answer <caption|text|path>      queues the answer of the next dialog that asks ("Cancel" cancels an
//                                   input box, file or printer dialog)
//   expect <Control>(<i>) <text>    text of a box or combo, caption of a label, frame, button or form
//                                   (the main window's: expect frmMain <caption>)
//   expect-back <Control>(<i>) <0xBBGGRR>   background colour
//   expect-fore <Control>(<i>) <0xBBGGRR>   text colour
//   expect-enabled <Control>(<i>) true|false
//   expect-visible <Control>(<i>) true|false
//   expect-index <Control>(<i>) <n>  list position of a combo (-1: no selection)
//   expect-focus <Control>(<i>)     the control has the focus
//   expect-message <text>           the next message box shown (every message box must be expected)
//   show <Control>(<i>)             prints the control's state
//   input <text> [<text2>]          queues the answer of the next input dialog: the text(s) typed into its
//                                   box(es), then OK; `input Cancel` presses Cancel
//   close                           the user closes the main window with its close box
//   expect-ended true|false         the program has ended (closed, File > Exit)
//
// Files: a path is relative to the temporary HOME (the user data folder is Documents/Tessoral/Vantrel); in
// an answer, a text that starts with ~/ names a file there; in expect-message, ~/ stands for the HOME.
//   remove <path>                   removes the file or folder (with its content)
//   make-folder <path>              creates the folder (and those above it)
//   make-file <path>                puts an empty plain file where the path was (a folder goes first)
//   make-read-only <path>           clears the file's write bits (the program's read-only attribute)
//   file-size-limit <bytes>|none    a process file-size limit: longer writes fail, as on a full disk
//   expect-exists <path> true|false
//   expect-file <path> <text>       the file's first line
//
// Exit status 0 when every file passes; otherwise 1 after printing file:line of the first failure of each
// failing file (a failed expect, an unexpected or unanswered dialog, an error that escaped a handler).
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/dialogs.h"
#include "form/locale.h"
#include "form/runtimeerror.h"
#include "form/windowhost.h"
#include "mainwindow/program.h"
#include "stageeditor/inputdialog.h"

namespace fs = std::filesystem;
using namespace vantrel;

namespace {

struct Failure {
    int line = 0;
    std::string message;
};

// Temporary HOME with the XDG folders the program expects; removed when the run ends.
class TempHome {
public:
    TempHome() {
        std::string templ = (fs::temp_directory_path() / "vantrel-scenario-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary folder");
        root_ = templ;
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "share").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        const fs::path shared = root_ / "share" / "Tessoral" / "Vantrel";
        fs::create_directories(shared);
        fs::create_directories(root_ / "config");
        fs::create_directories(root_ / "Documents" / "Tessoral" / "Vantrel");
#ifdef VANTREL_SAMPLE_DB
        if (fs::exists(VANTREL_SAMPLE_DB)) fs::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
#endif
    }
    ~TempHome() {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

private:
    fs::path root_;
};

std::optional<form::MsgBoxResult> buttonOf(const std::string& caption) {
    using R = form::MsgBoxResult;
    for (R r : {R::OK, R::Cancel, R::Abort, R::Retry, R::Ignore, R::Yes, R::No})
        if (form::buttonCaption(r) == caption) return r;
    return std::nullopt;
}

bool offers(form::MsgBoxButtons buttons, form::MsgBoxResult r) {
    using B = form::MsgBoxButtons;
    using R = form::MsgBoxResult;
    switch (buttons) {
        case B::OKOnly:
            return r == R::OK;
        case B::OKCancel:
            return r == R::OK || r == R::Cancel;
        case B::AbortRetryIgnore:
            return r == R::Abort || r == R::Retry || r == R::Ignore;
        case B::YesNoCancel:
            return r == R::Yes || r == R::No || r == R::Cancel;
        case B::YesNo:
            return r == R::Yes || r == R::No;
        case B::RetryCancel:
            return r == R::Retry || r == R::Cancel;
    }
    return false;
}

// Dialogs answered from the script; every message box is recorded for expect-message.
class ScenarioDialogs : public form::Dialogs {
public:
    std::deque<std::string> answers;
    std::deque<std::string> messages;       // shown, not yet expected
    std::optional<std::string> unexpected;  // the first dialog the script did not answer

    form::MsgBoxResult msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon,
                              const std::string&) override {
        messages.push_back(text);
        if (!answers.empty()) {
            if (auto r = buttonOf(answers.front()); r && offers(buttons, *r)) {
                answers.pop_front();
                return *r;
            }
        }
        if (buttons == form::MsgBoxButtons::OKOnly) return form::MsgBoxResult::OK;
        note("unanswered message box: " + text);
        return offers(buttons, form::MsgBoxResult::Cancel) ? form::MsgBoxResult::Cancel
                                                           : form::MsgBoxResult::No;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&,
                                        const std::string&) override {
        return textAnswer("input box: " + prompt);
    }
    std::optional<std::string> openFile(const form::FileDialogRequest& r) override {
        return textAnswer("open dialog: " + r.title);
    }
    std::optional<std::string> saveFile(const form::FileDialogRequest& r) override {
        return textAnswer("save dialog: " + r.title);
    }
    bool choosePrinter(form::PrinterRequest& request) override {
        auto a = textAnswer("printer dialog");
        if (!a) return false;
        request.outputFile = *a;
        return true;
    }

private:
    void note(const std::string& what) {
        if (!unexpected) unexpected = what;
    }
    std::optional<std::string> textAnswer(const std::string& what) {
        if (answers.empty()) {
            note("unanswered " + what);
            return std::nullopt;
        }
        std::string a = answers.front();
        answers.pop_front();
        if (a == "Cancel") return std::nullopt;
        return a;
    }
};

// The program's other windows: the input dialog plays the queued answers; any other modal window, or an
// input dialog nobody answered, is a failure of the script.
class ScenarioWindowHost : public form::WindowHost {
public:
    std::deque<std::vector<std::string>> inputs;  // texts of the boxes, or {"Cancel"}
    std::optional<std::string> unexpected;

    void showModal(form::Form& window, form::Form*) override {
        window.load();
        window.setVisible(true);
        auto* dialog = dynamic_cast<stageeditor::Input_Dialog*>(&window);
        if (!dialog || inputs.empty()) {
            note("unanswered window: " + window.name());
            if (dialog) dialog->Cmd_Cancel.userClick();
            if (window.visible()) window.unload();
            return;
        }
        const std::vector<std::string> texts = inputs.front();
        inputs.pop_front();
        if (texts.size() == 1 && texts[0] == "Cancel") {
            dialog->Cmd_Cancel.userClick();
        } else {
            form::TextBox* boxes[] = {&dialog->Text_input, &dialog->Text_input2};
            for (std::size_t k = 0; k < texts.size() && k < 2; ++k) boxes[k]->setText(texts[k]);
            dialog->Cmd_OK.userClick();
        }
        if (window.visible()) {
            note("the input dialog refused its answer");
            dialog->Cmd_Cancel.userClick();
            if (window.visible()) window.unload();
        }
    }
    void showModeless(form::Form& window, form::Form*) override {
        window.load();
        window.setVisible(true);
    }

private:
    void note(const std::string& what) {
        if (!unexpected) unexpected = what;
    }
};

// The rest of the desktop: no scenario prints or has a document opened (the export says no application
// opens it), and the program's end is the shell's to note.
class ScenarioDesktop : public mainwindow::WindowPrinter,
                        public charts::FileOpener,
                        public mainwindow::ProcessEnd {
public:
    void printWindow(const form::Form&, const form::PrinterRequest&) override {}
    bool openDocument(const std::string&, std::string&) override { return false; }
    void endProcess() override {}
};

// A file-size limit for the run (SIGXFSZ ignored, so a longer write fails); lifted when the run ends.
class FileSizeLimit {
public:
    ~FileSizeLimit() { set(std::nullopt); }
    void set(std::optional<rlim_t> bytes) {
        if (!saved_) {
            rlimit r{};
            if (::getrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("no file-size limit to set");
            saved_ = r;
            std::signal(SIGXFSZ, SIG_IGN);
        }
        rlimit r = *saved_;
        if (bytes) r.rlim_cur = std::min(*bytes, r.rlim_max);
        if (::setrlimit(RLIMIT_FSIZE, &r) != 0) throw std::runtime_error("cannot set the file-size limit");
    }

private:
    std::optional<rlimit> saved_;
};

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The argument text: quoted with escapes, or plain up to a comment.
std::string argumentText(const std::string& rest) {
    std::string s = trim(rest);
    if (s.empty() || s[0] != '"') {
        for (std::size_t k = 1; k < s.size(); ++k)
            if (s[k] == '#' && (s[k - 1] == ' ' || s[k - 1] == '\t')) return trim(s.substr(0, k));
        return s;
    }
    std::string out;
    std::size_t k = 1;
    for (; k < s.size() && s[k] != '"'; ++k) {
        if (s[k] == '\\' && k + 1 < s.size()) {
            char c = s[++k];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
        } else {
            out += s[k];
        }
    }
    if (k >= s.size()) throw std::runtime_error("unterminated quoted text");
    std::string after = trim(s.substr(k + 1));
    if (!after.empty() && after[0] != '#') throw std::runtime_error("text after the closing quote");
    return out;
}

// Several texts, each quoted or a word without blanks (a comment ends the list).
std::vector<std::string> argumentTexts(const std::string& rest) {
    std::vector<std::string> out;
    std::string s = trim(rest);
    while (!s.empty() && s[0] != '#') {
        if (s[0] == '"') {
            std::size_t k = 1;
            while (k < s.size() && s[k] != '"') k += s[k] == '\\' ? 2 : 1;
            if (k >= s.size()) throw std::runtime_error("unterminated quoted text");
            out.push_back(argumentText(s.substr(0, k + 1)));
            s = trim(s.substr(k + 1));
        } else {
            const std::size_t end = s.find_first_of(" \t");
            out.push_back(s.substr(0, end));
            s = end == std::string::npos ? std::string() : trim(s.substr(end));
        }
    }
    return out;
}

std::string hexColor(form::Color c) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, c, 16);
    std::string digits(buf, r.ptr);
    for (char& ch : digits) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::size_t width = form::isSystemColor(c) ? 8 : 6;
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return "0x" + digits;
}

std::string textOf(const form::Control& c) {
    using form::ControlKind;
    switch (c.kind()) {
        case ControlKind::TextBox:
            return static_cast<const form::TextBox&>(c).text();
        case ControlKind::ComboBox:
            return static_cast<const form::ComboBox&>(c).text();
        case ControlKind::Label:
            return static_cast<const form::Label&>(c).caption();
        case ControlKind::Frame:
            return static_cast<const form::Frame&>(c).caption();
        case ControlKind::CommandButton:
            return static_cast<const form::CommandButton&>(c).caption();
        case ControlKind::MenuItem:
            return static_cast<const form::MenuItem&>(c).caption();
        case ControlKind::Form:
            return static_cast<const form::Form&>(c).caption();
        case ControlKind::PictureBox:
        case ControlKind::Image:
            return static_cast<const form::PictureBox&>(c).picture();
        default:
            throw std::runtime_error(c.qualifiedName() + " has no text");
    }
}

class ScenarioRun {
public:
    ScenarioRun(std::string file, const std::string& programFolder, fs::path home)
        : file_(std::move(file)), home_(std::move(home)) {
        mainwindow::ProgramEnvironment env;
        env.programFolder = programFolder;
        program_ = std::make_unique<mainwindow::Program>(
            dialogs_, mainwindow::ProgramDesktop{windows_, desktop_, desktop_, desktop_}, env);
    }

    std::optional<Failure> run() {
        std::ifstream in(file_);
        if (!in) return Failure{0, "cannot read the file"};
        if (auto f = guarded(0, [&] { program_->start(); })) return f;
        if (auto f = checkDialogs(0)) return f;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string s = trim(line);
            if (s.empty() || s[0] == '#') continue;
            if (auto f = guarded(number, [&] { command(number, s); })) return f;
            if (failure_) return failure_;
            if (auto f = checkDialogs(number)) return f;
        }
        if (!dialogs_.messages.empty())
            return Failure{lastAction_, "message box not expected: " + dialogs_.messages.front()};
        if (!dialogs_.answers.empty())
            return Failure{number, "answer never asked for: " + dialogs_.answers.front()};
        if (!windows_.inputs.empty()) return Failure{number, "input never asked for"};
        return std::nullopt;
    }

private:
    template <class F>
    std::optional<Failure> guarded(int line, F f) {
        try {
            f();
        } catch (const form::RuntimeError& e) {
            return Failure{line,
                           "run-time error " + std::to_string(e.number()) + " escaped: " + e.description()};
        } catch (const std::exception& e) {
            return Failure{line, e.what()};
        }
        return std::nullopt;
    }

    std::optional<Failure> checkDialogs(int line) {
        if (dialogs_.unexpected) return Failure{line, *dialogs_.unexpected};
        if (windows_.unexpected) return Failure{line, *windows_.unexpected};
        return std::nullopt;
    }

    void fail(int line, std::string message) {
        if (!failure_) failure_ = Failure{line, std::move(message)};
    }

    // "Name(i)" at the start of rest; rest keeps what follows.
    form::Control& control(std::string& rest) {
        rest = trim(rest);
        std::size_t end = rest.find_first_of(" \t");
        std::string ref = rest.substr(0, end);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
        std::string name = ref;
        int index = -1;
        if (std::size_t open = ref.find('('); open != std::string::npos) {
            if (ref.back() != ')') throw std::runtime_error("bad control reference: " + ref);
            name = ref.substr(0, open);
            const std::string digits = ref.substr(open + 1, ref.size() - open - 2);
            auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            if (ec != std::errc() || p != digits.data() + digits.size())
                throw std::runtime_error("bad control index: " + ref);
        }
        form::MainForm& main = program_->mainForm();
        if (name == main.name() && index < 0) return main;  // the main window itself (its caption)
        form::Control* c = main.find(name, index);
        if (!c) throw std::runtime_error("no control " + ref);
        return *c;
    }

    // A user's focus move into c; false (with a failure) when it cannot happen.
    bool focusInto(int line, form::Control& c) {
        if (c.hasFocus()) return true;
        try {
            if (!program_->mainForm().moveFocus(c)) {
                fail(line, "the focus did not move to " + c.qualifiedName());
                return false;
            }
        } catch (const form::RuntimeError&) {
            fail(line, c.qualifiedName() + " cannot take the focus");
            return false;
        }
        return true;
    }

    void typeInto(int line, form::Control& c, const std::string& text) {
        if (!focusInto(line, c)) return;
        if (c.kind() == form::ControlKind::TextBox) {
            auto& box = static_cast<form::TextBox&>(c);
            box.selectAll();
            if (text.empty()) box.userKey(form::vbKeyBack);
            box.userType(text);
        } else if (c.kind() == form::ControlKind::ComboBox) {
            auto& combo = static_cast<form::ComboBox&>(c);
            // The first key replaces the whole (selected) text; the rest are appended.
            if (text.empty()) {
                combo.userEdit("");
                return;
            }
            std::size_t n = 1;
            while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
            int key = static_cast<unsigned char>(text[0]) < 0x80 ? text[0] : 0x100;
            if (combo.onKeyPress) combo.onKeyPress(key);
            if (key != 0) combo.userEdit(text.substr(0, n));
            combo.userType(text.substr(n));
        } else {
            fail(line, c.qualifiedName() + " takes no typing");
        }
    }

    void command(int line, const std::string& s) {
        std::size_t sp = s.find_first_of(" \t");
        const std::string verb = s.substr(0, sp);
        std::string rest = sp == std::string::npos ? std::string() : s.substr(sp);
        const bool isExpect = verb.rfind("expect", 0) == 0 || verb == "show" || verb == "answer" ||
                              verb == "input";
        if (!isExpect) {
            if (!dialogs_.messages.empty()) {
                fail(lastAction_, "message box not expected: " + dialogs_.messages.front());
                return;
            }
            lastAction_ = line;
        }

        if (verb == "answer") {
            std::string a = argumentText(rest);
            if (a.rfind("~/", 0) == 0) a = (home_ / a.substr(2)).string();
            dialogs_.answers.push_back(a);
        } else if (verb == "input") {
            std::vector<std::string> texts = argumentTexts(rest);
            if (texts.empty() || texts.size() > 2) return fail(line, "input takes one or two texts");
            windows_.inputs.push_back(std::move(texts));
        } else if (verb == "close") {
            program_->mainForm().userClose();
        } else if (verb == "expect-ended") {
            const std::string want = argumentText(rest);
            if (want != "true" && want != "false") return fail(line, "expect-ended takes true or false");
            if (program_->ended() != (want == "true"))
                fail(line, program_->ended() ? "the program has ended" : "the program is still running");
        } else if (verb == "remove" || verb == "make-folder" || verb == "make-file" || verb == "make-read-only" ||
                   verb == "expect-exists" || verb == "expect-file") {
            fileCommand(line, verb, rest);
        } else if (verb == "file-size-limit") {
            const std::string a = argumentText(rest);
            if (a == "none") return fileSizeLimit_.set(std::nullopt);
            unsigned long long bytes = 0;
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), bytes);
            if (ec != std::errc() || p != a.data() + a.size()) return fail(line, "bad file-size limit " + a);
            fileSizeLimit_.set(static_cast<rlim_t>(bytes));
        } else if (verb == "expect-message") {
            std::string want = argumentText(rest);
            // "~/" stands for the temporary HOME in a message that names a file.
            for (std::size_t at = want.find("~/"); at != std::string::npos; at = want.find("~/", at + 1))
                want.replace(at, 1, home_.string());
            if (dialogs_.messages.empty()) return fail(line, "no message box was shown; expected: " + want);
            const std::string got = dialogs_.messages.front();
            dialogs_.messages.pop_front();
            if (got != want) fail(line, "message box \"" + got + "\", expected \"" + want + "\"");
        } else if (verb == "type") {
            form::Control& c = control(rest);
            typeInto(line, c, argumentText(rest));
        } else if (verb == "key") {
            form::Control& c = control(rest);
            const std::string k = argumentText(rest);
            int code = k == "Enter" ? form::vbKeyReturn : k == "Escape" ? form::vbKeyEscape : -1;
            if (code < 0) return fail(line, "unknown key " + k);
            if (!focusInto(line, c)) return;
            if (c.kind() == form::ControlKind::TextBox)
                static_cast<form::TextBox&>(c).userKey(code);
            else if (c.kind() == form::ControlKind::ComboBox)
                static_cast<form::ComboBox&>(c).userKey(code);
            else
                fail(line, c.qualifiedName() + " takes no keys");
        } else if (verb == "focus") {
            form::Control& c = control(rest);
            try {
                program_->mainForm().moveFocus(c);
            } catch (const form::RuntimeError&) {
                fail(line, c.qualifiedName() + " cannot take the focus");
            }
        } else if (verb == "click") {
            form::Control& c = control(rest);
            switch (c.kind()) {
                case form::ControlKind::Label:
                    static_cast<form::Label&>(c).userClick();
                    break;
                case form::ControlKind::PictureBox:
                case form::ControlKind::Image:
                    static_cast<form::PictureBox&>(c).userClick();
                    break;
                case form::ControlKind::CommandButton:
                    static_cast<form::CommandButton&>(c).userClick();
                    break;
                case form::ControlKind::MenuItem:
                    static_cast<form::MenuItem&>(c).userClick();
                    break;
                case form::ControlKind::TextBox:
                case form::ControlKind::ComboBox:
                    focusInto(line, c);
                    break;
                default:
                    fail(line, c.qualifiedName() + " cannot be clicked");
            }
        } else if (verb == "pick") {
            form::Control& c = control(rest);
            if (c.kind() != form::ControlKind::ComboBox)
                return fail(line, c.qualifiedName() + " is no combo box");
            auto& combo = static_cast<form::ComboBox&>(c);
            const std::string item = argumentText(rest);
            int index = -1;
            for (int k = 0; k < combo.listCount(); ++k)
                if (combo.list(k) == item) {
                    index = k;
                    break;
                }
            if (index < 0) return fail(line, c.qualifiedName() + " has no item \"" + item + "\"");
            if (focusInto(line, c)) combo.userPick(index);
        } else if (verb == "expect") {
            form::Control& c = control(rest);
            const std::string want = argumentText(rest);
            const std::string got = textOf(c);
            if (got != want) fail(line, c.qualifiedName() + " is \"" + got + "\", expected \"" + want + "\"");
        } else if (verb == "expect-back" || verb == "expect-fore") {
            form::Control& c = control(rest);
            std::string hex = argumentText(rest);
            if (hex.rfind("0x", 0) == 0 || hex.rfind("0X", 0) == 0) hex = hex.substr(2);
            std::uint32_t want = 0;
            auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), want, 16);
            if (ec != std::errc() || p != hex.data() + hex.size()) return fail(line, "bad colour " + hex);
            const form::Color got = verb == "expect-back" ? c.backColor() : c.foreColor();
            if (got != want)
                fail(line, c.qualifiedName() + (verb == "expect-back" ? " background " : " text colour ") +
                               hexColor(got) + ", expected " + hexColor(want));
        } else if (verb == "expect-enabled") {
            form::Control& c = control(rest);
            const std::string want = argumentText(rest);
            if (want != "true" && want != "false") return fail(line, "expect-enabled takes true or false");
            if (c.enabled() != (want == "true"))
                fail(line, c.qualifiedName() + (c.enabled() ? " is enabled" : " is disabled"));
        } else if (verb == "expect-visible") {
            form::Control& c = control(rest);
            const std::string want = argumentText(rest);
            if (want != "true" && want != "false") return fail(line, "expect-visible takes true or false");
            if (c.visible() != (want == "true"))
                fail(line, c.qualifiedName() + (c.visible() ? " is visible" : " is hidden"));
        } else if (verb == "expect-index") {
            form::Control& c = control(rest);
            if (c.kind() != form::ControlKind::ComboBox) return fail(line, c.qualifiedName() + " is no combo box");
            const std::string want = argumentText(rest);
            const int got = static_cast<form::ComboBox&>(c).listIndex();
            if (std::to_string(got) != want)
                fail(line, c.qualifiedName() + " is at " + std::to_string(got) + ", expected " + want);
        } else if (verb == "expect-focus") {
            form::Control& c = control(rest);
            if (!c.hasFocus()) {
                form::Control* a = program_->mainForm().activeControl();
                fail(line, "the focus is on " + (a ? a->qualifiedName() : std::string("nothing")) +
                               ", expected " + c.qualifiedName());
            }
        } else if (verb == "show") {
            form::Control& c = control(rest);
            std::string text;
            try {
                text = textOf(c);
            } catch (const std::exception&) {
            }
            std::cout << file_ << ":" << line << ": " << c.qualifiedName() << " \"" << text << "\" back "
                      << hexColor(c.backColor()) << " fore " << hexColor(c.foreColor())
                      << (c.visible() ? " visible" : " hidden") << (c.enabled() ? " enabled" : " disabled")
                      << (c.hasFocus() ? " focused" : "") << "\n";
        } else {
            fail(line, "unknown command " + verb);
        }
    }

    // A path of the temporary HOME (relative, or starting with ~/); never outside it.
    fs::path homePath(const std::string& text) const {
        std::string rel = text.rfind("~/", 0) == 0 ? text.substr(2) : text;
        const fs::path p = (home_ / rel).lexically_normal();
        const std::string root = home_.lexically_normal().string();
        if (rel.empty() || p.string().rfind(root + "/", 0) != 0)
            throw std::runtime_error("not a path of the temporary home: " + text);
        return p;
    }

    void fileCommand(int line, const std::string& verb, std::string rest) {
        std::vector<std::string> args = argumentTexts(rest);
        if (args.empty()) return fail(line, verb + " needs a path");
        const fs::path p = homePath(args[0]);
        std::error_code ec;
        if (verb == "remove") {
            fs::remove_all(p, ec);
            if (ec) fail(line, "cannot remove " + p.string() + ": " + ec.message());
        } else if (verb == "make-folder") {
            fs::create_directories(p, ec);
            if (ec) fail(line, "cannot make the folder " + p.string() + ": " + ec.message());
        } else if (verb == "make-file") {
            fs::remove_all(p, ec);
            std::ofstream out(p, std::ios::binary | std::ios::trunc);
            if (!out) fail(line, "cannot make the file " + p.string());
        } else if (verb == "make-read-only") {
            fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, ec);
            if (ec) fail(line, "cannot make " + p.string() + " read-only: " + ec.message());
        } else if (verb == "expect-exists") {
            if (args.size() != 2 || (args[1] != "true" && args[1] != "false"))
                return fail(line, "expect-exists takes a path and true or false");
            const bool there = fs::exists(fs::symlink_status(p, ec));
            if (there != (args[1] == "true"))
                fail(line, p.string() + (there ? " exists" : " does not exist"));
        } else {
            if (args.size() != 2) return fail(line, "expect-file takes a path and a text");
            std::ifstream in(p, std::ios::binary);
            std::string first;
            if (!in || !std::getline(in, first)) return fail(line, "cannot read " + p.string());
            if (!first.empty() && first.back() == '\r') first.pop_back();
            if (first != args[1])
                fail(line, p.string() + " begins \"" + first + "\", expected \"" + args[1] + "\"");
        }
    }

    std::string file_;
    fs::path home_;
    ScenarioWindowHost windows_;
    ScenarioDesktop desktop_;
    FileSizeLimit fileSizeLimit_;
    ScenarioDialogs dialogs_;
    std::unique_ptr<mainwindow::Program> program_;
    std::optional<Failure> failure_;
    int lastAction_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: vantrel_scenario <scenario.txt>...\n";
        return 2;
    }
    std::error_code ec;
    const fs::path exe = fs::canonical("/proc/self/exe", ec);
    const std::string programFolder = ec ? fs::current_path().string() : exe.parent_path().string();
    form::setNumberLocale(form::NumberLocale{'.'});

    int status = 0;
    for (int k = 1; k < argc; ++k) {
        std::optional<Failure> f;
        try {
            TempHome home;
            ScenarioRun run(argv[k], programFolder, home.root());
            f = run.run();
        } catch (const std::exception& e) {
            f = Failure{0, e.what()};
        }
        if (f) {
            std::cout.flush();
            std::cerr << argv[k] << ":" << f->line << ": " << f->message << "\n";
            status = 1;
        } else {
            std::cout << argv[k] << ": passed\n";
        }
    }
    return status;
}
