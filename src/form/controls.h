#pragma once
// The control types of the form model. Code writes raise their events at once, nested in the writer;
// the user* members are what the view (or a test playing the user) calls.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/control.h"

namespace vantrel::form {

inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeyBack = 8;

// A one-line text box.
class TextBox : public Control {
public:
    TextBox(Form* form, std::string name, int index = -1);

    const std::string& text() const { return text_; }
    // Code write: raises Change (nested) only when the text really changes; the caret goes to the start.
    void setText(const std::string& text);

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    std::string selText() const;
    // Clamped to the text's length (in characters).
    void setSelStart(int start);
    void setSelLength(int length);
    void selectAll();

    bool locked() const { return locked_; }
    void setLocked(bool v);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);

    bool canHoldFocus() const override { return true; }

    // User: one key typed. Raises KeyPress (the handler may swallow it by setting the key to 0); a printable
    // key then replaces the selection and Backspace deletes, raising Change. Enter and Escape change no text.
    // Returns the key after the handler.
    int userKey(int keyAscii);
    // User: several keys, one userKey each (UTF-8 text; a multi-byte character is one key of code 0x100+).
    void userType(const std::string& text);
    // User: an edit made by the view's own editor (paste, delete, ...). Raises Change if the text differs.
    void userEdit(const std::string& newText, int caret);
    // View: the user moved the caret or selection.
    void userSelect(int start, int length);

    std::function<void()> onChange;
    std::function<void(int& keyAscii)> onKeyPress;
    // True while Change is raised by the user's typing or edit; false while it is raised by a write from code
    // (also one nested in a handler of the user's change).
    bool changedByUser() const { return changedByUser_; }

private:
    void replaceSelection(const std::string& with);
    void raiseChange(bool byUser);
    bool changedByUser_ = false;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool locked_ = false;
    Alignment alignment_ = Alignment::Left;
};

enum class ComboStyle { DropDownCombo, DropDownList };

// A combo box; an editable drop-down unless made a drop-down list.
class ComboBox : public Control {
public:
    ComboBox(Form* form, std::string name, int index = -1, ComboStyle style = ComboStyle::DropDownCombo);

    ComboStyle style() const { return style_; }
    const std::string& text() const { return text_; }
    // Code write. Editable: raises Change when the text differs; the list position follows an exact match.
    // Drop-down list: the text must be an item (error 383 otherwise) and selecting it raises Click.
    void setText(const std::string& text);

    using ItemList = std::vector<std::string>;

    int listCount() const { return static_cast<int>(items_->size()); }
    const ItemList& items() const { return *items_; }
    // The list as it now stands, shared: it stays as it is while the combo's list changes on (a view keeps it
    // to draw from). Taking it is free; the next change of the combo's list copies the list once.
    std::shared_ptr<const ItemList> sharedItems() const { return items_; }
    // Item i; error 381 when out of range.
    const std::string& list(int i) const;
    // Appends, or inserts at index (0..count).
    void addItem(const std::string& item, int index = -1);
    void removeItem(int index);
    // Empties the list and the text; raises no event.
    void clear();
    // Fills the list in one step: as clear() followed by addItem of each item in turn (no position, empty
    // text, no event), with one notification of the view for the whole list.
    void setItems(ItemList items);
    // The same with a list taken from sharedItems() (of this combo or another), shared rather than copied;
    // nullptr empties the list.
    void setItems(std::shared_ptr<const ItemList> items);
    // Appends the items in one step: as addItem of each in turn, with one notification of the view.
    void addItems(const ItemList& items);

    int listIndex() const { return listIndex_; }
    // -1..count-1, else error 380. Changes the text to the item and raises Click (not Change) when the
    // position or the text changes.
    void setListIndex(int index);

    bool canHoldFocus() const override { return true; }

    // User: picks item i from the popup; raises Click.
    void userPick(int index);
    // User: typing in the edit part, as for a text box.
    int userKey(int keyAscii);
    void userType(const std::string& text);
    void userEdit(const std::string& newText);

    std::function<void()> onChange;
    std::function<void()> onClick;
    std::function<void(int& keyAscii)> onKeyPress;

private:
    void setTextInternal(const std::string& text, bool raiseChange);
    // The list for a change: copied first unless this combo made it and alone holds it.
    ItemList& writableItems();
    void replaceItems(std::shared_ptr<const ItemList> items, ItemList* own);
    ComboStyle style_;
    std::shared_ptr<const ItemList> items_ = std::make_shared<const ItemList>();
    ItemList* ownItems_ = nullptr;  // items_ when this combo made the list, else nullptr
    std::string text_;
    int listIndex_ = -1;
};

enum class BorderStyle { None, FixedSingle };

class Label : public Control {
public:
    Label(Form* form, std::string name, int index = -1);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a);
    BorderStyle borderStyle() const { return border_; }
    void setBorderStyle(BorderStyle b);
    // User: a click on the label.
    void userClick();
    std::function<void()> onClick;

private:
    std::string caption_;
    Alignment alignment_ = Alignment::Left;
    BorderStyle border_ = BorderStyle::None;
};

// A picture box or image control: shows a picture named by a key the view resolves.
class PictureBox : public Control {
public:
    PictureBox(Form* form, std::string name, int index = -1, ControlKind kind = ControlKind::PictureBox);
    const std::string& picture() const { return picture_; }
    void setPicture(const std::string& picture);
    bool canHoldFocus() const override { return kind() == ControlKind::PictureBox; }
    void userClick();
    std::function<void()> onClick;

private:
    std::string picture_;
};

class Frame : public Control {
public:
    Frame(Form* form, std::string name, int index = -1);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

private:
    std::string caption_;
};

class CommandButton : public Control {
public:
    CommandButton(Form* form, std::string name, int index = -1);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool canHoldFocus() const override { return true; }
    // User: a click. The focus moves to the button first; a refused move (Validate) cancels the click.
    void userClick();
    std::function<void()> onClick;

private:
    std::string caption_;
};

// A menu item; raising its Click moves no focus.
class MenuItem : public Control {
public:
    MenuItem(Form* form, std::string name, int index = -1);
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    bool checked() const { return checked_; }
    void setChecked(bool v);
    // Parent menu (nullptr for a top-level menu).
    MenuItem* parentMenu() const { return parent_; }
    void setParentMenu(MenuItem* parent) { parent_ = parent; }
    // Shortcut text, e.g. "Ctrl+C".
    std::string shortcut;
    // User: chooses the item (ignored while it or a parent is hidden or disabled).
    void userClick();
    std::function<void()> onClick;

private:
    std::string caption_;
    bool checked_ = false;
    MenuItem* parent_ = nullptr;
};

class ScrollBar : public Control {
public:
    ScrollBar(Form* form, std::string name, int index = -1);
    int min() const { return min_; }
    int max() const { return max_; }
    int value() const { return value_; }
    void setMin(int v);
    void setMax(int v);
    // Error 380 outside min..max; raises Change when the value changes.
    void setValue(int v);
    int smallChange = 1;
    int largeChange = 1;
    bool canHoldFocus() const override { return true; }
    void userScroll(int v);
    std::function<void()> onChange;

private:
    int min_ = 0, max_ = 32767, value_ = 0;
};

// A tab control with captioned tabs.
class TabStrip : public Control {
public:
    TabStrip(Form* form, std::string name, std::vector<std::string> captions);
    int tabCount() const { return static_cast<int>(captions_.size()); }
    const std::string& tabCaption(int i) const;
    int tab() const { return tab_; }
    // Error 380 out of range; raises Click(previous tab) when the tab changes.
    void setTab(int i);
    bool canHoldFocus() const override { return true; }
    void userSelect(int i) { setTab(i); }
    std::function<void(int previousTab)> onClick;

private:
    std::vector<std::string> captions_;
    int tab_ = 0;
};

// A grid of text cells.
class Grid : public Control {
public:
    Grid(Form* form, std::string name, int index = -1);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setSize(int rows, int cols);
    int fixedRows = 1;
    int fixedCols = 0;
    // Error 381 outside the grid.
    const std::string& textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const std::string& text);
    Twips colWidth(int col) const;
    // Twips; 0 hides the column. Error 381 outside the grid, 380 for a negative width.
    void setColWidth(int col, Twips width);
    // Empties every cell's text; size, widths and cell formats stay.
    void clear();
    bool canHoldFocus() const override { return true; }

    // Row height in twips (GridDefaultRowHeight until set). Error 381 outside, 380 for a negative height.
    Twips rowHeight(int row) const;
    void setRowHeight(int row, Twips height);
    // Alignment and boldness of one cell (left and not bold until set). Error 381 outside the grid.
    Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Alignment a);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    // Removes a row; later rows move up. Error 381 outside; error 30015 when no non-fixed row would be left.
    void removeItem(int row);
    // Text of a cell wraps onto further lines of its row.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    // Only the vertical scroll bar is shown.
    bool verticalScrollBarOnly() const { return verticalOnly_; }
    void setVerticalScrollBarOnly(bool v);
    // While off, changes are kept but not drawn; switching it on draws the grid once.
    bool redraw() const { return redraw_; }
    void setRedraw(bool v);

private:
    struct CellFormat {
        Alignment alignment = Alignment::Left;
        bool bold = false;
    };
    void changed();
    std::size_t at(int row, int col) const;
    int rows_ = 0, cols_ = 0;
    std::vector<std::string> cells_;
    std::vector<CellFormat> formats_;
    std::vector<Twips> colWidths_;
    std::vector<Twips> rowHeights_;
    bool wordWrap_ = false;
    bool verticalOnly_ = false;
    bool redraw_ = true;
};

inline constexpr Twips GridDefaultRowHeight = 240;

// A chart of row-labelled series; the data is set whole, the view draws it.
struct ChartSeriesData {
    std::string name;
    std::vector<double> values;
};

// Chart types by the numbers of the chart's type list; the view draws the bar types as bars and every
// other type as lines.
inline constexpr int ChartType3dBar = 0;
inline constexpr int ChartType2dBar = 1;
inline constexpr int ChartType2dLine = 3;

// Marker shapes; an automatic marker takes the shape of its series' position (series 1 square, 2 diamond...).
enum class ChartMarkerStyle { Square, Diamond, TriangleUp, Circle, Cross, Plus, TriangleDown, Star };

// The shape an automatic marker takes at series position 1, 2, ... (the eight shapes in turn).
inline ChartMarkerStyle automaticMarkerStyle(int position) {
    return static_cast<ChartMarkerStyle>(((position - 1) % 8 + 8) % 8);
}

// How one displayed series is drawn; kept by series position across data changes.
struct ChartSeriesStyle {
    bool penAuto = true;  // the chart's own colour for the position
    Color penColor = 0;   // 0x00BBGGRR, used when penAuto is false
    bool markerVisible = false;
    bool markerAuto = true;  // shape chosen by position; otherwise markerStyle
    ChartMarkerStyle markerStyle = ChartMarkerStyle::Square;
    Twips markerSize = 0;  // 0: the chart's default size
};

class Chart : public Control {
public:
    Chart(Form* form, std::string name, int index = -1);
    // Categories along the X axis and the series over them.
    const std::vector<std::string>& rowLabels() const { return rowLabels_; }
    const std::vector<ChartSeriesData>& series() const { return series_; }
    void setData(std::vector<std::string> rowLabels, std::vector<ChartSeriesData> series);
    std::string title;
    double labelFontSize = 8;  // points, the X axis labels
    double markerSize = 0;

    int chartType = ChartType2dLine;
    bool showLegend = false;
    // The bound data's rows are the series (else its columns are).
    bool dataSeriesInRow = false;
    Color plotBackColor = 0xFFFFFF;  // plot area backdrop, 0x00BBGGRR

    // The number of series displayed.
    int seriesCount() const { return static_cast<int>(series_.size()); }
    // Style of series 1..n (n any positive number); error 381 for a position below 1.
    ChartSeriesStyle& seriesStyle(int position);
    const ChartSeriesStyle& seriesStyle(int position) const;

    // Redraws: raises onDataUpdated, then onRepainted, then the view draws the chart as it now stands.
    void refresh();
    std::function<void()> onDataUpdated;
    std::function<void()> onRepainted;

private:
    std::vector<std::string> rowLabels_;
    std::vector<ChartSeriesData> series_;
    std::vector<ChartSeriesStyle> styles_;
};

// The commands of a window that no handler answers: its command buttons and menu items without a Click
// handler (menus that hold items and separators, captioned "-", are no commands), by qualified name in
// the window's order. A command left out of the wiring would otherwise do nothing when chosen.
std::vector<std::string> unansweredCommands(const Form& window);

}  // namespace vantrel::form
