#pragma once
// The main window's events that come from the desktop rather than from a control: its activation, its close
// box, and the end of the desktop session (log-out, shut-down), which asks the closing question where the
// session lets the program ask.
#include <QObject>

class QSessionManager;

namespace vantrel::mainwindow {
class Program;
}

namespace vantrel::qtview {

class FormView;

class MainWindowEvents : public QObject {
public:
    // Watches the view's window and the application's session-end requests.
    MainWindowEvents(mainwindow::Program& program, FormView& view);

    // What one session-end request offers the program: whether it may ask the user (asking first waits for
    // the session's turn), giving the turn back (the session then goes on), and cancelling the session's end
    // (heard only while the program has its turn, or never had one).
    class SessionRequest {
    public:
        virtual ~SessionRequest() = default;
        virtual bool allowsInteraction() = 0;
        virtual void release() = 0;
        virtual void cancel() = 0;
    };
    // The session is about to end: the closing question when the session allows it; the session's end is
    // cancelled when the user keeps the program.
    void commitData(SessionRequest& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commitDataRequest(QSessionManager& manager);
    mainwindow::Program& program_;
    FormView& view_;
};

}  // namespace vantrel::qtview
