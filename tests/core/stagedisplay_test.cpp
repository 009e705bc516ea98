/*
 * Tests for the stage display helpers, which move data between a ChainState's per-stage records
 * and the matching controls of a MainForm. They cover highlighting an entry box, repainting a
 * stage's fields while setting its TempPart mark, and writing a stage's specification into its
 * boxes with rounding, the user's locale and the receive-mode adjustment. Other tests cover
 * choosing a stage picture by device type. StageList is tested on its own: exact text and numeric
 * lookups limited by Count, and items shared between copies until one copy changes. The fixture
 * gives each TEST_F a fresh form and chain, so colours, texts and records never carry over between
 * tests.
 */
#include "core/stagedisplay.h"

#include <gtest/gtest.h>

#include "core/localeguard.h"
#include "form/runtimeerror.h"

namespace vantrel::core {
namespace {

using form::MainForm;

class StageDisplayTest : public ::testing::Test {
protected:
    MainForm f;
    ChainState chain;
};

TEST_F(StageDisplayTest, HighlightEntryOnAndOff) {
    // Turning the highlight on and then off sets both the back and fore colours each time, so a
    // box is never left half highlighted.
    highlightEntry(f.Text_Pin, true);
    EXPECT_EQ(f.Text_Pin.backColor(), 0xFFu);
    EXPECT_EQ(f.Text_Pin.foreColor(), 0xFFFFu);
    highlightEntry(f.Text_Pin, false);
    EXPECT_EQ(f.Text_Pin.backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Pin.foreColor(), 0u);
}

TEST_F(StageDisplayTest, ResetStageFieldColorsPaintsTheSameForBothMarks) {
    // All six boxes start red, so the checks below can tell the boxes the reset repaints from the
    // ones it leaves alone.
    for (form::TextBox* t : {&f.Text_NF(2), &f.Text_Zin(2), &f.Text_Vgain(2), &f.Text_Pout_Stage(2),
                             &f.Text_RMS_Backoff(2), &f.Text_freq(2)})
        t->setBackColor(form::colorRed);
    resetStageFieldColors(f, chain, 2, true);
    EXPECT_TRUE(chain.StageDevices[2].TempPart);
    EXPECT_EQ(f.Text_NF(2).backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Zin(2).backColor(), form::vbWindowBackground);
    // The reset uses two colours: light grey for Vgain and Pout_Stage, and the window background
    // for NF and Zin.
    EXPECT_EQ(f.Text_Vgain(2).backColor(), form::colorLightGrey);
    EXPECT_EQ(f.Text_Pout_Stage(2).backColor(), form::colorLightGrey);
    EXPECT_EQ(f.Text_RMS_Backoff(2).backColor(), form::colorRed) << "backoff boxes are the cascade's";
    EXPECT_EQ(f.Text_freq(2).backColor(), form::colorRed);
    resetStageFieldColors(f, chain, 2, false);
    EXPECT_FALSE(chain.StageDevices[2].TempPart);
    EXPECT_EQ(f.Text_NF(2).backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Vgain(2).backColor(), form::colorLightGrey);
    // Stage 20 lies outside the stages and raises form::RuntimeError.
    EXPECT_THROW(resetStageFieldColors(f, chain, 20, false), form::RuntimeError);
}

TEST_F(StageDisplayTest, DisplayStageSpecOfDefaultsInBothModes) {
    // The frequency box is filled first to show that displayStageSpec writes every other figure
    // but leaves this one as it was.
    f.Text_freq(0).setText("2400");
    displayStageSpec(f, chain, 0);
    const char* expected[][2] = {{"Zin", "50"},  {"Zout", "50"},  {"Pgain", "0"},
                                 {"Vgain", "0"}, {"OIP3", "100"}, {"OP1dB", "90"},
                                 {"NF", "0"},    {"Vcc", "0"},    {"Isup", "0"}};
    for (auto& e : expected) {
        auto* box = static_cast<form::TextBox*>(f.find(std::string("Text_") + e[0], 0));
        EXPECT_EQ(box->text(), e[1]) << e[0];
    }
    EXPECT_EQ(f.Text_freq(0).text(), "2400");
    // In receive mode the boxes show input-referred figures: OIP3 less the power gain, and OP1dB
    // less the gain plus 1. With the default gain of 0 that gives 100 - 0 = 100 and 90 - 0 + 1 =
    // 91.
    chain.TxRxMode = "Rx";
    displayStageSpec(f, chain, 0);
    EXPECT_EQ(f.Text_OIP3(0).text(), "100");
    EXPECT_EQ(f.Text_OP1dB(0).text(), "91");
}

TEST_F(StageDisplayTest, DisplayStageSpecRoundsHalfToEvenInTheUserLocale) {
    // 2.25 and -0.25 are exact in binary, so they are true ties at one decimal. Half to even gives
    // 2.2 and -0.2, where half away from zero would give 2.3 and -0.3.
    chain.StageSpecs[1].NF = 2.25;
    chain.StageSpecs[1].Vcc = -0.25;
    chain.StageSpecs[1].PowerGain = 12.34;
    chain.StageSpecs[1].OIP3 = 30;
    chain.StageSpecs[1].OP1dB = 20;
    displayStageSpec(f, chain, 1);
    EXPECT_EQ(f.Text_NF(1).text(), "2.2");
    EXPECT_EQ(f.Text_Vcc(1).text(), "-0.2");
    EXPECT_EQ(f.Text_Pgain(1).text(), "12.3");
    chain.TxRxMode = "Rx";
    // The guard makes a comma the decimal separator until it leaves scope, and displayStageSpec
    // formats with it.
    testing::LocaleGuard comma(',');
    displayStageSpec(f, chain, 1);
    EXPECT_EQ(f.Text_NF(1).text(), "2,2");
    EXPECT_EQ(f.Text_OIP3(1).text(), "17,7");  // 30 - 12.34
    EXPECT_EQ(f.Text_OP1dB(1).text(), "8,7");  // 20 - 12.34 + 1
    EXPECT_EQ(chain.StageSpecs[1].OIP3, 30) << "no record changes";
}

// findInStageList compares whole, case-sensitive text and answers a zero-based index, or -1 when
// nothing matches, including on an empty list.
TEST(FindInStageList, ExactWholeTextOrMinusOne) {
    StageList list;
    EXPECT_EQ(findInStageList("", list), -1);
    for (const char* s : {"PartNumber", "Temp Part", "DEMO-A123"}) list.add(s);
    EXPECT_EQ(findInStageList("Temp Part", list), 1);
    EXPECT_EQ(findInStageList("temp part", list), -1);
    EXPECT_EQ(findInStageList("Temp", list), -1);
    EXPECT_EQ(findInStageList("DEMO-A123", list), 2);
    list.Count = 2;  // only Count items take part
    // DEMO-A123 sits at index 2, the first index at or past Count, so the search reports -1.
    EXPECT_EQ(findInStageList("DEMO-A123", list), -1);
}

// Stage lists share their items until one is changed: a change never shows in a copy, nor in the list a
// combo box shows that the stage list was given.
TEST(StageListSharing, AChangeTakesACopyAndLeavesEveryOtherHolderAsItWas) {
    using Strings = std::vector<std::string>;
    const auto combos = std::make_shared<const Strings>(Strings{"PartNumber", "Temp Part", "DEMO-A1"});
    StageList a;
    a.Items = combos;
    a.Count = 3;
    StageList b = a;
    // vector() gives the vector the list currently reads, so equal addresses show that a and b
    // both read combos itself.
    EXPECT_EQ(&a.Items.vector(), combos.get()) << "taken without a copy";
    EXPECT_EQ(&b.Items.vector(), combos.get());

    // b's add gives b a vector of its own holding the old items and then appends to it; a and
    // combos keep their three items.
    b.add("DEMO-B2");
    EXPECT_EQ(b.Items, (Strings{"PartNumber", "Temp Part", "DEMO-A1", "DEMO-B2"}));
    EXPECT_EQ(a.Items, (Strings{"PartNumber", "Temp Part", "DEMO-A1"}));
    EXPECT_EQ(*combos, (Strings{"PartNumber", "Temp Part", "DEMO-A1"}));

    StageList c = b;  // shares b's own list now
    c.add("DEMO-C3");
    b.clear();
    EXPECT_EQ(c.Items, (Strings{"PartNumber", "Temp Part", "DEMO-A1", "DEMO-B2", "DEMO-C3"}));
    EXPECT_TRUE(b.Items.empty());
    EXPECT_EQ(b.Count, 0);
    EXPECT_EQ(findInStageList("DEMO-C3", c), 4);

    // A list handed to a combo box and then changed leaves the combo's list alone.
    const auto shown = c.Items.shared();
    c.clear();
    c.add("Device");
    EXPECT_EQ(shown->size(), 5u);
    EXPECT_EQ(c.Items, (Strings{"Device"}));
    StageList none;
    // Even a list that never had items gives a non-null, empty vector, so a caller can dereference
    // shared() at once.
    EXPECT_TRUE(none.Items.shared()->empty());
}

// findValueInStageList reads each item as a number and answers the index of the first equal one,
// never index 0. An answer of 0 therefore means no match, on an empty list as well.
TEST(FindValueInStageList, SkipsThePlaceholder) {
    StageList list;
    EXPECT_EQ(findValueInStageList(0, list), 0);
    list.add("");
    EXPECT_EQ(findValueInStageList(0, list), 0);
    for (const char* s : {"-10", "0", "10"}) list.add(s);
    EXPECT_EQ(findValueInStageList(10.0, list), 3);
    EXPECT_EQ(findValueInStageList(0.0, list), 2);
    EXPECT_EQ(findValueInStageList(-10.0, list), 1);
    EXPECT_EQ(findValueInStageList(5.0, list), 0);
    list.add("x");
    // The search for 5 finds no match before it reaches "x", fails to read "x" as a number and
    // raises form::RuntimeError.
    EXPECT_THROW(findValueInStageList(5.0, list), form::RuntimeError);
}

TEST_F(StageDisplayTest, SetStagePicture) {
    form::PictureBox& pic = f.StagePic(4);
    setStagePicture(f, "Mixer (Rx)", pic);
    EXPECT_EQ(pic.picture(), f.PicMixer.picture());
    // Case counts: a type name in other letters is unknown, and the box keeps the mixer picture
    // set on the line before.
    setStagePicture(f, "mixer (rx)", pic);
    EXPECT_EQ(pic.picture(), f.PicMixer.picture()) << "unknown types keep the symbol";
    setStagePicture(f, "Thing", pic);
    EXPECT_EQ(pic.picture(), f.PicMixer.picture());
    // "Device" and "Temp Part" both show the blank template, whereas unknown names change nothing.
    setStagePicture(f, "Device", pic);
    EXPECT_EQ(pic.picture(), f.PicBlank.picture());
    setStagePicture(f, "Balun 1:4", pic);
    EXPECT_EQ(pic.picture(), f.PicBalun1to4.picture());
    setStagePicture(f, "Temp Part", pic);
    EXPECT_EQ(pic.picture(), f.PicBlank.picture());
    setStagePicture(f, "MixerPll(Tx)", pic);
    EXPECT_EQ(pic.picture(), f.MixerPLL.picture());
    setStagePicture(f, "IQ-DModPll", pic);
    EXPECT_EQ(pic.picture(), f.DMODPLL.picture());
    // The two PLL templates hold different pictures, so the match above shows that DMODPLL was
    // chosen and not IQMODPLL.
    EXPECT_NE(f.DMODPLL.picture(), f.IQMODPLL.picture());
    // stagePictureTemplate answers the template's control name, and several type names can share
    // one template.
    EXPECT_EQ(stagePictureTemplate("RF SAW Rx"), "PicSAW");
    EXPECT_EQ(stagePictureTemplate("Switch"), "PicSwitch1to2");
}

}  // namespace
}  // namespace vantrel::core
