// The chart tab: the record set built from the chart points, the chart bound to it, the series styles and
// the one-time marker size, the export button's visibility and the hidden list and size box.
#include <gtest/gtest.h>

#include <charconv>

#include "charts/charttab.h"
#include "charts/chartworkbook.h"
#include "chartsfixture.h"
#include "core/numbertext.h"
#include "form/locale.h"
#include "support/scripteddialogs.h"

namespace vantrel::charts {
namespace {

using test::point;
using test::points;

// form, dialogs and chartPoints are declared before tab because its brace initializer receives
// them, and members are constructed in declaration order.
struct ChartTabFixture : ::testing::Test {
    testing::ScriptedDialogs dialogs;
    form::MainForm form;
    core::ChartData_Collection chartPoints;
    ChartTab tab{form, dialogs, chartPoints};

    // Every test starts from the state the first test checks: a legend-showing line chart with no
    // data.
    void SetUp() override {
        tab.attach();
        tab.applyStartUpSettings();
    }
    void load(const std::vector<core::ChartData>& list) {
        // Assigns into the same member object that was handed to the tab, rather than making a new
        // one, and then reloads.
        chartPoints = points(list);
        tab.loadChartData();
    }
    std::vector<std::string> fieldNames() const {
        // Needs a prior load, because ChartHelper stays null until the first reload.
        std::vector<std::string> names;
        for (const FieldDef& f : tab.ChartHelper()->mRsChartData()->fields()) names.push_back(f.name);
        return names;
    }
};

TEST_F(ChartTabFixture, StartUpLeavesALegendShowingLineChartWithoutData) {
    const form::Chart& c = form.MSChart1;
    EXPECT_EQ(c.chartType, form::ChartType2dLine);
    EXPECT_TRUE(c.showLegend);
    EXPECT_TRUE(c.dataSeriesInRow);
    EXPECT_EQ(c.plotBackColor, 0xFAFAFAu);
    EXPECT_EQ(c.seriesCount(), 0);
    EXPECT_TRUE(c.rowLabels().empty());
    EXPECT_EQ(form.txtChartLabelFontSize.text(), "8");
    EXPECT_EQ(tab.ChartHelper(), nullptr);  // made by the first reload
}

// Points given -> chart type, categories along X, export button.
struct ReloadCase {
    const char* name;
    std::vector<core::ChartData> points;
    int chartType;
    std::vector<std::string> categories;
    bool buttonVisible;
};

// Joins the fixture with one ReloadCase per instantiation.
class ChartReload : public ChartTabFixture, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ChartReload, RowsAreTheSixQuantitiesAndStagesLieAlongTheAxis) {
    const ReloadCase& c = GetParam();
    // The button is first set to the opposite of the expected state, so the final check proves the
    // reload set it.
    form.btnWriteChartDataToExcel.setVisible(!c.buttonVisible);
    load(c.points);
    const Recordset& rs = *tab.ChartHelper()->mRsChartData();
    EXPECT_EQ(rs.state(), RecordsetState::Open);
    // There is one record per quantity and one field per point, plus the label field. The "Two"
    // case therefore has 6 records and 3 fields.
    ASSERT_EQ(rs.recordCount(), 6);
    ASSERT_EQ(rs.fieldCount(), static_cast<int>(c.points.size()) + 1);
    EXPECT_EQ(rs.fields()[0].type, FieldType::VarChar);
    EXPECT_EQ(rs.fields()[0].definedSize, 40);
    const form::Chart& chart = form.MSChart1;
    EXPECT_EQ(chart.chartType, c.chartType);
    EXPECT_EQ(chart.rowLabels(), c.categories);
    ASSERT_EQ(chart.seriesCount(), 6);
    for (int j = 0; j < 6; ++j) {
        // Record j's first field holds the quantity's label, and field k+1 holds chartQuantity of
        // point k. The same numbers appear in series j, so the record set and the chart must
        // agree.
        EXPECT_EQ(std::get<std::string>(rs.value(j, 0)), ChartQuantityLabels[static_cast<std::size_t>(j)]);
        EXPECT_EQ(chart.series()[static_cast<std::size_t>(j)].name,
                  ChartQuantityLabels[static_cast<std::size_t>(j)]);
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            const double expected = chartQuantity(c.points[k], j);
            EXPECT_EQ(std::get<double>(rs.value(j, static_cast<int>(k) + 1)), expected);
            EXPECT_EQ(chart.series()[static_cast<std::size_t>(j)].values[k], expected);
        }
    }
    EXPECT_EQ(form.btnWriteChartDataToExcel.visible(), c.buttonVisible);
    // Series styles are numbered from 1 and ChartSeriesColors from 0. Markers show only on a line
    // chart.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(chart.seriesStyle(i).penAuto);
        EXPECT_EQ(chart.seriesStyle(i).penColor, ChartSeriesColors[i - 1]);
        EXPECT_EQ(chart.seriesStyle(i).markerVisible, c.chartType == form::ChartType2dLine);
    }
    EXPECT_TRUE(dialogs.recorded().empty());
}

// The cases give the rule: no points or one point make a bar chart, two make a line chart, and the
// export button shows only when there are points. Each category is "type-part".
INSTANTIATE_TEST_SUITE_P(
    Points, ChartReload,
    ::testing::Values(ReloadCase{"None", {}, form::ChartType2dBar, {}, false},
                      ReloadCase{"One",
                                 {point("Amp", "DEMO-LNA-01", -8.5, 1.5, 30, 20, -83, -150.25)},
                                 form::ChartType2dBar,
                                 {"Amp-DEMO-LNA-01"},
                                 true},
                      ReloadCase{"Two",
                                 {point("Amp", "DEMO-LNA-01", -8.5, 1.5, 30, 20, -83, -150.25),
                                  point("Mixer (Tx)", "Temp Part", -15, -5, 20.4, 10.1, -76.8, -140)},
                                 form::ChartType2dLine,
                                 {"Amp-DEMO-LNA-01", "Mixer (Tx)-Temp Part"},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Device type and part texts of the points -> the column (category) names.
struct NamesCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> columns;
};

class SeriesNames : public ChartTabFixture, public ::testing::WithParamInterface<NamesCase> {};

// The case list shows the naming rule: type, "-" and part are joined and trimmed, so "  Amp " and
// " LNA  " give "Amp - LNA". A name equal to an earlier one gets its 1-based point number as a
// prefix, e.g. point 2 becomes "2 Amplifier-PartNumber". Names are compared case by case.
TEST_P(SeriesNames, RepeatedNamesTakeTheirPointNumberInOnePass) {
    std::vector<core::ChartData> list;
    for (const auto& [type, part] : GetParam().texts) list.push_back(point(type, part, 0));
    load(list);
    // "Legend" is the first field, the label field, ahead of one field per category.
    std::vector<std::string> expected{"Legend"};
    expected.insert(expected.end(), GetParam().columns.begin(), GetParam().columns.end());
    EXPECT_EQ(fieldNames(), expected);
    EXPECT_EQ(form.MSChart1.rowLabels(), GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeriesNames,
    ::testing::Values(
        NamesCase{"ThreeAlike",
                  {{"Amplifier", "PartNumber"}, {"Amplifier", "PartNumber"}, {"Amplifier", "PartNumber"}},
                  {"Amplifier-PartNumber", "2 Amplifier-PartNumber", "3 Amplifier-PartNumber"}},
        NamesCase{"OuterBlanksDropped", {{"  Amp ", " LNA  "}}, {"Amp - LNA"}},
        NamesCase{"RenamedNameMeetsALaterEntry",
                  {{"A", "B"}, {"3 A", "B"}, {"A", "B"}},
                  // point 3: "A-B" matches entry 1 -> "3 A-B", which matches entry 2 -> "3 3 A-B"
                  {"A-B", "3 A-B", "3 3 A-B"}},
        NamesCase{"CaseMatters", {{"amp", "x"}, {"Amp", "x"}}, {"amp-x", "Amp-x"}},
        // A renamed name that equals an entry already passed is renamed again until it meets none.
        NamesCase{"RenamedNameMeetsAnEarlierEntry",
                  {{"3 Device", "PartNumber"}, {"Device", "PartNumber"}, {"Device", "PartNumber"}},
                  {"3 Device-PartNumber", "Device-PartNumber", "3 3 Device-PartNumber"}},
        NamesCase{"SeveralPassesNeeded",
                  {{"4 4 A", "B"}, {"4 A", "B"}, {"A", "B"}, {"A", "B"}},
                  {"4 4 A-B", "4 A-B", "A-B", "4 4 4 A-B"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartTabFixture, NamesThatOnePassLeavesEqualStillGiveAChartOnEveryReload) {
    load({point("Amp", "A", 1), point("Amp", "B", 2)});
    // point 3: "X-Y" -> equals entry 2 -> "3 X-Y", which entry 1 already holds -> "3 3 X-Y".
    for (int reload = 0; reload < 2; ++reload) {
        chartPoints = points({point("3 X", "Y", 1), point("X", "Y", 2), point("X", "Y", 3)});
        // Called directly to check its return code of 1. loadChartData then rebuilds through the
        // tab as usual.
        EXPECT_EQ(tab.ChartHelper()->LoadChartData_IntoInMemoryRs(chartPoints), 1);
        tab.loadChartData();
        EXPECT_TRUE(dialogs.recorded().empty());
        EXPECT_EQ(form.MSChart1.rowLabels(), (std::vector<std::string>{"3 X-Y", "X-Y", "3 3 X-Y"}));
        ASSERT_EQ(form.MSChart1.seriesCount(), 6);
        // Series 0 holds each point's third argument to point, here 1, 2 and 3.
        EXPECT_EQ(form.MSChart1.series()[0].values, (std::vector<double>{1, 2, 3}));
    }
}

TEST_F(ChartTabFixture, TheMarkerSizeIsSetOnceUntilAnEmptyRecalculation) {
    const auto two = std::vector<core::ChartData>{point("A", "1", 1), point("B", "2", 2)};
    // Two points make a line chart, so this first load sets both flags and a fixed marker size of
    // 90.
    load(two);
    EXPECT_TRUE(tab.ChartMarkersAutoSet);
    EXPECT_TRUE(tab.ChartMarkerSizeSet);
    for (int i = 1; i <= 6; ++i) {
        const form::ChartSeriesStyle& s = form.MSChart1.seriesStyle(i);
        EXPECT_TRUE(s.markerVisible);
        EXPECT_FALSE(s.markerAuto);
        EXPECT_EQ(s.markerSize, 90);
        EXPECT_EQ(s.markerStyle, form::automaticMarkerStyle(i));  // keeps the shape the automatic choice gave
    }
    // Later reloads leave the markers as they are.
    form.MSChart1.seriesStyle(2).markerSize = 45;
    // A size of 45 set by hand survives the reload because ChartMarkerSizeSet is already true.
    load(two);
    EXPECT_EQ(form.MSChart1.seriesStyle(2).markerSize, 45);
    // A bar chart hides the markers and leaves the size flag alone.
    load({point("A", "1", 1)});
    EXPECT_FALSE(form.MSChart1.seriesStyle(1).markerVisible);
    EXPECT_TRUE(tab.ChartMarkerSizeSet);
    // A recalculation that cascaded nothing clears the flag: the next line chart sets the size again.
    tab.setChartMarkerSizeSet(false);
    // Loading nothing gives a bar chart, so the flag stays false. The next two-point load then
    // writes 90 back over the 45.
    load({});
    EXPECT_FALSE(tab.ChartMarkerSizeSet);  // the empty chart is a bar chart
    load(two);
    EXPECT_TRUE(tab.ChartMarkerSizeSet);
    EXPECT_EQ(form.MSChart1.seriesStyle(2).markerSize, 90);
}

TEST_F(ChartTabFixture, TheFirstChartOfARunIsABarChartWhoseMarkerSizeWaitsForTheFirstLineChart) {
    // A single point makes a bar chart. The automatic flag is set, but the size flag waits and the
    // markers stay automatic.
    load({point("A", "1", 1)});
    EXPECT_TRUE(tab.ChartMarkersAutoSet);
    EXPECT_FALSE(tab.ChartMarkerSizeSet);
    EXPECT_TRUE(form.MSChart1.seriesStyle(1).markerAuto);
}

TEST_F(ChartTabFixture, ChartTypeListHoldsTwelveTypesNoneChosenAndAChoiceSetsTheType) {
    // Each entry reads "NN - name", where NN is the chart-type number. Some numbers are skipped,
    // so list index 10 is type 14 and index 11 is type 16. A list index of -1 means nothing is
    // chosen.
    tab.fillChartTypeList();
    const form::ComboBox& list = form.cboChartType;
    ASSERT_EQ(list.listCount(), 12);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.list(0), "00 - VtChChartType3dBar");
    EXPECT_EQ(list.list(3), "03 - VtChChartType2dLine");
    EXPECT_EQ(list.list(10), "14 - VtChChartType2dPie");
    EXPECT_EQ(list.list(11), "16 - VtChChartType2dXY");
    load({point("A", "1", 1), point("B", "2", 2)});
    // Choosing index 10 sets the chart to type 14, not 10.
    form.cboChartType.setListIndex(10);
    EXPECT_EQ(form.MSChart1.chartType, 14);
    load({point("A", "1", 1), point("B", "2", 2)});  // the next reload sets it back
    EXPECT_EQ(form.MSChart1.chartType, form::ChartType2dLine);
}

// Text left in the label-size box -> the size, the box's text and whether the chart was reloaded.
struct SizeCase {
    const char* text;
    char separator;
    int size;
    bool reloaded;
};

class LabelSizeBox : public ChartTabFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LabelSizeBox, OnlyAWholeSizeFrom1To15IsTaken) {
    const SizeCase& c = GetParam();
    const form::NumberLocale saved = form::numberLocale();
    // Only the decimal separator is set. The saved locale is restored before the checks, so later
    // tests run with it.
    form::setNumberLocale({c.separator});
    load({point("A", "1", 1), point("B", "2", 2)});
    int reloads = 0;
    // The init-capture keeps the chart's previous handler and still calls it, so counting a reload
    // does not stop the chart from updating.
    form.MSChart1.onDataUpdated = [&, inner = form.MSChart1.onDataUpdated] {
        ++reloads;
        inner();
    };
    form.txtChartLabelFontSize.setText(c.text);
    tab.txtChartLabelFontSize_LostFocus();
    form::setNumberLocale(saved);
    EXPECT_EQ(tab.ChartLabelFontSize, c.size);
    char digits[8];
    // The expected box text is the expected size written as a whole number.
    auto r = std::to_chars(digits, digits + sizeof digits, c.size);
    EXPECT_EQ(form.txtChartLabelFontSize.text(), std::string(digits, r.ptr));
    EXPECT_EQ(reloads, c.reloaded ? 1 : 0);
    if (c.reloaded) {
        EXPECT_EQ(form.MSChart1.labelFontSize, c.size);
    }
}

// "3,5" is read as 3.5 only under a comma separator. A number outside 1 to 15 ("16", "0", "99999")
// puts the box back to 8 and still reloads. Text that is not a number under the current separator
// ("abc", "", "3.5" with a comma) keeps 8 without reloading.
INSTANTIATE_TEST_SUITE_P(Texts, LabelSizeBox,
                         ::testing::Values(SizeCase{"12", '.', 12, true}, SizeCase{" 15 ", '.', 15, true},
                                           SizeCase{"2.5", '.', 2, true},  // halves to even
                                           SizeCase{"3,5", ',', 4, true},  // the user's separator
                                           SizeCase{"16", '.', 8, true}, SizeCase{"0", '.', 8, true},
                                           SizeCase{"99999", '.', 8, true},  // too large for a size
                                           SizeCase{"abc", '.', 8, false}, SizeCase{"", '.', 8, false},
                                           SizeCase{"3.5", ',', 8, false}));

TEST(ChartTabWithoutPoints, FileNewEmptiesTheChartHidesTheButtonAndKeepsTheMarkerFlag) {
    testing::ScriptedDialogs dialogs;
    form::MainForm form;
    // Here the points exist before the tab is built, and the fixture is not used.
    core::ChartData_Collection chartPoints = points({point("A", "1", 1), point("B", "2", 2)});
    ChartTab tab{form, dialogs, chartPoints};
    tab.attach();
    tab.applyStartUpSettings();
    tab.loadChartData();
    ASSERT_TRUE(form.btnWriteChartDataToExcel.visible());
    // Clearing the collection the tab was given and reloading is what a new file does. The button
    // hides and the categories go, but the marker flag set by the two-point line chart stays.
    chartPoints.Clear();
    tab.loadChartData();
    EXPECT_FALSE(form.btnWriteChartDataToExcel.visible());
    EXPECT_TRUE(form.MSChart1.rowLabels().empty());
    EXPECT_TRUE(tab.ChartMarkerSizeSet);
    // Releasing drops the helper, so ChartHelper reads null again until the next reload.
    tab.releaseChartHelper();
    EXPECT_EQ(tab.ChartHelper(), nullptr);
}

}  // namespace
}  // namespace vantrel::charts
