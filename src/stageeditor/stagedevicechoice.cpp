/*
 * Wires each stage's frequency box and device-type, part and gain combos to the StageDeviceChoice
 * handlers, and holds small helpers those handlers share. attach wraps every handler in silent, so
 * run-time and database failures end the handler without reaching the window. The helpers index
 * stages with a range check, write stored choices back over typed combo text, swap the gain combo
 * with the power-gain box, and refill a stage's part list without losing its part.
 */
#include "stageeditor/stagedevicechoice.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/stagedisplay.h"
#include "devicelib/database.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {

namespace {
// The device-choice handlers end silently on a run-time or database failure; what they did stays done.
template <class F>
auto silent(F f) {
    // f is captured by value so the wrapper outlives attach. The arguments are forwarded so that
    // by-reference parameters reach the handler and its writes go back to the event.
    return [f](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const form::RuntimeError&) {
        } catch (const devicelib::DbError&) {
        }
    };
}
}  // namespace

StageDeviceChoice::StageDeviceChoice(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                                     core::SignalChain& core, StageEditor& editor,
                                     devicelib::DeviceLists& lists, devicelib::SpecLookup& lookup,
                                     devicelib::StageComboFlags& flags, StageOperations& operations)
    : form_(form),
      chain_(chain),
      dialogs_(dialogs),
      core_(core),
      editor_(editor),
      lists_(lists),
      lookup_(lookup),
      flags_(flags),
      operations_(operations) {}

void StageDeviceChoice::attach() {
    form::MainForm& f = form_;
    // Only stages that have all four controls and a device entry get handlers.
    const int n = std::min({f.Text_freq.count(), f.Combo_devType.count(), f.Combo_part.count(),
                            f.Combo_gain.count(), static_cast<int>(chain_.StageDevices.size())});
    for (int i = 0; i < n; ++i) {
        form::TextBox& freq = f.Text_freq(i);
        freq.onGotFocus = silent([this, i] { Text_freq_GotFocus(i); });
        freq.onKeyPress = silent([this, i](int& key) { Text_freq_KeyPress(i, key); });
        freq.onValidate = silent([this, i](bool& cancel) { Text_freq_Validate(i, cancel); });
        freq.onLostFocus = silent([this, i] { Text_freq_LostFocus(i); });
        // The box is captured by reference; its Change only marks the entry as edited.
        freq.onChange = silent([&freq] { core::entryChanged(freq); });

        form::ComboBox& type = f.Combo_devType(i);
        type.onChange = silent([this, i] { Combo_devType_Change(i); });
        type.onKeyPress = silent([this, i](int& key) { Combo_devType_KeyPress(i, key); });
        type.onValidate = silent([this, i](bool& cancel) { Combo_devType_Validate(i, cancel); });

        form::ComboBox& part = f.Combo_part(i);
        part.onChange = silent([this, i] { Combo_part_Change(i); });
        part.onKeyPress = silent([this, i](int& key) { Combo_part_KeyPress(i, key); });
        part.onValidate = silent([this, i](bool& cancel) { Combo_part_Validate(i, cancel); });

        form::ComboBox& gain = f.Combo_gain(i);
        gain.onChange = silent([this, i] { Combo_gain_Change(i); });
        gain.onKeyPress = silent([this, i](int& key) { Combo_gain_KeyPress(i, key); });
        gain.onValidate = silent([this, i](bool& cancel) { Combo_gain_Validate(i, cancel); });
        gain.onLostFocus = silent([this, i] { Combo_gain_LostFocus(i); });
    }
}

core::StageDevice& StageDeviceChoice::device(int i) {
    // Checks the index before the unchecked vector access; spec does the same.
    core::checkStageIndex(chain_, i);
    return chain_.StageDevices[static_cast<std::size_t>(i)];
}

core::StageSpec& StageDeviceChoice::spec(int i) {
    core::checkStageIndex(chain_, i);
    return chain_.StageSpecs[static_cast<std::size_t>(i)];
}

void StageDeviceChoice::clearKeepingDevice(int i) {
    operations_.clearStage(i, true);
}

bool StageDeviceChoice::revertTypedText(form::ComboBox& combo, const std::string& stored) {
    // Changes the program makes while it has silenced the combos stand; so does the nested Change that the
    // write-back below raises.
    if (reverting_ || !flags_.ComboEventsEnabled) return false;
    if (combo.text() == stored) return false;
    devicelib::ComboEventsSilenced silenced(flags_);
    struct Reverting {
        bool& flag;
        explicit Reverting(bool& f) : flag(f) { flag = true; }
        ~Reverting() { flag = false; }
    } reverting(reverting_);
    combo.setText(stored);
    return true;
}

void StageDeviceChoice::showGainCombo(int i) {
    form_.Text_Pgain(i).setVisible(false);
    form_.Combo_gain(i).setVisible(true);
}

void StageDeviceChoice::showPowerGainBox(int i, bool disableCombo) {
    form_.Text_Pgain(i).setVisible(true);
    form_.Combo_gain(i).setVisible(false);
    // The hidden combo is disabled so that bringGainComboForward later refills it with the part's
    // gain settings.
    if (disableCombo) form_.Combo_gain(i).setEnabled(false);
}

void StageDeviceChoice::refillPartList(int i) {
    core::StageDevice& d = device(i);
    // Saved before the loader runs, because the loader resets the stage's part.
    const std::string keep = d.PartNumber;
    lists_.loadStagePartList(d.DeviceType, i);
    // The list loader resets the stage's part; the stage keeps it, and its combo shows it when listed.
    d.PartNumber = keep;
    form::ComboBox& part = form_.Combo_part(i);
    const core::StageList& list = chain_.StagePartLists[static_cast<std::size_t>(i)];
    const int found = core::findInStageList(keep, list);
    // The found position is checked against the combo's own count. When the part is not listed,
    // the combo falls back to its first entry only if nothing is selected; otherwise the selection
    // stays.
    if (found >= 0 && found < part.listCount())
        part.setListIndex(found);
    else if (part.listIndex() < 0 && part.listCount() > 0)
        part.setListIndex(0);
}

}  // namespace vantrel::stageeditor
