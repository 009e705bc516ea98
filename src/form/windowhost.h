#pragma once
// Shows the program's other windows (the calculator, the input dialog, the about box, the picture viewer).
// A modal window blocks its caller until the window is hidden (unload or userClose); the Qt view implements
// this with a dialog, tests with a script that plays the user while the window is "open".
#include "form/form.h"

namespace vantrel::form {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Loads the window if needed, shows it owned by `owner` (may be nullptr) and returns when it is hidden.
    // Opening it raises no focus event in the owner.
    virtual void showModal(Form& window, Form* owner) = 0;
    // Loads the window if needed and shows it beside the owner; returns at once.
    virtual void showModeless(Form& window, Form* owner) = 0;
};

}  // namespace vantrel::form
