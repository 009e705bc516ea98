// Opening the parts database, the AppInfo flag and the database version.
#include "devicelib/partsdatabase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "fixtures.h"
#include "support/scripteddialogs.h"

namespace vantrel::devicelib {
namespace {

using testing::ScriptedDialogs;
using testing::TempFolder;

// Tests for PartsDatabase, the connection to the parts SQLite file, and for the free functions
// partsConnectionString and memoryMapAllowedOn. Each test works on a copy of the sample database
// or on a schema built in a TempFolder, and ScriptedDialogs records every message box instead of
// showing it. connectToPartsDb returns 1 or -1 and reports a failure with one recorded message.
// After that, the version, AppInfo flag and query calls are checked for what they return, what
// they throw and what they leave in the file. Several tests open a second Database on the same
// file to lock, rewrite, shrink, grow or replace it under the open connection.
TEST(PartsConnectionSettings, FileInTheSharedDataFolder) {
    EXPECT_EQ(partsConnectionString("/data/Tessoral/Vantrel"), "/data/Tessoral/Vantrel/Vantrel_Database.db");
    // With a trailing slash the result is the same as without one, so the separator is not
    // doubled.
    EXPECT_EQ(partsConnectionString("/data/Tessoral/Vantrel/"), "/data/Tessoral/Vantrel/Vantrel_Database.db");
}

// Each test gets a fresh folder, a fresh recorder and a PartsDatabase that reports through that
// recorder. parts is declared after dialogs, so dialogs is already constructed when parts{dialogs}
// runs.
class PartsDatabaseTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedDialogs dialogs;
    PartsDatabase parts{dialogs};

    // Requires a silent, successful connect. A failing ASSERT here returns only from this helper,
    // and the calling test keeps running.
    void connectTo(const std::string& path) {
        parts.ConnectionString = path;
        ASSERT_EQ(parts.connectToPartsDb(), 1);
        ASSERT_TRUE(dialogs.recorded().empty());
    }
};

// The folder is empty, so the connection string names a file that does not exist.
TEST_F(PartsDatabaseTest, MissingFileIsOneMessageWithSqliteTextAndNoFile) {
    parts.ConnectionString = partsConnectionString(folder.path());
    EXPECT_EQ(parts.connectToPartsDb(), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    const auto& box = dialogs.recorded()[0];
    // The text is the SQLite error followed by the path, with nothing else added.
    EXPECT_EQ(box.text, "unable to open database file: " + parts.ConnectionString);
    EXPECT_EQ(box.icon, form::MsgBoxIcon::Exclamation);
    EXPECT_EQ(box.buttons, form::MsgBoxButtons::OKOnly);
    EXPECT_EQ(box.title, "");  // the application's title
    // The failed open must not create the file it could not find.
    EXPECT_FALSE(std::filesystem::exists(parts.ConnectionString));
    EXPECT_FALSE(parts.isConnected());
    // Reading the version then fails on the closed connection, and that failure reaches the caller.
    EXPECT_THROW(parts.getDatabaseVersion(), DbError);
}

// Each case writes its own file, sets its mode and then expects connect to fail with a message
// that contains the given SQLite text.
TEST_F(PartsDatabaseTest, UnusableFilesFailAtConnect) {
    struct Case {
        const char* name;
        bool sample;  // a copy of the sample database, else a file holding content
        std::string content;
        unsigned mode;
        const char* message;
    };
    const Case cases[] = {
        {"text file", false, "This is not a database, just some text that is long enough to be read.\n", 0644,
         "file is not a database"},
        {"empty file", false, "", 0644, "file is not a database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Naming the file after the case keeps the cases from sharing a file.
        const std::string path = folder.file(std::string(c.name) + ".db");
        if (c.sample) {
            std::filesystem::copy_file(testing::sampleDatabasePath(), path);
        } else {
            std::ofstream(path) << c.content;
        }
        const auto size = std::filesystem::file_size(path);
        ::chmod(path.c_str(), c.mode);
        // Cleared so that messages() holds only this case's box.
        dialogs.clearRecorded();
        parts.ConnectionString = path;
        EXPECT_EQ(parts.connectToPartsDb(), -1);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        // The message only has to contain the SQLite text, and on failure it is printed in full.
        EXPECT_NE(dialogs.messages()[0].find(c.message), std::string::npos) << dialogs.messages()[0];
        EXPECT_FALSE(parts.isConnected());
        EXPECT_EQ(std::filesystem::file_size(path), size);  // left as it was
    }
}

// A 0444 file still connects, in read-only mode: reads and list loading work, and writes fail
// without changing the file.
TEST_F(PartsDatabaseTest, AWriteProtectedDatabaseOpensForReadingAndItsListsWork) {
    const std::string path = testing::copySampleDatabase(folder);
    const auto size = std::filesystem::file_size(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // the mode bits decide, also for root
    connectTo(path);
    EXPECT_TRUE(parts.isReadOnly());
    EXPECT_EQ(parts.getDatabaseVersion(), "1.2 sample");
    EXPECT_TRUE(parts.missingTables().empty());
    // runCommand lets the write error reach the caller, while clearImportCustomDevicesFlag returns
    // -1 instead of throwing.
    EXPECT_THROW(parts.runCommand("UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = 1"), DbError);
    EXPECT_EQ(parts.clearImportCustomDevicesFlag(), -1);

    // The harness opens its own connection on the same file. Loading both lists through it must
    // fill the combos and record no message.
    testing::DeviceLibHarness h(path);
    EXPECT_TRUE(h.parts.isReadOnly());
    h.lists.loadDeviceTypeLists();
    h.lists.loadPartNumberLists();
    EXPECT_GT(h.form.Combo_devType(0).listCount(), 2);
    EXPECT_GT(h.form.Combo_part(0).listCount(), 2);
    EXPECT_TRUE(h.dialogs.recorded().empty());
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST_F(PartsDatabaseTest, AWritableDatabaseOpensForWriting) {
    connectTo(testing::copySampleDatabase(folder));
    EXPECT_FALSE(parts.isReadOnly());
    EXPECT_TRUE(parts.missingTables().empty());
}

// memoryMapAllowedOn is given file-system type values and must allow mapping only for the ones
// marked true. The trailing comment names each value, and std::hex prints a failing value in the
// same form.
TEST(PartsDatabaseMemoryMap, OnlyFilesOnLocalFileSystemsAreMapped) {
    struct Case {
        std::int64_t type;
        bool mapped;
    } const cases[] = {{0xEF53, true},      {0x01021994, true},  {0x58465342, true},    {0x9123683E, true},
                       {0x6969, false},     {0x517B, false},     {0xFF534D42, false},   {0xFE534D42, false},
                       {0x65735546, false}, {0x01021997, false}, {0x00C36400, false}};  // ext4, tmpfs, xfs, btrfs;
                                                                                         // NFS, SMB, CIFS, SMB2,
                                                                                         // FUSE, 9P, Ceph
    for (const Case& c : cases) EXPECT_EQ(memoryMapAllowedOn(c.type), c.mapped) << std::hex << c.type;
}

// The connection reads the file through a memory map: it must see the file as another connection left it,
// shrunk or grown, at its next query.
TEST_F(PartsDatabaseTest, AFileThatAnotherConnectionShrinksOrGrowsIsReadAsItNowIs) {
    const std::string path = testing::copySampleDatabase(folder);
    connectTo(path);
    EXPECT_EQ(parts.runQuery("PRAGMA mmap_size").whole(0, "mmap_size"), PartsMmapBytes);
    const auto specRows = [&] { return parts.runQuery("SELECT count(*) AS n FROM DeviceSpec").whole(0, "n"); };
    ASSERT_GT(specRows(), 0);

    // A second read-write connection changes the file behind the mapped one.
    Database other = Database::open(path, OpenMode::ReadWrite);
    other.execute("DELETE FROM DeviceSpec");
    // VACUUM after the delete shrinks the file, so the mapped connection must stop reading pages
    // that no longer exist.
    other.executeScript("VACUUM");
    EXPECT_EQ(specRows(), 0);

    other.executeScript("CREATE TABLE Filler (Line TEXT)");
    {
        Transaction t(other);
        // 3000 rows of 1000 characters each, with the letter cycling a to z, make 3,000,000
        // characters, which grows the file well past its earlier size.
        for (int i = 0; i < 3000; ++i) other.execute("INSERT INTO Filler VALUES (?)", {std::string(1000, 'a' + i % 26)});
        // A single transaction keeps the 3000 inserts to one commit.
        t.commit();
    }
    const ResultSet rs = parts.runQuery("SELECT count(*) AS n, sum(length(Line)) AS chars FROM Filler");
    EXPECT_EQ(rs.whole(0, "n"), 3000);
    EXPECT_EQ(rs.whole(0, "chars"), 3000000);
    // Older tables are still read correctly after the file has grown.
    EXPECT_EQ(parts.getDatabaseVersion(), "1.2 sample");
}

// BEGIN EXCLUSIVE on another connection holds a lock that makes connect fail.
TEST_F(PartsDatabaseTest, ADatabaseLockedByAnotherProgramNamesTheFileAndTheCause) {
    const std::string path = testing::copySampleDatabase(folder);
    Database other = Database::open(path, OpenMode::ReadWrite);
    other.execute("BEGIN EXCLUSIVE");
    parts.ConnectionString = path;
    EXPECT_EQ(parts.connectToPartsDb(), -1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string text = dialogs.messages()[0];
    EXPECT_NE(text.find("database is locked"), std::string::npos) << text;
    EXPECT_NE(text.find("another program"), std::string::npos) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    // lastError keeps the same text that the box showed.
    EXPECT_EQ(parts.lastError(), text);
    EXPECT_FALSE(parts.isConnected());
    // Once the lock is released, a second connect succeeds and clears lastError.
    other.execute("COMMIT");
    EXPECT_EQ(parts.connectToPartsDb(), 1);
    EXPECT_EQ(parts.lastError(), "");
}

// Another library moved over the open one, or the file removed, while the program runs: the connection goes on
// reading the file it opened, which is no longer the database at its path.
TEST_F(PartsDatabaseTest, AFileReplacedOrRemovedWhileOpenIsNoLongerTheDatabaseAtItsPath) {
    // The same checks run once for a replaced file and once for a removed one, each with its own
    // folder and its own connection.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "replaced");
        TempFolder f;
        const std::string path = testing::copySampleDatabase(f);
        PartsDatabase p{dialogs};
        p.ConnectionString = path;
        ASSERT_EQ(p.connectToPartsDb(), 1);
        EXPECT_FALSE(p.fileReplaced());
        // Another program writing the same file leaves it the same database.
        Database::open(path, OpenMode::ReadWrite)
            .execute("UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = 1");
        // A write made in place through another connection does not count as a replacement.
        EXPECT_FALSE(p.fileReplaced());
        testing::removeOrReplaceDatabaseFile(f, path, removed);
        EXPECT_TRUE(p.fileReplaced());
        // Even after fileReplaced turns true, queries still answer from the file that was opened.
        EXPECT_FALSE(p.runQuery("SELECT PartNumber FROM Devices").empty());
    }
    // A PartsDatabase that never connected reports false.
    PartsDatabase closed{dialogs};
    EXPECT_FALSE(closed.fileReplaced());
    EXPECT_TRUE(dialogs.recorded().empty());
}

// The tables are dropped as DeviceSpec then AppInfo, yet the list comes back as AppInfo then
// DeviceSpec, in the program's order rather than the drop order.
TEST_F(PartsDatabaseTest, MissingTablesAreListedInTheProgramsOrder) {
    const std::string path = testing::copySampleDatabase(folder);
    connectTo(path);
    parts.runCommand("DROP TABLE DeviceSpec");
    parts.runCommand("DROP TABLE AppInfo");
    EXPECT_EQ(parts.missingTables(), (std::vector<std::string>{"AppInfo", "DeviceSpec"}));
}

TEST_F(PartsDatabaseTest, SampleDatabaseConnectsAndHasItsVersion) {
    connectTo(testing::copySampleDatabase(folder));
    EXPECT_EQ(parts.getDatabaseVersion(), "1.2 sample");
    bool flag = true;
    EXPECT_EQ(parts.getImportCustomDevicesFlag(flag), 1);
    EXPECT_FALSE(flag);
}

// Rows are inserted as IDs 1, 3, 2. The greatest ID is 3, so the version is "1.2" even though
// "1.1" was inserted last.
TEST_F(PartsDatabaseTest, VersionIsTheOneWithTheGreatestId) {
    const std::string path = folder.file("v.db");
    {
        Database db = testing::createSchemaDatabase(path);
        db.executeScript("INSERT INTO AppInfo_DatabaseVersions (ID, DBVersion) VALUES (1, '1.0'), (3, '1.2'), (2, '1.1')");
    }
    connectTo(path);
    EXPECT_EQ(parts.getDatabaseVersion(), "1.2");
    // An empty version throws, and so does a table with no rows.
    parts.runCommand("UPDATE AppInfo_DatabaseVersions SET DBVersion = '' WHERE ID = 3");
    EXPECT_THROW(parts.getDatabaseVersion(), DbError);
    parts.runCommand("DELETE FROM AppInfo_DatabaseVersions");
    EXPECT_THROW(parts.getDatabaseVersion(), DbError);
    // A table made by hand may hold a null version.
    parts.runCommand("DROP TABLE AppInfo_DatabaseVersions");
    parts.runCommand("CREATE TABLE AppInfo_DatabaseVersions (ID INTEGER, DBVersion TEXT)");
    parts.runCommand("INSERT INTO AppInfo_DatabaseVersions VALUES (1, '1.0'), (2, NULL)");
    // A null version in the row with the greatest ID also throws.
    EXPECT_THROW(parts.getDatabaseVersion(), DbError);
    // None of these failures shows a box, because they reach the caller as exceptions.
    EXPECT_TRUE(dialogs.recorded().empty());
}

// The optional keeps a second connection open on the same file, and db-> adds rows under the
// connected parts.
TEST_F(PartsDatabaseTest, ImportFlagOfTheFirstRow) {
    const std::string path = folder.file("a.db");
    std::optional<Database> db = testing::createSchemaDatabase(path);
    connectTo(path);
    bool flag = true;

    // No row: both report -1, the flag reads false, and the next query still runs.
    EXPECT_EQ(parts.getImportCustomDevicesFlag(flag), -1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(parts.clearImportCustomDevicesFlag(), -1);
    EXPECT_NO_THROW(parts.runQuery("SELECT * FROM AppInfo"));

    // Two rows: only the first (lowest key) is read and cleared, whatever the storage order.
    db->executeScript("INSERT INTO AppInfo VALUES (7, 1); INSERT INTO AppInfo VALUES (3, 1)");
    EXPECT_EQ(parts.getImportCustomDevicesFlag(flag), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(parts.clearImportCustomDevicesFlag(), 1);
    EXPECT_EQ(parts.getImportCustomDevicesFlag(flag), 1);
    EXPECT_FALSE(flag);
    ResultSet rs = parts.runQuery("SELECT AppInfoID, Flag_ImportCustomDevicesFromXml AS f FROM AppInfo ORDER BY AppInfoID");
    EXPECT_EQ(rs.whole(0, "f"), 0);
    EXPECT_EQ(rs.whole(1, "f"), 1);

    // A table that cannot be read: -1, no message.
    parts.runCommand("DROP TABLE AppInfo");
    EXPECT_EQ(parts.getImportCustomDevicesFlag(flag), -1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(parts.clearImportCustomDevicesFlag(), -1);
    EXPECT_TRUE(dialogs.recorded().empty());
}

// A query that throws, and a caller that throws while reading its rows, must not stop the next
// query from running.
TEST_F(PartsDatabaseTest, FailedQueryDoesNotBlockTheNext) {
    connectTo(testing::copySampleDatabase(folder));
    EXPECT_THROW(parts.runQuery("SELECT NoSuchColumn FROM Devices"), DbError);
    try {
        ResultSet rs = parts.runQuery("SELECT PartNumber FROM Devices WHERE PartNumber = ?", {"DEMO-LNA-01"});
        rs.number(0, "PartNumber");  // a caller failing while it reads its rows
    } catch (const std::exception&) {
    }
    // The part number holds an apostrophe and is passed as a bound parameter; exactly one row
    // matches.
    EXPECT_EQ(parts.runQuery("SELECT PartNumber FROM Devices WHERE PartNumber = ?", {"DEMO-AMP-05'B"}).size(), 1u);
}

}  // namespace
}  // namespace vantrel::devicelib
