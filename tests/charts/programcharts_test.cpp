// The chart and selection tabs inside the program: start-up shows the first selection table and fills the
// chart-type list; a chain typed by hand reaches the chart after every recalculation; the export button
// writes the chart points into the user data folder.
#include <gtest/gtest.h>

#include <memory>

#include "chartsfixture.h"
#include "mainwindow/program.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::charts {
namespace {

// Every special folder is the given folder.
class FixedFolder : public mainwindow::SpecialFolderSource {
public:
    explicit FixedFolder(std::string path) : path_(std::move(path)) {}
    // The folder number is ignored. Every lookup reports FolderFound with the same path, so the
    // user data folder resolves under root, at root/Tessoral/Vantrel.
    std::int32_t folderPath(int, std::string& path) override {
        path = path_;
        return mainwindow::FolderFound;
    }

private:
    std::string path_;
};

// root is declared first and program last, so the program is destroyed before the temporary folder
// is removed.
struct RunningProgram {
    test::TempDir root;
    test::FakeOpener opener;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    // desktop is built on host, so host must be declared, and constructed, before it.
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;

    explicit RunningProgram(bool withDatabase) {
        const test::fs::path data = root.path / "Tessoral" / "Vantrel";
        test::fs::create_directories(data);
        // The sample database is copied only when asked for. Without it, start-up reports the
        // database failure.
        if (withDatabase) test::fs::copy_file(VANTREL_SAMPLE_DB, data / "Vantrel_Database.db");
        mainwindow::ProgramEnvironment env;
        env.programFolder = root.str();
        env.folderSource = std::make_shared<FixedFolder>(root.str());
        // opener is the FakeOpener, so the file the export asks to open ends up in opener.opened
        // instead of on the desktop.
        const mainwindow::ProgramDesktop withOpener{host, desktop, opener, desktop};
        program = std::make_unique<mainwindow::Program>(dialogs, withOpener, env);
        program->start();
    }
    form::MainForm& f() { return program->mainForm(); }
    void type(form::TextBox& box, const std::string& text) {
        // Focus must reach the box, and this is asserted. selectAll then makes the typing replace
        // the box's text rather than add to it.
        ASSERT_TRUE(f().moveFocus(box));
        box.selectAll();
        box.userType(text);
    }
};

TEST(ProgramChartTabs, StartUpShowsTheFirstSelectionTableAndFillsTheChartTypeList) {
    RunningProgram p(true);
    EXPECT_TRUE(p.dialogs.recorded().empty());
    // The list holds the 15 selection-table types, and the first one, ADC, is already shown in the
    // grid.
    EXPECT_EQ(p.f().cboSelectionTable.listCount(), 15);
    EXPECT_EQ(p.f().cboSelectionTable.text(), "ADC");
    EXPECT_EQ(p.f().gridSelectionTable.textMatrix(0, 1), "Part Number");
    EXPECT_EQ(p.f().gridSelectionTable.textMatrix(1, 1), "DEMO-ADC-01");
    EXPECT_EQ(p.f().cboChartType.listCount(), 12);
    EXPECT_EQ(p.f().cboChartType.listIndex(), -1);
    EXPECT_EQ(p.program->chartTab().ChartLabelFontSize, 8);
    EXPECT_EQ(p.f().txtChartLabelFontSize.text(), "8");
    EXPECT_TRUE(p.f().MSChart1.showLegend);
}

TEST(ProgramChartTabs, WithoutADatabaseOnlyTheDatabaseFailureIsReported) {
    RunningProgram p(false);
    // Only the one box about the database appears, and the selection grid stays empty with nothing
    // chosen.
    EXPECT_EQ(p.dialogs.recorded().size(), 1u);
    EXPECT_EQ(p.f().cboSelectionTable.listIndex(), -1);
    EXPECT_EQ(p.f().gridSelectionTable.rows(), 0);
}

TEST(ProgramChartTabs, ATypedTwoStageChainIsChartedAndExported) {
    RunningProgram p(true);
    form::MainForm& f = p.f();
    // Pin −10 with a gain of 20 gives an output of 10 after stage 1. A further gain of 10 gives 20
    // after stage 2, which are the values series 0 must hold.
    p.type(f.Text_Pin, "-10");
    p.type(f.Text_Pgain(0), "20");
    f.Text_Pgain(0).userKey(form::vbKeyReturn);
    p.type(f.Text_OIP3(0), "30");
    p.type(f.Text_Pgain(1), "10");
    p.type(f.Text_OIP3(1), "40");
    // Moving focus back to Text_Pin leaves the last box typed into before the chart is checked.
    ASSERT_TRUE(f.moveFocus(f.Text_Pin));
    EXPECT_TRUE(p.dialogs.recorded().empty());

    const form::Chart& chart = f.MSChart1;
    ASSERT_EQ(chart.rowLabels().size(), 2u);
    EXPECT_EQ(chart.rowLabels()[0], f.Combo_devType(0).text() + "-Temp Part");
    // Both stages have the part "Temp Part". The second label gets the "2 " prefix, so the device
    // types as shown give equal names.
    EXPECT_EQ(chart.rowLabels()[1], "2 " + f.Combo_devType(1).text() + "-Temp Part");
    EXPECT_EQ(chart.chartType, form::ChartType2dLine);
    ASSERT_EQ(chart.seriesCount(), 6);
    EXPECT_EQ(chart.series()[0].values, (std::vector<double>{10, 20}));  // POUTRMS(dBm)
    EXPECT_EQ(chart.series()[2].values[0], 30);                          // OIP3(dBm) after stage 1
    EXPECT_TRUE(f.btnWriteChartDataToExcel.visible());
    // Two points make a line chart, so the one-time marker size of 90 has been applied.
    EXPECT_EQ(chart.seriesStyle(1).markerSize, 90);

    f.SSTabMain.setTab(1);
    f.btnWriteChartDataToExcel.userClick();
    ASSERT_EQ(p.opener.opened.size(), 1u);
    // The export writes ChartData1.xlsx into the data folder that FixedFolder resolves to. The
    // path passed to the opener is then read back as a workbook.
    EXPECT_EQ(p.opener.opened[0], (p.root.path / "Tessoral" / "Vantrel" / "ChartData1.xlsx").string());
    const test::Workbook wb = test::readWorkbook(p.opener.opened[0]);
    ASSERT_TRUE(wb.ok);
    // Row 2 holds the first quantity, and columns B and C hold the two stages' outputs of 10 and
    // 20.
    EXPECT_EQ(wb.cells.at("B2").text, "10");
    EXPECT_EQ(wb.cells.at("C2").text, "20");
    EXPECT_TRUE(p.dialogs.recorded().empty());
}

}  // namespace
}  // namespace vantrel::charts
