// The File menu's commands with scripted dialogs: the save questions and their answers, the open and save
// dialogs, the current file in the caption, a file the reader rejects, Save Custom Part As and printing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/stagedisplay.h"
#include "devicelib/database.h"
#include "mainwindow/filecommands.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;
using form::MsgBoxResult;

// Scripted dialogs whose printer dialog plays a user's choice of orientation and copies.
class PrintingDialogs : public testing::ScriptedDialogs {
public:
    // When set, the dialog still records the preset and then returns false, as a user pressing
    // Cancel would.
    bool cancelPrinter = false;
    form::PageOrientation chooseOrientation = form::PageOrientation::Landscape;
    int chooseCopies = 1;
    // Each request is stored before the choice overwrites it, so a test can check what the
    // commands preset, even after a cancel.
    std::vector<form::PrinterRequest> presets;
    bool choosePrinter(form::PrinterRequest& r) override {
        presets.push_back(r);
        if (cancelPrinter) return false;
        r.orientation = chooseOrientation;
        r.copies = chooseCopies;
        return true;
    }
};

// Records each print job as the printed form's name and the request it came with.
class RecordingPrinter : public WindowPrinter {
public:
    std::vector<std::pair<std::string, form::PrinterRequest>> jobs;
    bool jammed = false;  // every print fails
    // A jammed printer throws instead of recording. The test expects the File command to absorb
    // this without showing a message.
    void printWindow(const form::Form& w, const form::PrinterRequest& r) override {
        if (jammed) throw std::runtime_error("jam");
        jobs.emplace_back(w.name(), r);
    }
};

// The fixture is itself the FileCommandServices the commands call. Each service logs a short entry
// in calls. File entries keep only the file name, so the expected lists do not depend on the
// temporary folder's path.
class FileCommandsTest : public ::testing::Test, public FileCommandServices {
protected:
    // Nothing is parsed. The result is just readAccepts, so one flag decides whether the chosen
    // file is taken.
    bool readSignalChainFile(const std::string& p) override {
        calls.push_back("read " + fs::path(p).filename().string());
        return readAccepts;
    }
    bool writeSignalChainFile(const std::string& p) override {
        calls.push_back("write " + fs::path(p).filename().string());
        return writeSucceeds;
    }
    // Because the clear sets ChainModified, a false flag after New shows that the commands reset
    // it after clearing.
    void clearAllStages() override {
        calls.push_back("clear all");
        chain.ChainModified = true;  // every stage clear recalculates
    }
    void clearChart() override { calls.push_back("chart"); }
    // With databaseReadOnly set, this logs a bare entry and throws a DbError whose text the test
    // expects in a message box. Otherwise it logs the zero-based stage, name and type, and sets
    // that stage's type to Amp so the symbol redraw can be checked.
    void saveStageAsCustomPart(int stage, const std::string& name, const std::string& type) override {
        if (databaseReadOnly) {
            calls.push_back("custom");
            throw devicelib::DbError(8, "The parts database /srv/parts.db is read-only: the custom part cannot be saved.");
        }
        calls.push_back("custom " + std::to_string(stage) + " " + name + " " + type);
        chain.StageDevices[static_cast<std::size_t>(stage)].DeviceType = "Amp";
    }
    void saveCustomPartsToDisk() override { calls.push_back("export"); }
    void showCalculator() override { calls.push_back("calculator"); }

    // Creates a unique temporary folder to serve as the user data folder. It then attaches the
    // commands to the form, so userClick reaches them. Finally it resets the caption to the bare
    // title, so caption checks start from a known state.
    FileCommandsTest() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-files-XXXXXX").string();
        // mkdtemp fills in the X characters inside pattern's own buffer. On failure dir stays
        // empty.
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        folders.UserDataFolder = dir;
        cmd.attach();
        f.setCaption(ApplicationTitle);
    }
    // The error_code overload keeps teardown from throwing, including when dir is empty.
    ~FileCommandsTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes a one-line file so that a path given to a dialog answer exists on disk, then returns
    // its full path.
    std::string file(const std::string& name) {
        const std::string p = (fs::path(dir) / name).string();
        std::ofstream(p) << "Signal Chain\n";
        return p;
    }
    // A frequency in the first stage is what makes New and Open ask the save question. The flag
    // alone does not, as the first test shows.
    void modifiedWithData() {
        f.Text_freq(0).setText("900");
        chain.ChainModified = true;
    }

    std::string dir;
    form::MainForm f;
    core::ChainState chain;
    PrintingDialogs dialogs;
    ProgramFolders folders;
    stageeditor::InputDialogGlobals globals;
    stageeditor::Input_Dialog dlg{globals, chain, dialogs};
    testing::ScriptedWindowHost host;
    RecordingPrinter printer;
    // The commands are declared after every object they take. Members are built in declaration
    // order, so each one already exists here.
    FileCommands cmd{f, chain, dialogs, folders, dlg, globals, host, printer, *this};
    std::vector<std::string> calls;
    bool readAccepts = true;
    bool writeSucceeds = true;
    bool databaseReadOnly = false;
};

// New must clear the stages and the chart without asking anything. A set ChainModified flag and a
// filled Pin field are not enough to count as unsaved work. New then resets the flag to false.
TEST_F(FileCommandsTest, NoQuestionWithoutAStageFrequencyWhateverChainModifiedSays) {
    chain.ChainModified = true;
    f.Text_Pin.setText("-10");
    f.file_new_chain.userClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear all", "chart"}));
    EXPECT_FALSE(chain.ChainModified);

    chain.ChainModified = true;
    // A nullopt text answer plays a cancelled file dialog. The click therefore goes straight to
    // the open dialog and asks no save question first.
    dialogs.answerText(std::nullopt);  // the open dialog, cancelled
    f.file_open_stages.userClick();
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].kind, "open");
}

// Table-driven. Cancel leaves everything as it was and No clears without saving. Yes writes the
// current file amp.sgc before clearing, because ChainFilePath is set.
TEST_F(FileCommandsTest, NewAsksWithYesNoCancelAndYesSavesToTheCurrentFile) {
    chain.ChainFileName = "amp.sgc";
    chain.ChainFilePath = file("amp.sgc");
    struct Case {
        MsgBoxResult answer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {MsgBoxResult::Cancel, {}},
        {MsgBoxResult::No, {"clear all", "chart"}},
        {MsgBoxResult::Yes, {"write amp.sgc", "clear all", "chart"}},
    };
    for (const Case& c : cases) {
        // Traces the answer's enum value, so a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.answer));
        calls.clear();
        // Clearing per case keeps the size check of 1 to the one question asked by this click.
        dialogs.clearRecorded();
        modifiedWithData();
        dialogs.answer(c.answer);
        f.file_new_chain.userClick();
        ASSERT_EQ(dialogs.recorded().size(), 1u);
        EXPECT_EQ(dialogs.recorded()[0].text,
                  "Do you want to save this Signal Chain before opening a new Signal Chain?");
        EXPECT_EQ(dialogs.recorded()[0].title, "New Signal Chain");
        EXPECT_EQ(dialogs.recorded()[0].buttons, form::MsgBoxButtons::YesNoCancel);
        EXPECT_EQ(calls, c.calls);
        // Only Cancel leaves the chain modified. No and Yes both end with a cleared chain and a
        // false flag.
        EXPECT_EQ(chain.ChainModified, c.answer == MsgBoxResult::Cancel);
    }
}

// With unsaved data and no current file, Yes leads to Save As. Queued answers are used in order:
// the question, then before.sgc for the save dialog, then the path for the open dialog.
TEST_F(FileCommandsTest, OpenOffersSaveAsThenReadsTheChosenFileAndNamesIt) {
    modifiedWithData();
    const std::string path = file("rx_lineup.sgc");
    dialogs.answer(MsgBoxResult::Yes);
    dialogs.answerText((fs::path(dir) / "before.sgc").string());
    dialogs.answerText(path);
    f.file_open_stages.userClick();
    ASSERT_EQ(dialogs.recorded().size(), 3u);
    EXPECT_EQ(dialogs.recorded()[0].text, "Do you want to save the current Signal Chain before loading?");
    // The load question has an empty title, unlike New's "New Signal Chain".
    EXPECT_EQ(dialogs.recorded()[0].title, "");
    EXPECT_EQ(dialogs.recorded()[1].kind, "save");
    EXPECT_EQ(dialogs.recorded()[2].kind, "open");
    EXPECT_EQ(dialogs.recorded()[2].text, "Open Signal Chain");
    EXPECT_EQ(calls, (std::vector<std::string>{"write before.sgc", "read rx_lineup.sgc"}));
    EXPECT_EQ(chain.ChainFileName, "rx_lineup.sgc");
    EXPECT_EQ(chain.ChainFilePath, path);
    // The caption becomes the title, then " - ", then the file name only, not the folder.
    EXPECT_EQ(f.caption(), "Vantrel Rev. 1.8 - rx_lineup.sgc");
    EXPECT_FALSE(chain.ChainModified);
}

// After Yes to the save question, a save that wrote nothing stops New and Open as Cancel would: the chain,
// the current file and ChainModified stay, and nothing is cleared or read.
TEST_F(FileCommandsTest, ASaveFirstThatWroteNothingStopsNewAndOpen) {
    struct Case {
        const char* what;
        form::MenuItem* item;
        bool currentFile;                       // Save goes to the current file instead of Save As
        std::optional<std::string> saveDialog;  // the Save As dialog's answer (none: cancelled)
        std::vector<std::string> calls;
    };
    const std::string target = (fs::path(dir) / "new.sgc").string();
    const Case cases[] = {
        {"New, Save As cancelled", &f.file_new_chain, false, std::nullopt, {}},
        {"New, Save As refused", &f.file_new_chain, false, target, {"write new.sgc"}},
        {"New, current file refused", &f.file_new_chain, true, std::nullopt, {"write amp.sgc"}},
        {"Open, Save As cancelled", &f.file_open_stages, false, std::nullopt, {}},
        {"Open, Save As refused", &f.file_open_stages, false, target, {"write new.sgc"}},
    };
    // Every write in these cases is refused, so the Yes answer never leaves a saved chain behind.
    writeSucceeds = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        dialogs.clearRecorded();
        // Only the current-file case gets amp.sgc. Save then writes it directly, which is why no
        // save-dialog answer is queued for it.
        chain.ChainFileName = c.currentFile ? "amp.sgc" : "";
        chain.ChainFilePath = c.currentFile ? file("amp.sgc") : "";
        f.setCaption(ApplicationTitle);
        modifiedWithData();
        dialogs.answer(MsgBoxResult::Yes);
        if (!c.currentFile) dialogs.answerText(c.saveDialog);
        c.item->userClick();
        EXPECT_EQ(calls, c.calls);
        // Every scripted answer was consumed, so the flow reached each dialog it was expected to.
        EXPECT_FALSE(dialogs.answersLeft());
        for (const auto& d : dialogs.recorded()) EXPECT_NE(d.kind, "open");
        EXPECT_TRUE(chain.ChainModified);
        // The frequency field still reads 900, so the stages were not cleared.
        EXPECT_EQ(f.Text_freq(0).text(), "900");
    }
}

// Cancel on the load question and a cancelled open dialog after No both end with no service call
// at all.
TEST_F(FileCommandsTest, OpenCancelledChangesNothingAndARejectedFileDoesNotBecomeCurrent) {
    chain.ChainFileName = "amp.sgc";
    chain.ChainFilePath = file("amp.sgc");
    f.setCaption("Vantrel Rev. 1.8 - amp.sgc");
    modifiedWithData();
    dialogs.answer(MsgBoxResult::Cancel);
    f.file_open_stages.userClick();
    dialogs.answer(MsgBoxResult::No);
    dialogs.answerText(std::nullopt);
    f.file_open_stages.userClick();
    EXPECT_TRUE(calls.empty());

    // The reader rejects the chosen file. It is read, but the current file name, the caption and
    // the modified flag all keep their earlier values.
    readAccepts = false;
    dialogs.answer(MsgBoxResult::No);
    dialogs.answerText(file("notes.txt"));
    f.file_open_stages.userClick();
    EXPECT_EQ(calls, std::vector<std::string>{"read notes.txt"});
    EXPECT_EQ(chain.ChainFileName, "amp.sgc");
    EXPECT_EQ(f.caption(), "Vantrel Rev. 1.8 - amp.sgc");
    EXPECT_TRUE(chain.ChainModified);
}

// Save with no current file behaves as Save As. Cancelling that dialog writes nothing and leaves
// the chain modified.
TEST_F(FileCommandsTest, SaveWithoutACurrentFileIsSaveAsAndTheDialogIsPreset) {
    chain.ChainModified = true;
    dialogs.answerText(std::nullopt);
    f.file_save_stages.userClick();
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].kind, "save");
    EXPECT_EQ(dialogs.recorded()[0].text, "Save Signal Chain");
    EXPECT_TRUE(calls.empty());
    // Nothing was written: closing must still offer to save.
    EXPECT_TRUE(chain.ChainModified);

    // The file is created beforehand, so the answer names an existing path as a picked file would.
    const std::string path = (fs::path(dir) / "tx.sgc").string();
    std::ofstream(path) << "x";
    dialogs.answerText(path);
    f.file_save_stages.userClick();
    EXPECT_EQ(calls, std::vector<std::string>{"write tx.sgc"});
    EXPECT_EQ(f.caption(), "Vantrel Rev. 1.8 - tx.sgc");
    EXPECT_FALSE(chain.ChainModified);

    chain.ChainModified = true;
    f.file_save_stages.userClick();  // now to the current file, no dialog
    EXPECT_EQ(calls.back(), "write tx.sgc");
    // There are still two recorded dialogs, so the third Save asked nothing.
    EXPECT_EQ(dialogs.recorded().size(), 2u);
    EXPECT_FALSE(chain.ChainModified);
}

// A first Save As succeeds and makes earlier.sgc current. A refused Save As to locked.sgc then
// changes nothing. The plain Save goes back to earlier.sgc, and is also refused because
// writeSucceeds stays false.
TEST_F(FileCommandsTest, ASaveAsTheWriterRefusesKeepsTheCurrentFileAndTheChainModified) {
    const std::string earlier = file("earlier.sgc");
    dialogs.answerText(earlier);
    f.file_save_stages_as.userClick();
    ASSERT_EQ(f.caption(), "Vantrel Rev. 1.8 - earlier.sgc");

    writeSucceeds = false;  // a read-only file, a full disk, a missing folder
    chain.ChainModified = true;
    dialogs.answerText(file("locked.sgc"));
    f.file_save_stages_as.userClick();
    EXPECT_EQ(calls.back(), "write locked.sgc");
    EXPECT_EQ(chain.ChainFileName, "earlier.sgc");
    EXPECT_EQ(chain.ChainFilePath, earlier);
    EXPECT_EQ(f.caption(), "Vantrel Rev. 1.8 - earlier.sgc");
    EXPECT_TRUE(chain.ChainModified);
    f.file_save_stages.userClick();
    EXPECT_EQ(calls.back(), "write earlier.sgc");
    EXPECT_TRUE(chain.ChainModified);
}

// The spy records the save dialog's request and then cancels it.
TEST_F(FileCommandsTest, TheSaveDialogStartsAtTheCurrentFileInTheUserDataFolder) {
    struct Spy : PrintingDialogs {
        form::FileDialogRequest last;
        std::optional<std::string> saveFile(const form::FileDialogRequest& r) override {
            last = r;
            return std::nullopt;
        }
    } spy;
    // A second FileCommands over the spy is called through its handler directly, so the attached
    // cmd plays no part.
    FileCommands c{f, chain, spy, folders, dlg, globals, host, printer, *this};
    chain.ChainFilePath = dir + "/a.sgc";
    c.file_save_stages_as_Click();
    EXPECT_EQ(spy.last.filter, "Signal Chain Files (*.sgc)|*.sgc|All Files (*.*)|*.*");
    // The dialog opens in UserDataFolder with the full current path as its file name.
    EXPECT_EQ(spy.last.initialDir, dir);
    EXPECT_EQ(spy.last.fileName, dir + "/a.sgc");
}

// On the first show the input dialog is cancelled, which must call no service.
TEST_F(FileCommandsTest, SaveCustomPartAsSavesTheStageRedrawsItsSymbolAndExports) {
    for (const char* t : {"Device", "Temp Part", "Amp"}) chain.StageDeviceTypeLists[0].add(t);
    host.onShow("Input_Dialog", [this](form::Form&) { dlg.Cmd_Cancel.userClick(); });
    f.file_save_temp_as.userClick();
    EXPECT_TRUE(calls.empty());

    // The input dialog takes two OKs: the first for stage and name, the second after choosing
    // index 1, "Temp Part", from the type list.
    host.onShow("Input_Dialog", [this](form::Form&) {
        dlg.Text_input.setText("2.5");  // rounds half to even: stage 2
        dlg.Text_input2.setText("MY-PA");
        dlg.Cmd_OK.userClick();
        dlg.Combo_type.setListIndex(1);
        dlg.Cmd_OK.userClick();
    });
    f.file_save_temp_as.userClick();
    // Stage 2 in the dialog reaches the service as the zero-based index 1, and the export follows
    // the save.
    EXPECT_EQ(calls, (std::vector<std::string>{"custom 1 MY-PA Temp Part", "export"}));
    // The fake save changed stage 1's type to Amp. Its picture must now be Amp's template, so the
    // redraw reads the type after the save.
    EXPECT_EQ(f.StagePic(1).picture(), f.templatePicture(core::stagePictureTemplate("Amp"))->picture());
    // InputDialogRequest is left naming the command that opened the dialog.
    EXPECT_EQ(globals.InputDialogRequest, "file_save_temp_as");
}

// The DbError's message is shown once, word for word, with an exclamation icon. The export does
// not run.
TEST_F(FileCommandsTest, SaveCustomPartAsSaysOnceWhyTheDatabaseRefusedTheSave) {
    for (const char* t : {"Device", "Temp Part", "Amp"}) chain.StageDeviceTypeLists[0].add(t);
    databaseReadOnly = true;
    host.onShow("Input_Dialog", [this](form::Form&) {
        dlg.Text_input.setText("1");
        dlg.Text_input2.setText("MY-PA");
        dlg.Cmd_OK.userClick();
        dlg.Combo_type.setListIndex(1);
        dlg.Cmd_OK.userClick();
    });
    f.file_save_temp_as.userClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"custom"}));  // nothing exported after the refusal
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text,
              "The parts database /srv/parts.db is read-only: the custom part cannot be saved.");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
}

// A cancelled printer dialog still got a preset of landscape and one copy, and nothing was
// printed. The next click prints the main form with the orientation and copies the dialog chose.
TEST_F(FileCommandsTest, PrintPresetsLandscapeAndPrintsWhatTheDialogChose) {
    dialogs.cancelPrinter = true;
    f.file_Print.userClick();
    ASSERT_EQ(dialogs.presets.size(), 1u);
    EXPECT_EQ(dialogs.presets[0].orientation, form::PageOrientation::Landscape);
    EXPECT_EQ(dialogs.presets[0].copies, 1);
    EXPECT_TRUE(printer.jobs.empty());

    dialogs.cancelPrinter = false;
    dialogs.chooseOrientation = form::PageOrientation::Portrait;
    dialogs.chooseCopies = 3;
    f.file_Print.userClick();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].first, "frmMain");
    EXPECT_EQ(printer.jobs[0].second.orientation, form::PageOrientation::Portrait);
    EXPECT_EQ(printer.jobs[0].second.copies, 3);

    // The next preset keeps the last chosen orientation, Portrait, instead of going back to
    // landscape.
    cmd.printMainWindow(1);
    EXPECT_EQ(dialogs.presets.back().orientation, form::PageOrientation::Portrait);
}

// The printer throws, yet the click returns and no message box appears.
TEST_F(FileCommandsTest, APrinterFailureIsIgnored) {
    printer.jammed = true;
    f.file_Print.userClick();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FileCommandsTest, ToolsCalculatorShowsTheCalculator) {
    // The Tools menu item goes straight to the showCalculator service.
    f.mnuToolsCalculator.userClick();
    EXPECT_EQ(calls, std::vector<std::string>{"calculator"});
}

// Only an existing file gets a name. An empty path, a missing path and a folder all give an empty
// string.
TEST(DirectoryLookupName, NamesOnlyAFileThatExists) {
    EXPECT_EQ(directoryLookupName(""), "");
    EXPECT_EQ(directoryLookupName("/nonexistent/dir/x.sgc"), "");
    EXPECT_EQ(directoryLookupName(fs::temp_directory_path().string()), "");
}

}  // namespace
}  // namespace vantrel::mainwindow
