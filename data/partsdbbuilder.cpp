// Builds the parts database from SQL text and checks that it is consistent and that it shows the program
// (enough parts over every device type, selection tables of at least five listed parts).
// Usage: partsdbbuilder <output.db> <schema.sql> <rows.sql>...
// The rows may put specification rows into the staging table SampleSpec (without the linear columns); they
// are moved into DeviceSpec with Gain_W, OIP3_W, OP1dB_W and NF_W computed from the dB columns.
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Error type for every failure here; main catches it as std::exception, prints it and removes the
// temporary file.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Owns one SQLite connection for its lifetime; copying is deleted so the destructor closes the
// handle once.
class Db {
public:
    explicit Db(const std::string& path) {
        // Opens read-write, creating the file when it does not exist.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw Failure("cannot create " + path + ": " + sqlite3_errmsg(db_));
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // sqlite3_exec runs every statement of the text in turn, so a whole SQL file goes in one call;
    // the first error stops it, and its message, prefixed with what, becomes the Failure. SQLite
    // allocates that message, so it is released with sqlite3_free.
    void exec(const std::string& sql, const std::string& what) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string text = err ? err : "unknown error";
            sqlite3_free(err);
            throw Failure(what + ": " + text);
        }
    }

    // All rows of a query, every value as text ("" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        // Only the first statement of sql is prepared; text after it is ignored.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw Failure("query failed: " + std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        std::vector<std::vector<std::string>> out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            // Each column is read as text, so numbers come back in SQLite's text form; null gives
            // a null pointer, stored as "".
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row.emplace_back(t ? t : "");
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        // A step ending in anything but SQLITE_DONE throws after finalizing, and the rows read so
        // far are dropped.
        if (rc != SQLITE_DONE) throw Failure("query failed: " + std::string(sqlite3_errmsg(db_)));
        return out;
    }

    // Raw handle for the prepared statements of moveStagedSpecRows and check.
    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string readFile(const std::string& path) {
    // Binary mode, the whole file into one string.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Decibels to a linear ratio: 20 gives 100, 3 gives about 1.995, 0 gives 1.
double lin(double db) { return std::pow(10.0, db / 10.0); }

// The text as an SQL literal (quote ') or identifier (quote ").
std::string quoted(const std::string& text, char quote) {
    // Doubles each quote character inside the text: with ' the text it's becomes 'it''s'; with " a
    // table name becomes a quoted identifier.
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) out += c;
    }
    return out + quote;
}

// Thresholds for checkCoverage and check.
constexpr int MinSampleParts = 120;
constexpr int MinPartsPerSelectionTable = 5;

// Moves the staged specification rows into DeviceSpec with their linear columns.
void moveStagedSpecRows(Db& db) {
    // Looks for SampleSpec in the temporary schema only; without it there is nothing to move.
    if (db.rows("SELECT 1 FROM sqlite_temp_schema WHERE type='table' AND name='SampleSpec'").empty()) return;
    sqlite3_stmt* rd = nullptr;
    sqlite3_stmt* wr = nullptr;
    // Reading in rowid order keeps the staged rows in their insertion order.
    sqlite3_prepare_v2(db.handle(),
                       "SELECT DeviceID, Frequency, Gain, OIP3, OP1dB, NF, isRxMode, InputZ, OutputZ "
                       "FROM temp.SampleSpec ORDER BY rowid",
                       -1, &rd, nullptr);
    sqlite3_prepare_v2(db.handle(),
                       "INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, "
                       "NF_W, CustomSpec, isRxMode, InputZ, OutputZ) VALUES (?,?,?,?,?,?,?,?,?,?,0,?,?,?)",
                       -1, &wr, nullptr);
    // A failed prepare leaves its statement null, which stops the move here.
    if (!rd || !wr) throw Failure("cannot prepare the move of the staged rows: " + std::string(sqlite3_errmsg(db.handle())));
    while (sqlite3_step(rd) == SQLITE_ROW) {
        // sqlite3_column_double reads null as 0.0, so a null dB value stores 0 in its dB column
        // and 1 in its linear one.
        const double gain = sqlite3_column_double(rd, 2), oip3 = sqlite3_column_double(rd, 3),
                     op1db = sqlite3_column_double(rd, 4), nf = sqlite3_column_double(rd, 5);
        // DeviceID is copied as a value, so it keeps its stored type.
        sqlite3_bind_value(wr, 1, sqlite3_column_value(rd, 0));
        // Parameters 2 to 6 take Frequency, Gain, OIP3, OP1dB and NF as they are.
        for (int c = 1; c <= 5; ++c) sqlite3_bind_double(wr, c + 1, sqlite3_column_double(rd, c));
        sqlite3_bind_double(wr, 7, lin(gain));
        // OIP3 and OP1dB drop 30 dB before conversion: 30 gives 1, 20 gives 0.1. Gain and NF
        // convert unchanged.
        sqlite3_bind_double(wr, 8, lin(oip3 - 30));
        sqlite3_bind_double(wr, 9, lin(op1db - 30));
        sqlite3_bind_double(wr, 10, lin(nf));
        // CustomSpec is the literal 0 in the statement, so parameters 11 to 13 are isRxMode and
        // the two impedances.
        sqlite3_bind_int(wr, 11, sqlite3_column_int(rd, 6));
        sqlite3_bind_double(wr, 12, sqlite3_column_double(rd, 7));
        sqlite3_bind_double(wr, 13, sqlite3_column_double(rd, 8));
        // On a failed insert both statements are finalized before throwing; main's transaction is
        // then never committed.
        if (sqlite3_step(wr) != SQLITE_DONE) {
            std::string text = sqlite3_errmsg(db.handle());
            sqlite3_finalize(rd);
            sqlite3_finalize(wr);
            throw Failure("cannot move a staged row: " + text);
        }
        // Reset lets the same insert run again with the next row's bindings.
        sqlite3_reset(wr);
    }
    sqlite3_finalize(rd);
    sqlite3_finalize(wr);
    // Dropped once moved, so the checks see the rows only in DeviceSpec.
    db.exec("DROP TABLE temp.SampleSpec", "dropping the staging table");
}

// Every problem found, one line each.
std::vector<std::string> check(Db& db) {
    std::vector<std::string> problems;
    // Each row a query returns becomes one problem line: what, then every value in quotes; an
    // empty result adds nothing.
    auto expectNone = [&](const std::string& sql, const std::string& what) {
        for (const auto& r : db.rows(sql)) {
            std::string line = what + ":";
            for (const auto& v : r) line += " '" + v + "'";
            problems.push_back(line);
        }
    };

    const auto integrity = db.rows("PRAGMA integrity_check");
    // integrity_check returns the single row "ok" when the file is sound.
    if (integrity.size() != 1 || integrity[0][0] != "ok") problems.push_back("integrity check failed");
    // 0 is SQLite's default user_version, so 0 means the schema never set it.
    if (db.rows("PRAGMA user_version")[0][0] == "0") problems.push_back("user_version is not set");
    if (db.rows("SELECT 1 FROM AppInfo").empty()) problems.push_back("AppInfo has no row");
    if (db.rows("SELECT 1 FROM AppInfo_DatabaseVersions").empty()) problems.push_back("no database version");

    // Column names present in both Devices and DeviceSpec, compared without case.
    expectNone("SELECT d.name FROM pragma_table_info('Devices') d JOIN pragma_table_info('DeviceSpec') s "
               "ON d.name = s.name COLLATE NOCASE",
               "column name in both Devices and DeviceSpec");
    expectNone("SELECT s.DeviceID, s.Frequency FROM DeviceSpec s "
               "WHERE NOT EXISTS (SELECT 1 FROM Devices d WHERE d.PartNumber = s.DeviceID)",
               "specification row without its device");
    expectNone("SELECT d.PartNumber, d.DeviceType FROM Devices d "
               "WHERE NOT EXISTS (SELECT 1 FROM DeviceTypes t WHERE t.DeviceType = d.DeviceType)",
               "device whose type is not in DeviceTypes");
    // Mixer types need a specification row on their own side: isRxMode must be 1 for 'Mixer (Rx)'
    // and 0 for 'Mixer (Tx)', as the comparison yields 1 or 0. Other types need any row.
    expectNone("SELECT d.PartNumber, d.DeviceType FROM Devices d WHERE NOT EXISTS (SELECT 1 FROM DeviceSpec s "
               "WHERE s.DeviceID = d.PartNumber AND (d.DeviceType NOT IN ('Mixer (Tx)', 'Mixer (Rx)') "
               "OR s.isRxMode = (d.DeviceType = 'Mixer (Rx)')))",
               "device without specification rows (on its mixer side)");
    expectNone("SELECT PartNumber FROM Devices WHERE TxMode = 0 AND RxMode = 0", "device offered in no mode");
    expectNone("SELECT DeviceType FROM DeviceTypes WHERE TxMode = 0 AND RxMode = 0", "type offered in no mode");
    // A part number may appear on several rows only if each mode is set on at most one of them.
    expectNone("SELECT PartNumber FROM Devices GROUP BY PartNumber HAVING sum(TxMode) > 1 OR sum(RxMode) > 1",
               "part number listed twice in one mode");
    expectNone("SELECT DeviceType FROM DeviceTypes GROUP BY DeviceType HAVING count(*) > 1", "type listed twice");
    // The same frequency stored twice on one side of a part; parts of VGA/VVA or DGA/DSA type are
    // exempt, as they store several gain settings per frequency.
    expectNone("SELECT s.DeviceID, s.Frequency FROM DeviceSpec s WHERE NOT EXISTS (SELECT 1 FROM Devices d "
               "WHERE d.PartNumber = s.DeviceID AND d.DeviceType IN ('VGA/VVA', 'DGA/DSA')) "
               "GROUP BY s.DeviceID, s.isRxMode, s.Frequency HAVING count(*) > 1",
               "frequency stored twice for a part that has no gain settings");
    expectNone("SELECT DeviceType FROM DeviceTypes WHERE IsCustom <> 0", "custom device type");
    expectNone("SELECT PartNumber FROM Devices WHERE CustomPart <> 0", "custom part");
    expectNone("SELECT DeviceID, Frequency FROM DeviceSpec WHERE CustomSpec <> 0", "custom specification row");
    // 'Device' and 'Temp Part' belong to the two placeholder types checked below; no part may use
    // them as its type or part number.
    expectNone("SELECT PartNumber FROM Devices WHERE DeviceType IN ('Device', 'Temp Part') "
               "OR PartNumber IN ('PartNumber', 'Temp Part')",
               "part that uses a placeholder name");
    expectNone("SELECT DeviceID, Frequency FROM DeviceSpec WHERE Frequency < 0 OR InputZ < 0 OR OutputZ < 0",
               "negative frequency or impedance");

    for (const char* mode : {"TxMode", "RxMode"}) {
        // In each mode, the first two types by DevTypeOrder and then name must be exactly "Device"
        // and then "Temp Part".
        const auto first = db.rows(std::string("SELECT DeviceType FROM DeviceTypes WHERE ") + mode +
                                   " = 1 ORDER BY DevTypeOrder, DeviceType COLLATE NOCASE, DeviceType, DeviceTypeID "
                                   "LIMIT 2");
        if (first.size() != 2 || first[0][0] != "Device" || first[1][0] != "Temp Part")
            problems.push_back(std::string("the first two types of ") + mode + " are not \"Device\", \"Temp Part\"");
    }

    // Linear columns must agree with the dB columns (rows written directly into DeviceSpec included).
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "SELECT Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, NF_W, DeviceID FROM DeviceSpec", -1,
                       &st, nullptr);
    // A failed prepare leaves st null, and the loop then does not run.
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        auto num = [&](int i) { return sqlite3_column_double(st, i); };
        // Expected linear values from the dB columns, with OIP3 and OP1dB lowered by 30 as in
        // moveStagedSpecRows.
        const double expect[4] = {lin(num(0)), lin(num(1) - 30), lin(num(2) - 30), lin(num(3))};
        for (int k = 0; k < 4; ++k) {
            // Relative tolerance of 1e-9: with 100 expected, up to 1e-7 off passes. The first
            // column out of step adds one line for the row and skips its others.
            if (std::fabs(num(4 + k) - expect[k]) > 1e-9 * std::fabs(expect[k])) {
                const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(st, 8));
                problems.push_back(std::string("linear column out of step with its dB column: '") + (id ? id : "") + "'");
                break;
            }
        }
    }
    sqlite3_finalize(st);

    // Each name, prefixed with SelectionTable_, names one table to check.
    const char* selectionTypes[] = {"ADC", "Amplifier", "DGA/DSA", "DualDAC", "IQ_Demodulator", "IQ Modulator",
                                    "IQ Modulator with Integrated PLL", "Mixer", "VGA", "Balun 1:1", "Balun 1:2",
                                    "Balun 1:4", "IF SAW", "RF SAW Tx", "RF SAW Rx"};
    for (const char* type : selectionTypes) {
        const std::string name = std::string("SelectionTable_") + type;
        const auto cols = db.rows("SELECT name FROM pragma_table_info(" + quoted(name, '\'') + ") ORDER BY cid");
        if (cols.empty()) {
            problems.push_back("selection table missing: " + name);
            continue;
        }
        if (cols[0][0] != "FORMATDATA_FormatTag")
            problems.push_back("selection table without FORMATDATA_FormatTag first: " + name);
        // The grid lays the widths out by position: they land on their columns only when the format columns
        // are the first and the last.
        for (std::size_t c = 1; c + 1 < cols.size(); ++c)
            if (cols[c][0].starts_with("FORMATDATA_"))
                problems.push_back("selection table with a format column between its shown columns: " + name);
        // A table needs the format column first, at least one shown column and a last column; with
        // fewer than three there is no part number to check.
        if (cols.size() < 3) {
            problems.push_back("selection table without a part number column: " + name);
            continue;
        }
        // The first shown column names the part.
        int parts = 0;
        for (const auto& r : db.rows("SELECT * FROM " + quoted(name, '"'))) {
            // Rows whose first value starts with |#| are not parts and are neither counted nor
            // looked up.
            if (r[0].starts_with("|#|")) continue;
            ++parts;
            // r[1], the first shown column, must be a PartNumber in Devices.
            if (db.rows("SELECT 1 FROM Devices WHERE PartNumber = " + quoted(r[1], '\'')).empty())
                problems.push_back("part of a selection table not in Devices: '" + name + "' '" + r[1] + "'");
        }
        if (parts < MinPartsPerSelectionTable)
            problems.push_back("selection table with fewer than " + std::to_string(MinPartsPerSelectionTable) +
                               " parts: " + name + " (" + std::to_string(parts) + ")");
    }
    return problems;
}

// What the sample has to show of the program: enough parts with several stored frequencies, a part for every
// device type, gain-controlled parts with several settings at several frequencies, a mixer on both sides.
std::vector<std::string> checkCoverage(Db& db) {
    std::vector<std::string> problems;
    // Counts parts with more than one distinct frequency over all their rows, both sides together.
    const auto several = db.rows(
        "SELECT count(*) FROM (SELECT DeviceID FROM DeviceSpec GROUP BY DeviceID HAVING count(DISTINCT Frequency) > 1)");
    if (std::stoi(several[0][0]) < MinSampleParts)
        problems.push_back("fewer than " + std::to_string(MinSampleParts) +
                           " parts with several stored frequencies: " + several[0][0]);
    // Every type but the two placeholders must have at least one part.
    for (const auto& r : db.rows("SELECT t.DeviceType FROM DeviceTypes t WHERE t.DeviceType NOT IN ('Device', "
                                 "'Temp Part') AND NOT EXISTS (SELECT 1 FROM Devices d WHERE d.DeviceType = "
                                 "t.DeviceType) ORDER BY t.DevTypeOrder, t.DeviceType"))
        problems.push_back("device type without a part: '" + r[0] + "'");
    for (const char* type : {"VGA/VVA", "DGA/DSA"}) {
        // Parts with at least two frequencies that each hold at least two settings.
        const auto found = db.rows(
            "SELECT 1 FROM Devices d WHERE d.DeviceType = " + quoted(type, '\'') +
            " AND (SELECT count(*) FROM (SELECT Frequency FROM DeviceSpec s WHERE s.DeviceID = d.PartNumber "
            "GROUP BY Frequency HAVING count(DISTINCT Gain) > 1)) > 1 LIMIT 1");
        if (found.empty())
            problems.push_back(std::string("no ") + type + " part with several settings at several frequencies");
    }
    // Some part number must be listed both as 'Mixer (Tx)' and as 'Mixer (Rx)'.
    if (db.rows("SELECT 1 FROM Devices tx JOIN Devices rx ON tx.PartNumber = rx.PartNumber "
                "WHERE tx.DeviceType = 'Mixer (Tx)' AND rx.DeviceType = 'Mixer (Rx)' LIMIT 1")
            .empty())
        problems.push_back("no mixer stored on both sides");
    return problems;
}

}  // namespace

// Exit 2 for wrong usage, 1 for any failure or problem, 0 once the checked database is in place.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: partsdbbuilder <output.db> <schema.sql> [rows.sql...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Building into output.tmp leaves an existing output untouched until the new file passes every
    // check. A leftover .tmp is removed first so SQLite creates a fresh file; errors from remove,
    // such as no file, are ignored.
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    try {
        std::vector<std::string> problems;
        {
            // Scoped so the connection is closed before the file is removed or renamed.
            Db db(tmp.string());
            // The schema runs before the transaction; all rows files and the move of staged rows
            // run inside one, so a failure throws before anything is committed.
            db.exec(readFile(argv[2]), argv[2]);
            db.exec("BEGIN", "begin");
            for (int i = 3; i < argc; ++i) db.exec(readFile(argv[i]), argv[i]);
            moveStagedSpecRows(db);
            db.exec("COMMIT", "commit");
            // The checks run on the committed data and collect every problem before any is
            // reported.
            problems = check(db);
            for (auto& p : checkCoverage(db)) problems.push_back(std::move(p));
        }
        if (!problems.empty()) {
            for (const auto& p : problems) std::cerr << "partsdbbuilder: " << p << '\n';
            std::filesystem::remove(tmp, ec);
            return 1;
        }
        // out is replaced only here, after a check that found no problem.
        std::filesystem::rename(tmp, out);
    } catch (const std::exception& e) {
        std::cerr << "partsdbbuilder: " << e.what() << '\n';
        std::filesystem::remove(tmp, ec);
        return 1;
    }
    return 0;
}
