#pragma once
// What the core calls up into the stage editor. The stage editor implements it and start-up wires it.

namespace vantrel::core {

class StageEditorServices {
public:
    virtual ~StageEditorServices() = default;
    // Reads Text_num_stage as a 16-bit whole number; 1..MaxStages goes to NumStages and the window is laid
    // out again, anything else is refused with the "Number of Stages" message. Never recalculates.
    virtual void applyNumberOfStages() = 0;
};

}  // namespace vantrel::core
