/*
 * Each shown window is named in shown(), loaded and made visible, and then the script registered
 * for its name is taken out and run once. A modal window needs a script that hides it, or the test
 * fails and the window is unloaded. A modeless window may have no script.
 */
#include "support/scriptedwindowhost.h"

#include <gtest/gtest.h>

namespace vantrel::testing {

void ScriptedWindowHost::onShow(const std::string& windowName, std::function<void(form::Form&)> script) {
    scripts_.emplace(windowName, std::move(script));
}

void ScriptedWindowHost::showModal(form::Form& window, form::Form*) {
    shown_.push_back(window.name());
    window.load();
    window.setVisible(true);
    auto it = scripts_.find(window.name());
    if (it == scripts_.end()) {
        ADD_FAILURE() << "unexpected modal window: " << window.name();
        window.unload();
        return;
    }
    // The script is taken out before it runs, so a script that registers another one for the same
    // name does not have that one erased with it.
    auto script = std::move(it->second);
    scripts_.erase(it);
    script(window);
    // A modal script must close its window, for example through OK or Cancel; otherwise the window
    // is unloaded here so it does not stay open into the next step.
    if (window.visible()) {
        ADD_FAILURE() << "modal window still open after its script: " << window.name();
        window.unload();
    }
}

void ScriptedWindowHost::showModeless(form::Form& window, form::Form*) {
    shown_.push_back(window.name());
    window.load();
    window.setVisible(true);
    auto it = scripts_.find(window.name());
    if (it != scripts_.end()) {
        auto script = std::move(it->second);
        scripts_.erase(it);
        script(window);
    }
}

}  // namespace vantrel::testing
