// Real widgets, offscreen: a window's widgets are made just before it is first shown, only for the controls
// that can be shown then; a control hidden until later gets its widget when it is shown, as the model has it
// at that moment, stacked where it would have been; pictures are drawn only where they can be seen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "form/controls.h"
#include "form/form.h"
#include "qtview/formview.h"
#include "qtview/menubinder.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

// A panel with a box shown and one hidden, a hidden frame with a box inside, two overlapping captions of
// which the lower one starts hidden, and two symbols: one in view, one below the panel's visible part.
struct LazyWindow {
    form::Form form{"frmLazy"};
    form::Frame panel{&form, "panel"};
    form::TextBox shownBox{&form, "shownBox"};
    form::TextBox hiddenBox{&form, "hiddenBox"};
    form::Frame hiddenFrame{&form, "hiddenFrame"};
    form::TextBox inner{&form, "inner"};
    form::Label under{&form, "under"};
    form::Label over{&form, "over"};
    form::PictureBox symbol{&form, "symbol"};
    form::PictureBox belowView{&form, "belowView"};
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<FormView> view;

    LazyWindow() {
        form.move(0, 0, 9000, 6000);
        panel.move(150, 150, 6000, 3000);
        for (form::Control* c : {static_cast<form::Control*>(&shownBox), static_cast<form::Control*>(&hiddenBox),
                                 static_cast<form::Control*>(&under), static_cast<form::Control*>(&over),
                                 static_cast<form::Control*>(&symbol), static_cast<form::Control*>(&belowView)})
            c->setContainer(&panel);
        shownBox.move(150, 300, 1500, 285);
        hiddenBox.move(1800, 300, 1500, 285);
        under.move(150, 900, 1500, 285);
        over.move(150, 900, 1500, 285);
        under.setCaption("under");
        over.setCaption("over");
        symbol.move(3600, 900, 1500, 840);
        symbol.setPicture("Amp");
        belowView.move(150, 4500, 1500, 840);  // the panel is 3000 twips tall
        belowView.setPicture("Amp");
        hiddenFrame.move(6300, 150, 2400, 2400);
        inner.setContainer(&hiddenFrame);
        inner.move(150, 300, 1500, 285);
        view = std::make_unique<FormView>(form, dialogs);
        // What the program does while it starts, before the window is shown.
        hiddenBox.setVisible(false);
        under.setVisible(false);
        hiddenFrame.setVisible(false);
    }
    void show() {
        view->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }
    QWidget* found(const char* name) { return view->window()->findChild<QWidget*>(QString::fromLatin1(name)); }
};

TEST(QtLazyWidgets, OnlyWhatCanBeShownHasAWidgetWhenTheWindowFirstShows) {
    LazyWindow w;
    EXPECT_EQ(w.found("shownBox"), nullptr);  // nothing is made before it is needed
    w.show();
    ASSERT_NE(w.found("shownBox"), nullptr);
    EXPECT_TRUE(w.found("shownBox")->isVisible());
    EXPECT_EQ(w.found("hiddenBox"), nullptr);
    EXPECT_EQ(w.found("hiddenFrame"), nullptr);
    EXPECT_EQ(w.found("inner"), nullptr);
    EXPECT_EQ(w.found("under"), nullptr);
}

// The program's work ahead of the user runs once in the idle time after the first frame, never before it; a
// task asked for once the frame is painted runs soon, not inside the call.
TEST(QtLazyWidgets, IdleTasksRunOnceAfterTheFirstFrame) {
    LazyWindow w;
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    w.view->window()->installEventFilter(&paints);
    int ran = 0, paintsWhenRun = 0;
    w.view->whenIdleAfterFirstFrame([&] {
        ++ran;
        paintsWhenRun = paints.count;
    });
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0) << "nothing before the first frame";
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }, 5000));
    EXPECT_GT(paintsWhenRun, 0);
    int later = 0;
    w.view->whenIdleAfterFirstFrame([&] { ++later; });
    EXPECT_EQ(later, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return later > 0; }, 5000));
    w.view->window()->repaint();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(later, 1);
}

// As the program does it: after the first frame, the widgets not made yet are made while nothing else
// happens, each as the model has it then, hidden where the model hides it; the model sees nothing of it.
TEST(QtLazyWidgets, TheRemainingWidgetsAreMadeAfterTheFirstFrameAsTheModelHasThem) {
    LazyWindow w;
    int changes = 0;
    w.hiddenBox.onChange = [&] { ++changes; };
    w.view->makeRemainingWidgetsWhenIdle();
    w.hiddenBox.setText("typed before");
    changes = 0;
    QCoreApplication::processEvents();
    EXPECT_EQ(w.found("hiddenBox"), nullptr) << "nothing before the first frame";
    {
        // Held updates: nothing is made until the hold ends.
        form::ViewUpdateHold hold(w.form);
        w.show();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(w.found("hiddenBox"), nullptr);
        w.hiddenBox.setText("typed while held");
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.view->makingRemainingWidgets(); }, 5000));
    for (const char* name : {"hiddenBox", "hiddenFrame", "inner", "under"}) {
        ASSERT_NE(w.found(name), nullptr) << name;
        EXPECT_FALSE(w.found(name)->isVisible()) << name;
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.found("hiddenBox"))->text(), QStringLiteral("typed while held"));
    EXPECT_EQ(w.found("inner")->parentWidget(), w.found("hiddenFrame"));
    EXPECT_EQ(changes, 1) << "only the program's own change";
    // Made hidden, they follow the model like any other, and show when it shows them.
    w.hiddenBox.setText("later");
    w.hiddenFrame.setVisible(true);
    w.under.setVisible(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.found("hiddenBox"))->text(), QStringLiteral("later"));
    EXPECT_TRUE(w.found("inner")->isVisible());
    EXPECT_TRUE(w.found("under")->isVisible());
    // Stacked as designed: the caption made later stays under the one above it.
    EXPECT_EQ(w.found("panel")->childAt(QPoint(20, 65)), w.found("over"));
}

TEST(QtLazyWidgets, AControlShownLaterGetsItsWidgetAsTheModelHasItThen) {
    LazyWindow w;
    w.show();
    w.hiddenBox.setText("12.5");
    w.hiddenBox.setBackColor(0x0000FFFF);
    w.hiddenBox.setVisible(true);
    auto* box = qobject_cast<QLineEdit*>(w.found("hiddenBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), "12.5");
    EXPECT_EQ(box->geometry(), QRect(120, 20, 100, 19));
    EXPECT_EQ(box->parentWidget(), w.view->widgetFor(w.panel));
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 255, 0));
    // And it is bound like the others: the user's edit reaches the model.
    emit box->textEdited(QStringLiteral("7"));
    EXPECT_EQ(w.hiddenBox.text(), "7");

    // A frame shown brings what it holds.
    w.inner.setText("inside");
    w.hiddenFrame.setVisible(true);
    auto* inner = qobject_cast<QLineEdit*>(w.found("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(inner->parentWidget(), w.found("hiddenFrame"));
    EXPECT_EQ(inner->text().toStdString(), "inside");
}

TEST(QtLazyWidgets, AskingForTheWidgetOfAHiddenControlMakesItHiddenAndCurrent) {
    LazyWindow w;
    w.show();
    w.inner.setText("asked");
    QWidget* inner = w.view->widgetFor(w.inner);
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(w.view->widgetFor(w.hiddenFrame)->isVisible());
    EXPECT_EQ(static_cast<QLineEdit*>(inner)->text().toStdString(), "asked");
    EXPECT_EQ(w.view->controlFor(inner), &w.inner);
}

TEST(QtLazyWidgets, AWidgetMadeLaterStacksWhereItWouldHaveBeen) {
    LazyWindow w;
    w.show();
    w.under.setVisible(true);
    QWidget* panel = w.view->widgetFor(w.panel);
    // "over" was designed above "under": the caption made later must not cover it.
    EXPECT_EQ(panel->childAt(QPoint(20, 65)), w.found("over"));
    w.over.setVisible(false);
    EXPECT_EQ(panel->childAt(QPoint(20, 65)), w.found("under"));
}

TEST(QtLazyWidgets, APictureIsDrawnOnlyWhereItCanBeSeen) {
    LazyWindow w;
    w.show();
    auto* symbol = qobject_cast<QLabel*>(w.found("symbol"));
    auto* below = qobject_cast<QLabel*>(w.found("belowView"));
    ASSERT_NE(symbol, nullptr);
    ASSERT_NE(below, nullptr);
    EXPECT_FALSE(symbol->pixmap().isNull());
    EXPECT_TRUE(below->pixmap().isNull());
    // Moved into the panel's visible part, it is drawn.
    w.belowView.move(150, 1500, 1500, 840);
    EXPECT_FALSE(below->pixmap().isNull());
    EXPECT_EQ(below->pixmap().size(), QSize(100, 56));
}

TEST(QtLazyWidgets, AWidgetThatInheritedItsFontAndColoursKeepsItsOwnWhenItsContainerChanges) {
    LazyWindow w;
    w.show();
    QWidget* caption = w.found("over");
    const QFont own = caption->font();
    const QColor back = caption->palette().color(QPalette::Window);
    ASSERT_EQ(own, toQFont(w.over.font()));
    w.panel.setFont({"Arial", 12, true});
    w.panel.setBackColor(0x000000FF);
    EXPECT_EQ(w.view->widgetFor(w.panel)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(caption->font(), own);
    EXPECT_EQ(caption->palette().color(QPalette::Window), back);
    EXPECT_EQ(w.found("shownBox")->font(), toQFont(w.shownBox.font()));
}

// A frame in a frame with a caption inside the inner one, which keeps the window's colours and font.
struct NestedFrames {
    form::Form form{"frmNested"};
    form::Frame outer{&form, "outer"};
    form::Frame inner{&form, "inner"};
    form::Label caption{&form, "caption"};
    testing::ScriptedDialogs dialogs;
    std::unique_ptr<FormView> view;

    NestedFrames() {
        form.move(0, 0, 9000, 6000);
        outer.move(150, 150, 6000, 4000);
        inner.setContainer(&outer);
        inner.move(150, 300, 4000, 3000);
        caption.setContainer(&inner);
        caption.move(150, 300, 1500, 285);
        caption.setCaption("inside");
        view = std::make_unique<FormView>(form, dialogs);
        view->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }
};

TEST(QtLazyWidgets, WhatANestedContainerHoldsKeepsItsOwnColoursAndFontWhenBothContainersChangeInOneHold) {
    NestedFrames w;
    QWidget* caption = w.view->widgetFor(w.caption);
    const QColor back = caption->palette().color(QPalette::Window);
    const QFont font = toQFont(w.caption.font());
    ASSERT_EQ(back, toQColor(w.caption.backColor()));
    ASSERT_EQ(caption->font(), font);
    // Both frames take the same new colours and font at once: the inner one then has them from the outer
    // one, but what it holds still has its own.
    {
        form::ViewUpdateHold hold(w.form);
        w.outer.setBackColor(0x000000FF);
        w.inner.setBackColor(0x000000FF);
        w.outer.setFont({"Arial", 12, true});
        w.inner.setFont({"Arial", 12, true});
    }
    EXPECT_EQ(w.view->widgetFor(w.inner)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(w.view->widgetFor(w.inner)->font(), toQFont({"Arial", 12, true}));
    EXPECT_EQ(caption->palette().color(QPalette::Window), back);
    EXPECT_EQ(caption->font(), font);
}

TEST(QtLazyWidgets, WidgetsMadeAfterTheMenuBarTookTheWindowGoBelowIt) {
    form::Form form{"frmMenus"};
    form::MenuItem fileMenu{&form, "mnuFile"};
    form::TextBox early{&form, "early"};
    form::TextBox late{&form, "late"};
    fileMenu.setCaption("&File");
    form.move(0, 0, 6000, 4500);
    early.move(150, 150, 1500, 285);
    late.move(150, 600, 1500, 285);
    testing::ScriptedDialogs dialogs;
    FormView view(form, dialogs);
    MenuBinder menus(view, form);
    late.setVisible(false);
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    late.setVisible(true);
    QWidget* e = view.widgetFor(early);
    QWidget* l = view.widgetFor(late);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->parentWidget(), e->parentWidget());
    EXPECT_EQ(l->parentWidget()->objectName(), QStringLiteral("clientArea"));
    EXPECT_EQ(l->geometry(), QRect(10, 40, 100, 19));
}

}  // namespace
}  // namespace vantrel::qtview
