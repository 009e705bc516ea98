/*
 * Drives the frequency box of each stage: focus selects its text, Escape puts back the stored
 * frequency, and Enter or validation commits it through commitFrequency. commitFrequency parses
 * the text into the stage device's Frequency. For a gain-controlled part past list entry 1 it then
 * reloads the gain list and moves to the gain combo; for any other chosen part it looks up the
 * part's spec and recalculates the chain. A negative entry is refused with a message on Enter and
 * on LostFocus, while Validate passes over it silently. LastLookupFrequency keeps the frequency
 * last committed.
 */
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"
#include "form/runtimeerror.h"
#include "stageeditor/stagedevicechoice.h"

namespace vantrel::stageeditor {

namespace {
constexpr const char* NegativeFrequencyMessage = "Frequency must be a positive value";

// Selects up to 20 characters from the start, so a refused entry is typed over at once.
void selectFirst20(form::TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(20);
}
}  // namespace

void StageDeviceChoice::Text_freq_GotFocus(int i) {
    form_.Text_freq(i).selectAll();
}

void StageDeviceChoice::Text_freq_KeyPress(int i, int keyAscii) {
    form::TextBox& box = form_.Text_freq(i);
    if (keyAscii == form::vbKeyEscape) {
        // Escape drops the typing: the box shows the stored Frequency again.
        box.setText(core::formatGeneral(device(i).Frequency));
        return;
    }
    // Any other key just types into the box.
    if (keyAscii != form::vbKeyReturn) return;
    if (core::leadingNumber(box.text()) < 0) {
        dialogs_.msgBox(NegativeFrequencyMessage, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical,
                        "");
        selectFirst20(box);
        return;
    }
    // validate false: no LostFocus follows Enter, so commitFrequency moves the focus to the gain
    // combo itself.
    commitFrequency(i, false);
}

void StageDeviceChoice::Text_freq_Validate(int i, bool&) {
    // The message for a negative frequency comes from Text_freq_LostFocus.
    if (core::leadingNumber(form_.Text_freq(i).text()) < 0) return;
    commitFrequency(i, true);
}

void StageDeviceChoice::commitFrequency(int i, bool validate) {
    form::TextBox& box = form_.Text_freq(i);
    core::StageDevice& d = device(i);
    double f = 0;
    try {
        // Throws RuntimeError when the text is no number.
        f = core::parseNumber(box.text());
    } catch (const form::RuntimeError&) {
        // Not taken: the stage keeps its frequency, and the box says so until its text converts or is
        // rewritten. An empty box of a stage without a frequency holds no entry.
        if (!box.text().empty() || d.Frequency != 0) core::markEntryNotTaken(box, true);
        return;
    }
    // Taken before Frequency is overwritten; only a changed value reloads the gain list.
    const bool changed = f != d.Frequency;
    d.Frequency = f;

    form::ComboBox& part = form_.Combo_part(i);
    // A temporary part's figures are typed in, so there is nothing to look up.
    if (part.text() == devicelib::TempPartName) return;

    // Entries 0 and 1 are passed over; Combo_gain_Change puts the temporary part at entry 1.
    if (part.listIndex() > 1 && devicelib::isGainControlledType(form_.Combo_devType(i).text())) {
        form::ComboBox& gain = form_.Combo_gain(i);
        if (changed) {
            // Clearing also empties the box and Frequency, so both are set again from f before the
            // gain list is loaded for f.
            clearKeepingDevice(i);
            box.setText(core::formatGeneral(f));
            d.Frequency = f;
            showGainCombo(i);
            lookup_.loadStageGainList(i, d.PartNumber, d.Frequency);
            gain.setEnabled(true);
            // Leaving the box: its LostFocus hands the focus to the gain combo.
            if (validate) return;
        }
        gain.setFocus();
    } else if (part.listIndex() != 0) {
        lookup_.loadPartSpecAtFrequency(d.PartNumber, i, d.Frequency);
        core_.recalculateChain();
    }
    // Parses the box again; on the gain path the box was just rewritten from f, so both paths
    // store the same value.
    chain_.LastLookupFrequency[static_cast<std::size_t>(i)] = core::parseNumber(box.text());
}

void StageDeviceChoice::Text_freq_LostFocus(int i) {
    form::TextBox& box = form_.Text_freq(i);
    if (core::leadingNumber(box.text()) < 0) {
        dialogs_.msgBox(NegativeFrequencyMessage, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical,
                        "");
        box.setFocus();
        selectFirst20(box);
        return;
    }
    try {
        // A failing setFocus is ignored and the focus goes where the form sends it.
        if (devicelib::isGainControlledType(device(i).DeviceType)) form_.Combo_gain(i).setFocus();
    } catch (const form::RuntimeError&) {
    }
}

}  // namespace vantrel::stageeditor
