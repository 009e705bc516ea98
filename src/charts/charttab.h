#pragma once
// The chart tab: reloads the chart from the chart points after every recalculation, gives the series their
// colours and markers, holds the chart's start-up settings and the handlers of the tab's buttons and boxes.
#include <cstdint>
#include <memory>
#include <string>

#include "charts/fileopener.h"
#include "charts/mscharthelper.h"
#include "core/chartpoints.h"
#include "core/chartservices.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::charts {

// Texts of the chart-type list after the two-digit type number, by type number.
struct ChartTypeEntry {
    int number;
    const char* text;
};
inline constexpr ChartTypeEntry ChartTypeEntries[] = {
    {0, " - VtChChartType3dBar"},         {1, " - VtChChartType2dBar"},  {2, " - VtChChartType3dLine"},
    {3, " - VtChChartType2dLine"},        {4, " - VtChChartType3dArea"}, {5, " - VtChChartType2dArea"},
    {6, " - VtChChartType3dStep"},        {7, " - VtChChartType2dStep"}, {8, " - VtChChartType3dCombination"},
    {9, " - VtChChartType2dCombination"}, {14, " - VtChChartType2dPie"}, {16, " - VtChChartType2dXY"}};

// Pen colours of series 1 to 6 (0x00BBGGRR): red, green, blue, orange, purple, teal.
inline constexpr form::Color ChartSeriesColors[6] = {0x0000FF, 0x00C800, 0xFF0000,
                                                     0x007DFF, 0xC80096, 0x969600};

// Line marker size after the first line chart: 6 pixels, in twips.
inline constexpr form::Twips ChartLineMarkerSize = 6 * 15;

class ChartTab : public core::ChartServices {
public:
    ChartTab(form::MainForm& form, form::Dialogs& dialogs, core::ChartData_Collection& chartPoints);
    ~ChartTab() override;

    // Connection settings of the parts database (table export) and where spreadsheets go; set at start-up.
    std::string ConnectionString;
    std::string SystemDatabasePath;
    SpreadsheetTarget spreadsheet;

    // Font size of the X-axis labels (points); 8 from start-up on.
    std::int16_t ChartLabelFontSize = 8;
    // The chart's one-time marker settings already made.
    bool ChartMarkersAutoSet = false;
    bool ChartMarkerSizeSet = false;

    // Wires the handlers of the tab's controls and of the chart's two notifications.
    void attach();
    // Start-up: label size 8 (and its box), both marker flags false, the chart as a legend-showing line
    // chart without data over a light grey plot.
    void applyStartUpSettings();
    // Start-up's last step: the chart-type list filled with its twelve entries, none selected.
    void fillChartTypeList();

    // Rebuilds the chart record set from the chart points and, when that succeeds, binds the chart to it
    // and shows the spreadsheet button only while there is at least one point.
    void loadChartData();

    // core::ChartServices.
    void setChartMarkerSizeSet(bool value) override { ChartMarkerSizeSet = value; }

    // The chart's notifications: series colours and marker visibility; the line marker size, once.
    void MSChart1_applySeriesStyles();
    void MSChart1_applyLineMarkerSize();

    void btnWriteChartDataToExcel_Click();
    void btnWriteChartDataToDB_Click();
    void cboChartType_Click();
    void txtChartLabelFontSize_LostFocus();

    // The chart service object; nullptr until the first reload or export.
    MsChartHelper* ChartHelper() const { return chartHelper_.get(); }
    // Shutdown: releases the chart service object (and with it the chart record set).
    void releaseChartHelper() { chartHelper_.reset(); }

private:
    MsChartHelper& helper();
    void bindChartToRecordset(form::Chart& chart);

    form::MainForm& form_;
    form::Dialogs& dialogs_;
    core::ChartData_Collection& ChartPoints;
    std::unique_ptr<MsChartHelper> chartHelper_;
};

}  // namespace vantrel::charts
