// The main window's layout on real widgets, offscreen: after start-up, a new stage count and a resize the
// widgets stand where the model's twips put them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "qtview/framewidget.h"
#include "startedwindow.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

struct LaidOutWindow : StartedMainWindow {
    using StartedMainWindow::StartedMainWindow;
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

// The rows of ink (pixels darker than the label's back colour) of what is drawn within `box` of an image of
// a frame, the box's outer pixel (a border) left out: {first, last}, or {-1, -1} without ink.
std::pair<int, int> inkRows(const QImage& image, const QRect& box) {
    const QRect inside = box.adjusted(1, 1, -1, -1).intersected(image.rect());
    int first = -1, last = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

// The input and result frames on screens of the two common sizes: each frame's etched border runs whole
// around the box the model gives it (the labels that reach into its edge do not cut it), and each unit
// label's text stands on its row, level with the row's caption.
TEST(LayoutView, ResultFramesAreDrawnWholeWithTheirUnitsOnTheirRows) {
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        LaidOutWindow lw(screen);
        form::MainForm& f = lw.f();
        for (form::Frame* frame : {&f.Frame_input, &f.Frame_cascade}) {
            SCOPED_TRACE(frame->name());
            lw.expectPlaced(*frame);
            auto* widget = static_cast<FrameWidget*>(lw.w(*frame));
            const QImage image = widget->grab().toImage();
            const QColor back = toQColor(frame->backColor());
            const QRgb dark = back.darker(150).rgb(), light = back.lighter(150).rgb();
            const int w = toPixels(frame->width()), h = toPixels(frame->height());
            ASSERT_EQ(image.size(), QSize(w, h));
            // The caption sits in the top edge, which runs through the middle of its line; everything else
            // of the edge is the two lines.
            const QFontMetrics fm(widget->font());
            const int top = fm.height() / 2;
            const int captionEnd = 6 + fm.horizontalAdvance(QString::fromStdString(frame->caption())) + 4;
            int cut = 0;
            for (int x = 2; x < w - 2; ++x) {
                cut += image.pixel(x, h - 2) != dark || image.pixel(x, h - 1) != light;
                if (x > captionEnd) cut += image.pixel(x, top) != dark || image.pixel(x, top + 1) != light;
            }
            for (int y = top + 2; y < h - 2; ++y) {
                cut += image.pixel(0, y) != dark || image.pixel(1, y) != light;
                cut += image.pixel(w - 2, y) != dark || image.pixel(w - 1, y) != light;
            }
            EXPECT_EQ(cut, 0) << "border pixels not drawn";
        }
        // Each result row: its caption label and its unit label, whose text reads on the caption's line.
        const QImage image = lw.w(f.Frame_cascade)->grab().toImage();
        struct Row {
            form::Label* caption;
            form::Label* unit;
        };
        const Row rows[] = {{&f.Label_C_Pout, &f.Label_unit_Pout},       {&f.Label_C_Vopp, &f.Label_unit_Vopp},
                            {&f.Label_C_gain, &f.Label_unit_gain},       {&f.Label_C_Voltage_Gain, &f.Label_Unit_Voltage_Gain},
                            {&f.Label_C_NF, &f.Label_unit_nf},           {&f.Label_c_nd, &f.Label_unit_nd},
                            {&f.Label_C_SNR, &f.Label_unit_snr},         {&f.Label_C_IP3Out, &f.Label_unit_IP3Out},
                            {&f.Label_C_Pconsm, &f.Label_unit_pconsm}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.unit->name());
            lw.expectPlaced(*r.caption);
            lw.expectPlaced(*r.unit);
            const QRect captionBox = lw.w(*r.caption)->geometry(), unitBox = lw.w(*r.unit)->geometry();
            // The unit's text as far as the row reaches (below it the next row's unit begins).
            const QRect unitOnRow(unitBox.left() - 1, captionBox.top(), unitBox.width() + 2, captionBox.height());
            const auto [captionTop, captionBottom] = inkRows(image, captionBox);
            const auto [unitTop, unitBottom] = inkRows(image, unitOnRow);
            ASSERT_GE(captionTop, 0);
            ASSERT_GE(unitTop, 0);
            // Its letters' tops level with the caption's within a pixel, and the whole line inside the row.
            EXPECT_LT(unitBottom, captionBox.bottom() - 1);
            EXPECT_LE(std::abs(unitTop - captionTop), 1) << "caption ink " << captionTop << "-" << captionBottom
                                                         << ", unit ink " << unitTop << "-" << unitBottom;
        }
    }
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

// The window's real frame, its title bar included, stays inside the screen's area when a new count typed into
// the number-of-stages box grows the window near an edge the user moved it to.
TEST(LayoutView, AWindowGrownNearAnEdgeKeepsItsWholeFrameOnTheScreen) {
    const QRect screen1366(0, 0, 1366, 768), screen1920(0, 0, 1920, 1080);
    const QRect besidePanels(100, 40, 1266, 728);  // a panel of 100 pixels on the left, one of 40 on top
    const QRect small(0, 0, 1024, 600);            // five stages keep a width wider than this, and the height
    const struct {
        const char* what;
        QRect screen;
        QPoint place;  // where the user moves the frame's corner
        QSize size;    // and what they resize the window to
        const char* stages;
        Qt::Edges touched;
    } cases[] = {
        {"1366 left", screen1366, {10, 100}, {1218, 600}, "20", Qt::LeftEdge},
        {"1366 right", screen1366, {134, 100}, {1218, 600}, "20", Qt::RightEdge},
        {"1366 top", screen1366, {60, 20}, {1218, 400}, "11", Qt::TopEdge},
        {"1366 bottom", screen1366, {60, 330}, {1218, 400}, "11", Qt::BottomEdge},
        {"1920 left", screen1920, {10, 100}, {1218, 600}, "20", Qt::LeftEdge},
        {"1920 right", screen1920, {690, 100}, {1218, 600}, "20", Qt::RightEdge},
        {"1920 top", screen1920, {400, 20}, {1218, 400}, "20", Qt::TopEdge},
        {"1920 bottom", screen1920, {400, 650}, {1218, 400}, "20", Qt::BottomEdge},
        {"panels", besidePanels, {110, 50}, {800, 400}, "10", Qt::LeftEdge | Qt::TopEdge},
        {"larger than the screen", small, {20, 10}, {900, 500}, "5", Qt::LeftEdge | Qt::TopEdge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartedMainWindow sw(c.screen);
        form::MainForm& f = sw.f();
        QWidget* window = sw.view->window();
        // The user's move and resize reach the model as the window system reports them.
        window->move(c.place);
        window->resize(c.size);
        for (int tries = 0;
             tries < 100 && (f.left() != c.place.x() * 15 || f.height() != c.size.height() * 15); ++tries)
            QTest::qWait(10);
        ASSERT_EQ(f.left(), c.place.x() * 15);
        ASSERT_GT(f.outerFrameHeight, 0);  // the frame the platform draws is known to the model

        auto* box = qobject_cast<QLineEdit*>(sw.w(f.Text_num_stage));
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, c.stages);
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(f.Text_num_stage.text(), c.stages);
        ASSERT_EQ(f.height(), 9000);
        const QPoint placed(toPixels(f.left()), toPixels(f.top()));
        for (int tries = 0; tries < 100 && window->frameGeometry().topLeft() != placed; ++tries)
            QTest::qWait(10);

        const QRect frame = window->frameGeometry();
        EXPECT_EQ(window->size(), QSize(toPixels(f.width()), 600));
        EXPECT_GT(frame.height(), window->height());  // a title bar, or at least a border, around it
        if (c.screen.width() >= frame.width() && c.screen.height() >= frame.height()) {
            EXPECT_TRUE(c.screen.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        }
        if (c.touched & Qt::LeftEdge) {
            EXPECT_EQ(frame.left(), c.screen.left());
        }
        if (c.touched & Qt::TopEdge) {
            EXPECT_EQ(frame.top(), c.screen.top());
        }
        // Twips become whole pixels by truncation: the far edges may stop a pixel short.
        if (c.touched & Qt::RightEdge) {
            EXPECT_NEAR(frame.right(), c.screen.right(), 1);
        }
        if (c.touched & Qt::BottomEdge) {
            EXPECT_NEAR(frame.bottom(), c.screen.bottom(), 1);
        }
    }
}

}  // namespace
}  // namespace vantrel::qtview
