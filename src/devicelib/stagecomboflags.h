#pragma once
// The program-wide flag that tells the stage combos' handlers whether a change comes from the program
// itself. The program owns one StageComboFlags; the device lists, the lookup and the stage editor share it.

namespace vantrel::devicelib {

struct StageComboFlags {
    // False while the program itself refills or re-selects the stage combos; their handlers then stay idle.
    bool ComboEventsEnabled = true;
    // True while the custom-part save changes the part combo of the stage it saved; the part combo's change
    // handler stays idle meanwhile.
    bool CustomPartEditorBusy = false;
};

// What ComboEventsEnabled becomes when a ComboEventsSilenced section ends.
enum class ComboEventsAfterwards {
    Restored,  // the value found at its start: a section inside another one leaves the outer one silenced
    Enabled,   // true: the type-list loaders, which end the silence that start-up begins
};

// Clears ComboEventsEnabled for its lifetime; on every way out it is restored (or set true), as chosen.
class ComboEventsSilenced {
public:
    explicit ComboEventsSilenced(StageComboFlags& flags,
                                 ComboEventsAfterwards afterwards = ComboEventsAfterwards::Restored)
        : flags_(flags), after_(afterwards == ComboEventsAfterwards::Enabled || flags.ComboEventsEnabled) {
        flags_.ComboEventsEnabled = false;
    }
    ~ComboEventsSilenced() { flags_.ComboEventsEnabled = after_; }
    ComboEventsSilenced(const ComboEventsSilenced&) = delete;
    ComboEventsSilenced& operator=(const ComboEventsSilenced&) = delete;

private:
    StageComboFlags& flags_;
    bool after_;
};

}  // namespace vantrel::devicelib
