/*
 * Switches a stage on or off from a click on its heading label. It recolours the heading and
 * enables or disables the stage's entry and result controls. When the stage goes off it empties
 * the output figures, then it recalculates the chain.
 */
#include "core/numbers.h"
#include "form/runtimeerror.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

void StageEditor::toggleStageEnabled(int stage, bool forceEnable) {
    core::checkStageIndex(chain_, stage);
    form::MainForm& f = form_;
    core::StageDevice& d = chain_.StageDevices[static_cast<std::size_t>(stage)];
    // A forced call always enables the stage; otherwise the flag flips.
    d.Enabled = forceEnable ? true : !d.Enabled;

    form::Label& head = f.Label_stage(stage);
    head.setBackColor(d.Enabled ? form::colorStageEnabled : form::colorLightGrey);
    head.setForeColor(d.Enabled ? form::vbButtonText : form::vbGrayText);
    form::Control* controls[] = {&f.Text_freq(stage),        &f.Text_Isup(stage),
                                 &f.Text_NF(stage),          &f.Text_OIP3(stage),
                                 &f.Text_OP1dB(stage),       &f.Text_Pgain(stage),
                                 &f.Text_Vcc(stage),         &f.Text_Vgain(stage),
                                 &f.Text_Zin(stage),         &f.Text_Zout(stage),
                                 &f.Combo_gain(stage),       &f.Text_Pout_Stage(stage),
                                 &f.Text_RMS_Backoff(stage), &f.Text_Peak_Backoff_Stage(stage)};
    for (form::Control* c : controls) c->setEnabled(d.Enabled);
    // A forced enable returns before the result boxes or the chain are touched, so the
    // recalculation is left to the caller.
    if (forceEnable) return;
    if (!d.Enabled) {
        f.Text_Pout_Stage(stage).setText("");
        f.Text_RMS_Backoff(stage).setText("");
        f.Text_Peak_Backoff_Stage(stage).setText("");
    }
    core_.recalculateChain();
}

void StageEditor::Label_stage_Click(int index) {
    // A failure from the index check or the recalculation is swallowed; the flag and the colours
    // already changed stay changed.
    try {
        toggleStageEnabled(index, false);
    } catch (const form::RuntimeError&) {
    }
}

}  // namespace vantrel::stageeditor
