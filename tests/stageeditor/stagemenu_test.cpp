// The Stage menu: stepping the stage count, the stage commands with their dialog answers turned into
// indexes, the insert limit, Copy only on the stage tab, and Clear All's save question and Undo item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editorfixture.h"
#include "stageeditor/stagemenu.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::stageeditor {
namespace {

using form::MsgBoxResult;

// Records the commands the menu hands on.
struct RecordedCommands : StageMenuCommands {
    // Each command becomes one text, such as "copy 2 4" or "clear 1 keep", so a test compares the
    // whole sequence of commands with one vector.
    std::vector<std::string> calls;
    void insertStage(int p) override { calls.push_back("insert " + std::to_string(p)); }
    void copyStage(int a, int b) override { calls.push_back("copy " + std::to_string(a) + " " + std::to_string(b)); }
    void removeStage(int p) override { calls.push_back("remove " + std::to_string(p)); }
    void clearStage(int s, bool keep) override { calls.push_back("clear " + std::to_string(s) + (keep ? " keep" : "")); }
    // This is what clearAllStages reports. Setting it to false plays a Clear All that cleared
    // nothing.
    bool clearAllClears = true;
    bool clearAllStages() override {
        calls.push_back("clear all");
        return clearAllClears;
    }
    void undoClearAllStages() override { calls.push_back("undo"); }
    void file_save_stages_as_Click() override { calls.push_back("save as"); }
};

class StageMenuTest : public testing::EditorTest {
protected:
    StageMenuTest() {
        menu.attach();
        f.Text_Pin.setText("0");
    }
    // The user answers the next input dialog with these texts (second only when the box is shown).
    void answer(const std::string& first, const std::string& second = "") {
        // A one-shot script for the next showing of Input_Dialog. If the dialog refuses the answer
        // and stays visible after OK, the window host fails the test.
        host.onShow("Input_Dialog", [this, first, second](form::Form&) {
            dlg.Text_input.setText(first);
            if (dlg.Text_input2.visible()) dlg.Text_input2.setText(second);
            dlg.Cmd_OK.userClick();
        });
    }
    void cancelDialog() {
        // Cancel closes the dialog without handing on a command.
        host.onShow("Input_Dialog", [this](form::Form&) { dlg.Cmd_Cancel.userClick(); });
    }

    // Members are built in declaration order, and menu is declared last because it takes
    // references to the host, globals, dialog and commands.
    testing::ScriptedWindowHost host;
    InputDialogGlobals globals;
    Input_Dialog dlg{globals, chain, dialogs};
    RecordedCommands commands;
    std::vector<std::string>& calls = commands.calls;
    bool& clearAllClears = commands.clearAllClears;
    StageMenu menu{f, chain, dialogs, core, editor, dlg, globals, host, commands};
};

TEST_F(StageMenuTest, StageCommandsTurnTheAnswersIntoIndexes) {
    struct Case {
        form::MenuItem* item;
        const char* first;
        const char* second;
        const char* call;
    };
    // Answers are 1-based stage numbers, and the index handed on is one less, rounded half to
    // even. For example, "2.5" gives 1.5, which rounds to 2, and "1.5" gives 0.5, which rounds to
    // 0.
    const Case cases[] = {
        {&f.stage_insert, "1.5", "", "insert 0"},  // 0.5 rounds to even
        {&f.stage_insert, "2.5", "", "insert 2"},  // 1.5 rounds to even
        {&f.stage_copy, "3", "5", "copy 2 4"},    {&f.stage_remove, "10", "", "remove 9"},
        {&f.stage_clear, "2.5", "", "clear 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        calls.clear();
        answer(c.first, c.second);
        c.item->userClick();
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
    }
    // Every click showed the input dialog once, five in all, and used up its scripted answer.
    EXPECT_EQ(host.shown().size(), 5u);
}

TEST_F(StageMenuTest, ACancelledDialogChangesNothing) {
    for (form::MenuItem* item : {&f.stage_insert, &f.stage_copy, &f.stage_remove, &f.stage_clear}) {
        cancelDialog();
        item->userClick();
    }
    EXPECT_TRUE(calls.empty());
    // Each item still showed its dialog once; only the command was dropped.
    EXPECT_EQ(host.shown().size(), 4u);
}

// At the limit of twenty stages, the Information message comes first and the input dialog is never
// shown, so no script is needed.
TEST_F(StageMenuTest, InsertAtTheMaximumIsRefusedBeforeTheDialog) {
    chain.NumStages = 20;
    f.stage_insert.userClick();
    ASSERT_EQ(messages(), std::vector<std::string>{"Sorry. The maximum of 20 stages has been reached."});
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Information);
    EXPECT_TRUE(host.shown().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StageMenuTest, CopyDoesNothingOffTheStageTab) {
    // A hidden stage frame stands for another tab; there Copy neither asks nor copies.
    f.frameStages.setVisible(false);
    f.stage_copy.userClick();
    EXPECT_TRUE(host.shown().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StageMenuTest, ClearAllAsksOnlyForAModifiedChainHoldingData) {
    struct Case {
        const char* freq;  // stage 3's frequency box
        bool modified;
        int stages;
        bool asks;
    };
    // The save question needs both a modified chain and frequency text in a stage in use.
    // Text_freq(3) is the fourth stage, so with three stages it is not looked at.
    const Case cases[] = {
        {"", true, 10, false},      // chain inputs only
        {"900", false, 10, false},  // not modified
        {"900", true, 10, true},
        {"900", true, 3, false},  // stage 4 is beyond NumStages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.freq) + (c.modified ? " modified" : ""));
        calls.clear();
        dialogs.clearRecorded();
        chain.NumStages = static_cast<std::int16_t>(c.stages);
        f.Text_freq(3).setText(c.freq);
        chain.ChainModified = c.modified;
        // No is queued only when the question is expected, because an unanswered Yes/No/Cancel box
        // fails the test. No goes on to clear without saving.
        if (c.asks) dialogs.answer(MsgBoxResult::No);
        f.stage_clear_all.userClick();
        EXPECT_EQ(dialogs.recorded().size(), c.asks ? 1u : 0u);
        // Whether or not it asks, the menu hands on Clear All and the chain ends unmodified.
        EXPECT_EQ(calls, std::vector<std::string>{"clear all"});
        EXPECT_FALSE(chain.ChainModified);
    }
}

TEST_F(StageMenuTest, ClearAllQuestionYesSavesFirstAndCancelLeavesEverything) {
    f.Text_freq(0).setText("2400");
    chain.ChainModified = true;
    // Cancel stops before any command, so the chain stays modified and div9 and the Undo item stay
    // hidden.
    dialogs.answer(MsgBoxResult::Cancel);
    f.stage_clear_all.userClick();
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text,
              "Do you want to save this Signal Chain before clearing all the stages?");
    EXPECT_EQ(dialogs.recorded()[0].title, "Clear All Stages");
    EXPECT_EQ(dialogs.recorded()[0].buttons, form::MsgBoxButtons::YesNoCancel);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(chain.ChainModified);
    EXPECT_FALSE(f.div9.visible());
    EXPECT_FALSE(f.stage_undo_clear_all.visible());

    // Yes runs Save As first and then clears; only a clear that succeeded brings out div9 and an
    // enabled Undo item.
    dialogs.answer(MsgBoxResult::Yes);
    f.stage_clear_all.userClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"save as", "clear all"}));
    EXPECT_TRUE(f.div9.visible());
    EXPECT_TRUE(f.stage_undo_clear_all.visible());
    EXPECT_TRUE(f.stage_undo_clear_all.enabled());

    f.stage_undo_clear_all.userClick();
    EXPECT_EQ(calls.back(), "undo");
    EXPECT_TRUE(f.stage_undo_clear_all.visible());
}

TEST_F(StageMenuTest, AClearAllThatClearedNothingLeavesTheUndoItemAndChainModified) {
    // When clearAllStages reports that nothing was cleared, ChainModified is kept and Undo stays
    // hidden and disabled.
    clearAllClears = false;
    chain.ChainModified = true;
    f.stage_clear_all.userClick();
    EXPECT_EQ(calls, std::vector<std::string>{"clear all"});
    EXPECT_TRUE(chain.ChainModified);
    EXPECT_FALSE(f.div9.visible());
    EXPECT_FALSE(f.stage_undo_clear_all.visible());
    EXPECT_FALSE(f.stage_undo_clear_all.enabled());
}

TEST_F(StageMenuTest, UndoIsUnreachableBeforeTheFirstClearAll) {
    f.stage_undo_clear_all.userClick();
    EXPECT_TRUE(calls.empty());
}

TEST_F(StageMenuTest, IncrementAndDecrementStepTheCountWithinItsLimits) {
    // The fixture's chain starts at 10 stages, so one increment gives 11 and two decrements give
    // 9, each echoed in Text_num_stage.
    f.Stage_Increment.userClick();
    EXPECT_EQ(chain.NumStages, 11);
    EXPECT_EQ(f.Text_num_stage.text(), "11");
    f.Decrement_Stage.userClick();
    f.Decrement_Stage.userClick();
    EXPECT_EQ(chain.NumStages, 9);
    EXPECT_TRUE(messages().empty());

    // At the limits of 20 and 1 the step is refused with the range message, and both the count and
    // its box keep their starting value.
    for (int start : {20, 1}) {
        SCOPED_TRACE(start);
        dialogs.clearRecorded();
        chain.NumStages = static_cast<std::int16_t>(start);
        f.Text_num_stage.setText(std::to_string(start));
        (start == 20 ? f.Stage_Increment : f.Decrement_Stage).userClick();
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"Number of stages must be a whole number between 1 and 20."});
        EXPECT_EQ(chain.NumStages, start);
        EXPECT_EQ(f.Text_num_stage.text(), std::to_string(start));
    }
}

TEST_F(StageMenuTest, ARecalculationFailingOnAChainInputEndsSilentlyWithTheNewCount) {
    // A bandwidth that is not a number makes the recalculation fail. The step still sets 11
    // stages, shows no message and adds no counted recalculation.
    f.Text_Analysis_Bandwidth.setText("wide");
    const int before = recalculations();
    f.Stage_Increment.userClick();
    EXPECT_EQ(chain.NumStages, 11);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(recalculations(), before);
}

TEST(ChainHoldsData, AnswersFromTheFrequencyBoxesOfTheStagesInUse) {
    form::MainForm f;
    core::ChainState chain;
    // A default chain with empty frequency boxes holds no data.
    EXPECT_FALSE(chainHoldsData(f, chain));
    // A single blank is enough to count as data.
    f.Text_freq(9).setText(" ");
    EXPECT_TRUE(chainHoldsData(f, chain));
    // With nine stages the indexes in use run from 0 to 8, so box 9 is no longer looked at.
    chain.NumStages = 9;
    EXPECT_FALSE(chainHoldsData(f, chain));
}

}  // namespace
}  // namespace vantrel::stageeditor
