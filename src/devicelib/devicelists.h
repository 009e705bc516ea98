#pragma once
// The stages' device-type and part lists: each StageList and its combo box filled in step from the parts
// database for the current mode, and the device type of a part number.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chainstate.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/stagecomboflags.h"
#include "form/mainform.h"

namespace vantrel::devicelib {

// Fixed entries of the lists (compared exactly).
inline constexpr const char* NoDeviceType = "Device";
inline constexpr const char* NoPartNumber = "PartNumber";
inline constexpr const char* TempPartName = "Temp Part";

// SQL condition of the current mode on a table with TxMode/RxMode columns: "Tx" -> TxMode, "Rx" -> RxMode,
// any other mode -> "" (no filter). column prefix e.g. "Devices.".
std::string modeCondition(const core::ChainState& chain, const std::string& prefix = "");

// The list order of the part numbers names[first..] with their DeviceKeys keys[0..] (ORDER BY PartNumber
// COLLATE NOCASE, PartNumber, DeviceKey), for texts without a zero byte: the places of the rows (counted from
// first), first to last.
std::vector<std::uint32_t> partListOrder(const std::vector<std::string>& names, std::size_t first,
                                         const std::vector<std::int64_t>& keys);

class DeviceLists {
public:
    DeviceLists(PartsDatabase& parts, core::ChainState& chain, form::MainForm& form, StageComboFlags& flags)
        : parts_(parts), chain_(chain), form_(form), flags_(flags) {}

    // Every stage's type list and combo := the device types of the mode in list order, entry 0 selected,
    // DeviceType "Device". No type in the mode: lists and combos keep what they had. ComboEventsEnabled is
    // false while it works and true afterwards, also after a failure.
    void loadDeviceTypeLists();

    // Appends the mode's custom device types that a stage's type list does not hold yet to every stage's list
    // and combo (selection unchanged). Always true; ComboEventsEnabled as for loadDeviceTypeLists.
    bool addCustomDeviceTypesToLists();

    // Every stage's part list and combo := "PartNumber", "Temp Part" and the part numbers of the mode,
    // entry 0 selected, PartNumber "PartNumber". True when at least one part was listed.
    bool loadPartNumberLists();

    // One stage's part list and combo for a device type: "Temp Part" -> the Temp Part list; "Device" -> all
    // parts of the mode; another type -> its parts of the mode. PartNumber := "PartNumber"; entry 0 selected
    // when a part was listed. Always true. ComboEventsEnabled is not touched.
    bool loadStagePartList(const std::string& deviceType, int stage);

    // The stage's part list and combo := "PartNumber", "Temp Part" with no selection; PartNumber "Temp Part".
    bool setStageTempPartList(int stage);

    // Device type of the part number among the parts of the mode (first by key), "" when there is none.
    std::string getPartDeviceType(const std::string& partNumber);

    // Reads the parts of a mode ("Tx" or "Rx") ahead, as the part lists of that mode will need them, so that
    // the first switch to it costs no more than a later one; kept like the lists below. Nothing for another
    // mode.
    void readPartsAhead(const std::string& txRxMode);
    // True when the parts of the mode ("Tx" or "Rx") are kept: the next list of the mode needs no read, unless
    // the database changed meanwhile.
    bool partsKeptFor(const std::string& txRxMode) const;

    // The part lists are read from the database once and kept, shared by the stages that show them, for as
    // long as the database is unchanged: each list asks the database whether another connection changed it
    // (one small query), and is read again after any write of this connection. While a ReadListsOnce
    // lives the database is asked only once: a command that loads every stage's list, such as opening a
    // file or switching the mode, shows what the database held when the command began, apart from what the
    // command itself writes.
    class ReadListsOnce {
    public:
        explicit ReadListsOnce(DeviceLists& lists) : lists_(lists) { ++lists_.readOnceDepth_; }
        ~ReadListsOnce() {
            if (--lists_.readOnceDepth_ == 0) lists_.checkedInCommand_ = false;
        }
        ReadListsOnce(const ReadListsOnce&) = delete;
        ReadListsOnce& operator=(const ReadListsOnce&) = delete;

    private:
        DeviceLists& lists_;
    };

private:
    using PartItems = std::shared_ptr<const form::ComboBox::ItemList>;
    // The parts of one mode in list order and the lists made of them.
    struct ModeParts {
        std::vector<std::int64_t> keys;  // DeviceKey of each part, in list order
        PartItems all;                   // "PartNumber", "Temp Part" and every part of the mode, in list order
        // The device type of each part, in list order, as an index into typeNames; empty when the types were
        // not read with the parts (then a type's parts are asked of the database).
        std::vector<std::uint32_t> types;
        std::vector<std::string> typeNames;
        std::map<std::string, PartItems> byType;
    };
    // The mode's parts in list order, read from the database.
    ModeParts readModeParts(const std::string& mode);
    int stageCount() const;
    // The mode's parts, read when the database changed since they were read.
    ModeParts& modeParts(const std::string& mode);
    // "PartNumber", "Temp Part" and the parts of the mode (those of the device type, when one is given).
    PartItems partItems(const std::string& mode, const std::optional<std::string>& deviceType = std::nullopt);
    void setPartList(int stage, const PartItems& items);
    int readOnceDepth_ = 0;
    bool checkedInCommand_ = false;
    DbChangeStamp readAt_;
    std::map<std::string, ModeParts> modes_;  // by mode condition

    PartsDatabase& parts_;
    core::ChainState& chain_;
    form::MainForm& form_;
    StageComboFlags& flags_;
};

}  // namespace vantrel::devicelib
