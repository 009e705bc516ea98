#pragma once
// The device selection tab: the list of selection-table types and the grid that shows the chosen table
// "SelectionTable_<type>" of the parts database.
#include <array>
#include <string>

#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::charts {

// The selection-table types in list order; each is also the end of its table's name.
inline constexpr std::array<const char*, 15> SelectionTableTypes{"ADC",
                                                                 "Amplifier",
                                                                 "DGA/DSA",
                                                                 "DualDAC",
                                                                 "IQ_Demodulator",
                                                                 "IQ Modulator",
                                                                 "IQ Modulator with Integrated PLL",
                                                                 "Mixer",
                                                                 "VGA",
                                                                 "Balun 1:1",
                                                                 "Balun 1:2",
                                                                 "Balun 1:4",
                                                                 "IF SAW",
                                                                 "RF SAW Tx",
                                                                 "RF SAW Rx"};

// Prefix of every selection table's name.
inline constexpr const char* SelectionTablePrefix = "SelectionTable_";

class SelectionTablesTab {
public:
    SelectionTablesTab(form::MainForm& form, form::Dialogs& dialogs);

    // Connection settings of the parts database; set at start-up.
    std::string ConnectionString;
    std::string SystemDatabasePath;

    // Wires the type list's click handler.
    void attach();
    // Empties the type list and fills it with the 15 types, none selected.
    void loadSelectionTableTypes();
    // Empties the grid; for a chosen type that is not blank, shows the table "SelectionTable_" + type.
    void cboSelectionTable_Click();
    // Reads a table into the grid through a GridHelper of its own; failures are reported and leave the grid
    // empty.
    void loadSelectionTable(const std::string& tableName);

private:
    form::MainForm& form_;
    form::Dialogs& dialogs_;
};

}  // namespace vantrel::charts
