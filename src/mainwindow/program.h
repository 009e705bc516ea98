#pragma once
// The program object: the main window's controls, the chain state and the subsystems, wired together.
// The Qt application builds one and shows its MainForm; tests and the scenario driver build one headless.
#include <memory>
#include <string>

#include "core/chainstate.h"
#include "core/mainwindowservices.h"
#include "core/signalchain.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "form/windowhost.h"
#include "core/chainfile.h"
#include "mainwindow/devicelibraryadapter.h"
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
    // Where the desktop's special folders come from; none: the XDG folders of the process environment.
    std::shared_ptr<SpecialFolderSource> folderSource;
    // Shows the program's other windows (calculator, input dialog, about box, picture viewer).
    form::WindowHost* windowHost = nullptr;
};

class Program : public core::MainWindowServices {
public:
    Program(form::Dialogs& dialogs, ProgramEnvironment env);
    ~Program();

    // Start-up, as the main window loads.
    void start();

    form::MainForm& mainForm() { return form_; }
    core::ChainState& chain() { return chain_; }
    form::Dialogs& dialogs() { return dialogs_; }
    const ProgramEnvironment& environment() const { return env_; }
    // The folders of the run, derived by start()'s first step.
    const ProgramFolders& folders() const { return folders_; }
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
    // The stages' frequency boxes, device-type, part and gain-setting combos.
    stageeditor::StageDeviceChoice& deviceChoice() { return deviceChoice_; }

    // core::MainWindowServices: the chart reload (a no-op until the chart tab exists) and the layout.
    void loadChartData() override;
    void layoutMainWindow() override;
    // core::MainWindowServices: the mode held in TxRxMode (TxRxModeSwitch::applyTxRxMode).
    void applyTxRxMode() override;
    // The chain file reader and writer, the stage operations (insert, copy, remove, clear, clear all, undo)
    // and the transmit/receive mode switch.
    core::ChainFile& chainFile() { return chainFile_; }
    stageeditor::StageOperations& stageOperations() { return stageOperations_; }
    TxRxModeSwitch& txRxMode() { return txRxMode_; }

private:
    form::Dialogs& dialogs_;
    ProgramEnvironment env_;
    form::MainForm form_;
    core::ChainState chain_;
    MainWindowLayout layout_{form_, chain_};
    ProgramFolders folders_;
    std::unique_ptr<OmviFS> fileSystemUtil_;
    core::SignalChain signalChain_{form_, chain_, dialogs_};
    stageeditor::StageEditor stageEditor_{form_, chain_, dialogs_, signalChain_};
    devicelib::PartsDatabase partsDb_{dialogs_};
    std::string DatabaseVersion_;
    devicelib::StageComboFlags stageComboFlags_;
    devicelib::DeviceLists deviceLists_{partsDb_, chain_, form_, stageComboFlags_};
    devicelib::SpecLookup specLookup_{partsDb_, chain_, form_, dialogs_, stageComboFlags_};
    DeviceLibraryAdapter deviceLibraryAdapter_{deviceLists_, specLookup_};
    core::ChainFile chainFile_{signalChain_};
    stageeditor::StageOperations stageOperations_{form_,      chain_,        signalChain_, stageEditor_,
                                                  chainFile_, deviceLists_, specLookup_,  stageComboFlags_};
    TxRxModeSwitch txRxMode_{form_, chain_, chainFile_, stageOperations_, deviceLists_};
    stageeditor::StageDeviceChoice deviceChoice_{form_,        chain_,       dialogs_,    signalChain_,
                                                 stageEditor_, deviceLists_, specLookup_, stageComboFlags_};

    // Opens the parts database of the shared data folder, reads its version and fills the stages' lists.
    void openPartsDatabase();
};

}  // namespace vantrel::mainwindow
