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

std::string conditionOf(const std::string& txRxMode, const std::string& prefix = "") {
    if (txRxMode == "Tx") return prefix + "TxMode = 1";
    if (txRxMode == "Rx") return prefix + "RxMode = 1";
    return "";
}

}  // namespace

std::vector<std::uint32_t> partListOrder(const std::vector<std::string>& names, const std::vector<std::int64_t>& keys) {
    const std::size_t n = names.size();
    // SQLite's NOCASE folds the ASCII capitals only; compared byte by byte, then by length. The folded texts
    // are made once, into one buffer.
    std::string folded;
    std::vector<std::size_t> start(n + 1);
    for (std::size_t r = 0; r < n; ++r) {
        start[r] = folded.size();
        folded += names[r];
    }
    start[n] = folded.size();
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const std::string_view fa(folded.data() + start[a], start[a + 1] - start[a]);
        const std::string_view fb(folded.data() + start[b], start[b + 1] - start[b]);
        if (const int c = fa.compare(fb)) return c < 0;
        if (const int c = names[a].compare(names[b])) return c < 0;
        return keys[a] < keys[b];
    };
    std::vector<std::uint32_t> order(n), merged(n);
    for (std::size_t r = 0; r < n; ++r) order[r] = static_cast<std::uint32_t>(r);
    // A merge of the runs already in order: a table that holds its parts mostly in list order (an import of
    // a sorted catalogue) costs a pass or a few.
    std::vector<std::size_t> runs{0};
    for (std::size_t r = 1; r < n; ++r)
        if (less(order[r], order[r - 1])) runs.push_back(r);
    runs.push_back(n);
    while (runs.size() > 2) {
        std::vector<std::size_t> next{0};
        for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
            const std::size_t a = runs[k], b = runs[k + 1], c = k + 2 < runs.size() ? runs[k + 2] : b;
            std::merge(order.begin() + static_cast<std::ptrdiff_t>(a), order.begin() + static_cast<std::ptrdiff_t>(b),
                       order.begin() + static_cast<std::ptrdiff_t>(b), order.begin() + static_cast<std::ptrdiff_t>(c),
                       merged.begin() + static_cast<std::ptrdiff_t>(a), less);
            next.push_back(c);
        }
        order.swap(merged);
        runs.swap(next);
    }
    return order;
}

std::string modeCondition(const core::ChainState& chain, const std::string& prefix) {
    return conditionOf(chain.TxRxMode, prefix);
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
    return modes_[mode] = readModeParts(mode);
}

DeviceLists::ModeParts DeviceLists::readModeParts(const std::string& mode) {
    Database& db = parts_.connection();
    std::vector<std::int64_t> keys;
    std::vector<std::string> names;
    // Read in the table's order and put in list order here: SQLite would sort every row at every read, with
    // no index that serves the case-blind order (an index would have to be added to the user's database,
    // which may be read-only or shared). Only part numbers that are texts without a zero byte in a UTF-8
    // database are compared here; anything else is left to SQLite, whose order it is.
    bool sortable = db.query("PRAGMA encoding").text(0, "encoding") == "UTF-8";
    if (sortable) {
        db.queryEach("SELECT DeviceKey, PartNumber FROM Devices" + where(mode), {}, [&](const RowReader& row) {
            if (!sortable) return;
            if (!row.isText(1) || row.text(1).find('\0') != std::string_view::npos) {
                sortable = false;
                return;
            }
            keys.push_back(row.whole(0));
            names.emplace_back(row.text(1));
        });
    }
    ModeParts read;
    auto all = std::make_shared<form::ComboBox::ItemList>();
    if (sortable) {
        const std::vector<std::uint32_t> order = partListOrder(names, keys);
        read.keys.reserve(order.size());
        all->reserve(2 + order.size());
        all->push_back(NoPartNumber);
        all->push_back(TempPartName);
        for (const std::uint32_t r : order) {
            read.keys.push_back(keys[r]);
            all->push_back(std::move(names[r]));
        }
    } else {
        const ResultSet rs = db.query("SELECT DeviceKey, PartNumber FROM Devices" + where(mode) + PartOrder);
        const std::size_t key = rs.column("DeviceKey"), number = rs.column("PartNumber");
        read.keys.reserve(rs.size());
        all->reserve(2 + rs.size());
        all->push_back(NoPartNumber);
        all->push_back(TempPartName);
        for (std::size_t r = 0; r < rs.size(); ++r) {
            read.keys.push_back(rs.value(r, key).toInt());
            all->push_back(rs.value(r, number).toText());
        }
    }
    read.all = std::move(all);
    return read;
}

DeviceLists::PartItems DeviceLists::partItems(const std::string& mode, const std::optional<std::string>& deviceType) {
    ModeParts& m = modeParts(mode);
    if (!deviceType) return m.all;
    PartItems& kept = m.byType[*deviceType];
    if (kept) return kept;
    // Which of the mode's parts have the type: the database compares, as it would in the list's query.
    const ResultSet rs = parts_.runQuery("SELECT DeviceKey FROM Devices WHERE DeviceType = ?" +
                                             (mode.empty() ? std::string() : " AND " + mode),
                                         {*deviceType});
    std::vector<std::int64_t> typed;
    typed.reserve(rs.size());
    for (std::size_t r = 0; r < rs.size(); ++r) typed.push_back(rs.value(r, std::size_t{0}).toInt());
    std::sort(typed.begin(), typed.end());
    auto items = std::make_shared<form::ComboBox::ItemList>();
    items->reserve(2 + typed.size());
    items->push_back(NoPartNumber);
    items->push_back(TempPartName);
    for (std::size_t r = 0; r < m.keys.size(); ++r)
        if (std::binary_search(typed.begin(), typed.end(), m.keys[r])) items->push_back((*m.all)[r + 2]);
    kept = std::move(items);
    return kept;
}

void DeviceLists::readPartsAhead(const std::string& txRxMode) {
    if (txRxMode != "Tx" && txRxMode != "Rx") return;
    modeParts(conditionOf(txRxMode));
}

bool DeviceLists::partsKeptFor(const std::string& txRxMode) const {
    return modes_.count(conditionOf(txRxMode)) > 0;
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
