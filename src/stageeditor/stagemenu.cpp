/*
 * Wires the Stage menu items to handlers. Stage numbers come through the input dialog into g_'s
 * answers; stageIndexFromAnswer turns them into indexes for StageMenuCommands. A RuntimeError from
 * the conversion or from the command ends the handler with nothing more done. Stepping writes the
 * new count into Text_num_stage and lets the editor apply it. Clear All offers a save first and
 * then arms the undo item.
 */
#include "stageeditor/stagemenu.h"

#include "core/numbers.h"
#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {

bool chainHoldsData(const form::MainForm& form, const core::ChainState& chain) {
    bool data = false;
    // Loops over the smaller of NumStages and the number of boxes; a later non-empty box does not
    // end the scan early.
    for (int i = 0; i < chain.NumStages && i < form.Text_freq.count(); ++i)
        if (!form.Text_freq(i).text().empty()) data = true;
    return data;
}

int stageIndexFromAnswer(const std::string& answer, bool leading) {
    // "3" gives 2; "2.5" gives 1.5, which rounds to 2 (half to even); "1.5" gives 0.5, which
    // rounds to 0.
    const double v = leading ? core::leadingNumber(answer) : core::parseNumber(answer);
    return core::toInt16(core::roundHalfEven(v - 1));
}

StageMenu::StageMenu(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                     core::SignalChain& core, StageEditor& editor, Input_Dialog& dialog,
                     InputDialogGlobals& globals, form::WindowHost& windows, StageMenuCommands& commands)
    : form_(form),
      chain_(chain),
      dialogs_(dialogs),
      core_(core),
      editor_(editor),
      dialog_(dialog),
      g_(globals),
      windows_(windows),
      commands_(commands) {}

// Each lambda captures this, so the StageMenu must outlive the form's handlers.
void StageMenu::attach() {
    form_.Stage_Increment.onClick = [this] { Stage_Increment_Click(); };
    form_.Decrement_Stage.onClick = [this] { Decrement_Stage_Click(); };
    form_.stage_insert.onClick = [this] { stage_insert_Click(); };
    form_.stage_copy.onClick = [this] { stage_copy_Click(); };
    form_.stage_remove.onClick = [this] { stage_remove_Click(); };
    form_.stage_clear.onClick = [this] { stage_clear_Click(); };
    form_.stage_clear_all.onClick = [this] { stage_clear_all_Click(); };
    form_.stage_undo_clear_all.onClick = [this] { stage_undo_clear_all_Click(); };
}

bool StageMenu::ask(const std::string& request) {
    // True when the dialog is confirmed; the answers are then in g_.InputDialogAnswer1 and
    // InputDialogAnswer2.
    return runInputDialog(dialog_, g_, windows_, request, &form_);
}

void StageMenu::stepStages(int delta) {
    // The count goes through the text box, so applyNumberOfStages checks it as it checks typed
    // input; with 5 stages, + gives "6".
    form_.Text_num_stage.setText(core::formatGeneral(chain_.NumStages + delta));
    editor_.applyNumberOfStages();
    try {
        core_.recalculateChain();
    } catch (const form::RuntimeError&) {
        // A chain input that holds no number: the new count stays, nothing is shown.
    }
}

void StageMenu::Stage_Increment_Click() {
    stepStages(1);
}

void StageMenu::Decrement_Stage_Click() {
    stepStages(-1);
}

void StageMenu::stage_insert_Click() {
    // At the limit the dialog is not shown at all.
    if (chain_.NumStages >= chain_.MaxStages) {
        dialogs_.msgBox(
            "Sorry. The maximum of " + core::formatGeneral(chain_.MaxStages) + " stages has been reached.",
            form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Information, "");
        return;
    }
    if (!ask("insert_stage")) return;
    try {
        commands_.insertStage(stageIndexFromAnswer(g_.InputDialogAnswer1, true));
    } catch (const form::RuntimeError&) {
    }
}

void StageMenu::stage_copy_Click() {
    // Ctrl+C is this item's shortcut: on the chart and selection tabs it must not touch the stages.
    if (!form_.frameStages.visible()) return;
    if (!ask("copy_stage")) return;
    try {
        // The stage named in the first answer is copied onto the one named in the second.
        commands_.copyStage(stageIndexFromAnswer(g_.InputDialogAnswer1, true),
                            stageIndexFromAnswer(g_.InputDialogAnswer2, true));
    } catch (const form::RuntimeError&) {
    }
}

void StageMenu::stage_remove_Click() {
    if (!ask("remove_stage")) return;
    try {
        commands_.removeStage(stageIndexFromAnswer(g_.InputDialogAnswer1, true));
    } catch (const form::RuntimeError&) {
    }
}

void StageMenu::stage_clear_Click() {
    if (!ask("stage_clear")) return;
    try {
        // keepDevice false: the device is cleared along with the figures.
        commands_.clearStage(stageIndexFromAnswer(g_.InputDialogAnswer1, false), false);
    } catch (const form::RuntimeError&) {
        // The dialog has checked the number; an answer that still does not convert clears nothing.
    }
}

void StageMenu::stage_clear_all_Click() {
    // The save is offered only when the chain both holds data and is modified; otherwise it is
    // cleared without a question.
    if (chainHoldsData(form_, chain_) && chain_.ChainModified) {
        const auto answer =
            dialogs_.msgBox("Do you want to save this Signal Chain before clearing all the stages?",
                            form::MsgBoxButtons::YesNoCancel, form::MsgBoxIcon::None, "Clear All Stages");
        if (answer == form::MsgBoxResult::Cancel) return;
        // No skips the save; after Yes, clearing goes ahead whatever the save did.
        if (answer == form::MsgBoxResult::Yes) commands_.file_save_stages_as_Click();
    }
    // On false the undo item and ChainModified stay as they were.
    if (!commands_.clearAllStages()) return;
    form_.div9.setVisible(true);
    form_.stage_undo_clear_all.setEnabled(true);
    form_.stage_undo_clear_all.setVisible(true);
    // The cleared chain counts as unmodified, so a second Clear All does not ask again.
    chain_.ChainModified = false;
}

void StageMenu::stage_undo_clear_all_Click() {
    // Reporting an undo that has nothing to restore is left to the command.
    commands_.undoClearAllStages();
}

}  // namespace vantrel::stageeditor
