#pragma once
// The File and Tools menus' commands: a new chain, opening and saving chain files (the current file's name
// in the window caption), Save Custom Part As, printing the main window and the RF calculator. The chain
// file reader and writer, the stage operations and the custom part save are neighbours reached through
// FileCommandServices.
#include <string>

#include "core/chainstate.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "form/windowhost.h"
#include "mainwindow/programfolders.h"
#include "mainwindow/windowprinter.h"
#include "stageeditor/inputdialog.h"

namespace vantrel::mainwindow {

// The main window's caption when no chain file is current; with one it is followed by " - " and its name.
inline constexpr const char* ApplicationTitle = "Vantrel Rev. 1.8";
// The filter of the chain file dialogs: the chain files first, then all files.
inline constexpr const char* ChainFileFilter = "Signal Chain Files (*.sgc)|*.sgc|All Files (*.*)|*.*";

// The name part of the file a directory lookup of the path finds ("" when there is none).
std::string directoryLookupName(const std::string& path);

// The neighbours the file commands hand work to; the main window implements it.
class FileCommandServices {
public:
    virtual ~FileCommandServices() = default;
    // Reads a chain file into the window; true when the chain, mode and count are now the file's.
    virtual bool readSignalChainFile(const std::string& path) = 0;
    // Writes the chain shown; true when the file was written (failures are reported by the writer).
    virtual bool writeSignalChainFile(const std::string& path) = 0;
    // Clear All's operation for New: temp.sgc, every stage cleared, file names to the undo names, caption.
    // It clears also when the backup cannot be written; Undo then restores nothing.
    virtual void clearAllStages() = 0;
    // ChartPoints.Clear, then loadChartData: the chart shows no stage.
    virtual void clearChart() = 0;
    // Stores the stage (0-based) as a custom part of the given name and the type chosen in the dialog.
    virtual void saveStageAsCustomPart(int stage, const std::string& name, const std::string& deviceType) = 0;
    // Writes every custom device of the database to the custom devices file.
    virtual void saveCustomPartsToDisk() = 0;
    // Shows the calculator window modally over the main window.
    virtual void showCalculator() = 0;
};

class FileCommands {
public:
    // windows: shows the input dialog; printer: prints the main window.
    FileCommands(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs,
                 const ProgramFolders& folders, stageeditor::Input_Dialog& inputDialog,
                 stageeditor::InputDialogGlobals& inputGlobals, form::WindowHost& windows,
                 WindowPrinter& printer, FileCommandServices& services);

    // Connects the File menu's items (but Exit) and Tools > Calculator.
    void attach();

    // New: Yes/No/Cancel "New Signal Chain" for a modified chain holding data (Yes saves to the current
    // file), then Clear All, an empty chart and ChainModified false. A Yes whose save wrote nothing ends it
    // like Cancel; a backup for Undo that cannot be written does not stop it.
    void file_new_chain_Click();
    // Open: Yes/No/Cancel save question (Yes: Save As), the open dialog, the reader; the file read becomes
    // the current file. A file the reader rejects does not become current. Cancel ends silently, and so
    // does a Yes whose Save As wrote nothing.
    void file_open_stages_Click();
    // Save: to the current file, else Save As. True when the file was written.
    bool file_save_stages_Click();
    // Save As: the save dialog (preset with the current path), the writer; the chosen file becomes current
    // and named in the caption. ChainModified is cleared only when the file was written. True when it was
    // (false also when the dialog was cancelled).
    bool file_save_stages_as_Click();
    // Save Custom Part As: the input dialog "file_save_temp_as", the custom part save, the stage's symbol
    // redrawn and the custom devices file rewritten. Errors end it silently.
    void file_save_temp_as_Click();
    // Print: printMainWindow(2).
    void file_Print_Click();
    // 1 portrait, 2 landscape: preset of the printer dialog.
    void printMainWindow(int orientation);
    void mnuToolsCalculator_Click();

private:
    void showCurrentFile(const std::string& path);
    std::string caption() const;
    form::FileDialogRequest chainFileDialog(const std::string& title, const std::string& fileName) const;

    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    const ProgramFolders& folders_;
    stageeditor::Input_Dialog& inputDialog_;
    stageeditor::InputDialogGlobals& inputGlobals_;
    form::WindowHost& windows_;
    WindowPrinter& printer_;
    FileCommandServices& services_;
};

}  // namespace vantrel::mainwindow
