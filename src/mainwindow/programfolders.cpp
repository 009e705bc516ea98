#include "mainwindow/programfolders.h"

#include "mainwindow/versioninfo.h"

namespace vantrel::mainwindow {

ProgramFolders deriveProgramFolders(OmviFS& fileSystem, const std::string& programFolder, core::ChainState& chain) {
    const std::string appFolder = std::string("/") + CompanyName + "/" + ProductName;
    ProgramFolders f;
    // Both lookups with empty sub-folders: they create nothing, and neither does anything here.
    f.SharedDataFolder = fileSystem.GetPathSpecialFldr(FolderCommonDocuments, "", "") + appFolder;
    f.UserDataFolder = fileSystem.GetPathSpecialFldr(FolderMyDocuments, "", "") + appFolder;
    f.ReferenceFolder = programFolder + "/Reference_Tables/";
    f.CustomDevicesXmlFile = f.UserDataFolder + "/CustomDevices.Xml";
    chain.BackupChainFile = f.UserDataFolder + "/temp.sgc";
    chain.TxAutoChainFile = f.UserDataFolder + "/tx_auto.sgc";
    chain.RxAutoChainFile = f.UserDataFolder + "/rx_auto.sgc";
    return f;
}

}  // namespace vantrel::mainwindow
