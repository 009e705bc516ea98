#include "devicelib/speclookup.h"

#include <cmath>
#include <functional>

#include "core/numbers.h"
#include "core/signalchain.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "devicelib/devicelists.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {

std::optional<NearestFrequency> findNearestFrequency(const std::vector<double>& ascending, double target) {
    if (ascending.empty()) return std::nullopt;
    std::optional<std::size_t> lower;
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const double f = ascending[i];
        if (f == target) return NearestFrequency{i, FrequencyRange::Exact};
        if (target > f) {
            lower = i;
            continue;
        }
        // The first row above the target.
        if (!lower) return NearestFrequency{i, FrequencyRange::BelowRange};
        const double below = target - ascending[*lower];
        const double above = f - target;
        return below <= above ? NearestFrequency{*lower, FrequencyRange::Between}
                              : NearestFrequency{i, FrequencyRange::Between};
    }
    return NearestFrequency{ascending.size() - 1, FrequencyRange::AboveRange};
}

std::string outOfRangeMessage(FrequencyRange range, double rowFrequency) {
    const bool above = range == FrequencyRange::AboveRange;
    return std::string(above ? "This frequency is higher than the highest available frequency in the database "
                             : "This frequency is lower than the lowest available frequency in the database ") +
           (above ? "for this device. Vantrel will use the highest available device data ("
                  : "for this device. Vantrel will use the lowest available device data (") +
           core::formatGeneral(rowFrequency) + "MHz). More accurate data " + "may be entered manually.";
}

bool isGainControlledType(const std::string& deviceType) {
    return deviceType == "VGA/VVA" || deviceType == "DGA/DSA";
}

bool SpecLookup::loadPartSpecAtFrequency(const std::string& partNumber, int stage, double frequency) {
    core::checkStageIndex(chain_, stage);
    const auto s = static_cast<std::size_t>(stage);
    if (frequency < 0) return true;
    core::StageDevice& device = chain_.StageDevices[s];
    if (isGainControlledType(device.DeviceType) && !device.GainChosen) {
        form_.Combo_gain(stage).setFocus();
        return true;
    }

    // CROSS JOIN keeps Devices as the outer loop: the part's row is found once, not once per stored frequency.
    // The rows are the same as with JOIN. They are put in order here rather than by an ORDER BY: the few rows
    // of a part sort for a fraction of what SQLite's sorter costs, and the keys order them completely.
    std::string sql =
        "SELECT Devices.DeviceType, Devices.Voltage, Devices.Current, Devices.CustomPart, DeviceSpec.Frequency, "
        "DeviceSpec.Gain, DeviceSpec.OIP3, DeviceSpec.OP1dB, DeviceSpec.NF, DeviceSpec.OIP3_W, DeviceSpec.OP1dB_W, "
        "DeviceSpec.NF_W, DeviceSpec.CustomSpec, DeviceSpec.InputZ, DeviceSpec.OutputZ, Devices.DeviceKey, "
        "DeviceSpec.SpecKey "
        "FROM Devices CROSS JOIN DeviceSpec ON Devices.PartNumber = DeviceSpec.DeviceID WHERE Devices.PartNumber = ?";
    DbParams params{partNumber};
    if (isGainControlledType(device.DeviceType)) {
        sql += " AND DeviceSpec.Gain = ?";
        params.emplace_back(device.SelectedGain);
    }
    if (device.DeviceType == "Mixer (Tx)") sql += " AND DeviceSpec.isRxMode = 0";
    if (device.DeviceType == "Mixer (Rx)") sql += " AND DeviceSpec.isRxMode = 1";
    if (const std::string mode = modeCondition(chain_, "Devices."); !mode.empty()) sql += " AND " + mode;

    ResultSet rs = parts_.runQuery(sql, params);
    rs.orderBy({"Frequency", "DeviceKey", "SpecKey"});
    if (rs.empty()) return true;

    core::StageSpec spec = chain_.StageSpecs[s];

    device.DeviceType = rs.text(0, "DeviceType");
    {
        ComboEventsSilenced silenced(flags_);
        form_.Combo_devType(stage).setListIndex(
            core::findInStageList(device.DeviceType, chain_.StageDeviceTypeLists[s]));
    }

    std::vector<double> frequencies;
    frequencies.reserve(rs.size());
    for (std::size_t r = 0; r < rs.size(); ++r) frequencies.push_back(rs.number(r, "Frequency"));
    const NearestFrequency nearest = *findNearestFrequency(frequencies, frequency);
    const std::size_t row = nearest.index;
    // Every lookup that falls outside the stored range is said, gain-controlled parts and lookups started
    // from the part or gain combo included, but once per change of part, frequency or gain setting, so
    // that committing the same frequency again stays silent.
    const bool gainSetting = isGainControlledType(device.DeviceType);
    core::LookupKey key{partNumber, frequency, gainSetting, gainSetting ? device.SelectedGain : 0};
    const bool repeated = chain_.LastRangeLookup[s] == key;
    chain_.LastRangeLookup[s] = std::move(key);
    if ((nearest.range == FrequencyRange::BelowRange || nearest.range == FrequencyRange::AboveRange) &&
        !repeated) {
        dialogs_.msgBox(outOfRangeMessage(nearest.range, frequencies[row]), form::MsgBoxButtons::OKOnly,
                        form::MsgBoxIcon::None, "");
    }

    // The row's figures by group. A group whose figures are not finite, or whose dB figure has no finite
    // linear form (an OIP3 of 13000 dBm), is not taken: the stage keeps that group's figures and is told
    // which group, as when such a figure is typed.
    const auto take = [&](const char* group, std::initializer_list<double core::StageSpec::*> fields,
                          const std::function<void(core::StageSpec&)>& fill) {
        core::StageSpec candidate = spec;
        fill(candidate);
        for (double core::StageSpec::*field : fields) {
            if (!std::isfinite(candidate.*field)) {
                core::showStageFigureError(dialogs_, form::RuntimeError(form::errOverflow), stage, group);
                return;
            }
        }
        for (double core::StageSpec::*field : fields) spec.*field = candidate.*field;
    };
    const auto linear = [](double dB) { return std::pow(10.0, dB / 10); };
    take("Power Gain", {&core::StageSpec::PowerGain, &core::StageSpec::PowerGainLin}, [&](core::StageSpec& c) {
        c.PowerGain = rs.number(row, "Gain");
        c.PowerGainLin = linear(c.PowerGain);
    });
    take("Zin, Zout, and Power Gain",
         {&core::StageSpec::Zin, &core::StageSpec::Zout, &core::StageSpec::VoltageGain}, [&](core::StageSpec& c) {
             c.Zin = rs.number(row, "InputZ");
             c.Zout = rs.number(row, "OutputZ");
             if (c.Zin != 0 && c.Zout != 0)
                 c.VoltageGain = c.PowerGain - 20 * core::log10OrZero(std::sqrt(c.Zin / c.Zout));
         });
    // The linear figures come from the row; the dB figure must have a finite linear form all the same.
    take("IP3", {&core::StageSpec::OIP3, &core::StageSpec::OIP3_W}, [&](core::StageSpec& c) {
        c.OIP3 = rs.number(row, "OIP3");
        c.OIP3_W = rs.number(row, "OIP3_W");
        if (!std::isfinite(linear(c.OIP3 - 30))) c.OIP3_W = HUGE_VAL;
    });
    take("P1dB", {&core::StageSpec::OP1dB, &core::StageSpec::OP1dB_W}, [&](core::StageSpec& c) {
        c.OP1dB = rs.number(row, "OP1dB");
        c.OP1dB_W = rs.number(row, "OP1dB_W");
        if (!std::isfinite(linear(c.OP1dB - 30))) c.OP1dB_W = HUGE_VAL;
    });
    take("Noise Figure", {&core::StageSpec::NF, &core::StageSpec::NoiseFactor}, [&](core::StageSpec& c) {
        c.NF = rs.number(row, "NF");
        c.NoiseFactor = rs.number(row, "NF_W");
        if (!std::isfinite(linear(c.NF))) c.NoiseFactor = HUGE_VAL;
    });
    take("Voltage and Current Supplies",
         {&core::StageSpec::Vcc, &core::StageSpec::Isup, &core::StageSpec::DcPower}, [&](core::StageSpec& c) {
             c.Vcc = rs.number(row, "Voltage");
             c.Isup = rs.number(row, "Current");
             c.DcPower = c.Isup / 1000 * c.Vcc;
         });
    device.TempPart = rs.flag(row, "CustomPart") || rs.flag(row, "CustomSpec");
    spec.SpecValid = true;
    spec.SpecRead = true;
    chain_.StageSpecs[s] = spec;

    core::displayStageSpec(form_, chain_, stage, core::GainBoxOrder::VoltageFirst);
    return true;
}

bool SpecLookup::loadStageGainList(int stage, const std::string& partNumber, double frequency) {
    core::checkStageIndex(chain_, stage);
    const ResultSet stored = parts_.runQuery(
        "SELECT DeviceID, Frequency FROM DeviceSpec WHERE DeviceID = ? ORDER BY Frequency, SpecKey", {partNumber});
    std::vector<std::string> gains;
    if (!stored.empty()) {
        std::vector<double> frequencies;
        frequencies.reserve(stored.size());
        for (std::size_t r = 0; r < stored.size(); ++r) frequencies.push_back(stored.number(r, "Frequency"));
        const double nearest = frequencies[findNearestFrequency(frequencies, frequency)->index];
        const ResultSet rs = parts_.runQuery(
            "SELECT DeviceID, Frequency, Gain FROM DeviceSpec WHERE DeviceID = ? AND Frequency = ? "
            "ORDER BY Gain, SpecKey",
            {partNumber, nearest});
        for (std::size_t r = 0; r < rs.size(); ++r) gains.push_back(core::formatGeneral(rs.number(r, "Gain")));
    }

    core::StageList& list = chain_.StageGainLists[static_cast<std::size_t>(stage)];
    form::ComboBox& combo = form_.Combo_gain(stage);
    list.clear();
    if (gains.empty()) {
        // The list mirrors the combo, "No Part" included.
        list.add("No Part");
        combo.setItems(list.Items.shared());
        return true;
    }
    list.add("");
    for (const auto& g : gains) list.add(g);
    combo.setItems(list.Items.shared());
    combo.setListIndex(0);
    return true;
}

}  // namespace vantrel::devicelib
