// The stages' device choice against the sample parts database: frequency box, device-type and part combos,
// gain-setting combo, driven as a user drives them.
#include "stageeditor/stagedevicechoice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/chainfile.h"
#include "core/corefakes.h"
#include "core/devicelibraryservices.h"
#include "core/signalchain.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/speclookup.h"
#include "form/mainform.h"
#include "form/runtimeerror.h"
#include "stageeditor/stageeditor.h"
#include "stageeditor/stageoperations.h"
#include "support/scripteddialogs.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const std::string TypeMessage = "Please use the Components Menu to modify the parts selection";
const std::string PartMessage = "Please choose Temp Part to modify the parts selection";

// A copy of the sample parts database in a temporary folder.
class SampleCopy {
public:
    SampleCopy() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-choice-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        fs::copy_file(VANTREL_SAMPLE_DB, folder_ / "Vantrel_Database.db");
    }
    ~SampleCopy() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string path() const { return (folder_ / "Vantrel_Database.db").string(); }

private:
    fs::path folder_;
};

// The device library as a chain file read reaches it: no test here reads a chain file.
class NoChainFileRead : public core::DeviceLibraryServices {
public:
    void loadStagePartList(const std::string&, int) override { ADD_FAILURE() << "a chain file was read"; }
    void loadStageGainList(int, const std::string&, double) override { ADD_FAILURE() << "a chain file was read"; }
};

// The main window, the core, the stage editor and the device library wired as the program wires them.
class DeviceChoiceTest : public ::testing::Test {
protected:
    DeviceChoiceTest() {
        editor.attach();
        choice.attach();
        parts.ConnectionString = sample.path();
        start("Tx");
    }

    void start(const std::string& mode) {
        chain.TxRxMode = mode;
        EXPECT_EQ(parts.connectToPartsDb(), 1);
        lists.loadDeviceTypeLists();
        lists.loadPartNumberLists();
        f.Text_Pin.setText("-20");
        mainWindow.chartLoads = 0;
    }

    void pick(form::ComboBox& combo, const std::string& item) {
        int index = -1;
        for (int k = 0; k < combo.listCount(); ++k)
            if (combo.list(k) == item) index = k;
        ASSERT_GE(index, 0) << combo.qualifiedName() << " has no item " << item;
        f.moveFocus(combo);
        combo.userPick(index);
    }
    void enter(form::ComboBox& combo) {
        f.moveFocus(combo);
        combo.userKey(form::vbKeyReturn);
    }
    void typeFrequency(int i, const std::string& text, bool pressEnter = true) {
        form::TextBox& box = f.Text_freq(i);
        f.moveFocus(box);
        box.selectAll();
        if (text.empty()) box.userKey(form::vbKeyBack);
        box.userType(text);
        if (pressEnter) box.userKey(form::vbKeyReturn);
    }
    // Applies a type and a part with Enter, the frequency typed first.
    void choosePart(int i, const std::string& type, const std::string& part, const std::string& frequency) {
        typeFrequency(i, frequency);
        pick(f.Combo_devType(i), type);
        enter(f.Combo_devType(i));
        pick(f.Combo_part(i), part);
        enter(f.Combo_part(i));
    }
    core::StageDevice& device(int i) { return chain.StageDevices[static_cast<std::size_t>(i)]; }
    core::StageSpec& spec(int i) { return chain.StageSpecs[static_cast<std::size_t>(i)]; }
    int recalculations() const { return mainWindow.chartLoads; }
    Strings messages() const { return dialogs.messages(); }

    SampleCopy sample;
    form::MainForm f;
    core::ChainState chain;
    ScriptedDialogs dialogs;
    FakeMainWindow mainWindow;
    FakeCharts charts;
    core::SignalChain core{f, chain, dialogs, mainWindow, charts};
    stageeditor::StageEditor editor{f, chain, dialogs, core, mainWindow};
    devicelib::PartsDatabase parts{dialogs};
    devicelib::StageComboFlags flags;
    devicelib::DeviceLists lists{parts, chain, f, flags};
    devicelib::SpecLookup lookup{parts, chain, f, dialogs, flags};
    NoChainFileRead library;
    core::ChainFile chainFile{core, mainWindow, editor, library};
    stageeditor::StageOperations operations{f, chain, core, editor, chainFile, lists, lookup, flags};
    stageeditor::StageDeviceChoice choice{f, chain, dialogs, core, editor, lists, lookup, flags, operations};
};

// ---- typed text in the type and part combos ----

TEST_F(DeviceChoiceTest, TypedTextSnapsBackWithOneMessageAndCodeChangesPassSilently) {
    form::ComboBox& type = f.Combo_devType(0);
    form::ComboBox& part = f.Combo_part(0);
    f.moveFocus(type);
    type.userType("A");
    EXPECT_EQ(type.text(), "Device");
    EXPECT_EQ(type.listIndex(), 0);
    f.moveFocus(part);
    part.userEdit("PartNumberX");
    EXPECT_EQ(part.text(), "PartNumber");
    EXPECT_EQ(messages(), (Strings{TypeMessage, PartMessage}));
    EXPECT_TRUE(flags.ComboEventsEnabled);

    // The program's own writes: inside a silenced section, and while the custom-part save is busy.
    dialogs.clearRecorded();
    {
        devicelib::ComboEventsSilenced silenced(flags);
        type.setText("Amp");
    }
    EXPECT_EQ(type.text(), "Amp");
    flags.CustomPartEditorBusy = true;
    part.setText("DEMO-AMP-02");
    flags.CustomPartEditorBusy = false;
    EXPECT_EQ(part.text(), "DEMO-AMP-02");
    // Writing the stored text back raises nothing to say.
    part.setText("PartNumber");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(recalculations(), 0);
}

// ---- device type ----

// The cleared stage no longer counts in the results: the type change recalculates the chain.
TEST_F(DeviceChoiceTest, ChangedTypeClearsTheStageKeepsItsPartAndRecalculates) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    ASSERT_EQ(f.Text_Pgain(0).text(), "11.5");
    choosePart(1, "Amp", "DEMO-AMP-01", "400");
    ASSERT_EQ(f.Text_Pgain(1).text(), "14.1");
    ASSERT_EQ(f.Label_casc_gain.caption(), "25.6");

    // The same type again: nothing is cleared, the part stays selected.
    enter(f.Combo_devType(0));
    const int before = recalculations();
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");
    EXPECT_EQ(f.Combo_part(0).text(), "DEMO-AMP-02");
    EXPECT_TRUE(spec(0).SpecValid);

    chain.ChainModified = false;
    pick(f.Combo_devType(0), "LPF");
    enter(f.Combo_devType(0));
    EXPECT_EQ(device(0).DeviceType, "LPF");
    EXPECT_EQ(device(0).PartNumber, "DEMO-AMP-02");  // kept, though the LPF list does not hold it
    EXPECT_EQ(f.Combo_part(0).text(), "PartNumber");
    EXPECT_EQ(chain.StagePartLists[0].Items,
              (Strings{"PartNumber", "Temp Part", "DEMO-LPF-01", "DEMO-LPF-11", "DEMO-LPF-12", "DEMO-LPF-13"}));
    EXPECT_EQ(f.Combo_part(0).items(), chain.StagePartLists[0].Items);
    EXPECT_EQ(f.StagePic(0).picture(), "LPF");
    EXPECT_EQ(f.Text_Pgain(0).text(), "");
    EXPECT_FALSE(spec(0).SpecValid);
    EXPECT_EQ(device(0).Frequency, 0);
    EXPECT_EQ(f.Text_freq(0).text(), "200");
    EXPECT_EQ(recalculations(), before + 1);
    EXPECT_EQ(f.Label_casc_gain.caption(), "14.1");  // stage 2 alone
    EXPECT_TRUE(chain.ChainModified);

    // Leaving the combo applies a type the same way.
    chain.ChainModified = false;
    pick(f.Combo_devType(1), "Atten");
    f.moveFocus(f.Text_Zin(1));
    EXPECT_EQ(f.Text_Pgain(1).text(), "");
    EXPECT_EQ(recalculations(), before + 2);
    EXPECT_EQ(f.Label_casc_gain.caption(), "");
    EXPECT_TRUE(chain.ChainModified);

    // Escape after browsing: the stored type again, nothing else.
    pick(f.Combo_devType(0), "BPF");
    f.Combo_devType(0).userKey(form::vbKeyEscape);
    EXPECT_EQ(f.Combo_devType(0).text(), "LPF");
    EXPECT_EQ(device(0).DeviceType, "LPF");
}

TEST_F(DeviceChoiceTest, TempPartTypeKeepsTheFiguresAndATempPartStageKeepsItsPartUnderAnotherType) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    pick(f.Combo_devType(0), "Temp Part");
    enter(f.Combo_devType(0));
    EXPECT_EQ(f.Combo_part(0).text(), "Temp Part");
    EXPECT_EQ(device(0).PartNumber, "Temp Part");
    EXPECT_TRUE(device(0).TempPart);
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");

    pick(f.Combo_devType(0), "Atten");
    enter(f.Combo_devType(0));
    EXPECT_EQ(device(0).DeviceType, "Atten");
    EXPECT_EQ(device(0).PartNumber, "Temp Part");
    EXPECT_EQ(f.StagePic(0).picture(), "Atten");
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");
}

TEST_F(DeviceChoiceTest, GainControlledTypeBringsTheGainComboOnEnterOnly) {
    struct Case {
        bool enter;
        std::string frequency;
        bool comboShown;
        bool comboEnabled;
    };
    const Case cases[] = {{true, "", true, false}, {true, "900", true, true}, {false, "900", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "enter " << c.enter << " frequency '" << c.frequency << "'");
        const int i = c.enter ? (c.frequency.empty() ? 0 : 1) : 2;
        if (!c.frequency.empty()) typeFrequency(i, c.frequency);
        pick(f.Combo_devType(i), "VGA/VVA");
        if (c.enter)
            f.Combo_devType(i).userKey(form::vbKeyReturn);
        else
            f.moveFocus(f.Text_Zin(i));
        EXPECT_EQ(f.Combo_gain(i).visible(), c.comboShown);
        EXPECT_EQ(f.Text_Pgain(i).visible(), !c.comboShown);
        EXPECT_EQ(f.Combo_gain(i).enabled(), c.comboEnabled);
    }
}

// ---- part ----

TEST_F(DeviceChoiceTest, PartFromTheFullListTakesItsTypeFromTheDatabaseAndLoadsAtTheBoxFrequency) {
    typeFrequency(3, "1900");
    pick(f.Combo_part(3), "DEMO-DRV-01");
    enter(f.Combo_part(3));
    EXPECT_EQ(device(3).DeviceType, "Amp");
    EXPECT_EQ(f.Combo_devType(3).text(), "Amp");
    EXPECT_EQ(f.StagePic(3).picture(), "Amp");
    EXPECT_EQ(chain.StagePartLists[3].Count, 28);  // the placeholders and the 26 amplifiers of the mode
    EXPECT_EQ(f.Combo_part(3).text(), "DEMO-DRV-01");
    EXPECT_EQ(f.Text_Pgain(3).text(), "17.1");  // 1600 MHz row
    EXPECT_EQ(f.Text_NF(3).text(), "4");
    EXPECT_TRUE(spec(3).SpecValid);
    EXPECT_GT(recalculations(), 0);
    EXPECT_TRUE(messages().empty());
}

// Nothing is looked up; the stage the new part cleared is recalculated all the same, so that the results
// no longer count the part it had.
TEST_F(DeviceChoiceTest, PartWithoutANumberInTheFrequencyBoxSetsListsButLoadsNothing) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    ASSERT_EQ(f.Label_casc_gain.caption(), "11.5");
    for (const std::string text : {"", "abc"}) {
        SCOPED_TRACE(text);
        typeFrequency(0, text);
        mainWindow.chartLoads = 0;
        pick(f.Combo_part(0), text.empty() ? "DEMO-AMP-01" : "DEMO-AMP-02");
        enter(f.Combo_part(0));
        EXPECT_EQ(f.Text_Pgain(0).text(), "");
        EXPECT_FALSE(spec(0).SpecValid);
        EXPECT_EQ(recalculations(), 1);
        EXPECT_EQ(f.Label_casc_gain.caption(), "");  // no stage holds figures
    }
    EXPECT_EQ(device(0).DeviceType, "Amp");
    EXPECT_EQ(f.StagePic(0).picture(), "Amp");
    EXPECT_TRUE(messages().empty());
}

TEST_F(DeviceChoiceTest, PlaceholderPartByEnterOnlyInvalidatesByLeavingClearsAndRecalculates) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    pick(f.Combo_part(0), "PartNumber");
    f.Combo_part(0).userKey(form::vbKeyReturn);
    EXPECT_FALSE(spec(0).SpecValid);
    EXPECT_EQ(device(0).PartNumber, "DEMO-AMP-02");
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");

    const int before = recalculations();
    f.moveFocus(f.Text_Zin(0));
    EXPECT_EQ(device(0).PartNumber, "PartNumber");
    EXPECT_EQ(f.Text_Pgain(0).text(), "");
    EXPECT_FALSE(core::isStageInUse(chain, 0));
    EXPECT_GT(recalculations(), before);
    EXPECT_EQ(f.Label_casc_gain.caption(), "");
}

TEST_F(DeviceChoiceTest, TempPartPartByLeavingMarksTheStageAndKeepsItsPartUntilAFigureIsEdited) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    pick(f.Combo_part(0), "Temp Part");
    f.moveFocus(f.Text_Pgain(0));
    EXPECT_TRUE(device(0).TempPart);
    EXPECT_EQ(device(0).PartNumber, "DEMO-AMP-02");
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");
    f.Text_Pgain(0).selectAll();
    f.Text_Pgain(0).userType("14");
    f.Text_Pgain(0).userKey(form::vbKeyReturn);
    EXPECT_EQ(device(0).PartNumber, "Temp Part");
    EXPECT_EQ(f.Label_casc_gain.caption(), "14");

    // A Temp Part stage keeps its figures when a database part is applied with Enter; the lookup replaces
    // them.
    typeFrequency(0, "100");
    EXPECT_EQ(f.Label_casc_gain.caption(), "14");
    pick(f.Combo_part(0), "DEMO-AMP-01");
    enter(f.Combo_part(0));
    EXPECT_EQ(f.Text_Pgain(0).text(), "14.6");
    EXPECT_FALSE(device(0).TempPart);
}

// ---- frequency box ----

TEST_F(DeviceChoiceTest, FrequencyCommitByKindOfPart) {
    // No part: stored, remembered, nothing looked up.
    typeFrequency(0, "500");
    EXPECT_EQ(device(0).Frequency, 500);
    EXPECT_EQ(chain.LastLookupFrequency[0], 500);
    EXPECT_EQ(recalculations(), 0);

    // A database part: every Enter looks up and recalculates, changed or not.
    choosePart(1, "Amp", "DEMO-LNA-01", "1000");
    EXPECT_EQ(device(1).Frequency, 1000);  // the frequency the part was looked up at
    f.moveFocus(f.Text_freq(1));
    int before = recalculations();
    typeFrequency(1, "1000");
    EXPECT_EQ(recalculations(), before + 1);
    EXPECT_EQ(chain.LastLookupFrequency[1], 1000);

    // A Temp Part stage: only stored.
    pick(f.Combo_part(1), "Temp Part");
    enter(f.Combo_part(1));
    before = recalculations();
    typeFrequency(1, "2000");
    EXPECT_EQ(device(1).Frequency, 2000);
    EXPECT_EQ(chain.LastLookupFrequency[1], 1000);
    EXPECT_EQ(f.Text_Pgain(1).text(), "19.6");
    EXPECT_EQ(recalculations(), before);

    // Escape shows the stored number; letters are ignored.
    typeFrequency(1, "3e3", false);
    f.Text_freq(1).userKey(form::vbKeyEscape);
    EXPECT_EQ(f.Text_freq(1).text(), "2000");
    typeFrequency(1, "x");
    EXPECT_EQ(device(1).Frequency, 2000);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DeviceChoiceTest, OutOfRangeMessageOncePerNewFrequency) {
    choosePart(0, "Amp", "DEMO-AMP-03", "900");
    ASSERT_TRUE(messages().empty());
    typeFrequency(0, "1200");
    f.moveFocus(f.Text_Zin(0));  // the same frequency committed again by leaving
    typeFrequency(0, "1200");
    typeFrequency(0, "100");
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[0].find("higher than the highest"), std::string::npos);
    EXPECT_NE(messages()[0].find("(900MHz)"), std::string::npos);
    EXPECT_NE(messages()[1].find("lower than the lowest"), std::string::npos);
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::None);
}

TEST_F(DeviceChoiceTest, NegativeFrequencyIsRefusedAndKeepsTheFocusOnLeaving) {
    choosePart(0, "Amp", "DEMO-AMP-02", "200");
    typeFrequency(0, "-300");
    EXPECT_EQ(f.Text_freq(0).selLength(), 4);
    f.moveFocus(f.Text_Zin(0));
    EXPECT_TRUE(f.Text_freq(0).hasFocus());
    EXPECT_EQ(messages(),
              (Strings{"Frequency must be a positive value", "Frequency must be a positive value"}));
    EXPECT_EQ(dialogs.recorded()[0].icon, form::MsgBoxIcon::Critical);
    EXPECT_EQ(device(0).Frequency, 200);
    EXPECT_EQ(chain.LastLookupFrequency[0], 200);
    EXPECT_EQ(f.Text_Pgain(0).text(), "11.5");
}

TEST_F(DeviceChoiceTest, GainControlledFrequencyChangeByLeavingRebuildsTheListAndLeavesTheLastLookup) {
    choosePart(0, "DGA/DSA", "DEMO-DSA-01", "500");
    pick(f.Combo_gain(0), "-3");
    enter(f.Combo_gain(0));
    ASSERT_EQ(f.Text_NF(0).text(), "3");
    typeFrequency(0, "500");
    const double last = chain.LastLookupFrequency[0];

    typeFrequency(0, "2100", false);
    f.moveFocus(f.Text_Zin(0));
    EXPECT_TRUE(f.Combo_gain(0).hasFocus());
    EXPECT_EQ(f.Combo_gain(0).items(), (Strings{"", "-8", "-4", "-2", "0"}));
    EXPECT_EQ(chain.StageGainLists[0].Items, f.Combo_gain(0).items());
    EXPECT_EQ(f.Text_NF(0).text(), "");
    EXPECT_FALSE(device(0).GainChosen);
    EXPECT_EQ(device(0).Frequency, 2100);
    EXPECT_EQ(chain.LastLookupFrequency[0], last);
}

// ---- gain-setting combo ----

TEST_F(DeviceChoiceTest, GainListFollowsTheFrequencyBoxAfterThePartClearedTheStage) {
    choosePart(0, "VGA/VVA", "DEMO-VGA-01", "900");
    EXPECT_EQ(f.Combo_gain(0).items(), (Strings{"", "-12", "-2", "3", "8"}));  // the 1000 MHz settings
    EXPECT_TRUE(f.Combo_gain(0).hasFocus());
    EXPECT_FALSE(spec(0).SpecValid);
}

TEST_F(DeviceChoiceTest, EnterOnASettingLoadsItAndOtherEntriesUnchooseIt) {
    choosePart(0, "VGA/VVA", "DEMO-VGA-01", "1000");
    form::ComboBox& gain = f.Combo_gain(0);
    pick(gain, "-2");
    enter(gain);
    EXPECT_TRUE(device(0).GainChosen);
    EXPECT_EQ(device(0).SelectedGain, -2);
    EXPECT_EQ(f.Text_Pgain(0).text(), "-2");
    EXPECT_EQ(f.Text_NF(0).text(), "7");

    pick(gain, "");
    enter(gain);
    EXPECT_FALSE(device(0).GainChosen);
    EXPECT_EQ(device(0).SelectedGain, -2);

    // Escape goes back to the stored setting (and does not confirm it).
    pick(gain, "8");
    gain.userKey(form::vbKeyEscape);
    EXPECT_EQ(gain.text(), "-2");
    EXPECT_FALSE(device(0).GainChosen);

    // A setting confirmed while the frequency box holds no number: stored, nothing loaded.
    typeFrequency(0, "", false);
    const int before = recalculations();
    pick(gain, "3");
    gain.userKey(form::vbKeyReturn);
    EXPECT_TRUE(device(0).GainChosen);
    EXPECT_EQ(device(0).SelectedGain, 3);
    EXPECT_EQ(f.Text_Pgain(0).text(), "-2");
    EXPECT_EQ(recalculations(), before);
}

TEST_F(DeviceChoiceTest, PartWithoutSpecificationRowsListsNoPartWhichNeverConfirms) {
    typeFrequency(0, "900");
    pick(f.Combo_devType(0), "VGA/VVA");
    enter(f.Combo_devType(0));
    form::ComboBox& gain = f.Combo_gain(0);
    EXPECT_EQ(gain.items(), (Strings{"No Part"}));
    pick(gain, "No Part");
    gain.userKey(form::vbKeyReturn);
    EXPECT_FALSE(device(0).GainChosen);
    gain.userKey(form::vbKeyEscape);
    EXPECT_FALSE(device(0).GainChosen);
    EXPECT_EQ(recalculations(), 1);  // the type change's own
}

// A frequency that does not convert is not taken: the stage keeps its frequency and figures, and the box
// shows the warning highlight until its text converts or is rewritten.
TEST_F(DeviceChoiceTest, AFrequencyNotTakenIsMarkedUntilItConvertsOrIsRewritten) {
    auto marked = [](const form::TextBox& box) {
        return box.backColor() == form::colorRed && box.foreColor() == form::colorYellow;
    };
    auto plain = [](const form::TextBox& box) {
        return box.backColor() == form::vbWindowBackground && box.foreColor() == form::vbWindowText;
    };
    choosePart(1, "Amp", "DEMO-LNA-01", "1000");
    const std::string gain = f.Text_Pgain(1).text();
    typeFrequency(1, "1ooo");
    EXPECT_TRUE(marked(f.Text_freq(1)));
    EXPECT_EQ(device(1).Frequency, 1000);
    EXPECT_EQ(f.Text_Pgain(1).text(), gain);
    f.Text_freq(1).userKey(form::vbKeyEscape);
    EXPECT_EQ(f.Text_freq(1).text(), "1000");
    EXPECT_TRUE(plain(f.Text_freq(1)));

    // Emptied and left: the stage keeps 1000, so the empty box is not taken either; typing a number clears
    // the mark.
    typeFrequency(1, "", false);
    EXPECT_TRUE(f.moveFocus(f.Text_Pin));
    EXPECT_TRUE(marked(f.Text_freq(1)));
    EXPECT_EQ(device(1).Frequency, 1000);
    f.moveFocus(f.Text_freq(1));
    f.Text_freq(1).userType("1");
    EXPECT_TRUE(plain(f.Text_freq(1)));
    f.Text_freq(1).userType("000");

    // The empty box of a stage without a frequency holds no entry; a stage's clear rewrites a marked box.
    typeFrequency(2, "", false);
    EXPECT_TRUE(f.moveFocus(f.Text_Pin));
    EXPECT_TRUE(plain(f.Text_freq(2)));
    typeFrequency(3, "abc");
    ASSERT_TRUE(marked(f.Text_freq(3)));
    operations.clearStage(3, false);
    EXPECT_TRUE(plain(f.Text_freq(3)));
    EXPECT_TRUE(messages().empty()) << ::testing::PrintToString(messages());
}

TEST_F(DeviceChoiceTest, TypedGainMakesATempPartAndHandsTheCaretToThePowerGainBox) {
    choosePart(0, "VGA/VVA", "DEMO-VGA-01", "1000");
    pick(f.Combo_gain(0), "3");
    enter(f.Combo_gain(0));
    form::ComboBox& gain = f.Combo_gain(0);
    gain.userEdit("1");
    EXPECT_EQ(device(0).PartNumber, "Temp Part");
    EXPECT_EQ(f.Combo_part(0).text(), "Temp Part");
    EXPECT_EQ(device(0).DeviceType, "VGA/VVA");
    EXPECT_TRUE(device(0).TempPart);
    EXPECT_EQ(device(0).SelectedGain, 1);
    EXPECT_TRUE(f.Text_Pgain(0).hasFocus());
    EXPECT_TRUE(f.Text_Pgain(0).visible());
    EXPECT_FALSE(gain.visible());
    EXPECT_FALSE(gain.enabled());
    EXPECT_EQ(f.Text_Pgain(0).text(), "1");
    EXPECT_EQ(f.Text_Pgain(0).selStart(), 1);
    EXPECT_EQ(f.Text_Pgain(0).selLength(), 0);
    EXPECT_FALSE(editor.PgainCaretAtEnd);
    EXPECT_EQ(spec(0).PowerGain, 1);
    EXPECT_EQ(f.Label_casc_gain.caption(), "1");
    EXPECT_EQ(spec(0).NF, 5);  // the other figures stay those of the part

    // The database part applied again with Enter: its typed gain is no setting of the part, so a setting
    // has to be chosen before the part's figures replace the typed ones.
    pick(f.Combo_part(0), "DEMO-VGA-01");
    enter(f.Combo_part(0));
    EXPECT_FALSE(device(0).GainChosen);
    EXPECT_TRUE(gain.visible());
    EXPECT_TRUE(gain.hasFocus());
    EXPECT_EQ(gain.text(), "");
    pick(gain, "8");
    enter(gain);
    EXPECT_EQ(f.Text_Pgain(0).text(), "8");
    EXPECT_EQ(f.Text_NF(0).text(), "4");
    EXPECT_FALSE(device(0).TempPart);
}

TEST_F(DeviceChoiceTest, TypedNonNumberKeepsThePartAndTheComboWithTheFocus) {
    choosePart(0, "DGA/DSA", "DEMO-DSA-01", "500");
    form::ComboBox& gain = f.Combo_gain(0);
    for (const std::string text : {"x", "-", ""}) {
        SCOPED_TRACE(text);
        gain.userEdit("0");  // something other than the text to type
        f.Text_Pgain(0).setVisible(false);
        device(0).PartNumber = "DEMO-DSA-01";
        {
            devicelib::ComboEventsSilenced silenced(flags);
            const Strings& parts = f.Combo_part(0).items();
            f.Combo_part(0).setListIndex(
                static_cast<int>(std::find(parts.begin(), parts.end(), "DEMO-DSA-01") - parts.begin()));
            gain.setVisible(true);
            gain.setEnabled(true);
        }
        f.moveFocus(gain);
        gain.userEdit(text);
        EXPECT_EQ(device(0).PartNumber, "DEMO-DSA-01");
        EXPECT_EQ(f.Combo_part(0).text(), "DEMO-DSA-01");
        EXPECT_EQ(gain.text(), text);
        EXPECT_TRUE(gain.hasFocus());
        EXPECT_TRUE(gain.visible());
        EXPECT_FALSE(f.Text_Pgain(0).visible());
        EXPECT_FALSE(device(0).TempPart);
        EXPECT_TRUE(flags.ComboEventsEnabled);
    }
    // While the program changes the combo, typing-like changes do nothing.
    {
        devicelib::ComboEventsSilenced silenced(flags);
        gain.setText("4");
    }
    EXPECT_EQ(device(0).PartNumber, "DEMO-DSA-01");
}

// ---- mixer sides and receive mode ----

TEST(DeviceChoiceModes, MixerSideAndReceiveModeFigures) {
    struct Case {
        std::string mode;
        std::string type;
        std::string part;
        std::string frequency;
        std::string pgain, ip3, p1db;
    };
    const Case cases[] = {
        {"Tx", "Mixer (Tx)", "DEMO-MIX-01", "1800", "-7", "19", "7.5"},
        {"Rx", "Mixer (Rx)", "DEMO-MIX-01", "1800", "-6.8", "29.8", "17.3"},  // input-referred
        {"Rx", "Amp", "DEMO-LNA-02", "900", "17.6", "13.4", "0.8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.type);
        struct Harness : DeviceChoiceTest {
            void TestBody() override {}
            using DeviceChoiceTest::choosePart;
            using DeviceChoiceTest::device;
            using DeviceChoiceTest::f;
            using DeviceChoiceTest::start;
        } h;
        if (c.mode != "Tx") h.start(c.mode);
        h.choosePart(0, c.type, c.part, c.frequency);
        EXPECT_EQ(h.device(0).DeviceType, c.type);
        EXPECT_EQ(h.f.Text_Pgain(0).text(), c.pgain);
        EXPECT_EQ(h.f.Text_OIP3(0).text(), c.ip3);
        EXPECT_EQ(h.f.Text_OP1dB(0).text(), c.p1db);
    }
}

// ---- random use ----

// Random picks, keys and typing on three stages never let an error escape, and leave the combos in step with
// their lists and the program's flag set.
TEST_F(DeviceChoiceTest, RandomUseKeepsListsInStepAndNeverThrows) {
    dialogs.autoOk = true;
    dialogs.onUnexpected = [](const RecordedDialog&) {};
    std::mt19937 rng(20261217);
    const Strings texts = {"", "900", "-5", "abc", "1e999", "0", "1000", "2000", "x", "3", "-2"};
    auto any = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 3000; ++step) {
        const int i = any(3);
        form::ComboBox* combos[] = {&f.Combo_devType(i), &f.Combo_part(i), &f.Combo_gain(i)};
        form::ComboBox& combo = *combos[any(3)];
        SCOPED_TRACE(::testing::Message() << "step " << step << " " << combo.qualifiedName());
        try {
            switch (any(6)) {
                case 0:
                    if (combo.isUsable() && combo.listCount() > 0) {
                        f.moveFocus(combo);
                        combo.userPick(any(combo.listCount()));
                    }
                    break;
                case 1:
                    if (combo.isUsable()) enter(combo);
                    break;
                case 2:
                    if (combo.isUsable()) {
                        f.moveFocus(combo);
                        combo.userKey(form::vbKeyEscape);
                    }
                    break;
                case 3:
                    if (combo.isUsable()) {
                        f.moveFocus(combo);
                        combo.userEdit(texts[static_cast<std::size_t>(any(static_cast<int>(texts.size())))]);
                    }
                    break;
                case 4:
                    typeFrequency(i, texts[static_cast<std::size_t>(any(static_cast<int>(texts.size())))],
                                  any(2));
                    break;
                default:
                    if (f.Text_Zin(i).isUsable()) f.moveFocus(f.Text_Zin(i));
                    break;
            }
        } catch (const form::RuntimeError& e) {
            // Only a refused focus move of the test's own (hidden or disabled target) may fail.
            ASSERT_EQ(e.number(), form::errInvalidProcedureCall) << e.description();
        }
        ASSERT_TRUE(flags.ComboEventsEnabled);
        for (int s = 0; s < 3; ++s) {
            ASSERT_EQ(f.Combo_devType(s).items(),
                      chain.StageDeviceTypeLists[static_cast<std::size_t>(s)].Items);
            ASSERT_EQ(f.Combo_part(s).items(), chain.StagePartLists[static_cast<std::size_t>(s)].Items);
            ASSERT_NE(f.Combo_gain(s).visible(), f.Text_Pgain(s).visible());
        }
    }
}

}  // namespace
}  // namespace vantrel::testing
