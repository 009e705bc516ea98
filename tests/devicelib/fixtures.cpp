/*
 * Builds on-disk parts databases for the device library tests. TempFolder makes a unique directory
 * and deletes it recursively at destruction, the sample database is copied into it before any test
 * changes it, and createSchemaDatabase with the add helpers fills an empty schema with rows.
 * DeviceLibHarness points the parts database at a file and throws unless connecting returns 1.
 */
#include "fixtures.h"


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantrel::testing {

using devicelib::Database;
using devicelib::OpenMode;

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-devicelib-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in the buffer itself, so the same string becomes the
    // stored path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string sampleDatabasePath() { return VANTREL_SAMPLE_DB; }

std::string copySampleDatabase(const TempFolder& folder) {
    const std::string to = folder.file("Vantrel_Database.db");
    // Overwriting lets a second copy into the same folder replace the first.
    std::filesystem::copy_file(sampleDatabasePath(), to, std::filesystem::copy_options::overwrite_existing);
    return to;
}

void removeOrReplaceDatabaseFile(const TempFolder& folder, const std::string& path, bool remove) {
    if (remove) {
        std::filesystem::remove(path);
    } else {
        // The replacement is copied in full first and then renamed over the target, so the file at
        // path is swapped in one step; copy_file without overwrite throws if other.db already
        // exists.
        const std::string other = folder.file("other.db");
        std::filesystem::copy_file(sampleDatabasePath(), other);
        std::filesystem::rename(other, path);
    }
}

Database createSchemaDatabase(const std::string& path) {
    std::ifstream in(VANTREL_SCHEMA_SQL);
    std::ostringstream sql;
    // The whole schema script is read into one string and run in a single executeScript call.
    sql << in.rdbuf();
    Database db = Database::open(path, OpenMode::ReadWriteCreate);
    db.executeScript(sql.str());
    return db;
}

void addSpec(Database& db, const SpecRow& r) {
    // Converts dB to a linear ratio, 10^(x/10): a 20 dB gain stores 100. The dBm columns drop 30
    // first, so the default OIP3 of 30 dBm stores 1.
    auto lin = [](double x) { return std::pow(10.0, x / 10.0); };
    db.execute("INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, NF_W, "
               "CustomSpec, isRxMode, InputZ, OutputZ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {r.part, r.frequency, r.gain, r.oip3, r.op1db, r.nf, lin(r.gain), lin(r.oip3 - 30), lin(r.op1db - 30),
                lin(r.nf), r.customSpec, r.isRxMode, r.inputZ, r.outputZ});
}

void addDevice(Database& db, const std::string& part, const std::string& type, bool tx, bool rx, double voltage,
               double current, bool customPart) {
    db.execute("INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, CustomPart, TxMode, RxMode) "
               "VALUES (?,?,?,?,?,?,?)",
               {part, type, voltage, current, customPart, tx, rx});
}

void addType(Database& db, const std::string& type, int order, bool tx, bool rx, bool custom) {
    db.execute("INSERT INTO DeviceTypes (DeviceType, DevTypeOrder, IsCustom, TxMode, RxMode) VALUES (?,?,?,?,?)",
               {type, order, custom, tx, rx});
}

DeviceLibHarness::DeviceLibHarness(const std::string& databasePath, const std::string& mode) {
    // The Tx/Rx mode is set on the chain before connecting.
    chain.TxRxMode = mode;
    parts.ConnectionString = databasePath;
    if (parts.connectToPartsDb() != 1) throw std::runtime_error("cannot open " + databasePath);
}

}  // namespace vantrel::testing
