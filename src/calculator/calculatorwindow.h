#pragma once
// The calculator as the main window's Tools menu opens it: one frmCalculator, made on first use and shown
// modally, owned by the main window. Every opening starts afresh (the window's Load resets it).
#include <memory>

#include "calculator/frmcalculator.h"
#include "form/dialogs.h"
#include "form/windowhost.h"

namespace vantrel::calculator {

class CalculatorWindow {
public:
    // Message boxes of the calculator go through `dialogs`.
    explicit CalculatorWindow(form::Dialogs& dialogs);
    ~CalculatorWindow();

    // Shows the calculator modally with `owner` (the main window; may be nullptr) as its owner and returns
    // when the user has closed it. The window is centred on the owner's screen.
    void show(form::WindowHost& host, form::Form* owner);

    // The window once it has been made (nullptr before the first show).
    frmCalculator* window() { return window_.get(); }

private:
    form::Dialogs& dialogs_;
    std::unique_ptr<frmCalculator> window_;
};

}  // namespace vantrel::calculator
