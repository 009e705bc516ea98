#pragma once
// The chart service object of the main window: builds the chart's in-memory record set from the chart
// points and performs the two exports (a spreadsheet workbook, the table "_ChartData" of the parts database).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "charts/fileopener.h"
#include "charts/recordset.h"
#include "core/chartpoints.h"
#include "devicelib/database.h"
#include "devicelib/errorhelper.h"
#include "form/dialogs.h"

namespace vantrel::charts {

// Where the spreadsheet export writes its workbook and how it opens it.
struct SpreadsheetTarget {
    std::string folder;            // the user data folder
    FileOpener* opener = nullptr;  // none: every export reports that no application could be started
};

class MsChartHelper {
public:
    MsChartHelper(form::Dialogs& dialogs, SpreadsheetTarget target = {});
    ~MsChartHelper();
    MsChartHelper(const MsChartHelper&) = delete;
    MsChartHelper& operator=(const MsChartHelper&) = delete;

    // The chart record set: column "Legend" (text, 40) then one Double column per point; six rows.
    // None before the first load.
    Recordset* mRsChartData() const { return rs_.get(); }
    void setRsChartData(std::unique_ptr<Recordset> rs);

    // Rebuilds the record set from the points: 1, or -1 after the standard error box
    // ("MsChartHelper.LoadChartData_IntoInMemoryRs"), the partly built record set then kept.
    std::int16_t LoadChartData_IntoInMemoryRs(const core::ChartData_Collection& in_ChartData_Collection);

    // Writes the points to a new workbook ChartData<k>.xlsx in the target folder and opens it: 1, or -1
    // after a report (a failed opening names the missing spreadsheet application).
    std::int16_t WriteChartData_ToExcel(const core::ChartData_Collection& in_ChartData_Collection);
    // The path of the last workbook written ("" before any).
    const std::string& lastWorkbookPath() const { return lastWorkbook_; }

    // Replaces the table "_ChartData" of the parts database with the points: 1, or -1 after a report.
    std::int16_t WriteChartData_ToDatabase(const std::string& in_sDbConnStr,
                                           const std::string& in_sPathToSystem1Mdw,
                                           const core::ChartData_Collection& in_ChartData_Collection);

    // The last recorded failure: number (16-bit), place and message.
    std::int16_t ErrorNum() const;
    const std::string& ErrorFn() const { return errors_.msErrorFn; }
    const std::string& ErrorMsg() const { return errors_.msErrorMsg; }

    // Name of the export table in transmit and in receive mode (both "_ChartData").
    static std::string getDbTableName_tx() { return "_ChartData"; }
    static std::string getDbTableName_rx() { return "_ChartData"; }

    // Column names of the stage columns of the last load, entries 1..n (0 and n + 1 stay empty).
    const std::vector<std::string>& SeriesNames() const { return seriesNames_; }

private:
    std::int16_t ConnectToDb(const std::string& in_sDbConnStr, const std::string& in_sPathToSystem1Mdw);
    void CloseDbConnection();
    std::string getUniqueSeriesName(int k, const core::ChartData_Collection& points) const;

    form::Dialogs& dialogs_;
    SpreadsheetTarget target_;
    devicelib::ErrorHelper errors_;
    std::unique_ptr<Recordset> rs_;
    std::optional<devicelib::Database> connection_;
    std::string msMessage_;
    std::vector<std::string> seriesNames_;
    std::string lastWorkbook_;
};

}  // namespace vantrel::charts
