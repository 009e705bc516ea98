#pragma once
// Saving a stage as a custom part: the stage's figures become a custom Devices entry and a custom
// DeviceSpec row at the stage's frequency, with a fixed dialogue of message and input boxes for clashes
// with standard parts, stored custom parts and stored custom specifications; then the stage is refreshed.
#include <cstdint>
#include <string>

#include "core/chainstate.h"
#include "devicelib/devicelists.h"
#include "devicelib/partsdatabase.h"
#include "devicelib/stagecomboflags.h"
#include "form/dialogs.h"
#include "form/mainform.h"

namespace vantrel::devicelib {

class CustomPartEditor {
public:
    CustomPartEditor(PartsDatabase& parts, core::ChainState& chain, form::MainForm& form,
                     form::Dialogs& dialogs, StageComboFlags& flags, DeviceLists& lists)
        : parts_(parts), chain_(chain), form_(form), dialogs_(dialogs), flags_(flags), lists_(lists) {}

    // Saves stage (0-based) as the custom part partName (renamed in place when the dialogue renames it);
    // inputDialogDeviceType is the type chosen in the input dialog, used when the stage's type combo shows
    // no real type. A new type is added to DeviceTypes after its description is asked. The entry and the
    // specification row are written together in one transaction; a failed write is rolled back and shown.
    // True when the save reached the stage's refresh, false when it ended before (incomplete figures,
    // a declined name conflict, a cancelled input box before anything was decided). Failures of the part
    // type step (reading or adding DeviceTypes) are thrown to the caller, and so is a parts database that
    // is not open, is read-only or is no longer the file at its path (DbError, before anything is asked or
    // read).
    bool saveStageAsCustomPart(std::int16_t stage, std::string& partName,
                               const std::string& inputDialogDeviceType);
    // True when the last saveStageAsCustomPart failed: refused for its database (not open, read-only,
    // replaced or removed) or its write rolled back. The database then holds nothing new, and the custom
    // devices file, which mirrors it, is not to be written.
    bool lastSaveFailed() const { return lastSaveFailed_; }

private:
    enum class Availability { None, Both, Tx, Rx };
    struct Write {
        bool write = false;     // write this row
        std::int64_t key = -1;  // row to write over; -1 inserts a new row
    };

    std::string partType(int stage, const std::string& inputDialogDeviceType, Availability& availability,
                         bool& cancelled);
    bool readStage(int stage);
    void showIncompleteInformation();
    bool commit(int stage, const std::string& name, const std::string& type, Availability availability,
                const Write& entry, const Write& spec);
    void refreshStage(int stage, const std::string& type, const std::string& name);

    PartsDatabase& parts_;
    core::ChainState& chain_;
    form::MainForm& form_;
    form::Dialogs& dialogs_;
    StageComboFlags& flags_;
    DeviceLists& lists_;
    bool lastSaveFailed_ = false;
};

}  // namespace vantrel::devicelib
