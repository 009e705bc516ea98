#pragma once
// The main window's geometry, in twips: the window sized around its stage panel and centred where it was,
// the stage columns side by side (scrolled when they do not fit the screen), the rows of every column and
// their captions, the input and analysis frames, the tab frames, and the fit of the tabs to the client area.
#include <cstdint>

#include "core/chainstate.h"
#include "form/mainform.h"

namespace vantrel::mainwindow {

// Centre of the main window in screen twips. 32-bit, so that a window on a second monitor beyond 32767
// twips lays out like any other.
struct WindowCenterPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// What the layout asks of the stage editor: its bypass switch. The main window implements it by handing the
// call on to the stage editor; tests record the calls.
class StageBypassSwitch {
public:
    virtual ~StageBypassSwitch() = default;
    // force true enables the stage; false inverts its bypass (StageEditor::toggleStageEnabled).
    virtual void toggleStageEnabled(int stage, bool force) = 0;
};

class MainWindowLayout {
public:
    static constexpr std::int16_t StageColumnWidth = 1640;      // twips: width of every control of a column
    static constexpr std::int16_t StageColumnPitch = 1630;      // twips: from one shown column to the next
    static constexpr std::int16_t StageColumnLastWidth = 1620;  // twips: width allowed for the last column

    // stages: the stage editor's bypass switch, which Cmd_rePos_Click calls with force true for every stage.
    MainWindowLayout(form::MainForm& form, core::ChainState& chain, StageBypassSwitch& stages);

    // True while fewer columns than NumStages are shown and HScroll_stages is shown and enabled.
    bool StageScrollMode = false;
    // Number of stage columns shown at once (NumStages outside scroll mode).
    std::int16_t VisibleStages = 0;
    // Centre of the window, kept across layouts (the window leaves it only to stay on the screen).
    WindowCenterPoint WindowCenter;

    // Installs the handlers of the window's resize, the tab control, the stage scroll bar and Cmd_rePos.
    void connectHandlers();

    // Start-up: the first tab and its frame, then the designed places and colours of the three tab frames
    // and of the stage frame.
    void setUpTabFrames();
    // Start-up: the window 8685 high, the stage frame 5800 high with the scroll bar under it, the window
    // centred on the screen, then layoutMainWindow.
    void placeWindowAtStartUp();

    // Takes NumStages from Text_num_stage (a whole number 1..MaxStages: error 380 below, 6 above, 13 for a
    // text that is no number, with nothing changed) and lays out the window, its frames and the columns.
    // The window keeps its centre unless that would put part of it, frame included, off the screen's area.
    void layoutMainWindow();
    // Three columns of result rows in Frame_cascade; all arguments in twips.
    void layoutCascadeResults(form::Twips rowHeight, form::Twips leftEdge, form::Twips topEdge,
                              form::Twips valueWidth, form::Twips unitWidth);
    // Shows the columns first..last side by side from the frame's left edge and hides the others; both
    // indexes are clamped to 0..MaxStages-1, and last below first shows none.
    void positionStageColumns(int first, int last);
    // The scroll bar moved: VisibleStages columns from its value on.
    void HScroll_stages_Change();
    // The tab changed (the previous tab is not used).
    void SSTabMain_Click(int previousTab);
    // Shows the frame of the selected tab and hides the other two.
    void showTabFrame();

    // Start-up's row layout: every stage enabled (toggleStageEnabled with force), every row at its place,
    // then the captions aligned and the rows compacted.
    void Cmd_rePos_Click();
    // Every row caption 60 twips below the Top of its row in stage 0.
    void alignStageFieldLabels();
    // Moves the rows up into their final places, shortens the stage frame by 140 and puts the scroll bar
    // under it. Relative to what it finds: runs once, after Cmd_rePos_Click's placement.
    void compactStageFieldLayout();

    // Fits the tab control to the client area and the tab frames, the chart tab's controls and the grid to
    // it. A step whose size cannot be applied is skipped.
    void Form_Resize();

private:
    form::MainForm& form_;
    core::ChainState& chain_;
    StageBypassSwitch& stages_;
};

}  // namespace vantrel::mainwindow
