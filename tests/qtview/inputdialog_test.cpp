// The input dialog on real widgets: its designed heights are the whole window's, so the part-type row
// stays out of view until the part-type step makes the window taller; the preset is selected on arrival.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/chainstate.h"
#include "qtview/qtwindowhost.h"
#include "qtview/symbols.h"
#include "stageeditor/inputdialog.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

struct DialogFixture {
    testing::ScriptedDialogs dialogs;
    core::ChainState chain;
    stageeditor::InputDialogGlobals globals;
    std::unique_ptr<stageeditor::Input_Dialog> dialog;
    QtWindowHost host{dialogs, symbolOrPlaceholder};  // after the form it shows: its dialog goes first

    DialogFixture() {
        chain.NumStages = 10;
        for (const char* t : {"Device", "Amp", "Mixer", "Filter"}) chain.StageDeviceTypeLists.at(0).add(t);
        chain.StageDeviceTypeLists.at(0).Items.push_back("");
        dialog = std::make_unique<stageeditor::Input_Dialog>(globals, chain, dialogs);
    }
    QWidget* window() { return host.dialogFor(*dialog); }
    template <class W>
    W* child(const char* name) {
        return window()->findChild<W*>(QString::fromLatin1(name));
    }
    // Wholly inside the dialog's client area.
    bool inView(const char* name) {
        QWidget* w = child<QWidget>(name);
        return w && w->isVisible() && window()->rect().contains(w->geometry());
    }
    bool partlyInView(const char* name) {
        QWidget* w = child<QWidget>(name);
        return w && w->isVisible() && window()->rect().intersects(w->geometry());
    }
};

TEST(QtInputDialog, TheDesignedHeightIsTheWholeWindowsAndThePartTypeRowStaysOutOfViewUntilAsked) {
    struct Case {
        const char* request;
        int height;
        bool second;
    };
    for (const Case k : {Case{"copy_stage", 2190, true}, Case{"stage_clear", 1830, false},
                         Case{"file_save_temp_as", 2190, true}}) {
        SCOPED_TRACE(k.request);
        DialogFixture f;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            QWidget* d = f.window();
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            EXPECT_EQ(f.dialog->height(), k.height);
            // The client area is the designed height less the frame the window manager draws.
            EXPECT_EQ(d->height(), k.height / TwipsPerPixel - DesignedFrameHeight);
            EXPECT_EQ(d->width(), 3345 / TwipsPerPixel - DesignedFrameWidth);
            EXPECT_FALSE(f.partlyInView("Label1")) << "\"What Type of Part:\" shows";
            EXPECT_FALSE(f.partlyInView("Combo_type"));
            for (const char* name : {"Label_Request", "Label_txt", "Text_input", "Cmd_OK", "Cmd_Cancel"})
                EXPECT_TRUE(f.inView(name)) << name;
            EXPECT_EQ(f.inView("Text_input2"), k.second);
            EXPECT_EQ(f.inView("Label_txt2"), k.second);
            // The focus starts in the first box with its preset selected.
            auto* first = f.child<QLineEdit>("Text_input");
            EXPECT_EQ(QApplication::focusWidget(), first);
            EXPECT_EQ(first->selectedText(), QStringLiteral("1-10"));

            if (std::string(k.request) == "file_save_temp_as") {
                // A stage and a name: OK brings the part-type row into view in a taller window.
                QTest::keyClicks(first, "2");
                auto* name = f.child<QLineEdit>("Text_input2");
                QTest::mouseClick(name, Qt::LeftButton);
                QTest::keyClicks(name, "DEMO-LNA1");
                QTest::mouseClick(f.child<QPushButton>("Cmd_OK"), Qt::LeftButton);
                EXPECT_EQ(f.dialog->height(), 2745);
                EXPECT_EQ(d->height(), 2745 / TwipsPerPixel - DesignedFrameHeight);
                EXPECT_TRUE(f.inView("Label1"));
                EXPECT_TRUE(f.inView("Combo_type"));
                EXPECT_EQ(f.child<QComboBox>("Combo_type")->count(), 5);
            }
            QTest::mouseClick(f.child<QPushButton>("Cmd_Cancel"), Qt::LeftButton);
        });
        // Should a check stop the script early, the dialog still closes. The timer ends with the case (it
        // would otherwise fire into a later test, at a fixture that is gone).
        QObject caseScope;
        QTimer::singleShot(5000, &caseScope, [&] {
            if (QWidget* d = f.window(); d && d->isVisible()) d->close();
        });
        EXPECT_FALSE(stageeditor::runInputDialog(*f.dialog, f.globals, f.host, k.request, nullptr));
        EXPECT_TRUE(ran);
    }
}

}  // namespace
}  // namespace vantrel::qtview
