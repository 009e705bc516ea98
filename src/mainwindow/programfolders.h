#pragma once
// The folders and files of a run, derived once at start-up from the desktop's documents folders, the version
// information's names and the program's own folder. Deriving creates nothing on disk; start-up then makes
// the per-user data folder when it is missing.
#include <string>

#include "core/chainstate.h"
#include "mainwindow/instancelock.h"
#include "mainwindow/omvifs.h"

namespace vantrel::mainwindow {

struct ProgramFolders {
    std::string SharedDataFolder;      // common documents/Tessoral/Vantrel: the parts database
    std::string UserDataFolder;        // user's documents/Tessoral/Vantrel: scratch chains, custom devices
    std::string ReferenceFolder;       // program folder/Reference_Tables/ (with the trailing separator)
    std::string CustomDevicesXmlFile;  // UserDataFolder/CustomDevices.Xml
};

// Looks up the common documents folder (0x104), then the user's documents folder (0x105), derives the
// folders and stores the scratch chain files temp.sgc, tx_auto.sgc and rx_auto.sgc of UserDataFolder into
// the chain. A failed lookup throws (FolderError) and leaves the chain unchanged.
ProgramFolders deriveProgramFolders(OmviFS& fileSystem, const std::string& programFolder, core::ChainState& chain);

// Makes UserDataFolder, and the folders above it that are missing, when it does not exist. Returns why it
// still is not a folder (the system's reason, such as "Permission denied"); empty when it is one now.
std::string makeUserDataFolder(const ProgramFolders& folders);

// The message start-up shows when the per-user data folder cannot be made (`why` from makeUserDataFolder):
// the folder, the reason, and what does not work without it.
std::string missingUserDataFolderMessage(const ProgramFolders& folders, const std::string& why);

// Names the chain's three scratch files after the instance slot held in the per-user data folder: today's
// names for the first running copy, temp-<n>.sgc, tx_auto-<n>.sgc and rx_auto-<n>.sgc for a further one.
void nameScratchFiles(const ProgramFolders& folders, const InstanceLock& instance, core::ChainState& chain);

}  // namespace vantrel::mainwindow
