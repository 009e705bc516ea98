// Vantrel: builds the program object and its Qt view, and runs the event loop.
#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>

#include "form/locale.h"
#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "qtview/qtdialogs.h"
#include "qtview/qtwindowhost.h"

using namespace vantrel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    QApplication::setOrganizationName(QStringLiteral("Tessoral"));

    form::setNumberLocale({QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.'});

    qtview::QtDialogs dialogs("Vantrel Rev. 1.8");
    mainwindow::ProgramEnvironment env;
    env.programFolder = QCoreApplication::applicationDirPath().toStdString();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        env.screenWidth = screen->availableGeometry().width() * qtview::TwipsPerPixel;
        env.screenHeight = screen->availableGeometry().height() * qtview::TwipsPerPixel;
    }
    qtview::QtWindowHost windowHost(dialogs);
    env.windowHost = &windowHost;
    mainwindow::Program program(dialogs, env);
    qtview::FormView view(program.mainForm(), dialogs);
    dialogs.setOwner(view.window());
    windowHost.setMainView(&view);
    view.guard([&] { program.start(); });
    view.window()->show();
    return app.exec();
}
