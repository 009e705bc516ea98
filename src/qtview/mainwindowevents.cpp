#include "qtview/mainwindowevents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

#include "mainwindow/program.h"
#include "qtview/formview.h"

namespace vantrel::qtview {

namespace {
class QtSessionRequest : public MainWindowEvents::SessionRequest {
public:
    explicit QtSessionRequest(QSessionManager& manager) : manager_(manager) {}
    bool allowsInteraction() override { return manager_.allowsInteraction(); }
    void release() override { manager_.release(); }
    void cancel() override { manager_.cancel(); }

private:
    QSessionManager& manager_;
};
}  // namespace

MainWindowEvents::MainWindowEvents(mainwindow::Program& program, FormView& view)
    : program_(program), view_(view) {
    view.window()->installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &MainWindowEvents::commitDataRequest);
}

void MainWindowEvents::commitDataRequest(QSessionManager& manager) {
    QtSessionRequest request(manager);
    commitData(request);
}

void MainWindowEvents::commitData(SessionRequest& request) {
    if (program_.ended()) return;
    // Asking for interaction waits until the session gives the program its turn; a session that does not
    // allow it ends the program without a question.
    const bool mayAsk = request.allowsInteraction();
    bool goOn = true;
    view_.guard([&] { goOn = program_.shell().sessionEnding(mayAsk); });
    // The session learns of a cancel only while the program still has its turn: giving the turn back first
    // would tell it to go on, and the session would end with the chain the user chose to keep.
    if (!goOn)
        request.cancel();
    else if (mayAsk)
        request.release();
}

// The close box closes the form the normal way (its Unload ends the program); the activation is the form's
// Activate.
bool MainWindowEvents::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !program_.ended()) {
        view_.guard([&] { program_.Form_Activate(); });
    } else if (event->type() == QEvent::Close && !program_.ended()) {
        // A close from the window system is the user's close box; the session's own end closes the window
        // from within the application.
        if (event->spontaneous()) program_.shell().dropSessionAnswer();
        view_.guard([&] { program_.mainForm().userClose(); });
        if (!program_.ended()) event->ignore();
        return !program_.ended();
    }
    return false;
}

}  // namespace vantrel::qtview
