/*
 * Implements the form's control registry, its focus manager and its load and close sequence.
 * registerControl and unregisterControl keep the creation-ordered list that find and the tab-order
 * search walk, and unregistering also drops any focus or validation pointer to the control.
 * moveFocus runs Validate, LostFocus and GotFocus in that order, using a nesting depth and a
 * generation counter so that moves made from inside handlers stay bounded and outdated GotFocus
 * events are skipped. userTab picks its target through nextInTabOrder. ViewUpdateHold counts
 * nested holds and tells the view only when the outermost one starts and ends.
 */
#include "form/form.h"

#include <algorithm>

#include "form/runtimeerror.h"

namespace vantrel::form {

namespace {
// Nested focus moves deeper than this are done without events, so that handlers that keep sending the
// focus back and forth cannot recurse without end.
constexpr int maxFocusDepth = 16;

// True when inner is outer or lies inside it, walking up the container chain; the check for a
// control that is its own container ends the walk instead of looping forever.
bool contains(const Control* outer, const Control* inner) {
    for (const Control* c = inner; c; c = c->container()) {
        if (c == outer) return true;
        if (c->container() == c) break;
    }
    return false;
}
}  // namespace

// The form is its own form and has no container; this move runs Form::move, but onResize is still
// empty here, so no Resize is raised.
Form::Form(std::string name) : Control(this, ControlKind::Form, std::move(name)) {
    setContainer(nullptr);
    move(0, 0, 9600, 7200);
}

Form::~Form() = default;

// Setting the same caption again sends no notification.
void Form::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Property::Caption);
}

// Linear search in creation order; the first control matching both name and index wins, and index
// -1 matches only single controls, never array elements.
Control* Form::find(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->name() == name && c->index() == index) return c;
    return nullptr;
}

void Form::registerControl(Control* c) { controls_.push_back(c); }

// Removes every occurrence and clears the active and validating pointers, so neither can dangle
// after the control is gone.
void Form::unregisterControl(Control* c) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (active_ == c) active_ = nullptr;
    if (validating_ == c) validating_ = nullptr;
}

// When the hidden or disabled control is the active one or contains it, the focus goes to no
// control at all rather than to a neighbour, and the view is told.
void Form::controlHiddenOrDisabled(Control& c) {
    if (active_ && contains(&c, active_)) {
        active_ = nullptr;
        notify(Property::Focus);
    }
}

// resized is computed before Control::move changes the size, so a change of position alone raises
// no Resize.
void Form::move(Twips left, Twips top, Twips width, Twips height) {
    bool resized = width != this->width() || height != this->height();
    Control::move(left, top, width, height);
    if (resized && onResize) onResize();
}

// A second call does nothing until unload clears loaded_ again.
void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    if (onLoad) onLoad();
}

// The QueryUnload handler keeps the window open by setting cancel to true; it starts false, so a
// form without a handler always closes.
bool Form::userClose() {
    bool cancel = false;
    if (onQueryUnload) onQueryUnload(cancel);
    if (cancel) return false;
    unload();
    return true;
}

// Unload is raised before loaded_ is cleared, so its handler still sees loaded() true.
void Form::unload() {
    if (onUnload) onUnload();
    loaded_ = false;
    setVisible(false);
}

bool Form::moveFocus(Control& target) {
    if (target.form() != this || !target.canHoldFocus() || !target.isUsable())
        throw RuntimeError(errInvalidProcedureCall);
    Control* from = active_;
    if (from == &target) return true;

    // Past the depth limit the focus is set without Validate, LostFocus or GotFocus; the
    // generation is still bumped, so any outer call waiting to raise GotFocus treats its move as
    // outdated.
    if (focusDepth_ >= maxFocusDepth) {
        active_ = &target;
        ++focusGeneration_;
        notify(Property::Focus);
        return true;
    }
    // The guard lowers the depth on every exit from here on, including an exception thrown by a
    // handler.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
    } depth(focusDepth_);

    // Validate runs once per departure: a move made from inside the Validate handler does not validate
    // the same control again.
    if (from && target.causesValidation() && from->onValidate && validating_ != from) {
        // Marking from as validating makes a nested moveFocus started by this handler skip
        // Validate for the same control; the previous marker is restored on both the normal and
        // the exceptional path.
        bool cancel = false;
        Control* previous = validating_;
        validating_ = from;
        try {
            from->onValidate(cancel);
        } catch (...) {
            validating_ = previous;
            throw;
        }
        validating_ = previous;
        if (cancel) {
            // The focus stays; tell the view in case it already moved its own focus.
            notify(Property::Focus);
            return false;
        }
        // The handler moved the focus itself: that move stands and this one is dropped.
        if (active_ != from) return active_ == &target;
        // The Validate handler may have hidden or disabled the target, in which case the move is
        // given up without an error.
        if (!target.isUsable()) return false;
    }

    // Example: moving from X to A, X's LostFocus handler moves the focus on to B; that nested call
    // bumps the generation, so back here the numbers differ and A's GotFocus is skipped while B
    // has had its own.
    const unsigned generation = ++focusGeneration_;
    Control* losing = active_;
    active_ = &target;
    notify(Property::Focus);
    if (losing && losing->onLostFocus) losing->onLostFocus();
    if (generation != focusGeneration_) return true;  // moved again meanwhile: this GotFocus is stale
    if (target.onGotFocus) target.onGotFocus();
    return true;
}

// Stops are usable controls that can hold the focus and have a tab stop; stable_sort keeps
// creation order among equal tab indexes. With no active stop, Tab goes to the first stop and
// Shift+Tab to the last, and at either end the order wraps around.
Control* Form::nextInTabOrder(bool backwards) const {
    std::vector<Control*> stops;
    for (Control* c : controls_)
        if (c->canHoldFocus() && c->tabStop() && c->isUsable()) stops.push_back(c);
    if (stops.empty()) return nullptr;
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex() < b->tabIndex(); });
    auto it = std::find(stops.begin(), stops.end(), active_);
    if (it == stops.end()) return backwards ? stops.back() : stops.front();
    if (backwards) return it == stops.begin() ? stops.back() : *(it - 1);
    ++it;
    return it == stops.end() ? stops.front() : *it;
}

// Returns false without raising any event when there is no stop, or when the only stop already has
// the focus.
bool Form::userTab(bool backwards) {
    Control* next = nextInTabOrder(backwards);
    if (!next || next == active_) return false;
    return moveFocus(*next);
}

// Only the outermost hold switches the view's updates off and on; nested holds just count. Without
// a view, the depth is still counted so that updatesHeld() stays correct.
ViewUpdateHold::ViewUpdateHold(Form& form) : form_(form) {
    if (form_.holdDepth_++ == 0 && form_.view()) form_.view()->updatesHeld(true);
}

ViewUpdateHold::~ViewUpdateHold() {
    if (--form_.holdDepth_ == 0 && form_.view()) form_.view()->updatesHeld(false);
}

}  // namespace vantrel::form
