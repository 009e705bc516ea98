#include "charts/chartworkbook.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/numbertext.h"
#include "form/runtimeerror.h"
#include "form/utf8.h"
#include "form/wholefile.h"

namespace vantrel::charts {

namespace {

// The writer's error as a run-time error: its number offset into the application range, its text.
[[noreturn]] void throwWriter(lxw_error e, const std::string& what) {
    throw form::RuntimeError(1000 + static_cast<int>(e), what + ": " + lxw_strerror(e));
}

void check(lxw_error e, const char* what) {
    if (e != LXW_NO_ERROR) throwWriter(e, what);
}

struct WorkbookCloser {
    void operator()(lxw_workbook* wb) const {
        if (wb) workbook_close(wb);
    }
};

// The writer prints numbers with the C library, which follows the numeric locale (the Qt program takes the
// user's): a decimal comma would corrupt the workbook's XML. The calling thread writes with "C" numbers.
class CNumbersInThisThread {
public:
    CNumbersInThisThread() {
        locale_t base = duplocale(uselocale(static_cast<locale_t>(0)));
        if (!base) return;
        c_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (!c_) {
            freelocale(base);
            return;
        }
        previous_ = uselocale(c_);
    }
    ~CNumbersInThisThread() {
        if (!c_) return;
        uselocale(previous_);
        freelocale(c_);
    }
    CNumbersInThisThread(const CNumbersInThisThread&) = delete;
    CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(0);
    locale_t previous_ = static_cast<locale_t>(0);
};

constexpr int LastFormattedColumn = 25;  // Z
constexpr int LastBoldRow = 9;           // A10

}  // namespace

double chartQuantity(const core::ChartData& p, int j) {
    switch (j) {
        case 0:
            return p.mdPRMS_dBm;
        case 1:
            return p.mdPPEAK_dBm;
        case 2:
            return p.mdIP3_dBm;
        case 3:
            return p.mdP1dB_dBm;
        case 4:
            return p.mdIMD_dBc;
        case 5:
            return p.mdNoise_dBm;
        default:
            throw form::RuntimeError(form::errSubscriptOutOfRange, "Subscript out of range");
    }
}

std::string chartColumnHeader(int k, const core::ChartData& p) {
    return core::formatWhole(k) + " " + p.msPartType + " - " + p.msPartNr;
}

namespace {

void writeWorkbookFile(const std::string& file, const std::string& path, const core::ChartData_Collection& points) {
    const int n = points.Count();
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new(file.c_str()));
    if (!wb) throw form::RuntimeError(form::errPathNotFound, "The workbook cannot be created: " + path);
    lxw_worksheet* ws = workbook_add_worksheet(wb.get(), nullptr);
    lxw_format* bold = workbook_add_format(wb.get());
    if (!ws || !bold) throw form::RuntimeError(7, "Out of memory");
    format_set_bold(bold);

    const int lastCol = std::max(n, LastFormattedColumn);
    std::vector<int> widths(static_cast<std::size_t>(lastCol) + 1, 0);  // characters per column
    auto fit = [&](int col, const std::string& text) {
        int& w = widths[static_cast<std::size_t>(col)];
        w = std::max(w, form::utf8::length(text));
    };
    auto isBold = [](int row, int col) {
        return (row == 0 && col <= LastFormattedColumn) || (col == 0 && row <= LastBoldRow);
    };
    auto text = [&](int row, int col, const std::string& s) {
        lxw_format* f = isBold(row, col) ? bold : nullptr;
        if (s.empty()) {
            if (f)
                check(worksheet_write_blank(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), f),
                      "cell");
        } else {
            check(worksheet_write_string(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                                         s.c_str(), f),
                  "cell");
        }
        fit(col, s);
    };
    auto number = [&](int row, int col, double v) {
        lxw_format* f = isBold(row, col) ? bold : nullptr;
        if (!std::isfinite(v)) {
            // A sheet holds no infinities: the cell shows the program's text for them instead.
            text(row, col, core::formatGeneral(v, '.'));
            return;
        }
        check(worksheet_write_number(ws, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), v, f),
              "cell");
        fit(col, core::formatGeneral(v, '.'));
    };

    text(0, 0, "");
    for (int k = 1; k <= n; ++k) text(0, k, chartColumnHeader(k, points.Item(k)));
    for (int j = 0; j < 6; ++j) text(j + 1, 0, ChartQuantityLabels[static_cast<std::size_t>(j)]);
    // The rest of the bold ranges A1:Z1 and A1:A10 holds empty, bold cells.
    for (int col = n + 1; col <= LastFormattedColumn; ++col) text(0, col, "");
    for (int row = 7; row <= LastBoldRow; ++row) text(row, 0, "");
    for (int j = 0; j < 6; ++j)
        for (int k = 1; k <= n; ++k) number(j + 1, k, chartQuantity(points.Item(k), j));

    // Columns A to Z fitted to their contents; an empty column keeps the sheet's standard width.
    for (int col = 0; col <= LastFormattedColumn; ++col) {
        const int w = widths[static_cast<std::size_t>(col)];
        if (w > 0)
            check(worksheet_set_column(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                       w * 1.15 + 1.5, nullptr),
                  "column");
    }
    const lxw_error closed = workbook_close(wb.release());
    if (closed != LXW_NO_ERROR) throwWriter(closed, "The workbook cannot be written to " + path);
}

}  // namespace

void writeChartWorkbook(const std::string& path, const core::ChartData_Collection& points) {
    const int n = points.Count();
    // The sheet ends at column XFD; more points than that cannot be written.
    if (n > 16383) throw form::RuntimeError(form::errSubscriptOutOfRange, "Subscript out of range");
    const CNumbersInThisThread cNumbers;  // outlives the workbook, which is written when it is closed
    // The workbook is written to a temporary file beside path that replaces it only when complete: a write
    // that fails (a full disk, the file-size limit) leaves no half workbook and no empty file behind.
    form::writeWholeFileWith(path, [&](const std::string& temporary) {
        writeWorkbookFile(temporary, path, points);
    });
}

std::string nextChartWorkbookPath(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec))
        throw form::RuntimeError(form::errPathNotFound, "Path not found: " + folder);
    for (int k = 1;; ++k) {
        fs::path candidate = fs::path(folder) / ("ChartData" + core::formatWhole(k) + ".xlsx");
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate.string();
        if (k == 100000) throw form::RuntimeError(form::errPathNotFound, "No free file name in " + folder);
    }
}

}  // namespace vantrel::charts
