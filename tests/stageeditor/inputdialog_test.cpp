// Input_Dialog: the layout per request kind, its place over the main window, the checks of OK with their
// messages, the part-type step of Save Custom Part As, and Cancel and the other ways of closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form.h"
#include "stageeditor/inputdialog.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::stageeditor {
namespace {

using testing::ScriptedDialogs;
using testing::ScriptedWindowHost;

class InputDialogTest : public ::testing::Test {
protected:
    // The main window is placed at a known spot for the placement checks. Part type list 0 gets
    // four types followed by one empty entry.
    InputDialogTest() {
        main.move(1000, 5000, 12000, 9000);
        core::StageList& types = chain.StageDeviceTypeLists[0];
        for (const char* t : {"Device", "Temp Part", "Amp", "Atten"}) types.add(t);
        types.Items.push_back("");  // the list's empty entry after its Count types
    }
    // Loads and shows the dialog as a requester does, without blocking.
    void open(const std::string& request) {
        g.InputDialogRequest = request;
        dlg.mainWindow = &main;
        dlg.load();
        dlg.setVisible(true);
    }
    // Focus, select all and Backspace clear the box the way a user would, so an empty text leaves
    // the box empty.
    void type(form::TextBox& box, const std::string& text) {
        dlg.moveFocus(box);
        box.selectAll();
        box.userKey(form::vbKeyBack);
        box.userType(text);
    }
    // OK pressed; the message shown, "" when none.
    std::string ok() {
        dialogs.clearRecorded();
        dlg.Cmd_OK.userClick();
        return dialogs.messages().empty() ? "" : dialogs.messages().back();
    }

    form::Form main{"frmMain"};
    core::ChainState chain;
    ScriptedDialogs dialogs;
    InputDialogGlobals g;
    Input_Dialog dlg{g, chain, dialogs};
};

// A table of request kinds with the caption, height, prompt and second-box label each should
// produce. Only the height and the second box differ between them.
TEST_F(InputDialogTest, EachRequestKindLaysTheDialogOut) {
    struct Case {
        const char* kind;
        const char* caption;
        int height;
        const char* prompt;
        const char* second;  // nullptr: one box
    };
    const Case cases[] = {
        {"copy_stage", "Copy Stage", 2190, "Which stage would you like to copy?", "Copy to Stage:"},
        {"remove_stage", "Remove Stage", 1830, "Which number will be removed?", nullptr},
        {"insert_stage", "Insert Blank Stage", 1830, "Which number will the new stage be?", nullptr},
        {"stage_clear", "Clear Stage", 1830, "Which stage would you like to clear?", nullptr},
        {"file_save_temp_as", "Save Custom Part As", 2190, "Which part would you like to save?",
         "Save Part Name:"},
    };
    // Each kind is cancelled at the end, so the next open starts from a closed dialog.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        open(c.kind);
        EXPECT_EQ(dlg.caption(), c.caption);
        EXPECT_EQ(dlg.width(), 3345);
        EXPECT_EQ(dlg.height(), c.height);
        EXPECT_EQ(dlg.Label_Request.caption(), c.prompt);
        // Every kind starts with the range "1-10" preset and fully selected in the first box. A
        // first keystroke therefore replaces it.
        EXPECT_EQ(dlg.Text_input.text(), "1-10");
        EXPECT_EQ(dlg.Text_input.selText(), "1-10");
        EXPECT_EQ(dlg.activeControl(), &dlg.Text_input);
        EXPECT_EQ(dlg.Text_input2.visible(), c.second != nullptr);
        EXPECT_EQ(dlg.Label_txt2.visible(), c.second != nullptr);
        if (c.second) {
            EXPECT_EQ(dlg.Label_txt2.caption(), c.second);
        }
        EXPECT_EQ(dlg.Text_input2.text(), "");
        EXPECT_FALSE(dlg.Combo_type.visible());
        EXPECT_FALSE(g.InputDialogCancelled);
        dlg.Cmd_Cancel.userClick();
        EXPECT_FALSE(dlg.visible());
    }
}

// Centring: the main window spans 1000 to 13000 across, so its middle is at 7000. Half the dialog
// width of 3345 is 1672.5, and 7000 - 1672.5 = 5327.5 is rounded to 5328. The top comes out at
// 3973.
TEST_F(InputDialogTest, LoadCentresOverTheMainWindowUnlessThatWouldBeOffScreen) {
    open("copy_stage");
    EXPECT_EQ(dlg.top(), 5000 - 2190 + 1163);
    EXPECT_EQ(dlg.left(), 5328);  // 1000 + 6000 - 1672.5, half to even
    dlg.Cmd_Cancel.userClick();

    // With the main window moved to -9000, centring would put the dialog off screen, so it keeps
    // the place it was given: 300 across, 400 down.
    dlg.move(300, 400, dlg.width(), dlg.height());
    main.move(-9000, 200, 12000, 9000);
    open("remove_stage");
    EXPECT_EQ(dlg.top(), 400);
    EXPECT_EQ(dlg.left(), 300);
}

// Each case gives a request, the two entries and the expected message. An empty message means OK
// is accepted and the dialog closes.
TEST_F(InputDialogTest, OkChecksTheStageNumbers) {
    struct Case {
        const char* kind;
        const char* first;
        const char* second;
        const char* message;  // "" closes the dialog
    };
    const std::string notNumber = "Please enter a number for the stage.";
    // According to the table, 0.4 is refused but 1.5 is accepted, "40000" draws the not-a-number
    // message rather than the range message, and "3" with "3.0" passes as two different stages.
    const Case cases[] = {
        {"stage_clear", "0", "", "Please enter a valid stage number (1-10)"},
        {"stage_clear", "-3", "", "Please enter a valid stage number (1-10)"},
        {"stage_clear", "11", "", "Please enter a valid stage number (1-10)"},
        {"stage_clear", "0.4", "", "Please enter a valid stage number (1-10)"},
        {"stage_clear", "1.5", "", ""},
        {"stage_clear", "10", "", ""},
        {"insert_stage", "", "", "Please enter a number for the stage."},
        {"insert_stage", "abc", "", "Please enter a number for the stage."},
        {"insert_stage", "40000", "", "Please enter a number for the stage."},
        {"copy_stage", "3", "3", "Please select 2 different stages."},
        {"copy_stage", "3", "3.0", ""},
        {"copy_stage", "3", "x", "Please enter a number for the stage."},
        {"copy_stage", "3", "12", "Please enter a valid stage number (1-10)"},
        {"copy_stage", "12", "3", "Please enter a valid stage number (1-10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.first + " / " + c.second);
        open(c.kind);
        type(dlg.Text_input, c.first);
        if (dlg.Text_input2.visible()) type(dlg.Text_input2, c.second);
        EXPECT_EQ(ok(), c.message);
        EXPECT_EQ(g.InputDialogAnswer1, c.first);  // copied before the checks
        // The dialog stays open exactly when a message was shown. Each message uses the critical
        // icon and an empty title.
        EXPECT_EQ(dlg.visible(), *c.message != '\0');
        if (!dialogs.recorded().empty()) {
            EXPECT_EQ(dialogs.recorded().back().icon, form::MsgBoxIcon::Critical);
            EXPECT_EQ(dialogs.recorded().back().title, "");
        }
        // After a not-a-number message, the first box gets "1-10" back, selected and focused. This
        // happens even when the bad entry was in the second box, as with "3" and "x".
        if (std::string(c.message) == notNumber) {
            EXPECT_EQ(dlg.Text_input.text(), "1-10");
            EXPECT_EQ(dlg.Text_input.selText(), "1-10");
            EXPECT_EQ(dlg.activeControl(), &dlg.Text_input);
        }
        if (dlg.visible()) dlg.Cmd_Cancel.userClick();
    }
}

// The untouched preset "1-10" is not a number, so OK on it is refused and the preset stays
// selected.
TEST_F(InputDialogTest, OkOnTheUntouchedPresetAsksForANumber) {
    open("remove_stage");
    EXPECT_EQ(ok(), "Please enter a number for the stage.");
    EXPECT_TRUE(dlg.visible());
    EXPECT_EQ(dlg.activeControl(), &dlg.Text_input);
    EXPECT_EQ(dlg.Text_input.selText(), "1-10");
}

// The first OK checks the part name. Once it has one, the dialog stays open, grows from 2190 to
// 2745 and shows the part type list. The list's first entry is blank, and the test expects
// "Device" to be absent from it.
TEST_F(InputDialogTest, SaveCustomPartAsShowsThePartTypeListAtTheFirstOk) {
    open("file_save_temp_as");
    type(dlg.Text_input, "2");
    EXPECT_EQ(ok(), "Please enter a name for the part.");
    EXPECT_FALSE(dlg.Combo_type.visible());

    type(dlg.Text_input2, "MY-PA");
    EXPECT_EQ(ok(), "");
    EXPECT_TRUE(dlg.visible());
    EXPECT_TRUE(dlg.Combo_type.visible());
    EXPECT_EQ(dlg.height(), 2745);
    EXPECT_EQ(dlg.Combo_type.items(), (std::vector<std::string>{"", "Temp Part", "Amp", "Atten", ""}));
    EXPECT_EQ(dlg.Combo_type.listIndex(), 0);
    EXPECT_EQ(dlg.caption(), "Save Custom Part As");
    EXPECT_EQ(dlg.Text_input2.text(), "MY-PA");

    // Index 0 is the blank entry and counts as no type. Picking index 2 is accepted, and that
    // entry's text, "Amp", goes into the answer.
    EXPECT_EQ(ok(), "Please select a part type.");
    dlg.Combo_type.userPick(2);
    EXPECT_EQ(ok(), "");
    EXPECT_FALSE(dlg.visible());
    EXPECT_FALSE(g.InputDialogCancelled);
    EXPECT_EQ(g.InputDialogAnswer1, "2");
    EXPECT_EQ(g.InputDialogAnswer2, "MY-PA");
    EXPECT_EQ(g.InputDialogDeviceType, "Amp");
}

// A later Save Custom Part As opens at the small height of 2190 with the list hidden and index 0.
// The previous pick of "Amp" is not reused.
TEST_F(InputDialogTest, EachRequestStartsFromAFreshWindowWithoutTheLastPartType) {
    open("file_save_temp_as");
    type(dlg.Text_input, "2");
    type(dlg.Text_input2, "MY-PA");
    ok();
    dlg.Combo_type.userPick(2);
    EXPECT_EQ(ok(), "");
    ASSERT_EQ(g.InputDialogDeviceType, "Amp");

    // Another stage request: the part-type list is not in it.
    open("stage_clear");
    EXPECT_FALSE(dlg.Combo_type.visible());
    dlg.Cmd_Cancel.userClick();

    // The next custom part asks for its type again instead of taking the last one unseen.
    open("file_save_temp_as");
    EXPECT_EQ(dlg.height(), 2190);
    EXPECT_FALSE(dlg.Combo_type.visible());
    type(dlg.Text_input, "3");
    type(dlg.Text_input2, "MY-LNA");
    EXPECT_EQ(ok(), "");
    EXPECT_TRUE(dlg.visible());
    EXPECT_TRUE(dlg.Combo_type.visible());
    EXPECT_EQ(dlg.Combo_type.listIndex(), 0);
    EXPECT_EQ(ok(), "Please select a part type.");
    dlg.Cmd_Cancel.userClick();
}

// All three ways of closing set the cancelled flag and clear both answers. The device type that
// was set beforehand stays "Amp".
TEST_F(InputDialogTest, CancelEscapeAndTheCloseBoxAllCancel) {
    enum class How { Button, Escape, CloseBox };
    for (How how : {How::Button, How::Escape, How::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        g.InputDialogDeviceType = "Amp";
        open("copy_stage");
        type(dlg.Text_input, "2");
        type(dlg.Text_input2, "4");
        if (how == How::Button) dlg.Cmd_Cancel.userClick();
        if (how == How::Escape) dlg.Text_input2.userKey(form::vbKeyEscape);
        if (how == How::CloseBox) {
            EXPECT_TRUE(dlg.userClose());
        }
        EXPECT_FALSE(dlg.visible());
        EXPECT_TRUE(g.InputDialogCancelled);
        EXPECT_EQ(g.InputDialogAnswer1, "");
        EXPECT_EQ(g.InputDialogAnswer2, "");
        EXPECT_EQ(g.InputDialogDeviceType, "Amp");
    }
}

// Return in a box acts like the OK button, and the answer is taken from the box.
TEST_F(InputDialogTest, EnterInABoxIsOk) {
    open("stage_clear");
    type(dlg.Text_input, "4");
    dlg.Text_input.userKey(form::vbKeyReturn);
    EXPECT_FALSE(dlg.visible());
    EXPECT_FALSE(g.InputDialogCancelled);
    EXPECT_EQ(g.InputDialogAnswer1, "4");
}

// The host's show callback plays the user's part. runInputDialog returns true after OK and false
// after Cancel, and leaves the request it was given in the shared request field.
TEST_F(InputDialogTest, TheRequestProtocolReportsOkOrCancel) {
    ScriptedWindowHost host;
    host.onShow("Input_Dialog", [&](form::Form&) {
        type(dlg.Text_input, "3");
        dlg.Cmd_OK.userClick();
    });
    EXPECT_TRUE(runInputDialog(dlg, g, host, "remove_stage", &main));
    EXPECT_EQ(g.InputDialogRequest, "remove_stage");
    EXPECT_EQ(g.InputDialogAnswer1, "3");
    host.onShow("Input_Dialog", [&](form::Form&) { dlg.Cmd_Cancel.userClick(); });
    EXPECT_FALSE(runInputDialog(dlg, g, host, "stage_clear", &main));
    // Even after a cancel, the dialog was laid out for the last request, as the caption shows.
    EXPECT_EQ(dlg.caption(), "Clear Stage");
}

}  // namespace
}  // namespace vantrel::stageeditor
