/*
 * The check runs in two parts. First it matches widgets to controls by object name against each
 * control's qualified name, and ranks the controls so that containers come first. It then walks
 * the controls in form order: visibility along the container chain, then parent, geometry, enabled
 * state, font, colours chosen per kind, and finally the kind's own content. After that it checks,
 * for each parent widget, that the children's stacking order agrees with the rank, and that the
 * model's active control holds Qt's focus. Menu items are left out of the widget checks. The
 * second overload passes a FormView's window.
 */
#pragma once
// Compares every widget of a shown window with the form model, without making any widget: what the model
// shows has a widget that is shown, placed, parented, stacked, enabled, coloured, lettered and filled as the
// model has it; what it hides is not shown. Returns the differences, one line each (empty: none).
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QTableWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "form/controls.h"
#include "form/form.h"
#include "qtview/formview.h"
#include "qtview/framewidget.h"
#include "qtview/symbols.h"

namespace vantrel::qtview::testing {

// `window` shows the form; a control's widget is the one named as the control.
inline std::vector<std::string> viewMismatches(QWidget* window, const form::Form& form,
                                               const std::function<QPixmap(const std::string&, QSize)>& pictures =
                                                   symbolOrPlaceholder) {
    std::vector<std::string> out;
    // Each difference is one line, led by the control's qualified name.
    auto say = [&](const form::Control& c, const std::string& what) { out.push_back(c.qualifiedName() + ": " + what); };
    // The widgets the view has made, found without asking the view for any (that would make them).
    std::map<QString, const form::Control*> byName;
    // If two controls shared a qualified name, the later one in the form's list would be the one
    // matched.
    for (const form::Control* c : form.controls()) byName[QString::fromStdString(c->qualifiedName())] = c;
    std::map<const form::Control*, QWidget*> made;
    // findChildren searches all descendants, so widgets inside frames and the client area are
    // found too; widgets whose name matches no control are ignored.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto it = byName.find(w->objectName());
        if (it != byName.end() && it->second->kind() != form::ControlKind::MenuItem) made[it->second] = w;
    }
    // Walks the container chain up to the form, whose own visibility is not checked; one hidden
    // link anywhere hides the control.
    auto shownInModel = [&](const form::Control& c) {
        for (const form::Control* x = &c; x && x != &form; x = x->container())
            if (!x->visible()) return false;
        return true;
    };
    // The designed stacking: containers first, then in the form's order (as the view ranks them).
    std::map<const form::Control*, int> rank;
    {
        // Repeated passes rank a control once its container has been placed, or at once when it
        // sits on the form. For example, with [A inside F, F on the form], pass one defers A and
        // gives F rank 0, and pass two gives A rank 1.
        std::vector<form::Control*> pending(form.controls().begin(), form.controls().end());
        std::set<const form::Control*> placed{&form};
        while (!pending.empty()) {
            std::vector<form::Control*> later;
            for (form::Control* c : pending) {
                form::Control* k = c->container();
                if (k && k != &form && !placed.count(k)) {
                    later.push_back(c);
                    continue;
                }
                placed.insert(c);
                // C++17 evaluates the right side of = first, so the size is taken before rank[c]
                // inserts, and ranks run 0, 1, 2 and so on.
                rank[c] = static_cast<int>(rank.size());
            }
            // A pass that places nothing ends the loop. Controls still pending get no rank, so a
            // later rank[] lookup gives them 0.
            if (later.size() == pending.size()) break;
            pending = std::move(later);
        }
    }
    for (form::Control* cp : form.controls()) {
        const form::Control& c = *cp;
        if (c.kind() == form::ControlKind::MenuItem) continue;
        auto it = made.find(&c);
        QWidget* w = it == made.end() ? nullptr : it->second;
        // A control hidden in the model may have no widget at all; only a shown widget counts as a
        // difference.
        if (!shownInModel(c)) {
            if (w && w->isVisible()) say(c, "hidden in the model, shown on the screen");
            continue;
        }
        if (!w) {
            say(c, "shown in the model, no widget");
            continue;
        }
        if (!w->isVisible()) say(c, "shown in the model, its widget is not");
        // Parent: its container's widget (the window's controls sit in the window or its client area).
        const form::Control* k = c.container();
        // A control inside a container must sit directly in that container's widget, not just
        // anywhere below it.
        if (k && k != &form) {
            auto kw = made.find(k);
            if (kw == made.end() || w->parentWidget() != kw->second) say(c, "not inside its container's widget");
        } else if (w->parentWidget() != window &&
                   w->parentWidget()->objectName() != QStringLiteral("clientArea")) {
            say(c, "not inside the window");
        }
        // The expected rectangle is the model's position and size in pixels, with any negative
        // width or height taken as 0.
        const QRect g(toPixels(c.left()), toPixels(c.top()), std::max(0, toPixels(c.width())),
                      std::max(0, toPixels(c.height())));
        if (w->geometry() != g) say(c, "geometry differs");
        // isEnabledTo(parent) ignores a disabled ancestor, so the widget's own flag is compared
        // with the control's own enabled flag.
        if (w->isEnabledTo(w->parentWidget()) != c.enabled()) say(c, "enabled differs");
        if (w->font() != toQFont(c.font())) say(c, "font differs");
        const QPalette& p = w->palette();
        // Edit boxes and lists carry their colours in Base/Text, buttons in Button/ButtonText, and
        // every other kind in Window/WindowText; charts and grids are not checked.
        switch (c.kind()) {
            case form::ControlKind::TextBox:
            case form::ControlKind::ComboBox:
                if (p.color(QPalette::Base) != toQColor(c.backColor())) say(c, "back colour differs");
                if (p.color(QPalette::Text) != toQColor(c.foreColor())) say(c, "fore colour differs");
                break;
            case form::ControlKind::CommandButton:
                if (p.color(QPalette::Button) != toQColor(c.backColor())) say(c, "back colour differs");
                if (p.color(QPalette::ButtonText) != toQColor(c.foreColor())) say(c, "fore colour differs");
                break;
            case form::ControlKind::Chart:
            case form::ControlKind::Grid:
                break;
            default:
                if (p.color(QPalette::Window) != toQColor(c.backColor())) say(c, "back colour differs");
                if (p.color(QPalette::WindowText) != toQColor(c.foreColor())) say(c, "fore colour differs");
                break;
        }
        switch (c.kind()) {
            case form::ControlKind::TextBox: {
                auto& m = static_cast<const form::TextBox&>(c);
                auto* e = qobject_cast<QLineEdit*>(w);
                if (e->text().toStdString() != m.text()) say(c, "text differs");
                if (e->isReadOnly() != m.locked()) say(c, "locked differs");
                break;
            }
            case form::ControlKind::ComboBox: {
                auto& m = static_cast<const form::ComboBox&>(c);
                auto* cb = qobject_cast<QComboBox*>(w);
                // The list is compared on its count first, then item by item, and gives at most
                // one line.
                if (cb->count() != m.listCount()) {
                    say(c, "list differs");
                } else {
                    for (int i = 0; i < m.listCount(); ++i)
                        if (cb->itemText(i).toStdString() != m.list(i)) {
                            say(c, "list differs");
                            break;
                        }
                }
                // Qt reports -1 when no item is current, so a model index of -1 matches an empty
                // selection.
                if (cb->currentIndex() != m.listIndex()) say(c, "list position differs");
                if (cb->currentText().toStdString() != m.text()) say(c, "text differs");
                break;
            }
            case form::ControlKind::Label: {
                auto& m = static_cast<const form::Label&>(c);
                if (qobject_cast<QLabel*>(w)->text().toStdString() != m.caption()) say(c, "caption differs");
                break;
            }
            case form::ControlKind::CommandButton:
                if (qobject_cast<QPushButton*>(w)->text().toStdString() !=
                    static_cast<const form::CommandButton&>(c).caption())
                    say(c, "caption differs");
                break;
            case form::ControlKind::Frame:
                if (static_cast<FrameWidget*>(w)->caption().toStdString() != static_cast<const form::Frame&>(c).caption())
                    say(c, "caption differs");
                break;
            case form::ControlKind::ScrollBar: {
                auto& m = static_cast<const form::ScrollBar&>(c);
                if (qobject_cast<QScrollBar*>(w)->value() != m.value()) say(c, "value differs");
                break;
            }
            case form::ControlKind::TabStrip: {
                // A missing "tabBar" child counts as a tab difference.
                auto* bar = w->findChild<QTabBar*>(QStringLiteral("tabBar"));
                if (!bar || bar->currentIndex() != static_cast<const form::TabStrip&>(c).tab()) say(c, "tab differs");
                break;
            }
            case form::ControlKind::PictureBox:
            case form::ControlKind::Image: {
                // A picture that can be seen shows its key at its size.
                QRect r = w->rect();
                bool seen = true;
                // The rectangle is moved into each parent's coordinates and clipped to that
                // parent, up to the window. For example, a 50-pixel-wide picture at x 200 in a
                // parent 100 pixels wide clips to empty and is not compared.
                for (QWidget* x = w; x != window && seen; x = x->parentWidget()) {
                    r = r.translated(x->pos()).intersected(x->parentWidget()->rect());
                    seen = !r.isEmpty();
                }
                if (!seen) break;
                // The expected picture is drawn at the widget's present size and compared pixel by
                // pixel. A null picture on one side only is a difference.
                const QPixmap want = pictures(static_cast<const form::PictureBox&>(c).picture(), w->size());
                const QPixmap have = qobject_cast<QLabel*>(w)->pixmap();
                if (want.isNull() != have.isNull() || (!want.isNull() && want.toImage() != have.toImage()))
                    say(c, "picture differs");
                break;
            }
            case form::ControlKind::Chart: {
                // The figures drawn: the categories and, line by line or bar set by bar set, the series.
                auto& m = static_cast<const form::Chart&>(c);
                QChart* chart = qobject_cast<QChartView*>(w)->chart();
                auto* axis = chart->axes(Qt::Horizontal).isEmpty()
                                 ? nullptr
                                 : qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
                QStringList labels;
                for (const std::string& l : m.rowLabels()) labels << QString::fromStdString(l);
                // A chart with no horizontal axis, or with an axis that is not a category axis, is
                // reported as differing.
                if (!axis || axis->categories() != labels) say(c, "chart categories differ");
                QStringList names;
                // Bar series add one name per bar set, and other series add their own name, in
                // chart order; the result must equal the model's series names in order.
                for (QAbstractSeries* s : chart->series()) {
                    if (auto* bars = qobject_cast<QBarSeries*>(s)) {
                        for (QBarSet* set : bars->barSets()) names << set->label();
                    } else {
                        names << s->name();
                    }
                }
                QStringList want;
                for (const auto& s : m.series()) want << QString::fromStdString(s.name);
                if (names != want) say(c, "chart series differ");
                break;
            }
            case form::ControlKind::Grid: {
                auto& m = static_cast<const form::Grid&>(c);
                auto* t = qobject_cast<QTableWidget*>(w);
                // The sizes must agree first. Cells are then compared row by row until one
                // differs, and a cell with no item counts as differing.
                bool same = t->rowCount() == m.rows() && t->columnCount() == m.cols();
                for (int r = 0; same && r < m.rows(); ++r)
                    for (int k = 0; same && k < m.cols(); ++k)
                        same = t->item(r, k) && t->item(r, k)->text().toStdString() == m.textMatrix(r, k);
                if (!same) say(c, "grid cells differ");
                break;
            }
            default:
                break;
        }
    }
    // Stacking: among the widgets of one parent, a control designed later lies above one designed earlier.
    std::map<QWidget*, std::vector<const form::Control*>> byParent;
    for (const auto& [c, w] : made) byParent[w->parentWidget()].push_back(c);
    for (auto& [parent, controls] : byParent) {
        // children() lists a parent's widgets bottom to top, so a higher index lies above.
        const QObjectList& kids = parent->children();
        std::map<const form::Control*, int> z;
        for (const form::Control* c : controls) z[c] = static_cast<int>(kids.indexOf(made[c]));
        for (const form::Control* a : controls)
            for (const form::Control* b : controls)
                if (rank[a] < rank[b] && z[a] > z[b] && made[a]->isVisible() && made[b]->isVisible() &&
                    made[a]->geometry().intersects(made[b]->geometry()))
                    say(*a, "stacked above " + b->qualifiedName());
    }
    // Focus: the widget of the model's active control has Qt's.
    if (const form::Control* active = form.activeControl(); active && window->isActiveWindow()) {
        auto it = made.find(active);
        QWidget* fw = QApplication::focusWidget();
        if (it == made.end()) say(*active, "has the focus, no widget");
        else if (fw != it->second && !(fw && fw->parentWidget() == it->second))
            say(*active, "has the focus in the model, not on the screen");
    }
    // An empty list means the view and the model agree.
    return out;
}

inline std::vector<std::string> viewMismatches(const FormView& view, const form::Form& form,
                                               const std::function<QPixmap(const std::string&, QSize)>& pictures =
                                                   symbolOrPlaceholder) {
    return viewMismatches(view.window(), form, pictures);
}

}  // namespace vantrel::qtview::testing
