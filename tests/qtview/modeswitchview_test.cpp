// The mode switch on real widgets, offscreen: a click on the mode button shows the new mode at once, and the
// input row that only receive mode has sits inside its frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "form/controls.h"
#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "startedwindow.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

struct ModeWindow : StartedMainWindow {
    QString text(const form::Label& l) { return static_cast<QLabel*>(w(l))->text(); }
};

TEST(ModeSwitchView, EachClickOnTheModeButtonShowsTheNewModeAndItsCaptionsAtOnce) {
    ModeWindow mw;
    form::MainForm& f = mw.f();
    auto* tx = dynamic_cast<form::MenuItem*>(f.find("mode_tx"));
    ASSERT_NE(tx, nullptr);
    ASSERT_EQ(mw.program->chain().TxRxMode, "Tx");
    for (const char* mode : {"Rx", "Tx", "Rx"}) {
        SCOPED_TRACE(mode);
        QTest::mouseClick(mw.w(f.ModeControl), Qt::LeftButton);
        const bool rx = std::string(mode) == "Rx";
        EXPECT_EQ(mw.program->chain().TxRxMode, mode);
        EXPECT_EQ(tx->checked(), !rx);
        EXPECT_EQ(mw.text(f.Label_mode).toStdString(), f.Label_mode.caption());
        EXPECT_EQ(mw.text(f.Label_mode).startsWith("Receive"), rx);
        EXPECT_EQ(mw.text(f.lblStageColName(0)).toStdString(), f.lblStageColName(0).caption());
        EXPECT_EQ(mw.w(f.Text_Min_SN_For_Demodulation)->isVisible(), rx);
        EXPECT_EQ(mw.w(f.Label_Casc_Rx_Sensitivity)->isVisible(), rx);
    }
}

TEST(ModeSwitchView, InReceiveModeEveryInputRowSitsInsideTheInputFrame) {
    ModeWindow mw;
    form::MainForm& f = mw.f();
    QTest::mouseClick(mw.w(f.ModeControl), Qt::LeftButton);
    ASSERT_EQ(mw.program->chain().TxRxMode, "Rx");
    QWidget* frame = mw.w(f.Frame_input);
    const form::Control* rows[] = {&f.Label_c_num_Stage,       &f.Text_num_stage,
                                   &f.Label_c_Peak_Backoff_Warning, &f.Text_Peak_Backoff_Warning,
                                   &f.Label_C_min_SN_for_Demodulation, &f.Text_Min_SN_For_Demodulation};
    for (const form::Control* c : rows) {
        SCOPED_TRACE(c->qualifiedName());
        QWidget* widget = mw.w(*c);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ(widget->parentWidget(), frame);
        // Inside the frame, clear of its bottom border line.
        EXPECT_LE(widget->geometry().bottom(), frame->height() - 2);
    }
    // The unit label's text is inside too (the label itself runs past the frame's right edge, as laid out).
    QWidget* unit = mw.w(f.lblInputUnit(5));
    EXPECT_TRUE(unit->isVisible());
    EXPECT_LE(unit->geometry().bottom(), frame->height() - 2);
}

}  // namespace
}  // namespace vantrel::qtview
