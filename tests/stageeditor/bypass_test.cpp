/*
 * Clicking a stage's label switches that stage in or out of the cascade, starting from a two-stage
 * chain with -10 at the input. Each test checks the chain's Enabled flag, the label's colours,
 * which column boxes stay usable, the cascade captions and how many recalculations ran. Calling
 * toggleStageEnabled with true forces a stage on and only repaints it.
 */
#include <gtest/gtest.h>

#include "core/chainfixture.h"
#include "editorfixture.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {
namespace {

class BypassTest : public testing::EditorTest {
protected:
    // The two-stage example with -10 at the input gives the cascade gain of 30 that every test
    // starts from. chartLoads is zeroed so only the test's own steps are counted.
    BypassTest() {
        f.Text_Pin.setText("-10");
        testing::setTwoStageExample(chain);
        core.recalculateChain();
        mainWindow.chartLoads = 0;
    }
    // These are the stage boxes that a bypass disables. The type and part lists are left out
    // because they stay enabled, so the stage can still be changed.
    std::vector<form::Control*> columnControls(int i) {
        return {&f.Text_freq(i),        &f.Text_Isup(i),
                &f.Text_NF(i),          &f.Text_OIP3(i),
                &f.Text_OP1dB(i),       &f.Text_Pgain(i),
                &f.Text_Vcc(i),         &f.Text_Vgain(i),
                &f.Text_Zin(i),         &f.Text_Zout(i),
                &f.Combo_gain(i),       &f.Text_Pout_Stage(i),
                &f.Text_RMS_Backoff(i), &f.Text_Peak_Backoff_Stage(i)};
    }
};

TEST_F(BypassTest, ClickBypassesAndRestores) {
    f.Label_stage(0).userClick();
    EXPECT_FALSE(chain.StageDevices[0].Enabled);
    EXPECT_EQ(f.Label_stage(0).backColor(), form::colorLightGrey);
    EXPECT_EQ(f.Label_stage(0).foreColor(), form::vbGrayText);
    for (form::Control* c : columnControls(0)) EXPECT_FALSE(c->enabled()) << c->qualifiedName();
    EXPECT_TRUE(f.Combo_devType(0).enabled());
    EXPECT_TRUE(f.Combo_part(0).enabled());
    EXPECT_EQ(f.Text_Pout_Stage(0).text(), "");
    EXPECT_EQ(f.Text_RMS_Backoff(0).text(), "");
    EXPECT_EQ(f.Text_Peak_Backoff_Stage(0).text(), "");
    EXPECT_EQ(f.Text_RMS_Backoff(0).backColor(), form::colorLightGrey);
    // Stage 1 now starts the cascade from the input power.
    EXPECT_EQ(f.Label_casc_gain.caption(), "10");
    EXPECT_EQ(f.Label_casc_Pconsm.caption(), "1");
    // -10 in plus stage 2's gain of 10 gives 0 out.
    EXPECT_EQ(f.Text_Pout_Stage(1).text(), "0");
    EXPECT_EQ(core.ChartPoints.Count(), 1);
    EXPECT_EQ(recalculations(), 1);
    EXPECT_THROW(f.Text_NF(0).setFocus(), form::RuntimeError) << "a bypassed stage cannot be entered";
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, 20) << "its figures stay";

    f.Label_stage(0).userClick();
    EXPECT_TRUE(chain.StageDevices[0].Enabled);
    EXPECT_EQ(f.Label_stage(0).backColor(), form::colorStageEnabled);
    EXPECT_EQ(f.Label_stage(0).foreColor(), form::vbButtonText);
    for (form::Control* c : columnControls(0)) EXPECT_TRUE(c->enabled()) << c->qualifiedName();
    // Switched back on: -10 in plus stage 1's gain of 20 gives 10, and the cascade is again 20 +
    // 10 = 30.
    EXPECT_EQ(f.Text_Pout_Stage(0).text(), "10");
    EXPECT_EQ(f.Label_casc_gain.caption(), "30");
}

TEST_F(BypassTest, EmptyStageTogglesAllTheSame) {
    // Stage 8 lies past the two stages in use, yet it is flagged and recalculated like any other,
    // and the gain stays 30.
    f.Label_stage(7).userClick();
    EXPECT_FALSE(chain.StageDevices[7].Enabled);
    EXPECT_EQ(recalculations(), 1);
    EXPECT_EQ(f.Label_casc_gain.caption(), "30");
}

TEST_F(BypassTest, BypassingEveryStageInUseEmptiesTheResults) {
    f.Label_stage(0).userClick();
    f.Label_stage(1).userClick();
    EXPECT_EQ(f.Label_casc_gain.caption(), "");
    EXPECT_EQ(f.Label_casc_SNR.caption(), "");
    EXPECT_EQ(core.ChartPoints.Count(), 0);
}

TEST_F(BypassTest, ForcedEnableRepaintsWithoutRecalculation) {
    f.Label_stage(1).setBackColor(form::colorRed);
    editor.toggleStageEnabled(1, true);
    EXPECT_EQ(f.Label_stage(1).backColor(), form::colorStageEnabled);
    EXPECT_TRUE(chain.StageDevices[1].Enabled);
    EXPECT_EQ(recalculations(), 0);
    f.Label_stage(1).userClick();
    // Forcing a bypassed stage on sets its flag but runs no recalculation, so its output box stays
    // empty.
    editor.toggleStageEnabled(1, true);
    EXPECT_TRUE(chain.StageDevices[1].Enabled);
    EXPECT_EQ(f.Text_Pout_Stage(1).text(), "") << "the output boxes wait for the next recalculation";
}

TEST_F(BypassTest, FailingRecalculationEndsTheClickQuietly) {
    // A bandwidth that is no number makes the recalculation fail. The bypass still lands, no
    // message appears, and the last results stay shown.
    f.Text_Analysis_Bandwidth.setText("x");
    f.Label_stage(0).userClick();
    EXPECT_FALSE(chain.StageDevices[0].Enabled);
    EXPECT_EQ(f.Label_stage(0).backColor(), form::colorLightGrey);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(f.Label_casc_gain.caption(), "30");
}

}  // namespace
}  // namespace vantrel::stageeditor
