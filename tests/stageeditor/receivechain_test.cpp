/*
 * Types a whole receive chain into the editor, including an empty column and a bypassed stage. It
 * then compares each record, the per-stage boxes, the cascade labels and the chart points with
 * fixed expected texts. Each column goes through the same routine: the gain is committed first,
 * then the impedances, the input-referred intercept and compression, NF and supply. Leaving for
 * the input-power box ends each column. Any recorded message fails the test before the figures are
 * checked.
 */
#include <gtest/gtest.h>

#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

// A receive chain typed column by column in receive mode: LNA, SAW filter, (empty column), mixer into
// 200 ohm, a bypassed IF filter, IF amplifier with a 1 kohm input. The intercept and compression boxes take
// input-referred figures. The expected texts come from a computation of the cascade made apart from the
// program.
class ReceiveChainTest : public testing::EditorTest {
protected:
    // One column of entries. A null iip3 leaves both the intercept and the compression box as they
    // are, so the stage keeps the defaults.
    struct Column {
        int stage;
        const char* gain;
        const char* iip3;  // nullptr: left as shown
        const char* ip1db;
        const char* nf;
        const char* zin;
        const char* zout;
        const char* vcc;
        const char* isup;
    };

    void typeColumn(const Column& c) {
        // The gain is committed with Enter first, so the input-referred entries typed afterwards
        // are converted with this stage's new gain.
        type(f.Text_Pgain(c.stage), c.gain);
        enter(f.Text_Pgain(c.stage));
        type(f.Text_Zin(c.stage), c.zin);
        type(f.Text_Zout(c.stage), c.zout);
        if (c.iip3) {
            type(f.Text_OIP3(c.stage), c.iip3);
            type(f.Text_OP1dB(c.stage), c.ip1db);
        }
        type(f.Text_NF(c.stage), c.nf);
        type(f.Text_Vcc(c.stage), c.vcc);
        type(f.Text_Isup(c.stage), c.isup);
        // Moving the focus to the input-power box leaves the last box, so its entry is committed
        // before the next column.
        f.moveFocus(f.Text_Pin);
    }
};

TEST_F(ReceiveChainTest, TypedByHandWithBypassAndMismatch) {
    chain.TxRxMode = "Rx";
    type(f.Text_Pin, "-95");
    type(f.Text_Analysis_Bandwidth, "0.2");
    type(f.Text_Peak_to_Average_Ratio, "3");
    type(f.Text_Min_SN_For_Demodulation, "9");
    const Column columns[] = {{0, "16", "-2", "-12", "1.2", "50", "50", "3", "40"},
                              {1, "-2.5", nullptr, nullptr, "2.5", "50", "50", "0", "0"},
                              {3, "8", "15", "5", "9", "200", "200", "5", "50"},
                              {4, "-1", nullptr, nullptr, "1", "200", "200", "0", "0"},
                              {5, "20", "5", "-8", "4", "1000", "50", "5", "30"}};
    for (const Column& c : columns) typeColumn(c);
    // Stage 4 is the IF filter that the chain description calls bypassed. Its Pout box stays empty
    // below, as does that of the empty column 2.
    f.Label_stage(4).userClick();
    EXPECT_TRUE(messages().empty());

    // The records hold output-referred figures; the boxes keep the input-referred ones typed or shown.
    struct {
        int stage;
        double oip3, op1db;
        const char *iip3Box, *ip1dbBox;
    } referred[] = {{0, 14, 3, "-2", "-12"},
                    {1, 100, 90, "102.5", "93.5"},
                    {3, 23, 12, "15", "5"},
                    {5, 25, 11, "5", "-8"}};
    for (const auto& r : referred) {
        EXPECT_EQ(chain.StageSpecs[r.stage].OIP3, r.oip3) << r.stage;
        EXPECT_EQ(chain.StageSpecs[r.stage].OP1dB, r.op1db) << r.stage;
        EXPECT_EQ(f.Text_OIP3(r.stage).text(), r.iip3Box) << r.stage;
        EXPECT_EQ(f.Text_OP1dB(r.stage).text(), r.ip1dbBox) << r.stage;
    }

    struct {
        form::Label* label;
        const char* text;
    } labels[] = {{&f.Label_casc_gain, "37.01"},
                  {&f.Label_Casc_Voltage_Gain, "37.01"},
                  {&f.Label_casc_Pout, "-57.99"},
                  {&f.Label_casc_P1Out, "10.73"},
                  {&f.Label_casc_P1In, "-25.3"},
                  {&f.Label_casc_IP3Out, "24.48"},
                  {&f.Label_casc_IP3In, "-12.5"},
                  {&f.Label_casc_NF, "2.21"},
                  {&f.Label_casc_nd, "-134.6"},
                  {&f.Label_casc_Pconsm, "0.52"},
                  {&f.Label_Casc_ACLR, "-24"},
                  {&f.Label_Casc_IMD, "-170.9"},
                  {&f.Label_casc_SNR, "23.6"},
                  {&f.Label_Casc_SFDR, "70.7"},
                  {&f.Label_Casc_Rx_Sensitivity, "-109.6"},
                  {&f.Label_casc_Noise_Floor_dBm, "-81.6"},
                  {&f.Label_Casc_nd_nv_per_rt_hz, "41.7"},
                  {&f.Label_unit_nd_nv_per_rt_hz, "nV/rtHz"},
                  {&f.Label_casc_Vorms, "0.28"},
                  {&f.Label_unit_Vorms, "mVrms"},
                  {&f.Label_Casc_Vopp, "1.12"},
                  {&f.Label_unit_Vopp, "mVpp"}};
    for (const auto& l : labels) EXPECT_EQ(l.label->caption(), l.text) << l.label->name();

    // Per stage: the stage's input power (one decimal for the first), backoffs 1 dB higher than transmit.
    struct {
        int stage;
        const char *pout, *rms, *peak;
    } boxes[] = {{0, "-95", "83", "80"},
                 {1, "-79", "172.5", "169.5"},
                 {3, "-81.5", "88.4", "85.4"},
                 {5, "-75.44", "70", "67"}};
    for (const auto& b : boxes) {
        EXPECT_EQ(f.Text_Pout_Stage(b.stage).text(), b.pout) << b.stage;
        EXPECT_EQ(f.Text_RMS_Backoff(b.stage).text(), b.rms) << b.stage;
        EXPECT_EQ(f.Text_Peak_Backoff_Stage(b.stage).text(), b.peak) << b.stage;
    }
    EXPECT_EQ(f.Text_Pout_Stage(2).text(), "");
    EXPECT_EQ(f.Text_Pout_Stage(4).text(), "");

    // Chart points: output-referred, one per cascaded stage.
    const double points[4][6] = {{-79, -76, 14, 3, -192, -103.59},
                                 {-81.5, -78.5, 11.5, 0.5, -192, -106.03},
                                 {-75.44, -72.44, 16.47, 5.47, -189.82, -99.06},
                                 {-57.99, -54.99, 24.48, 10.73, -170.93, -81.57}};
    ASSERT_EQ(core.ChartPoints.Count(), 4);
    EXPECT_FALSE(core.ChartPoints.mbIsTxMode);
    for (int k = 0; k < 4; ++k) {
        // Items are numbered from 1, so k + 1 gives the k-th cascaded stage.
        const core::ChartData& p = core.ChartPoints.Item(k + 1);
        const double got[6] = {p.mdPRMS_dBm, p.mdPPEAK_dBm, p.mdIP3_dBm,
                               p.mdP1dB_dBm, p.mdIMD_dBc,   p.mdNoise_dBm};
        for (int j = 0; j < 6; ++j) EXPECT_EQ(got[j], points[k][j]) << "point " << k + 1 << " field " << j;
    }
}

}  // namespace
}  // namespace vantrel::stageeditor
