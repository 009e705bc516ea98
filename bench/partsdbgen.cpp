/*
 * Builds generated parts databases and temporary folders for the benchmarks. writePartsDatabase
 * starts from a copy of a base database or from a schema script, then adds the generated parts
 * inside one transaction. Parts are named with generatedPartName, so callers can rebuild any
 * part's number from its index.
 */
#include "partsdbgen.h"

#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "devicelib/database.h"

namespace vantrel::bench {

namespace fs = std::filesystem;

std::string generatedPartName(const GeneratedParts& parts, int i) {
    char digits[8];
    // 100000 + i always has six digits for i from 0 to 99999, and dropping the leading 1 gives
    // five zero-padded digits: i = 42 gives 100042, then 00042.
    const auto end = std::to_chars(digits, digits + sizeof digits, 100000 + i).ptr;
    return parts.prefix + std::string(digits + 1, end);
}

void writePartsDatabase(const std::string& path, const GeneratedParts& parts, const std::string& baseDatabase,
                        const std::string& schemaFile) {
    std::error_code ec;
    // An earlier file is removed first, and the error is ignored when there is none.
    fs::remove(path, ec);
    if (!baseDatabase.empty()) {
        fs::copy_file(baseDatabase, path);
        // Owner write is added because the copy can keep the source's read-only permissions.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    devicelib::Database db = devicelib::Database::open(path, devicelib::OpenMode::ReadWriteCreate);
    if (baseDatabase.empty()) {
        std::ifstream in(schemaFile);
        if (!in) throw std::runtime_error("cannot read " + schemaFile);
        std::ostringstream schema;
        schema << in.rdbuf();
        db.executeScript(schema.str());
        db.executeScript(
            "INSERT INTO DeviceTypes (DeviceType, DevTypeOrder, TxMode, RxMode) VALUES "
            "('Device', 0, 1, 1), ('Temp Part', 1, 1, 1), ('Amp', 10, 1, 1)");
    }
    // One transaction holds every insert, which is committed together at the end.
    devicelib::Transaction tx(db);
    devicelib::Statement device(db,
                                "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, TxMode, RxMode) "
                                "VALUES (?, ?, 5, 80, 1, 1)");
    devicelib::Statement spec(db,
                              "INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, "
                              "OIP3_W, OP1dB_W, NF_W, InputZ, OutputZ) VALUES (?,?,?,30,18,2,?,1,0.063,1.58,50,50)");
    // A fixed seed gives the same gains on every run.
    std::mt19937 rng(parts.seed);
    std::uniform_real_distribution<double> gain(5, 25);
    for (int i = 0; i < parts.count; ++i) {
        const std::string name = generatedPartName(parts, i);
        device.bindAll({name, parts.deviceType});
        device.execute();
        for (int k = 0; k < parts.frequencies; ++k) {
            const double g = gain(rng);
            // Part 9 at k = 2 is stored at 300 + 9 % 7 = 302 MHz; the fourth value is the linear
            // gain 10^(g/10).
            spec.bindAll({name, 100.0 * (k + 1) + (i % 7), g, std::pow(10.0, g / 10)});
            spec.execute();
        }
    }
    tx.commit();
}

TempFolder::TempFolder(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, hence the writable pattern buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing.
    fs::remove_all(path_, ec);
}

}  // namespace vantrel::bench
