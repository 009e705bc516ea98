#include "mainwindow/mainwindowlayout.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include <memory>
#include <vector>

#include "form/locale.h"
#include "mainwindow/program.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

using form::Control;
using form::Twips;

// Every folder is one temporary folder that holds a copy of the sample parts database: layout tests need
// a start-up that gets through.
class AnyFolder : public SpecialFolderSource {
public:
    AnyFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-layout-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
        const std::filesystem::path shared = std::filesystem::path(root_) / "Tessoral" / "Vantrel";
        std::filesystem::create_directories(shared);
        std::filesystem::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
    }
    ~AnyFolder() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::int32_t folderPath(int, std::string& path) override {
        path = root_;
        return FolderFound;
    }

private:
    std::string root_;
};

// The program with its layout's calls of the stage editor's bypass switch recorded instead of made.
class RecordingProgram : public Program {
public:
    RecordingProgram(std::vector<std::pair<int, bool>>& toggles, form::Dialogs& dialogs, ProgramDesktop desktop,
                     ProgramEnvironment env)
        : Program(dialogs, desktop, std::move(env)), toggles_(toggles) {}

private:
    void toggleStageEnabled(int stage, bool force) override { toggles_.emplace_back(stage, force); }
    std::vector<std::pair<int, bool>>& toggles_;
};

// A started program on a screen of the given size, with the stage editor's bypass switch recorded.
struct Started {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<Program> program;
    std::vector<std::pair<int, bool>> toggles;

    explicit Started(Twips screenWidth, Twips screenHeight = 16200, Twips screenLeft = 0,
                     Twips screenTop = 0) {
        ProgramEnvironment env;
        env.programFolder = "/opt/vantrel/bin";
        env.screenWidth = screenWidth;
        env.screenHeight = screenHeight;
        env.screenLeft = screenLeft;
        env.screenTop = screenTop;
        env.folderSource = std::make_shared<AnyFolder>();
        program = std::make_unique<RecordingProgram>(toggles, dialogs, desktop.desktop(), env);
        program->start();
    }
    form::MainForm& f() { return program->mainForm(); }
    core::ChainState& chain() { return program->chain(); }
    MainWindowLayout& layout() { return program->layout(); }

    // Lays the window out for a count, as the stage editor does after accepting it.
    void setStages(const std::string& count) {
        f().Text_num_stage.setText(count);
        layout().layoutMainWindow();
    }
    // The stage columns whose header is shown.
    std::vector<int> shownColumns() {
        std::vector<int> shown;
        for (int i = 0; i < 20; ++i)
            if (f().Label_stage(i).visible()) shown.push_back(i);
        return shown;
    }
};

std::vector<int> range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// All 18 controls of a column, top to bottom.
std::vector<Control*> column(form::MainForm& f, int i) {
    return {&f.Label_stage(i),     &f.StagePic(i),        &f.Combo_devType(i),  &f.Combo_part(i),
            &f.Text_freq(i),       &f.Text_Zin(i),        &f.Text_Zout(i),      &f.Text_Pgain(i),
            &f.Combo_gain(i),      &f.Text_Vgain(i),      &f.Text_OIP3(i),      &f.Text_OP1dB(i),
            &f.Text_Pout_Stage(i), &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i), &f.Text_NF(i),
            &f.Text_Vcc(i),        &f.Text_Isup(i)};
}

TEST(MainWindowLayout, WindowAndStagePanelFollowTheStageCountAndTheScreen) {
    const struct {
        Twips screen;
        const char* stages;
        Twips window, frame;
        int visible;
        bool scroll;
        int max;
    } cases[] = {
        {28800, "10", 18270, 16290, 10, false, 0},
        {28800, "5", 18170, 8140, 5, false, 0},
        {28800, "1", 18170, 1620, 1, false, 0},
        {28800, "11", 19900, 17920, 11, false, 0},
        {38400, "20", 34570, 32590, 20, false, 0},
        {28800, "20", 27950, 26070, 16, true, 4},
        {19200, "20", 18170, 16290, 10, true, 10},
        {15360, "10", 14910, 13030, 8, true, 2},
        {15360, "5", 18170, 8140, 5, false, 0},  // wider than the screen, yet no scroll bar
        {34470, "20", 34470, 32590, 20, true, 0},  // every column fits only without the wider margin
        {3000, "7", 3500, 1620, 1, true, 6},       // too narrow even for one column: one stays visible
        {-500, "3", 3500, 1620, 1, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + " twips, " + c.stages + " stages");
        Started s(c.screen);
        s.setStages(c.stages);
        form::MainForm& f = s.f();
        EXPECT_EQ(f.width(), c.window);
        EXPECT_EQ(f.height(), 9000);
        EXPECT_EQ(f.Frame_stage_fields.width(), c.frame);
        EXPECT_EQ(s.layout().VisibleStages, c.visible);
        EXPECT_EQ(s.layout().StageScrollMode, c.scroll);
        EXPECT_EQ(f.HScroll_stages.visible(), c.scroll);
        EXPECT_EQ(f.HScroll_stages.enabled(), c.scroll);
        if (c.scroll) {
            EXPECT_EQ(f.HScroll_stages.width(), c.frame);
            EXPECT_EQ(f.HScroll_stages.max(), c.max);
            EXPECT_EQ(f.HScroll_stages.value(), 0);
            EXPECT_EQ(f.HScroll_stages.left(), f.Frame_stage_fields.left());
        }
        EXPECT_EQ(s.shownColumns(), range(0, c.visible - 1));
        EXPECT_EQ(s.chain().NumStages, std::stoi(c.stages));
        // Centred on the screen where start-up put it, or at its left edge when wider than the screen; the
        // frames hang under the stage panel.
        EXPECT_EQ(f.left(), f.width() > c.screen ? 0 : s.layout().WindowCenter.X - f.width() / 2);
        const Twips middle = f.width() / 2 - 2000;
        EXPECT_EQ(f.Frame_input.left(), middle - 2650);
        EXPECT_EQ(f.Frame_cascade.left(), middle + 450);
        EXPECT_EQ(f.Frame_input.top(), c.scroll ? 5660 + 255 + 10 : 5660 + 100);
        EXPECT_EQ(f.Frame_cascade.top(), f.Frame_input.top());
    }
}

TEST(MainWindowLayout, ScrollingShowsTheNextColumnsFromTheLeftEdge) {
    Started s(28800);
    s.setStages("20");
    form::MainForm& f = s.f();
    EXPECT_EQ(s.shownColumns(), range(0, 15));
    f.HScroll_stages.userScroll(4);
    EXPECT_EQ(s.shownColumns(), range(4, 19));
    for (int i = 4; i <= 19; ++i)
        for (Control* c : column(f, i))
            if (c != &f.Combo_gain(i)) {
                EXPECT_TRUE(c->visible()) << c->qualifiedName();
                EXPECT_EQ(c->left(), 1630 * (i - 4)) << c->qualifiedName();
            }
    for (int i = 0; i < 4; ++i)
        for (Control* c : column(f, i)) EXPECT_FALSE(c->visible()) << c->qualifiedName();
    // The scroll range ends at the last stage in use.
    f.HScroll_stages.userScroll(99);
    EXPECT_EQ(f.HScroll_stages.value(), 4);

    // A new layout returns to the first columns, whatever the position was.
    s.setStages("19");
    EXPECT_EQ(f.HScroll_stages.value(), 0);
    EXPECT_EQ(f.HScroll_stages.max(), 3);
    EXPECT_EQ(s.shownColumns(), range(0, 15));
    EXPECT_EQ(f.Label_stage(0).left(), 0);
    // Leaving scroll mode hides the bar and moves the frames up.
    s.setStages("3");
    EXPECT_FALSE(f.HScroll_stages.visible());
    EXPECT_EQ(f.Frame_input.top(), 5760);
    EXPECT_EQ(s.shownColumns(), range(0, 2));
}

TEST(MainWindowLayout, PositionStageColumnsShowsARunOfColumns) {
    const struct {
        int first, last;
        std::vector<int> shown;
    } cases[] = {
        {0, 19, range(0, 19)}, {0, 9, range(0, 9)}, {5, 12, range(5, 12)}, {12, 5, {}}, {0, -1, {}}, {25, 3, {}},
        {-3, 25, range(0, 19)},  // outside 0..19: clamped
        {25, 30, {19}},          {-7, -1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        Started s(28800);
        form::MainForm& f = s.f();
        s.layout().positionStageColumns(c.first, c.last);
        EXPECT_EQ(s.shownColumns(), c.shown);
        for (int i = 0; i < 20; ++i) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            for (Control* ctl : column(f, i)) {
                EXPECT_EQ(ctl->width(), 1640) << ctl->qualifiedName();
                if (ctl == &f.Combo_gain(i)) continue;
                EXPECT_EQ(ctl->visible(), shown) << ctl->qualifiedName();
                if (shown) {
                    EXPECT_EQ(ctl->left(), 1630 * (i - c.shown.front())) << ctl->qualifiedName();
                }
            }
            EXPECT_FALSE(f.Combo_gain(i).visible());
            EXPECT_TRUE(f.Combo_devType(i).enabled());
            EXPECT_TRUE(f.Combo_part(i).enabled());
        }
    }
    // All 20: the last column at 30970.
    Started s(28800);
    s.layout().positionStageColumns(0, 19);
    EXPECT_EQ(s.f().Text_Isup(19).left(), 30970);
    // A hidden column keeps the Left it had when last shown.
    s.layout().positionStageColumns(5, 12);
    EXPECT_EQ(s.f().Text_Isup(19).left(), 30970);
    EXPECT_EQ(s.f().Text_Isup(12).left(), 11410);
}

TEST(MainWindowLayout, GainControlledStagesShowTheGainCombo) {
    const struct {
        const char* type;
        const char* part;
        bool combo;
    } cases[] = {
        {"VGA/VVA", "PartNumber", true}, {"DGA/DSA", "DEMO-VGA40", true}, {"VGA/VVA", "Temp Part", false},
        {"vga/vva", "X1", false},        {"Amplifier", "X1", false},  {"DGA/DSA ", "X1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.part);
        Started s(28800);
        s.chain().StageDevices[3].DeviceType = c.type;
        s.chain().StageDevices[3].PartNumber = c.part;
        s.layout().positionStageColumns(2, 9);
        EXPECT_EQ(s.f().Combo_gain(3).visible(), c.combo);
        EXPECT_EQ(s.f().Text_Pgain(3).visible(), !c.combo);
        EXPECT_EQ(s.f().Combo_gain(3).left(), 1630);
        EXPECT_EQ(s.f().Text_Pgain(3).left(), 1630);
        // In a hidden column neither is shown.
        s.layout().positionStageColumns(4, 9);
        EXPECT_FALSE(s.f().Combo_gain(3).visible());
        EXPECT_FALSE(s.f().Text_Pgain(3).visible());
    }
}

TEST(MainWindowLayout, StageHeadersKeepTheirBypassColourThroughLayoutsAndScrolls) {
    Started s(28800);
    form::MainForm& f = s.f();
    s.chain().StageDevices[2].Enabled = false;
    s.chain().StageDevices[17].Enabled = false;
    f.Label_stage(2).setBackColor(form::colorLightGrey);
    s.setStages("20");
    f.HScroll_stages.userScroll(3);
    s.setStages("12");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(f.Label_stage(i).backColor(), (i == 2 || i == 17) ? form::colorLightGrey : form::colorStageEnabled) << i;
}

TEST(MainWindowLayout, StartUpPlacesEveryRowAndCaption) {
    Started s(28800);
    form::MainForm& f = s.f();
    const Twips tops[] = {0, 280, 1100, 1420, 1760, 2060, 2360, 2660, 2645, 2960, 3260, 3560, 3860, 4160, 4460, 4760,
                          5060, 5360};
    for (int i = 0; i < 20; ++i) {
        const auto controls = column(f, i);
        for (std::size_t r = 0; r < controls.size(); ++r) EXPECT_EQ(controls[r]->top(), tops[r]) << controls[r]->qualifiedName();
        EXPECT_EQ(f.StagePic(i).height(), 840);
        EXPECT_FALSE(f.Combo_gain(i).visible());
        EXPECT_EQ(f.Combo_gain(i).backColor(), form::vbWindowBackground);
        EXPECT_EQ(f.Text_freq(i).backColor(), form::vbWindowBackground);
        EXPECT_EQ(f.Label_stage(i).backColor(), form::colorStageEnabled);
    }
    const Twips captionTops[] = {1820, 2120, 2420, 3020, 2720, 3320, 3620, 4820, 5120, 5420, 3920, 4220, 4520};
    for (int k = 0; k < 13; ++k) EXPECT_EQ(f.lblStageColName(k).top(), captionTops[k]) << k;
    EXPECT_EQ(f.Frame_stage_fields.height(), 5660);
    EXPECT_EQ(f.Frame_stage_fields.top(), 0);
    EXPECT_EQ(f.Frame_stage_fields.left(), 1670);
    EXPECT_EQ(f.HScroll_stages.top(), 5660);
    EXPECT_EQ(f.SSTabMain.left(), 0);
    EXPECT_EQ(f.SSTabMain.top(), 45);
    EXPECT_EQ(f.frameStages.top(), 330);
    EXPECT_EQ(f.frameChart.top(), 360);
    // The window was laid out before the rows were compacted: the input frame stands 100 below the frame's
    // start-up height of 5800 until the next layout.
    EXPECT_EQ(f.Frame_input.top(), 5900);
    // Every stage was enabled through the stage editor, in order.
    ASSERT_EQ(s.toggles.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.toggles[static_cast<std::size_t>(i)], std::make_pair(i, true));

    // Rows never move afterwards: not for a new count, a scroll or a re-layout.
    s.setStages("20");
    f.HScroll_stages.userScroll(2);
    s.setStages("4");
    for (int i = 0; i < 20; ++i) {
        const auto controls = column(f, i);
        for (std::size_t r = 0; r < controls.size(); ++r) EXPECT_EQ(controls[r]->top(), tops[r]) << controls[r]->qualifiedName();
    }
    EXPECT_EQ(f.Frame_stage_fields.height(), 5660);
    EXPECT_EQ(f.lblStageColName(4).top(), 2720);
    EXPECT_EQ(f.Frame_input.top(), 5760);
}

TEST(MainWindowLayout, StartUpCentresTheWindowOnTheScreen) {
    const struct {
        Twips screenW, screenH;
        Twips centreX, centreY;
    } cases[] = {
        {28800, 16200, 14400, 8100},
        {28815, 16215, 14408, 8108},  // halves to even: 14407.5 -> 14408, 8107.5 -> 8108
        {28785, 16185, 14392, 8092},  // 14392.5 -> 14392, 8092.5 -> 8092
    };
    for (const auto& c : cases) {
        Started s(c.screenW, c.screenH);
        EXPECT_EQ(s.layout().WindowCenter.X, c.centreX);
        EXPECT_EQ(s.layout().WindowCenter.Y, c.centreY);
        EXPECT_EQ(s.f().width(), 18270);
        EXPECT_EQ(s.f().left(), c.centreX - 9135) << c.screenW;
        EXPECT_EQ(s.f().top(), c.centreY - 4500) << c.screenH;
    }
}

TEST(MainWindowLayout, ALayoutKeepsTheCentreTheUserGaveTheWindow) {
    Started s(28800);
    form::MainForm& f = s.f();
    // Moved by the user.
    f.move(3000, 500, f.width(), f.height());
    s.setStages("12");
    EXPECT_EQ(f.width(), 21530);
    EXPECT_EQ(f.left(), 3000 + 18270 / 2 - 21530 / 2);
    EXPECT_EQ(f.top(), 500);
    // Resized by the user: width and height are restored around the resized window's centre.
    f.move(6000, 3000, 10001, 6000);
    s.setStages("12");
    EXPECT_EQ(f.width(), 21530);
    EXPECT_EQ(f.height(), 9000);
    EXPECT_EQ(s.layout().WindowCenter.X, 11000);  // 6000 + 5000.5, halves to even
    EXPECT_EQ(s.layout().WindowCenter.Y, 6000);
    EXPECT_EQ(f.left(), 11000 - 10765);
    EXPECT_EQ(f.top(), 6000 - 4500);
}

TEST(MainWindowLayout, AWindowCentreBeyond16BitsLaysOutNormally) {
    // A desktop of several screens; the window far out on it, its centre beyond 32767 twips both ways.
    Started s(86400, 64800);
    form::MainForm& f = s.f();
    f.move(45000, 40000, f.width(), f.height());
    s.setStages("20");
    EXPECT_EQ(s.layout().WindowCenter.X, 45000 + 18270 / 2);
    EXPECT_EQ(s.layout().WindowCenter.Y, 40000 + 4500);
    EXPECT_EQ(f.width(), 34570);
    EXPECT_EQ(f.left(), 45000 + 18270 / 2 - 34570 / 2);
    EXPECT_EQ(f.top(), 40000);
    s.setStages("10");
    EXPECT_EQ(f.left(), 45000);
}

// The screen's area in the desktop and a window's place and size on it, in twips.
struct Area {
    Twips left, top, width, height;
};

// What the window system's frame adds to the window's width and height in these tests: 2 pixels across, 25
// down (borders and title bar).
constexpr Twips FrameW = 30, FrameH = 375;

TEST(MainWindowLayout, AWindowGrownNearAnEdgeMovesBackOntoTheScreenFrameIncluded) {
    constexpr Area screen1366{0, 0, 20490, 11520}, screen1920{0, 0, 28800, 16200};
    // 1366 x 768 less a panel of 100 pixels on the left and one of 40 on top.
    constexpr Area besidePanels{1500, 600, 18990, 10920};
    const struct {
        const char* what;
        Area screen;
        Area userPlace;  // where the user put (and how far they shrank) the window before the new count
        const char* stages;
        Twips width, left, top;
    } cases[] = {
        {"1366 inside", screen1366, {1000, 1500, 18270, 9000}, "11", 19900, 185, 1500},  // the centre stays
        {"1366 left", screen1366, {150, 1500, 18270, 9000}, "20", 19800, 0, 1500},
        {"1366 right", screen1366, {2040, 1500, 18270, 9000}, "20", 19800, 20490 - 19800 - FrameW, 1500},
        {"1366 top", screen1366, {1000, 300, 18270, 6000}, "11", 19900, 185, 0},
        {"1366 bottom", screen1366, {1000, 4995, 18270, 6000}, "11", 19900, 185, 11520 - 9000 - FrameH},
        {"1920 left", screen1920, {150, 1500, 18270, 9000}, "20", 27950, 0, 1500},
        {"1920 right", screen1920, {10350, 1500, 18270, 9000}, "20", 27950, 28800 - 27950 - FrameW, 1500},
        {"1920 top", screen1920, {5000, 300, 18270, 6000}, "20", 27950, 160, 0},
        {"1920 bottom", screen1920, {5000, 9675, 18270, 6000}, "20", 27950, 160, 16200 - 9000 - FrameH},
        {"panels near", besidePanels, {1650, 1800, 12000, 6000}, "10", 18270, 1500, 600},
        // Flush with the area's right and bottom edges, 20490 and 11520.
        {"panels far", besidePanels, {8310, 4995, 12000, 6000}, "10", 18270, 2190, 2145},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Started s(c.screen.width, c.screen.height, c.screen.left, c.screen.top);
        form::MainForm& f = s.f();
        f.outerFrameWidth = FrameW;
        f.outerFrameHeight = FrameH;
        f.move(c.userPlace.left, c.userPlace.top, c.userPlace.width, c.userPlace.height);
        s.setStages(c.stages);
        // The size is the layout's own; only the place yields.
        EXPECT_EQ(f.width(), c.width);
        EXPECT_EQ(f.height(), 9000);
        EXPECT_EQ(f.left(), c.left);
        EXPECT_EQ(f.top(), c.top);
        EXPECT_GE(f.left(), c.screen.left);
        EXPECT_GE(f.top(), c.screen.top);
        EXPECT_LE(f.left() + f.width() + FrameW, c.screen.left + c.screen.width);
        EXPECT_LE(f.top() + f.height() + FrameH, c.screen.top + c.screen.height);
    }
}

TEST(MainWindowLayout, AWindowLargerThanTheScreenKeepsItsTopLeftCornerOnIt) {
    // 1024 x 600 pixels, alone and less panels on the left and top: five stages keep the 18170-twip minimum
    // width, and the 9000-twip height with its title bar is taller than the screen.
    for (const Area screen : {Area{0, 0, 15360, 9000}, Area{1500, 600, 13860, 8400}}) {
        SCOPED_TRACE(screen.left);
        Started s(screen.width, screen.height, screen.left, screen.top);
        form::MainForm& f = s.f();
        f.outerFrameWidth = FrameW;
        f.outerFrameHeight = FrameH;
        f.move(screen.left + 3000, screen.top + 2000, f.width(), f.height());
        s.setStages("5");
        EXPECT_EQ(f.width(), 18170);
        EXPECT_EQ(f.left(), screen.left);
        EXPECT_EQ(f.top(), screen.top);
    }
}

TEST(MainWindowLayout, StartUpCentresTheWindowOnTheAreaBesideAPanel) {
    Started s(18990, 10920, 1500, 600);
    EXPECT_EQ(s.layout().WindowCenter.X, 1500 + 9495);
    EXPECT_EQ(s.layout().WindowCenter.Y, 600 + 5460);
    EXPECT_EQ(s.f().left(), 1500 + 9495 - 9135);
    EXPECT_EQ(s.f().top(), 600 + 5460 - 4500);
}

TEST(MainWindowLayout, ACountTheArraysCannotHoldIsRefusedWithNothingChanged) {
    const struct {
        const char* text;
        int error;
    } cases[] = {{"0", 380}, {"-3", 380}, {"21", 6}, {"40000", 6}, {"abc", 13}, {"", 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Started s(28800);
        s.setStages("7");
        const Twips width = s.f().width();
        try {
            s.setStages(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(s.chain().NumStages, 7);
        EXPECT_EQ(s.f().width(), width);
        EXPECT_EQ(s.shownColumns(), range(0, 6));
    }
    // In scroll mode the bar stays, so the columns beyond the visible ones can still be reached.
    Started scrolled(28800);
    scrolled.setStages("20");
    EXPECT_THROW(scrolled.setStages("21"), form::RuntimeError);
    EXPECT_TRUE(scrolled.layout().StageScrollMode);
    EXPECT_TRUE(scrolled.f().HScroll_stages.visible());
    EXPECT_TRUE(scrolled.f().HScroll_stages.enabled());
    // The count is read by the locale, fractions rounded half to even.
    Started s(28800);
    s.setStages("12.5");
    EXPECT_EQ(s.chain().NumStages, 12);
    form::setNumberLocale({','});
    s.setStages("13,5");
    form::setNumberLocale({'.'});
    EXPECT_EQ(s.chain().NumStages, 14);
}

TEST(MainWindowLayout, InputAndResultRowsSitInTheirFrames) {
    Started s(28800);
    form::MainForm& f = s.f();
    EXPECT_EQ(f.Frame_input.width(), 3000);
    EXPECT_EQ(f.Frame_input.height(), 1960);
    EXPECT_EQ(f.Frame_cascade.width(), 8700);
    EXPECT_EQ(f.Frame_cascade.height(), 1960);
    form::TextBox* boxes[] = {&f.Text_num_stage, &f.Text_Pin, &f.Text_Analysis_Bandwidth, &f.Text_Peak_to_Average_Ratio,
                              &f.Text_RMS_Backoff_Warning, &f.Text_Peak_Backoff_Warning, &f.Text_Min_SN_For_Demodulation};
    form::Label* captions[] = {&f.Label_c_num_Stage, &f.Label_c_Pin, &f.Label_c_Analysis_Bandwidth,
                               &f.Label_c_Peak_to_Average_Ratio, &f.Label_c_RMS_Backoff_Warning,
                               &f.Label_c_Peak_Backoff_Warning, &f.Label_C_min_SN_for_Demodulation};
    for (int r = 0; r < 7; ++r) {
        const Twips top = 200 + 240 * r;
        EXPECT_EQ(boxes[r]->top(), top);
        EXPECT_EQ(boxes[r]->left(), 1890);
        EXPECT_EQ(boxes[r]->width(), 600);
        EXPECT_EQ(boxes[r]->height(), 255);
        EXPECT_EQ(captions[r]->left(), 100);
        EXPECT_EQ(captions[r]->width(), 1800);
        if (r > 0) {
            EXPECT_EQ(f.lblInputUnit(r - 1).top(), top + 50);
            EXPECT_EQ(f.lblInputUnit(r - 1).left(), 2510);
            EXPECT_EQ(f.lblInputUnit(r - 1).width(), 650);
        }
    }
    EXPECT_EQ(f.Label_c_Pin.top(), 440);
    EXPECT_EQ(f.Label_c_Pin.height(), 285);
    EXPECT_EQ(f.Label_C_min_SN_for_Demodulation.top(), 1670);
    EXPECT_EQ(f.Label_C_min_SN_for_Demodulation.height(), 250);
    EXPECT_EQ(f.Text_Min_SN_For_Demodulation.top(), 1640);

    // Result rows: first, a middle and the last row of each column.
    const struct {
        form::Label *caption, *value, *unit;
        Twips captionLeft, captionWidth, valueLeft, unitLeft, top, unitTop;
    } rows[] = {
        {&f.Label_C_Pout, &f.Label_casc_Pout, &f.Label_unit_Pout, 100, 1700, 1790, 2410, 200, 250},
        {&f.Label_C_P1Out, &f.Label_casc_P1Out, &f.Label_unit_P1Out, 100, 1700, 1790, 2410, 920, 970},
        {&f.Label_C_Voltage_Gain, &f.Label_Casc_Voltage_Gain, &f.Label_Unit_Voltage_Gain, 100, 1700, 1790, 2410, 1640, 1690},
        {&f.Label_C_NF, &f.Label_casc_NF, &f.Label_unit_nf, 3050, 1550, 4580, 5190, 200, 230},
        {&f.Label_C_Rx_Sensitivity, &f.Label_Casc_Rx_Sensitivity, &f.Label_unit_Rx_Sensitivity, 3050, 1550, 4580, 5190, 1400, 1430},
        {&f.Label_C_IP3Out, &f.Label_casc_IP3Out, &f.Label_unit_IP3Out, 5950, 1600, 7540, 8160, 200, 250},
        {&f.Label_C_Pconsm, &f.Label_casc_Pconsm, &f.Label_unit_pconsm, 5950, 1600, 7540, 8160, 1400, 1450},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption->name());
        EXPECT_EQ(r.caption->left(), r.captionLeft);
        EXPECT_EQ(r.caption->width(), r.captionWidth);
        EXPECT_EQ(r.caption->top(), r.top);
        EXPECT_EQ(r.value->left(), r.valueLeft);
        EXPECT_EQ(r.value->top(), r.top);
        EXPECT_EQ(r.value->width(), 600);
        EXPECT_EQ(r.unit->left(), r.unitLeft);
        EXPECT_EQ(r.unit->top(), r.unitTop);
        EXPECT_EQ(r.unit->width(), 650);
        for (form::Label* l : {r.caption, r.value, r.unit}) EXPECT_EQ(l->height(), 255);
    }
    // Mode label, mode button and logo.
    EXPECT_EQ(f.Label_mode.left(), 170);
    EXPECT_EQ(f.Label_mode.top(), 1060);
    EXPECT_EQ(f.ModeControl.top(), 1400);
    EXPECT_EQ(f.Image_TSL_icon.left(), 0);
    EXPECT_EQ(f.Image_TSL_icon.top(), f.frameStages.height() - 855 - 100);
}

TEST(MainWindowLayout, EachTabShowsOnlyItsFrame) {
    Started s(28800);
    form::MainForm& f = s.f();
    const bool expected[3][3] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (int tab : {1, 2, 0, 2}) {
        f.SSTabMain.userSelect(tab);
        EXPECT_EQ(f.frameStages.visible(), expected[tab][0]) << tab;
        EXPECT_EQ(f.frameChart.visible(), expected[tab][1]) << tab;
        EXPECT_EQ(f.frameSelectionTables.visible(), expected[tab][2]) << tab;
    }
}

TEST(MainWindowLayout, ResizeFitsTheTabsToTheClientArea) {
    Started s(28800);
    form::MainForm& f = s.f();
    const Twips inputTop = f.Frame_input.top();
    f.nonClientWidth = 120;
    f.nonClientHeight = 765;
    f.move(f.left(), f.top(), 20000 + 120, 10000 + 765);
    EXPECT_EQ(f.SSTabMain.width(), 19980);
    EXPECT_EQ(f.SSTabMain.height(), 9980);
    EXPECT_EQ(f.frameStages.width(), 19860);
    EXPECT_EQ(f.frameStages.height(), 9980 - 330 - 80);
    EXPECT_EQ(f.frameChart.width(), 19780);
    EXPECT_EQ(f.frameChart.height(), 9520);
    EXPECT_EQ(f.frameSelectionTables.width(), 19780);
    EXPECT_EQ(f.frameSelectionTables.height(), 9980 - f.frameSelectionTables.top() - 100);
    EXPECT_EQ(f.gridSelectionTable.width(), 19580);
    EXPECT_EQ(f.gridSelectionTable.height(), f.frameSelectionTables.height() - 600 - 200);
    EXPECT_EQ(f.MSChart1.left(), 0);
    EXPECT_EQ(f.MSChart1.top(), 0);
    EXPECT_EQ(f.MSChart1.width(), 19780);
    EXPECT_EQ(f.MSChart1.height(), 9520);
    EXPECT_EQ(f.btnWriteChartDataToExcel.left(), 17727);
    EXPECT_EQ(f.btnWriteChartDataToExcel.top(), 260);
    EXPECT_EQ(f.btnWriteChartDataToDB.left(), 17625);
    EXPECT_EQ(f.btnWriteChartDataToDB.top(), 855);
    EXPECT_EQ(f.txtChartLabelFontSize.left(), 17727);
    EXPECT_EQ(f.txtChartLabelFontSize.top(), 775);
    EXPECT_EQ(f.cboChartType.left(), 19780 - f.cboChartType.width() - 100);
    EXPECT_EQ(f.cboChartType.top(), 855 + 495 + 100);

    // The stage panel and the frames under it keep the layout's geometry.
    EXPECT_EQ(f.Frame_stage_fields.width(), 16290);
    EXPECT_EQ(f.Frame_input.top(), inputTop);

    // Minimized: every size that would turn negative is skipped; the rest is computed from what stayed.
    std::vector<std::pair<Twips, Twips>> before;
    for (Control* c : f.controls()) before.emplace_back(c->width(), c->height());
    f.move(f.left(), f.top(), 0, 0);
    std::size_t k = 0;
    for (Control* c : f.controls()) {
        if (c != &f) {
            EXPECT_EQ(std::make_pair(c->width(), c->height()), before[k]) << c->qualifiedName();
        }
        ++k;
    }
    // Restored: everything fits again.
    f.move(f.left(), f.top(), 20000 + 120, 10000 + 765);
    EXPECT_EQ(f.frameChart.width(), 19780);

    // Narrow: a button may stand partly outside its frame; nothing fails for that.
    f.move(f.left(), f.top(), 1500 + 120, 10000 + 765);
    EXPECT_EQ(f.frameChart.width(), 1500 - 20 - 200);
    EXPECT_EQ(f.btnWriteChartDataToDB.left(), 1280 - 2055 - 100);
}

TEST(MainWindowLayout, LayoutRunsTheResizeFitBeforePlacingTheLogo) {
    Started s(28800);
    form::MainForm& f = s.f();
    // The layout's height of 9000 has already been fitted by the time the logo is placed.
    EXPECT_EQ(f.SSTabMain.height(), 9000 - 20);
    EXPECT_EQ(f.frameStages.height(), 9000 - 20 - 330 - 80);
    EXPECT_EQ(f.Image_TSL_icon.top(), 9000 - 20 - 330 - 80 - 855 - 100);
    EXPECT_EQ(f.SSTabMain.width(), 18270 - 20);
}

}  // namespace
}  // namespace vantrel::mainwindow
