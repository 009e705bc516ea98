#pragma once
// WindowHost for tests: a modal window runs the script registered for its name (playing the user) and
// must end hidden; a window without a script is a test failure.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form/windowhost.h"

namespace vantrel::testing {

class ScriptedWindowHost : public form::WindowHost {
public:
    // The script for the next showing of the window with this name (one-shot, queued in order).
    void onShow(const std::string& windowName, std::function<void(form::Form&)> script);
    // Names of the windows shown, in order.
    const std::vector<std::string>& shown() const { return shown_; }

    void showModal(form::Form& window, form::Form* owner) override;
    void showModeless(form::Form& window, form::Form* owner) override;

private:
    std::multimap<std::string, std::function<void(form::Form&)>> scripts_;
    std::vector<std::string> shown_;
};

}  // namespace vantrel::testing
