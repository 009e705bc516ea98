#pragma once
// The signal chain core as the program runs it: reads the chain inputs and a stage's boxes from the main
// window, runs the cascade and shows every stage and cascade result, and rebuilds the chart points.
#include <string>

#include "core/chainstate.h"
#include "core/chartpoints.h"
#include "form/dialogs.h"
#include "form/mainform.h"
#include "form/runtimeerror.h"

namespace vantrel::core {

class MainWindowServices;
class ChartServices;

// The message of a stage figure that could not be taken (e an error other than a type mismatch): "Unexpected
// run-time error 'n':" with its description, the stage (shown 1-based) and the field group to check.
void showStageFigureError(form::Dialogs& dialogs, const form::RuntimeError& e, int stage,
                          const std::string& group);

class SignalChain {
public:
    // mainWindow and charts: the neighbours a recalculation calls up into (the chart reload, the chart's
    // marker size setting).
    SignalChain(form::MainForm& form, ChainState& chain, form::Dialogs& dialogs, MainWindowServices& mainWindow,
                ChartServices& charts);

    // Brings every shown result up to date: converts bandwidth, PAR and minimum S/N (error 13 when a box
    // holds no number), marks an empty Text_Pin red and stops, else cascades the enabled stages in use,
    // writes their output boxes, the 19 result labels and three unit labels, rebuilds ChartPoints, calls
    // loadChartData and sets ChainModified.
    void recalculateChain();

    // Re-reads the stage's figure boxes (all but the frequency) into StageSpecs(stage), converting
    // receive-mode input-referred IP3/P1dB to output-referred, derives the dependent figures, sets SpecRead
    // and recalculates. False when Text_Pin is empty (nothing read) or a reading step failed; a non-numeric
    // Text_Pin is error 13 before anything is read. Other errors are reported in a message box, and the
    // figures of that step's group (dB and linear) are put back as beforeEntry holds them: the record as it
    // was before the caller stored the entry (null: as it was when the intake began). In receive mode an
    // IP3/P1dB entry that the output-referred record could not give back (lost beside a huge gain) is such
    // an error (6). refused (when given): set when any group was refused this way.
    bool readStageSpecFromFields(int stage, const StageSpec* beforeEntry = nullptr, bool* refused = nullptr);

    // The chart points of the last recalculation.
    ChartData_Collection ChartPoints;

    form::MainForm& mainForm() { return form_; }
    ChainState& chain() { return chain_; }
    form::Dialogs& dialogs() { return dialogs_; }

private:
    struct StepInputs {
        double pin = 0;
        double par = 0;
        double bandwidthHz = 0;
        double bandwidthDb = 0;  // 10 log10 of bandwidthHz, the same for every stage
        double rmsWarning = 0;
        double peakWarning = 0;
    };
    void cascadeStage(int stage, bool first, bool isTx, const StepInputs& in);
    void blankResults();
    void showResults(const StepInputs& in, double minSn);
    void reportIntakeError(const form::RuntimeError& e, int stage, const std::string& group);

    form::MainForm& form_;
    ChainState& chain_;
    form::Dialogs& dialogs_;
    MainWindowServices& mainWindow_;
    ChartServices& charts_;
};

}  // namespace vantrel::core
