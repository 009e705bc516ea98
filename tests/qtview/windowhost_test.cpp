// Hosted windows: a modal form blocks until it is hidden; the title bar asks QueryUnload first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "form/controls.h"
#include "form/form.h"
#include "qtview/qtwindowhost.h"
#include "qtview/symbols.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

struct Calc : form::Form {
    form::CommandButton ok{this, "cmdOK"};
    Calc() : Form("frmCalc") {
        setCaption("Calculator");
        move(0, 0, 3000, 2000);
        ok.move(120, 120, 1200, 375);
        ok.onClick = [this] { unload(); };
    }
};

TEST(QtWindowHost, AModalWindowReturnsWhenCodeUnloadsIt) {
    testing::ScriptedDialogs dialogs;
    Calc calc;
    QtWindowHost host(dialogs, symbolOrPlaceholder);  // after the form it shows: its dialog goes first
    std::vector<std::string> events;
    calc.onLoad = [&] { events.push_back("Load"); };
    calc.onUnload = [&] { events.push_back("Unload"); };
    QTimer::singleShot(50, [&] { calc.ok.userClick(); });
    host.showModal(calc, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Load", "Unload"}));
    EXPECT_FALSE(calc.visible());
    EXPECT_FALSE(host.dialogFor(calc)->isVisible());
    EXPECT_EQ(host.dialogFor(calc)->windowTitle().toStdString(), "Calculator");
}

TEST(QtWindowHost, ClosingByTheTitleBarAsksQueryUnload) {
    testing::ScriptedDialogs dialogs;
    Calc calc;
    QtWindowHost host(dialogs, symbolOrPlaceholder);  // after the form it shows: its dialog goes first
    int asked = 0;
    calc.onQueryUnload = [&](bool& cancel) { cancel = ++asked == 1; };
    QTimer::singleShot(50, [&] {
        host.dialogFor(calc)->close();  // refused the first time
        QTimer::singleShot(20, [&] { host.dialogFor(calc)->close(); });
    });
    host.showModal(calc, nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(calc.visible());
}

}  // namespace
}  // namespace vantrel::qtview
