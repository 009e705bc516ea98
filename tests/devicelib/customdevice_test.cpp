// Custom device records: field conversions, inserting a device with its specifications, the collections.
#include "devicelib/customdevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fixtures.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {
namespace {

using testing::TempFolder;

// customFieldNumber takes a '.' or ',' decimal separator and ignores surrounding spaces. Text that
// is not one plain number, such as "", "abc", "inf" or a grouped "1.000,5", raises error 13, and a
// value beyond double range raises 6.
TEST(CustomFieldConversion, NumbersReadWithEitherSeparatorAndFlagsByWordOrNumber) {
    struct NumberCase {
        const char* text;
        // An empty value means the text must throw, and error holds the number it must throw with.
        std::optional<double> value;  // nullopt: error
        int error = 0;
    };
    const NumberCase numbers[] = {
        {"3.3", 3.3},
        {"3,3", 3.3},
        {" 12.5 ", 12.5},
        {"-0.25", -0.25},
        {"1E+15", 1e15},
        {"4.14E-21", 4.14e-21},
        {"50", 50},
        {"", std::nullopt, 13},
        {"abc", std::nullopt, 13},
        {"1.000,5", std::nullopt, 13},
        {"1e999", std::nullopt, 6},
        {"inf", std::nullopt, 13},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        if (c.value) {
            EXPECT_EQ(customFieldNumber(c.text), *c.value);
        } else {
            try {
                customFieldNumber(c.text);
                // This line is reached only when no exception came; any exception other than
                // form::RuntimeError fails the test through gtest itself.
                ADD_FAILURE() << "no error";
            } catch (const form::RuntimeError& e) {
                EXPECT_EQ(e.number(), c.error);
            }
        }
    }
    struct FlagCase {
        const char* text;
        std::optional<bool> value;
    };
    // customFieldFlag takes True or False in any case, or a number. 0 is false and any other
    // number, such as -1 or 2.5, is true; other words and empty text throw.
    const FlagCase flags[] = {
        {"True", true}, {"true", true}, {"FALSE", false},      {"False", false},   {"0", false},
        {"-1", true},   {"2.5", true},  {"yes", std::nullopt}, {"", std::nullopt}, {"Truee", std::nullopt},
    };
    for (const auto& c : flags) {
        SCOPED_TRACE(c.text);
        if (c.value)
            EXPECT_EQ(customFieldFlag(c.text), *c.value);
        else
            EXPECT_THROW(customFieldFlag(c.text), form::RuntimeError);
    }
}

// The _W texts are the linear values of the decibel figures. Gain 10^(10/10) = 10, the two power
// points 10^((30-30)/10) = 1 and 10^((20-30)/10) = 0.1, and noise figure 10^(3/10) ≈ 1.995.
CustomDeviceSpec specAt(const std::string& part, const std::string& frequency) {
    CustomDeviceSpec s;
    s.msDeviceID = part;
    s.msFrequency = frequency;
    s.msGain = "10";
    s.msOIP3 = "30";
    s.msOP1dB = "20";
    s.msNF = "3";
    s.msGain_W = "10";
    s.msOIP3_W = "1";
    s.msOP1dB_W = ".1";
    s.msNF_W = "1.99526231496888";
    s.msCustomSpec = "True";
    s.msIsRxMode = "False";
    // This is a non-whole impedance, checked after a write to show it is stored unrounded.
    s.msInputZ = "12.5";
    s.msOutputZ = "50";
    return s;
}

// The device's flags come in mixed case, "true" and "True", which customFieldFlag reads alike.
CustomDevice device(const std::string& part) {
    CustomDevice d;
    d.msPartNumber = part;
    d.msDeviceType = "Amp";
    d.msVoltage = "3.3";
    d.msCurrent = "12.5";
    d.msFreqLow = "0";
    d.msFreqHigh = "0";
    d.msCustomPart = "true";
    d.msTxMode = "True";
    d.msRxMode = "False";
    return d;
}

// Each test gets a new schema-only database in its own temporary folder, plus scripted dialogs
// that record every message instead of showing it.
class CustomDeviceWrite : public ::testing::Test {
protected:
    TempFolder folder;
    Database db = testing::createSchemaDatabase(folder.file("parts.db"));
    testing::ScriptedDialogs dialogs;
    std::int64_t count(const char* table) {
        return db.query(std::string("SELECT count(*) AS n FROM ") + table).whole(0, "n");
    }
};

TEST_F(CustomDeviceWrite, DeviceWithoutSpecificationsInsertsOneRowWithItsValuesUnchanged) {
    CustomDevice d = device("DEMO-AMP-05'B");
    // writeToDatabase answers 1 on success; with no specifications it adds only the Devices row.
    EXPECT_EQ(d.writeToDatabase(db, &dialogs), 1);
    const ResultSet rs = db.query("SELECT * FROM Devices");
    ASSERT_EQ(rs.size(), 1u);
    // The apostrophe in the part number must come back unchanged.
    EXPECT_EQ(rs.text(0, "PartNumber"), "DEMO-AMP-05'B");
    EXPECT_EQ(rs.number(0, "Voltage"), 3.3);
    // A supply current of a fraction of a milliampere is kept as it is, not rounded to a whole number.
    EXPECT_EQ(rs.number(0, "Current"), 12.5);
    EXPECT_TRUE(rs.flag(0, "CustomPart"));
    EXPECT_TRUE(rs.flag(0, "TxMode"));
    EXPECT_FALSE(rs.flag(0, "RxMode"));
    EXPECT_EQ(count("DeviceSpec"), 0);
    EXPECT_TRUE(dialogs.recorded().empty());
}

TEST_F(CustomDeviceWrite, FailingSecondSpecificationStopsWithOneMessageAndLeavesEarlierRowsToTheCaller) {
    CustomDevice d = device("CUST-1");
    // The second specification's empty frequency fails with error 13. The Devices row and the
    // first DeviceSpec row stay written, and the third specification is never tried.
    d.mcolDeviceSpec.Add(specAt("CUST-1", "100"));
    d.mcolDeviceSpec.Add(specAt("CUST-1", ""));
    d.mcolDeviceSpec.Add(specAt("CUST-1", "300"));
    EXPECT_EQ(d.writeToDatabase(db, &dialogs), -1);
    EXPECT_EQ(count("Devices"), 1);
    EXPECT_EQ(count("DeviceSpec"), 1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text, "Error 13, Type mismatch\n\nin CustomDeviceSpec.writeToDatabase");
    // Item positions count from 1, so Item(2) is the failing specification. The error is recorded
    // there, while the device's own number stays 0.
    EXPECT_EQ(d.mcolDeviceSpec.Item(2).errorRecord.msErrorFn, "CustomDeviceSpec.writeToDatabase");
    EXPECT_EQ(d.errorRecord.mnErrorNum, 0);
    EXPECT_EQ(db.query("SELECT InputZ FROM DeviceSpec").number(0, "InputZ"), 12.5);
}

TEST_F(CustomDeviceWrite, BadDeviceFieldIsReportedByTheDeviceAndWritesNothing) {
    // Through a pointer to member, each pass spoils a different device field on a fresh device: a
    // number, a flag and a frequency.
    for (auto field : {&CustomDevice::msVoltage, &CustomDevice::msCustomPart, &CustomDevice::msFreqHigh}) {
        dialogs.clearRecorded();
        CustomDevice d = device("CUST-2");
        d.*field = "x";
        d.mcolDeviceSpec.Add(specAt("CUST-2", "100"));
        EXPECT_EQ(d.writeToDatabase(db, &dialogs), -1);
        ASSERT_EQ(dialogs.recorded().size(), 1u);
        EXPECT_EQ(dialogs.recorded()[0].text, "Error 13, Type mismatch\n\nin CustomDevice.writeToDatabase");
        // A failure in the device's own fields sets its error number to -1, unlike a failing
        // specification.
        EXPECT_EQ(d.errorRecord.mnErrorNum, -1);
    }
    // Device fields are converted before any row is written, so none of the three passes left a
    // row.
    EXPECT_EQ(count("Devices"), 0);
    EXPECT_EQ(count("DeviceSpec"), 0);
}

TEST(CustomCollections, AddCopiesDeeplyAndPositionsCountFromOne) {
    CustomDevice source = device("A");
    source.mcolDeviceSpec.Add(specAt("A", "100"));
    source.mcolDeviceSpec.Add(specAt("A", "200"));
    CustomDevice_Collection devices;
    // Add stores a deep copy, specifications included, and returns a reference to it. Later
    // changes to source, even clearing its specifications, leave the copy as it was.
    CustomDevice& copy = devices.Add(source);
    source.mcolDeviceSpec.Item(1).msFrequency = "999";
    source.mcolDeviceSpec.Clear();
    source.msPartNumber = "B";
    EXPECT_EQ(source.mcolDeviceSpec.Count(), 0);
    ASSERT_EQ(copy.mcolDeviceSpec.Count(), 2);
    EXPECT_EQ(copy.mcolDeviceSpec.Item(1).msFrequency, "100");
    EXPECT_EQ(copy.mcolDeviceSpec.Item(2).msFrequency, "200");
    EXPECT_EQ(devices.Item(1).msPartNumber, "A");

    // Valid positions run from 1 to Count, here only 1; zero, past the end and negative positions
    // all raise error 9.
    for (std::int32_t bad : {0, 2, -1}) {
        try {
            devices.Item(bad);
            ADD_FAILURE() << bad;
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    EXPECT_THROW(devices.Remove(2), form::RuntimeError);
    devices.Add(device("C"));
    // Removing position 1 moves C down to position 1.
    devices.Remove(1);
    EXPECT_EQ(devices.Item(1).msPartNumber, "C");
    devices.Clear();
    EXPECT_EQ(devices.Count(), 0);
    // Clearing an empty collection is allowed and leaves it empty.
    devices.Clear();
    EXPECT_EQ(devices.Count(), 0);
}

}  // namespace
}  // namespace vantrel::devicelib
