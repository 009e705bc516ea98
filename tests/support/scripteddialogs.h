#pragma once
// Dialogs for tests: every question is recorded; answers come from a queue, and a question with no
// queued answer fails the test (or, for the scenario driver, is reported as unexpected).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/dialogs.h"

namespace vantrel::testing {

struct RecordedDialog {
    std::string kind;  // "msgbox", "inputbox", "open", "save", "printer"
    std::string text;  // message / prompt / dialog title
    std::string title;
    form::MsgBoxButtons buttons = form::MsgBoxButtons::OKOnly;
    form::MsgBoxIcon icon = form::MsgBoxIcon::None;
};

class ScriptedDialogs : public form::Dialogs {
public:
    // Queue answers: a button result, a text (input box, file path; nullopt = cancel), printer output file.
    void answer(form::MsgBoxResult r) { answers_.push_back(Answer{r, {}, false}); }
    void answerText(std::optional<std::string> text) { answers_.push_back(Answer{{}, std::move(text), true}); }
    // Message boxes with only an OK button are answered OK without a queued answer when this is set.
    bool autoOk = true;
    // Called on a question with no queued answer; default: GoogleTest failure.
    std::function<void(const RecordedDialog&)> onUnexpected;

    const std::vector<RecordedDialog>& recorded() const { return recorded_; }
    std::vector<std::string> messages() const;
    void clearRecorded() { recorded_.clear(); }
    bool answersLeft() const { return !answers_.empty(); }

    form::MsgBoxResult msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon icon,
                              const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> openFile(const form::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const form::FileDialogRequest& request) override;
    bool choosePrinter(form::PrinterRequest& request) override;

private:
    struct Answer {
        std::optional<form::MsgBoxResult> button;
        std::optional<std::string> text;
        bool isText;
    };
    std::optional<Answer> next(const RecordedDialog& d);
    std::deque<Answer> answers_;
    std::vector<RecordedDialog> recorded_;
};

}  // namespace vantrel::testing
