// The real main window, offscreen, wired as the program wires it (menu bar, client area): after each of a
// user's steps every widget the window shows is what the model says, including the widgets made only when
// a step first showed their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "calculator/calculatorwindow.h"
#include "calculator/frmcalculator.h"
#include "form/locale.h"
#include "qtview/qtwindowhost.h"
#include "stageeditor/inputdialog.h"
#include "qtview/qtwindowprinter.h"
#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "qtview/menubinder.h"
#include "qtview/symbols.h"
#include "samplefolder.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"
#include "viewmatchesmodel.h"

namespace vantrel::qtview {
namespace {

struct ProgramWindow {
    ::vantrel::testing::ScriptedDialogs dialogs;
    ::vantrel::testing::ScriptedWindowHost host;
    ::vantrel::testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<FormView> view;
    std::unique_ptr<MenuBinder> menus;

    // `remainingWhenIdle`: the widgets not shown at start-up are made while idle, as the program has it;
    // otherwise each is made only when first shown.
    explicit ProgramWindow(bool remainingWhenIdle = true) {
        form::setNumberLocale({'.'});
        mainwindow::ProgramEnvironment env;
        env.screenWidth = 28800;
        env.screenHeight = 16200;
        env.folderSource = std::make_shared<::vantrel::testing::SampleFolder>();
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), env);
        view = std::make_unique<FormView>(program->mainForm(), dialogs);
        menus = std::make_unique<MenuBinder>(*view, program->mainForm());
        view->guard([&] { program->start(); });
        view->window()->show();
        if (remainingWhenIdle) view->makeRemainingWidgetsWhenIdle();
        view->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
    }
    form::MainForm& f() { return program->mainForm(); }
    // What a user sees differs from the model in these places.
    std::string mismatches() {
        QCoreApplication::processEvents();
        std::string all;
        for (const std::string& s : testing::viewMismatches(*view, f())) all += s + "\n";
        return all;
    }
    // The widget of a control already shown (asking would make one).
    QWidget* shown(const form::Control& c) {
        for (QWidget* w : view->window()->findChildren<QWidget*>())
            if (view->controlFor(w) == &c && w->objectName() == QString::fromStdString(c.qualifiedName())) return w;
        return nullptr;
    }
    // A key as the user types it into whatever has Qt's focus.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, k, mods);
    }
    void type(const char* text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, QString::fromLatin1(text));
    }
    void pick(form::ComboBox& c, const std::string& item) {
        auto* cb = qobject_cast<QComboBox*>(shown(c));
        ASSERT_NE(cb, nullptr) << c.qualifiedName();
        const int i = cb->findText(QString::fromStdString(item));
        ASSERT_GE(i, 0) << item;
        emit cb->activated(i);
    }
    void clickTab(int tab) {
        auto* bar = shown(f().SSTabMain)->findChild<QTabBar*>(QStringLiteral("tabBar"));
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
};

class ViewMatchesModelBothWays : public ::testing::TestWithParam<bool> {};

TEST_P(ViewMatchesModelBothWays, AtStartUpAndAfterEachStepOfAUser) {
    ProgramWindow w(GetParam());
    form::MainForm& f = w.f();
    EXPECT_EQ(w.mismatches(), "") << "at start-up";

    // A gain-controlled part: its gain list appears where the power gain box was.
    f.Combo_devType(0).setFocus();
    w.pick(f.Combo_devType(0), "VGA/VVA");
    EXPECT_EQ(w.mismatches(), "") << "after a VGA/VVA picked";
    w.pick(f.Combo_part(0), f.Combo_part(0).list(2));
    EXPECT_EQ(w.mismatches(), "") << "after its part picked";

    // Receive mode, and back.
    QTest::mouseClick(w.shown(f.ModeControl), Qt::LeftButton);
    EXPECT_EQ(w.mismatches(), "") << "in receive mode";
    w.clickTab(1);
    EXPECT_EQ(w.mismatches(), "") << "chart tab in receive mode";
    w.clickTab(2);
    EXPECT_EQ(w.mismatches(), "") << "selection tables tab";
    w.clickTab(0);
    QTest::mouseClick(w.shown(f.ModeControl), Qt::LeftButton);
    EXPECT_EQ(w.mismatches(), "") << "back in transmit mode";

    // The user makes the window larger, then smaller than designed.
    const QSize designed = w.view->window()->size();
    for (const QSize size : {designed + QSize(300, 200), designed - QSize(300, 200)}) {
        w.view->window()->resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.mismatches(), "") << "resized to " << size.width() << "x" << size.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, ViewMatchesModelBothWays, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("MadeWhenIdle") : std::string("MadeWhenShown");
                         });

TEST(ViewMatchesModel, TwentyStagesTabbedThroughAndScrolled) {
    ProgramWindow w;
    form::MainForm& f = w.f();
    QTest::mouseClick(w.shown(f.Text_num_stage), Qt::LeftButton);
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.type("20");
    w.key(Qt::Key_Return);
    ASSERT_EQ(f.Text_num_stage.text(), "20");
    EXPECT_EQ(w.mismatches(), "") << "with 20 stages";
    // From the first stage's type list, Tab through every stage as far as the model lets the focus go.
    f.Combo_devType(0).setFocus();
    std::set<const form::Control*> visited;
    for (int i = 0; i < 400 && !visited.count(f.activeControl()); ++i) {
        visited.insert(f.activeControl());
        w.key(Qt::Key_Tab);
        const std::string m = w.mismatches();
        ASSERT_EQ(m, "") << "after Tab " << i + 1 << " into " << (f.activeControl() ? f.activeControl()->qualifiedName() : "-");
    }
    // A stage beyond the tenth gets a gain-controlled part.
    if (f.HScroll_stages.visible()) {
        f.HScroll_stages.userScroll(f.HScroll_stages.max());
        EXPECT_EQ(w.mismatches(), "") << "scrolled to the end";
    }
    f.Combo_devType(14).setFocus();
    w.pick(f.Combo_devType(14), "DGA/DSA");
    EXPECT_EQ(w.mismatches(), "") << "stage 15 a DGA/DSA";
}

// A user's action on the model, ended as the view ends one (the focus brought to the model's).
void act(ProgramWindow& w, const std::function<void()>& action) { w.view->guard(action); }

TEST(ViewMatchesModel, ChainFilesStageCommandsAndTheChart) {
    ProgramWindow w;
    form::MainForm& f = w.f();
    w.dialogs.onUnexpected = [](const ::vantrel::testing::RecordedDialog&) {};
    act(w, [&] {
        f.Text_num_stage.setFocus();
        f.Text_num_stage.userType("20");
        f.Text_num_stage.userKey(form::vbKeyReturn);
    });
    ASSERT_EQ(w.mismatches(), "") << "20 stages";
    auto fill = [&](int i, const char* type) {
        act(w, [&] {
            f.Combo_devType(i).setFocus();
            const auto& items = f.Combo_devType(i).items();
            const int k = static_cast<int>(std::find(items.begin(), items.end(), type) - items.begin());
            f.Combo_devType(i).userPick(k);
        });
        act(w, [&] {
            f.Combo_part(i).setFocus();
            if (f.Combo_part(i).listCount() > 2) f.Combo_part(i).userPick(2);
        });
        act(w, [&] {
            f.Text_freq(i).setFocus();
            f.Text_freq(i).userType("1000");
            f.Text_freq(i).userKey(form::vbKeyReturn);
        });
    };
    const std::pair<int, const char*> stages[] = {{0, "Amp"}, {1, "VGA/VVA"}, {11, "DGA/DSA"}, {14, "VGA/VVA"}, {19, "Amp"}};
    for (auto [i, type] : stages) {
        if (f.HScroll_stages.visible()) act(w, [&] { f.HScroll_stages.userScroll(std::min(i, f.HScroll_stages.max())); });
        fill(i, type);
        ASSERT_EQ(w.mismatches(), "") << "stage " << i + 1 << " a " << type;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("chain.sgc")).toStdString();
    w.dialogs.answerText(file);
    act(w, [&] { f.file_save_stages_as.userClick(); });
    ASSERT_TRUE(std::filesystem::exists(file));

    act(w, [&] { f.file_new_chain.userClick(); });
    EXPECT_EQ(w.mismatches(), "") << "new chain";
    w.dialogs.answerText(file);
    act(w, [&] { f.file_open_stages.userClick(); });
    ASSERT_EQ(f.Combo_devType(14).text(), "VGA/VVA");
    EXPECT_EQ(w.mismatches(), "") << "chain file opened";
    if (f.HScroll_stages.visible()) act(w, [&] { f.HScroll_stages.userScroll(f.HScroll_stages.max()); });
    EXPECT_EQ(w.mismatches(), "") << "opened chain scrolled";
    act(w, [&] { f.stage_clear_all.userClick(); });
    EXPECT_EQ(w.mismatches(), "") << "cleared";
    act(w, [&] { f.stage_undo_clear_all.userClick(); });
    EXPECT_EQ(w.mismatches(), "") << "clear undone";
    act(w, [&] { f.Combo_part(1).setFocus(); });
    for (form::MenuItem* item : {&f.stage_insert, &f.stage_remove, &f.Decrement_Stage, &f.Stage_Increment}) {
        w.host.onShow("Input_Dialog", [&](form::Form&) {
            w.program->inputDialog().Text_input.setText("2");
            w.program->inputDialog().Cmd_OK.userClick();
        });
        act(w, [&] { item->userClick(); });
        EXPECT_EQ(w.mismatches(), "") << item->name();
    }
    // The chart of the chain, in each of its types; then a mode switch with the chart shown, and the chart
    // shown again after switches made on the table.
    w.clickTab(1);
    ASSERT_GT(f.MSChart1.seriesCount(), 0);
    EXPECT_EQ(w.mismatches(), "") << "chart";
    for (int k = 0; k < f.cboChartType.listCount(); ++k) {
        act(w, [&] { f.cboChartType.userPick(k); });
        EXPECT_EQ(w.mismatches(), "") << "chart type " << k;
    }
    act(w, [&] { f.mode_rx.userClick(); });
    EXPECT_EQ(w.mismatches(), "") << "chart tab, receive mode";
    w.clickTab(0);
    for (const char* mode : {"mode_togg", "mode_tx"}) {
        act(w, [&] { f.menuItem(mode)->userClick(); });
        EXPECT_EQ(w.mismatches(), "") << mode;
    }
    w.dialogs.answerText(file);
    act(w, [&] { f.file_open_stages.userClick(); });
    w.clickTab(1);
    EXPECT_EQ(w.mismatches(), "") << "chart of the chain opened on the table";
    w.clickTab(2);
    for (int k = 0; k < f.cboSelectionTable.listCount(); ++k) {
        act(w, [&] { f.cboSelectionTable.userPick(k); });
        EXPECT_EQ(w.mismatches(), "") << "selection table " << k;
    }
    w.clickTab(0);
    EXPECT_EQ(w.mismatches(), "") << "table tab again";
}

}  // namespace
}  // namespace vantrel::qtview

namespace vantrel::qtview {
namespace {

std::string mismatchesOf(QWidget* window, form::Form& form) {
    QCoreApplication::processEvents();
    std::string all;
    for (const std::string& s : testing::viewMismatches(window, form, pictureFileOrSymbol)) all += s + "\n";
    return all;
}

// The program with its other windows shown by the program's own window host (real dialogs), and its
// reference pictures where the build draws them.
struct HostedProgram {
    ::vantrel::testing::ScriptedDialogs dialogs;
    QtWindowHost host{dialogs, pictureFileOrSymbol};
    ::vantrel::testing::HeadlessDesktop desktop{host};
    std::unique_ptr<mainwindow::Program> program;
    std::unique_ptr<FormView> view;
    std::unique_ptr<MenuBinder> menus;

    HostedProgram() {
        form::setNumberLocale({'.'});
        dialogs.onUnexpected = [](const ::vantrel::testing::RecordedDialog&) {};
        mainwindow::ProgramEnvironment env;
        env.screenWidth = 28800;
        env.screenHeight = 16200;
        env.programFolder = QFileInfo(QString::fromUtf8(VANTREL_REFERENCE_TABLES)).absolutePath().toStdString();
        env.folderSource = std::make_shared<::vantrel::testing::SampleFolder>();
        program = std::make_unique<mainwindow::Program>(dialogs, desktop.desktop(), env);
        view = std::make_unique<FormView>(program->mainForm(), dialogs);
        menus = std::make_unique<MenuBinder>(*view, program->mainForm());
        host.setMainView(view.get());
        view->guard([&] { program->start(); });
        view->window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    }
    ~HostedProgram() {
        // The dialogs belong to the main window's widget: they go with it, before the forms they show.
        view.reset();
    }
};

// The custom part dialog of the program: as it opens, and after the part-type step has brought its
// part-type row into view.
TEST(ViewMatchesModel, TheCustomPartDialogAndItsPartTypeRow) {
    HostedProgram hp;
    FormView& view = *hp.view;
    QtWindowHost& host = hp.host;
    mainwindow::Program& program = *hp.program;
    form::MainForm& f = program.mainForm();
    view.guard([&] {
        f.Combo_devType(0).setFocus();
        const auto& items = f.Combo_devType(0).items();
        f.Combo_devType(0).userPick(static_cast<int>(std::find(items.begin(), items.end(), "Amp") - items.begin()));
    });
    view.guard([&] {
        f.Combo_part(0).setFocus();
        f.Combo_part(0).userPick(2);
    });
    view.guard([&] {
        f.Text_freq(0).setFocus();
        f.Text_freq(0).userType("100");
        f.Text_freq(0).userKey(form::vbKeyReturn);
    });
    stageeditor::Input_Dialog& input = program.inputDialog();
    bool played = false;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = host.dialogFor(input);
        ASSERT_NE(dlg, nullptr);
        played = true;
        if (QTest::qWaitForWindowActive(dlg)) {
            EXPECT_EQ(mismatchesOf(dlg, input), "") << "opened";
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("DEMO-MINE"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(input.Combo_type.visible());
            EXPECT_EQ(mismatchesOf(dlg, input), "") << "part type asked";
        }
        if (input.visible()) view.guard([&] { input.Cmd_Cancel.userClick(); });
        if (dlg->isVisible()) dlg->close();
    });
    view.guard([&] { f.file_save_temp_as.userClick(); });
    EXPECT_TRUE(played);
}

// The picture viewer, opened on one reference picture and then on another while it is still open.
TEST(ViewMatchesModel, ThePictureViewerOnOnePictureThenAnother) {
    HostedProgram hp;
    form::MainForm& f = hp.program->mainForm();
    ASSERT_GE(f.pictureMenuItems.size(), 2u);
    for (std::size_t k : {std::size_t{0}, f.pictureMenuItems.size() / 2, std::size_t{0}}) {
        hp.view->guard([&] { f.pictureMenuItems[k]->userClick(); });
        form::Form* viewer = hp.program->helpPictures().viewer();
        ASSERT_NE(viewer, nullptr);
        QWidget* dlg = hp.host.dialogFor(*viewer);
        ASSERT_NE(dlg, nullptr);
        ASSERT_TRUE(dlg->isVisible()) << f.pictureMenuItems[k]->caption();
        EXPECT_EQ(mismatchesOf(dlg, *viewer), "") << f.pictureMenuItems[k]->caption();
    }
}

// The calculator through the program's window host, opened twice (the second time into the dialog and
// widgets of the first): after each calculator picked and each figure typed, it shows what its model says.
TEST(ViewMatchesModel, TheCalculatorInEachOfItsCalculators) {
    form::setNumberLocale({'.'});
    ::vantrel::testing::ScriptedDialogs dialogs;
    calculator::CalculatorWindow calculator(dialogs);
    QtWindowHost host(dialogs, pictureFileOrSymbol);
    int opened = 0;
    auto play = [&] {
        QWidget* dlg = host.dialogFor(*calculator.window());
        ASSERT_NE(dlg, nullptr);
        ++opened;
        if (QTest::qWaitForWindowActive(dlg)) {
            auto& f = *calculator.window();
            EXPECT_EQ(mismatchesOf(dlg, f), "") << "opened";
            for (int k = 0; k < f.cboCalculatorType.listCount(); ++k) {
                emit dlg->findChild<QComboBox*>(QStringLiteral("cboCalculatorType"))->activated(k);
                EXPECT_EQ(mismatchesOf(dlg, f), "") << f.cboCalculatorType.text();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                EXPECT_EQ(mismatchesOf(dlg, f), "") << f.cboCalculatorType.text() << " after typing";
            }
        }
        dlg->close();
    };
    QTimer::singleShot(0, play);
    calculator.show(host, nullptr);
    QTimer::singleShot(0, play);
    calculator.show(host, nullptr);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace vantrel::qtview
