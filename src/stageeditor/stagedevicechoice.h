#pragma once
// The device choice of the stage columns: the frequency box, the device-type and part combos and the
// gain-setting combo, wired to the main window's control events. They pick a device type and a part from
// the parts database, look its figures up at the stage's frequency and recalculate the chain.
#include <functional>
#include <string>

#include "core/chainstate.h"
#include "core/signalchain.h"
#include "devicelib/devicelists.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "stageeditor/stageoperations.h"

namespace vantrel::stageeditor {

class StageEditor;

class StageDeviceChoice {
public:
    StageDeviceChoice(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                      core::SignalChain& core, StageEditor& editor, devicelib::DeviceLists& lists,
                      devicelib::SpecLookup& lookup, devicelib::StageComboFlags& flags, StageOperations& operations);

    // Connects the handlers below to Text_freq, Combo_devType, Combo_part and Combo_gain of every stage.
    void attach();

    // ---- Text_freq(i): frequency in MHz ----
    // The whole text is selected.
    void Text_freq_GotFocus(int i);
    // Enter commits the frequency (a negative one is refused with a message, text not a number ignored);
    // Escape shows the stored frequency again. Failures end the handler silently.
    void Text_freq_KeyPress(int i, int keyAscii);
    // Leaving commits as Enter does, except that a changed frequency of a gain-controlled part leaves the
    // focus move to Text_freq_LostFocus and LastLookupFrequency unwritten. Never cancels.
    void Text_freq_Validate(int i, bool& cancel);
    // A negative frequency: the message and the focus back in the box; otherwise the focus goes to the gain
    // combo of a VGA/VVA or DGA/DSA stage.
    void Text_freq_LostFocus(int i);

    // ---- Combo_devType(i), Combo_part(i) ----
    // Typed text is put back to the stored choice with a message (none for changes made by the program,
    // nor for the part combo while CustomPartEditorBusy).
    void Combo_devType_Change(int i);
    void Combo_part_Change(int i);
    // Enter applies the type (clears a changed stage, refills the part list, symbol, gain entry; no lookup);
    // Escape re-selects the stored type.
    void Combo_devType_KeyPress(int i, int keyAscii);
    // Leaving applies the type; a gain-controlled type without a chosen part keeps the power-gain box.
    void Combo_devType_Validate(int i, bool& cancel);
    // Enter applies the part: "PartNumber" only invalidates the spec; "Temp Part" marks the stage; a database
    // part takes its type from the database, refills the lists, loads its figures at the frequency box's
    // value and recalculates. Escape re-selects the stored part.
    void Combo_part_KeyPress(int i, int keyAscii);
    // Leaving applies the part (a changed part clears the stage first; "Temp Part" only marks the stage).
    void Combo_part_Validate(int i, bool& cancel);

    // ---- Combo_gain(i): gain setting in dB ----
    // A typed number turns the stage into a "Temp Part" with that power gain and hands the focus to
    // Text_Pgain (caret at the end); a typed non-number keeps the stage. Idle while ComboEventsEnabled is
    // false.
    void Combo_gain_Change(int i);
    // Enter confirms a listed setting (stores it and the frequency box's value, loads, recalculates); Enter
    // on the blank entry or "No Part" un-chooses it; Escape re-selects the stored setting.
    void Combo_gain_KeyPress(int i, int keyAscii);
    // Leaving on a text that is no number re-selects the stored setting first; then any position but 0
    // confirms as Enter does.
    void Combo_gain_Validate(int i, bool& cancel);
    // On a "Temp Part" stage the power-gain box takes the place of the combo and the focus.
    void Combo_gain_LostFocus(int i);

private:
    core::StageDevice& device(int i);
    core::StageSpec& spec(int i);
    // Empties the stage keeping its device (the stage operations' clearStage), as a changed type, part or
    // frequency of a gain-controlled part does.
    void clearKeepingDevice(int i);
    // The commit of Enter (validate false) and of leaving the box.
    void commitFrequency(int i, bool validate);
    // Writes the stored choice back into a combo whose text the user changed; true when it had differed.
    bool revertTypedText(form::ComboBox& combo, const std::string& stored);
    void applyDeviceType(int i, bool enter);
    // Stores the applied type `t` and sets the lists, symbol and gain entry that go with it.
    void takeDeviceType(int i, const std::string& t, bool enter);
    // Runs the rest of an apply; when it fails and the stage was cleared, recalculates before passing the
    // failure on, so that the results never count a part the stage no longer has.
    void recalculateIfCleared(bool cleared, const std::function<void()>& rest);
    void applyPartByEnter(int i);
    void applyPartByLeaving(int i);
    // Refills the stage's part list for its device type and re-selects the stage's part in it; the stage
    // keeps its part number even when the list does not hold it (the combo then shows "PartNumber").
    void refillPartList(int i);
    // The database-part steps shared by both part roads: type from the database, lists, combos, symbol.
    void takePartFromDatabase(int i);
    // Looks the part up at the frequency box's value and recalculates.
    void lookUpPartAtBoxFrequency(int i);
    // Shows the gain combo in the place of the power-gain box (and the reverse).
    void showGainCombo(int i);
    void showPowerGainBox(int i, bool disableCombo);
    // Puts the gain combo in front (disabled) unless it is there already; a disabled combo gets the part's
    // gain-setting list and is enabled once the frequency box holds a text.
    void bringGainComboForward(int i);
    void confirmGainSetting(int i);
    // Frequency (MHz) at which a combo apply builds the gain-setting list: the frequency box's number, at
    // which the chosen setting is then looked up; the stored frequency when the box holds none.
    double gainListFrequency(int i);

    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    core::SignalChain& core_;
    StageEditor& editor_;
    devicelib::DeviceLists& lists_;
    devicelib::SpecLookup& lookup_;
    devicelib::StageComboFlags& flags_;
    StageOperations& operations_;
    // Set while a Change handler writes the stored choice back, so that its own nested Change stays idle.
    bool reverting_ = false;
};

}  // namespace vantrel::stageeditor
