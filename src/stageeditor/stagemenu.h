#pragma once
// The Stage menu: stepping the number of stages, and insert, copy, remove, clear, clear all and undo clear
// all. Insert, copy, remove and clear ask for stage numbers through Input_Dialog and hand 0-based indexes to
// the stage operations.
#include "core/chainstate.h"
#include "core/signalchain.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "form/windowhost.h"
#include "stageeditor/inputdialog.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

// The chain holds data when a frequency box of a stage in use (0..NumStages-1) is not empty. Every box is
// read; stages beyond NumStages are not looked at.
bool chainHoldsData(const form::MainForm& form, const core::ChainState& chain);

// A typed stage number as a 0-based index: the number minus one, rounded half to even. `leading`: the
// number at the start of the text (insert, copy, remove); otherwise the whole text (clear; error 13 when it
// is no number).
int stageIndexFromAnswer(const std::string& answer, bool leading);

// What the Stage menu's commands hand on: the stage operations (0-based indexes) and File > Save Signal
// Chain As, which Clear All offers before it clears a modified chain. The main window implements it.
class StageMenuCommands {
public:
    virtual ~StageMenuCommands() = default;
    virtual void insertStage(int position) = 0;
    virtual void copyStage(int fromStage, int toStage) = 0;
    virtual void removeStage(int position) = 0;
    virtual void clearStage(int stage, bool keepDevice) = 0;
    // Clear All; false when it cleared nothing (its backup could not be written, which it has reported).
    virtual bool clearAllStages() = 0;
    virtual void undoClearAllStages() = 0;
    virtual void file_save_stages_as_Click() = 0;
};

class StageMenu {
public:
    // windows: where the input dialog is shown.
    StageMenu(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs, core::SignalChain& core,
              StageEditor& editor, Input_Dialog& dialog, InputDialogGlobals& globals, form::WindowHost& windows,
              StageMenuCommands& commands);

    // Connects the Stage menu's items to the handlers below.
    void attach();

    // Text_num_stage := NumStages + 1 (- 1), applyNumberOfStages (which refuses 0 and MaxStages + 1 with its
    // message), then a recalculation; a recalculation that fails on a chain input ends silently.
    void Stage_Increment_Click();
    void Decrement_Stage_Click();
    // At MaxStages: "Sorry. The maximum of 20 stages has been reached."; else asks and inserts.
    void stage_insert_Click();
    // Only while the stage table is shown: asks for two stages and copies the first onto the second.
    void stage_copy_Click();
    void stage_remove_Click();
    // Clears the asked stage with its device.
    void stage_clear_Click();
    // Offers to save a modified chain holding data (Yes/No/Cancel, "Clear All Stages"), clears all stages,
    // shows the undo item and its separator, clears ChainModified. A Clear All that cleared nothing
    // leaves the rest as it was.
    void stage_clear_all_Click();
    void stage_undo_clear_all_Click();

private:
    bool ask(const std::string& request);
    void stepStages(int delta);

    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    core::SignalChain& core_;
    StageEditor& editor_;
    Input_Dialog& dialog_;
    InputDialogGlobals& g_;
    form::WindowHost& windows_;
    StageMenuCommands& commands_;
};

}  // namespace vantrel::stageeditor
