#include "devicelib/devicelists.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/stagedisplay.h"

namespace vantrel::devicelib {

namespace {

// Lists read case-insensitively, then exactly, then by key, so that their order never depends on storage.
constexpr const char* TypeOrder = " ORDER BY DevTypeOrder, DeviceType COLLATE NOCASE, DeviceType, DeviceTypeID";
constexpr const char* PartOrder = " ORDER BY PartNumber COLLATE NOCASE, PartNumber, DeviceKey";

std::string where(const std::string& condition) { return condition.empty() ? "" : " WHERE " + condition; }

std::vector<std::string> texts(const ResultSet& rs, const char* column) {
    std::vector<std::string> out;
    out.reserve(rs.size());
    for (std::size_t r = 0; r < rs.size(); ++r) out.push_back(rs.text(r, column));
    return out;
}

}  // namespace

std::string modeCondition(const core::ChainState& chain, const std::string& prefix) {
    if (chain.TxRxMode == "Tx") return prefix + "TxMode = 1";
    if (chain.TxRxMode == "Rx") return prefix + "RxMode = 1";
    return "";
}

int DeviceLists::stageCount() const {
    return std::min({static_cast<int>(chain_.MaxStages), form_.Combo_devType.count(),
                     static_cast<int>(chain_.StageDevices.size())});
}

void DeviceLists::loadDeviceTypeLists() {
    ComboEventsSilenced silenced(flags_, ComboEventsAfterwards::Enabled);
    const ResultSet rs =
        parts_.runQuery("SELECT DeviceType, DevTypeOrder FROM DeviceTypes" + where(modeCondition(chain_)) + TypeOrder);
    if (rs.empty()) return;
    std::vector<std::string> names = texts(rs, "DeviceType");
    // Every stage shows the same list: one list, shared by the combos and the stages' lists.
    form::ComboBox& first = form_.Combo_devType(0);
    first.setItems(std::move(names));
    const auto shared = first.sharedItems();
    core::StageList types;
    types.Items = shared;
    types.Count = static_cast<std::int32_t>(shared->size());
    for (int i = 0; i < stageCount(); ++i) {
        chain_.StageDeviceTypeLists[static_cast<std::size_t>(i)] = types;
        form::ComboBox& combo = form_.Combo_devType(i);
        if (i > 0) combo.setItems(shared);
        combo.setListIndex(0);
        chain_.StageDevices[static_cast<std::size_t>(i)].DeviceType = NoDeviceType;
    }
}

bool DeviceLists::addCustomDeviceTypesToLists() {
    ComboEventsSilenced silenced(flags_, ComboEventsAfterwards::Enabled);
    const std::string mode = chain_.TxRxMode == "Tx" ? "TxMode = 1" : "RxMode = 1";
    const ResultSet rs =
        parts_.runQuery("SELECT DeviceType, DevTypeOrder FROM DeviceTypes WHERE IsCustom = 1 AND " + mode + TypeOrder);
    const std::vector<std::string> names = texts(rs, "DeviceType");
    for (int i = 0; i < stageCount(); ++i) {
        core::StageList& list = chain_.StageDeviceTypeLists[static_cast<std::size_t>(i)];
        std::vector<std::string> added;
        for (const auto& name : names) {
            // A type the list already holds (loaded with the mode's types, or appended before) stays single.
            if (core::findInStageList(name, list) >= 0) continue;
            list.add(name);
            added.push_back(name);
        }
        form_.Combo_devType(i).addItems(added);
    }
    return true;
}

DeviceLists::ModeParts& DeviceLists::modeParts(const std::string& mode) {
    // Within a command, only this connection's own writes are looked for (no query).
    DbChangeStamp now = parts_.connection().changeStamp(!checkedInCommand_);
    if (checkedInCommand_) now.dataVersion = readAt_.dataVersion;
    if (!(now == readAt_)) {
        modes_.clear();
        readAt_ = now;
    }
    checkedInCommand_ = readOnceDepth_ > 0;
    if (const auto it = modes_.find(mode); it != modes_.end()) return it->second;
    // Sorted once here; a device type's list is the part of this one that has the type, in the same order.
    const ResultSet rs = parts_.runQuery("SELECT DeviceKey, PartNumber FROM Devices" + where(mode) + PartOrder);
    ModeParts read;
    read.keys.reserve(rs.size());
    read.numbers.reserve(rs.size());
    const std::size_t key = rs.column("DeviceKey"), number = rs.column("PartNumber");
    for (std::size_t r = 0; r < rs.size(); ++r) {
        read.keys.push_back(rs.value(r, key).toInt());
        read.numbers.push_back(rs.value(r, number));
    }
    return modes_[mode] = std::move(read);
}

DeviceLists::PartItems DeviceLists::partItems(const std::string& mode, const std::optional<std::string>& deviceType) {
    ModeParts& m = modeParts(mode);
    PartItems& kept = deviceType ? m.byType[*deviceType] : m.all;
    if (kept) return kept;
    std::vector<bool> listed;
    if (deviceType) {
        // Which of the mode's parts have the type: the database compares, as it would in the list's query.
        const ResultSet rs = parts_.runQuery("SELECT DeviceKey FROM Devices WHERE DeviceType = ?" +
                                                 (mode.empty() ? std::string() : " AND " + mode),
                                             {*deviceType});
        std::vector<std::int64_t> typed;
        typed.reserve(rs.size());
        for (std::size_t r = 0; r < rs.size(); ++r) typed.push_back(rs.value(r, std::size_t{0}).toInt());
        std::sort(typed.begin(), typed.end());
        listed.resize(m.keys.size());
        for (std::size_t r = 0; r < m.keys.size(); ++r)
            listed[r] = std::binary_search(typed.begin(), typed.end(), m.keys[r]);
    }
    auto items = std::make_shared<form::ComboBox::ItemList>();
    items->reserve(2 + (deviceType ? std::size_t{0} : m.numbers.size()));
    items->push_back(NoPartNumber);
    items->push_back(TempPartName);
    for (std::size_t r = 0; r < m.numbers.size(); ++r)
        if (!deviceType || listed[r]) items->push_back(m.numbers[r].toText());
    kept = std::move(items);
    return kept;
}

void DeviceLists::setPartList(int stage, const PartItems& items) {
    core::StageList& list = chain_.StagePartLists[static_cast<std::size_t>(stage)];
    list.Items = items;
    list.Count = static_cast<std::int32_t>(items->size());
    form_.Combo_part(stage).setItems(items);
}

bool DeviceLists::loadPartNumberLists() {
    // Read first, so that a failing query leaves every list and its combo as they were, in step. Every stage
    // shows the same list: one list, shared by the combos.
    const PartItems items = partItems(modeCondition(chain_));
    for (int i = 0; i < stageCount(); ++i) {
        setPartList(i, items);
        chain_.StageDevices[static_cast<std::size_t>(i)].PartNumber = NoPartNumber;
        form_.Combo_part(i).setListIndex(0);
    }
    return items->size() > 2;
}

bool DeviceLists::loadStagePartList(const std::string& deviceType, int stage) {
    core::checkStageIndex(chain_, stage);
    if (deviceType == TempPartName) return setStageTempPartList(stage);

    const std::string mode = modeCondition(chain_);
    // Another type: only its parts that can be loaded in this mode (the lookup filters by mode as well).
    const PartItems items =
        partItems(mode, deviceType == NoDeviceType ? std::nullopt : std::optional<std::string>(deviceType));
    chain_.StageDevices[static_cast<std::size_t>(stage)].PartNumber = NoPartNumber;
    setPartList(stage, items);
    if (items->size() > 2) form_.Combo_part(stage).setListIndex(0);
    return true;
}

bool DeviceLists::setStageTempPartList(int stage) {
    core::checkStageIndex(chain_, stage);
    setPartList(stage, std::make_shared<const form::ComboBox::ItemList>(
                           form::ComboBox::ItemList{NoPartNumber, TempPartName}));
    chain_.StageDevices[static_cast<std::size_t>(stage)].PartNumber = TempPartName;
    return true;
}

std::string DeviceLists::getPartDeviceType(const std::string& partNumber) {
    const std::string mode = modeCondition(chain_);
    const ResultSet rs = parts_.runQuery("SELECT DeviceType FROM Devices WHERE PartNumber = ?" +
                                             (mode.empty() ? std::string() : " AND " + mode) +
                                             " ORDER BY DeviceKey LIMIT 1",
                                         {partNumber});
    return rs.empty() ? std::string() : rs.text(0, "DeviceType");
}

}  // namespace vantrel::devicelib
