// Questions through real Qt message boxes: one without a Cancel button is left only by one of its answers,
// so that Escape or the title bar's close button cannot answer No to the closing question and lose the chain.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "qtview/mainwindowevents.h"
#include "qtview/qtdialogs.h"
#include "samplefolder.h"
#include "support/headlessdesktop.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::qtview {
namespace {

using form::MsgBoxButtons;
using form::MsgBoxResult;

QMessageBox* openMessageBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Escape as the user presses it: to the widget that has the focus in the box, from where it travels up.
void pressEscape(QMessageBox& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, Qt::Key_Escape);
}

// What became of a message box that was sent Escape and then a close request, before `answer` was clicked.
struct Tried {
    bool shown = false;
    bool openAfterEscape = false;
    bool openAfterClose = false;
    bool closeButtonOffered = true;
};

// Runs `ask` while the box it opens is tried: Escape, then the window's close request, then a click on
// `answer` when the box is still open.
Tried tryToLeave(const std::function<void()>& ask, QMessageBox::StandardButton answer) {
    Tried t;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openMessageBox();
        if (!box) return;
        t.shown = true;
        t.closeButtonOffered = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        pressEscape(*box);
        t.openAfterEscape = box->isVisible();
        if (box->isVisible()) box->close();
        t.openAfterClose = box->isVisible();
        if (box->isVisible() && box->button(answer)) box->button(answer)->click();
    });
    ask();
    return t;
}

TEST(QuestionBoxes, WithoutCancelOnlyAnAnswerClosesThemWithCancelEscapeIsCancel) {
    QWidget owner;
    QtDialogs dialogs("Test", &owner);
    struct Case {
        const char* name;
        MsgBoxButtons buttons;
        QMessageBox::StandardButton clicked;  // when still open after Escape and close
        bool staysOpen;
        MsgBoxResult expected;
    };
    const Case cases[] = {
        {"Yes/No, then No", MsgBoxButtons::YesNo, QMessageBox::No, true, MsgBoxResult::No},
        {"Yes/No, then Yes", MsgBoxButtons::YesNo, QMessageBox::Yes, true, MsgBoxResult::Yes},
        {"Abort/Retry/Ignore", MsgBoxButtons::AbortRetryIgnore, QMessageBox::Retry, true, MsgBoxResult::Retry},
        {"Yes/No/Cancel", MsgBoxButtons::YesNoCancel, QMessageBox::Yes, false, MsgBoxResult::Cancel},
        {"OK/Cancel", MsgBoxButtons::OKCancel, QMessageBox::Ok, false, MsgBoxResult::Cancel},
        {"Retry/Cancel", MsgBoxButtons::RetryCancel, QMessageBox::Retry, false, MsgBoxResult::Cancel},
        {"OK", MsgBoxButtons::OKOnly, QMessageBox::Ok, false, MsgBoxResult::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxResult result{};
        const Tried t = tryToLeave(
            [&] { result = dialogs.msgBox("Go on?", c.buttons, form::MsgBoxIcon::None, ""); }, c.clicked);
        ASSERT_TRUE(t.shown);
        EXPECT_EQ(t.openAfterEscape, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(t.openAfterClose);
            EXPECT_FALSE(t.closeButtonOffered);
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(openMessageBox(), nullptr);
    }
}

// The program with real Qt dialogs, its main window shown offscreen.
struct ProgramWithQtDialogs {
    QtDialogs dialogs{"Vantrel Rev. 1.8"};
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<FormView> view;
    std::unique_ptr<MainWindowEvents> events;

    ProgramWithQtDialogs() {
        mainwindow::ProgramEnvironment env;
        env.screenWidth = 1920 * TwipsPerPixel;
        env.screenHeight = 1080 * TwipsPerPixel;
        env.folderSource = std::make_shared<testing::SampleFolder>();
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), env);
        view = std::make_unique<FormView>(program->mainForm(), dialogs);
        events = std::make_unique<MainWindowEvents>(*program, *view);
        dialogs.setOwner(view->window());
        view->guard([&] { program->start(); });
        view->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }
    form::MainForm& f() { return program->mainForm(); }
};

TEST(ClosingQuestion, EscapeAndTheCloseButtonKeepTheProgramRunningWithItsChain) {
    ProgramWithQtDialogs w;
    w.f().Text_freq(0).setText("900");
    w.f().Text_Pgain(0).setText("12");
    w.program->chain().ChainModified = true;

    // Escape and the question's close button leave it open; Yes, then the save dialog cancelled: the chain
    // was not saved, so the program stays.
    Tried t;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = openMessageBox();
        if (!box) return;
        t.shown = box->text() == "Do you want to save the current Signal Chain before closing?";
        pressEscape(*box);
        t.openAfterEscape = box->isVisible();
        box->close();
        t.openAfterClose = box->isVisible();
        QTimer::singleShot(0, [] {
            if (auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) save->reject();
        });
        box->button(QMessageBox::Yes)->click();
    });
    w.view->window()->close();
    EXPECT_TRUE(t.shown);
    EXPECT_TRUE(t.openAfterEscape);
    EXPECT_TRUE(t.openAfterClose);
    EXPECT_FALSE(w.program->ended());
    EXPECT_EQ(w.desktop.ends, 0);
    EXPECT_TRUE(w.view->window()->isVisible());
    EXPECT_EQ(w.f().Text_freq(0).text(), "900");
    EXPECT_EQ(w.f().Text_Pgain(0).text(), "12");
    EXPECT_TRUE(w.program->chain().ChainModified);

    // No, clicked: the program ends.
    QTimer::singleShot(0, [] {
        if (QMessageBox* box = openMessageBox()) box->button(QMessageBox::No)->click();
    });
    w.view->window()->close();
    EXPECT_TRUE(w.program->ended());
    EXPECT_EQ(w.desktop.ends, 1);
}

}  // namespace
}  // namespace vantrel::qtview
