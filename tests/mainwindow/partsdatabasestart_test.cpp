// Start-up opens the parts database of the shared data folder and fills every stage's lists.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "mainwindow/onefolder.h"
#include "mainwindow/program.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// Starts a Program whose every special folder, and its program folder, is the temporary root, so
// the shared data folder is root/Tessoral/Vantrel. The members are declared in this order because
// desktop is built from host.
struct StartedWithDatabase {
    std::string root;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<Program> program;

    explicit StartedWithDatabase(bool withDatabase) {
        std::string pattern = (fs::temp_directory_path() / "vantrel-start-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        const fs::path shared = fs::path(root) / "Tessoral" / "Vantrel";
        fs::create_directories(shared);
        // Without this copy, start() runs against a data folder that holds no database.
        if (withDatabase) fs::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
        ProgramEnvironment env;
        env.programFolder = root;
        env.folderSource = std::make_shared<OneFolder>(root);
        program = std::make_unique<Program>(dialogs, desktop.desktop(), env);
        program->start();
    }
    ~StartedWithDatabase() {
        // The program is destroyed before its folder is removed, so nothing is still using the
        // files when they are deleted.
        program.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

// After a quiet start (no dialog recorded), every stage's type and part combos must hold the same
// items as the chain's lists. They show the "Device" and "PartNumber" captions, and the part list
// shows only transmit-mode parts.
TEST(PartsDatabaseAtStart, EveryStageListsTheTransmitModesTypesAndParts) {
    StartedWithDatabase s(true);
    EXPECT_TRUE(s.dialogs.recorded().empty());
    EXPECT_EQ(s.program->databaseVersion(), "1.2 sample");
    EXPECT_TRUE(s.program->stageComboFlags().ComboEventsEnabled);
    const std::vector<std::string> firstTypes{"Device", "Temp Part", "Amp", "Atten", "BPF", "HPF", "LPF", "IF SAW",
                                              "RF SAW Tx", "Match"};
    auto& f = s.program->mainForm();
    auto& chain = s.program->chain();
    for (int i = 0; i < chain.MaxStages; ++i) {
        SCOPED_TRACE(i);
        const auto& types = f.Combo_devType(i).items();
        ASSERT_GE(types.size(), firstTypes.size());
        // Taking begin() + 10 is in range because the ASSERT_GE above ends the case when there are
        // fewer items.
        EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 10), firstTypes);
        EXPECT_EQ(types.back(), "Rload");
        EXPECT_EQ(chain.StageDeviceTypeLists[i].Items, types);
        EXPECT_EQ(f.Combo_devType(i).text(), "Device");
        const auto& parts = f.Combo_part(i).items();
        EXPECT_EQ(chain.StagePartLists[i].Items, parts);
        EXPECT_EQ(f.Combo_part(i).text(), "PartNumber");
        EXPECT_NE(std::find(parts.begin(), parts.end(), "DEMO-PA-01"), parts.end());
        EXPECT_EQ(std::find(parts.begin(), parts.end(), "DEMO-LNA-02"), parts.end());  // receive mode only
    }
}

// With no database file, the open error is shown exactly once, the connection stays closed,
// start-up ends with ExitStartUpFailed, and the failed open creates no empty database file.
TEST(PartsDatabaseAtStart, MissingDatabaseIsReportedOnce) {
    StartedWithDatabase s(false);
    ASSERT_EQ(s.dialogs.messages().size(), 1u);
    EXPECT_NE(s.dialogs.messages()[0].find("unable to open database file"), std::string::npos);
    EXPECT_FALSE(s.program->partsDatabase().isConnected());
    EXPECT_TRUE(s.program->ended());  // after the database's own message, start-up ends as a failure
    EXPECT_EQ(s.program->exitStatus(), ExitStartUpFailed);
    EXPECT_FALSE(fs::exists(fs::path(s.root) / "Tessoral" / "Vantrel" / "Vantrel_Database.db"));
}

}  // namespace
}  // namespace vantrel::mainwindow
