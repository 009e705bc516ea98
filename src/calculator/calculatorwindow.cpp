/*
 * Makes the calculator window on first show, reuses it afterwards, and copies the owner's screen
 * size before the modal show.
 */
#include "calculator/calculatorwindow.h"

namespace vantrel::calculator {

CalculatorWindow::CalculatorWindow(form::Dialogs& dialogs) : dialogs_(dialogs) {}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::show(form::WindowHost& host, form::Form* owner) {
    if (!window_) window_ = std::make_unique<frmCalculator>(dialogs_);
    // Without an owner, earlier sizes stay.
    if (owner) {
        window_->screenWidth = owner->screenWidth;
        window_->screenHeight = owner->screenHeight;
    }
    host.showModal(*window_, owner);
}

}  // namespace vantrel::calculator
