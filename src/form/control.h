#pragma once
// The base of every control of the form model: geometry in twips, visibility, colours, focus events and
// the hook through which a view mirrors the control.
#include <cstdint>
#include <functional>
#include <string>

#include "form/colors.h"

namespace vantrel::form {

using Twips = std::int32_t;  // 1440 per inch; 15 per pixel at 96 DPI

class Form;
class Control;

enum class ControlKind {
    Form, TextBox, ComboBox, Label, PictureBox, Image, Frame, CommandButton, MenuItem, ScrollBar, TabStrip,
    Grid, Chart
};

// What changed on a control; the view re-reads that aspect.
enum class Property {
    Text, Caption, Items, ListIndex, Selection, Visible, Enabled, Geometry, BackColor, ForeColor, Font,
    Picture, Value, Checked, TabOrder, Locked, Alignment, Data, Focus
};

// The view side of one control (implemented by the Qt binders; tests may record calls).
class ControlView {
public:
    virtual ~ControlView() = default;
    virtual void controlChanged(Control& control, Property what) = 0;
    // Called on the form's view when a hold of its updates begins (true) and when the outermost hold ends
    // (false); a view may defer drawing the changes made meanwhile until then. Default: nothing.
    virtual void updatesHeld(bool held) {}
};

enum class Alignment { Left, Right, Center };

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
};

class Control {
public:
    Control(Form* form, ControlKind kind, std::string name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // Index within its control array, -1 for a single control.
    int index() const { return index_; }
    // "Name" or "Name(i)".
    std::string qualifiedName() const;
    Form* form() const { return form_; }

    // Container (a frame, a form); geometry is relative to it.
    Control* container() const { return container_; }
    void setContainer(Control* container);

    Twips left() const { return left_; }
    Twips top() const { return top_; }
    Twips width() const { return width_; }
    Twips height() const { return height_; }
    void setLeft(Twips v) { move(v, top_, width_, height_); }
    void setTop(Twips v) { move(left_, v, width_, height_); }
    void setWidth(Twips v) { move(left_, top_, v, height_); }
    void setHeight(Twips v) { move(left_, top_, width_, v); }
    virtual void move(Twips left, Twips top, Twips width, Twips height);

    bool visible() const { return visible_; }
    // Hiding the control that has the focus raises no focus events: the form simply has no focus then.
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    // Visible and enabled, and so are all its containers.
    bool isShown() const;
    bool isUsable() const;

    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    const FontSpec& font() const { return font_; }
    void setFont(FontSpec f);

    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool v);
    bool causesValidation() const { return causesValidation_; }
    void setCausesValidation(bool v) { causesValidation_ = v; }

    // Whether this kind of control can hold the focus at all.
    virtual bool canHoldFocus() const { return false; }
    // Moves the focus here from code; throws error 5 when the control is hidden or disabled.
    void setFocus();
    bool hasFocus() const;

    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(bool& cancel)> onValidate;

    // Free-form tag, as the program keeps on some controls.
    std::string tag;

    void setView(ControlView* view) { view_ = view; }
    ControlView* view() const { return view_; }

protected:
    void notify(Property what);

private:
    friend class Form;
    Form* form_;
    ControlKind kind_;
    std::string name_;
    int index_;
    Control* container_ = nullptr;
    Twips left_ = 0, top_ = 0, width_ = 1215, height_ = 285;
    bool visible_ = true;
    bool enabled_ = true;
    Color backColor_ = vbButtonFace;
    Color foreColor_ = vbButtonText;
    FontSpec font_;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    bool causesValidation_ = true;
    ControlView* view_ = nullptr;
};

}  // namespace vantrel::form
