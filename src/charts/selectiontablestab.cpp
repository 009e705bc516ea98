/*
 * Fills the type list from SelectionTableTypes and, on each click that attach wires up, clears the
 * grid and shows the chosen type's table. A fresh GridHelper is connected with the tab's
 * ConnectionString and SystemDatabasePath for each load.
 */
#include "charts/selectiontablestab.h"

#include "charts/gridhelper.h"

namespace vantrel::charts {

SelectionTablesTab::SelectionTablesTab(form::MainForm& form, form::Dialogs& dialogs)
    : form_(form), dialogs_(dialogs) {}

void SelectionTablesTab::attach() {
    form_.cboSelectionTable.onClick = [this] { cboSelectionTable_Click(); };
}

void SelectionTablesTab::loadSelectionTableTypes() {
    form::ComboBox& list = form_.cboSelectionTable;
    list.setItems(form::ComboBox::ItemList(std::begin(SelectionTableTypes), std::end(SelectionTableTypes)));
}

void SelectionTablesTab::cboSelectionTable_Click() {
    form_.gridSelectionTable.clear();
    const std::string& chosen = form_.cboSelectionTable.text();
    // An empty choice or one of only spaces has no non-space character, so find_first_not_of gives
    // npos and the grid stays cleared.
    if (chosen.find_first_not_of(' ') == std::string::npos) return;
    loadSelectionTable(SelectionTablePrefix + chosen);
}

void SelectionTablesTab::loadSelectionTable(const std::string& tableName) {
    GridHelper helper(dialogs_);
    helper.ConnectToDb(ConnectionString, SystemDatabasePath);
    helper.loadFromDbTable(tableName, form_.gridSelectionTable);
}

}  // namespace vantrel::charts
