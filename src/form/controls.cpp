/*
 * Implements the form model's controls. Setters store a value, tell the view through notify with
 * the Property that changed, and some raise the control's handler at once, inside the caller. The
 * user* members apply input coming from the view or from a test. Typing in a TextBox and in an
 * editable ComboBox takes one path: userType splits UTF-8 into code points, userKey raises
 * KeyPress, then applyKey edits copies of the text and selection. ComboBox shares its item list
 * with views through a shared_ptr and copies it before changing it, while Grid keeps cells and
 * formats in flat row-major vectors addressed through at().
 */
#include "form/controls.h"

#include <algorithm>

#include "form/form.h"
#include "form/runtimeerror.h"
#include "form/utf8.h"

namespace vantrel::form {

namespace {
// Decodes one key of userType: ASCII bytes are their code; other characters carry their code point.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    // The lead byte gives the sequence length: 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3 and
    // 11110xxx 4. Any other byte, such as a stray continuation byte, counts as one byte with its
    // raw value.
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask keeps the lead byte's payload bits: n=2 gives 0x1F, n=3 gives 0x0F, n=4 gives
        // 0x07. For example, "é" (C3 A9) starts as 0x03, and (0x03<<6)|0x29 gives 0xE9.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // A sequence cut short by the end of the string keeps the bits read so far, and i then
        // moving past size() ends the loop.
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Applies one key to text with a selection, as a one-line editor does. Returns false when nothing changes.
bool applyKey(std::string& text, int& selStart, int& selLength, int key) {
    // Key 0 is what a KeyPress handler leaves when it swallows a key. Enter and Escape pass
    // through without editing.
    if (key == 0 || key == vbKeyReturn || key == vbKeyEscape) return false;
    if (key == vbKeyBack) {
        if (selLength > 0) {
            // Deletes the selected characters and keeps the caret at the selection's start.
            // Positions count characters, not bytes.
            text = utf8::mid(text, 0, selStart) + utf8::mid(text, selStart + selLength, utf8::length(text));
        } else if (selStart > 0) {
            // Deletes the character before the caret: "abc" with the caret at 2 becomes "ac" with
            // the caret at 1.
            text = utf8::mid(text, 0, selStart - 1) + utf8::mid(text, selStart, utf8::length(text));
            --selStart;
        } else {
            return false;
        }
        selLength = 0;
        return true;
    }
    // Tested after Backspace (8), so the other control codes below 32 are ignored.
    if (key < 32) return false;
    std::string ch = utf8::encode(static_cast<char32_t>(key));
    // Replaces the selection with the character and puts the caret after it. For example, "hello"
    // with start 1 and length 3 plus 'a' becomes "hao" with the caret at 2.
    text = utf8::mid(text, 0, selStart) + ch + utf8::mid(text, selStart + selLength, utf8::length(text));
    ++selStart;
    selLength = 0;
    return true;
}
}  // namespace

// ---- TextBox ----

TextBox::TextBox(Form* form, std::string name, int index) : Control(form, ControlKind::TextBox, std::move(name), index) {
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
}

void TextBox::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Any new text from code collapses the selection to the start of the text.
    selStart_ = 0;
    selLength_ = 0;
    notify(Property::Text);
    raiseChange(false);
}

void TextBox::raiseChange(bool byUser) {
    // Without a handler the flag is left untouched.
    if (!onChange) return;
    // The destructor restores the previous flag even if the handler throws. So a nested setText
    // inside a user Change handler sees false, and the outer handler sees true again afterwards.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{changedByUser_, changedByUser_};
    changedByUser_ = byUser;
    onChange();
}

std::string TextBox::selText() const { return utf8::mid(text_, selStart_, selLength_); }

void TextBox::setSelStart(int start) {
    int n = utf8::length(text_);
    // Moving the caret always collapses the selection.
    selStart_ = std::clamp(start, 0, n);
    selLength_ = 0;
    notify(Property::Selection);
}

void TextBox::setSelLength(int length) {
    int n = utf8::length(text_);
    // Limited to the characters after selStart_: with 5 characters and start 3, a request of 10
    // gives 2. std::clamp needs 0 <= n - selStart_, which holds because every member that changes
    // the text or caret keeps selStart_ within the length.
    selLength_ = std::clamp(length, 0, n - selStart_);
    notify(Property::Selection);
}

void TextBox::selectAll() {
    selStart_ = 0;
    selLength_ = utf8::length(text_);
    notify(Property::Selection);
}

void TextBox::setLocked(bool v) {
    if (v == locked_) return;
    locked_ = v;
    notify(Property::Locked);
}

void TextBox::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    notify(Property::Alignment);
}

int TextBox::userKey(int keyAscii) {
    // The handler gets the key by reference, so the key it leaves is the one applied and returned.
    if (onKeyPress) onKeyPress(keyAscii);
    // A locked box still raises KeyPress but never edits.
    if (locked_) return keyAscii;
    // Edits copies and commits all three values together. Text and selection are stored and the
    // view notified before Change runs, so a handler reads the new state.
    std::string t = text_;
    int s = selStart_, l = selLength_;
    if (applyKey(t, s, l, keyAscii)) {
        text_ = std::move(t);
        selStart_ = s;
        selLength_ = l;
        notify(Property::Text);
        notify(Property::Selection);
        raiseChange(true);
    }
    return keyAscii;
}

void TextBox::userType(const std::string& text) {
    // Each code point is one userKey, so KeyPress runs once per character.
    for (char32_t cp : codePoints(text)) userKey(static_cast<int>(cp));
}

void TextBox::userEdit(const std::string& newText, int caret) {
    // Unchanged text raises nothing. Otherwise the caret is clamped to the new length and Change
    // runs with changedByUser true.
    if (newText == text_) return;
    text_ = newText;
    selStart_ = std::clamp(caret, 0, utf8::length(text_));
    selLength_ = 0;
    raiseChange(true);
}

void TextBox::userSelect(int start, int length) {
    // Stores the clamped caret and selection only; no notification and no event.
    int n = utf8::length(text_);
    selStart_ = std::clamp(start, 0, n);
    selLength_ = std::clamp(length, 0, n - selStart_);
}

// ---- ComboBox ----

ComboBox::ComboBox(Form* form, std::string name, int index, ComboStyle style)
    : Control(form, ControlKind::ComboBox, std::move(name), index), style_(style) {
    setBackColor(vbWindowBackground);
    setForeColor(vbWindowText);
}

const std::string& ComboBox::list(int i) const {
    if (i < 0 || i >= listCount()) throw RuntimeError(381, "Invalid property array index");
    return (*items_)[static_cast<std::size_t>(i)];
}

ComboBox::ItemList& ComboBox::writableItems() {
    // Copies when the list came from setItems(shared_ptr) (ownItems_ is null) or when another
    // holder, such as a view's sharedItems(), still has it. A view holding the old list keeps
    // drawing it unchanged.
    if (!ownItems_ || items_.use_count() > 1) {
        auto copy = std::make_shared<ItemList>(*items_);
        ownItems_ = copy.get();
        items_ = std::move(copy);
    }
    return *ownItems_;
}

void ComboBox::replaceItems(std::shared_ptr<const ItemList> items, ItemList* own) {
    items_ = std::move(items);
    ownItems_ = own;
    // Any replaced list resets the position and the text.
    listIndex_ = -1;
    text_.clear();
    notify(Property::Items);
}

void ComboBox::addItem(const std::string& item, int index) {
    // index == listCount() inserts at the end, the same as -1.
    if (index < -1 || index > listCount()) throw RuntimeError(errInvalidProcedureCall);
    ItemList& items = writableItems();
    if (index == -1) {
        items.push_back(item);
    } else {
        items.insert(items.begin() + index, item);
        // An insert at or before the selected item moves the selection with it: with listIndex 2,
        // an insert at 1 gives 3.
        if (listIndex_ >= index) ++listIndex_;
    }
    notify(Property::Items);
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) throw RuntimeError(errInvalidProcedureCall);
    ItemList& items = writableItems();
    items.erase(items.begin() + index);
    // Removing the selected item drops the position. Only a drop-down list clears its text, since
    // an editable combo keeps what was typed.
    if (listIndex_ == index) {
        listIndex_ = -1;
        if (style_ == ComboStyle::DropDownList) text_.clear();
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    notify(Property::Items);
}

void ComboBox::clear() {
    // Sole owner: empties the list in place. Otherwise a fresh owned list replaces the shared one;
    // neither path calls onChange or onClick.
    if (ownItems_ && items_.use_count() == 1) {
        ownItems_->clear();
        listIndex_ = -1;
        text_.clear();
        notify(Property::Items);
        return;
    }
    setItems(ItemList());
}

void ComboBox::setItems(ItemList items) {
    auto list = std::make_shared<ItemList>(std::move(items));
    ItemList* own = list.get();
    replaceItems(std::move(list), own);
}

void ComboBox::setItems(std::shared_ptr<const ItemList> items) {
    // A null list becomes a new empty list owned by this combo.
    if (!items) return setItems(ItemList());
    // Passing nullptr as owner marks the list as not this combo's, so the next change copies it
    // first.
    replaceItems(std::move(items), nullptr);
}

void ComboBox::addItems(const ItemList& items) {
    if (items.empty()) return;
    ItemList& list = writableItems();
    // Appending leaves listIndex_ valid, since existing positions do not move.
    list.insert(list.end(), items.begin(), items.end());
    notify(Property::Items);
}

void ComboBox::setTextInternal(const std::string& text, bool raiseChange) {
    if (text == text_) return;
    text_ = text;
    notify(Property::Text);
    if (raiseChange && onChange) onChange();
}

void ComboBox::setText(const std::string& text) {
    const ItemList& items = *items_;
    // With duplicate items, the first exact match is chosen.
    auto it = std::find(items.begin(), items.end(), text);
    if (style_ == ComboStyle::DropDownList) {
        if (it == items.end()) {
            // In a drop-down list, empty text deselects through setListIndex(-1) instead of
            // failing.
            if (text.empty()) {
                setListIndex(-1);
                return;
            }
            throw RuntimeError(383);
        }
        // A matching item goes through setListIndex, which raises Click rather than Change.
        setListIndex(static_cast<int>(it - items.begin()));
        return;
    }
    int match = it == items.end() ? -1 : static_cast<int>(it - items.begin());
    // In the editable combo the position follows the match quietly: it notifies ListIndex but
    // raises no Click. Change then runs only if the text differs.
    if (match != listIndex_) {
        listIndex_ = match;
        notify(Property::ListIndex);
    }
    setTextInternal(text, true);
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) throw RuntimeError(errInvalidPropertyValue);
    // Copied before listIndex_ and text_ change, so the item's text is read while the old state
    // still stands.
    const std::string newText = index < 0 ? std::string() : (*items_)[static_cast<std::size_t>(index)];
    // Returns early only when both the position and the text are unchanged. An edited text under
    // the same index is restored to the item and raises Click.
    if (index == listIndex_ && newText == text_) return;
    listIndex_ = index;
    text_ = newText;
    notify(Property::ListIndex);
    if (onClick) onClick();
}

void ComboBox::userPick(int index) {
    // Unlike setListIndex, an out-of-range pick is ignored without an error. Picking the current
    // item again still raises Click.
    if (index < 0 || index >= listCount()) return;
    listIndex_ = index;
    text_ = (*items_)[static_cast<std::size_t>(index)];
    notify(Property::ListIndex);
    if (onClick) onClick();
}

int ComboBox::userKey(int keyAscii) {
    if (onKeyPress) onKeyPress(keyAscii);
    // A drop-down list raises KeyPress but never edits.
    if (style_ == ComboStyle::DropDownList) return keyAscii;
    std::string t = text_;
    // The caret is always at the end with no selection, so keys append or delete the last
    // character: "abc" plus 'd' gives "abcd".
    int s = utf8::length(t), l = 0;
    if (applyKey(t, s, l, keyAscii)) userEdit(t);
    return keyAscii;
}

void ComboBox::userType(const std::string& text) {
    for (char32_t cp : codePoints(text)) userKey(static_cast<int>(cp));
}

void ComboBox::userEdit(const std::string& newText) {
    if (style_ == ComboStyle::DropDownList || newText == text_) return;
    auto it = std::find(items_->begin(), items_->end(), newText);
    // The position follows an exact match before Change runs; the view is not notified.
    listIndex_ = it == items_->end() ? -1 : static_cast<int>(it - items_->begin());
    text_ = newText;
    if (onChange) onChange();
}

// ---- Label ----

Label::Label(Form* form, std::string name, int index) : Control(form, ControlKind::Label, std::move(name), index) {
    setTabStop(false);
}

void Label::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Property::Caption);
}

void Label::setAlignment(Alignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    notify(Property::Alignment);
}

void Label::setBorderStyle(BorderStyle b) {
    if (b == border_) return;
    border_ = b;
    notify(Property::Alignment);
}

void Label::userClick() {
    // Clicks on a control that isUsable() rejects are dropped.
    if (isUsable() && onClick) onClick();
}

// ---- PictureBox / Image ----

PictureBox::PictureBox(Form* form, std::string name, int index, ControlKind kind)
    : Control(form, kind, std::move(name), index) {
    setTabStop(false);
}

void PictureBox::setPicture(const std::string& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    notify(Property::Picture);
}

void PictureBox::userClick() {
    if (isUsable() && onClick) onClick();
}

// ---- Frame ----

Frame::Frame(Form* form, std::string name, int index) : Control(form, ControlKind::Frame, std::move(name), index) {
    setTabStop(false);
}

void Frame::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Property::Caption);
}

// ---- CommandButton ----

CommandButton::CommandButton(Form* form, std::string name, int index)
    : Control(form, ControlKind::CommandButton, std::move(name), index) {}

void CommandButton::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Property::Caption);
}

void CommandButton::userClick() {
    if (!isUsable()) return;
    // Without a form, the click goes straight to the handler.
    if (Form* f = form(); f && !f->moveFocus(*this)) return;
    if (onClick) onClick();
}

// ---- MenuItem ----

MenuItem::MenuItem(Form* form, std::string name, int index) : Control(form, ControlKind::MenuItem, std::move(name), index) {
    setTabStop(false);
}

void MenuItem::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    notify(Property::Caption);
}

void MenuItem::setChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    notify(Property::Checked);
}

void MenuItem::userClick() {
    // Walks up the parent chain, so a hidden or disabled item or any ancestor blocks the click.
    for (const MenuItem* m = this; m; m = m->parent_)
        if (!m->visible() || !m->enabled()) return;
    if (onClick) onClick();
}

// ---- ScrollBar ----

ScrollBar::ScrollBar(Form* form, std::string name, int index) : Control(form, ControlKind::ScrollBar, std::move(name), index) {}

void ScrollBar::setMin(int v) {
    // value_ is left as it is when the range moves.
    min_ = v;
    notify(Property::Value);
}

void ScrollBar::setMax(int v) {
    max_ = v;
    notify(Property::Value);
}

void ScrollBar::setValue(int v) {
    // min may exceed max. The range then runs from the smaller to the larger, so with min 100 and
    // max 0 a value of 50 is accepted.
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (v < lo || v > hi) throw RuntimeError(errInvalidPropertyValue);
    if (v == value_) return;
    value_ = v;
    notify(Property::Value);
    if (onChange) onChange();
}

void ScrollBar::userScroll(int v) {
    int lo = std::min(min_, max_), hi = std::max(min_, max_);
    // User scrolling is clamped first, so it never raises the error that setValue raises for code.
    setValue(std::clamp(v, lo, hi));
}

// ---- TabStrip ----

TabStrip::TabStrip(Form* form, std::string name, std::vector<std::string> captions)
    : Control(form, ControlKind::TabStrip, std::move(name)), captions_(std::move(captions)) {}

const std::string& TabStrip::tabCaption(int i) const {
    if (i < 0 || i >= tabCount()) throw RuntimeError(errInvalidPropertyValue);
    return captions_[static_cast<std::size_t>(i)];
}

void TabStrip::setTab(int i) {
    if (i < 0 || i >= tabCount()) throw RuntimeError(errInvalidPropertyValue);
    if (i == tab_) return;
    int previous = tab_;
    tab_ = i;
    notify(Property::Value);
    // The handler receives the old tab after tab_ already holds the new one.
    if (onClick) onClick(previous);
}

// ---- Grid ----

Grid::Grid(Form* form, std::string name, int index) : Control(form, ControlKind::Grid, std::move(name), index) {}

void Grid::changed() {
    // While redraw is off, changes are stored without notifying. setRedraw(true) then calls this
    // once.
    if (redraw_) notify(Property::Data);
}

std::size_t Grid::at(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
    // Row-major index: with 3 columns, (2,1) is 2*3+1 = 7.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(col);
}

void Grid::setSize(int rows, int cols) {
    if (rows < 0 || cols < 0) throw RuntimeError(errInvalidPropertyValue);
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    std::vector<std::string> cells(n);
    std::vector<CellFormat> formats(n);
    // Copies the overlapping top-left block into the new layout. For example, going from 3x4 to
    // 2x5 keeps rows 0-1 and columns 0-3.
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c) {
            const std::size_t to = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
            // at() still checks against the old rows_ and cols_, so this copy must run before the
            // sizes change below.
            cells[to] = std::move(cells_[at(r, c)]);
            formats[to] = formats_[at(r, c)];
        }
    cells_ = std::move(cells);
    formats_ = std::move(formats);
    rows_ = rows;
    cols_ = cols;
    // resize keeps existing widths and heights. Only new columns get 1215, and new rows get
    // GridDefaultRowHeight.
    colWidths_.resize(static_cast<std::size_t>(cols), 1215);
    rowHeights_.resize(static_cast<std::size_t>(rows), GridDefaultRowHeight);
    changed();
}

const std::string& Grid::textMatrix(int row, int col) const { return cells_[at(row, col)]; }

void Grid::setTextMatrix(int row, int col, const std::string& text) {
    cells_[at(row, col)] = text;
    changed();
}

Twips Grid::colWidth(int col) const {
    if (col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
    return colWidths_[static_cast<std::size_t>(col)];
}

void Grid::setColWidth(int col, Twips width) {
    if (col < 0 || col >= cols_) throw RuntimeError(381, "Subscript out of range");
    if (width < 0) throw RuntimeError(errInvalidPropertyValue);
    colWidths_[static_cast<std::size_t>(col)] = width;
    changed();
}

void Grid::clear() {
    // Only texts are emptied; formats, widths and heights stay.
    std::fill(cells_.begin(), cells_.end(), std::string());
    changed();
}

Twips Grid::rowHeight(int row) const {
    if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
    return rowHeights_[static_cast<std::size_t>(row)];
}

void Grid::setRowHeight(int row, Twips height) {
    if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
    if (height < 0) throw RuntimeError(errInvalidPropertyValue);
    rowHeights_[static_cast<std::size_t>(row)] = height;
    changed();
}

Alignment Grid::cellAlignment(int row, int col) const { return formats_[at(row, col)].alignment; }

void Grid::setCellAlignment(int row, int col, Alignment a) {
    formats_[at(row, col)].alignment = a;
    changed();
}

bool Grid::cellBold(int row, int col) const { return formats_[at(row, col)].bold; }

void Grid::setCellBold(int row, int col, bool bold) {
    formats_[at(row, col)].bold = bold;
    changed();
}

void Grid::removeItem(int row) {
    if (row < 0 || row >= rows_) throw RuntimeError(381, "Subscript out of range");
    // A negative fixedRows counts as 0. With 2 rows and 1 fixed row, 2-1 <= 1, so the removal
    // fails.
    if (rows_ - std::max(fixedRows, 0) <= 1) throw RuntimeError(30015, "Cannot remove last non-fixed row");
    // The row's cells and formats are cols_ consecutive entries starting at (row, 0).
    const auto first = static_cast<std::ptrdiff_t>(at(row, 0));
    cells_.erase(cells_.begin() + first, cells_.begin() + first + cols_);
    formats_.erase(formats_.begin() + first, formats_.begin() + first + cols_);
    rowHeights_.erase(rowHeights_.begin() + row);
    --rows_;
    changed();
}

void Grid::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

void Grid::setVerticalScrollBarOnly(bool v) {
    verticalOnly_ = v;
    changed();
}

void Grid::setRedraw(bool v) {
    redraw_ = v;
    changed();
}

// ---- Chart ----

Chart::Chart(Form* form, std::string name, int index) : Control(form, ControlKind::Chart, std::move(name), index) {}

void Chart::setData(std::vector<std::string> rowLabels, std::vector<ChartSeriesData> series) {
    rowLabels_ = std::move(rowLabels);
    series_ = std::move(series);
    notify(Property::Data);
}

ChartSeriesStyle& Chart::seriesStyle(int position) {
    if (position < 1) throw RuntimeError(381, "Subscript out of range");
    // Grows on demand with default styles, so any positive position is valid. Growth can move the
    // vector, so an earlier returned reference must not be kept across later calls.
    if (static_cast<std::size_t>(position) > styles_.size()) styles_.resize(static_cast<std::size_t>(position));
    return styles_[static_cast<std::size_t>(position - 1)];
}

const ChartSeriesStyle& Chart::seriesStyle(int position) const {
    // Positions beyond the stored styles read this shared default, so const reads never grow the
    // vector.
    static const ChartSeriesStyle automatic;
    if (position < 1) throw RuntimeError(381, "Subscript out of range");
    if (static_cast<std::size_t>(position) > styles_.size()) return automatic;
    return styles_[static_cast<std::size_t>(position - 1)];
}

void Chart::refresh() {
    // Both handlers run before the view is notified, so changes they make are drawn.
    if (onDataUpdated) onDataUpdated();
    if (onRepainted) onRepainted();
    notify(Property::Data);
}

std::vector<std::string> unansweredCommands(const Form& window) {
    std::vector<const MenuItem*> menus;
    // The first pass collects every item that is some item's parent; those are menus, not
    // commands.
    for (const Control* c : window.controls())
        if (const auto* item = dynamic_cast<const MenuItem*>(c); item && item->parentMenu())
            menus.push_back(item->parentMenu());
    std::vector<std::string> names;
    for (const Control* c : window.controls()) {
        if (const auto* button = dynamic_cast<const CommandButton*>(c)) {
            // A button counts as a command whenever it has no Click handler.
            if (!button->onClick) names.push_back(button->qualifiedName());
        } else if (const auto* item = dynamic_cast<const MenuItem*>(c)) {
            const bool command =
                item->caption() != "-" && std::find(menus.begin(), menus.end(), item) == menus.end();
            if (command && !item->onClick) names.push_back(item->qualifiedName());
        }
    }
    return names;
}

}  // namespace vantrel::form
