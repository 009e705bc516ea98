// The chart exports: the workbook written for the spreadsheet application and opened through the desktop,
// and the table "_ChartData" of the parts database.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "charts/charttab.h"
#include "charts/chartworkbook.h"
#include "chartsfixture.h"
#include "devicelib/database.h"
#include "form/wholefile.h"
#include "support/scripteddialogs.h"

namespace vantrel::charts {
namespace {

using test::columnName;
using test::point;
using test::points;

// Each test gets a fresh temporary folder, a fake opener that records the paths it is asked to
// open, and dialogs that record each box. The helper is declared last because members are
// initialised in declaration order, and it takes the other three.
struct ExportFixture : ::testing::Test {
    test::TempDir dir;
    test::FakeOpener opener;
    testing::ScriptedDialogs dialogs;
    MsChartHelper helper{dialogs, SpreadsheetTarget{dir.str(), &opener}};
};

// Number of points -> the sheet read back.
class SheetContents : public ExportFixture, public ::testing::WithParamInterface<int> {};

// Column A holds the quantity labels, column k+1 holds point k, and rows 2 to 7 hold that point's
// six quantities.
TEST_P(SheetContents, OneColumnPerPointOneRowPerQuantityHeadersAndLabelsBold) {
    const int n = GetParam();
    std::vector<core::ChartData> list;
    // Odd k gives an "Amp" stage and even k a "Mixer" stage, and every value moves with k, so no
    // two columns hold the same numbers.
    for (int k = 1; k <= n; ++k)
        list.push_back(point(k % 2 ? "Amp" : "Mixer", k % 2 ? "DEMO-LNA-01" : "PartNumber", -10.25 + k,
                             k + 0.5, 30 - k, 20.75, -80.5 - k, -150 + k / 4.0));
    const core::ChartData_Collection pts = points(list);
    // A return of 1 means the workbook was written and handed to the opener, and no box is shown
    // on that path.
    ASSERT_EQ(helper.WriteChartData_ToExcel(pts), 1);
    EXPECT_TRUE(dialogs.recorded().empty());
    const std::string file = (dir.path / "ChartData1.xlsx").string();
    // The first export into an empty folder is named ChartData1.xlsx.
    ASSERT_EQ(opener.opened, std::vector<std::string>{file});
    const test::Workbook wb = test::readWorkbook(file);
    ASSERT_TRUE(wb.ok);

    auto cell = [&](const std::string& ref) {
        auto it = wb.cells.find(ref);
        return it == wb.cells.end() ? test::SheetCell{"<none>"} : it->second;
    };
    EXPECT_EQ(cell("A1").text, "");
    for (int k = 1; k <= n; ++k) {
        const core::ChartData& p = list[static_cast<std::size_t>(k - 1)];
        // Point k's header is in row 1 of column k+1. For example, k = 1 gives B, k = 25 gives Z
        // and k = 26 gives AA.
        EXPECT_EQ(cell(columnName(k + 1) + "1").text, chartColumnHeader(k, p));
        for (int j = 0; j < 6; ++j) {
            const test::SheetCell c = cell(columnName(k + 1) + std::to_string(j + 2));
            EXPECT_TRUE(c.isNumber);
            EXPECT_EQ(test::numberText(c.text), chartQuantity(p, j)) << columnName(k + 1) << j + 2;
            EXPECT_FALSE(c.bold);
        }
    }
    EXPECT_EQ(cell(columnName(n + 2) + "2").text, "<none>");  // nothing right of the last point
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(cell("A" + std::to_string(j + 2)).text, ChartQuantityLabels[static_cast<std::size_t>(j)]);
    // Bold covers the header row from A to Z even past the last point, and column A down to row
    // 10, yet A11 holds no cell at all.
    for (int col = 1; col <= 26; ++col) EXPECT_TRUE(cell(columnName(col) + "1").bold) << columnName(col);
    for (int row = 1; row <= 10; ++row) EXPECT_TRUE(cell("A" + std::to_string(row)).bold) << row;
    EXPECT_EQ(cell("A11").text, "<none>");
    // Only with 26 or more points does AA1 hold a header, and it is not bold.
    if (n < 26)
        EXPECT_EQ(cell("AA1").text, "<none>");
    else
        EXPECT_FALSE(cell("AA1").bold);  // the bold range ends at Z
    // Fitted columns A to Z: A to the widest label, each point's column at least as wide as its header.
    EXPECT_GE(wb.columnWidths.at(1), std::string("Output Noise(dBm)").size());
    // Widths are fitted only up to Z, which is point 25. Column 27 (AA) gets no width entry, so
    // with 30 points the columns past Z keep the default width.
    for (int k = 1; k <= std::min(n, 25); ++k)
        EXPECT_GE(wb.columnWidths.at(k + 1),
                  chartColumnHeader(k, list[static_cast<std::size_t>(k - 1)]).size());
    EXPECT_EQ(wb.columnWidths.count(27), 0u);
}

// 0 points gives a sheet with labels only, 1, 2 and 20 points stay within Z, and 30 points runs
// past it.
INSTANTIATE_TEST_SUITE_P(Points, SheetContents, ::testing::Values(0, 1, 2, 20, 30));

// Two points with the same stage and part name differ only in their leading point number, as in "1
// Mixer - PartNumber".
TEST_F(ExportFixture, TwoStagesAlikeDifferOnlyInTheirPointNumbers) {
    ASSERT_EQ(helper.WriteChartData_ToExcel(
                  points({point("Mixer", "PartNumber", 1), point("Mixer", "PartNumber", 2)})),
              1);
    const test::Workbook wb = test::readWorkbook(opener.opened.at(0));
    EXPECT_EQ(wb.cells.at("B1").text, "1 Mixer - PartNumber");
    EXPECT_EQ(wb.cells.at("C1").text, "2 Mixer - PartNumber");
}

// Names count up per export: the second export writes ChartData2.xlsx, the first file stays on
// disk, and lastWorkbookPath reports the latest one.
TEST_F(ExportFixture, EveryExportWritesANewWorkbookAndLeavesTheEarlierOnes) {
    const auto pts = points({point("Amp", "X", 1)});
    ASSERT_EQ(helper.WriteChartData_ToExcel(pts), 1);
    ASSERT_EQ(helper.WriteChartData_ToExcel(pts), 1);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{(dir.path / "ChartData1.xlsx").string(),
                                                       (dir.path / "ChartData2.xlsx").string()}));
    EXPECT_TRUE(test::fs::exists(dir.path / "ChartData1.xlsx"));
    EXPECT_EQ(helper.lastWorkbookPath(), (dir.path / "ChartData2.xlsx").string());
}

TEST_F(ExportFixture, NoApplicationToOpenTheWorkbookIsReportedWithTheLaunchTexts) {
    // With refuse set the fake opener fails, so the export returns -1 even though the workbook was
    // already written.
    opener.refuse = true;
    EXPECT_EQ(helper.WriteChartData_ToExcel(points({point("Amp", "X", 1)})), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    // What was not started, why, where the workbook is and what would open it.
    EXPECT_EQ(dialogs.recorded()[0].text,
              "Failed to launch the spreadsheet application.\nError 429, no application for .xlsx files\n\n"
              "The chart data was saved in the workbook " + (dir.path / "ChartData1.xlsx").string() + ".\n"
              "No application for .xlsx files is installed to open it: install one for this option to show the "
              "workbook (LibreOffice Calc, for one, opens it).");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
    EXPECT_EQ(dialogs.recorded()[0].title, "");
    // ErrorFn and ErrorMsg keep the calling function and the launch error alone, without the
    // paragraph about where the workbook is.
    EXPECT_EQ(helper.ErrorFn(), "MsChartHelper.WriteChartData_ToExcel");
    EXPECT_EQ(helper.ErrorMsg(),
              "Failed to launch the spreadsheet application.\nError 429, no application for .xlsx files");
    EXPECT_TRUE(test::fs::exists(dir.path / "ChartData1.xlsx"));  // the written workbook stays
}

// Makes the process's numeric locale one with a decimal comma (as the Qt program takes the user's), built
// into dir when none is installed; false when the machine has no way to get one.
bool useCommaNumericLocale(const test::TempDir& dir) {
    // Installed locales are tried first; the two spellings of each name cover the usual forms of
    // the UTF-8 suffix.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    const std::string built = (dir.path / "de_DE.UTF-8").string();
    // Otherwise a de_DE locale is built into dir. Its output is discarded because the outcome is
    // judged by the folder the command leaves.
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + built + "' >/dev/null 2>&1";
    // localedef may end with 1 after mere warnings: the built folder tells whether it worked.
    const int rc = std::system(cmd.c_str());
    (void)rc;
    if (!test::fs::exists(test::fs::path(built) / "LC_NUMERIC")) return false;
    // LOCPATH points the C library at dir only while setlocale loads the locale. Once it is
    // loaded, the locale stays in force after the variable is removed.
    setenv("LOCPATH", dir.str().c_str(), 1);
    const bool set = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return set;
}

TEST_F(ExportFixture, AUserLocaleWithADecimalCommaStillWritesPointNumbersIntoTheWorkbook) {
    test::TempDir localeDir;
    if (!useCommaNumericLocale(localeDir)) GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    // This probe proves the comma locale is really active: 1.25 must print as "1,25".
    std::snprintf(probe, sizeof probe, "%.2f", 1.25);
    const std::string printed = probe;
    const int written = helper.WriteChartData_ToExcel(points({point("Amp", "X", 1.25, -7.5)}));
    // The "C" locale is restored before any ASSERT can return early, so a failure does not leave
    // the comma locale in force for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(printed, "1,25");  // the locale is in force
    ASSERT_EQ(written, 1);
    const std::string sheet = test::unzipMember(opener.opened.at(0), "xl/worksheets/sheet1.xml");
    // The raw sheet XML is searched, because the parsed workbook could hide a comma written inside
    // a number or a column width.
    EXPECT_EQ(sheet.find(','), std::string::npos) << sheet;  // neither values nor widths with commas
    const test::Workbook wb = test::readWorkbook(opener.opened.at(0));
    EXPECT_EQ(wb.cells.at("B2").text, "1.25");
    EXPECT_EQ(wb.cells.at("B3").text, "-7.5");
    EXPECT_GE(wb.columnWidths.at(1), std::string("Output Noise(dBm)").size());
}

TEST_F(ExportFixture, AWorkbookThatCannotBeWrittenIsReportedAndLeavesNoFileBehind) {
    // In a child process under a file-size limit of 512 bytes (as a full disk would), with the program's
    // start-up setting that turns the limit into a failed write.
    const pid_t child = ::fork();
    if (child == 0) {
        form::ignoreFileSizeLimitSignal();
        // The soft and hard limits are both 512 bytes, so the child cannot raise the limit again.
        struct rlimit limit {512, 512};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        if (helper.WriteChartData_ToExcel(points({point("Amp", "X", 1), point("Mixer", "Y", 2)})) != -1)
            ::_exit(11);
        if (dialogs.recorded().size() != 1 ||
            dialogs.recorded()[0].text.find("in MsChartHelper.WriteChartData_ToExcel") == std::string::npos)
            ::_exit(12);
        if (!opener.opened.empty()) ::_exit(13);
        // An empty folder means the failed write was removed, including any temporary file it
        // used.
        if (!test::fs::is_empty(dir.path)) ::_exit(14);  // neither the workbook nor its temporary file
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Without the limit the same export writes ChartData1.xlsx: the failed one took no name.
    ASSERT_EQ(helper.WriteChartData_ToExcel(points({point("Amp", "X", 1)})), 1);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{(dir.path / "ChartData1.xlsx").string()}));
}

TEST(ChartExportTarget, AMissingFolderOrNoOpenerIsReportedAndNothingIsOpened) {
    testing::ScriptedDialogs dialogs;
    test::FakeOpener opener;
    MsChartHelper missingFolder(dialogs, SpreadsheetTarget{"/nonexistent/vantrel-user-data", &opener});
    EXPECT_EQ(missingFolder.WriteChartData_ToExcel(points({point("Amp", "X", 1)})), -1);
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    // A missing folder is reported as error 76 with the folder path, followed by "in" and the
    // function name on a separate paragraph.
    EXPECT_EQ(dialogs.recorded()[0].text,
              "Error 76, Path not found: /nonexistent/vantrel-user-data\n\nin "
              "MsChartHelper.WriteChartData_ToExcel");
    EXPECT_TRUE(opener.opened.empty());

    test::TempDir dir;
    MsChartHelper noOpener(dialogs, SpreadsheetTarget{dir.str(), nullptr});
    // A null opener fails even for zero points. The workbook is still written as ChartData1.xlsx,
    // and the error 429 text differs from the refusing opener's.
    EXPECT_EQ(noOpener.WriteChartData_ToExcel(points({})), -1);
    EXPECT_EQ(dialogs.recorded().back().text,
              "Failed to launch the spreadsheet application.\nError 429, No application is set up to open "
              "spreadsheet files.\n\nThe chart data was saved in the workbook " +
                  (dir.path / "ChartData1.xlsx").string() +
                  ".\nNo application for .xlsx files is installed to open it: install one for this option to "
                  "show the workbook (LibreOffice Calc, for one, opens it).");
}

TEST(ChartExportTarget, TheButtonExportsTheChartPoints) {
    testing::ScriptedDialogs dialogs;
    test::TempDir dir;
    test::FakeOpener opener;
    form::MainForm form;
    core::ChartData_Collection pts = points({point("Amp", "X", 1.25), point("Pad", "Y", -2)});
    // The tab is given pts, so the button exports whatever the collection holds when it is
    // clicked.
    ChartTab tab{form, dialogs, pts};
    tab.spreadsheet = {dir.str(), &opener};
    tab.attach();
    tab.applyStartUpSettings();
    tab.loadChartData();
    ASSERT_TRUE(form.btnWriteChartDataToExcel.visible());
    // The button's export is checked here with the chart frame showing, as it is when the chart
    // tab is open.
    form.frameChart.setVisible(true);  // the chart tab is showing
    form.btnWriteChartDataToExcel.userClick();
    ASSERT_EQ(opener.opened.size(), 1u);
    const test::Workbook wb = test::readWorkbook(opener.opened[0]);
    // C1 holds the second point, so both points of pts reached the workbook.
    EXPECT_EQ(wb.cells.at("C1").text, "2 Pad - Y");
    EXPECT_EQ(wb.cells.at("B2").text, "1.25");
}

// ---- table export ----

struct TableExport : ::testing::Test {
    test::TempDir dir;
    std::string db;
    testing::ScriptedDialogs dialogs;
    form::MainForm form;
    core::ChartData_Collection pts;
    ChartTab tab{form, dialogs, pts};

    // Each test works on its own copy of the sample database, so writes never touch the sample.
    // ConnectionString is set before attach.
    void SetUp() override {
        db = (dir.path / "Vantrel_Database.db").string();
        test::fs::copy_file(VANTREL_SAMPLE_DB, db);
        tab.ConnectionString = db;
        tab.attach();
    }
    // A separate read-only connection reads the table back, and rowid order gives the rows in the
    // order they were inserted.
    devicelib::ResultSet table() {
        devicelib::Database d = devicelib::Database::open(db, devicelib::OpenMode::ReadOnly);
        return d.query("SELECT * FROM \"_ChartData\" ORDER BY rowid");
    }
};

// Each click replaces the table: its columns are Legend plus Stage1 to StageN, one per point, and
// there are always six rows. With zero points only Legend is left.
TEST_F(TableExport, EachExportReplacesTheTableAndItsSixRowsInEitherMode) {
    pts = points({point("Amp", "X", 1.5, 2, 3, 4, 5, 6), point("Pad", "Y", -1, -2, -3, -4, -5, -6)});
    tab.btnWriteChartDataToDB_Click();  // the button is never shown
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(dialogs.recorded()[0].text,
              "Chart data written to Database table '_ChartData'\n\nNote: this button is intended for test "
              "purposes "
              "and will not be visible in release versions.");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Information);
    devicelib::ResultSet rs = table();
    EXPECT_EQ(rs.columns(), (std::vector<std::string>{"Legend", "Stage1", "Stage2"}));
    ASSERT_EQ(rs.size(), 6u);
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_EQ(rs.text(j, "Legend"), ChartQuantityLabels[j]);
        EXPECT_EQ(rs.number(j, "Stage1"), chartQuantity(pts.Item(1), static_cast<int>(j)));
        EXPECT_EQ(rs.number(j, "Stage2"), chartQuantity(pts.Item(2), static_cast<int>(j)));
    }
    pts = points({point("Mixer", "Z", 7)}, false);
    tab.btnWriteChartDataToDB_Click();  // the button is never shown
    rs = table();
    EXPECT_EQ(rs.columns(), (std::vector<std::string>{"Legend", "Stage1"}));
    ASSERT_EQ(rs.size(), 6u);
    EXPECT_EQ(rs.number(0, "Stage1"), 7);
    // Each successful write shows exactly one box, so the second write brings the count to two.
    EXPECT_EQ(dialogs.recorded().size(), 2u);
    pts = points({});
    tab.btnWriteChartDataToDB_Click();  // the button is never shown
    rs = table();
    EXPECT_EQ(rs.columns(), (std::vector<std::string>{"Legend"}));
    EXPECT_EQ(rs.size(), 6u);
}

TEST_F(TableExport, AnUnreachableDatabaseIsReportedTwiceAndNoSuccessIsShown) {
    // The database file does not exist, so connecting fails.
    tab.ConnectionString = (dir.path / "missing.db").string();
    pts = points({point("Amp", "X", 1)});
    tab.btnWriteChartDataToDB_Click();  // the button is never shown
    const auto& r = dialogs.recorded();
    // Two boxes are shown: the connection error from ConnectToDb, then error 21 from the write. No
    // success box follows.
    ASSERT_EQ(r.size(), 2u);
    EXPECT_NE(r[0].text.find("in MsChartHelper.ConnectToDb"), std::string::npos) << r[0].text;
    EXPECT_EQ(r[1].text,
              "Error 21, The connection to the parts database is not open.\n\nin "
              "MsChartHelper.WriteChartData_ToDatabase");
}

TEST_F(TableExport, ATableThatCannotBeCreatedIsReportedWithoutTheSuccessBox) {
    // A table that cannot be created (a view of that name exists): the standard report, no success box.
    {
        devicelib::Database d = devicelib::Database::open(db, devicelib::OpenMode::ReadWrite);
        // A view holds the name "_ChartData", so the table cannot be created under it.
        d.execute("CREATE VIEW \"_ChartData\" AS SELECT 1 AS x");
    }
    pts = points({point("Amp", "X", 1)});
    tab.btnWriteChartDataToDB_Click();  // the button is never shown
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_NE(dialogs.recorded()[0].text.find("in MsChartHelper.WriteChartData_ToDatabase"),
              std::string::npos);
    // After the failed creation, the helper's ErrorNum holds -1.
    EXPECT_EQ(tab.ChartHelper()->ErrorNum(), -1);
}

}  // namespace
}  // namespace vantrel::charts
