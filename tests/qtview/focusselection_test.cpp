// Clicking into a filled box on the real main window: the text stays selected as the box's focus arrival
// selected it, so what is typed replaces it; only the box with the focus shows a selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "calculator/frmcalculator.h"
#include "form/locale.h"
#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "samplefolder.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::qtview {
namespace {

struct MainWindow {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<FormView> view;

    MainWindow() {
        form::setNumberLocale({'.'});
        mainwindow::ProgramEnvironment env;
        env.screenWidth = 28800;
        env.screenHeight = 16200;
        env.folderSource = std::make_shared<testing::SampleFolder>();
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), env);
        view = std::make_unique<FormView>(program->mainForm(), dialogs);
        program->start();
        view->window()->show();
        view->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
    }
    form::MainForm& f() { return program->mainForm(); }
    QLineEdit* edit(const form::Control& c) {
        QWidget* w = view->widgetFor(c);
        if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->lineEdit();
        return qobject_cast<QLineEdit*>(w);
    }
    // Line edits of the window that show a selection.
    QStringList selectionsShown() const {
        QStringList out;
        for (QLineEdit* e : view->window()->findChildren<QLineEdit*>())
            if (e->hasSelectedText()) out << e->objectName() + ":" + e->selectedText();
        return out;
    }
};

// A click towards the right end of the box, where Qt would put the caret after the text.
void clickInto(QLineEdit* e) { QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 6, e->height() / 2)); }

TEST(FocusSelection, AClickIntoAFilledBoxSelectsItsTextAndTypingReplacesIt) {
    MainWindow w;
    form::MainForm& f = w.f();
    // Boxes whose focus arrival selects their text: stage figure boxes, the frequency box, the power gain
    // box and the chain input boxes that select on focus.
    struct Case {
        form::TextBox* box;
        const char* filled;
    };
    const Case cases[] = {
        {&f.Text_NF(0), "100"},   {&f.Text_Zin(1), "100"},   {&f.Text_freq(2), "100"}, {&f.Text_Pgain(3), "100"},
        {&f.Text_OIP3(4), "100"}, {&f.Text_Isup(5), "100"}, {&f.Text_Pin, "-10"},       {&f.Text_num_stage, "10"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box->qualifiedName());
        k.box->setText(k.filled);
        QLineEdit* e = w.edit(*k.box);
        ASSERT_NE(e, nullptr);
        clickInto(e);
        EXPECT_EQ(f.activeControl(), k.box);
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(e->selectedText(), QString::fromLatin1(k.filled));
        EXPECT_EQ(k.box->selLength(), static_cast<int>(std::string(k.filled).size()));
        // Only the box with the focus shows its selection.
        EXPECT_EQ(w.selectionsShown(), QStringList{e->objectName() + ":" + QString::fromLatin1(k.filled)});
        QTest::keyClicks(e, "3");
        EXPECT_EQ(k.box->text(), "3");
        EXPECT_EQ(e->text(), QStringLiteral("3"));
        // A second click into the box that has the focus places the caret as usual.
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(2, e->height() / 2));
        EXPECT_FALSE(e->hasSelectedText());
    }
}

TEST(FocusSelection, EditableCombosSelectTheirTextOnAClickAndOnTab) {
    MainWindow w;
    form::MainForm& f = w.f();
    for (form::ComboBox* combo : {&f.Combo_devType(0), &f.Combo_part(1)}) {
        SCOPED_TRACE(combo->qualifiedName());
        QLineEdit* e = w.edit(*combo);
        ASSERT_NE(e, nullptr);
        const QString text = e->text();
        ASSERT_FALSE(text.isEmpty());
        clickInto(e);
        EXPECT_EQ(f.activeControl(), combo);
        EXPECT_EQ(e->selectedText(), text);
        EXPECT_EQ(w.selectionsShown(), QStringList{e->objectName() + ":" + text});
    }
    // Tab from the device type combo to the part combo: the part's text is selected, the type's is not.
    f.Combo_devType(2).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(f.activeControl(), &f.Combo_part(2));
    EXPECT_EQ(w.selectionsShown(), QStringList{w.edit(f.Combo_part(2))->objectName() + ":PartNumber"});
}

TEST(FocusSelection, BoxesLeftBehindShowNoSelection) {
    MainWindow w;
    form::MainForm& f = w.f();
    for (form::TextBox* t : {&f.Text_NF(0), &f.Text_NF(1), &f.Text_Zout(2)}) t->setText("7.5");
    // The model keeps a selection in boxes that do not have the focus (a refused entry selects its text).
    f.Text_Zout(2).setSelStart(0);
    f.Text_Zout(2).setSelLength(20);
    EXPECT_TRUE(w.selectionsShown().isEmpty());
    clickInto(w.edit(f.Text_NF(0)));
    clickInto(w.edit(f.Text_NF(1)));
    QTest::keyClick(w.edit(f.Text_NF(1)), Qt::Key_Tab);
    ASSERT_EQ(f.activeControl(), &f.Text_Vcc(1));
    // The commit on leaving filled the stage's boxes; the box Tab went to selects its own text.
    QLineEdit* vcc = w.edit(f.Text_Vcc(1));
    EXPECT_EQ(w.selectionsShown(), QStringList{vcc->objectName() + ":" + vcc->text()});
    // Back in the box that the model selected: its selection shows again.
    clickInto(w.edit(f.Text_Zout(2)));
    EXPECT_EQ(w.selectionsShown(), QStringList{w.edit(f.Text_Zout(2))->objectName() + ":7.5"});
}

TEST(FocusSelection, CalculatorBoxesPutTheCaretWhereClickedAndShowOneSelectionAtMost) {
    form::setNumberLocale({'.'});
    testing::ScriptedDialogs dialogs;
    calculator::frmCalculator calc(dialogs);
    FormView view(calc, dialogs);
    calc.load();
    calc.setVisible(true);
    view.window()->show();
    view.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
    auto* resistance = view.window()->findChild<QLineEdit*>(QStringLiteral("txtC1Resistance"));
    auto* vrms = view.window()->findChild<QLineEdit*>(QStringLiteral("txtC1RmsVoltage"));
    ASSERT_NE(resistance, nullptr);
    ASSERT_NE(vrms, nullptr);
    // These boxes select nothing when the focus arrives: the click puts the caret after "50".
    clickInto(resistance);
    EXPECT_EQ(QApplication::focusWidget(), resistance);
    EXPECT_FALSE(resistance->hasSelectedText());
    EXPECT_EQ(resistance->cursorPosition(), 2);
    QTest::keyClick(resistance, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(resistance->selectedText(), QStringLiteral("50"));
    clickInto(vrms);
    int shown = 0;
    for (QLineEdit* e : view.window()->findChildren<QLineEdit*>()) shown += e->hasSelectedText() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace vantrel::qtview
