#include "devicelib/customparteditor.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "devicelib/errorhelper.h"
#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {

namespace {

using form::MsgBoxButtons;
using form::MsgBoxIcon;
using form::MsgBoxResult;

// The answer of an input box, or nullopt when it was cancelled or left empty: an empty part name or
// frequency would be stored as such.
std::optional<std::string> answered(const std::optional<std::string>& answer) {
    if (!answer) return std::nullopt;
    for (char c : *answer)
        if (c != ' ' && c != '\t') return answer;
    return std::nullopt;
}

// The number at the start of an answer in the user's locale ("909.9 MHz" gives 909.9), or nullopt when the
// answer does not start with one.
std::optional<double> leadingAnswerNumber(const std::string& answer) {
    const char sep = form::numberLocale().decimalSeparator;
    std::size_t i = 0;
    while (i < answer.size() && (answer[i] == ' ' || answer[i] == '\t')) ++i;
    if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) ++i;
    if (i < answer.size() && answer[i] == sep) ++i;
    if (i >= answer.size() || answer[i] < '0' || answer[i] > '9') return std::nullopt;
    const double v = core::leadingNumber(answer, sep);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool isGainSettingType(const std::string& type) {
    return type == "VGA/VVA" || type == "DGA/DSA";
}

// Sets the flag for its lifetime and clears it on every way out.
class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::string CustomPartEditor::partType(int stage, const std::string& inputDialogDeviceType,
                                       Availability& availability, bool& cancelled) {
    const form::ComboBox& combo = form_.Combo_devType(stage);
    // Entries 0 and 1 are the placeholders "Device" and "Temp Part".
    if (combo.listIndex() >= 2) return combo.list(combo.listIndex());
    const std::string type = inputDialogDeviceType;
    if (type.empty()) throw form::RuntimeError(form::errInvalidProcedureCall, "No part type was chosen.");
    if (core::findInStageList(type, chain_.StageDeviceTypeLists[0]) >= 0) return type;
    const auto description =
        dialogs_.inputBox("Enter a brief description of this part type:", "Type Description", "");
    if (!description) {
        cancelled = true;
        return type;
    }
    const bool tx = chain_.isTx();
    parts_.runCommand(
        "INSERT INTO DeviceTypes (DeviceType, TypeDescription, DevTypeOrder, IsCustom, TxMode, RxMode) "
        "VALUES (?, ?, 2, 1, ?, ?)",
        {type, *description, tx, !tx});
    availability = tx ? Availability::Tx : Availability::Rx;
    return type;
}

bool CustomPartEditor::readStage(int stage) {
    core::StageSpec& sp = chain_.StageSpecs[static_cast<std::size_t>(stage)];
    const bool tx = chain_.isTx();
    try {
        // Straight into the record in this order: what was read before a failure stays.
        sp.Zin = core::parseNumber(form_.Text_Zin(stage).text());
        sp.Zout = core::parseNumber(form_.Text_Zout(stage).text());
        sp.PowerGain = core::parseNumber(form_.Text_Pgain(stage).text());
        sp.OIP3 = core::parseNumber(form_.Text_OIP3(stage).text());
        if (!tx) sp.OIP3 = core::calcStageOutputReferred(chain_, stage, "IP3");
        sp.OP1dB = core::parseNumber(form_.Text_OP1dB(stage).text());
        if (!tx) sp.OP1dB = core::calcStageOutputReferred(chain_, stage, "P1dB");
        sp.NF = core::parseNumber(form_.Text_NF(stage).text());
        sp.Vcc = core::parseNumber(form_.Text_Vcc(stage).text());
        sp.Isup = core::parseNumber(form_.Text_Isup(stage).text());
    } catch (const form::RuntimeError&) {
        return false;
    }
    if (sp.Zin == 0) return false;
    sp.VoltageGain = 10 * core::log10OrZero(sp.Zout / sp.Zin) + sp.PowerGain;
    sp.PowerGainLin = std::pow(10.0, sp.PowerGain / 10);
    sp.OutputPower = sp.InputPower + sp.PowerGain;
    sp.OIP3_W = std::pow(10.0, (sp.OIP3 - 30) / 10);
    sp.OP1dB_W = std::pow(10.0, (sp.OP1dB - 30) / 10);
    sp.NoiseFactor = std::pow(10.0, sp.NF / 10);
    sp.DcPower = sp.Isup / 1000 * sp.Vcc;
    // Figures so large that a linear value overflows could be stored but never read back from the file.
    for (double v : {sp.VoltageGain, sp.PowerGainLin, sp.OIP3, sp.OP1dB, sp.OIP3_W, sp.OP1dB_W,
                     sp.NoiseFactor, sp.DcPower})
        if (!std::isfinite(v)) return false;
    return true;
}

void CustomPartEditor::showIncompleteInformation() {
    dialogs_.msgBox(std::string("Incomplete Infomation. Please ensure that all fields ") +
                        "for this part are filled with valid data.",
                    MsgBoxButtons::OKOnly, MsgBoxIcon::None, "Incomplete Information");
}

bool CustomPartEditor::commit(int stage, const std::string& name, const std::string& type,
                              Availability availability, const Write& entry, const Write& spec) {
    if (!entry.write && !spec.write) return true;
    const auto s = static_cast<std::size_t>(stage);
    const core::StageSpec& sp = chain_.StageSpecs[s];
    const core::StageDevice& dev = chain_.StageDevices[s];
    try {
        Database& db = parts_.connection();
        Transaction transaction(db);
        if (entry.write) {
            DbParams values;
            values.reserve(7);
            values.emplace_back(name);
            values.emplace_back(type);
            values.emplace_back(sp.Vcc);
            values.emplace_back(sp.Isup);
            std::string modes;
            if (availability != Availability::None) {
                values.push_back(availability != Availability::Rx);
                values.push_back(availability != Availability::Tx);
                modes = ", TxMode = ?, RxMode = ?";
            }
            if (entry.key < 0) {
                db.execute(availability == Availability::None
                               ? "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, CustomPart) "
                                 "VALUES (?, ?, ?, ?, 1)"
                               : "INSERT INTO Devices (PartNumber, DeviceType, Voltage, Current, CustomPart, "
                                 "TxMode, "
                                 "RxMode) VALUES (?, ?, ?, ?, 1, ?, ?)",
                           values);
            } else {
                values.push_back(entry.key);
                db.execute(
                    "UPDATE Devices SET PartNumber = ?, DeviceType = ?, Voltage = ?, Current = ?, "
                    "CustomPart = 1" +
                        modes + " WHERE DeviceKey = ?",
                    values);
            }
        }
        if (spec.write) {
            // isRxMode only for a receive mixer; otherwise the column keeps its default or previous value.
            const bool rxMixer = type == "Mixer (Rx)";
            DbParams values;
            values.reserve(13);
            values.emplace_back(name);
            for (double v : {dev.Frequency, sp.PowerGain, sp.OIP3, sp.OP1dB, sp.NF, sp.PowerGainLin,
                             sp.OIP3_W, sp.OP1dB_W, sp.NoiseFactor, sp.Zin, sp.Zout})
                values.emplace_back(v);
            if (spec.key < 0) {
                db.execute(
                    std::string("INSERT INTO DeviceSpec (DeviceID, Frequency, Gain, OIP3, OP1dB, NF, Gain_W, "
                                "OIP3_W, OP1dB_W, NF_W, InputZ, OutputZ, CustomSpec") +
                        (rxMixer ? ", isRxMode) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,1,1)"
                                 : ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,1)"),
                    values);
            } else {
                values.push_back(spec.key);
                db.execute(
                    std::string("UPDATE DeviceSpec SET DeviceID = ?, Frequency = ?, Gain = ?, OIP3 = ?, "
                                "OP1dB = ?, NF = ?, Gain_W = ?, OIP3_W = ?, OP1dB_W = ?, NF_W = ?, "
                                "InputZ = ?, OutputZ = ?, CustomSpec = 1") +
                        (rxMixer ? ", isRxMode = 1" : "") + " WHERE SpecKey = ?",
                    values);
            }
        }
        transaction.commit();
    } catch (...) {
        lastSaveFailed_ = true;
        ErrorHelper record;
        reportFailure(record, &dialogs_, "saveStageAsCustomPart", std::current_exception());
        return false;
    }
    if (entry.write) chain_.StageDevices[s].PartNumber = name;
    return true;
}

void CustomPartEditor::refreshStage(int stage, const std::string& type, const std::string& name) {
    const auto s = static_cast<std::size_t>(stage);
    // Each step of the refresh stands on its own; one that fails leaves the others to run.
    try {
        lists_.addCustomDeviceTypesToLists();
    } catch (...) {
    }
    core::resetStageFieldColors(form_, chain_, stage, false);
    try {
        form_.Combo_devType(stage).setListIndex(core::findInStageList(type, chain_.StageDeviceTypeLists[s]));
    } catch (...) {
    }
    ComboEventsSilenced silenced(flags_);
    BusyFlag busy(flags_.CustomPartEditorBusy);
    try {
        const int index = core::findInStageList(name, chain_.StagePartLists[s]);
        form::ComboBox& combo = form_.Combo_part(stage);
        if (index >= 0)
            combo.setListIndex(index);
        else
            combo.setText(name);
    } catch (...) {
    }
}

bool CustomPartEditor::saveStageAsCustomPart(std::int16_t stage, std::string& partName,
                                             const std::string& inputDialogDeviceType) {
    // Failed until the checks below have passed.
    lastSaveFailed_ = true;
    core::checkStageIndex(chain_, stage);
    // Nothing can be saved into a database that is not open or may only be read: said once, by the caller.
    // Nor into one that is no longer the file at its path: the write would be refused after the whole
    // dialogue, and what the program reads is not what the next start finds there.
    if (!parts_.isConnected())
        throw DbError(SQLITE_MISUSE, "The parts database is not open: the custom part cannot be saved.");
    if (parts_.isReadOnly())
        throw DbError(SQLITE_READONLY, "The parts database " + parts_.ConnectionString +
                                           " is read-only: the custom part cannot be saved.");
    if (parts_.fileReplaced())
        throw DbError(SQLITE_READONLY_DBMOVED, partsDatabaseReplacedMessage(parts_.ConnectionString));
    lastSaveFailed_ = false;
    const auto s = static_cast<std::size_t>(stage);
    core::StageDevice& device = chain_.StageDevices[s];

    // Part type and its availability; failures here reach the caller.
    const ResultSet types = parts_.runQuery(
        "SELECT DeviceType, TxMode, RxMode FROM DeviceTypes ORDER BY DevTypeOrder, DeviceTypeID");
    Availability availability = Availability::None;
    bool cancelled = false;
    const std::string type = partType(stage, inputDialogDeviceType, availability, cancelled);
    if (cancelled) return false;
    device.DeviceType = type;
    for (std::size_t r = 0; r < types.size(); ++r) {
        try {
            if (types.text(r, "DeviceType") != type) continue;
            const bool tx = types.flag(r, "TxMode");
            const bool rx = types.flag(r, "RxMode");
            if (tx && rx)
                availability = Availability::Both;
            else if (tx)
                availability = Availability::Tx;
            else if (rx)
                availability = Availability::Rx;
            break;
        } catch (...) {
            // A row that cannot be read is passed over.
        }
    }

    if (!readStage(stage)) {
        showIncompleteInformation();
        return false;
    }

    // Every name the save is to use is checked: the one given and each new name answered in the dialogue,
    // so that a renamed part can neither take a standard part's number nor pass a custom entry unasked.
    const core::StageSpec& sp = chain_.StageSpecs[s];
    Write entry;
    Write spec;
    bool ended = false;
    for (bool checkName = true; checkName && !ended;) {
        checkName = false;
        // A standard part of the same name.
        bool standardClash = false;
        try {
            standardClash =
                !parts_
                     .runQuery("SELECT DeviceKey FROM Devices WHERE PartNumber = ? AND CustomPart = 0",
                               {partName})
                     .empty();
        } catch (...) {
            showIncompleteInformation();
            return false;
        }
        if (standardClash) {
            const MsgBoxResult answer = dialogs_.msgBox(
                "\"" + partName + "\" is already in use " +
                    "as a standard TSL part number. Would you like to save " + "this part with a different name?",
                MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "Part Name Conflict");
            if (answer != MsgBoxResult::Yes) return false;
            const auto renamed =
                answered(dialogs_.inputBox("Please enter a new part name:", "New Part Name", "C" + partName));
            if (!renamed) return false;
            partName = *renamed;
            checkName = true;
            continue;
        }

        // A custom part of the same name: the first stored entry that differs from the stage in type,
        // voltage or current is offered for replacement; when all agree the stored entry stays.
        ResultSet custom;
        try {
            custom = parts_.runQuery(
                "SELECT DeviceKey, DeviceType, Voltage, Current FROM Devices WHERE PartNumber = ? AND "
                "CustomPart = 1 ORDER BY DeviceKey",
                {partName});
        } catch (...) {
            showIncompleteInformation();
            return false;
        }
        entry = Write{};
        if (custom.empty()) {
            entry.write = true;
            break;
        }
        std::optional<std::int64_t> differing;
        for (std::size_t r = 0; r < custom.size() && !differing; ++r) {
            try {
                if (custom.text(r, "DeviceType") != type || custom.number(r, "Voltage") != sp.Vcc ||
                    custom.number(r, "Current") != sp.Isup)
                    differing = custom.whole(r, "DeviceKey");
            } catch (...) {
                // A row that cannot be compared counts as agreeing.
            }
        }
        if (!differing) break;
        const MsgBoxResult answer =
            dialogs_.msgBox("The part number " + partName + " already exists as a custom " +
                                "part. Do you want to replace it?",
                            MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "Overwrite Part Entry");
        if (answer == MsgBoxResult::Yes) {
            entry = {true, *differing};
        } else if (answer == MsgBoxResult::No) {
            const MsgBoxResult other =
                dialogs_.msgBox("Do you want to save this part under a different name?",
                                MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "Save as Different Name");
            if (other == MsgBoxResult::Yes) {
                const auto renamed = answered(dialogs_.inputBox("What name do you want to save this part as?",
                                                                "New Part Name", partName + "-C"));
                if (renamed) {
                    partName = *renamed;
                    checkName = true;
                } else {
                    ended = true;
                }
            } else if (other != MsgBoxResult::No) {
                ended = true;
            }
        } else {
            ended = true;
        }
    }

    // A custom specification of the same part at the same frequency (standard rows never clash); for a part
    // stored per gain setting, at the same setting: the gain the row is written with, which is the chosen
    // setting, or the typed gain of a stage that has none chosen. Every frequency the save is to use is
    // checked, a new one answered in the dialogue too: one frequency and setting never gets a second row.
    if (!ended) {
        try {
            const bool gainSetting = isGainSettingType(device.DeviceType);
            for (bool checkFrequency = true; checkFrequency;) {
                checkFrequency = false;
                const ResultSet rows = parts_.runQuery(
                    "SELECT SpecKey, Gain FROM DeviceSpec WHERE DeviceID = ? AND Frequency = ? AND "
                    "CustomSpec = 1 ORDER BY SpecKey",
                    {partName, device.Frequency});
                std::optional<std::int64_t> stored;
                if (!rows.empty()) {
                    if (gainSetting) {
                        for (std::size_t r = 0; r < rows.size() && !stored; ++r)
                            if (rows.number(r, "Gain") == sp.PowerGain) stored = rows.whole(r, "SpecKey");
                    } else {
                        stored = rows.whole(0, "SpecKey");
                    }
                }
                if (!stored) {
                    spec = {true, -1};
                    break;
                }
                std::string text = "A specification already exists for part number " + partName +
                                   " at a frequency of " + core::formatGeneral(device.Frequency);
                if (gainSetting) text += ", with a gain of " + core::formatGeneral(sp.PowerGain);
                text += ". Do you want to replace it?";
                const MsgBoxResult answer = dialogs_.msgBox(text, MsgBoxButtons::YesNoCancel, MsgBoxIcon::None,
                                                            "Overwrite Specification Data Set");
                if (answer == MsgBoxResult::Yes) {
                    spec = {true, *stored};
                } else if (answer == MsgBoxResult::No) {
                    const MsgBoxResult other = dialogs_.msgBox(
                        std::string("Do you want to save this specification set to be for a ") +
                            "different frequency? Any change would provide sufficeient " +
                            "distinction for this set.",
                        MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "Save at Different Frequency");
                    if (other == MsgBoxResult::Yes) {
                        const auto answerText = answered(dialogs_.inputBox(
                            std::string("What frequency do you want to save this specification ") + " at?",
                            "New Specification Frequency", core::formatGeneral(device.Frequency * 1.01)));
                        if (answerText) {
                            if (const auto frequency = leadingAnswerNumber(*answerText)) {
                                device.Frequency = *frequency;
                                checkFrequency = true;
                            }
                        }
                    }
                }
            }
        } catch (...) {
            spec = Write{};
            ErrorHelper record;
            reportFailure(record, &dialogs_, "saveStageAsCustomPart", std::current_exception());
        }
    }

    commit(stage, partName, type, availability, entry, spec);
    refreshStage(stage, type, partName);
    return true;
}

}  // namespace vantrel::devicelib
