#pragma once
// The program object: the main window's controls, the chain state and the subsystems, wired together.
// The Qt application builds one and shows its MainForm; tests and the scenario driver build one headless.
#include <iosfwd>
#include <memory>
#include <string>

#include "calculator/calculatorwindow.h"
#include "charts/charttab.h"
#include "charts/fileopener.h"
#include "charts/selectiontablestab.h"
#include "core/chainstate.h"
#include "core/chartservices.h"
#include "core/mainwindowservices.h"
#include "core/signalchain.h"
#include "devicelib/customparteditor.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "form/windowhost.h"
#include "core/chainfile.h"
#include "mainwindow/devicelibraryadapter.h"
#include "mainwindow/filecommands.h"
#include "mainwindow/helppictures.h"
#include "mainwindow/shell.h"
#include "mainwindow/windowprinter.h"
#include "stageeditor/inputdialog.h"
#include "stageeditor/stagemenu.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/omvifs.h"
#include "mainwindow/programfolders.h"
#include "stageeditor/stagedevicechoice.h"
#include "stageeditor/stageeditor.h"
#include "stageeditor/stageoperations.h"
#include "mainwindow/txrxmode.h"

namespace vantrel::mainwindow {

// What the program learns of its surroundings at start-up (folders, screen); tests pass temporary ones.
struct ProgramEnvironment {
    std::string programFolder;  // the executable's folder
    form::Twips screenWidth = 28800;
    form::Twips screenHeight = 16200;
    form::Twips screenLeft = 0;  // where the screen's area starts in the desktop (a panel on the left or top)
    form::Twips screenTop = 0;
    // Where the desktop's special folders come from; none: the XDG folders of the process environment.
    std::shared_ptr<SpecialFolderSource> folderSource;
    // Where a failed start-up writes its one line; none: the process's standard error.
    std::ostream* standardError = nullptr;
};

// Ends the process once the program has ended (closing the main window, File > Exit, a failed start-up).
class ProcessEnd {
public:
    virtual ~ProcessEnd() = default;
    // The Qt application leaves its event loop.
    virtual void endProcess() = 0;
};

// The desktop the program runs on. Every part is required: the Qt application passes its own, headless
// runs pass fakes. Each must outlive the program.
struct ProgramDesktop {
    // Shows the program's other windows (calculator, input dialog, about box, picture viewer).
    form::WindowHost& windowHost;
    // Prints a window's image (File > Print, the picture viewer's Print).
    WindowPrinter& printer;
    // Opens a written spreadsheet with the desktop's application.
    charts::FileOpener& fileOpener;
    ProcessEnd& processEnd;
};

// Exit status of a run whose start-up failed.
inline constexpr int ExitStartUpFailed = 1;

// The Stage menu's commands: the stage operations, and Save Signal Chain As of the file commands.
class StageMenuWiring final : public stageeditor::StageMenuCommands {
public:
    StageMenuWiring(stageeditor::StageOperations& operations, FileCommands& files)
        : operations_(operations), files_(files) {}
    void insertStage(int position) override { operations_.insertStage(position); }
    void copyStage(int fromStage, int toStage) override { operations_.copyStage(fromStage, toStage); }
    void removeStage(int position) override { operations_.removeStage(position); }
    void clearStage(int stage, bool keepDevice) override { operations_.clearStage(stage, keepDevice); }
    bool clearAllStages() override {
        return operations_.clearAllStages(stageeditor::StageOperations::BackupFailure::Refuse);
    }
    void undoClearAllStages() override { operations_.undoClearAllStages(); }
    void file_save_stages_as_Click() override { files_.file_save_stages_as_Click(); }

private:
    stageeditor::StageOperations& operations_;
    FileCommands& files_;
};

class Program : public core::MainWindowServices,
                private core::ChartServices,
                private StageBypassSwitch,
                private FileCommandServices,
                private ShellServices {
public:
    Program(form::Dialogs& dialogs, ProgramDesktop desktop, ProgramEnvironment env);
    ~Program();

    // Start-up, as the main window loads. A failing step ends the program: one message names what is
    // missing (a message box, unless the step has shown its own, and a line on standard error), the main
    // window closes the normal way and exitStatus() turns non-zero. A per-user data folder that is missing is
    // made; one that cannot be made is said in one message at the end of start-up, which goes on.
    void start();
    // Work ahead of the user, for the time the program waits after its window's first frame (the view calls
    // it): the other mode's parts are read, so that the first switch of the mode costs what later ones do.
    // A failure is left for the command that needs the parts to report.
    void readAheadWhenIdle();
    // The process's exit status: 0, or ExitStartUpFailed after a failed start-up.
    int exitStatus() const { return startUpFailure_.empty() ? 0 : ExitStartUpFailed; }
    // What ended start-up (empty when it did not fail).
    const std::string& startUpFailure() const { return startUpFailure_; }

    form::MainForm& mainForm() { return form_; }
    core::ChainState& chain() { return chain_; }
    form::Dialogs& dialogs() { return dialogs_; }
    const ProgramEnvironment& environment() const { return env_; }
    // The folders of the run, derived by start()'s first step.
    const ProgramFolders& folders() const { return folders_; }
    // The instance slot this running copy holds in the per-user data folder (its scratch file names).
    const InstanceLock& instanceLock() const { return instanceLock_; }
    // The main window's geometry and its layout state.
    MainWindowLayout& layout() { return layout_; }
    // The file-system utility, made by the first folder lookup and kept for the run.
    OmviFS& FileSystemUtil();
    // The signal chain core (recalculation, intake, chart points) and the stage editor.
    core::SignalChain& signalChain() { return signalChain_; }
    stageeditor::StageEditor& stageEditor() { return stageEditor_; }
    // The parts database, its version, the device lists and the specification lookup, and the flag that
    // silences the stage combos' handlers while the program changes them.
    devicelib::PartsDatabase& partsDatabase() { return partsDb_; }
    const std::string& databaseVersion() const { return DatabaseVersion_; }
    devicelib::DeviceLists& deviceLists() { return deviceLists_; }
    devicelib::SpecLookup& specLookup() { return specLookup_; }
    devicelib::StageComboFlags& stageComboFlags() { return stageComboFlags_; }
    // The chart tab (chart reload, series styles, exports) and the device selection tab.
    charts::ChartTab& chartTab() { return chartTab_; }
    charts::SelectionTablesTab& selectionTables() { return selectionTables_; }
    // The stages' frequency boxes, device-type, part and gain-setting combos.
    stageeditor::StageDeviceChoice& deviceChoice() { return deviceChoice_; }

    // core::MainWindowServices: the chart reload and the layout.
    void loadChartData() override;
    void layoutMainWindow() override;
    // core::MainWindowServices: the mode held in TxRxMode (TxRxModeSwitch::applyTxRxMode).
    void applyTxRxMode() override;
    // The chain file reader and writer, the stage operations (insert, copy, remove, clear, clear all, undo)
    // and the transmit/receive mode switch.
    core::ChainFile& chainFile() { return chainFile_; }
    stageeditor::StageOperations& stageOperations() { return stageOperations_; }
    TxRxModeSwitch& txRxMode() { return txRxMode_; }
    // The menus: File and Tools commands, the Stage menu with its input dialog, the help pictures and the
    // about box, and closing (the main window's Unload, File > Exit).
    FileCommands& fileCommands() { return fileCommands_; }
    stageeditor::StageMenu& stageMenu() { return stageMenu_; }
    stageeditor::Input_Dialog& inputDialog() { return inputDialog_; }
    stageeditor::InputDialogGlobals& inputDialogGlobals() { return inputDialogGlobals_; }
    HelpPictures& helpPictures() { return helpPictures_; }
    Shell& shell() { return shell_; }
    // The main window became the active window: the first time, the custom devices import.
    void Form_Activate() { shell_.Form_Activate(); }
    // True once the program has ended: the window closed, File > Exit, or a start-up step failed.
    bool ended() const { return shell_.ended(); }

private:
    form::Dialogs& dialogs_;
    ProgramDesktop desktop_;
    ProgramEnvironment env_;
    form::MainForm form_;
    core::ChainState chain_;
    MainWindowLayout layout_{form_, chain_, *this};
    // The layout's bypass switch: the stage editor's.
    void toggleStageEnabled(int stage, bool force) override;
    ProgramFolders folders_;
    InstanceLock instanceLock_;
    std::unique_ptr<OmviFS> fileSystemUtil_;
    core::SignalChain signalChain_{form_, chain_, dialogs_, *this, *this};
    // The core's chart service: the chart tab's (made after the core, whose chart points it draws).
    void setChartMarkerSizeSet(bool value) override;
    stageeditor::StageEditor stageEditor_{form_, chain_, dialogs_, signalChain_, *this};
    charts::ChartTab chartTab_{form_, dialogs_, signalChain_.ChartPoints};
    charts::SelectionTablesTab selectionTables_{form_, dialogs_};
    devicelib::PartsDatabase partsDb_{dialogs_};
    std::string DatabaseVersion_;
    devicelib::StageComboFlags stageComboFlags_;
    devicelib::DeviceLists deviceLists_{partsDb_, chain_, form_, stageComboFlags_};
    devicelib::SpecLookup specLookup_{partsDb_, chain_, form_, dialogs_, stageComboFlags_};
    DeviceLibraryAdapter deviceLibraryAdapter_{deviceLists_, specLookup_};
    core::ChainFile chainFile_{signalChain_, *this, stageEditor_, deviceLibraryAdapter_};
    stageeditor::StageOperations stageOperations_{form_,      chain_,        signalChain_, stageEditor_,
                                                  chainFile_, deviceLists_, specLookup_,  stageComboFlags_};
    TxRxModeSwitch txRxMode_{form_, chain_, chainFile_, stageOperations_, deviceLists_};
    stageeditor::InputDialogGlobals inputDialogGlobals_;
    stageeditor::Input_Dialog inputDialog_{inputDialogGlobals_, chain_, dialogs_};
    FileCommands fileCommands_{form_,        chain_,       dialogs_,         folders_, inputDialog_,
                               inputDialogGlobals_, desktop_.windowHost, desktop_.printer, *this};
    // What the file commands hand on (programmenus.cpp).
    bool readSignalChainFile(const std::string& path) override;
    bool writeSignalChainFile(const std::string& path) override;
    void clearAllStages() override;
    void clearChart() override;
    void saveStageAsCustomPart(int stage, const std::string& name, const std::string& deviceType) override;
    void saveCustomPartsToDisk() override;
    void showCalculator() override;
    StageMenuWiring stageMenuCommands_{stageOperations_, fileCommands_};
    stageeditor::StageMenu stageMenu_{form_,        chain_,       dialogs_,            signalChain_,
                                      stageEditor_, inputDialog_, inputDialogGlobals_, desktop_.windowHost,
                                      stageMenuCommands_};
    Shell shell_{form_, chain_, dialogs_, *this};
    // What activation and closing hand on (programmenus.cpp).
    bool file_save_stages_as_Click() override;
    void releaseChartData() override;
    void endProgram() override;
    void importCustomDevicesIfRequested() override;
    HelpPictures helpPictures_{form_,            dialogs_,           folders_.ReferenceFolder,
                               DatabaseVersion_, desktop_.windowHost, desktop_.printer};
    devicelib::CustomPartEditor customPartEditor_{partsDb_,         chain_,      form_, dialogs_,
                                                  stageComboFlags_, deviceLists_};
    calculator::CalculatorWindow calculator_{dialogs_};

    // Connects the menus' items and the closing of the main window to their commands (programmenus.cpp).
    void wireMenus();
    // The commands that change every stage at once (New, Open, Clear All and its undo, the mode switch) hold
    // the window's updates while they run, so that the view draws their result once, and read each part
    // list from the database once.
    void holdViewDuringBulkCommands();
    // Start-up in its order; a failing step throws to start().
    void Form_Load();
    stageeditor::StageDeviceChoice deviceChoice_{form_,        chain_,       dialogs_,    signalChain_,
                                                 stageEditor_, deviceLists_, specLookup_, stageComboFlags_,
                                                 stageOperations_};

    // Opens the parts database of the shared data folder, checks its tables, reads its version and fills
    // the stages' lists. A database that cannot be opened, lacks a table or holds no version throws.
    void openPartsDatabase();
    // Start-up's first step: every command button and menu command of the main window, the input dialog
    // and the about box has its handler, and so has the main window's closing; one that has none throws,
    // naming it.
    void checkCommandsAnswered();
    // Ends a failed start-up with its message (`shown`: the failing step has shown its own box).
    void failStartUp(const std::string& message, bool shown);
    std::string startUpFailure_;
    // Where the chart tab and the selection tables find the parts database and put spreadsheets.
    void setUpChartTabs();
};

}  // namespace vantrel::mainwindow
