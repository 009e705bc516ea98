#pragma once
// What the core and the stage editor call up into the main window. The main window implements it and
// start-up wires it; tests pass fakes.

namespace vantrel::core {

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    // Rebuilds the chart from ChartPoints and binds it; called after every recalculation that passes its
    // input-power check.
    virtual void loadChartData() = 0;
    // Takes NumStages from Text_num_stage and lays out the window and the stage columns for that many stages.
    virtual void layoutMainWindow() = 0;
    // Puts the window into the mode held in TxRxMode: clears every stage the way Clear All does, sets the
    // mode's captions and rows and reloads the stages' device-type and part lists. Errors reach the caller.
    virtual void applyTxRxMode() = 0;
};

}  // namespace vantrel::core
