#include "qtview/formview.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <tuple>
#include <utility>

#include "core/numbertext.h"
#include "form/controls.h"
#include "form/dialogs.h"
#include "form/runtimeerror.h"
#include "qtview/chartdrawing.h"
#include "qtview/framewidget.h"
#include "qtview/symbols.h"

namespace vantrel::qtview {

using form::Control;
using form::ControlKind;
using form::Property;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

Qt::Alignment toQt(form::Alignment a) {
    switch (a) {
        case form::Alignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case form::Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case form::Alignment::Center: return Qt::AlignCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A label's caption starts at its top edge, as the window was designed: a unit label placed a little below
// its row's top then reads on the row. A bordered label centres it in the box inside its border.
Qt::Alignment labelAlignment(const form::Label& m) {
    const Qt::Alignment a = toQt(m.alignment());
    if (m.borderStyle() == form::BorderStyle::FixedSingle) return a;
    return (a & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
}

// The model counts characters; QString counts UTF-16 units. They agree for the texts the program shows,
// and the model clamps whatever it is given.
int caretOf(const QLineEdit* e) { return e->cursorPosition(); }

// A label draws its caption in its designed font, never smaller: the font mapping is chosen so that every
// designed caption fits its box. A label tall enough for two lines wraps its words, as the designed labels
// do. The text keeps one pixel off a border and otherwise uses the whole box.
// A designed font's line spacing in pixels; a window has a handful of fonts and hundreds of labels.
int lineSpacing(const form::FontSpec& f, const QFont& font) {
    static std::map<std::tuple<std::string, double, bool>, int> known;
    auto [it, added] = known.try_emplace({f.name, f.size, f.bold}, 0);
    if (added) it->second = QFontMetrics(font).lineSpacing();
    return it->second;
}

void fitLabelText(const form::Label& m, QLabel* l) {
    const QFont font = toQFont(m.font());
    l->setWordWrap(l->height() >= 2 * lineSpacing(m.font(), font));
    l->setMargin(0);
    l->setIndent(m.borderStyle() == form::BorderStyle::FixedSingle ? 1 : 0);
    if (l->font() != font) l->setFont(font);
}

// A combo's items as Qt reads them: the form model's list, shared, not copied; only the rows Qt draws or
// searches are converted. A new list is taken in one step, whatever its length.
class ComboListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // False when the list is the one already shown (a list that changes is always a new one).
    bool setItems(std::shared_ptr<const form::ComboBox::ItemList> items) {
        if (items == items_) return false;
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
        return true;
    }
    const std::shared_ptr<const form::ComboBox::ItemList>& items() const { return items_; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || !items_ ? 0 : static_cast<int>(items_->size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!items_ || !index.isValid() || index.row() >= static_cast<int>(items_->size())) return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        return q((*items_)[static_cast<std::size_t>(index.row())]);
    }

private:
    std::shared_ptr<const form::ComboBox::ItemList> items_;
};

// A list this long has its popup lay out rows of one height instead of measuring every row.
constexpr int LongList = 100;

// The widest item of a list in a font: found once per list (the stages' combos share their lists) from
// the sum of its characters' advances, which needs no text layout per item; only the few items that come
// closest are then measured as drawn, kerning included.
class WidestItems {
public:
    // The widest item's row (-1 for an empty list).
    int widestRow(const std::shared_ptr<const form::ComboBox::ItemList>& items, const QFont& font) {
        if (!items || items->empty()) return -1;
        std::erase_if(known_, [](const auto& entry) { return entry.second.list.expired(); });
        Entry& e = known_[items.get()];
        const QString fontKey = font.key();
        if (e.list.lock() != items || e.fontKey != fontKey) e = {items, fontKey, find(*items, font)};
        return e.row;
    }

private:
    struct Entry {
        std::weak_ptr<const form::ComboBox::ItemList> list;
        QString fontKey;
        int row = -1;
    };
    static int find(const form::ComboBox::ItemList& items, const QFont& font) {
        const QFontMetricsF fm(font);
        double ascii[128];
        for (int c = 0; c < 128; ++c) ascii[c] = fm.horizontalAdvance(QChar(c));
        std::vector<double> width(items.size());
        double widest = 0;
        for (std::size_t r = 0; r < items.size(); ++r) {
            double w = 0;
            for (unsigned char c : items[r]) {
                if (c >= 128) {  // other characters are rare in a list: measured as text
                    w = fm.horizontalAdvance(q(items[r]));
                    break;
                }
                w += ascii[c];
            }
            width[r] = w;
            widest = std::max(widest, w);
        }
        // Kerning moves a text by at most a few pixels from its advances' sum: the widest few by that sum
        // are measured.
        constexpr double Slack = 4;
        constexpr std::size_t Measured = 32;
        std::vector<std::size_t> close;
        for (std::size_t r = 0; r < items.size(); ++r)
            if (width[r] >= widest - Slack) close.push_back(r);
        const auto wider = [&](std::size_t a, std::size_t b) { return width[a] > width[b]; };
        if (close.size() > Measured) {
            std::nth_element(close.begin(), close.begin() + Measured, close.end(), wider);
            close.resize(Measured);
        }
        std::size_t best = close.front();
        double bestWidth = -1;
        for (std::size_t r : close)
            if (const double w = fm.horizontalAdvance(q(items[r])); w > bestWidth) {
                best = r;
                bestWidth = w;
            }
        return static_cast<int>(best);
    }
    std::map<const form::ComboBox::ItemList*, Entry> known_;
};

// The popup list of a combo is made when it is first dropped down (most combos never are).
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        auto* list = qobject_cast<QListView*>(view());
        if (count() > LongList && list) list->setUniformItemSizes(true);
        if (list) widenPopup(*list);
        QComboBox::showPopup();
    }

private:
    // The popup is at least as wide as its widest item needs, within the screen; the combo itself keeps its
    // width.
    void widenPopup(QListView& list) {
        static WidestItems widest;
        QWidget* popup = list.parentWidget();
        if (!popup) return;
        const int row = widest.widestRow(static_cast<ComboListModel*>(model())->items(), list.font());
        int width = 0;
        if (row >= 0) {
            const QMargins around = popup->contentsMargins() + (popup->layout() ? popup->layout()->contentsMargins()
                                                                               : QMargins());
            width = list.sizeHintForIndex(model()->index(row, 0)).width() + 2 * list.frameWidth() + around.left() +
                    around.right();
            if (count() > maxVisibleItems()) width += list.verticalScrollBar()->sizeHint().width();
            if (const QScreen* s = screen()) width = std::min(width, s->availableGeometry().width());
        }
        popup->setMinimumWidth(width);
    }
};

// Controls whose widgets hold the widgets of other controls.
bool isContainer(const Control& c) {
    return c.kind() == ControlKind::Form || c.kind() == ControlKind::Frame || c.kind() == ControlKind::TabStrip ||
           c.kind() == ControlKind::PictureBox;
}

constexpr unsigned bit(Property p) { return 1u << static_cast<unsigned>(p); }

}  // namespace

// The window was designed in twips for 96 DPI fonts: sizes become pixel sizes so that text fits its boxes
// whatever DPI the display reports. Arial maps to its metric-compatible Liberation Sans. The designed
// dialog font was a narrow bitmap face: Liberation Sans at its height, narrowed to 90 %, keeps its captions
// inside the boxes they were laid out for.
QFont toQFont(const form::FontSpec& f) {
    QString family = q(f.name);
    int stretch = QFont::Unstretched;
    if (family == QLatin1String("MS Sans Serif")) {
        family = QStringLiteral("Liberation Sans");
        stretch = 90;
    } else if (family == QLatin1String("Arial")) {
        family = QStringLiteral("Liberation Sans");
    }
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(f.size * 96.0 / 72.0 + 0.5)));
    font.setStretch(stretch);
    font.setBold(f.bold);
    return font;
}

QColor toQColor(form::Color c) {
    if (form::isSystemColor(c)) {
        const QPalette p = QApplication::palette();
        switch (c) {
            case form::vbWindowBackground: return p.color(QPalette::Base);
            case form::vbWindowText: return p.color(QPalette::Text);
            case form::vbButtonFace: return p.color(QPalette::Window);
            case form::vbGrayText: return p.color(QPalette::Disabled, QPalette::Text);
            case form::vbButtonText: return p.color(QPalette::ButtonText);
            default: return p.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QPixmap placeholderPicture(const std::string& key, QSize size) {
    if (key.empty() || size.isEmpty()) return {};
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x80));
    p.drawRect(pm.rect().adjusted(2, 2, -3, -3));
    p.drawText(pm.rect(), Qt::AlignCenter, q(key));
    return pm;
}

FormView::FormView(form::Form& form, form::Dialogs& dialogs, QWidget* window)
    : form_(form), dialogs_(dialogs), pictures_(symbolOrPlaceholder) {
    SyncGuard g(*this);
    if (!window) ownWindow_ = std::make_unique<QWidget>();
    window_ = window ? window : ownWindow_.get();
    if (form.sizeIncludesFrame && window_->isWindow()) {
        frame_ = QSize(DesignedFrameWidth, DesignedFrameHeight);
        form.nonClientWidth = DesignedFrameWidth * TwipsPerPixel;
        form.nonClientHeight = DesignedFrameHeight * TwipsPerPixel;
    }
    window_->setObjectName(q(form.name()));
    widgets_[&form_] = window_;
    controls_[window_] = &form_;
    form_.setView(this);
    held_ = form_.updatesHeld();
    window_->installEventFilter(this);
    // The window's font first: the widgets made next inherit it, instead of each being told of it.
    applyChange(form_, Property::Font);
    // Containers are created before their children: their order in passes is the widgets' stacking order.
    std::vector<Control*> pending(form.controls().begin(), form.controls().end());
    std::set<const Control*> placed{&form_};
    while (!pending.empty()) {
        std::vector<Control*> later;
        for (Control* c : pending) {
            Control* container = c->container();
            if (container && container != &form_ && !placed.count(container)) {
                later.push_back(c);
                continue;
            }
            placed.insert(c);
            rank_[c] = static_cast<int>(order_.size());
            order_.push_back(c);
        }
        if (later.size() == pending.size()) break;  // a container outside the form: leave those out
        pending = std::move(later);
    }
    for (Control* c : order_) c->setView(this);
    syncAll(form_);
    // The controls' widgets are made when first needed (the window shown, a widget asked for, the focus
    // shown): by then the program has usually started, and only what it shows is made.
}

void FormView::ensureBuilt() {
    if (built_) return;
    built_ = true;
    SyncGuard g(*this);
    building_ = true;
    // Only what can be shown gets a widget now; a hidden control gets its widget when it is shown (or
    // asked for), made from the model's state at that moment.
    for (Control* c : order_)
        if (shownInModel(*c)) createWidget(*c, parentWidgetFor(*c));
    for (Control* c : order_)
        if (widgets_.count(c)) syncAll(*c);
    building_ = false;
    drawPicturesComingIntoView();
}

bool FormView::shownInModel(const Control& c) const {
    for (const Control* x = &c; x && x != &form_; x = x->container())
        if (!x->visible()) return false;
    return true;
}

QWidget* FormView::existingWidget(const Control& c) const {
    auto it = widgets_.find(&c);
    return it == widgets_.end() ? nullptr : it->second.data();
}

QWidget* FormView::materialize(Control& c) {
    if (auto it = widgets_.find(&c); it != widgets_.end()) return it->second.data();
    if (!rank_.count(&c)) return nullptr;  // not one of the form's controls
    SyncGuard g(*this);
    Control* container = c.container();
    if (container && container != &form_ && !materialize(*container)) return nullptr;
    QWidget* parent = parentWidgetFor(c);
    QWidget* w = createWidget(c, parent);
    if (!w) return nullptr;
    // Stacked as it would have been had it been made with the others: under the next one made after it.
    const int rank = rank_[&c];
    QWidget* above = nullptr;
    int aboveRank = 0;
    for (const auto& [other, ow] : widgets_) {
        if (!ow || ow == w || ow->parentWidget() != parent) continue;
        auto r = rank_.find(other);
        if (r == rank_.end() || r->second <= rank) continue;
        if (!above || r->second < aboveRank) {
            above = ow;
            aboveRank = r->second;
        }
    }
    if (above) w->stackUnder(above);
    syncAll(c);
    return w;
}

void FormView::materializeShownWithin(Control& container) {
    for (Control* c : order_) {
        if (widgets_.count(c) || !shownInModel(*c)) continue;
        if (&container == &form_) {
            materialize(*c);
            continue;
        }
        for (Control* x = c->container(); x && x != &form_; x = x->container())
            if (x == &container) {
                materialize(*c);
                break;
            }
    }
}

void FormView::makeRemainingWidgetsWhenIdle() {
    if (idleMaking_ != IdleMaking::Off) return;
    idleNext_ = 0;
    // Nothing before the first frame: it would only delay it.
    idleMaking_ = IdleMaking::AfterFirstFrame;
    if (firstFramePainted_) startMakingRemainingWidgets();
}

void FormView::whenIdleAfterFirstFrame(std::function<void()> task) {
    afterFirstFrame_.push_back(std::move(task));
    if (firstFramePainted_) startTasksAfterFirstFrame();
}

void FormView::startTasksAfterFirstFrame() {
    for (auto& task : afterFirstFrame_) QTimer::singleShot(0, this, std::move(task));
    afterFirstFrame_.clear();
}

void FormView::startMakingRemainingWidgets() {
    idleMaking_ = IdleMaking::Running;
    QTimer::singleShot(0, this, [this] { makeSomeRemainingWidgets(); });
}

void FormView::makeSomeRemainingWidgets() {
    // Slices short enough that a key or a click waiting behind one is not felt.
    constexpr auto Slice = std::chrono::milliseconds(4);
    if (form_.updatesHeld()) {  // made after the hold, from the state it leaves
        QTimer::singleShot(Slice, this, [this] { makeSomeRemainingWidgets(); });
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    while (idleNext_ < order_.size()) {
        Control* c = order_[idleNext_++];
        if (!existingWidget(*c))
            if (QWidget* w = materialize(*c)) {
                // Qt makes a widget's accessible interface at its first change of text or state (a chain
                // opened fills the stage columns not shown so far): made here, that change costs what a
                // later one does.
                QAccessible::queryAccessibleInterface(w);
                for (QWidget* inner : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    QAccessible::queryAccessibleInterface(inner);
            }
        if (std::chrono::steady_clock::now() - start >= Slice) break;
    }
    if (idleNext_ < order_.size()) QTimer::singleShot(0, this, [this] { makeSomeRemainingWidgets(); });
}

FormView::~FormView() {
    form_.setView(nullptr);
    for (Control* c : order_)
        if (c->view() == this) c->setView(nullptr);
    // Whatever the widgets report while they go is not the user's: nothing reaches the model any more.
    ++syncDepth_;
    controls_.clear();
    if (window_) {
        window_->removeEventFilter(this);
        for (QObject* o : window_->findChildren<QObject*>()) {
            o->removeEventFilter(this);
            o->disconnect(this);
        }
    }
    ownWindow_.reset();
}

QWidget* FormView::widgetFor(const Control& control) const {
    // A control not shown yet gets its widget now: whoever asks sees it as the model has it.
    auto* self = const_cast<FormView*>(this);
    self->ensureBuilt();
    if (QWidget* w = existingWidget(control)) return w;
    return self->materialize(const_cast<Control&>(control));
}

Control* FormView::controlFor(const QObject* widget) const {
    auto it = controls_.find(widget);
    return it == controls_.end() ? nullptr : it->second;
}

void FormView::setPictureResolver(PictureResolver resolver) {
    pictures_ = std::move(resolver);
    drawnPictures_.clear();
    for (auto& [c, w] : widgets_)
        if (w && (c->kind() == ControlKind::PictureBox || c->kind() == ControlKind::Image))
            applyPicture(*const_cast<Control*>(c), w);
}

QWidget* FormView::parentWidgetFor(Control& c) {
    QWidget* top = clientArea_ ? clientArea_.data() : window_;
    Control* container = c.container();
    if (!container || container == &form_) return top;
    QWidget* w = widgetFor(*container);
    return w ? w : top;
}

void FormView::absorb(const std::function<void()>& action) {
    // Nothing may reach the Qt event loop: whatever the action throws ends here and is said once.
    std::string message;
    try {
        action();
        return;
    } catch (const form::RuntimeError& e) {
        message = "Run-time error '" + core::formatWhole(e.number()) + "':\n\n" + e.description();
    } catch (const std::exception& e) {
        message = std::string("Unexpected error:\n\n") + e.what();
    } catch (...) {
        message = "Unexpected error.";
    }
    try {
        dialogs_.msgBox(message, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "");
    } catch (...) {
        std::cerr << message << std::endl;
    }
}

void FormView::guard(const std::function<void()>& action) {
    absorb(action);
    absorb([this] { syncFocusFromModel(); });
}

QWidget* FormView::createWidget(Control& c, QWidget* parent) {
    QWidget* w = nullptr;
    switch (c.kind()) {
        case ControlKind::TextBox: {
            auto* e = new QLineEdit(parent);
            auto* tb = static_cast<form::TextBox*>(&c);
            QObject::connect(e, &QLineEdit::textEdited, this, [this, tb, e](const QString& text) {
                if (syncing()) return;
                guard([&] { tb->userEdit(text.toStdString(), caretOf(e)); });
            });
            QObject::connect(e, &QLineEdit::selectionChanged, this, [this, tb, e] {
                if (syncing()) return;
                if (e->hasSelectedText())
                    absorb([&] { tb->userSelect(e->selectionStart(), static_cast<int>(e->selectedText().size())); });
            });
            QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this, tb, e](int, int pos) {
                if (syncing() || e->hasSelectedText()) return;
                absorb([&] { tb->userSelect(pos, 0); });
            });
            w = e;
            break;
        }
        case ControlKind::ComboBox: {
            auto* cbModel = static_cast<form::ComboBox*>(&c);
            auto* cb = new ComboWidget(parent);
            cb->setModel(new ComboListModel(cb));
            if (cbModel->style() == form::ComboStyle::DropDownCombo) {
                // Made editable by giving it its line edit: setEditable would also build the popup list
                // (made when first dropped down instead), and the line edit a completer of its own that is
                // dropped at once (it borrows the view's unused one until then).
                auto* edit = new QLineEdit(cb);
                edit->setPalette(cb->palette());
                if (!noCompleter_) noCompleter_ = new QCompleter(this);
                edit->setCompleter(noCompleter_);
                cb->setLineEdit(edit);
            }
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->setMaxVisibleItems(20);
            if (cb->isEditable()) {
                cb->setCompleter(nullptr);
                cb->lineEdit()->installEventFilter(this);
                controls_[cb->lineEdit()] = &c;
                QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, cbModel](const QString& text) {
                    if (syncing()) return;
                    guard([&] { cbModel->userEdit(text.toStdString()); });
                });
            }
            QObject::connect(cb, &QComboBox::activated, this, [this, cbModel](int index) {
                if (syncing()) return;
                guard([&] { cbModel->userPick(index); });
            });
            w = cb;
            break;
        }
        case ControlKind::Label: {
            auto* l = new QLabel(parent);
            l->setTextFormat(Qt::PlainText);
            l->setAutoFillBackground(true);
            w = l;
            break;
        }
        case ControlKind::PictureBox:
        case ControlKind::Image: {
            auto* l = new QLabel(parent);
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(c.kind() == ControlKind::PictureBox);
            w = l;
            break;
        }
        case ControlKind::Frame: {
            w = new FrameWidget(parent);
            break;
        }
        case ControlKind::CommandButton: {
            auto* b = new QPushButton(parent);
            auto* m = static_cast<form::CommandButton*>(&c);
            QObject::connect(b, &QPushButton::clicked, this, [this, m] {
                if (syncing()) return;
                guard([&] { m->userClick(); });
            });
            w = b;
            break;
        }
        case ControlKind::ScrollBar: {
            auto* s = new QScrollBar(Qt::Horizontal, parent);
            auto* m = static_cast<form::ScrollBar*>(&c);
            QObject::connect(s, &QScrollBar::valueChanged, this, [this, m](int v) {
                if (syncing()) return;
                guard([&] { m->userScroll(v); });
            });
            w = s;
            break;
        }
        case ControlKind::TabStrip: {
            auto* page = new QWidget(parent);
            auto* bar = new QTabBar(page);
            auto* m = static_cast<form::TabStrip*>(&c);
            for (int i = 0; i < m->tabCount(); ++i) bar->addTab(q(m->tabCaption(i)));
            bar->setObjectName(QStringLiteral("tabBar"));
            bar->move(0, 0);
            bar->setFocusPolicy(Qt::NoFocus);
            QObject::connect(bar, &QTabBar::currentChanged, this, [this, m](int i) {
                if (syncing()) return;
                guard([&] { m->userSelect(i); });
            });
            w = page;
            break;
        }
        case ControlKind::Grid: {
            auto* t = new QTableWidget(parent);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            w = t;
            break;
        }
        case ControlKind::Chart: {
            auto* v = new QChartView(parent);
            v->setRenderHint(QPainter::Antialiasing);
            w = v;
            break;
        }
        case ControlKind::MenuItem:
        case ControlKind::Form:
            return nullptr;  // menus are built by the window's menu bar
    }
    w->setObjectName(q(c.qualifiedName()));
    // Tab order is the model's: Qt must not move the focus on its own.
    w->setFocusPolicy(c.canHoldFocus() ? Qt::ClickFocus : Qt::NoFocus);
    w->installEventFilter(this);
    widgets_[&c] = w;
    controls_[w] = &c;
    c.setView(this);
    return w;
}

void FormView::syncAll(Control& c) {
    for (Property p : {Property::Geometry, Property::Text, Property::Caption, Property::Items, Property::ListIndex,
                       Property::Visible, Property::Enabled, Property::BackColor, Property::Font, Property::Picture,
                       Property::Value, Property::Locked, Property::Alignment, Property::Data})
        controlChanged(c, p);
}

void FormView::applyColors(Control& c, QWidget* w) {
    QPalette pal = w->palette();
    const QColor back = toQColor(c.backColor());
    const QColor fore = toQColor(c.foreColor());
    switch (c.kind()) {
        case ControlKind::TextBox:
        case ControlKind::ComboBox:
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Text, fore);
            break;
        case ControlKind::CommandButton:
            pal.setColor(QPalette::Button, back);
            pal.setColor(QPalette::ButtonText, fore);
            break;
        default:
            pal.setColor(QPalette::Window, back);
            pal.setColor(QPalette::WindowText, fore);
            break;
    }
    // As with fonts: a widget that inherits these colours already is not given them again (setting a
    // palette walks the widget's children); whatever inherits colours that change gets its own.
    if (pal == w->palette()) return;
    if (c.kind() == ControlKind::ComboBox) {
        if (auto* cb = static_cast<QComboBox*>(w); cb->lineEdit()) cb->lineEdit()->setPalette(pal);
    }
    w->setPalette(pal);
    reapplyToContained(c, Property::BackColor);
}

void FormView::reapplyToContained(Control& container, Property what) {
    // Everything inside is walked, not only what the container holds directly: a container inside that
    // already had the new colours or font from its own model is not given them again, yet what it holds
    // inherited the old ones through it. Containers come before what they hold, so each control compares
    // with its container's new state; the walk covers what the controls it changes hold as well.
    // While the widgets are first made, each is brought to the model's state after its container anyway.
    if (!isContainer(container) || reapplying_ || building_) return;
    ++reapplying_;
    for (Control* k : order_) {
        if (k == &container || !existingWidget(*k)) continue;
        bool inside = &container == &form_;
        for (Control* x = k->container(); x && !inside && x != &form_; x = x->container()) inside = x == &container;
        if (inside) applyChange(*k, what);
    }
    --reapplying_;
}

bool FormView::inView(QWidget* w) const {
    // Hidden, or outside a container's box (the template pictures lie below the visible part of theirs).
    QRect r = w->rect();
    for (QWidget* x = w; x != window_; x = x->parentWidget()) {
        QWidget* parent = x->parentWidget();
        if (!parent || x->isHidden()) return false;
        r = r.translated(x->pos()).intersected(parent->rect());
        if (r.isEmpty()) return false;
    }
    return true;
}

void FormView::applyPicture(Control& c, QWidget* w) {
    // Most pictures of the main window are templates that are never shown (a stage copies its symbol from
    // them): a picture is drawn only when it can be seen, else when it is shown or comes into view. Before
    // its window is first shown, that is once, just before the first frame.
    if (building_ || !w->isVisible() || !inView(w)) {
        pendingPictures_.insert(&c);
        return;
    }
    drawPicture(c, w);
}

void FormView::picturesMayComeIntoView(Control& moved) {
    // A window or container that moves, grows or appears can bring a waiting picture into view.
    if (building_ || pendingPictures_.empty() || moved.kind() == ControlKind::PictureBox ||
        moved.kind() == ControlKind::Image)
        return;
    QWidget* w = existingWidget(moved);
    if (!w || (w != window_ && w->children().isEmpty())) return;
    // A chain opened moves and shows a hundred containers at once: each would look at every waiting picture.
    if (applyingHeld_)
        picturesMayHaveMoved_ = true;
    else
        drawPicturesComingIntoView();
}

void FormView::drawPicturesComingIntoView() {
    for (Control* c : std::set<Control*>(pendingPictures_))
        if (QWidget* w = existingWidget(*c); w && w->isVisible() && inView(w)) drawPicture(*c, w);
}

void FormView::drawPicture(Control& c, QWidget* w) {
    pendingPictures_.erase(&c);
    auto* l = static_cast<QLabel*>(w);
    const std::string& key = static_cast<form::PictureBox&>(c).picture();
    const QPixmap pm = resolvedPicture(key, l->size());
    // A picture shown again as it is (a chain opened over one of the same parts) is not repainted.
    if (!pm.isNull() && l->pixmap().cacheKey() == pm.cacheKey()) return;
    l->setPixmap(pm);
}

QPixmap FormView::resolvedPicture(const std::string& key, QSize size) {
    if (!pictures_) return {};
    // The stages show a handful of symbols many times over: each key is drawn once per size.
    auto [it, added] = drawnPictures_.try_emplace({key, size.width(), size.height()});
    if (added) it->second = pictures_(key, size);
    return it->second;
}

void FormView::controlChanged(Control& c, Property what) {
    // Showing or hiding the form itself (a hosted dialog closing) is never held.
    if (held_ && !(&c == &form_ && what == Property::Visible)) {
        heldChanges_[&c] |= bit(what);
        return;
    }
    applyChange(c, what);
}

void FormView::updatesHeld(bool held) {
    held_ = held;
    if (!held) applyHeldChanges();
}

FormView::QuietShows::QuietShows(FormView& view, int shows) {
    // Qt asks the window system where the pointer is for every widget it shows, to send enter and leave
    // events: a round trip to the X server each, over a hundred when a chain grows by ten stages. No
    // such events go out while a widget holds the mouse grab, so a batch of shows holds it, on a widget
    // that is never shown and so has no window the grab could reach. The widget the pointer ends up
    // over hears of it at the pointer's next move. An existing grab (a drag, an open list) is left alone.
    if (shows < QuietShowsFrom || QWidget::mouseGrabber()) return;
    if (!view.showGrabber_) view.showGrabber_ = std::make_unique<QWidget>();
    grabber_ = view.showGrabber_.get();
    grabber_->grabMouse();
}

FormView::QuietShows::~QuietShows() {
    if (grabber_) grabber_->releaseMouse();
}

void FormView::applyHeldChanges() {
    const std::map<Control*, unsigned> changes = std::move(heldChanges_);
    heldChanges_.clear();
    // Geometry and fonts first (labels fit their text to both); a combo's list before its position and text.
    static constexpr Property order[] = {Property::Geometry,  Property::Font,      Property::Visible,
                                         Property::Enabled,   Property::BackColor, Property::ForeColor,
                                         Property::Items,     Property::ListIndex, Property::Text,
                                         Property::Selection, Property::Caption,   Property::Alignment};
    unsigned ordered = bit(Property::Focus);
    for (Property p : order) ordered |= bit(p);
    bool focus = false, shown = false;
    const bool outer = !applyingHeld_;
    struct Applying {
        FormView& v;
        bool outer;
        ~Applying() {
            if (outer) v.applyingHeld_ = false;
        }
    } applying{*this, outer};
    applyingHeld_ = true;
    int shows = 0;
    for (const auto& [c, bits] : changes) shows += (bits & bit(Property::Visible)) && c->visible();
    const QuietShows quiet(*this, shows);
    for (const auto& [c, bits] : changes) {
        for (Property p : order)
            if (bits & bit(p)) applyChange(*c, p);
        for (unsigned k = 0; k < 32; ++k)
            if ((bits & ~ordered) & (1u << k)) applyChange(*c, static_cast<Property>(k));
        focus = focus || (bits & bit(Property::Focus));
        shown = shown || ((bits & bit(Property::Visible)) && c->visible());
    }
    if (outer) {
        applyingHeld_ = false;
        if (std::exchange(picturesMayHaveMoved_, false)) drawPicturesComingIntoView();
    }
    if (focus) syncFocusFromModel();
    if (shown) takeInFirstUpdates();
}

void FormView::takeInFirstUpdates() {
    // A widget shown queues its first update, which Qt delivers after the repaint already queued for the
    // window (a window that grew, other widgets changed): the widgets shown would be painted in that
    // repaint and again in a second one. Taken in now, they are painted once, in the one repaint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

void FormView::chartChanged(Control& chart) {
    pendingCharts_.insert(&chart);
    if (chartDrawQueued_) return;
    chartDrawQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            chartDrawQueued_ = false;
            drawPendingCharts();
        },
        Qt::QueuedConnection);
}

void FormView::drawPendingCharts() {
    const std::set<Control*> pending = pendingCharts_;
    for (Control* c : pending) {
        QWidget* w = existingWidget(*c);
        if (w && w->isVisible()) drawChartIfPending(*c);
    }
}

void FormView::drawChartIfPending(Control& chart) {
    if (!pendingCharts_.erase(&chart)) return;
    auto* w = static_cast<QChartView*>(existingWidget(chart));
    if (!w) return;
    SyncGuard g(*this);
    drawChart(w, static_cast<form::Chart&>(chart));
    // The chart is laid out now rather than when the event loop comes to it: its scene's repaint comes
    // first, so a layout left for later would paint the chart a second time.
    QCoreApplication::sendPostedEvents(w->chart()->legend(), QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(w->chart(), QEvent::LayoutRequest);
}

void FormView::applyChange(Control& c, Property what) {
    QWidget* w = existingWidget(c);
    if (!w) {
        // A control without a widget is one not shown so far: it gets its widget once it is shown.
        if (built_ && !building_ && what == Property::Visible && shownInModel(c)) {
            SyncGuard g(*this);
            if (materialize(c)) materializeShownWithin(c);
        }
        return;
    }
    SyncGuard g(*this);
    if (what == Property::Focus) {
        syncFocusFromModel();
        return;
    }
    switch (what) {
        case Property::Geometry:
            if (&c == &form_) {
                w->move(toPixels(c.left()), toPixels(c.top()));
                // The window manager adds its own border and caption around the client widget.
                w->resize(std::max(1, toPixels(c.width()) - frame_.width()),
                          std::max(1, toPixels(c.height()) - frame_.height()));
            } else {
                w->setGeometry(toPixels(c.left()), toPixels(c.top()), std::max(0, toPixels(c.width())),
                               std::max(0, toPixels(c.height())));
                if (c.kind() == ControlKind::TabStrip) {
                    if (auto* bar = w->findChild<QTabBar*>(QStringLiteral("tabBar"))) bar->resize(w->width(), bar->sizeHint().height());
                }
                if (c.kind() == ControlKind::PictureBox || c.kind() == ControlKind::Image) applyPicture(c, w);
                if (c.kind() == ControlKind::Label) fitLabelText(static_cast<form::Label&>(c), static_cast<QLabel*>(w));
            }
            picturesMayComeIntoView(c);
            return;
        case Property::Visible:
            // A container shown again shows what it holds: those not shown before get their widgets first.
            if (built_ && !building_ && c.visible() && isContainer(c)) materializeShownWithin(c);
            if (&c != &form_) {
                w->setVisible(c.visible());
                // The widgets shown with a container queue their first update; a chart's scene that changes
                // (a chart shown, hidden or drawn anew) has Qt repaint at once when the event loop comes
                // to it, which would leave those updates to a second repaint of the same place. Taken in
                // now, a page shown is one repaint.
                if (c.visible() && isContainer(c)) takeInFirstUpdates();
            } else if (onFormVisibility) {
                onFormVisibility(c.visible());
            }
            picturesMayComeIntoView(c);
            return;
        case Property::Enabled:
            w->setEnabled(c.enabled());
            return;
        case Property::BackColor:
        case Property::ForeColor:
            applyColors(c, w);
            return;
        case Property::Font: {
            // A widget whose container already draws in its font inherits it instead of setting it again
            // (setting a font walks the widget's children). Whatever inherits a font that changes gets its own.
            const QFont font = toQFont(c.font());
            if (w->font() != font) {
                w->setFont(font);
                reapplyToContained(c, Property::Font);
            }
            if (c.kind() == ControlKind::Label) fitLabelText(static_cast<form::Label&>(c), static_cast<QLabel*>(w));
            return;
        }
        default:
            break;
    }
    switch (c.kind()) {
        case ControlKind::Form:
            if (what == Property::Caption) w->setWindowTitle(q(static_cast<form::Form&>(c).caption()));
            break;
        case ControlKind::TextBox: {
            auto& m = static_cast<form::TextBox&>(c);
            auto* e = static_cast<QLineEdit*>(w);
            if (what == Property::Text || what == Property::Selection) {
                if (e->text() != q(m.text())) e->setText(q(m.text()));
                showSelection(c);
            } else if (what == Property::Locked) {
                e->setReadOnly(m.locked());
            } else if (what == Property::Alignment) {
                e->setAlignment(toQt(m.alignment()));
            }
            break;
        }
        case ControlKind::ComboBox: {
            auto& m = static_cast<form::ComboBox&>(c);
            auto* cb = static_cast<QComboBox*>(w);
            if (what == Property::Items) static_cast<ComboListModel*>(cb->model())->setItems(m.sharedItems());
            if (what == Property::Items || what == Property::ListIndex || what == Property::Text) {
                cb->setCurrentIndex(m.listIndex());
                if (cb->isEditable()) {
                    cb->setEditText(q(m.text()));
                    showSelection(c);
                }
            }
            break;
        }
        case ControlKind::Label: {
            auto& m = static_cast<form::Label&>(c);
            auto* l = static_cast<QLabel*>(w);
            if (what == Property::Caption) {
                l->setText(q(m.caption()));
                fitLabelText(m, l);
            }
            if (what == Property::Alignment) {
                l->setAlignment(labelAlignment(m));
                l->setFrameStyle(m.borderStyle() == form::BorderStyle::FixedSingle ? (QFrame::Box | QFrame::Plain)
                                                                                  : QFrame::NoFrame);
            }
            break;
        }
        case ControlKind::PictureBox:
        case ControlKind::Image:
            if (what == Property::Picture) applyPicture(c, w);
            break;
        case ControlKind::Frame:
            if (what == Property::Caption) static_cast<FrameWidget*>(w)->setCaption(q(static_cast<form::Frame&>(c).caption()));
            break;
        case ControlKind::CommandButton:
            if (what == Property::Caption) static_cast<QPushButton*>(w)->setText(q(static_cast<form::CommandButton&>(c).caption()));
            break;
        case ControlKind::ScrollBar: {
            auto& m = static_cast<form::ScrollBar&>(c);
            auto* s = static_cast<QScrollBar*>(w);
            s->setRange(std::min(m.min(), m.max()), std::max(m.min(), m.max()));
            s->setSingleStep(m.smallChange);
            s->setPageStep(m.largeChange);
            s->setValue(m.value());
            break;
        }
        case ControlKind::TabStrip:
            if (what == Property::Value) {
                if (auto* bar = w->findChild<QTabBar*>(QStringLiteral("tabBar")))
                    bar->setCurrentIndex(static_cast<form::TabStrip&>(c).tab());
            }
            break;
        case ControlKind::Grid:
            drawGrid(static_cast<QTableWidget*>(w), static_cast<form::Grid&>(c), toQFont(c.font()));
            break;
        case ControlKind::Chart:
            chartChanged(c);
            break;
        default:
            break;
    }
}

void FormView::showSelection(Control& c) {
    QWidget* w = existingWidget(c);
    if (!w) return;
    SyncGuard g(*this);
    const bool focused = form_.activeControl() == &c;
    if (c.kind() == ControlKind::TextBox) {
        // A box shows the selection its model holds only while it has the focus, so that the focus can be
        // seen; the model keeps the selection for when the focus comes back.
        auto& m = static_cast<form::TextBox&>(c);
        auto* e = static_cast<QLineEdit*>(w);
        if (focused && m.selLength() > 0) e->setSelection(m.selStart(), m.selLength());
        else if (e->hasSelectedText() || e->cursorPosition() != m.selStart()) e->setCursorPosition(m.selStart());
    } else if (c.kind() == ControlKind::ComboBox) {
        // An editable combo that receives the focus has its whole text selected, so typing replaces it.
        auto* e = static_cast<QComboBox*>(w)->lineEdit();
        if (!e) return;
        if (focused) e->selectAll();
        else if (e->hasSelectedText()) e->deselect();
    }
}

void FormView::syncFocusFromModel() {
    SyncGuard g(*this);
    Control* active = form_.activeControl();
    if (selectionShownIn_ != active) {
        Control* previous = selectionShownIn_;
        selectionShownIn_ = active;
        if (previous && existingWidget(*previous)) showSelection(*previous);
        if (active) showSelection(*active);
    }
    QWidget* w = active ? widgetFor(*active) : nullptr;
    if (!w) return;
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
    if (QApplication::focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
}

void FormView::noteWindowFrame() {
    // A designed frame is already part of the form's size; only what the real one adds beyond it counts.
    const QRect outer = window_->frameGeometry();
    form_.outerFrameWidth = std::max(0, outer.width() - window_->width() - frame_.width()) * TwipsPerPixel;
    form_.outerFrameHeight =
        std::max(0, outer.height() - window_->height() - frame_.height()) * TwipsPerPixel;
    followWindowScreen();
}

void FormView::followWindowScreen() {
    // The form is given the primary screen's area. A window the user took to another monitor keeps to that
    // monitor's area instead, so that growing it there does not pull it back to the primary one; back on
    // the primary screen, the area it was given holds again.
    const QScreen* screen = window_->screen();
    if (!screen || screen == QGuiApplication::primaryScreen()) {
        if (givenScreen_) {
            form_.screenLeft = givenScreen_->x();
            form_.screenTop = givenScreen_->y();
            form_.screenWidth = givenScreen_->width();
            form_.screenHeight = givenScreen_->height();
            givenScreen_.reset();
        }
        return;
    }
    if (!givenScreen_) givenScreen_ = QRect(form_.screenLeft, form_.screenTop, form_.screenWidth, form_.screenHeight);
    const QRect area = screen->availableGeometry();
    form_.screenLeft = area.x() * TwipsPerPixel;
    form_.screenTop = area.y() * TwipsPerPixel;
    form_.screenWidth = area.width() * TwipsPerPixel;
    form_.screenHeight = area.height() * TwipsPerPixel;
}

bool FormView::handleKey(Control& c, QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        bool back = key == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        guard([&] { form_.userTab(back); });
        return true;
    }
    int code = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) code = form::vbKeyReturn;
    else if (key == Qt::Key_Escape) code = form::vbKeyEscape;
    else if (key == Qt::Key_Backspace) code = form::vbKeyBack;
    else if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && e->text().size() == 1 &&
             e->text().at(0).isPrint())
        code = e->text().at(0).unicode();
    if (code == 0) return false;  // editing keys the model does not see: Qt edits, textEdited reports
    if (c.kind() == ControlKind::TextBox) {
        auto& t = static_cast<form::TextBox&>(c);
        auto* le = static_cast<QLineEdit*>(widgetFor(c));
        if (le) t.userSelect(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition(),
                             le->hasSelectedText() ? static_cast<int>(le->selectedText().size()) : 0);
        guard([&] { t.userKey(code); });
        return true;
    }
    if (c.kind() == ControlKind::ComboBox) {
        auto& cb = static_cast<form::ComboBox&>(c);
        if (code == form::vbKeyReturn || code == form::vbKeyEscape) {
            guard([&] { cb.userKey(code); });
            return true;
        }
        // Other keys: KeyPress first, then Qt edits and textEdited raises Change.
        int k = code;
        bool swallowed = false;
        guard([&] {
            if (cb.onKeyPress) cb.onKeyPress(k);
            swallowed = k == 0;
        });
        return swallowed;
    }
    return false;
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
    Control* c = controlFor(watched);
    if (!c) return false;
    // The window system tells the frame it draws around the window once it has put the window up (a move
    // follows); an activation is the latest moment before the user can act on the window.
    if (c == &form_ && window_->isWindow() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::WindowActivate))
        noteWindowFrame();
    switch (event->type()) {
        case QEvent::KeyPress:
            if (syncing()) return false;
            return handleKey(*c, static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn: {
            if (syncing()) return false;
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                reason == Qt::MenuBarFocusReason || c == &form_)
                return false;
            if (form_.activeControl() == c) return false;
            guard([&] {
                if (c->canHoldFocus() && c->isUsable()) form_.moveFocus(*c);
            });
            // A click that brings the focus into a box must not put the caret where it landed: the text
            // stays selected as the focus arrival selected it (as with Tab), so typing replaces it.
            clickFocused_ = nullptr;
            if (reason == Qt::MouseFocusReason && form_.activeControl() == c) {
                if (c->kind() == ControlKind::TextBox && static_cast<form::TextBox*>(c)->selLength() > 0)
                    clickFocused_ = c;
                else if (c->kind() == ControlKind::ComboBox && static_cast<form::ComboBox*>(c)->style() ==
                                                                   form::ComboStyle::DropDownCombo)
                    clickFocused_ = c;
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            Control* focused = clickFocused_;
            clickFocused_ = nullptr;
            if (focused == c && qobject_cast<QLineEdit*>(watched)) {
                swallowingClick_ = true;
                return true;
            }
            return false;
        }
        case QEvent::MouseMove:
            return swallowingClick_ && qobject_cast<QLineEdit*>(watched);
        case QEvent::Paint:
            if (c == &form_ && !firstFramePainted_) {
                firstFramePainted_ = true;
                startTasksAfterFirstFrame();
                if (idleMaking_ == IdleMaking::AfterFirstFrame) startMakingRemainingWidgets();
            }
            return false;
        case QEvent::Polish:
            // The window is polished just before it is first shown: its widgets are made before it shows
            // them, each then costing no show of its own.
            if (c == &form_) ensureBuilt();
            return false;
        case QEvent::Show:
            if (c == &form_) ensureBuilt();
            if (c->kind() == ControlKind::Chart) drawChartIfPending(*c);
            if (pendingPictures_.count(c))
                if (QWidget* w = existingWidget(*c); w && inView(w)) drawPicture(*c, w);
            return false;
        case QEvent::MouseButtonRelease:
            if (swallowingClick_ && qobject_cast<QLineEdit*>(watched)) {
                swallowingClick_ = false;
                return true;
            }
            if (syncing()) return false;
            if (c->kind() == ControlKind::Label) guard([&] { static_cast<form::Label*>(c)->userClick(); });
            else if (c->kind() == ControlKind::PictureBox) guard([&] { static_cast<form::PictureBox*>(c)->userClick(); });
            return false;
        case QEvent::Move:
            // The user moved the window: the model keeps its place, so the next layout centres on it.
            if (c == &form_ && !syncing() && window_->isWindow()) {
                const QPoint p = window_->pos();
                form::Twips lt = p.x() * TwipsPerPixel, tt = p.y() * TwipsPerPixel;
                if (lt != form_.left() || tt != form_.top())
                    guard([&] { form_.move(lt, tt, form_.width(), form_.height()); });
            }
            return false;
        case QEvent::Resize:
            if (c == &form_ && !syncing()) {
                auto* re = static_cast<QResizeEvent*>(event);
                form::Twips wt = (re->size().width() + frame_.width()) * TwipsPerPixel,
                            ht = (re->size().height() + frame_.height()) * TwipsPerPixel;
                if (wt != form_.width() || ht != form_.height())
                    guard([&] { form_.move(form_.left(), form_.top(), wt, ht); });
            }
            return false;
        default:
            return false;
    }
}

}  // namespace vantrel::qtview
