/*
 * Resolves the application's special folders and creates requested sub-folders beneath them.
 * GetPathSpecialFldr first refuses absolute or ".." parts. ResolveSpecialFolder then maps the id
 * either to a shell folder, through ResolveShellFolder and the injected SpecialFolderSource, or to
 * a per-application folder, which depends on the installed flag. MakeSubFolders appends the mid
 * and sub folders one level at a time and creates each missing level. XdgFolderSource answers
 * shell folder numbers from environment variables and the user-dirs file, and reports a path only
 * when it is an existing directory.
 */
#include "mainwindow/omvifs.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "core/numbertext.h"
#include "form/wholefile.h"

namespace vantrel::mainwindow {

namespace fs = std::filesystem;

namespace {

// Source names carried by FolderError: the first for an id that ResolveShellFolder does not know,
// the second for every other refusal raised here.
constexpr const char* sourceGps = "GPS.GetPathSpecialFldr";
constexpr const char* sourceOmviFS = "OmviFS.GetPathSpecialFldr";

// The desktop's user-dirs file, or nothing where there is none (or it is no regular file, or absurdly long).
std::string userDirsText(const std::string& path) {
    try {
        // The read is capped at 1u << 20 bytes. Any FileError yields empty text, which parses as
        // no lines, so userDir falls back to its default folder.
        return form::readWholeFile(path, 1u << 20);
    } catch (const form::FileError&) {
        return {};
    }
}

// Strips trailing slashes but keeps a lone root: "/home/u//" becomes "/home/u", and "/" stays "/".
std::string withoutTrailingSeparators(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A failed mkdir as the program reports it: the error numbers a file command raises.
[[noreturn]] void throwCreationError(const std::error_code& ec, const std::string& path) {
    // Maps the errno of a failed create_directory. A missing or non-directory parent becomes
    // path-not-found, and access or read-only failures become permission-denied. Anything else
    // becomes error 75, with the path appended to its standard description.
    const int e = ec.value();
    if (e == ENOENT || e == ENOTDIR) throw form::RuntimeError(form::errPathNotFound);
    if (e == EACCES || e == EPERM || e == EROFS) throw form::RuntimeError(form::errPermissionDenied);
    throw form::RuntimeError(75, form::standardErrorDescription(75) + ": " + path);
}

// One value of user-dirs.dirs: "$HOME/..." or an absolute path, quoted, with backslash escapes.
std::optional<std::string> userDirValue(const std::string& raw, const std::string& home) {
    std::string v;
    std::size_t i = 0;
    // In the quoted form, characters are copied up to the closing quote, and a backslash passes
    // the next character through literally. Text after the quote is ignored. Example: "$HOME/a\"b"
    // yields $HOME/a"b.
    if (i < raw.size() && raw[i] == '"') {
        for (++i; i < raw.size() && raw[i] != '"'; ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
            v += raw[i];
        }
    } else {
        // The unquoted form is taken as it stands, less trailing spaces, tabs and carriage
        // returns, so a CRLF line still matches.
        v = raw;
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    }
    // $HOME must stand alone or be followed by '/', so "$HOMEX" is refused. With home "/home/u",
    // "$HOME/Docs" gives "/home/u/Docs". A value that is neither home-relative nor absolute yields
    // nullopt.
    if (v.rfind("$HOME", 0) == 0 && (v.size() == 5 || v[5] == '/')) return home + v.substr(5);
    if (!v.empty() && v[0] == '/') return v;
    return std::nullopt;
}

}  // namespace

// ---- XdgFolderSource ----

XdgFolderSource::Environment XdgFolderSource::processEnvironment() {
    // getenv is read at each call, so later changes to the environment are seen. Its value is
    // copied into a std::string at once.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

XdgFolderSource::XdgFolderSource(std::string programFolder, Environment env)
    : programFolder_(std::move(programFolder)), env_(std::move(env)) {}

std::optional<std::string> XdgFolderSource::home() const {
    return absoluteVariable("HOME");
}

// The XDG rules ignore a variable that is empty or holds a relative path.
std::optional<std::string> XdgFolderSource::absoluteVariable(const std::string& name) const {
    // An empty Environment makes every variable count as unset.
    std::optional<std::string> v = env_ ? env_(name) : std::nullopt;
    if (!v || v->empty() || (*v)[0] != '/') return std::nullopt;
    return withoutTrailingSeparators(*v);
}

std::optional<std::string> XdgFolderSource::userDir(const std::string& key, const std::string& fallback) const {
    std::optional<std::string> h = home();
    if (!h) return std::nullopt;
    // XDG_CONFIG_HOME is used only when it is absolute; otherwise the default is ~/.config.
    std::string config = absoluteVariable("XDG_CONFIG_HOME").value_or(*h + "/.config");
    std::optional<std::string> found;
    std::istringstream in(userDirsText(config + "/user-dirs.dirs"));
    std::string line;
    while (std::getline(in, line)) {
        // Blank and '#' lines are skipped. The key must match the text before '=' exactly, so a
        // space before '=' makes the line not match.
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::size_t eq = line.find('=', start);
        if (eq == std::string::npos || line.compare(start, eq - start, key) != 0) continue;
        // The file is shell text: the last assignment wins, an invalid one leaves the earlier value.
        if (auto v = userDirValue(line.substr(eq + 1), *h)) found = withoutTrailingSeparators(*v);
    }
    // With no valid assignment the result is home plus the fallback, e.g. "/home/u/Documents". An
    // unset home returned nullopt earlier, and folderPath reports that as missing.
    return found ? found : std::optional<std::string>(*h + "/" + fallback);
}

std::int32_t XdgFolderSource::folderPath(int csidl, std::string& path) {
    std::optional<std::string> p;
    switch (csidl) {
        // Common documents and local application data resolve to the same data-home folder.
        case CSIDL_COMMON_DOCUMENTS:
        case CSIDL_LOCAL_APPDATA:
            p = absoluteVariable("XDG_DATA_HOME");
            if (!p) {
                if (auto h = home()) p = *h + "/.local/share";
            }
            break;
        case CSIDL_PERSONAL:
            p = userDir("XDG_DOCUMENTS_DIR", "Documents");
            break;
        case CSIDL_MYPICTURES:
            p = userDir("XDG_PICTURES_DIR", "Pictures");
            break;
        case CSIDL_COMMON_APPDATA: {
            // The first absolute entry of the colon-separated list wins, and empty or relative
            // entries are skipped. Example: ":share:/opt/data/:/usr/share" gives "/opt/data". The
            // loop bound pos <= size also visits a trailing empty entry.
            std::string dirs = env_ ? env_("XDG_DATA_DIRS").value_or("") : "";
            for (std::size_t pos = 0; pos <= dirs.size();) {
                std::size_t colon = dirs.find(':', pos);
                std::string d = dirs.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
                if (!d.empty() && d[0] == '/') {
                    p = withoutTrailingSeparators(d);
                    break;
                }
                if (colon == std::string::npos) break;
                pos = colon + 1;
            }
            if (!p) p = "/usr/local/share";
            break;
        }
        case CSIDL_PROGRAM_FILES: {
            std::string folder = withoutTrailingSeparators(programFolder_);
            // The install prefix is the parent of the program's folder, so "/opt/app/bin" gives
            // "/opt/app". A relative or empty folder leaves p unset, which is reported as missing.
            if (!folder.empty() && folder[0] == '/') p = fs::path(folder).parent_path().string();
            break;
        }
        default:
            return FolderInvalidNumber;
    }
    if (!p) return FolderMissing;
    std::error_code ec;
    // Existence is checked last for every case. A computed but absent folder, or an is_directory
    // error, is therefore reported as missing rather than as a system error.
    if (!fs::is_directory(*p, ec)) return FolderMissing;
    path = *p;
    return FolderFound;
}

// ---- FolderError ----

FolderError::FolderError(int number, std::string source, std::string description)
    : form::RuntimeError(number, std::move(description)), source_(std::move(source)) {}

FolderError::FolderError(int number, std::string source)
    : form::RuntimeError(number), source_(std::move(source)) {}

// ---- OmviFS ----

OmviFS::OmviFS(SpecialFolderSource& source, std::string programFolder, std::string companyName,
               std::string productName)
    : source_(source),
      programFolder_(withoutTrailingSeparators(std::move(programFolder))),
      companyName_(std::move(companyName)),
      productName_(std::move(productName)) {}

bool OmviFS::IsFldrExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps fs::exists from throwing; on error it yields false.
    return !path.empty() && fs::exists(fs::path(path), ec);
}

std::string OmviFS::GetPathSpecialFldr(std::int32_t FolderID, const std::string& SubFolder,
                                       const std::string& MidFolder) {
    // Refused up front, so that a bad part leaves nothing created.
    checkRelative(SubFolder);
    checkRelative(MidFolder);
    std::string path = ResolveSpecialFolder(FolderID);
    // Middle byte 0x02 marks per-application ids, which get the mid folder only while installed.
    // When not installed, the "$Common" or "$User" folder beside the program is used without it.
    if (IsAppInstalled() && ((FolderID >> 8) & 0xFF) == 0x02) {
        std::string mid = MidFolder;
        if (mid.empty()) {
            // An empty MidFolder defaults to "Company/Product", or to whichever single name is
            // set. With both names empty, mid stays empty and MakeSubFolders adds nothing.
            if (!companyName_.empty() && !productName_.empty()) mid = companyName_ + "/" + productName_;
            else if (!companyName_.empty()) mid = companyName_;
            else mid = productName_;
        }
        path = MakeSubFolders(path, mid);
    }
    return MakeSubFolders(path, SubFolder);
}

void OmviFS::checkRelative(const std::string& path) {
    if (!path.empty() && path[0] == '/') throw FolderError(form::errInvalidProcedureCall, sourceOmviFS);
    for (const std::string& part : SplitPath(path))
        if (part == "..") throw FolderError(form::errInvalidProcedureCall, sourceOmviFS);
}

std::string OmviFS::ResolveShellFolder(std::int32_t FolderID) {
    int csidl = 0;
    switch (FolderID) {
        case FolderCommonAppData: csidl = CSIDL_COMMON_APPDATA; break;
        case FolderLocalAppData: csidl = CSIDL_LOCAL_APPDATA; break;
        case FolderProgramFiles: csidl = CSIDL_PROGRAM_FILES; break;
        case FolderCommonDocuments: csidl = CSIDL_COMMON_DOCUMENTS; break;
        case FolderMyDocuments: csidl = CSIDL_PERSONAL; break;
        case FolderMyPictures: csidl = CSIDL_MYPICTURES; break;
        default: throw FolderError(form::errInvalidProcedureCall, sourceGps);
    }
    std::string path;
    const std::int32_t result = source_.folderPath(csidl, path);
    if (result == FolderFound) {
        // The desktop's answer ends at the first NUL, as a C string would.
        if (std::size_t nul = path.find('\0'); nul != std::string::npos) path.resize(nul);
        return path;
    }
    if (result == FolderInvalidNumber)
        throw FolderError(errInvalidFolderId, sourceOmviFS, "Invalid FolderID for requested function");
    if (result == FolderMissing)
        throw FolderError(errFolderDoesNotExist, sourceOmviFS, "Valid FolderID but folder doesn't exist");
    // Results outside the three known codes are reported as a system error with the number in the
    // text.
    throw FolderError(errFolderSystemError, sourceOmviFS, "System error " + core::formatWhole(result));
}

std::string OmviFS::ResolveSpecialFolder(std::int32_t FolderID) {
    // The id's middle byte selects the family: 0x01 ids pass straight to the shell lookup. In the
    // 0x02 family only 0x201 and 0x202 are accepted, so 0x203 is refused.
    switch ((FolderID >> 8) & 0xFF) {
        case 0x01:
            return ResolveShellFolder(FolderID);
        case 0x02:
            if (IsAppInstalled()) {
                // While installed, application common data maps onto the common application-data
                // shell folder, and user data onto local application data.
                if (FolderID == FolderAppCommonData) return ResolveShellFolder(FolderCommonAppData);
                if (FolderID == FolderAppUserData) return ResolveShellFolder(FolderLocalAppData);
                throw FolderError(form::errInvalidProcedureCall, sourceOmviFS);
            } else {
                std::string path;
                if (FolderID == FolderAppCommonData) path = programFolder_ + "/$Common";
                else if (FolderID == FolderAppUserData) path = programFolder_ + "/$User";
                else throw FolderError(form::errInvalidProcedureCall, sourceOmviFS);
                // No hidden attribute exists here; the folder is simply created.
                if (!IsFldrExists(path)) {
                    std::error_code ec;
                    // create_directory returns false without an error when the folder already
                    // exists, so only a set error code throws.
                    if (!fs::create_directory(path, ec) && ec) throwCreationError(ec, path);
                }
                return path;
            }
        default:
            throw FolderError(form::errInvalidProcedureCall, sourceOmviFS);
    }
}

// Each ancestor is created in order. Example: base "/d" with relative "a/b" creates "/d/a", then
// "/d/a/b".
std::string OmviFS::MakeSubFolders(std::string base, const std::string& relative) {
    for (const std::string& part : SplitPath(relative)) {
        base += "/" + part;
        if (!IsFldrExists(base)) {
            std::error_code ec;
            if (!fs::create_directory(base, ec) && ec) throwCreationError(ec, base);
        }
    }
    return base;
}

// Splits on '/' and keeps inner empty parts; only the final empty part is dropped. So "a/b/" gives
// {a, b}, "a//b" gives {a, "", b}, and empty input gives no parts.
std::vector<std::string> OmviFS::SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    if (path.empty()) return parts;
    std::size_t pos = 0;
    for (;;) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos) {
            parts.push_back(path.substr(pos));
            break;
        }
        parts.push_back(path.substr(pos, slash - pos));
        pos = slash + 1;
    }
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

}  // namespace vantrel::mainwindow
