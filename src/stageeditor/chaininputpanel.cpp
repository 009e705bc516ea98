#include <cmath>

#include "core/mainwindowservices.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/runtimeerror.h"
#include "stageeditor/stageeditor.h"

namespace vantrel::stageeditor {

using form::RuntimeError;

namespace {
// A chain input is taken with every change; a text that does not convert leaves the results as they were,
// and the box says so until it converts. (A warning level that does not convert counts as 0 dB, which is not
// what the box shows either.)
void markChainInput(form::TextBox& box) {
    bool converts = true;
    try {
        core::parseNumber(box.text());
    } catch (const RuntimeError&) {
        converts = false;
    }
    core::markEntryNotTaken(box, !converts);
}
}  // namespace

void StageEditor::chainInputChange(form::TextBox& box) {
    try {
        const double v = core::parseNumber(box.text());
        // The rewrite raises this handler again, nested; that run recalculates with the magnitude. The caret
        // goes after the digits so that typing goes on there ("-80" typed becomes 80, not 08).
        if (v < 0) {
            box.setText(core::formatGeneral(std::fabs(v)));
            box.setSelStart(static_cast<int>(box.text().size()));
        }
        core_.recalculateChain();
    } catch (const RuntimeError&) {
    }
    markChainInput(box);
}

void StageEditor::Text_Pin_Change() {
    try {
        core_.recalculateChain();
    } catch (const RuntimeError&) {
    }
    // The empty box has the recalculation's own highlight.
    if (!form_.Text_Pin.text().empty()) markChainInput(form_.Text_Pin);
}

void StageEditor::selectAllOnFocus(form::TextBox& box) {
    box.selectAll();
}

void StageEditor::Text_num_stage_KeyPress(int& keyAscii) {
    try {
        if (keyAscii == form::vbKeyReturn) {
            applyNumberOfStages();
            core_.recalculateChain();
        } else if (keyAscii == form::vbKeyEscape) {
            form_.Text_num_stage.setText(core::formatGeneral(chain_.NumStages));
        }
    } catch (const RuntimeError&) {
    }
}

void StageEditor::Text_num_stage_LostFocus() {
    form::TextBox& box = form_.Text_num_stage;
    try {
        if (core::parseNumber(box.text()) != chain_.NumStages) {
            applyNumberOfStages();
            core_.recalculateChain();
        }
    } catch (const RuntimeError& e) {
        if (e.number() == form::errTypeMismatch) {
            if (!box.text().empty()) {
                box.setText(core::formatGeneral(chain_.NumStages));
                applyNumberOfStages();
            }
            return;
        }
        const std::string crlf = "\r\n";
        dialogs_.msgBox(
            "Unexpected run-time error '" + core::formatGeneral(e.number()) + "':" + crlf + "  " +
                e.description() + crlf + crlf + "Encountered when reading number of stages to use. " + crlf +
                crlf + "Please check your " + "entry for the number of stages.",
            form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "Unexpected Run-time Error");
    }
}

void StageEditor::applyNumberOfStages() {
    form::TextBox& box = form_.Text_num_stage;
    auto refuse = [&] {
        core::highlightEntry(box, true);
        dialogs_.msgBox("Number of stages must be a whole number between 1 and " +
                            core::formatGeneral(chain_.MaxStages) + ".",
                        form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::None, "Number of Stages");
    };
    try {
        const std::int16_t n = core::toInt16(core::parseNumber(box.text()));
        if (n >= 1 && n <= chain_.MaxStages) {
            chain_.NumStages = n;
            box.setText(core::formatGeneral(n));
            core::highlightEntry(box, false);
            mainWindow_.layoutMainWindow();
            return;
        }
        refuse();
        box.setText(core::formatGeneral(chain_.NumStages));
        core::highlightEntry(box, false);
    } catch (const RuntimeError&) {
        // Not a number, beyond 16 bits, or a failing layout: the box keeps its text and the warning colours.
        refuse();
    }
}

}  // namespace vantrel::stageeditor
