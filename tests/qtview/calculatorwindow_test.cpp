// The calculator shown through the Qt window host: keys and clicks on its real widgets convert as they do
// on the model. With VANTREL_SCREENSHOT_DIR set, the test also saves pictures of the window there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "calculator/calculatorwindow.h"
#include "form/locale.h"
#include "qtview/qtdialogs.h"
#include "qtview/qtwindowhost.h"
#include "qtview/symbols.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

void saveScreenshot(QWidget* window, const char* name) {
    const QByteArray dir = qgetenv("VANTREL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

TEST(QtCalculator, ConvertsWhatIsTypedIntoTheRealBoxes) {
    form::setNumberLocale({'.'});
    testing::ScriptedDialogs dialogs;
    calculator::CalculatorWindow calculator(dialogs);
    QtWindowHost host(dialogs, symbolOrPlaceholder);  // after the form it shows: its dialog goes first
    form::Form owner("frmMain");
    owner.screenWidth = 1280 * TwipsPerPixel;
    owner.screenHeight = 1024 * TwipsPerPixel;
    bool ran = false;
    // Should a check stop the script early, the window still closes and the test ends. The timer ends with
    // the test (it would otherwise fire into a later one, at a host that is gone).
    QObject testScope;
    QTimer::singleShot(10000, &testScope, [&] {
        if (QWidget* dlg = host.dialogFor(*calculator.window()); dlg && dlg->isVisible()) dlg->close();
    });

    QTimer::singleShot(50, [&] {
        ran = true;
        QWidget* dlg = host.dialogFor(*calculator.window());
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        auto* list = dlg->findChild<QComboBox*>(QStringLiteral("cboCalculatorType"));
        auto edit = [&](const char* name) { return dlg->findChild<QLineEdit*>(QString::fromLatin1(name)); };
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Vantrel Calculator"));
        EXPECT_EQ(list->currentText(), QStringLiteral("Vrms, Vpp, dBV, dBm, mW"));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(edit("txtC1Resistance")->text(), QStringLiteral("50"));
        EXPECT_TRUE(dlg->findChild<QLabel*>(QStringLiteral("lblC1RmsVoltageUnitsSubscript"))->isVisible());
        saveScreenshot(dlg, "calculator1.png");

        // Calculator 1: an RMS voltage typed over the box and left with Tab.
        QLineEdit* vrms = edit("txtC1RmsVoltage");
        QTest::mouseClick(vrms, Qt::LeftButton);
        QTest::keyClick(vrms, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(vrms, "2");
        QTest::keyClick(vrms, Qt::Key_Tab);
        EXPECT_EQ(edit("txtC1PowerdBm")->text(), QStringLiteral("19"));
        EXPECT_EQ(edit("txtC1PowermW")->text(), QStringLiteral("80"));
        EXPECT_EQ(edit("txtC1PeakToPeakVoltage")->text(), QStringLiteral("5.66"));
        EXPECT_EQ(QApplication::focusWidget(), edit("txtC1PeakToPeakVoltage"));
        EXPECT_EQ(vrms->palette().color(QPalette::Base), QColor(Qt::white));

        // Down in the list picks the next calculator: linear and dB gain.
        QTest::mouseClick(list, Qt::LeftButton);
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), 1);
        EXPECT_TRUE(dlg->findChild<QWidget*>(QStringLiteral("frameCalc02"))->isVisible());
        EXPECT_FALSE(dlg->findChild<QWidget*>(QStringLiteral("frameCalc01"))->isVisible());

        QLineEdit* gp = edit("txtC2LinearPowerGain");
        QTest::mouseClick(gp, Qt::LeftButton);
        QTest::keyClick(gp, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gp, "100");
        QTest::keyClick(gp, Qt::Key_Return);  // commits and moves to the next box
        EXPECT_EQ(edit("txtC2LinearVoltageGain")->text(), QStringLiteral("10"));
        EXPECT_EQ(edit("txtC2GainInDb")->text(), QStringLiteral("20"));
        EXPECT_EQ(QApplication::focusWidget(), edit("txtC2LinearVoltageGain"));

        // A refused entry: yellow, and the focus stays in the box.
        QLineEdit* gv = edit("txtC2LinearVoltageGain");
        QTest::keyClick(gv, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gv, "-2");
        QTest::keyClick(gv, Qt::Key_Tab);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Value must be > 0"});
        EXPECT_EQ(gv->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(QApplication::focusWidget(), gv);
        EXPECT_EQ(edit("txtC2GainInDb")->text(), QStringLiteral("20"));
        saveScreenshot(dlg, "calculator2-refused.png");

        QTest::keyClick(gv, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(gv, "3");
        QTest::keyClick(gv, Qt::Key_Tab);
        EXPECT_EQ(edit("txtC2LinearPowerGain")->text(), QStringLiteral("9"));
        EXPECT_EQ(edit("txtC2GainInDb")->text(), QStringLiteral("9.5"));
        EXPECT_EQ(gv->palette().color(QPalette::Base), QColor(Qt::white));

        // Calculators 9, 7 and 6 for the pictures.
        calculator.window()->cboCalculatorType.userPick(8);
        saveScreenshot(dlg, "calculator9.png");
        calculator.window()->cboCalculatorType.userPick(6);
        saveScreenshot(dlg, "calculator7.png");
        calculator.window()->cboCalculatorType.userPick(5);
        saveScreenshot(dlg, "calculator6.png");
        dlg->close();
    });
    calculator.show(host, &owner);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(calculator.window()->visible());
}

// With the program's real message boxes: the refusal's box is answered, and the focus is back in the
// refused box, which stays yellow; nothing reaches the other boxes.
TEST(QtCalculator, ARealMessageBoxRefusesAndTheFocusComesBack) {
    form::setNumberLocale({'.'});
    QtDialogs dialogs("Vantrel Rev. 1.8");
    calculator::CalculatorWindow calculator(dialogs);
    QtWindowHost host(dialogs, symbolOrPlaceholder);  // after the form it shows: its dialog goes first
    QStringList seen;
    bool ran = false;
    QObject testScope;  // ends the safety timer with the test
    QTimer::singleShot(10000, &testScope, [&] {
        if (QWidget* dlg = host.dialogFor(*calculator.window()); dlg && dlg->isVisible()) dlg->close();
    });
    QTimer::singleShot(50, [&] {
        ran = true;
        QWidget* dlg = host.dialogFor(*calculator.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        auto* r = dlg->findChild<QLineEdit*>(QStringLiteral("txtC1Resistance"));
        QTest::mouseClick(r, Qt::LeftButton);
        QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(r, "abc");
        // The message box runs its own loop inside the commit: answer it from there.
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen << box->windowTitle() << box->text();
                box->accept();
            }
        });
        QTest::keyClick(r, Qt::Key_Tab);
        // The offscreen platform has no window manager to hand the activation back to the calculator.
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
        EXPECT_EQ(seen,
                  (QStringList{QStringLiteral("Vantrel Rev. 1.8"), QStringLiteral("Value must be numeric")}));
        EXPECT_EQ(QApplication::focusWidget(), r);
        EXPECT_EQ(calculator.window()->activeControl(), &calculator.window()->txtC1Resistance);
        EXPECT_EQ(r->palette().color(QPalette::Base), QColor(Qt::yellow));
        EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("txtC1PowerdBm"))->text(), QStringLiteral("13"));
        dlg->close();
    });
    calculator.show(host, nullptr);
    EXPECT_TRUE(ran);
}

// Closed while a box held the focus and a refused entry: the next opening starts afresh, with the focus in
// the list both in the window and on the screen, and a box typed into afterwards commits on leaving it.
TEST(QtCalculator, ReopeningAfterARefusalStartsWithTheFocusInTheList) {
    form::setNumberLocale({'.'});
    testing::ScriptedDialogs dialogs;
    calculator::CalculatorWindow calculator(dialogs);
    QtWindowHost host(dialogs, symbolOrPlaceholder);  // after the form it shows: its dialog goes first
    auto session = [&](const std::function<void(QWidget*)>& script) {
        bool ran = false;
        QObject sessionScope;  // ends the safety timer with the session
        QTimer::singleShot(10000, &sessionScope, [&] {
            if (QWidget* dlg = host.dialogFor(*calculator.window()); dlg && dlg->isVisible()) dlg->close();
        });
        QTimer::singleShot(50, [&] {
            ran = true;
            QWidget* dlg = host.dialogFor(*calculator.window());
            ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
            script(dlg);
            dlg->close();
        });
        calculator.show(host, nullptr);
        EXPECT_TRUE(ran);
    };
    session([&](QWidget* dlg) {
        auto* r = dlg->findChild<QLineEdit*>(QStringLiteral("txtC1Resistance"));
        QTest::mouseClick(r, Qt::LeftButton);
        QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(r, "abc");
        QTest::keyClick(r, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), r);
    });
    session([&](QWidget* dlg) {
        auto* list = dlg->findChild<QComboBox*>(QStringLiteral("cboCalculatorType"));
        auto* r = dlg->findChild<QLineEdit*>(QStringLiteral("txtC1Resistance"));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(calculator.window()->activeControl(), &calculator.window()->cboCalculatorType);
        EXPECT_EQ(r->text(), QStringLiteral("50"));
        EXPECT_NE(r->palette().color(QPalette::Base), QColor(Qt::yellow));
        QTest::mouseClick(r, Qt::LeftButton);
        QTest::keyClick(r, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(r, "75");
        QTest::keyClick(r, Qt::Key_Tab);
        EXPECT_EQ(dlg->findChild<QLineEdit*>(QStringLiteral("txtC1PowerdBm"))->text(), QStringLiteral("11.2"));
    });
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Value must be numeric"});
}

}  // namespace
}  // namespace vantrel::qtview
