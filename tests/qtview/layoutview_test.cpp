// The main window's layout on real widgets, offscreen: after start-up, a new stage count and a resize the
// widgets stand where the model's twips put them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "startedwindow.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

struct LaidOutWindow : StartedMainWindow {
    // The widget stands where the control's twips say, and is shown exactly when the model shows it.
    void expectPlaced(const form::Control& c) {
        SCOPED_TRACE(c.qualifiedName());
        QWidget* widget = w(c);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->isVisibleTo(view->window()), c.isShown());
        if (!c.visible()) return;
        EXPECT_EQ(widget->geometry(), QRect(toPixels(c.left()), toPixels(c.top()), toPixels(c.width()), toPixels(c.height())));
    }
};

TEST(LayoutView, WidgetsFollowTheLayoutAfterAStageCountChangeAndAResize) {
    LaidOutWindow lw;
    form::MainForm& f = lw.f();
    EXPECT_EQ(lw.view->window()->size(), QSize(18270 / 15, 9000 / 15));
    for (int i : {0, 9, 10, 19}) {
        lw.expectPlaced(f.Label_stage(i));
        lw.expectPlaced(f.Text_freq(i));
        lw.expectPlaced(f.Text_Isup(i));
    }
    EXPECT_TRUE(lw.w(f.Text_freq(9))->isVisible());
    EXPECT_FALSE(lw.w(f.Text_freq(10))->isVisible());
    EXPECT_EQ(lw.w(f.Text_freq(9))->x(), 14670 / 15);

    // 20 stages do not fit a 28800-twip screen: 16 columns and the scroll bar.
    f.Text_num_stage.setText("20");
    lw.program->layout().layoutMainWindow();
    EXPECT_EQ(lw.view->window()->size(), QSize(27950 / 15, 9000 / 15));
    lw.expectPlaced(f.HScroll_stages);
    EXPECT_TRUE(lw.w(f.HScroll_stages)->isVisible());
    EXPECT_EQ(lw.w(f.HScroll_stages)->width(), 26070 / 15);
    for (int i : {0, 15, 16, 19}) lw.expectPlaced(f.Label_stage(i));
    lw.expectPlaced(f.Frame_input);
    lw.expectPlaced(f.Frame_cascade);
    f.HScroll_stages.userScroll(4);
    for (int i : {3, 4, 19}) lw.expectPlaced(f.Text_OIP3(i));
    EXPECT_EQ(lw.w(f.Text_OIP3(19))->x(), 15 * 1630 / 15);

    // The user resizes the window: the tab control and its frames follow the client area.
    lw.view->window()->resize(1400, 700);
    for (int tries = 0; tries < 100 && f.width() != 1400 * 15; ++tries) QTest::qWait(10);
    EXPECT_EQ(f.width(), 1400 * 15);
    EXPECT_EQ(f.SSTabMain.width(), 1400 * 15 - 20);
    EXPECT_EQ(f.frameStages.height(), 700 * 15 - 20 - 330 - 80);
    lw.expectPlaced(f.SSTabMain);
    lw.expectPlaced(f.frameStages);
    f.SSTabMain.userSelect(2);
    lw.expectPlaced(f.frameSelectionTables);
    lw.expectPlaced(f.gridSelectionTable);
    EXPECT_FALSE(lw.w(f.frameStages)->isVisible());
}

TEST(LayoutView, ModeCaptionAndSelectionTableListStandAsDesigned) {
    LaidOutWindow lw;
    form::MainForm& f = lw.f();
    // The mode names itself in bold inside a border; the button beside it is bold too.
    auto* mode = qobject_cast<QLabel*>(lw.w(f.Label_mode));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text().toStdString(), f.Label_mode.caption());
    EXPECT_TRUE(mode->font().bold());
    EXPECT_EQ(mode->frameShape(), QFrame::Box);
    EXPECT_GT(mode->frameWidth(), 0);
    EXPECT_TRUE(qobject_cast<QPushButton*>(lw.w(f.ModeControl))->font().bold());
    EXPECT_FALSE(qobject_cast<QLabel*>(lw.w(f.lblStageColName(1)))->font().pixelSize() < 11);

    // The selection-table list and its caption, on their tab.
    f.SSTabMain.userSelect(2);
    QWidget* list = lw.w(f.cboSelectionTable);
    QWidget* caption = lw.w(f.lblStageColName(13));
    EXPECT_EQ(list->geometry(), QRect(1560 / 15, 120 / 15, 7575 / 15, 315 / 15));
    EXPECT_EQ(caption->pos(), QPoint(120 / 15, 240 / 15));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(caption->isVisible());
    // The right-aligned caption ends where the list begins, so no part of it hides under the list.
    EXPECT_LE(caption->geometry().right(), list->geometry().left());
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(QStringLiteral("Selection Table:")), caption->width());
}

}  // namespace
}  // namespace vantrel::qtview
