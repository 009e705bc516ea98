#include "mainwindow/filecommands.h"

#include <exception>
#include <filesystem>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/runtimeerror.h"
#include "stageeditor/stagemenu.h"

namespace vantrel::mainwindow {

namespace fs = std::filesystem;
using form::MsgBoxButtons;
using form::MsgBoxIcon;
using form::MsgBoxResult;

std::string directoryLookupName(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(fs::path(path), ec)) return "";
    return fs::path(path).filename().string();
}

void printFormImage(form::Dialogs& dialogs, WindowPrinter& printer, const form::Form& window,
                    form::PageOrientation orientation) {
    form::PrinterRequest request;
    request.orientation = orientation;
    request.copies = 1;
    try {
        if (!dialogs.choosePrinter(request)) return;
        printer.printWindow(window, request);
    } catch (const std::exception&) {
        // A printer error, a page that cannot be printed: nothing is reported.
    }
}

FileCommands::FileCommands(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                           const ProgramFolders& folders, stageeditor::Input_Dialog& inputDialog,
                           stageeditor::InputDialogGlobals& inputGlobals, form::WindowHost& windows,
                           WindowPrinter& printer, FileCommandServices& services)
    : form_(form),
      chain_(chain),
      dialogs_(dialogs),
      folders_(folders),
      inputDialog_(inputDialog),
      inputGlobals_(inputGlobals),
      windows_(windows),
      printer_(printer),
      services_(services) {}

void FileCommands::attach() {
    form_.file_Print.onClick = [this] { file_Print_Click(); };
    form_.file_new_chain.onClick = [this] { file_new_chain_Click(); };
    form_.file_open_stages.onClick = [this] { file_open_stages_Click(); };
    form_.file_save_stages.onClick = [this] { file_save_stages_Click(); };
    form_.file_save_stages_as.onClick = [this] { file_save_stages_as_Click(); };
    form_.file_save_temp_as.onClick = [this] { file_save_temp_as_Click(); };
    form_.mnuToolsCalculator.onClick = [this] { mnuToolsCalculator_Click(); };
}

std::string FileCommands::caption() const {
    return std::string(ApplicationTitle) + " - " + chain_.ChainFileName;
}

void FileCommands::showCurrentFile(const std::string& path) {
    chain_.ChainFileName = directoryLookupName(path);
    chain_.ChainFilePath = path;
    form_.setCaption(caption());
}

form::FileDialogRequest FileCommands::chainFileDialog(const std::string& title,
                                                      const std::string& fileName) const {
    form::FileDialogRequest r;
    r.title = title;
    r.filter = ChainFileFilter;
    r.initialDir = folders_.UserDataFolder;
    r.fileName = fileName;
    r.defaultExt = "sgc";
    return r;
}

void FileCommands::file_new_chain_Click() {
    if (stageeditor::chainHoldsData(form_, chain_) && chain_.ChainModified) {
        const auto answer =
            dialogs_.msgBox("Do you want to save this Signal Chain before opening a new Signal Chain?",
                            MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "New Signal Chain");
        if (answer == MsgBoxResult::Cancel) return;
        // A chain the user wanted kept is not cleared when it could not be saved.
        if (answer == MsgBoxResult::Yes && !file_save_stages_Click()) return;
    }
    services_.clearAllStages();
    services_.clearChart();
    chain_.ChainModified = false;
}

void FileCommands::file_open_stages_Click() {
    try {
        if (stageeditor::chainHoldsData(form_, chain_) && chain_.ChainModified) {
            const auto answer =
                dialogs_.msgBox("Do you want to save the current Signal Chain before loading?",
                                MsgBoxButtons::YesNoCancel, MsgBoxIcon::None, "");
            if (answer == MsgBoxResult::Cancel) return;
            if (answer == MsgBoxResult::Yes && !file_save_stages_as_Click()) return;
        }
        const auto path = dialogs_.openFile(chainFileDialog("Open Signal Chain", ""));
        if (!path) return;
        // A file the reader rejects must not become current: Save would write the chain over it.
        if (!services_.readSignalChainFile(*path)) return;
        showCurrentFile(*path);
        chain_.ChainModified = false;
    } catch (const std::exception&) {
        // Any failure ends the command where it occurred; what was done stays done.
    }
}

bool FileCommands::file_save_stages_Click() {
    if (!chain_.ChainFileName.empty()) {
        const bool written = services_.writeSignalChainFile(chain_.ChainFilePath);
        if (written) chain_.ChainModified = false;
        return written;
    }
    return file_save_stages_as_Click();
}

bool FileCommands::file_save_stages_as_Click() {
    try {
        const auto path = dialogs_.saveFile(chainFileDialog("Save Signal Chain", chain_.ChainFilePath));
        if (!path) return false;
        // A chain that was not written stays modified, so that closing still offers to save it, and the
        // caption keeps naming the file it came from: the new name holds nothing of it.
        if (!services_.writeSignalChainFile(*path)) return false;
        showCurrentFile(*path);
        chain_.ChainModified = false;
        return true;
    } catch (const std::exception&) {
    }
    return false;
}

void FileCommands::file_save_temp_as_Click() {
    // The main window is fully drawn behind the dialog: the view repaints on its own.
    if (!stageeditor::runInputDialog(inputDialog_, inputGlobals_, windows_, "file_save_temp_as", &form_))
        return;
    try {
        const int stage = core::toInt16(core::parseNumber(inputGlobals_.InputDialogAnswer1));
        const std::string name = inputGlobals_.InputDialogAnswer2;
        core::checkStageIndex(chain_, stage - 1);
        services_.saveStageAsCustomPart(stage - 1, name, inputGlobals_.InputDialogDeviceType);
        core::setStagePicture(form_, chain_.StageDevices.at(static_cast<std::size_t>(stage - 1)).DeviceType,
                              form_.StagePic(stage - 1));
        services_.saveCustomPartsToDisk();
    } catch (const std::exception& e) {
        // The save and the export report their own failures; what they let through (the parts database
        // not open or read-only, a failing part type step) ends the command with its message.
        dialogs_.msgBox(e.what(), form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
    }
}

void FileCommands::file_Print_Click() {
    printMainWindow(2);
}

void FileCommands::printMainWindow(int orientation) {
    printFormImage(dialogs_, printer_, form_,
                   orientation == 2 ? form::PageOrientation::Landscape : form::PageOrientation::Portrait);
}

void FileCommands::mnuToolsCalculator_Click() {
    services_.showCalculator();
}

}  // namespace vantrel::mainwindow
