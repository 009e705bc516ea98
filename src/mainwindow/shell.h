#pragma once
// The main window's first activation (the one-time import of the custom devices file) and the two ways the
// program ends: closing the main window (save question, scratch files deleted, chart data released) and
// File > Exit (save question with Cancel, scratch files left in place); and the end of the desktop session,
// which asks the closing question before the session closes the window.
#include <cstdint>
#include <string>

#include "core/chainstate.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::mainwindow {

// For temp.sgc, tx_auto.sgc and rx_auto.sgc in this order: made writable, then deleted when a directory
// lookup of its path finds a file of exactly that name. Every error is ignored.
void deleteScratchFiles(const core::ChainState& chain);

// The neighbours of activation and closing; the main window implements it.
class ShellServices {
public:
    virtual ~ShellServices() = default;
    // Save Signal Chain As; true when the file was written.
    virtual bool file_save_stages_as_Click() = 0;
    // Releases the chart service object and tears down ChartPoints.
    virtual void releaseChartData() = 0;
    // Closes every window and ends the process (the Qt application quits its event loop).
    virtual void endProgram() = 0;
    // When the database asks for it: imports the custom devices file, clears the request and reports the
    // number of devices imported.
    virtual void importCustomDevicesIfRequested() = 0;
};

class Shell {
public:
    Shell(form::MainForm& form, core::ChainState& chain, form::Dialogs& dialogs, ShellServices& services);

    bool MainActivatedOnce = false;
    // The program has ended (endProgram was called).
    bool ended() const { return ended_; }

    // Connects the main window's QueryUnload, Unload and File > Exit.
    void attach();

    // Acts at the first activation only: the import of the custom devices file when the database asks for it.
    void Form_Activate();
    // The user closes the main window (close box, system menu): a modified chain holding data is offered
    // Save As (Yes/No). A Yes whose save wrote nothing (dialog cancelled, file refused, write failed) keeps
    // the window open with its chain: cancel is set.
    void Form_QueryUnload(bool& cancel);
    // Closing the main window: the save question (unless QueryUnload has just asked it), then the scratch
    // files are deleted, the chart data released and the program ends.
    void Form_Unload();
    // The desktop session is ending (log-out, shut-down); mayAsk: the session lets the program ask the user.
    // A modified chain holding data gets the closing question with Yes, No and Cancel. True when the session
    // may go on and end the program (nothing to ask, asking not allowed, No, or a Yes whose save wrote the
    // file); false when the user keeps the program and its chain (Cancel, or a Yes that saved nothing). After
    // an answer that lets the session go on, the window's closing that follows does not ask again.
    bool sessionEnding(bool mayAsk);
    // The user closes the window himself: an answer given at a session's end that did not come (another
    // program cancelled it) no longer stands, and the close box asks again.
    void dropSessionAnswer() { sessionAnswered_ = false; }
    // File > Exit: the same question with Cancel (which keeps the program running, as does a Yes whose
    // save wrote nothing); then the program ends at once, leaving the scratch files and the chart data.
    void file_exit_Click();

private:
    // The save question of closing; false when the chain must stay (Cancel, or a Yes that saved nothing).
    bool offerToSave(form::MsgBoxButtons buttons);
    void end();
    form::MainForm& form_;
    core::ChainState& chain_;
    form::Dialogs& dialogs_;
    ShellServices& services_;
    bool ended_ = false;
    bool closingAsked_ = false;
    // The session's end has had its answer; the closing it brings asks nothing more.
    bool sessionAnswered_ = false;
};

}  // namespace vantrel::mainwindow
