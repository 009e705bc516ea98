#pragma once
// The file-system utility of the application shell: special folders by folder id, optionally extended by
// sub-folders created on the way. The desktop's folders come from an injected source, so tests use
// temporary ones.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/runtimeerror.h"

namespace vantrel::mainwindow {

// Folder ids: 0x1nn shell folders, 0x2nn per-application folders.
enum FolderId : std::int32_t {
    FolderCommonAppData = 0x101,    // system-wide application data
    FolderLocalAppData = 0x102,     // the user's application data
    FolderProgramFiles = 0x103,     // the install prefix
    FolderCommonDocuments = 0x104,  // documents shared by all users
    FolderMyDocuments = 0x105,      // the user's documents
    FolderMyPictures = 0x106,       // the user's pictures
    FolderAppCommonData = 0x201,    // 0x101 with the application sub-folder (or "$Common" beside the program)
    FolderAppUserData = 0x202,      // 0x102 with the application sub-folder (or "$User" beside the program)
};

// Shell folder numbers that a folder source answers.
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x23;
inline constexpr int CSIDL_PROGRAM_FILES = 0x26;
inline constexpr int CSIDL_MYPICTURES = 0x27;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;

// Results of a folder source: 0 found, 1 valid folder number but no such folder, 0x80070057 unknown number;
// anything else is a system error.
inline constexpr std::int32_t FolderFound = 0;
inline constexpr std::int32_t FolderMissing = 1;
inline constexpr std::int32_t FolderInvalidNumber = static_cast<std::int32_t>(0x80070057u);

// Error numbers raised by GetPathSpecialFldr.
inline constexpr int errInvalidFolderId = static_cast<std::int32_t>(0x8004B114u);      // -2147176172
inline constexpr int errFolderDoesNotExist = static_cast<std::int32_t>(0x8004B112u);   // -2147176174
inline constexpr int errFolderSystemError = static_cast<std::int32_t>(0x8004B116u);    // -2147176170

// Where the desktop's special folders come from.
class SpecialFolderSource {
public:
    virtual ~SpecialFolderSource() = default;
    // The current path of shell folder `csidl` into `path`; returns one of the results above. Creates nothing.
    virtual std::int32_t folderPath(int csidl, std::string& path) = 0;
};

// The desktop's folders by the XDG rules: common documents and local application data are $XDG_DATA_HOME
// (default ~/.local/share), documents and pictures the XDG user folders of $XDG_CONFIG_HOME/user-dirs.dirs
// (default ~/Documents, ~/Pictures), common application data the first of $XDG_DATA_DIRS (default
// /usr/local/share), program files the install prefix (the parent of the program's folder). A folder that
// does not exist on disk is reported missing.
class XdgFolderSource : public SpecialFolderSource {
public:
    // Looks up an environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // The process environment.
    static Environment processEnvironment();

    explicit XdgFolderSource(std::string programFolder, Environment env = processEnvironment());
    std::int32_t folderPath(int csidl, std::string& path) override;

private:
    std::optional<std::string> home() const;
    std::optional<std::string> absoluteVariable(const std::string& name) const;
    std::optional<std::string> userDir(const std::string& key, const std::string& fallback) const;
    std::string programFolder_;
    Environment env_;
};

// A run-time error of the folder lookup: number, description and the source that raised it.
class FolderError : public form::RuntimeError {
public:
    FolderError(int number, std::string source, std::string description);
    FolderError(int number, std::string source);  // the standard description of the number
    const std::string& source() const noexcept { return source_; }

private:
    std::string source_;
};

class OmviFS {
public:
    // `programFolder` is the executable's folder; the names are those of the version information.
    OmviFS(SpecialFolderSource& source, std::string programFolder, std::string companyName,
           std::string productName);

    // The installed flag: true from construction.
    bool mblnIsAppInstalled = true;
    bool IsAppInstalled() const { return mblnIsAppInstalled; }

    // True when a folder or file of that path exists; never throws.
    static bool IsFldrExists(const std::string& path);

    // The folder's path ("/"-separated, no trailing separator unless the desktop's path has one), extended by
    // MidFolder (per-application ids while installed; empty: company/product) and then by SubFolder, each a
    // relative path whose missing levels are created. A part that is ".." or an absolute path is refused
    // with error 5 before anything is created. Throws FolderError (or the platform's error of a failed
    // creation).
    std::string GetPathSpecialFldr(std::int32_t FolderID, const std::string& SubFolder, const std::string& MidFolder);

private:
    std::string ResolveSpecialFolder(std::int32_t FolderID);
    std::string ResolveShellFolder(std::int32_t FolderID);
    std::string MakeSubFolders(std::string base, const std::string& relative);
    static std::vector<std::string> SplitPath(const std::string& path);
    static void checkRelative(const std::string& path);

    SpecialFolderSource& source_;
    std::string programFolder_;
    std::string companyName_;
    std::string productName_;
};

}  // namespace vantrel::mainwindow
