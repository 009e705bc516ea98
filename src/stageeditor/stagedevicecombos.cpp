#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"
#include "form/runtimeerror.h"
#include "stageeditor/stagedevicechoice.h"

namespace vantrel::stageeditor {

using devicelib::isGainControlledType;
using devicelib::NoPartNumber;
using devicelib::TempPartName;

// ---- refusing typed text ----

void StageDeviceChoice::Combo_devType_Change(int i) {
    if (revertTypedText(form_.Combo_devType(i), device(i).DeviceType))
        dialogs_.msgBox("Please use the Components Menu to modify the parts selection",
                        form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::None, "");
}

void StageDeviceChoice::Combo_part_Change(int i) {
    if (flags_.CustomPartEditorBusy) return;
    if (revertTypedText(form_.Combo_part(i), device(i).PartNumber))
        dialogs_.msgBox("Please choose Temp Part to modify the parts selection", form::MsgBoxButtons::OKOnly,
                        form::MsgBoxIcon::None, "");
}

// ---- device type ----

void StageDeviceChoice::Combo_devType_KeyPress(int i, int keyAscii) {
    if (keyAscii == form::vbKeyReturn) {
        applyDeviceType(i, true);
    } else if (keyAscii == form::vbKeyEscape) {
        form_.Combo_devType(i).setListIndex(core::findInStageList(
            device(i).DeviceType, chain_.StageDeviceTypeLists[static_cast<std::size_t>(i)]));
    }
}

void StageDeviceChoice::Combo_devType_Validate(int i, bool&) {
    applyDeviceType(i, false);
}

void StageDeviceChoice::applyDeviceType(int i, bool enter) {
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    form::ComboBox& type = f.Combo_devType(i);
    const std::string t = type.text();

    bool cleared = false;
    if (t != d.DeviceType && type.listIndex() != 1 && d.PartNumber != TempPartName &&
        d.DeviceType != TempPartName) {
        clearKeepingDevice(i);
        cleared = true;
    }
    // A type change looks nothing up, so nothing else would recalculate the chain: the cascade would go on
    // counting the part the stage no longer has.
    recalculateIfCleared(cleared, [&] { takeDeviceType(i, t, enter); });
    if (cleared) core_.recalculateChain();
}

void StageDeviceChoice::recalculateIfCleared(bool cleared, const std::function<void()>& rest) {
    try {
        rest();
    } catch (...) {
        if (cleared) core_.recalculateChain();
        throw;
    }
}

void StageDeviceChoice::takeDeviceType(int i, const std::string& t, bool enter) {
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    if (d.DeviceType == TempPartName || t == TempPartName) {
        // A typed-figures stage keeps "Temp Part" as its part and its figures; it only takes the type.
        core::resetStageFieldColors(f, chain_, i, true);
        f.Combo_part(i).setListIndex(1);
        d.PartNumber = TempPartName;
        d.DeviceType = t;
        core::setStagePicture(f, d.DeviceType, f.StagePic(i));
        return;
    }

    d.DeviceType = t;
    refillPartList(i);
    core::setStagePicture(f, d.DeviceType, f.StagePic(i));

    const bool gainEntry = isGainControlledType(d.DeviceType) && d.PartNumber != TempPartName &&
                           (enter || d.PartNumber != NoPartNumber);
    if (gainEntry) {
        bringGainComboForward(i);
        core::resetStageFieldColors(f, chain_, i, false);
    } else {
        showPowerGainBox(i, true);
        core::resetStageFieldColors(f, chain_, i, d.PartNumber == TempPartName);
    }
}

void StageDeviceChoice::bringGainComboForward(int i) {
    form::MainForm& f = form_;
    form::ComboBox& gain = f.Combo_gain(i);
    // Only a gain combo that is not in front yet gets a new list.
    if (!gain.visible()) {
        showGainCombo(i);
        gain.setEnabled(false);
    }
    if (!gain.enabled() && !f.Text_freq(i).text().empty()) {
        lookup_.loadStageGainList(i, device(i).PartNumber, gainListFrequency(i));
        gain.setEnabled(true);
    }
}

double StageDeviceChoice::gainListFrequency(int i) {
    // The stored frequency is 0 right after a clear; a list built there could offer settings that the part
    // does not have at the frequency where the chosen one is looked up.
    try {
        return core::parseNumber(form_.Text_freq(i).text());
    } catch (const form::RuntimeError&) {
        return device(i).Frequency;
    }
}

// ---- part ----

void StageDeviceChoice::Combo_part_KeyPress(int i, int keyAscii) {
    if (keyAscii == form::vbKeyReturn) {
        applyPartByEnter(i);
    } else if (keyAscii == form::vbKeyEscape) {
        form::ComboBox& part = form_.Combo_part(i);
        part.setListIndex(
            core::findInStageList(device(i).PartNumber, chain_.StagePartLists[static_cast<std::size_t>(i)]));
        if (part.listIndex() == 0) spec(i).SpecValid = false;
    }
}

void StageDeviceChoice::Combo_part_Validate(int i, bool&) {
    applyPartByLeaving(i);
}

void StageDeviceChoice::takePartFromDatabase(int i) {
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    d.DeviceType = lists_.getPartDeviceType(d.PartNumber);
    {
        devicelib::ComboEventsSilenced silenced(flags_);
        refillPartList(i);
        f.Combo_devType(i).setListIndex(
            core::findInStageList(d.DeviceType, chain_.StageDeviceTypeLists[static_cast<std::size_t>(i)]));
    }
    core::setStagePicture(f, d.DeviceType, f.StagePic(i));
}

void StageDeviceChoice::lookUpPartAtBoxFrequency(int i) {
    // A frequency box that holds no number ends the apply here, silently.
    const double f = core::parseNumber(form_.Text_freq(i).text());
    // The stage keeps the frequency its figures are looked up at: the clear before has zeroed it, and the
    // chain files and stage copies take the stored one.
    device(i).Frequency = f;
    lookup_.loadPartSpecAtFrequency(device(i).PartNumber, i, f);
    core_.recalculateChain();
}

void StageDeviceChoice::applyPartByEnter(int i) {
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    form::ComboBox& part = f.Combo_part(i);
    if (part.listIndex() == 0) {
        spec(i).SpecValid = false;
        return;
    }
    const std::string t = part.text();
    bool cleared = false;
    if (t != d.PartNumber) {
        if (t != TempPartName && d.PartNumber != TempPartName) {
            clearKeepingDevice(i);
            cleared = true;
        }
        // A gain typed on the Temp Part stage is no setting of the database part taking over (left chosen,
        // the lookup would find no row and the typed figures would pass for the part's).
        if (t != TempPartName && d.PartNumber == TempPartName) d.GainChosen = false;
        d.PartNumber = t;
    }
    core::resetStageFieldColors(f, chain_, i, false);
    if (d.PartNumber == TempPartName) {
        core::resetStageFieldColors(f, chain_, i, true);
        return;
    }
    // The lookup recalculates; a cleared stage whose apply ends before it (a frequency box without a number,
    // a failed query) is recalculated on the way out.
    recalculateIfCleared(cleared, [&] {
        if (d.PartNumber != NoPartNumber) {
            takePartFromDatabase(i);
            if (isGainControlledType(d.DeviceType)) {
                bringGainComboForward(i);
            } else {
                showPowerGainBox(i, true);
            }
        }
        lookUpPartAtBoxFrequency(i);
    });
}

void StageDeviceChoice::applyPartByLeaving(int i) {
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    const std::string t = f.Combo_part(i).text();
    if (t == TempPartName) {
        // The stored part becomes "Temp Part" only when a figure is edited.
        core::resetStageFieldColors(f, chain_, i, true);
        return;
    }
    const bool cleared = t != d.PartNumber;
    if (cleared) {
        clearKeepingDevice(i);
        d.PartNumber = t;
    }
    spec(i).SpecValid = false;
    d.PartNumber = t;
    recalculateIfCleared(cleared, [&] {
        core::resetStageFieldColors(f, chain_, i, false);
        if (d.PartNumber != NoPartNumber) {
            takePartFromDatabase(i);
            form::ComboBox& gain = f.Combo_gain(i);
            if (isGainControlledType(d.DeviceType)) {
                showGainCombo(i);
                if (!f.Text_freq(i).text().empty()) {
                    lookup_.loadStageGainList(i, d.PartNumber, gainListFrequency(i));
                    gain.setEnabled(true);
                } else {
                    gain.setEnabled(false);
                }
            } else {
                showPowerGainBox(i, false);
            }
        }
        lookUpPartAtBoxFrequency(i);
    });
}

}  // namespace vantrel::stageeditor
