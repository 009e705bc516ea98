// Real widgets, offscreen: a window whose controls are shown, hidden, moved, recoloured, refilled and
// focused in long pseudo-random runs (some steps while the view's updates are held, some asking for a
// widget as a test would) shows after every step exactly what the model says, whichever widgets were made
// late.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "form/runtimeerror.h"
#include "qtview/formview.h"
#include "qtview/menubinder.h"
#include "qtview/symbols.h"
#include "support/scripteddialogs.h"
#include "viewmatchesmodel.h"

namespace vantrel::qtview {
namespace {

// Two frames, one inside the other, each holding a box, a combo, a label and a picture, plus a
// box, a label and a button directly on the form, all in one model with a view over it. The view
// is declared after the form and the menu binder after the view, so they are destroyed in the
// reverse order: binder first, then view, then the model they refer to.
struct RandomWindow {
    form::Form form{"frmRandom"};
    form::MenuItem fileMenu{&form, "mnuFile"};
    form::Frame outer{&form, "outer"};
    form::Frame inner{&form, "inner"};
    form::TextBox topBox{&form, "topBox"};
    form::TextBox outerBox{&form, "outerBox"};
    form::TextBox innerBox{&form, "innerBox"};
    form::ComboBox editCombo{&form, "editCombo"};
    form::ComboBox listCombo{&form, "listCombo", -1, form::ComboStyle::DropDownList};
    form::Label topLabel{&form, "topLabel"};
    form::Label outerLabel{&form, "outerLabel"};
    form::Label innerLabel{&form, "innerLabel"};
    form::PictureBox outerPic{&form, "outerPic"};
    form::PictureBox innerPic{&form, "innerPic"};
    form::CommandButton button{&form, "button"};
    ::vantrel::testing::ScriptedDialogs dialogs;
    std::unique_ptr<FormView> view;
    std::unique_ptr<MenuBinder> menus;
    // The thirteen controls the random steps choose from; the form and the menu item are never
    // picked here.
    std::vector<form::Control*> all;

    // The whole model is set up before the view is constructed, so the view starts from the
    // finished design; the menu binder is only attached when asked for.
    explicit RandomWindow(bool withMenu) {
        fileMenu.setCaption("&File");
        form.move(0, 0, 9000, 7000);
        outer.move(150, 150, 6000, 4500);
        inner.setContainer(&outer);
        inner.move(3000, 300, 2700, 3000);
        // The four outer controls go into the outer frame, the inner four into the inner frame;
        // topBox, topLabel and button stay on the form itself.
        for (form::Control* c : {static_cast<form::Control*>(&outerBox), static_cast<form::Control*>(&editCombo),
                                 static_cast<form::Control*>(&outerLabel), static_cast<form::Control*>(&outerPic)})
            c->setContainer(&outer);
        for (form::Control* c : {static_cast<form::Control*>(&innerBox), static_cast<form::Control*>(&listCombo),
                                 static_cast<form::Control*>(&innerLabel), static_cast<form::Control*>(&innerPic)})
            c->setContainer(&inner);
        all = {&outer, &inner, &topBox, &outerBox, &innerBox, &editCombo, &listCombo, &topLabel,
               &outerLabel, &innerLabel, &outerPic, &innerPic, &button};
        // Every non-frame control gets the same rectangle (150, 300, 1500 by 285) in its
        // container, so siblings overlap and stacking order is exercised.
        for (form::Control* c : all)
            if (c != &outer && c != &inner) c->move(150, 300, 1500, 285);
        outerPic.setPicture("Amp");
        innerPic.setPicture("Atten");
        view = std::make_unique<FormView>(form, dialogs);
        if (withMenu) menus = std::make_unique<MenuBinder>(*view, form);
    }
};

// One pseudo-random change of the model, as code or a user would make it.
void randomStep(RandomWindow& w, std::mt19937& rng, std::vector<std::unique_ptr<form::ViewUpdateHold>>& holds) {
    // Maps the generator into 0..n-1 by remainder; n must be positive. For example, with n = 7 and
    // rng() giving 20, the result is 6.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    form::Control& c = *w.all[static_cast<std::size_t>(pick(static_cast<int>(w.all.size())))];
    static const form::Color colors[] = {form::vbButtonFace, form::vbWindowBackground, form::vbWindowText,
                                         form::vbButtonText, 0x000000FF, 0x0000FFFF, 0x00C0C0C0};
    static const form::FontSpec fonts[] = {{}, {"Arial", 8, false}, {"Arial", 10, true}, {"MS Sans Serif", 8.25, true}};
    static const char* const texts[] = {"", "12.5", "DEMO-AMP-01", "a longer text than the box"};
    static const char* const pictures[] = {"Amp", "Atten", "", "Mixer"};
    static const form::Twips places[] = {0, 150, 600, 1500, 2400, 4000, 7000};
    // Seventeen operations, 0 to 16. Cases 0 and 1 both toggle visibility, so that change comes up
    // twice as often as the others.
    const int op = pick(17);
    if (qEnvironmentVariableIsSet("VANTREL_LAZY_TRACE"))
        std::cerr << "step " << op << " on " << c.qualifiedName() << (holds.empty() ? "" : " (held)") << "\n";
    switch (op) {
        case 0:
        case 1:
            c.setVisible(!c.visible());
            break;
        case 2:
            c.setEnabled(!c.enabled());
            break;
        case 3:
            c.setBackColor(colors[pick(7)]);
            break;
        case 4:
            c.setForeColor(colors[pick(7)]);
            break;
        case 5:
            c.setFont(fonts[pick(4)]);
            break;
        case 6:
            // The left comes from all seven places and the top only from the first five (0 to
            // 2400); the size is kept.
            c.move(places[pick(7)], places[pick(5)], c.width(), c.height());
            break;
        // The text change depends on the control's kind. A picture box gets a picture name
        // instead. Only editCombo takes text, so the drop-down-list combo and the frames that fall
        // through are left unchanged.
        case 7: {
            const char* t = texts[pick(4)];
            if (auto* b = dynamic_cast<form::TextBox*>(&c)) b->setText(t);
            else if (auto* l = dynamic_cast<form::Label*>(&c)) l->setCaption(t);
            else if (auto* f = dynamic_cast<form::Frame*>(&c)) f->setCaption(t);
            else if (auto* k = dynamic_cast<form::CommandButton*>(&c)) k->setCaption(t);
            else if (auto* p = dynamic_cast<form::PictureBox*>(&c)) p->setPicture(pictures[pick(4)]);
            else if (&c == &w.editCombo) w.editCombo.setText(t);
            break;
        }
        // The combo is chosen independently of c. Either the list is replaced with 0 to 4 "DEMO-n"
        // items, or an index from -1 to count-1 is selected.
        case 8: {
            form::ComboBox& cb = pick(2) ? w.editCombo : w.listCombo;
            if (pick(2)) {
                form::ComboBox::ItemList items;
                for (int i = 0, n = pick(5); i < n; ++i) items.push_back("DEMO-" + std::to_string(pick(100)));
                cb.setItems(std::move(items));
            } else {
                // pick(count+1)-1 covers "no selection" too: with three items, pick(4) gives 0..3,
                // so the index is -1..2. An empty list always gets -1.
                cb.setListIndex(cb.listCount() ? pick(cb.listCount() + 1) - 1 : -1);
            }
            break;
        }
        case 9:
            try {
                // The model may refuse focus with a RuntimeError; the step then counts as done
                // without a change.
                c.setFocus();
            } catch (const form::RuntimeError&) {
            }
            break;
        case 10:
            // At most two holds are nested. pop_back in case 11 releases the newest one first.
            if (holds.size() < 2) holds.push_back(std::make_unique<form::ViewUpdateHold>(w.form));
            break;
        case 11:
            if (!holds.empty()) holds.pop_back();
            break;
        case 12:
            // Only text boxes and labels have a toggle here; any other control is left as it is.
            if (auto* b = dynamic_cast<form::TextBox*>(&c)) b->setLocked(!b->locked());
            else if (auto* l = dynamic_cast<form::Label*>(&c))
                l->setBorderStyle(l->borderStyle() == form::BorderStyle::None ? form::BorderStyle::FixedSingle
                                                                              : form::BorderStyle::None);
            break;
        case 13:
            // A test or the benchmark asks for a widget: made as the model has it, hidden if hidden.
            if (holds.empty()) w.view->widgetFor(c);
            break;
        case 14:
            // The window's own colours or font, which everything inherits unless it has its own.
            if (pick(2)) w.form.setBackColor(colors[pick(7)]);
            else w.form.setFont(fonts[pick(4)]);
            break;
        case 15:
            // The user's Tab, through whatever has Qt's focus.
            if (holds.empty()) {
                // The key goes to whatever Qt has focused, or to the window when nothing has
                // focus.
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.view->window();
                QTest::keyClick(target, Qt::Key_Tab, pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
            }
            break;
        case 16:
            // The position is kept. The width is 150 to 7150 and the height 150 to 1650; the added
            // 150 keeps both above zero.
            c.move(c.left(), c.top(), places[pick(7)] + 150, places[pick(4)] + 150);
            break;
    }
}

// Runs 20 start-up steps and then `steps` steps on a shown window, comparing the view with the
// model after each step taken without a hold.
void runRandomly(bool withMenu, unsigned seed, int steps) {
    RandomWindow w(withMenu);
    std::mt19937 rng(seed);
    std::vector<std::unique_ptr<form::ViewUpdateHold>> holds;
    // Some changes before the window is first shown, as a program's start-up makes them.
    for (int i = 0; i < 20; ++i) randomStep(w, rng, holds);
    // Releases any holds left from start-up, so the window is first shown with all updates
    // applied.
    holds.clear();
    // Every third seed also has the remaining widgets made while idle, as the program does.
    if (seed % 3 == 0) w.view->makeRemainingWidgetsWhenIdle();
    w.view->window()->show();
    w.view->window()->activateWindow();
    // On failure this returns from runRandomly only; the caller checks HasFatalFailure.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.view->window()));
    std::vector<std::string> history;
    for (int i = 0; i < steps; ++i) {
        randomStep(w, rng, holds);
        // While updates are held, the view may lag the model, so no comparison is made until every
        // hold is released.
        if (!holds.empty()) continue;
        // Lets queued view work run before comparing.
        QCoreApplication::processEvents();
        const std::vector<std::string> m = testing::viewMismatches(*w.view, w.form);
        if (!m.empty()) {
            std::string all;
            for (const std::string& s : m) all += s + "\n";
            // The seed and step index identify the failing run so it can be replayed alone.
            FAIL() << "seed " << seed << ", step " << i << ":\n" << all;
        }
    }
}

// VANTREL_LAZY_SEED=n runs only that seed (with VANTREL_LAZY_TRACE set, each step is printed);
// VANTREL_LAZY_SEEDS=n runs seeds 1..n.
TEST(QtLazyRandom, EveryStepShowsWhatTheModelSays) {
    if (qEnvironmentVariableIsSet("VANTREL_LAZY_SEED")) {
        const unsigned seed = static_cast<unsigned>(qEnvironmentVariableIntValue("VANTREL_LAZY_SEED"));
        // Even seeds attach the menu binder, matching the loop below, so a single seed reproduces
        // the same run.
        runRandomly(seed % 2 == 0, seed, 150);
        return;
    }
    // Defaults to 200 seeds of 150 steps each.
    const unsigned seeds = qEnvironmentVariableIsSet("VANTREL_LAZY_SEEDS")
                               ? static_cast<unsigned>(qEnvironmentVariableIntValue("VANTREL_LAZY_SEEDS"))
                               : 200;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        runRandomly(seed % 2 == 0, seed, 150);
        // FAIL and ASSERT inside runRandomly only leave that function, so the loop stops here
        // after the first failing seed.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vantrel::qtview
