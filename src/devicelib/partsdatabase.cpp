#include "devicelib/partsdatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include "devicelib/errorhelper.h"

namespace vantrel::devicelib {

std::string partsConnectionString(const std::string& sharedDataFolder) {
    std::string path = sharedDataFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + PartsDatabaseFileName;
}

bool memoryMapAllowedOn(std::int64_t fileSystemType) {
    switch (static_cast<std::uint32_t>(fileSystemType)) {
        case 0x6969u:      // NFS
        case 0x517Bu:      // SMB
        case 0xFF534D42u:  // CIFS
        case 0xFE534D42u:  // SMB2
        case 0x65735546u:  // FUSE (sshfs, user-space mounts of shares)
        case 0x01021997u:  // 9P
        case 0x00C36400u:  // Ceph
        case 0x5346414Fu:  // AFS
        case 0x6B414653u:  // kAFS
        case 0x47504653u:  // GPFS
        case 0x0BD00BD0u:  // Lustre
        case 0x564C0000u:  // NCP
            return false;
        default:
            return true;
    }
}

Database openPartsConnection(const std::string& connectionString) {
    // A file without write bits is opened for reading: lookups and lists work, writes are refused. The mode
    // bits decide, not access(): a process running as root may write anyway, yet the file was meant to be
    // protected. Where the process may not write for other reasons (another owner, a read-only mount),
    // SQLite opens the file for reading by itself.
    struct stat st {};
    const bool writeProtected = ::stat(connectionString.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                                (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    Database db = Database::open(connectionString, writeProtected ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    // SQLite reads the file lazily; a file that is not a database, or one that another program holds
    // locked, shows itself at the first read. An empty file reads as a database without tables, which
    // cannot be the parts database either.
    std::int64_t objects = 0;
    try {
        objects = db.query("SELECT count(*) AS n FROM sqlite_schema").whole(0, "n");
    } catch (const DbError& e) {
        std::string cause = e.description();
        if ((e.code() & 0xFF) == SQLITE_BUSY || (e.code() & 0xFF) == SQLITE_LOCKED)
            cause += " (another program holds a lock on it)";
        throw DbError(e.code(), cause + ": " + connectionString);
    }
    if (objects == 0)
        throw DbError(SQLITE_NOTADB, std::string(sqlite3_errstr(SQLITE_NOTADB)) + ": " + connectionString);
    // Pages are read through a memory map of the file instead of being copied by a read call each: a lookup
    // in a large library costs about half as much. SQLite maps at most this much and checks the file's size
    // at the start of every read, so a file that another connection grows or shrinks is still read right.
    // A file on a network share is read the ordinary way (see memoryMapAllowedOn).
    struct statfs fs {};
    if (::statfs(connectionString.c_str(), &fs) == 0 && memoryMapAllowedOn(static_cast<std::int64_t>(fs.f_type)))
        db.query("PRAGMA mmap_size = " + std::to_string(PartsMmapBytes));
    return db;
}

std::int16_t PartsDatabase::connectToPartsDb() {
    connection_.reset();
    lastError_.clear();
    try {
        connection_.emplace(openPartsConnection(ConnectionString));
        return StatusOk;
    } catch (const DbError& e) {
        lastError_ = e.description();
    } catch (const std::exception& e) {
        lastError_ = e.what();
    }
    dialogs_.msgBox(lastError_, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
    return StatusFailed;
}

bool PartsDatabase::isReadOnly() const { return connection_ && connection_->isReadOnly(); }

bool PartsDatabase::fileReplaced() const { return connection_ && connection_->hasMoved(); }

std::string partsDatabaseReplacedMessage(const std::string& path) {
    return "The parts database " + path + " was replaced or removed after Vantrel opened it: the custom part " +
           "cannot be saved and the custom devices file is left as it was. Restart Vantrel to work with the " +
           "parts database at that path.";
}

std::vector<std::string> PartsDatabase::missingTables() {
    std::vector<std::string> missing;
    for (const char* table : {"AppInfo", "AppInfo_DatabaseVersions", "DeviceTypes", "Devices", "DeviceSpec"}) {
        if (runQuery("SELECT count(*) AS n FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE",
                     {table})
                .whole(0, "n") == 0)
            missing.emplace_back(table);
    }
    return missing;
}

Database& PartsDatabase::connection() {
    if (!connection_) throw DbError(SQLITE_MISUSE, "The parts database is not open.");
    return *connection_;
}

ResultSet PartsDatabase::runQuery(const std::string& statement, const DbParams& params) {
    return connection().query(statement, params);
}

int PartsDatabase::runCommand(const std::string& statement, const DbParams& params) {
    return connection().execute(statement, params);
}

std::int16_t PartsDatabase::getImportCustomDevicesFlag(bool& flag) {
    flag = false;
    try {
        ResultSet rs = runQuery(
            "SELECT Flag_ImportCustomDevicesFromXml FROM AppInfo ORDER BY AppInfoID LIMIT 1");
        flag = rs.flag(0, "Flag_ImportCustomDevicesFromXml");
        return StatusOk;
    } catch (...) {
        flag = false;
        return StatusFailed;
    }
}

std::int16_t PartsDatabase::clearImportCustomDevicesFlag() {
    try {
        const int changed = runCommand(
            "UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = 0 "
            "WHERE AppInfoID = (SELECT AppInfoID FROM AppInfo ORDER BY AppInfoID LIMIT 1)");
        return changed == 1 ? StatusOk : StatusFailed;
    } catch (...) {
        return StatusFailed;
    }
}

std::string PartsDatabase::getDatabaseVersion() {
    ResultSet rs = runQuery("SELECT DBVersion FROM AppInfo_DatabaseVersions ORDER BY ID DESC LIMIT 1");
    if (rs.empty()) throw DbError(SQLITE_NOTFOUND, "AppInfo_DatabaseVersions holds no version (the table is empty).");
    const DbValue& version = rs.value(0, "DBVersion");
    if (version.isNull() || (version.isText() && version.toText().empty()))
        throw DbError(SQLITE_NOTFOUND, "AppInfo_DatabaseVersions holds no version (the last row's DBVersion is empty).");
    return version.toText();
}

}  // namespace vantrel::devicelib
