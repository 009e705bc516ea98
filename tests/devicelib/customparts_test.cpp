// The custom devices file: export layout, values that must not break the format, the round trip, the
// import of malformed, truncated and hostile files, the retry dialog and the first activation's import.
#include "devicelib/customparts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "devicelib/customdevicesxml.h"
#include "fixtures.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {
namespace {

using testing::SpecRow;
using testing::TempFolder;

// Reads the whole file in binary mode, so CR LF pairs and other raw bytes reach the tests exactly
// as they were written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode with truncation writes the bytes exactly as given, including NUL and CR, and
// replaces anything the file held before.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every custom row of both tables, all columns but the keys, in a stable order.
std::vector<std::vector<DbValue>> customRows(Database& db) {
    // Device rows come first with 9 values each, then specification rows with 14 values each. A
    // later test uses the row width to tell the two apart when it inserts them again. Key columns
    // are left out, so rows compare equal after a delete and reinsert gives them new keys.
    std::vector<std::vector<DbValue>> out;
    const ResultSet d = db.query(
        "SELECT PartNumber, DeviceType, Voltage, Current, FreqLow, FreqHigh, CustomPart, TxMode, RxMode FROM "
        "Devices "
        "WHERE CustomPart = 1 ORDER BY PartNumber, DeviceKey");
    for (std::size_t r = 0; r < d.size(); ++r) {
        std::vector<DbValue> row;
        for (std::size_t c = 0; c < d.columns().size(); ++c) row.push_back(d.value(r, c));
        out.push_back(row);
    }
    const ResultSet s = db.query(
        "SELECT DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, NF_W, CustomSpec, "
        "isRxMode, "
        "InputZ, OutputZ FROM DeviceSpec WHERE CustomSpec = 1 ORDER BY DeviceID, Frequency, SpecKey");
    for (std::size_t r = 0; r < s.size(); ++r) {
        std::vector<DbValue> row;
        for (std::size_t c = 0; c < s.columns().size(); ++c) row.push_back(s.value(r, c));
        out.push_back(row);
    }
    return out;
}

std::int64_t rowCount(Database& db, const char* table) {
    // The table argument is pasted into the SQL as it stands, so callers pass "Devices WHERE ..."
    // to count a filtered set.
    return db.query(std::string("SELECT count(*) AS n FROM ") + table).whole(0, "n");
}

// Members initialise in declaration order. The temp folder must exist before the sample database
// is copied into it, and the copy must exist before db opens it. The XML path lies in the same
// folder, so each test starts with a fresh database and no file.
class CustomDevicesFile : public ::testing::Test {
protected:
    TempFolder folder;
    std::string dbPath = testing::copySampleDatabase(folder);
    std::string xmlPath = folder.file(CustomDevicesFileName);
    testing::ScriptedDialogs dialogs;
    // The test keeps its own read-write connection open beside each CustomParts connection, to set
    // up rows and check the results directly.
    Database db = Database::open(dbPath, OpenMode::ReadWrite);

    std::int16_t exportFile() {
        // A new CustomParts object is made on each call, so nothing carries over between an export
        // and a later import except the database and the file.
        CustomParts parts(dialogs, xmlPath);
        // Replacing the time stamp makes the root line predictable: it always reads
        // DateTimeSaved='20260102 03:04'.
        parts.timeStamp = [] { return std::string("20260102 03:04"); };
        EXPECT_EQ(parts.ConnectToDb(dbPath), 1);
        return parts.SaveCustomPartsToDisk();
    }
    std::int16_t importFile(std::int32_t& count, ErrorHelper* record = nullptr) {
        CustomParts parts(dialogs, xmlPath);
        EXPECT_EQ(parts.ConnectToDb(dbPath), 1);
        // The value -7 can never be a real count, so every test proves that the load writes count
        // on each path: the number of devices on success, 0 on failure.
        count = -7;
        const std::int16_t status = parts.LoadCustomDevicesFromDiskIntoDatabase(count);
        // The error record is copied out before the CustomParts object is destroyed, because the
        // caller inspects it afterwards.
        if (record) *record = parts.errorRecord;
        return status;
    }
    void addCustom(const std::string& part, double current = 50) {
        // As the first export test shows, this gives a custom "Amp" at 5 V with TxMode True and
        // RxMode False.
        testing::addDevice(db, part, "Amp", true, false, 5, current, true);
    }
};

TEST_F(CustomDevicesFile, ExportWritesTheFixedLayoutWithSpecificationsInAscendingFrequency) {
    addCustom("CUST-1", 2.5);
    // The 900 row is inserted before the 100 row, so the expected order in the file proves the
    // export sorts specifications by ascending frequency rather than by insertion.
    testing::addSpec(db, SpecRow{"CUST-1", 900, 20, 30, 20, 3, false, 50, 25, true});
    testing::addSpec(db, SpecRow{"CUST-1", 100, 10, 40, 30, 2, true, 12.5, 50, true});
    ASSERT_EQ(exportFile(), 1);
    const std::string text = readFile(xmlPath);

    std::vector<std::string> lines;
    std::size_t pos = 0;
    // Each CR LF pair ends one line. If pos ends at text.size(), no trailing bytes are left
    // without a CR LF.
    for (std::size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end - pos));
    EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
    // The 48 lines are: the root line, 11 device lines (the opening tag, 9 fields and the
    // DeviceSpecs opening), 2 × 16 specification lines, the DeviceSpecs and Device closing tags,
    // the root closing tag, and an empty last line.
    ASSERT_EQ(lines.size(), 48u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[46], "</CustomDevices>");
    EXPECT_EQ(lines[0], "<CustomDevices DateTimeSaved='20260102 03:04' >");

    // The watt values follow from the dB values of the 100 row: 10^(10/10) = 10, 10^(40/10) mW =
    // 10 W, 10^(30/10) mW = 1 W, and 10^(2/10) ≈ 1.58489319246111, shown to 15 significant digits.
    // Booleans are written as True and False.
    const std::vector<std::string> device = {
        "<Device>",
        "  <PartNumber>CUST-1</PartNumber>",
        "  <DeviceType>Amp</DeviceType>",
        "  <Voltage>5</Voltage>",
        "  <Current>2.5</Current>",
        "  <FreqLow>0</FreqLow>",  // null in the database
        "  <FreqHigh>0</FreqHigh>",
        "  <CustomPart>True</CustomPart>",
        "  <TxMode>True</TxMode>",
        "  <RxMode>False</RxMode>",
        "  <DeviceSpecs>",
        "    <DeviceSpec>",
        "      <DeviceID>CUST-1</DeviceID>",
        "      <Frequency>100</Frequency>",
        "      <Gain>10</Gain>",
        "      <OIP3>40</OIP3>",
        "      <OP1dB>30</OP1dB>",
        "      <NF>2</NF>",
        "      <Gain_W>10</Gain_W>",
        "      <OIP3_W>10</OIP3_W>",
        "      <OP1dB_W>1</OP1dB_W>",
        "      <NF_W>1.58489319246111</NF_W>",
        "      <CustomSpec>True</CustomSpec>",
        "      <isRxMode>True</isRxMode>",
        "      <InputZ>12.5</InputZ>",
        "      <OutputZ>50</OutputZ>",
        "    </DeviceSpec>",
        "    <DeviceSpec>",
        "      <DeviceID>CUST-1</DeviceID>",
        "      <Frequency>900</Frequency>",
    };
    for (std::size_t i = 0; i < device.size(); ++i) EXPECT_EQ(lines[1 + i], device[i]) << "line " << i + 2;
    EXPECT_EQ(lines[43], "    </DeviceSpec>");
    EXPECT_EQ(lines[44], "  </DeviceSpecs>");
    EXPECT_EQ(lines[45], "</Device>");
}

TEST_F(CustomDevicesFile, ExportOfNoCustomDeviceHoldsOnlyTheRootAndStandardRowsAreNeverWritten) {
    // A standard specification row under a custom part's name stays out of the file.
    addCustom("DEMO-LNA-01");
    // DEMO-LNA-01 has no custom specification rows of its own, so its device block is written
    // without any DeviceSpec element.
    ASSERT_EQ(exportFile(), 1);
    const std::string text = readFile(xmlPath);
    EXPECT_EQ(text.find("<DeviceSpec>"), std::string::npos);
    // With no custom device left, the file is exactly the root opening line, the root closing line
    // and one empty line, each ended by CR LF.
    db.execute("DELETE FROM Devices WHERE CustomPart = 1");
    ASSERT_EQ(exportFile(), 1);
    EXPECT_EQ(readFile(xmlPath),
              "<CustomDevices DateTimeSaved='20260102 03:04' >\r\n</CustomDevices>\r\n\r\n");
}

TEST_F(CustomDevicesFile, RoundTripRestoresEveryValueAndMarkupInNamesCannotInjectElements) {
    // The names mix markup characters, both quote marks, an embedded CR LF, non-ASCII letters and
    // an entity that is already encoded. Two of them would add or close elements if written raw.
    const std::vector<std::string> names = {
        "A&B <amp>",     "X</PartNumber><DeviceType>Evil</DeviceType>",        "Q\"uote's",
        "two\r\nlines",  "</Device><Device><PartNumber>Injected</PartNumber>", "Grüße µ-Amp",
        "&amp; literal",
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Odd and even entries alternate the device type (one of them containing markup) and the
        // first boolean. Voltage goes 3.3, 4.3, …, and current goes 0, 0.1, 0.2, ….
        testing::addDevice(db, names[i], i % 2 ? "Mixer (Rx)" : "My <Type>", i % 2 == 0, true, 3.3 + i,
                           0.1 * i, true);
        testing::addSpec(db, SpecRow{names[i], 100.5 + i, -2.25, 33, 21, 1.7, i % 2 == 1, 12.5, 37.5, true});
        // The second specification uses extreme magnitudes (2e9 Hz and a gain of 1e-7) to check
        // the number text both ways. Its zero values must come back exactly.
        testing::addSpec(db, SpecRow{names[i], 2e9, 1e-7, 0, 0, 0, false, 50, 50, true});
    }
    // Real frequency limits are set here, so this test round-trips numbers rather than the
    // empty-to-0 path seen in the layout test.
    db.execute("UPDATE Devices SET FreqLow = 10.5, FreqHigh = 6000 WHERE CustomPart = 1");
    const auto before = customRows(db);
    ASSERT_EQ(exportFile(), 1);
    const std::string text = readFile(xmlPath);
    std::size_t devicesInFile = 0;
    // Two names contain markup that would open a device element if written raw. Exactly seven
    // matches therefore proves the export escaped them.
    for (std::size_t p = 0; (p = text.find("<Device>", p)) != std::string::npos; ++p) ++devicesInFile;
    EXPECT_EQ(devicesInFile, names.size());
    EXPECT_NE(text.find("<PartNumber>X&lt;/PartNumber&gt;&lt;DeviceType&gt;Evil"), std::string::npos);
    // CR and LF are written as character references, so a value never breaks the line-per-element
    // layout.
    EXPECT_NE(text.find("<PartNumber>two&#13;&#10;lines</PartNumber>"), std::string::npos);

    db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
    db.execute("DELETE FROM Devices WHERE CustomPart = 1");
    // This custom part is not in the file. The import must remove it, since the rows after the
    // import are compared with the rows from before it was added.
    addCustom("WILL-BE-REPLACED");
    std::int32_t count = 0;
    ASSERT_EQ(importFile(count), 1);
    EXPECT_EQ(count, static_cast<std::int32_t>(names.size()));
    const auto after = customRows(db);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t r = 0; r < before.size(); ++r) {
        ASSERT_EQ(after[r].size(), before[r].size());
        for (std::size_t c = 0; c < before[r].size(); ++c) {
            SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c);
            // Real values are compared with a relative tolerance of 1e-14, because the file holds
            // about 15 significant digits. For a value of 0 the tolerance is 0, so zero must come
            // back exact. Every other type must match exactly.
            if (before[r][c].isReal() || after[r][c].isReal())
                EXPECT_NEAR(after[r][c].toDouble(), before[r][c].toDouble(),
                            std::abs(before[r][c].toDouble()) * 1e-14);
            else
                EXPECT_EQ(after[r][c], before[r][c]);
        }
    }
    // A clean round trip shows no message box at all.
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(CustomDevicesFile, TwoEntriesOfOnePartNumberKeepTheirSpecificationsSingleThroughTheFile) {
    // Two custom entries can share a part number (a rename answer is not checked again); each
    // specification row belongs to the part number once and must come back once, also after repeated
    // export and import.
    addCustom("DUP-1", 50);
    addCustom("DUP-1", 60);
    testing::addSpec(db, SpecRow{"DUP-1", 100, 1, 2, 3, 4, false, 50, 50, true});
    testing::addSpec(db, SpecRow{"DUP-1", 200, 1, 2, 3, 4, false, 50, 50, true});
    // A second export and import shows that the specification rows do not double up on repeated
    // passes, not only on the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(exportFile(), 1);
        std::int32_t count = 0;
        ASSERT_EQ(importFile(count), 1);
        EXPECT_EQ(count, 2);
        EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 1 AND PartNumber = 'DUP-1'"), 2);
        // Each frequency row must exist once, not once per entry that shares the part number.
        EXPECT_EQ(rowCount(db, "DeviceSpec WHERE CustomSpec = 1 AND DeviceID = 'DUP-1' AND Frequency = 100"), 1);
        EXPECT_EQ(rowCount(db, "DeviceSpec WHERE CustomSpec = 1 AND DeviceID = 'DUP-1' AND Frequency = 200"), 1);
    }
}

// Lines of a device block as the export writes them (without the root), ended by CR LF.
std::string deviceBlock(const std::string& part, const std::string& voltage = "5",
                        const std::string& freq = "100") {
    // The voltage and frequency parameters let cases plant empty or comma-formatted values.
    // OP1dB_W is written as ".1", so the well-formed cases also show that a value without a
    // leading zero is accepted.
    return "<Device>\r\n  <PartNumber>" + part +
           "</PartNumber>\r\n  <DeviceType>Amp</DeviceType>\r\n  <Voltage>" + voltage +
           "</Voltage>\r\n  <Current>50</Current>\r\n  <FreqLow>0</FreqLow>\r\n  <FreqHigh>0</FreqHigh>\r\n"
           "  <CustomPart>True</CustomPart>\r\n  <TxMode>True</TxMode>\r\n  <RxMode>True</RxMode>\r\n"
           "  <DeviceSpecs>\r\n    <DeviceSpec>\r\n      <DeviceID>" +
           part + "</DeviceID>\r\n      <Frequency>" + freq +
           "</Frequency>\r\n      <Gain>10</Gain>\r\n      <OIP3>30</OIP3>\r\n      <OP1dB>20</OP1dB>\r\n"
           "      <NF>3</NF>\r\n      <Gain_W>10</Gain_W>\r\n      <OIP3_W>1</OIP3_W>\r\n      "
           "<OP1dB_W>.1</OP1dB_W>\r\n"
           "      <NF_W>2</NF_W>\r\n      <CustomSpec>True</CustomSpec>\r\n      "
           "<isRxMode>False</isRxMode>\r\n"
           "      <InputZ>50</InputZ>\r\n      <OutputZ>50</OutputZ>\r\n    </DeviceSpec>\r\n  "
           "</DeviceSpecs>\r\n"
           "</Device>\r\n";
}

std::string fileOf(const std::string& devices) {
    // Wraps device blocks the way the export does: the root with the fixed time stamp, the closing
    // root tag and an empty final line.
    return "<CustomDevices DateTimeSaved='20260102 03:04' >\r\n" + devices + "</CustomDevices>\r\n\r\n";
}

TEST_F(CustomDevicesFile, ImportOfMalformedTruncatedAndForeignFiles) {
    const std::string three = deviceBlock("F-1") + deviceBlock("F-2") + deviceBlock("F-3");
    std::string lfOnly = fileOf(deviceBlock("LF-1"));
    // Removing every CR turns the file into one with LF-only line ends.
    std::erase(lfOnly, '\r');
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nullopt: no file
        std::int16_t status;
        std::vector<std::string> parts;  // custom parts afterwards when the import succeeds
        std::string failurePlace;        // recorded place; "" when none
        std::string message;             // the only message box shown, "" for none
    };
    // A failure while writing a device to the database shows the runtime error text followed by
    // the place it was raised.
    const std::string writeFailed = "\n\nin CustomDevice.writeToDatabase";
    const Case cases[] = {
        {"well formed", fileOf(three), 1, {"F-1", "F-2", "F-3"}, "", ""},
        {"no file", std::nullopt, -1, {}, "CustomParts.LoadCustomDevicesFromDiskIntoDatabase", ""},
        {"cut in the third device",
         fileOf(three).substr(0, fileOf(three).find("F-3") + 20),
         -1,
         {},
         "CustomParts.LoadCustomDevicesFromDiskIntoDatabase",
         "The custom devices file " + xmlPath +
             " is not complete: it ends before its closing </CustomDevices> tag. No custom part was imported "
             "or deleted.\n\nin CustomParts.LoadCustomDevicesFromDiskIntoDatabase"},
        {"no device", "<CustomDevices>\r\n</CustomDevices>\r\n", 1, {}, "", ""},
        {"empty file",
         "",
         -1,
         {},
         "CustomParts.LoadCustomDevicesFromDiskIntoDatabase",
         "The custom devices file " + xmlPath +
             " is not complete: it ends before its closing </CustomDevices> tag. No custom part was imported "
             "or deleted.\n\nin CustomParts.LoadCustomDevicesFromDiskIntoDatabase"},
        {"tags in small letters", fileOf("<device>" + deviceBlock("S-1").substr(8)), 1, {}, "", ""},
        {"closing device tag first",
         fileOf("</Device>" + deviceBlock("M-1")),
         -1,
         {},
         "CustomParts.LoadCustomDevicesFromDiskIntoDatabase",
         ""},
        {"closing field tag first",
         fileOf("<Device></Voltage><Voltage>5</Device>"),
         -1,
         {},
         "CustomParts.LoadCustomDevicesFromDiskIntoDatabase",
         ""},
        {"closing spec tag first",
         fileOf("<Device><DeviceSpecs></DeviceSpec><DeviceSpec></DeviceSpec></DeviceSpecs></Device>"),
         -1,
         {},
         "CustomParts.LoadCustomDevicesFromDiskIntoDatabase",
         ""},
        {"empty voltage in the second device",
         fileOf(deviceBlock("E-1") + deviceBlock("E-2", "")),
         -1,
         {},
         "CustomDevice.writeToDatabase",
         "Error 13, Type mismatch" + writeFailed},
        {"empty frequency of a specification",
         fileOf(deviceBlock("E-1") + deviceBlock("E-3", "5", "")),
         -1,
         {},
         "CustomDeviceSpec.writeToDatabase",
         "Error 13, Type mismatch\n\nin CustomDeviceSpec.writeToDatabase"},
        {"comma decimal separator", fileOf(deviceBlock("C-1", "3,3")), 1, {"C-1"}, "", ""},
        {"windows-1252 text",
         fileOf(deviceBlock("Gr\xFC\xDF"
                            "e")),
         1,
         {"Grüße"},
         "",
         ""},
        {"utf-8 with byte-order mark", "\xEF\xBB\xBF" + fileOf(deviceBlock("Grüße")), 1, {"Grüße"}, "", ""},
        {"line feeds only", lfOnly, 1, {"LF-1"}, "", ""},
        {"long device block",
         fileOf(deviceBlock(std::string(40000, 'L'))),
         1,
         {std::string(40000, 'L')},
         "",
         ""},
    };
    // Each case starts from a single custom part OLD-1 with one specification, so a failed import
    // can be checked to have kept exactly that.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
        db.execute("DELETE FROM Devices WHERE CustomPart = 1");
        addCustom("OLD-1");
        testing::addSpec(db, SpecRow{"OLD-1", 100, 1, 2, 3, 4, false, 50, 50, true});
        const auto before = customRows(db);
        // Everything but OLD-1 is standard, and that number must be the same after every case,
        // whether it passes or fails.
        const auto standardDevices = rowCount(db, "Devices") - 1;
        // The file is always removed first and written only when the case has contents, so the
        // nullopt case really has no file.
        std::filesystem::remove(xmlPath);
        if (c.file) writeFile(xmlPath, *c.file);
        dialogs.clearRecorded();

        std::int32_t count = 0;
        ErrorHelper record;
        EXPECT_EQ(importFile(count, &record), c.status);
        // Part numbers must follow file order (DeviceKey order). Each block has one specification,
        // so the spec count equals the part count. For the lower-case case the list is empty, so
        // OLD-1 is gone even though nothing was added.
        if (c.status == 1) {
            EXPECT_EQ(count, static_cast<std::int32_t>(c.parts.size()));
            std::vector<std::string> parts;
            const ResultSet rs =
                db.query("SELECT PartNumber FROM Devices WHERE CustomPart = 1 ORDER BY DeviceKey");
            for (std::size_t r = 0; r < rs.size(); ++r) parts.push_back(rs.text(r, "PartNumber"));
            EXPECT_EQ(parts, c.parts);
            EXPECT_EQ(rowCount(db, "DeviceSpec WHERE CustomSpec = 1"),
                      static_cast<std::int64_t>(c.parts.size()));
        } else {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(customRows(db), before) << "the database is left as it was";
        }
        EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 0"), standardDevices);
        // The recorded place and number -1 are checked only for failures raised in CustomParts
        // itself. Write failures keep their own place, which shows only in their message.
        if (c.failurePlace.rfind("CustomParts.", 0) == 0) {
            EXPECT_EQ(record.msErrorFn, c.failurePlace);
            EXPECT_EQ(record.mnErrorNum, -1);
        }
        // An empty message means no box at all. This holds for the missing file and for the three
        // closing-tag-first cases, which fail without any box.
        if (c.message.empty()) {
            EXPECT_TRUE(dialogs.recorded().empty());
        } else {
            ASSERT_EQ(dialogs.recorded().size(), 1u);
            EXPECT_EQ(dialogs.recorded()[0].text, c.message);
        }
    }
}

TEST_F(CustomDevicesFile, AFileCutShortOrLeftOpenFailsWholeAndAWholeOneMirrors) {
    // Three devices as the export writes them; the database holds them and one more.
    for (const char* part : {"W-1", "W-2", "W-3"}) {
        addCustom(part);
        testing::addSpec(db, SpecRow{part, 100, 1, 2, 3, 4, false, 50, 50, true});
        testing::addSpec(db, SpecRow{part, 200, 1, 2, 3, 4, false, 50, 50, true});
    }
    ASSERT_EQ(exportFile(), 1);
    const std::string whole = readFile(xmlPath);
    // ONLY-IN-DB is added after the export, so it is in the database but not in the file. A whole
    // file must remove it, and a broken file must keep it.
    addCustom("ONLY-IN-DB");
    testing::addSpec(db, SpecRow{"ONLY-IN-DB", 100, 1, 2, 3, 4, false, 50, 50, true});
    const auto before = customRows(db);
    // Returns the file up to the first match of marker plus extra bytes. An extra of 0 cuts just
    // before the marker.
    const auto cutAfter = [&](const std::string& marker, std::size_t extra = 0) {
        const std::size_t at = whole.find(marker);
        EXPECT_NE(at, std::string::npos) << marker;
        return whole.substr(0, at + extra);
    };
    // Removes the nth match of marker, counting from 0. Each search starts one byte past the
    // previous match, so without("</Device>", 1) drops the second device's closing tag.
    const auto without = [&](const std::string& marker, std::size_t nth) {
        std::size_t at = 0;
        for (std::size_t i = 0; i <= nth; ++i) at = whole.find(marker, i == 0 ? 0 : at + 1);
        EXPECT_NE(at, std::string::npos) << marker;
        std::string s = whole;
        s.erase(at, marker.size());
        return s;
    };
    const std::string rootEnd = "it ends before its closing </CustomDevices> tag";
    struct Case {
        std::string name;
        std::string file;
        std::string why;  // "" for a whole file
    };
    // "inside a specification" keeps the 8-byte <OIP3_W> tag and one byte of its value. "after the
    // first device" keeps the 9-byte </Device> tag plus CR LF. The closing root tag is 16 bytes,
    // so a cut after 9 bytes is incomplete, while a cut after 16 bytes only drops the final line
    // break and still counts as whole.
    const Case cases[] = {
        {"empty", "", rootEnd},
        {"blanks and line breaks only", " \r\n\r\n", rootEnd},
        {"binary", std::string("\x00\x01\xFF\xFE<Dev\x80\x9F\x00", 11), rootEnd},
        {"root line only", cutAfter("<Device>"), rootEnd},
        {"inside the first device's fields", cutAfter("<Voltage>"), rootEnd},
        {"inside a specification", cutAfter("<OIP3_W>", 9), rootEnd},
        {"after the first device", whole.substr(0, whole.find("</Device>") + 11), rootEnd},
        {"inside the third device", cutAfter("W-3", 40), rootEnd},
        {"after the last device", cutAfter("</CustomDevices>"), rootEnd},
        {"inside the closing root tag", cutAfter("</CustomDevices>", 9), rootEnd},
        {"second device not closed", without("</Device>", 1), "a <Device> element is not closed"},
        {"last device not closed", without("</Device>", 2), "a <Device> element is not closed"},
        {"specifications not closed", without("</DeviceSpecs>", 0), "a <DeviceSpecs> element is not closed"},
        {"specification not closed", without("</DeviceSpec>", 3), "a <DeviceSpec> element is not closed"},
        {"no root opening tag", whole.substr(whole.find("<Device>")), "it has no opening <CustomDevices> tag"},
        {"a device after the root", whole + "<Device>\r\n", "a <Device> element follows its closing </CustomDevices> tag"},
        {"whole", whole, ""},
        {"whole without the final line break", cutAfter("</CustomDevices>", 16), ""},
        {"whole, line feeds only", [&] { std::string s = whole; std::erase(s, '\r'); return s; }(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
        db.execute("DELETE FROM Devices WHERE CustomPart = 1");
        // The rows are rebuilt from the saved values. Nine values mean a device row and fourteen a
        // specification row, so every case starts from the same four devices.
        for (const auto& row : before) {
            if (row.size() == 9)
                db.execute("INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, FreqLow, FreqHigh, "
                           "CustomPart, TxMode, RxMode) VALUES (?,?,?,?,?,?,?,?,?)",
                           DbParams(row.begin(), row.end()));
            else
                db.execute("INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, "
                           "OP1dB_W, NF_W, CustomSpec, isRxMode, InputZ, OutputZ) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           DbParams(row.begin(), row.end()));
        }
        ASSERT_EQ(customRows(db), before);
        writeFile(xmlPath, c.file);
        dialogs.clearRecorded();
        std::int32_t count = 0;
        ErrorHelper record;
        // A whole file mirrors exactly: W-1 to W-3 with two specifications each remain, and
        // ONLY-IN-DB is gone.
        if (c.why.empty()) {
            EXPECT_EQ(importFile(count, &record), 1);
            EXPECT_EQ(count, 3);
            EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 1"), 3) << "the file's devices, and only they";
            EXPECT_EQ(rowCount(db, "DeviceSpec WHERE CustomSpec = 1"), 6);
            EXPECT_TRUE(dialogs.recorded().empty());
            continue;
        }
        // A broken file returns -1 with count 0 and changes no row. The recorded message is the
        // reason alone, while the box appends the place after a blank line and uses the
        // exclamation icon.
        EXPECT_EQ(importFile(count, &record), -1);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(customRows(db), before) << "nothing deleted, nothing added";
        const std::string message = "The custom devices file " + xmlPath + " is not complete: " + c.why +
                                    ". No custom part was imported or deleted.";
        EXPECT_EQ(record.msErrorFn, "CustomParts.LoadCustomDevicesFromDiskIntoDatabase");
        EXPECT_EQ(record.msErrorMsg, message);
        ASSERT_EQ(dialogs.recorded().size(), 1u);
        EXPECT_EQ(dialogs.recorded()[0].text, message + "\n\nin CustomParts.LoadCustomDevicesFromDiskIntoDatabase");
        EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
    }

    // A whole file with no device (what the export writes for none) mirrors: every custom row goes.
    db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
    db.execute("DELETE FROM Devices WHERE CustomPart = 1");
    ASSERT_EQ(exportFile(), 1);
    addCustom("GONE-1");
    std::int32_t count = 0;
    dialogs.clearRecorded();
    EXPECT_EQ(importFile(count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 1"), 0);
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(CustomDevicesFile, RandomAndMutatedFilesNeverCrashAndNeverHalfImport) {
    addCustom("CUST-A");
    testing::addSpec(db, SpecRow{"CUST-A", 100, 1, 2, 3, 4, false, 50, 50, true});
    addCustom("CUST-B");
    ASSERT_EQ(exportFile(), 1);
    const std::string good = readFile(xmlPath);
    dialogs.autoOk = true;
    // A fixed seed makes every round's mutations repeatable, so a failing round can be run again.
    std::mt19937 rng(20261217);
    // The alphabet is built from markup and value characters, so inserted bytes tend to form tags,
    // entities and numbers close to valid ones.
    const std::string alphabet = "<>/&;#DeviceSpc\r\n 0123456789.,TrueFals";
    for (int round = 0; round < 80; ++round) {
        std::string file = good;
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // Positions run from 0 to file.size(), so an insertion can land at the very end.
            // Removal and overwrite need a position inside the text.
            const std::size_t at = rng() % (file.size() + 1);
            switch (rng() % 4) {
                case 0:
                    file.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
                case 1:
                    if (at < file.size()) file.erase(at, 1 + rng() % 40);
                    break;
                case 2:
                    if (at < file.size()) file[at] = static_cast<char>(rng() % 256);
                    break;
                case 3:
                    // Joins the prefix up to at with a suffix starting at a random point, which
                    // can drop a span or repeat one.
                    file = file.substr(0, at) + file.substr(rng() % (file.size() + 1));
                    break;
            }
        }
        writeFile(xmlPath, file);
        const auto before = customRows(db);
        std::int32_t count = 0;
        const std::int16_t status = importFile(count);
        // Whatever the damage, the outcome is all or nothing: a failure leaves count 0 and every
        // custom row intact, and a success leaves exactly count custom devices.
        if (status != 1) {
            EXPECT_EQ(count, 0);
            EXPECT_EQ(customRows(db), before) << "round " << round;
        } else {
            EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 1"), count) << "round " << round;
        }
        // Start the next round from the known state.
        db.execute("DELETE FROM DeviceSpec WHERE CustomSpec = 1");
        db.execute("DELETE FROM Devices WHERE CustomPart = 1");
        addCustom("CUST-A");
    }
}

// Scripted dialogs that run an action when the Retry/Cancel box is shown (the user frees the file meanwhile).
class FixingDialogs : public testing::ScriptedDialogs {
public:
    // Runs only when a Retry/Cancel box is shown, before the scripted answer is returned.
    std::function<void()> onRetryBox;
    form::MsgBoxResult msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon icon,
                              const std::string& title) override {
        // The action runs before the answer is given, so a Retry sees whatever the action changed,
        // such as a folder that now exists.
        if (buttons == form::MsgBoxButtons::RetryCancel && onRetryBox) onRetryBox();
        return ScriptedDialogs::msgBox(text, buttons, icon, title);
    }
};

TEST_F(CustomDevicesFile, WriteFailureAsksRetryOrCancelAndNeverCreatesTheFolder) {
    addCustom("CUST-1");
    // This folder does not exist, so the first write fails with the system's "No such file or
    // directory" text.
    const std::string missingFolder = folder.file("user");
    FixingDialogs ask;
    CustomParts parts(ask, missingFolder + "/" + CustomDevicesFileName);
    ASSERT_EQ(parts.ConnectToDb(dbPath), 1);

    // One Cancel answer is queued, so the save asks once and gives up with -1.
    ask.answer(form::MsgBoxResult::Cancel);
    EXPECT_EQ(parts.SaveCustomPartsToDisk(), -1);
    ASSERT_EQ(ask.recorded().size(), 1u);
    EXPECT_EQ(ask.recorded()[0].text, "Failed to save custom devices to external file: " + missingFolder +
                                          "/CustomDevices.Xml\n\nNo such file or directory\n"
                                          "Please check the folder and file permissions.");
    EXPECT_EQ(ask.recorded()[0].buttons, form::MsgBoxButtons::RetryCancel);
    EXPECT_EQ(ask.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
    EXPECT_EQ(ask.recorded()[0].title, "");
    // Cancelling must not leave the folder behind. The save never creates missing folders itself.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    // The first retry still fails (recorded), the second one after the folder appeared succeeds.
    ask.clearRecorded();
    // The first box leaves the folder missing, so that Retry fails again. The second box creates
    // it, so that Retry succeeds. Two boxes are recorded in all.
    int boxes = 0;
    ask.onRetryBox = [&] {
        if (++boxes == 2) std::filesystem::create_directory(missingFolder);
    };
    ask.answer(form::MsgBoxResult::Retry);
    ask.answer(form::MsgBoxResult::Retry);
    EXPECT_EQ(parts.SaveCustomPartsToDisk(), 1);
    EXPECT_EQ(ask.recorded().size(), 2u);
    // Even though the save ends with 1, the error record keeps the place of the failed retry.
    EXPECT_EQ(parts.errorRecord.msErrorFn, "CustomParts.retrySaveFile");
    EXPECT_NE(readFile(missingFolder + "/CustomDevices.Xml").find("<PartNumber>CUST-1</PartNumber>"),
              std::string::npos);
}

TEST_F(CustomDevicesFile, ReadOnlyFileIsRefusedAndKeptWhole) {
    addCustom("CUST-1");
    writeFile(xmlPath, "old contents");
    ::chmod(xmlPath.c_str(), 0444);
    dialogs.answer(form::MsgBoxResult::Cancel);
    EXPECT_EQ(exportFile(), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_NE(dialogs.recorded()[0].text.find("Permission denied"), std::string::npos);
    // A refused write must leave the old contents byte for byte.
    EXPECT_EQ(readFile(xmlPath), "old contents");
    // No temporary file is left beside it.
    int files = 0;
    // Counts every entry whose name starts with "CustomDevices". Only the file itself may match.
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().filename().string().rfind("CustomDevices", 0) == 0) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(CustomDevicesFile, UnreadableDatabaseReportsComposingAndLeavesTheFile) {
    writeFile(xmlPath, "old contents");
    CustomParts parts(dialogs, xmlPath);
    // Connecting to a file that does not exist fails with -1 and one box placed in ConnectToDb.
    EXPECT_EQ(parts.ConnectToDb(folder.file("missing.db")), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_NE(dialogs.recorded()[0].text.find("in CustomParts.ConnectToDb"), std::string::npos);
    // Without a connection the save fails while building the XML, shows a second box and leaves
    // the file untouched.
    EXPECT_EQ(parts.SaveCustomPartsToDisk(), -1);
    ASSERT_EQ(dialogs.recorded().size(), 2u);
    EXPECT_NE(dialogs.recorded()[1].text.find("in CustomParts.genXmlForDevices"), std::string::npos);
    EXPECT_EQ(readFile(xmlPath), "old contents");

    std::int32_t count = 5;
    writeFile(xmlPath, fileOf(deviceBlock("X")));
    // The load also fails without a connection. It resets count from 5 to 0, and its box names the
    // database-writing step.
    EXPECT_EQ(parts.LoadCustomDevicesFromDiskIntoDatabase(count), -1);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(dialogs.recorded().size(), 3u);
    EXPECT_NE(dialogs.recorded()[2].text.find("in CustomParts.writeCustomDevicesToDatabase"),
              std::string::npos);
}

// The export after a save reads the database the program has open. When the file at its path is another
// library now, or none, it writes nothing: one message says so, and the file keeps the user's parts.
TEST_F(CustomDevicesFile, TheExportReadsTheOpenDatabaseAndRefusesOneReplacedOrRemoved) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "replaced");
        TempFolder f;
        const std::string path = testing::copySampleDatabase(f);
        {
            Database writer = Database::open(path, OpenMode::ReadWrite);
            testing::addDevice(writer, "CUSTX", "Amp", true, false, 5, 50, true);
        }
        const std::string xml = f.file(CustomDevicesFileName);
        PartsDatabase parts(dialogs);
        parts.ConnectionString = path;
        ASSERT_EQ(parts.connectToPartsDb(), 1);
        // While the open database is still the file at its path, the export lists the custom part
        // as usual.
        ASSERT_EQ(exportCustomDevicesFile(dialogs, parts, xml), 1);
        const std::string listed = readFile(xml);
        ASSERT_NE(listed.find("<PartNumber>CUSTX</PartNumber>"), std::string::npos);

        testing::removeOrReplaceDatabaseFile(f, path, removed);
        dialogs.clearRecorded();
        // Once the file is removed or replaced, the export refuses with -1. Its single box uses
        // the shared replaced-database message, and the earlier file stays byte for byte.
        EXPECT_EQ(exportCustomDevicesFile(dialogs, parts, xml), -1);
        ASSERT_EQ(dialogs.recorded().size(), 1u);
        EXPECT_EQ(dialogs.recorded()[0].text, partsDatabaseReplacedMessage(path));
        EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
        EXPECT_EQ(readFile(xml), listed);
        dialogs.clearRecorded();
    }
    // Without an open database there is nothing to read: said once, and the file is left.
    writeFile(xmlPath, "old contents");
    // This parts database is never connected, so the export fails while building the XML and
    // leaves the file alone.
    PartsDatabase closed(dialogs);
    EXPECT_EQ(exportCustomDevicesFile(dialogs, closed, xmlPath), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_NE(dialogs.recorded()[0].text.find("in CustomParts.genXmlForDevices"), std::string::npos);
    EXPECT_EQ(readFile(xmlPath), "old contents");
}

class FirstActivationImport : public CustomDevicesFile {
protected:
    // The harness opens the same database copy and has its own dialogs, separate from the
    // fixture's.
    testing::DeviceLibHarness h{dbPath};
    void requestImport(bool on) {
        // Sets the request flag on every AppInfo row.
        db.execute("UPDATE AppInfo SET Flag_ImportCustomDevicesFromXml = ?", {on});
    }
    // Reads the flag from the first AppInfo row.
    bool flag() { return db.query("SELECT Flag_ImportCustomDevicesFromXml AS f FROM AppInfo").flag(0, "f"); }
};

TEST_F(FirstActivationImport, ImportsOnRequestClearsTheFlagAndCountsInTheMessage) {
    struct Case {
        int devices;
        std::string message;  // "" for none
    };
    // The message uses the singular for one device and the plural for more. An import of no
    // devices still clears the flag but shows no box.
    const Case cases[] = {
        {1,
         "1 Custom Device\nhas been imported into the application database\nfrom a previous version of "
         "Vantrel."},
        {3,
         "3 Custom Devices\nhave been imported into the application database\nfrom a previous version of "
         "Vantrel."},
        {0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devices);
        std::string blocks;
        // Part names restart at IMP-0 in each case. Each import replaces all custom rows, so the
        // count never adds up across cases.
        for (int i = 0; i < c.devices; ++i) blocks += deviceBlock("IMP-" + std::to_string(i));
        writeFile(xmlPath, fileOf(blocks));
        requestImport(true);
        h.dialogs.clearRecorded();
        const CustomDevicesImport r = importCustomDevicesIfRequested(h.parts, h.dialogs, xmlPath);
        EXPECT_TRUE(r.requested);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.count, c.devices);
        EXPECT_TRUE(r.flagCleared);
        EXPECT_FALSE(flag());
        // Custom rows after the import equal the devices in the file, so rows from the previous
        // case are gone.
        EXPECT_EQ(rowCount(db, "Devices WHERE CustomPart = 1"), c.devices);
        if (c.message.empty()) {
            EXPECT_TRUE(h.dialogs.recorded().empty());
        } else {
            ASSERT_EQ(h.dialogs.recorded().size(), 1u);
            EXPECT_EQ(h.dialogs.recorded()[0].text, c.message);
            EXPECT_EQ(h.dialogs.recorded()[0].icon, form::MsgBoxIcon::Information);
            EXPECT_EQ(h.dialogs.recorded()[0].title, "");
        }
    }
}

TEST_F(FirstActivationImport, NoRequestImportsNothingAndAFailedImportKeepsTheRequest) {
    addCustom("KEEP-1");
    writeFile(xmlPath, fileOf(deviceBlock("NEW-1")));
    // Without a request the file is not read, so KEEP-1 stays and NEW-1 is not added.
    requestImport(false);
    CustomDevicesImport r = importCustomDevicesIfRequested(h.parts, h.dialogs, xmlPath);
    EXPECT_FALSE(r.requested);
    EXPECT_EQ(rowCount(db, "Devices WHERE PartNumber = 'KEEP-1'"), 1);

    requestImport(true);
    std::filesystem::remove(xmlPath);
    // With a request but no file, the result is -1, the flag stays set for the next activation,
    // and no box is shown.
    r = importCustomDevicesIfRequested(h.parts, h.dialogs, xmlPath);
    EXPECT_TRUE(r.requested);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.count, 0);
    EXPECT_FALSE(r.flagCleared);
    EXPECT_TRUE(flag());
    EXPECT_EQ(rowCount(db, "Devices WHERE PartNumber = 'KEEP-1'"), 1);
    EXPECT_TRUE(h.dialogs.recorded().empty());

    // A file cut short: one message naming it, the custom parts stay and so does the request.
    writeFile(xmlPath, fileOf(deviceBlock("NEW-1") + deviceBlock("NEW-2")).substr(0, 700));
    h.dialogs.autoOk = true;
    r = importCustomDevicesIfRequested(h.parts, h.dialogs, xmlPath);
    EXPECT_EQ(r.status, -1);
    EXPECT_FALSE(r.flagCleared);
    EXPECT_TRUE(flag());
    EXPECT_EQ(rowCount(db, "Devices WHERE PartNumber = 'KEEP-1'"), 1);
    EXPECT_EQ(rowCount(db, "Devices WHERE PartNumber LIKE 'NEW-%'"), 0);
    ASSERT_EQ(h.dialogs.recorded().size(), 1u);
    // The one box for the incomplete file names its path.
    EXPECT_NE(h.dialogs.recorded()[0].text.find(xmlPath), std::string::npos);
}

TEST(CustomDevicesXmlText, ValuesEncodeAndDecodeOnlyWhatTheWriterWrites) {
    struct Case {
        std::string value;
        std::string encoded;
    };
    // The five markup characters become entities. CR, LF and NUL become numeric references, while
    // tab and valid UTF-8 stay as they are. An invalid byte is replaced, and an already-encoded
    // entity is encoded again.
    const Case cases[] = {
        {"plain", "plain"},
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
        {"cr\rlf\ntab\t", "cr&#13;lf&#10;tab\t"},
        {std::string("nul\0x", 5), "nul&#0;x"},
        {"Grüße", "Grüße"},
        {"bad\xFF"
         "byte",
         "bad\xEF\xBF\xBD"
         "byte"},
        {"&amp;", "&amp;amp;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(encodeXmlValue(c.value), c.encoded);
        // Replacing the invalid byte loses the original, so that case is only checked one way.
        if (c.value.find('\xFF') == std::string::npos) {
            EXPECT_EQ(decodeXmlValue(c.encoded), c.value);
        }
    }
    // Text written without any encoding reads as it stands.
    for (const char* legacy : {"A&B", "x < y", "&unknown;", "&#65;", "&#9;", "&", "&#"})
        EXPECT_EQ(decodeXmlValue(legacy), legacy);
    // Returns the content of the first matching element with its spaces kept. A missing closing
    // tag gives "", and a closing tag before the opening one throws RuntimeError.
    EXPECT_EQ(getXmlTagValue("<a> x </a><a>y</a>", "a"), " x ");
    EXPECT_EQ(getXmlTagValue("<a>x", "a"), "");
    EXPECT_THROW(getXmlTagValue("</a><a>", "a"), form::RuntimeError);
}

}  // namespace
}  // namespace vantrel::devicelib
