// Real widgets, offscreen: long lists reach a combo in one step, a held window is drawn once from the model's
// final state, and a chart is drawn only when it can be seen, into the chart its view already has.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTest>

#include "form/controls.h"
#include "form/form.h"
#include "qtview/formview.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

using Log = std::vector<std::string>;

struct BulkWindow {
    form::Form form{"frmBulk"};
    form::TextBox box{&form, "box"};
    form::ComboBox combo{&form, "combo"};
    form::ComboBox list{&form, "list", -1, form::ComboStyle::DropDownList};
    form::Label label{&form, "label"};
    form::Frame frame{&form, "frame"};
    form::Chart chart{&form, "chart"};
    form::Frame other{&form, "other"};  // a page in the chart frame's place, hidden at first
    form::TextBox otherBox{&form, "otherBox"};
    testing::ScriptedDialogs dialogs;
    Log log;
    std::unique_ptr<FormView> view;

    BulkWindow() {
        box.move(150, 150, 1500, 285);
        combo.move(150, 600, 1500, 315);
        list.move(150, 1050, 1500, 315);
        label.move(150, 1500, 1500, 285);
        frame.move(1800, 150, 6000, 4500);
        chart.setContainer(&frame);
        chart.move(0, 0, 6000, 4500);
        other.move(1800, 150, 6000, 4500);
        other.setVisible(false);
        otherBox.setContainer(&other);
        otherBox.move(150, 150, 1500, 285);
        box.setTabIndex(0);
        combo.setTabIndex(1);
        combo.onClick = [this] { log.push_back("combo.Click " + combo.text()); };
        list.onClick = [this] { log.push_back("list.Click " + list.text()); };
        view = std::make_unique<FormView>(form, dialogs);
        view->window()->resize(600, 400);
        view->window()->show();
        view->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
        box.setFocus();
    }
    QComboBox* qCombo(form::ComboBox& c) { return static_cast<QComboBox*>(view->widgetFor(c)); }
    QChartView* qChart() { return static_cast<QChartView*>(view->widgetFor(chart)); }
    void setChartData(double offset) {
        chart.setData({"Stage 1", "Stage 2", "Stage 3"},
                      {{"Pout", {offset, offset + 1, offset + 2}}, {"NF", {offset + 3, offset + 4, offset + 5}}});
    }
};

form::ComboBox::ItemList parts(int n, const std::string& prefix) {
    form::ComboBox::ItemList items;
    for (int i = 0; i < n; ++i) items.push_back(prefix + std::to_string(100000 + i).substr(1));
    return items;
}

TEST(QtBulkUpdate, ALongListReachesTheComboWholeAndPicksStillRaiseClick) {
    BulkWindow w;
    w.combo.setItems(parts(10000, "DEMO-GEN-"));
    w.combo.setListIndex(9999);
    QComboBox* cb = w.qCombo(w.combo);
    ASSERT_EQ(cb->count(), 10000);
    EXPECT_EQ(cb->itemText(0).toStdString(), "DEMO-GEN-00000");
    EXPECT_EQ(cb->itemText(9999).toStdString(), "DEMO-GEN-09999");
    EXPECT_EQ(cb->currentIndex(), 9999);
    EXPECT_EQ(cb->currentText().toStdString(), "DEMO-GEN-09999");
    w.log.clear();
    emit cb->activated(4321);
    EXPECT_EQ(w.log, (Log{"combo.Click DEMO-GEN-04321"}));
    // A list appended in the model shows up with the position kept; a list shared with another combo too.
    w.combo.addItems({"DEMO-EXTRA"});
    EXPECT_EQ(cb->count(), 10001);
    EXPECT_EQ(cb->currentIndex(), 4321);
    w.list.setItems(w.combo.sharedItems());
    w.list.setListIndex(10000);
    EXPECT_EQ(w.qCombo(w.list)->count(), 10001);
    EXPECT_EQ(w.qCombo(w.list)->currentText().toStdString(), "DEMO-EXTRA");
    // An emptied list empties the combo and its text.
    w.combo.clear();
    EXPECT_EQ(cb->count(), 0);
    EXPECT_EQ(cb->currentText().toStdString(), "");
}

TEST(QtBulkUpdate, AHeldWindowShowsTheModelsFinalStateWhenTheHoldEnds) {
    BulkWindow w;
    auto* edit = static_cast<QLineEdit*>(w.view->widgetFor(w.box));
    auto* label = static_cast<QLabel*>(w.view->widgetFor(w.label));
    {
        form::ViewUpdateHold hold(w.form);
        w.box.setText("first");
        w.box.setText("final");
        w.label.setCaption("Receive");
        w.combo.setItems({"Device", "Amp", "Mixer"});
        w.combo.setListIndex(1);
        w.combo.setItems({"Device", "Atten"});
        w.combo.setListIndex(1);
        w.label.setVisible(false);
        w.combo.setFocus();
        // Nothing has been drawn yet.
        EXPECT_EQ(edit->text().toStdString(), "");
        EXPECT_EQ(w.qCombo(w.combo)->count(), 0);
        EXPECT_TRUE(label->isVisible());
    }
    EXPECT_EQ(edit->text().toStdString(), "final");
    EXPECT_EQ(label->text().toStdString(), "Receive");
    EXPECT_FALSE(label->isVisible());
    QComboBox* cb = w.qCombo(w.combo);
    ASSERT_EQ(cb->count(), 2);
    EXPECT_EQ(cb->currentIndex(), 1);
    EXPECT_EQ(cb->currentText().toStdString(), "Atten");
    EXPECT_TRUE(QApplication::focusWidget() == cb || QApplication::focusWidget() == cb->lineEdit());
    // Changes after the hold are drawn at once again.
    w.box.setText("after");
    EXPECT_EQ(edit->text().toStdString(), "after");
}

TEST(QtBulkUpdate, AChartIsDrawnOnceAfterTheUsersActionAndOnlyWhenItCanBeSeen) {
    BulkWindow w;
    QChart* kept = w.qChart()->chart();
    // Shown: several changes in one action are drawn once, after it, into the same chart.
    w.setChartData(1);
    w.chart.refresh();
    w.setChartData(10);
    EXPECT_TRUE(w.qChart()->chart()->series().isEmpty());
    QTest::qWait(1);
    ASSERT_EQ(w.qChart()->chart(), kept);
    ASSERT_EQ(kept->series().size(), 2);
    auto* pout = qobject_cast<QLineSeries*>(kept->series()[0]);
    ASSERT_NE(pout, nullptr);
    EXPECT_EQ(pout->name().toStdString(), "Pout");
    EXPECT_EQ(pout->at(2).y(), 12);
    // Hidden: the chart waits for its frame to be shown, and is drawn before it is seen.
    w.frame.setVisible(false);
    w.setChartData(20);
    QTest::qWait(1);
    EXPECT_EQ(pout->at(2).y(), 12);
    w.frame.setVisible(true);
    EXPECT_EQ(w.qChart()->chart(), kept);
    ASSERT_EQ(kept->series().size(), 2);
    EXPECT_EQ(qobject_cast<QLineSeries*>(kept->series()[0])->at(2).y(), 22);
    // A change of the number of series builds the lines anew in the same chart.
    w.chart.setData({"Stage 1"}, {{"Pout", {5}}});
    QTest::qWait(1);
    ASSERT_EQ(kept->series().size(), 1);
    EXPECT_EQ(qobject_cast<QLineSeries*>(kept->series()[0])->at(0).y(), 5);
}

// Counts the paint events a widget receives.
struct PaintCount : QObject {
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Switching pages as a tab does (one page hidden, the other shown) draws the chart's new figures before it
// is seen, and paints each page once.
TEST(QtBulkUpdate, APageShownInsteadOfAnotherIsPaintedOnceAndItsChartWithItsNewFigures) {
    BulkWindow w;
    w.setChartData(1);
    QTest::qWait(1);
    w.frame.setVisible(false);
    w.other.setVisible(true);
    w.setChartData(30);
    QTest::qWait(1);
    PaintCount chartPaints(w.qChart()->viewport());
    w.other.setVisible(false);
    w.frame.setVisible(true);
    QChart* chart = w.qChart()->chart();
    ASSERT_EQ(chart->series().size(), 2);
    EXPECT_EQ(qobject_cast<QLineSeries*>(chart->series()[0])->at(2).y(), 32);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(chartPaints.paints, 1);
    // The other page shown instead is painted once, and so is the chart shown again without new figures.
    PaintCount boxPaints(w.view->widgetFor(w.otherBox));
    w.frame.setVisible(false);
    w.other.setVisible(true);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(boxPaints.paints, 1);
    chartPaints.paints = 0;
    w.other.setVisible(false);
    w.frame.setVisible(true);
    for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
    EXPECT_EQ(chartPaints.paints, 1);
}

// Many widgets shown in one held change (a chain growing by ten stages) are shown without Qt asking the
// window system about the pointer for each: the mouse grab the view holds for that must be given back, and a
// grab it found (a drag under way) must be left as it was.
TEST(QtBulkUpdate, ABatchOfShownWidgetsLeavesTheMouseAsItFoundIt) {
    form::Form form{"frmMany"};
    std::vector<std::unique_ptr<form::TextBox>> boxes;
    for (int i = 0; i < 12; ++i) {
        boxes.push_back(std::make_unique<form::TextBox>(&form, "box", i));
        boxes.back()->move(150 + 600 * i, 150 + 450 * (i % 2), 500, 285);
        boxes.back()->setVisible(i == 0);
    }
    testing::ScriptedDialogs dialogs;
    FormView view(form, dialogs);
    view.window()->resize(600, 400);
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    auto showAll = [&](bool shown) {
        form::ViewUpdateHold hold(form);
        for (std::size_t i = 1; i < boxes.size(); ++i) boxes[i]->setVisible(shown);
    };
    for (QWidget* grab : {static_cast<QWidget*>(nullptr), view.widgetFor(*boxes[0])}) {
        if (grab) grab->grabMouse();
        showAll(true);
        for (auto& b : boxes) EXPECT_TRUE(view.widgetFor(*b)->isVisible()) << b->index();
        EXPECT_EQ(QWidget::mouseGrabber(), grab);
        showAll(false);
        if (grab) grab->releaseMouse();
    }
    // The mouse still reaches a widget shown that way.
    showAll(true);
    auto* edit = static_cast<QLineEdit*>(view.widgetFor(*boxes[3]));
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
}  // namespace vantrel::qtview
