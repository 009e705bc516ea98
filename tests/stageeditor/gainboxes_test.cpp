/*
 * Tests the power-gain, intercept and compression boxes. The sign check is absent here, and a
 * value is new only when it differs from the shown rounding or the stage was never read. In
 * receive mode the intercept and compression boxes take and show input-referred figures, while the
 * record always keeps output-referred ones. An unknown mode string stores nothing in those two
 * boxes. Escape rewrites a box from the record. A flag set from outside puts the caret at the end
 * of the power-gain box once. A failing input power or bandwidth still stores the value, but
 * limits what follows.
 */
#include <gtest/gtest.h>

#include "core/chainfixture.h"
#include "core/stagedisplay.h"
#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

class GainBoxTest : public testing::EditorTest {};

// A negative power gain is accepted without any message, unlike the sign-checked boxes. The part
// still becomes a Temp Part, and the cascade gain follows.
TEST_F(GainBoxTest, NegativeGainOfADatabasePartIsAccepted) {
    f.Combo_part(0).addItem("DEMO-A580");
    f.Combo_part(0).setListIndex(2);
    chain.StageDevices[0].PartNumber = "DEMO-A580";
    readStage(0, {20, 30, 20, 3, 100, 50});
    type(f.Text_Pgain(0), "-3");
    enter(f.Text_Pgain(0));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, -3);
    EXPECT_EQ(f.Combo_part(0).text(), "Temp Part");
    EXPECT_TRUE(chain.StageDevices[0].TempPart);
    EXPECT_EQ(f.Text_Vgain(0).text(), "-6");  // -3 - 20 log10(sqrt 2)
    EXPECT_EQ(f.Label_casc_gain.caption(), "-3");
    EXPECT_TRUE(f.moveFocus(f.Text_NF(0))) << "no sign check on leaving";
}

// The stored 12.34 is shown as "12.3". Both "12.3" and "12.30" parse to 12.3, which matches the
// display, so neither counts as new and PowerGain keeps 12.34.
TEST_F(GainBoxTest, NewOnlyWhenDifferentFromTheShownRounding) {
    readStage(0, {12.34, 30, 20, 3});
    EXPECT_EQ(f.Text_Pgain(0).text(), "12.3");
    const int before = recalculations();
    for (const char* same : {"12.3", "12.30"}) {
        type(f.Text_Pgain(0), same);
        enter(f.Text_Pgain(0));
    }
    EXPECT_EQ(recalculations(), before);
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, 12.34);
    type(f.Text_Pgain(0), "12.4");
    enter(f.Text_Pgain(0));
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, 12.4);
    EXPECT_EQ(recalculations(), before + 2);
    // Leaving after Enter commits again only for more decimals than one.
    EXPECT_TRUE(f.moveFocus(f.Text_OIP3(0)));
    EXPECT_EQ(recalculations(), before + 2);
    type(f.Text_OIP3(0), "30.25");
    enter(f.Text_OIP3(0));
    f.moveFocus(f.Text_OP1dB(0));
    EXPECT_EQ(recalculations(), before + 6);
}

// 100 equals the default OIP3, but a stage that was never read still commits it and becomes a read
// Temp Part.
TEST_F(GainBoxTest, NeverReadStageCommitsEvenAnEqualValue) {
    type(f.Text_OIP3(5), "100");
    enter(f.Text_OIP3(5));
    EXPECT_TRUE(chain.StageSpecs[5].SpecRead);
    EXPECT_EQ(chain.StageDevices[5].PartNumber, "Temp Part");
}

// Escape writes the stored figure unrounded ("12.34", not "12.3"). After the mode is switched to
// Rx, the same Escape shows the input-referred figure instead.
TEST_F(GainBoxTest, EscapeRestoresTheStoredFigure) {
    readStage(0, {12.34, 30.27, 20, 3});
    readStage(1, {12.34, 30.27, 20, 3});
    type(f.Text_Pgain(0), "99");
    escape(f.Text_Pgain(0));
    EXPECT_EQ(f.Text_Pgain(0).text(), "12.34");
    type(f.Text_OIP3(1), "99");
    escape(f.Text_OIP3(1));
    EXPECT_EQ(f.Text_OIP3(1).text(), "30.27");
    chain.TxRxMode = "Rx";
    escape(f.Text_OIP3(1));
    EXPECT_EQ(f.Text_OIP3(1).text(), "17.9");  // 30.27 - 12.34, rounded
    f.moveFocus(f.Text_OP1dB(1));
    escape(f.Text_OP1dB(1));
    EXPECT_EQ(f.Text_OP1dB(1).text(), "8.7");  // 20 - 12.34 + 1, rounded
    EXPECT_EQ(chain.StageSpecs[1].OIP3, 30.27) << "the restored input-referred text is not new";
}

// In Rx with gain 10, OIP3 30 is shown as 20 and OP1dB 20 as 11 (20 - 10 + 1). Typing 25 stores 25
// + 10 = 35, while the box keeps what was typed.
TEST_F(GainBoxTest, ReceiveModeEntriesAreInputReferred) {
    chain.TxRxMode = "Rx";
    readStage(0, {10, 30, 20, 3});
    EXPECT_EQ(f.Text_OIP3(0).text(), "20");
    EXPECT_EQ(f.Text_OP1dB(0).text(), "11");
    type(f.Text_OIP3(0), "25");
    enter(f.Text_OIP3(0));
    EXPECT_EQ(chain.StageSpecs[0].OIP3, 35);
    EXPECT_EQ(f.Text_OIP3(0).text(), "25");
    const int before = recalculations();
    type(f.Text_OP1dB(0), "11");
    enter(f.Text_OP1dB(0));
    EXPECT_EQ(recalculations(), before) << "11 is what the box shows";
    EXPECT_EQ(chain.StageSpecs[0].OP1dB, 20);
}

// Stage 0 gets gain 20 first. Stage 1 keeps gain 0.
TEST_F(GainBoxTest, ReceiveModeEntryOnAFreshStageIsStoredOutputReferred) {
    // The record never holds an input-referred figure or a P1dB 1 dB off, also on a stage never read.
    chain.TxRxMode = "Rx";
    type(f.Text_Pgain(0), "20");
    enter(f.Text_Pgain(0));
    type(f.Text_OP1dB(1), "-10");
    enter(f.Text_OP1dB(1));
    EXPECT_EQ(chain.StageSpecs[1].OP1dB, -10 - 1) << "gain 0: output-referred = entry - 1";
    EXPECT_EQ(f.Text_OP1dB(1).text(), "-10");
    // OP1dB is set by hand so that the stored result depends only on the entry: -10 + 20 - 1 = 9.
    chain.StageSpecs[0].OP1dB = 90;
    type(f.Text_OP1dB(0), "-10");
    enter(f.Text_OP1dB(0));
    EXPECT_EQ(chain.StageSpecs[0].OP1dB, 9);
    EXPECT_EQ(f.Text_OP1dB(0).text(), "-10");
    // Stage 2 has gain 0, so the input-referred 5 is stored unchanged as OIP3 5.
    type(f.Text_OIP3(2), "5");
    enter(f.Text_OIP3(2));
    EXPECT_EQ(chain.StageSpecs[2].OIP3, 5);
    EXPECT_EQ(f.Text_OIP3(2).text(), "5");
    // The stage's boxes and its record agree: Escape shows what was typed.
    escape(f.Text_OIP3(2));
    EXPECT_EQ(f.Text_OIP3(2).text(), "5");
}

// The mode check does not match "tx", so neither Enter nor leaving stores the entry. OIP3 keeps
// its default 100 and the stage stays unread.
TEST_F(GainBoxTest, UnknownModeLeavesInterceptAndCompressionAlone) {
    chain.TxRxMode = "tx";
    type(f.Text_OIP3(0), "25");
    enter(f.Text_OIP3(0));
    f.moveFocus(f.Text_NF(0));
    EXPECT_EQ(chain.StageSpecs[0].OIP3, 100);
    EXPECT_FALSE(chain.StageSpecs[0].SpecRead);
}

// The flag puts the caret after the 4 characters of "12.5" with no selection, and is cleared on
// use. The next time the box gets the focus, it selects the whole text again.
TEST_F(GainBoxTest, CaretAtEndWhenHandedFromTheGainCombo) {
    f.Text_Pgain(0).setText("12.5");
    editor.PgainCaretAtEnd = true;
    f.moveFocus(f.Text_Pgain(0));
    EXPECT_EQ(f.Text_Pgain(0).selStart(), 4);
    EXPECT_EQ(f.Text_Pgain(0).selLength(), 0);
    EXPECT_FALSE(editor.PgainCaretAtEnd);
    f.moveFocus(f.Text_NF(0));
    f.moveFocus(f.Text_Pgain(0));
    EXPECT_EQ(f.Text_Pgain(0).selLength(), 4);
}

// The same rule as the NF box: empty text or letters are ignored in all three boxes, with no
// message and no recalculation.
TEST_F(GainBoxTest, NoNumberOrEmptyChangesNothing) {
    for (form::TextBox* box : {&f.Text_Pgain(0), &f.Text_OIP3(0), &f.Text_OP1dB(0)}) {
        for (const char* text : {"", "abc"}) {
            type(*box, text);
            enter(*box);
            EXPECT_TRUE(f.moveFocus(f.Text_NF(0)));
        }
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(recalculations(), 0);
    // Too large: leaving the gain box says so; Enter does not, nor do the other two.
    type(f.Text_Pgain(0), "1e999");
    enter(f.Text_Pgain(0));
    EXPECT_TRUE(messages().empty());
    f.moveFocus(f.Text_OIP3(0));
    EXPECT_EQ(messages().size(), 1u);
    // userType adds to the OIP3 box without clearing it first. The single message shows that
    // leaving that box stays silent.
    f.Text_OIP3(0).userType("1e999");
    f.moveFocus(f.Text_NF(0));
    EXPECT_EQ(messages().size(), 1u);
}

// With an empty input power, the gain is stored and the stage is marked, but it is neither set
// valid nor read, and nothing recalculates.
TEST_F(GainBoxTest, EmptyInputPowerStoresAndMarksOnly) {
    f.Text_Pin.setText("");
    const int before = recalculations();
    type(f.Text_Pgain(0), "15");
    enter(f.Text_Pgain(0));
    EXPECT_EQ(chain.StageSpecs[0].PowerGain, 15);
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "Temp Part");
    EXPECT_FALSE(chain.StageSpecs[0].SpecValid);
    EXPECT_FALSE(chain.StageSpecs[0].SpecRead);
    EXPECT_TRUE(chain.StageDevices[0].TempPart);
    EXPECT_EQ(recalculations(), before);
}

// The analysis bandwidth is made unparseable. A power-gain Enter stays silent, while an OIP3 Enter
// reports one message and still keeps 31 in the record.
TEST_F(GainBoxTest, SecondRecalculationFailure) {
    readStage(0, {20, 30, 20, 3});
    f.Text_Analysis_Bandwidth.setText("x");
    type(f.Text_Pgain(0), "21");
    enter(f.Text_Pgain(0));
    EXPECT_TRUE(messages().empty()) << "the power gain's Enter is silent";
    type(f.Text_OIP3(0), "31");
    enter(f.Text_OIP3(0));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(chain.StageSpecs[0].OIP3, 31);
}

}  // namespace
}  // namespace vantrel::stageeditor
