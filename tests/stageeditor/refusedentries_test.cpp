// A figure entry that the stage cannot take (its linear form overflows, or in receive mode the record cannot
// hold the input-referred figure) is refused as a whole: the stage, its part and its validity stay exactly
// as they were, and its boxes show what the record holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/chainfixture.h"
#include "core/numbers.h"
#include "core/numbertext.h"
#include "core/stagedisplay.h"
#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

using core::StageSpec;

std::vector<double> figuresOf(const StageSpec& s) {
    return {s.PowerGain,  s.OIP3,    s.OP1dB,       s.NF,          s.Zin,          s.Zout,
            s.InputPower, s.Vcc,     s.Isup,        s.VoltageGain, s.PowerGainLin, s.OutputPower,
            s.OIP3_W,     s.OP1dB_W, s.NoiseFactor, s.DcPower};
}

class RefusedEntryTest : public testing::EditorTest {
protected:
    // Stage 1 holds a database part after stage 0 (both read and valid), as a lookup leaves them.
    void databaseStages(const testing::Figures& second) {
        testing::setStage(chain, 0, {20, 30, 20, 3, 50, 50, 5, 100});
        testing::setStage(chain, 1, second);
        f.Combo_part(1).addItem("DEMO-AMP-02");
        f.Combo_part(1).setListIndex(2);
        chain.StageDevices[1].DeviceType = "Amp";
        chain.StageDevices[1].PartNumber = "DEMO-AMP-02";
        chain.StageDevices[1].Frequency = 400;
        f.Text_freq(1).setText("400");
        core::displayStageSpec(f, chain, 0);
        core::displayStageSpec(f, chain, 1);
        core.recalculateChain();
        dialogs.clearRecorded();
    }
    std::vector<std::string> shownResults() const {
        return {f.Label_casc_gain.caption(), f.Label_casc_NF.caption(),     f.Label_casc_IP3In.caption(),
                f.Label_casc_P1In.caption(), f.Label_casc_Pconsm.caption(), f.Text_Pout_Stage(1).text()};
    }
    std::vector<std::string> stageBoxes(int i) const {
        return {f.Text_Zin(i).text(),   f.Text_Zout(i).text(), f.Text_Pgain(i).text(),
                f.Text_Vgain(i).text(), f.Text_OIP3(i).text(), f.Text_OP1dB(i).text(),
                f.Text_NF(i).text(),    f.Text_Vcc(i).text(),  f.Text_Isup(i).text()};
    }
};

TEST_F(RefusedEntryTest, AnEntryRefusedForOverflowLeavesTheStageAsItWas) {
    struct Case {
        const char* mode;
        const char* box;
        const char* typed;
        bool byEnter;  // else by leaving the box
        const char* group;
    };
    const Case cases[] = {
        {"Tx", "Text_NF", "1E+100", true, "Noise Figure"},
        {"Tx", "Text_NF", "1E+100", false, "Noise Figure"},
        {"Tx", "Text_Pgain", "4000", true, "Power Gain"},
        {"Tx", "Text_Pgain", "4000", false, "Power Gain"},
        {"Tx", "Text_OIP3", "13000", true, "IP3"},
        {"Tx", "Text_OP1dB", "5000", false, "P1dB"},
        {"Tx", "Text_Vcc", "1E+307", true, "Voltage and Current Supplies"},
        {"Rx", "Text_OIP3", "13000", true, "IP3"},
        {"Rx", "Text_OP1dB", "1E+300", false, "P1dB"},
        {"Rx", "Text_NF", "1E+100", true, "Noise Figure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.box + " " + c.typed + (c.byEnter ? " Enter" : " leave"));
        chain.TxRxMode = c.mode;
        databaseStages({10, 40, 25, 6, 50, 50, 5, 100000});
        const StageSpec before = chain.StageSpecs[1];
        const core::StageDevice device = chain.StageDevices[1];
        const std::vector<std::string> boxes = stageBoxes(1);
        const std::vector<std::string> results = shownResults();

        form::TextBox& box = *static_cast<form::TextBox*>(f.find(c.box, 1));
        type(box, c.typed);
        if (c.byEnter)
            enter(box);
        else
            f.moveFocus(f.Text_Pin);

        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0],
                  std::string("Unexpected run-time error '6':\r\n  Overflow\r\n\r\n"
                              "Encountered when reading custom specifications from stage 2.\r\n"
                              "\r\nPlease check your entries for ") +
                      c.group + ".");
        const StageSpec& s = chain.StageSpecs[1];
        EXPECT_TRUE(s.SpecValid) << "the stage stays valid";
        EXPECT_TRUE(s.SpecRead);
        EXPECT_EQ(figuresOf(s), figuresOf(before));
        EXPECT_EQ(chain.StageDevices[1].PartNumber, "DEMO-AMP-02");
        EXPECT_EQ(f.Combo_part(1).text(), "DEMO-AMP-02");
        EXPECT_EQ(chain.StageDevices[1].TempPart, device.TempPart);
        EXPECT_EQ(stageBoxes(1), boxes) << "the boxes show what the record holds";
        EXPECT_EQ(shownResults(), results);
        EXPECT_EQ(f.Text_freq(1).text(), "400");

        // Escape after the refusal changes nothing, and the stage goes on taking entries.
        escape(box);
        EXPECT_EQ(figuresOf(chain.StageSpecs[1]), figuresOf(before));
        type(f.Text_NF(1), "7");
        enter(f.Text_NF(1));
        EXPECT_EQ(chain.StageSpecs[1].NF, 7);
        EXPECT_TRUE(chain.StageSpecs[1].SpecValid);
        EXPECT_EQ(chain.StageDevices[1].PartNumber, "Temp Part");
        dialogs.clearRecorded();
    }
}

// Receive mode: the record holds output-referred figures. An input-referred entry that cannot be told back
// from the output-referred figure (it vanishes beside a huge gain) is refused like an overflow; so is a gain
// beside which the shown input-referred figures could no longer be held.
TEST_F(RefusedEntryTest, AnInputReferredEntryTheRecordCannotHoldIsRefused) {
    chain.TxRxMode = "Rx";
    databaseStages({-1E+100, 30, 20, 3});
    const StageSpec before = chain.StageSpecs[1];
    const std::vector<std::string> boxes = stageBoxes(1);
    for (const char* box : {"Text_OIP3", "Text_OP1dB"}) {
        SCOPED_TRACE(box);
        form::TextBox& b = *static_cast<form::TextBox*>(f.find(box, 1));
        type(b, "28.9");
        enter(b);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].find("Overflow"), std::string::npos);
        EXPECT_EQ(figuresOf(chain.StageSpecs[1]), figuresOf(before));
        EXPECT_TRUE(chain.StageSpecs[1].SpecValid);
        EXPECT_EQ(chain.StageDevices[1].PartNumber, "DEMO-AMP-02");
        EXPECT_EQ(stageBoxes(1), boxes);
        // What the box shows is what the record gives back.
        EXPECT_EQ(b.text(), core::formatGeneral(core::calcStageInputReferred(
                                chain, 1, std::string(box) == "Text_OIP3" ? "IP3" : "P1dB")));
        dialogs.clearRecorded();
    }

    // A gain beside which the input-referred boxes cannot be held.
    databaseStages({10, 30, 20, 3});
    const StageSpec ordinary = chain.StageSpecs[1];
    type(f.Text_Pgain(1), "-1E+100");
    enter(f.Text_Pgain(1));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[0].find("entries for IP3."), std::string::npos);
    EXPECT_NE(messages()[1].find("entries for P1dB."), std::string::npos);
    EXPECT_EQ(figuresOf(chain.StageSpecs[1]), figuresOf(ordinary));
    EXPECT_EQ(f.Text_Pgain(1).text(), "10");
    EXPECT_EQ(f.Text_OIP3(1).text(), "20");

    // Ordinary entries beside large but finite gains are taken.
    dialogs.clearRecorded();
    databaseStages({1000, 30, 20, 3});
    type(f.Text_OIP3(1), "28.9");
    enter(f.Text_OIP3(1));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(core::calcStageInputReferred(chain, 1, "IP3"), 28.9);
    EXPECT_EQ(chain.StageDevices[1].PartNumber, "Temp Part");
}

// Beside a gain of -1E+15 the record holds input-referred figures only to an eighth of a dB. An entry is
// taken when the box, shown again from the record (at one decimal, as Open and a mode switch show it), reads
// as it was typed; otherwise it is refused. A figure shown that way is always taken again when the stage is
// re-read for an entry in another box.
TEST_F(RefusedEntryTest, BesideAHugeGainWhatIsTakenIsWhatTheBoxShowsAgain) {
    chain.TxRxMode = "Rx";
    struct Case {
        const char* box;
        const char* kind;
        const char* typed;
    };
    for (const Case& c :
         {Case{"Text_OIP3", "IP3", "0.3"}, Case{"Text_OIP3", "IP3", "-7.3"}, Case{"Text_OIP3", "IP3", "0.7"},
          Case{"Text_OIP3", "IP3", "0.75"}, Case{"Text_OIP3", "IP3", "0.2"}, Case{"Text_OIP3", "IP3", "29.5"},
          Case{"Text_OP1dB", "P1dB", "0.75"}, Case{"Text_OP1dB", "P1dB", "-8.3"},
          Case{"Text_OP1dB", "P1dB", "21"}}) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        databaseStages({-1E+15, -1E+15 + 30, -1E+15 + 20, 3});
        form::TextBox& b = *static_cast<form::TextBox*>(f.find(c.box, 1));
        type(b, c.typed);
        enter(b);
        const double shownAgain = core::calcStageInputReferred(chain, 1, c.kind);
        if (messages().empty())
            EXPECT_EQ(core::roundTo(core::parseNumber(b.text()), 1), shownAgain)
                << "taken, but shown again as " << shownAgain;
        else
            EXPECT_EQ(b.text(), core::formatGeneral(shownAgain));
        dialogs.clearRecorded();

        // Shown again from the record, then an entry in another box of the stage.
        core::displayStageSpec(f, chain, 1);
        type(f.Text_NF(1), "2");
        enter(f.Text_NF(1));
        EXPECT_TRUE(messages().empty()) << messages().front();
        EXPECT_EQ(chain.StageSpecs[1].NF, 2);
        EXPECT_EQ(core::calcStageInputReferred(chain, 1, c.kind), shownAgain);
        dialogs.clearRecorded();
    }
}

}  // namespace
}  // namespace vantrel::stageeditor
