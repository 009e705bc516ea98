/*
 * Records every dialog in the order asked and answers it from a first-in first-out queue. next()
 * records before it pops, so an unanswered dialog still appears in recorded(). A message box takes
 * only a button answer and the other dialogs take only a text answer. A missing or mismatched
 * answer goes to onUnexpected, or to a GoogleTest failure, and the call then returns OK, Cancel,
 * nullopt or false.
 */
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

namespace vantrel::testing {

using form::MsgBoxButtons;
using form::MsgBoxResult;

// Only message boxes are kept here; the prompts of input, file and printer dialogs are left out.
std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (const auto& d : recorded_)
        if (d.kind == "msgbox") out.push_back(d.text);
    return out;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::next(const RecordedDialog& d) {
    recorded_.push_back(d);
    if (answers_.empty()) return std::nullopt;
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

MsgBoxResult ScriptedDialogs::msgBox(const std::string& text, MsgBoxButtons buttons, form::MsgBoxIcon icon,
                                     const std::string& title) {
    RecordedDialog d{"msgbox", text, title, buttons, icon};
    // The automatic OK skips the queue only when its front is not a button answer. A queued button
    // is still used up by an OK-only box, while a queued text is kept for the next input or file
    // dialog.
    if (buttons == MsgBoxButtons::OKOnly && autoOk && (answers_.empty() || answers_.front().isText)) {
        recorded_.push_back(d);
        return MsgBoxResult::OK;
    }
    auto a = next(d);
    // next() has already popped a mismatched answer, so it is not kept for a later dialog.
    if (!a || !a->button) {
        if (onUnexpected) onUnexpected(d);
        else ADD_FAILURE() << "unexpected message box: " << text;
        return buttons == MsgBoxButtons::OKOnly ? MsgBoxResult::OK : MsgBoxResult::Cancel;
    }
    return *a->button;
}

std::optional<std::string> ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                                     const std::string&) {
    RecordedDialog d{"inputbox", prompt, title};
    auto a = next(d);
    // answerText(nullopt) is a text answer with no text, so it returns nullopt as a cancel and is
    // not treated as a failure.
    if (!a || !a->isText) {
        if (onUnexpected) onUnexpected(d);
        else ADD_FAILURE() << "unexpected input box: " << prompt;
        return std::nullopt;
    }
    return a->text;
}

std::optional<std::string> ScriptedDialogs::openFile(const form::FileDialogRequest& request) {
    RecordedDialog d{"open", request.title, request.title};
    auto a = next(d);
    if (!a || !a->isText) {
        if (onUnexpected) onUnexpected(d);
        else ADD_FAILURE() << "unexpected open dialog: " << request.title;
        return std::nullopt;
    }
    return a->text;
}

std::optional<std::string> ScriptedDialogs::saveFile(const form::FileDialogRequest& request) {
    RecordedDialog d{"save", request.title, request.title};
    auto a = next(d);
    if (!a || !a->isText) {
        if (onUnexpected) onUnexpected(d);
        else ADD_FAILURE() << "unexpected save dialog: " << request.title;
        return std::nullopt;
    }
    return a->text;
}

bool ScriptedDialogs::choosePrinter(form::PrinterRequest& request) {
    RecordedDialog d{"printer", "", ""};
    auto a = next(d);
    if (!a || !a->isText) {
        if (onUnexpected) onUnexpected(d);
        else ADD_FAILURE() << "unexpected printer dialog";
        return false;
    }
    // A text answer holding no text cancels the printer dialog; a path becomes the output file.
    if (!a->text) return false;
    request.outputFile = *a->text;
    return true;
}

}  // namespace vantrel::testing
