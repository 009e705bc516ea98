#pragma once
// A main window with the core and the stage editor wired as the program wires them, headless, with
// scripted dialogs and fakes for the main window's chart reload and layout.
#include <gtest/gtest.h>

#include <string>

#include "core/chainfixture.h"
#include "core/chainstate.h"
#include "core/corefakes.h"
#include "core/signalchain.h"
#include "core/stagedisplay.h"
#include "form/mainform.h"
#include "stageeditor/stageeditor.h"
#include "support/scripteddialogs.h"

namespace vantrel::testing {

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        editor.attach();
        // Part lists as the device library leaves them: "PartNumber", "Temp Part", then the parts.
        for (int i = 0; i < f.Combo_part.count(); ++i) {
            f.Combo_part(i).addItem("PartNumber");
            f.Combo_part(i).addItem("Temp Part");
            f.Combo_part(i).setListIndex(0);
        }
    }

    // What a user does: focus the box (its text gets selected), select all and type; typing nothing deletes
    // the selected text.
    void type(form::TextBox& box, const std::string& text) {
        f.moveFocus(box);
        box.selectAll();
        if (text.empty()) box.userKey(form::vbKeyBack);
        box.userType(text);
    }
    // A stage as the database lookup leaves it: records unrounded, boxes rounded to one decimal, read.
    void readStage(int i, const Figures& fig) {
        setStage(chain, i, fig);
        core::displayStageSpec(f, chain, i);
        core.recalculateChain();
        dialogs.clearRecorded();
    }
    void enter(form::TextBox& box) { box.userKey(form::vbKeyReturn); }
    void escape(form::TextBox& box) { box.userKey(form::vbKeyEscape); }
    int recalculations() const { return mainWindow.chartLoads; }
    std::vector<std::string> messages() const { return dialogs.messages(); }

    form::MainForm f;
    core::ChainState chain;
    ScriptedDialogs dialogs;
    FakeMainWindow mainWindow;
    FakeCharts charts;
    core::SignalChain core{f, chain, dialogs, mainWindow, charts};
    stageeditor::StageEditor editor{f, chain, dialogs, core, mainWindow};
};

}  // namespace vantrel::testing
