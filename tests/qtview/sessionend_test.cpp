// The end of the desktop session through the real main window: the closing question where the session lets
// the program ask, the session's end cancelled by Cancel, and the window's closing that follows.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QWidget>

#include "qtview/mainwindowevents.h"
#include "startedwindow.h"

namespace vantrel::qtview {
namespace {

// As the X session protocol goes: release() ends the program's turn and tells the session to go on; a
// cancel() reaches the session only while the program still has its turn (or never had one).
struct ScriptedSessionRequest : MainWindowEvents::SessionRequest {
    bool interaction = true;
    int asked = 0, released = 0, cancelled = 0;
    bool endCancelled = false;
    bool allowsInteraction() override {
        ++asked;
        return interaction;
    }
    void release() override { ++released; }
    void cancel() override {
        ++cancelled;
        if (released == 0) endCancelled = true;
    }
};

// The window's events as the window system delivers them.
struct WindowEvents : MainWindowEvents {
    using MainWindowEvents::eventFilter;
    using MainWindowEvents::MainWindowEvents;
};

TEST(SessionEndTest, TheSessionsEndAsksAndCancelKeepsTheProgramAndItsChain) {
    StartedMainWindow w;
    WindowEvents events(*w.program, *w.view);
    w.f().Text_freq(0).setText("900");
    w.program->chain().ChainModified = true;

    ScriptedSessionRequest request;
    w.dialogs.answer(form::MsgBoxResult::Cancel);
    events.commitData(request);
    ASSERT_EQ(w.dialogs.recorded().size(), 1u);
    EXPECT_EQ(w.dialogs.recorded()[0].text, "Do you want to save the current Signal Chain before closing?");
    EXPECT_EQ(request.cancelled, 1);
    EXPECT_TRUE(request.endCancelled) << "the turn given back before the cancel lets the session end";
    EXPECT_FALSE(w.program->ended());
    EXPECT_TRUE(w.view->window()->isVisible());
    EXPECT_EQ(w.f().Text_freq(0).text(), "900");

    // A session that does not let the program ask: no question, nothing cancelled.
    ScriptedSessionRequest quiet;
    quiet.interaction = false;
    events.commitData(quiet);
    EXPECT_EQ(w.dialogs.recorded().size(), 1u);
    EXPECT_EQ(quiet.released + quiet.cancelled, 0);

    // No: the session goes on. When another program cancels the session's end, the user's own close box
    // later asks again.
    ScriptedSessionRequest goOn;
    w.dialogs.answer(form::MsgBoxResult::No);
    events.commitData(goOn);
    EXPECT_EQ(w.dialogs.recorded().size(), 2u);
    EXPECT_EQ(goOn.cancelled, 0);
    EXPECT_EQ(goOn.released, 1);
    EXPECT_FALSE(w.program->ended());
    QCloseEvent closeBox;
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    w.dialogs.answer(form::MsgBoxResult::Yes);
    w.dialogs.answerText(std::nullopt);
    // (Qt delivers a close from the window system as a spontaneous event; sendEvent would clear the mark.)
    events.eventFilter(w.view->window(), &closeBox);
    EXPECT_EQ(w.dialogs.recorded().size(), 4u) << "the question and the Save As dialog";
    EXPECT_FALSE(w.program->ended());

    // The window that the session's end closes asks nothing more, and the program ends.
    w.dialogs.answer(form::MsgBoxResult::No);
    events.commitData(goOn);
    EXPECT_EQ(w.dialogs.recorded().size(), 5u);
    EXPECT_TRUE(w.view->window()->close());
    EXPECT_TRUE(w.program->ended());
    EXPECT_EQ(w.dialogs.recorded().size(), 5u);
}

TEST(SessionEndTest, TheCloseBoxStillAsksAndAYesThatSavedNothingKeepsTheWindow) {
    StartedMainWindow w;
    MainWindowEvents events(*w.program, *w.view);
    w.f().Text_freq(0).setText("900");
    w.program->chain().ChainModified = true;
    w.dialogs.answer(form::MsgBoxResult::Yes);
    w.dialogs.answerText(std::nullopt);
    EXPECT_FALSE(w.view->window()->close());
    EXPECT_FALSE(w.program->ended());
    EXPECT_EQ(w.dialogs.recorded().at(0).buttons, form::MsgBoxButtons::YesNo);
}

}  // namespace
}  // namespace vantrel::qtview
