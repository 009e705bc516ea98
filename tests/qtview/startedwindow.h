#pragma once
// The program started on a screen of 1920 x 1080 pixels (or the one given) with the sample parts database,
// its main window shown through the real Qt view.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "samplefolder.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::qtview {

struct StartedMainWindow {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<FormView> view;

    explicit StartedMainWindow(QSize screen = QSize(1920, 1080))
        : StartedMainWindow(QRect(QPoint(0, 0), screen)) {}
    // The screen's area in pixels: where it starts in the desktop (beside a panel) and its size.
    explicit StartedMainWindow(QRect screen) {
        mainwindow::ProgramEnvironment env;
        env.screenLeft = screen.x() * TwipsPerPixel;
        env.screenTop = screen.y() * TwipsPerPixel;
        env.screenWidth = screen.width() * TwipsPerPixel;
        env.screenHeight = screen.height() * TwipsPerPixel;
        env.folderSource = std::make_shared<testing::SampleFolder>();
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), env);
        view = std::make_unique<FormView>(program->mainForm(), dialogs);
        program->start();
        view->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }
    form::MainForm& f() { return program->mainForm(); }
    QWidget* w(const form::Control& c) { return view->widgetFor(c); }
};

}  // namespace vantrel::qtview
