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
    deviceChoice_.clearStage = [this](int stage, bool keepDevice) { stageOperations_.clearStage(stage, keepDevice); };
    layout_.toggleStageEnabled = [this](int stage, bool force) { stageEditor_.toggleStageEnabled(stage, force); };
    signalChain_.setChartServices(&chartTab_);
    chartTab_.attach();
    selectionTables_.attach();
    chainFile_.setMainWindowServices(this);
    chainFile_.setDeviceLibraryServices(&deviceLibraryAdapter_);
    txRxMode_.attach();
    wireMenus();
}

Program::~Program() = default;

void Program::loadChartData() { chartTab_.loadChartData(); }

void Program::layoutMainWindow() { layout_.layoutMainWindow(); }

void Program::applyTxRxMode() { txRxMode_.applyTxRxMode(); }

OmviFS& Program::FileSystemUtil() {
    if (!fileSystemUtil_)
        fileSystemUtil_ = std::make_unique<OmviFS>(*env_.folderSource, env_.programFolder, CompanyName, ProductName);
    return *fileSystemUtil_;
}

void Program::start() {
    try {
        Form_Load();
    } catch (const std::exception&) {
        // A failed step ends start-up: the main window closes the normal way, which ends the program. What
        // the user sees is what the failing step reported itself.
        form_.unload();
    }
}

void Program::setUpChartTabs() {
    const std::string connection = devicelib::partsConnectionString(folders_.SharedDataFolder);
    chartTab_.ConnectionString = connection;
    chartTab_.spreadsheet = {folders_.UserDataFolder, env_.fileOpener};
    selectionTables_.ConnectionString = connection;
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
