#include "devicelib/devicelists.h"

#include <algorithm>
#include <unordered_map>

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

std::vector<std::uint32_t> partListOrder(const std::vector<std::string>& names, std::size_t first,
                                         const std::vector<std::int64_t>& keys) {
    const std::size_t n = names.size() - first;
    const auto name = [&](std::uint32_t r) -> const std::string& { return names[first + r]; };
    // SQLite's NOCASE folds the ASCII capitals only; compared byte by byte, then by length. The folded texts
    // are made once, into one buffer.
    std::string folded;
    std::vector<std::size_t> start(n + 1);
    std::size_t length = 0;
    for (std::size_t r = 0; r < n; ++r) length += names[first + r].size();
    folded.reserve(length);
    for (std::size_t r = 0; r < n; ++r) {
        start[r] = folded.size();
        folded += names[first + r];
    }
    start[n] = folded.size();
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const std::string_view fa(folded.data() + start[a], start[a + 1] - start[a]);
        const std::string_view fb(folded.data() + start[b], start[b + 1] - start[b]);
        if (const int c = fa.compare(fb)) return c < 0;
        if (const int c = name(a).compare(name(b))) return c < 0;
        return keys[a] < keys[b];
    };
    std::vector<std::uint32_t> order(n);
    for (std::size_t r = 0; r < n; ++r) order[r] = static_cast<std::uint32_t>(r);
    // The runs already in order, merged: a table that holds its parts mostly in list order (an import of a
    // sorted catalogue, parts added later at its end) costs little more than a pass. Rows in no order are
    // sorted at once.
    std::vector<std::size_t> runs{0};
    for (std::size_t r = 1; r < n; ++r)
        if (less(order[r], order[r - 1])) runs.push_back(r);
    runs.push_back(n);
    if (runs.size() > 2 + n / 16) {
        std::sort(order.begin(), order.end(), less);
        return order;
    }
    using It = std::vector<std::uint32_t>::iterator;
    // The end of the part of [first, last) where pred holds (a prefix), looked for in growing steps from the
    // start: a block of k rows from one run costs about 2 log k comparisons.
    const auto gallop = [](It first, It last, const auto& pred) {
        if (first == last || !pred(*first)) return first;
        ++first;
        std::ptrdiff_t step = 1;
        while (last - first > step && pred(first[step - 1])) {
            first += step;
            step *= 2;
        }
        return std::partition_point(first, first + std::min(step, last - first), pred);
    };
    std::vector<std::uint32_t> merged(n);
    while (runs.size() > 2) {
        std::vector<std::size_t> next{0};
        for (std::size_t k = 0; k + 1 < runs.size(); k += 2) {
            const auto at = [&](std::size_t i) { return order.begin() + static_cast<std::ptrdiff_t>(i); };
            It a = at(runs[k]), aEnd = at(runs[k + 1]), b = aEnd;
            const It bEnd = at(k + 2 < runs.size() ? runs[k + 2] : runs[k + 1]);
            It out = merged.begin() + static_cast<std::ptrdiff_t>(runs[k]);
            while (a != aEnd && b != bEnd) {
                const It bStop = gallop(b, bEnd, [&](std::uint32_t x) { return less(x, *a); });
                out = std::copy(b, bStop, out);
                b = bStop;
                if (b == bEnd) break;
                const It aStop = gallop(a, aEnd, [&](std::uint32_t x) { return less(x, *b); });
                out = std::copy(a, aStop, out);
                a = aStop;
            }
            out = std::copy(a, aEnd, out);
            std::copy(b, bEnd, out);
            next.push_back(static_cast<std::size_t>(bEnd - order.begin()));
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
    ModeParts read;
    auto all = std::make_shared<form::ComboBox::ItemList>();
    // Read in the table's order and put in list order here: SQLite would sort every row at every read, with
    // no index that serves the case-blind order (an index would have to be added to the user's database,
    // which may be read-only or shared). Only part numbers that are texts without a zero byte in a UTF-8
    // database are compared here; anything else is left to SQLite, whose order it is.
    bool sortable = db.query("PRAGMA encoding").text(0, "encoding") == "UTF-8";
    if (sortable) {
        // At most every row of the table (a count that SQLite takes from the table's pages alone).
        const auto rows = static_cast<std::size_t>(db.query("SELECT count(*) AS n FROM Devices").whole(0, "n"));
        read.keys.reserve(rows);
        all->reserve(2 + rows);
        all->push_back(NoPartNumber);
        all->push_back(TempPartName);
        // The device types come with the parts, so that a type's list needs no query of its own (a stage's
        // first pick of a type, or the first open of a chain, would otherwise read the table again). Types are
        // few: each row keeps the index of its type's name.
        bool typesRead = true;
        std::vector<std::uint32_t> types;
        types.reserve(rows);
        std::unordered_map<std::string, std::uint32_t> typeIndex;
        std::string lastType;
        std::uint32_t lastIndex = 0;
        db.queryEach("SELECT DeviceKey, PartNumber, DeviceType FROM Devices" + where(mode), {},
                     [&](const RowReader& row) {
                         if (!sortable) return;
                         const std::optional<std::string_view> name = row.storedTextIfText(1);
                         if (!name || name->find('\0') != std::string_view::npos) {
                             sortable = false;
                             return;
                         }
                         read.keys.push_back(row.whole(0));
                         all->emplace_back(*name);
                         if (!typesRead) return;
                         // A type stored as anything but text (a database made without the schema's
                         // strict tables) is compared by the database, as the list's query compares it.
                         const std::optional<std::string_view> type = row.storedTextIfText(2);
                         if (!type) {
                             typesRead = false;
                             return;
                         }
                         if (types.empty() || *type != lastType) {
                             lastType.assign(type->data(), type->size());
                             const auto [it, added] = typeIndex.try_emplace(
                                 lastType, static_cast<std::uint32_t>(read.typeNames.size()));
                             if (added) read.typeNames.push_back(lastType);
                             lastIndex = it->second;
                         }
                         types.push_back(lastIndex);
                     });
        if (typesRead) read.types = std::move(types);
        else read.typeNames.clear();
    }
    if (sortable) {
        // Each row moved once to its place, cycle by cycle.
        std::vector<std::uint32_t> order = partListOrder(*all, 2, read.keys);
        std::vector<std::int64_t> keys(order.size());
        for (std::size_t r = 0; r < order.size(); ++r) keys[r] = read.keys[order[r]];
        read.keys = std::move(keys);
        if (!read.types.empty()) {
            std::vector<std::uint32_t> types(order.size());
            for (std::size_t r = 0; r < order.size(); ++r) types[r] = read.types[order[r]];
            read.types = std::move(types);
        }
        constexpr std::uint32_t Placed = 0xFFFFFFFFu;
        for (std::size_t r = 0; r < order.size(); ++r) {
            if (order[r] == Placed || order[r] == r) continue;
            std::string held = std::move((*all)[2 + r]);
            std::size_t to = r;
            while (order[to] != r) {
                const std::size_t from = order[to];
                (*all)[2 + to] = std::move((*all)[2 + from]);
                order[to] = Placed;
                to = from;
            }
            (*all)[2 + to] = std::move(held);
            order[to] = Placed;
        }
    } else {
        read.types.clear();
        read.typeNames.clear();
        const ResultSet rs = db.query("SELECT DeviceKey, PartNumber FROM Devices" + where(mode) + PartOrder);
        const std::size_t key = rs.column("DeviceKey"), number = rs.column("PartNumber");
        read.keys.clear();
        read.keys.reserve(rs.size());
        all->clear();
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
    if (m.types.size() == m.keys.size() && !m.keys.empty()) {
        // Types read as texts with the parts: the same byte-for-byte comparison as the query's.
        const auto name = std::find(m.typeNames.begin(), m.typeNames.end(), *deviceType);
        const auto wanted = static_cast<std::uint32_t>(name - m.typeNames.begin());
        auto items = std::make_shared<form::ComboBox::ItemList>();
        items->push_back(NoPartNumber);
        items->push_back(TempPartName);
        if (name != m.typeNames.end())
            for (std::size_t r = 0; r < m.keys.size(); ++r)
                if (m.types[r] == wanted) items->push_back((*m.all)[r + 2]);
        kept = std::move(items);
        return kept;
    }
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
