#pragma once
// Input_Dialog: the small modal window through which the stage commands and Save Custom Part As ask for a
// stage number and, by request kind, a second stage number, a part name or a part type. The requester
// names the kind in InputDialogRequest, shows the dialog modally and reads the answers when it has closed.
#include <string>

#include "core/chainstate.h"
#include "form/controls.h"
#include "form/dialogs.h"
#include "form/form.h"
#include "form/windowhost.h"

namespace vantrel::stageeditor {

// The request and the answers, shared by the requesters and the dialog; they outlive each dialog.
struct InputDialogGlobals {
    // "copy_stage", "remove_stage", "insert_stage", "stage_clear", "file_save_temp_as" or "file_save_temp".
    std::string InputDialogRequest;
    std::string InputDialogAnswer1;     // the first box as typed (a 1-based stage number); "" after Cancel
    std::string InputDialogAnswer2;     // the second box as typed (copy target, part name); "" after Cancel
    std::string InputDialogDeviceType;  // the part-type list's text at OK (kept by Cancel)
    bool InputDialogCancelled = false;  // false from every load until Cancel or a close other than OK
};

class Input_Dialog : public form::Form {
public:
    Input_Dialog(InputDialogGlobals& globals, const core::ChainState& chain, form::Dialogs& dialogs);

    form::Label Label_Request;
    form::Label Label_txt;
    form::TextBox Text_input;
    form::Label Label_txt2;
    form::TextBox Text_input2;
    form::Label Label1;
    form::ComboBox Combo_type;
    form::CommandButton Cmd_OK;
    form::CommandButton Cmd_Cancel;

    // The main window, over whose top edge Load places the dialog (nullptr: the dialog keeps its place).
    const form::Form* mainWindow = nullptr;

    // Lays the dialog out for a request kind (captions, visible boxes, presets "1-" & NumStages selected,
    // tab order, window height 2190 with a second box, 1830 without). "get_temp_type" only makes the window
    // 2745 high and fills Combo_type with "" and stage 0's device types 1..Count. Unknown kinds change
    // nothing.
    void formatInputDialog(const std::string& setDialogType);
    // Load: the layout of InputDialogRequest, the place centred on the main window with the lower edge 1163
    // twips below its top (a negative coordinate is not applied), InputDialogCancelled false.
    void Form_Load();
    // Copies the answers, checks them and closes on success; a refusal is a stop-icon message and the
    // dialog stays open (see inputdialog.cpp for the order of the checks).
    void Cmd_OK_Click();
    // Empties both answers, sets InputDialogCancelled and closes.
    void Cmd_Cancel_Click();

private:
    // Captions, texts, places and sizes as designed (the part-type list hidden and empty); keeps the place.
    void setDesignLayout();
    void refuse(const std::string& message);
    void resetFirstBox();
    InputDialogGlobals& g_;
    const core::ChainState& chain_;
    form::Dialogs& dialogs_;
    bool closingByButton_ = false;
};

// The request protocol: sets InputDialogRequest, shows the dialog modally over `owner` and returns true when
// it closed with OK (the answers are then in the globals).
bool runInputDialog(Input_Dialog& dialog, InputDialogGlobals& globals, form::WindowHost& host,
                    const std::string& request, form::Form* owner);

}  // namespace vantrel::stageeditor
