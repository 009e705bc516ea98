/*
 * Typing into the chain-wide boxes of the main form, starting from the same two-stage chain at -10
 * input power. The tests type through the fixture's type, enter and escape helpers or by moving
 * the focus. They then check the box's text and colours, the chain's stage count, how often layout
 * and recalculation ran, and which messages appeared. The number-of-stages box applies its value
 * on Enter or on leaving, rounds fractions, and refuses anything outside 1 to 20.
 */
#include <gtest/gtest.h>

#include "core/chainfixture.h"
#include "core/localeguard.h"
#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

class ChainInputTest : public testing::EditorTest {
protected:
    ChainInputTest() {
        f.Text_Pin.setText("-10");
        testing::setTwoStageExample(chain);
        core.recalculateChain();
        mainWindow.chartLoads = 0;
    }
    // This is the one text shown for every refused stage count, whether out of range or no number
    // at all.
    const std::string numberOfStagesMessage = "Number of stages must be a whole number between 1 and 20.";
};

TEST_F(ChainInputTest, NegativeChainInputBecomesItsMagnitude) {
    type(f.Text_Analysis_Bandwidth, "-3");
    EXPECT_EQ(f.Text_Analysis_Bandwidth.text(), "3");
    EXPECT_EQ(recalculations(), 2) << "nested and outer run; the lone minus does nothing";
    EXPECT_EQ(f.Label_casc_Noise_Floor_dBm.caption(), "-76");  // -140.74 + 64.77
    // Typing goes on after the rewritten digits.
    type(f.Text_RMS_Backoff_Warning, "-80");
    EXPECT_EQ(f.Text_RMS_Backoff_Warning.text(), "80");
    type(f.Text_Peak_to_Average_Ratio, "-6");
    EXPECT_EQ(f.Text_Peak_to_Average_Ratio.text(), "6");
    // With the peak-to-average ratio at 6, stage 2's peak backoff falls to -1 and is marked red.
    EXPECT_EQ(f.Text_Peak_Backoff_Stage(1).text(), "-1");
    EXPECT_EQ(f.Text_Peak_Backoff_Stage(1).backColor(), form::colorRed);
}

TEST_F(ChainInputTest, EmptyOrNoNumberRecalculatesNothing) {
    // An emptied bandwidth keeps the last results (SNR 100.7). Typing 2 then recalculates once,
    // and the SNR drops to 97.7.
    type(f.Text_Analysis_Bandwidth, "");
    EXPECT_EQ(recalculations(), 0);
    EXPECT_EQ(f.Label_casc_SNR.caption(), "100.7");
    f.Text_Analysis_Bandwidth.userType("2");
    EXPECT_EQ(recalculations(), 1);
    EXPECT_EQ(f.Label_casc_SNR.caption(), "97.7");
    // None of these reads as a number, so neither a recalculation nor a message follows.
    for (const char* t : {".", "-", "abc"}) {
        type(f.Text_Min_SN_For_Demodulation, t);
    }
    EXPECT_EQ(recalculations(), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChainInputTest, EmptyInputPowerIsMarkedUntilANumberReturns) {
    // Emptying the input power marks the box red on yellow and keeps the old output of 20 (-10 in
    // plus 30 of gain). Typing -20 clears the marking and gives 10.
    type(f.Text_Pin, "");
    EXPECT_EQ(f.Text_Pin.backColor(), form::colorRed);
    EXPECT_EQ(f.Text_Pin.foreColor(), form::colorYellow);
    EXPECT_EQ(f.Label_casc_Pout.caption(), "20");
    f.Text_Pin.userType("-20");
    EXPECT_EQ(f.Text_Pin.backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Pin.foreColor(), form::colorBlack);
    EXPECT_EQ(f.Label_casc_Pout.caption(), "10");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChainInputTest, NumberOfStagesOnEnter) {
    type(f.Text_num_stage, "12");
    // Escape drops the typed 12 and shows the current count of 10 again.
    escape(f.Text_num_stage);
    EXPECT_EQ(f.Text_num_stage.text(), "10");
    type(f.Text_num_stage, "12");
    enter(f.Text_num_stage);
    EXPECT_EQ(chain.NumStages, 12);
    EXPECT_EQ(mainWindow.layouts, 1);
    EXPECT_EQ(recalculations(), 1);
    struct {
        const char* typed;
        int stages;
        const char* shown;
    } rows[] = {{"7.6", 8, "8"}, {"2.5", 2, "2"}, {"1", 1, "1"}, {"20", 20, "20"}};
    for (auto r : rows) {
        type(f.Text_num_stage, r.typed);
        enter(f.Text_num_stage);
        EXPECT_EQ(chain.NumStages, r.stages) << r.typed;
        EXPECT_EQ(f.Text_num_stage.text(), r.shown);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(ChainInputTest, NumberOfStagesOutOfRangeRestoresTheOldCount) {
    // Each out-of-range count brings one message titled Number of Stages and puts the text back to
    // 10 with normal colours. None of them causes a new layout.
    for (const char* bad : {"25", "0", "-2", "21"}) {
        dialogs.clearRecorded();
        type(f.Text_num_stage, bad);
        enter(f.Text_num_stage);
        ASSERT_EQ(messages(), std::vector<std::string>{numberOfStagesMessage}) << bad;
        EXPECT_EQ(dialogs.recorded()[0].title, "Number of Stages");
        EXPECT_EQ(f.Text_num_stage.text(), "10");
        EXPECT_EQ(f.Text_num_stage.backColor(), form::vbWindowBackground);
        EXPECT_EQ(chain.NumStages, 10);
    }
    EXPECT_EQ(mainWindow.layouts, 0);
}

TEST_F(ChainInputTest, NumberOfStagesThatIsNoNumber) {
    type(f.Text_num_stage, "abc");
    enter(f.Text_num_stage);
    EXPECT_EQ(messages(), std::vector<std::string>{numberOfStagesMessage});
    // Unlike an out-of-range count, a text is left in the box, marked red on yellow.
    EXPECT_EQ(f.Text_num_stage.text(), "abc");
    EXPECT_EQ(f.Text_num_stage.backColor(), form::colorRed);
    EXPECT_EQ(f.Text_num_stage.foreColor(), form::colorYellow);
    // Leaving restores the old count and its colours without a message.
    EXPECT_TRUE(f.moveFocus(f.Text_Pin));
    EXPECT_EQ(f.Text_num_stage.text(), "10");
    EXPECT_EQ(f.Text_num_stage.backColor(), form::vbWindowBackground);
    EXPECT_EQ(messages().size(), 1u);
    // 40000 does not fit 16 bits: refused like a text.
    type(f.Text_num_stage, "40000");
    enter(f.Text_num_stage);
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(chain.NumStages, 10);
}

TEST_F(ChainInputTest, LeavingTheNumberOfStagesBox) {
    // 10.0 equals the current count, so leaving the box causes neither a layout nor a
    // recalculation. An empty box is left empty, and the count stays 10.
    type(f.Text_num_stage, "10.0");
    f.moveFocus(f.Text_Pin);
    EXPECT_EQ(mainWindow.layouts, 0);
    EXPECT_EQ(recalculations(), 0);
    type(f.Text_num_stage, "");
    f.moveFocus(f.Text_Pin);
    EXPECT_EQ(f.Text_num_stage.text(), "");
    EXPECT_EQ(chain.NumStages, 10);
    type(f.Text_num_stage, "1");
    f.moveFocus(f.Text_Pin);
    EXPECT_EQ(chain.NumStages, 1);
    // Leaving with 1 applies it, so the cascade gain is stage 1's 20 alone.
    EXPECT_EQ(f.Label_casc_gain.caption(), "20");
    // Too large for a double: the unexpected-error message.
    type(f.Text_num_stage, "1e999");
    f.moveFocus(f.Text_Pin);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "Unexpected run-time error '6':\r\n  Overflow\r\n\r\nEncountered when reading number of stages "
              "to use. "
              "\r\n\r\nPlease check your entry for the number of stages.");
}

TEST_F(ChainInputTest, LoweringAndRaisingTheCountKeepsTheStages) {
    // Stage 7's figures survive being dropped below the count: the gain is 30 with five stages and
    // 40 once ten stages include it again.
    testing::setStage(chain, 6, {10, 40, 30, 2});
    type(f.Text_num_stage, "5");
    enter(f.Text_num_stage);
    EXPECT_EQ(f.Label_casc_gain.caption(), "30");
    type(f.Text_num_stage, "10");
    enter(f.Text_num_stage);
    EXPECT_EQ(f.Label_casc_gain.caption(), "40");
}

TEST_F(ChainInputTest, FocusSelectsTheWholeText) {
    f.moveFocus(f.Text_Pin);
    // Focus selects the whole text: 3 characters for -10 and 2 for 10.
    EXPECT_EQ(f.Text_Pin.selLength(), 3);
    f.moveFocus(f.Text_num_stage);
    EXPECT_EQ(f.Text_num_stage.selLength(), 2);
}

}  // namespace
}  // namespace vantrel::stageeditor
