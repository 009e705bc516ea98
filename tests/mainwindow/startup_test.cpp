// Start-up in full against temporary HOME and XDG folders: the window it leaves, the scratch file it
// writes, and the failures that end the program (a folder that cannot be found, an empty version table);
// then closing the started program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>

#include "devicelib/database.h"
#include "devicelib/customparts.h"
#include "devicelib/partsdatabase.h"
#include "mainwindow/program.h"
#include "support/scripteddialogs.h"
#include "support/headlessdesktop.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// A throwaway installation under a fresh temporary folder. vars holds the only variables the
// program's folder lookup can see; shared is the folder holding the parts database, and user is
// the per-user folder where the scratch files and CustomDevices.Xml land.
struct Installation {
    std::string root;
    std::map<std::string, std::string> vars;
    fs::path shared, user;

    // withDatabase false skips copying the sample database. withUserFolder false creates only
    // root/home/Documents, two levels above user, so start-up has to make the last two folders
    // itself.
    explicit Installation(bool withDatabase = true, bool withUserFolder = true) {
        std::string pattern = (fs::temp_directory_path() / "vantrel-startup-XXXXXX").string();
        // On success mkdtemp replaces the XXXXXX in pattern in place, so pattern then names the
        // created folder.
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        // These are plain map entries, not the process environment: a case can edit them before
        // environment() is called and the program sees the change, while other tests do not.
        vars = {{"HOME", root + "/home"},
                {"XDG_DATA_HOME", root + "/share"},
                {"XDG_CONFIG_HOME", root + "/config"}};
        // shared and user are fixed here from the original variables; a case that later points
        // XDG_DATA_HOME elsewhere leaves these folders on disk but hidden from the program.
        shared = fs::path(root) / "share" / "Tessoral" / "Vantrel";
        user = fs::path(root) / "home" / "Documents" / "Tessoral" / "Vantrel";
        fs::create_directories(shared);
        fs::create_directories(fs::path(root) / "config");
        fs::create_directories(withUserFolder ? user : user.parent_path().parent_path());
        // The copy is what cases damage, so VANTREL_SAMPLE_DB itself is never changed and every
        // Installation starts from the same file.
        if (withDatabase) fs::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
    }
    // The error_code overload keeps teardown from throwing, even if start-up left files or folders
    // behind.
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // programFolder is root/bin, which is never created; the start-up test expects ReferenceFolder
    // to be derived from it all the same.
    ProgramEnvironment environment() const {
        ProgramEnvironment env;
        env.programFolder = root + "/bin";
        // The lambda takes its own copy of vars, so later edits to the Installation do not reach a
        // program already built, and the lookup never refers back into this object.
        auto vars = this->vars;
        env.folderSource = std::make_shared<XdgFolderSource>(
            env.programFolder, [vars](const std::string& name) -> std::optional<std::string> {
                // Any name other than the three keys reads as unset.
                auto it = vars.find(name);
                if (it == vars.end()) return std::nullopt;
                return it->second;
            });
        return env;
    }
};

// Binary mode keeps every byte, so two reads of an unchanged file compare equal; a missing file
// gives an empty string.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Member order matters: host is built before the desktop that takes it, and ends binds to a
// counter inside the already built desktop.
struct StartedRun {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    // ends counts the program's requests to end; the tests expect exactly one, whether start-up
    // failed or a window was closed.
    int& ends = desktop.ends;
    std::ostringstream standardError;
    std::unique_ptr<Program> program;
    // start() runs inside the constructor, so a test sees the program after start-up, including
    // one that ended itself there.
    explicit StartedRun(const Installation& inst) {
        ProgramEnvironment env = inst.environment();
        env.standardError = &standardError;
        program = std::make_unique<Program>(dialogs, desktop.desktop(), env);
        program->start();
    }
};

TEST(StartUp, LeavesTenEmptyTransmitStagesUnderTheProgramsTitle) {
    Installation inst;
    StartedRun run(inst);
    Program& p = *run.program;
    EXPECT_FALSE(p.ended());
    EXPECT_TRUE(run.dialogs.recorded().empty());
    auto& f = p.mainForm();
    EXPECT_EQ(f.caption(), "Vantrel Rev. 1.8");
    EXPECT_EQ(p.chain().NumStages, 10);
    EXPECT_EQ(p.chain().TxRxMode, "Tx");
    EXPECT_EQ(p.chain().ChainFileName, "");
    EXPECT_TRUE(f.mode_tx.checked());
    EXPECT_EQ(f.SSTabMain.tab(), 0);
    // bin plus "/Reference_Tables/", with a trailing slash.
    EXPECT_EQ(p.folders().ReferenceFolder, inst.root + "/bin/Reference_Tables/");
    // The clear of the mode step wrote the empty chain to temp.sgc; the other scratch files are untouched.
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
    EXPECT_FALSE(fs::exists(inst.user / "tx_auto.sgc"));
    // Controls exist for 20 stage rows even though the chain has 10 stages, so every row is
    // checked.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // Tab stops advance by 13 per row: row 0 has 2 and 14, row 1 has 15 and 27.
        EXPECT_EQ(f.Combo_devType(i).tabIndex(), 13 * i + 2);
        EXPECT_EQ(f.Text_Isup(i).tabIndex(), 13 * i + 14);
        EXPECT_FALSE(f.Text_Vgain(i).tabStop());
        EXPECT_FALSE(f.Text_Peak_Backoff_Stage(i).tabStop());
        EXPECT_EQ(f.Text_Pout_Stage(i).backColor(), form::colorLightGrey);
        EXPECT_EQ(f.Text_freq(i).text(), "");
    }
    // The last row's Isup box, 13 × 19 + 14 = 261.
    EXPECT_EQ(f.Text_Isup(19).tabIndex(), 261);
    EXPECT_EQ(f.cboSelectionTable.listIndex(), 0);
    // The version text comes from the sample database's version table.
    EXPECT_EQ(p.databaseVersion(), "1.2 sample");
    EXPECT_EQ(p.exitStatus(), 0);
    EXPECT_EQ(p.startUpFailure(), "");
    EXPECT_EQ(run.standardError.str(), "");
}

// In the time after the first frame the program reads the other mode's parts, so that the first switch
// costs what later ones do; the switch then lists them, and back again the first mode's parts.
TEST(StartUp, TheOtherModesPartsAreReadAheadForTheFirstSwitch) {
    Installation inst;
    StartedRun run(inst);
    Program& p = *run.program;
    // After start-up only the current mode's (Tx) parts are kept; readAheadWhenIdle stands in for
    // the idle time that reads the Rx parts.
    EXPECT_TRUE(p.deviceLists().partsKeptFor("Tx"));
    EXPECT_FALSE(p.deviceLists().partsKeptFor("Rx"));
    p.readAheadWhenIdle();
    EXPECT_TRUE(p.deviceLists().partsKeptFor("Rx"));
    // The Tx list is captured before the switch, to be compared on the way back.
    const auto txParts = p.mainForm().Combo_part(0).items();
    p.mainForm().ModeControl.userClick();
    ASSERT_EQ(p.chain().TxRxMode, "Rx");
    // The expected Rx list is built straight from the database in the same order: part number
    // ignoring case, then exact part number, then DeviceKey. It follows the two fixed leading
    // entries, "PartNumber" and "Temp Part".
    const devicelib::ResultSet rx = p.partsDatabase().runQuery(
        "SELECT PartNumber FROM Devices WHERE RxMode = 1 ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey");
    std::vector<std::string> expected{"PartNumber", "Temp Part"};
    for (std::size_t r = 0; r < rx.size(); ++r) expected.push_back(rx.text(r, "PartNumber"));
    EXPECT_EQ(p.mainForm().Combo_part(0).items(), expected);
    // Without this the check could pass even if the switch had left the list as it was.
    EXPECT_NE(expected, txParts);
    // Now in Rx, the read-ahead fills the Tx parts, so the switch back lists the same items
    // captured before.
    p.readAheadWhenIdle();
    EXPECT_TRUE(p.deviceLists().partsKeptFor("Tx"));
    p.mainForm().ModeControl.userClick();
    EXPECT_EQ(p.mainForm().Combo_part(0).items(), txParts);
    EXPECT_TRUE(run.dialogs.recorded().empty());
}

TEST(StartUp, AFailedStepEndsTheProgramWithOneMessageNamingWhatIsMissingAndAFailureStatus) {
    using Damage = std::function<void(Installation&)>;
    // Each database case opens the copied file read-write and runs its SQL before the program
    // starts.
    auto onDatabase = [](const char* sql) -> Damage {
        return [sql](Installation& inst) {
            auto db = devicelib::Database::open((inst.shared / "Vantrel_Database.db").string(),
                                                devicelib::OpenMode::ReadWrite);
            db.executeScript(sql);
        };
    };
    struct Case {
        const char* name;
        Damage damage;
        // Each case's says is a substring, matched in the box text and in the standard error line.
        std::string says;  // in the message box and on standard error
        bool boxFromTheDatabase = false;  // the box is the database's own, shown when it failed to open
    };
    // Each case gets a fresh Installation, so the damage never carries over into the next case.
    const Case cases[] = {
        {"no shared documents folder",
         [](Installation& inst) { inst.vars["XDG_DATA_HOME"] = inst.root + "/nowhere"; },
         "the shared documents folder ($XDG_DATA_HOME"},
        {"no documents folder", [](Installation& inst) { inst.vars["HOME"] = inst.root + "/nobody"; },
         "the documents folder (XDG_DOCUMENTS_DIR"},
        {"no version table", onDatabase("DROP TABLE AppInfo_DatabaseVersions"),
         "is damaged: the table AppInfo_DatabaseVersions is missing."},
        {"empty version table", onDatabase("DELETE FROM AppInfo_DatabaseVersions"),
         "is damaged: AppInfo_DatabaseVersions holds no version (the table is empty)."},
        {"null version",
         onDatabase("DROP TABLE AppInfo_DatabaseVersions;"
                    "CREATE TABLE AppInfo_DatabaseVersions (ID INTEGER, DBVersion TEXT);"
                    "INSERT INTO AppInfo_DatabaseVersions VALUES (1, '1.0'), (2, NULL)"),
         "is damaged: AppInfo_DatabaseVersions holds no version (the last row's DBVersion is empty)."},
        {"empty version", onDatabase("UPDATE AppInfo_DatabaseVersions SET DBVersion = ''"),
         "is damaged: AppInfo_DatabaseVersions holds no version (the last row's DBVersion is empty)."},
        {"no parts tables", onDatabase("DROP TABLE DeviceSpec; DROP TABLE Devices"),
         "is damaged: the tables Devices, DeviceSpec are missing."},
        {"no device types", onDatabase("DROP TABLE DeviceTypes"), "is damaged: the table DeviceTypes is missing."},
        {"no database", [](Installation& inst) { fs::remove(inst.shared / "Vantrel_Database.db"); },
         "unable to open database file: ", true},
        {"not a database",
         [](Installation& inst) {
             // A non-empty file without a database header, so opening it fails instead of creating
             // a new database.
             std::ofstream(inst.shared / "Vantrel_Database.db", std::ios::trunc) << std::string(4096, 'x');
         },
         "file is not a database: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        // Damage comes before StartedRun, because environment() copies vars at that moment.
        c.damage(inst);
        StartedRun run(inst);
        EXPECT_TRUE(run.program->ended());
        EXPECT_EQ(run.ends, 1);
        EXPECT_NE(run.program->exitStatus(), 0);
        ASSERT_EQ(run.dialogs.recorded().size(), 1u);
        const auto& box = run.dialogs.recorded()[0];
        EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
        // Only the cases whose database failed to open show the database's own box, with
        // Exclamation; every other failure uses Critical.
        EXPECT_EQ(box.icon, c.boxFromTheDatabase ? form::MsgBoxIcon::Exclamation : form::MsgBoxIcon::Critical);
        const std::string err = run.standardError.str();
        // rfind with position 0 only checks the prefix.
        EXPECT_EQ(err.rfind("Vantrel cannot start: ", 0), 0u) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Exactly one newline: the failure is written once, as a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // startUpFailure() holds the same text as standard error, minus the newline.
        EXPECT_EQ(run.program->startUpFailure() + "\n", err);
        // The window closed the normal way: the scratch file the clear may have written is gone.
        EXPECT_FALSE(fs::exists(inst.user / "temp.sgc"));
    }
}

TEST(StartUp, AMissingPerUserDataFolderIsMadeSilently) {
    // The per-user folder is missing but its parent exists, so start-up can make it.
    Installation inst(true, false);
    StartedRun run(inst);
    EXPECT_FALSE(run.program->ended());
    EXPECT_TRUE(run.dialogs.recorded().empty());
    EXPECT_TRUE(fs::is_directory(inst.user));
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
    // The shared data folder keeps its rule: it holds the parts database, and start-up makes none.
    EXPECT_EQ(fs::file_size(inst.shared / "Vantrel_Database.db"), fs::file_size(VANTREL_SAMPLE_DB));
}

// A per-user data folder that cannot be made is said once, at start; the program runs without it, New
// gives the empty chain once its question is answered, and what needs the folder is refused with its own
// message each time it is asked for.
TEST(StartUp, APerUserDataFolderThatCannotBeMadeIsSaidOnceAndNewStillWorks) {
    // As above the per-user folder is missing, but the next line blocks its creation.
    Installation inst(true, false);
    // A regular file sits at the per-user folder's parent path, so making the per-user folder
    // fails because one path component is not a folder.
    std::ofstream(inst.user.parent_path()) << "a file where the Tessoral folder belongs";
    StartedRun run(inst);
    Program& p = *run.program;
    // This is not a start-up failure: the program keeps running, reports status 0 and writes
    // nothing to standard error.
    ASSERT_FALSE(p.ended());
    EXPECT_EQ(p.exitStatus(), 0);
    EXPECT_EQ(run.standardError.str(), "");
    ASSERT_EQ(run.dialogs.recorded().size(), 1u);
    const auto& box = run.dialogs.recorded()[0];
    const std::string folder = inst.user.string();
    EXPECT_EQ(box.text.rfind("The folder " + folder + " is missing and could not be made (", 0), 0u)
        << box.text;
    // The one box names each feature that needs the folder.
    for (const char* says : {"the mode cannot be switched", "Clear All Stages is refused",
                             "New Signal Chain and Open Signal Chain cannot be undone", "CustomDevices.Xml",
                             "chart data cannot be written to Excel"})
        EXPECT_NE(box.text.find(says), std::string::npos) << says;
    EXPECT_EQ(box.icon, form::MsgBoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, form::MsgBoxButtons::OKOnly);
    EXPECT_EQ(p.mainForm().Label_mode.caption(), "Transmit");

    form::MainForm& f = p.mainForm();
    // Focus, typing and Return follow the user's own path, so the form's handlers update the
    // results. A failing ASSERT here returns only from the lambda.
    auto enter = [&](form::TextBox& b, const std::string& text) {
        ASSERT_TRUE(f.moveFocus(b));
        b.userType(text);
        b.userKey(form::vbKeyReturn);
    };
    enter(f.Text_freq(0), "900");
    enter(f.Text_Pgain(0), "20");
    // One stage with 20 dB of gain gives a cascade gain of 20.
    ASSERT_EQ(f.Label_casc_gain.caption(), "20");
    // The start-up box is cleared, so the checks below see only the messages that follow.
    run.dialogs.clearRecorded();

    // New, No to saving: the empty chain, though nothing could be kept for Undo.
    run.dialogs.answer(form::MsgBoxResult::No);
    // With No, New asks only the save question, and no message is raised about the Undo copy that
    // could not be kept.
    f.file_new_chain.userClick();
    EXPECT_EQ(
        run.dialogs.messages(),
        std::vector<std::string>{"Do you want to save this Signal Chain before opening a new Signal Chain?"});
    EXPECT_EQ(f.Text_Pgain(0).text(), "");
    EXPECT_EQ(f.Text_freq(0).text(), "");
    EXPECT_FALSE(p.chain().ChainModified);

    // The mode switch and Clear All keep their refusals, each said when asked for.
    enter(f.Text_Pgain(0), "7");
    run.dialogs.clearRecorded();
    // The mode switch needs tx_auto.sgc and Clear All needs temp.sgc, both in the missing folder;
    // the messages come in click order.
    f.ModeControl.userClick();
    f.stage_clear_all.userClick();
    const std::string cannot = "Error: Cannot write " + folder;
    ASSERT_EQ(run.dialogs.messages().size(), 2u);
    EXPECT_EQ(run.dialogs.messages()[0].rfind(cannot + "/tx_auto.sgc: ", 0), 0u) << run.dialogs.messages()[0];
    EXPECT_NE(run.dialogs.messages()[0].find("The mode was not switched."), std::string::npos);
    EXPECT_EQ(run.dialogs.messages()[1].rfind(cannot + "/temp.sgc: ", 0), 0u) << run.dialogs.messages()[1];
    EXPECT_NE(run.dialogs.messages()[1].find("The stages were not cleared."), std::string::npos);
    // Both refusals leave the form as it was: still Transmit, and the typed 7 stays.
    EXPECT_EQ(f.Label_mode.caption(), "Transmit");
    EXPECT_EQ(f.Text_Pgain(0).text(), "7");
}

TEST(StartUp, ASecondRunningCopyNeverTouchesTheFirstCopysScratchFiles) {
    Installation inst;
    StartedRun first(inst);
    // The second copy is held by unique_ptr, so it can be destroyed halfway through the test to
    // free its slot.
    auto second = std::make_unique<StartedRun>(inst);
    core::ChainState& one = first.program->chain();
    core::ChainState& two = second->program->chain();
    EXPECT_EQ(one.BackupChainFile, (inst.user / "temp.sgc").string());
    EXPECT_EQ(one.TxAutoChainFile, (inst.user / "tx_auto.sgc").string());
    // The second copy takes the -1 suffix on all three scratch names.
    EXPECT_EQ(two.BackupChainFile, (inst.user / "temp-1.sgc").string());
    EXPECT_EQ(two.TxAutoChainFile, (inst.user / "tx_auto-1.sgc").string());
    EXPECT_EQ(two.RxAutoChainFile, (inst.user / "rx_auto-1.sgc").string());
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
    EXPECT_TRUE(fs::exists(inst.user / "temp-1.sgc"));

    // The first copy leaves transmit mode with a stage typed; the second switches there and back.
    form::MainForm& f = first.program->mainForm();
    ASSERT_TRUE(f.moveFocus(f.Text_Pgain(0)));
    f.Text_Pgain(0).userType("12.5");
    f.Text_Pgain(0).userKey(form::vbKeyReturn);
    // Leaving Tx writes the first copy's chain, with 12.5, into tx_auto.sgc.
    first.program->txRxMode().mode_rx_Click();
    const std::string firstsChain = fileText(inst.user / "tx_auto.sgc");
    ASSERT_NE(firstsChain.find("12.5"), std::string::npos);
    // The second copy's switch writes only to tx_auto-1.sgc; the first copy's file stays byte for
    // byte the same.
    second->program->txRxMode().mode_rx_Click();
    EXPECT_TRUE(fs::exists(inst.user / "tx_auto-1.sgc"));
    second->program->txRxMode().mode_tx_Click();
    EXPECT_EQ(second->program->mainForm().Text_Pgain(0).text(), "");  // its own empty chain
    EXPECT_EQ(fileText(inst.user / "tx_auto.sgc"), firstsChain);

    // Closing the second copy deletes its own scratch files only.
    EXPECT_TRUE(second->program->mainForm().userClose());
    EXPECT_TRUE(second->program->ended());
    for (const char* gone : {"temp-1.sgc", "tx_auto-1.sgc", "rx_auto-1.sgc"}) EXPECT_FALSE(fs::exists(inst.user / gone)) << gone;
    for (const char* kept : {"temp.sgc", "tx_auto.sgc"}) EXPECT_TRUE(fs::exists(inst.user / kept)) << kept;
    // Returning to Tx reads the first copy's own tx_auto.sgc back, bringing back 12.5.
    first.program->txRxMode().mode_tx_Click();
    EXPECT_EQ(f.Text_Pgain(0).text(), "12.5");

    // A copy started once the second has gone takes its slot again.
    second.reset();
    // With the second Program destroyed, a new copy is given the -1 names again.
    StartedRun third(inst);
    EXPECT_EQ(third.program->chain().BackupChainFile, (inst.user / "temp-1.sgc").string());
}

TEST(StartUp, AReadOnlyPartsDatabaseStartsAndSaveCustomPartAsSaysOnceThatItIsReadOnly) {
    Installation inst;
    const fs::path db = inst.shared / "Vantrel_Database.db";
    // Without perm_options this replaces every permission, leaving the file read-only for all.
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto size = fs::file_size(db);
    StartedRun run(inst);
    Program& p = *run.program;
    ASSERT_FALSE(p.ended());
    EXPECT_TRUE(run.dialogs.recorded().empty());
    EXPECT_TRUE(p.partsDatabase().isReadOnly());
    EXPECT_EQ(p.databaseVersion(), "1.2 sample");
    // More than the two fixed leading entries, so the parts were read despite the read-only file.
    EXPECT_GT(p.mainForm().Combo_part(0).listCount(), 2);

    auto& dlg = p.inputDialog();
    // When the input dialog shows, the script fills both inputs and clicks OK, then picks the
    // second type and clicks OK again.
    run.host.onShow("Input_Dialog", [&](form::Form&) {
        dlg.Text_input.setText("1");
        dlg.Text_input2.setText("DEMO-MINE-01");
        dlg.Cmd_OK.userClick();
        dlg.Combo_type.setListIndex(1);
        dlg.Cmd_OK.userClick();
    });
    p.mainForm().file_save_temp_as.userClick();
    ASSERT_EQ(run.dialogs.recorded().size(), 1u);
    EXPECT_EQ(run.dialogs.recorded()[0].text,
              "The parts database " + db.string() + " is read-only: the custom part cannot be saved.");
    // The database file keeps its size, and no custom devices file is written.
    EXPECT_EQ(fs::file_size(db), size);
    EXPECT_FALSE(fs::exists(inst.user / "CustomDevices.Xml"));
}

// Save Custom Part As of stage 1 under `name`, the figures typed into the stage first.
void saveStageOneAsCustomPart(StartedRun& run, const std::string& name) {
    Program& p = *run.program;
    form::MainForm& f = p.mainForm();
    // Each pair fills stage 1 (index 0) of one row of boxes, so the saved part has figures.
    const std::pair<form::ControlArray<form::TextBox>*, const char*> figures[] = {
        {&f.Text_Zin, "50"}, {&f.Text_Zout, "50"}, {&f.Text_Pgain, "15"}, {&f.Text_OIP3, "30"},
        {&f.Text_OP1dB, "18"}, {&f.Text_NF, "4"},  {&f.Text_Vcc, "5"},    {&f.Text_Isup, "80"}};
    for (const auto& [boxes, text] : figures) (*boxes)(0).setText(text);
    auto& dlg = p.inputDialog();
    // name is copied into the handler, so it does not refer to the helper's parameter once the
    // helper has returned.
    run.host.onShow("Input_Dialog", [&dlg, name](form::Form&) {
        dlg.Text_input.setText("1");
        dlg.Text_input2.setText(name);
        dlg.Cmd_OK.userClick();
        dlg.Combo_type.setListIndex(1);
        dlg.Cmd_OK.userClick();
    });
    f.file_save_temp_as.userClick();
}

// The custom devices file mirrors the parts database the program has open. A save that fails, and a database
// replaced by another library (a new installation's, which asks for the file to be imported) or removed while
// the program runs, leave the file as it was: the user's parts come back into the new library at the next start.
TEST(StartUp, ACustomPartSaveThatFailsOrFindsTheDatabaseReplacedKeepsTheCustomDevicesFile) {
    // Each run damages the installation a different way after a first save that succeeds.
    enum class Change { Replaced, Removed, WriteRefused };
    for (const Change change : {Change::Replaced, Change::Removed, Change::WriteRefused}) {
        SCOPED_TRACE(static_cast<int>(change));
        Installation inst;
        const fs::path db = inst.shared / "Vantrel_Database.db";
        const fs::path xml = inst.user / "CustomDevices.Xml";
        // Held by unique_ptr, so the Replaced case can exit and destroy this run before starting
        // the next.
        auto run = std::make_unique<StartedRun>(inst);
        saveStageOneAsCustomPart(*run, "CUSTX");
        // The text is streamed only when the assertion fails, and then at least one record exists
        // to read.
        ASSERT_EQ(run->dialogs.recorded().size(), 0u) << run->dialogs.recorded()[0].text;
        std::string listed = fileText(xml);
        // The first save exported the custom devices file with CUSTX in it.
        ASSERT_NE(listed.find("<PartNumber>CUSTX</PartNumber>"), std::string::npos);

        std::string expected;
        // Replaced: a fresh sample copy flagged to import the custom devices file is renamed over
        // the open database.
        if (change == Change::Replaced) {
            const fs::path other = inst.shared / "other.db";
            fs::copy_file(VANTREL_SAMPLE_DB, other);
            devicelib::Database::open(other.string(), devicelib::OpenMode::ReadWrite)
                .execute("UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = 1");
            fs::rename(other, db);
            // The expected text comes from the library's own message function, so the test follows
            // its wording.
            expected = devicelib::partsDatabaseReplacedMessage(db.string());
        } else if (change == Change::Removed) {
            fs::remove(db);
            expected = devicelib::partsDatabaseReplacedMessage(db.string());
        } else {
            // WriteRefused: a trigger aborts every insert into DeviceSpec with "no room left";
            // expected stays empty, so the check below looks for that text inside the message.
            devicelib::Database::open(db.string(), devicelib::OpenMode::ReadWrite)
                .executeScript("CREATE TRIGGER refuse BEFORE INSERT ON DeviceSpec BEGIN SELECT RAISE(ABORT, "
                               "'no room left'); END");
            // An export would write the same devices again: a file it cannot have written shows it did not.
            std::ofstream(xml, std::ios::binary | std::ios::trunc) << "kept";
            // listed becomes "kept", so the check after the failed save expects the marker to
            // still be there.
            listed = "kept";
        }
        saveStageOneAsCustomPart(*run, "CUSTY");
        ASSERT_EQ(run->dialogs.recorded().size(), 1u);
        if (!expected.empty())
            EXPECT_EQ(run->dialogs.recorded()[0].text, expected);
        else
            EXPECT_NE(run->dialogs.recorded()[0].text.find("no room left"), std::string::npos);
        // In all three changes, the custom devices file is left as it was before the failed save.
        EXPECT_EQ(fileText(xml), listed);

        // Only the replaced database has the import flag, so only that case restarts to check the
        // import.
        if (change != Change::Replaced) continue;
        run->program->mainForm().file_exit.userClick();
        ASSERT_TRUE(run->program->ended());
        run.reset();
        StartedRun next(inst);
        // The first activation of the new run imports the file into the replacement database. It
        // reports one device, CUSTX, now stored as a custom part, and the file itself is not
        // rewritten.
        next.program->Form_Activate();
        ASSERT_EQ(next.dialogs.recorded().size(), 1u);
        EXPECT_EQ(next.dialogs.recorded()[0].text, devicelib::customDevicesImportedMessage(1));
        EXPECT_FALSE(next.program->partsDatabase()
                         .runQuery("SELECT DeviceKey FROM Devices WHERE PartNumber = 'CUSTX' AND CustomPart = 1")
                         .empty());
        EXPECT_EQ(fileText(xml), listed);
    }
}

TEST(StartUp, ClosingTheStartedWindowAsksOnceForAStageFrequencyAndDeletesTheScratchFiles) {
    Installation inst;
    StartedRun run(inst);
    auto& f = run.program->mainForm();
    f.Text_freq(0).setText("2400");
    run.program->chain().ChainModified = true;
    run.dialogs.answer(form::MsgBoxResult::No);
    // With a frequency entered and the chain modified, closing asks once; No ends the program and
    // deletes temp.sgc.
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(run.dialogs.recorded().size(), 1u);
    EXPECT_TRUE(run.program->ended());
    EXPECT_FALSE(fs::exists(inst.user / "temp.sgc"));
}

// The Program is built but not started, so its handlers can be cut first; start() then names every
// unconnected command in one message.
TEST(StartUp, ACommandConnectedToNothingEndsStartUpNamingIt) {
    Installation inst;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::ostringstream standardError;
    ProgramEnvironment env = inst.environment();
    env.standardError = &standardError;
    Program program(dialogs, desktop.desktop(), env);
    program.mainForm().file_new_chain.onClick = nullptr;
    program.inputDialog().Cmd_OK.onClick = nullptr;
    // The query-unload handler is cut as well, and it appears as the third name in the message.
    program.mainForm().onQueryUnload = nullptr;
    program.start();
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(desktop.ends, 1);
    EXPECT_NE(program.exitStatus(), 0);
    const std::string says =
        "Vantrel cannot start: the commands frmMain.file_new_chain, Input_Dialog.Cmd_OK, frmMain.Form_QueryUnload "
        "are connected to nothing.";
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text, says);
    EXPECT_EQ(standardError.str(), says + "\n");
}

TEST(StartUp, FileExitLeavesTheScratchFiles) {
    Installation inst;
    StartedRun run(inst);
    // File > Exit ends the program but, unlike closing the window, leaves temp.sgc on disk.
    run.program->mainForm().file_exit.userClick();
    EXPECT_TRUE(run.program->ended());
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
}

TEST(StartUp, TheMenusReachTheCalculatorTheAboutBoxAndTheInputDialog) {
    Installation inst;
    StartedRun run(inst);
    auto& f = run.program->mainForm();
    // Each onShow script answers its window as soon as it appears, so the menu commands return.
    run.host.onShow("frmCalculator", [](form::Form& w) { w.userClose(); });
    f.mnuToolsCalculator.userClick();
    std::string version;
    run.host.onShow("aboutform", [&](form::Form& w) {
        // The cast holds because this handler is registered only for the window named aboutform;
        // the label is read before Command1 is clicked.
        version = static_cast<aboutform&>(w).lblDbVersion.caption();
        static_cast<aboutform&>(w).Command1.userClick();
    });
    f.help_about.userClick();
    EXPECT_EQ(version, "Database Version : 1.2 sample");
    // Clear Stage opens the input dialog, and Cancel leaves the stage as it is.
    run.host.onShow("Input_Dialog", [&](form::Form&) { run.program->inputDialog().Cmd_Cancel.userClick(); });
    f.stage_clear.userClick();
    // shown() lists the windows in the order they were opened.
    EXPECT_EQ(run.host.shown(), (std::vector<std::string>{"frmCalculator", "aboutform", "Input_Dialog"}));
    EXPECT_FALSE(run.program->ended());
}

}  // namespace
}  // namespace vantrel::mainwindow
