// The wiring of the menus and of closing the main window.
#include "devicelib/customparts.h"
#include "mainwindow/program.h"

namespace vantrel::mainwindow {

void Program::holdViewDuringBulkCommands() {
    // Empty handlers stay empty, so checkCommandsAnswered still reports them. The constructor
    // calls this after wireMenus, so the handlers attached there are the ones wrapped.
    auto hold = [this](std::function<void()>& handler) {
        if (!handler) return;
        // The old handler moves into the closure. When it returns, readOnce is destroyed first and
        // then the view hold, so the window is drawn once.
        handler = [this, command = std::move(handler)] {
            form::ViewUpdateHold held(form_);
            devicelib::DeviceLists::ReadListsOnce readOnce(deviceLists_);
            command();
        };
    };
    hold(form_.file_new_chain.onClick);
    hold(form_.file_open_stages.onClick);
    hold(form_.stage_clear_all.onClick);
    hold(form_.stage_undo_clear_all.onClick);
    hold(form_.ModeControl.onClick);
    hold(form_.Label_mode.onClick);
    // A name that is not found, or is not a MenuItem, is skipped without notice.
    for (const char* name : {"mode_tx", "mode_rx", "mode_togg"})
        if (auto* item = dynamic_cast<form::MenuItem*>(form_.find(name))) hold(item->onClick);
}

bool Program::readSignalChainFile(const std::string& path) {
    // Only Read counts as success; every other result gives false.
    return chainFile_.readSignalChainFile(path) == core::ChainReadResult::Read;
}

bool Program::writeSignalChainFile(const std::string& path) {
    return chainFile_.writeSignalChainFile(path);
}

void Program::clearAllStages() {
    // The user has answered the save question: the chain goes even when Undo cannot bring it back.
    stageOperations_.clearAllStages(stageeditor::StageOperations::BackupFailure::GoOn);
}

void Program::clearChart() {
    // The points are cleared before the reload, so the chart is redrawn empty.
    signalChain_.ChartPoints.Clear();
    loadChartData();
}

void Program::saveStageAsCustomPart(int stage, const std::string& name, const std::string& deviceType) {
    std::string partName = name;
    // Passes a local copy of the name, and the stage narrowed to std::int16_t.
    customPartEditor_.saveStageAsCustomPart(static_cast<std::int16_t>(stage), partName, deviceType);
}

void Program::saveCustomPartsToDisk() {
    // A save that failed changed nothing in the database: the file keeps mirroring what it holds.
    if (customPartEditor_.lastSaveFailed()) return;
    devicelib::exportCustomDevicesFile(dialogs_, partsDb_, folders_.CustomDevicesXmlFile);
}

void Program::showCalculator() {
    calculator_.show(desktop_.windowHost, &form_);
}

bool Program::file_save_stages_as_Click() {
    return fileCommands_.file_save_stages_as_Click();
}

void Program::releaseChartData() {
    // The chart helper is released before the points it draws are torn down.
    chartTab_.releaseChartHelper();
    signalChain_.ChartPoints.TearDown();
}

void Program::endProgram() {
    desktop_.processEnd.endProcess();
}

void Program::importCustomDevicesIfRequested() {
    devicelib::importCustomDevicesIfRequested(partsDb_, dialogs_, folders_.CustomDevicesXmlFile);
}

void Program::wireMenus() {
    stageMenu_.attach();
    fileCommands_.attach();
    shell_.attach();
    helpPictures_.attach();
}

}  // namespace vantrel::mainwindow
