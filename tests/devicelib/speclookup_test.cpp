// The specification lookup: nearest stored frequency, stage record and boxes, messages, gain lists.
#include "devicelib/speclookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "core/numbers.h"
#include "core/numbertext.h"
#include "fixtures.h"
#include "form/locale.h"
#include "form/runtimeerror.h"

namespace vantrel::devicelib {
namespace {

using testing::DeviceLibHarness;
using testing::SpecRow;
using testing::TempFolder;
using Strings = std::vector<std::string>;

// Tests the specification lookup. findNearestFrequency is checked on plain frequency lists. The
// rest runs through DeviceLibHarness, which ties together a parts connection, form controls, the
// stage chain, combo flags and recorded dialogs. loadPartSpecAtFrequency takes the stored row
// nearest the stage frequency, fills StageSpecs, the stage's text boxes and its type combo, and
// warns when the frequency lies outside the stored range. loadStageGainList fills a stage's gain
// list and gain combo. The ComboEventsSilenced guard is tested for the state it leaves behind.
// Lower100 and Higher400 are the exact texts expected for a part whose rows span 100 to 400 MHz.
const std::string Lower100 =
    "This frequency is lower than the lowest available frequency in the database for this device. Vantrel will "
    "use the lowest available device data (100MHz). More accurate data may be entered manually.";
const std::string Higher400 =
    "This frequency is higher than the highest available frequency in the database for this device. Vantrel will "
    "use the highest available device data (400MHz). More accurate data may be entered manually.";

// Trace on rows 100, 200 and 400: 140 is 40 from 100 and 60 from 200, so index 0. 150 is 50 from
// each and ties to the lower one, index 0. 300 ties between 200 and 400, giving 200, but
// 300.000001 is nearer 400.
TEST(NearestFrequency, ExactThenNearerNeighbourTiesToTheLower) {
    struct Case {
        std::vector<double> stored;
        double target;
        std::size_t index;
        FrequencyRange range;
    };
    using R = FrequencyRange;
    const Case cases[] = {
        {{100, 200, 400}, 200, 1, R::Exact},      {{100, 200, 400}, 140, 0, R::Between},
        {{100, 200, 400}, 160, 1, R::Between},    {{100, 200, 400}, 150, 0, R::Between},
        {{100, 200, 400}, 300, 1, R::Between},    {{100, 200, 400}, 300.000001, 2, R::Between},
        {{100, 200, 400}, 50, 0, R::BelowRange},  {{100, 200, 400}, 500, 2, R::AboveRange},
        {{100, 200, 400}, 0, 0, R::BelowRange},   {{900}, 900, 0, R::Exact},
        {{900}, 100, 0, R::BelowRange},           {{900}, 1e9, 0, R::AboveRange},
        // A stored 0 MHz is a real lower neighbour.
        {{0, 100}, 10, 0, R::Between},            {{0, 100}, 60, 1, R::Between},
        {{0, 100}, 0, 0, R::Exact},               {{0, 100}, 50, 0, R::Between},
        // Several rows at one frequency (gain settings): the first on a match, the last below the target.
        {{100, 100, 200, 200}, 100, 0, R::Exact}, {{100, 100, 200, 200}, 120, 1, R::Between},
        {{100, 100, 200, 200}, 180, 2, R::Between}, {{100, 100, 200, 200}, 300, 3, R::AboveRange},
    };
    for (const auto& c : cases) {
        // The trace shows the target, the row count and the first stored frequency, enough to tell
        // the cases apart.
        SCOPED_TRACE(::testing::Message() << c.target << " in " << c.stored.size() << " rows from " << c.stored[0]);
        const auto r = findNearestFrequency(c.stored, c.target);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->index, c.index);
        EXPECT_EQ(r->range, c.range);
    }
    EXPECT_FALSE(findNearestFrequency({}, 100));
}

// path is declared after folder, so the sample copy is made inside the folder once it exists. The
// harness is built only when a test calls open, with the mode that test needs.
class SampleLookup : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = testing::copySampleDatabase(folder);
    std::unique_ptr<DeviceLibHarness> h;

    // Loading the type and part lists first fills the combos that the lookups then select in.
    void open(const std::string& mode) {
        h = std::make_unique<DeviceLibHarness>(path, mode);
        h->lists.loadDeviceTypeLists();
        h->lists.loadPartNumberLists();
    }
    // The user has typed the frequency into the stage's box; the stage holds the part.
    void choose(int stage, const std::string& part, const std::string& type, double f) {
        h->chain.StageDevices[stage].PartNumber = part;
        h->chain.StageDevices[stage].DeviceType = type;
        h->chain.StageDevices[stage].Frequency = f;
        h->form.Text_freq(stage).setText(core::formatGeneral(f));
    }
    std::string box(form::ControlArray<form::TextBox>& boxes, int stage) { return boxes(stage).text(); }
    // The stage's gain list, checked for a Count that matches its items.
    Strings items(int stage) {
        const auto& list = h->chain.StageGainLists[stage];
        EXPECT_EQ(static_cast<std::size_t>(list.Count), list.Items.size());
        return list.Items;
    }
};

// On DEMO-AMP-02 the gains tell which row was taken: 12.0 comes from the 100 MHz row, 11.5 from
// 200 MHz and 10.5 from 400 MHz. The frequencies are the same ones traced for
// findNearestFrequency.
TEST_F(SampleLookup, NearestRowAndOutOfRangeMessages) {
    struct Case {
        double f;
        double gain;  // of the row taken
        std::string message;
    };
    const Case cases[] = {
        {200, 11.5, ""},     {140, 12.0, ""},        {160, 11.5, ""}, {150, 12.0, ""},
        {300, 11.5, ""},     {50, 12.0, Lower100},   {500, 10.5, Higher400},
        {0, 12.0, Lower100}, {400, 10.5, ""},
    };
    open("Tx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        // Cleared for each case so that the messages compared are only the ones this lookup
        // showed.
        h->dialogs.clearRecorded();
        choose(0, "DEMO-AMP-02", "Amp", c.f);
        EXPECT_TRUE(h->lookup.loadPartSpecAtFrequency("DEMO-AMP-02", 0, c.f));
        EXPECT_EQ(h->chain.StageSpecs[0].PowerGain, c.gain);
        EXPECT_EQ(h->dialogs.messages(), c.message.empty() ? Strings{} : Strings{c.message});
        if (!c.message.empty()) {
            // Range warnings have no icon, unlike the exclamation shown on a failed connect.
            EXPECT_EQ(h->dialogs.recorded()[0].icon, form::MsgBoxIcon::None);
            EXPECT_EQ(h->dialogs.recorded()[0].buttons, form::MsgBoxButtons::OKOnly);
        }
    }
}

TEST_F(SampleLookup, SingleFrequencyAndZeroMegahertzParts) {
    open("Tx");
    // A single stored frequency serves every target, with a message whenever the target differs.
    for (double f : {100.0, 900.0, 5000.0}) {
        h->dialogs.clearRecorded();
        // DEMO-AMP-03 is stored only at 900 MHz, so 100 and 5000 each give a warning and 900 gives
        // none.
        choose(1, "DEMO-AMP-03", "Amp", f);
        h->lookup.loadPartSpecAtFrequency("DEMO-AMP-03", 1, f);
        EXPECT_EQ(h->chain.StageSpecs[1].PowerGain, 16.0);
        EXPECT_EQ(h->dialogs.messages().size(), f == 900.0 ? 0u : 1u) << f;
    }
    // With rows at 0 and 100 MHz, 10 MHz lies between them: the 0 MHz row, no message.
    h->dialogs.clearRecorded();
    choose(2, "DEMO-AMP-01", "Amp", 10);
    h->lookup.loadPartSpecAtFrequency("DEMO-AMP-01", 2, 10);
    EXPECT_EQ(h->chain.StageSpecs[2].PowerGain, 15.0);
    choose(2, "DEMO-AMP-01", "Amp", 60);
    h->lookup.loadPartSpecAtFrequency("DEMO-AMP-01", 2, 60);
    // 60 MHz is nearer 100 than 0, so the 100 MHz row with gain 14.6 is taken.
    EXPECT_EQ(h->chain.StageSpecs[2].PowerGain, 14.6);
    EXPECT_TRUE(h->dialogs.recorded().empty());
}

// A warning is suppressed only when the same stage repeats its last lookup. Any change of part or
// frequency, even one within range, makes the next out-of-range lookup warn again.
TEST_F(SampleLookup, OutOfRangeMessageOncePerPartFrequencyAndGainSetting) {
    open("Tx");
    // outOfRangeMessage builds the same wording as Lower100 and Higher400, for any direction and
    // frequency.
    const std::string lower900 = outOfRangeMessage(FrequencyRange::BelowRange, 900);
    const std::string higher400 = Higher400;
    struct Step {
        int stage;
        const char* part;
        double f;
        std::string message;  // "" for none
    };
    // What the frequency box holds plays no part: the lookup goes by what it looks up.
    h->form.Text_freq(0).setText("abc");
    const Step steps[] = {
        {0, "DEMO-AMP-02", 500, higher400},  // a part picked at a frequency above its range
        {0, "DEMO-AMP-02", 500, ""},         // the same lookup again
        {0, "DEMO-AMP-02", 600, higher400},  // another frequency
        {0, "DEMO-AMP-02", 300, ""},         // within the range
        {0, "DEMO-AMP-02", 600, higher400},  // out again
        {0, "DEMO-AMP-03", 600, lower900},   // another part
        {0, "DEMO-AMP-02", 600, higher400},  // and back
        {1, "DEMO-AMP-02", 600, higher400},  // each stage on its own
        {1, "DEMO-AMP-02", 600, ""},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(::testing::Message() << st.stage << " " << st.part << " " << st.f);
        h->dialogs.clearRecorded();
        h->chain.StageDevices[st.stage].PartNumber = st.part;
        h->chain.StageDevices[st.stage].DeviceType = "Amp";
        h->chain.StageDevices[st.stage].Frequency = st.f;
        EXPECT_TRUE(h->lookup.loadPartSpecAtFrequency(st.part, st.stage, st.f));
        EXPECT_EQ(h->dialogs.messages(), st.message.empty() ? Strings{} : Strings{st.message});
        EXPECT_TRUE(h->chain.StageSpecs[st.stage].SpecValid);
    }
    // A stage whose device was reset starts afresh.
    core::initStageDevice(h->chain, 1);
    h->dialogs.clearRecorded();
    h->lookup.loadPartSpecAtFrequency("DEMO-AMP-02", 1, 600);
    EXPECT_EQ(h->dialogs.messages(), Strings{higher400});
    // The lookups leave combo events enabled, because nothing had silenced them beforehand.
    EXPECT_TRUE(h->flags.ComboEventsEnabled);
}

// Restored puts back the value the guard found, while Enabled always leaves events on. Both hold
// whether the scope ends normally or through an exception.
TEST(ComboEventsSilencedGuard, RestoresWhatItFoundOrEnablesWhenAsked) {
    using A = ComboEventsAfterwards;
    struct Case {
        bool before;
        A afterwards;
        bool after;
    };
    for (const Case c : {Case{true, A::Restored, true}, Case{false, A::Restored, false},
                         Case{true, A::Enabled, true}, Case{false, A::Enabled, true}}) {
        SCOPED_TRACE(::testing::Message() << c.before << " " << static_cast<int>(c.afterwards));
        StageComboFlags flags;
        flags.ComboEventsEnabled = c.before;
        {
            ComboEventsSilenced outer(flags, c.afterwards);
            EXPECT_FALSE(flags.ComboEventsEnabled);
            {
                // The inner guard uses the default and finds events already off, so it restores
                // off and the outer silence stays in place.
                ComboEventsSilenced inner(flags);
            }
            EXPECT_FALSE(flags.ComboEventsEnabled) << "a nested section keeps the outer one silenced";
        }
        EXPECT_EQ(flags.ComboEventsEnabled, c.after);
        // Left by a failure: the same.
        flags.ComboEventsEnabled = c.before;
        try {
            ComboEventsSilenced silenced(flags, c.afterwards);
            // The code only serves to leave the scope through an exception.
            throw form::RuntimeError(13);
        } catch (const form::RuntimeError&) {
        }
        EXPECT_EQ(flags.ComboEventsEnabled, c.after);
    }
}

TEST_F(SampleLookup, AnOuterSilenceOutlastsTheTypeComboReselection) {
    open("Tx");
    choose(4, "DEMO-SW-01", "Device", 2400);
    // A caller that silenced events itself must find them still off after the lookup has
    // reselected the type combo.
    h->flags.ComboEventsEnabled = false;  // a caller that is changing the stage combos itself
    h->lookup.loadPartSpecAtFrequency("DEMO-SW-01", 4, 2400);
    EXPECT_EQ(h->form.Combo_devType(4).text(), "Switch");
    EXPECT_FALSE(h->flags.ComboEventsEnabled);
    // The type-list loaders end the silence that start-up begins.
    h->lists.loadDeviceTypeLists();
    EXPECT_TRUE(h->flags.ComboEventsEnabled);
}

// For each case the row holds one group whose figures overflow or are not finite. That group keeps
// the stage's earlier values, the other groups are taken from the row, and one overflow message
// names the group and the stage, counted from 1.
TEST_F(SampleLookup, ARowGroupWithoutAFiniteLinearFormIsNotTaken) {
    open("Tx");
    Database db = Database::open(path, OpenMode::ReadWrite);
    testing::addDevice(db, "DEMO-ODD-01", "Amp", true, true, 5, 50, false);
    using core::StageSpec;
    using Fields = std::vector<double StageSpec::*>;
    struct Case {
        const char* name;
        const char* set;  // what the row holds besides good figures
        const char* group;
        Fields kept;
    };
    const Case cases[] = {
        {"IP3 whose linear form overflows", "OIP3 = 13000, OIP3_W = 1", "IP3",
         {&StageSpec::OIP3, &StageSpec::OIP3_W}},
        {"an infinite linear IP3", "OIP3_W = 9e999", "IP3", {&StageSpec::OIP3, &StageSpec::OIP3_W}},
        {"P1dB", "OP1dB = 5000", "P1dB", {&StageSpec::OP1dB, &StageSpec::OP1dB_W}},
        {"noise figure", "NF = 4000, NF_W = 2", "Noise Figure", {&StageSpec::NF, &StageSpec::NoiseFactor}},
        {"gain", "Gain = 4000", "Power Gain", {&StageSpec::PowerGain, &StageSpec::PowerGainLin}},
        {"impedances", "InputZ = -50", "Zin, Zout, and Power Gain",
         {&StageSpec::Zin, &StageSpec::Zout, &StageSpec::VoltageGain}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.execute("DELETE FROM DeviceSpec WHERE DeviceID = 'DEMO-ODD-01'");
        testing::addSpec(db, SpecRow{"DEMO-ODD-01", 200, 12, 25, 15, 4, false, 50, 25});
        db.execute(std::string("UPDATE DeviceSpec SET ") + c.set + " WHERE DeviceID = 'DEMO-ODD-01'");
        // The stage holds another part's figures first.
        h->chain.StageSpecs[0] = core::StageSpec{};
        choose(0, "DEMO-AMP-02", "Amp", 200);
        h->lookup.loadPartSpecAtFrequency("DEMO-AMP-02", 0, 200);
        const StageSpec before = h->chain.StageSpecs[0];
        h->dialogs.clearRecorded();

        choose(0, "DEMO-ODD-01", "Amp", 200);
        EXPECT_TRUE(h->lookup.loadPartSpecAtFrequency("DEMO-ODD-01", 0, 200));
        const StageSpec& sp = h->chain.StageSpecs[0];
        // Only the listed fields are compared, and each must equal its value from the earlier
        // part.
        for (double StageSpec::*field : c.kept) EXPECT_EQ(sp.*field, before.*field);
        // No stored figure may be left infinite or NaN, whichever group overflowed.
        for (double v : {sp.PowerGain, sp.PowerGainLin, sp.VoltageGain, sp.OIP3, sp.OIP3_W, sp.OP1dB, sp.OP1dB_W,
                         sp.NF, sp.NoiseFactor, sp.Zin, sp.Zout})
            EXPECT_TRUE(std::isfinite(v));
        // The other groups come from the row.
        if (std::string(c.group) != "Noise Figure") {
            EXPECT_EQ(sp.NF, 4);
        }
        if (std::string(c.group) != "IP3") {
            EXPECT_EQ(sp.OIP3, 25);
        }
        EXPECT_EQ(sp.Isup, 50);
        // The boxes show the stored values rounded to one decimal, so they always agree with the
        // spec.
        EXPECT_EQ(box(h->form.Text_OIP3, 0), core::formatGeneral(core::roundTo(sp.OIP3, 1)));
        EXPECT_EQ(box(h->form.Text_NF, 0), core::formatGeneral(core::roundTo(sp.NF, 1)));
        EXPECT_EQ(h->dialogs.messages(),
                  Strings{std::string("Unexpected run-time error '6':\r\n  Overflow\r\n\r\nEncountered when "
                                      "reading custom specifications from stage 1.\r\n\r\nPlease check your "
                                      "entries for ") +
                          c.group + "."});
    }
}

// The sample switch at 2400 MHz fills every figure and box from its row. It also reselects the
// type combo to the stored type while events are silenced, and enables them again afterwards.
TEST_F(SampleLookup, RecordBoxesAndTypeComboFromTheRow) {
    open("Tx");
    auto& spec = h->chain.StageSpecs[4];
    spec.InputPower = -20;
    spec.OutputPower = -5;
    std::vector<bool> flagDuringClick;
    // The click handler records the flag while the lookup changes the combo, which shows that
    // handlers run during the silence.
    h->form.Combo_devType(4).onClick = [&] { flagDuringClick.push_back(h->flags.ComboEventsEnabled); };
    choose(4, "DEMO-SW-01", "Device", 2400);
    h->lookup.loadPartSpecAtFrequency("DEMO-SW-01", 4, 2400);

    EXPECT_EQ(h->chain.StageDevices[4].DeviceType, "Switch");
    EXPECT_EQ(h->form.Combo_devType(4).text(), "Switch");
    EXPECT_EQ(flagDuringClick, std::vector<bool>{false});
    EXPECT_TRUE(h->flags.ComboEventsEnabled);
    EXPECT_FALSE(h->chain.StageDevices[4].TempPart);

    EXPECT_TRUE(spec.SpecValid);
    EXPECT_TRUE(spec.SpecRead);
    EXPECT_EQ(spec.PowerGain, -0.7);
    EXPECT_EQ(spec.OIP3, 64.0);
    EXPECT_EQ(spec.OP1dB, 34.0);
    EXPECT_EQ(spec.NF, 0.7);
    // Linear forms worked from the dB values: OIP3 64 gives 10^((64-30)/10) = 10^3.4, OP1dB 34
    // gives 10^0.4, NF 0.7 gives 10^0.07 and gain -0.7 gives 10^-0.07.
    EXPECT_DOUBLE_EQ(spec.OIP3_W, std::pow(10.0, 3.4));
    EXPECT_DOUBLE_EQ(spec.OP1dB_W, std::pow(10.0, 0.4));
    EXPECT_DOUBLE_EQ(spec.NoiseFactor, std::pow(10.0, 0.07));
    EXPECT_DOUBLE_EQ(spec.PowerGainLin, std::pow(10.0, -0.07));
    EXPECT_EQ(spec.Vcc, 3.3);
    EXPECT_EQ(spec.Isup, 0.1);
    // Isup 0.1 is divided by 1000 and multiplied by Vcc 3.3, giving 0.00033.
    EXPECT_DOUBLE_EQ(spec.DcPower, 0.1 / 1000 * 3.3);
    // With equal input and output impedances, the voltage gain equals the power gain.
    EXPECT_EQ(spec.VoltageGain, -0.7);
    EXPECT_EQ(spec.InputPower, -20);  // kept
    EXPECT_EQ(spec.OutputPower, -5);  // kept

    EXPECT_EQ(box(h->form.Text_Zin, 4), "50");
    EXPECT_EQ(box(h->form.Text_Zout, 4), "50");
    EXPECT_EQ(box(h->form.Text_Pgain, 4), "-0.7");
    EXPECT_EQ(box(h->form.Text_Vgain, 4), "-0.7");
    EXPECT_EQ(box(h->form.Text_OIP3, 4), "64");
    EXPECT_EQ(box(h->form.Text_OP1dB, 4), "34");
    EXPECT_EQ(box(h->form.Text_NF, 4), "0.7");
    EXPECT_EQ(box(h->form.Text_Vcc, 4), "3.3");
    EXPECT_EQ(box(h->form.Text_Isup, 4), "0.1");
    EXPECT_EQ(box(h->form.Text_freq, 4), "2400");  // not rewritten
}

// Trace for DEMO-MTC-01: Zin/Zout = 50/200 = 0.25, and -10 log10(0.25) is about +6.02, so -0.3 +
// 6.02 = 5.72, shown rounded as "5.7".
TEST_F(SampleLookup, VoltageGainOfUnequalImpedances) {
    struct Case {
        const char* part;
        const char* mode;
        double f;
        std::string zin, zout, vgain;
        double voltageGain;  // dB: gain - 20 log10(sqrt(Zin/Zout))
    };
    const Case cases[] = {
        {"DEMO-MTC-01", "Tx", 900, "50", "200", "5.7", -0.3 + 10 * std::log10(4.0)},
        {"DEMO-BAL-14", "Tx", 900, "50", "200", "5.3", -0.7 + 10 * std::log10(4.0)},
        {"DEMO-BAL-41", "Rx", 900, "200", "50", "-6.7", -0.7 - 10 * std::log10(4.0)},
        {"DEMO-BAL-19", "Tx", 900, "50", "450", "8.6", -0.9 + 10 * std::log10(9.0)},
        {"DEMO-IFR-01", "Rx", 70, "200", "1000", "37", 30 + 10 * std::log10(5.0)},
        {"DEMO-IQM-01", "Tx", 2600, "100", "50", "-1.8", 1.2 - 10 * std::log10(2.0)},
        {"DEMO-ADC-01", "Rx", 250, "200", "50", "-6", 0 - 10 * std::log10(4.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        // The harness is rebuilt for each case because the mode differs between cases.
        open(c.mode);
        choose(0, c.part, "Device", c.f);
        h->lookup.loadPartSpecAtFrequency(c.part, 0, c.f);
        EXPECT_NEAR(h->chain.StageSpecs[0].VoltageGain, c.voltageGain, 1e-12);
        EXPECT_EQ(box(h->form.Text_Zin, 0), c.zin);
        EXPECT_EQ(box(h->form.Text_Zout, 0), c.zout);
        EXPECT_EQ(box(h->form.Text_Vgain, 0), c.vgain);
    }
}

// The mode picks which mixer row is used. A part not offered in the mode, or not stored at all,
// loads nothing, keeps the caller's type and boxes, leaves the type combo at index 0, shows no
// message and still returns true.
TEST_F(SampleLookup, MixerSidesAndModes) {
    struct Case {
        const char* mode;
        const char* part;
        const char* type;
        bool loads;
        double gain;
    };
    const Case cases[] = {
        {"Tx", "DEMO-MIX-01", "Mixer (Tx)", true, -6.5},
        {"Rx", "DEMO-MIX-01", "Mixer (Rx)", true, -6.0},
        {"Rx", "DEMO-PA-01", "Amp", false, 0},          // transmit-only part in receive mode
        {"Tx", "DEMO-LNA-02", "Amp", false, 0},         // receive-only part in transmit mode
        {"Tx", "DEMO-NONE-99", "Amp", false, 0},
        {"Tx", "DEMO-AMP-05'B", "Amp", true, 12.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.part + " " + c.type);
        open(c.mode);
        choose(6, c.part, c.type, 900);
        // The sentinel text shows whether a lookup that loads nothing rewrites the box.
        h->form.Text_NF(6).setText("keep");
        EXPECT_TRUE(h->lookup.loadPartSpecAtFrequency(c.part, 6, 900));
        EXPECT_EQ(h->chain.StageSpecs[6].SpecValid, c.loads);
        if (c.loads) {
            EXPECT_EQ(h->chain.StageSpecs[6].PowerGain, c.gain);
            EXPECT_EQ(h->form.Combo_devType(6).text(), c.type);
        } else {
            EXPECT_EQ(h->chain.StageDevices[6].DeviceType, c.type);
            EXPECT_EQ(box(h->form.Text_NF, 6), "keep");
            EXPECT_EQ(h->form.Combo_devType(6).listIndex(), 0);
        }
        EXPECT_TRUE(h->dialogs.recorded().empty());
    }
}

TEST_F(SampleLookup, GainControlledPartsNeedAChosenSetting) {
    open("Tx");
    // Without a confirmed setting only the gain combo gets the focus.
    choose(3, "DEMO-VGA-01", "VGA/VVA", 900);
    h->form.Combo_gain(3).setVisible(true);
    h->lookup.loadPartSpecAtFrequency("DEMO-VGA-01", 3, 900);
    // Without GainChosen the lookup only moves the focus to the gain combo and leaves the spec
    // invalid.
    EXPECT_EQ(h->form.activeControl(), &h->form.Combo_gain(3));
    EXPECT_FALSE(h->chain.StageSpecs[3].SpecValid);
    // A gain combo that cannot take the focus makes the request fail into the caller.
    h->form.Combo_gain(3).setVisible(false);
    // An invisible combo cannot take the focus, so the resulting RuntimeError reaches the caller.
    EXPECT_THROW(h->lookup.loadPartSpecAtFrequency("DEMO-VGA-01", 3, 900), form::RuntimeError);

    struct Case {
        double setting, f;
        bool loads;
        double rowNF;
    };
    // Each case picks its row by setting first and then by frequency, so PowerGain equals the
    // chosen setting. The three warnings expected at the end come from the first three cases.
    const Case cases[] = {
        {-2, 900, true, 7.0},    // only stored at 1000 MHz
        {-2, 5, true, 7.0},      // below the range of the setting
        {5, 5000, true, 4.5},    // only stored at 100 MHz
        {0, 100, true, 6.0},
        {-7, 100, false, 0},     // a setting the part does not have: nothing changes
    };
    h->dialogs.clearRecorded();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.setting << " dB at " << c.f);
        h->chain.StageSpecs[3] = core::StageSpec{};
        choose(3, "DEMO-VGA-01", "VGA/VVA", c.f);
        h->chain.StageDevices[3].SelectedGain = c.setting;
        h->chain.StageDevices[3].GainChosen = true;
        h->lookup.loadPartSpecAtFrequency("DEMO-VGA-01", 3, c.f);
        EXPECT_EQ(h->chain.StageSpecs[3].SpecValid, c.loads);
        if (c.loads) {
            EXPECT_EQ(h->chain.StageSpecs[3].PowerGain, c.setting);
            EXPECT_EQ(h->chain.StageSpecs[3].NF, c.rowNF);
        }
    }
    // Outside the stored range of the chosen setting, gain-controlled parts are warned of too.
    EXPECT_EQ(h->dialogs.messages(),
              (Strings{outOfRangeMessage(FrequencyRange::BelowRange, 1000),
                       outOfRangeMessage(FrequencyRange::BelowRange, 1000),
                       outOfRangeMessage(FrequencyRange::AboveRange, 100)}));
}

// A negative frequency returns before any query: with DeviceSpec dropped, a query would fail, yet
// the call still returns true and the stage is left as it was.
TEST_F(SampleLookup, NegativeFrequencyChangesNothing) {
    open("Tx");
    choose(0, "DEMO-LNA-01", "Amp", -1);
    h->parts.runCommand("DROP TABLE DeviceSpec");  // not even a query runs
    EXPECT_TRUE(h->lookup.loadPartSpecAtFrequency("DEMO-LNA-01", 0, -1));
    EXPECT_FALSE(h->chain.StageSpecs[0].SpecValid);
    EXPECT_EQ(h->chain.StageDevices[0].DeviceType, "Amp");
}

// Each list starts with an empty entry and then holds the settings stored at the nearest
// frequency. Rows exist at 100 and 1000 MHz for DEMO-VGA-01: 550 is 450 from each, so the tie
// takes 100, and 551 is nearer 1000.
TEST_F(SampleLookup, GainSettingListsAtTheNearestFrequency) {
    struct Case {
        const char* part;
        double f;
        Strings entries;
    };
    const Case cases[] = {
        {"DEMO-VGA-01", 100, {"", "-10", "0", "5"}},
        {"DEMO-VGA-01", 549, {"", "-10", "0", "5"}},
        {"DEMO-VGA-01", 550, {"", "-10", "0", "5"}},  // equal distances: the lower frequency
        {"DEMO-VGA-01", 551, {"", "-12", "-2", "3", "8"}},
        {"DEMO-VGA-01", 1e6, {"", "-12", "-2", "3", "8"}},
        {"DEMO-DSA-01", 0, {"", "-6", "-3", "0"}},
        {"DEMO-DSA-01", 2000, {"", "-8", "-4", "-2", "0"}},
        // Neither mode nor mixer side filters this list: both sides of the mixer at 900 MHz.
        {"DEMO-MIX-01", 900, {"", "-6.5", "-6"}},
    };
    open("Rx");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.part << " at " << c.f);
        // Stage 9 is used throughout, and each call replaces its earlier entries.
        EXPECT_TRUE(h->lookup.loadStageGainList(9, c.part, c.f));
        EXPECT_EQ(items(9), c.entries);
        EXPECT_EQ(h->form.Combo_gain(9).items(), c.entries);
        EXPECT_EQ(h->form.Combo_gain(9).listIndex(), 0);
    }
}

// The first call fills the list so that each later call has to replace it. A missing part, a name
// differing only in case and a name holding a quote all give the single entry "No Part" with
// nothing selected.
TEST_F(SampleLookup, GainListOfAPartWithoutRowsSaysNoPart) {
    open("Tx");
    h->lookup.loadStageGainList(9, "DEMO-VGA-01", 100);
    for (const std::string part : {"DEMO-NONE-99", "demo-vga-01", "x' OR 1=1 --"}) {
        SCOPED_TRACE(part);
        h->lookup.loadStageGainList(9, part, 100);
        EXPECT_EQ(h->form.Combo_gain(9).items(), Strings{"No Part"});
        EXPECT_EQ(items(9), Strings{"No Part"});  // the list mirrors the combo
        EXPECT_EQ(h->form.Combo_gain(9).listIndex(), -1);
    }
}

// Builds a schema database that stays open as db. SetUp adds three types and part P1 with one row
// at 1000 MHz, and tests add further rows before they build their harness.
class FixtureLookup : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("f.db");
    Database db = testing::createSchemaDatabase(path);

    void SetUp() override {
        testing::addType(db, "Device", 0, true, true);
        testing::addType(db, "Temp Part", 1, true, true);
        testing::addType(db, "Amp", 10, true, true);
        testing::addDevice(db, "P1", "Amp", true, true);
        testing::addSpec(db, SpecRow{"P1", 1000, 10, 20, 12, 2});
    }
};

// In Rx the boxes show input-referred figures worked from the stored output ones: OIP3 20 - gain
// 10 = 10, and OP1dB 12 - 10 + 1 = 3.
TEST_F(FixtureLookup, ReceiveModeBoxesAreInputReferred) {
    for (const auto& [mode, ip3, p1db] : {std::tuple{"Tx", "20", "12"}, std::tuple{"Rx", "10", "3"}}) {
        SCOPED_TRACE(mode);
        DeviceLibHarness h(path, mode);
        h.form.Text_freq(0).setText("1000");
        h.lookup.loadPartSpecAtFrequency("P1", 0, 1000);
        EXPECT_EQ(h.form.Text_OIP3(0).text(), ip3);
        EXPECT_EQ(h.form.Text_OP1dB(0).text(), p1db);
        EXPECT_EQ(h.chain.StageSpecs[0].OIP3, 20);  // stored output-referred in both modes
        EXPECT_EQ(h.chain.StageSpecs[0].OP1dB, 12);
    }
}

TEST_F(FixtureLookup, CustomRowsZeroImpedanceAndLocale) {
    testing::addDevice(db, "P2", "Amp", true, true);
    testing::addSpec(db, SpecRow{"P2", 500, 10, 20, 12, 2, false, 0, 50, true});  // custom row, Zin 0
    testing::addDevice(db, "P3", "Amp", true, true, 5, 50, true);                  // custom part
    testing::addSpec(db, SpecRow{"P3", 500, 1.25, 20, 12, 2});
    testing::addDevice(db, "P4", "VGA/VVA", true, true);
    testing::addSpec(db, SpecRow{"P4", 500, -1.5});
    testing::addSpec(db, SpecRow{"P4", 500, 2.25});
    DeviceLibHarness h(path, "Tx");
    h.form.Text_freq(0).setText("500");

    h.chain.StageSpecs[0].VoltageGain = 7.5;
    h.lookup.loadPartSpecAtFrequency("P2", 0, 500);
    EXPECT_TRUE(h.chain.StageDevices[0].TempPart);           // custom specification of a standard part
    EXPECT_EQ(h.chain.StageSpecs[0].VoltageGain, 7.5);       // kept: an impedance is 0
    // A gain of 10 dB becomes the linear value 10.
    EXPECT_DOUBLE_EQ(h.chain.StageSpecs[0].PowerGainLin, 10);
    EXPECT_DOUBLE_EQ(h.chain.StageSpecs[0].DcPower, 0.25);
    EXPECT_EQ(h.form.Text_Zin(0).text(), "0");

    h.lookup.loadPartSpecAtFrequency("P1", 0, 500);
    // Loading a standard row clears TempPart, and P3 sets it again because the part itself is
    // custom.
    EXPECT_FALSE(h.chain.StageDevices[0].TempPart);
    h.lookup.loadPartSpecAtFrequency("P3", 0, 500);
    EXPECT_TRUE(h.chain.StageDevices[0].TempPart);

    // Boxes and gain entries follow the user's decimal separator.
    form::setNumberLocale({','});
    h.form.Text_freq(0).setText("500");
    h.lookup.loadPartSpecAtFrequency("P3", 0, 500);
    h.lookup.loadStageGainList(0, "P4", 500);
    form::setNumberLocale({'.'});
    EXPECT_EQ(h.form.Text_Pgain(0).text(), "1,2");  // 1.25 rounds half to even
    EXPECT_EQ(h.form.Combo_gain(0).items(), (Strings{"", "-1,5", "2,25"}));
}

}  // namespace
}  // namespace vantrel::devicelib
