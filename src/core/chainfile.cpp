/*
 * Writes and reads signal chain files. These are text files with a header line for the marker,
 * mode, stage count and input power, then a fixed block of lines per stage in StageLineNames
 * order, then five trailer inputs, each line ending in CR LF. formatChainFile and parseChainFile
 * do the text work; parseChainFile stops at the first bad line and then rejects values the boxes
 * could not show. ChainFile links them to the window. writeChain saves what contentShown gathers
 * from the chain state and the input boxes. readSignalChainFile parses, applies the mode, fills
 * each stage through fillStage, sets the trailer boxes and recalculates. While a read runs,
 * reading_ holds its path so that no write goes to that file.
 */
#include "core/chainfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/devicelibraryservices.h"
#include "core/mainwindowservices.h"
#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/signalchain.h"
#include "core/stagedisplay.h"
#include "core/stageeditorservices.h"
#include "form/runtimeerror.h"
#include "form/utf8.h"
#include "form/wholefile.h"

namespace vantrel::core {

namespace fs = std::filesystem;
using form::RuntimeError;

namespace {

constexpr const char* TrueFlag = "#TRUE#";
constexpr const char* FalseFlag = "#FALSE#";
constexpr const char* Crlf = "\r\n";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are stripped, since splitLines has already removed the line ends.
std::string_view trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && isBlank(s[a])) ++a;
    while (b > a && isBlank(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Lines of the text; CR LF, LF and CR each end one. A last line without an end counts too: files edited by
// hand often lose their final line end.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Each of the three kinds of line end closes a line, so "a\r\nb\rc\n" gives "a", "b" and "c".
    // Two line ends in a row give an empty line between them.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            // A CR directly followed by LF is one line end; without this skip the LF would close
            // an extra empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Text that ends in a line end adds no empty last line here.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// A number line: the file grammar only; infinities and values beyond a double do not convert.
bool readNumber(std::string_view line, double& out) {
    const std::string_view t = trimmed(line);
    // "Inf" and "-Inf" are refused before parsing, and any other non-finite result is refused
    // after it, so a number field can never hold an infinity or NaN.
    if (t.empty() || t == "Inf" || t == "-Inf") return false;
    try {
        const double v = parseFileNumber(t);
        if (!std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool readFlag(std::string_view line, bool& out) {
    const std::string_view t = trimmed(line);
    if (t == TrueFlag) {
        out = true;
        return true;
    }
    if (t == FalseFlag) {
        out = false;
        return true;
    }
    return false;
}

// A whole number with an optional sign; false for anything else (also "10.0").
bool readCount(std::string_view line, long long& out) {
    std::string_view t = trimmed(line);
    // from_chars takes no leading '+', so one is dropped here; "+-5" and "+" still fail.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // Requiring that the parse reached the end refuses "10.0" and "3x". A value beyond long long
    // sets ec and fails too.
    return ec == std::errc() && p == t.data() + t.size();
}

// The 25 lines of a stage as a message names them.
constexpr const char* StageLineNames[ChainFileLinesPerStage] = {"device type",
                                                                "part number",
                                                                "frequency",
                                                                "reserved value",
                                                                "gain setting",
                                                                "gain setting flag",
                                                                "temporary part flag",
                                                                "valid figures flag",
                                                                "power gain",
                                                                "OIP3",
                                                                "OP1dB",
                                                                "noise figure",
                                                                "input impedance",
                                                                "output impedance",
                                                                "input power",
                                                                "supply voltage",
                                                                "supply current",
                                                                "voltage gain",
                                                                "linear power gain",
                                                                "output power",
                                                                "OIP3 in watts",
                                                                "OP1dB in watts",
                                                                "noise factor",
                                                                "DC power",
                                                                "figures read flag"};
constexpr const char* TrailerLines[ChainFileTrailerLines] = {"the analysis bandwidth", "the PEP-to-RMS ratio",
                                                             "the P1dB backoff warning",
                                                             "the peak backoff warning", "the minimum S/N"};

// The field one line of a stage fills: one of the three is set, after the line's kind.
struct StageField {
    std::string* text = nullptr;
    double* number = nullptr;
    bool* flag = nullptr;
};

// The fields of a stage in the order of StageLineNames.
std::array<StageField, ChainFileLinesPerStage> stageFields(ChainFileStage& st) {
    StageDevice& d = st.device;
    StageSpec& p = st.spec;
    auto text = [](std::string& v) { return StageField{&v, nullptr, nullptr}; };
    auto number = [](double& v) { return StageField{nullptr, &v, nullptr}; };
    auto flag = [](bool& v) { return StageField{nullptr, nullptr, &v}; };
    return {text(d.DeviceType),     text(d.PartNumber),    number(d.Frequency),    number(d.Reserved),
            number(d.SelectedGain), flag(d.GainChosen),    flag(d.TempPart),       flag(p.SpecValid),
            number(p.PowerGain),    number(p.OIP3),        number(p.OP1dB),        number(p.NF),
            number(p.Zin),          number(p.Zout),        number(p.InputPower),   number(p.Vcc),
            number(p.Isup),         number(p.VoltageGain), number(p.PowerGainLin), number(p.OutputPower),
            number(p.OIP3_W),       number(p.OP1dB_W),     number(p.NoiseFactor),  number(p.DcPower),
            flag(p.SpecRead)};
}

std::string lineNumber(std::size_t line) {
    return formatWhole(static_cast<long long>(line));
}

// "the power gain of stage 2"
std::string stageFieldName(std::size_t stage, const char* name) {
    return std::string("the ") + name + " of stage " + lineNumber(stage + 1);
}

// A line's text for a message: short lines as they are (control characters as '?'), long ones left out.
std::string quoted(std::string_view line) {
    const std::string_view t = trimmed(line);
    // Past 40 characters the message carries no quote at all, so it stays short.
    if (t.size() > 40) return "";
    std::string out = " (\"";
    // Control characters become '?', which keeps the message on one line.
    for (char c : t) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return out + "\")";
}

// A number the boxes can show and read back: its text in the general format (15 significant digits, as the
// boxes show it) is a number again. 1.7976931348623157E+308 is not: it shows as 1.79769313486232E+308,
// beyond the range of a double.
bool showable(double v) {
    if (!std::isfinite(v)) return false;
    try {
        parseNumber(formatGeneral(v, '.'), '.');
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

// The first value of the content that its box could not show, or whose derived figure is not a number,
// described with its line (also put into line); empty when none. Any sign is accepted: the parts database
// puts negative supplies, impedances and noise figures into a stage as they are stored.
std::string firstValueOutOfDomain(const ChainFileContent& c, int& line) {
    auto check = [&line](std::size_t at, const std::string& what, double v) -> std::string {
        if (showable(v)) return {};
        line = static_cast<int>(at);
        return "Line " + lineNumber(at) + ": " + what + " is too large to be shown (" + formatFileNumber(v) +
               ").";
    };
    std::string error = check(ChainFileHeaderLines, "the input power", c.Pin);
    for (std::size_t i = 0; i < c.stages.size() && error.empty(); ++i) {
        // stageFields needs a non-const stage, so it works on a copy that is only read.
        ChainFileStage st = c.stages[i];
        const auto fields = stageFields(st);
        // first is the 1-based line of the stage's device type; for stage index 1 its power gain
        // is on line first + 8 = ChainFileHeaderLines + 1 + 25 + 8.
        const std::size_t first = ChainFileHeaderLines + 1 + i * ChainFileLinesPerStage;
        // The figures a stage box shows: frequency, power gain, OIP3, OP1dB, NF, Zin, Zout, supply voltage
        // and current, voltage gain. The others (the linear figures, the DC power) only have to be numbers.
        for (std::size_t k : {2, 8, 9, 10, 11, 12, 13, 15, 16, 17})
            if (error.empty())
                error = check(first + k, stageFieldName(i, StageLineNames[k]), *fields[k].number);
        const StageSpec& s = st.spec;
        // A receive-mode stage shows its intercept and compression points input-referred.
        if (error.empty() && c.TxRxMode == "Rx") {
            error = check(first + 9, stageFieldName(i, "input-referred IP3"), s.OIP3 - s.PowerGain);
            if (error.empty())
                error =
                    check(first + 10, stageFieldName(i, "input-referred P1dB"), s.OP1dB - s.PowerGain + 1);
        }
        // What an entry of these figures derives must be a number too: typed, they end in an overflow.
        struct Derived {
            int line;  // 0-based within the stage
            const char* what;
            double result;
        };
        // Each formula is the one a typed entry derives. A power gain of 4000 is itself showable,
        // but 10^400 is infinite, so it is refused here.
        const Derived derived[] = {{8, "linear gain", std::pow(10.0, s.PowerGain / 10)},
                                   {9, "value in watts", std::pow(10.0, (s.OIP3 - 30) / 10)},
                                   {10, "value in watts", std::pow(10.0, (s.OP1dB - 30) / 10)},
                                   {11, "noise factor", std::pow(10.0, s.NF / 10)},
                                   {16, "DC power", s.Isup / 1000 * s.Vcc}};
        for (const Derived& d : derived)
            if (error.empty() && !std::isfinite(d.result)) {
                line = static_cast<int>(first + static_cast<std::size_t>(d.line));
                error = "Line " + lineNumber(first + static_cast<std::size_t>(d.line)) + ": " +
                        stageFieldName(i, StageLineNames[d.line]) + " is too large to give its " + d.what +
                        " (" + formatFileNumber(*fields[static_cast<std::size_t>(d.line)].number) + ").";
            }
    }
    const double inputs[] = {c.AnalysisBandwidth, c.PeakToAverageRatio, c.RmsBackoffWarning,
                             c.PeakBackoffWarning, c.MinSnForDemodulation};
    // trailer is the 1-based line of the analysis bandwidth, just past the last stage block.
    const std::size_t trailer = ChainFileHeaderLines + 1 + c.stages.size() * ChainFileLinesPerStage;
    for (std::size_t k = 0; k < ChainFileTrailerLines && error.empty(); ++k)
        error = check(trailer + k, TrailerLines[k], inputs[k]);
    return error;
}

void appendLine(std::string& out, std::string_view value) {
    out += value;
    out += Crlf;
}

// A text value must stay on its line: line ends inside it would shift every later field.
std::string oneLine(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// Read-only refusal of the writer (critical icon, OK).
void showOverwriteProtected(form::Dialogs& dialogs) {
    dialogs.msgBox(std::string("A Read-only file already exists with this name. ") +
                       "Please choose a different name or location to save " + "this file.",
                   form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "Overwrite Protected File");
}

}  // namespace

std::string formatChainCount(int count) {
    // With spaces around the number, 3 is written as " 3 "; readCount trims them on reading.
    return " " + formatWhole(count) + " ";
}

std::string formatChainFlag(bool flag) {
    return flag ? TrueFlag : FalseFlag;
}

// Every line, the last one included, ends in CR LF, so a read gives no trailing empty line.
std::string formatChainFile(const ChainFileContent& c) {
    std::string out;
    appendLine(out, ChainFileMarker);
    appendLine(out, oneLine(c.TxRxMode));
    appendLine(out, formatChainCount(c.NumStages));
    appendLine(out, formatFileNumber(c.Pin));
    // Exactly NumStages stages, so that the count line always matches the file; missing ones are cleared.
    const std::size_t n = static_cast<std::size_t>(std::max<int>(c.NumStages, 0));
    // A default-built stage fills the blocks past the end of stages, so the trailer stays at the
    // line the count implies.
    const ChainFileStage cleared;
    for (std::size_t i = 0; i < n; ++i) {
        const ChainFileStage& st = i < c.stages.size() ? c.stages[i] : cleared;
        const StageDevice& d = st.device;
        const StageSpec& s = st.spec;
        appendLine(out, oneLine(d.DeviceType));
        appendLine(out, oneLine(d.PartNumber));
        for (double v : {d.Frequency, d.Reserved, d.SelectedGain}) appendLine(out, formatFileNumber(v));
        for (bool f : {d.GainChosen, d.TempPart, s.SpecValid}) appendLine(out, formatChainFlag(f));
        for (double v :
             {s.PowerGain, s.OIP3, s.OP1dB, s.NF, s.Zin, s.Zout, s.InputPower, s.Vcc, s.Isup, s.VoltageGain,
              s.PowerGainLin, s.OutputPower, s.OIP3_W, s.OP1dB_W, s.NoiseFactor, s.DcPower})
            appendLine(out, formatFileNumber(v));
        appendLine(out, formatChainFlag(s.SpecRead));
    }
    for (double v : {c.AnalysisBandwidth, c.PeakToAverageRatio, c.RmsBackoffWarning, c.PeakBackoffWarning,
                     c.MinSnForDemodulation})
        appendLine(out, formatFileNumber(v));
    return out;
}

// The first failure returns at once with a status, a 1-based line and a message. A file that
// parses fully can still end as ValueError, with its content filled. Lines after the trailer are
// never looked at.
ChainFileParse parseChainFile(std::string_view bytes, int maxStages) {
    ChainFileParse r;
    const std::string text = form::utf8::decodeText(bytes);
    const std::vector<std::string_view> lines = splitLines(text);
    auto fail = [&r](ChainFileStatus status, std::size_t line, std::string error) {
        r.status = status;
        r.line = static_cast<int>(line);
        r.error = std::move(error);
        return r;
    };
    if (lines.empty())
        return fail(ChainFileStatus::WrongMarker, 1, "The file is empty: it is not a signal chain file.");
    if (trimmed(lines[0]) != ChainFileMarker)
        return fail(
            ChainFileStatus::WrongMarker, 1,
            std::string("Line 1 is not \"") + ChainFileMarker + "\": the file is not a signal chain file.");
    // The line after the last one there is: where a file cut short fails.
    auto cutShort = [&](const std::string& what) {
        return fail(
            lines.size() < ChainFileHeaderLines ? ChainFileStatus::HeaderError : ChainFileStatus::LineError,
            lines.size() + 1,
            "The file ends after line " + lineNumber(lines.size()) + ", before line " +
                lineNumber(lines.size() + 1) + " (" + what + "): it is not a whole signal chain file.");
    };
    if (lines.size() < 2) return cutShort("the mode");
    ChainFileContent& c = r.content;
    c.TxRxMode = std::string(trimmed(lines[1]));
    if (c.TxRxMode != "Tx" && c.TxRxMode != "Rx")
        return fail(ChainFileStatus::HeaderError, 2,
                    "Line 2 (the mode) must be Tx or Rx" + quoted(lines[1]) + ".");
    if (lines.size() < 3) return cutShort("the number of stages");
    long long count = 0;
    // The range check is done on the long long, before the narrowing cast below, so a count like
    // 70000 is refused instead of wrapping.
    if (!readCount(lines[2], count) || count < 1 || count > maxStages)
        return fail(ChainFileStatus::HeaderError, 3,
                    "Line 3 (the number of stages) must be a whole number between 1 and " +
                        lineNumber(maxStages) + quoted(lines[2]) + ".");
    c.NumStages = static_cast<std::int16_t>(count);
    if (lines.size() < 4) return cutShort("the input power");
    if (!readNumber(lines[3], c.Pin))
        return fail(ChainFileStatus::HeaderError, 4,
                    "Line 4 (the input power) is not a number" + quoted(lines[3]) + ".");

    // next is the 0-based index of the line being read; messages show next + 1.
    std::size_t next = ChainFileHeaderLines;
    auto notConverted = [&](const std::string& what, const char* kind) {
        return fail(
            ChainFileStatus::LineError, next + 1,
            "Line " + lineNumber(next + 1) + " (" + what + ") is not " + kind + quoted(lines[next]) + ".");
    };
    // The stages are built with default values first, so that stageFields can write into them
    // through pointers.
    c.stages.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < c.stages.size(); ++i) {
        const auto fields = stageFields(c.stages[i]);
        for (std::size_t k = 0; k < fields.size(); ++k, ++next) {
            const std::string what = stageFieldName(i, StageLineNames[k]);
            if (next >= lines.size()) return cutShort(what);
            const StageField& field = fields[k];
            // A text field takes any line, trimmed; only number and flag lines can fail.
            if (field.text) *field.text = std::string(trimmed(lines[next]));
            if (field.number && !readNumber(lines[next], *field.number))
                return notConverted(what, "a number");
            if (field.flag && !readFlag(lines[next], *field.flag))
                return notConverted(what, "#TRUE# or #FALSE#");
        }
    }
    double* const inputs[] = {&c.AnalysisBandwidth, &c.PeakToAverageRatio, &c.RmsBackoffWarning,
                              &c.PeakBackoffWarning, &c.MinSnForDemodulation};
    for (std::size_t k = 0; k < ChainFileTrailerLines; ++k, ++next) {
        if (next >= lines.size()) return cutShort(TrailerLines[k]);
        if (!readNumber(lines[next], *inputs[k])) return notConverted(TrailerLines[k], "a number");
    }
    // The line of the first value out of range goes into r.line through the reference.
    r.error = firstValueOutOfDomain(c, r.line);
    r.status = r.error.empty() ? ChainFileStatus::Read : ChainFileStatus::ValueError;
    return r;
}

ChainFile::ChainFile(SignalChain& core, MainWindowServices& mainWindow, StageEditorServices& stageEditor,
                     DeviceLibraryServices& deviceLibrary)
    : core_(core), mainWindow_(mainWindow), stageEditor_(stageEditor), deviceLibrary_(deviceLibrary) {}

bool ChainFile::isBeingRead(const std::string& path) const {
    // An empty path never matches, and neither does any path when nothing is being read.
    if (reading_.empty() || path.empty()) return false;
    if (path == reading_) return true;
    std::error_code ec;
    // equivalent reports an error when either path does not exist, and that error counts as no
    // match.
    return fs::equivalent(path, reading_, ec) && !ec;
}

void ChainFile::reportError(const std::string& description) {
    core_.dialogs().msgBox("Error: " + description, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical,
                           WindowTitle);
}

ChainFileContent ChainFile::contentShown() const {
    form::MainForm& f = core_.mainForm();
    const ChainState& chain = core_.chain();
    ChainFileContent c;
    c.TxRxMode = chain.TxRxMode;
    c.NumStages = chain.NumStages;
    // A box that does not parse throws a RuntimeError naming that box, which writeChain catches
    // and turns into its failure text.
    auto number = [](const form::TextBox& box, const char* what) {
        try {
            return parseNumber(box.text());
        } catch (const RuntimeError& e) {
            throw RuntimeError(
                e.number(),
                std::string("The ") + what + " box does not hold a number; the signal chain was not saved.");
        }
    };
    c.Pin = number(f.Text_Pin, "input power");
    // The count is clamped to the stage vectors, so a NumStages beyond them saves only the stages
    // that exist, and the count line says so.
    const int n = std::clamp<int>(
        chain.NumStages, 0,
        std::min({static_cast<int>(chain.MaxStages), static_cast<int>(chain.StageSpecs.size()),
                  static_cast<int>(chain.StageDevices.size())}));
    c.NumStages = static_cast<std::int16_t>(n);
    for (int i = 0; i < n; ++i)
        c.stages.push_back(
            {chain.StageDevices[static_cast<std::size_t>(i)], chain.StageSpecs[static_cast<std::size_t>(i)]});
    c.AnalysisBandwidth = number(f.Text_Analysis_Bandwidth, "analysis bandwidth");
    c.PeakToAverageRatio = number(f.Text_Peak_to_Average_Ratio, "PEP-to-RMS ratio");
    c.RmsBackoffWarning = number(f.Text_RMS_Backoff_Warning, "P1dB backoff warning");
    c.PeakBackoffWarning = number(f.Text_Peak_Backoff_Warning, "peak backoff warning");
    c.MinSnForDemodulation = number(f.Text_Min_SN_For_Demodulation, "minimum S/N");
    return c;
}

bool ChainFile::writeSignalChainFile(const std::string& path, WriteFailureReport report) {
    return writeChain(path, report, false);
}

bool ChainFile::writeChain(const std::string& path, WriteFailureReport report, bool scratch) {
    std::error_code ec;
    lastWriteFailure_.clear();
    // The read-only refusal shows its own dialog whatever report asks for, and returns before
    // anything is written.
    if (!path.empty() && fs::exists(path, ec) && isReadOnlyFile(path)) {
        lastWriteFailure_ = "The file " + path + " is read-only.";
        showOverwriteProtected(core_.dialogs());
        return false;
    }
    // This refuses the scratch save that the mode change starts during a read when its target is
    // the file being read; no message is shown.
    if (isBeingRead(path)) {
        lastWriteFailure_ = "The file " + path + " is being read.";
        return false;
    }
    try {
        // An empty path passes both checks above and fails here, so it is reported as report asks.
        if (path.empty()) throw RuntimeError(form::errPathNotFound, "No file name was given.");
        const std::string text = formatChainFile(contentShown());
        if (scratch)
            form::writeScratchWholeFile(path, text);
        else
            form::writeWholeFile(path, text);
        return true;
    } catch (const RuntimeError& e) {
        lastWriteFailure_ = e.description();
        // lastWriteFailure_ keeps the reason either way, for reportWriteFailure to use later.
        if (report == WriteFailureReport::Message) reportError(e.description());
    }
    return false;
}

bool ChainFile::writeScratchFile(const std::string& path) {
    std::error_code ec;
    const bool existed = !path.empty() && fs::exists(path, ec);
    const bool wasReadOnly = existed && isReadOnlyFile(path);
    // The attribute is cleared so the write can go through; the file is set read-only again below.
    if (wasReadOnly) setReadOnlyAttribute(path, false);
    if (wasReadOnly && isReadOnlyFile(path)) {
        // Left to the writer, this would ask the user to choose another name for a file they never named.
        lastWriteFailure_ = "The file " + path + " is read-only and cannot be made writable.";
        return false;
    }
    const bool written = writeChain(path, WriteFailureReport::Silent, true);
    // After a successful write the file is left read-only even if it is new. A failed write
    // restores the attribute only if the file had it before.
    if (written || wasReadOnly) setReadOnlyAttribute(path, true);
    return written;
}

void ChainFile::reportWriteFailure(const std::string& consequence) {
    // The reason always gets a closing period before the consequence is added, so why is never
    // empty when back() is read.
    std::string why = lastWriteFailure_.empty() ? std::string("The file was not written.") : lastWriteFailure_;
    if (why.back() != '.') why += '.';
    reportError(why + " " + consequence);
}

void ChainFile::fillStage(int i, const ChainFileStage& st, double pin) {
    form::MainForm& f = core_.mainForm();
    ChainState& chain = core_.chain();
    const std::size_t si = static_cast<std::size_t>(i);
    // Every step on its own: a failing one is skipped and the next runs.
    auto step = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    step([&] {
        // The stage keeps its current Enabled flag; everything else comes from the file.
        const bool enabled = chain.StageDevices[si].Enabled;
        chain.StageDevices[si] = st.device;
        chain.StageDevices[si].Enabled = enabled;
        chain.StageSpecs[si] = st.spec;
    });
    const StageDevice& d = chain.StageDevices[si];
    // The input power box is set again for every stage, always to the same value.
    step([&] { f.Text_Pin.setText(formatGeneral(pin)); });
    step([&] {
        f.Combo_devType(i).setListIndex(findInStageList(d.DeviceType, chain.StageDeviceTypeLists[si]));
    });
    step([&] {
        // The type is copied because loadStagePartList may change the stage that d refers to.
        const std::string type = d.DeviceType;
        struct Restore {
            StageDevice& dev;
            std::string part;
            // The destructor puts the saved part number back even when loading the list throws, so
            // the part lookup that follows sees the part from the file.
            ~Restore() { dev.PartNumber = part; }
        } restore{chain.StageDevices[si], d.PartNumber};
        deviceLibrary_.loadStagePartList(type, i);
    });
    step([&] { f.Combo_part(i).setListIndex(findInStageList(d.PartNumber, chain.StagePartLists[si])); });
    step([&] {
        // A gain-controlled type whose part was not chosen yet shows no gain list, as when it was saved.
        if ((d.DeviceType == "VGA/VVA" || d.DeviceType == "DGA/DSA") && d.PartNumber != "Temp Part" &&
            d.PartNumber != "PartNumber") {
            f.Combo_gain(i).setVisible(true);
            const std::string part = d.PartNumber;
            deviceLibrary_.loadStageGainList(i, part, d.Frequency);
            f.Combo_gain(i).setListIndex(findValueInStageList(d.SelectedGain, chain.StageGainLists[si]));
        } else {
            f.Combo_gain(i).setVisible(false);
        }
    });
    step([&] { setStagePicture(f, d.DeviceType, f.StagePic(i)); });
    // A stage not valid yet may still hold the frequency the user typed (only the frequency so far, or a box
    // beside it not taken): it is shown again. A cleared stage's frequency is 0 and its box stays empty.
    step([&] {
        f.Text_freq(i).setText(chain.StageSpecs[si].SpecValid || d.Frequency != 0 ? formatGeneral(d.Frequency)
                                                                                  : "");
    });
    step([&] {
        if (d.TempPart) resetStageFieldColors(f, chain, i, true);
    });
    const StageSpec& s = chain.StageSpecs[si];
    // A stage that is neither valid nor a temporary part stops after its frequency, and its figure
    // boxes are left untouched.
    if (!s.SpecValid && !d.TempPart) return;
    auto shown = [](double v) { return formatGeneral(roundTo(v, 1)); };
    step([&] { f.Text_Pgain(i).setText(shown(s.PowerGain)); });
    step([&] { f.Text_Vgain(i).setText(shown(s.VoltageGain)); });
    if (chain.TxRxMode == "Tx") {
        step([&] { f.Text_OIP3(i).setText(shown(s.OIP3)); });
        step([&] { f.Text_OP1dB(i).setText(shown(s.OP1dB)); });
    } else if (chain.TxRxMode == "Rx") {
        // In Rx mode the input-referred values are shown through formatGeneral without the
        // rounding that shown applies to the other figures.
        step([&] { f.Text_OIP3(i).setText(formatGeneral(calcStageInputReferred(chain, i, "IP3"))); });
        step([&] { f.Text_OP1dB(i).setText(formatGeneral(calcStageInputReferred(chain, i, "P1dB"))); });
    }
    step([&] { f.Text_NF(i).setText(shown(s.NF)); });
    step([&] { f.Text_Zin(i).setText(shown(s.Zin)); });
    step([&] { f.Text_Zout(i).setText(shown(s.Zout)); });
    step([&] { f.Text_Vcc(i).setText(shown(s.Vcc)); });
    step([&] { f.Text_Isup(i).setText(shown(s.Isup)); });
}

ChainReadResult ChainFile::readSignalChainFile(const std::string& path) {
    ChainState& chain = core_.chain();
    form::MainForm& f = core_.mainForm();
    ChainFileParse parsed;
    try {
        // The read is capped at ChainFileMaxBytes. A read or parse failure returns before the
        // chain or the window is touched.
        parsed = parseChainFile(form::readWholeFile(path, ChainFileMaxBytes), chain.MaxStages);
    } catch (const RuntimeError& e) {
        reportError(e.description());
        return ChainReadResult::Failed;
    }
    if (parsed.status != ChainFileStatus::Read) {
        reportError("The file " + path + " was not read. " + parsed.error);
        return ChainReadResult::Failed;
    }
    const ChainFileContent& c = parsed.content;

    // The mode's clearing saves the chain to temp.sgc; when that is the file being read, it is left alone.
    struct Reading {
        std::string& slot;
        std::string previous;
        ~Reading() { slot = previous; }
    } reading{reading_, reading_};
    reading_ = path;

    // Mode and count are set in the chain before applyTxRxMode runs. A failure there returns
    // Failed with these already changed.
    chain.TxRxMode = c.TxRxMode;
    chain.NumStages = c.NumStages;
    try {
        mainWindow_.applyTxRxMode();
    } catch (const RuntimeError& e) {
        reportError(e.description());
        return ChainReadResult::Failed;
    } catch (const std::exception& e) {
        reportError(e.what());
        return ChainReadResult::Failed;
    }

    // The count of stage labels on the form also bounds n, so fillStage never reaches a stage the
    // window does not have.
    const int n = std::min<int>({c.NumStages, chain.MaxStages, static_cast<int>(chain.StageSpecs.size()),
                                 static_cast<int>(chain.StageDevices.size()), f.Label_stage.count()});
    for (int i = 0; i < n; ++i) fillStage(i, c.stages[static_cast<std::size_t>(i)], c.Pin);

    const std::pair<form::TextBox*, double> inputs[] = {
        {&f.Text_Analysis_Bandwidth, c.AnalysisBandwidth},
        {&f.Text_Peak_to_Average_Ratio, c.PeakToAverageRatio},
        {&f.Text_RMS_Backoff_Warning, c.RmsBackoffWarning},
        {&f.Text_Peak_Backoff_Warning, c.PeakBackoffWarning},
        {&f.Text_Min_SN_For_Demodulation, c.MinSnForDemodulation}};
    // Each box is set on its own, so one that refuses its text does not stop the others.
    for (const auto& [box, value] : inputs) {
        try {
            box->setText(formatGeneral(value));
        } catch (const RuntimeError&) {
        }
    }
    try {
        // The stage count box is set before applyNumberOfStages runs, so it sees the count from
        // the file.
        f.Text_num_stage.setText(formatGeneral(chain.NumStages));
        stageEditor_.applyNumberOfStages();
    } catch (const RuntimeError&) {
    }
    try {
        // The recalculation comes last, once every box is filled, and its failure still lets the
        // read count as Read.
        core_.recalculateChain();
    } catch (const RuntimeError&) {
    }
    return ChainReadResult::Read;
}

}  // namespace vantrel::core
