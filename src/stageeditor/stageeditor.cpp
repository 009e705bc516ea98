/*
 * Builds the stage editor around the main window's controls and wires each stage column's figure
 * boxes, gain boxes, output-only boxes and header, along with the chain input boxes, Text_Pin and
 * Text_num_stage, to the editor's handlers. Every handler is wrapped by guarded, so a RuntimeError
 * that no step absorbs ends that one event without reaching the control. attach has to run after
 * construction, and it reads the count of stage headers to decide how many columns receive
 * handlers.
 */
#include "stageeditor/stageeditor.h"

#include <functional>

#include "core/stagedisplay.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {

using form::RuntimeError;

namespace {
// An error that no step of a handler absorbs ends that event quietly; it never leaves the control's event.
template <class F>
auto guarded(F f) {
    // The wrapper keeps its own copy of f and forwards whatever the control passes, such as the
    // key code or the cancel flag by reference, so a handler can still change them.
    return [f](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const RuntimeError&) {
        }
    };
}
}  // namespace

StageEditor::StageEditor(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                         core::SignalChain& core, core::MainWindowServices& mainWindow)
    : form_(form), chain_(chain), dialogs_(dialogs), core_(core), mainWindow_(mainWindow) {}

void StageEditor::showNumericDataMessage() {
    dialogs_.msgBox("Please Ensure that all Numeric Data Fields Contain Numeric Data\r",
                    form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::None, "");
}

void StageEditor::attach() {
    form::MainForm& f = form_;
    // The number of stage header labels sets how many columns get wired; a column beyond that
    // count gets no handlers.
    const int n = f.Label_stage.count();
    for (int i = 0; i < n; ++i) {
        for (FigureBox b :
             {FigureBox::Zin, FigureBox::Zout, FigureBox::NF, FigureBox::Vcc, FigureBox::Isup}) {
            form::TextBox& t = figureBoxControl(b, i);
            t.onGotFocus = guarded([this, b, i] { figureGotFocus(b, i); });
            t.onKeyPress = guarded([this, b, i](int& key) { figureKeyPress(b, i, key); });
            t.onValidate = guarded([this, b, i](bool& cancel) { figureValidate(b, i, cancel); });
            // A change to an entry box only goes to core::entryChanged; the figure is stored
            // later, on Enter or when the box is left.
            t.onChange = guarded([&t] { core::entryChanged(t); });
        }
        for (GainBox b : {GainBox::Pgain, GainBox::OIP3, GainBox::OP1dB}) {
            form::TextBox& t = gainBoxControl(b, i);
            t.onGotFocus = guarded([this, b, i] { gainGotFocus(b, i); });
            t.onKeyPress = guarded([this, b, i](int& key) { gainKeyPress(b, i, key); });
            t.onValidate = guarded([this, b, i](bool& cancel) { gainValidate(b, i, cancel); });
            t.onChange = guarded([&t] { core::entryChanged(t); });
        }
        f.Text_Vgain(i).onGotFocus = guarded([this, i] { outputGotFocus(OutputBox::Vgain, i); });
        f.Text_Pout_Stage(i).onGotFocus = guarded([this, i] { outputGotFocus(OutputBox::Pout, i); });
        f.Text_RMS_Backoff(i).onGotFocus = guarded([this, i] { outputGotFocus(OutputBox::RmsBackoff, i); });
        f.Text_Peak_Backoff_Stage(i).onGotFocus =
            guarded([this, i] { outputGotFocus(OutputBox::PeakBackoff, i); });
        f.Label_stage(i).onClick = guarded([this, i] { Label_stage_Click(i); });
    }
    // The five chain-wide boxes share one change handler, and each capture passes along the box
    // that changed.
    for (form::TextBox* t :
         {&f.Text_Analysis_Bandwidth, &f.Text_Peak_to_Average_Ratio, &f.Text_RMS_Backoff_Warning,
          &f.Text_Peak_Backoff_Warning, &f.Text_Min_SN_For_Demodulation})
        t->onChange = guarded([this, t] { chainInputChange(*t); });
    f.Text_Pin.onChange = guarded([this] { Text_Pin_Change(); });
    f.Text_Pin.onGotFocus = guarded([this] { selectAllOnFocus(form_.Text_Pin); });
    f.Text_num_stage.onGotFocus = guarded([this] { selectAllOnFocus(form_.Text_num_stage); });
    f.Text_num_stage.onKeyPress = guarded([this](int& key) { Text_num_stage_KeyPress(key); });
    f.Text_num_stage.onLostFocus = guarded([this] { Text_num_stage_LostFocus(); });
}

}  // namespace vantrel::stageeditor
