#include "mainwindow/program.h"

#include "mainwindow/versioninfo.h"

namespace vantrel::mainwindow {

Program::Program(form::Dialogs& dialogs, ProgramEnvironment env) : dialogs_(dialogs), env_(std::move(env)) {
    form_.screenWidth = env_.screenWidth;
    form_.screenHeight = env_.screenHeight;
    if (!env_.folderSource) env_.folderSource = std::make_shared<XdgFolderSource>(env_.programFolder);
    layout_.connectHandlers();
    signalChain_.setMainWindowServices(this);
    signalChain_.setStageEditorServices(&stageEditor_);
    stageEditor_.setMainWindowServices(this);
    stageEditor_.attach();
    deviceChoice_.attach();
    layout_.toggleStageEnabled = [this](int stage, bool force) { stageEditor_.toggleStageEnabled(stage, force); };
    chainFile_.setMainWindowServices(this);
    chainFile_.setDeviceLibraryServices(&deviceLibraryAdapter_);
    txRxMode_.attach();
}

Program::~Program() = default;

void Program::loadChartData() {}

void Program::layoutMainWindow() { layout_.layoutMainWindow(); }

void Program::applyTxRxMode() { txRxMode_.applyTxRxMode(); }

OmviFS& Program::FileSystemUtil() {
    if (!fileSystemUtil_)
        fileSystemUtil_ = std::make_unique<OmviFS>(*env_.folderSource, env_.programFolder, CompanyName, ProductName);
    return *fileSystemUtil_;
}

void Program::start() {
    folders_ = deriveProgramFolders(FileSystemUtil(), env_.programFolder, chain_);
    layout_.setUpTabFrames();
    layout_.placeWindowAtStartUp();
    layout_.Cmd_rePos_Click();
    layout_.alignStageFieldLabels();
    for (int i = 0; i < chain_.MaxStages; ++i) {
        core::initStageSpec(chain_, i);
        core::initStageDevice(chain_, i);
    }
    openPartsDatabase();
}

void Program::openPartsDatabase() {
    partsDb_.ConnectionString = devicelib::partsConnectionString(folders_.SharedDataFolder);
    // A database that cannot be opened has been reported; the stages keep empty lists.
    if (partsDb_.connectToPartsDb() != 1) return;
    DatabaseVersion_ = partsDb_.getDatabaseVersion();
    stageComboFlags_.ComboEventsEnabled = false;
    chain_.NumStages = 10;
    chain_.TxRxMode = "Tx";
    applyTxRxMode();
}

}  // namespace vantrel::mainwindow
