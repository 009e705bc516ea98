// Real widgets, offscreen: what the user does to a Qt widget reaches the model as the same events.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractItemView>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "form/controls.h"
#include "form/form.h"
#include "form/runtimeerror.h"
#include "qtview/formview.h"
#include "qtview/qtdialogs.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

using Log = std::vector<std::string>;

// Builds a small form of two text boxes, a combo and a label, shows its Qt view as the active
// window, and logs every model event as "name.Event detail", so that each test can compare the
// exact order of the events it caused.
struct Window {
    // Declared before the controls because each control is built with &form; view comes last, so
    // it is destroyed before the form and controls it shows.
    form::Form form{"frmTest"};
    form::TextBox a{&form, "a"};
    form::TextBox b{&form, "b"};
    form::ComboBox combo{&form, "combo"};
    form::Label label{&form, "label"};
    // Given to the FormView; its recorded() list is what the failure test reads back.
    testing::ScriptedDialogs dialogs;
    Log log;
    std::unique_ptr<FormView> view;

    Window() {
        // Arguments are left, top, width and height in twips; at the 15 twips per pixel the
        // geometry test bears out, box a sits at 10,10 and is 100 by 19 pixels.
        a.move(150, 150, 1500, 285);
        b.move(150, 600, 1500, 285);
        combo.move(150, 1050, 1500, 315);
        label.move(150, 1500, 1500, 285);
        // These indexes give the Tab order a, b, combo that the Tab test relies on.
        a.setTabIndex(0);
        b.setTabIndex(1);
        combo.setTabIndex(2);
        combo.addItem("Amp");
        combo.addItem("Mixer");
        for (form::TextBox* t : {&a, &b}) {
            // Copied so that each lambda keeps its own control's name.
            std::string n = t->name();
            // Logs the text as it is after the change, so typing "12" logs "1" and then "12".
            t->onChange = [this, n, t] { log.push_back(n + ".Change " + t->text()); };
            // The key arrives by reference, so a handler could change it; here it is only logged.
            t->onKeyPress = [this, n](int& k) { log.push_back(n + ".KeyPress " + std::to_string(k)); };
            t->onGotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
            t->onLostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
            t->onValidate = [this, n](bool&) { log.push_back(n + ".Validate"); };
        }
        combo.onClick = [this] { log.push_back("combo.Click " + combo.text()); };
        combo.onChange = [this] { log.push_back("combo.Change " + combo.text()); };
        label.onClick = [this] { log.push_back("label.Click"); };
        // Built only after every handler and combo item is in place.
        view = std::make_unique<FormView>(form, dialogs);
        view->window()->show();
        view->window()->activateWindow();
        // Only an EXPECT, so a slow activation is reported but the test still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        a.setFocus();
        // Clears the GotFocus that setting the focus logged, so every test starts from an empty
        // log.
        log.clear();
    }
    // The static_cast holds only while a TextBox is shown as a QLineEdit.
    QLineEdit* edit(form::TextBox& t) { return static_cast<QLineEdit*>(view->widgetFor(t)); }
};

TEST(QtBinding, TypingRaisesKeyPressThenChangeAndCodeWritesShowUp) {
    Window w;
    QTest::keyClicks(w.edit(w.a), "12");
    // 49 and 50 are the character codes of '1' and '2'; each KeyPress comes before its Change.
    EXPECT_EQ(w.log, (Log{"a.KeyPress 49", "a.Change 1", "a.KeyPress 50", "a.Change 12"}));
    EXPECT_EQ(w.a.text(), "12");
    EXPECT_EQ(w.edit(w.a)->text(), "12");
    w.log.clear();
    // A write from code shows in the widget and raises Change exactly once.
    w.b.setText("from code");
    EXPECT_EQ(w.edit(w.b)->text(), "from code");
    EXPECT_EQ(w.log, (Log{"b.Change from code"}));
}

TEST(QtBinding, EnterIsForwardedAndSwallowed) {
    Window w;
    bool editorSawReturn = false;
    QObject::connect(w.edit(w.a), &QLineEdit::returnPressed, [&] { editorSawReturn = true; });
    QTest::keyClick(w.edit(w.a), Qt::Key_Return);
    QTest::keyClick(w.edit(w.a), Qt::Key_Escape);
    // 13 and 27 are the codes of Return and Escape; returnPressed never fires, so Enter stops
    // before the QLineEdit.
    EXPECT_EQ(w.log, (Log{"a.KeyPress 13", "a.KeyPress 27"}));
    EXPECT_FALSE(editorSawReturn);
}

TEST(QtBinding, TabMovesTheFocusThroughTheModel) {
    Window w;
    QTest::keyClick(w.edit(w.a), Qt::Key_Tab);
    // Leaving a raises its Validate and LostFocus before b's GotFocus.
    EXPECT_EQ(w.log, (Log{"a.Validate", "a.LostFocus", "b.GotFocus"}));
    EXPECT_EQ(QApplication::focusWidget(), w.edit(w.b));
    // A refused move puts the Qt focus back where the model keeps it.
    w.log.clear();
    w.b.onValidate = [&](bool& cancel) {
        w.log.push_back("b.Validate");
        // Refusing means the focus may not leave b.
        cancel = true;
    };
    QTest::mouseClick(w.edit(w.a), Qt::LeftButton);
    // After a refusal no LostFocus or GotFocus follows, only b's Validate.
    EXPECT_EQ(w.log, (Log{"b.Validate"}));
    EXPECT_EQ(w.form.activeControl(), &w.b);
    EXPECT_EQ(QApplication::focusWidget(), w.edit(w.b));
}

TEST(QtBinding, AModalMessageBoxRaisesNoFocusEvents) {
    Window w;
    QtDialogs dialogs("Test", w.view->window());
    // msgBox blocks until the timer finds the box running modal and accepts it.
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    auto result = dialogs.msgBox("Hello", form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Information, "");
    EXPECT_EQ(result, form::MsgBoxResult::OK);
    // Lets any focus events queued by the closing box arrive before the log is checked.
    QTest::qWait(50);
    EXPECT_EQ(w.log, Log{});
    EXPECT_EQ(w.form.activeControl(), &w.a);
}

TEST(QtBinding, PickingAComboItemRaisesClickAndClickingALabelToo) {
    Window w;
    auto* cb = static_cast<QComboBox*>(w.view->widgetFor(w.combo));
    // Emits activated directly instead of opening the popup; index 1 is "Mixer".
    emit cb->activated(1);
    EXPECT_EQ(w.log, (Log{"combo.Click Mixer"}));
    w.log.clear();
    QTest::mouseClick(w.view->widgetFor(w.label), Qt::LeftButton);
    EXPECT_EQ(w.log, (Log{"label.Click"}));
    // Setting the index from code moves the widget to "Amp" as well.
    w.combo.setListIndex(0);
    EXPECT_EQ(cb->currentText().toStdString(), "Amp");
}

TEST(QtBinding, AFailureOfAnyKindInAHandlerEndsInOneCriticalMessageBox) {
    Window w;
    // Not derived from std::exception, so only a catch-all path can show it, and with no detail.
    struct NotAStandardException {};
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[] { throw form::RuntimeError(13, "Type mismatch"); }, "Run-time error '13':\n\nType mismatch"},
        {[] { throw std::runtime_error("disk gone"); }, "Unexpected error:\n\ndisk gone"},
        {[] { throw NotAStandardException{}; }, "Unexpected error."},
    };
    auto* label = w.view->widgetFor(w.label);
    for (const auto& [fail, shown] : failures) {
        w.dialogs.clearRecorded();
        w.label.onClick = fail;
        QTest::mouseClick(label, Qt::LeftButton);
        // Each throwing click must end in exactly one recorded box, never none or two.
        ASSERT_EQ(w.dialogs.recorded().size(), 1u) << shown;
        EXPECT_EQ(w.dialogs.recorded()[0].text, shown);
        EXPECT_EQ(w.dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);
    }
}

TEST(QtBinding, ColoursAndGeometryFollowTheModel) {
    Window w;
    w.a.setBackColor(0x0000FF);
    // The model keeps red in the low byte, so 0x0000FF shows as pure red.
    EXPECT_EQ(w.edit(w.a)->palette().color(QPalette::Base), QColor(255, 0, 0));
    w.a.move(300, 450, 3000, 300);
    // 300/15 = 20, 450/15 = 30, 3000/15 = 200, 300/15 = 20.
    EXPECT_EQ(w.edit(w.a)->geometry(), QRect(20, 30, 200, 20));
    w.b.setVisible(false);
    EXPECT_FALSE(w.edit(w.b)->isVisible());
}

TEST(QtBinding, AWindowMovedByTheUserKeepsItsPlaceInTheModel) {
    Window w;
    w.view->window()->move(40, 60);
    // Gives the move event time to reach the model: 40 px × 15 = 600 and 60 px × 15 = 900 twips.
    QTest::qWait(20);
    EXPECT_EQ(w.form.left(), 600);
    EXPECT_EQ(w.form.top(), 900);
}

TEST(QtBinding, TallLabelsWrapTheirWordsAndEveryLabelKeepsItsDesignedFont) {
    Window w;
    auto* l = static_cast<QLabel*>(w.view->widgetFor(w.label));
    w.label.setCaption("Which stage would you like to clear? Please give its number.");
    // A long caption alone does not switch wrapping on while the label is 19 px high.
    EXPECT_FALSE(l->wordWrap());
    EXPECT_EQ(l->font().pixelSize(), 11);
    // 600 twips is 40 px, tall enough for wrapping to be switched on.
    w.label.move(150, 1500, 1500, 600);
    EXPECT_TRUE(l->wordWrap());
    EXPECT_EQ(l->font().pixelSize(), 11);
}

// A part list's popup is wide enough for its longest part number, within the screen, whichever of the
// combos sharing the list drops it down; the combos keep the width the model gives them.
TEST(QtBinding, APartListPopupFitsItsLongestPartNumber) {
    form::Form form{"frmParts"};
    form::ComboBox first{&form, "first"}, second{&form, "second"}, list{&form, "list", -1, form::ComboStyle::DropDownList};
    first.move(150, 150, 1640, 315);
    second.move(1800, 150, 1640, 315);
    list.move(150, 600, 1640, 315);
    form::ComboBox::ItemList parts{"PartNumber", "Temp Part"};
    // Two leading entries and 20000 generated numbers; the longest one goes in at index 12345.
    for (int k = 0; k < 20000; ++k) parts.push_back("DEMO-GEN-" + std::to_string(10000 + k));
    const std::string longest = "DEMO-GEN-WIDEBAND-LNA-29990";
    parts.insert(parts.begin() + 12345, longest);
    first.setItems(parts);
    // second and list take their items from first.sharedItems(), so all three combos show one
    // list.
    second.setItems(first.sharedItems());
    list.setItems(first.sharedItems());
    testing::ScriptedDialogs dialogs;
    FormView view(form, dialogs);
    view.window()->resize(600, 200);
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    // The popup must stay within this area whichever combo opens it.
    const QRect screen = view.window()->screen()->availableGeometry();

    for (form::ComboBox* c : {&first, &second, &list}) {
        SCOPED_TRACE(c->name());
        auto* cb = static_cast<QComboBox*>(view.widgetFor(*c));
        // Taken before the popup opens, to prove that opening it leaves the combo's own size
        // alone.
        const QRect designed = cb->geometry();
        // Selects the longest row before the popup opens.
        c->setListIndex(12345);
        cb->showPopup();
        // Where Qt places it (the offscreen platform then shifts a shown window by its own frame margins).
        QWidget* popup = cb->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QModelIndex row = cb->model()->index(12345, 0);
        ASSERT_EQ(row.data().toString().toStdString(), longest);
        // The row has the room its text needs: it is drawn whole, not elided.
        EXPECT_GE(cb->view()->viewport()->width(), cb->view()->sizeHintForIndex(row).width());
        EXPECT_GT(popup->width(), cb->width());
        EXPECT_GE(popup->x(), screen.left());
        EXPECT_LE(popup->geometry().right(), screen.right());
        EXPECT_EQ(cb->geometry(), designed);
        EXPECT_EQ(cb->geometry().width(), toPixels(c->width()));
        cb->hidePopup();
    }

    // A part number wider than the screen: the popup takes the screen's width and no more.
    form::ComboBox::ItemList huge{"PartNumber", "Temp Part", std::string(400, 'W')};
    // A 400-character entry is wider than the 600 px window and the screen alike.
    first.setItems(huge);
    auto* cb = static_cast<QComboBox*>(view.widgetFor(first));
    cb->showPopup();
    QWidget* popup = cb->view()->window();
    ASSERT_TRUE(popup->isVisible());
    // Too wide for any screen, so the popup is clamped to exactly the screen's width.
    EXPECT_EQ(popup->width(), screen.width());
    EXPECT_GE(popup->x(), screen.left());
    EXPECT_LE(popup->geometry().right(), screen.right());
    cb->hidePopup();
}

TEST(QtBinding, FileFiltersBecomeQtFilters) {
    // Description and pattern pairs joined by "|" become ";;"-separated Qt entries, and "*.*"
    // becomes "*".
    EXPECT_EQ(toQtFilter("Signal Chain Files (*.sgc)|*.sgc|All Files (*.*)|*.*").toStdString(),
              "Signal Chain Files (*.sgc);;All Files (*)");
}

}  // namespace
}  // namespace vantrel::qtview

int main(int argc, char** argv) {
    // Set before QApplication is constructed, because the platform plugin is chosen when the
    // application starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
