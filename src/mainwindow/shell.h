#pragma once
// The main window's first activation (the one-time import of the custom devices file) and the two ways the
// program ends: closing the main window (save question, scratch files deleted, chart data released) and
// File > Exit (save question with Cancel, scratch files left in place).
#include <cstdint>
#include <functional>
#include <string>

#include "core/chainstate.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::mainwindow {

// For temp.sgc, tx_auto.sgc and rx_auto.sgc in this order: made writable, then deleted when a directory
// lookup of its path finds a file of exactly that name. Every error is ignored.
void deleteScratchFiles(const core::ChainState& chain);

class Shell {
public:
    Shell(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs);

    // Neighbours; an unset hook is left out.
    std::function<void()> file_save_stages_as_Click;
    // Releases the chart service object and tears down ChartPoints.
    std::function<void()> releaseChartData;
    // Closes every window and ends the process (the Qt application quits its event loop).
    std::function<void()> endProgram;
    // When the database asks for it: imports the custom devices file, clears the request and reports the
    // number of devices imported.
    std::function<void()> importCustomDevicesIfRequested;

    bool MainActivatedOnce = false;
    // The program has ended (endProgram was called).
    bool ended() const { return ended_; }

    // Connects the main window's Unload and File > Exit.
    void attach();

    // Acts at the first activation only: the import of the custom devices file when the database asks for it.
    void Form_Activate();
    // Closing the main window: a modified chain holding data is offered Save As (Yes/No), then the scratch
    // files are deleted, the chart data released and the program ends. Cannot be refused.
    void Form_Unload();
    // File > Exit: the same question with Cancel (which keeps the program running); then the program ends
    // at once, leaving the scratch files and the chart data.
    void file_exit_Click();

private:
    void end();
    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    bool ended_ = false;
};

}  // namespace vantrel::mainwindow
