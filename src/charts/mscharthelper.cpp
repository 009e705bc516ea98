/*
 * Builds the chart's in-memory record set from the chart points and writes the same values either
 * to a new workbook or to a table of the parts database. Loading names one Double column per point
 * through getUniqueSeriesName, which checks each candidate against the seriesNames_ entries filled
 * so far. It then adds six rows, one per quantity label. Each step records any failure in errors_,
 * shows it and returns StatusFailed; otherwise it returns StatusOk.
 */
#include "charts/mscharthelper.h"

#include "charts/chartworkbook.h"
#include "charts/dbaccess.h"
#include "core/numbertext.h"
#include "devicelib/partsdatabase.h"
#include "form/runtimeerror.h"

namespace vantrel::charts {

namespace {

// Only spaces are trimmed, not tabs: "  Amp-2 " gives "Amp-2", and a text of spaces only gives "".
std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The failure that reached a handler, recorded under place with the given message and shown.
std::int16_t reportWithMessage(devicelib::ErrorHelper& errors, form::Dialogs& dialogs,
                               const std::string& place, const std::string& message) {
    errors.SetDetails(-1, place, message);
    devicelib::showRecordedFailure(errors, dialogs);
    return devicelib::StatusFailed;
}

}  // namespace

MsChartHelper::MsChartHelper(form::Dialogs& dialogs, SpreadsheetTarget target)
    : dialogs_(dialogs), target_(std::move(target)) {
    errors_.Init();
}

MsChartHelper::~MsChartHelper() {
    // Closes only an open record set, because close() on a closed one throws 3704. A destructor
    // must not let an exception escape, so any exception is dropped here.
    if (rs_ && rs_->state() == RecordsetState::Open) {
        try {
            rs_->close();
        } catch (...) {
        }
    }
    rs_.reset();
    seriesNames_.clear();
    CloseDbConnection();
}

void MsChartHelper::setRsChartData(std::unique_ptr<Recordset> rs) {
    rs_ = std::move(rs);
}

std::int16_t MsChartHelper::ErrorNum() const {
    const double v = errors_.mnErrorNum;
    // A number outside the 16-bit range reads as 0; for example, 70000 gives 0.
    return v >= -32768 && v <= 32767 ? static_cast<std::int16_t>(v) : std::int16_t{0};
}

std::string MsChartHelper::getUniqueSeriesName(int k, const core::ChartData_Collection& points) const {
    const core::ChartData& p = points.Item(k);
    // Joins the part type and part number with "-": type "Amp" and number "2" give "Amp-2".
    std::string name = trimBlanks(p.msPartType + "-" + p.msPartNr);
    // A pass renames on every entry it meets, but a renamed name may equal an entry already passed (a type
    // named "3 Amp" beside two "Amp" stages), and a column of that name cannot be appended: the passes repeat
    // until the name meets no entry. Each renaming makes the name longer, so this ends.
    for (bool renamed = true; renamed;) {
        renamed = false;
        // Entry 0 and the entries not yet filled are empty, and a name always holds the "-", so
        // only the names of earlier points can match. For example, at k = 3 with entry 1 equal to
        // "Amp-2", the name "Amp-2" becomes "3 Amp-2".
        for (std::size_t i = 1; i < seriesNames_.size(); ++i) {
            if (name == seriesNames_[i]) {
                name = core::formatWhole(k) + " " + name;
                renamed = true;
            }
        }
    }
    return name;
}

std::int16_t MsChartHelper::LoadChartData_IntoInMemoryRs(const core::ChartData_Collection& points) {
    return devicelib::runReported(errors_, &dialogs_, "MsChartHelper.LoadChartData_IntoInMemoryRs", [&] {
        const int n = points.Count();
        if (rs_) {
            if (rs_->state() == RecordsetState::Open) rs_->close();
            rs_.reset();
        }
        // Makes n + 2 empty entries; entries 0 and n + 1 stay empty, and entries 1..n receive the
        // column names in point order below.
        seriesNames_.assign(static_cast<std::size_t>(n) + 2, std::string());
        rs_ = std::make_unique<Recordset>();
        rs_->appendField({"Legend", FieldType::VarChar, 40, true});
        for (int k = 1; k <= n; ++k) {
            std::string name = getUniqueSeriesName(k, points);
            rs_->appendField({name, FieldType::Double, 0, true});
            seriesNames_[static_cast<std::size_t>(k)] = std::move(name);
        }
        // The record set is opened only after every field is appended, because appendField throws
        // 3705 on an open record set.
        rs_->open();
        // Row j holds label j and, in each point's column, chartQuantity of that point for
        // quantity j.
        for (int j = 0; j < 6; ++j) {
            rs_->addNew();
            rs_->setValue("Legend", std::string(ChartQuantityLabels[static_cast<std::size_t>(j)]));
            for (int k = 1; k <= n; ++k)
                rs_->setValue(seriesNames_[static_cast<std::size_t>(k)], chartQuantity(points.Item(k), j));
            rs_->update();
        }
        return devicelib::StatusOk;
    });
}

std::int16_t MsChartHelper::WriteChartData_ToExcel(const core::ChartData_Collection& points) {
    const std::string place = "MsChartHelper.WriteChartData_ToExcel";
    std::string path;
    const std::int16_t written = devicelib::runReported(errors_, &dialogs_, place, [&] {
        // The path is chosen before writing and kept outside the lambda for the opener.
        // lastWorkbook_ changes only when writeChartWorkbook returns.
        path = nextChartWorkbookPath(target_.folder);
        writeChartWorkbook(path, points);
        lastWorkbook_ = path;
    });
    if (written != devicelib::StatusOk) return written;

    std::string whyNot = "No application is set up to open spreadsheet files.";
    if (target_.opener && target_.opener->openDocument(path, whyNot)) return devicelib::StatusOk;
    // The workbook stays in the folder; only the application to show it is missing, and the user is told
    // where the workbook is and what would open it.
    errors_.SetDetails(-1, place,
                       "Failed to launch the spreadsheet application.\n" +
                           devicelib::formatErrorMessage(429, whyNot));
    // Built from the message just recorded, so the box shows both the launch failure and the place
    // where the workbook was saved.
    msMessage_ = errors_.msErrorMsg + "\n\n" + "The chart data was saved in the workbook " + path + ".\n" +
                 "No application for .xlsx files is installed to open it: install one for this option to "
                 "show the workbook (LibreOffice Calc, for one, opens it).";
    // Shown directly rather than through showRecordedFailure, so the box carries the extra text;
    // errors_ still holds the failure for ErrorNum and ErrorMsg.
    dialogs_.msgBox(msMessage_, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Exclamation, "");
    return devicelib::StatusFailed;
}

std::int16_t MsChartHelper::ConnectToDb(const std::string& in_sDbConnStr,
                                        const std::string& in_sPathToSystem1Mdw) {
    // Clears the last failure, then drops any earlier connection, so a failed open leaves no
    // connection behind.
    errors_.Init();
    CloseDbConnection();
    // SQLite has no workgroup file: the second setting has nothing to apply to.
    (void)in_sPathToSystem1Mdw;
    return devicelib::runReported(errors_, &dialogs_, "MsChartHelper.ConnectToDb", [&] {
        connection_.emplace(devicelib::openPartsConnection(in_sDbConnStr));
    });
}

void MsChartHelper::CloseDbConnection() {
    connection_.reset();
}

std::int16_t MsChartHelper::WriteChartData_ToDatabase(const std::string& in_sDbConnStr,
                                                      const std::string& in_sPathToSystem1Mdw,
                                                      const core::ChartData_Collection& points) {
    const std::string place = "MsChartHelper.WriteChartData_ToDatabase";
    // The result is not used here. A failed connect has already shown its own box and left
    // connection_ empty, so the first db() call throws error 21 into the outer handler.
    ConnectToDb(in_sDbConnStr, in_sPathToSystem1Mdw);
    const int n = points.Count();
    const std::string table = devicelib::quoteIdentifier(getDbTableName_tx());
    try {
        auto db = [&]() -> devicelib::Database& {
            if (!connection_)
                throw devicelib::DbError(21, "The connection to the parts database is not open.");
            return *connection_;
        };
        try {
            // Only a table-not-found failure is ignored, which lets a first export succeed; any
            // other drop failure reaches the outer handler.
            db().execute("DROP TABLE " + table);
        } catch (...) {
            if (describeDbFailure(std::current_exception()).code != errTableNotFound) throw;
        }
        // For n = 2 the columns are Legend, Stage1 and Stage2 (names quoted), and places is "?, ?,
        // ?", one placeholder per column.
        std::string columns = "Legend VARCHAR(40) NULL";
        std::string places = "?";
        for (int k = 1; k <= n; ++k) {
            columns += ", " + devicelib::quoteIdentifier("Stage" + core::formatWhole(k)) + " DOUBLE NULL";
            places += ", ?";
        }
        db().execute("CREATE TABLE " + table + " (" + columns + ")");
        for (int j = 0; j < 6; ++j) {
            // The parameters follow the column order: the label first, then one value per point.
            devicelib::DbParams params{std::string(ChartQuantityLabels[static_cast<std::size_t>(j)])};
            for (int k = 1; k <= n; ++k) params.emplace_back(chartQuantity(points.Item(k), j));
            try {
                db().execute("INSERT INTO " + table + " VALUES (" + places + ")", params);
            } catch (...) {
                const devicelib::FailureInfo f = describeDbFailure(std::current_exception());
                // An insert failure returns at once with its own "Chart Data is invalid." prefix,
                // so the outer handler does not run.
                return reportWithMessage(
                    errors_, dialogs_, place,
                    "Chart Data is invalid.\n\n" + devicelib::formatErrorMessage(f.code, f.description));
            }
        }
    } catch (...) {
        const devicelib::FailureInfo f = describeDbFailure(std::current_exception());
        return reportWithMessage(errors_, dialogs_, place,
                                 devicelib::formatErrorMessage(f.code, f.description));
    }
    CloseDbConnection();
    return devicelib::StatusOk;
}

}  // namespace vantrel::charts
