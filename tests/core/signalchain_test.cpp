/*
 * Drives SignalChain against a real form::MainForm, a ChainState, scripted dialogs and fake main
 * window and chart objects. recalculateChain reads the chain-wide boxes, cascades the stages in
 * use and writes the result labels. It also colours each stage's backoff boxes against the warning
 * level and fills ChartPoints before a chart load is counted on the main window.
 * readStageSpecFromFields reads one stage's boxes into its StageSpec record, reports errors other
 * than type mismatches through the dialogs, and then recalculates. The tests check the shown texts
 * and colours, the stored figures and chart points, and the counters of the fakes after each call.
 */
#include "core/signalchain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/chainfixture.h"
#include "core/corefakes.h"
#include "core/localeguard.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "form/runtimeerror.h"
#include "support/scripteddialogs.h"

namespace vantrel::core {
namespace {

using form::colorLightGrey;
using form::colorRed;

// Each test gets a fresh form and a SignalChain built over the members declared above it. Members
// are built in declaration order, so core must stay the last member.
class SignalChainTest : public ::testing::Test {
protected:
    SignalChainTest() {
        // The tests assume -10 dBm in. For example, the two-stage example's cascade gain of 30
        // shows 20 dBm out.
        f.Text_Pin.setText("-10");
    }
    form::MainForm f;
    ChainState chain;
    vantrel::testing::ScriptedDialogs dialogs;
    vantrel::testing::FakeMainWindow mainWindow;
    vantrel::testing::FakeCharts charts;
    SignalChain core{f, chain, dialogs, mainWindow, charts};

    struct LabelText {
        form::Label* label;
        const char* text;
    };
    // Compares each label's caption with its expected text and names the label on failure. The
    // captions are formatted strings, so rounding and separator are checked as well.
    void expectLabels(std::initializer_list<LabelText> rows) {
        for (const auto& r : rows) EXPECT_EQ(r.label->caption(), r.text) << r.label->name();
    }
    // Every label that shows a cascade figure. Unit labels are left out because blanking leaves
    // their texts in place.
    std::vector<form::Label*> valueLabels() {
        return {&f.Label_casc_gain,
                &f.Label_Casc_IMD,
                &f.Label_casc_Pout,
                &f.Label_casc_IP3Out,
                &f.Label_casc_IP3In,
                &f.Label_casc_P1Out,
                &f.Label_casc_P1In,
                &f.Label_casc_NF,
                &f.Label_casc_nd,
                &f.Label_casc_Pconsm,
                &f.Label_Casc_ACLR,
                &f.Label_Casc_SFDR,
                &f.Label_casc_Vorms,
                &f.Label_Casc_Vopp,
                &f.Label_Casc_nd_nv_per_rt_hz,
                &f.Label_casc_SNR,
                &f.Label_casc_Noise_Floor_dBm,
                &f.Label_Casc_Rx_Sensitivity,
                &f.Label_Casc_Voltage_Gain};
    }
};

TEST_F(SignalChainTest, TwoStageExampleOnScreen) {
    vantrel::testing::setTwoStageExample(chain);
    core.recalculateChain();
    expectLabels({{&f.Label_casc_gain, "30"},
                  {&f.Label_Casc_Voltage_Gain, "30"},
                  {&f.Label_casc_Pout, "20"},
                  {&f.Label_casc_P1Out, "23.81"},
                  {&f.Label_casc_P1In, "-5.2"},
                  {&f.Label_casc_IP3Out, "36.99"},
                  {&f.Label_casc_IP3In, "7"},
                  {&f.Label_casc_NF, "3.06"},
                  {&f.Label_casc_nd, "-140.7"},
                  {&f.Label_Casc_nd_nv_per_rt_hz, "20.5"},
                  {&f.Label_unit_nd_nv_per_rt_hz, "nV/rtHz"},
                  {&f.Label_casc_Pconsm, "1.5"},
                  {&f.Label_Casc_ACLR, "-55"},
                  {&f.Label_Casc_IMD, "-40"},
                  {&f.Label_casc_SNR, "100.7"},
                  {&f.Label_Casc_SFDR, "78.5"},
                  {&f.Label_Casc_Rx_Sensitivity, "-100.7"},
                  {&f.Label_casc_Noise_Floor_dBm, "-80.7"},
                  {&f.Label_casc_Vorms, "2.24"},
                  {&f.Label_unit_Vorms, "Vrms"},
                  {&f.Label_Casc_Vopp, "6.32"},
                  {&f.Label_unit_Vopp, "Vpp"}});
    // Rows are stages; columns are the RMS backoff, peak backoff and output power boxes. The
    // output powers 10 and 20 step up from the -10 input.
    const char* boxes[2][3] = {{"10", "10", "10"}, {"5", "5", "20"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f.Text_RMS_Backoff(i).text(), boxes[i][0]);
        EXPECT_EQ(f.Text_Peak_Backoff_Stage(i).text(), boxes[i][1]);
        EXPECT_EQ(f.Text_Pout_Stage(i).text(), boxes[i][2]);
    }
    // A backoff box turns red only when its value lies below the warning level. Stage 2's 5 does,
    // stage 1's 10 does not.
    EXPECT_EQ(f.Text_RMS_Backoff(0).backColor(), colorLightGrey) << "equal to the warning is not flagged";
    EXPECT_EQ(f.Text_RMS_Backoff(1).backColor(), colorRed);
    EXPECT_EQ(f.Text_Peak_Backoff_Stage(1).backColor(), colorLightGrey);

    // ChartPoints is indexed from 1, with one point per cascaded stage.
    ASSERT_EQ(core.ChartPoints.Count(), 2);
    const ChartData& p1 = core.ChartPoints.Item(1);
    const ChartData& p2 = core.ChartPoints.Item(2);
    EXPECT_EQ(p1.msPartType, "Device");
    EXPECT_EQ(p1.msPartNr, "PartNumber");
    // For each point: RMS power, peak power, IP3, P1dB, IMD and noise. They are compared exactly,
    // so the stored figures must equal these two-decimal doubles.
    const double expected[2][6] = {{10, 10, 30, 20, -46, -90.8}, {20, 20, 36.99, 23.81, -39.98, -80.74}};
    for (int k = 0; k < 2; ++k) {
        const ChartData& p = k == 0 ? p1 : p2;
        const double got[6] = {p.mdPRMS_dBm, p.mdPPEAK_dBm, p.mdIP3_dBm,
                               p.mdP1dB_dBm, p.mdIMD_dBc,   p.mdNoise_dBm};
        for (int j = 0; j < 6; ++j) EXPECT_EQ(got[j], expected[k][j]) << "point " << k + 1 << " field " << j;
    }
    EXPECT_TRUE(core.ChartPoints.mbIsTxMode);
    // One recalculation with results gives one chart load and marks the chain modified.
    EXPECT_EQ(mainWindow.chartLoads, 1);
    EXPECT_TRUE(chain.ChainModified);
    // The shown voltages are kept in the unit of their labels.
    EXPECT_NEAR(chain.Cascade.Vpp, 6.317, 5e-4);
}

TEST_F(SignalChainTest, ReceiveModeShowsInputPowerAndBackoffsOneDbHigher) {
    vantrel::testing::setTwoStageExample(chain);
    chain.TxRxMode = "Rx";
    core.recalculateChain();
    // In receive mode the output power box shows each stage's input power: -10 for stage 1, 10 for
    // stage 2. Both backoffs read 1 dB higher than in transmit mode.
    const char* boxes[2][3] = {{"11", "11", "-10"}, {"6", "6", "10"}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(f.Text_RMS_Backoff(i).text(), boxes[i][0]);
        EXPECT_EQ(f.Text_Peak_Backoff_Stage(i).text(), boxes[i][1]);
        EXPECT_EQ(f.Text_Pout_Stage(i).text(), boxes[i][2]);
    }
    EXPECT_EQ(f.Text_RMS_Backoff(1).backColor(), colorRed);
    EXPECT_FALSE(core.ChartPoints.mbIsTxMode);
    EXPECT_EQ(core.ChartPoints.Item(2).mdP1dB_dBm, 23.81) << "points stay output-referred";
    EXPECT_EQ(f.Label_casc_IP3In.caption(), "7");
}

TEST_F(SignalChainTest, NoStageInUseBlanksEverything) {
    vantrel::testing::setTwoStageExample(chain);
    core.recalculateChain();
    chain.ChainModified = false;
    // Resetting both records leaves no stage in use. The recalculation then blanks every value
    // label, empties ChartPoints and resets the markers once, yet it still counts a chart load and
    // marks the chain modified.
    initStageSpec(chain, 0);
    initStageSpec(chain, 1);
    core.recalculateChain();
    for (form::Label* l : valueLabels()) EXPECT_EQ(l->caption(), "") << l->name();
    EXPECT_EQ(f.Label_unit_Vorms.caption(), "Vrms") << "unit labels keep their texts";
    EXPECT_EQ(core.ChartPoints.Count(), 0);
    EXPECT_EQ(charts.markerResets, 1);
    EXPECT_EQ(mainWindow.chartLoads, 2);
    EXPECT_TRUE(chain.ChainModified);
    EXPECT_EQ(f.Text_Pout_Stage(1).text(), "20") << "stages not cascaded keep their boxes";
}

TEST_F(SignalChainTest, EmptyInputPowerMarksTheBoxAndChangesNothing) {
    vantrel::testing::setTwoStageExample(chain);
    core.recalculateChain();
    chain.ChainModified = false;
    // With the input power box empty, the recalculation marks the box red on yellow and stops
    // before cascading. The stage 1 gain of 25 is not shown, no chart load happens and the chain
    // stays unmodified. Refilling the box restores the default colours and shows 25 + 10 = 35.
    f.Text_Pin.setText("");
    vantrel::testing::setStage(chain, 0, {25, 30, 20, 3});
    core.recalculateChain();
    EXPECT_EQ(f.Text_Pin.backColor(), colorRed);
    EXPECT_EQ(f.Text_Pin.foreColor(), form::colorYellow);
    EXPECT_EQ(f.Label_casc_gain.caption(), "30");
    EXPECT_FALSE(chain.ChainModified);
    EXPECT_EQ(mainWindow.chartLoads, 1);
    f.Text_Pin.setText("-10");
    core.recalculateChain();
    EXPECT_EQ(f.Text_Pin.backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Pin.foreColor(), form::colorBlack);
    EXPECT_EQ(f.Label_casc_gain.caption(), "35");
}

TEST_F(SignalChainTest, ChainInputThatIsNoNumberIsTypeMismatchBeforeAnythingChanges) {
    vantrel::testing::setTwoStageExample(chain);
    for (form::TextBox* box : {&f.Text_Analysis_Bandwidth, &f.Text_Peak_to_Average_Ratio,
                               &f.Text_Min_SN_For_Demodulation, &f.Text_Pin}) {
        const std::string saved = box->text();
        // Each chain-wide box in turn holds text that is no number, and errTypeMismatch leaves
        // recalculateChain. The box is restored afterwards, so that each pass has exactly one bad
        // box.
        box->setText("abc");
        try {
            core.recalculateChain();
            ADD_FAILURE() << box->name();
        } catch (const form::RuntimeError& e) {
            EXPECT_EQ(e.number(), form::errTypeMismatch);
        }
        box->setText(saved);
    }
    // Nothing was written before the errors: no label text, chart point, chart load or modified
    // flag.
    EXPECT_EQ(f.Label_casc_gain.caption(), "");
    EXPECT_EQ(core.ChartPoints.Count(), 0);
    EXPECT_EQ(mainWindow.chartLoads, 0);
    EXPECT_FALSE(chain.ChainModified);
}

TEST_F(SignalChainTest, WarningLevelThatIsNoNumberCountsAsZero) {
    vantrel::testing::setTwoStageExample(chain);
    // A warning level that is no number reads as 0, and a backoff of 5 is not below 0, so the box
    // stays grey. At 5.01 the same backoff lies below the level and turns red.
    f.Text_RMS_Backoff_Warning.setText("x");
    core.recalculateChain();
    EXPECT_EQ(f.Text_RMS_Backoff(1).backColor(), colorLightGrey);
    f.Text_RMS_Backoff_Warning.setText("5.01");
    core.recalculateChain();
    EXPECT_EQ(f.Text_RMS_Backoff(1).backColor(), colorRed);
}

TEST_F(SignalChainTest, VoltageUnitsFollowVpp) {
    // Output power chosen so that Vpp lands in each range (Zout 50, PAR 0).
    struct {
        double gain;
        const char* vrmsUnit;
        const char* vppUnit;
    } rows[] = {{30, "Vrms", "Vpp"}, {-20, "mVrms", "mVpp"}, {-80, "uVrms", "uVpp"}, {-150, "nVrms", "nVpp"}};
    // The Vrms unit label takes the same prefix as the one chosen for Vpp.
    for (auto r : rows) {
        vantrel::testing::setStage(chain, 0, {r.gain, 100, 90, 0});
        core.recalculateChain();
        EXPECT_EQ(f.Label_unit_Vorms.caption(), r.vrmsUnit) << r.gain;
        EXPECT_EQ(f.Label_unit_Vopp.caption(), r.vppUnit) << r.gain;
    }
    // 1 V peak-to-peak stays in volts; 1 mV is shown as 1 mVpp.
    const double zout = 50, vppFactor = 2 * std::pow(10.0, 3.0 / 20);
    for (double vpp : {1.0, 0.001}) {
        const double vrms = vpp / vppFactor;
        const double pout = 10 * std::log10(vrms * vrms / (zout * 0.001));
        vantrel::testing::setStage(chain, 0, {pout + 10, 100, 90, 0});
        core.recalculateChain();
        // Vpp is stored as 1 in both cases, in the unit of its label, and the unit label tells the
        // two apart.
        EXPECT_NEAR(chain.Cascade.Vpp, 1, 1e-9);
        EXPECT_EQ(f.Label_Casc_Vopp.caption(), "1");
        EXPECT_EQ(f.Label_unit_Vopp.caption(), vpp == 1.0 ? "Vpp" : "mVpp");
    }
}

TEST_F(SignalChainTest, NoiseVoltageDensityUnits) {
    // The unit is chosen before the rounding: 999.96 nV shows as 1000 nV/rtHz.
    const double nd = 10 * std::log10(std::pow(999.96e-9, 2) / (50 * 0.001));
    // The fourth figure is chosen so that at gain 0 the density is 999.96 nV/rtHz. Rounding after
    // the unit was chosen makes it 1000, not 1 uV.
    vantrel::testing::setStage(chain, 0, {0, 100, 90, nd + 173.8});
    core.recalculateChain();
    EXPECT_EQ(f.Label_Casc_nd_nv_per_rt_hz.caption(), "1000");
    EXPECT_EQ(f.Label_unit_nd_nv_per_rt_hz.caption(), "nV/rtHz");
    // 40 dB more gain multiplies the voltage by 100: 99996 nV, shown as 100 in uV/rtHz. 100 dB
    // more multiplies it by 1e5 and moves it into mV/rtHz.
    vantrel::testing::setStage(chain, 0, {40, 100, 90, nd + 173.8});
    core.recalculateChain();
    EXPECT_EQ(f.Label_unit_nd_nv_per_rt_hz.caption(), "uV/rtHz");
    EXPECT_EQ(f.Label_Casc_nd_nv_per_rt_hz.caption(), "100");
    vantrel::testing::setStage(chain, 0, {100, 100, 90, nd + 173.8});
    core.recalculateChain();
    EXPECT_EQ(f.Label_unit_nd_nv_per_rt_hz.caption(), "mV/rtHz");
}

TEST_F(SignalChainTest, LoneBalunShowsItsVoltagesAtItsOutputImpedance) {
    // A 1:4 balun alone (50 ohm in, 200 ohm out), -1 dB, NF 10 dB, from -10 dBm, PAR 0: the output is -11 dBm
    // into 200 ohm, V = sqrt(P W * R): 126.04 mVrms, 356.08 mVpp (peak factor 2 * 10^(3/20)), and
    // -164.8 dBm/Hz into 200 ohm: 2.57 nV/rtHz. At the 50 ohm input they would be 63.02 mVrms and 1.29 nV/rtHz.
    vantrel::testing::setStage(chain, 0, {-1, 100, 90, 10, 50, 200});
    core.recalculateChain();
    expectLabels({{&f.Label_casc_Vorms, "126.04"},
                  {&f.Label_unit_Vorms, "mVrms"},
                  {&f.Label_Casc_Vopp, "356.08"},
                  {&f.Label_unit_Vopp, "mVpp"},
                  {&f.Label_Casc_nd_nv_per_rt_hz, "2.6"},
                  {&f.Label_unit_nd_nv_per_rt_hz, "nV/rtHz"}});
    // The stored density keeps full precision, while the caption rounds to one decimal.
    EXPECT_NEAR(chain.Cascade.NoiseVoltageDensity, 2.5734456, 1e-6);
}

TEST_F(SignalChainTest, ResultsInACommaLocale) {
    // The guard is in place before the input box is read, so '-10,0' is taken as -10.
    vantrel::testing::LocaleGuard comma(',');
    f.Text_Pin.setText("-10,0");
    vantrel::testing::setTwoStageExample(chain);
    core.recalculateChain();
    EXPECT_EQ(f.Label_casc_NF.caption(), "3,06");
    EXPECT_EQ(f.Label_casc_P1In.caption(), "-5,2");
    EXPECT_EQ(f.Label_casc_Vorms.caption(), "2,24");
}

TEST_F(SignalChainTest, NonFiniteResultsAreShownAsSuch) {
    // A stage in use that was never fully read carries zero linear figures; the next stage's noise term is
    // infinite. The display names it rather than showing a wrong digit.
    vantrel::testing::setTwoStageExample(chain);
    // Only the linear gain of stage 1 is zeroed. The recalculation still completes and marks the
    // chain modified.
    chain.StageSpecs[0].PowerGainLin = 0;
    core.recalculateChain();
    EXPECT_EQ(f.Label_casc_NF.caption(), "Inf");
    EXPECT_EQ(f.Label_casc_SNR.caption(), "-Inf");
    EXPECT_TRUE(chain.ChainModified);
}

// ---- intake ----

class IntakeTest : public SignalChainTest {};

TEST_F(IntakeTest, FirstReadOfAFreshStageShowsAndReadsTheDefaults) {
    chain.StageSpecs[0].NF = 3;
    // Stage 1 has not been read yet, so the intake first writes its defaults into the boxes, with
    // NF taken from the record (3), and then reads them back.
    EXPECT_TRUE(core.readStageSpecFromFields(0));
    const char* shown[][2] = {{"Text_Zin", "50"},   {"Text_Zout", "50"},  {"Text_Pgain", "0"},
                              {"Text_OIP3", "100"}, {"Text_OP1dB", "90"}, {"Text_Vcc", "0"},
                              {"Text_Isup", "0"},   {"Text_NF", "3"}};
    // Boxes are looked up by control name and stage index.
    for (auto& s : shown) EXPECT_EQ(static_cast<form::TextBox*>(f.find(s[0], 0))->text(), s[1]) << s[0];
    const StageSpec& s = chain.StageSpecs[0];
    EXPECT_TRUE(s.SpecRead);
    EXPECT_EQ(s.InputPower, -10);
    EXPECT_EQ(s.NF, 3);
    // NF 3 gives a noise factor of 10^0.3. OIP3 100 dBm is 1e10 mW, so 1e7 W. Gain 0 is linear 1,
    // and the input power comes from the chain box.
    EXPECT_DOUBLE_EQ(s.NoiseFactor, std::pow(10.0, 0.3));
    EXPECT_DOUBLE_EQ(s.OIP3_W, 1e7);
    EXPECT_EQ(s.PowerGainLin, 1);
    EXPECT_EQ(mainWindow.chartLoads, 1) << "the intake recalculates";
    EXPECT_EQ(f.Label_casc_NF.caption(), "3");
}

TEST_F(IntakeTest, InputPowerComesFromTheNearestValidStage) {
    vantrel::testing::setTwoStageExample(chain);
    chain.StageSpecs[0].OutputPower = 10;
    chain.StageSpecs[1].OutputPower = 20;
    // Stage 3 takes its input power from the nearest earlier valid stage: first stage 2's 20, then
    // stage 1's 10 once stage 2 is marked invalid.
    core.readStageSpecFromFields(2);
    EXPECT_EQ(chain.StageSpecs[2].InputPower, 20);
    chain.StageSpecs[1].SpecValid = false;
    core.readStageSpecFromFields(2);
    EXPECT_EQ(chain.StageSpecs[2].InputPower, 10);
}

TEST_F(IntakeTest, ReceiveModeConvertsEntriesToOutputReferred) {
    chain.TxRxMode = "Rx";
    chain.StageSpecs[0].SpecRead = true;
    f.Text_Pgain(0).setText("20");
    f.Text_OIP3(0).setText("5");
    f.Text_OP1dB(0).setText("-10");
    for (auto* t : {&f.Text_Zin(0), &f.Text_Zout(0)}) t->setText("50");
    for (auto* t : {&f.Text_NF(0), &f.Text_Vcc(0), &f.Text_Isup(0)}) t->setText("0");
    // Receive-mode entries are stored output-referred: OIP3 5 + 20 = 25 dBm, which is 10^2.5 mW,
    // so 10^-0.5 W. OP1dB becomes -10 + 20 - 1 = 9.
    EXPECT_TRUE(core.readStageSpecFromFields(0));
    EXPECT_EQ(chain.StageSpecs[0].OIP3, 25);
    EXPECT_DOUBLE_EQ(chain.StageSpecs[0].OIP3_W, std::pow(10.0, -0.5));
    EXPECT_EQ(chain.StageSpecs[0].OP1dB, 9);
    // An empty intercept box keeps the stored output-referred figure, silently.
    f.Text_OIP3(0).setText("");
    // The call returns false, but no dialog is shown.
    EXPECT_FALSE(core.readStageSpecFromFields(0));
    EXPECT_EQ(chain.StageSpecs[0].OIP3, 25);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(IntakeTest, ZeroZoutKeepsTheVoltageGain) {
    vantrel::testing::setStage(chain, 0, {10, 30, 20, 3, 100, 50});
    // The typed voltage gain of 7 is not read. It is computed as 10 + 10*log10(50/100) ≈ 6.99 from
    // the power gain and the impedances.
    f.Text_Vgain(0).setText("7");
    chain.StageSpecs[0].SpecRead = false;
    core.readStageSpecFromFields(0);
    EXPECT_NEAR(chain.StageSpecs[0].VoltageGain, 6.99, 5e-3);
    EXPECT_EQ(f.Text_Vgain(0).text(), "7");
    f.Text_Zout(0).setText("0");
    f.Text_Pgain(0).setText("12");
    // With Zout 0 the new gain of 12 is read, but the voltage gain keeps 6.99 and the box keeps 7,
    // instead of being worked out from a zero impedance.
    EXPECT_TRUE(core.readStageSpecFromFields(0));
    EXPECT_NEAR(chain.StageSpecs[0].VoltageGain, 6.99, 5e-3);
    EXPECT_EQ(f.Text_Vgain(0).text(), "7");
    EXPECT_EQ(chain.StageSpecs[0].Zout, 0);
}

TEST_F(IntakeTest, EmptyOrBadInputPower) {
    chain.StageSpecs[0].NF = 3;
    f.Text_Pin.setText("");
    // An empty input power box makes the intake return false before it shows or reads anything.
    // Text that is no number raises errTypeMismatch out of the call, and in both cases the stage
    // stays unread.
    EXPECT_FALSE(core.readStageSpecFromFields(0));
    EXPECT_FALSE(chain.StageSpecs[0].SpecRead);
    EXPECT_EQ(f.Text_NF(0).text(), "") << "nothing read or shown";
    EXPECT_EQ(mainWindow.chartLoads, 0);
    f.Text_Pin.setText("abc");
    try {
        core.readStageSpecFromFields(0);
        ADD_FAILURE();
    } catch (const form::RuntimeError& e) {
        EXPECT_EQ(e.number(), form::errTypeMismatch);
    }
    EXPECT_FALSE(chain.StageSpecs[0].SpecRead);
}

TEST_F(IntakeTest, BoxThatIsNoNumberLeavesItsFieldAndTheOthersAreRead) {
    chain.StageSpecs[0].SpecRead = true;
    f.Text_Pgain(0).setText("10");
    f.Text_Zin(0).setText("abc");
    f.Text_Zout(0).setText("25");
    f.Text_OIP3(0).setText("30");
    f.Text_OP1dB(0).setText("20");
    f.Text_NF(0).setText("");
    f.Text_Vcc(0).setText("5");
    f.Text_Isup(0).setText("100");
    // Zin 'abc' keeps the old 50, so the voltage gain uses it: 10 + 10*log10(25/50). The other
    // boxes are still read: DC power is 5 * 100 / 1000 = 0.5, and the call returns false.
    EXPECT_FALSE(core.readStageSpecFromFields(0));
    const StageSpec& s = chain.StageSpecs[0];
    EXPECT_EQ(s.Zin, 50);
    EXPECT_EQ(s.Zout, 25);
    EXPECT_NEAR(s.VoltageGain, 10 - 20 * std::log10(std::sqrt(2.0)), 1e-12) << "from the old Zin";
    EXPECT_EQ(s.NF, 0);
    EXPECT_EQ(s.DcPower, 0.5);
    EXPECT_TRUE(dialogs.messages().empty()) << "type mismatches are silent";
}

TEST_F(IntakeTest, OtherErrorsAreReportedWithTheFieldGroup) {
    chain.StageSpecs[2].SpecRead = true;
    for (auto* t : {&f.Text_Pgain(2), &f.Text_OIP3(2), &f.Text_OP1dB(2), &f.Text_Vcc(2), &f.Text_Isup(2)})
        t->setText("0");
    f.Text_Zin(2).setText("-50");
    f.Text_Zout(2).setText("50");
    f.Text_NF(2).setText("1e999");
    // Zin -50 fails with error 5 and NF 1e999 with error 6. Each error shows one exclamation
    // dialog with the error, the stage counted from 1 and the group of boxes to check.
    EXPECT_FALSE(core.readStageSpecFromFields(2));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.recorded()[0].title, "Unexpected Run-time Error");
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
    EXPECT_EQ(dialogs.messages()[0],
              "Unexpected run-time error '5':\r\n  Invalid procedure call or argument\r\n\r\n"
              "Encountered when reading custom specifications from stage 3.\r\n\r\n"
              "Please check your entries for Zin, Zout, and Power Gain.");
    EXPECT_EQ(dialogs.messages()[1],
              "Unexpected run-time error '6':\r\n  Overflow\r\n\r\n"
              "Encountered when reading custom specifications from stage 3.\r\n\r\n"
              "Please check your entries for Noise Figure.");
    EXPECT_EQ(chain.StageSpecs[2].NF, 0);
    EXPECT_FALSE(std::isnan(chain.StageSpecs[2].VoltageGain));
    // A gain whose linear form overflows never puts an infinity into the record.
    f.Text_Zin(2).setText("50");
    f.Text_NF(2).setText("0");
    f.Text_Pgain(2).setText("4000");
    dialogs.clearRecorded();
    // A 4000 dB gain, whose linear form would overflow, is refused: PowerGain and PowerGainLin
    // keep 0 and 1, and one dialog names the Power Gain group.
    EXPECT_FALSE(core.readStageSpecFromFields(2));
    EXPECT_EQ(chain.StageSpecs[2].PowerGain, 0) << "the refused gain is not kept";
    EXPECT_EQ(chain.StageSpecs[2].PowerGainLin, 1);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("Power Gain."), std::string::npos);
}

TEST_F(IntakeTest, AGroupWhoseConversionFailsKeepsItsFiguresFromBeforeTheEntry) {
    // Stage 0 of the two-stage example; each case types one box whose figure cannot be converted. The
    // caller has stored the entry in the record already; the group goes back to the record before it.
    struct Case {
        const char* mode;
        const char* box;
        const char* typed;
        double StageSpec::*field;     // the figure the caller stores
        double StageSpec::*linear;    // its linear form
        double stored;                // what the caller stores
        const char* group;
    };
    const Case cases[] = {
        {"Tx", "Text_OIP3", "13000", &StageSpec::OIP3, &StageSpec::OIP3_W, 13000, "IP3"},
        {"Tx", "Text_OP1dB", "5000", &StageSpec::OP1dB, &StageSpec::OP1dB_W, 5000, "P1dB"},
        {"Tx", "Text_NF", "3100", &StageSpec::NF, &StageSpec::NoiseFactor, 3100, "Noise Figure"},
        {"Tx", "Text_Pgain", "4000", &StageSpec::PowerGain, &StageSpec::PowerGainLin, 4000, "Power Gain"},
        {"Rx", "Text_OIP3", "12990", &StageSpec::OIP3, &StageSpec::OIP3_W, 13000, "IP3"},
        {"Rx", "Text_OP1dB", "3500", &StageSpec::OP1dB, &StageSpec::OP1dB_W, 3509, "P1dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.box);
        chain.TxRxMode = c.mode;
        vantrel::testing::setTwoStageExample(chain);
        core.recalculateChain();
        displayStageSpec(f, chain, 0);
        displayStageSpec(f, chain, 1);
        // The first read brings the boxes and the record in line, so before holds what a clean
        // read gives.
        ASSERT_TRUE(core.readStageSpecFromFields(0));
        const StageSpec before = chain.StageSpecs[0];
        const std::string sfdr = f.Label_Casc_SFDR.caption();
        const std::string imd = f.Label_Casc_IMD.caption();
        const std::string nf = f.Label_casc_NF.caption();
        const std::string gain = f.Label_casc_gain.caption();
        dialogs.clearRecorded();

        form::TextBox& typedBox = *static_cast<form::TextBox*>(f.find(c.box, 0));
        const std::string shownBefore = typedBox.text();
        typedBox.setText(c.typed);
        // The entry is stored into the record the way the caller would do it. Passing &before lets
        // the intake put the failing group back to those figures.
        chain.StageSpecs[0].*c.field = c.stored;
        EXPECT_FALSE(core.readStageSpecFromFields(0, &before));
        EXPECT_EQ(typedBox.text(), shownBefore) << "the box shows the figure kept";
        const StageSpec& s = chain.StageSpecs[0];
        EXPECT_EQ(s.*c.field, before.*c.field);
        EXPECT_EQ(s.*c.linear, before.*c.linear);
        EXPECT_TRUE(std::isfinite(s.*c.linear));
        // The other figures were read as usual, and no result comes from the refused one.
        EXPECT_EQ(s.PowerGain, before.PowerGain);
        EXPECT_EQ(s.NF, before.NF);
        EXPECT_EQ(f.Label_Casc_SFDR.caption(), sfdr);
        EXPECT_EQ(f.Label_Casc_IMD.caption(), imd);
        EXPECT_EQ(f.Label_casc_NF.caption(), nf);
        EXPECT_EQ(f.Label_casc_gain.caption(), gain);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0], std::string("Unexpected run-time error '6':\r\n  Overflow\r\n\r\n"
                                                     "Encountered when reading custom specifications from "
                                                     "stage 1.\r\n\r\nPlease check your entries for ") +
                                             c.group + ".");
    }
}

TEST_F(IntakeTest, ChainInputThatIsNoNumberStopsOnlyTheRecalculation) {
    chain.StageSpecs[0].NF = 3;
    f.Text_Analysis_Bandwidth.setText("x");
    // A chain-wide box that is no number stops only the recalculation at the end of the intake.
    // The stage is read, the call returns true, and there is no chart load and no dialog.
    EXPECT_TRUE(core.readStageSpecFromFields(0));
    EXPECT_TRUE(chain.StageSpecs[0].SpecRead);
    EXPECT_EQ(mainWindow.chartLoads, 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(IntakeTest, GainControlledStageTakesTheChosenGain) {
    chain.StageDevices[0].DeviceType = "VGA/VVA";
    chain.StageSpecs[0].SpecRead = true;
    f.Combo_gain(0).setVisible(true);
    f.Combo_gain(0).setText("12.5");
    f.Text_Pgain(0).setVisible(false);
    for (auto* t : {&f.Text_Zin(0), &f.Text_Zout(0)}) t->setText("50");
    for (auto* t : {&f.Text_OIP3(0), &f.Text_OP1dB(0), &f.Text_NF(0), &f.Text_Vcc(0), &f.Text_Isup(0)})
        t->setText("1");
    // For a VGA/VVA stage with its gain combo showing, the gain comes from the combo's text. The
    // intake copies that text into the gain box, shows the box, and hides and disables the combo.
    EXPECT_TRUE(core.readStageSpecFromFields(0));
    EXPECT_EQ(f.Text_Pgain(0).text(), "12.5");
    EXPECT_TRUE(f.Text_Pgain(0).visible());
    EXPECT_FALSE(f.Combo_gain(0).visible());
    EXPECT_FALSE(f.Combo_gain(0).enabled());
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, 12.5);
}

TEST_F(IntakeTest, StageIndexIsChecked) {
    // Indexes outside the stage range raise a RuntimeError, both above (20) and below (-1).
    EXPECT_THROW(core.readStageSpecFromFields(20), form::RuntimeError);
    EXPECT_THROW(core.readStageSpecFromFields(-1), form::RuntimeError);
}

}  // namespace
}  // namespace vantrel::core
