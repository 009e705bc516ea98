#include "devicelib/partsdatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>


namespace vantrel::devicelib {

std::string partsConnectionString(const std::string& sharedDataFolder) {
    std::string path = sharedDataFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + PartsDatabaseFileName;
}

Database openPartsConnection(const std::string& connectionString) {
    Database db = Database::open(connectionString, OpenMode::ReadWrite);
    // The mode bits, not access(): a process running as root may write anyway, yet the file was meant to be
    // protected. SQLite itself falls back to read-only when it may not write.
    struct stat st {};
    if (::stat(connectionString.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw DbError(SQLITE_READONLY, "The parts database is write-protected: " + connectionString);
    }
    if (db.isReadOnly())
        throw DbError(SQLITE_READONLY, "The parts database cannot be opened for writing: " + connectionString);
    // SQLite reads the file lazily; a file that is not a database shows itself at the first read. An empty
    // file reads as a database without tables, which cannot be the parts database either.
    if (db.query("SELECT count(*) AS n FROM sqlite_schema").whole(0, "n") == 0)
        throw DbError(SQLITE_NOTADB, std::string(sqlite3_errstr(SQLITE_NOTADB)) + ": " + connectionString);
    return db;
}

std::int16_t PartsDatabase::connectToPartsDb() {
    connection_.reset();
    try {
        connection_.emplace(openPartsConnection(ConnectionString));
        return 1;
    } catch (const DbError& e) {
        dialogs_.msgBox(e.description(), form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
    } catch (const std::exception& e) {
        dialogs_.msgBox(e.what(), form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
    }
    return -1;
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
        return 1;
    } catch (...) {
        flag = false;
        return -1;
    }
}

std::int16_t PartsDatabase::clearImportCustomDevicesFlag() {
    try {
        const int changed = runCommand(
            "UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = 0 "
            "WHERE AppInfoID = (SELECT AppInfoID FROM AppInfo ORDER BY AppInfoID LIMIT 1)");
        return changed == 1 ? 1 : -1;
    } catch (...) {
        return -1;
    }
}

std::string PartsDatabase::getDatabaseVersion() {
    ResultSet rs = runQuery("SELECT DBVersion FROM AppInfo_DatabaseVersions ORDER BY ID DESC LIMIT 1");
    if (rs.empty()) throw DbError(SQLITE_NOTFOUND, "The database has no version: AppInfo_DatabaseVersions is empty.");
    return rs.text(0, "DBVersion");
}

}  // namespace vantrel::devicelib
