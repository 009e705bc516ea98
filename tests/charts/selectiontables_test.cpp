// Selection tables: a table of the parts database shown in the grid, laid out by its format columns and
// marker rows; bad tables reported and the grid left as the report says.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "charts/gridhelper.h"
#include "charts/selectiontablestab.h"
#include "chartsfixture.h"
#include "devicelib/database.h"
#include "form/form.h"
#include "form/locale.h"
#include "support/scripteddialogs.h"

namespace vantrel::charts {
namespace {

using form::Alignment;

// The format-tag column comes first, then three data columns, then the line-count column.
constexpr const char* Columns5 =
    "(FORMATDATA_FormatTag TEXT, A TEXT, B TEXT, C TEXT, FORMATDATA_NrRowsToAllow TEXT)";

// One table of a fixture database and how it must look after loading.
struct TableCase {
    const char* name;
    std::string sql;  // creates and fills table "T"
    int gridWidth;
    // 1 when the table loaded, -1 when it was reported.
    int result;
    std::vector<std::string> header;  // row 0 after loading
    std::vector<int> colWidths;       // empty: not checked
    std::vector<int> rowHeights;      // empty: not checked
    std::vector<std::string> firstColumn;
    std::vector<std::string> messages;  // every box, in order
};

// loadFixtureTable returns this in a unique_ptr, so the object never moves and the grid's pointer
// to owner stays right. Members are destroyed in reverse order, so the grid goes before owner.
struct LoadedTable {
    form::Form owner{"owner"};
    form::Grid grid{&owner, "grid"};
    testing::ScriptedDialogs dialogs;
    int result = 0;
};

std::unique_ptr<LoadedTable> loadFixtureTable(const test::TempDir& dir, const std::string& sql, int gridWidth,
                                              const std::string& table = "T") {
    const std::string path = (dir.path / "fixture.db").string();
    {
        devicelib::Database db = devicelib::Database::open(path, devicelib::OpenMode::ReadWriteCreate);
        // Every fixture database also holds a table named Other, so the quoted-name test can check
        // that it survives.
        db.executeScript("CREATE TABLE Other (x); " + sql);
    }
    auto t = std::make_unique<LoadedTable>();
    // The width is set before loading because column widths are shares of the grid width.
    t->grid.setWidth(gridWidth);
    GridHelper helper(t->dialogs);
    // An empty second argument is enough to connect to the file; success is 1.
    EXPECT_EQ(helper.ConnectToDb(path, ""), 1);
    t->result = helper.loadFromDbTable(table, t->grid);
    return t;
}

std::vector<std::string> row0(const form::Grid& g) {
    std::vector<std::string> out;
    for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(0, c));
    return out;
}

class SelectionTableFormat : public ::testing::TestWithParam<TableCase> {};

TEST_P(SelectionTableFormat, GridAfterLoading) {
    const TableCase& c = GetParam();
    test::TempDir dir;
    auto t = loadFixtureTable(dir, c.sql, c.gridWidth);
    const form::Grid& g = t->grid;
    EXPECT_EQ(t->result, c.result);
    EXPECT_EQ(t->dialogs.messages(), c.messages);
    // Redrawing must be switched back on after every load, whether it succeeds or not.
    EXPECT_TRUE(g.redraw());
    EXPECT_EQ(row0(g), c.header);
    if (!c.colWidths.empty()) {
        std::vector<int> widths;
        for (int col = 0; col < g.cols(); ++col) widths.push_back(g.colWidth(col));
        EXPECT_EQ(widths, c.colWidths);
    }
    if (!c.rowHeights.empty()) {
        std::vector<int> heights;
        for (int r = 0; r < g.rows(); ++r) heights.push_back(g.rowHeight(r));
        EXPECT_EQ(heights, c.rowHeights);
    }
    std::vector<std::string> first;
    // The texts come from column 1 of every row below the header, or blank when the grid has one
    // column.
    for (int r = 1; r < g.rows(); ++r) first.push_back(g.cols() > 1 ? g.textMatrix(r, 1) : "");
    EXPECT_EQ(first, c.firstColumn);
}

// COLHEADER gives the header texts and COLWIDTH gives relative widths, where " 2 " still counts as
// 2. P1 asks for 3 lines, while P2 has a NULL in Range and a blank line count.
const std::string standardRows =
    "INSERT INTO T VALUES ('|#|COLHEADER|#|', 'Part', 'Range', 'Notes', ''), "
    "('|#|COLWIDTH|#|', '1', '2', ' 2 ', ''), ('', 'P1', '10', 'n', '3'), ('', 'P2', NULL, 'm', '');";

INSTANTIATE_TEST_SUITE_P(
    Tables, SelectionTableFormat,
    ::testing::Values(
        TableCase{"WidthsOneTwoTwo",
                  std::string("CREATE TABLE T ") + Columns5 + ";" + standardRows,
                  10000,
                  1,
                  {"FORMATDATA_FormatTag", "Part", "Range", "Notes"},
                  {0, 2000, 4000, 4000},
                  {700, 810, 270},
                  {"P1", "P2"},
                  {}},
        TableCase{"NoWidthRowGivesEqualWidths",
                  std::string("CREATE TABLE T ") + Columns5 +
                      "; INSERT INTO T VALUES ('|#|COLHEADER|#|', 'Part', 'Range', 'Notes', ''), ('', 'P1', "
                      "'10', 'n', '2.5');",
                  10000,
                  1,
                  {"FORMATDATA_FormatTag", "Part", "Range", "Notes"},
                  {0, 3333, 3333, 3333},
                  {700, 675},
                  {"P1"},
                  {}},
        TableCase{
            "NoHeaderRowKeepsTheFieldNames",
            std::string("CREATE TABLE T ") + Columns5 +
                "; INSERT INTO T VALUES ('|#|COLWIDTH|#|', '1', '1', '2', ''), ('', 'P1', '10', 'n', '');",
            8000,
            1,
            {"FORMATDATA_FormatTag", "A", "B", "C"},
            {0, 2000, 2000, 4000},
            {700, 270},
            {"P1"},
            {}},
        TableCase{"NoRecordsShowsTheHeaderRowOnly",
                  std::string("CREATE TABLE T ") + Columns5 + ";",
                  9000,
                  1,
                  {"FORMATDATA_FormatTag", "A", "B", "C"},
                  {0, 3000, 3000, 3000},
                  {},
                  {},
                  {}},
        TableCase{"OnlyMarkerRows",
                  std::string("CREATE TABLE T ") + Columns5 +
                      "; INSERT INTO T VALUES ('|#|COLHEADER|#|', 'Part', 'Range', 'Notes', ''), "
                      "('|#|COLWIDTH|#|', '1', '2', '2', '');",
                  10000,
                  -1,
                  {"FORMATDATA_FormatTag", "Part", "Range", "Notes", "FORMATDATA_NrRowsToAllow"},
                  {},
                  {},
                  {"1"},
                  {"Error 30015, Cannot remove last non-fixed row : The database table may have no data "
                   "rows.\n\nin "
                   "GridHelper.loadFromDbTable"}},
        TableCase{"LowerCaseTagIsNotAFormatTag",
                  "CREATE TABLE T (formatdata_formattag TEXT, A TEXT, FORMATDATA_NrRowsToAllow TEXT); INSERT "
                  "INTO T "
                  "VALUES ('|#|COLHEADER|#|', 'Part', ''), ('', 'P1', '2');",
                  6000,
                  1,
                  {"formatdata_formattag", "A", "FORMATDATA_NrRowsToAllow"},
                  {1215, 1215, 0},
                  {},
                  {"Part", "P1"},
                  {"Warning. Table 'T' is missing field 'FORMATDATA_FormatTag'"}},
        TableCase{
            "WidthThatIsNotANumber",
            std::string("CREATE TABLE T ") + Columns5 +
                "; INSERT INTO T VALUES ('|#|COLWIDTH|#|', '1', 'wide', '2', ''), ('', 'P1', '1', '1', '');",
            10000,
            -1,
            {"FORMATDATA_FormatTag", "A", "B", "C", "FORMATDATA_NrRowsToAllow"},
            {},
            {},
            {"1", "P1"},
            {"Error 13, Type mismatch\n\nin GridHelper.loadFromDbTable"}},
        TableCase{
            "WidthsAddingUpToZero",
            std::string("CREATE TABLE T ") + Columns5 +
                "; INSERT INTO T VALUES ('|#|COLWIDTH|#|', '0', '0', '0', ''), ('', 'P1', '1', '1', '');",
            10000,
            -1,
            {"FORMATDATA_FormatTag", "A", "B", "C", "FORMATDATA_NrRowsToAllow"},
            {},
            {},
            {"P1"},
            {"Error 11, Division by zero\n\nin GridHelper.loadFromDbTable"}},
        TableCase{"TwoFormatColumnsAtTheEnd",
                  "CREATE TABLE T (FORMATDATA_FormatTag TEXT, A TEXT, B TEXT, FORMATDATA_X TEXT, "
                  "FORMATDATA_NrRowsToAllow TEXT); INSERT INTO T VALUES ('', 'P1', '1', 'x', '');",
                  10000,
                  -1,
                  {"FORMATDATA_FormatTag", "A", "B", "FORMATDATA_X", "FORMATDATA_NrRowsToAllow"},
                  {},
                  {},
                  {"P1"},
                  {"Error 9, Subscript out of range\n\nin GridHelper.loadFromDbTable"}},
        TableCase{
            "NegativeLineCount",
            std::string("CREATE TABLE T ") + Columns5 + "; INSERT INTO T VALUES ('', 'P1', '1', '1', '-2');",
            10000,
            -1,
            {"FORMATDATA_FormatTag", "A", "B", "C", "FORMATDATA_NrRowsToAllow"},
            {},
            {},
            {"P1"},
            {"Error 380, Invalid property value\n\nin GridHelper.loadFromDbTable"}},
        TableCase{"NumbersAndNullsAsText",
                  "CREATE TABLE T (FORMATDATA_FormatTag TEXT, A, B, FORMATDATA_NrRowsToAllow); INSERT INTO T "
                  "VALUES "
                  "(NULL, 7, 2.5, NULL), ('', NULL, -0.125, 2);",
                  4000,
                  1,
                  {"FORMATDATA_FormatTag", "A", "B"},
                  {0, 2000, 2000},
                  {700, 270, 540},
                  {"7", ""},
                  {}},
        TableCase{
            "OtherMarkerRowsStayButLeaveTheHeightList",
            std::string("CREATE TABLE T ") + Columns5 +
                "; INSERT INTO T VALUES ('|#|NOTE|#|', 'note', '', '', '4'), ('', 'P1', '1', '1', '2');",
            10000,
            1,
            {"FORMATDATA_FormatTag", "A", "B", "C"},
            {0, 3333, 3333, 3333},
            // the list holds only P1's 2 lines, which land on row 1 by position
            {700, 540, 240},
            {"note", "P1"},
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// In a formatted table every cell is bold. The header row and the columns from 1 on are centred,
// and only the tag column's data is left-aligned.
TEST(SelectionTableCells, FormattedTablesAreBoldWithCentredDataCells) {
    test::TempDir dir;
    auto t = loadFixtureTable(dir, std::string("CREATE TABLE T ") + Columns5 + ";" + standardRows, 10000);
    const form::Grid& g = t->grid;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.fixedRows, 1);
    EXPECT_EQ(g.fixedCols, 0);
    EXPECT_TRUE(g.wordWrap());
    EXPECT_TRUE(g.verticalScrollBarOnly());
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            EXPECT_TRUE(g.cellBold(r, c));
            EXPECT_EQ(g.cellAlignment(r, c), r == 0 || c >= 1 ? Alignment::Center : Alignment::Left)
                << r << "," << c;
        }
    EXPECT_EQ(g.textMatrix(2, 2), "");  // NULL
}

// Without a format-tag column, the marker rows stay as ordinary data rows below the header, so
// there are 4 rows. Data is left-aligned while the header is centred, and the COLWIDTH row sets no
// widths.
TEST(SelectionTableCells, UnformattedTablesKeepTheirMarkerRowsWithLeftAlignedData) {
    test::TempDir dir;
    auto t = loadFixtureTable(
        dir,
        "CREATE TABLE T (Tag TEXT, A TEXT); INSERT INTO T VALUES ('|#|COLHEADER|#|', 'Part'), "
        "('|#|COLWIDTH|#|', '3'), ('', NULL);",
        10000);
    const form::Grid& g = t->grid;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.textMatrix(1, 0), "|#|COLHEADER|#|");
    EXPECT_EQ(g.cellAlignment(1, 1), Alignment::Left);
    EXPECT_EQ(g.cellAlignment(0, 1), Alignment::Center);
    EXPECT_TRUE(g.cellBold(3, 1));
    EXPECT_EQ(g.colWidth(0), 1215);
}

TEST(SelectionTableCells, WidthsAndLineCountsStoredAsNumbersWorkInACommaLocale) {
    // Cells stored as numbers are shown with the user's separator ("1,5") and must still lay the table out.
    const form::NumberLocale saved = form::numberLocale();
    form::setNumberLocale({','});
    test::TempDir dir;
    auto t = loadFixtureTable(dir,
                              "CREATE TABLE T (FORMATDATA_FormatTag TEXT, A, B, FORMATDATA_NrRowsToAllow); "
                              "INSERT INTO T VALUES ('|#|COLWIDTH|#|', 1.5, 2.5, NULL), ('', 'P1', 'x', 1.5);",
                              8000);
    form::setNumberLocale(saved);
    const form::Grid& g = t->grid;
    EXPECT_EQ(t->result, 1);
    EXPECT_TRUE(t->dialogs.messages().empty());
    ASSERT_EQ(g.cols(), 3);
    // Widths 1.5 and 2.5 add up to 4, so the 8000 grid gives 3000 and 5000.
    EXPECT_EQ(g.colWidth(1), 3000);
    EXPECT_EQ(g.colWidth(2), 5000);
    ASSERT_EQ(g.rows(), 2);
    // A line count of 1.5 gives 1.5 × 270 = 405.
    EXPECT_EQ(g.rowHeight(1), 405);
}

TEST(SelectionTableNames, ANameWithQuotesAndBracketsIsReadAsOneIdentifier) {
    test::TempDir dir;
    const std::string name = "SelectionTable_Odd \"q\" [x]; DROP TABLE Other";
    // The table name has quotes, brackets, a semicolon and a DROP statement. Doubling the quotes
    // inside one quoted identifier creates it under that exact name.
    auto t = loadFixtureTable(dir,
                              "CREATE TABLE \"SelectionTable_Odd \"\"q\"\" [x]; DROP TABLE Other\" " +
                                  std::string(Columns5) +
                                  "; INSERT INTO \"SelectionTable_Odd \"\"q\"\" [x]; DROP "
                                  "TABLE Other\" VALUES ('', 'P1', '1', '1', '');",
                              10000, name);
    EXPECT_EQ(t->result, 1);
    EXPECT_EQ(t->grid.textMatrix(1, 1), "P1");
    // Counting Other's rows needs the table to still exist after the load.
    devicelib::Database db =
        devicelib::Database::open((dir.path / "fixture.db").string(), devicelib::OpenMode::ReadOnly);
    EXPECT_EQ(db.query("SELECT count(*) AS n FROM Other").whole(0, "n"), 0);  // still there
}

// ---- the tab, on the sample parts database ----

struct SelectionTab : ::testing::Test {
    test::TempDir dir;
    testing::ScriptedDialogs dialogs;
    form::MainForm form;
    SelectionTablesTab tab{form, dialogs};
    void SetUp() override {
        // Each test works on its own copy of the sample, so dropping a table leaves the sample
        // untouched.
        const std::string db = (dir.path / "Vantrel_Database.db").string();
        test::fs::copy_file(VANTREL_SAMPLE_DB, db);
        // The connection string is set before attach and before the types are loaded.
        tab.ConnectionString = db;
        tab.attach();
        tab.loadSelectionTableTypes();
    }
};

// Each table of the sample has columns of its own, at least five parts and rows of several lines.
TEST_F(SelectionTab, EveryTypeOfTheListShowsItsTable) {
    const form::ComboBox& list = form.cboSelectionTable;
    ASSERT_EQ(list.listCount(), 15);
    EXPECT_EQ(list.listIndex(), -1);
    devicelib::Database db = devicelib::Database::open(tab.ConnectionString, devicelib::OpenMode::ReadOnly);
    std::set<std::vector<std::string>> layouts;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(list.list(i));
        EXPECT_EQ(list.list(i), SelectionTableTypes[static_cast<std::size_t>(i)]);
        form.cboSelectionTable.setListIndex(i);
        const form::Grid& g = form.gridSelectionTable;
        const auto fields = db.query("SELECT count(*) AS n FROM pragma_table_info(?)",
                                     {std::string(SelectionTablePrefix) + list.list(i)})
                                .whole(0, "n");
        EXPECT_EQ(g.cols(), fields - 1);  // the line-count column is dropped
        EXPECT_EQ(g.textMatrix(0, 0), "FORMATDATA_FormatTag");
        EXPECT_EQ(g.colWidth(0), 0);
        EXPECT_EQ(g.textMatrix(0, 1), "Part Number");
        // At least six rows means the header plus five or more parts.
        EXPECT_GE(g.rows(), 6);
        bool severalLines = false;
        // 2 × 270 is the height of a row of two lines.
        for (int r = 1; r < g.rows(); ++r) severalLines = severalLines || g.rowHeight(r) >= 2 * 270;
        EXPECT_TRUE(severalLines);
        layouts.insert(row0(g));
    }
    EXPECT_EQ(layouts.size(), 12u);  // the three baluns share one layout, and so do DGA/DSA and VGA
    // After the loop the grid still shows the last entry of the list.
    EXPECT_EQ(form.gridSelectionTable.textMatrix(1, 1), "DEMO-SAW-03");
    EXPECT_TRUE(dialogs.recorded().empty());
    form.cboSelectionTable.setListIndex(6);
    EXPECT_EQ(form.gridSelectionTable.textMatrix(1, 1),
              "DEMO-IQM-02");  // SelectionTable_IQ Modulator with ...
}

TEST_F(SelectionTab, AMissingTableIsReportedAndTheGridStaysEmpty) {
    form.cboSelectionTable.setListIndex(0);
    ASSERT_EQ(form.gridSelectionTable.textMatrix(1, 1), "DEMO-ADC-01");
    {
        devicelib::Database db =
            devicelib::Database::open(tab.ConnectionString, devicelib::OpenMode::ReadWrite);
        // The table is dropped after the first load, and the next choice is the one that meets the
        // gap.
        db.execute("DROP TABLE \"SelectionTable_Amplifier\"");
    }
    form.cboSelectionTable.setListIndex(1);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Selection table could not be found in the database :\n\n"
                                       "'SelectionTable_Amplifier'\n\nin GridHelper.loadFromDbTable"});
    const form::Grid& g = form.gridSelectionTable;
    // The grid is left with blank cells but with redrawing switched back on.
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.textMatrix(r, c), "");
    EXPECT_TRUE(g.redraw());
}

TEST_F(SelectionTab, AnUnreachableDatabaseIsReportedByTheConnectionAndByTheLoad) {
    // The missing file makes two reports: one from the connection and one from the load, which
    // then finds no open connection.
    tab.ConnectionString = (dir.path / "missing.db").string();
    form.cboSelectionTable.setListIndex(2);
    const auto messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("in GridHelper.ConnectToDb"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1],
              "Error 21, The connection to the parts database is not open.\n\nin GridHelper.loadFromDbTable");
}

TEST_F(SelectionTab, ABlankChoiceOnlyClearsTheGrid) {
    form.cboSelectionTable.setListIndex(0);
    form.cboSelectionTable.addItem("   ");
    // The blank entry is added at index 15, after ADC has already been loaded, so clearing the
    // grid is visible and no box appears.
    form.cboSelectionTable.setListIndex(15);
    EXPECT_EQ(form.gridSelectionTable.textMatrix(1, 1), "");
    EXPECT_TRUE(dialogs.recorded().empty());
}

// ---- hostile tables ----

// Random tables: format and plain columns, marker rows, numbers, junk, empty and null cells, any grid width.
// Loading never crashes or throws, answers 1 or -1, leaves the grid drawing and reports every -1.
TEST(SelectionTableRandom, AnyTableLoadsOrIsReported) {
    // The fixed seed makes every run produce the same 2000 tables.
    std::mt19937 rng(20261217);
    const std::vector<std::string> names{"FORMATDATA_FormatTag",
                                         "FORMATDATA_NrRowsToAllow",
                                         "FORMATDATA_X",
                                         "formatdata_formattag",
                                         "A",
                                         "B",
                                         "Part Number",
                                         ""};
    const std::vector<std::string> texts{
        "|#|COLHEADER|#|", "|#|COLWIDTH|#|", "|#|", "1", "2.5",   "0",   "-1",  " 3 ",
        "1e308",           "1e-320",         "abc", "",  "1|#|2", "nan", "inf", "99999999999"};
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> columns;
        // Each table gets 0 to 6 columns and 0 to 5 rows. Column 0 is the format tag about half
        // the time.
        const int nCols = static_cast<int>(rng() % 7);
        for (int c = 0; c < nCols; ++c)
            columns.push_back(c == 0 && rng() % 2 ? "FORMATDATA_FormatTag" : pick(names));
        std::vector<std::vector<devicelib::DbValue>> rows;
        const int nRows = static_cast<int>(rng() % 6);
        for (int r = 0; r < nRows; ++r) {
            std::vector<devicelib::DbValue> row;
            for (int c = 0; c < nCols; ++c) {
                switch (rng() % 4) {
                    case 0:
                        row.emplace_back(nullptr);
                        break;
                    case 1:
                        // A quarter of the cells are NULL and a quarter are numbers in steps of
                        // 1/8. rng()%2001 − 1000 spans −1000 to 1000, so the values run from −125
                        // to 125. The rest are picked texts.
                        row.emplace_back(static_cast<double>(static_cast<int>(rng() % 2001) - 1000) / 8);
                        break;
                    default:
                        row.emplace_back(pick(texts));
                        break;
                }
            }
            rows.push_back(std::move(row));
        }
        // showTable is fed an in-memory result set directly, without a database.
        const devicelib::ResultSet rs(columns, rows);
        form::Form owner("owner");
        form::Grid grid(&owner, "grid");
        // The width runs from 0 to 39999, including a zero-width grid.
        grid.setWidth(static_cast<int>(rng() % 40000));
        testing::ScriptedDialogs dialogs;
        GridHelper helper(dialogs);
        int result = 0;
        ASSERT_NO_THROW(result = helper.showTable("T", rs, grid)) << round;
        ASSERT_TRUE(result == 1 || result == -1);
        EXPECT_TRUE(grid.redraw());
        // Every -1 must have shown a box and left mnErrorNum at -1.
        if (result == -1) {
            ASSERT_FALSE(dialogs.recorded().empty());
            EXPECT_EQ(helper.errors().mnErrorNum, -1);
        }
    }
}

}  // namespace
}  // namespace vantrel::charts
