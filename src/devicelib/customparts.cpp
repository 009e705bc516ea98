/*
 * Moves custom parts between the parts database and the custom devices XML file. Export reads
 * every custom Devices row and that part number's custom DeviceSpec rows into a collection,
 * composes the XML under a local time stamp and writes it, offering Retry until it succeeds or is
 * cancelled. Import refuses a file that is cut short, parses it, and replaces all custom rows in
 * one transaction. A CustomParts object either opens and owns its connection (ConnectToDb) or
 * borrows one (useConnection), and connection() prefers the borrowed one. The startup import runs
 * only while the database's import flag is set and clears it after a successful load.
 */
#include "devicelib/customparts.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <ctime>
#include <set>

#include "core/numbertext.h"
#include "devicelib/customdevicesxml.h"
#include "form/runtimeerror.h"
#include "form/utf8.h"
#include "form/wholefile.h"

namespace vantrel::devicelib {

namespace {

// Keeps only the last two decimal digits: 7 gives "07", 123 gives "23".
std::string twoDigits(int v) {
    std::string s(2, '0');
    s[0] = static_cast<char>('0' + (v / 10) % 10);
    s[1] = static_cast<char>('0' + v % 10);
    return s;
}

// Year, then month and day with two digits each, a space, and hour:minute; localtime_r is the
// POSIX thread-safe form of localtime.
std::string localTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char year[8];
    // to_chars writes no terminator; r.ptr marks the end of the year's digits, and eight
    // characters hold any four-digit year.
    const auto r = std::to_chars(year, year + sizeof year, t.tm_year + 1900);
    return std::string(year, r.ptr) + twoDigits(t.tm_mon + 1) + twoDigits(t.tm_mday) + " " +
           twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min);
}

// Database values as the file's texts; a value that does not convert gives the empty text, 0 or false.
std::string fieldToString(const DbValue& v) {
    // Numbers are written with '.' as the separator whatever the user's locale; NULL and other
    // kinds become the empty text.
    if (v.isText()) return v.toText();
    if (v.isInteger() || v.isReal()) return core::formatGeneral(v.toDouble(), '.');
    return {};
}

double fieldToDouble(const DbValue& v) {
    double d = 0;
    try {
        if (v.isInteger() || v.isReal())
            d = v.toDouble();
        else if (v.isText())
            d = customFieldNumber(v.toText());
    } catch (...) {
        // A text that does not convert, or a conversion that throws, counts as 0.
        d = 0;
    }
    // "Inf" in the file could not be read back and would fail the whole import.
    return std::isfinite(d) ? d : 0;
}

// Integer and real values and recognised texts give the flag; anything else, or a conversion that
// throws, gives false.
bool fieldToBoolean(const DbValue& v) {
    try {
        if (v.isInteger() || v.isReal()) return v.toFlag();
        if (v.isText()) return customFieldFlag(v.toText());
    } catch (...) {
    }
    return false;
}

std::string numberText(const ResultSet& rs, std::size_t row, const char* column) {
    return core::formatGeneral(fieldToDouble(rs.value(row, column)), '.');
}

// Flags are written as the texts "True" or "False".
std::string flagText(const ResultSet& rs, std::size_t row, const char* column) {
    return fieldToBoolean(rs.value(row, column)) ? "True" : "False";
}

// Writes the file's text as a whole: the failure (the system's error number and reason) or nullopt.
std::optional<FailureInfo> writeFileText(const std::string& path, const std::string& text) {
    try {
        // The file is written as a whole, with CRLF appended after the composed text.
        form::writeWholeFile(path, text + "\r\n");
        return std::nullopt;
    } catch (const form::FileError& e) {
        return FailureInfo{e.systemError(), e.reason()};
    }
}

}  // namespace

// timeStamp is a replaceable callable that starts as localTimeStamp; if it is empty,
// genXmlForDevices composes with an empty stamp.
CustomParts::CustomParts(form::Dialogs& dialogs, std::string customDevicesXmlFile)
    : timeStamp(localTimeStamp), dialogs_(dialogs), path_(std::move(customDevicesXmlFile)) {}

CustomParts::~CustomParts() {
    CloseDbConnection();
}

// Any earlier owned or borrowed connection is dropped before the open, so a failed open leaves no
// connection and later calls to connection() throw.
std::int16_t CustomParts::ConnectToDb(const std::string& in_sDbConnStr) {
    errorRecord.Init();
    db_.reset();
    borrowed_ = nullptr;
    return runReported(errorRecord, &dialogs_, "CustomParts.ConnectToDb",
                       [&] { db_.emplace(openPartsConnection(in_sDbConnStr)); });
}

void CustomParts::CloseDbConnection() {
    db_.reset();
    borrowed_ = nullptr;
}

// The borrowed database is not owned: it has to outlive every use this object makes of it. The
// owned one is closed so that only one source remains.
void CustomParts::useConnection(Database& db) {
    errorRecord.Init();
    db_.reset();
    borrowed_ = &db;
}

// A borrowed connection wins over an owned one; with neither, the DbError is reported by whichever
// caller catches it.
Database& CustomParts::connection() {
    if (borrowed_) return *borrowed_;
    if (!db_) throw DbError(SQLITE_MISUSE, "The parts database is not open.");
    return *db_;
}

// Any failure is reported and gives the empty text, which SaveCustomPartsToDisk treats as a failed
// save.
std::string CustomParts::genXmlForDevices() {
    try {
        Database& db = connection();
        CustomDevice_Collection devices;
        const ResultSet rs = db.query("SELECT * FROM Devices WHERE CustomPart = 1 ORDER BY DeviceKey");
        std::set<std::string> withSpecifications;
        for (std::size_t r = 0; r < rs.size(); ++r) {
            // Each Devices row becomes its own entry, even when part numbers repeat.
            CustomDevice& d = devices.Add(CustomDevice{});
            d.msPartNumber = fieldToString(rs.value(r, "PartNumber"));
            d.msDeviceType = fieldToString(rs.value(r, "DeviceType"));
            d.msVoltage = numberText(rs, r, "Voltage");
            d.msCurrent = numberText(rs, r, "Current");
            d.msFreqLow = numberText(rs, r, "FreqLow");
            d.msFreqHigh = numberText(rs, r, "FreqHigh");
            d.msCustomPart = flagText(rs, r, "CustomPart");
            d.msTxMode = flagText(rs, r, "TxMode");
            d.msRxMode = flagText(rs, r, "RxMode");
            // Two entries may share a part number; its specifications go with the first only, or the import
            // would insert each of them once per entry.
            if (!withSpecifications.insert(d.msPartNumber).second) continue;
            // Only the program's own rows: a standard row of the same part number would come back from the
            // import as a second standard row.
            const ResultSet specs = db.query(
                "SELECT * FROM DeviceSpec WHERE DeviceID = ? AND CustomSpec = 1 ORDER BY Frequency, SpecKey",
                {d.msPartNumber});
            for (std::size_t s = 0; s < specs.size(); ++s) {
                CustomDeviceSpec& sp = d.mcolDeviceSpec.Add(CustomDeviceSpec{});
                sp.msDeviceID = fieldToString(specs.value(s, "DeviceID"));
                sp.msFrequency = numberText(specs, s, "Frequency");
                sp.msGain = numberText(specs, s, "Gain");
                sp.msOIP3 = numberText(specs, s, "OIP3");
                sp.msOP1dB = numberText(specs, s, "OP1dB");
                sp.msNF = numberText(specs, s, "NF");
                sp.msGain_W = numberText(specs, s, "Gain_W");
                sp.msOIP3_W = numberText(specs, s, "OIP3_W");
                sp.msOP1dB_W = numberText(specs, s, "OP1dB_W");
                sp.msNF_W = numberText(specs, s, "NF_W");
                sp.msCustomSpec = flagText(specs, s, "CustomSpec");
                sp.msIsRxMode = flagText(specs, s, "isRxMode");
                sp.msInputZ = numberText(specs, s, "InputZ");
                sp.msOutputZ = numberText(specs, s, "OutputZ");
            }
        }
        // The same stamp function serves every export of this object.
        return composeCustomDevicesXml(timeStamp ? timeStamp() : std::string(), devices);
    } catch (...) {
        reportFailure(errorRecord, &dialogs_, "CustomParts.genXmlForDevices", std::current_exception());
        return {};
    }
}

// failure is overwritten with the latest reason, so the next Retry message shows why this attempt
// failed.
std::int16_t CustomParts::retrySaveFile(const std::string& path, const std::string& text,
                                        std::string& failure) {
    if (const auto err = writeFileText(path, text)) {
        failure = err->description;
        recordFailure(errorRecord, "CustomParts.retrySaveFile", *err);
        return StatusFailed;
    }
    return StatusOk;
}

std::int16_t CustomParts::SaveCustomPartsToDisk() {
    const std::string text = genXmlForDevices();
    // Empty text means genXmlForDevices has already reported its failure, so no retry dialogue is
    // offered.
    if (text.empty()) return StatusFailed;
    const auto first = writeFileText(path_, text);
    if (!first) return StatusOk;
    std::string failure = first->description;
    // Loops until a write succeeds or the user answers anything but Retry; the first attempt asks
    // nothing.
    for (;;) {
        const std::string message = "Failed to save custom devices to external file: " + path_ + "\n\n" +
                                    failure + "\n" + "Please check the folder and file permissions.";
        const form::MsgBoxResult answer =
            dialogs_.msgBox(message, form::MsgBoxButtons::RetryCancel, form::MsgBoxIcon::Exclamation, "");
        if (answer != form::MsgBoxResult::Retry) return StatusFailed;
        if (retrySaveFile(path_, text, failure) == StatusOk) return StatusOk;
    }
}

// Every custom Devices and DeviceSpec row is deleted before the file's devices are written, so
// after a commit the custom rows are exactly the file's; standard rows are left untouched.
std::int16_t CustomParts::writeCustomDevicesToDatabase(CustomDevice_Collection& devices) {
    return runReported(errorRecord, &dialogs_, "CustomParts.writeCustomDevicesToDatabase",
                       [&]() -> std::int16_t {
                           Database& db = connection();
                           Transaction transaction(db);
                           db.execute("DELETE FROM Devices WHERE CustomPart = 1");
                           db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
                           // The collection is indexed from 1 to Count inclusive.
                           for (std::int32_t i = 1; i <= devices.Count(); ++i) {
                               const std::int16_t status = devices.Item(i).writeToDatabase(db, &dialogs_);
                               if (status != StatusOk) return status;  // the transaction rolls back
                           }
                           transaction.commit();
                           return StatusOk;
                       });
}

std::int16_t CustomParts::LoadCustomDevicesFromDiskIntoDatabase(std::int32_t& io_nNrDevicesLoadedToDB) {
    // Set to zero first so it stays zero on any failure; it becomes the device count only after
    // the database write has succeeded.
    io_nNrDevicesLoadedToDB = 0;
    const std::string place = "CustomParts.LoadCustomDevicesFromDiskIntoDatabase";
    CustomDevice_Collection devices;
    try {
        // The read is capped at MaxCustomDevicesFileSize, the bytes are decoded, and the lines are
        // joined before the completeness check.
        const std::string text = joinLines(form::utf8::decodeText(form::readWholeFile(path_, MaxCustomDevicesFileSize)));
        // A file cut short would import as "no devices" (or as its first few) and the write below would
        // delete every other custom part: such a file is refused as a whole, and said so, since the
        // request stays set and the same file would otherwise fail silently at every start.
        if (const std::string why = incompleteCustomDevicesXml(text); !why.empty()) {
            errorRecord.SetDetails(-1, place,
                                   "The custom devices file " + path_ + " is not complete: " + why +
                                       ". No custom part was imported or deleted.");
            showRecordedFailure(errorRecord, dialogs_);
            return StatusFailed;
        }
        parseDevicesXml(text, devices);
    } catch (...) {
        // Read and parse failures are only recorded here; unlike the incomplete-file case, no
        // message box is shown from this function.
        errorRecord.SetDetails(-1, place, describeFailure(std::current_exception()).description);
        return StatusFailed;
    }
    if (writeCustomDevicesToDatabase(devices) != StatusOk) return StatusFailed;
    io_nNrDevicesLoadedToDB = devices.Count();
    return StatusOk;
}

// With the parts database not connected, the exporter has no connection, connection() throws
// inside genXmlForDevices, and the result is StatusFailed after that failure is reported.
std::int16_t exportCustomDevicesFile(form::Dialogs& dialogs, PartsDatabase& parts,
                                     const std::string& customDevicesXmlFile) {
    // A connection of its own would read whatever file is at the path now: another library moved over the
    // program's one would export none of the user's parts, and the next start would import that.
    if (parts.fileReplaced()) {
        dialogs.msgBox(partsDatabaseReplacedMessage(parts.ConnectionString), form::MsgBoxButtons::OKOnly,
                       form::MsgBoxIcon::Exclamation, "");
        return StatusFailed;
    }
    CustomParts exporter(dialogs, customDevicesXmlFile);
    if (parts.isConnected()) exporter.useConnection(parts.connection());
    return exporter.SaveCustomPartsToDisk();
}

// 1 gives "1 Custom Device" followed by "has been imported…"; 0 or 3 take the plural "Custom
// Devices" and "have".
std::string customDevicesImportedMessage(std::int32_t count) {
    const bool one = count == 1;
    return core::formatWhole(count) + (one ? " Custom Device" : " Custom Devices") + "\n" +
           (one ? "has" : "have") + " been imported into the application database" + "\n" +
           "from a previous version of Vantrel.";
}

CustomDevicesImport importCustomDevicesIfRequested(PartsDatabase& parts, form::Dialogs& dialogs,
                                                   const std::string& customDevicesXmlFile) {
    CustomDevicesImport result;
    bool flag = false;
    // An unreadable or unset flag leaves requested false and nothing is imported.
    if (parts.getImportCustomDevicesFlag(flag) != StatusOk || !flag) return result;
    result.requested = true;
    {
        CustomParts importer(dialogs, customDevicesXmlFile);
        // The open's status is not checked here: a failed open surfaces when the load's database
        // write calls connection() and gets reported there.
        importer.ConnectToDb(parts.ConnectionString);
        result.status = importer.LoadCustomDevicesFromDiskIntoDatabase(result.count);
    }
    // On failure the flag stays set, so the import is tried again at the next start.
    if (result.status != StatusOk) return result;
    result.flagCleared = parts.clearImportCustomDevicesFlag() == StatusOk;
    // The message is shown only when the flag was cleared and at least one device was loaded.
    if (result.flagCleared && result.count > 0)
        dialogs.msgBox(customDevicesImportedMessage(result.count), form::MsgBoxButtons::OKOnly,
                       form::MsgBoxIcon::Information, "");
    return result;
}

}  // namespace vantrel::devicelib
