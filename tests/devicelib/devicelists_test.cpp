// The stages' device-type and part lists against the sample database and small fixtures.
#include "devicelib/devicelists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <memory>
#include <vector>

#include "core/stagedisplay.h"
#include "fixtures.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {
namespace {

using testing::DeviceLibHarness;
using testing::TempFolder;
using Strings = std::vector<std::string>;

const Strings TxTypes = {"Device",    "Temp Part",  "Amp",        "Atten",        "BPF",       "HPF",
                         "LPF",       "IF SAW",     "RF SAW Tx",  "Match",        "Balun 1:1", "Balun 1:2",
                         "Balun 1:4", "Balun 1:9",  "Balun 2:1",  "Balun 4:1",    "Balun 9:1", "Switch",
                         "DGA/DSA",   "VGA/VVA",    "Mixer (Tx)", "MixerPll(Tx)", "IQ-Mod",    "IQ-ModPLL",
                         "DAC",       "Dual DAC",   "Rload"};
const Strings RxTypes = {"Device",       "Temp Part",  "Amp",          "Atten",     "BPF",         "HPF",
                         "LPF",          "IF SAW",     "RF SAW Rx",    "Match",     "Balun 1:1",   "Balun 1:2",
                         "Balun 1:4",    "Balun 1:9",  "Balun 2:1",    "Balun 4:1", "Balun 9:1",   "Switch",
                         "DGA/DSA",      "VGA/VVA",    "Mixer (Rx)",   "MixerPll(Rx)", "IQ-Dmod",  "IQ-DModPll",
                         "ADC",          "Dual ADC",   "Dual IF Rcvr", "IF Rcvr",   "Quad IF Rcvr", "Rload"};

Strings items(const core::StageList& list) {
    EXPECT_EQ(static_cast<std::size_t>(list.Count), list.Items.size());
    return list.Items;
}

// Every stage's list and combo hold the same entries, and the combo is at position index.
void expectInStep(const DeviceLibHarness& h, bool types, const Strings& expected, int index) {
    for (int i = 0; i < h.chain.MaxStages; ++i) {
        SCOPED_TRACE("stage " + std::to_string(i));
        const auto& list = types ? h.chain.StageDeviceTypeLists[i] : h.chain.StagePartLists[i];
        const auto& combo = types ? h.form.Combo_devType(i) : h.form.Combo_part(i);
        EXPECT_EQ(items(list), expected);
        EXPECT_EQ(combo.items(), expected);
        EXPECT_EQ(combo.listIndex(), index);
    }
}

class SampleLists : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = testing::copySampleDatabase(folder);
    std::unique_ptr<DeviceLibHarness> h;
    void open(const std::string& mode) { h = std::make_unique<DeviceLibHarness>(path, mode); }
};

TEST_F(SampleLists, TypeListsHoldTheModesTypesInOrderWithCombosSilenced) {
    for (const auto& [mode, expected] : {std::pair{"Tx", TxTypes}, std::pair{"Rx", RxTypes}}) {
        SCOPED_TRACE(mode);
        open(mode);
        std::vector<bool> flagDuringClick;
        h->form.Combo_devType(3).onClick = [&] { flagDuringClick.push_back(h->flags.ComboEventsEnabled); };
        h->chain.StageDevices[3].DeviceType = "Amp";
        h->lists.loadDeviceTypeLists();
        expectInStep(*h, true, expected, 0);
        for (int i = 0; i < h->chain.MaxStages; ++i) EXPECT_EQ(h->chain.StageDevices[i].DeviceType, "Device");
        EXPECT_EQ(flagDuringClick, std::vector<bool>{false});
        EXPECT_TRUE(h->flags.ComboEventsEnabled);
    }
}

TEST_F(SampleLists, PartListsHoldThePlaceholdersAndTheModesParts) {
    open("Rx");
    h->chain.StageDevices[0].PartNumber = "DEMO-LNA-01";
    EXPECT_TRUE(h->lists.loadPartNumberLists());
    const Strings& parts = h->chain.StagePartLists[0].Items;
    ASSERT_GE(parts.size(), 30u);
    EXPECT_EQ(Strings(parts.begin(), parts.begin() + 4), (Strings{"PartNumber", "Temp Part", "DEMO-ADC-01", "DEMO-ADC-02"}));
    EXPECT_TRUE(std::is_sorted(parts.begin() + 2, parts.end()));
    for (const char* txOnly : {"DEMO-PA-01", "DEMO-SAW-02", "DEMO-DAC-01", "DEMO-IQM-01"})
        EXPECT_EQ(std::count(parts.begin(), parts.end(), txOnly), 0) << txOnly;
    for (const char* rx : {"DEMO-LNA-02", "DEMO-MIX-01", "DEMO-AMP-05'B", "DEMO-IFR-03"})
        EXPECT_EQ(std::count(parts.begin(), parts.end(), rx), 1) << rx;
    expectInStep(*h, false, parts, 0);
    for (int i = 0; i < h->chain.MaxStages; ++i) EXPECT_EQ(h->chain.StageDevices[i].PartNumber, "PartNumber");
}

TEST_F(SampleLists, StagePartListByTypeAndMode) {
    struct Case {
        const char* mode;
        std::string type;
        Strings parts;  // after the two placeholders
    };
    const Case cases[] = {
        {"Tx", "Amp", {"DEMO-AMP-01", "DEMO-AMP-02", "DEMO-AMP-03", "DEMO-AMP-05'B", "DEMO-DRV-01", "DEMO-DRV-11",
                       "DEMO-DRV-12", "DEMO-DRV-13", "DEMO-GB-11", "DEMO-GB-12", "DEMO-GB-13", "DEMO-GB-14",
                       "DEMO-GB-15", "DEMO-GB-16", "DEMO-IFA-11", "DEMO-IFA-12", "DEMO-IFA-13", "DEMO-LNA-01",
                       "DEMO-LNA-11", "DEMO-LNA-13", "DEMO-LNA-16", "DEMO-PA-01", "DEMO-PA-11", "DEMO-PA-12",
                       "DEMO-PA-13", "DEMO-PA-14"}},
        // A transmit-only part is not offered in receive mode, neither under its type nor under "Device".
        {"Rx", "Amp", {"DEMO-AMP-01", "DEMO-AMP-02", "DEMO-AMP-03", "DEMO-AMP-05'B", "DEMO-DRV-01", "DEMO-DRV-13",
                       "DEMO-GB-11", "DEMO-GB-12", "DEMO-GB-13", "DEMO-GB-14", "DEMO-GB-15", "DEMO-GB-16",
                       "DEMO-IFA-11", "DEMO-IFA-12", "DEMO-IFA-13", "DEMO-LNA-01", "DEMO-LNA-02", "DEMO-LNA-11",
                       "DEMO-LNA-12", "DEMO-LNA-13", "DEMO-LNA-14", "DEMO-LNA-15", "DEMO-LNA-16"}},
        // A part stored on both sides is listed under the side of the mode; a receive-only mixer is not.
        {"Tx", "Mixer (Tx)", {"DEMO-MIX-01", "DEMO-MIX-11", "DEMO-MIX-12", "DEMO-MIX-13", "DEMO-MIX-14", "DEMO-MIX-15"}},
        {"Rx", "Mixer (Rx)", {"DEMO-MIX-01", "DEMO-MIX-11", "DEMO-MIX-12", "DEMO-MIX-13", "DEMO-MIX-14", "DEMO-MIX-15",
                              "DEMO-MIX-16"}},
        {"Rx", "Mixer (Tx)", {}},
        {"Tx", "Balun 4:1", {"DEMO-BAL-41", "DEMO-BAL-41-02"}},
        {"Tx", "Quad IF Rcvr", {}},
        {"Tx", "amp", {}},  // exact, case-sensitive
        {"Tx", "Amp' OR '1'='1", {}},
        {"Tx", "Amp; DELETE FROM Devices", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.type);
        open(c.mode);
        h->chain.StageDevices[5].PartNumber = "DEMO-LNA-01";
        h->form.Combo_part(5).addItem("stale");
        EXPECT_TRUE(h->lists.loadStagePartList(c.type, 5));
        Strings expected{"PartNumber", "Temp Part"};
        expected.insert(expected.end(), c.parts.begin(), c.parts.end());
        EXPECT_EQ(items(h->chain.StagePartLists[5]), expected);
        EXPECT_EQ(h->form.Combo_part(5).items(), expected);
        EXPECT_EQ(h->form.Combo_part(5).listIndex(), c.parts.empty() ? -1 : 0);
        EXPECT_EQ(h->chain.StageDevices[5].PartNumber, "PartNumber");
        EXPECT_TRUE(h->chain.StagePartLists[4].Items.empty());  // other stages untouched
    }
    open("Rx");
    h->lists.loadStagePartList("Device", 0);
    const Strings& all = h->chain.StagePartLists[0].Items;
    EXPECT_EQ(std::count(all.begin(), all.end(), "DEMO-PA-01"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "DEMO-LNA-02"), 1);
}

TEST_F(SampleLists, TempPartListNeedsNoQuery) {
    open("Tx");
    h->parts.runCommand("DROP TABLE Devices");
    h->form.Combo_part(2).addItem("DEMO-LNA-01");
    h->form.Combo_part(2).setListIndex(0);
    EXPECT_TRUE(h->lists.loadStagePartList("Temp Part", 2));
    EXPECT_EQ(items(h->chain.StagePartLists[2]), (Strings{"PartNumber", "Temp Part"}));
    EXPECT_EQ(h->form.Combo_part(2).items(), (Strings{"PartNumber", "Temp Part"}));
    EXPECT_EQ(h->form.Combo_part(2).listIndex(), -1);
    EXPECT_EQ(h->chain.StageDevices[2].PartNumber, "Temp Part");
    // Any other type needs the table, and its failure reaches the caller with the lists as they were.
    EXPECT_THROW(h->lists.loadStagePartList("Amp", 2), DbError);
    EXPECT_EQ(h->form.Combo_part(2).items(), (Strings{"PartNumber", "Temp Part"}));
    EXPECT_THROW(h->lists.loadStagePartList("Amp", 20), form::RuntimeError);
}

TEST_F(SampleLists, DeviceTypeOfAPartInTheMode) {
    struct Case {
        const char* mode;
        std::string part;
        std::string type;
    };
    const Case cases[] = {
        {"Tx", "DEMO-MIX-01", "Mixer (Tx)"},
        {"Rx", "DEMO-MIX-01", "Mixer (Rx)"},
        {"Tx", "DEMO-PA-01", "Amp"},
        {"Rx", "DEMO-PA-01", ""},
        {"Rx", "DEMO-AMP-05'B", "Amp"},
        {"Tx", "DEMO-BAL-19", "Balun 1:9"},
        {"Tx", "demo-pa-01", ""},
        {"Tx", "DEMO-PA-01 ", ""},
        {"Tx", "'; DROP TABLE Devices; --", ""},
        {"Tx", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " / " + c.part);
        open(c.mode);
        EXPECT_EQ(h->lists.getPartDeviceType(c.part), c.type);
    }
    EXPECT_EQ(h->lists.getPartDeviceType("DEMO-PA-01"), "Amp");  // the table survived
}

class FixtureLists : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("f.db");
    Database db = testing::createSchemaDatabase(path);
};

TEST_F(FixtureLists, EqualOrdersAreListedByNameThenExactlyThenByKey) {
    testing::addType(db, "beta", 5, true, true);
    testing::addType(db, "Temp Part", 1, true, true);
    testing::addType(db, "alpha", 5, true, true);
    testing::addType(db, "Beta", 5, true, true);
    testing::addType(db, "Zulu", 3, true, true);
    testing::addType(db, "Device", 0, true, true);
    DeviceLibHarness h(path, "Tx");
    h.lists.loadDeviceTypeLists();
    expectInStep(h, true, {"Device", "Temp Part", "Zulu", "alpha", "Beta", "beta"}, 0);
}

TEST_F(FixtureLists, NothingInTheModeKeepsTheListsAndEndsWithEventsEnabled) {
    testing::addType(db, "Device", 0, true, false);
    testing::addType(db, "Temp Part", 1, true, false);
    DeviceLibHarness h(path, "Rx");
    h.chain.TxRxMode = "Tx";
    h.lists.loadDeviceTypeLists();
    h.chain.TxRxMode = "Rx";
    h.flags.ComboEventsEnabled = false;
    h.lists.loadDeviceTypeLists();
    expectInStep(h, true, {"Device", "Temp Part"}, 0);
    EXPECT_TRUE(h.flags.ComboEventsEnabled);

    // No part in the mode: the placeholders only, "PartNumber" selected, and false.
    EXPECT_FALSE(h.lists.loadPartNumberLists());
    expectInStep(h, false, {"PartNumber", "Temp Part"}, 0);

    // A failing query also ends with the flag set again.
    h.parts.runCommand("DROP TABLE DeviceTypes");
    EXPECT_THROW(h.lists.loadDeviceTypeLists(), DbError);
    EXPECT_TRUE(h.flags.ComboEventsEnabled);
    EXPECT_THROW(h.lists.addCustomDeviceTypesToLists(), DbError);
    EXPECT_TRUE(h.flags.ComboEventsEnabled);
    expectInStep(h, true, {"Device", "Temp Part"}, 0);
}

TEST_F(FixtureLists, AModeWithMoreThan32767PartsIsListedAndFoundWhole) {
    testing::addType(db, "Device", 0, true, true);
    testing::addType(db, "Amp", 10, true, true);
    db.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32999) "
               "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, CustomPart, TxMode, RxMode) "
               "SELECT printf('DEMO-BIG-%05d', i), 'Amp', 5, 50, 0, 1, 1 FROM n");
    DeviceLibHarness h(path, "Tx");
    h.lists.loadStagePartList("Amp", 3);
    const core::StageList& list = h.chain.StagePartLists[3];
    ASSERT_EQ(list.Items.size(), 33002u);
    EXPECT_EQ(list.Count, 33002);
    // Chain files and the stage editor select a part by its place in the list: past 32,767 too.
    EXPECT_EQ(core::findInStageList("DEMO-BIG-32999", list), 33001);
    EXPECT_EQ(h.form.Combo_part(3).listCount(), 33002);
}

// The lists are made from one sorted read of the mode's parts; each must be exactly what its own query
// would list, in its order: names equal but for case (ordered exactly, then by key), the same name twice,
// letters beyond ASCII (not folded), parts of one mode or both, type names that differ in case or spaces.
TEST_F(FixtureLists, EveryListIsWhatItsOwnQueryLists) {
    const struct {
        const char* part;
        const char* type;
        bool tx, rx;
    } rows[] = {
        {"demo-b", "Amp", true, true},     {"DEMO-B", "Amp", true, false},  {"Demo-b", "amp", true, true},
        {"DEMO-A", "Amp", false, true},    {"DEMO-B", "Amp", true, true},   {"DEMO-É1", "Amp", true, true},
        {"DEMO-é1", "Amp", true, true},    {"DEMO-E2", "Amp ", true, true}, {"DEMO_C", "Mixer (Tx)", true, false},
        {"DEMO-[C]", "Atten", true, true}, {"demo-a", "Atten", true, true}, {"DEMO-Z", "Amp", false, false},
        {"", "Amp", true, true},           {"DEMO-b", "Atten", false, true},
    };
    for (const auto& r : rows) testing::addDevice(db, r.part, r.type, r.tx, r.rx);
    for (const char* mode : {"Tx", "Rx"}) {
        DeviceLibHarness h(path, mode);
        const std::string column = std::string(mode) + "Mode";
        for (const std::string type : {"Device", "Amp", "amp", "Amp ", "Atten", "Mixer (Tx)", "Filter", ""}) {
            SCOPED_TRACE(std::string(mode) + " / '" + type + "'");
            const ResultSet rs =
                type == "Device"
                    ? db.query("SELECT PartNumber FROM Devices WHERE " + column +
                               " = 1 ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey")
                    : db.query("SELECT PartNumber FROM Devices WHERE DeviceType = ? AND " + column +
                                   " = 1 ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey",
                               {type});
            Strings expected{"PartNumber", "Temp Part"};
            for (std::size_t r = 0; r < rs.size(); ++r) expected.push_back(rs.text(r, "PartNumber"));
            h.lists.loadStagePartList(type, 4);
            EXPECT_EQ(items(h.chain.StagePartLists[4]), expected);
            EXPECT_EQ(h.form.Combo_part(4).items(), expected);
        }
    }
}

// The program puts the mode's parts in list order itself: on any database the lists must be exactly what
// "ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey" gives. Names made of the characters where the
// case-blind and the exact orders part: capitals and small letters, the signs between them in ASCII ('[',
// '_', '`'), digits, a space, letters beyond ASCII (not folded), names that are the start of others, the same
// name many times; stored in no order. In a UTF-16 database, with a zero byte in a part number, and with a
// part number or a type stored as a blob, SQLite's own order is kept.
TEST(PartListOrder, IsTheOrderOfTheListQueryOnTrickyNames) {
    const Strings alphabet = {"a", "A", "b", "B", "z", "Z", "_", "[", "`", "0", "9", " ", "-", "é", "É", "ÿ", "Ā", "Ω"};
    std::mt19937 rng(21);
    std::vector<std::string> names = {"DEMO-10", "DEMO-9", "DEMO-1", "demo-01", "DEMO-01", "Demo-1", "", "DEMO-É",
                                      "DEMO-é", "DEMO-E", "DEMO-e", "DEMO-_", "DEMO-[", "DEMO-`", "DEMO-a"};
    for (int k = 0; k < 3000; ++k) {
        std::string name = "DEMO-";
        const int length = static_cast<int>(rng() % 5);
        for (int c = 0; c < length; ++c) name += alphabet[rng() % alphabet.size()];
        names.push_back(name);
    }
    // Also stored mostly in list order, as a sorted catalogue with a few parts added later: runs in order,
    // merged.
    std::vector<std::string> mostlyInOrder = names;
    std::sort(mostlyInOrder.begin(), mostlyInOrder.end(), [](const std::string& a, const std::string& b) {
        std::string fa = a, fb = b;
        for (auto* f : {&fa, &fb})
            for (char& c : *f) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return fa < fb;
    });
    for (int k = 0; k < 40; ++k) std::swap(mostlyInOrder[rng() % names.size()], mostlyInOrder[rng() % names.size()]);
    const struct {
        const char* what;
        const char* encoding;
        bool zeroByte;
        const std::vector<std::string>& names;
        // Tables made without STRICT, with rows that hold blobs (which a text column keeps as they are): as
        // part numbers, or as a device type.
        const char* blobs = nullptr;
    } kinds[] = {{"UTF-8", "UTF-8", false, names},
                 {"UTF-8, mostly in order", "UTF-8", false, mostlyInOrder},
                 {"UTF-16", "UTF-16le", false, names},
                 {"a zero byte", "UTF-8", true, names},
                 {"part numbers stored as blobs", "UTF-8", false, names, "(X'39', 'Amp', 1, 1), (X'3130', 'Amp', 1, 0)"},
                 {"a device type stored as a blob", "UTF-8", false, names, "('DEMO-N', X'416D70', 1, 1)"}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        TempFolder folder;
        const std::string path = folder.file("order.db");
        Database db = Database::open(path, OpenMode::ReadWriteCreate);
        db.executeScript(std::string("PRAGMA encoding = '") + kind.encoding + "'");
        std::ifstream in(VANTREL_SCHEMA_SQL);
        std::ostringstream sql;
        sql << in.rdbuf();
        std::string schema = sql.str();
        if (kind.blobs)
            for (std::size_t at; (at = schema.find(") STRICT;")) != std::string::npos;) schema.replace(at, 9, ");");
        db.executeScript(schema);
        ASSERT_EQ(db.query("PRAGMA encoding").text(0, "encoding"), kind.encoding);
        Transaction t(db);
        for (std::size_t k = 0; k < kind.names.size(); ++k)
            db.execute("INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES (?,?,?,?)",
                       {kind.names[k], k % 3 ? "Amp" : "Atten", k % 4 != 0, k % 5 != 0});
        if (kind.zeroByte)
            db.execute("INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) "
                       "VALUES (CAST(X'44454D4F2D0061' AS TEXT), 'Amp', 1, 1), (CAST(X'44454D4F2D0042' AS TEXT), 'Amp', 1, 1)");
        if (kind.blobs)
            db.executeScript(std::string("INSERT INTO Devices (PartNumber, DeviceType, TxMode, RxMode) VALUES ") +
                             kind.blobs);
        t.commit();
        for (const char* mode : {"Tx", "Rx"}) {
            for (const std::string type : {"Device", "Amp"}) {
                SCOPED_TRACE(std::string(mode) + " / " + type);
                const std::string where = std::string(" WHERE ") + mode + "Mode = 1" +
                                          (type == "Device" ? "" : " AND DeviceType = 'Amp'");
                const ResultSet rs = db.query("SELECT PartNumber FROM Devices" + where +
                                              " ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey");
                Strings expected{"PartNumber", "Temp Part"};
                for (std::size_t r = 0; r < rs.size(); ++r) expected.push_back(rs.text(r, "PartNumber"));
                DeviceLibHarness h(path, mode);
                h.lists.loadStagePartList(type, 2);
                EXPECT_EQ(items(h.chain.StagePartLists[2]), expected);
            }
        }
    }
}

// The other mode's parts, read ahead while the program waits for the user, are what that mode's first lists
// show; a change of the database after the read (another program's commit or the program's own write) still
// shows in them.
TEST_F(FixtureLists, PartsReadAheadAreKeptUntilTheDatabaseChanges) {
    testing::addDevice(db, "DEMO-A", "Amp", true, true);
    testing::addDevice(db, "DEMO-B", "Amp", false, true);
    DeviceLibHarness h(path, "Tx");
    const auto partList = [&](const char* mode) {
        h.chain.TxRxMode = mode;
        h.lists.loadPartNumberLists();
        return Strings(h.chain.StagePartLists[0].Items.begin() + 2, h.chain.StagePartLists[0].Items.end());
    };
    EXPECT_EQ(partList("Tx"), (Strings{"DEMO-A"}));
    EXPECT_FALSE(h.lists.partsKeptFor("Rx"));
    h.lists.readPartsAhead("Rx");
    EXPECT_TRUE(h.lists.partsKeptFor("Rx"));
    EXPECT_TRUE(h.lists.partsKeptFor("Tx"));
    EXPECT_EQ(partList("Rx"), (Strings{"DEMO-A", "DEMO-B"}));

    h.chain.TxRxMode = "Tx";
    h.lists.readPartsAhead("Rx");
    testing::addDevice(db, "DEMO-C", "Amp", false, true);  // another connection
    EXPECT_EQ(partList("Rx"), (Strings{"DEMO-A", "DEMO-B", "DEMO-C"}));

    h.lists.readPartsAhead("Tx");
    h.parts.runCommand("DELETE FROM Devices WHERE PartNumber = 'DEMO-A'");  // the program's own
    EXPECT_EQ(partList("Tx"), Strings{});
    EXPECT_EQ(partList("Rx"), (Strings{"DEMO-B", "DEMO-C"}));

    // Only the two modes are read ahead.
    h.lists.readPartsAhead("");
    EXPECT_FALSE(h.lists.partsKeptFor(""));
}

// The lists are kept between commands and read again whenever the database changed: by another connection
// (another program), by the program's own connection, or not at all after a rolled back transaction.
TEST_F(FixtureLists, KeptListsAreReadAgainAfterEveryChangeOfTheDatabase) {
    testing::addDevice(db, "DEMO-A", "Amp", true, true);
    DeviceLibHarness h(path, "Tx");
    const auto ampList = [&] {
        h.lists.loadStagePartList("Amp", 0);
        return Strings(h.chain.StagePartLists[0].Items.begin() + 2, h.chain.StagePartLists[0].Items.end());
    };
    const auto allList = [&] {
        h.lists.loadStagePartList("Device", 1);
        return Strings(h.chain.StagePartLists[1].Items.begin() + 2, h.chain.StagePartLists[1].Items.end());
    };
    EXPECT_EQ(ampList(), (Strings{"DEMO-A"}));
    EXPECT_EQ(allList(), (Strings{"DEMO-A"}));

    testing::addDevice(db, "DEMO-B", "Amp", true, false);  // another connection
    EXPECT_EQ(ampList(), (Strings{"DEMO-A", "DEMO-B"}));
    testing::addDevice(db, "DEMO-0", "Atten", true, false);
    EXPECT_EQ(allList(), (Strings{"DEMO-0", "DEMO-A", "DEMO-B"}));

    h.parts.runCommand("UPDATE Devices SET TxMode = 0 WHERE PartNumber = 'DEMO-A'");  // the program's own
    EXPECT_EQ(ampList(), (Strings{"DEMO-B"}));
    EXPECT_EQ(allList(), (Strings{"DEMO-0", "DEMO-B"}));

    {
        Transaction t(h.parts.connection());
        h.parts.runCommand("DELETE FROM Devices WHERE PartNumber = 'DEMO-B'");
        EXPECT_EQ(ampList(), Strings{});
    }  // rolled back
    EXPECT_EQ(ampList(), (Strings{"DEMO-B"}));

    h.parts.runCommand("UPDATE Devices SET DeviceType = 'Atten' WHERE PartNumber = 'DEMO-B'");
    EXPECT_EQ(ampList(), Strings{});
    EXPECT_EQ(allList(), (Strings{"DEMO-0", "DEMO-B"}));

    // Within one command another program's change shows after the command; the command's own at once.
    {
        DeviceLists::ReadListsOnce once(h.lists);
        EXPECT_EQ(allList(), (Strings{"DEMO-0", "DEMO-B"}));
        testing::addDevice(db, "DEMO-C", "Amp", true, true);
        EXPECT_EQ(allList(), (Strings{"DEMO-0", "DEMO-B"}));
        h.parts.runCommand("DELETE FROM Devices WHERE PartNumber = 'DEMO-0'");
        EXPECT_EQ(allList(), (Strings{"DEMO-B", "DEMO-C"}));
    }
    testing::addDevice(db, "DEMO-D", "Amp", true, true);
    EXPECT_EQ(ampList(), (Strings{"DEMO-C", "DEMO-D"}));

    // Another database: its own lists.
    TempFolder other;
    const std::string otherPath = other.file("g.db");
    {
        Database g = testing::createSchemaDatabase(otherPath);
        testing::addDevice(g, "DEMO-G", "Amp", true, true);
    }
    h.parts.ConnectionString = otherPath;
    ASSERT_EQ(h.parts.connectToPartsDb(), 1);
    EXPECT_EQ(ampList(), (Strings{"DEMO-G"}));
}

TEST_F(FixtureLists, CustomTypesAreAppendedOnce) {
    testing::addType(db, "Device", 0, true, true);
    testing::addType(db, "Temp Part", 1, true, true);
    testing::addType(db, "Amp", 10, true, true);
    testing::addType(db, "My Filter", 2, true, false, true);
    testing::addType(db, "Rx Only", 2, false, true, true);
    DeviceLibHarness h(path, "Tx");
    h.lists.loadDeviceTypeLists();
    const Strings loaded{"Device", "Temp Part", "My Filter", "Amp"};
    expectInStep(h, true, loaded, 0);

    // The custom types of the mode are already listed: nothing is appended a second time.
    EXPECT_TRUE(h.lists.addCustomDeviceTypesToLists());
    expectInStep(h, true, loaded, 0);

    // A new custom type goes to the end of every stage's list and combo, once; the selection stays.
    testing::addType(db, "New Custom", 2, true, false, true);
    testing::addType(db, "Also New", 2, true, true, true);
    h.form.Combo_devType(7).setListIndex(3);
    EXPECT_TRUE(h.lists.addCustomDeviceTypesToLists());
    EXPECT_TRUE(h.lists.addCustomDeviceTypesToLists());
    Strings expected = loaded;
    expected.push_back("Also New");
    expected.push_back("New Custom");
    for (int i = 0; i < h.chain.MaxStages; ++i) {
        EXPECT_EQ(items(h.chain.StageDeviceTypeLists[i]), expected);
        EXPECT_EQ(h.form.Combo_devType(i).items(), expected);
        EXPECT_EQ(h.form.Combo_devType(i).listIndex(), i == 7 ? 3 : 0);
    }
    EXPECT_TRUE(h.flags.ComboEventsEnabled);
}

}  // namespace
}  // namespace vantrel::devicelib
