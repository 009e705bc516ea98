#pragma once
// The custom devices file CustomDevices.Xml in the per-user data folder, which keeps the user's custom
// parts when the parts database is replaced: the export of every custom device of the database after a
// custom part save, and the one-time import at the first activation of the main window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "devicelib/customdevice.h"
#include "devicelib/database.h"
#include "devicelib/errorhelper.h"
#include "devicelib/partsdatabase.h"
#include "form/dialogs.h"

namespace vantrel::devicelib {

// The service object of one export or one import, with its own connection to the parts database.
class CustomParts {
public:
    // customDevicesXmlFile: the file's full path (UserDataFolder/CustomDevices.Xml).
    CustomParts(form::Dialogs& dialogs, std::string customDevicesXmlFile);
    // Closes the connection.
    ~CustomParts();
    CustomParts(const CustomParts&) = delete;
    CustomParts& operator=(const CustomParts&) = delete;

    // The last recorded failure; cleared by ConnectToDb.
    ErrorHelper errorRecord;
    // The time stamp of the root line, "yyyymmdd hh:mm" in local time; tests may replace it.
    std::function<std::string()> timeStamp;

    // Opens this object's connection (replacing an earlier one) as the shared one is opened: 1, or -1 after
    // recording under "CustomParts.ConnectToDb" and an exclamation box.
    std::int16_t ConnectToDb(const std::string& in_sDbConnStr);
    // Closes the connection; a failure of the closing is ignored.
    void CloseDbConnection();
    // Reads and writes through `db`, a connection the caller keeps open for longer than this object (the
    // program's own), instead of one of its own.
    void useConnection(Database& db);

    // Writes every custom device of the database with its custom specifications to the file, replacing it
    // only after a complete write. A write failure asks Retry/Cancel until a retry succeeds (1) or the user
    // cancels (-1); a failure to read the database is reported as composing failed and leaves the file.
    std::int16_t SaveCustomPartsToDisk();

    // Replaces every custom Devices and DeviceSpec row by the devices of the file, in one transaction:
    // 1 with io_nNrDevicesLoadedToDB the number of devices imported, or -1 with it 0 and the database
    // unchanged. Reading and parsing failures are recorded under
    // "CustomParts.LoadCustomDevicesFromDiskIntoDatabase" without a message box, except a file that is not
    // whole (cut short, empty, binary, an element left open), which is also shown, naming the file;
    // database failures are recorded and shown by the writer that failed.
    std::int16_t LoadCustomDevicesFromDiskIntoDatabase(std::int32_t& io_nNrDevicesLoadedToDB);

    // The whole file text of the database's custom devices (without the file's final CR LF), or "" after a
    // failure recorded under "CustomParts.genXmlForDevices" and shown.
    std::string genXmlForDevices();

private:
    std::int16_t retrySaveFile(const std::string& path, const std::string& text, std::string& failure);
    std::int16_t writeCustomDevicesToDatabase(CustomDevice_Collection& devices);
    Database& connection();

    form::Dialogs& dialogs_;
    std::string path_;
    std::optional<Database> db_;
    Database* borrowed_ = nullptr;
};

// Save Custom Part As, after a saveStageAsCustomPart that did not fail: exports the custom devices of the
// database the program has open (parts' shared connection) to the file. When the file at the database's
// path is no longer that database (replaced or removed while the program runs) nothing is read or written
// and a message says so. Status of the export; failures are reported.
std::int16_t exportCustomDevicesFile(form::Dialogs& dialogs, PartsDatabase& parts,
                                     const std::string& customDevicesXmlFile);

// What the first activation's import did.
struct CustomDevicesImport {
    bool requested = false;    // the database asked for the import (flag read and true)
    std::int16_t status = 0;   // the import's status (0 when not requested)
    std::int32_t count = 0;    // devices imported
    bool flagCleared = false;  // the request was cleared after a successful import
};

// The first activation of the main window (call once per run): when the database's import flag is set,
// imports the file on a connection of its own, clears the flag after a successful import and, when devices
// were imported and the flag cleared, shows the information box with their number. A failed import leaves
// the flag set (tried again at the next start) and shows no message of its own.
CustomDevicesImport importCustomDevicesIfRequested(PartsDatabase& parts, form::Dialogs& dialogs,
                                                   const std::string& customDevicesXmlFile);

// The information box text after an import of count devices (singular for 1).
std::string customDevicesImportedMessage(std::int32_t count);

}  // namespace vantrel::devicelib
