#pragma once
// The stage editor: the handlers of the stage columns' figure boxes, the output-only boxes, the chain input
// panel, the number of stages and the stage headers (bypass), wired to the main window's control events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/chainstate.h"
#include "core/signalchain.h"
#include "core/stageeditorservices.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::core {
class MainWindowServices;
}

namespace vantrel::stageeditor {

// The five sign-checked figure boxes of a stage column.
enum class FigureBox { Zin, Zout, NF, Vcc, Isup };
// The three figure boxes without a sign check; OIP3 and OP1dB are input-referred in receive mode.
enum class GainBox { Pgain, OIP3, OP1dB };
// The four output-only boxes of a stage column.
enum class OutputBox { Vgain, Pout, RmsBackoff, PeakBackoff };

class StageEditor : public core::StageEditorServices {
public:
    // mainWindow: the window's layout, which applyNumberOfStages calls for an accepted count.
    StageEditor(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs, core::SignalChain& core,
                core::MainWindowServices& mainWindow);

    // Connects the handlers below to the main window's control events.
    void attach();

    // When set, the next focus on a power-gain box puts the caret at the end instead of selecting the text.
    bool PgainCaretAtEnd = false;

    // "Please Ensure that all Numeric Data Fields Contain Numeric Data" (OK, no icon).
    void showNumericDataMessage();

    // Figure boxes Text_Zin, Text_Zout, Text_NF, Text_Vcc, Text_Isup of stage i: the whole text is selected
    // on focus; Enter commits (a negative value is refused with the box's message), Escape shows the stored
    // value; leaving commits, and a newly typed negative value keeps the focus with one message.
    void figureGotFocus(FigureBox box, int i);
    void figureKeyPress(FigureBox box, int i, int& keyAscii);
    void figureValidate(FigureBox box, int i, bool& cancel);

    // Text_Pgain, Text_OIP3, Text_OP1dB of stage i: negative values allowed; the focus always leaves.
    void gainGotFocus(GainBox box, int i);
    void gainKeyPress(GainBox box, int i, int& keyAscii);
    void gainValidate(GainBox box, int i, bool& cancel);

    // An output-only box got the focus: the focus goes to an entry box and the box's message is shown.
    void outputGotFocus(OutputBox box, int i);

    // A chain input box changed (bandwidth, PEP-to-RMS ratio, the two warning levels, minimum S/N): a
    // negative number is replaced by its magnitude, then the chain is recalculated; failures end silently.
    void chainInputChange(form::TextBox& box);
    // Text_Pin changed: recalculate; failures end silently.
    void Text_Pin_Change();
    // Text_Pin and Text_num_stage select their whole text on focus.
    void selectAllOnFocus(form::TextBox& box);
    // Enter: apply the number of stages and recalculate; Escape: show NumStages again.
    void Text_num_stage_KeyPress(int& keyAscii);
    // Leaving with a count that differs from NumStages applies it and recalculates.
    void Text_num_stage_LostFocus();
    // Checks Text_num_stage (16-bit whole number, halves to even): 1..MaxStages goes to NumStages, is
    // written back and laid out; otherwise the "Number of Stages" message. Never recalculates.
    void applyNumberOfStages() override;

    // Bypass: forceEnable true enables the stage (no recalculation); false inverts its Enabled flag, paints
    // the header, enables or disables the 14 controls, empties the output boxes of a bypassed stage and
    // recalculates (a failing recalculation is the caller's).
    void toggleStageEnabled(int stage, bool forceEnable);
    // A click on a stage header toggles the bypass; a failing recalculation ends it silently.
    void Label_stage_Click(int index);

private:
    form::TextBox& figureBoxControl(FigureBox box, int i);
    form::TextBox& gainBoxControl(GainBox box, int i);
    // What a refused entry gives back: the stage's records, its part combo's position, the texts of its
    // figure boxes and which of the power-gain box and the gain combo is shown.
    struct StageBefore {
        core::StageSpec spec;
        core::StageDevice device;
        int partIndex = -1;
        std::vector<std::string> texts;
        bool pgainVisible = true;
        bool gainComboVisible = false;
        bool gainComboEnabled = false;
    };
    StageBefore stageBefore(int i);
    std::vector<form::TextBox*> stageFigureBoxes(int i);
    // Puts the stage back as it was, lets showStored write the entry's box from the record, recalculates.
    void restoreStage(int i, const StageBefore& before, const std::function<void()>& showStored);
    // Commit steps from the part number to the re-read. endOnFailure: a failing step ends the commit (a type
    // mismatch silently, anything else with the numeric-data message) and false is returned; otherwise a
    // failing step is skipped. An entry the stage cannot take (the re-read refuses a figure group, or on
    // leaving a step fails other than by a type mismatch) puts the stage back as it was before the entry
    // and returns false; showStored then writes the entry's box.
    template <class Store>
    bool commitFigure(int i, Store store, bool endOnFailure, const std::function<void()>& showStored);
    // The second recalculation of a commit and the stage's mark; secondRecalcMessage: report its failure.
    void finishCommit(int i, bool secondRecalcMessage);
    void refreshVoltageGainBox(int i);
    // Stores a typed power gain, intercept or compression figure; in receive mode the intercept and
    // compression entries are converted to output-referred first.
    void storeGainEntry(GainBox box, int i, double v);
    // Escape's text for a power gain, intercept or compression box: the stored figure (input-referred in
    // receive mode).
    void showStoredGain(GainBox box, int i);
    void selectTempPartEntry(int i);

    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    core::SignalChain& core_;
    core::MainWindowServices& mainWindow_;
};

}  // namespace vantrel::stageeditor
