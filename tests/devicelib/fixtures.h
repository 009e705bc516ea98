#pragma once
// Fixture parts databases for the device library tests: a temporary folder, the real schema, and rows
// written the way the builder writes them (linear columns computed from the dB columns).
#include <cmath>
#include <string>

#include "core/chainstate.h"
#include "devicelib/database.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/mainform.h"
#include "support/scripteddialogs.h"

namespace vantrel::testing {

// A temporary folder, removed with everything in it at destruction.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Path of the sample parts database built from data/*.sql.
std::string sampleDatabasePath();
// Copies the sample database into the folder (tests never write the built one); returns the copy's path.
std::string copySampleDatabase(const TempFolder& folder);

// What another program may do to the database file under an open connection: remove it, or move another
// library over it (a copy of the sample database, made in the folder first).
void removeOrReplaceDatabaseFile(const TempFolder& folder, const std::string& path, bool remove);

// A new database at path with the program's schema and no rows.
devicelib::Database createSchemaDatabase(const std::string& path);

struct SpecRow {
    std::string part;
    double frequency = 0;  // MHz
    double gain = 0;       // dB
    double oip3 = 30;      // dBm
    double op1db = 20;     // dBm
    double nf = 3;         // dB
    bool isRxMode = false;
    double inputZ = 50;
    double outputZ = 50;
    bool customSpec = false;
};

// Inserts one DeviceSpec row with its linear columns.
void addSpec(devicelib::Database& db, const SpecRow& row);
// Inserts one Devices row.
void addDevice(devicelib::Database& db, const std::string& part, const std::string& type, bool tx, bool rx,
               double voltage = 5, double current = 50, bool customPart = false);
// Inserts one DeviceTypes row.
void addType(devicelib::Database& db, const std::string& type, int order, bool tx, bool rx, bool custom = false);

// The device library wired to a main form and a chain state, connected to a database file.
struct DeviceLibHarness {
    explicit DeviceLibHarness(const std::string& databasePath, const std::string& mode = "Tx");
    ScriptedDialogs dialogs;
    devicelib::PartsDatabase parts{dialogs};
    core::ChainState chain;
    form::MainForm form;
    devicelib::StageComboFlags flags;
    devicelib::DeviceLists lists{parts, chain, form, flags};
    devicelib::SpecLookup lookup{parts, chain, form, dialogs, flags};
};

}  // namespace vantrel::testing
