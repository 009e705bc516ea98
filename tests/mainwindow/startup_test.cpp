// Start-up in full against temporary HOME and XDG folders: the window it leaves, the scratch file it
// writes, and the failures that end the program (a folder that cannot be found, an empty version table);
// then closing the started program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "devicelib/database.h"
#include "mainwindow/program.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

struct Installation {
    std::string root;
    std::map<std::string, std::string> vars;
    fs::path shared, user;

    explicit Installation(bool withDatabase = true, bool withUserFolder = true) {
        std::string pattern = (fs::temp_directory_path() / "vantrel-startup-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        vars = {{"HOME", root + "/home"},
                {"XDG_DATA_HOME", root + "/share"},
                {"XDG_CONFIG_HOME", root + "/config"}};
        shared = fs::path(root) / "share" / "Tessoral" / "Vantrel";
        user = fs::path(root) / "home" / "Documents" / "Tessoral" / "Vantrel";
        fs::create_directories(shared);
        fs::create_directories(fs::path(root) / "config");
        if (withUserFolder) fs::create_directories(user);
        if (withDatabase) fs::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
    }
    ~Installation() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    ProgramEnvironment environment() const {
        ProgramEnvironment env;
        env.programFolder = root + "/bin";
        auto vars = this->vars;
        env.folderSource = std::make_shared<XdgFolderSource>(
            env.programFolder, [vars](const std::string& name) -> std::optional<std::string> {
                auto it = vars.find(name);
                if (it == vars.end()) return std::nullopt;
                return it->second;
            });
        return env;
    }
};

struct StartedRun {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    int ends = 0;
    std::unique_ptr<Program> program;
    explicit StartedRun(const Installation& inst) {
        ProgramEnvironment env = inst.environment();
        env.windowHost = &host;
        env.endProgram = [this] { ++ends; };
        program = std::make_unique<Program>(dialogs, env);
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
    EXPECT_EQ(p.folders().ReferenceFolder, inst.root + "/bin/Reference_Tables/");
    // The clear of the mode step wrote the empty chain to temp.sgc; the other scratch files are untouched.
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
    EXPECT_FALSE(fs::exists(inst.user / "tx_auto.sgc"));
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Combo_devType(i).tabIndex(), 13 * i + 2);
        EXPECT_EQ(f.Text_Isup(i).tabIndex(), 13 * i + 14);
        EXPECT_FALSE(f.Text_Vgain(i).tabStop());
        EXPECT_FALSE(f.Text_Peak_Backoff_Stage(i).tabStop());
        EXPECT_EQ(f.Text_Pout_Stage(i).backColor(), form::colorLightGrey);
        EXPECT_EQ(f.Text_freq(i).text(), "");
    }
    EXPECT_EQ(f.Text_Isup(19).tabIndex(), 261);
    EXPECT_EQ(f.cboSelectionTable.listIndex(), 0);
    EXPECT_EQ(p.databaseVersion(), "1.2 sample");
}

TEST(StartUp, AFolderThatCannotBeFoundEndsTheProgramWithoutAMessage) {
    Installation inst;
    inst.vars["XDG_DATA_HOME"] = inst.root + "/nowhere";
    StartedRun run(inst);
    EXPECT_TRUE(run.program->ended());
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(run.dialogs.recorded().empty());
}

TEST(StartUp, AnEmptyVersionTableEndsTheProgramAfterClosingTheWindowTheNormalWay) {
    Installation inst;
    {
        auto db = devicelib::Database::open((inst.shared / "Vantrel_Database.db").string(),
                                            devicelib::OpenMode::ReadWrite);
        db.execute("DELETE FROM AppInfo_DatabaseVersions");
    }
    StartedRun run(inst);
    EXPECT_TRUE(run.program->ended());
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(run.dialogs.recorded().empty());  // start-up asks nothing and shows nothing of its own
}

TEST(StartUp, ClosingTheStartedWindowAsksOnceForAStageFrequencyAndDeletesTheScratchFiles) {
    Installation inst;
    StartedRun run(inst);
    auto& f = run.program->mainForm();
    f.Text_freq(0).setText("2400");
    run.program->chain().ChainModified = true;
    run.dialogs.answer(form::MsgBoxResult::No);
    EXPECT_TRUE(f.userClose());
    EXPECT_EQ(run.dialogs.recorded().size(), 1u);
    EXPECT_TRUE(run.program->ended());
    EXPECT_FALSE(fs::exists(inst.user / "temp.sgc"));
}

TEST(StartUp, FileExitLeavesTheScratchFiles) {
    Installation inst;
    StartedRun run(inst);
    run.program->mainForm().file_exit.userClick();
    EXPECT_TRUE(run.program->ended());
    EXPECT_EQ(run.ends, 1);
    EXPECT_TRUE(fs::exists(inst.user / "temp.sgc"));
}

TEST(StartUp, TheMenusReachTheCalculatorTheAboutBoxAndTheInputDialog) {
    Installation inst;
    StartedRun run(inst);
    auto& f = run.program->mainForm();
    run.host.onShow("frmCalculator", [](form::Form& w) { w.userClose(); });
    f.mnuToolsCalculator.userClick();
    std::string version;
    run.host.onShow("aboutform", [&](form::Form& w) {
        version = static_cast<aboutform&>(w).lblDbVersion.caption();
        static_cast<aboutform&>(w).Command1.userClick();
    });
    f.help_about.userClick();
    EXPECT_EQ(version, "Database Version : 1.2 sample");
    run.host.onShow("Input_Dialog", [&](form::Form&) { run.program->inputDialog().Cmd_Cancel.userClick(); });
    f.stage_clear.userClick();
    EXPECT_EQ(run.host.shown(), (std::vector<std::string>{"frmCalculator", "aboutform", "Input_Dialog"}));
    EXPECT_FALSE(run.program->ended());
}

}  // namespace
}  // namespace vantrel::mainwindow
