/*
 * Switches the window between transmit and receive modes. A switch first saves the chain shown to
 * the scratch file of the mode being left. Only when that write reports success does it set
 * TxRxMode and rebuild the window through applyTxRxMode, which clears the stages, sets the mode's
 * captions, check marks and receive-only rows, and reloads the device lists. It then reads the
 * entering mode's scratch file if one exists under its exact name, and blanks the undo names.
 * Every step after the save runs inside step, so a failure in one step does not stop the steps
 * after it.
 */
#include "mainwindow/txrxmode.h"

#include <exception>
#include <filesystem>
#include <functional>

#include "form/controls.h"

namespace vantrel::mainwindow {

namespace {

// Runs fn and drops any std::exception it throws, so a switch goes on with its next step; an
// exception of any other type still propagates.
void step(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception&) {
    }
}

// The captions that differ between the two modes; applyTxRxMode picks TxCaptions or RxCaptions
// from TxRxMode.
struct ModeCaptions {
    const char* mode;
    const char* freq;
    const char* ip3;
    const char* p1db;
    const char* imd;
    const char* pout;
    const char* backoff;
};

constexpr ModeCaptions TxCaptions = {"Transmit",          "Output Freq (MHz)",    "OIP3 (dBm)",
                                     "OP1dB (dBm)",       "IMD (Po/2 per tone) ", "Pout (dBm)",
                                     "Pout Backoff (dBm)"};
constexpr ModeCaptions RxCaptions = {"Receive",         "Input Freq (MHz)",      "IIP3 (dBm)",
                                     "IP1dB (dBm)",     "IMD (Pin/2 per tone) ", "Pin (dBm)",
                                     "Pin Backoff (dB)"};

// The scratch file exists under exactly its own name.
bool scratchFileFound(const std::string& path, const char* name) {
    // With ec passed, a filesystem error makes is_regular_file return false instead of throwing.
    std::error_code ec;
    const std::filesystem::path p(path);
    // An empty path is rejected before any lookup, and the file's name must equal name exactly.
    return !path.empty() && std::filesystem::is_regular_file(p, ec) && p.filename() == name;
}

// The name a scratch file of this running copy has (tx_auto.sgc, or tx_auto-<n>.sgc for a further copy).
std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

TxRxModeSwitch::TxRxModeSwitch(form::MainForm& form, core::ChainState& chain, core::ChainFile& chainFile,
                               stageeditor::StageOperations& stageOps, devicelib::DeviceLists& deviceLists)
    : form_(form), chain_(chain), chainFile_(chainFile), stageOps_(stageOps), deviceLists_(deviceLists) {}

void TxRxModeSwitch::attach() {
    form_.Label_mode.onClick = [this] { Label_mode_Click(); };
    form_.ModeControl.onClick = [this] { ModeControl_Click(); };
    // Yields null when no control has that name or it is not a menu item; such items are simply
    // left unconnected.
    auto menu = [this](const char* name) { return dynamic_cast<form::MenuItem*>(form_.find(name)); };
    if (form::MenuItem* m = menu("mode_tx")) m->onClick = [this] { mode_tx_Click(); };
    if (form::MenuItem* m = menu("mode_rx")) m->onClick = [this] { mode_rx_Click(); };
    if (form::MenuItem* m = menu("mode_togg")) m->onClick = [this] { mode_togg_Click(); };
}

void TxRxModeSwitch::setModeChecks(bool tx) {
    if (auto* m = dynamic_cast<form::MenuItem*>(form_.find("mode_tx"))) m->setChecked(tx);
    if (auto* m = dynamic_cast<form::MenuItem*>(form_.find("mode_rx"))) m->setChecked(!tx);
}

void TxRxModeSwitch::applyTxRxMode() {
    stageOps_.clearAllStages();
    // A TxRxMode other than "Tx" or "Rx" skips the caption block, but the stages are still cleared
    // and the lists still reloaded.
    const bool tx = chain_.TxRxMode == "Tx";
    if (tx || chain_.TxRxMode == "Rx") {
        form::MainForm& f = form_;
        const ModeCaptions& c = tx ? TxCaptions : RxCaptions;
        f.Label_mode.setCaption(c.mode);
        setModeChecks(tx);
        f.lblStageColName(0).setCaption(c.freq);
        f.lblStageColName(5).setCaption(c.ip3);
        f.lblStageColName(6).setCaption(c.p1db);
        f.Label_C_IP3Out.setCaption("OIP3 (Po/2 per tone) ");
        f.Label_C_IP3In.setCaption("IIP3 (Pin/2 per tone) ");
        f.Label_C_P1Out.setCaption("OP1dB ");
        f.Label_C_P1In.setCaption("IP1dB ");
        f.Label_C_IMD.setCaption(c.imd);
        f.lblStageColName(10).setCaption(c.pout);
        f.lblStageColName(11).setCaption(c.backoff);
        // The six receive-sensitivity controls are hidden in transmit mode and shown in receive
        // mode.
        for (form::Control* row : {static_cast<form::Control*>(&f.Label_C_min_SN_for_Demodulation),
                                   static_cast<form::Control*>(&f.Text_Min_SN_For_Demodulation),
                                   static_cast<form::Control*>(&f.lblInputUnit(5)),
                                   static_cast<form::Control*>(&f.Label_C_Rx_Sensitivity),
                                   static_cast<form::Control*>(&f.Label_Casc_Rx_Sensitivity),
                                   static_cast<form::Control*>(&f.Label_unit_Rx_Sensitivity)})
            row->setVisible(!tx);
    }
    deviceLists_.loadDeviceTypeLists();
    deviceLists_.loadPartNumberLists();
}

void TxRxModeSwitch::switchTo(const std::string& mode, const std::string& leavingFile,
                              const std::string& enteringFile, const char* enteringName) {
    // Already in that mode: return before anything is saved.
    if (chain_.TxRxMode == mode) return;
    // The chain shown lives on only in the scratch file of the mode left: a switch whose save failed would
    // lose it, so the switch does not happen.
    bool saved = false;
    // A save that throws leaves saved false, so it is handled like a write that reported failure.
    step([&] { saved = chainFile_.writeScratchFile(leavingFile); });
    if (!saved) {
        step([&] { chainFile_.reportWriteFailure("The mode was not switched."); });
        return;
    }
    // TxRxMode must be set before applyTxRxMode, which reads it to choose the captions and check
    // marks.
    chain_.TxRxMode = mode;
    step([&] { applyTxRxMode(); });
    step([&] {
        // With no scratch file for the entering mode, the cleared chain from applyTxRxMode stays
        // shown.
        if (scratchFileFound(enteringFile, enteringName)) chainFile_.readSignalChainFile(enteringFile);
    });
    // The undo names are cleared even when an earlier step failed.
    chain_.UndoChainFileName.clear();
    chain_.UndoChainFilePath.clear();
}

void TxRxModeSwitch::mode_rx_Click() {
    // The c_str pointer refers to a temporary string that lives until the end of this full
    // expression, so it stays valid for the whole call to switchTo.
    switchTo("Rx", chain_.TxAutoChainFile, chain_.RxAutoChainFile, fileNameOf(chain_.RxAutoChainFile).c_str());
}

void TxRxModeSwitch::mode_tx_Click() {
    switchTo("Tx", chain_.RxAutoChainFile, chain_.TxAutoChainFile, fileNameOf(chain_.TxAutoChainFile).c_str());
}

void TxRxModeSwitch::mode_togg_Click() {
    if (chain_.TxRxMode == "Tx")
        mode_rx_Click();
    else if (chain_.TxRxMode == "Rx")
        mode_tx_Click();
}

}  // namespace vantrel::mainwindow
