// The main window's menu bar through real widgets, offscreen: the menus and their items as the model has
// them, the model's changes shown, a chosen item and a shortcut reaching the model (also over a text box's
// own Ctrl+C), the client area below the bar; and printing a window to a PDF file, as text and lines.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <memory>

#include "form/mainform.h"
#include "qtview/formview.h"
#include "qtview/menubinder.h"
#include "qtview/qtwindowprinter.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

// Fixture shared by every test here. It builds the form model and makes each menu item's onClick
// record that item's name. It then makes the Qt view and the menu binder over the model, and shows
// and activates the window. Members are destroyed in reverse order, so menus goes before the view
// it was built on, and form goes last.
struct MainWindow {
    form::MainForm form;
    testing::ScriptedDialogs dialogs;
    // Names of the menu items whose onClick ran, in order; tests compare it with the sequence they
    // expect, so a doubled or missing click shows.
    std::vector<std::string> clicks;
    std::unique_ptr<FormView> view;
    std::unique_ptr<MenuBinder> menus;

    MainWindow() {
        form.move(0, 0, 12000, 8000);
        // Each item's handler captures its own item, so the recorded name is that item's, not the
        // last one in the loop.
        for (form::Control* c : form.controls())
            if (c->kind() == form::ControlKind::MenuItem) {
                auto* m = static_cast<form::MenuItem*>(c);
                m->onClick = [this, m] { clicks.push_back(m->name()); };
            }
        // Text_freq(0) gets its place and size in the model before the view is built from it; the
        // shortcut test focuses that box.
        form.Text_freq(0).move(1000, 1000, 1500, 285);
        view = std::make_unique<FormView>(form, dialogs);
        // The binder takes the finished view, so it must be made after it.
        menus = std::make_unique<MenuBinder>(*view, form);
        view->window()->show();
        view->window()->activateWindow();
        // Key clicks in the shortcut test only work on the active window; EXPECT rather than
        // ASSERT, because a constructor cannot return early.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view->window()));
    }
    // Looks the menu up by object name among the bar's descendants; yields nullptr when no menu
    // has that name, which the first test checks before use.
    QMenu* menu(const char* name) { return menus->menuBar()->findChild<QMenu*>(name); }
    QAction* action(form::MenuItem& item) { return menus->actionFor(item); }
};

TEST(MenuBinder, TheBarShowsTheSixMenusWithTheirItemsAndShortcuts) {
    MainWindow w;
    QStringList titles;
    for (QAction* a : w.menus->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Stage", "&Reference Data", "Too&ls", "Mo&de", "&Help"}));
    ASSERT_NE(w.menu("Stage"), nullptr);
    const auto stage = w.menu("Stage")->actions();
    // The count includes separators and hidden items, which stay in the menu's action list;
    // indexes 4, 9 and 10 below rely on that.
    ASSERT_EQ(stage.size(), 11);
    EXPECT_EQ(stage[2]->text(), "&Insert Stage...");
    EXPECT_EQ(stage[2]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_EQ(stage[3]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_TRUE(stage[4]->isSeparator());
    EXPECT_FALSE(stage[9]->isVisible());   // div9
    EXPECT_FALSE(stage[10]->isVisible());  // stage_undo_clear_all
    EXPECT_EQ(w.menu("ref_data")->actions().size(), 17);
    EXPECT_EQ(w.menu("Help")->actions().size(), 26);
    EXPECT_EQ(w.menu("Help")->actions()[0]->text(), "About");
    // The check mark comes from the model's state when the binder was made, with no click yet.
    EXPECT_TRUE(w.action(w.form.mode_tx)->isChecked());
    EXPECT_EQ(w.action(w.form.file_save_stages)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}

// The setters are called on the model only; the actions are read right after, with no event loop
// turn, so the changes must reach them at once.
TEST(MenuBinder, TheModelsChangesAreShown) {
    MainWindow w;
    w.form.stage_undo_clear_all.setVisible(true);
    w.form.stage_undo_clear_all.setEnabled(true);
    w.form.mode_tx.setChecked(false);
    w.form.mode_rx.setChecked(true);
    w.form.file_Print.setCaption("&Print Window");
    EXPECT_TRUE(w.action(w.form.stage_undo_clear_all)->isVisible());
    EXPECT_TRUE(w.action(w.form.stage_undo_clear_all)->isEnabled());
    EXPECT_FALSE(w.action(w.form.mode_tx)->isChecked());
    EXPECT_TRUE(w.action(w.form.mode_rx)->isChecked());
    EXPECT_EQ(w.action(w.form.file_Print)->text(), "&Print Window");
}

TEST(MenuBinder, AChosenItemRunsItsClickAndTheModelKeepsTheCheckMark) {
    MainWindow w;
    // A checkable QAction toggles itself on trigger. mode_tx starts checked, so if Qt's own toggle
    // were kept it would read unchecked afterwards.
    w.action(w.form.mode_tx)->trigger();
    EXPECT_EQ(w.clicks, std::vector<std::string>{"mode_tx"});
    EXPECT_TRUE(w.action(w.form.mode_tx)->isChecked());  // the handler did not uncheck it
    w.action(w.form.file_exit)->trigger();
    EXPECT_EQ(w.clicks.back(), "file_exit");
}

TEST(MenuBinder, ShortcutsReachTheModelEvenFromATextBox) {
    MainWindow w;
    auto* edit = qobject_cast<QLineEdit*>(w.view->widgetFor(w.form.Text_freq(0)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->setText("900");
    edit->selectAll();
    // Ctrl+C is also the line edit's own copy key; the expected list shows the menu's shortcut
    // wins over it.
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(w.clicks, (std::vector<std::string>{"stage_copy", "stage_insert", "mode_togg"}));
    // Ctrl+U belongs to Undo Clear All Stages only while that item is shown.
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    // The item is still hidden, so Ctrl+U must add no click and the count stays at three.
    EXPECT_EQ(w.clicks.size(), 3u);
    w.form.stage_undo_clear_all.setVisible(true);
    w.form.stage_undo_clear_all.setEnabled(true);
    QTest::keyClick(edit, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(w.clicks.back(), "stage_undo_clear_all");
    // A hidden parent menu takes its shortcuts with it.
    w.form.Stage.setEnabled(false);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.clicks.back(), "stage_undo_clear_all");
}

TEST(MenuBinder, TheControlsSitInAClientAreaBelowTheBar) {
    MainWindow w;
    const int bar = w.menus->menuBar()->height();
    EXPECT_GT(bar, 10);
    // The model's non-client height is the bar's hinted height in pixels, given in the model's
    // units.
    EXPECT_EQ(w.form.nonClientHeight, w.menus->menuBar()->sizeHint().height() * TwipsPerPixel);
    QWidget* edit = w.view->widgetFor(w.form.Text_freq(0));
    EXPECT_TRUE(w.menus->clientArea()->isAncestorOf(edit));
    QWidget* tabs = w.view->widgetFor(w.form.SSTabMain);
    EXPECT_EQ(tabs->parentWidget(), w.menus->clientArea());
    w.form.SSTabMain.setTop(1500);
    // The tab strip's top in the model is converted to pixels with integer division and measured
    // below the bar in window coordinates.
    EXPECT_EQ(tabs->mapTo(w.view->window(), QPoint(0, 0)).y(), bar + 1500 / TwipsPerPixel);
}

TEST(QtWindowPrinter, PrintsTheWindowsImageToAPdfOnePagePerCopy) {
    MainWindow w;
    const std::string pdf = (std::filesystem::temp_directory_path() / "vantrel-print-test.pdf").string();
    std::filesystem::remove(pdf);
    // The chooser gives the widget to print for a form; here it is the client area below the bar.
    QtWindowPrinter printer([&](const form::Form&) { return w.menus->clientArea(); });
    form::PrinterRequest request;
    request.outputFile = pdf;
    request.copies = 3;
    request.orientation = form::PageOrientation::Landscape;
    printer.printWindow(w.form, request);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each suffix excludes "/Type /Pages", the page tree node, so only real pages are counted, one
    // per copy.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
    // Landscape: the media box is wider than high.
    const int box = static_cast<int>(bytes.indexOf("/MediaBox"));
    ASSERT_GE(box, 0);
    const QList<QByteArray> numbers =
        bytes.mid(box, 60).split('[').value(1).split(']').value(0).simplified().split(' ');
    ASSERT_EQ(numbers.size(), 4);
    EXPECT_GT(numbers[2].toDouble(), numbers[3].toDouble());
    std::filesystem::remove(pdf);

    // A chooser that finds no widget makes printWindow throw rather than write a file.
    QtWindowPrinter nothing([](const form::Form&) { return nullptr; });
    EXPECT_THROW(nothing.printWindow(w.form, request), std::runtime_error);
}

TEST(QtWindowPrinter, ThePageIsDrawnAtThePrintersResolutionNotAsAScreenImage) {
    MainWindow w;
    w.form.Text_freq(0).setText("2450");
    const std::string pdf = (std::filesystem::temp_directory_path() / "vantrel-print-sharp.pdf").string();
    std::filesystem::remove(pdf);
    QtWindowPrinter printer([&](const form::Form&) { return w.menus->clientArea(); });
    form::PrinterRequest request;
    request.outputFile = pdf;
    request.orientation = form::PageOrientation::Landscape;
    printer.printWindow(w.form, request);
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Text is set in fonts, which a screen image would not carry.
    EXPECT_TRUE(bytes.contains("/FontFile")) << "the page holds no text, only a picture";
    // When the PDF tools are there, the page's text reads back.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text check runs only where pdftotext is on the path; the font check above runs
    // everywhere.
    if (!pdftotext.isEmpty()) {
        QProcess p;
        // The output name "-" sends the extracted text to standard output, read below.
        p.start(pdftotext, {QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Stage 1"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2450"))) << text.toStdString();
    }
    std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace vantrel::qtview
