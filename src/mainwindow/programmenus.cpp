// The program's start-up order and the wiring of the menus and of closing the main window.
#include "core/numbers.h"
#include "core/stagedisplay.h"
#include "devicelib/customparts.h"
#include "mainwindow/program.h"

namespace vantrel::mainwindow {

void Program::Form_Load() {
    // Folders and files; a failed lookup throws and ends the program.
    folders_ = deriveProgramFolders(FileSystemUtil(), env_.programFolder, chain_);
    setUpChartTabs();
    // Flags of the run.
    chain_.ChainModified = false;
    shell_.MainActivatedOnce = false;
    // Tabs and frames, the chart's settings and the selection-table types.
    layout_.setUpTabFrames();
    chartTab_.applyStartUpSettings();
    selectionTables_.loadSelectionTableTypes();
    stageComboFlags_.ComboEventsEnabled = false;
    // Database, then transmit mode with 10 stages (which clears the chain and loads the stages' lists).
    openPartsDatabase();
    chain_.ChainFileName.clear();
    form_.setCaption(ApplicationTitle);
    stageEditor_.PgainCaretAtEnd = false;
    // Window size and place, then every stage column.
    layout_.placeWindowAtStartUp();
    for (int i = 0; i < chain_.MaxStages; ++i) {
        chain_.StageSpecs[static_cast<std::size_t>(i)].SpecValid = false;
        core::setStagePicture(form_, "Device", form_.StagePic(i));
        const int base = 13 * i;
        form_.Combo_devType(i).setTabIndex(base + 2);
        form_.Combo_part(i).setTabIndex(base + 3);
        form_.Text_freq(i).setTabIndex(base + 4);
        form_.Text_Zin(i).setTabIndex(base + 5);
        form_.Text_Zout(i).setTabIndex(base + 6);
        form_.Text_Pgain(i).setTabIndex(base + 7);
        form_.Combo_gain(i).setTabIndex(base + 8);
        form_.Text_Vgain(i).setTabIndex(base + 9);
        form_.Text_OIP3(i).setTabIndex(base + 10);
        form_.Text_OP1dB(i).setTabIndex(base + 11);
        form_.Text_NF(i).setTabIndex(base + 12);
        form_.Text_Vcc(i).setTabIndex(base + 13);
        form_.Text_Isup(i).setTabIndex(base + 14);
        form_.Text_freq(i).setBackColor(form::vbWindowBackground);
        for (form::TextBox* box : {&form_.Text_Vgain(i), &form_.Text_Pout_Stage(i),
                                   &form_.Text_RMS_Backoff(i), &form_.Text_Peak_Backoff_Stage(i)}) {
            box->setLocked(false);
            box->setTabStop(false);
            box->setBackColor(form::colorLightGrey);
        }
        core::resetStageFieldColors(form_, chain_, i, false);
    }
    // Stage rows, then every stage's records reset.
    layout_.Cmd_rePos_Click();
    layout_.alignStageFieldLabels();
    for (int i = 0; i < chain_.MaxStages; ++i) {
        core::initStageSpec(chain_, i);
        core::initStageDevice(chain_, i);
    }
    // The first selection table; without a parts database there is none, and its failure has been reported.
    if (partsDb_.isConnected() && form_.cboSelectionTable.listCount() > 0)
        form_.cboSelectionTable.setListIndex(0);
    chartTab_.fillChartTypeList();
}

void Program::wireMenus() {
    form::WindowHost* host = env_.windowHost;
    stageMenu_.windowHost = host;
    stageMenu_.insertStage = [this](int p) { stageOperations_.insertStage(p); };
    stageMenu_.copyStage = [this](int a, int b) { stageOperations_.copyStage(a, b); };
    stageMenu_.removeStage = [this](int p) { stageOperations_.removeStage(p); };
    stageMenu_.clearStage = [this](int s, bool keep) { stageOperations_.clearStage(s, keep); };
    stageMenu_.clearAllStages = [this] { stageOperations_.clearAllStages(); };
    stageMenu_.undoClearAllStages = [this] { stageOperations_.undoClearAllStages(); };
    stageMenu_.file_save_stages_as_Click = [this] { fileCommands_.file_save_stages_as_Click(); };
    stageMenu_.attach();

    fileCommands_.windowHost = host;
    fileCommands_.printer = env_.printer;
    fileCommands_.readSignalChainFile = [this](const std::string& path) {
        return chainFile_.readSignalChainFile(path) == core::ChainReadResult::Read;
    };
    fileCommands_.writeSignalChainFile = [this](const std::string& path) {
        return chainFile_.writeSignalChainFile(path);
    };
    fileCommands_.clearAllStages = [this] { stageOperations_.clearAllStages(); };
    fileCommands_.clearChart = [this] {
        signalChain_.ChartPoints.Clear();
        loadChartData();
    };
    fileCommands_.saveStageAsCustomPart = [this](int stage, const std::string& name,
                                                 const std::string& type) {
        std::string partName = name;
        customPartEditor_.saveStageAsCustomPart(static_cast<std::int16_t>(stage), partName, type);
    };
    fileCommands_.saveCustomPartsToDisk = [this] {
        devicelib::exportCustomDevicesFile(dialogs_, partsDb_.ConnectionString,
                                           folders_.CustomDevicesXmlFile);
    };
    fileCommands_.showCalculator = [this] {
        if (env_.windowHost) calculator_.show(*env_.windowHost, &form_);
    };
    fileCommands_.attach();

    shell_.file_save_stages_as_Click = [this] { fileCommands_.file_save_stages_as_Click(); };
    shell_.releaseChartData = [this] {
        chartTab_.releaseChartHelper();
        signalChain_.ChartPoints.TearDown();
    };
    shell_.endProgram = [this] {
        if (env_.endProgram) env_.endProgram();
    };
    shell_.importCustomDevicesIfRequested = [this] {
        devicelib::importCustomDevicesIfRequested(partsDb_, dialogs_, folders_.CustomDevicesXmlFile);
    };
    shell_.attach();

    helpPictures_.windowHost = host;
    helpPictures_.printer = env_.printer;
    helpPictures_.attach();
}

}  // namespace vantrel::mainwindow
