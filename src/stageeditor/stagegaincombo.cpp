/*
 * Drives the gain combo of a gain-controlled stage. Enter or Validate commits a chosen gain
 * through confirmGainSetting, which stores gain and frequency, loads the part spec and
 * recalculates the chain. Escape, or validating text that is no number, moves the list back to the
 * stored SelectedGain. A number typed into the combo (Change) turns the stage into the temporary
 * part: part entry 1, the gain copied into the power gain box, which takes the focus. LostFocus
 * then hides the combo for such a stage. ComboEventsSilenced keeps Change from reacting to the
 * code's own list moves.
 */
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"
#include "form/runtimeerror.h"
#include "stageeditor/stagedevicechoice.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

namespace {
// The gain list entry that stands for no gain chosen.
constexpr const char* NoPartEntry = "No Part";

// True when parseNumber takes the whole text; its value is discarded.
bool isNumber(const std::string& text) {
    try {
        core::parseNumber(text);
        return true;
    } catch (const form::RuntimeError&) {
        return false;
    }
}

// Each statement of a failure step runs even when an earlier one fails.
template <class F>
void tryStatement(F f) {
    // Only RuntimeError is swallowed; any other exception still propagates.
    try {
        f();
    } catch (const form::RuntimeError&) {
    }
}
}  // namespace

void StageDeviceChoice::confirmGainSetting(int i) {
    core::StageDevice& d = device(i);
    d.GainChosen = true;
    // Throws RuntimeError on text that is no number, before any lookup is made.
    d.SelectedGain = core::parseNumber(form_.Combo_gain(i).text());
    d.Frequency = core::parseNumber(form_.Text_freq(i).text());
    lookup_.loadPartSpecAtFrequency(d.PartNumber, i, d.Frequency);
    core_.recalculateChain();
}

void StageDeviceChoice::Combo_gain_KeyPress(int i, int keyAscii) {
    form::ComboBox& gain = form_.Combo_gain(i);
    core::StageDevice& d = device(i);
    if (keyAscii == form::vbKeyReturn) {
        // Entry 0 and "No Part" both mean no gain is chosen.
        if (gain.listIndex() > 0 && gain.text() != NoPartEntry)
            confirmGainSetting(i);
        else
            d.GainChosen = false;
    } else if (keyAscii == form::vbKeyEscape) {
        // findValueInStageList gives SelectedGain's place in this stage's gain list; -1 when it is
        // not there, which also clears GainChosen.
        gain.setListIndex(
            core::findValueInStageList(d.SelectedGain, chain_.StageGainLists[static_cast<std::size_t>(i)]));
        if (gain.text() == NoPartEntry || gain.listIndex() == -1) d.GainChosen = false;
    }
}

void StageDeviceChoice::Combo_gain_Validate(int i, bool&) {
    form::ComboBox& gain = form_.Combo_gain(i);
    if (!isNumber(gain.text())) {
        // Without this, moving the index would run Combo_gain_Change.
        devicelib::ComboEventsSilenced silenced(flags_);
        gain.setListIndex(core::findValueInStageList(device(i).SelectedGain,
                                                     chain_.StageGainLists[static_cast<std::size_t>(i)]));
    }
    // Only entry 0 counts as none here; a number typed in that is not in the list (index -1) is
    // still committed.
    if (gain.listIndex() != 0)
        confirmGainSetting(i);
    else
        device(i).GainChosen = false;
}

void StageDeviceChoice::Combo_gain_Change(int i) {
    // Skipped while code silences the stage combos.
    if (!flags_.ComboEventsEnabled) return;
    form::MainForm& f = form_;
    core::StageDevice& d = device(i);
    // Kept so that the catch can give the stage its part back.
    const std::string keptPart = d.PartNumber;
    const int keptPosition = f.Combo_part(i).listIndex();
    try {
        // Parsed first: text that is no number throws before the stage changes.
        const double g = core::parseNumber(f.Combo_gain(i).text());
        f.Combo_part(i).setListIndex(1);
        d.PartNumber = devicelib::TempPartName;
        core::resetStageFieldColors(f, chain_, i, true);
        f.Text_Pgain(i).setText(core::formatGeneral(g));
        d.SelectedGain = g;
        // Read after the gain is in Text_Pgain, so the spec takes the typed gain.
        core_.readStageSpecFromFields(i);
        core_.recalculateChain();
        showPowerGainBox(i, true);
        editor_.PgainCaretAtEnd = true;
        f.Text_Pgain(i).setFocus();
    } catch (const form::RuntimeError&) {
        // The stage keeps its part; the combo keeps the typed text and the focus.
        devicelib::ComboEventsSilenced silenced(flags_);
        // Each restore step runs on its own, so one failing control does not stop PartNumber from
        // being put back.
        tryStatement([&] { f.Combo_part(i).setListIndex(keptPosition); });
        d.PartNumber = keptPart;
        tryStatement([&] {
            f.Combo_gain(i).setVisible(true);
            f.Combo_gain(i).setEnabled(true);
            f.Text_Pgain(i).setVisible(false);
            f.Combo_gain(i).setFocus();
        });
        tryStatement([&] { core::resetStageFieldColors(f, chain_, i, false); });
    }
}

void StageDeviceChoice::Combo_gain_LostFocus(int i) {
    // Only a temporary part swaps the combo for the power gain box.
    if (device(i).PartNumber != devicelib::TempPartName) return;
    form::MainForm& f = form_;
    editor_.PgainCaretAtEnd = true;
    tryStatement([&] { f.Combo_gain(i).setVisible(false); });
    tryStatement([&] { f.Combo_gain(i).setEnabled(false); });
    tryStatement([&] { f.Text_Pgain(i).setVisible(true); });
    tryStatement([&] { f.Text_Pgain(i).setFocus(); });
}

}  // namespace vantrel::stageeditor
