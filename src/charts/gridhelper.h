#pragma once
// Reads one selection table of the parts database through a connection of its own and shows it in a grid,
// laid out by the table's format data: FORMATDATA_ columns (hidden), the column-header and column-width
// marker rows (taken out) and the line count of each row.
#include <cstdint>
#include <optional>
#include <string>

#include "devicelib/database.h"
#include "devicelib/errorhelper.h"
#include "form/controls.h"
#include "form/dialogs.h"

namespace vantrel::charts {

// First column of a formatted table; prefix of every format column; the optional line-count column.
inline constexpr const char* FormatTagField = "FORMATDATA_FormatTag";
inline constexpr const char* FormatDataPrefix = "FORMATDATA_";
inline constexpr const char* NrRowsToAllowField = "FORMATDATA_NrRowsToAllow";
// First-column texts of the marker rows; the separator of the width and line-count lists.
inline constexpr const char* ColHeaderMarker = "|#|COLHEADER|#|";
inline constexpr const char* ColWidthMarker = "|#|COLWIDTH|#|";
inline constexpr const char* SpecSeparator = "|#|";

// Heights (twips): the header row, and one text line of a data row.
inline constexpr form::Twips HeaderRowHeight = 700;
inline constexpr form::Twips LineHeight = 270;

class GridHelper {
public:
    explicit GridHelper(form::Dialogs& dialogs);
    ~GridHelper();
    GridHelper(const GridHelper&) = delete;
    GridHelper& operator=(const GridHelper&) = delete;

    // Opens the object's own connection to the parts database: 1, or -1 after the standard error box
    // ("GridHelper.ConnectToDb"). The workgroup path has no meaning for SQLite and is not used.
    std::int16_t ConnectToDb(const std::string& in_sDbConnStr, const std::string& in_sPathToSystem1Mdw);
    // Closes the connection, if any.
    void CloseDbConnection();

    // Fills the grid from a read table: a header row of field names and one row per record; format
    // columns get width 0. 1, or -1 after the standard error box ("GridHelper.loadGridFromRecordset").
    std::int16_t loadGridFromRecordset(form::Grid& io_oFlexGrid, const devicelib::ResultSet& io_oRs);
    // Reads the whole table (its name quoted as an identifier) and shows it formatted. 1, or -1 after a
    // report ("GridHelper.loadFromDbTable"); a table without a format tag is shown after a warning.
    std::int16_t loadFromDbTable(const std::string& in_sTableName, form::Grid& io_oFlexGrid);

    // The formatting part of loadFromDbTable, on a table already read: the same result and reports.
    std::int16_t showTable(const std::string& in_sTableName, const devicelib::ResultSet& rs,
                           form::Grid& io_oFlexGrid);

    // The last recorded failure.
    const devicelib::ErrorHelper& errors() const { return errors_; }

    // True when the name begins with "FORMATDATA_" (case-sensitive).
    static bool isFormatDataField(const std::string& name);

private:
    std::int16_t fail(form::Grid& grid, const std::string& place, const std::string& tableName,
                      std::exception_ptr failure);

    form::Dialogs& dialogs_;
    devicelib::ErrorHelper errors_;
    std::optional<devicelib::Database> connection_;
    std::string msMessage_;
};

// The formatting steps, on any grid (public for their tests).
namespace gridformat {
// First row (from 0) whose column-0 text equals marker; -1 when none.
int findRowByFirstColText(const form::Grid& grid, const std::string& marker);
// Row 0 of every non-format column takes the text of row r; nothing for r < 0.
void applyColHeaderRow(form::Grid& grid, int r);
// Relative widths of the display columns from column 1 on, "w|#|" each ("1" for an empty cell or r < 0).
// RuntimeError 13 for a width that is not a number.
std::string getColWidthSpec(const form::Grid& grid, int r);
// Column 0 width 0; piece k of the spec sets column k + 1 to width x (grid width / total, cut to a whole
// number); vertical scroll bar only. Error 11 when the widths add up to 0, 9 when the list is too short.
void applyColWidthSpec(form::Grid& grid, const std::string& spec);
// Line counts of the data rows (rows whose first text does not begin with "|#|"), "n|#|" each.
std::string getRowHeightSpec(const form::Grid& grid);
// Header row 700 twips; row k + 1 = piece k x 270 twips.
void applyRowHeightSpec(form::Grid& grid, const std::string& spec);
void removeLastColumn(form::Grid& grid);
void alignHeaderRow(form::Grid& grid, form::Alignment a);
void alignDataCells(form::Grid& grid, form::Alignment a);
void boldColumn(form::Grid& grid, int c);
void boldRow(form::Grid& grid, int r);
void boldAllColumns(form::Grid& grid);
}  // namespace gridformat

}  // namespace vantrel::charts
