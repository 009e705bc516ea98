// Chain files, the transmit/receive switch and the stage operations on the started program, with the sample
// parts database and the scratch files in a temporary user folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/chainfile.h"
#include "form/colors.h"
#include "form/locale.h"
#include "mainwindow/program.h"
#include "mainwindow/onefolder.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so the CRLF line ends are kept as written. A file that
// cannot be opened yields an empty string.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode with truncation writes the text byte for byte, with no line-end translation, over
// any earlier content.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// True only when stat succeeds and none of the owner, group or other write bits (mask 0222) is
// set. A missing file gives false.
bool writeBitsOff(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

// The lines after a chain file's header: n cleared stages and five chain inputs of 0.
std::string clearedStagesAndInputs(int n) {
    // Apart from the count, the content is default-constructed, so the stages and the five chain
    // inputs are whatever formatChainFile writes for defaults.
    core::ChainFileContent c;
    c.NumStages = static_cast<std::int16_t>(n);
    const std::string text = core::formatChainFile(c);
    std::size_t at = 0;
    // Each pass moves `at` just past one CRLF. After ChainFileHeaderLines passes, it points at the
    // first line of stage 1.
    for (int k = 0; k < core::ChainFileHeaderLines; ++k) at = text.find("\r\n", at) + 2;
    return text.substr(at);
}

class ChainOnProgram : public ::testing::Test {
protected:
    // Builds the program over a single folder rooted at the sample data and starts it. The dialog
    // record is then cleared, so each test sees only the messages of its own steps.
    ChainOnProgram() {
        ProgramEnvironment env;
        env.programFolder = root;
        env.folderSource = std::make_shared<OneFolder>(root);
        program = std::make_unique<Program>(dialogs, desktop.desktop(), env);
        program->start();
        dialogs.clearRecorded();
    }
    form::MainForm& f() { return program->mainForm(); }
    core::ChainState& chain() { return program->chain(); }
    core::ChainFile& file() { return program->chainFile(); }
    stageeditor::StageOperations& ops() { return program->stageOperations(); }
    TxRxModeSwitch& modes() { return program->txRxMode(); }

    // The user types a text into a box and presses Enter.
    void enter(form::TextBox& box, const std::string& text) {
        // Focus, then select-all, so the typed text replaces the box's content. For empty text,
        // Backspace deletes the selection instead, because typing nothing would leave it in place.
        // Enter then commits the value.
        f().moveFocus(box);
        box.selectAll();
        if (text.empty()) box.userKey(form::vbKeyBack);
        box.userType(text);
        box.userKey(form::vbKeyReturn);
    }
    // A stage typed by hand: gain, OIP3 (IIP3 in receive mode), OP1dB (IP1dB), NF.
    void typeStage(int i, const std::string& gain, const std::string& ip3, const std::string& p1db,
                   const std::string& nf) {
        enter(f().Text_Pgain(i), gain);
        enter(f().Text_OIP3(i), ip3);
        enter(f().Text_OP1dB(i), p1db);
        enter(f().Text_NF(i), nf);
    }
    void setStageCount(int n) { enter(f().Text_num_stage, std::to_string(n)); }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Members are built in declaration order and destroyed in reverse. The data folder therefore
    // exists before `root` and `folder` refer into it and before the program starts, and it is
    // removed only after the program is gone. The desktop takes the host, so the host must be
    // declared before it.
    SampleDataFolder data{"vantrel-chain"};  // first made, last gone: after the program
    const std::string& root = data.root;
    const fs::path& folder = data.folder;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<Program> program;
};

// ---- start-up ----

TEST_F(ChainOnProgram, StartUpShowsTransmitModeAndSavesTheEmptyChainToTheBackup) {
    // At start-up the program is in transmit mode, and the receive-only sensitivity figures are
    // hidden.
    EXPECT_EQ(f().Label_mode.caption(), "Transmit");
    EXPECT_TRUE(f().mode_tx.checked());
    EXPECT_FALSE(f().mode_rx.checked());
    EXPECT_FALSE(f().Text_Min_SN_For_Demodulation.visible());
    EXPECT_FALSE(f().Label_Casc_Rx_Sensitivity.visible());
    EXPECT_EQ(f().lblStageColName(0).caption(), "Output Freq (MHz)");
    EXPECT_TRUE(fs::exists(chain().BackupChainFile));
    EXPECT_TRUE(writeBitsOff(chain().BackupChainFile));
    // The 22 characters are "Signal Chain" and CRLF (14), "Tx" and CRLF (4), and the stage count
    // written as " 10 " (4).
    EXPECT_EQ(fileText(chain().BackupChainFile).substr(0, 22), "Signal Chain\r\nTx\r\n 10 ");
}

// ---- the mode switch ----

TEST_F(ChainOnProgram, TogglingTwiceBringsBackTheTransmitChain) {
    setStageCount(4);
    enter(f().Text_Pin, "-15");
    enter(f().Text_Peak_to_Average_Ratio, "6");
    typeStage(0, "20", "30", "20", "3");
    typeStage(2, "-2.5", "100", "90", "2.5");
    const std::string gainTx = f().Label_casc_gain.caption();
    // A current file name is set so the switch can be seen to drop it.
    chain().ChainFileName = "chain.sgc";
    chain().ChainFilePath = path("chain.sgc");

    // The first switch saves the transmit chain to the transmit scratch file, which is then left
    // write-protected. Because there is no receive chain yet, the receive side starts empty with
    // the same stage count.
    f().ModeControl.userClick();
    EXPECT_EQ(chain().TxRxMode, "Rx");
    EXPECT_EQ(f().Label_mode.caption(), "Receive");
    EXPECT_TRUE(f().mode_rx.checked());
    EXPECT_FALSE(f().mode_tx.checked());
    EXPECT_EQ(f().lblStageColName(0).caption(), "Input Freq (MHz)");
    EXPECT_EQ(f().lblStageColName(5).caption(), "IIP3 (dBm)");
    EXPECT_EQ(f().lblStageColName(6).caption(), "IP1dB (dBm)");
    EXPECT_EQ(f().lblStageColName(10).caption(), "Pin (dBm)");
    EXPECT_EQ(f().lblStageColName(11).caption(), "Pin Backoff (dB)");
    EXPECT_EQ(f().Label_C_IMD.caption(), "IMD (Pin/2 per tone) ");
    EXPECT_TRUE(f().Text_Min_SN_For_Demodulation.visible());
    EXPECT_TRUE(f().Label_C_Rx_Sensitivity.visible());
    // No receive chain yet: an empty chain of the same count, no file current.
    EXPECT_EQ(chain().NumStages, 4);
    EXPECT_EQ(f().Text_Pgain(0).text(), "");
    EXPECT_FALSE(chain().StageSpecs[0].SpecValid);
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_EQ(chain().UndoChainFileName, "");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8");
    EXPECT_TRUE(writeBitsOff(chain().TxAutoChainFile));

    // Clicking the mode label toggles the mode as well. Switching back reads the transmit scratch
    // file, and every typed box and the cascade gain return as they were.
    f().Label_mode.userClick();
    EXPECT_EQ(chain().TxRxMode, "Tx");
    EXPECT_EQ(f().Label_mode.caption(), "Transmit");
    EXPECT_EQ(chain().NumStages, 4);
    EXPECT_EQ(f().Text_num_stage.text(), "4");
    EXPECT_EQ(f().Text_Pin.text(), "-15");
    EXPECT_EQ(f().Text_Peak_to_Average_Ratio.text(), "6");
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_EQ(f().Text_OIP3(0).text(), "30");
    EXPECT_EQ(f().Text_Pgain(2).text(), "-2.5");
    EXPECT_EQ(f().Text_NF(2).text(), "2.5");
    // A stage typed by hand comes back named "Temp Part".
    EXPECT_EQ(f().Combo_part(0).text(), "Temp Part");
    EXPECT_EQ(f().Label_casc_gain.caption(), gainTx);
    EXPECT_TRUE(writeBitsOff(chain().RxAutoChainFile));
    // Neither switch showed any dialog.
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(ChainOnProgram, TheReceiveChainIsKeptInputReferredAcrossSwitches) {
    f().mode_rx.userClick();
    // In receive mode the typed IIP3 of -5 at a gain of 15 dB is kept as an OIP3 of -5 + 15 = 10.
    typeStage(0, "15", "-5", "-12", "1.5");
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].OIP3, 10);  // stored output-referred
    f().mode_togg.userClick();
    EXPECT_EQ(chain().TxRxMode, "Tx");
    // The transmit chain was empty, so stage 1 shows no OIP3 there.
    EXPECT_EQ(f().Text_OIP3(0).text(), "");
    f().mode_togg.userClick();
    EXPECT_EQ(chain().TxRxMode, "Rx");
    // Back in receive mode, the stored 10 is shown input-referred again, as -5.
    EXPECT_EQ(f().Text_OIP3(0).text(), "-5");
    EXPECT_EQ(f().Text_OP1dB(0).text(), "-12");
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].OIP3, 10);
}

TEST_F(ChainOnProgram, SwitchingToTheShownModeChangesNothing) {
    typeStage(0, "20", "30", "20", "3");
    chain().ChainFileName = "keep.sgc";
    // Clicking the mode already shown writes neither scratch file and keeps the current file name
    // and the stages.
    f().mode_tx.userClick();
    EXPECT_EQ(chain().ChainFileName, "keep.sgc");
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_FALSE(fs::exists(chain().TxAutoChainFile));
    EXPECT_FALSE(fs::exists(chain().RxAutoChainFile));
}

TEST_F(ChainOnProgram, AReadOnlyScratchFileOfAnEarlierRunIsOverwritten) {
    // A stale, write-protected scratch file left by an earlier run is made writable and
    // overwritten without a message, then write-protected again.
    writeText(chain().TxAutoChainFile, "stale");
    ASSERT_TRUE(core::setReadOnlyAttribute(chain().TxAutoChainFile, true));
    typeStage(0, "20", "30", "20", "3");
    modes().mode_rx_Click();
    EXPECT_TRUE(dialogs.recorded().empty());
    // The first 18 characters are the marker line and the "Tx" line, each with its CRLF.
    EXPECT_EQ(fileText(chain().TxAutoChainFile).substr(0, 18), "Signal Chain\r\nTx\r\n");
    EXPECT_TRUE(writeBitsOff(chain().TxAutoChainFile));
}

// A scratch file that stays read-only when made writable (here a link to a file whose mode cannot be
// changed, even by root) is not written: the switch, and Clear All, say so once and change nothing.
TEST_F(ChainOnProgram, AScratchFileThatCannotBeMadeWritableStopsTheSwitchAndClearAll) {
    typeStage(0, "20", "30", "20", "3");
    // The scratch path becomes a link to a process file whose mode cannot be changed. If it can be
    // made writable after all, the test has nothing to check and skips.
    fs::create_symlink("/proc/self/environ", chain().TxAutoChainFile);
    if (core::setReadOnlyAttribute(chain().TxAutoChainFile, false)) GTEST_SKIP() << "no unchangeable file";
    modes().mode_rx_Click();
    EXPECT_EQ(chain().TxRxMode, "Tx");
    EXPECT_EQ(f().Label_mode.caption(), "Transmit");
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    // The failed switch shows one critical message and leaves the mode, its label and the boxes
    // unchanged.
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text, "Error: The file " + chain().TxAutoChainFile +
                                              " is read-only and cannot be made writable. The mode was not "
                                              "switched.");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);

    dialogs.clearRecorded();
    // The backup is replaced by the same kind of unchangeable link, so Clear All cannot save the
    // chain it would clear.
    fs::remove(chain().BackupChainFile);
    fs::create_symlink("/proc/self/environ", chain().BackupChainFile);
    chain().UndoChainFileName = "kept.sgc";
    // With Refuse, a backup that cannot be written stops the clear. The stages and the undo file
    // name stay, and one message says so.
    EXPECT_FALSE(ops().clearAllStages(stageeditor::StageOperations::BackupFailure::Refuse));
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_EQ(chain().UndoChainFileName, "kept.sgc");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Error: The file " + chain().BackupChainFile +
                                         " is read-only and cannot be made writable. The stages were not "
                                         "cleared.");
    // Applying a mode clears all the same (the chain is in the scratch file of the mode left).
    dialogs.clearRecorded();
    // With the default choice, the clear goes on without the backup and shows nothing.
    EXPECT_TRUE(ops().clearAllStages());
    EXPECT_EQ(f().Text_Pgain(0).text(), "");
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(ChainOnProgram, AnUnreadableScratchFileLeavesTheNewModeCleared) {
    writeText(chain().RxAutoChainFile, "Signal Chain\r\nRx\r\n 99 \r\n0\r\n");
    typeStage(0, "20", "30", "20", "3");
    modes().mode_rx_Click();
    EXPECT_EQ(chain().TxRxMode, "Rx");
    EXPECT_EQ(chain().NumStages, 10);
    EXPECT_FALSE(chain().StageSpecs[0].SpecValid);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind(
                  "Error: The file " + chain().RxAutoChainFile + " was not read. Line 3 ", 0),
              0u)
        << dialogs.messages()[0];
}

// ---- chain files ----

TEST_F(ChainOnProgram, ASavedChainOpensAsItWasSaved) {
    setStageCount(3);
    enter(f().Text_Pin, "-7.5");
    enter(f().Text_Analysis_Bandwidth, "20");
    typeStage(0, "12.3", "31", "21", "4");
    typeStage(1, "-3", "100", "90", "3");
    enter(f().Text_freq(0), "2400");
    // Reserved is set before the copies are taken, so the comparison below starts from a known
    // value.
    chain().StageDevices[0].Reserved = 0;
    const core::StageSpec spec0 = chain().StageSpecs[0];
    const core::StageDevice dev0 = chain().StageDevices[0];
    const std::string gain = f().Label_casc_gain.caption();
    ASSERT_TRUE(file().writeSignalChainFile(path("saved.sgc")));

    // The chain is cleared and the count set to 7, so the read itself must bring back 3 stages and
    // every figure.
    ops().clearAllStages();
    setStageCount(7);
    ASSERT_EQ(file().readSignalChainFile(path("saved.sgc")), core::ChainReadResult::Read);
    EXPECT_EQ(chain().NumStages, 3);
    EXPECT_EQ(f().Text_num_stage.text(), "3");
    EXPECT_EQ(f().Text_Pin.text(), "-7.5");
    EXPECT_EQ(f().Text_Analysis_Bandwidth.text(), "20");
    EXPECT_EQ(f().Text_Pgain(0).text(), "12.3");
    EXPECT_EQ(f().Text_Pgain(1).text(), "-3");
    EXPECT_EQ(chain().StageDevices[0].PartNumber, dev0.PartNumber);
    EXPECT_EQ(chain().StageDevices[0].TempPart, dev0.TempPart);
    EXPECT_EQ(chain().StageSpecs[0].OIP3_W, spec0.OIP3_W);  // the very double
    EXPECT_EQ(chain().StageSpecs[0].SpecRead, spec0.SpecRead);
    EXPECT_EQ(f().Label_casc_gain.caption(), gain);
    // Read this way, the content is shown with no file name current and with the chain marked
    // modified.
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_TRUE(chain().ChainModified);
    EXPECT_TRUE(dialogs.recorded().empty());
}

// Typed supplies whose DC power is just below the largest double: no box shows that figure, and the file
// reads back.
TEST_F(ChainOnProgram, ADcPowerNearTheLargestDoubleSavesAndOpens) {
    typeStage(0, "20", "30", "20", "3");
    enter(f().Text_freq(0), "900");
    enter(f().Text_Vcc(0), "1E+300");
    enter(f().Text_Isup(0), "179769313486.23155");
    const double dcPower = chain().StageSpecs[0].DcPower;
    // The product of the two typed supplies is finite, which makes the equality check below
    // compare a real value and not infinity with infinity.
    ASSERT_TRUE(std::isfinite(dcPower));
    const std::string shown = f().Label_casc_Pconsm.caption();
    ASSERT_TRUE(file().writeSignalChainFile(path("supply.sgc")));
    ops().clearAllStages();
    ASSERT_EQ(file().readSignalChainFile(path("supply.sgc")), core::ChainReadResult::Read);
    EXPECT_EQ(chain().StageSpecs[0].DcPower, dcPower);
    EXPECT_EQ(f().Label_casc_Pconsm.caption(), shown);
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(ChainOnProgram, AReceiveFileSwitchesTheModeAndShowsInputReferredFigures) {
    // The header lines are the marker, the mode, a count of 2 and an input power of -60. Each
    // stage then takes 25 lines.
    std::string text = "Signal Chain\r\nRx\r\n 2 \r\n-60\r\n";
    // Stage 1: a typed part, OIP3 10 / OP1dB 0 output-referred at 15 dB gain; SpecValid false, TempPart true.
    text +=
        "Amp\r\nTemp "
        "Part\r\n900\r\n0\r\n0\r\n#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n15\r\n10\r\n0\r\n1.5\r\n50\r\n50\r\n"
        "-60\r\n5\r\n60\r\n15\r\n31.6227766016838\r\n-45\r\n.01\r\n.001\r\n1.41253754462275\r\n.3\r\n#TRUE#"
        "\r\n";
    // Stage 2: the gain-controlled database part at 1000 MHz, gain setting 3 dB.
    text +=
        "VGA/"
        "VVA\r\nDEMO-VGA-01\r\n1000\r\n0\r\n3\r\n#TRUE#\r\n#FALSE#\r\n#TRUE#"
        "\r\n3\r\n33\r\n18\r\n5\r\n50\r\n50\r\n"
        "-45\r\n5\r\n100\r\n3\r\n2\r\n-42\r\n2\r\n.06\r\n3.1\r\n.5\r\n#TRUE#\r\n";
    // These are the five chain inputs after the stages. The last, 12, is the minimum S/N shown
    // once the file is read.
    text += "1\r\n0\r\n10\r\n1\r\n12\r\n";
    writeText(folder / "rx.sgc", text);

    // The file's "Rx" line switches the mode. The stored output-referred figures are shown
    // input-referred in the boxes.
    ASSERT_EQ(file().readSignalChainFile(path("rx.sgc")), core::ChainReadResult::Read);
    EXPECT_EQ(chain().TxRxMode, "Rx");
    EXPECT_EQ(f().Label_mode.caption(), "Receive");
    EXPECT_EQ(chain().NumStages, 2);
    EXPECT_EQ(f().Text_freq(0).text(), "900");  // not SpecValid, but its frequency is kept in sight
    EXPECT_EQ(f().Text_Pgain(0).text(), "15");
    EXPECT_EQ(f().Text_OIP3(0).text(), "-5");    // 10 - 15
    EXPECT_EQ(f().Text_OP1dB(0).text(), "-14");  // 0 - 15 + 1
    EXPECT_EQ(f().Combo_part(0).text(), "Temp Part");
    EXPECT_TRUE(chain().StageDevices[0].TempPart);
    EXPECT_EQ(f().Text_freq(1).text(), "1000");
    EXPECT_TRUE(f().Combo_gain(1).visible());
    EXPECT_EQ(f().Combo_gain(1).text(), "3");
    // The database part's gain combo is shown with the stored setting, together with its part,
    // type and picture.
    EXPECT_EQ(f().Combo_part(1).text(), "DEMO-VGA-01");
    EXPECT_EQ(f().Combo_devType(1).text(), "VGA/VVA");
    EXPECT_EQ(f().StagePic(1).picture(), f().PicVGA.picture());
    EXPECT_EQ(f().Text_Min_SN_For_Demodulation.text(), "12");
    EXPECT_TRUE(dialogs.recorded().empty());
}

// File > Open of a file that is not a whole chain file: one message naming the file and the first line that
// fails; the chain, mode, caption, undo backup and modified flag stay as they were.
TEST_F(ChainOnProgram, OpeningAFileThatIsNotAWholeChainFileSaysWhyAndChangesNothing) {
    setStageCount(3);
    typeStage(0, "20", "30", "20", "3");
    ASSERT_TRUE(file().writeSignalChainFile(path("good.sgc")));
    std::vector<std::string> good;
    {
        const std::string text = fileText(folder / "good.sgc");
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            good.push_back(text.substr(at, end - at));
    }
    // With 3 stages the file has 4 header lines, 3 × 25 stage lines and 5 chain inputs, which
    // makes 84 lines.
    ASSERT_EQ(good.size(), 84u);
    // The mode line is changed to "Rx", so a file that was applied by mistake would show up as a
    // mode change in the checks.
    good[1] = "Rx";  // applied, it would switch the mode
    auto lines = [&good](std::size_t from, std::size_t to,
                         std::vector<std::pair<std::size_t, std::string>> set) {
        std::vector<std::string> l(good.begin() + static_cast<long>(from),
                                   good.begin() + static_cast<long>(to));
        for (const auto& [at, value] : set) l.at(at) = value;
        std::string text;
        for (const auto& x : l) text += x + "\r\n";
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string why;  // the message after "Error: The file <path> was not read. "
    };
    const Case cases[] = {
        {"cut after the header", lines(0, 4, {}),
         "The file ends after line 4, before line 5 (the device type of stage 1): it is not a whole signal "
         "chain "
         "file."},
        {"cut in the second stage", lines(0, 40, {}),
         "The file ends after line 40, before line 41 (the noise figure of stage 2): it is not a whole "
         "signal "
         "chain file."},
        {"cut inside the last line", lines(0, 83, {}) + "1E-",
         "Line 84 (the minimum S/N) is not a number (\"1E-\")."},
        {"power gain NaN", lines(0, 84, {{12, "NaN"}}),
         "Line 13 (the power gain of stage 1) is not a number (\"NaN\")."},
        {"OIP3 Inf", lines(0, 84, {{13, "Inf"}}), "Line 14 (the OIP3 of stage 1) is not a number (\"Inf\")."},
        {"NF three", lines(0, 84, {{15, "three"}}),
         "Line 16 (the noise figure of stage 1) is not a number (\"three\")."},
        {"wrong marker", lines(0, 84, {{0, "signal chain"}}),
         "Line 1 is not \"Signal Chain\": the file is not a signal chain file."},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18),
         "Line 1 is not \"Signal Chain\": the file is not a signal chain file."},
        {"empty", "", "The file is empty: it is not a signal chain file."},
    };
    // A current file name, path and caption are set, so every case can check that a refused open
    // keeps them.
    chain().ChainFileName = "current.sgc";
    chain().ChainFilePath = path("current.sgc");
    f().setCaption("Vantrel Rev. 1.8 - current.sgc");
    // A snapshot of the backup, to check that no refused open rewrites it.
    const std::string backup = fileText(chain().BackupChainFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path(std::string(c.name) + ".sgc");
        writeText(p, c.text);
        // Each case starts unmodified, so a flag still false afterwards shows the refused open did
        // not set it.
        chain().ChainModified = false;
        dialogs.clearRecorded();
        // The scripted dialogs give this path as the answer to the Open file request.
        dialogs.answerText(p);
        f().file_open_stages.userClick();
        const std::vector<std::string> shown = dialogs.messages();
        ASSERT_EQ(shown.size(), 1u);
        const std::string prefix = "Error: The file " + p + " was not read. ";
        EXPECT_EQ(shown[0].substr(0, prefix.size()), prefix);
        if (!c.why.empty()) {
            // The start position is clamped, so a message shorter than the prefix cannot make
            // substr throw; the prefix check above then fails instead.
            EXPECT_EQ(shown[0].substr(std::min(prefix.size(), shown[0].size())), c.why);
        }
        EXPECT_EQ(chain().TxRxMode, "Tx");
        EXPECT_EQ(f().Label_mode.caption(), "Transmit");
        EXPECT_EQ(chain().NumStages, 3);
        EXPECT_EQ(f().Text_Pgain(0).text(), "20");
        EXPECT_EQ(f().Text_OIP3(0).text(), "30");
        EXPECT_EQ(chain().ChainFileName, "current.sgc");
        EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - current.sgc");
        EXPECT_FALSE(chain().ChainModified);
        EXPECT_EQ(fileText(chain().BackupChainFile), backup);
    }
    // The whole file opens, also when its last line has lost its line end in a text editor.
    const std::string whole = lines(0, 84, {});
    for (const auto& [name, text] : {std::pair{"edited.sgc", whole.substr(0, whole.size() - 2)},
                                     std::pair{"whole.sgc", whole}}) {
        SCOPED_TRACE(name);
        writeText(path(name), text);
        dialogs.clearRecorded();
        dialogs.answerText(path(name));
        f().file_open_stages.userClick();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(chain().TxRxMode, "Rx");
        EXPECT_EQ(f().caption(), std::string("Vantrel Rev. 1.8 - ") + name);
        EXPECT_EQ(f().Text_Min_SN_For_Demodulation.text(), good[83]);
    }
}

// A scratch file read back by Undo Clear All that is not whole: the message, and the cleared chain and the
// caption stay.
TEST_F(ChainOnProgram, UndoClearAllOfADamagedBackupSaysWhyAndChangesNothing) {
    typeStage(0, "20", "30", "20", "3");
    chain().ChainFileName = "mine.sgc";
    chain().ChainFilePath = path("mine.sgc");
    // Clear All saves the chain to the backup and drops the current file name, so the caption
    // shows no name.
    ops().clearAllStages();
    ASSERT_EQ(f().caption(), "Vantrel Rev. 1.8");
    std::string text = fileText(chain().BackupChainFile);
    text.resize(text.size() / 2);
    // The backup is kept write-protected, so it is made writable before being cut to half its
    // length.
    core::setReadOnlyAttribute(chain().BackupChainFile, false);
    writeText(chain().BackupChainFile, text);
    dialogs.clearRecorded();
    // Undo reports that the backup ends early. The cleared chain, the empty file name and the bare
    // caption all stay.
    ops().undoClearAllStages();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind(
                  "Error: The file " + chain().BackupChainFile + " was not read. The file ends", 0),
              0u)
        << dialogs.messages()[0];
    EXPECT_EQ(f().Text_Pgain(0).text(), "");
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8");
}

TEST_F(ChainOnProgram, InACommaLocaleTheFileKeepsThePointAndTheBoxesShowTheComma) {
    form::setNumberLocale(form::NumberLocale{','});
    // The destructor puts the point back even when an ASSERT leaves the test early, so later tests
    // run in the point locale.
    struct Restore {
        ~Restore() { form::setNumberLocale(form::NumberLocale{'.'}); }
    } restore;
    enter(f().Text_Pin, "-0,5");
    typeStage(0, "12,5", "30", "20", "2,5");
    ASSERT_TRUE(file().writeSignalChainFile(path("comma.sgc")));
    const std::string text = fileText(folder / "comma.sgc");
    // The file keeps the point whatever the locale, and a value below one in size is written
    // without its leading zero, so -0,5 becomes "-.5".
    EXPECT_NE(text.find("\r\n-.5\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n12.5\r\n"), std::string::npos);
    EXPECT_EQ(text.find(','), std::string::npos);
    ops().clearAllStages();
    ASSERT_EQ(file().readSignalChainFile(path("comma.sgc")), core::ChainReadResult::Read);
    // Read back, the boxes show the comma again.
    EXPECT_EQ(f().Text_Pin.text(), "-0,5");
    EXPECT_EQ(f().Text_Pgain(0).text(), "12,5");
    EXPECT_EQ(f().Text_NF(0).text(), "2,5");
}

TEST_F(ChainOnProgram, UnusableFilesAreRefusedWithNothingChanged) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        bool message;
    };
    // Every case expects one message. Count 21 is above the limit and 0 below it. The input power
    // of the largest double cannot be shown. The last case gives stage 1 a power gain of 1E+300
    // and takes its remaining lines from a cleared stage, starting at that stage's first line
    // reading 100.
    const Case cases[] = {
        {"missing file", "", true},
        {"wrong marker", "signal chain\r\nTx\r\n 3 \r\n0\r\n" + clearedStagesAndInputs(3), true},
        {"count 21", "Signal Chain\r\nRx\r\n 21 \r\n0\r\n", true},
        {"count 0", "Signal Chain\r\nRx\r\n 0 \r\n0\r\n", true},
        {"count not a number", "Signal Chain\r\nRx\r\n ten \r\n0\r\n", true},
        {"mode unknown", "Signal Chain\r\nXx\r\n 3 \r\n0\r\n", true},
        {"input power missing", "Signal Chain\r\nRx\r\n 3 \r\n", true},
        {"a directory", "/", true},
        {"input power too large to show", "Signal Chain\r\nRx\r\n 3 \r\n1.7976931348623157E+308\r\n", true},
        {"ends after the header", "Signal Chain\r\nRx\r\n 1 \r\n0\r\n", true},
        {"power gain beyond its linear gain",
         "Signal Chain\r\nRx\r\n 1 \r\n0\r\nAmp\r\nTemp "
         "Part\r\n0\r\n0\r\n0\r\n#FALSE#\r\n#TRUE#\r\n#TRUE#\r\n1E+300\r\n" +
             clearedStagesAndInputs(1).substr(clearedStagesAndInputs(1).find("\r\n100\r\n") + 2),
         true},
    };
    typeStage(0, "20", "30", "20", "3");
    chain().ChainFileName = "current.sgc";
    const std::string backup = fileText(chain().BackupChainFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearRecorded();
        std::string p = path(std::string(c.name) + ".sgc");
        // "/" marks the case that makes a folder at the path. Empty text writes no file at all, so
        // the path is missing.
        if (c.text == "/") {
            fs::create_directories(p);
        } else if (!c.text.empty()) {
            writeText(p, c.text);
        }
        const core::ChainReadResult r = file().readSignalChainFile(p);
        // Each refusal shows one critical error naming the path and leaves the chain exactly as
        // typed: transmit mode, the 10 start-up stages, the typed gain, the file name and the
        // backup.
        EXPECT_EQ(r, core::ChainReadResult::Failed);
        ASSERT_EQ(dialogs.recorded().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(dialogs.recorded()[0].text.rfind("Error: ", 0), 0u);
            EXPECT_NE(dialogs.recorded()[0].text.find(p), std::string::npos) << dialogs.recorded()[0].text;
            EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);
            EXPECT_EQ(dialogs.recorded()[0].title, "Vantrel Rev. 1.8");
        }
        EXPECT_EQ(chain().TxRxMode, "Tx");
        EXPECT_EQ(chain().NumStages, 10);
        EXPECT_EQ(f().Text_Pgain(0).text(), "20");
        EXPECT_TRUE(chain().StageSpecs[0].SpecValid);
        EXPECT_EQ(chain().ChainFileName, "current.sgc");
        EXPECT_EQ(fileText(chain().BackupChainFile), backup);
    }
}

TEST_F(ChainOnProgram, SavingOverAReadOnlyFileIsRefusedAndLeavesIt) {
    writeText(folder / "locked.sgc", "old content");
    ASSERT_TRUE(core::setReadOnlyAttribute(path("locked.sgc"), true));
    // An existing read-only target is not overwritten, and no attempt is made to clear its
    // protection. Its content stays as it was.
    EXPECT_FALSE(file().writeSignalChainFile(path("locked.sgc")));
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].title, "Overwrite Protected File");
    EXPECT_EQ(
        dialogs.recorded()[0].text,
        "A Read-only file already exists with this name. Please choose a different name or location to save "
        "this file.");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);
    EXPECT_EQ(fileText(folder / "locked.sgc"), "old content");
}

TEST_F(ChainOnProgram, AFailedSaveKeepsTheEarlierFileWholeAndSaysSo) {
    typeStage(0, "20", "30", "20", "3");
    ASSERT_TRUE(file().writeSignalChainFile(path("mine.sgc")));
    const std::string before = fileText(folder / "mine.sgc");
    // An empty input power box makes the save fail before the target is touched, so the earlier
    // file stays whole.
    f().Text_Pin.setText("");
    EXPECT_FALSE(file().writeSignalChainFile(path("mine.sgc")));
    EXPECT_EQ(fileText(folder / "mine.sgc"), before);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "Error: The input power box does not hold a number; the signal chain was not saved.");
    // Nothing but the target is left in the folder.
    int files = 0;
    // Counts the folder entries whose names begin with the target's name, so a leftover temporary
    // file named after the target would make the count larger than 1.
    for (const auto& e : fs::directory_iterator(folder))
        files += e.path().filename().string().rfind("mine.sgc", 0) == 0;
    EXPECT_EQ(files, 1);
    // The silent form used for scratch files shows nothing; a missing folder fails the same way.
    dialogs.clearRecorded();
    // The silent form also fails on the empty box, and it fails on a folder that does not exist;
    // in both cases no dialog is shown.
    EXPECT_FALSE(file().writeSignalChainFile(path("mine.sgc"), core::WriteFailureReport::Silent));
    f().Text_Pin.setText("0");
    EXPECT_FALSE(file().writeSignalChainFile((folder / "no-such-folder" / "x.sgc").string(),
                                             core::WriteFailureReport::Silent));
    EXPECT_TRUE(dialogs.recorded().empty());
}

// ---- stage operations ----

TEST_F(ChainOnProgram, InsertingAtTheFirstStageOfAFullChainGrowsItAndMovesEveryStageUp) {
    // Ten stages with gains 1 to 10. The insert makes an empty stage 1 and moves each stage up one
    // place, so the stage at index i holds gain i afterwards.
    for (int i = 0; i < 10; ++i) typeStage(i, std::to_string(i + 1), "30", "20", "1");
    chain().StageDevices[9].Enabled = true;
    ops().insertStage(0);
    EXPECT_EQ(chain().NumStages, 11);
    EXPECT_EQ(f().Text_num_stage.text(), "11");
    EXPECT_FALSE(chain().StageSpecs[0].SpecValid);
    EXPECT_EQ(f().Text_Pgain(0).text(), "");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(f().Text_Pgain(i).text(), std::to_string(i)) << i;
        EXPECT_DOUBLE_EQ(chain().StageSpecs[i].PowerGain, i) << i;
    }
}

// A last stage that is in use only through a read (not valid) is in the cascade all the same: the insert
// makes room for it, up to twenty stages.
TEST_F(ChainOnProgram, InsertingBeforeALastStageThatWasOnlyReadGrowsTheChain) {
    typeStage(0, "5", "30", "20", "1");
    // Stage 10 is in use only through a read flag, not a valid spec. The insert still makes room
    // for it, growing the chain to 11.
    chain().StageSpecs[9].SpecRead = true;
    chain().StageSpecs[9].PowerGain = 7;
    ops().insertStage(0);
    EXPECT_EQ(chain().NumStages, 11);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[1].PowerGain, 5);
    EXPECT_TRUE(chain().StageSpecs[10].SpecRead);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[10].PowerGain, 7);
    EXPECT_TRUE(f().Text_Pgain(10).visible());

    // The same happens at 19 stages, which grow to 20. At 20 stages with the last one in use, a
    // further insert is refused.
    setStageCount(19);
    chain().StageSpecs[18].SpecRead = true;
    chain().StageSpecs[18].PowerGain = 3;
    ops().insertStage(0);
    EXPECT_EQ(chain().NumStages, 20);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[19].PowerGain, 3);
    ops().insertStage(0);  // no place left: nothing moves
    EXPECT_EQ(chain().NumStages, 20);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[19].PowerGain, 3);
}

TEST_F(ChainOnProgram, RemovingAStageMovesTheLaterOnesDownAndBringsInAHiddenOne) {
    setStageCount(3);
    typeStage(0, "1", "30", "20", "1");
    typeStage(1, "2", "30", "20", "1");
    typeStage(2, "3", "30", "20", "1");
    // A copy of stage 3 with gain 4 is placed just beyond the 3 shown stages, as a hidden stage in
    // use.
    chain().StageSpecs[3] = chain().StageSpecs[2];  // a hidden stage in use beyond the chain
    chain().StageSpecs[3].PowerGain = 4;
    f().Label_stage(2).userClick();  // bypass the old third stage
    // Removing stage 1 moves gains 2, 3 and 4 down to the three shown places, keeps the count at 3
    // and frees the hidden place. The test expects none of the three shown stages to be bypassed
    // afterwards, the old third stage included.
    ops().removeStage(0);
    EXPECT_EQ(chain().NumStages, 3);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].PowerGain, 2);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[1].PowerGain, 3);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[2].PowerGain, 4);
    EXPECT_EQ(f().Text_Pgain(2).text(), "4");
    EXPECT_FALSE(isStageInUse(chain(), 3));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(chain().StageDevices[i].Enabled) << i;
}

TEST_F(ChainOnProgram, InsertAndRemoveNearTwentyStagesStayInsideTheArrays) {
    setStageCount(19);
    // Most columns are scrolled out of view: the records are set as a completed read leaves them.
    for (int i = 0; i < 20; ++i) {
        // Stages 1 to 19 hold gains 1 to 19 and are marked read and valid; stage 20 is unused.
        chain().StageSpecs[i].SpecValid = chain().StageSpecs[i].SpecRead = i < 19;
        chain().StageSpecs[i].PowerGain = i < 19 ? i + 1 : 0;
    }
    // Inserting at index 18 gives 20 stages: an empty stage at 18, and gain 19 moved to the last
    // place.
    ops().insertStage(18);
    EXPECT_EQ(chain().NumStages, 20);
    EXPECT_FALSE(chain().StageSpecs[18].SpecValid);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[19].PowerGain, 19);
    // At twenty stages with the last one in use an insert has no place for it and changes nothing (the Stage
    // menu refuses it before asking).
    ops().insertStage(0);
    EXPECT_EQ(chain().NumStages, 20);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[19].PowerGain, 19);
    // Removing the last stage frees it. Removing the first then shifts every gain down, so 2 lands
    // at index 0 and 18 at index 16, while the empty inserted stage lands at 17, not in use.
    ops().removeStage(19);
    EXPECT_FALSE(isStageInUse(chain(), 19));
    ops().removeStage(0);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].PowerGain, 2);
    EXPECT_DOUBLE_EQ(chain().StageSpecs[16].PowerGain, 18);
    EXPECT_FALSE(isStageInUse(chain(), 17));
    // Indices below 0 or at 20 and above are ignored by every operation: no stage changes and no
    // message is shown.
    for (int bad : {-1, 20, 32767}) {
        ops().insertStage(bad);
        ops().removeStage(bad);
        ops().clearStage(bad, false);
        ops().copyStage(bad, 0);
        ops().copyStage(0, bad);
    }
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].PowerGain, 2);
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(ChainOnProgram, ClearingABypassedStageBringsItBack) {
    typeStage(1, "10", "30", "20", "1");
    enter(f().Text_freq(1), "900");
    // Clicking the stage label bypasses the stage.
    f().Label_stage(1).userClick();
    ASSERT_FALSE(chain().StageDevices[1].Enabled);
    // Clearing with the device kept re-enables the stage and empties its figures. The frequency
    // box still shows 900, while the device record's frequency is 0 and its part is "Temp Part".
    ops().clearStage(1, true);
    EXPECT_TRUE(chain().StageDevices[1].Enabled);
    EXPECT_EQ(f().Label_stage(1).backColor(), form::colorStageEnabled);
    EXPECT_EQ(f().Text_Pgain(1).text(), "");
    EXPECT_EQ(f().Text_freq(1).text(), "900");  // kept with the device
    EXPECT_EQ(chain().StageDevices[1].Frequency, 0);
    EXPECT_EQ(chain().StageDevices[1].PartNumber, "Temp Part");
    // A full clear also empties the frequency and resets the part and type to their placeholders.
    // The power-gain box is shown instead of the gain combo.
    ops().clearStage(1, false);
    EXPECT_EQ(f().Text_freq(1).text(), "");
    EXPECT_EQ(chain().StageDevices[1].PartNumber, "PartNumber");
    EXPECT_EQ(f().Combo_devType(1).text(), "Device");
    EXPECT_TRUE(f().Text_Pgain(1).visible());
    EXPECT_FALSE(f().Combo_gain(1).visible());
}

TEST_F(ChainOnProgram, CopyingInReceiveModeWritesInputReferredFiguresAndKeepsTheTargetsBypass) {
    modes().mode_rx_Click();
    typeStage(0, "15", "-5", "-12", "1.5");
    // Stage 4 is bypassed before the copy.
    f().Label_stage(3).userClick();
    // The target shows the same input-referred figures and stores the same output-referred OIP3,
    // 10, as the source. It stays bypassed after the copy.
    ops().copyStage(0, 3);
    EXPECT_EQ(f().Text_OIP3(3).text(), "-5");
    EXPECT_EQ(f().Text_OP1dB(3).text(), "-12");
    EXPECT_DOUBLE_EQ(chain().StageSpecs[3].OIP3, 10);
    EXPECT_TRUE(chain().StageDevices[3].TempPart);
    EXPECT_FALSE(chain().StageDevices[3].Enabled);
    EXPECT_EQ(f().Combo_part(3).text(), "Temp Part");
    // Copying a stage onto itself changes none of its figures.
    ops().copyStage(0, 0);
    EXPECT_EQ(f().Text_OIP3(0).text(), "-5");
    EXPECT_DOUBLE_EQ(chain().StageSpecs[0].OIP3, 10);
}

TEST_F(ChainOnProgram, CopyingAGainControlledPartCopiesItsGainSettings) {
    std::string text = "Signal Chain\r\nTx\r\n 4 \r\n-20\r\n";
    text +=
        "VGA/"
        "VVA\r\nDEMO-VGA-01\r\n1000\r\n0\r\n3\r\n#TRUE#\r\n#FALSE#\r\n#TRUE#\r\n3\r\n33\r\n18\r\n5\r\n50\r\n"
        "50\r\n-20\r\n5\r\n100\r\n3\r\n2\r\n-17\r\n2\r\n.06\r\n3.1\r\n.5\r\n#TRUE#\r\n";
    // Three cleared stages and the five chain inputs follow the VGA stage, so the file holds 4
    // stages.
    text += clearedStagesAndInputs(3);
    writeText(folder / "vga.sgc", text);
    ASSERT_EQ(file().readSignalChainFile(path("vga.sgc")), core::ChainReadResult::Read);
    ASSERT_EQ(f().Combo_gain(0).text(), "3");

    // Copying a gain-controlled part brings its gain list and setting, part, frequency and
    // picture. The gain combo takes the place of the power-gain box.
    ops().copyStage(0, 2);
    EXPECT_TRUE(f().Combo_gain(2).visible());
    EXPECT_FALSE(f().Text_Pgain(2).visible());
    EXPECT_EQ(f().Combo_gain(2).text(), "3");
    EXPECT_EQ(chain().StageGainLists[2].Items, chain().StageGainLists[0].Items);
    EXPECT_EQ(f().Combo_part(2).text(), "DEMO-VGA-01");
    EXPECT_EQ(f().Text_freq(2).text(), "1000");
    EXPECT_EQ(f().StagePic(2).picture(), f().PicVGA.picture());

    // Stored at 0 MHz: the copied list is shown, nothing is looked up or selected.
    chain().StageDevices[0].Frequency = 0;
    // With a stored frequency of 0, the copied list is shown with no item selected (index -1).
    ops().copyStage(0, 3);
    EXPECT_TRUE(f().Combo_gain(3).visible());
    EXPECT_EQ(f().Combo_gain(3).items(), chain().StageGainLists[0].Items);
    EXPECT_EQ(f().Combo_gain(3).listIndex(), -1);

    // Clearing puts the power-gain box back in the gain combo's place.
    ops().clearStage(2, false);
    EXPECT_FALSE(f().Combo_gain(2).visible());
    EXPECT_EQ(f().Combo_gain(2).listCount(), 0);
    EXPECT_TRUE(f().Text_Pgain(2).visible());
    EXPECT_TRUE(dialogs.recorded().empty());
}

// ---- the backup of Undo Clear All ----

// New, Open and the mode switch clear the chain shown after saving it to the backup. When that save fails
// they go on, and the older backup must never come back in its place: it is deleted, and where it could not
// be (put back here by hand, as a folder the user cannot write would keep it), Undo still restores nothing
// and says why.
TEST_F(ChainOnProgram, ABackupThatCouldNotBeWrittenNeverBringsBackAnOlderChain) {
    const std::string thirty = path("thirty.sgc");
    const std::string backup = chain().BackupChainFile;
    setStageCount(2);
    enter(f().Text_Pin, "-10");
    typeStage(0, "30", "40", "30", "3");
    ASSERT_TRUE(file().writeSignalChainFile(thirty));
    using form::MsgBoxResult;
    struct Case {
        const char* writer;
        std::function<void()> run;  // the command, its questions answered
        std::string gain;           // stage 1's gain box after it
        std::string caption;
    };
    // The cases run in order on the same program state. Each one first puts a 20 dB chain in the
    // backup through Clear All, then types 7 dB, makes the backup unwritable and runs its command.
    const Case cases[] = {
        {"New, No to saving",
         [&] {
             dialogs.answer(MsgBoxResult::No);
             f().file_new_chain.userClick();
         },
         "", "Vantrel Rev. 1.8"},
        {"Open, No to saving",
         [&] {
             dialogs.answer(MsgBoxResult::No);
             dialogs.answerText(thirty);
             f().file_open_stages.userClick();
         },
         "30", "Vantrel Rev. 1.8 - thirty.sgc"},
        {"mode switch", [&] { f().ModeControl.userClick(); }, "", "Vantrel Rev. 1.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        // A chain of 20 dB, cleared by Clear All Stages: the backup holds it.
        enter(f().Text_freq(0), "900");
        enter(f().Text_Pgain(0), "20");
        dialogs.answer(MsgBoxResult::No);
        f().stage_clear_all.userClick();
        ASSERT_EQ(f().Text_Pgain(0).text(), "");
        const std::string older = fileText(backup);
        ASSERT_NE(older.find("\r\n20\r\n"), std::string::npos);
        // A chain of 7 dB, and a backup that cannot be written.
        enter(f().Text_freq(0), "900");
        enter(f().Text_Pgain(0), "7");
        fs::remove(backup);
        fs::create_symlink("/proc/self/environ", backup);
        // If the link can be made writable after all, there is no unwritable backup to test, and
        // the test skips.
        if (core::setReadOnlyAttribute(backup, false)) GTEST_SKIP() << "no unchangeable file";
        dialogs.clearRecorded();
        c.run();
        EXPECT_EQ(f().Text_Pgain(0).text(), c.gain);
        EXPECT_EQ(f().caption(), c.caption);
        // symlink_status looks at the link itself, whose target always exists. The check therefore
        // shows that the backup path was deleted after the failed save.
        EXPECT_FALSE(fs::exists(fs::symlink_status(backup)));
        // The failed backup save shows no error during the command itself.
        for (const std::string& m : dialogs.messages()) EXPECT_EQ(m.find("Error"), std::string::npos) << m;

        // The older 20 dB backup is put back by hand. Undo must still restore nothing and must
        // name the file that could not be written.
        writeText(backup, older);
        dialogs.clearRecorded();
        f().stage_undo_clear_all.userClick();
        const std::string says = "Error: The chain last cleared could not be kept for Undo: The file " +
                                 backup + " is read-only and cannot be made writable. Nothing was restored.";
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{says});
        EXPECT_EQ(dialogs.recorded().back().icon, form::MsgBoxIcon::Critical);
        EXPECT_EQ(f().Text_Pgain(0).text(), c.gain);
        EXPECT_EQ(f().caption(), c.caption);
        fs::remove(backup);
        // Each case ends in transmit mode, so the next case starts from the same mode.
        if (chain().TxRxMode != "Tx") modes().mode_tx_Click();
    }
}

// Open with an empty input power box: the chain it replaces cannot be saved to the backup, which goes. Undo
// restores nothing, and never names another file over the chain shown; the next clear that saves its chain
// makes Undo work again.
TEST_F(ChainOnProgram, AfterAnOpenThatCouldNotSaveTheBackupUndoRestoresNothingUntilTheNextClear) {
    const std::string thirty = path("thirty.sgc");
    setStageCount(2);
    enter(f().Text_Pin, "-10");
    typeStage(0, "30", "40", "30", "3");
    ASSERT_TRUE(file().writeSignalChainFile(thirty));
    enter(f().Text_Pgain(0), "20");
    // Clear All saves the 20 dB chain to the backup. The 7 dB chain typed next is the one that
    // Open will replace.
    f().stage_clear_all.userClick();
    enter(f().Text_Pgain(0), "7");
    ASSERT_TRUE(f().moveFocus(f().Text_Pin));
    f().Text_Pin.selectAll();
    // The box is emptied with Backspace and not committed with Enter, so the save before Open
    // fails on the input power.
    f().Text_Pin.userKey(form::vbKeyBack);

    dialogs.answerText(thirty);
    // Open goes ahead and deletes the backup it could not rewrite, without a message.
    f().file_open_stages.userClick();
    EXPECT_EQ(f().Text_Pgain(0).text(), "30");
    EXPECT_EQ(f().Text_Pin.text(), "-10");
    EXPECT_FALSE(fs::exists(chain().BackupChainFile));
    EXPECT_TRUE(dialogs.messages().empty());

    // Undo repeats why the save failed, restores nothing and keeps the opened file's name and
    // caption.
    f().stage_undo_clear_all.userClick();
    const std::string says =
        "Error: The chain last cleared could not be kept for Undo: The input power box does not hold a "
        "number; the signal chain was not saved. Nothing was restored.";
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{says});
    EXPECT_EQ(f().Text_Pgain(0).text(), "30");
    EXPECT_EQ(chain().ChainFileName, "thirty.sgc");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - thirty.sgc");

    dialogs.clearRecorded();
    // This clear saves its chain, so undo works again and brings back the opened chain with its
    // name.
    f().stage_clear_all.userClick();
    EXPECT_EQ(f().Text_Pgain(0).text(), "");
    f().stage_undo_clear_all.userClick();
    EXPECT_EQ(f().Text_Pgain(0).text(), "30");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - thirty.sgc");
    EXPECT_TRUE(dialogs.messages().empty());

    // A backup gone by other means: the reader says so, and the chain shown keeps no file name, so that Save
    // cannot write it over thirty.sgc.
    dialogs.answer(form::MsgBoxResult::No);
    f().stage_clear_all.userClick();
    // The backup is deleted by hand after a clear. Undo reports the read failure, and the file
    // name is dropped so that Save cannot write the cleared chain over the opened file.
    fs::remove(chain().BackupChainFile);
    dialogs.clearRecorded();
    f().stage_undo_clear_all.userClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0],
              "Error: Cannot read " + chain().BackupChainFile + ": No such file or directory");
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8");
}

// File > Open of the backup itself saves the chain it replaces nowhere. An undo that read the backup again
// would name the file of that chain over the one opened, and Save would then write it there.
TEST_F(ChainOnProgram, OpeningTheBackupItselfLeavesUndoNothingToRestore) {
    typeStage(0, "20", "30", "20", "3");
    f().stage_clear_all.userClick();
    typeStage(0, "7", "30", "20", "3");
    chain().ChainFileName = "seven.sgc";
    chain().ChainFilePath = path("seven.sgc");
    // Open reads the backup file itself. The chain it replaces, named seven.sgc, is saved nowhere,
    // although seven.sgc is kept as the undo name.
    dialogs.answerText(chain().BackupChainFile);
    f().file_open_stages.userClick();
    ASSERT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_EQ(chain().UndoChainFileName, "seven.sgc");

    // Undo refuses with a message and leaves the opened chain, named after the backup file, in
    // place.
    f().stage_undo_clear_all.userClick();
    const std::string says = "Error: The chain last cleared could not be kept for Undo: The file " +
                             chain().BackupChainFile +
                             " was itself the file being opened. Nothing was restored.";
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{says});
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_EQ(chain().ChainFileName, fs::path(chain().BackupChainFile).filename().string());
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - " + chain().ChainFileName);
}

TEST_F(ChainOnProgram, ClearAllThenUndoRestoresTheChainFileNameAndCaption) {
    setStageCount(4);
    enter(f().Text_Pin, "-20");
    typeStage(0, "20", "30", "20", "3");
    typeStage(3, "6", "30", "20", "3");
    chain().ChainFileName = "mine.sgc";
    chain().ChainFilePath = path("mine.sgc");
    f().setCaption("Vantrel Rev. 1.8 - mine.sgc");
    const std::string snr = f().Label_casc_SNR.caption();
    ASSERT_FALSE(snr.empty());

    // Clear All drops the current name into the undo name and clears the stages and the cascade
    // figures. It keeps the count of 4 and leaves the backup write-protected.
    ops().clearAllStages();
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8");
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_EQ(chain().UndoChainFileName, "mine.sgc");
    EXPECT_EQ(chain().NumStages, 4);
    EXPECT_EQ(f().Label_casc_SNR.caption(), "");
    EXPECT_EQ(f().Text_Pgain(3).text(), "");
    EXPECT_TRUE(writeBitsOff(chain().BackupChainFile));
    const std::string backup = fileText(chain().BackupChainFile);

    // The count is changed to 2 before the undo, so the undo itself must bring back all 4 stages,
    // the input power, the cascade figures, the name and the caption.
    setStageCount(2);
    ops().undoClearAllStages();
    EXPECT_EQ(chain().NumStages, 4);
    EXPECT_EQ(f().Text_Pgain(0).text(), "20");
    EXPECT_EQ(f().Text_Pgain(3).text(), "6");
    EXPECT_EQ(f().Text_Pin.text(), "-20");
    EXPECT_EQ(f().Label_casc_SNR.caption(), snr);
    EXPECT_EQ(chain().ChainFileName, "mine.sgc");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - mine.sgc");
    EXPECT_EQ(fileText(chain().BackupChainFile), backup);  // the undo did not rewrite it

    // A second undo restores the same stages, under the name that was current when the first began (none).
    ops().undoClearAllStages();
    EXPECT_EQ(f().Text_Pgain(3).text(), "6");
    EXPECT_EQ(chain().ChainFileName, "");
    EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - ");
    EXPECT_TRUE(dialogs.recorded().empty());
}

}  // namespace
}  // namespace vantrel::mainwindow
