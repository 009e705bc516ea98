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

// Clears ComboEventsEnabled for its lifetime and sets it true when it ends, on every way out.
class ComboEventsSilenced {
public:
    explicit ComboEventsSilenced(StageComboFlags& flags) : flags_(flags) { flags_.ComboEventsEnabled = false; }
    ~ComboEventsSilenced() { flags_.ComboEventsEnabled = true; }
    ComboEventsSilenced(const ComboEventsSilenced&) = delete;
    ComboEventsSilenced& operator=(const ComboEventsSilenced&) = delete;

private:
    StageComboFlags& flags_;
};

}  // namespace vantrel::devicelib
