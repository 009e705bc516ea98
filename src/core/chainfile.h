#pragma once
// Signal chain files (.sgc): one value per line, CR LF line ends. The marker, the mode, the stage count and
// the input power; 25 lines per stage (its StageDevice, then its StageSpec); the five other chain inputs.
// Numbers use "." in every locale and the fewest digits that read back to the same double (formatFileNumber),
// flags are "#TRUE#" / "#FALSE#". Written as UTF-8, read as UTF-8 or, failing that, Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/chainstate.h"
#include "form/wholefile.h"

namespace vantrel::core {

class SignalChain;
class MainWindowServices;
class DeviceLibraryServices;
class StageEditorServices;

// The main window's caption when no chain file is named, and the title of untitled message boxes.
inline constexpr const char* WindowTitle = "Vantrel Rev. 1.8";
// First line of every chain file (compared exactly).
inline constexpr const char* ChainFileMarker = "Signal Chain";
inline constexpr int ChainFileLinesPerStage = 25;
// Lines before the stages (marker, mode, count, input power) and after them (five chain inputs).
inline constexpr int ChainFileHeaderLines = 4;
inline constexpr int ChainFileTrailerLines = 5;
// Larger files are refused unread: a chain of MaxStages stages is a few kilobytes.
inline constexpr std::size_t ChainFileMaxBytes = 1 << 20;

// One stage as the file holds it (StageDevice.Enabled and LastLookupFrequency are not stored).
struct ChainFileStage {
    StageDevice device;
    StageSpec spec;
};

// What a chain file holds.
struct ChainFileContent {
    std::string TxRxMode = "Tx";  // "Tx" or "Rx"
    std::int16_t NumStages = 1;   // 1..MaxStages; stages holds this many
    double Pin = 0;               // dBm
    std::vector<ChainFileStage> stages;
    double AnalysisBandwidth = 0;     // MHz
    double PeakToAverageRatio = 0;    // dB
    double RmsBackoffWarning = 0;     // dB
    double PeakBackoffWarning = 0;    // dB
    double MinSnForDemodulation = 0;  // dB
};

// The file text of a content: stages[0..NumStages-1], CR LF after every line, UTF-8.
std::string formatChainFile(const ChainFileContent& content);

// Every status but Read comes with error and line set.
enum class ChainFileStatus {
    Read,         // the whole file converted: content holds it
    WrongMarker,  // the file is empty or its first line is not "Signal Chain": not a chain file
    HeaderError,  // the mode, count or input power is missing or unusable
    LineError,    // the file ends before its last line, or a number or flag line does not convert
    ValueError,   // a value converted but no box could show it, or a figure derived from it is not a number
};

struct ChainFileParse {
    ChainFileStatus status = ChainFileStatus::HeaderError;
    std::string error;  // a sentence naming the line, such as "Line 13 (the power gain of stage 1) is not a
                        // number ("NaN")."
    int line = 0;       // 1-based number of the first line that fails; 0 after a read
    ChainFileContent content;
};

// Parses a chain file's bytes. Lines end at CR LF, LF or CR; blanks and tabs around a value are ignored;
// lines after the last one are ignored. Only a whole file is read: the marker, the mode "Tx"/"Rx", a whole
// count 1..maxStages, and every line of every stage and of the chain inputs, each number line a finite
// number in the file grammar and each flag line "#TRUE#" or "#FALSE#" (a text line may hold anything). A
// value must also be one the boxes can show and read back (also a receive-mode stage's input-referred IP3
// and P1dB), and the linear gain, the intercept and compression powers in watts, the noise factor and the
// DC power that the boxes derive from their figures must be numbers; values of any sign are taken, as the
// parts database and the receive-mode conversion can put them in a stage. Never throws for any input.
ChainFileParse parseChainFile(std::string_view bytes, int maxStages);

// One line of each kind, as the writer puts them (without the line end).
std::string formatChainCount(int count);  // " 10 "
std::string formatChainFlag(bool flag);   // "#TRUE#" / "#FALSE#"

// The read-only attribute of the scratch files and of a save's target (the mode bits; see form/wholefile.h).
using form::isReadOnlyFile;
using form::setReadOnlyAttribute;

// What a read did, for callers that must know whether the file became the chain.
enum class ChainReadResult {
    Read,    // the chain, mode and count are the file's
    Failed,  // reported with one "Error: ..." message; a file that is not a whole chain file changed nothing
};

// Whether the writer reports a failure other than a read-only target.
enum class WriteFailureReport { Message, Silent };

// The chain file reader and writer working on the main window's boxes and the chain state.
class ChainFile {
public:
    // The neighbours a read calls up into: applyTxRxMode of the main window, applyNumberOfStages of the
    // stage editor, the part and gain lists of the device library.
    ChainFile(SignalChain& core, MainWindowServices& mainWindow, StageEditorServices& stageEditor,
              DeviceLibraryServices& deviceLibrary);

    // Writes the chain shown (mode, NumStages, input power, stages 0..NumStages-1, five chain inputs) to
    // path. A read-only target is refused with the "Overwrite Protected File" message; the file being read
    // back at that moment is left alone. The text goes to a new file in the same folder that replaces the
    // target only when complete, so a failed write (a chain input box without a number, a folder that does
    // not exist) leaves the earlier file as it was; such a failure is shown as "Error: ..." unless Silent.
    // True when the file was written.
    bool writeSignalChainFile(const std::string& path,
                              WriteFailureReport report = WriteFailureReport::Message);
    // Why the last write returned false (the text of its "Error: ..." message, without "Error: "); empty
    // after a write that succeeded.
    const std::string& lastWriteFailure() const { return lastWriteFailure_; }

    // Saves the chain shown to one of the program's scratch files (temp.sgc, tx_auto.sgc, rx_auto.sgc):
    // made writable first, read-only after. Shows nothing. False when the file was not written, also when
    // it stays read-only; the earlier file is then left as it was, read-only attribute included. The file
    // is not synced to the disk (form::writeScratchWholeFile).
    bool writeScratchFile(const std::string& path);
    // One "Error: ..." message (critical, application title): why the last write failed, then what the
    // caller did not do because of it (a sentence such as "The mode was not switched.").
    void reportWriteFailure(const std::string& consequence);

    // Replaces the chain, mode and stage panel with the file's content and recalculates: sets TxRxMode and
    // NumStages, applies the mode (which clears every stage and saves the old chain to temp.sgc), fills each
    // stage's records, combos, symbol and boxes, the chain inputs and the stage count. The file is parsed
    // whole first: one that cannot be read or is not a whole chain file (parseChainFile) is reported with
    // one "Error: ..." message (application title) naming the file and the first line that fails, and
    // changes nothing (chain, mode, caption, backup file).
    ChainReadResult readSignalChainFile(const std::string& path);

    // True while readSignalChainFile works on this path (same file, however named).
    bool isBeingRead(const std::string& path) const;

private:
    void reportError(const std::string& description);
    void fillStage(int i, const ChainFileStage& st, double pin);
    ChainFileContent contentShown() const;
    // writeSignalChainFile; a scratch file is not synced to the disk.
    bool writeChain(const std::string& path, WriteFailureReport report, bool scratch);

    SignalChain& core_;
    MainWindowServices& mainWindow_;
    StageEditorServices& stageEditor_;
    DeviceLibraryServices& deviceLibrary_;
    std::string reading_;
    std::string lastWriteFailure_;
};

}  // namespace vantrel::core
