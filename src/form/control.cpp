/*
 * Implements the base control. Construction registers it with its form and destruction unregisters
 * it. Each setter stores a new value and tells the attached view which Property changed, and
 * hiding or disabling a control also tells the form. isShown and isUsable walk up the chain of
 * containers.
 */
#include "form/control.h"

#include "form/form.h"
#include "form/runtimeerror.h"

namespace vantrel::form {

Control::Control(Form* form, ControlKind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
    // A form is built with itself as its form; it must not register with itself, and its container
    // stays null.
    if (form_ && form_ != this) {
        form_->registerControl(this);
        container_ = form_;
    }
}

Control::~Control() {
    if (form_ && form_ != this) form_->unregisterControl(this);
}

std::string Control::qualifiedName() const {
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::setContainer(Control* container) { container_ = container; }

void Control::move(Twips left, Twips top, Twips width, Twips height) {
    // Negative sizes throw even when they equal the stored ones, because this check runs before
    // the unchanged test.
    if (width < 0 || height < 0) throw RuntimeError(errInvalidPropertyValue);
    // Unchanged geometry returns early, so the view is not notified.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    notify(Property::Geometry);
}

void Control::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    notify(Property::Visible);
    // Only a change to hidden reaches the form; showing the control again does not.
    if (!v && form_) form_->controlHiddenOrDisabled(*this);
}

void Control::setEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    notify(Property::Enabled);
    if (!v && form_) form_->controlHiddenOrDisabled(*this);
}

bool Control::isShown() const {
    // Stops at a null container or at a control that is its own container, so that case cannot
    // loop forever.
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_) return false;
        if (c->container_ == c) break;
    }
    return true;
}

bool Control::isUsable() const {
    for (const Control* c = this; c; c = c->container_) {
        if (!c->visible_ || !c->enabled_) return false;
        if (c->container_ == c) break;
    }
    return true;
}

void Control::setBackColor(Color c) {
    if (c == backColor_) return;
    backColor_ = c;
    notify(Property::BackColor);
}

void Control::setForeColor(Color c) {
    if (c == foreColor_) return;
    foreColor_ = c;
    notify(Property::ForeColor);
}

void Control::setFont(FontSpec f) {
    // Unlike the other setters, this one notifies even when the font is unchanged.
    font_ = std::move(f);
    notify(Property::Font);
}

void Control::setTabIndex(int i) {
    if (i == tabIndex_) return;
    tabIndex_ = i;
    notify(Property::TabOrder);
}

void Control::setTabStop(bool v) {
    if (v == tabStop_) return;
    tabStop_ = v;
    notify(Property::TabOrder);
}

void Control::setFocus() {
    if (!form_) throw RuntimeError(errInvalidProcedureCall);
    form_->moveFocus(*this);
}

bool Control::hasFocus() const { return form_ && form_->activeControl() == this; }

void Control::notify(Property what) {
    if (view_) view_->controlChanged(*this, what);
}

}  // namespace vantrel::form
