/*
 * Drives the stage editor's figure boxes with keystrokes and focus moves, then checks the chain
 * record, the boxes, the recorded messages and the recalculation count. A typed negative in a
 * sign-checked box is refused with a critical message and keeps the focus until Escape writes the
 * stored value back. Negatives that are already stored pass freely. Text counts as new only when
 * it differs from the one-decimal display of the stored figure, or when the stage was never read.
 * A commit with a usable input power makes the stage a Temp Part and adds two recalculations.
 * Output-only boxes answer the focus with a notice and pass it on.
 */
#include <gtest/gtest.h>

#include "core/chainfixture.h"
#include "core/localeguard.h"
#include "core/stagedisplay.h"
#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

using testing::EditorTest;

class FigureBoxTest : public EditorTest {};

// Refusing the entry leaves everything untouched: all of "-3" is selected for retyping (start 0,
// length 2), the record keeps NF 0 and its part number, no recalculation runs and the focus stays
// in the box.
TEST_F(FigureBoxTest, EnterWithANegativeValueIsRefused) {
    type(f.Text_NF(2), "-3");
    enter(f.Text_NF(2));
    ASSERT_EQ(messages(), std::vector<std::string>{"Noise Figure must be a positive value"});
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);
    EXPECT_EQ(f.Text_NF(2).selStart(), 0);
    EXPECT_EQ(f.Text_NF(2).selLength(), 2);
    EXPECT_EQ(chain.StageSpecs[2].NF, 0);
    EXPECT_EQ(chain.StageDevices[2].PartNumber, "PartNumber");
    EXPECT_EQ(recalculations(), 0);
    EXPECT_TRUE(f.Text_NF(2).hasFocus());
}

TEST_F(FigureBoxTest, EverySignCheckedBoxHasItsMessage) {
    // Each sign-checked box is paired with the message that names it, so a mix-up between boxes
    // shows up as a wrong text.
    struct {
        form::TextBox* box;
        const char* message;
    } rows[] = {{&f.Text_Zin(0), "Input Impedance must be a positive value"},
                {&f.Text_Zout(0), "Output Impedance must be a positive value"},
                {&f.Text_NF(0), "Noise Figure must be a positive value"},
                {&f.Text_Vcc(0), "Supply Voltage must be a positive value"},
                {&f.Text_Isup(0), "Supply Current must be a positive value"}};
    // Each refused row is escaped before the next one starts. Otherwise the refused box would keep
    // the focus, as the next test shows, and later rows would not run cleanly.
    for (auto& r : rows) {
        dialogs.clearRecorded();
        type(*r.box, "-1");
        enter(*r.box);
        EXPECT_EQ(messages(), std::vector<std::string>{r.message});
        escape(*r.box);
    }
}

// Both ways of leaving are refused, a focus move and a user Tab, and each attempt adds its own
// message. The record's Vcc stays 0 throughout.
TEST_F(FigureBoxTest, LeavingWithANewNegativeKeepsTheFocusWithOneMessage) {
    type(f.Text_Vcc(1), "-5");
    EXPECT_FALSE(f.moveFocus(f.Text_Isup(1)));
    EXPECT_TRUE(f.Text_Vcc(1).hasFocus());
    EXPECT_EQ(messages(), std::vector<std::string>{"Supply Voltage must be a positive value"});
    EXPECT_FALSE(f.userTab());
    EXPECT_EQ(messages().size(), 2u) << "one message per attempt";
    EXPECT_EQ(chain.StageSpecs[1].Vcc, 0);
    // Escape writes the stored value back and frees the box.
    escape(f.Text_Vcc(1));
    EXPECT_EQ(f.Text_Vcc(1).text(), "0");
    // Once Escape has put back "0", the text matches the stored value, so leaving is allowed and
    // no third message appears.
    EXPECT_TRUE(f.moveFocus(f.Text_Isup(1)));
    EXPECT_EQ(messages().size(), 2u);
}

// The sign check applies only to new text. A box that still shows the stored figure, even a
// negative one, is not refused.
TEST_F(FigureBoxTest, StoredNegativeValuesNeverTrapTheFocus) {
    // Negative figures that came from a file or the database: leaving the boxes moves freely, no messages.
    readStage(0, {10, 30, 20, -3, 50, 50, -1.25, 100});
    EXPECT_EQ(f.Text_NF(0).text(), "-3");
    // -1.25 is shown to one decimal as "-1.2". The box and the record therefore differ on purpose,
    // and that difference alone does not trap the focus.
    EXPECT_EQ(f.Text_Vcc(0).text(), "-1.2");
    f.moveFocus(f.Text_NF(0));
    EXPECT_TRUE(f.moveFocus(f.Text_Vcc(0)));
    EXPECT_TRUE(f.moveFocus(f.Text_NF(0)));
    EXPECT_TRUE(f.moveFocus(f.Text_Isup(0)));
    EXPECT_TRUE(f.Text_Isup(0).hasFocus());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(chain.StageSpecs[0].Vcc, -1.25);
    // Escape shows the unrounded stored value; leaving still works.
    f.moveFocus(f.Text_Vcc(0));
    escape(f.Text_Vcc(0));
    // Escape writes the full stored value "-1.25", not the rounded display. That text equals the
    // record, so the next move still succeeds.
    EXPECT_EQ(f.Text_Vcc(0).text(), "-1.25");
    EXPECT_TRUE(f.moveFocus(f.Text_NF(0)));
    EXPECT_TRUE(messages().empty());
}

// With a comma decimal separator, "-0,5" parses as -0.5 and is refused like any negative. Compare
// "1,5" in the default locale further down, which is no number at all.
TEST_F(FigureBoxTest, SignCheckReadsTheLocaleSeparator) {
    testing::LocaleGuard comma(',');
    type(f.Text_NF(0), "-0,5");
    enter(f.Text_NF(0));
    EXPECT_EQ(messages(), std::vector<std::string>{"Noise Figure must be a positive value"});
    EXPECT_FALSE(f.moveFocus(f.Text_Vcc(0)));
    EXPECT_EQ(chain.StageSpecs[0].NF, 0);
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "PartNumber");
}

// Zero is not negative, so it commits. A stage that was never read becomes a Temp Part, and its
// other boxes fill with the defaults: impedances 50, OIP3 100, OP1dB 90.
TEST_F(FigureBoxTest, EnterWithZeroOnAFreshStageCommitsAndShowsTheDefaults) {
    type(f.Text_NF(0), "0");
    enter(f.Text_NF(0));
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "Temp Part");
    EXPECT_EQ(f.Combo_part(0).text(), "Temp Part");
    EXPECT_TRUE(chain.StageDevices[0].TempPart);
    EXPECT_TRUE(chain.StageSpecs[0].SpecValid);
    EXPECT_TRUE(chain.StageSpecs[0].SpecRead);
    EXPECT_EQ(f.Text_Zin(0).text(), "50");
    EXPECT_EQ(f.Text_Zout(0).text(), "50");
    EXPECT_EQ(f.Text_OIP3(0).text(), "100");
    EXPECT_EQ(f.Text_OP1dB(0).text(), "90");
    EXPECT_EQ(recalculations(), 2) << "the intake's and the handler's";
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(f.Text_NF(0).hasFocus());
}

// Empty text, letters, a trailing suffix and a comma under the default locale are all treated as
// no number. They neither trap the focus nor change the part or the recalculation count.
TEST_F(FigureBoxTest, TextThatIsNoNumberIsIgnoredSilently) {
    for (const char* text : {"", "abc", "12abc", "1,5"}) {
        type(f.Text_NF(0), text);
        enter(f.Text_NF(0));
        EXPECT_TRUE(f.moveFocus(f.Text_Vcc(0))) << text;
    }
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "PartNumber");
    EXPECT_EQ(recalculations(), 0);
    // A number beyond a double is the numeric-data message, on Enter and on leaving.
    type(f.Text_NF(0), "1e999");
    enter(f.Text_NF(0));
    f.moveFocus(f.Text_Vcc(0));
    EXPECT_EQ(messages(), std::vector<std::string>(
                              2, "Please Ensure that all Numeric Data Fields Contain Numeric Data\r"));
    EXPECT_FALSE(chain.StageSpecs[0].SpecRead);
}

// The stored 2.25 is shown as "2.2". Entering that same text is not new, so nothing recalculates
// and NF keeps 2.25.
TEST_F(FigureBoxTest, UnchangedTestUsesTheRoundedStoredValue) {
    readStage(1, {10, 30, 20, 2.25});
    EXPECT_EQ(f.Text_NF(1).text(), "2.2");
    const int before = recalculations();
    f.moveFocus(f.Text_NF(1));
    enter(f.Text_NF(1));
    EXPECT_EQ(recalculations(), before);
    EXPECT_EQ(chain.StageSpecs[1].NF, 2.25);
    // After Escape the box shows "2.25", which differs from the rounded "2.2". Enter therefore
    // commits again and adds two recalculations, even though the stored value does not change.
    escape(f.Text_NF(1));
    EXPECT_EQ(f.Text_NF(1).text(), "2.25");
    enter(f.Text_NF(1));
    EXPECT_EQ(recalculations(), before + 2);
    EXPECT_EQ(chain.StageSpecs[1].NF, 2.25);
}

// After 3.14 is committed on a read stage, the box keeps "3.14". That text still differs from its
// one-decimal form, so every further Enter commits again, two recalculations each time.
TEST_F(FigureBoxTest, MoreDecimalsThanShownCommitAgain) {
    readStage(1, {10, 30, 20, 1});
    type(f.Text_NF(1), "3.14");
    enter(f.Text_NF(1));
    EXPECT_EQ(chain.StageSpecs[1].NF, 3.14);
    EXPECT_EQ(f.Text_NF(1).text(), "3.14");
    const int after = recalculations();
    enter(f.Text_NF(1));
    EXPECT_EQ(recalculations(), after + 2);
    // A stage never read shows and keeps the rounded figure.
    type(f.Text_NF(4), "3.14");
    enter(f.Text_NF(4));
    EXPECT_EQ(chain.StageSpecs[4].NF, 3.1);
    EXPECT_EQ(f.Text_NF(4).text(), "3.1");
}

// Leaving a changed box commits once: NF 4 and two recalculations. After Enter has committed Vcc,
// leaving finds the text equal to the record, so the count stays at 4.
TEST_F(FigureBoxTest, LeavingCommitsOnce) {
    type(f.Text_NF(0), "4");
    EXPECT_TRUE(f.moveFocus(f.Text_Vcc(0)));
    EXPECT_EQ(chain.StageSpecs[0].NF, 4);
    EXPECT_EQ(recalculations(), 2);
    type(f.Text_Vcc(0), "5");
    enter(f.Text_Vcc(0));
    f.moveFocus(f.Text_Isup(0));
    EXPECT_EQ(recalculations(), 4) << "Enter commits, leaving finds nothing new";
}

// Committing an impedance refreshes the voltage-gain box. The expected 8.2 matches 10 +
// 10·log10(50/75) ≈ 8.24, and with both impedances at 75 the gain falls back to the power gain of
// 10.
TEST_F(FigureBoxTest, ImpedanceCommitRefreshesTheVoltageGain) {
    readStage(0, {10, 30, 20, 3});
    type(f.Text_Zin(0), "75");
    enter(f.Text_Zin(0));
    EXPECT_EQ(f.Text_Vgain(0).text(), "8.2");
    type(f.Text_Zout(0), "75");
    EXPECT_TRUE(f.moveFocus(f.Text_NF(0)));
    EXPECT_EQ(f.Text_Vgain(0).text(), "10");
}

// A part picked from the list turns into a Temp Part when edited, but its device type "Amp" is
// kept. The cascade NF label moves to the new 5.
TEST_F(FigureBoxTest, DatabasePartBecomesTempPartAndKeepsItsType) {
    f.Combo_part(0).addItem("DEMO-A580");
    f.Combo_part(0).setListIndex(2);
    chain.StageDevices[0].DeviceType = "Amp";
    chain.StageDevices[0].PartNumber = "DEMO-A580";
    readStage(0, {20, 30, 20, 3});
    const std::string gainBefore = f.Label_casc_NF.caption();
    type(f.Text_NF(0), "5");
    enter(f.Text_NF(0));
    EXPECT_EQ(f.Combo_part(0).text(), "Temp Part");
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "Temp Part");
    EXPECT_EQ(chain.StageDevices[0].DeviceType, "Amp");
    EXPECT_EQ(f.Label_casc_NF.caption(), "5");
    EXPECT_NE(f.Label_casc_NF.caption(), gainBefore);
}

// With the input-power box empty, the value is stored and the stage is marked as a Temp Part. It
// is not set valid and nothing recalculates.
TEST_F(FigureBoxTest, EmptyInputPowerStoresButNeitherReadsNorRecalculates) {
    f.Text_Pin.setText("");
    const int before = recalculations();
    type(f.Text_NF(0), "3");
    enter(f.Text_NF(0));
    EXPECT_EQ(chain.StageSpecs[0].NF, 3);
    EXPECT_EQ(chain.StageDevices[0].PartNumber, "Temp Part");
    EXPECT_FALSE(chain.StageSpecs[0].SpecValid);
    EXPECT_TRUE(chain.StageDevices[0].TempPart) << "marked";
    EXPECT_EQ(recalculations(), before);
}

// The record is set by hand beforehand so that the later checks show whether this commit marks the
// stage again.
TEST_F(FigureBoxTest, InputPowerThatIsNoNumber) {
    readStage(0, {20, 30, 20, 3});
    f.Text_Pin.setText("x");
    chain.StageDevices[0].TempPart = false;
    // Enter goes on: SpecValid stays true, the second recalculation fails and says so, the stage is marked.
    type(f.Text_NF(0), "4");
    enter(f.Text_NF(0));
    EXPECT_EQ(chain.StageSpecs[0].NF, 4);
    EXPECT_TRUE(chain.StageSpecs[0].SpecValid);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Please Ensure that all Numeric Data Fields Contain Numeric Data\r"});
    EXPECT_TRUE(chain.StageDevices[0].TempPart);
    // Leaving ends at the failed re-read: stored, not marked, nothing said.
    dialogs.clearRecorded();
    chain.StageDevices[0].TempPart = false;
    type(f.Text_Vcc(0), "6");
    EXPECT_TRUE(f.moveFocus(f.Text_Isup(0)));
    EXPECT_EQ(chain.StageSpecs[0].Vcc, 6);
    EXPECT_FALSE(chain.StageDevices[0].TempPart);
    EXPECT_TRUE(messages().empty());
}

// Each output-only box shows its own notice titled with its field name, then passes the focus to
// the input it depends on.
TEST_F(FigureBoxTest, OutputOnlyBoxesHandTheFocusOn) {
    f.moveFocus(f.Text_Vgain(3));
    EXPECT_TRUE(f.Text_Pgain(3).hasFocus());
    ASSERT_EQ(dialogs.recorded().size(), 1u);
    EXPECT_EQ(
        dialogs.recorded()[0].text,
        "Output Only Field. Please enter Power Gain. Voltage Gain will be calculated from the specified "
        "impedances.");
    EXPECT_EQ(dialogs.recorded()[0].title, "Voltage Gain (dB)");
    // While the gain combo stands in for the power-gain box, the focus goes to the combo.
    f.Text_Pgain(3).setVisible(false);
    f.Combo_gain(3).setVisible(true);
    f.moveFocus(f.Text_Vgain(3));
    EXPECT_TRUE(f.Combo_gain(3).hasFocus());

    dialogs.clearRecorded();
    // Pout hands the focus to the input-power box and RMS backoff to the power gain. Peak backoff
    // only shows its notice. The RMS notice's text is not checked, only its title.
    f.moveFocus(f.Text_Pout_Stage(0));
    EXPECT_TRUE(f.Text_Pin.hasFocus());
    f.moveFocus(f.Text_RMS_Backoff(0));
    EXPECT_TRUE(f.Text_Pgain(0).hasFocus());
    f.moveFocus(f.Text_Peak_Backoff_Stage(0));
    ASSERT_EQ(dialogs.recorded().size(), 3u);
    EXPECT_EQ(dialogs.recorded()[0].text, "To adjust RF Power, use the Input Power Box.");
    EXPECT_EQ(dialogs.recorded()[0].title, "Pout (dBm)");
    EXPECT_EQ(dialogs.recorded()[1].title, "RMS Backoff (dB)");
    EXPECT_EQ(dialogs.recorded()[2].text, "Output Only Field");
    EXPECT_EQ(dialogs.recorded()[2].title, "Peak Backoff (dB)");
}

}  // namespace
}  // namespace vantrel::stageeditor
