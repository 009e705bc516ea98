// Closing the main window and File > Exit: the save questions, the scratch files and the end of the
// program; and the first activation's import of the custom devices file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwindow/shell.h"
#include "support/scripteddialogs.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;
using form::MsgBoxResult;

class ShellTest : public ::testing::Test, public ShellServices {
protected:
    bool file_save_stages_as_Click() override {
        calls.push_back("save as");
        return saveWrites;
    }
    void releaseChartData() override { calls.push_back("release chart"); }
    void endProgram() override { calls.push_back("end"); }
    void importCustomDevicesIfRequested() override { ++imports; }
    ShellTest() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-shell-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        chain.BackupChainFile = dir + "/temp.sgc";
        chain.TxAutoChainFile = dir + "/tx_auto.sgc";
        chain.RxAutoChainFile = dir + "/rx_auto.sgc";
        shell.attach();
    }
    ~ShellTest() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    void scratch(const std::string& name, bool readOnly) {
        const fs::path p = fs::path(dir) / name;
        std::ofstream(p) << "Signal Chain\r\n";
        if (readOnly)
            fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
    }
    bool exists(const std::string& name) const { return fs::exists(fs::path(dir) / name); }

    std::string dir;
    form::MainForm f;
    core::ChainState chain;
    testing::ScriptedDialogs dialogs;
    Shell shell{f, chain, dialogs, *this};
    std::vector<std::string> calls;
    bool saveWrites = true;
    int imports = 0;
};

TEST_F(ShellTest, ClosingAsksYesNoForAModifiedChainHoldingDataThenDeletesTheScratchFilesAndEnds) {
    scratch("temp.sgc", true);
    scratch("tx_auto.sgc", true);
    scratch("rx_auto.sgc", false);
    f.Text_freq(2).setText("1950");
    chain.ChainModified = true;
    dialogs.answer(MsgBoxResult::Yes);
    EXPECT_TRUE(f.userClose());
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text, "Do you want to save the current Signal Chain before closing?");
    EXPECT_EQ(dialogs.recorded()[0].buttons, form::MsgBoxButtons::YesNo);
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::None);
    EXPECT_EQ(calls, (std::vector<std::string>{"save as", "release chart", "end"}));
    EXPECT_FALSE(exists("temp.sgc"));
    EXPECT_FALSE(exists("tx_auto.sgc"));
    EXPECT_FALSE(exists("rx_auto.sgc"));
    EXPECT_TRUE(shell.ended());
}

TEST_F(ShellTest, ClosingWithOnlyChainInputsAsksNothing) {
    f.Text_Pin.setText("-20");
    chain.ChainModified = true;
    f.unload();
    EXPECT_TRUE(dialogs.recorded().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"release chart", "end"}));
}

TEST_F(ShellTest, ScratchFilesGoneOrMissingAreIgnoredAndOnlyTheExactNamesAreDeleted) {
    scratch("TEMP.SGC", false);
    scratch("rx_auto.sgc", true);
    chain.TxAutoChainFile = dir + "/missing/tx_auto.sgc";
    deleteScratchFiles(chain);
    EXPECT_TRUE(exists("TEMP.SGC"));
    EXPECT_FALSE(exists("rx_auto.sgc"));
}

TEST_F(ShellTest, ExitAsksWithCancelAndLeavesTheScratchFiles) {
    scratch("temp.sgc", true);
    scratch("tx_auto.sgc", true);
    f.Text_freq(0).setText("900");
    chain.ChainModified = true;
    dialogs.answer(MsgBoxResult::Cancel);
    f.file_exit.userClick();
    EXPECT_EQ(dialogs.recorded().at(0).buttons, form::MsgBoxButtons::YesNoCancel);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(shell.ended());
    EXPECT_EQ(f.Text_freq(0).text(), "900");

    dialogs.answer(MsgBoxResult::Yes);
    f.file_exit.userClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"save as", "end"}));
    EXPECT_TRUE(exists("temp.sgc"));
    EXPECT_TRUE(exists("tx_auto.sgc"));
}

// After Yes, a Save As that wrote nothing (cancelled, refused, failed) keeps the program running with its
// chain and scratch files, whether the user closed the window or chose File > Exit; No still closes.
TEST_F(ShellTest, AYesWhoseSaveWroteNothingKeepsTheProgramRunning) {
    scratch("temp.sgc", true);
    f.Text_freq(0).setText("900");
    chain.ChainModified = true;
    saveWrites = false;

    dialogs.answer(MsgBoxResult::Yes);
    EXPECT_FALSE(f.userClose());
    dialogs.answer(MsgBoxResult::Yes);
    f.file_exit.userClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"save as", "save as"}));
    EXPECT_FALSE(shell.ended());
    EXPECT_TRUE(exists("temp.sgc"));
    EXPECT_EQ(f.Text_freq(0).text(), "900");

    // No closes without saving, and asks only once.
    dialogs.clearRecorded();
    dialogs.answer(MsgBoxResult::No);
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_TRUE(shell.ended());
    EXPECT_FALSE(exists("temp.sgc"));
}

// The end of the desktop session asks the closing question with Cancel where the session lets the program
// ask. What the session may do next, and what the window's closing that the session then brings does.
TEST_F(ShellTest, TheSessionsEndAsksTheClosingQuestionAndCancelKeepsTheChain) {
    scratch("temp.sgc", true);
    f.Text_freq(0).setText("900");
    chain.ChainModified = true;

    // Cancel, and a Yes whose save wrote nothing: the session is told to stay, the program keeps its chain.
    dialogs.answer(MsgBoxResult::Cancel);
    EXPECT_FALSE(shell.sessionEnding(true));
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text, "Do you want to save the current Signal Chain before closing?");
    EXPECT_EQ(dialogs.recorded()[0].buttons, form::MsgBoxButtons::YesNoCancel);
    saveWrites = false;
    dialogs.answer(MsgBoxResult::Yes);
    EXPECT_FALSE(shell.sessionEnding(true));
    EXPECT_EQ(calls, std::vector<std::string>{"save as"});
    EXPECT_FALSE(shell.ended());
    EXPECT_EQ(f.Text_freq(0).text(), "900");
    EXPECT_TRUE(exists("temp.sgc"));

    // A session that does not let the program ask gets no question.
    dialogs.clearRecorded();
    EXPECT_TRUE(shell.sessionEnding(false));
    EXPECT_TRUE(dialogs.recorded().empty());

    // Yes and a save that wrote the file: the session goes on, and its closing of the window asks nothing
    // more, deletes the scratch files and ends the program.
    saveWrites = true;
    dialogs.answer(MsgBoxResult::Yes);
    EXPECT_TRUE(shell.sessionEnding(true));
    EXPECT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"save as", "save as", "release chart", "end"}));
    EXPECT_FALSE(exists("temp.sgc"));
    EXPECT_TRUE(shell.ended());
}

TEST_F(ShellTest, NoAtTheSessionsEndLetsItCloseTheWindowWithoutASecondQuestion) {
    f.Text_freq(0).setText("900");
    chain.ChainModified = true;
    // A session's end that another program cancelled: the user's own close asks again.
    dialogs.answer(MsgBoxResult::No);
    EXPECT_TRUE(shell.sessionEnding(true));
    shell.dropSessionAnswer();
    saveWrites = false;
    dialogs.answer(MsgBoxResult::Yes);
    EXPECT_FALSE(f.userClose());
    EXPECT_EQ(dialogs.recorded().size(), 2u);
    calls.clear();
    dialogs.clearRecorded();

    dialogs.answer(MsgBoxResult::No);
    EXPECT_TRUE(shell.sessionEnding(true));
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"release chart", "end"}));
}

TEST_F(ShellTest, TheSessionsEndWithNothingToSaveAsksNothing) {
    f.Text_Pin.setText("-20");
    chain.ChainModified = true;
    EXPECT_TRUE(shell.sessionEnding(true));
    f.Text_freq(1).setText("900");
    chain.ChainModified = false;
    EXPECT_TRUE(shell.sessionEnding(true));
    EXPECT_TRUE(dialogs.recorded().empty());
    EXPECT_FALSE(shell.ended());
    // The closing later asks as usual.
    chain.ChainModified = true;
    dialogs.answer(MsgBoxResult::No);
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(dialogs.recorded().size(), 1u);
}

TEST_F(ShellTest, OnlyTheFirstActivationImports) {
    shell.Form_Activate();
    shell.Form_Activate();
    EXPECT_EQ(imports, 1);
    EXPECT_TRUE(shell.MainActivatedOnce);
}

}  // namespace
}  // namespace vantrel::mainwindow
