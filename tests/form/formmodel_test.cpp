// The control semantics the event handlers rely on, shown through the model alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "form/mainform.h"
#include "form/runtimeerror.h"

namespace vantrel::form {
namespace {

// A small window with a few controls and an event log.
struct Fixture {
    // The form is declared before the controls that take its address, so it is constructed before
    // them and destroyed after them.
    Form form{"frmTest"};
    TextBox a{&form, "a"};
    TextBox b{&form, "b"};
    TextBox c{&form, "c"};
    ComboBox combo{&form, "combo"};
    // The frame has no tab index and no handlers; it serves as the container that one focus case
    // hides.
    Frame frame{&form, "frame"};
    // Every handler installed below appends "name.Event", so a test checks both which events ran
    // and their order by comparing this list.
    std::vector<std::string> log;

    // Tab indexes 0 to 3 set the order userTab walks: a, b, c, then combo.
    Fixture() {
        a.setTabIndex(0);
        b.setTabIndex(1);
        c.setTabIndex(2);
        combo.setTabIndex(3);
        for (TextBox* t : {&a, &b, &c}) {
            // The name is copied into each lambda, so every box logs under its own name even
            // though the loop variable changes.
            std::string n = t->name();
            t->onChange = [this, n] { log.push_back(n + ".Change"); };
            // The key is logged as its character code; typing '7', for example, logs "KeyPress
            // 55".
            t->onKeyPress = [this, n](int& k) { log.push_back(n + ".KeyPress " + std::to_string(k)); };
            t->onGotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
            t->onLostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
            // These Validate handlers never set cancel, so focus moves succeed unless a test
            // installs its own handler.
            t->onValidate = [this, n](bool&) { log.push_back(n + ".Validate"); };
        }
        combo.onChange = [this] { log.push_back("combo.Change"); };
        combo.onClick = [this] { log.push_back("combo.Click"); };
    }
};

using Log = std::vector<std::string>;

// Change compares the old and new text as strings: "5" to "5.0" counts as a change, as does "abc"
// to "ABC", while writing the same "5" again raises nothing.
TEST(FormModel, TextWritesRaiseChangeOnlyOnARealChange) {
    struct Case {
        const char* before;
        const char* written;
        Log expected;
    } cases[] = {
        {"", "5", {"a.Change"}},
        {"5", "5", {}},
        {"5", "", {"a.Change"}},
        {"5", "5.0", {"a.Change"}},
        {"abc", "ABC", {"a.Change"}},
    };
    for (const Case& k : cases) {
        // Each case gets a fresh fixture, so neither handlers nor log entries carry over between
        // cases.
        Fixture f;
        f.a.setText(k.before);
        // The log is cleared after the first write, so only the events of the second write are
        // compared.
        f.log.clear();
        f.a.setText(k.written);
        EXPECT_EQ(f.log, k.expected) << k.before << " -> " << k.written;
        EXPECT_EQ(f.a.text(), k.written);
    }
}

// Change runs inside setText, after the new text is stored: the handler already sees "1", and the
// write it makes to b runs b's Change before a's handler returns.
TEST(FormModel, ChangeIsRaisedNestedInsideTheWriter) {
    Fixture f;
    std::string seenInChange;
    f.a.onChange = [&] { seenInChange = f.a.text(); f.b.setText("from a"); };
    f.b.onChange = [&] { f.log.push_back("b.Change sees a=" + f.a.text()); };
    f.a.setText("1");
    EXPECT_EQ(seenInChange, "1");
    EXPECT_EQ(f.log, (Log{"b.Change sees a=1"}));
}

// A Change handler can tell the user's typing or edit from a write by code, also one nested in its own run.
TEST(FormModel, ChangeSaysWhetherTheUserMadeIt) {
    Fixture f;
    // The KeyPress logger is removed, so the log holds only the Change lines.
    f.a.onKeyPress = nullptr;
    f.a.onChange = [&] {
        f.log.push_back("a " + f.a.text() + (f.a.changedByUser() ? " user" : " code"));
        // Turning "-1" into "1" from inside a user-made Change must report "code" for the nested
        // run, and the outer run stays marked as the user's.
        if (f.a.text() == "-1") f.a.setText("1");
    };
    f.a.setText("5");
    f.a.selectAll();
    f.a.userType("-");
    f.a.userKey('1');
    // The user's edit replaces the text with "12" in one step; the Backspace that follows leaves
    // "1", so it removes the character before position 2.
    f.a.userEdit("12", 2);
    f.a.userKey(vbKeyBack);
    EXPECT_EQ(f.log, (Log{"a 5 code", "a - user", "a -1 user", "a 1 code", "a 12 user", "a 1 user"}));
    // Outside any Change handler the flag reads false again.
    EXPECT_FALSE(f.a.changedByUser());
}

// KeyPress runs before the keystroke is applied: the handler sees the old "1", and the typed '7'
// (code 55) then replaces the selected text and raises Change.
TEST(FormModel, TypingRaisesKeyPressBeforeTheTextChanges) {
    Fixture f;
    std::string textDuringKeyPress;
    f.a.onKeyPress = [&](int& k) {
        textDuringKeyPress = f.a.text();
        f.log.push_back("a.KeyPress " + std::to_string(k));
    };
    f.a.setText("1");
    f.a.selectAll();
    f.log.clear();
    f.a.userType("7");
    EXPECT_EQ(textDuringKeyPress, "1");
    EXPECT_EQ(f.log, (Log{"a.KeyPress 55", "a.Change"}));
    EXPECT_EQ(f.a.text(), "7");
}

// With the caret at the end of "12", '3' appends and gives "123", and Backspace removes the "2";
// Enter (13) and Escape (27) reach KeyPress but leave the text alone.
TEST(FormModel, OnlyEnterAndEscapeReachHandlersAsCommandsAndMaySwallowKeys) {
    struct Case {
        int key;
        bool swallow;
        const char* textAfter;
        Log expected;
    } cases[] = {
        {vbKeyReturn, false, "12", {"a.KeyPress 13"}},
        {vbKeyEscape, false, "12", {"a.KeyPress 27"}},
        {'3', false, "123", {"a.KeyPress 51", "a.Change"}},
        {'3', true, "12", {"a.KeyPress 51"}},
        {vbKeyBack, false, "1", {"a.KeyPress 8", "a.Change"}},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.a.setText("12");
        f.a.setSelStart(2);
        f.log.clear();
        // The flag is copied into a local that lives for the whole iteration, so the lambda can
        // capture it by reference.
        bool swallow = k.swallow;
        f.a.onKeyPress = [&](int& key) {
            f.log.push_back("a.KeyPress " + std::to_string(key));
            // Setting the key to 0 cancels the keystroke: the text stays "12", no Change is raised
            // and userKey returns 0.
            if (swallow) key = 0;
        };
        int after = f.a.userKey(k.key);
        EXPECT_EQ(f.log, k.expected) << k.key;
        EXPECT_EQ(f.a.text(), k.textAfter) << k.key;
        EXPECT_EQ(after, k.swallow ? 0 : k.key);
    }
}

// A list position set by code raises Click and moves the text to that item, and setting the same
// position again raises nothing.
TEST(FormModel, CodePicksRaiseClickNotChange) {
    Fixture f;
    for (const char* item : {"Device", "Amp", "Mixer"}) f.combo.addItem(item);
    f.log.clear();
    f.combo.setListIndex(1);
    EXPECT_EQ(f.log, (Log{"combo.Click"}));
    EXPECT_EQ(f.combo.text(), "Amp");
    f.log.clear();
    f.combo.setListIndex(1);  // same position, same text: nothing happens
    EXPECT_EQ(f.log, Log{});
    f.combo.userPick(1);  // the user picking the shown item again does raise Click
    EXPECT_EQ(f.log, (Log{"combo.Click"}));
    f.log.clear();
    // A write of "Mixer" finds the matching item, so listIndex becomes 2.
    f.combo.setText("Mixer");  // a text write on an editable combo is a Change; the position follows
    EXPECT_EQ(f.log, (Log{"combo.Change"}));
    EXPECT_EQ(f.combo.listIndex(), 2);
    f.log.clear();
    // Typed text that matches no item leaves no position, so listIndex becomes -1.
    f.combo.userType("X");
    EXPECT_EQ(f.log, (Log{"combo.Change"}));
    EXPECT_EQ(f.combo.listIndex(), -1);
}

// Records what the view is told: the property changes and the holds.
struct RecordingView : ControlView {
    std::vector<std::string> calls;
    void controlChanged(Control& c, Property what) override {
        calls.push_back(c.name() + (what == Property::Items ? " Items" : " other"));
    }
    void updatesHeld(bool held) override { calls.push_back(held ? "hold" : "release"); }
};

// Only bulk is given the view, so the recorded calls come from setItems alone: one Items
// notification for four items, one of them a duplicate.
TEST(FormModel, AListFilledInOneStepEndsAsOneItemAtATimeWithOneNotification) {
    Fixture bulk, single;
    RecordingView view;
    bulk.combo.setView(&view);
    for (Fixture* f : {&bulk, &single}) {
        f->combo.addItem("old");
        f->combo.setListIndex(0);
        f->log.clear();
    }
    const ComboBox::ItemList items = {"Device", "Amp", "Mixer", "Amp"};
    // Clearing drops the calls made during setup, where "old" was added and selected.
    view.calls.clear();
    bulk.combo.setItems(items);
    single.combo.clear();
    for (const auto& i : items) single.combo.addItem(i);
    EXPECT_EQ(view.calls, (Log{"combo Items"}));
    for (Fixture* f : {&bulk, &single}) {
        EXPECT_EQ(f->combo.items(), items);
        // Both ways of filling drop the earlier position 0 on "old" and leave no position and an
        // empty text.
        EXPECT_EQ(f->combo.listIndex(), -1);
        EXPECT_EQ(f->combo.text(), "");
        EXPECT_EQ(f->log, Log{});  // filling raises no event
    }
    // Appending in one step, after a position was chosen: the position and text stay.
    bulk.combo.setListIndex(2);
    view.calls.clear();
    // Two appended items cause one notification and an empty append causes none, so the view sees
    // exactly one Items call.
    bulk.combo.addItems({"DAC", "ADC"});
    bulk.combo.addItems({});
    EXPECT_EQ(view.calls, (Log{"combo Items"}));
    EXPECT_EQ(bulk.combo.items(), (ComboBox::ItemList{"Device", "Amp", "Mixer", "Amp", "DAC", "ADC"}));
    EXPECT_EQ(bulk.combo.listIndex(), 2);
    EXPECT_EQ(bulk.combo.text(), "Mixer");
    bulk.combo.setText("DAC");
    // With the appended items, "DAC" is found at position 4.
    EXPECT_EQ(bulk.combo.listIndex(), 4);
    // The view is declared after the fixtures, so it is destroyed before them; detaching it first
    // keeps the combo from pointing at it.
    bulk.combo.setView(nullptr);
}

// A list handed to setItems is shared: a combo that changes its items works on its own copy, and
// the shared list stays as it was.
TEST(FormModel, ASharedListStaysAsItWasWhileTheCombosChangeTheirOwn) {
    Form form{"f"};
    ComboBox first{&form, "first"}, second{&form, "second"};
    first.setItems({"A", "B"});
    const auto snapshot = first.sharedItems();
    second.setItems(snapshot);
    // The second combo holds the very list it was given, so the two handles compare equal.
    EXPECT_EQ(second.sharedItems(), snapshot);  // shared, not copied
    first.addItem("C");
    second.removeItem(0);
    first.addItem("Z", 0);
    EXPECT_EQ(*snapshot, (ComboBox::ItemList{"A", "B"}));
    EXPECT_EQ(first.items(), (ComboBox::ItemList{"Z", "A", "B", "C"}));
    EXPECT_EQ(second.items(), (ComboBox::ItemList{"B"}));
    second.clear();
    EXPECT_EQ(*snapshot, (ComboBox::ItemList{"A", "B"}));
    EXPECT_EQ(second.listCount(), 0);
    // A list the combo made and alone holds changes in place.
    const ComboBox::ItemList* before = &first.items();
    first.addItem("D");
    EXPECT_EQ(&first.items(), before);
    // A null list leaves the combo empty.
    second.setItems(nullptr);
    EXPECT_EQ(second.listCount(), 0);
}

// Holds count their nesting: the view hears "hold" when the first hold begins and "release" when
// the last one ends, with nothing in between.
TEST(FormModel, UpdateHoldsNestAndTellTheFormsViewOnlyAtTheOutermost) {
    Fixture f;
    RecordingView view;
    f.form.setView(&view);
    {
        // The hold lasts until the object leaves its scope.
        ViewUpdateHold outer(f.form);
        EXPECT_TRUE(f.form.updatesHeld());
        {
            ViewUpdateHold inner(f.form);
            f.a.setText("held");  // the model goes on as ever: the text and its Change
        }
        EXPECT_TRUE(f.form.updatesHeld());
    }
    EXPECT_FALSE(f.form.updatesHeld());
    EXPECT_EQ(view.calls, (Log{"hold", "release"}));
    EXPECT_EQ(f.a.text(), "held");
    EXPECT_EQ(f.log, (Log{"a.Change"}));
    f.form.setView(nullptr);
}

// Any index other than -1 or 0 to count minus 1 throws error 380; here that means -2, 2 (equal to
// the count) and 100.
TEST(FormModel, OutOfRangeListIndexIsInvalidPropertyValue) {
    Fixture f;
    f.combo.addItem("one");
    f.combo.addItem("two");
    for (int bad : {-2, 2, 100}) {
        try {
            f.combo.setListIndex(bad);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
            EXPECT_EQ(e.description(), "Invalid property value");
        }
    }
    // The failed writes leave the position as it was, and -1, meaning no position, is accepted.
    EXPECT_EQ(f.combo.listIndex(), -1);
    EXPECT_NO_THROW(f.combo.setListIndex(-1));
}

// A DropDownList only takes its own items: writing one raises Click and selects it, writing
// another text throws 383, and typing that matches nothing leaves the text unchanged.
TEST(FormModel, DropDownListAcceptsOnlyItsItems) {
    Form form{"f"};
    ComboBox list{&form, "list", -1, ComboStyle::DropDownList};
    list.addItem("ADC");
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.setText("ADC");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.listIndex(), 0);
    try {
        list.setText("nope");
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 383);
    }
    list.userType("x");
    EXPECT_EQ(list.text(), "ADC");
}

// A move away from a control raises Validate and LostFocus on it, then GotFocus on the target; a
// move from no focus raises only GotFocus, and focusing the active control raises nothing.
TEST(FormModel, FocusMovesRaiseValidateLostFocusGotFocusInOrder) {
    Fixture f;
    f.a.setFocus();
    EXPECT_EQ(f.log, (Log{"a.GotFocus"}));
    f.log.clear();
    f.form.userTab();
    EXPECT_EQ(f.log, (Log{"a.Validate", "a.LostFocus", "b.GotFocus"}));
    EXPECT_EQ(f.form.activeControl(), &f.b);
    f.log.clear();
    f.b.setFocus();  // already there
    EXPECT_TRUE(f.log.empty());
}

// When Validate sets cancel, moveFocus returns false, only Validate is logged, and the focus stays
// on a.
TEST(FormModel, ValidateCancelKeepsTheFocus) {
    Fixture f;
    f.a.setFocus();
    f.a.onValidate = [&](bool& cancel) {
        f.log.push_back("a.Validate");
        cancel = f.a.text() == "bad";
    };
    f.a.setText("bad");
    f.log.clear();
    EXPECT_FALSE(f.form.moveFocus(f.b));
    EXPECT_EQ(f.log, (Log{"a.Validate"}));
    EXPECT_EQ(f.form.activeControl(), &f.a);
    f.a.setText("good");
    f.log.clear();
    EXPECT_TRUE(f.form.moveFocus(f.b));
    EXPECT_EQ(f.log, (Log{"a.Validate", "a.LostFocus", "b.GotFocus"}));
}

// A focus move started inside the event of another move ends the outer move: GotFocus from the
// outer move is skipped when the focus has since gone elsewhere.
TEST(FormModel, NestedFocusMovesTerminateAndSkipStaleGotFocus) {
    {
        // LostFocus sends the focus back: the original target's GotFocus is stale and skipped.
        Fixture f;
        f.a.setFocus();
        f.a.onLostFocus = [&] {
            f.log.push_back("a.LostFocus");
            f.a.setFocus();
        };
        f.log.clear();
        f.b.setFocus();
        // The inner a.setFocus runs while b already counts as active, so it validates and leaves
        // b; the outer move's b.GotFocus is then skipped.
        EXPECT_EQ(f.log, (Log{"a.Validate", "a.LostFocus", "b.Validate", "b.LostFocus", "a.GotFocus"}));
        EXPECT_EQ(f.form.activeControl(), &f.a);
    }
    {
        // Two boxes that keep sending the focus to each other still come to rest.
        Fixture f;
        f.a.setFocus();
        f.a.onGotFocus = [&] { f.b.setFocus(); };
        f.b.onGotFocus = [&] { f.a.setFocus(); };
        // The move to c keeps the ping-pong handlers out of this setup step.
        f.form.moveFocus(f.c);
        f.c.onGotFocus = nullptr;
        // a's GotFocus sends the focus to b, whose GotFocus sends it back to a; the chain has to
        // end without an error and with some control active.
        EXPECT_NO_THROW(f.a.setFocus());
        EXPECT_NE(f.form.activeControl(), nullptr);
    }
    {
        // Validate moving the focus elsewhere does not validate the same box again.
        Fixture f;
        f.a.setFocus();
        int validations = 0;
        f.a.onValidate = [&](bool&) {
            ++validations;
            // The Validate handler moves the focus to c, so the outer move to b is abandoned and a
            // is not validated a second time.
            f.c.setFocus();
        };
        f.log.clear();
        f.b.setFocus();
        EXPECT_EQ(validations, 1);
        EXPECT_EQ(f.form.activeControl(), &f.c);
    }
}

TEST(FormModel, FocusOnAHiddenOrDisabledControlIsAnError) {
    struct Case {
        const char* what;
        // A plain function pointer is enough here, because the lambdas below capture nothing.
        void (*prepare)(Fixture&);
    } cases[] = {
        {"hidden", [](Fixture& f) { f.b.setVisible(false); }},
        {"disabled", [](Fixture& f) { f.b.setEnabled(false); }},
        {"hidden container", [](Fixture& f) {
             f.b.setContainer(&f.frame);
             f.frame.setVisible(false);
         }},
    };
    for (const Case& k : cases) {
        Fixture f;
        f.a.setFocus();
        k.prepare(f);
        f.log.clear();
        try {
            f.b.setFocus();
            ADD_FAILURE() << k.what;
        } catch (const RuntimeError& e) {
            // Error 5 is thrown for a hidden control, a disabled one, or one inside a hidden
            // container; no event runs and a keeps the focus.
            EXPECT_EQ(e.number(), 5) << k.what;
        }
        EXPECT_TRUE(f.log.empty()) << k.what;
        EXPECT_EQ(f.form.activeControl(), &f.a) << k.what;
    }
}

// Hiding or disabling the active control clears the active control without raising LostFocus, so
// the next focus move raises only GotFocus.
TEST(FormModel, HidingOrDisablingTheFocusedControlRaisesNothing) {
    for (bool hide : {true, false}) {
        Fixture f;
        f.a.setFocus();
        f.log.clear();
        if (hide) f.a.setVisible(false);
        else f.a.setEnabled(false);
        EXPECT_TRUE(f.log.empty());
        EXPECT_EQ(f.form.activeControl(), nullptr);
        f.b.setFocus();  // from nowhere: only GotFocus
        EXPECT_EQ(f.log, (Log{"b.GotFocus"}));
    }
}

// Tab skips b because its tabStop is off, going from a to c; once combo is hidden, Tab from c
// wraps to a, and a backward Tab from a wraps to c.
TEST(FormModel, TabSkipsControlsWithoutTabStopAndHiddenOnes) {
    Fixture f;
    f.b.setTabStop(false);
    f.a.setFocus();
    f.form.userTab();
    EXPECT_EQ(f.form.activeControl(), &f.c);
    f.combo.setVisible(false);
    f.form.userTab();
    EXPECT_EQ(f.form.activeControl(), &f.a);
    f.form.userTab(true);
    EXPECT_EQ(f.form.activeControl(), &f.c);
}

// With five characters, the start is clamped to 0 to 5 and the length to what is left after the
// start: {2,10} gives length 3, {9,1} gives start 5 and length 0, and a negative length gives 0.
TEST(FormModel, SelectionIsClampedToTheText) {
    struct Case {
        int start, length;
        int wantStart, wantLength;
    } cases[] = {{0, 3, 0, 3}, {2, 10, 2, 3}, {-4, 2, 0, 2}, {9, 1, 5, 0}, {1, -1, 1, 0}};
    for (const Case& k : cases) {
        Form form{"f"};
        TextBox t{&form, "t"};
        t.setText("12345");
        // The start is set first, so the length is clamped against the new start.
        t.setSelStart(k.start);
        t.setSelLength(k.length);
        EXPECT_EQ(t.selStart(), k.wantStart) << k.start << "," << k.length;
        EXPECT_EQ(t.selLength(), k.wantLength) << k.start << "," << k.length;
    }
    Form form{"f"};
    TextBox t{&form, "t"};
    t.setText("-12,5");
    t.selectAll();
    EXPECT_EQ(t.selText(), "-12,5");
}

// Writes from code raise the events, but only on a real change; a value above Max 4 throws.
TEST(FormModel, ScrollBarAndTabsRaiseTheirEventsOnChangesFromCode) {
    Form form{"f"};
    ScrollBar s{&form, "s"};
    s.setMax(4);
    int changes = 0;
    s.onChange = [&] { ++changes; };
    s.setValue(3);
    s.setValue(3);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(s.setValue(5), RuntimeError);
    TabStrip tabs{&form, "tabs", {"Table", "Chart", "Device Selection"}};
    std::vector<int> previous;
    // Click receives the tab that was current before the switch: 0 when moving to 2, then 2 when
    // moving back to 0, and nothing for the repeated 2.
    tabs.onClick = [&](int p) { previous.push_back(p); };
    tabs.setTab(2);
    tabs.setTab(2);
    tabs.setTab(0);
    EXPECT_EQ(previous, (std::vector<int>{0, 2}));
}

TEST(FormModel, ResizingTheFormFromCodeRaisesResizeNested) {
    Form form{"f"};
    int resizes = 0;
    form.onResize = [&] { ++resizes; };
    // Resize runs only when the size changes; the second call changes only the position, so the
    // count stays at 1.
    form.move(0, 0, 5000, 4000);
    form.move(100, 100, 5000, 4000);  // a move only
    EXPECT_EQ(resizes, 1);
}

// A second load of a loaded form does nothing; userClose asks QueryUnload and returns false while
// refused, and unload from code skips QueryUnload.
TEST(FormModel, LoadOnceAndClosingAsksQueryUnload) {
    Form form{"frmOther"};
    Log log;
    form.onLoad = [&] { log.push_back("Load"); };
    bool refuse = true;
    form.onQueryUnload = [&](bool& cancel) {
        log.push_back("QueryUnload");
        cancel = refuse;
    };
    form.onUnload = [&] { log.push_back("Unload"); };
    form.load();
    form.load();
    EXPECT_FALSE(form.userClose());
    EXPECT_TRUE(form.visible());
    refuse = false;
    EXPECT_TRUE(form.userClose());
    EXPECT_FALSE(form.visible());
    form.load();  // an unloaded window loads again
    form.unload();  // code closes without asking
    EXPECT_EQ(log, (Log{"Load", "QueryUnload", "QueryUnload", "Unload", "Load", "Unload"}));
}

// unansweredCommands names each command without a click handler: a menu item with no child items
// counts, whether top-level or not; "file" holds items and is left out, the "-" separator is left
// out, and a button with an index is named with it, as in "pick(2)".
TEST(FormModel, CommandsWithoutAClickHandlerAreNamedMenusAndSeparatorsAreNoCommands) {
    Form form{"frmMenus"};
    MenuItem file{&form, "file"};
    MenuItem open{&form, "open"};
    MenuItem separator{&form, "sep"};
    MenuItem exit{&form, "exit"};
    MenuItem help{&form, "help"};  // a top-level item that holds nothing is a command
    CommandButton ok{&form, "ok"};
    CommandButton pick{&form, "pick", 2};
    for (MenuItem* item : {&open, &separator, &exit}) item->setParentMenu(&file);
    separator.setCaption("-");
    exit.onClick = [] {};
    ok.onClick = [] {};
    EXPECT_EQ(unansweredCommands(form), (Log{"open", "help", "pick(2)"}));
    // The chained assignment gives all three the same empty handler, so nothing is left
    // unanswered.
    open.onClick = help.onClick = pick.onClick = [] {};
    EXPECT_EQ(unansweredCommands(form), Log{});
}

// Each stage control array has 20 elements, indexed 0 to 19; find takes a name and an optional
// index, and index 20 throws error 340.
TEST(FormModel, MainFormHasTheStageColumnsAndFindsControlsByName) {
    MainForm f;
    EXPECT_EQ(f.Text_freq.count(), 20);
    EXPECT_EQ(f.find("Text_NF", 19), &f.Text_NF(19));
    EXPECT_EQ(f.find("Text_Pin"), &f.Text_Pin);
    EXPECT_EQ(f.Text_Pin.text(), "0");
    EXPECT_EQ(f.Text_RMS_Backoff_Warning.text(), "10");
    EXPECT_EQ(f.Label_stage(4).caption(), "Stage 5");
    EXPECT_EQ(f.Label_unit_nd_nv_per_rt_hz.caption(), "nV/rtHz");
    EXPECT_FALSE(f.Text_Vgain(0).tabStop());
    try {
        f.Text_freq(20);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 340);
    }
}

}  // namespace
}  // namespace vantrel::form
