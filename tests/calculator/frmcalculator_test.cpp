// The calculator window driven as a user drives it: open it, pick a converter, type, leave the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "calculator/calculatorwindow.h"
#include "calculatorfixture.h"
#include "expectedtext.h"
#include "form/locale.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::calculator::testing {
namespace {

using form::MsgBoxIcon;
using form::TextBox;

// Looks a box up by name and throws when there is none or the control is not a TextBox, so a
// misspelt name in a table fails the test with that name instead of dereferencing null.
TextBox& box(frmCalculator& w, const std::string& name) {
    auto* b = dynamic_cast<TextBox*>(w.find(name));
    if (!b) throw std::runtime_error("no box " + name);
    return *b;
}

// The text of a box, or of a unit caption.
std::string shownText(frmCalculator& w, const std::string& name) {
    // The RMS caption is read through its own text(), which joins its main caption and its
    // subscript: "VRMS" where the parts are "V" and "RMS". It is handled before the general
    // lookup.
    if (name == "lblC1RmsVoltageUnits") return w.lblC1RmsVoltageUnits.text();
    form::Control* c = w.find(name);
    // Boxes report text() and labels report caption(). Any other control, or none, throws with the
    // name.
    if (auto* b = dynamic_cast<TextBox*>(c)) return b->text();
    if (auto* l = dynamic_cast<form::Label*>(c)) return l->caption();
    throw std::runtime_error("no control " + name);
}

TEST_F(CalculatorWindowTest, OpensOnCalculatorOneWithTheModelsDefaultsAndTheFocusInTheList) {
    EXPECT_EQ(w.caption(), "Vantrel Calculator");
    // Nine calculators are listed, and the window opens on the first with the focus in the list.
    EXPECT_EQ(w.cboCalculatorType.listCount(), 9);
    EXPECT_EQ(w.cboCalculatorType.text(), "Vrms, Vpp, dBV, dBm, mW");
    EXPECT_EQ(w.activeControl(), &w.cboCalculatorType);
    // All nine frames sit at the same left and top, so the picked frame is the only one visible;
    // here that is frame 1.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(w.frame(n).visible(), n == 1) << n;
        EXPECT_EQ(w.frame(n).left(), 120);
        EXPECT_EQ(w.frame(n).top(), 600);
    }
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"txtC1Resistance", "50"},
        {"txtC1PeakEnvelopePowerToRmsRatio", "0"},
        {"txtC1RmsVoltage", "1"},
        {"lblC1RmsVoltageUnits", "VRMS"},
        {"txtC1PeakToPeakVoltage", "2.83"},
        {"lblC1PeakToPeakVoltageUnits", "Vpp"},
        {"txtC1Voltage_dBV", "0"},
        {"txtC1PowerdBm", "13"},
        {"txtC1PowermW", "20"},
        {"lblC1PowermWUnits", "mW"},
        {"txtC2LinearPowerGain", "1"},
        {"txtC2LinearVoltageGain", "1"},
        {"txtC2GainInDb", "0"},
        {"txtC3EVMPercent", "1"},
        {"txtC3EVMdB", "-40"},
        {"txtC4VSWR", "1.222"},
        {"txtC4ReturnLoss", "20"},
        {"txtC5LengthInmm", "1"},
        {"txtC5LengthInmil", "39.37"},
        {"txtC6Decimal", "255"},
        {"txtC6Binary", "11111111"},
        {"txtC6Hex", "FF"},
        {"txtC7IP3", "30"},
        {"txtC7FundPowerLevel", "0"},
        {"txtC7IMD3dBc", "-60"},
        {"txtC7IMD3dBm", "-60"},
        {"txtC8IP2", "70"},
        {"txtC8IMD2dBm", "-70"},
        {"txtC9Resistance", "50"},
        {"txtC9NoiseFigure", "0"},
        {"txtC9NoiseSDdBm", "-173.9"},
        {"txtC9NoiseSDnV", "453.674"},
        {"lblC9NoiseSDnV", "pV/rtHz"}};
    for (const auto& [name, text] : defaults) EXPECT_EQ(shownText(w, name), text) << name;
    // Tab order: the boxes 1..31, after the list.
    for (int i = 0; i < frmCalculator::BoxCount; ++i) {
        EXPECT_EQ(w.boxes()[static_cast<std::size_t>(i)]->tabIndex(), i + 1);
        EXPECT_EQ(w.boxes()[static_cast<std::size_t>(i)]->backColor(), form::vbWindowBackground);
    }
    // The RMS caption reads as a V with a smaller, lowered RMS.
    ASSERT_TRUE(w.lblC1RmsVoltageUnits.hasSubscript());
    EXPECT_EQ(w.lblC1RmsVoltageUnits.caption().caption(), "V");
    EXPECT_EQ(w.lblC1RmsVoltageUnits.subscript().caption(), "RMS");
    EXPECT_LT(w.lblC1RmsVoltageUnits.subscript().font().size, w.lblC1RmsVoltageUnits.caption().font().size);
    // The subscript uses a smaller font and is drawn 30 units below the top of the main caption.
    EXPECT_EQ(w.lblC1RmsVoltageUnits.subscript().top(), w.lblC1RmsVoltageUnits.caption().top() + 30);
    // txtC9Resistance exists but is not shown, which is why Enter and Tab in calculator 9 pass
    // over it.
    EXPECT_FALSE(w.txtC9Resistance.isShown());
}

TEST_F(CalculatorWindowTest, TabWalksTheShownCalculatorAndEnterCyclesWithinIt) {
    // Tab from the list reaches the first box of calculator 1, and six more presses reach its
    // seventh box, txtC1PowermW.
    w.userTab();
    EXPECT_EQ(w.activeControl(), &w.txtC1Resistance);
    for (int i = 0; i < 6; ++i) w.userTab();
    EXPECT_EQ(w.activeControl(), &w.txtC1PowermW);
    // Enter on that last box wraps to the first box of the same calculator rather than going to
    // the list. Enter on the first box then moves on to the second.
    w.txtC1PowermW.userKey(form::vbKeyReturn);
    EXPECT_EQ(w.activeControl(), &w.txtC1Resistance);
    w.txtC1Resistance.userKey(form::vbKeyReturn);
    EXPECT_EQ(w.activeControl(), &w.txtC1PeakEnvelopePowerToRmsRatio);

    choose(9);
    // typeInto only types. The Enter that follows commits the unchanged default text and wraps to
    // the first shown box of calculator 9.
    typeInto(w.txtC9NoiseSDnV, "453.674");
    w.txtC9NoiseSDnV.userKey(form::vbKeyReturn);
    EXPECT_EQ(w.activeControl(), &w.txtC9NoiseFigure);  // the hidden resistance box is skipped
    w.txtC9NoiseFigure.userKey('5');
    EXPECT_EQ(w.activeControl(), &w.txtC9NoiseFigure);  // only Enter moves
    // Retyping the shown default raised no message.
    EXPECT_TRUE(messages().empty());
}

TEST_F(CalculatorWindowTest, EnterCommitsTheBoxItLeaves) {
    choose(2);
    // Once Enter commits it, 100 in the power gain box gives a voltage gain of sqrt(100) = 10 and
    // 10·log10(100) = 20 dB.
    typeInto(w.txtC2LinearPowerGain, "100");
    w.txtC2LinearPowerGain.userKey(form::vbKeyReturn);
    EXPECT_EQ(w.activeControl(), &w.txtC2LinearVoltageGain);
    EXPECT_EQ(w.txtC2LinearVoltageGain.text(), "10");
    EXPECT_EQ(w.txtC2GainInDb.text(), "20");
}

// A refused entry: its message, the box yellow with its text of the rounding step, the focus kept, the
// model and the other boxes unchanged.
struct Refusal {
    // The calculator to pick (1 to 9), the box to type into and the text typed.
    int calculator;
    const char* box;
    const char* typed;
    // The text of the one message box expected. textAfter is what the box then holds: the typed
    // text, or the figure it rounds to, as "0.4" in the resistance box becomes "0".
    std::string message;
    const char* textAfter;
    // Two limit messages, the 999999999999999 one and the hex one, are shown without the
    // exclamation icon.
    MsgBoxIcon icon = MsgBoxIcon::Exclamation;
};

class RefusedEntries : public CalculatorWindowTest, public ::testing::WithParamInterface<Refusal> {};

// Checks one refused entry from end to end: the message, icon and empty title, the yellow box,
// both flags, the kept focus, and every other box unchanged. Leaving the box again must then
// refuse it a second time.
TEST_P(RefusedEntries, AreMarkedYellowKeepTheFocusAndChangeNothing) {
    const Refusal& r = GetParam();
    choose(r.calculator);
    std::vector<std::string> before;
    // The texts of all boxes, in every calculator, are saved before typing so the loop below can
    // show that a refusal changes no box but the one typed into.
    for (TextBox* b : w.boxes()) before.push_back(b->text());
    TextBox& b = box(w, r.box);
    enter(b, r.typed);
    // Exactly one message is expected, so a refusal that also raised a second message would fail
    // here.
    ASSERT_EQ(messages(), std::vector<std::string>{r.message});
    EXPECT_EQ(dialogs.recorded().back().icon, r.icon);
    EXPECT_EQ(dialogs.recorded().back().title, "");  // the application's title
    EXPECT_EQ(b.text(), r.textAfter);
    EXPECT_EQ(b.backColor(), colorRefused);
    // InvalidEntryFlag marks the box and IsInvalidEntryFlagSet marks its calculator, and one
    // refusal must set both.
    EXPECT_TRUE(w.InvalidEntryFlag(b));
    EXPECT_TRUE(w.IsInvalidEntryFlagSet(r.calculator));
    EXPECT_EQ(w.activeControl(), &b);
    for (std::size_t i = 0; i < w.boxes().size(); ++i)
        if (w.boxes()[i] != &b) {
            EXPECT_EQ(w.boxes()[i]->text(), before[i]) << w.boxes()[i]->name();
        }

    // Leaving again refuses again; the focus stays until the entry is valid.
    w.userTab();
    // The message count goes from one to two, and the focus is still on the refused box.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(w.activeControl(), &b);
}

// Empty and blank-padded hex texts produce this message: the routine's name, then a type mismatch.
// These are the inputs readHexNumber rejects with errTypeMismatch.
const std::string hexError = "Error in frmCalculator.validate_txtNumeric\r\nType mismatch";

// Rounding happens before the check: "0.4" ohm and "0.0000001" both become "0" and fail "> 0",
// "1.0001" VSWR becomes "1", and "453.6734" becomes "453.673", below 453.674. "1e999" does not fit
// a double and "1,5" uses the wrong separator, so both are not numeric. "1e15" is rewritten as
// "1E+15" before being refused. "38D7EA4C68001", one above 10^15 in hex, gets its own message.
INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedEntries,
    ::testing::Values(
        Refusal{1, "txtC1Resistance", "abc", "Value must be numeric", "abc"},
        Refusal{1, "txtC1Resistance", "0.4", "Value must be > 0", "0"},
        Refusal{1, "txtC1Resistance", "1e999", "Value must be numeric", "1e999"},
        Refusal{1, "txtC1PeakEnvelopePowerToRmsRatio", "-1", "Value must be >= 0", "-1"},
        Refusal{1, "txtC1RmsVoltage", "-0.5", "Value must be > 0", "-0.5"},
        // Boxes whose quantity has no level in dB (or no finite one) for 0 take only values above 0.
        Refusal{1, "txtC1RmsVoltage", "0", "Value must be > 0", "0"},
        Refusal{1, "txtC1RmsVoltage", "0e5", "Value must be > 0", "0e5"},
        Refusal{1, "txtC1PeakToPeakVoltage", "0", "Value must be > 0", "0"},
        Refusal{1, "txtC1PeakToPeakVoltage", "-0", "Value must be > 0", "-0"},
        Refusal{2, "txtC2LinearPowerGain", "0", "Value must be > 0", "0"},
        Refusal{2, "txtC2LinearPowerGain", "0.0000001", "Value must be > 0", "0"},
        Refusal{2, "txtC2LinearVoltageGain", "0", "Value must be > 0", "0"},
        Refusal{2, "txtC2LinearVoltageGain", "-2", "Value must be > 0", "-2"},
        Refusal{1, "txtC1PowermW", "0", "Value must be > 0", "0"},
        Refusal{1, "txtC1PowerdBm", "", "Value must be numeric", ""},
        Refusal{2, "txtC2LinearVoltageGain", "1,5", "Value must be numeric", "1,5"},
        Refusal{3, "txtC3EVMPercent", "0.0004", "Value must be > 0", "0"},
        Refusal{4, "txtC4VSWR", "1.0001", "Value must be > 1", "1"},
        Refusal{5, "txtC5LengthInmil", "-3", "Value must be >= 0", "-3"},
        Refusal{6, "txtC6Decimal", "2.5", "Value must be a whole number", "2.5"},
        Refusal{6, "txtC6Decimal", "1e15", "Value cannot exceed 999999999999999", "1E+15", MsgBoxIcon::None},
        Refusal{6, "txtC6Decimal", "-1", "Value must be >= 0", "-1"},
        Refusal{6, "txtC6Binary", "102", "Value must be Binary", "102"},
        Refusal{6, "txtC6Binary", "1e5", "Value must be Binary", "1e5"},
        Refusal{6, "txtC6Hex", "xyz", "Value must be Hex", "xyz"}, Refusal{6, "txtC6Hex", "", hexError, ""},
        Refusal{6, "txtC6Hex", " 1A ", hexError, " 1A "},
        Refusal{6, "txtC6Hex", "11111111111111111", "Input value is too large", "11111111111111111"},
        Refusal{6, "txtC6Hex", "38D7EA4C68001", "Hex Value is too large.", "38D7EA4C68001", MsgBoxIcon::None},
        Refusal{7, "txtC7IMD3dBc", "5", "Value must be <= 0", "5"},
        Refusal{8, "txtC8IMD2dBc", "0.5", "Value must be <= 0", "0.5"},
        Refusal{9, "txtC9NoiseFigure", "-1", "Value must be >= 0", "-1"},
        Refusal{9, "txtC9NoiseSDdBm", "-174", "Value must be >= -173.9", "-174"},
        // The density box at its start reads picovolts: its floor of 0.453674132 nV as the box shows it.
        Refusal{9, "txtC9NoiseSDnV", "0.45", "Value must be >= 453.674", "0.45"},
        Refusal{9, "txtC9NoiseSDnV", "400", "Value must be >= 453.674", "400"},
        Refusal{9, "txtC9NoiseSDnV", "453.6734", "Value must be >= 453.674", "453.673"}));

// The 50-digit binary case: the text kept is what was typed.
TEST_F(CalculatorWindowTest, ATooLargeBinaryTextIsKeptAsTyped) {
    // Fifty ones is 2^50 - 1, above 999999999999999, so it is refused with the binary message. The
    // typed text stays, and the decimal box keeps its default 255.
    choose(6);
    const std::string fifty(50, '1');
    enter(w.txtC6Binary, fifty);
    EXPECT_EQ(messages(), std::vector<std::string>{"Binary Value is too large."});
    EXPECT_EQ(w.txtC6Binary.text(), fifty);
    EXPECT_EQ(w.txtC6Decimal.text(), "255");
}

// Steps typed one after the other into one calculator, each left with Tab, then what the boxes show.
struct Conversion {
    // Becomes the parameter part of the test name through PrintConversion, so it must be unique
    // and made of letters and digits.
    const char* what;
    int calculator;
    std::vector<std::pair<const char*, std::string>> typed;
    std::vector<std::pair<const char*, std::string>> shown;
};

class Conversions : public CalculatorWindowTest, public ::testing::WithParamInterface<Conversion> {};

// Every step must pass without a message. Afterwards each typed box must be in the accepted colour
// with its flag clear.
TEST_P(Conversions, RecomputeTheOtherBoxes) {
    const Conversion& c = GetParam();
    choose(c.calculator);
    for (const auto& [name, text] : c.typed) enter(box(w, name), text);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    for (const auto& [name, text] : c.shown) EXPECT_EQ(shownText(w, name), text) << c.what << ": " << name;
    for (const auto& [name, text] : c.typed) {
        EXPECT_EQ(box(w, name).backColor(), colorAccepted) << name;
        EXPECT_FALSE(w.InvalidEntryFlag(box(w, name)));
    }
}

// gtest uses the returned string as the parameter part of the test's name.
std::string PrintConversion(const ::testing::TestParamInfo<Conversion>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Calculator1, Conversions,
    ::testing::Values(
        Conversion{"RmsVoltage2",
                   1,
                   {{"txtC1RmsVoltage", "2"}},
                   {{"txtC1RmsVoltage", "2"},
                    {"lblC1RmsVoltageUnits", "VRMS"},
                    {"txtC1PowerdBm", "19"},
                    {"txtC1PowermW", "80"},
                    {"lblC1PowermWUnits", "mW"},
                    {"txtC1PeakToPeakVoltage", "5.66"},
                    {"lblC1PeakToPeakVoltageUnits", "Vpp"},
                    {"txtC1Voltage_dBV", "6"},
                    {"txtC1Resistance", "50"},
                    {"txtC1PeakEnvelopePowerToRmsRatio", "0"}}},
        Conversion{"Resistance75",
                   1,
                   {{"txtC1Resistance", "75"}},
                   {{"txtC1PowerdBm", "11.2"},
                    {"txtC1PowermW", "13.3"},
                    {"lblC1PowermWUnits", "mW"},
                    {"txtC1RmsVoltage", "1"},
                    {"txtC1PeakToPeakVoltage", "2.83"},
                    {"txtC1Voltage_dBV", "0"}}},
        Conversion{"ResistanceRoundedUp",
                   1,
                   {{"txtC1Resistance", "0.6"}},
                   {{"txtC1Resistance", "1"},
                    {"txtC1PowerdBm", "30"},
                    // 30 dBm through the calculator's logarithm is a hair below 1 W: the prefix is chosen
                    // before rounding.
                    {"txtC1PowermW", "1000"},
                    {"lblC1PowermWUnits", "mW"}}},
        Conversion{
            "RmsVoltageInMillivolts",
            1,
            {{"txtC1RmsVoltage", "0.5"}, {"txtC1RmsVoltage", "1500"}},
            {{"txtC1RmsVoltage", "1.5"}, {"lblC1RmsVoltageUnits", "VRMS"}, {"txtC1Voltage_dBV", "3.5"}}},
        Conversion{"HalfAVoltShownInMillivolts",
                   1,
                   {{"txtC1RmsVoltage", "0.5"}},
                   {{"txtC1RmsVoltage", "500"},
                    {"lblC1RmsVoltageUnits", "mVRMS"},
                    {"txtC1PowerdBm", "7"},
                    {"txtC1PeakToPeakVoltage", "1.41"},
                    {"lblC1PeakToPeakVoltageUnits", "Vpp"}}},
        Conversion{"TinyVolts",
                   1,
                   {{"txtC1RmsVoltage", "0.000001"}},
                   {{"txtC1RmsVoltage", "1"},
                    {"lblC1RmsVoltageUnits", "uVRMS"},
                    {"txtC1PowerdBm", "-107"},
                    {"txtC1Voltage_dBV", "-120"}}},
        Conversion{"PepRatio3",
                   1,
                   {{"txtC1PeakEnvelopePowerToRmsRatio", "3"}},
                   {{"txtC1PeakToPeakVoltage", "4"},
                    {"lblC1PeakToPeakVoltageUnits", "Vpp"},
                    {"txtC1PowerdBm", "13"},
                    {"txtC1RmsVoltage", "1"}}},
        Conversion{"PowerdBm30",
                   1,
                   {{"txtC1PowerdBm", "30"}},
                   {{"txtC1RmsVoltage", "7.1"},
                    {"lblC1RmsVoltageUnits", "VRMS"},
                    {"txtC1PowermW", "1"},
                    {"lblC1PowermWUnits", "W"},
                    {"txtC1PeakToPeakVoltage", "20"},
                    {"txtC1Voltage_dBV", "17"},
                    {"txtC1Resistance", "50"}}},
        Conversion{"PowerTypedInMilliwatts",
                   1,
                   {{"txtC1PowermW", "500"}},
                   {{"txtC1PowermW", "500"},
                    {"lblC1PowermWUnits", "mW"},
                    {"txtC1PowerdBm", "27"},
                    {"txtC1RmsVoltage", "5"},
                    {"txtC1PeakToPeakVoltage", "14.14"},
                    {"txtC1Voltage_dBV", "14"}}},
        Conversion{"PeakToPeak",
                   1,
                   {{"txtC1PeakToPeakVoltage", "2"}},
                   {{"txtC1RmsVoltage", "707.1"},
                    {"lblC1RmsVoltageUnits", "mVRMS"},
                    {"txtC1PowerdBm", "10"},
                    {"txtC1PowermW", "10"},
                    {"txtC1Voltage_dBV", "-3"}}},
        Conversion{"dBV",
                   1,
                   {{"txtC1Voltage_dBV", "20"}},
                   {{"txtC1RmsVoltage", "10"},
                    {"txtC1PowerdBm", "33"},
                    {"txtC1PowermW", "2"},
                    {"lblC1PowermWUnits", "W"},
                    {"txtC1PeakToPeakVoltage", "28.28"}}},
        Conversion{"ExponentNormalised", 1, {{"txtC1RmsVoltage", "2e0"}}, {{"txtC1RmsVoltage", "2"}}}),
    PrintConversion);

// Worked values. A power gain of 100 is 20 dB, with a voltage gain of 10. -20 dB EVM is 10 %. A
// VSWR of 2 reflects 1/3, a return loss of 20·log10(3) = 9.5 dB. 2 mm is 2/0.0254 = 78.7402 mil.
// At a 10 dBm fundamental, IMD3 = 3·10 - 2·30 = -30 dBm (-40 dBc) and IMD2 = 2·10 - 70 = -50 dBm
// (-60 dBc). A 3 dB noise figure raises -173.9 dBm/Hz to -170.9.
INSTANTIATE_TEST_SUITE_P(
    Calculators2To9, Conversions,
    ::testing::Values(
        Conversion{"PowerGain100",
                   2,
                   {{"txtC2LinearPowerGain", "100"}},
                   {{"txtC2LinearVoltageGain", "10"}, {"txtC2GainInDb", "20"}}},
        Conversion{"GainInDbMinus0",
                   2,
                   {{"txtC2GainInDb", "-0.04"}},
                   {{"txtC2GainInDb", "0"}, {"txtC2LinearPowerGain", "1"}, {"txtC2LinearVoltageGain", "1"}}},
        Conversion{"EvmRoundsToShown",
                   3,
                   {{"txtC3EVMPercent", "1.00001"}},
                   {{"txtC3EVMPercent", "1"}, {"txtC3EVMdB", "-40"}}},
        Conversion{"EvmDb", 3, {{"txtC3EVMdB", "-20"}}, {{"txtC3EVMPercent", "10"}}},
        Conversion{"ReturnLoss", 4, {{"txtC4ReturnLoss", "10"}}, {{"txtC4VSWR", "1.925"}}},
        Conversion{"Vswr2", 4, {{"txtC4VSWR", "2"}}, {{"txtC4ReturnLoss", "9.5"}}},
        Conversion{"Millimetres", 5, {{"txtC5LengthInmm", "2"}}, {{"txtC5LengthInmil", "78.7402"}}},
        Conversion{"Mils", 5, {{"txtC5LengthInmil", "100"}}, {{"txtC5LengthInmm", "2.54"}}},
        Conversion{"DecimalInExponentForm",
                   6,
                   {{"txtC6Decimal", "1e3"}},
                   {{"txtC6Decimal", "1000"}, {"txtC6Binary", "1111101000"}, {"txtC6Hex", "3E8"}}},
        Conversion{"LargestDecimal",
                   6,
                   {{"txtC6Decimal", "999999999999999"}},
                   {{"txtC6Hex", "38D7EA4C67FFF"},
                    {"txtC6Binary", "11100011010111111010100100110001100111111111111111"}}},
        Conversion{"FortyNineOnes",
                   6,
                   {{"txtC6Binary", std::string(49, '1')}},
                   {{"txtC6Decimal", "562949953421311"}, {"txtC6Hex", "1FFFFFFFFFFFF"}}},
        Conversion{"BinaryLeadingZerosKept",
                   6,
                   {{"txtC6Decimal", "3"}, {"txtC6Binary", "0011"}},
                   {{"txtC6Decimal", "3"}, {"txtC6Hex", "3"}, {"txtC6Binary", "0011"}}},
        Conversion{"BinaryBlanksDropped",
                   6,
                   {{"txtC6Binary", " 101 "}},
                   {{"txtC6Binary", "101"}, {"txtC6Decimal", "5"}, {"txtC6Hex", "5"}}},
        Conversion{"HexUpperCased",
                   6,
                   {{"txtC6Hex", "ff"}},
                   {{"txtC6Hex", "FF"}, {"txtC6Decimal", "255"}, {"txtC6Binary", "11111111"}}},
        Conversion{"HexTenToTheFifteenPasses",
                   6,
                   {{"txtC6Hex", "38d7ea4c68000"}},
                   {{"txtC6Hex", "38D7EA4C68000"}, {"txtC6Decimal", "1E+15"}}},
        Conversion{"HexToDecimal",
                   6,
                   {{"txtC6Hex", "3e8"}},
                   {{"txtC6Hex", "3E8"}, {"txtC6Decimal", "1000"}, {"txtC6Binary", "1111101000"}}},
        Conversion{"Ip3FundamentalLevel",
                   7,
                   {{"txtC7FundPowerLevel", "10"}},
                   {{"txtC7IMD3dBc", "-40"}, {"txtC7IMD3dBm", "-30"}, {"txtC7IP3", "30"}}},
        Conversion{"Imd3dBm", 7, {{"txtC7IMD3dBm", "-50"}}, {{"txtC7IP3", "25"}, {"txtC7IMD3dBc", "-50"}}},
        Conversion{"Imd3dBc", 7, {{"txtC7IMD3dBc", "-20"}}, {{"txtC7IP3", "10"}, {"txtC7IMD3dBm", "-20"}}},
        Conversion{"Ip2FundamentalLevel",
                   8,
                   {{"txtC8FundPowerLevel", "10"}},
                   {{"txtC8IMD2dBc", "-60"}, {"txtC8IMD2dBm", "-50"}, {"txtC8IP2", "70"}}},
        Conversion{"Ip2", 8, {{"txtC8IP2", "40"}}, {{"txtC8IMD2dBc", "-40"}, {"txtC8IMD2dBm", "-40"}}},
        Conversion{
            "NoiseFigure3",
            9,
            {{"txtC9NoiseFigure", "3"}},
            {{"txtC9NoiseSDdBm", "-170.9"}, {"txtC9NoiseSDnV", "640.832"}, {"lblC9NoiseSDnV", "pV/rtHz"}}},
        Conversion{"DensityTypedInPicovolts",
                   9,
                   {{"txtC9NoiseSDnV", "5000"}},
                   {{"txtC9NoiseSDnV", "5000"},
                    {"lblC9NoiseSDnV", "pV/rtHz"},
                    {"txtC9NoiseSDdBm", "-153"},
                    {"txtC9NoiseFigure", "20.84"}}},
        // 453.674 pV is a hair below the density of a noise figure of 0 dB.
        Conversion{"DensityAtTheFloorAsShown",
                   9,
                   {{"txtC9NoiseFigure", "3"}, {"txtC9NoiseSDnV", "453.674"}},
                   {{"txtC9NoiseSDdBm", "-173.9"}, {"txtC9NoiseFigure", "-2.5E-06"}}},
        Conversion{"DensityTypedInMicrovolts",
                   9,
                   {{"txtC9NoiseSDdBm", "-100"}, {"txtC9NoiseSDnV", "0.3"}},
                   {{"txtC9NoiseSDnV", "0.3"},
                    {"lblC9NoiseSDnV", "uV/rtHz"},
                    {"txtC9NoiseSDdBm", "-117.4"},
                    {"txtC9NoiseFigure", "56.41"}}},
        Conversion{"DensityFloorInDbm",
                   9,
                   {{"txtC9NoiseFigure", "3"}, {"txtC9NoiseSDdBm", "-173.9"}},
                   {{"txtC9NoiseFigure", "-0.05"}, {"txtC9NoiseSDnV", "451.32"}}},
        Conversion{
            "DensityInDbmRescalesTheCaption",
            9,
            {{"txtC9NoiseSDdBm", "-100"}},
            {{"txtC9NoiseSDnV", "2.236"}, {"lblC9NoiseSDnV", "uV/rtHz"}, {"txtC9NoiseFigure", "73.85"}}}),
    PrintConversion);

// The density box's floor is a density (0.453674132 nV, the density at 0 dB noise figure): it is applied
// in the unit the box's caption shows, at the box's three decimals, and the message names it in that unit.
struct DensityFloor {
    const char* name;
    const char* dBmFirst;  // typed into the dBm/Hz box first to change the caption, "" for none
    // The caption the density box must show after the scene, before anything is typed into it.
    const char* caption;
    const char* typed;
    std::string message;  // "" when accepted
};

class NoiseDensityFloor : public CalculatorWindowTest, public ::testing::WithParamInterface<DensityFloor> {};

// When the entry is accepted, the noise figure text must not start with a minus sign. When it is
// refused, the noise figure must be what it was before.
TEST_P(NoiseDensityFloor, IsTheDensityInTheCaptionsUnit) {
    const DensityFloor& c = GetParam();
    choose(9);
    // An empty dBmFirst skips the scene and leaves the default pV caption.
    if (*c.dBmFirst) enter(w.txtC9NoiseSDdBm, c.dBmFirst);
    ASSERT_EQ(w.lblC9NoiseSDnV.caption(), c.caption);
    const std::string figureBefore = w.txtC9NoiseFigure.text();
    enter(w.txtC9NoiseSDnV, c.typed);
    if (c.message.empty()) {
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_FALSE(w.InvalidEntryFlag(w.txtC9NoiseSDnV));
        // What is accepted never shows a noise figure below 0 dB.
        EXPECT_EQ(w.txtC9NoiseFigure.text().rfind('-', 0), std::string::npos) << w.txtC9NoiseFigure.text();
    } else {
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(w.InvalidEntryFlag(w.txtC9NoiseSDnV));
        // A refusal leaves the noise figure box as it was.
        EXPECT_EQ(w.txtC9NoiseFigure.text(), figureBefore);
    }
}

// At three decimals the 0.453674132 nV floor reads 0.454 in nV, so 0.4536, which shows as 0.454,
// passes and 0.45 does not. In uV and mV the floor is below one step of 0.001. Entries that show
// less than that, 0.0004 or 0, are refused with 0.001 named as the floor.
INSTANTIATE_TEST_SUITE_P(
    Captions, NoiseDensityFloor,
    ::testing::Values(DensityFloor{"PicoAtTheFloor", "", "pV/rtHz", "453.674", ""},
                      DensityFloor{"PicoAbove", "", "pV/rtHz", "900", ""},
                      DensityFloor{"PicoBelow", "", "pV/rtHz", "400", "Value must be >= 453.674"},
                      DensityFloor{"NanoBelow", "-160", "nV/rtHz", "0.45", "Value must be >= 0.454"},
                      DensityFloor{"NanoAtTheFloor", "-160", "nV/rtHz", "0.4536", ""},
                      DensityFloor{"MicroValid", "-100", "uV/rtHz", "0.3", ""},
                      DensityFloor{"MicroRoundedToZero", "-100", "uV/rtHz", "0.0004", "Value must be >= 0.001"},
                      DensityFloor{"MilliZero", "-40", "mV/rtHz", "0", "Value must be >= 0.001"}),
    [](const auto& info) { return std::string(info.param.name); });

// 2000 leading zeros before 101 are accepted, and the box keeps every typed character rather than
// shortening the text to "101".
TEST_F(CalculatorWindowTest, ABinaryTextOfManyLeadingZerosIsItsValue) {
    choose(6);
    const std::string typed = std::string(2000, '0') + "101";
    enter(w.txtC6Binary, typed);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(w.txtC6Binary.text(), typed);
    EXPECT_EQ(w.txtC6Decimal.text(), "5");
    EXPECT_EQ(w.txtC6Hex.text(), "5");
    EXPECT_FALSE(w.InvalidEntryFlag(w.txtC6Binary));
    // Fifty significant ones behind the zeros are too large all the same.
    enter(w.txtC6Binary, std::string(2000, '0') + std::string(50, '1'));
    // The decimal box keeps the 5 from the last accepted entry.
    EXPECT_EQ(messages(), std::vector<std::string>{"Binary Value is too large."});
    EXPECT_EQ(w.txtC6Decimal.text(), "5");
}

TEST_F(CalculatorWindowTest, AnEntryThatRoundsToTheShownTextStoresNothing) {
    choose(1);
    // 50.3 rounds to the 50 already shown, so the box returns to "50" in the accepted colour and
    // the model's resistance is still exactly 50.
    enter(w.txtC1Resistance, "50.3");
    EXPECT_EQ(w.txtC1Resistance.text(), "50");
    EXPECT_EQ(w.txtC1Resistance.backColor(), colorAccepted);
    EXPECT_EQ(w.models()->calc1.Resistance(), 50);
    // Retyping the shown RMS voltage with its caption stores nothing either, so the caption keeps its look.
    enter(w.txtC1RmsVoltage, "1");
    // Typing 1 where 1 VRMS is shown stores nothing and keeps the subscripted caption. Typing 2 is
    // a real change, and the caption becomes the plain text "VRMS".
    EXPECT_TRUE(w.lblC1RmsVoltageUnits.hasSubscript());
    enter(w.txtC1RmsVoltage, "2");
    EXPECT_FALSE(w.lblC1RmsVoltageUnits.hasSubscript());
    EXPECT_EQ(w.lblC1RmsVoltageUnits.caption().caption(), "VRMS");

    choose(9);
    // At the defaults the dBm/Hz box already shows -173.9: nothing changes.
    enter(w.txtC9NoiseSDdBm, "-173.9");
    EXPECT_EQ(w.txtC9NoiseFigure.text(), "0");
    // The model keeps its exact NoiseSDdBmAtZeroNF rather than the rounded -173.9, and the noise
    // figure stays at 0.
    EXPECT_EQ(w.models()->calc9.NoiseSDdBm(), NoiseSDdBmAtZeroNF);
}

TEST_F(CalculatorWindowTest, ARefusedBoxBlocksItsCalculatorUntilCorrected) {
    choose(2);
    // "abc" in the dB box is refused, which blocks calculator 2.
    enter(w.txtC2GainInDb, "abc");
    ASSERT_TRUE(w.IsInvalidEntryFlagSet_C2());
    // Clicking another box runs the refused box's commit again; the clicked box's own nested commit stops
    // before storing anything.
    w.txtC2LinearPowerGain.setFocus();
    // The focus is pulled back, and the second message comes from the commit that ran again.
    EXPECT_EQ(w.activeControl(), &w.txtC2GainInDb);
    EXPECT_EQ(messages().size(), 2u);

    // Away to another calculator and back (the click on the list refuses once more, then the pick hides the
    // box): the flag stays, and a valid new power gain stores nothing.
    choose(3);
    // The pick still hides calculator 2 and shows calculator 3, after the third message.
    EXPECT_EQ(messages().size(), 3u);
    enter(w.txtC3EVMPercent, "10");  // another calculator is not blocked
    // 10 % EVM is 20·log10(0.1) = -20 dB.
    EXPECT_EQ(w.txtC3EVMdB.text(), "-20");
    choose(2);
    // The flag and the yellow colour survive the trip away and back.
    EXPECT_TRUE(w.IsInvalidEntryFlagSet_C2());
    EXPECT_EQ(w.txtC2GainInDb.backColor(), colorRefused);
    // While calculator 2 is blocked, a valid power gain is shown in the accepted colour, but
    // nothing is computed or stored. The voltage gain box and the model still hold 1, and the
    // refused box still holds "abc".
    enter(w.txtC2LinearPowerGain, "1000");
    EXPECT_EQ(w.txtC2LinearPowerGain.backColor(), colorAccepted);
    EXPECT_EQ(w.txtC2LinearVoltageGain.text(), "1");
    EXPECT_EQ(w.txtC2GainInDb.text(), "abc");
    EXPECT_EQ(w.models()->calc2.LinearPowerGain(), 1);

    // Correcting the refused box recomputes both linear boxes from it.
    enter(w.txtC2GainInDb, "20");
    EXPECT_FALSE(w.IsInvalidEntryFlagSet_C2());
    EXPECT_EQ(w.txtC2GainInDb.backColor(), colorAccepted);
    EXPECT_EQ(w.txtC2LinearPowerGain.text(), "100");
    EXPECT_EQ(w.txtC2LinearVoltageGain.text(), "10");
    EXPECT_EQ(messages().size(), 3u);
}

// Two refused boxes in one calculator (the first left by switching calculators): clicking from one to the
// other refuses the one left once, and the focus goes back to it without the other refusing in turn.
TEST_F(CalculatorWindowTest, TwoRefusedBoxesDoNotTossTheFocusBackAndForth) {
    choose(2);
    enter(w.txtC2GainInDb, "abc");
    choose(3);
    choose(2);
    // The second refusal: the power gain box now holds the focus while the dB box is still
    // refused.
    enter(w.txtC2LinearPowerGain, "-1");
    ASSERT_EQ(messages().size(), 3u);  // abc, the click on the list, -1
    // Clicking the dB box runs the power gain box's commit, which refuses once more. The dB box's
    // own commit does not run, so the fourth message is "> 0" and no fifth follows.
    w.txtC2GainInDb.setFocus();
    EXPECT_EQ(messages(), (std::vector<std::string>{"Value must be numeric", "Value must be numeric",
                                                    "Value must be > 0", "Value must be > 0"}));
    // The focus stays on the box being left, and the dB box keeps its flag and its yellow colour.
    EXPECT_EQ(w.activeControl(), &w.txtC2LinearPowerGain);
    EXPECT_TRUE(w.InvalidEntryFlag(w.txtC2GainInDb));
    EXPECT_EQ(w.txtC2GainInDb.backColor(), colorRefused);
}

TEST_F(CalculatorWindowTest, ARefusedResistanceStopsTheNextBoxFromComputing) {
    choose(1);
    // 0.4 ohm shows as 0 and is refused, which blocks calculator 1.
    enter(w.txtC1Resistance, "0.4");
    w.txtC1PowerdBm.setFocus();  // the click on the power box: refused again, the focus goes back
    EXPECT_EQ(w.activeControl(), &w.txtC1Resistance);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Value must be > 0", "Value must be > 0"}));
    // The power box was not recomputed from the refused value, and the model still holds 50 ohm.
    EXPECT_EQ(w.txtC1PowerdBm.text(), "13");
    EXPECT_EQ(w.models()->calc1.Resistance(), 50);
    // 1 VRMS across 100 ohm is 1/100 W = 10 mW, which is 10 dBm.
    enter(w.txtC1Resistance, "100");
    EXPECT_EQ(w.txtC1PowerdBm.text(), "10");
    EXPECT_EQ(w.txtC1PowermW.text(), "10");
}

TEST_F(CalculatorWindowTest, TheUsersDecimalSeparatorIsReadAndWritten) {
    form::setNumberLocale({','});
    // The window is unloaded and loaded again after the change, and its default 2.83 is then shown
    // as "2,83".
    w.unload();
    w.load();
    EXPECT_EQ(w.txtC1PeakToPeakVoltage.text(), "2,83");
    choose(1);
    // With "," set, "0,5" is read as half a volt, giving 500 mVRMS and 1,41 Vpp.
    enter(w.txtC1RmsVoltage, "0,5");
    EXPECT_EQ(w.txtC1RmsVoltage.text(), "500");
    EXPECT_EQ(w.lblC1RmsVoltageUnits.text(), "mVRMS");
    EXPECT_EQ(w.txtC1PeakToPeakVoltage.text(), "1,41");
    // The point is no longer a decimal separator, so "1.5" is not numeric. The 7 that follows
    // corrects it and unblocks the calculator before the switch.
    enter(w.txtC1PowerdBm, "1.5");
    EXPECT_EQ(messages(), std::vector<std::string>{"Value must be numeric"});
    enter(w.txtC1PowerdBm, "7");
    choose(9);
    enter(w.txtC9NoiseSDdBm, "-174");
    // The floor in the message is written with the comma as well.
    EXPECT_EQ(messages().back(), "Value must be >= -173,9");
}

TEST(CalculatorWindow, EachOpeningStartsAfreshCentredOnTheOwnersScreen) {
    // This test builds its own host and dialogs rather than using the fixture, so it sets the
    // separator itself.
    form::setNumberLocale({'.'});
    vantrel::testing::ScriptedDialogs dialogs;
    vantrel::testing::ScriptedWindowHost host;
    form::Form owner("frmMain");
    owner.screenWidth = 20000;
    owner.screenHeight = 12000;
    CalculatorWindow calculator(dialogs);
    // No window exists until the first show.
    EXPECT_EQ(calculator.window(), nullptr);

    // The scripted host calls this handler when the form is shown, so these user actions run
    // inside show().
    host.onShow("frmCalculator", [&](form::Form& f) {
        auto& w = static_cast<frmCalculator&>(f);
        // The form is centred on the owner's screen: (20000 - 8070) / 2 across and (12000 - 5490)
        // / 2 down, for a form of 8070 by 5490.
        EXPECT_EQ(w.left(), (20000 - 8070) / 2);
        EXPECT_EQ(w.top(), (12000 - 5490) / 2);
        w.cboCalculatorType.setFocus();
        // List index 6 is calculator 7.
        w.cboCalculatorType.userPick(6);  // IP3 to IMD3
        w.txtC7IMD3dBc.setFocus();
        w.txtC7IMD3dBc.selectAll();
        w.txtC7IMD3dBc.userType("3");
        // 3 dBc breaks the <= 0 rule for IMD3 in dBc, so calculator 7's flag is set before the
        // user closes the window.
        w.userTab();  // refused: > 0
        EXPECT_TRUE(w.IsInvalidEntryFlagSet_C7());
        w.userClose();
    });
    calculator.show(host, &owner);
    frmCalculator* first = calculator.window();
    ASSERT_NE(first, nullptr);
    // After closing, the window object still exists, but it is hidden and has no models.
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(first->models(), nullptr);

    host.onShow("frmCalculator", [&](form::Form& f) {
        auto& w = static_cast<frmCalculator&>(f);
        // The second opening starts from the defaults: calculator 1 with the focus in the list,
        // calculator 7's flag cleared, its box back to -60 in the background colour, and the
        // subscripted RMS caption.
        EXPECT_EQ(w.cboCalculatorType.listIndex(), 0);
        EXPECT_TRUE(w.frameCalc01.visible());
        EXPECT_FALSE(w.frameCalc07.visible());
        EXPECT_EQ(w.activeControl(), &w.cboCalculatorType);
        EXPECT_FALSE(w.IsInvalidEntryFlagSet_C7());
        EXPECT_EQ(w.txtC7IMD3dBc.text(), "-60");
        EXPECT_EQ(w.txtC7IMD3dBc.backColor(), form::vbWindowBackground);
        EXPECT_TRUE(w.lblC1RmsVoltageUnits.hasSubscript());
        w.userClose();
    });
    calculator.show(host, &owner);
    // The same frmCalculator object serves the second show.
    EXPECT_EQ(calculator.window(), first);  // made once
    EXPECT_EQ(host.shown(), (std::vector<std::string>{"frmCalculator", "frmCalculator"}));
    // Only the one refusal from the first opening produced a message.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Value must be <= 0"});
}

// Every value the models would show, calculator by calculator: what a refusal must leave as it was.
std::vector<std::string> modelTexts(const CalculatorModels& m) {
    // A prefixed value is joined with its unit, so a change of prefix alone also counts as a
    // change.
    auto prefixed = [](const PrefixedText& t) { return t.value + " " + t.unit; };
    // Texts are compared rather than doubles, one for each displayed figure of the nine models, so
    // a refusal that altered a stored value shows up as soon as it changes what would be
    // displayed.
    return {m.calc1.Display_Resistance(),
            m.calc1.Display_PeakEnvelopePowerToRmsRatio(),
            prefixed(m.calc1.Display_RmsVoltage()),
            prefixed(m.calc1.Display_PeakToPeakVoltage()),
            m.calc1.Display_Voltage_dBV(),
            m.calc1.Display_PowerdBm(),
            prefixed(m.calc1.Display_PowermW()),
            m.calc2.Display_LinearPowerGain(),
            m.calc2.Display_LinearVoltageGain(),
            m.calc2.Display_GainInDb(),
            m.calc3.Display_EVMPercent(),
            m.calc3.Display_EVMdB(),
            m.calc4.Display_VSWR(),
            m.calc4.Display_ReturnLoss(),
            m.calc5.Display_LengthInmm(),
            m.calc5.Display_LengthInmil(),
            m.calc6.Display_Decimal(),
            m.calc6.Display_Binary(),
            m.calc6.Display_Hex(),
            m.calc7.Display_IP3(),
            m.calc7.Display_FundPowerLevel(),
            m.calc7.Display_IMD3dBc(),
            m.calc7.Display_IMD3dBm(),
            m.calc8.Display_IP2(),
            m.calc8.Display_FundPowerLevel(),
            m.calc8.Display_IMD2dBc(),
            m.calc8.Display_IMD2dBm(),
            m.calc9.Display_NoiseFigure(),
            m.calc9.Display_NoiseSDdBm(),
            prefixed(m.calc9.Display_NoiseSDnV())};
}

// An entry at the edges of the double range: its results either all have a finite value that is not 0 where
// the true value is not 0, and are shown, or the entry is refused like any other (one message, the box yellow
// with the focus, the model and every other box as they were).
struct Edge {
    const char* what;
    int calculator;
    std::vector<std::pair<const char*, std::string>> before;  // accepted entries that set the scene
    const char* box;
    std::string typed;
    std::string message;  // "" when accepted
    // Controls and texts checked after the entry, whether it was accepted or refused.
    std::vector<std::pair<const char*, std::string>> shown = {};
    // Calculator 6's limit messages carry no icon.
    MsgBoxIcon icon = MsgBoxIcon::Exclamation;
};

// The shared refusal for a result that leaves the double range or comes out as 0.
const std::string outOfRange = "Input value is out of range";

class DoubleRangeEdges : public CalculatorWindowTest, public ::testing::WithParamInterface<Edge> {};

TEST_P(DoubleRangeEdges, NeverShowANumberForAResultThatHasNone) {
    const Edge& c = GetParam();
    choose(c.calculator);
    // Every entry of the scene must be accepted before the edge value is typed.
    for (const auto& [name, text] : c.before) enter(box(w, name), text);
    ASSERT_EQ(messages(), std::vector<std::string>{});
    std::vector<std::string> boxesBefore;
    for (TextBox* b : w.boxes()) boxesBefore.push_back(b->text());
    // The RMS caption is read as one joined text and the other captions through caption().
    const std::vector<std::string> captionsBefore = {
        w.lblC1RmsVoltageUnits.text(), w.lblC1PeakToPeakVoltageUnits.caption(), w.lblC1PowermWUnits.caption(),
        w.lblC9NoiseSDnV.caption()};
    // The model's displayed values are saved too, since a refusal must leave the model as it was.
    const std::vector<std::string> modelBefore = modelTexts(*w.models());

    TextBox& b = box(w, c.box);
    enter(b, c.typed);
    for (const auto& [name, text] : c.shown) EXPECT_EQ(shownText(w, name), text) << name;
    // Whatever happens, no box may show the "Inf" or "NaN" that generalText writes for such
    // values.
    for (TextBox* other : w.boxes()) {
        EXPECT_EQ(other->text().find("Inf"), std::string::npos) << other->name();
        EXPECT_EQ(other->text().find("NaN"), std::string::npos) << other->name();
    }
    // An accepted edge ends here, after its expected figures have been checked.
    if (c.message.empty()) {
        EXPECT_EQ(messages(), std::vector<std::string>{});
        EXPECT_FALSE(w.InvalidEntryFlag(b));
        EXPECT_EQ(b.backColor(), colorAccepted);
        return;
    }
    ASSERT_EQ(messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(dialogs.recorded().back().icon, c.icon);
    EXPECT_TRUE(w.InvalidEntryFlag(b));
    EXPECT_EQ(b.backColor(), colorRefused);
    EXPECT_EQ(w.activeControl(), &b);
    for (std::size_t i = 0; i < w.boxes().size(); ++i)
        if (w.boxes()[i] != &b) {
            EXPECT_EQ(w.boxes()[i]->text(), boxesBefore[i]) << w.boxes()[i]->name();
        }
    // The four unit captions must also be as they were before the entry.
    EXPECT_EQ((std::vector<std::string>{w.lblC1RmsVoltageUnits.text(), w.lblC1PeakToPeakVoltageUnits.caption(),
                                        w.lblC1PowermWUnits.caption(), w.lblC9NoiseSDnV.caption()}),
              captionsBefore);
    EXPECT_EQ(modelTexts(*w.models()), modelBefore);
    // Leaving it again refuses it again.
    w.userTab();
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(w.activeControl(), &b);
}

// gtest uses the returned string as the parameter part of the test's name.
std::string PrintEdge(const ::testing::TestParamInfo<Edge>& info) {
    return info.param.what;
}

// Worked bounds. 3060 dBm is 10^306 mW, shown as 1E+303 W, while 3090 dBm is 10^309 mW, beyond the
// largest double near 1.8E+308. 1E-170 V squared is 1E-340, below the smallest subnormal near
// 4.9E-324, so the power would be 0. 1E-150 squared is 1E-300, which gives -3000 dBV. 1E+200
// squared overflows. Typed texts are kept, as "3100" is.
INSTANTIATE_TEST_SUITE_P(
    NineConverters, DoubleRangeEdges,
    ::testing::Values(
        // Calculator 1: 10^(dBm/10) leaves the double range above 3080 dBm and underflows below about -3240 dBm.
        Edge{"dBmSlipFor31", 1, {}, "txtC1PowerdBm", "3100", outOfRange, {{"txtC1PowerdBm", "3100"}}},
        Edge{"dBmBeyondTheRange", 1, {}, "txtC1PowerdBm", "3090", outOfRange},
        Edge{"dBmAtTheTop", 1, {}, "txtC1PowerdBm", "3060", "",
             {{"txtC1PowermW", "1E+303"}, {"lblC1PowermWUnits", "W"}, {"txtC1Voltage_dBV", "3047"}}},
        // The RMS voltage of 3070 dBm at 50 ohms is finite, but the calculator's formula takes 10^307 times 50
        // on the way.
        Edge{"dBmWhoseVoltageOverflowsOnTheWay", 1, {}, "txtC1PowerdBm", "3070", outOfRange},
        Edge{"dBmUnderflowing", 1, {}, "txtC1PowerdBm", "-3300", outOfRange},
        Edge{"dBmNearTheBottom", 1, {}, "txtC1PowerdBm", "-3000", "", {{"txtC1Voltage_dBV", "-3013"}}},
        Edge{"VrmsWhoseSquareUnderflows", 1, {}, "txtC1RmsVoltage", "1E-170", outOfRange,
             {{"txtC1RmsVoltage", "1E-170"}}},
        Edge{"VrmsSmallestWithALevel", 1, {}, "txtC1RmsVoltage", "1E-150", "",
             {{"txtC1PowerdBm", "-2987"}, {"txtC1Voltage_dBV", "-3000"}}},
        Edge{"VrmsWhoseSquareOverflows", 1, {}, "txtC1RmsVoltage", "1E+200", outOfRange},
        Edge{"VrmsLargestWithALevel", 1, {}, "txtC1RmsVoltage", "1E+150", "",
             {{"txtC1PowerdBm", "3013"}, {"txtC1Voltage_dBV", "3000"}}},
        Edge{"VrmsStoredBelowTheSmallestDouble", 1, {{"txtC1RmsVoltage", "0.0000005"}}, "txtC1RmsVoltage",
             "1E-320", outOfRange, {{"lblC1RmsVoltageUnits", "nVRMS"}}},
        Edge{"VppOverflowing", 1, {}, "txtC1PeakToPeakVoltage", "1E+308", outOfRange},
        Edge{"PowerInFemtowattsUnderflowing", 1, {{"txtC1PowerdBm", "-100"}}, "txtC1PowermW", "1E-320",
             outOfRange, {{"lblC1PowermWUnits", "fW"}}},
        Edge{"PowerLargest", 1, {}, "txtC1PowermW", "1E+306", "", {{"txtC1PowerdBm", "3060"}}},
        Edge{"PowerWhoseVoltageOverflowsOnTheWay", 1, {}, "txtC1PowermW", "1E+308", outOfRange},
        // The 15 digits of the largest double round beyond it: no box can show it and read it back.
        Edge{"LargestDoubleTyped", 1, {}, "txtC1PowermW", "1.7976931348623157E+308", "Input value is too large"},
        Edge{"LargestDoubleRounded", 1, {}, "txtC1PowerdBm", "1.7976931348623157E+308",
             "Input value is too large"},
        Edge{"HugeResistanceWithATinyVoltage", 1, {{"txtC1RmsVoltage", "1E-10"}}, "txtC1Resistance", "1E+308",
             outOfRange},
        Edge{"HugeResistance", 1, {}, "txtC1Resistance", "1E+308", "", {{"txtC1PowerdBm", "-3050"}}},
        Edge{"PepRatioOverflowingVpp", 1, {}, "txtC1PeakEnvelopePowerToRmsRatio", "7000", outOfRange},
        Edge{"dBVOverflowing", 1, {}, "txtC1Voltage_dBV", "6200", outOfRange},
        Edge{"dBVUnderflowing", 1, {}, "txtC1Voltage_dBV", "-6600", outOfRange},
        // Calculator 2.
        Edge{"GainInDbOverflowing", 2, {}, "txtC2GainInDb", "3100", outOfRange},
        Edge{"GainInDbUnderflowing", 2, {}, "txtC2GainInDb", "-3300", outOfRange},
        Edge{"GainInDbAtTheTop", 2, {}, "txtC2GainInDb", "3000", "",
             {{"txtC2LinearPowerGain", "1E+300"}, {"txtC2LinearVoltageGain", "1E+150"}}},
        Edge{"VoltageGainOverflowing", 2, {}, "txtC2LinearVoltageGain", "1E+200", outOfRange},
        Edge{"PowerGainLargest", 2, {}, "txtC2LinearPowerGain", "1E+308", "", {{"txtC2GainInDb", "3080"}}},
        // Calculator 3.
        Edge{"EVMdBOverflowing", 3, {}, "txtC3EVMdB", "7000", outOfRange},
        Edge{"EVMdBUnderflowing", 3, {}, "txtC3EVMdB", "-7000", outOfRange},
        Edge{"EVMPercentLargest", 3, {}, "txtC3EVMPercent", "1E+308", "", {{"txtC3EVMdB", "6120"}}},
        // Calculator 4: beyond about 1E16 the VSWR's ratio rounds to 1 and the return loss to 0.
        Edge{"VSWRWhoseLossUnderflows", 4, {}, "txtC4VSWR", "1E+17", outOfRange},
        Edge{"VSWRLargest", 4, {}, "txtC4VSWR", "1E+308", outOfRange},
        Edge{"ReturnLossOverflowing", 4, {}, "txtC4ReturnLoss", "7000", outOfRange},
        // Calculator 5.
        Edge{"MillimetresOverflowing", 5, {}, "txtC5LengthInmm", "1E+308", outOfRange},
        Edge{"MillimetresLargest", 5, {}, "txtC5LengthInmm", "1E+306", "",
             {{"txtC5LengthInmil", "3.937007874E+307"}}},
        Edge{"MilsLargest", 5, {}, "txtC5LengthInmil", "1E+308", "", {{"txtC5LengthInmm", "2.54000000001016E+306"}}},
        // Calculator 6 refuses what it cannot hold with messages of its own.
        Edge{"DecimalLarge", 6, {}, "txtC6Decimal", "1E+308", "Value cannot exceed 999999999999999", {},
             MsgBoxIcon::None},
        Edge{"DecimalLargest", 6, {}, "txtC6Decimal", "1.7976931348623157E+308", "Input value is too large"},
        Edge{"BinaryFarBeyondTheLimit", 6, {}, "txtC6Binary", std::string(300, '1'), "Binary Value is too large.",
             {}, MsgBoxIcon::None},
        Edge{"HexBeyondSixtyFourBits", 6, {}, "txtC6Hex", "1FFFFFFFFFFFFFFFF", "Input value is too large"},
        // Calculators 7 and 8: sums of levels leave the range near 1E308.
        Edge{"IP3Overflowing", 7, {}, "txtC7IP3", "1E+308", outOfRange},
        Edge{"IP3NegativeOverflowing", 7, {}, "txtC7IP3", "-1E+308", outOfRange},
        Edge{"FundamentalOverflowing", 7, {}, "txtC7FundPowerLevel", "1E+308", outOfRange},
        Edge{"IP3Large", 7, {}, "txtC7IP3", "1E+307", "",
             {{"txtC7IMD3dBc", "-2E+307"}, {"txtC7IMD3dBm", "-2E+307"}}},
        Edge{"IMD3dBmLargest", 7, {}, "txtC7IMD3dBm", "1E+308", "",
             {{"txtC7IP3", "-5E+307"}, {"txtC7IMD3dBc", "1E+308"}}},
        Edge{"IP2Largest", 8, {}, "txtC8IP2", "1E+308", "",
             {{"txtC8IMD2dBc", "-1E+308"}, {"txtC8IMD2dBm", "-1E+308"}}},
        Edge{"FundamentalNegativeOverflowing", 8, {}, "txtC8FundPowerLevel", "-1E+308", outOfRange},
        // Calculator 9: the density in volts leaves the range above a noise figure of about 3240 dB.
        Edge{"NoiseFigureOverflowing", 9, {}, "txtC9NoiseFigure", "3500", outOfRange},
        Edge{"NoiseFigureLargest", 9, {}, "txtC9NoiseFigure", "1E+308", outOfRange},
        Edge{"NoiseFigureHigh", 9, {}, "txtC9NoiseFigure", "3000", "", {{"txtC9NoiseSDdBm", "2826.1"}}},
        Edge{"DensityInDbmOverflowing", 9, {}, "txtC9NoiseSDdBm", "1E+308", outOfRange},
        Edge{"DensityOverflowing", 9, {}, "txtC9NoiseSDnV", "1E+308", outOfRange,
             {{"lblC9NoiseSDnV", "pV/rtHz"}}},
        Edge{"DensityHigh", 9, {}, "txtC9NoiseSDnV", "1E+150", "", {{"txtC9NoiseSDdBm", "2773"}}}),
    PrintEdge);

// A slip refused, then corrected: the calculator goes on from what it showed.
TEST_F(CalculatorWindowTest, AfterAnOutOfRangeEntryTheCorrectedOneComputesFromTheShownValues) {
    // The window opens on calculator 1, so no pick is needed, and 3100 dBm is refused.
    enter(w.txtC1PowerdBm, "3100");
    ASSERT_EQ(messages(), std::vector<std::string>{outOfRange});
    // The other boxes of calculator 1 are blocked until the refused one is corrected.
    typeInto(w.txtC1PowerdBm, "31");
    // Leaving the corrected box with Tab commits 31 dBm with no new message.
    w.userTab();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(w.InvalidEntryFlag(w.txtC1PowerdBm));
    // 31 dBm is 10^3.1 mW = 1.259 W, shown as 1.3 W. √(1.259·50) = 7.93 V, shown as 7.9, and
    // 20·log10(7.93) = 17.99, shown as 18 dBV.
    EXPECT_EQ(w.txtC1PowermW.text(), "1.3");
    EXPECT_EQ(w.lblC1PowermWUnits.caption(), "W");
    EXPECT_EQ(w.txtC1RmsVoltage.text(), "7.9");
    EXPECT_EQ(w.lblC1RmsVoltageUnits.text(), "VRMS");
    EXPECT_EQ(w.txtC1Voltage_dBV.text(), "18");
}

// Hostile typing: any text into any box of any calculator, left by Tab, Enter or a click elsewhere, never
// fails and keeps the marking consistent: a box is yellow exactly while its flag is set, and a refused box
// holds the focus.
TEST_F(CalculatorWindowTest, RandomEntriesKeepTheMarkingConsistent) {
    // A fixed seed makes the 3000 rounds come out the same on every run.
    std::mt19937 rng(20261217);
    int accepted = 0;
    // Fragments that build digits, separators, signs, exponents, hex letters, blanks, the 15-digit
    // limit, the density floor and non-ASCII bytes, so that joined pieces are often valid and
    // often not.
    const std::vector<std::string> pieces = {"0",    "1",      "9",        ".",     ",",
                                             "-",    "+",      "e",        "E",     "a",
                                             "F",    " ",      "x",        "1e308", "999999999999999",
                                             "0000", "-173.9", "\xc2\xb5", "%"};
    for (int round = 0; round < 3000; ++round) {
        // Work in the calculator whose box holds the focus, or pick one.
        form::Control* active = w.activeControl();
        // n is 0 when no control is active or the active one gives 0. In that case, or one round
        // in ten anyway, a calculator is picked at random.
        int n = active ? w.calculatorOf(*active) : 0;
        if (n == 0 || rng() % 10 == 0) {
            // Before switching away, a still-refused active box is put to the test by clicking the
            // list.
            if (n != 0 && w.InvalidEntryFlag(*static_cast<TextBox*>(active))) {
                // A box still refused keeps the focus whatever the user clicks, the list too (its text may
                // have been retyped since, and then its commit accepts it).
                w.cboCalculatorType.setFocus();
                const bool stillRefused = w.InvalidEntryFlag(*static_cast<TextBox*>(active));
                // The focus is on the box exactly when its flag is still set after the commit that
                // the click ran.
                ASSERT_EQ(w.activeControl() == active, stillRefused);
            }
            // Calculators are numbered 1 to 9, but the list is indexed from 0.
            n = 1 + static_cast<int>(rng() % 9);
            w.cboCalculatorType.userPick(n - 1);
        }
        std::vector<TextBox*> shown;
        // Only usable boxes of calculator n are targets, which leaves out hidden ones such as
        // txtC9Resistance.
        for (TextBox* b : w.boxes())
            if (w.calculatorOf(*b) == n && b->isUsable()) shown.push_back(b);
        TextBox* target = shown[rng() % shown.size()];
        // setFocus can be refused while another box holds a refused entry, so the box that really
        // has the focus is read back and typed into.
        if (w.activeControl() != target) target->setFocus();
        TextBox* focused = static_cast<TextBox*>(w.activeControl());
        ASSERT_NE(focused, nullptr);
        std::string text;
        // One to four random pieces are joined into the text.
        for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k) text += pieces[rng() % pieces.size()];
        // Selecting everything first makes the typing replace the box's text.
        focused->selectAll();
        focused->userType(text);
        // The box is left by Tab, by Enter, or by a click on a random usable box of the same
        // calculator.
        switch (rng() % 3) {
            case 0:
                w.userTab();
                break;
            case 1:
                focused->userKey(form::vbKeyReturn);
                break;
            default:
                shown[rng() % shown.size()]->setFocus();
                break;
        }
        // Counts the rounds whose typed box ends in the accepted colour.
        accepted += focused->backColor() == colorAccepted;
        // After every round, across all calculators, a box is yellow exactly when its flag is set.
        for (TextBox* b : w.boxes()) {
            if (w.InvalidEntryFlag(*b))
                ASSERT_EQ(b->backColor(), colorRefused) << b->name() << " " << text;
            else
                ASSERT_NE(b->backColor(), colorRefused) << b->name() << " " << text;
        }
        // A refused box of the calculator in use must still hold the focus.
        if (w.InvalidEntryFlag(*focused) && w.calculatorOf(*focused) == n) {
            ASSERT_EQ(w.activeControl(), focused) << text;
        }
    }
    // The mix of pieces gives both outcomes often.
    EXPECT_GT(accepted, 300);
    EXPECT_GT(messages().size(), 300u);
}

// ---- Small figures: prefixes below p, and boxes that would round a value that is not 0 to 0 ----

INSTANTIATE_TEST_SUITE_P(
    SmallFigures, Conversions,
    ::testing::Values(
        Conversion{"Minus100dBm",
                   1,
                   {{"txtC1PowerdBm", "-100"}},
                   {{"txtC1PowermW", "100"},
                    {"lblC1PowermWUnits", "fW"},
                    {"txtC1RmsVoltage", "2.2"},
                    {"lblC1RmsVoltageUnits", "uVRMS"},
                    {"txtC1PeakToPeakVoltage", "6.32"},
                    {"lblC1PeakToPeakVoltageUnits", "uVpp"},
                    {"txtC1Voltage_dBV", "-113"}}},
        Conversion{"Minus103dBm",
                   1,
                   {{"txtC1PowerdBm", "-103"}},
                   {{"txtC1PowermW", "50.1"}, {"lblC1PowermWUnits", "fW"}}},
        Conversion{"Minus110dBm",
                   1,
                   {{"txtC1PowerdBm", "-110"}},
                   {{"txtC1PowermW", "10"},
                    {"lblC1PowermWUnits", "fW"},
                    {"txtC1RmsVoltage", "707.1"},
                    {"lblC1RmsVoltageUnits", "nVRMS"},
                    {"txtC1PeakToPeakVoltage", "2"},
                    {"lblC1PeakToPeakVoltageUnits", "uVpp"}}},
        Conversion{"Minus130dBm",
                   1,
                   {{"txtC1PowerdBm", "-130"}},
                   {{"txtC1PowermW", "100"}, {"lblC1PowermWUnits", "aW"}}},
        Conversion{"Minus174dBm",
                   1,
                   {{"txtC1PowerdBm", "-174"}},
                   {{"txtC1PowermW", "4"},
                    {"lblC1PowermWUnits", "zW"},
                    {"txtC1RmsVoltage", "446.2"},
                    {"lblC1RmsVoltageUnits", "pVRMS"},
                    {"txtC1PeakToPeakVoltage", "1.26"},
                    {"lblC1PeakToPeakVoltageUnits", "nVpp"}}},
        // Below 1 yW the power is written in E form in watts, to its one digit.
        Conversion{"Minus211dBm",
                   1,
                   {{"txtC1PowerdBm", "-211"}},
                   {{"txtC1PowermW", "8E-25"}, {"lblC1PowermWUnits", "W"}}},
        Conversion{"Minus250dBm",
                   1,
                   {{"txtC1PowerdBm", "-250"}},
                   {{"txtC1PowermW", "1E-28"},
                    {"lblC1PowermWUnits", "W"},
                    {"txtC1RmsVoltage", "70.7"},
                    {"lblC1RmsVoltageUnits", "fVRMS"},
                    {"txtC1PeakToPeakVoltage", "200"},
                    {"lblC1PeakToPeakVoltageUnits", "fVpp"},
                    {"txtC1Voltage_dBV", "-263"}}},
        Conversion{"VoltagesInYoctovolts",
                   1,
                   {{"txtC1Voltage_dBV", "-477"}},
                   {{"txtC1RmsVoltage", "1.4"},
                    {"lblC1RmsVoltageUnits", "yVRMS"},
                    {"txtC1PeakToPeakVoltage", "4"},
                    {"lblC1PeakToPeakVoltageUnits", "yVpp"}}},
        Conversion{"VoltagesBelowAYoctovolt",
                   1,
                   {{"txtC1Voltage_dBV", "-490"}},
                   {{"txtC1RmsVoltage", "3E-25"},
                    {"lblC1RmsVoltageUnits", "VRMS"},
                    {"txtC1PeakToPeakVoltage", "8.9E-25"},
                    {"lblC1PeakToPeakVoltageUnits", "Vpp"}}},
        Conversion{"GainMinus60dB",
                   2,
                   {{"txtC2GainInDb", "-60"}},
                   {{"txtC2LinearPowerGain", "1E-06"}, {"txtC2LinearVoltageGain", "0.001"}}},
        Conversion{"GainMinus64dB",
                   2,
                   {{"txtC2GainInDb", "-64"}},
                   {{"txtC2LinearPowerGain", "3.9811E-07"}, {"txtC2LinearVoltageGain", "0.0006"}}},
        Conversion{"GainMinus100dB",
                   2,
                   {{"txtC2GainInDb", "-100"}},
                   {{"txtC2LinearPowerGain", "1E-10"}, {"txtC2LinearVoltageGain", "1E-05"}}},
        Conversion{"GainMinus300dB",
                   2,
                   {{"txtC2GainInDb", "-300"}},
                   {{"txtC2LinearPowerGain", "1E-30"}, {"txtC2LinearVoltageGain", "1E-15"}}},
        Conversion{"EvmMinus200dB", 3, {{"txtC3EVMdB", "-200"}}, {{"txtC3EVMPercent", "1E-08"}}},
        Conversion{"HugeVswr", 4, {{"txtC4VSWR", "1E+10"}}, {{"txtC4ReturnLoss", "2E-09"}}},
        Conversion{
            "ThousandthOfAMil", 5, {{"txtC5LengthInmil", "0.001"}}, {{"txtC5LengthInmm", "2.54E-05"}}}),
    PrintConversion);

// The factor of a unit prefix, as the tests read it.
double prefixFactor(const std::string& prefix) {
    // Factors that turn a value in the bare unit into the prefixed figure. at() throws for any
    // other prefix, so an unexpected caption fails the test.
    static const std::map<std::string, double> factors = {{"", 1},     {"m", 1e3},  {"u", 1e6},
                                                          {"n", 1e9},  {"p", 1e12}, {"f", 1e15},
                                                          {"a", 1e18}, {"z", 1e21}, {"y", 1e24}};
    return factors.at(prefix);
}

double parsed(const std::string& text) {
    double v = 0;
    // from_chars reads only "." as the separator and must consume the whole text, so a comma or
    // any stray character fails the expectation.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    EXPECT_TRUE(ec == std::errc{} && end == text.data() + text.size()) << text;
    return v;
}

// A shown figure against the true value: never "0" for a value that is not 0, and right to half a unit of
// its last digit: `digits` decimals, or `digits` significant digits (at least one) where the decimals would
// show nothing.
void expectFigure(const std::string& text, double truth, int digits, const std::string& what) {
    // A nonzero true value must never be shown as "0".
    EXPECT_NE(text, "0") << what;
    // The step is one unit in the last decimal when the value is at least half that unit, else one
    // unit in the last of max(digits, 1) significant digits. With digits 5, 3.98E-07 is below
    // 5E-06, so the step is 10^(-7 - 5 + 1) = 1E-11 and "3.9811E-07" passes. With digits 4,
    // 6.3E-04 takes the decimal step 1E-04, so "0.0006" passes.
    const double decimalsStep = std::pow(10.0, -digits);
    const double step =
        std::fabs(truth) >= decimalsStep / 2
            ? decimalsStep
            : std::pow(10.0, std::floor(std::log10(std::fabs(truth))) - std::max(digits, 1) + 1);
    // The tolerance is half a step, widened by a factor of 1 + 1e-9 so that a value lying on a
    // half after double rounding still passes.
    EXPECT_NEAR(parsed(text), truth, step / 2 * (1 + 1e-9)) << what << ": " << text;
}

// A prefixed box against the true value in its bare unit: a prefix that shows it as at least 1 (below 1 y,
// the bare unit), and the figure in that prefix.
void expectPrefixedFigure(const std::string& text, const std::string& unit, const std::string& word,
                          double truth, int digits, const std::string& what) {
    // The caption must end in word, e.g. "VRMS", and whatever comes before it is the prefix.
    ASSERT_GE(unit.size(), word.size()) << what;
    ASSERT_EQ(unit.substr(unit.size() - word.size()), word) << what;
    const std::string prefix = unit.substr(0, unit.size() - word.size());
    const double inPrefix = truth * prefixFactor(prefix);
    // With no prefix, the true value must be at least 1 or below 1e-24. With a prefix, the
    // prefixed figure must lie in [1, 1000), allowing 1e-9 of slack below 1 for values the
    // formulas leave a hair under.
    if (prefix.empty())
        EXPECT_TRUE(truth >= 1 || truth < 1e-24) << what << ": " << text << " " << unit;
    else
        EXPECT_TRUE(inPrefix >= 1 - 1e-9 && inPrefix < 1000) << what << ": " << text << " " << unit;
    expectFigure(text, inPrefix, digits, what + " " + unit);
}

TEST_F(CalculatorWindowTest, ReceiverLevelsDownToMinus250DbmShowEveryFigure) {
    choose(1);
    // Each whole dBm from -60 down to -250 is entered in turn, and all four figures are checked
    // against values computed here at the default 50 ohm.
    for (int dBm = -60; dBm >= -250; --dBm) {
        const std::string what = std::to_string(dBm) + " dBm";
        enter(w.txtC1PowerdBm, std::to_string(dBm));
        // 10^(dBm/10) is in mW, so dividing by 1000 gives watts. The RMS voltage is √(P·50), and
        // the peak-to-peak voltage is 2·√2 times that.
        const double watts = std::pow(10.0, dBm / 10.0) / 1000;
        const double vrms = std::sqrt(watts * 50);
        // Power, RMS voltage and dBV are held to one decimal and peak-to-peak voltage to two.
        expectPrefixedFigure(w.txtC1PowermW.text(), w.lblC1PowermWUnits.caption(), "W", watts, 1, what);
        expectPrefixedFigure(w.txtC1RmsVoltage.text(), w.lblC1RmsVoltageUnits.text(), "VRMS", vrms, 1, what);
        expectPrefixedFigure(w.txtC1PeakToPeakVoltage.text(), w.lblC1PeakToPeakVoltageUnits.caption(), "Vpp",
                             2 * std::sqrt(2.0) * vrms, 2, what);
        expectFigure(w.txtC1Voltage_dBV.text(), 20 * std::log10(vrms), 1, what);
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

TEST_F(CalculatorWindowTest, GainsDownToMinus300DbShowEveryFigure) {
    choose(2);
    // Steps of 0.7 dB from 0 down to -299.6 dB give varied digits across the whole range.
    for (int tenths = 0; tenths >= -3000; tenths -= 7) {
        const double dB = tenths / 10.0;
        // shown writes the dB value at one decimal with no trailing zeros, as the box would.
        const std::string typed = shown(dB, 1);
        enter(w.txtC2GainInDb, typed);
        if (typed == "0") continue;  // the box already shows 0 dB
        // The power gain is 10^(dB/10), checked at five decimals, and the voltage gain is
        // 10^(dB/20), checked at four.
        expectFigure(w.txtC2LinearPowerGain.text(), std::pow(10.0, dB / 10), 5, typed + " dB");
        expectFigure(w.txtC2LinearVoltageGain.text(), std::pow(10.0, dB / 20), 4, typed + " dB");
    }
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// A number typed under a prefix below p is read in that prefix. The scene before it makes the model choose
// the prefix for the box's caption.
struct PrefixEntry {
    const char* what;
    // The box and text entered first, so that the model picks the prefix under test for the
    // caption.
    const char* sceneBox;
    const char* sceneText;
    const char* box;
    const char* caption;
    double perBaseUnit;  // the prefix's factor
    // A box and the text it must show once 20 has been entered under the prefix.
    const char* follower;
    const char* followerText;
};

class TypedUnderAPrefix : public CalculatorWindowTest, public ::testing::WithParamInterface<PrefixEntry> {};

TEST_P(TypedUnderAPrefix, IsStoredInThatPrefix) {
    const PrefixEntry& c = GetParam();
    choose(1);
    enter(box(w, c.sceneBox), c.sceneText);
    // The caption checked is the one that belongs to the box about to be typed into.
    ASSERT_EQ(shownText(w, std::string(c.box) == "txtC1RmsVoltage"          ? "lblC1RmsVoltageUnits"
                           : std::string(c.box) == "txtC1PeakToPeakVoltage" ? "lblC1PeakToPeakVoltageUnits"
                                                                            : "lblC1PowermWUnits"),
              c.caption);
    // 20 under the caption is stored as 20 divided by the prefix's factor, e.g. 2E-14 V under fV.
    enter(box(w, c.box), "20");
    EXPECT_EQ(messages(), std::vector<std::string>{});
    const CalculatorModels& m = *w.models();
    // The model value matching the box: RMS volts, peak-to-peak volts or power in watts.
    const double stored = std::string(c.box) == "txtC1RmsVoltage"          ? m.calc1.RmsVoltage()
                          : std::string(c.box) == "txtC1PeakToPeakVoltage" ? m.calc1.PeakToPeakVoltage()
                                                                           : m.calc1.PowerW();
    // The tolerance is relative because the stored values reach down to about 1E-23.
    EXPECT_NEAR(stored, 20 / c.perBaseUnit, 1e-12 * 20 / c.perBaseUnit);
    EXPECT_EQ(box(w, c.box).text(), "20");
    EXPECT_EQ(shownText(w, c.follower), c.followerText);
}

// Worked followers. 20 fVRMS is 2E-14 V, and 20·log10(2E-14) = -274 dBV. 20 fVpp is 7.07E-15 VRMS,
// or -283 dBV. 20 fW is 2E-11 mW, or -107 dBm. Each smaller prefix moves the follower down by 60
// dBV or 30 dBm.
INSTANTIATE_TEST_SUITE_P(
    BelowPico, TypedUnderAPrefix,
    ::testing::Values(PrefixEntry{"RmsFemto", "txtC1Voltage_dBV", "-297", "txtC1RmsVoltage", "fVRMS", 1e15,
                                  "txtC1Voltage_dBV", "-274"},
                      PrefixEntry{"RmsAtto", "txtC1Voltage_dBV", "-357", "txtC1RmsVoltage", "aVRMS", 1e18,
                                  "txtC1Voltage_dBV", "-334"},
                      PrefixEntry{"RmsZepto", "txtC1Voltage_dBV", "-417", "txtC1RmsVoltage", "zVRMS", 1e21,
                                  "txtC1Voltage_dBV", "-394"},
                      PrefixEntry{"RmsYocto", "txtC1Voltage_dBV", "-477", "txtC1RmsVoltage", "yVRMS", 1e24,
                                  "txtC1Voltage_dBV", "-454"},
                      PrefixEntry{"PeakFemto", "txtC1Voltage_dBV", "-297", "txtC1PeakToPeakVoltage", "fVpp",
                                  1e15, "txtC1Voltage_dBV", "-283"},
                      PrefixEntry{"PeakAtto", "txtC1Voltage_dBV", "-357", "txtC1PeakToPeakVoltage", "aVpp",
                                  1e18, "txtC1Voltage_dBV", "-343"},
                      PrefixEntry{"PeakZepto", "txtC1Voltage_dBV", "-417", "txtC1PeakToPeakVoltage", "zVpp",
                                  1e21, "txtC1Voltage_dBV", "-403"},
                      PrefixEntry{"PeakYocto", "txtC1Voltage_dBV", "-477", "txtC1PeakToPeakVoltage", "yVpp",
                                  1e24, "txtC1Voltage_dBV", "-463"},
                      PrefixEntry{"PowerFemto", "txtC1PowerdBm", "-117", "txtC1PowermW", "fW", 1e15,
                                  "txtC1PowerdBm", "-107"},
                      PrefixEntry{"PowerAtto", "txtC1PowerdBm", "-147", "txtC1PowermW", "aW", 1e18,
                                  "txtC1PowerdBm", "-137"},
                      PrefixEntry{"PowerZepto", "txtC1PowerdBm", "-177", "txtC1PowermW", "zW", 1e21,
                                  "txtC1PowerdBm", "-167"},
                      PrefixEntry{"PowerYocto", "txtC1PowerdBm", "-207", "txtC1PowermW", "yW", 1e24,
                                  "txtC1PowerdBm", "-197"}),
    [](const auto& info) { return std::string(info.param.what); });

// The density box reads its caption's prefix back the same way. No density the calculator shows is below
// 1 pV/rtHz, so the caption is written here as the model would write it for one.
TEST_F(CalculatorWindowTest, TheDensityBoxReadsThePrefixesBelowPico) {
    choose(9);
    const struct {
        const char* caption;
        const char* typed;  // 0.5 nV in that prefix
    } cases[] = {{"fV/rtHz", "500000"},
                 {"aV/rtHz", "500000000"},
                 {"zV/rtHz", "500000000000"},
                 {"yV/rtHz", "500000000000000"}};
    for (const auto& c : cases) {
        // The caption is set directly because no scene makes the model write a prefix below p for
        // the density.
        w.lblC9NoiseSDnV.setCaption(c.caption);
        enter(w.txtC9NoiseSDnV, c.typed);
        EXPECT_EQ(messages(), std::vector<std::string>{}) << c.caption;
        // Every typed text means 0.5 nV, about 1.10 times the 0.453674132 nV floor, so the model
        // holds 0.5 and the other boxes show the same figures in each round.
        EXPECT_NEAR(w.models()->calc9.NoiseSDnV(), 0.5, 1e-12) << c.caption;
        EXPECT_EQ(w.txtC9NoiseSDdBm.text(), "-173") << c.caption;
        EXPECT_EQ(w.txtC9NoiseFigure.text(), "0.84") << c.caption;
        // The typed text and the caption stay as they are; the box is not rewritten in another
        // prefix.
        EXPECT_EQ(w.txtC9NoiseSDnV.text(), c.typed);
        EXPECT_EQ(w.lblC9NoiseSDnV.caption(), c.caption);
        enter(w.txtC9NoiseFigure, "0");  // back to 453.674 pV for the next prefix
    }
}

// Leaving a box the user did not change commits nothing: no message, however its figure would fare in its
// box's own validation, and no text or model value changes. Each scene is walked twice with Tab.
struct Scene {
    const char* what;
    int calculator;
    // Accepted entries that set up the scene; the list is empty for the defaults.
    std::vector<std::pair<const char*, std::string>> typed;
};

class UntouchedBoxes : public CalculatorWindowTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(UntouchedBoxes, CommitNothingWhenLeft) {
    const Scene& c = GetParam();
    choose(c.calculator);
    for (const auto& [name, text] : c.typed) enter(box(w, name), text);
    ASSERT_EQ(messages(), std::vector<std::string>{});
    // Everything the test watches: the model's displayed values, every box's text and the four
    // unit captions.
    auto everything = [this] {
        std::vector<std::string> all = modelTexts(*w.models());
        for (TextBox* b : w.boxes()) all.push_back(b->text());
        for (const char* caption :
             {"lblC1RmsVoltageUnits", "lblC1PeakToPeakVoltageUnits", "lblC1PowermWUnits", "lblC9NoiseSDnV"})
            all.push_back(shownText(w, caption));
        return all;
    };
    const std::vector<std::string> before = everything();

    std::vector<TextBox*> shownBoxes;
    // Only the usable boxes of the scene's calculator are counted.
    for (TextBox* b : w.boxes())
        if (w.calculatorOf(*b) == c.calculator && b->isUsable()) shownBoxes.push_back(b);
    shownBoxes.front()->setFocus();
    // Two rounds of presses, each counting the shown boxes plus one, leave every box at least
    // twice without typing into it.
    for (std::size_t i = 0; i < 2 * (shownBoxes.size() + 1); ++i) w.userTab();

    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(everything(), before);
    // The walk flagged no box of the calculator.
    EXPECT_FALSE(w.IsInvalidEntryFlagSet(c.calculator));
}

// Several scenes leave figures in boxes that their own validation would refuse if they were
// committed: a noise figure of -2.5E-06 under the >= 0 rule, or 20 dBc in calculator 7 after an
// IP3 of -10 dBm.
INSTANTIATE_TEST_SUITE_P(
    EveryConverter, UntouchedBoxes,
    ::testing::Values(
        Scene{"C1Defaults", 1, {}}, Scene{"C1Minus250dBm", 1, {{"txtC1PowerdBm", "-250"}}},
        Scene{"C1Minus174dBm", 1, {{"txtC1PowerdBm", "-174"}}},
        Scene{"C1BelowAYoctovolt", 1, {{"txtC1Voltage_dBV", "-490"}}}, Scene{"C2Defaults", 2, {}},
        Scene{"C2Minus60dB", 2, {{"txtC2GainInDb", "-60"}}},
        Scene{"C2Minus100dB", 2, {{"txtC2GainInDb", "-100"}}},
        Scene{"C2Minus300dB", 2, {{"txtC2GainInDb", "-300"}}}, Scene{"C3Defaults", 3, {}},
        Scene{"C3Minus300dB", 3, {{"txtC3EVMdB", "-300"}}}, Scene{"C4Defaults", 4, {}},
        Scene{"C4ReturnLoss200dB", 4, {{"txtC4ReturnLoss", "200"}}},
        Scene{"C4HugeVswr", 4, {{"txtC4VSWR", "1E+10"}}}, Scene{"C5Defaults", 5, {}},
        Scene{"C5ThousandthOfAMil", 5, {{"txtC5LengthInmil", "0.001"}}}, Scene{"C6Defaults", 6, {}},
        Scene{"C6HexTenToTheFifteen", 6, {{"txtC6Hex", "38D7EA4C68000"}}}, Scene{"C7Defaults", 7, {}},
        Scene{"C7IP3Minus10dBm", 7, {{"txtC7IP3", "-10"}}}, Scene{"C8Defaults", 8, {}},
        Scene{"C8IP2Minus10dBm", 8, {{"txtC8IP2", "-10"}}}, Scene{"C9Defaults", 9, {}},
        // The density box keeps its typed 5000 pV while the model shows 5 nV: leaving it stores the same
        // again.
        Scene{"C9DensityTypedInPicovolts", 9, {{"txtC9NoiseSDnV", "5000"}}},
        Scene{"C9NoiseFigureJustBelowZero", 9, {{"txtC9NoiseFigure", "3"}, {"txtC9NoiseSDnV", "453.674"}}}),
    [](const auto& info) { return std::string(info.param.what); });

// A refused box retyped to the figure the model shows is accepted as it stands, and its calculator goes on.
TEST_F(CalculatorWindowTest, ARefusedBoxRetypedToTheShownFigureIsAcceptedAsItStands) {
    choose(7);
    // An IP3 of -10 dBm at the default 0 dBm fundamental gives IMD3 = 3·0 - 2·(-10) = 20 dBm, or
    // 20 dBc, a figure the box's own <= 0 rule would refuse.
    enter(w.txtC7IP3, "-10");
    ASSERT_EQ(w.txtC7IMD3dBc.text(), "20");
    // 5 is refused and calculator 7 is blocked.
    enter(w.txtC7IMD3dBc, "5");
    ASSERT_EQ(messages(), std::vector<std::string>{"Value must be <= 0"});
    ASSERT_TRUE(w.InvalidEntryFlag(w.txtC7IMD3dBc));
    // Retyping exactly the shown 20 is accepted even though it breaks the rule. It clears the
    // flag, keeps the model's 20 and moves the focus on.
    enter(w.txtC7IMD3dBc, "20");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(w.IsInvalidEntryFlagSet_C7());
    EXPECT_EQ(w.txtC7IMD3dBc.backColor(), colorAccepted);
    EXPECT_EQ(w.models()->calc7.IMD3dBc(), 20);
    EXPECT_EQ(w.activeControl(), &w.txtC7IMD3dBm);
    // A 10 dBm fundamental then gives 3·10 - 2·(-10) = 50 dBm and 50 - 10 = 40 dBc.
    enter(w.txtC7FundPowerLevel, "10");
    EXPECT_EQ(w.txtC7IMD3dBc.text(), "40");
    EXPECT_EQ(w.txtC7IMD3dBm.text(), "50");
}

// A level that the formulas bring back to 0 within the double's rounding shows 0, not the rounding's residue.
TEST_F(CalculatorWindowTest, LevelsThatCancelShowZero) {
    choose(7);
    // In doubles, 3·0.2 - 2·0.3 leaves a residue of about 1E-16 rather than 0, yet the box must
    // show 0. The dBc is 0 - 0.2.
    enter(w.txtC7IP3, "0.3");
    enter(w.txtC7FundPowerLevel, "0.2");  // IMD3 = 3 x 0.2 - 2 x 0.3 dBm
    EXPECT_EQ(w.txtC7IMD3dBm.text(), "0");
    EXPECT_EQ(w.txtC7IMD3dBc.text(), "-0.2");
    choose(8);
    enter(w.txtC8FundPowerLevel, "0.1");
    enter(w.txtC8IMD2dBc, "-0.2");  // IP2 = 0.1 + 0.2 dBm, a hair above 0.3
    // Raising the fundamental to 0.3 dBm leaves IMD2 minus the fundamental as a tiny negative
    // residue, which must show as "0", with no sign and no tiny figure.
    enter(w.txtC8FundPowerLevel, "0.3");
    EXPECT_EQ(w.txtC8IMD2dBc.text(), "0");
    choose(1);
    // 0 dBm entered at 50 ohm, then the resistance changed to 75 and back to 50, must still show
    // exactly 0 dBm and 1 mW.
    enter(w.txtC1PowerdBm, "0");
    enter(w.txtC1Resistance, "75");
    enter(w.txtC1Resistance, "50");  // the RMS voltage of 0 dBm squared is a hair above 50 mW
    EXPECT_EQ(w.txtC1PowerdBm.text(), "0");
    EXPECT_EQ(w.txtC1PowermW.text(), "1");
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantrel::calculator::testing
