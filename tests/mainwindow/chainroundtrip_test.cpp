// Random chains built in the started program as a user builds them (typed stages and database parts,
// gain-controlled parts at their settings, parts with negative supplies, the largest and most negative
// values the boxes take, transmit and receive mode) read back exactly: through Save As then Open, through a
// switch to the other mode and back, and through Clear All then Undo Clear All, every box, combo and label
// reads as before, and no message is shown.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/numbertext.h"
#include "devicelib/database.h"
#include "mainwindow/program.h"
#include "mainwindow/onefolder.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// A database part, the frequencies inside its stored range (no range message) and whether its gain is set
// from the gain combo.
struct Part {
    const char* type;
    const char* number;
    std::vector<const char*> frequencies;
    bool gainSetting;
};

const Part Parts[] = {
    {"Amp", "DEMO-AMP-02", {"100", "150", "200", "300", "400", "250.5"}, false},  // -5 V in the test's copy
    {"Amp", "DEMO-AMP-01", {"0", "100", "499.9", "320"}, false},                  // -80 mA in the copy
    {"Amp", "DEMO-DRV-01", {"800", "1600", "2400", "1200.5"}, false},             // both negative
    // A gain setting is stored at one frequency: looked up elsewhere, the range message would come.
    {"VGA/VVA", "DEMO-VGA-01", {"100", "1000"}, true},
    {"DGA/DSA", "DEMO-DSA-01", {"500", "2000"}, true},
};

// Everything a user reads on the main form: the text of every box and combo and the caption of every label.
using Snapshot = std::map<std::string, std::string>;

class ChainRoundTrip : public ::testing::Test {
protected:
    ChainRoundTrip() {
        const fs::path db = folder / "Vantrel_Database.db";
        // Negative supplies are ordinary (a -5 V bias supply, a current drawn from it).
        devicelib::Database parts = devicelib::Database::open(db.string(), devicelib::OpenMode::ReadWrite);
        parts.execute("UPDATE Devices SET Voltage = -5 WHERE PartNumber = 'DEMO-AMP-02'");
        parts.execute("UPDATE Devices SET Current = -80 WHERE PartNumber = 'DEMO-AMP-01'");
        parts.execute("UPDATE Devices SET Voltage = -12, Current = -35 WHERE PartNumber = 'DEMO-DRV-01'");
    }
    void start() {
        program.reset();
        for (const char* scratch : {"temp.sgc", "tx_auto.sgc", "rx_auto.sgc"}) {
            std::error_code ec;
            fs::permissions(folder / scratch, fs::perms::owner_all, fs::perm_options::add, ec);
            fs::remove(folder / scratch, ec);
        }
        ProgramEnvironment env;
        env.programFolder = root;
        env.folderSource = std::make_shared<OneFolder>(root);
        program = std::make_unique<Program>(dialogs, desktop.desktop(), env);
        program->start();
        dialogs.clearRecorded();
    }

    form::MainForm& f() { return program->mainForm(); }
    core::ChainState& chain() { return program->chain(); }

    // Types a text into a box and presses Enter.
    void enter(form::TextBox& box, const std::string& text) {
        focus(box);
        box.selectAll();
        if (text.empty()) box.userKey(form::vbKeyBack);
        box.userType(text);
        box.userKey(form::vbKeyReturn);
    }
    // Picks an item of a combo and presses Enter.
    void pick(form::ComboBox& combo, const std::string& item) {
        int index = -1;
        for (int k = 0; k < combo.listCount(); ++k)
            if (combo.list(k) == item) index = k;
        ASSERT_GE(index, 0) << combo.qualifiedName() << " has no " << item;
        focus(combo);
        combo.userPick(index);
        combo.userKey(form::vbKeyReturn);
    }
    void click(form::MenuItem& item) { item.userClick(); }
    // A control that cannot take the focus (one scrolled out of view) is named in the failure.
    void focus(form::Control& c) {
        try {
            f().moveFocus(c);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.qualifiedName() << " cannot take the focus: " << e.what();
            throw;
        }
    }

    // Brings a stage's column into view, as the user scrolls to it.
    void scrollTo(int stage) {
        if (!f().Label_stage(stage).visible())
            f().HScroll_stages.userScroll(std::min(stage, f().HScroll_stages.max()));
    }

    // The form with the stage panel scrolled to its first and to its last columns.
    Snapshot snapshot() {
        Snapshot s;
        f().HScroll_stages.userScroll(0);
        addShown(s, "");
        if (f().HScroll_stages.max() > 0) {
            f().HScroll_stages.userScroll(f().HScroll_stages.max());
            addShown(s, "scrolled: ");
            f().HScroll_stages.userScroll(0);
        }
        return s;
    }
    void addShown(Snapshot& s, const std::string& prefix) {
        for (form::Control* c : f().controls()) {
            const std::string name = prefix + c->qualifiedName();
            switch (c->kind()) {
                case form::ControlKind::TextBox:
                    s[name] = static_cast<form::TextBox*>(c)->text();
                    break;
                case form::ControlKind::ComboBox: {
                    auto* combo = static_cast<form::ComboBox*>(c);
                    s[name] = combo->text() + (combo->visible() ? "" : " (hidden)");
                    break;
                }
                case form::ControlKind::Label:
                    s[name] = static_cast<form::Label*>(c)->caption();
                    break;
                default:
                    break;
            }
        }
    }

    // Where two snapshots differ, one line per control.
    static std::string differences(const Snapshot& before, const Snapshot& after) {
        std::string out;
        int count = 0;
        for (const auto& [name, text] : before) {
            const auto it = after.find(name);
            const std::string now = it == after.end() ? "(missing)" : it->second;
            if (now != text && ++count <= 12) out += name + ": \"" + text + "\" became \"" + now + "\"\n";
        }
        if (count > 12) out += "and " + std::to_string(count - 12) + " more\n";
        return out;
    }

    SampleDataFolder data{"vantrel-roundtrip"};  // first made, last gone: after the program
    const std::string& root = data.root;
    const fs::path& folder = data.folder;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    std::unique_ptr<Program> program;
};

// A value as the boxes show it (one decimal at most, or the general format of a large magnitude), so that
// the box a user typed reads the same after a read.
struct Values {
    std::mt19937& rng;
    bool chance(int percent) { return static_cast<int>(rng() % 100) < percent; }
    std::string tenths(int lo, int hi) {  // lo/10 .. hi/10
        const int k = lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
        return core::formatGeneral(k / 10.0, '.');
    }
    template <std::size_t N>
    std::string oneOf(const char* const (&items)[N]) {
        return items[rng() % N];
    }
};

TEST_F(ChainRoundTrip, RandomChainsReadBackExactlyThroughSaveOpenModeSwitchAndUndoClearAll) {
    const unsigned seed = 20261217;
    const int chains = 12;
    std::mt19937 rng(seed);
    Values v{rng};
    for (int run = 0; run < chains; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", chain " + std::to_string(run));
        start();
        const bool rx = run % 2 == 1;
        if (rx) click(f().mode_rx);
        const int stages = run == 0 ? 20 : 1 + static_cast<int>(rng() % 20);
        enter(f().Text_num_stage, core::formatWhole(stages));
        enter(f().Text_Pin, v.chance(10) ? v.oneOf({"-1000", "100"}) : v.tenths(-1200, 200));
        enter(f().Text_Analysis_Bandwidth, v.tenths(1, 1000));
        enter(f().Text_Peak_to_Average_Ratio, v.tenths(0, 150));
        enter(f().Text_RMS_Backoff_Warning, v.tenths(0, 100));
        enter(f().Text_Peak_Backoff_Warning, v.tenths(0, 60));
        if (rx) enter(f().Text_Min_SN_For_Demodulation, v.tenths(0, 300));

        for (int i = 0; i < stages; ++i) {
            scrollTo(i);
            if (v.chance(10)) {
                // A stage left half built: only its frequency typed, or only its device type picked (not a
                // gain-controlled one: whether its empty gain list stays in front depends on how the pick was
                // left, Enter or a click elsewhere, which no file records).
                const Part& part = Parts[rng() % std::size(Parts)];
                if (v.chance(50) || part.gainSetting)
                    enter(f().Text_freq(i), v.tenths(1, 60000));
                else
                    pick(f().Combo_devType(i), part.type);
                continue;
            }
            if (v.chance(45)) {
                // A database part at a frequency inside its stored range.
                const Part& part = Parts[rng() % std::size(Parts)];
                const std::string frequency = part.frequencies[rng() % part.frequencies.size()];
                pick(f().Combo_devType(i), part.type);
                enter(f().Text_freq(i), frequency);
                pick(f().Combo_part(i), part.number);
                if (part.gainSetting) {
                    form::ComboBox& gain = f().Combo_gain(i);
                    ASSERT_GT(gain.listCount(), 1) << "stage " << i;
                    pick(gain, gain.list(1 + static_cast<int>(rng() %
                                                              static_cast<unsigned>(gain.listCount() - 1))));
                }
                continue;
            }
            // A typed stage, its boxes left to right; now and then the largest or most negative value a box
            // takes. In receive mode the intercept and compression points are typed input-referred.
            enter(f().Text_freq(i), v.chance(5) ? "1E+15" : v.tenths(1, 60000));
            std::string gain = v.tenths(-600, 600);
            if (v.chance(15))
                gain = rx ? v.oneOf({"3000", "-3000", "-1E+15"}) : v.oneOf({"3080", "-3080", "-1E+15"});
            enter(f().Text_Pgain(i), gain);
            if (rx && gain == "-1E+15") {
                // Whole numbers: near 1E+15 a double holds eighths, and a typed tenth is not kept as typed
                // (a fault of the receive-mode entry, not of the file).
                enter(f().Text_OIP3(i), core::formatWhole(static_cast<int>(rng() % 60) - 20));
                enter(f().Text_OP1dB(i), v.oneOf({"-8", "-20", "0", "17"}));
            } else {
                const bool extreme = !rx && v.chance(10);
                enter(f().Text_OIP3(i), extreme ? "3000" : v.tenths(-500, 600));
                enter(f().Text_OP1dB(i), extreme ? v.oneOf({"3000", "-1E+15"}) : v.tenths(-500, 500));
            }
            enter(f().Text_NF(i), v.chance(5) ? "3000" : v.tenths(0, 300));
            if (v.chance(30)) {
                const std::string z = v.chance(20) ? "1E+100" : v.oneOf({"50", "75", "100", "200", "12.5"});
                enter(f().Text_Zin(i), z);
                enter(f().Text_Zout(i), v.chance(50) ? z : v.oneOf({"50", "200"}));
            }
            enter(f().Text_Vcc(i), v.chance(5) ? "1E+100" : v.tenths(0, 150));
            enter(f().Text_Isup(i), v.chance(5) ? "1E+100" : v.tenths(0, 5000));
        }
        ASSERT_EQ(dialogs.messages(), std::vector<std::string>{}) << "while the chain was built";
        const Snapshot built = snapshot();
        const std::string mode = chain().TxRxMode;

        // Save As, then Open.
        const std::string file = (folder / ("chain" + std::to_string(run) + ".sgc")).string();
        dialogs.answerText(file);
        click(f().file_save_stages_as);
        ASSERT_FALSE(chain().ChainModified);
        dialogs.answerText(file);
        click(f().file_open_stages);
        std::string changed = differences(built, snapshot());
        EXPECT_TRUE(changed.empty()) << "after Save As and Open:\n" << changed;
        EXPECT_EQ(f().caption(), "Vantrel Rev. 1.8 - chain" + std::to_string(run) + ".sgc");
        EXPECT_EQ(chain().TxRxMode, mode);

        // To the other mode and back.
        click(f().mode_togg);
        click(f().mode_togg);
        EXPECT_EQ(chain().TxRxMode, mode);
        changed = differences(built, snapshot());
        EXPECT_TRUE(changed.empty()) << "after a switch to the other mode and back:\n" << changed;

        // Clear All (not saved first), then Undo Clear All.
        if (chain().ChainModified) dialogs.answer(form::MsgBoxResult::No);
        click(f().stage_clear_all);
        ASSERT_EQ(f().Text_Pgain(0).text(), "");
        click(f().stage_undo_clear_all);
        changed = differences(built, snapshot());
        EXPECT_TRUE(changed.empty()) << "after Clear All and Undo Clear All:\n" << changed;

        // The only dialogs were the file dialogs and the question before clearing.
        for (const std::string& m : dialogs.messages())
            EXPECT_EQ(m, "Do you want to save this Signal Chain before clearing all the stages?");
        EXPECT_FALSE(dialogs.answersLeft());
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace vantrel::mainwindow
