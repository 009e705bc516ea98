#include "mainwindow/shell.h"

#include <filesystem>

#include "mainwindow/filecommands.h"
#include "stageeditor/stagemenu.h"

namespace vantrel::mainwindow {

namespace fs = std::filesystem;

namespace {
const char* const closingQuestion = "Do you want to save the current Signal Chain before closing?";

// Deletes a scratch file found under exactly its own name (temp.sgc, tx_auto.sgc, rx_auto.sgc, or those of
// a further running copy, temp-<n>.sgc and so on).
void deleteScratchFile(const std::string& path) {
    if (path.empty()) return;
    const std::string name = fs::path(path).filename().string();
    std::error_code ec;
    fs::permissions(fs::path(path), fs::perms::owner_write, fs::perm_options::add, ec);
    if (directoryLookupName(path) == name) fs::remove(fs::path(path), ec);
}
}  // namespace

void deleteScratchFiles(const core::ChainState& chain) {
    deleteScratchFile(chain.BackupChainFile);
    deleteScratchFile(chain.TxAutoChainFile);
    deleteScratchFile(chain.RxAutoChainFile);
}

Shell::Shell(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs, ShellServices& services)
    : form_(form), chain_(chain), dialogs_(dialogs), services_(services) {}

void Shell::attach() {
    form_.onQueryUnload = [this](bool& cancel) { Form_QueryUnload(cancel); };
    form_.onUnload = [this] { Form_Unload(); };
    form_.file_exit.onClick = [this] { file_exit_Click(); };
}

void Shell::end() {
    if (ended_) return;
    ended_ = true;
    services_.endProgram();
}

void Shell::Form_Activate() {
    if (MainActivatedOnce) return;
    services_.importCustomDevicesIfRequested();
    MainActivatedOnce = true;
}

bool Shell::offerToSave(form::MsgBoxButtons buttons) {
    if (!stageeditor::chainHoldsData(form_, chain_) || !chain_.ChainModified) return true;
    const auto answer = dialogs_.msgBox(closingQuestion, buttons, form::MsgBoxIcon::None, "");
    if (answer == form::MsgBoxResult::Cancel) return false;
    // The user asked for the chain to be kept: a save that wrote nothing must not end the program over it.
    if (answer == form::MsgBoxResult::Yes) return services_.file_save_stages_as_Click();
    return true;
}

void Shell::Form_QueryUnload(bool& cancel) {
    if (ended_) return;
    if (sessionAnswered_) {
        sessionAnswered_ = false;
        cancel = false;
        closingAsked_ = true;
        return;
    }
    cancel = !offerToSave(form::MsgBoxButtons::YesNo);
    closingAsked_ = !cancel;
}

void Shell::Form_Unload() {
    if (ended_) return;
    // Closed by code (a failed start-up) rather than by the user: the question comes here, and the window
    // closes whatever the save did.
    if (!closingAsked_) offerToSave(form::MsgBoxButtons::YesNo);
    closingAsked_ = false;
    deleteScratchFiles(chain_);
    services_.releaseChartData();
    end();
}

bool Shell::sessionEnding(bool mayAsk) {
    if (ended_ || !mayAsk) return true;
    if (!stageeditor::chainHoldsData(form_, chain_) || !chain_.ChainModified) return true;
    // Cancel is offered: unlike the close box, a session that asks may also be told to stay.
    if (!offerToSave(form::MsgBoxButtons::YesNoCancel)) return false;
    sessionAnswered_ = true;
    return true;
}

void Shell::file_exit_Click() {
    if (!offerToSave(form::MsgBoxButtons::YesNoCancel)) return;
    end();
}

}  // namespace vantrel::mainwindow
