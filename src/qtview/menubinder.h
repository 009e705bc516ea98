#pragma once
// The menu bar of a form: a QMenuBar with one QAction per MenuItem (captions with their access keys,
// shortcuts, separators for the caption "-", visibility, enabled state and check marks kept in step with
// the model). A chosen action runs the item's userClick. The form's controls move into a client area below
// the menu bar, and the form's nonClientHeight becomes the window frame's height and the menu bar's.
#include <QObject>
#include <QPointer>
#include <map>

#include "form/control.h"
#include "form/controls.h"
#include "form/form.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace vantrel::qtview {

class FormView;

class MenuBinder : public QObject, public form::ControlView {
public:
    // Builds the bar in the view's window. shortcutsWin: an application event filter lets the menu's
    // shortcuts win over the text boxes' own keys (Ctrl+C, Ctrl+Ins, Ctrl+U) while this window is active.
    MenuBinder(FormView& view, form::Form& form, bool shortcutsWin = true);
    ~MenuBinder() override;

    QMenuBar* menuBar() const { return bar_; }
    // The widget below the menu bar that holds the form's controls.
    QWidget* clientArea() const { return client_; }
    // The action of an item (nullptr if none).
    QAction* actionFor(const form::MenuItem& item) const;

    void controlChanged(form::Control& control, form::Property what) override;

    // The form has at least one menu item.
    static bool hasMenus(const form::Form& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void sync(form::MenuItem& item);
    void choose(form::MenuItem& item);
    void placeClientArea();
    form::MenuItem* shortcutItem(const QKeyEvent& key) const;

    FormView& view_;
    form::Form& form_;
    QPointer<QWidget> window_;
    QMenuBar* bar_ = nullptr;
    QWidget* client_ = nullptr;
    std::map<const form::MenuItem*, QAction*> actions_;
    std::map<const form::MenuItem*, QMenu*> menus_;
};

}  // namespace vantrel::qtview
