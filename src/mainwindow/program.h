#pragma once
// The program object: the main window's controls, the chain state and the subsystems, wired together.
// The Qt application builds one and shows its MainForm; tests and the scenario driver build one headless.
#include <memory>
#include <string>

#include "core/chainstate.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "mainwindow/mainwindowlayout.h"
#include "mainwindow/omvifs.h"
#include "mainwindow/programfolders.h"

namespace vantrel::mainwindow {

// What the program learns of its surroundings at start-up (folders, screen); tests pass temporary ones.
struct ProgramEnvironment {
    std::string programFolder;  // the executable's folder
    form::Twips screenWidth = 28800;
    form::Twips screenHeight = 16200;
    // Where the desktop's special folders come from; none: the XDG folders of the process environment.
    std::shared_ptr<SpecialFolderSource> folderSource;
};

class Program {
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

private:
    form::Dialogs& dialogs_;
    ProgramEnvironment env_;
    form::MainForm form_;
    core::ChainState chain_;
    MainWindowLayout layout_{form_, chain_};
    ProgramFolders folders_;
    std::unique_ptr<OmviFS> fileSystemUtil_;
};

}  // namespace vantrel::mainwindow
