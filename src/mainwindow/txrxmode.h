#pragma once
// Transmit and receive modes: the Mode menu's commands, the mode label and button, and applyTxRxMode,
// which puts the window into the mode held in TxRxMode. Each mode keeps its chain in a scratch file of the
// user data folder (tx_auto.sgc, rx_auto.sgc) while the other mode is shown.
#include <string>

#include "core/chainfile.h"
#include "core/chainstate.h"
#include "devicelib/devicelists.h"
#include "form/mainform.h"
#include "stageeditor/stageoperations.h"

namespace vantrel::mainwindow {

class TxRxModeSwitch {
public:
    TxRxModeSwitch(form::MainForm& form, core::ChainState& chain, core::ChainFile& chainFile,
                   stageeditor::StageOperations& stageOps, devicelib::DeviceLists& deviceLists);

    // Connects Label_mode's and ModeControl's clicks, and the Mode menu items mode_tx, mode_rx and
    // mode_togg when the window has them.
    void attach();

    // Clears every stage the way Clear All does (saving the chain shown to temp.sgc under the mode now in
    // TxRxMode), sets the captions, check marks and receive-only rows of that mode ("Tx" or "Rx"; any other
    // value leaves them), then reloads every stage's device-type and part lists. NumStages stays. Errors
    // reach the caller.
    void applyTxRxMode();

    // Switch to receive (transmit) mode; nothing when already there. Saves the chain shown to the scratch
    // file of the mode left (writable before, read-only after), applies the new mode, reads the new mode's
    // scratch file when it exists and blanks the undo names. When that save fails, one message says why and
    // nothing switches; later steps go on past their failures. Never throws.
    void mode_rx_Click();
    void mode_tx_Click();
    // "Tx" runs mode_rx_Click, "Rx" runs mode_tx_Click, any other mode does nothing.
    void mode_togg_Click();
    void Label_mode_Click() { mode_togg_Click(); }
    void ModeControl_Click() { mode_togg_Click(); }

private:
    void switchTo(const std::string& mode, const std::string& leavingFile, const std::string& enteringFile,
                  const char* enteringName);
    void setModeChecks(bool tx);

    form::MainForm& form_;
    core::ChainState& chain_;
    core::ChainFile& chainFile_;
    stageeditor::StageOperations& stageOps_;
    devicelib::DeviceLists& deviceLists_;
};

}  // namespace vantrel::mainwindow
