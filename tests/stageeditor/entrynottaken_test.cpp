// A box whose text is not taken (it does not convert, so the stage or the chain goes on with what it had)
// shows the warning highlight until its text converts or the program rewrites it.
#include <gtest/gtest.h>

#include <string>

#include "core/chainfixture.h"
#include "core/stagedisplay.h"
#include "editorfixture.h"

namespace vantrel::stageeditor {
namespace {

class EntryNotTakenTest : public testing::EditorTest {
protected:
    static bool marked(const form::TextBox& box) {
        return box.backColor() == form::colorRed && box.foreColor() == form::colorYellow;
    }
    static bool plain(const form::TextBox& box) {
        return box.backColor() == form::vbWindowBackground && box.foreColor() == form::vbWindowText;
    }
};

TEST_F(EntryNotTakenTest, AFigureBoxWhoseTextIsNotTakenIsMarkedUntilItConverts) {
    for (const char* name : {"Text_Zin", "Text_Zout", "Text_Pgain", "Text_OIP3", "Text_OP1dB", "Text_NF",
                             "Text_Vcc", "Text_Isup"}) {
        for (bool byEnter : {true, false}) {
            SCOPED_TRACE(std::string(name) + (byEnter ? " Enter" : " leave"));
            readStage(1, {10, 30, 20, 3, 50, 50, 5, 100});
            const core::StageSpec before = chain.StageSpecs[1];
            const std::string gain = f.Label_casc_gain.caption();
            form::TextBox& box = *static_cast<form::TextBox*>(f.find(name, 1));
            type(box, "abc");
            EXPECT_TRUE(plain(box)) << "not while typing";
            if (byEnter)
                enter(box);
            else
                EXPECT_TRUE(f.moveFocus(f.Text_Pin));
            EXPECT_TRUE(marked(box));
            EXPECT_EQ(box.text(), "abc");
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(chain.StageSpecs[1].NF, before.NF);
            EXPECT_EQ(chain.StageSpecs[1].PowerGain, before.PowerGain);
            EXPECT_EQ(f.Label_casc_gain.caption(), gain);

            // A commit in another box of the stage leaves the text, and so the mark, where it is.
            form::TextBox& other = std::string(name) == "Text_NF" ? f.Text_Vcc(1) : f.Text_NF(1);
            type(other, "4");
            enter(other);
            EXPECT_TRUE(marked(box));
            EXPECT_TRUE(plain(other));

            // The user's correction: the mark stays while the text does not convert, and goes when it does.
            f.moveFocus(box);
            box.setSelStart(3);
            for (int k = 0; k < 3; ++k) box.userKey(form::vbKeyBack);
            EXPECT_EQ(box.text(), "");
            EXPECT_TRUE(marked(box));
            box.userType("x");
            EXPECT_TRUE(marked(box));
            box.userKey(form::vbKeyBack);
            EXPECT_TRUE(marked(box));
            box.userType("2");
            EXPECT_TRUE(plain(box));
            f.moveFocus(f.Text_Pin);
            dialogs.clearRecorded();
        }
    }
}

TEST_F(EntryNotTakenTest, RewritingTheBoxTakesTheMarkAway) {
    readStage(0, {10, 30, 20, 3});
    // Escape writes the stored figure back.
    type(f.Text_NF(0), "abc");
    enter(f.Text_NF(0));
    ASSERT_TRUE(marked(f.Text_NF(0)));
    escape(f.Text_NF(0));
    EXPECT_EQ(f.Text_NF(0).text(), "3");
    EXPECT_TRUE(plain(f.Text_NF(0)));
    // Any write from code, a clear's empty text included.
    type(f.Text_OIP3(0), "x1");
    enter(f.Text_OIP3(0));
    ASSERT_TRUE(marked(f.Text_OIP3(0)));
    f.moveFocus(f.Text_Pin);
    f.Text_OIP3(0).setText("");
    EXPECT_TRUE(plain(f.Text_OIP3(0)));
    type(f.Text_Zin(0), "abc");
    enter(f.Text_Zin(0));
    core::displayStageSpec(f, chain, 0);
    EXPECT_TRUE(plain(f.Text_Zin(0)));
    // A number too large for a double is not taken either.
    type(f.Text_Vcc(0), "1e999");
    enter(f.Text_Vcc(0));
    EXPECT_TRUE(marked(f.Text_Vcc(0)));
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(EntryNotTakenTest, TheEmptyBoxesOfAStageNeverReadAreNoEntry) {
    f.moveFocus(f.Text_Zin(3));
    for (form::TextBox* box :
         {&f.Text_Zout(3), &f.Text_Pgain(3), &f.Text_OIP3(3), &f.Text_NF(3), &f.Text_Pin})
        EXPECT_TRUE(f.moveFocus(*box));
    for (form::TextBox* box :
         {&f.Text_Zin(3), &f.Text_Zout(3), &f.Text_Pgain(3), &f.Text_OIP3(3), &f.Text_NF(3)})
        EXPECT_TRUE(plain(*box)) << box->name();
    // Emptied in a stage that was read, the box is not taken.
    readStage(3, {10, 30, 20, 3});
    type(f.Text_NF(3), "");
    enter(f.Text_NF(3));
    EXPECT_TRUE(marked(f.Text_NF(3)));
    EXPECT_EQ(chain.StageSpecs[3].NF, 3);
}

TEST_F(EntryNotTakenTest, AChainInputThatDoesNotConvertIsMarkedWhileItStaysSo) {
    readStage(0, {10, 30, 20, 3});
    for (form::TextBox* box :
         {&f.Text_Analysis_Bandwidth, &f.Text_Peak_to_Average_Ratio, &f.Text_Min_SN_For_Demodulation,
          &f.Text_RMS_Backoff_Warning, &f.Text_Peak_Backoff_Warning, &f.Text_Pin}) {
        SCOPED_TRACE(box->name());
        const std::string kept = box->text();
        type(*box, "abc");
        EXPECT_TRUE(marked(*box));
        type(*box, kept);
        EXPECT_FALSE(marked(*box));
        EXPECT_EQ(box->backColor(), form::vbWindowBackground);
    }
    // The empty input power keeps the recalculation's own highlight, which a number takes away.
    type(f.Text_Pin, "");
    EXPECT_TRUE(marked(f.Text_Pin));
    type(f.Text_Pin, "-20");
    EXPECT_EQ(f.Text_Pin.backColor(), form::vbWindowBackground);
    EXPECT_EQ(f.Text_Pin.foreColor(), form::colorBlack);
    EXPECT_TRUE(messages().empty());
}

TEST_F(EntryNotTakenTest, BackoffColoursAreLeftToTheCascade) {
    chain.TxRxMode = "Rx";
    readStage(0, {30, 30, 20, 3});
    type(f.Text_Pin, "5");
    ASSERT_EQ(f.Text_RMS_Backoff(0).backColor(), form::colorRed);
    type(f.Text_NF(0), "abc");
    enter(f.Text_NF(0));
    type(f.Text_Vcc(0), "6");
    enter(f.Text_Vcc(0));
    EXPECT_TRUE(marked(f.Text_NF(0)));
    EXPECT_EQ(f.Text_RMS_Backoff(0).backColor(), form::colorRed);
    EXPECT_EQ(f.Text_Vgain(0).backColor(), form::colorLightGrey);
}

}  // namespace
}  // namespace vantrel::stageeditor
