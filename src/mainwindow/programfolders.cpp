/*
 * Works out where a run keeps its files and makes sure the per-user folder exists.
 * deriveProgramFolders looks up two desktop folders and appends the company and product names to
 * each; makeUserDataFolder creates the per-user one; nameScratchFiles renames the chain's scratch
 * files for this running copy. Start-up calls them in that order, with the instance lock taken in
 * between, so the plain names set by deriveProgramFolders are always replaced.
 */
#include "mainwindow/programfolders.h"

#include <filesystem>
#include <system_error>

#include "mainwindow/versioninfo.h"

namespace vantrel::mainwindow {

ProgramFolders deriveProgramFolders(OmviFS& fileSystem, const std::string& programFolder, core::ChainState& chain) {
    // The leading slash lets the name go straight onto a lookup's result: "/home/u/Documents"
    // becomes "/home/u/Documents/<CompanyName>/<ProductName>".
    const std::string appFolder = std::string("/") + CompanyName + "/" + ProductName;
    ProgramFolders f;
    // Both lookups with empty sub-folders: they create nothing, and neither does anything here.
    // A folder that cannot be had ends start-up; its error names the folder.
    auto lookUp = [&](FolderId id, const char* folder) {
        try {
            return fileSystem.GetPathSpecialFldr(id, "", "");
        } catch (const FolderError& e) {
            // Keeps the number and source, but the description now names the folder that was being
            // looked up.
            throw FolderError(e.number(), e.source(), std::string(folder) + " was not found (" + e.description() + ").");
        }
    };
    // The shared folder is looked up first; if that throws, the user lookup never runs.
    f.SharedDataFolder =
        lookUp(FolderCommonDocuments, "the shared documents folder ($XDG_DATA_HOME, by default ~/.local/share)") +
        appFolder;
    f.UserDataFolder =
        lookUp(FolderMyDocuments, "the documents folder (XDG_DOCUMENTS_DIR, by default ~/Documents)") + appFolder;
    f.ReferenceFolder = programFolder + "/Reference_Tables/";
    f.CustomDevicesXmlFile = f.UserDataFolder + "/CustomDevices.Xml";
    // These are set only after both lookups succeed, so a throw leaves the chain untouched.
    chain.BackupChainFile = f.UserDataFolder + "/temp.sgc";
    chain.TxAutoChainFile = f.UserDataFolder + "/tx_auto.sgc";
    chain.RxAutoChainFile = f.UserDataFolder + "/rx_auto.sgc";
    return f;
}

std::string makeUserDataFolder(const ProgramFolders& folders) {
    namespace fs = std::filesystem;
    const fs::path folder(folders.UserDataFolder);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return "";
    fs::create_directories(folder, ec);
    std::error_code check;
    // A separate error code keeps ec holding the reason from create_directories.
    if (fs::is_directory(folder, check)) return "";
    // A plain file in the way is reported by create_directories without an error of its own.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return ec.message();
}

std::string missingUserDataFolderMessage(const ProgramFolders& folders, const std::string& why) {
    return "The folder " + folders.UserDataFolder + " is missing and could not be made (" + why + ").\n\n" +
           ProductName +
           " keeps its scratch files there. Until the folder exists, the mode cannot be switched, Clear All "
           "Stages is refused, and New Signal Chain and Open Signal Chain cannot be undone. The custom "
           "devices file " +
           folders.CustomDevicesXmlFile +
           " cannot be read or written, and chart data cannot be written to Excel.";
}

// Replaces the plain names that deriveProgramFolders stored, so it must run after it.
void nameScratchFiles(const ProgramFolders& folders, const InstanceLock& instance, core::ChainState& chain) {
    chain.BackupChainFile = folders.UserDataFolder + "/" + instance.scratchName("temp");
    chain.TxAutoChainFile = folders.UserDataFolder + "/" + instance.scratchName("tx_auto");
    chain.RxAutoChainFile = folders.UserDataFolder + "/" + instance.scratchName("rx_auto");
}

}  // namespace vantrel::mainwindow
