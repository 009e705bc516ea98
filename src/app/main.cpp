// Vantrel: builds the program object and its Qt view, and runs the event loop.
#include <QApplication>
#include <QLocale>
#include <QScreen>

#include "form/locale.h"
#include "form/wholefile.h"
#include "mainwindow/program.h"
#include "qtview/boxstyle.h"
#include "qtview/formview.h"
#include "qtview/mainwindowevents.h"
#include "qtview/qtdialogs.h"
#include "qtview/qtfileopener.h"
#include "qtview/qtwindowhost.h"
#include "qtview/qtwindowprinter.h"
#include "qtview/menubinder.h"

using namespace vantrel;

namespace {

// The program's end ends the event loop, and with it the process.
class QuitEventLoop : public mainwindow::ProcessEnd {
public:
    void endProcess() override { QCoreApplication::exit(0); }
};

}  // namespace

int main(int argc, char** argv) {
    // A save beyond the file-size limit fails and is reported instead of ending the program.
    form::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    QApplication::setStyle(qtview::createApplicationStyle());
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setOrganizationName(QStringLiteral("Tessoral"));

    form::setNumberLocale({QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'});

    qtview::QtDialogs dialogs("Vantrel Rev. 1.8");
    mainwindow::ProgramEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        env.screenLeft = area.x() * qtview::TwipsPerPixel;
        env.screenTop = area.y() * qtview::TwipsPerPixel;
        env.screenWidth = area.width() * qtview::TwipsPerPixel;
        env.screenHeight = area.height() * qtview::TwipsPerPixel;
    }
    qtview::QtWindowHost windowHost(dialogs, qtview::pictureFileOrSymbol);
    qtview::MenuBinder* mainMenus = nullptr;
    mainwindow::Program* programPtr = nullptr;
    qtview::QtWindowPrinter printer([&](const form::Form& window) -> QWidget* {
        if (programPtr && &window == &programPtr->mainForm()) return mainMenus ? mainMenus->clientArea() : nullptr;
        return windowHost.clientAreaFor(window);
    });
    qtview::QtFileOpener fileOpener;
    QuitEventLoop quit;
    mainwindow::Program program(dialogs, {windowHost, printer, fileOpener, quit}, env);
    programPtr = &program;
    qtview::FormView view(program.mainForm(), dialogs);
    qtview::MenuBinder menus(view, program.mainForm());
    mainMenus = &menus;
    qtview::MainWindowEvents events(program, view);
    dialogs.setOwner(view.window());
    windowHost.setMainView(&view);
    view.guard([&] { program.start(); });
    // A start-up that failed has said why, closed the main window and ended the program.
    if (program.ended()) return program.exitStatus();
    view.window()->show();
    view.makeRemainingWidgetsWhenIdle();
    view.whenIdleAfterFirstFrame([&] { program.readAheadWhenIdle(); });
    return app.exec();
    // Leaving, the main window's view goes first and takes the dialogs of the other windows with it,
    // while the program that holds their forms is still there.
}
