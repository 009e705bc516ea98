/*
 * Converts the text fields of an imported custom device into numbers and flags and inserts them as
 * Devices and DeviceSpec rows. customFieldNumber tries '.' and then ',' as the decimal separator;
 * customFieldFlag accepts True/False words on top of that. Each writeToDatabase runs its work
 * through runReported, which turns a failure into a status. CustomDevice inserts its own row first
 * and then its specifications in collection order, stopping at the first failure.
 */
#include "devicelib/customdevice.h"

#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {

namespace {

// Only spaces and tabs are stripped, at both ends; any other whitespace is kept.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Case folding covers ASCII A-Z only; every other byte is compared as it is.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

void throwSubscriptOutOfRange() {
    throw form::RuntimeError(form::errSubscriptOutOfRange);
}

double customFieldNumber(std::string_view text) {
    try {
        // Example: "1.5" reads as 1.5 on the first try; "1,5" fails with a type mismatch and is
        // retried with ',' to give 1.5.
        return core::parseNumber(text, '.');
    } catch (const form::RuntimeError& e) {
        // A file written where the decimal separator is a comma; no digit grouping is ever written.
        if (e.number() != form::errTypeMismatch) throw;
        return core::parseNumber(text, ',');
    }
}

bool customFieldFlag(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    // The words are checked before the number, so "true" gives true and "0" gives false, while
    // "-1" or "2" go through customFieldNumber and give true.
    if (equalsIgnoringCase(t, "True")) return true;
    if (equalsIgnoringCase(t, "False")) return false;
    return customFieldNumber(t) != 0;
}

std::int16_t CustomDeviceSpec::writeToDatabase(Database& io_DbConnection, form::Dialogs* dialogs) {
    return runReported(errorRecord, dialogs, "CustomDeviceSpec.writeToDatabase", [&] {
        // Every field is converted before execute is called, so a bad field fails before any row
        // of this spec is inserted.
        const DbParams values = {
            msDeviceID,
            customFieldNumber(msFrequency),
            customFieldNumber(msGain),
            customFieldNumber(msOIP3),
            customFieldNumber(msOP1dB),
            customFieldNumber(msNF),
            customFieldNumber(msGain_W),
            customFieldNumber(msOIP3_W),
            customFieldNumber(msOP1dB_W),
            customFieldNumber(msNF_W),
            customFieldFlag(msCustomSpec),
            customFieldFlag(msIsRxMode),
            customFieldNumber(msInputZ),
            customFieldNumber(msOutputZ),
        };
        io_DbConnection.execute(
            "INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, OIP3_W, OP1dB_W, "
            "NF_W, "
            "CustomSpec, isRxMode, InputZ, OutputZ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            values);
    });
}

std::int16_t CustomDevice::writeToDatabase(Database& io_DbConnection, form::Dialogs* dialogs) {
    const std::int16_t own = runReported(errorRecord, dialogs, "CustomDevice.writeToDatabase", [&] {
        const DbParams values = {
            msPartNumber,
            msDeviceType,
            customFieldNumber(msVoltage),
            customFieldNumber(msCurrent),
            customFieldNumber(msFreqLow),
            customFieldNumber(msFreqHigh),
            customFieldFlag(msCustomPart),
            customFieldFlag(msTxMode),
            customFieldFlag(msRxMode),
        };
        io_DbConnection.execute(
            "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, FreqLow, FreqHigh, CustomPart, "
            "TxMode, "
            "RxMode) VALUES (?,?,?,?,?,?,?,?,?)",
            values);
    });
    // When the Devices insert fails, every specification is skipped.
    if (own != StatusOk) return own;
    // Positions run from 1 to Count, as CustomCollection::Item requires.
    for (std::int32_t i = 1; i <= mcolDeviceSpec.Count(); ++i) {
        const std::int16_t status = mcolDeviceSpec.Item(i).writeToDatabase(io_DbConnection, dialogs);
        if (status != StatusOk) return status;
    }
    return StatusOk;
}

}  // namespace vantrel::devicelib
