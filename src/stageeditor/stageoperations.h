#pragma once
// Operations on whole stages: clear one stage, copy a stage onto another, insert an empty stage, remove a
// stage, clear all stages with a backup in temp.sgc, and restore the chain from that backup. Stage
// arguments are 0-based indexes (the user's stage number minus one).
#include <string>

#include "core/chainfile.h"
#include "core/chainstate.h"
#include "core/signalchain.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/mainform.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

class StageOperations {
public:
    StageOperations(form::MainForm& form, core::ChainState& chain, core::SignalChain& core,
                    StageEditor& editor, core::ChainFile& chainFile, devicelib::DeviceLists& deviceLists,
                    devicelib::SpecLookup& specLookup, devicelib::StageComboFlags& flags);

    // Empties the stage's figure boxes, gain combo and records and enables it. keepDevice false also resets
    // its device type, part list, frequency box and symbol and recalculates; keepDevice true keeps them and
    // does not recalculate. A stage index outside 0..MaxStages-1 does nothing. Never throws.
    void clearStage(int stage, bool keepDevice);
    // The target's gain combo and StageGainLists := a copy of the source's gain list. Never throws.
    void copyStageGainList(int fromStage, int toStage);
    // Copies the source's records onto the target (its bypass state stays), writes the target's boxes from
    // them (receive mode: input-referred IP3/P1dB), re-selects its combos and symbol and recalculates.
    // Indexes outside 0..MaxStages-1 do nothing. Never throws.
    void copyStage(int fromStage, int toStage);
    // Moves the stages from position on one place up, leaving position empty; the chain grows by one when
    // its last stage is in use (valid or read) and it is shorter than MaxStages. Never touches an index
    // of MaxStages or more; a position outside 0..MaxStages-1 does nothing, and so does an insert into a
    // chain of MaxStages stages whose last stage is in use (it would be pushed out of the arrays).
    void insertStage(int position);
    // Clears the stage and moves the stages above it one place down, up to one index beyond the chain
    // (NumStages does not change). A position outside 0..MaxStages-1 does nothing.
    void removeStage(int position);
    // What clearAllStages does when the backup cannot be written: go on (a mode being applied, where the
    // chain cleared is in a scratch file or the file being opened; New, once the user has answered its
    // save question) or refuse (the user's Clear All, which Undo must be able to take back).
    enum class BackupFailure { GoOn, Refuse };
    // Saves the chain shown to temp.sgc (writable before, read-only after; left alone while temp.sgc is
    // being read back), clears all MaxStages stages, moves ChainFileName/ChainFilePath to the undo names,
    // sets the caption to WindowTitle and empties six result labels. NumStages, TxRxMode, the chain inputs
    // and ChainModified stay. Every other step ignores its failures; never throws. With Refuse, a backup
    // that was not written is reported in one message and nothing is cleared: false. With GoOn, a backup
    // that was not written is deleted and marked missing, so that no undo brings back an older chain; a
    // backup left alone because File > Open is reading it is marked missing too.
    bool clearAllStages(BackupFailure failure = BackupFailure::GoOn);
    // Reads temp.sgc back (its mode, count, stages and chain inputs), then restores ChainFileName and
    // ChainFilePath from the undo names and sets the caption to WindowTitle & " - " & ChainFileName. A
    // backup that cannot be read, or is not a whole chain file, is reported by the reader; one that the
    // last clearing could not write is reported without reading it. Either way the stages, file names
    // and caption stay as they were.
    void undoClearAllStages();

private:
    bool validStage(int stage) const;
    // The backup could not be written and the chain was cleared all the same: the older backup goes.
    void dropBackup();

    form::MainForm& form_;
    core::ChainState& chain_;
    core::SignalChain& core_;
    StageEditor& editor_;
    core::ChainFile& chainFile_;
    devicelib::DeviceLists& deviceLists_;
    devicelib::SpecLookup& specLookup_;
    devicelib::StageComboFlags& flags_;
    // Why temp.sgc does not hold the chain last cleared (the failed write's reason, or that it was the file
    // being opened); empty while it does.
    std::string backupMissing_;
    // True while undoClearAllStages reads the backup back (the one read that leaves it valid).
    bool restoringBackup_ = false;
};

}  // namespace vantrel::stageeditor
