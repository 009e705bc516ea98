#pragma once
// The specification lookup: a part's figures at the stored frequency nearest to the stage's frequency (no
// interpolation) into the stage's records and boxes, and the gain-setting list of gain-controlled parts.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/chainstate.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::devicelib {

// Where a target frequency lies relative to a part's stored frequencies.
enum class FrequencyRange {
    Exact,       // a stored frequency equals the target
    Between,     // between two stored frequencies: the nearer one, a tie to the lower
    BelowRange,  // below the lowest stored frequency: the lowest
    AboveRange,  // above the highest stored frequency: the highest
};

struct NearestFrequency {
    std::size_t index = 0;  // row of the result
    FrequencyRange range = FrequencyRange::Exact;
};

// The row nearest to target among stored frequencies in ascending order: the first exact match; else the
// nearer of the two neighbours, equal distances to the lower one (a stored 0 MHz is a neighbour like any
// other); else the first or the last row. nullopt for no rows.
std::optional<NearestFrequency> findNearestFrequency(const std::vector<double>& ascending, double target);

// The out-of-range message of the lookup for the row's frequency (MHz).
std::string outOfRangeMessage(FrequencyRange range, double rowFrequency);

// Device types whose parts are stored per gain setting (compared exactly).
bool isGainControlledType(const std::string& deviceType);

class SpecLookup {
public:
    SpecLookup(PartsDatabase& parts, core::ChainState& chain, form::MainForm& form, form::Dialogs& dialogs,
               StageComboFlags& flags)
        : parts_(parts), chain_(chain), form_(form), dialogs_(dialogs), flags_(flags) {}

    // Loads the part's figures at the stored frequency nearest to frequency (MHz) into StageSpecs(stage),
    // StageDevices(stage).DeviceType/TempPart, the type combo's selection and the stage's figure boxes
    // (receive mode: IP3 and P1dB input-referred). Nothing for a negative frequency or a part without rows in
    // the mode (gain setting, mixer side); a gain-controlled stage without a chosen setting only gets the
    // focus in its gain combo. Outside the stored range a message, once per change of the stage's part,
    // frequency or gain setting (LastRangeLookup). A group of the row's figures that is not finite, or whose
    // dB figure has no finite linear form, is not taken: the stage keeps that group and the intake's message
    // names it. Always true; failures reach the caller.
    bool loadPartSpecAtFrequency(const std::string& partNumber, int stage, double frequency);

    // The stage's gain combo and StageGainLists(stage) := a blank entry and the part's gain settings at the
    // stored frequency nearest to frequency (MHz), ascending, blank selected; a part without rows: "No Part"
    // in both. Always true; failures reach the caller. ComboEventsEnabled is not touched.
    bool loadStageGainList(int stage, const std::string& partNumber, double frequency);

private:
    PartsDatabase& parts_;
    core::ChainState& chain_;
    form::MainForm& form_;
    form::Dialogs& dialogs_;
    StageComboFlags& flags_;
};

}  // namespace vantrel::devicelib
