#pragma once
// The calculator window loaded headless, and the user's moves on it: pick a calculator, type into a box,
// leave it with Tab or Enter.
#include <gtest/gtest.h>

#include <string>

#include "calculator/frmcalculator.h"
#include "form/locale.h"
#include "support/scripteddialogs.h"

namespace vantrel::calculator::testing {

class CalculatorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form::setNumberLocale({'.'});
        w.load();
    }
    void TearDown() override { form::setNumberLocale({'.'}); }

    // Opens the list and picks calculator n (1..9).
    void choose(int n) {
        w.cboCalculatorType.setFocus();
        w.cboCalculatorType.userPick(n - 1);
    }
    // Clicks into the box and types `text` over its whole content (nothing typed: the content deleted).
    void typeInto(form::TextBox& box, const std::string& text) {
        box.setFocus();
        box.selectAll();
        if (text.empty())
            box.userKey(form::vbKeyBack);
        else
            box.userType(text);
    }
    // Types into the box and leaves it with Tab.
    void enter(form::TextBox& box, const std::string& text) {
        typeInto(box, text);
        w.userTab();
    }
    std::vector<std::string> messages() const { return dialogs.messages(); }

    vantrel::testing::ScriptedDialogs dialogs;
    frmCalculator w{dialogs};
};

}  // namespace vantrel::calculator::testing
