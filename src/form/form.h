#pragma once
// A window of the form model: its controls, its caption and the focus manager.
#include <memory>
#include <string>
#include <vector>

#include "form/control.h"

namespace vantrel::form {

class Form : public Control {
public:
    explicit Form(std::string name);
    ~Form() override;

    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    // Every control created on this form, in creation order.
    const std::vector<Control*>& controls() const { return controls_; }
    // The control named so (index -1 for a single control), or nullptr.
    Control* find(const std::string& name, int index = -1) const;

    // The control that has the focus, or nullptr.
    Control* activeControl() const { return active_; }

    // Moves the focus from code. Throws error 5 when the target is hidden, disabled or cannot hold the focus.
    // Order: the losing control's Validate (a cancel keeps the focus and returns false), its LostFocus, then
    // the target's GotFocus. A move made inside one of these handlers runs nested; when the focus has moved
    // again meanwhile, the stale GotFocus is skipped.
    bool moveFocus(Control& target);
    // User: Tab or Shift+Tab: the next usable control with a tab stop, by tab index.
    bool userTab(bool backwards = false);
    // The control Tab would go to from the active control (nullptr if none).
    Control* nextInTabOrder(bool backwards) const;

    // Width and height of the screen, in twips; injected (tests use any screen).
    Twips screenWidth = 28800;
    Twips screenHeight = 16200;
    // Left and top of the screen's area in the desktop's coordinates, in twips: away from 0 when a panel
    // takes the screen's left or top edge.
    Twips screenLeft = 0;
    Twips screenTop = 0;

    // The frame that the window system draws outside Width and Height (its borders and title bar), in twips;
    // Left and Top place the frame's outer corner. The view sets them once the window system has told it.
    Twips outerFrameWidth = 0;
    Twips outerFrameHeight = 0;

    // True when Width and Height are the window's outer size, its border and caption included (the view
    // then sizes the client area to the rest); false when they are the size of the client area itself.
    bool sizeIncludesFrame = false;

    // Border, caption and menu bar of the window, in twips (the view sets them when it has any): the client
    // area is the window's size less these.
    Twips nonClientWidth = 0;
    Twips nonClientHeight = 0;
    Twips clientWidth() const { return width() - nonClientWidth; }
    Twips clientHeight() const { return height() - nonClientHeight; }

    // Window-level events.
    std::function<void()> onResize;
    // Raised once, before the window is first shown by a WindowHost.
    std::function<void()> onLoad;
    // Raised when the user (or code through userClose) closes the window; a cancel keeps it open.
    std::function<void(bool& cancel)> onQueryUnload;
    std::function<void()> onUnload;

    // Runs Load once (the host calls it before it first shows the window).
    void load();
    bool loaded() const { return loaded_; }
    // The user closes the window (title bar, Escape of a dialog): QueryUnload, then Unload, then the window
    // is hidden. Returns false when QueryUnload cancelled.
    bool userClose();
    // Code closes the window (Unload Me): Unload, then hidden, without QueryUnload's question.
    void unload();

    // The form's own size change raises Resize, nested.
    void move(Twips left, Twips top, Twips width, Twips height) override;

    // True while a ViewUpdateHold of this form lives.
    bool updatesHeld() const { return holdDepth_ > 0; }

private:
    friend class Control;
    friend class ViewUpdateHold;
    int holdDepth_ = 0;
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    void controlHiddenOrDisabled(Control& c);

    std::string caption_;
    bool loaded_ = false;
    std::vector<Control*> controls_;
    Control* active_ = nullptr;
    unsigned focusGeneration_ = 0;
    int focusDepth_ = 0;
    Control* validating_ = nullptr;
};

// Holds the view's updates of a form while it lives, for a command that changes many controls at once (open
// a file, switch the mode, clear every stage): the view draws the final state once, when the outermost hold
// ends. The model is not affected: its state, its events and their order are the same with or without one.
class ViewUpdateHold {
public:
    explicit ViewUpdateHold(Form& form);
    ~ViewUpdateHold();
    ViewUpdateHold(const ViewUpdateHold&) = delete;
    ViewUpdateHold& operator=(const ViewUpdateHold&) = delete;

private:
    Form& form_;
};

// Owns a fixed set of controls of one type under one name, indexed from 0.
template <class T>
class ControlArray {
public:
    ControlArray() = default;
    template <class... Args>
    ControlArray(Form* form, const std::string& name, int count, Args&&... args) {
        for (int i = 0; i < count; ++i) items_.push_back(std::make_unique<T>(form, name, i, args...));
    }
    int count() const { return static_cast<int>(items_.size()); }
    // Element i; error 340 when it does not exist.
    T& operator()(int i) const { return at(i); }
    T& operator[](int i) const { return at(i); }
    T& at(int i) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace vantrel::form

#include "form/runtimeerror.h"

template <class T>
T& vantrel::form::ControlArray<T>::at(int i) const {
    if (i < 0 || i >= count()) throw RuntimeError(340, "Control array element '" + std::to_string(i) + "' doesn't exist");
    return *items_[static_cast<std::size_t>(i)];
}
