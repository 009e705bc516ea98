/*
 * Implements the modal input dialog. The constructor builds the designed layout and wires Load,
 * Unload, the two buttons and Enter/Escape in the entry controls. Each Load resets the design,
 * lays the window out for the request kind named in the shared globals and places it over the main
 * window. OK copies the boxes into the globals and checks them, closing only when every check
 * passes. Cancel and any other close empty the answers and set the cancelled flag, and
 * closingByButton_ tells Unload which of these happened.
 */
#include "stageeditor/inputdialog.h"

#include <cstdint>

#include "core/numbertext.h"
#include "form/runtimeerror.h"

namespace vantrel::stageeditor {

namespace {

// a / 2 rounded to the nearest whole number, halves to even.
std::int64_t halfEven(std::int64_t twice) {
    // Division truncates toward zero, so an odd negative input needs one step down to reach the
    // floor; an odd floor then moves up one. Traces: 5 gives 2, 7 gives 4, and -5 gives floor -3,
    // then -2.
    std::int64_t q = twice / 2;
    if (twice % 2 == 0) return q;
    if (twice < 0) --q;  // floor
    return (q % 2 == 0) ? q : q + 1;
}

// One row per request kind. secondCaption, when set, shows the second box with that label, and
// customPart narrows the prompt label to 1300.
struct Kind {
    const char* name;
    const char* caption;
    const char* prompt;
    const char* secondCaption;  // nullptr: one box only
    bool customPart;
};

// formatInputDialog scans every row and keeps the last match; "get_temp_type" is not a row and is
// handled before the scan.
const Kind kinds[] = {
    {"copy_stage", "Copy Stage", "Which stage would you like to copy?", "Copy to Stage:", false},
    {"remove_stage", "Remove Stage", "Which number will be removed?", nullptr, false},
    {"insert_stage", "Insert Blank Stage", "Which number will the new stage be?", nullptr, false},
    {"stage_clear", "Clear Stage", "Which stage would you like to clear?", nullptr, false},
    {"file_save_temp_as", "Save Custom Part As", "Which part would you like to save?",
     "Save Part Name:", true},
    {"file_save_temp", "Save Custom Part", "Which part would you like to save?", nullptr, true},
};

}  // namespace

Input_Dialog::Input_Dialog(InputDialogGlobals& globals, const core::ChainState& chain, form::Dialogs& dialogs)
    : Form("Input_Dialog"),
      Label_Request(this, "Label_Request"),
      Label_txt(this, "Label_txt"),
      Text_input(this, "Text_input"),
      Label_txt2(this, "Label_txt2"),
      Text_input2(this, "Text_input2"),
      Label1(this, "Label1"),
      Combo_type(this, "Combo_type", -1, form::ComboStyle::DropDownList),
      Cmd_OK(this, "Cmd_OK"),
      Cmd_Cancel(this, "Cmd_Cancel"),
      g_(globals),
      chain_(chain),
      dialogs_(dialogs) {
    // The heights of the layouts are those of the whole window: the part-type row lies below the client
    // area until the part-type layout makes the window taller.
    sizeIncludesFrame = true;
    move(0, 0, 3345, 2730);
    setDesignLayout();
    // All controls get the button colour first; the three entry controls are then switched back to
    // the window colour, so the order of these lines matters.
    for (form::Control* c : controls()) c->setBackColor(form::vbButtonFace);
    Text_input.setBackColor(form::vbWindowBackground);
    Text_input2.setBackColor(form::vbWindowBackground);
    Combo_type.setBackColor(form::vbWindowBackground);

    // Form_Load runs on every load, so a reused dialog is laid out again for each request.
    onLoad = [this] { Form_Load(); };
    onUnload = [this] {
        // The title bar's close box and the system close keys count as Cancel.
        if (!closingByButton_) {
            g_.InputDialogAnswer1.clear();
            g_.InputDialogAnswer2.clear();
            g_.InputDialogCancelled = true;
        }
        // Reset here so that the next close of the same dialog object is judged on its own.
        closingByButton_ = false;
    };
    Cmd_OK.onClick = [this] { Cmd_OK_Click(); };
    Cmd_Cancel.onClick = [this] { Cmd_Cancel_Click(); };
    // Enter is the default button, Escape the cancel button.
    auto keys = [this](int& key) {
        // Setting key to 0 consumes the key, so the box never receives the Enter or Escape.
        if (key == form::vbKeyReturn) {
            key = 0;
            Cmd_OK_Click();
        } else if (key == form::vbKeyEscape) {
            key = 0;
            Cmd_Cancel_Click();
        }
    };
    Text_input.onKeyPress = keys;
    Text_input2.onKeyPress = keys;
    Combo_type.onKeyPress = keys;
}

// Uses left() and top() so the window keeps its place. The part-type list is emptied and hidden so
// that the part-type step of OK starts over.
void Input_Dialog::setDesignLayout() {
    setCaption("Clear Stage");
    move(left(), top(), 3345, 2730);
    setVisible(false);
    Label_Request.setCaption("Which part would you like to clear?");
    Label_Request.move(240, 240, 1305, 495);
    Label_txt.setCaption("Stage:");
    Label_txt.move(240, 815, 735, 255);
    Text_input.setText("Text_in");
    Text_input.move(960, 800, 615, 285);
    Label_txt2.setCaption("Save Part Name:");
    Label_txt2.move(240, 1335, 1335, 255);
    Text_input2.setText("Text_in2");
    Text_input2.move(1560, 1320, 1455, 285);
    Label1.setCaption("What Type of Part:");
    Label1.move(120, 1830, 1455, 255);
    Combo_type.clear();
    Combo_type.move(1560, 1800, 1455, 315);
    Combo_type.setVisible(false);
    Cmd_OK.setCaption("&OK");
    Cmd_OK.move(1800, 240, 1215, 375);
    Cmd_Cancel.setCaption("&Cancel");
    Cmd_Cancel.move(1800, 720, 1215, 375);
}

void Input_Dialog::formatInputDialog(const std::string& setDialogType) {
    // Only grows the window and adds the type row between the boxes and the buttons in tab order;
    // the rest of the current layout stays.
    if (setDialogType == "get_temp_type") {
        move(left(), top(), width(), 2745);
        Label1.setVisible(true);
        Combo_type.setVisible(true);
        Combo_type.setTabIndex(2);
        Cmd_OK.setTabIndex(3);
        Cmd_Cancel.setTabIndex(4);
        // A type list holds its Count types and an empty text after them: every type but the first, then "".
        const core::StageList& types = chain_.StageDeviceTypeLists.at(0);
        form::ComboBox::ItemList items{""};
        // Example: Count 3 gives "", Items[1], Items[2], Items[3], with "" wherever Items is too
        // short; list index 0 selects the leading "".
        for (int k = 1; k <= types.Count; ++k)
            items.push_back(k < static_cast<int>(types.Items.size()) ? types.Items[static_cast<std::size_t>(k)] : "");
        Combo_type.setItems(std::move(items));
        Combo_type.setListIndex(0);
        return;
    }
    const Kind* kind = nullptr;
    for (const Kind& k : kinds)
        if (setDialogType == k.name) kind = &k;
    if (!kind) return;
    const bool two = kind->secondCaption != nullptr;
    // With NumStages 4 the preset is "1-4"; it is selected so that typing replaces it.
    const std::string preset = "1-" + core::formatGeneral(chain_.NumStages);

    setCaption(kind->caption);
    move(left(), top(), 3345, two ? 2190 : 1830);
    Label_Request.setVisible(true);
    Label_Request.setCaption(kind->prompt);
    Label_Request.move(240, 240, kind->customPart ? 1300 : 1400, 500);
    Text_input.setVisible(true);
    Text_input.setText(preset);
    Text_input.setSelStart(0);
    Text_input.setSelLength(20);
    Text_input.setTabIndex(0);
    Text_input.move(960, 800, 615, 285);
    Text_input2.setVisible(two);
    Text_input2.setText("");
    if (two) {
        Text_input2.setSelStart(0);
        Text_input2.setSelLength(20);
        Text_input2.setTabIndex(1);
        Text_input2.move(1560, 1200, 1455, 285);
    }
    Label_txt.setVisible(true);
    Label_txt.setCaption("Stage:");
    Label_txt.move(240, 790, 735, 255);
    Label_txt2.setVisible(two);
    if (two) {
        Label_txt2.setCaption(kind->secondCaption);
        Label_txt2.move(240, 1220, 1335, 255);
    }
    Cmd_OK.setVisible(true);
    Cmd_OK.setTabIndex(2);
    Cmd_OK.move(1800, 240, 1215, 375);
    Cmd_Cancel.setVisible(true);
    Cmd_Cancel.setTabIndex(3);
    Cmd_Cancel.move(1800, 720, 1215, 375);
}

void Input_Dialog::Form_Load() {
    // Every request gets a fresh window: the part-type step of an earlier request must not carry over.
    setDesignLayout();
    formatInputDialog(g_.InputDialogRequest);
    if (mainWindow) {
        // The dialog's lower edge lands 1163 twips below the main window's top. The 64-bit sums
        // cannot overflow. Centring example: left 1000, width 6000, dialog 3345 gives
        // halfEven(4655) = 2328.
        const std::int64_t newTop = std::int64_t{mainWindow->top()} - height() + 1163;
        const std::int64_t newLeft =
            halfEven(2 * std::int64_t{mainWindow->left()} + mainWindow->width() - width());
        // A dialog pushed off the screen's top or left edge keeps its place on that axis.
        form::Twips t = newTop >= 0 ? static_cast<form::Twips>(newTop) : top();
        form::Twips l = newLeft >= 0 ? static_cast<form::Twips>(newLeft) : left();
        move(l, t, width(), height());
    }
    // Cleared at each load so that a Cancel from an earlier request does not carry over.
    g_.InputDialogCancelled = false;
    // The requester shows the dialog right after Load; it is shown here already so that the first box can
    // take the focus (a hidden window's controls cannot).
    setVisible(true);
    Text_input.setFocus();
}

void Input_Dialog::refuse(const std::string& message) {
    dialogs_.msgBox(message, form::MsgBoxButtons::OKOnly, form::MsgBoxIcon::Critical, "");
}

void Input_Dialog::resetFirstBox() {
    // The focus is moved only when the box can take it; the preset is restored and selected either
    // way.
    if (Text_input.isUsable()) Text_input.setFocus();
    Text_input.setText("1-" + core::formatGeneral(chain_.NumStages));
    Text_input.setSelStart(0);
    Text_input.setSelLength(20);
}

void Input_Dialog::Cmd_OK_Click() {
    // The answers are written before any check, so a refused OK leaves the typed texts in the
    // globals while the dialog stays open.
    g_.InputDialogAnswer1 = Text_input.text();
    g_.InputDialogAnswer2 = Text_input2.text();
    g_.InputDialogDeviceType = Combo_type.text();
    g_.InputDialogCancelled = false;
    const std::string range =
        "Please enter a valid stage number (1-" + core::formatGeneral(chain_.NumStages) + ")";
    try {
        // A 16-bit whole number after rounding, but the range is checked on the value as typed (2.5 passes,
        // 0.7 does not).
        const double first = core::parseNumber(g_.InputDialogAnswer1);
        // The result is discarded; the call is there only to fail on a value that does not fit 16
        // bits.
        core::toInt16(first);
        if (first < 1 || first > chain_.NumStages) return refuse(range);
        if (g_.InputDialogRequest == "file_save_temp_as") {
            if (g_.InputDialogAnswer2.empty()) return refuse("Please enter a name for the part.");
            // The first OK with a name shows the type row instead of closing. The next OK then
            // needs a non-empty type, so the leading blank entry is refused.
            if (!Combo_type.visible() && Combo_type.listIndex() < 1) {
                formatInputDialog("get_temp_type");
                return;
            }
            if (Combo_type.visible() && Combo_type.text().empty())
                return refuse("Please select a part type.");
        }
        if (g_.InputDialogRequest == "copy_stage") {
            const double second = core::parseNumber(g_.InputDialogAnswer2);
            if (second < 1 || second > chain_.NumStages) return refuse(range);
            // The two stages are compared as typed texts, not as numbers.
            if (g_.InputDialogAnswer2 == g_.InputDialogAnswer1)
                return refuse("Please select 2 different stages.");
        }
    } catch (const form::RuntimeError&) {
        // A conversion failure in either box gives this message, and only the first box is reset.
        refuse("Please enter a number for the stage.");
        resetFirstBox();
        return;
    }
    // Set before unload so that the Unload handler keeps the answers.
    closingByButton_ = true;
    unload();
}

void Input_Dialog::Cmd_Cancel_Click() {
    // InputDialogDeviceType is not cleared here.
    g_.InputDialogAnswer1.clear();
    g_.InputDialogAnswer2.clear();
    g_.InputDialogCancelled = true;
    closingByButton_ = true;
    unload();
}

bool runInputDialog(Input_Dialog& dialog, InputDialogGlobals& globals, form::WindowHost& host,
                    const std::string& request, form::Form* owner) {
    globals.InputDialogRequest = request;
    dialog.mainWindow = owner;
    // mainWindow is set first so that Load can centre the dialog over the owner; the cancelled
    // flag read after the modal show decides the result.
    host.showModal(dialog, owner);
    return !globals.InputDialogCancelled;
}

}  // namespace vantrel::stageeditor
