// Chart and grid drawing on real widgets, offscreen: the model's series, styles and cell formats reach
// Qt Charts and the table widget.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <cmath>

#include "form/form.h"
#include "qtview/chartdrawing.h"

namespace vantrel::qtview {
namespace {

// The series value is -100 + 10j + k for series j at stage k. For example, S1 (j=0) at the third
// stage (k=2) is -98, and S6 (j=5) at the first stage is -50. The character arithmetic names
// categories and series correctly only up to nine stages.
struct ChartModel {
    form::Form owner{"owner"};
    form::Chart chart{&owner, "chart"};
    QChartView view;
    ChartModel(int stages, int type) {
        chart.setWidth(15000);
        std::vector<std::string> categories;
        for (int k = 1; k <= stages; ++k)
            categories.push_back("Amp-P" + std::string(1, static_cast<char>('0' + k)));
        std::vector<form::ChartSeriesData> series;
        for (int j = 0; j < 6; ++j) {
            form::ChartSeriesData s{"S" + std::string(1, static_cast<char>('1' + j)), {}};
            for (int k = 0; k < stages; ++k) s.values.push_back(-100.0 + 10 * j + k);
            series.push_back(s);
        }
        chart.setData(categories, series);
        chart.chartType = type;
        chart.showLegend = true;
        chart.seriesStyle(1).penAuto = false;
        // The number is read with red in its low byte, as the tests' QColor(255, 0, 0) shows.
        // Style indices start at 1, so this is S1.
        chart.seriesStyle(1).penColor = 0x0000FF;  // red
        for (int i = 1; i <= 6; ++i) {
            // Markers are turned on only for line charts. The first test expects the size of 90 to
            // be drawn as a 6 px marker.
            chart.seriesStyle(i).markerVisible = type == form::ChartType2dLine;
            chart.seriesStyle(i).markerSize = 90;
        }
        // Drawing in the constructor means each test starts from a view that has already been
        // drawn once.
        drawChart(&view, chart);
    }
};

TEST(ChartDrawing, ALineChartHasOneColouredLinePerSeriesWithItsMarkers) {
    ChartModel m(3, form::ChartType2dLine);
    const QList<QAbstractSeries*> series = m.view.chart()->series();
    // There are six line series, one per model series, each with one point per stage.
    ASSERT_EQ(series.size(), 6);
    auto* first = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "S1");
    EXPECT_EQ(first->count(), 3);
    EXPECT_EQ(first->at(2).y(), -98);
    EXPECT_EQ(first->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(first->markerSize(), 6);
    EXPECT_FALSE(first->lightMarker().isNull());
    EXPECT_TRUE(m.view.chart()->legend()->isVisible());
}

TEST(ChartDrawing, ABarChartHasOneBarSetPerSeries) {
    ChartModel m(1, form::ChartType2dBar);
    const QList<QAbstractSeries*> series = m.view.chart()->series();
    ASSERT_EQ(series.size(), 1);
    auto* bars = qobject_cast<QBarSeries*>(series[0]);
    ASSERT_NE(bars, nullptr);
    // All six model series become sets of one QBarSeries, in model order.
    ASSERT_EQ(bars->count(), 6);
    EXPECT_EQ(bars->barSets()[0]->color(), QColor(255, 0, 0));
    EXPECT_EQ(bars->barSets()[5]->at(0), -50);
}

TEST(ChartDrawing, AChartWithoutDataIsDrawn) {
    form::Form owner{"owner"};
    form::Chart chart{&owner, "chart"};
    QChartView view;
    // A chart with no setData still draws, with no series at all.
    drawChart(&view, chart);
    EXPECT_TRUE(view.chart()->series().isEmpty());
}

// A chart drawn again over new figures gets the value range and ticks that a chart drawn once over them
// gets, whatever range it had before (the shown axis is set only when its numbers change).
TEST(ChartDrawing, TheValueAxisOfARedrawnChartIsThatOfAChartDrawnOnce) {
    // The ranges are fed one after another into the same view. They include repeats, nearly equal
    // ranges, a tiny range, a switch to bars and back, and a flat 0 to 0 range.
    const struct {
        double low, high;
        int type;
    } steps[] = {{-100, -45, form::ChartType2dLine}, {-100, -44, form::ChartType2dLine},
                 {-3, 2, form::ChartType2dLine},     {-3, 2, form::ChartType2dLine},
                 {-0.17, 1.55, form::ChartType2dLine}, {-0.17, 1.5, form::ChartType2dLine},
                 {1e-3, 4e-3, form::ChartType2dLine}, {5, 900, form::ChartType2dBar},
                 {-100, -45, form::ChartType2dLine}, {0, 0, form::ChartType2dLine}};
    ChartModel redrawn(3, form::ChartType2dLine);
    const auto axisOf = [](QChartView& v) { return static_cast<QValueAxis*>(v.chart()->axes(Qt::Vertical).value(0)); };
    for (const auto& step : steps) {
        std::vector<form::ChartSeriesData> series;
        for (int j = 0; j < 6; ++j)
            series.push_back({"S" + std::to_string(j), {step.low, (step.low + step.high) / 2, step.high - j * (step.high - step.low) / 10}});
        redrawn.chart.setData({"A", "B", "C"}, series);
        redrawn.chart.chartType = step.type;
        drawChart(&redrawn.view, redrawn.chart);
        // A fresh view drawn from the same model is the reference the redrawn view must match.
        QChartView once;
        drawChart(&once, redrawn.chart);
        SCOPED_TRACE(std::to_string(step.low) + " to " + std::to_string(step.high));
        EXPECT_EQ(axisOf(redrawn.view)->min(), axisOf(once)->min());
        EXPECT_EQ(axisOf(redrawn.view)->max(), axisOf(once)->max());
        EXPECT_EQ(axisOf(redrawn.view)->tickCount(), axisOf(once)->tickCount());
        EXPECT_LE(axisOf(once)->min(), step.low);
        EXPECT_GE(axisOf(once)->max(), step.high);
        // The ticks stand on round numbers: a spacing of 1, 2 or 5 times a power of ten.
        const QValueAxis* axis = axisOf(redrawn.view);
        const double spacing = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        // The spacing is divided by its power of ten to leave a mantissa in [1, 10). For example,
        // a 0 to 1.6 axis with 9 ticks spaces 0.2, and 0.2 / 10^-1 gives 2.
        const double mantissa = spacing / std::pow(10.0, std::floor(std::log10(spacing)));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << "tick spacing " << spacing;
    }
}

TEST(GridDrawing, HiddenColumnsRowHeightsBoldAndAlignment) {
    form::Form owner{"owner"};
    form::Grid grid{&owner, "grid"};
    grid.setSize(2, 3);
    grid.setTextMatrix(0, 1, "Part Number");
    grid.setTextMatrix(1, 1, "DEMO");
    // The expected sizes keep a 15 to 1 ratio: 3000 becomes 200 px and 810 becomes 54 px. A width
    // of 0 hides the column.
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 3000);
    grid.setRowHeight(1, 810);
    grid.setCellBold(1, 1, true);
    grid.setCellAlignment(1, 1, form::Alignment::Center);
    grid.setVerticalScrollBarOnly(true);
    QTableWidget table;
    drawGrid(&table, grid, QFont());
    EXPECT_TRUE(table.isColumnHidden(0));
    EXPECT_EQ(table.columnWidth(1), 200);
    EXPECT_EQ(table.rowHeight(1), 54);
    EXPECT_TRUE(table.item(1, 1)->font().bold());
    // Bold and alignment are set only on cell (1, 1), so its neighbour (1, 2) stays normal.
    EXPECT_FALSE(table.item(1, 2)->font().bold());
    EXPECT_EQ(table.item(1, 1)->textAlignment(), Qt::AlignCenter);
    EXPECT_EQ(table.item(0, 1)->text(), "Part Number");
    // A vertical-only scroll bar setting turns the horizontal bar off for good.
    EXPECT_EQ(table.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A wrapping grid breaks a long cell text at its words into the lines its row holds; what does not fit is
// cut off, never replaced by an ellipsis.
TEST(GridDrawing, WrappedCellsBreakIntoTheirRowsLinesWithoutEllipsis) {
    form::Form owner{"owner"};
    form::Grid grid{&owner, "grid"};
    grid.setSize(2, 1);
    grid.setColWidth(0, 1500);
    grid.setRowHeight(1, 720);
    const std::string text = "GaN on SiC, 28 V drain; current limit set by the gate bias";
    grid.setTextMatrix(1, 0, text);
    grid.setWordWrap(true);
    QTableWidget table;
    table.resize(200, 120);
    drawGrid(&table, grid, QFont());
    EXPECT_TRUE(table.wordWrap());
    EXPECT_EQ(table.textElideMode(), Qt::ElideNone);
    // The item keeps the whole string; any cutting happens when it is drawn, not in its text.
    EXPECT_EQ(table.item(1, 0)->text().toStdString(), text);

    grid.setWordWrap(false);
    // Drawing the same table again with wrapping off must switch the elide mode back, so drawGrid
    // sets both properties on every draw.
    drawGrid(&table, grid, QFont());
    EXPECT_FALSE(table.wordWrap());
    EXPECT_EQ(table.textElideMode(), Qt::ElideRight);
}

}  // namespace
}  // namespace vantrel::qtview
