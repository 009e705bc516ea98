/*
 * Mirrors a form's menu items as a Qt menu bar. The constructor moves the window's existing child
 * widgets into a client area under a new QMenuBar, then builds one action per item in the form's
 * control order and registers itself as each item's view, so later model changes come back through
 * controlChanged to sync. Choosing an action, by click or by a shortcut caught in eventFilter,
 * runs the item's userClick inside the view's guard and then resyncs the action from the model.
 * Window resizes keep the bar and client area laid out, and the destructor detaches the items from
 * this view.
 */
#include "qtview/menubinder.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>

#include "qtview/formview.h"

namespace vantrel::qtview {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
bool isSeparator(const form::MenuItem& m) {
    return m.caption() == "-";
}

// The item and all its parent menus are shown and enabled.
bool reachable(const form::MenuItem& item) {
    // Walks up through parentMenu until null, so a hidden or disabled enclosing menu makes a
    // shortcut unreachable even when the item itself is enabled.
    for (const form::MenuItem* m = &item; m; m = m->parentMenu())
        if (!m->visible() || !m->enabled()) return false;
    return true;
}
}  // namespace

bool MenuBinder::hasMenus(const form::Form& form) {
    for (const form::Control* c : form.controls())
        if (c->kind() == form::ControlKind::MenuItem) return true;
    return false;
}

MenuBinder::MenuBinder(FormView& view, form::Form& form, bool shortcutsWin)
    : view_(view), form_(form), window_(view.window()) {
    bar_ = new QMenuBar(window_);
    bar_->setObjectName(QStringLiteral("menuBar"));
    bar_->setNativeMenuBar(false);
    // The form's controls were made as children of the window: they move into the client area, where
    // their twips positions count from below the menu bar.
    client_ = new QWidget(window_);
    client_->setObjectName(QStringLiteral("clientArea"));
    // The children are collected before any is reparented, so moving them does not disturb the
    // list being walked. Separate top-level windows are left where they are.
    const auto children = window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w == bar_ || w == client_ || w->isWindow()) continue;
        // Visibility and geometry are read before setParent, which leaves the widget hidden. They
        // are restored afterwards, so each control keeps its twips-derived place, now counted from
        // the client area's top.
        const bool shown = !w->isHidden();
        const QRect geometry = w->geometry();
        w->setParent(client_);
        w->setGeometry(geometry);
        w->setVisible(shown);
    }
    view_.setClientArea(client_);
    build();
    client_->setAutoFillBackground(false);
    placeClientArea();
    bar_->show();
    client_->show();
    window_->installEventFilter(this);
    if (shortcutsWin) qApp->installEventFilter(this);

    // For example, a 31-pixel frame and a 22-pixel bar give (31 + 22) * 15 = 795 twips. onResize
    // runs only when the value really changes, and inside guard so a handler's failure is
    // reported.
    const form::Twips nonClient = (view_.windowFrame().height() + bar_->sizeHint().height()) * TwipsPerPixel;
    if (form_.nonClientHeight != nonClient) {
        form_.nonClientHeight = nonClient;
        view_.guard([&] {
            if (form_.onResize) form_.onResize();
        });
    }
}

MenuBinder::~MenuBinder() {
    for (auto& [item, action] : actions_) const_cast<form::MenuItem*>(item)->setView(nullptr);
}

QAction* MenuBinder::actionFor(const form::MenuItem& item) const {
    auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second;
}

void MenuBinder::build() {
    std::vector<form::MenuItem*> items;
    for (form::Control* c : form_.controls())
        if (c->kind() == form::ControlKind::MenuItem) items.push_back(static_cast<form::MenuItem*>(c));
    // An item that other items name as their parent is a menu.
    std::map<const form::MenuItem*, bool> isMenu;
    for (form::MenuItem* m : items)
        if (m->parentMenu()) isMenu[m->parentMenu()] = true;
    for (form::MenuItem* m : items) {
        form::MenuItem* parent = m->parentMenu();
        QAction* action = nullptr;
        if (isMenu[m]) {
            // A parent must come before its children in controls(). A child whose parent has no
            // QMenu yet is put straight on the bar.
            QMenu* menu = parent && menus_.count(parent) ? menus_[parent]->addMenu(q(m->caption()))
                                                         : bar_->addMenu(q(m->caption()));
            menu->setObjectName(q(m->name()));
            menus_[m] = menu;
            action = menu->menuAction();
        } else if (parent && menus_.count(parent)) {
            action =
                isSeparator(*m) ? menus_[parent]->addSeparator() : menus_[parent]->addAction(q(m->caption()));
        } else {
            action = bar_->addAction(q(m->caption()));
        }
        action->setObjectName(q(m->name()));
        if (!m->shortcut.empty())
            action->setShortcut(QKeySequence(q(m->shortcut), QKeySequence::PortableText));
        QObject::connect(action, &QAction::triggered, this, [this, m] { choose(*m); });
        actions_[m] = action;
        m->setView(this);
        sync(*m);
    }
}

void MenuBinder::sync(form::MenuItem& item) {
    QAction* a = actionFor(item);
    if (!a) return;
    if (!isSeparator(item)) a->setText(q(item.caption()));
    a->setVisible(item.visible());
    a->setEnabled(item.enabled());
    // Once an item has been checked, its action stays checkable, so a later uncheck still clears
    // the mark. Items never checked show no check box.
    if (item.checked()) a->setCheckable(true);
    if (a->isCheckable()) a->setChecked(item.checked());
}

void MenuBinder::controlChanged(form::Control& control, form::Property) {
    if (control.kind() == form::ControlKind::MenuItem) sync(static_cast<form::MenuItem&>(control));
}

void MenuBinder::choose(form::MenuItem& item) {
    view_.guard([&] { item.userClick(); });
    sync(item);  // a checkable action toggled itself; the model decides
}

void MenuBinder::placeClientArea() {
    if (!window_) return;
    const int h = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, window_->width(), h);
    // The max keeps the client height at zero rather than negative when the window is shorter than
    // the bar.
    client_->setGeometry(0, h, window_->width(), std::max(0, window_->height() - h));
}

form::MenuItem* MenuBinder::shortcutItem(const QKeyEvent& key) const {
    // Keys without modifiers never count as menu shortcuts, so typing in a text box is left alone.
    // If two actions share a shortcut, the first reachable one in the map's pointer order wins.
    if (key.modifiers() == Qt::NoModifier || key.key() == Qt::Key_unknown) return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (auto& [item, action] : actions_)
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed && reachable(*item))
            return const_cast<form::MenuItem*>(item);
    return nullptr;
}

bool MenuBinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        placeClientArea();
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Only keys aimed at widgets of this window count, and none while a popup such as an open menu
    // is active, since Qt handles those keys itself.
    if (!w || !window_ || w->window() != window_.data() || QApplication::activePopupWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    form::MenuItem* item = shortcutItem(*key);
    if (!item) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Claimed for the key press, so that neither the text box nor Qt's own shortcut handling takes it.
        event->accept();
        return true;
    }
    // The key press that follows the claimed override runs the item here. Returning true keeps the
    // focused widget from also acting on it.
    choose(*item);
    return true;
}

}  // namespace vantrel::qtview
