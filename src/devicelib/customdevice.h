#pragma once
// The records of the custom devices file's import: one CustomDevice per device with its CustomDeviceSpec
// rows, every value held as the text read from the file and converted only when the record inserts itself
// into the parts database (inside the caller's transaction).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devicelib/database.h"
#include "devicelib/errorhelper.h"
#include "form/dialogs.h"

namespace vantrel::devicelib {

// A number field of the file: read with "." or, failing that, "," as the decimal separator (files carry no
// locale); blanks around allowed. Empty or not a number: RuntimeError 13; beyond a double: RuntimeError 6.
double customFieldNumber(std::string_view text);
// A flag field: "True"/"False" in any letter case, or a number (0 false, anything else true); otherwise
// RuntimeError 13.
bool customFieldFlag(std::string_view text);

// An ordered list that owns copies of what is added; positions count from 1.
template <class T>
class CustomCollection {
public:
    // Number of elements.
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    // The element at position 1..Count itself; RuntimeError 9 outside.
    T& Item(std::int32_t position);
    const T& Item(std::int32_t position) const;
    // Removes the element at position 1..Count; RuntimeError 9 outside.
    void Remove(std::int32_t position);
    // Removes every element.
    void Clear() { items_.clear(); }
    // Appends a copy of element (deep: nothing of the given object is kept) and returns the copy.
    T& Add(const T& element) {
        items_.push_back(element);
        return items_.back();
    }

private:
    std::size_t index(std::int32_t position) const;
    std::vector<T> items_;
};

// One DeviceSpec row as text, in the table's column order.
struct CustomDeviceSpec {
    std::string msDeviceID;    // text
    std::string msFrequency;   // number, MHz
    std::string msGain;        // number, dB
    std::string msOIP3;        // number, dBm
    std::string msOP1dB;       // number, dBm
    std::string msNF;          // number, dB
    std::string msGain_W;      // number, ratio
    std::string msOIP3_W;      // number, W
    std::string msOP1dB_W;     // number, W
    std::string msNF_W;        // number, ratio
    std::string msCustomSpec;  // flag
    std::string msIsRxMode;    // flag
    std::string msInputZ;      // number, ohm
    std::string msOutputZ;     // number, ohm
    ErrorHelper errorRecord;   // last failure of writeToDatabase

    // Converts the fields and inserts one DeviceSpec row: 1, or -1 after recording the failure under
    // "CustomDeviceSpec.writeToDatabase" and showing it (when dialogs is given). Undoes nothing itself.
    std::int16_t writeToDatabase(Database& io_DbConnection, form::Dialogs* dialogs);
};

using CustomDeviceSpec_Collection = CustomCollection<CustomDeviceSpec>;

// One Devices row as text, and its specification rows.
struct CustomDevice {
    std::string msPartNumber;  // text
    std::string msDeviceType;  // text
    std::string msVoltage;     // number, V
    std::string msCurrent;     // number, mA
    std::string msFreqLow;     // number, MHz
    std::string msFreqHigh;    // number, MHz
    std::string msCustomPart;  // flag
    std::string msTxMode;      // flag
    std::string msRxMode;      // flag
    CustomDeviceSpec_Collection mcolDeviceSpec;
    ErrorHelper errorRecord;  // last failure of writeToDatabase

    // Inserts the Devices row, then each specification in order; the first status other than 1 is returned
    // at once (a specification's failure has been recorded and shown by it). Own failures are recorded under
    // "CustomDevice.writeToDatabase", shown (when dialogs is given) and give -1. Undoes nothing itself.
    std::int16_t writeToDatabase(Database& io_DbConnection, form::Dialogs* dialogs);
};

using CustomDevice_Collection = CustomCollection<CustomDevice>;

// Throws RuntimeError 9 (subscript out of range).
[[noreturn]] void throwSubscriptOutOfRange();

template <class T>
std::size_t CustomCollection<T>::index(std::int32_t position) const {
    if (position < 1 || position > Count()) throwSubscriptOutOfRange();
    return static_cast<std::size_t>(position - 1);
}

template <class T>
T& CustomCollection<T>::Item(std::int32_t position) {
    return items_[index(position)];
}

template <class T>
const T& CustomCollection<T>::Item(std::int32_t position) const {
    return items_[index(position)];
}

template <class T>
void CustomCollection<T>::Remove(std::int32_t position) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index(position)));
}

}  // namespace vantrel::devicelib
