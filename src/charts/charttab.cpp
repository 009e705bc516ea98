/*
 * Wires the chart tab's controls, sets up the chart at start-up and rebuilds it from the chart
 * points through a helper that is created on first use and holds the record set. loadChartData has
 * the helper fill its record set, then bindChartToRecordset turns it into categories and series.
 * The two chart notifications colour the series and, once, fix the line marker size.
 * ChartMarkersAutoSet and ChartMarkerSizeSet order these one-time steps: automatic markers first,
 * the fixed size after; setChartMarkerSizeSet lets other code rearm the second.
 */
#include "charts/charttab.h"

#include <charconv>

#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::charts {

namespace {

// Pads to two characters: 3 gives "03", 14 stays "14"; cboChartType_Click reads these two
// characters back.
std::string twoDigits(int v) {
    const std::string s = core::formatWhole(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

// Any cell that does not hold a double, such as text or an empty value, charts as 0.
double numberOf(const FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

}  // namespace

ChartTab::ChartTab(form::MainForm& form, form::Dialogs& dialogs, core::ChartData_Collection& chartPoints)
    : form_(form), dialogs_(dialogs), ChartPoints(chartPoints) {}

ChartTab::~ChartTab() = default;

MsChartHelper& ChartTab::helper() {
    // Created lazily, so ChartHelper() returns nullptr until the first reload or export.
    if (!chartHelper_) chartHelper_ = std::make_unique<MsChartHelper>(dialogs_, spreadsheet);
    return *chartHelper_;
}

void ChartTab::attach() {
    form_.btnWriteChartDataToExcel.onClick = [this] { btnWriteChartDataToExcel_Click(); };
    form_.btnWriteChartDataToDB.onClick = [this] { btnWriteChartDataToDB_Click(); };
    form_.cboChartType.onClick = [this] { cboChartType_Click(); };
    form_.txtChartLabelFontSize.onLostFocus = [this] { txtChartLabelFontSize_LostFocus(); };
    form_.MSChart1.onDataUpdated = [this] { MSChart1_applySeriesStyles(); };
    form_.MSChart1.onRepainted = [this] { MSChart1_applyLineMarkerSize(); };
}

void ChartTab::applyStartUpSettings() {
    ChartLabelFontSize = 8;
    form_.txtChartLabelFontSize.setText("8");
    ChartMarkersAutoSet = false;
    ChartMarkerSizeSet = false;
    form::Chart& chart = form_.MSChart1;
    chart.chartType = form::ChartType2dLine;
    chart.showLegend = true;
    chart.dataSeriesInRow = true;
    chart.plotBackColor = 0xFAFAFA;
    // Empty categories and series: the chart stays blank until the first loadChartData.
    chart.setData({}, {});
}

void ChartTab::fillChartTypeList() {
    form::ComboBox& list = form_.cboChartType;
    form::ComboBox::ItemList items;
    for (const ChartTypeEntry& e : ChartTypeEntries) items.push_back(twoDigits(e.number) + e.text);
    list.setItems(std::move(items));
}

void ChartTab::loadChartData() {
    const std::int16_t status = helper().LoadChartData_IntoInMemoryRs(ChartPoints);
    // A negative status is a failure.
    if (status < 0) return;  // reported; the chart keeps its previous data
    bindChartToRecordset(form_.MSChart1);
    // Only runs after a successful rebuild, so a failed load leaves the button as it was.
    form_.btnWriteChartDataToExcel.setVisible(ChartPoints.Count() >= 1);
}

void ChartTab::bindChartToRecordset(form::Chart& chart) {
    const Recordset& rs = *helper().mRsChartData();
    // Column 0 holds each row's label; the value columns from 1 on are counted here.
    const int stageColumns = rs.fieldCount() - 1;
    std::vector<std::string> categories;
    std::vector<form::ChartSeriesData> series;
    if (chart.dataSeriesInRow) {
        // Each row is a series named by its label; the stage columns lie along the X axis.
        for (int f = 1; f < rs.fieldCount(); ++f)
            categories.push_back(rs.fields()[static_cast<std::size_t>(f)].name);
        for (int r = 0; r < rs.recordCount(); ++r) {
            form::ChartSeriesData s;
            if (const auto* label = std::get_if<std::string>(&rs.value(r, 0))) s.name = *label;
            for (int f = 1; f < rs.fieldCount(); ++f) s.values.push_back(numberOf(rs.value(r, f)));
            series.push_back(std::move(s));
        }
    } else {
        // Each row becomes a category and each value column a series named after its field; a row
        // whose label is not text still adds an empty category, so categories stay aligned with
        // the values.
        for (int r = 0; r < rs.recordCount(); ++r)
            if (const auto* label = std::get_if<std::string>(&rs.value(r, 0)))
                categories.push_back(*label);
            else
                categories.emplace_back();
        for (int f = 1; f < rs.fieldCount(); ++f) {
            form::ChartSeriesData s{rs.fields()[static_cast<std::size_t>(f)].name, {}};
            for (int r = 0; r < rs.recordCount(); ++r) s.values.push_back(numberOf(rs.value(r, f)));
            series.push_back(std::move(s));
        }
    }
    chart.setData(std::move(categories), std::move(series));
    // Fewer than two value columns give a bar chart, two or more a line chart; this replaces any
    // type picked in the list at every reload.
    chart.chartType = stageColumns < 2 ? form::ChartType2dBar : form::ChartType2dLine;
    chart.labelFontSize = ChartLabelFontSize;
    chart.refresh();
}

void ChartTab::MSChart1_applySeriesStyles() {
    form::Chart& chart = form_.MSChart1;
    const int n = chart.seriesCount();
    if (n < 1) return;
    // Only series 1 to 6 get fixed pens, taken from ChartSeriesColors[i - 1] because series are
    // 1-based; later series keep automatic pens.
    for (int i = 1; i <= std::min(n, 6); ++i) {
        form::ChartSeriesStyle& s = chart.seriesStyle(i);
        s.penAuto = false;
        s.penColor = ChartSeriesColors[i - 1];
    }
    // Markers show only while the chart is a line chart.
    for (int i = 1; i <= n; ++i)
        chart.seriesStyle(i).markerVisible = chart.chartType == form::ChartType2dLine;
    // Automatic markers are switched on only once, so later updates do not undo the fixed size
    // that the repaint step sets.
    if (!ChartMarkersAutoSet) {
        for (int i = 1; i <= n; ++i) chart.seriesStyle(i).markerAuto = true;
        ChartMarkersAutoSet = true;
    }
}

void ChartTab::MSChart1_applyLineMarkerSize() {
    // Runs only after the automatic markers are set, and only once; setChartMarkerSizeSet(false)
    // rearms it.
    if (!ChartMarkersAutoSet || ChartMarkerSizeSet) return;
    form::Chart& chart = form_.MSChart1;
    // On any other chart type the flag stays false, so the size is applied at the first line
    // chart.
    if (chart.chartType != form::ChartType2dLine) return;
    const int n = chart.seriesCount();
    for (int i = 1; i <= n; ++i) {
        form::ChartSeriesStyle& s = chart.seriesStyle(i);
        s.markerVisible = true;
        // The marker keeps the shape the automatic choice gave it.
        if (s.markerAuto) s.markerStyle = form::automaticMarkerStyle(i);
        s.markerAuto = false;
        s.markerSize = ChartLineMarkerSize;
    }
    ChartMarkerSizeSet = true;
}

void ChartTab::btnWriteChartDataToExcel_Click() {
    helper().WriteChartData_ToExcel(ChartPoints);
}

void ChartTab::btnWriteChartDataToDB_Click() {
    const std::string table =
        ChartPoints.mbIsTxMode ? MsChartHelper::getDbTableName_tx() : MsChartHelper::getDbTableName_rx();
    // On failure the helper reports the error itself, and no success message follows.
    if (helper().WriteChartData_ToDatabase(ConnectionString, SystemDatabasePath, ChartPoints) != devicelib::StatusOk) return;
    dialogs_.msgBox(
        "Chart data written to Database table '" + table + "'\n\n" +
            "Note: this button is intended for test purposes and will not be visible in release versions.",
        form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Information, "");
}

void ChartTab::cboChartType_Click() {
    const std::string& entry = form_.cboChartType.text();
    int type = 0;
    const char* first = entry.data();
    // Only the first two characters are parsed: "03 - VtChChartType2dLine" gives 3. A one-digit
    // parse such as "0 " stops short of last and is rejected, and so is empty text.
    const char* last = first + std::min<std::size_t>(entry.size(), 2);
    auto r = std::from_chars(first, last, type);
    if (r.ec != std::errc() || r.ptr != last) return;  // only the list's own entries reach here
    // The entry's number is used directly as the chart type.
    form_.MSChart1.chartType = type;
    form_.MSChart1.refresh();
}

void ChartTab::txtChartLabelFontSize_LostFocus() {
    form::TextBox& box = form_.txtChartLabelFontSize;
    int size = 0;
    try {
        size = core::toInt16(core::parseNumber(box.text()));
    } catch (const form::RuntimeError& e) {
        // Any error other than overflow, such as text that is not a number, puts the current size
        // back in the box and returns without a reload.
        if (e.number() != form::errOverflow) {
            box.setText(core::formatWhole(ChartLabelFontSize));
            return;
        }
        size = 0;  // a number too large for a size: refused like any size outside 1 to 15
    }
    // A size outside 1 to 15 keeps the old one, and the box is rewritten either way: typing 20
    // shows 8 again.
    if (size >= 1 && size <= 15) ChartLabelFontSize = static_cast<std::int16_t>(size);
    box.setText(core::formatWhole(ChartLabelFontSize));
    // The reload passes the label size to the chart through bindChartToRecordset, even when the
    // size did not change.
    loadChartData();
}

}  // namespace vantrel::charts
