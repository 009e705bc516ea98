#pragma once
// The parts database: the SQLite file Vantrel_Database.db in the shared data folder, its shared connection,
// the query operation of the device procedures, the AppInfo flag and the database version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devicelib/database.h"
#include "form/dialogs.h"

namespace vantrel::devicelib {

// File name of the parts database in the shared data folder.
inline constexpr const char* PartsDatabaseFileName = "Vantrel_Database.db";

// The connection text of the parts database: its file path, SharedDataFolder + "/" + the file name.
std::string partsConnectionString(const std::string& sharedDataFolder);

// Bytes of the parts database file that a connection reads through a memory map (the rest, if any, is read).
inline constexpr std::int64_t PartsMmapBytes = 256LL << 20;

// Whether a file on a file system of this type (statfs f_type) may be read through a memory map. Not on
// network and user-space file systems: a read that fails there (a server gone, a share unmounted) would end
// the program with a bus error instead of a database error, and a company library often lives on a share.
bool memoryMapAllowedOn(std::int64_t fileSystemType);

// Opens a connection to the parts database the one way every connection of the program is opened: an
// existing file (never created), read-write, or read-only when the file has no write bits or the process may
// not write it; probed with a query so that a file that is not a database, or one locked by another program,
// fails here with the file named. Throws DbError.
Database openPartsConnection(const std::string& connectionString);

// The message of a custom part save or export refused because the parts database at `path` is no longer the
// one the program has open.
std::string partsDatabaseReplacedMessage(const std::string& path);

// The shared connection of the device procedures (one per program).
class PartsDatabase {
public:
    explicit PartsDatabase(form::Dialogs& dialogs) : dialogs_(dialogs) {}

    // Connection text (the file path); set once at start-up before connectToPartsDb.
    std::string ConnectionString;

    // Opens the shared connection: 1, or -1 after an exclamation box with the database's error text (kept
    // in lastError()).
    std::int16_t connectToPartsDb();
    bool isConnected() const { return connection_.has_value(); }
    // True when the open connection may only read (a write-protected file, a read-only share).
    bool isReadOnly() const;
    // True when the file at ConnectionString is no longer the database the shared connection has open: it
    // was replaced or removed while the program runs. What that path holds now is not what the program reads.
    bool fileReplaced() const;
    // The error text of the last failed connectToPartsDb (empty after a success).
    const std::string& lastError() const { return lastError_; }
    // Which of the program's tables (AppInfo, AppInfo_DatabaseVersions, DeviceTypes, Devices, DeviceSpec)
    // the open database lacks, in that order. Failures are thrown.
    std::vector<std::string> missingTables();

    // Runs one statement with its values bound to its "?" places and returns all its rows. Failures
    // (closed connection, bad statement, database error) are thrown to the caller.
    ResultSet runQuery(const std::string& statement, const DbParams& params = {});
    // Runs one statement without rows; the number of rows changed. Failures are thrown.
    int runCommand(const std::string& statement, const DbParams& params = {});
    // The open shared connection; DbError when it is closed.
    Database& connection();

    // 1 with flag = the first AppInfo row's import flag; -1 with flag false on any failure (no message).
    std::int16_t getImportCustomDevicesFlag(bool& flag);
    // Clears the first AppInfo row's import flag: 1, or -1 on any failure, no row included (no message).
    std::int16_t clearImportCustomDevicesFlag();
    // DBVersion of the version row with the greatest ID. Failures (no row, a null or empty version) are
    // thrown.
    std::string getDatabaseVersion();

private:
    form::Dialogs& dialogs_;
    std::optional<Database> connection_;
    std::string lastError_;
};

}  // namespace vantrel::devicelib
