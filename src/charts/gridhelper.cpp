/*
 * Loads a parts-database table into a grid. When the table's first column is FormatTagField, the
 * grid is also formatted from rows the table holds: a marked row replaces the column headers,
 * another gives relative column widths, and a NrRowsToAllowField column gives each row's line
 * count. GridHelper owns the optional connection: loadFromDbTable queries, showTable fills and
 * formats, and each failure goes through fail, which reports it and returns StatusFailed. Spec
 * strings hold one number per column or row, each followed by SpecSeparator, and are written with
 * "." so they do not depend on the locale.
 */
#include "charts/gridhelper.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "charts/dbaccess.h"
#include "core/numbertext.h"
#include "devicelib/partsdatabase.h"
#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::charts {

namespace {

std::string trimBlanks(const std::string& s) {
    // Trims spaces only; a text of nothing but spaces gives an empty string.
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool beginsWith(const std::string& s, const char* prefix) {
    return std::string_view(s).starts_with(prefix);
}

// A separator at the end yields a final empty piece: "2", sep, "1", sep gives "2", "1", "". The
// apply steps rely on this.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

// A number of the table's format data: "." as separator whatever the user's locale (it is data). A cell
// stored as a number is shown with the user's separator, and is read back with it.
double formatNumber(const std::string& text) {
    const char shown = form::numberLocale().decimalSeparator;
    if (shown == '.') return core::parseNumber(text, '.');
    // "." is tried first; only a type mismatch falls back to the user's separator, so "1,5" reads
    // as 1.5 under a comma locale. Other errors, such as overflow, propagate.
    try {
        return core::parseNumber(text, '.');
    } catch (const form::RuntimeError& e) {
        if (e.number() != form::errTypeMismatch) throw;
        return core::parseNumber(text, shown);
    }
}

// value x factor as whole twips, halves to even; error 6 beyond the grid's range.
form::Twips scaledTwips(double value, double factor) {
    const double v = std::nearbyint(value * factor);
    // The negated range test also rejects NaN.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw form::RuntimeError(form::errOverflow, "Overflow");
    return static_cast<form::Twips>(v);
}

std::string textOf(const devicelib::DbValue& v) {
    if (v.isText()) return v.toText();
    if (v.isInteger()) {
        char digits[24];
        // Integers print as plain digits; doubles go through formatGeneral.
        auto r = std::to_chars(digits, digits + sizeof digits, v.toInt());
        return std::string(digits, r.ptr);
    }
    return core::formatGeneral(v.toDouble());
}

}  // namespace

// ---- formatting steps ----

namespace gridformat {

int findRowByFirstColText(const form::Grid& grid, const std::string& marker) {
    if (grid.cols() < 1) return -1;
    // Returns the first row whose column-0 text equals the marker exactly.
    for (int r = 0; r < grid.rows(); ++r)
        if (grid.textMatrix(r, 0) == marker) return r;
    return -1;
}

void applyColHeaderRow(form::Grid& grid, int r) {
    if (r < 0) return;
    // Format-data columns keep their names, so getColWidthSpec can still recognise and skip them.
    for (int c = 0; c < grid.cols(); ++c)
        if (!GridHelper::isFormatDataField(grid.textMatrix(0, c)))
            grid.setTextMatrix(0, c, grid.textMatrix(r, c));
}

std::string getColWidthSpec(const form::Grid& grid, int r) {
    std::string spec;
    // Column 0 is skipped because applyColWidthSpec gives it width 0. Without a width row, or for
    // a blank cell, the weight is 1: cells "2", "" and "1" give the spec "2", sep, "1", sep, "1",
    // sep.
    for (int c = 1; c < grid.cols(); ++c) {
        if (beginsWith(grid.textMatrix(0, c), FormatDataPrefix)) continue;
        std::string w = r < 0 ? "1" : trimBlanks(grid.textMatrix(r, c));
        if (w.empty()) w = "1";
        spec += core::formatGeneral(formatNumber(w), '.') + SpecSeparator;
    }
    return spec;
}

void applyColWidthSpec(form::Grid& grid, const std::string& spec) {
    const std::vector<std::string> pieces = split(spec, SpecSeparator);
    double total = 0;
    // The last piece is the empty one after the final separator, so it is not summed.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        const std::string t = trimBlanks(pieces[i]);
        if (!t.empty()) total += formatNumber(t);
    }
    if (total == 0) throw form::RuntimeError(form::errDivisionByZero, "Division by zero");
    // Twips per weight unit, truncated: a grid 9000 wide with weights 2, 1 and 1 gives a factor of
    // 2250 and widths of 4500, 2250 and 2250.
    const double factor = std::trunc(grid.width() / total);
    if (grid.cols() > 0) grid.setColWidth(0, 0);
    for (int c = 1; c < grid.cols(); ++c) {
        // Pieces are matched to columns by position c - 1; a grid with more columns than that
        // gives error 9.
        if (static_cast<std::size_t>(c - 1) >= pieces.size())
            throw form::RuntimeError(form::errSubscriptOutOfRange, "Subscript out of range");
        const std::string t = trimBlanks(pieces[static_cast<std::size_t>(c - 1)]);
        // A blank piece, such as the trailing empty one, leaves that column's width as it is.
        if (!t.empty()) grid.setColWidth(c, scaledTwips(formatNumber(t), factor));
    }
    grid.setVerticalScrollBarOnly(true);
}

std::string getRowHeightSpec(const form::Grid& grid) {
    int col = -1;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.textMatrix(0, c) == NrRowsToAllowField) col = c;
    std::string spec;
    for (int r = 1; r < grid.rows(); ++r) {
        // Rows whose column-0 text begins with SpecSeparator get no piece.
        if (grid.cols() > 0 && beginsWith(grid.textMatrix(r, 0), SpecSeparator)) continue;
        std::string lines = col > -1 ? trimBlanks(grid.textMatrix(r, col)) : std::string();
        // With no such column, or a blank cell, the row gets one line.
        if (lines.empty()) lines = "1";
        spec += core::formatGeneral(formatNumber(lines), '.') + SpecSeparator;
    }
    return spec;
}

void applyRowHeightSpec(form::Grid& grid, const std::string& spec) {
    if (grid.rows() > 0) grid.setRowHeight(0, HeaderRowHeight);
    const std::vector<std::string> pieces = split(spec, SpecSeparator);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (pieces[k].empty()) continue;
        // Piece k sets row k + 1 to its line count times LineHeight: "2" gives a row two lines
        // high.
        grid.setRowHeight(static_cast<int>(k) + 1, scaledTwips(formatNumber(pieces[k]), LineHeight));
    }
}

void removeLastColumn(form::Grid& grid) {
    grid.setSize(grid.rows(), grid.cols() - 1);
}

void alignHeaderRow(form::Grid& grid, form::Alignment a) {
    if (grid.rows() < 1) return;
    for (int c = 0; c < grid.cols(); ++c) grid.setCellAlignment(0, c, a);
}

void alignDataCells(form::Grid& grid, form::Alignment a) {
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c) grid.setCellAlignment(r, c, a);
}

void boldColumn(form::Grid& grid, int c) {
    for (int r = 0; r < grid.rows(); ++r) grid.setCellBold(r, c, true);
}

void boldRow(form::Grid& grid, int r) {
    for (int c = 0; c < grid.cols(); ++c) grid.setCellBold(r, c, true);
}

void boldAllColumns(form::Grid& grid) {
    for (int c = 0; c < grid.cols(); ++c) boldColumn(grid, c);
}

}  // namespace gridformat

// ---- GridHelper ----

GridHelper::GridHelper(form::Dialogs& dialogs) : dialogs_(dialogs) {
    errors_.Init();
}

GridHelper::~GridHelper() {
    // Closes the connection so it does not outlive the helper.
    CloseDbConnection();
}

bool GridHelper::isFormatDataField(const std::string& name) {
    return beginsWith(name, FormatDataPrefix);
}

std::int16_t GridHelper::ConnectToDb(const std::string& in_sDbConnStr,
                                     const std::string& in_sPathToSystem1Mdw) {
    errors_.Init();
    // Any previous connection is dropped first, so a failed open leaves none.
    CloseDbConnection();
    (void)in_sPathToSystem1Mdw;
    return devicelib::runReported(errors_, &dialogs_, "GridHelper.ConnectToDb", [&] {
        connection_.emplace(devicelib::openPartsConnection(in_sDbConnStr));
    });
}

void GridHelper::CloseDbConnection() {
    connection_.reset();
}

std::int16_t GridHelper::fail(form::Grid& grid, const std::string& place, const std::string& tableName,
                              std::exception_ptr failure) {
    try {
        grid.setRedraw(true);
    } catch (...) {
    }
    // Redraw is switched back on first, so the grid is drawn again after a fill that failed
    // midway; an error there is ignored so that the report still happens.
    const devicelib::FailureInfo f = describeDbFailure(failure);
    std::string message;
    // A missing table gets a message naming it; code 30015 gets a hint that the table may be
    // empty.
    if (f.code == errTableNotFound)
        message = "Selection table could not be found in the database :\n\n'" + tableName + "'";
    else if (f.code == 30015)
        message = devicelib::formatErrorMessage(f.code, f.description) +
                  " : The database table may have no data rows.";
    else
        message = devicelib::formatErrorMessage(f.code, f.description);
    errors_.SetDetails(-1, place, message);
    // The message is also kept in msMessage_.
    msMessage_ = message;
    devicelib::showRecordedFailure(errors_, dialogs_);
    return devicelib::StatusFailed;
}

std::int16_t GridHelper::loadGridFromRecordset(form::Grid& grid, const devicelib::ResultSet& rs) {
    try {
        const int fields = static_cast<int>(rs.columns().size());
        const int records = static_cast<int>(rs.size());
        // A table never inherits the widths, heights and cell formats of the table shown before it.
        grid.setSize(0, 0);
        grid.setSize(records + 1, fields);
        // The header row is fixed only when there is a data row below it.
        if (grid.rows() >= 2) grid.fixedRows = 1;
        if (grid.cols() >= 2) grid.fixedCols = 0;
        for (int i = 0; i < fields; ++i) {
            const std::string& name = rs.columns()[static_cast<std::size_t>(i)];
            // Format-data columns are hidden with width 0 but stay in the grid.
            if (isFormatDataField(name)) grid.setColWidth(i, 0);
            grid.setTextMatrix(0, i, name);
        }
        for (int r = 0; r < records; ++r)
            for (int j = 0; j < fields; ++j) {
                // Each cell is cleared first; a null value stays empty and keeps its default
                // alignment.
                grid.setTextMatrix(r + 1, j, "");
                const devicelib::DbValue& v =
                    rs.value(static_cast<std::size_t>(r), static_cast<std::size_t>(j));
                if (v.isNull()) continue;
                grid.setTextMatrix(r + 1, j, textOf(v));
                grid.setCellAlignment(r + 1, j, form::Alignment::Left);
            }
        return devicelib::StatusOk;
    } catch (...) {
        return fail(grid, "GridHelper.loadGridFromRecordset", "", std::current_exception());
    }
}

std::int16_t GridHelper::loadFromDbTable(const std::string& in_sTableName, form::Grid& grid) {
    devicelib::ResultSet rs;
    try {
        // Without an open connection, error 21 is reported through fail like any query failure.
        if (!connection_) throw devicelib::DbError(21, "The connection to the parts database is not open.");
        // The table name goes through quoteIdentifier, not straight into the statement.
        rs = connection_->query("SELECT * FROM " + devicelib::quoteIdentifier(in_sTableName));
    } catch (...) {
        return fail(grid, "GridHelper.loadFromDbTable", in_sTableName, std::current_exception());
    }
    return showTable(in_sTableName, rs, grid);
}

std::int16_t GridHelper::showTable(const std::string& in_sTableName, const devicelib::ResultSet& rs,
                                   form::Grid& grid) {
    using namespace gridformat;
    try {
        const bool formatted = !rs.columns().empty() && rs.columns().front() == FormatTagField;
        // A table without the tag is still shown, after a warning, but is left unformatted.
        if (!formatted)
            dialogs_.msgBox(
                "Warning. Table '" + in_sTableName + "' is missing field '" + FormatTagField + "'",
                form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
        grid.setRedraw(false);
        grid.setWordWrap(true);
        // Its status is ignored: it reports its own failure, and formatting goes on over whatever
        // was filled.
        loadGridFromRecordset(grid, rs);
        grid.setRedraw(false);  // a failed fill switched it back on
        alignHeaderRow(grid, form::Alignment::Center);
        boldAllColumns(grid);
        if (formatted) {
            // The header row is applied and removed before the width row is looked for, so
            // getColWidthSpec reads the new header names.
            int r = findRowByFirstColText(grid, ColHeaderMarker);
            if (r > -1) {
                applyColHeaderRow(grid, r);
                grid.removeItem(r);
                boldRow(grid, 0);
            }
            r = findRowByFirstColText(grid, ColWidthMarker);
            const std::string widths = getColWidthSpec(grid, r);
            // The width row is removed before the height spec is built, so it takes no height
            // piece.
            if (r > -1) grid.removeItem(r);
            // Applied even without a width row; every visible column then gets weight 1 and an
            // equal share of the width.
            applyColWidthSpec(grid, widths);
            const std::string heights = getRowHeightSpec(grid);
            // The spec is empty when the grid has only its header row.
            if (!heights.empty()) applyRowHeightSpec(grid, heights);
            removeLastColumn(grid);
            alignDataCells(grid, form::Alignment::Center);
        }
        grid.setRedraw(true);
        return devicelib::StatusOk;
    } catch (...) {
        // Any formatting error is reported with the table name.
        return fail(grid, "GridHelper.loadFromDbTable", in_sTableName, std::current_exception());
    }
}

}  // namespace vantrel::charts
