// The program object and its start-up order.
#include "mainwindow/program.h"

#include <iostream>
#include <stdexcept>

#include "core/numbers.h"
#include "devicelib/errorhelper.h"
#include "core/stagedisplay.h"
#include "mainwindow/versioninfo.h"

namespace vantrel::mainwindow {

Program::Program(form::Dialogs& dialogs, ProgramDesktop desktop, ProgramEnvironment env)
    : dialogs_(dialogs), desktop_(desktop), env_(std::move(env)) {
    form_.screenWidth = env_.screenWidth;
    form_.screenHeight = env_.screenHeight;
    form_.screenLeft = env_.screenLeft;
    form_.screenTop = env_.screenTop;
    if (!env_.folderSource) env_.folderSource = std::make_shared<XdgFolderSource>(env_.programFolder);
    layout_.connectHandlers();
    stageEditor_.attach();
    deviceChoice_.attach();
    chartTab_.attach();
    selectionTables_.attach();
    txRxMode_.attach();
    wireMenus();
    holdViewDuringBulkCommands();
}

Program::~Program() = default;

void Program::loadChartData() { chartTab_.loadChartData(); }

void Program::layoutMainWindow() { layout_.layoutMainWindow(); }

void Program::setChartMarkerSizeSet(bool value) { chartTab_.setChartMarkerSizeSet(value); }

void Program::toggleStageEnabled(int stage, bool force) { stageEditor_.toggleStageEnabled(stage, force); }

void Program::applyTxRxMode() { txRxMode_.applyTxRxMode(); }

OmviFS& Program::FileSystemUtil() {
    if (!fileSystemUtil_)
        fileSystemUtil_ = std::make_unique<OmviFS>(*env_.folderSource, env_.programFolder, CompanyName, ProductName);
    return *fileSystemUtil_;
}

namespace {
// A start-up step that failed; `shown` when the step has shown its message box itself.
struct StartUpError : std::runtime_error {
    StartUpError(const std::string& message, bool shownAlready) : std::runtime_error(message), shown(shownAlready) {}
    bool shown;
};
}  // namespace

void Program::readAheadWhenIdle() {
    if (ended() || !partsDb_.isConnected()) return;
    try {
        deviceLists_.readPartsAhead(chain_.TxRxMode == "Tx" ? "Rx" : chain_.TxRxMode == "Rx" ? "Tx" : "");
    } catch (...) {
    }
}

void Program::start() {
    // A failed step ends start-up: the main window closes the normal way, which ends the program, and the
    // failure is said once, with a non-zero exit status, so that it never passes for a normal end.
    // The window is drawn once, from what start-up leaves.
    form::ViewUpdateHold hold(form_);
    devicelib::DeviceLists::ReadListsOnce readOnce(deviceLists_);
    try {
        checkCommandsAnswered();
        Form_Load();
    } catch (const StartUpError& e) {
        failStartUp(e.what(), e.shown);
    } catch (const form::RuntimeError& e) {
        failStartUp(e.description(), false);
    } catch (const std::exception& e) {
        failStartUp(e.what(), false);
    } catch (...) {
        failStartUp("an unexpected error", false);
    }
}

void Program::checkCommandsAnswered() {
    const form::Form* const windows[] = {&form_, &inputDialog_, &helpPictures_.about()};
    std::string list;
    std::size_t count = 0;
    for (const form::Form* window : windows) {
        for (const std::string& name : form::unansweredCommands(*window)) {
            list += (list.empty() ? "" : ", ") + window->name() + "." + name;
            ++count;
        }
    }
    // Closing the main window asks to save and ends the program.
    const std::pair<bool, const char*> closing[] = {{bool(form_.onQueryUnload), "Form_QueryUnload"},
                                                    {bool(form_.onUnload), "Form_Unload"}};
    for (const auto& [connected, name] : closing) {
        if (connected) continue;
        list += (list.empty() ? "" : ", ") + form_.name() + "." + name;
        ++count;
    }
    if (count == 0) return;
    throw StartUpError(count == 1 ? "the command " + list + " is connected to nothing."
                                  : "the commands " + list + " are connected to nothing.",
                       false);
}

void Program::failStartUp(const std::string& message, bool shown) {
    startUpFailure_ = std::string(ProductName) + " cannot start: " + message;
    std::ostream& err = env_.standardError ? *env_.standardError : std::cerr;
    err << startUpFailure_ << std::endl;
    if (!shown) dialogs_.msgBox(startUpFailure_, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "");
    form_.unload();
}

void Program::Form_Load() {
    // Folders and files; a failed lookup throws and ends the program.
    folders_ = deriveProgramFolders(FileSystemUtil(), env_.programFolder, chain_);
    // Every file the program writes of its own goes there; without it the program still runs, and says
    // once what it cannot do (below, once start-up has not failed for a reason of its own).
    const std::string userFolderMissing = makeUserDataFolder(folders_);
    // A second running copy keeps its scratch files apart from the first one's.
    instanceLock_ = InstanceLock::acquire(folders_.UserDataFolder);
    nameScratchFiles(folders_, instanceLock_, chain_);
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
        // Thirteen Tab positions a stage, from 13i + 2 on, in this order.
        form::Control* const tabOrder[] = {&form_.Combo_devType(i), &form_.Combo_part(i), &form_.Text_freq(i),
                                           &form_.Text_Zin(i),      &form_.Text_Zout(i), &form_.Text_Pgain(i),
                                           &form_.Combo_gain(i),    &form_.Text_Vgain(i), &form_.Text_OIP3(i),
                                           &form_.Text_OP1dB(i),    &form_.Text_NF(i),   &form_.Text_Vcc(i),
                                           &form_.Text_Isup(i)};
        int tab = 13 * i + 2;
        for (form::Control* c : tabOrder) c->setTabIndex(tab++);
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
    if (!userFolderMissing.empty())
        dialogs_.msgBox(missingUserDataFolderMessage(folders_, userFolderMissing),
                        form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
}

void Program::setUpChartTabs() {
    const std::string connection = devicelib::partsConnectionString(folders_.SharedDataFolder);
    chartTab_.ConnectionString = connection;
    chartTab_.spreadsheet = {folders_.UserDataFolder, &desktop_.fileOpener};
    selectionTables_.ConnectionString = connection;
}

void Program::openPartsDatabase() {
    const std::string path = devicelib::partsConnectionString(folders_.SharedDataFolder);
    partsDb_.ConnectionString = path;
    // connectToPartsDb has shown why the database cannot be opened.
    if (partsDb_.connectToPartsDb() != devicelib::StatusOk)
        throw StartUpError("the parts database cannot be opened: " + partsDb_.lastError(), true);
    const std::vector<std::string> missing = partsDb_.missingTables();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& table : missing) names += (names.empty() ? "" : ", ") + table;
        throw StartUpError("the parts database " + path + " is damaged: " +
                               (missing.size() == 1 ? "the table " + names + " is missing."
                                                    : "the tables " + names + " are missing."),
                           false);
    }
    try {
        DatabaseVersion_ = partsDb_.getDatabaseVersion();
    } catch (const devicelib::DbError& e) {
        throw StartUpError("the parts database " + path + " is damaged: " + e.description(), false);
    } catch (const form::RuntimeError& e) {
        throw StartUpError("the parts database " + path + " is damaged: its version cannot be read (" +
                               e.description() + ").",
                           false);
    }
    stageComboFlags_.ComboEventsEnabled = false;
    chain_.NumStages = 10;
    chain_.TxRxMode = "Tx";
    applyTxRxMode();
}

}  // namespace vantrel::mainwindow
