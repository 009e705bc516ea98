// Saving a stage as a custom part against copies of the sample database: the rows written in each mode,
// the dialogue for name and specification clashes, incomplete figures, new types and the stage's refresh.
#include "devicelib/customparteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "core/stagedisplay.h"
#include "fixtures.h"
#include "form/colors.h"

namespace vantrel::devicelib {
namespace {

using form::MsgBoxResult;
using testing::DeviceLibHarness;
using testing::TempFolder;

// These are default box texts for a complete, valid stage; each test changes only the fields its
// case needs.
struct Figures {
    std::string zin = "50", zout = "25", pgain = "20", oip3 = "30", op1db = "20", nf = "3", vcc = "5",
                isup = "2.5";
};

// Each test works on a fresh copy of the sample database. db is a second read-write connection the
// test uses to check what the editor wrote through the harness.
class SaveCustomPart : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = testing::copySampleDatabase(folder);
    std::unique_ptr<DeviceLibHarness> h;
    std::unique_ptr<CustomPartEditor> editor;
    // db is declared after path, so path is already set when db opens it; h and editor stay empty
    // until open is called.
    Database db = Database::open(path, OpenMode::ReadWrite);
    static constexpr int stage = 2;

    // The editor is destroyed first, while the harness whose parts, chain, form, dialogs, flags
    // and lists it was built from still exists. Then a new harness is opened in the given mode.
    void open(const std::string& mode) {
        editor.reset();
        h = std::make_unique<DeviceLibHarness>(path, mode);
        // The type and part-number lists must be loaded before chooseType can find a type in the
        // stage's list.
        h->lists.loadDeviceTypeLists();
        h->lists.loadPartNumberLists();
        editor =
            std::make_unique<CustomPartEditor>(h->parts, h->chain, h->form, h->dialogs, h->flags, h->lists);
    }
    void typeFigures(const Figures& f, double frequency = 900) {
        h->form.Text_Zin(stage).setText(f.zin);
        h->form.Text_Zout(stage).setText(f.zout);
        h->form.Text_Pgain(stage).setText(f.pgain);
        h->form.Text_OIP3(stage).setText(f.oip3);
        h->form.Text_OP1dB(stage).setText(f.op1db);
        h->form.Text_NF(stage).setText(f.nf);
        h->form.Text_Vcc(stage).setText(f.vcc);
        h->form.Text_Isup(stage).setText(f.isup);
        // The frequency goes into the stage record, not the frequency box. Later tests leave the
        // box at another value to show that the save reads the record.
        h->chain.StageDevices[stage].Frequency = frequency;
        // TempPart and a red Zin box mark an unsaved stage, so after a refresh TempPart is false
        // and Zin is back to the window background.
        h->chain.StageDevices[stage].TempPart = true;
        h->form.Text_Zin(stage).setBackColor(form::colorRed);
    }
    void chooseType(const std::string& type) {
        // A type missing from the stage's list gives -1, which selects nothing.
        h->form.Combo_devType(stage).setListIndex(
            core::findInStageList(type, h->chain.StageDeviceTypeLists[stage]));
    }
    // The name is passed by reference because a rename chosen during the dialogue is written back
    // into it.
    bool save(std::string& name, const std::string& dialogType = "Amp") {
        return editor->saveStageAsCustomPart(stage, name, dialogType);
    }
    // where is joined straight onto the query, so callers may pass a table with a WHERE clause or
    // a parenthesised subquery.
    std::int64_t count(const std::string& where) {
        return db.query("SELECT count(*) AS n FROM " + where).whole(0, "n");
    }
    ResultSet device(const std::string& name) {
        return db.query("SELECT * FROM Devices WHERE PartNumber = ? ORDER BY DeviceKey", {name});
    }
    ResultSet specs(const std::string& name) {
        return db.query("SELECT * FROM DeviceSpec WHERE DeviceID = ? ORDER BY SpecKey", {name});
    }
    // Collects the titles of every dialog recorded since the last clearRecorded, in order, so a
    // test can compare a whole dialogue at once.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& d : h->dialogs.recorded()) out.push_back(d.title);
        return out;
    }
};

TEST_F(SaveCustomPart, AReadOnlyOrClosedDatabaseRefusesBeforeAnythingIsAskedOrWritten) {
    // The file is made read-only before the harness opens it.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    const std::int64_t devices = count("Devices");
    // The lambda answers the DbError description, or "saved" when the save returned without one.
    auto refusal = [&](CustomPartEditor& e) {
        std::string name = "MY-AMP";
        try {
            e.saveStageAsCustomPart(stage, name, "Amp");
        } catch (const DbError& error) {
            return error.description();
        }
        return std::string("saved");
    };
    const std::string readOnly = refusal(*editor);
    EXPECT_NE(readOnly.find("read-only"), std::string::npos) << readOnly;
    EXPECT_NE(readOnly.find(path), std::string::npos) << readOnly;

    // A PartsDatabase that was never opened, given an editor of its own, refuses with a different
    // text.
    PartsDatabase closed(h->dialogs);
    CustomPartEditor notOpen(closed, h->chain, h->form, h->dialogs, h->flags, h->lists);
    const std::string notOpenText = refusal(notOpen);
    EXPECT_NE(notOpenText.find("not open"), std::string::npos) << notOpenText;

    EXPECT_TRUE(h->dialogs.recorded().empty());  // the command that called says it, once
    EXPECT_EQ(count("Devices"), devices);
    EXPECT_EQ(device("MY-AMP").size(), 0u);
}

TEST_F(SaveCustomPart, TransmitStageUnderANewNameWritesEntryAndSpecificationAndRefreshesTheStage) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    std::vector<std::pair<bool, bool>> flagsWhilePartComboChanged;
    // Records both flags whenever the part combo changes during the refresh, to show the change
    // runs with combo events off and the editor marked busy.
    h->form.Combo_part(stage).onChange = [&] {
        flagsWhilePartComboChanged.emplace_back(h->flags.ComboEventsEnabled, h->flags.CustomPartEditorBusy);
    };
    std::string name = "MY-AMP";
    // The stage combo already shows Amp, a real type, so the dialog's Mixer (Tx) is ignored.
    EXPECT_TRUE(save(name, "Mixer (Tx)"));  // a real type in the stage's combo wins over the dialog's
    EXPECT_TRUE(h->dialogs.recorded().empty());

    const ResultSet d = device("MY-AMP");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.text(0, "DeviceType"), "Amp");
    EXPECT_EQ(d.number(0, "Voltage"), 5);
    EXPECT_EQ(d.number(0, "Current"), 2.5);
    EXPECT_TRUE(d.flag(0, "CustomPart"));
    EXPECT_TRUE(d.flag(0, "TxMode"));  // "Amp" is offered in both modes
    EXPECT_TRUE(d.flag(0, "RxMode"));
    // The editor writes no frequency range, so FreqLow stays null.
    EXPECT_TRUE(d.value(0, "FreqLow").isNull());

    const ResultSet s = specs("MY-AMP");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.number(0, "Frequency"), 900);
    EXPECT_EQ(s.number(0, "Gain"), 20);
    EXPECT_EQ(s.number(0, "OIP3"), 30);
    EXPECT_EQ(s.number(0, "OP1dB"), 20);
    EXPECT_EQ(s.number(0, "NF"), 3);
    // The linear columns follow from the decibel ones: 10^(20/10) = 100, 10^((30-30)/10) = 1,
    // 10^((20-30)/10) = 0.1 and 10^(3/10).
    EXPECT_DOUBLE_EQ(s.number(0, "Gain_W"), 100);
    EXPECT_DOUBLE_EQ(s.number(0, "OIP3_W"), 1);
    EXPECT_DOUBLE_EQ(s.number(0, "OP1dB_W"), 0.1);
    EXPECT_DOUBLE_EQ(s.number(0, "NF_W"), std::pow(10.0, 0.3));
    EXPECT_TRUE(s.flag(0, "CustomSpec"));
    EXPECT_FALSE(s.flag(0, "isRxMode"));
    EXPECT_EQ(s.number(0, "InputZ"), 50);
    EXPECT_EQ(s.number(0, "OutputZ"), 25);

    const core::StageSpec& sp = h->chain.StageSpecs[stage];
    // Voltage gain is power gain plus 10·log10(Zout/Zin): 20 + 10·log10(25/50) ≈ 16.99. DC power
    // is Vcc times Isup in milliamperes: 5 × 2.5 / 1000 = 0.0125.
    EXPECT_DOUBLE_EQ(sp.VoltageGain, 20 + 10 * std::log10(0.5));
    EXPECT_DOUBLE_EQ(sp.DcPower, 0.0125);
    const core::StageDevice& dev = h->chain.StageDevices[stage];
    EXPECT_EQ(dev.PartNumber, "MY-AMP");
    EXPECT_EQ(dev.DeviceType, "Amp");
    EXPECT_FALSE(dev.TempPart);
    EXPECT_EQ(h->form.Text_Zin(stage).backColor(), form::vbWindowBackground);
    EXPECT_EQ(h->form.Combo_devType(stage).text(), "Amp");
    EXPECT_EQ(h->form.Combo_part(stage).text(), "MY-AMP");
    // Exactly one change event fired, with events off and the editor busy, and both flags are
    // restored afterwards.
    EXPECT_EQ(flagsWhilePartComboChanged, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(h->flags.ComboEventsEnabled);
    EXPECT_FALSE(h->flags.CustomPartEditorBusy);
}

TEST_F(SaveCustomPart, ModesAndMixerSides) {
    // The mode flags follow the type: Mixer (Tx) is transmit only, Mixer (Rx) is receive only and
    // Amp is both, and isRxMode marks only the receive mixer.
    struct Case {
        const char* mode;
        const char* dialogType;
        double oip3, op1db;  // stored, output-referred
        bool txMode, rxMode, isRxMode;
    };
    // Boxes: gain -7, IP3 10 and P1dB 0; in receive mode the boxes hold input-referred values.
    const Case cases[] = {
        {"Tx", "Mixer (Tx)", 10, 0, true, false, false},
        {"Rx", "Mixer (Rx)", 3, -8, false, true, true},
        {"Rx", "Amp", 3, -8, true, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.dialogType);
        // No type is chosen in the stage combo for the first two cases, and the dialog's type is
        // the one stored.
        open(c.mode);
        // In receive mode the stored OIP3 is the input IP3 plus the gain, 10 + (-7) = 3, and the
        // stored OP1dB is the input P1dB plus the gain minus 1, 0 + (-7) - 1 = -8. In transmit
        // mode the figures are stored as typed.
        typeFigures({"50", "50", "-7", "10", "0", "7", "5", "30"});
        if (n == 2) h->form.Combo_devType(stage).setListIndex(1);  // "Temp Part" shows no type of its own
        std::string name = "MIX-" + std::to_string(++n);
        ASSERT_TRUE(save(name, c.dialogType));
        const ResultSet d = device(name);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d.text(0, "DeviceType"), c.dialogType);
        EXPECT_EQ(d.flag(0, "TxMode"), c.txMode);
        EXPECT_EQ(d.flag(0, "RxMode"), c.rxMode);
        const ResultSet s = specs(name);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s.number(0, "OIP3"), c.oip3);
        EXPECT_EQ(s.number(0, "OP1dB"), c.op1db);
        EXPECT_EQ(s.flag(0, "isRxMode"), c.isRxMode);
        EXPECT_EQ(h->chain.StageDevices[stage].DeviceType, c.dialogType);
        EXPECT_EQ(h->form.Combo_devType(stage).text(), c.dialogType);
    }
}

TEST_F(SaveCustomPart, NewTypeIsAddedForTheCurrentModeAfterItsDescription) {
    open("Tx");
    typeFigures({});
    // A type not in the list brings up a description prompt, answered here, before anything is
    // written.
    h->dialogs.answerText("my widgets");
    std::string name = "W-1";
    ASSERT_TRUE(save(name, "Widget"));
    ASSERT_EQ(h->dialogs.recorded().size(), 1u);
    EXPECT_EQ(h->dialogs.recorded()[0].text, "Enter a brief description of this part type:");
    EXPECT_EQ(h->dialogs.recorded()[0].title, "Type Description");
    const ResultSet t = db.query("SELECT * FROM DeviceTypes WHERE DeviceType = 'Widget'");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t.text(0, "TypeDescription"), "my widgets");
    // In this sample database the new type gets order 2; it is marked custom and offered only in
    // the current mode, transmit.
    EXPECT_EQ(t.whole(0, "DevTypeOrder"), 2);
    EXPECT_TRUE(t.flag(0, "IsCustom"));
    EXPECT_TRUE(t.flag(0, "TxMode"));
    EXPECT_FALSE(t.flag(0, "RxMode"));
    const ResultSet d = device("W-1");
    EXPECT_TRUE(d.flag(0, "TxMode"));
    EXPECT_FALSE(d.flag(0, "RxMode"));
    // Every stage's type list and combo get the new type at the end, not only the stage being
    // saved.
    for (int i = 0; i < h->chain.MaxStages; ++i) {
        EXPECT_EQ(h->chain.StageDeviceTypeLists[i].Items.back(), "Widget");
        EXPECT_EQ(h->form.Combo_devType(i).items().back(), "Widget");
    }
    EXPECT_EQ(h->form.Combo_devType(stage).text(), "Widget");

    // Cancelling the description ends the save before anything is written.
    h->dialogs.clearRecorded();
    h->dialogs.answerText(std::nullopt);
    h->form.Combo_devType(stage).setListIndex(1);  // "Temp Part": the dialog's type counts
    name = "W-2";
    // A cancelled description makes the save report false, and neither the type nor the device
    // exists afterwards.
    EXPECT_FALSE(save(name, "Gadget"));
    EXPECT_EQ(count("DeviceTypes WHERE DeviceType = 'Gadget'"), 0);
    EXPECT_EQ(count("Devices WHERE PartNumber = 'W-2'"), 0);
}

TEST_F(SaveCustomPart, IncompleteFiguresWriteNothing) {
    struct Case {
        const char* name;
        Figures figures;
        bool saved;
    };
    // Each Figures differs from the defaults in a single field.
    Figures emptyNf, zeroZin, badIp3, zeroZout, hugeGain;
    emptyNf.nf = "";
    zeroZin.zin = "0";
    badIp3.oip3 = "abc";
    zeroZout.zout = "0";
    // 4000 dB as a linear ratio is 10^400, beyond double range, so the figures count as invalid.
    hugeGain.pgain = "4000";
    const Case cases[] = {
        {"empty noise figure", emptyNf, false}, {"input impedance 0", zeroZin, false},
        {"IP3 not a number", badIp3, false},    {"gain whose linear value overflows", hugeGain, false},
        {"output impedance 0", zeroZout, true},
    };
    open("Tx");
    chooseType("Amp");
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h->dialogs.clearRecorded();
        typeFigures(c.figures);
        std::string name = "INC-" + std::to_string(++n);
        EXPECT_EQ(save(name), c.saved);
        EXPECT_EQ(count("Devices WHERE PartNumber = '" + name + "'"), c.saved ? 1 : 0);
        EXPECT_EQ(count("DeviceSpec WHERE DeviceID = '" + name + "'"), c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_TRUE(h->dialogs.recorded().empty());
            // An output impedance of 0 still saves, and the voltage gain then equals the power
            // gain, so the impedance term is left out.
            EXPECT_EQ(h->chain.StageSpecs[stage].VoltageGain, h->chain.StageSpecs[stage].PowerGain);
        } else {
            ASSERT_EQ(h->dialogs.recorded().size(), 1u);
            EXPECT_EQ(h->dialogs.recorded()[0].title, "Incomplete Information");
            EXPECT_EQ(h->dialogs.recorded()[0].text,
                      "Incomplete Infomation. Please ensure that all fields for this part are filled with "
                      "valid data.");
            // A refused save skips the refresh, so the stage still shows as unsaved.
            EXPECT_TRUE(h->chain.StageDevices[stage].TempPart) << "no refresh";
        }
    }
}

TEST_F(SaveCustomPart, StandardPartNameIsRenamedOnYesAndEndsTheSaveOtherwise) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    // No and Cancel to the name question both end the save with false, write no custom row and
    // leave the stage unsaved.
    for (MsgBoxResult no : {MsgBoxResult::No, MsgBoxResult::Cancel}) {
        h->dialogs.clearRecorded();
        h->dialogs.answer(no);
        std::string name = "DEMO-LNA-01";
        EXPECT_FALSE(save(name));
        ASSERT_EQ(h->dialogs.recorded().size(), 1u);
        EXPECT_EQ(h->dialogs.recorded()[0].title, "Part Name Conflict");
        EXPECT_EQ(h->dialogs.recorded()[0].text,
                  "\"DEMO-LNA-01\" is already in use as a standard TSL part number. Would you like to save "
                  "this part "
                  "with a different name?");
        EXPECT_EQ(h->dialogs.recorded()[0].buttons, form::MsgBoxButtons::YesNoCancel);
        EXPECT_EQ(count("Devices WHERE CustomPart = 1"), 0);
        EXPECT_TRUE(h->chain.StageDevices[stage].TempPart);
    }
    // Yes offers "C" and the name; the caller's name follows the answer.
    h->dialogs.clearRecorded();
    // Yes brings a second dialog asking for the new name, answered by the scripted text.
    h->dialogs.answer(MsgBoxResult::Yes);
    h->dialogs.answerText("CDEMO-LNA-01");
    std::string name = "DEMO-LNA-01";
    EXPECT_TRUE(save(name));
    EXPECT_EQ(name, "CDEMO-LNA-01");
    EXPECT_EQ(h->dialogs.recorded()[1].text, "Please enter a new part name:");
    EXPECT_EQ(h->dialogs.recorded()[1].title, "New Part Name");
    EXPECT_EQ(device("CDEMO-LNA-01").size(), 1u);
    EXPECT_EQ(specs("CDEMO-LNA-01").size(), 1u);
    EXPECT_EQ(h->chain.StageDevices[stage].PartNumber, "CDEMO-LNA-01");
    // A cancelled or empty new name writes nothing.
    for (std::optional<std::string> answer :
         {std::optional<std::string>{}, std::optional<std::string>{"  "}}) {
        h->dialogs.answer(MsgBoxResult::Yes);
        h->dialogs.answerText(answer);
        name = "DEMO-LNA-01";
        EXPECT_FALSE(save(name));
        EXPECT_EQ(count("Devices WHERE CustomPart = 1"), 1);
    }
}

TEST_F(SaveCustomPart, StoredCustomPartAndSpecificationDialogue) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    std::string name = "CP-1";
    // This first save of CP-1 meets no clash and shows no dialog.
    ASSERT_TRUE(save(name));

    // Same type, voltage and current: no question about the entry; the specification at the same frequency
    // is offered for replacement in the plain wording.
    Figures louder;
    louder.oip3 = "35";
    typeFigures(louder);
    h->dialogs.answer(MsgBoxResult::Yes);
    // The same type, voltage and current match the stored entry, so only the specification at 900
    // is asked about, and Yes replaces its OIP3.
    ASSERT_TRUE(save(name));
    ASSERT_EQ(titles(), (std::vector<std::string>{"Overwrite Specification Data Set"}));
    EXPECT_EQ(h->dialogs.recorded()[0].text,
              "A specification already exists for part number CP-1 at a frequency of 900. Do you want to "
              "replace it?");
    ASSERT_EQ(specs(name).size(), 1u);
    EXPECT_EQ(specs(name).number(0, "OIP3"), 35);

    // A different supply current: replace the entry? No, and not under another name either: the stored
    // entry stays; the specification then goes to 1.01 times the frequency.
    Figures moreCurrent;
    moreCurrent.isup = "3";
    typeFigures(moreCurrent);
    h->dialogs.clearRecorded();
    // The answers in order: keep the stored entry, no other name, keep the stored specification,
    // save at another frequency. The frequency dialog is then cancelled, and the save still
    // reports true.
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::Yes);
    h->dialogs.answerText(std::nullopt);
    ASSERT_TRUE(save(name));
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Overwrite Part Entry", "Save as Different Name",
                                        "Overwrite Specification Data Set", "Save at Different Frequency",
                                        "New Specification Frequency"}));
    EXPECT_EQ(h->dialogs.recorded()[0].text,
              "The part number CP-1 already exists as a custom part. Do you want to replace it?");
    EXPECT_EQ(h->dialogs.recorded()[3].text,
              "Do you want to save this specification set to be for a different frequency? Any change would "
              "provide sufficeient distinction for this set.");
    EXPECT_EQ(h->dialogs.recorded()[4].text, "What frequency do you want to save this specification  at?");
    EXPECT_EQ(device(name).number(0, "Current"), 2.5);
    EXPECT_EQ(specs(name).size(), 1u) << "a cancelled frequency adds nothing";

    h->dialogs.clearRecorded();
    // The box is set to 900 to show that choosing 909 moves the stage record's frequency but not
    // the box.
    h->form.Text_freq(stage).setText("900");
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::Yes);
    h->dialogs.answerText("909");
    ASSERT_TRUE(save(name));
    const ResultSet s = specs(name);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.number(1, "Frequency"), 909);
    EXPECT_EQ(h->chain.StageDevices[stage].Frequency, 909);
    EXPECT_EQ(h->form.Text_freq(stage).text(), "900");
    EXPECT_EQ(h->dialogs.recorded()[4].text, "What frequency do you want to save this specification  at?");

    // Replacing the entry writes over the stored row.
    h->dialogs.clearRecorded();
    // The record goes back to 900 so the specification clashes again. Yes then replaces the entry
    // with a current of 3, and Cancel on the specification leaves both rows.
    h->chain.StageDevices[stage].Frequency = 900;
    h->dialogs.answer(MsgBoxResult::Yes);
    h->dialogs.answer(MsgBoxResult::Cancel);
    ASSERT_TRUE(save(name));
    ASSERT_EQ(device(name).size(), 1u);
    EXPECT_EQ(device(name).number(0, "Current"), 3);
    EXPECT_EQ(specs(name).size(), 2u);

    // Another name for a clashing entry: a new entry and a new specification under it.
    Figures otherVoltage;
    otherVoltage.vcc = "3.3";
    typeFigures(otherVoltage);
    h->dialogs.clearRecorded();
    // No to replacing the entry and Yes to another name: the third dialog asks for the name, and
    // CP-1-C gets an entry and a specification of its own.
    h->dialogs.answer(MsgBoxResult::No);
    h->dialogs.answer(MsgBoxResult::Yes);
    h->dialogs.answerText("CP-1-C");
    ASSERT_TRUE(save(name));
    EXPECT_EQ(name, "CP-1-C");
    EXPECT_EQ(h->dialogs.recorded()[2].text, "What name do you want to save this part as?");
    EXPECT_EQ(device("CP-1-C").number(0, "Voltage"), 3.3);
    EXPECT_EQ(specs("CP-1-C").size(), 1u);
    EXPECT_EQ(h->chain.StageDevices[stage].PartNumber, "CP-1-C");
}

TEST_F(SaveCustomPart, GainSettingPartsClashOnlyAtTheSameSetting) {
    open("Tx");
    // DGA/DSA parts keep one specification row per gain setting at a frequency, told apart by the
    // stage's power gain.
    chooseType("DGA/DSA");
    // The stored gain of a setting is the stage's power gain, which then equals the chosen setting.
    Figures setting;
    setting.pgain = "-2";
    typeFigures(setting);
    // SelectedGain matches the typed gain, as it does when a setting is chosen.
    h->chain.StageDevices[stage].SelectedGain = -2;
    std::string name = "DSA-1";
    ASSERT_TRUE(save(name));
    setting.pgain = "-4";
    typeFigures(setting);
    h->chain.StageDevices[stage].SelectedGain = -4;
    // -4 at 900 is a new setting, so it is saved with no question as a second row.
    ASSERT_TRUE(save(name));
    EXPECT_TRUE(h->dialogs.recorded().empty());
    EXPECT_EQ(specs(name).size(), 2u);
    setting.pgain = "-2";
    typeFigures(setting);
    h->chain.StageDevices[stage].SelectedGain = -2;
    h->dialogs.answer(MsgBoxResult::Cancel);
    // Cancel at the clash keeps both rows, while the save still reports true.
    ASSERT_TRUE(save(name));
    ASSERT_EQ(h->dialogs.recorded().size(), 1u);
    EXPECT_EQ(
        h->dialogs.recorded()[0].text,
        "A specification already exists for part number DSA-1 at a frequency of 900, with a gain of -2. Do "
        "you want to replace it?");
    EXPECT_EQ(specs(name).size(), 2u);
}

// Each name, first or typed, goes through the same checks: first against standard parts, then
// against stored custom entries.
TEST_F(SaveCustomPart, EveryNameGivenIsCheckedUntilItIsFreeOrTheUserCancels) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    const auto standardRows = count("Devices WHERE CustomPart = 0");
    using R = MsgBoxResult;

    // A standard name, renamed to another standard name: the question comes again for the new name.
    h->dialogs.answer(R::Yes);
    // The first rename goes to DEMO-PA-01, itself standard, so the name question comes back; the
    // second goes to FREE-1, which is free.
    h->dialogs.answerText("DEMO-PA-01");
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("FREE-1");
    std::string name = "DEMO-LNA-01";
    ASSERT_TRUE(save(name));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Part Name Conflict", "New Part Name", "Part Name Conflict",
                                                  "New Part Name"}));
    EXPECT_EQ(h->dialogs.recorded()[2].text,
              "\"DEMO-PA-01\" is already in use as a standard TSL part number. Would you like to save this part "
              "with a different name?");
    EXPECT_EQ(h->dialogs.recorded()[3].text, "Please enter a new part name:");
    EXPECT_EQ(name, "FREE-1");
    EXPECT_EQ(device("FREE-1").size(), 1u);
    // The standard DEMO-PA-01 row is still the only row with that name.
    EXPECT_EQ(count("Devices WHERE PartNumber = 'DEMO-PA-01'"), 1);

    // The same standard name typed again and again is asked about each time, until the user gives up.
    h->dialogs.clearRecorded();
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("DEMO-LNA-01");
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("DEMO-LNA-01");
    // Cancel on the third name question ends the save with false.
    h->dialogs.answer(R::Cancel);
    name = "DEMO-LNA-01";
    EXPECT_FALSE(save(name));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Part Name Conflict", "New Part Name", "Part Name Conflict",
                                                  "New Part Name", "Part Name Conflict"}));

    // A new name that belongs to a custom part of other figures: that entry is asked about too.
    Figures moreCurrent;
    // FREE-1 was stored with a current of 2.5, so a current of 7 makes its entry differ, and the
    // entry question follows the rename.
    moreCurrent.isup = "7";
    typeFigures(moreCurrent);
    h->dialogs.clearRecorded();
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("FREE-1");
    h->dialogs.answer(R::Cancel);
    name = "DEMO-LNA-01";
    // Cancel at that question still reports true, and FREE-1 keeps its stored current of 2.5.
    EXPECT_TRUE(save(name));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Part Name Conflict", "New Part Name", "Overwrite Part Entry"}));
    EXPECT_EQ(device("FREE-1").number(0, "Current"), 2.5);

    // "Save as Different Name" to a standard part's number: refused by the same question; to another custom
    // part of other figures: its entry is asked about, and Yes replaces that one.
    typeFigures({});
    // OTHER-1 is stored with the default figures, so it too differs from moreCurrent.
    name = "OTHER-1";
    ASSERT_TRUE(save(name));
    typeFigures(moreCurrent);
    h->dialogs.clearRecorded();
    h->dialogs.answer(R::No);  // FREE-1: do not replace
    h->dialogs.answer(R::Yes);  // another name
    h->dialogs.answerText("DEMO-LNA-01");
    h->dialogs.answer(R::Yes);  // that is a standard part: another name again
    h->dialogs.answerText("OTHER-1");
    h->dialogs.answer(R::Yes);  // OTHER-1 differs: replace it
    h->dialogs.answer(R::Yes);  // and its specification at 900 MHz
    // Starting from FREE-1, which clashes, the scripted answers lead through a standard name to
    // OTHER-1, whose entry and specification are both replaced.
    name = "FREE-1";
    ASSERT_TRUE(save(name));
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Overwrite Part Entry", "Save as Different Name", "New Part Name",
                                        "Part Name Conflict", "New Part Name", "Overwrite Part Entry",
                                        "Overwrite Specification Data Set"}));
    EXPECT_EQ(h->dialogs.recorded()[5].text,
              "The part number OTHER-1 already exists as a custom part. Do you want to replace it?");
    EXPECT_EQ(name, "OTHER-1");
    EXPECT_EQ(device("OTHER-1").size(), 1u);
    EXPECT_EQ(device("OTHER-1").number(0, "Current"), 7);
    EXPECT_EQ(device("FREE-1").number(0, "Current"), 2.5);
    // The standard rows are untouched after all the renames.
    EXPECT_EQ(count("Devices WHERE CustomPart = 0"), standardRows);
    EXPECT_EQ(count("Devices WHERE CustomPart = 1 AND PartNumber IN (SELECT PartNumber FROM Devices WHERE "
                    "CustomPart = 0)"),
              0)
        << "no custom part took a standard part's number";
}

TEST_F(SaveCustomPart, EveryFrequencyGivenIsCheckedSoNoFrequencyAndSettingHasTwoRows) {
    open("Tx");
    chooseType("Amp");
    using R = MsgBoxResult;
    std::string name = "CF-1";
    // CF-1 gets two specifications, at 900 and at 909.
    typeFigures({}, 900);
    ASSERT_TRUE(save(name));
    typeFigures({}, 909);
    ASSERT_TRUE(save(name));

    // At 900 again: not replaced, saved at another frequency, which the part has too: asked again there.
    typeFigures({}, 900);
    h->dialogs.clearRecorded();
    // The answers keep the 900 row and move to 909, find 909 taken as well, keep that too, and
    // move to 950, which is free.
    h->dialogs.answer(R::No);
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("909");
    h->dialogs.answer(R::No);
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("950");
    ASSERT_TRUE(save(name));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Overwrite Specification Data Set", "Save at Different Frequency",
                                                  "New Specification Frequency", "Overwrite Specification Data Set",
                                                  "Save at Different Frequency", "New Specification Frequency"}));
    EXPECT_EQ(h->dialogs.recorded()[3].text,
              "A specification already exists for part number CF-1 at a frequency of 909. Do you want to replace "
              "it?");
    // The stage record takes the frequency finally used.
    EXPECT_EQ(h->chain.StageDevices[stage].Frequency, 950);

    // Yes at the second frequency replaces that frequency's row.
    Figures louder;
    louder.oip3 = "41";
    typeFigures(louder, 900);
    h->dialogs.clearRecorded();
    h->dialogs.answer(R::No);
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("950");
    // This time Yes at the second clash, at 950, overwrites that row's OIP3 with 41.
    h->dialogs.answer(R::Yes);
    ASSERT_TRUE(save(name));
    EXPECT_EQ(db.query("SELECT OIP3 FROM DeviceSpec WHERE DeviceID = 'CF-1' AND Frequency = 950").number(0, "OIP3"),
              41);
    // Cancel at the second question writes nothing.
    typeFigures(louder, 900);
    h->dialogs.answer(R::No);
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("909");
    h->dialogs.answer(R::Cancel);
    ASSERT_TRUE(save(name));
    // Three rows remain, one each at 900, 909 and 950, and no frequency has two.
    EXPECT_EQ(count("DeviceSpec WHERE DeviceID = 'CF-1'"), 3);
    EXPECT_EQ(count("(SELECT Frequency FROM DeviceSpec WHERE DeviceID = 'CF-1' GROUP BY Frequency HAVING "
                    "count(*) > 1)"),
              0);
}

TEST_F(SaveCustomPart, AGainSettingStageTypedOverComparesItsPowerGain) {
    open("Tx");
    chooseType("DGA/DSA");
    using R = MsgBoxResult;
    std::string name = "DSA-T";
    Figures setting;
    setting.pgain = "-2";
    typeFigures(setting);
    // The first save is made with a chosen setting of -2.
    h->chain.StageDevices[stage].GainChosen = true;
    h->chain.StageDevices[stage].SelectedGain = -2;
    ASSERT_TRUE(save(name));

    // A typed stage has no setting chosen: its gain is the row's setting.
    typeFigures(setting);
    // The stage is typed over, with no setting chosen and SelectedGain 0. Its power gain of -2 is
    // still compared and clashes with the stored row.
    h->chain.StageDevices[stage].GainChosen = false;
    h->chain.StageDevices[stage].SelectedGain = 0;
    h->dialogs.clearRecorded();
    h->dialogs.answer(R::No);
    h->dialogs.answer(R::Yes);
    h->dialogs.answerText("900");  // the same frequency again: asked again
    // Cancel at the repeated question writes nothing, so one row remains.
    h->dialogs.answer(R::Cancel);
    ASSERT_TRUE(save(name));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Overwrite Specification Data Set", "Save at Different Frequency",
                                                  "New Specification Frequency", "Overwrite Specification Data Set"}));
    EXPECT_EQ(h->dialogs.recorded()[0].text,
              "A specification already exists for part number DSA-T at a frequency of 900, with a gain of -2. Do "
              "you want to replace it?");
    EXPECT_EQ(specs(name).size(), 1u);

    // Another gain at the same frequency is another setting: a row of its own, without a question.
    setting.pgain = "-6";
    typeFigures(setting);
    h->dialogs.clearRecorded();
    // Gain -6 at 900 is no clash, so it is saved without a dialog as a second row.
    ASSERT_TRUE(save(name));
    EXPECT_TRUE(h->dialogs.recorded().empty());
    EXPECT_EQ(specs(name).size(), 2u);
    EXPECT_EQ(count("(SELECT Frequency, Gain FROM DeviceSpec WHERE DeviceID = 'DSA-T' GROUP BY Frequency, Gain "
                    "HAVING count(*) > 1)"),
              0);
}

TEST_F(SaveCustomPart, RejectedWriteRollsBackEntryAndSpecificationAndIsShown) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    // The trigger makes every DeviceSpec insert fail after the Devices row has been written, so
    // the save must undo that row as well.
    db.executeScript(
        "CREATE TRIGGER refuse BEFORE INSERT ON DeviceSpec BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::string name = "RB-1";
    // The save still reports true. The failure shows in one exclamation message carrying the
    // database's text, and in lastSaveFailed.
    EXPECT_TRUE(save(name));
    EXPECT_EQ(device(name).size(), 0u);
    EXPECT_EQ(specs(name).size(), 0u);
    ASSERT_EQ(h->dialogs.recorded().size(), 1u);
    EXPECT_NE(h->dialogs.recorded()[0].text.find("refused"), std::string::npos);
    EXPECT_EQ(h->dialogs.recorded()[0].icon, form::MsgBoxIcon::Exclamation);
    // The stage is refreshed but does not take the failed part's number.
    EXPECT_NE(h->chain.StageDevices[stage].PartNumber, "RB-1");
    EXPECT_FALSE(h->chain.StageDevices[stage].TempPart) << "the stage is refreshed all the same";
    // The caller is told, so that it does not export a database the save did not change.
    EXPECT_TRUE(editor->lastSaveFailed());
    db.executeScript("DROP TRIGGER refuse");
    typeFigures({});
    // With the trigger gone the same name saves, and lastSaveFailed is cleared.
    EXPECT_TRUE(save(name));
    EXPECT_FALSE(editor->lastSaveFailed());
    EXPECT_EQ(specs(name).size(), 1u);
}

// Another library moved over the open database (true: the file removed) while the program runs: the save is
// refused before anything is asked, with one message for the caller to show, and written nowhere.
class SaveIntoAMovedDatabase : public SaveCustomPart, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveIntoAMovedDatabase, IsRefusedBeforeAnythingIsAskedOrWritten) {
    open("Tx");
    chooseType("Amp");
    typeFigures({});
    std::string name = "MY-AMP";
    // A first save shows the database works before the file is moved.
    ASSERT_TRUE(save(name));
    ASSERT_FALSE(editor->lastSaveFailed());
    // The fixture helper removes the file when the parameter is true and otherwise puts another
    // database in its place.
    testing::removeOrReplaceDatabaseFile(folder, path, GetParam());
    h->dialogs.clearRecorded();
    typeFigures({});
    name = "MY-AMP-2";
    std::string refusal = "saved";
    try {
        save(name);
    } catch (const DbError& e) {
        refusal = e.description();
    }
    // The refusal is thrown with exactly the text partsDatabaseReplacedMessage gives for the path,
    // and no dialog is shown.
    EXPECT_EQ(refusal, partsDatabaseReplacedMessage(path));
    EXPECT_TRUE(editor->lastSaveFailed());
    EXPECT_TRUE(h->dialogs.recorded().empty());
    EXPECT_EQ(device("MY-AMP-2").size(), 0u);  // the database the program has open
    // When the file was replaced, the new file at the path is opened read-only to show that no
    // MY-AMP row landed there.
    if (!GetParam()) {
        EXPECT_TRUE(Database::open(path, OpenMode::ReadOnly)
                        .query("SELECT DeviceKey FROM Devices WHERE PartNumber LIKE 'MY-AMP%'")
                        .empty());
    }
}

// The lambda names each instance Removed or Replaced after its parameter.
INSTANTIATE_TEST_SUITE_P(ReplacedOrRemoved, SaveIntoAMovedDatabase, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Removed" : "Replaced"); });

}  // namespace
}  // namespace vantrel::devicelib
