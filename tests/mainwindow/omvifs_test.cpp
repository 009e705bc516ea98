/*
 * Checks OmviFS's special-folder lookup against a throwaway folder tree. XdgFolderSource reads an
 * environment given through envOf, plus an optional user-dirs.dirs file. FixedSource answers every
 * folder number with one fixed result and records each number it is asked for, so a test can see
 * which desktop folder OmviFS requested, or that it asked for none. TempDir gives each test its
 * own folder, and its tree() snapshot shows whether a lookup created nothing or only the expected
 * sub-folders. Failures arrive as FolderError or form::RuntimeError, and folderErrorOf pulls out
 * their number, source and description.
 */
#include "mainwindow/omvifs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/chainstate.h"
#include "mainwindow/programfolders.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp fills in the trailing XXXXXX of the buffer in place, so it needs tmpl's writable
        // data(), and every TempDir gets a folder of its own.
        std::string tmpl = (fs::temp_directory_path() / "vantrel-folders-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Joins with a plain "/" and does no normalising, so t / "home/" keeps its trailing slash;
    // DefaultsFollowTheXdgRules relies on that.
    std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }
    const std::string& path() const { return path_; }
    // Every entry below the folder, relative to it.
    std::set<std::string> tree() const {
        std::set<std::string> out;
        // Entries are relative, so after creating docs/x the set is {"docs", "docs/x"}; comparing
        // two snapshots catches any file or folder a lookup added.
        for (const auto& e : fs::recursive_directory_iterator(path_)) out.insert(fs::relative(e.path(), path_).string());
        return out;
    }

private:
    std::string path_;
};

using Env = std::map<std::string, std::string>;

// The map is captured by value, so the returned lookup outlives the caller's temporary. An absent
// name gives nullopt, which keeps "unset" apart from a value set to the empty string.
XdgFolderSource::Environment envOf(Env env) {
    return [env](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

void writeFile(const std::string& path, const std::string& text) {
    // Parent folders are created first, so the user-dirs file can be written under a .config
    // folder that does not exist yet.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << text;
}

// Answers every folder number with one fixed result.
class FixedSource : public SpecialFolderSource {
public:
    FixedSource(std::int32_t result, std::string path) : result_(result), path_(std::move(path)) {}
    std::int32_t folderPath(int csidl, std::string& path) override {
        // Each number is recorded before answering; tests compare asked to see which desktop
        // folder a FolderXxx id turned into, or check that it stayed empty when an id was refused
        // early.
        asked.push_back(csidl);
        path = path_;
        return result_;
    }
    std::vector<int> asked;

private:
    std::int32_t result_;
    std::string path_;
};

template <class F>
FolderError folderErrorOf(F&& f) {
    try {
        f();
    } catch (const FolderError& e) {
        return e;
    }
    ADD_FAILURE() << "no FolderError";
    return FolderError(0, "", "");
}

// Expected mapping: CommonAppData gives the first absolute, existing XDG_DATA_DIRS entry
// (relative/share is skipped, so t/sys). LocalAppData and CommonDocuments give XDG_DATA_HOME.
// ProgramFiles gives the parent of the program folder (prefix/bin gives prefix). MyDocuments gives
// the user-dirs entry $HOME/Docs. MyPictures gives the absolute user-dirs entry.
TEST(SpecialFolders, EachIdMapsToItsDesktopFolderAndNothingIsCreated) {
    TempDir t;
    // Only the folders the lookups must find are created; the Desktop named in the user-dirs file
    // does not exist and is never looked up.
    for (const char* d : {"home/Docs", "pics", "data", "sys", "prefix/bin", "config"}) fs::create_directories(t / d);
    writeFile(t / "config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
              "XDG_PICTURES_DIR=\"" + (t / "pics") + "\"\n");
    XdgFolderSource source(t / "prefix/bin", envOf({{"HOME", t / "home"},
                                                     {"XDG_DATA_HOME", t / "data"},
                                                     {"XDG_CONFIG_HOME", t / "config"},
                                                     {"XDG_DATA_DIRS", "relative/share:" + (t / "sys") + ":/usr/share"}}));
    // The last two names become the folder levels appended for the per-application ids (see
    // PerApplicationFoldersAddTheVersionNames); the shell ids checked here do not use them.
    OmviFS fsu(source, t / "prefix/bin", "Tessoral", "Vantrel");
    const auto before = t.tree();
    const struct {
        std::int32_t id;
        std::string expected;
    } cases[] = {
        {FolderCommonAppData, t / "sys"},   {FolderLocalAppData, t / "data"},     {FolderProgramFiles, t / "prefix"},
        {FolderCommonDocuments, t / "data"}, {FolderMyDocuments, t / "home/Docs"}, {FolderMyPictures, t / "pics"},
    };
    // Streaming std::hex makes a failure print the id in hex.
    for (const auto& c : cases) EXPECT_EQ(fsu.GetPathSpecialFldr(c.id, "", ""), c.expected) << std::hex << c.id;
    // None of the lookups may create a folder, even the ones that resolve through XDG defaults.
    EXPECT_EQ(t.tree(), before);
}

TEST(SpecialFolders, DefaultsFollowTheXdgRules) {
    TempDir t;
    for (const char* d : {"home/.local/share", "home/Documents", "home/Pictures"}) fs::create_directories(t / d);
    // Relative XDG values are ignored; with no user-dirs file the documents folder is ~/Documents.
    XdgFolderSource source("", envOf({{"HOME", t / "home/"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", ""}}));
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderCommonDocuments, "", ""), t / "home/.local/share");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "", ""), t / "home/Documents");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyPictures, "", ""), t / "home/Pictures");
    // No program folder: no install prefix.
    EXPECT_EQ(folderErrorOf([&] { fsu.GetPathSpecialFldr(FolderProgramFiles, "", ""); }).number(),
              errFolderDoesNotExist);
}

// Each case rewrites ~/.config/user-dirs.dirs. A later line for the same key replaces an earlier
// one. A relative value is skipped, so the earlier $HOME/Mine stays. Lines starting with spaces
// and # are comments. Escaped quotes inside the value are unescaped. $HOME alone gives the home
// folder. A key with extra letters does not match, so the default ~/Documents applies.
TEST(SpecialFolders, UserDirsFileIsReadAsTheDesktopWritesIt) {
    TempDir t;
    for (const char* d : {"home/Mine", "home/Papers \"2\"", "abs"}) fs::create_directories(t / d);
    const struct {
        std::string file;
        std::string expected;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mine\"\n", t / "home/Mine"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mine\"\nXDG_DOCUMENTS_DIR=\"" + (t / "abs") + "\"\n", t / "abs"},  // last wins
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mine\"\nXDG_DOCUMENTS_DIR=\"relative\"\n", t / "home/Mine"},      // invalid: ignored
        {"  # XDG_DOCUMENTS_DIR=\"/nowhere\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers \\\"2\\\"\"\n", t / "home/Papers \"2\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", t / "home"},
        {"XDG_DOCUMENTS_DIRX=\"$HOME/Mine\"\n", t / "home/Documents"},
    };
    for (const auto& c : cases) {
        writeFile(t / "home/.config/user-dirs.dirs", c.file);
        // A new source is built after each write, so each case's file is what gets read.
        XdgFolderSource source("", envOf({{"HOME", t / "home"}}));
        std::string path;
        // The source is asked directly with CSIDL_PERSONAL, bypassing OmviFS, so the raw result
        // code and path can be checked without any error mapping.
        std::int32_t r = source.folderPath(CSIDL_PERSONAL, path);
        if (c.expected == t / "home/Documents") {
            // The sixth case falls back to ~/Documents, which was never created, so the source
            // reports FolderMissing rather than a path.
            EXPECT_EQ(r, FolderMissing) << c.file;  // the default folder does not exist here
        } else {
            EXPECT_EQ(r, FolderFound) << c.file;
            EXPECT_EQ(path, c.expected) << c.file;
        }
    }
}

// With only home created, neither ~/.local/share nor ~/Documents exists. Both ids must raise the
// same pinned error number, source and text.
TEST(SpecialFolders, MissingSourceFolderRaisesItsErrorAndCreatesNothing) {
    TempDir t;
    fs::create_directories(t / "home");
    XdgFolderSource source("", envOf({{"HOME", t / "home"}}));
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    // FolderCommonDocuments and FolderMyDocuments each resolve to a folder that is absent here.
    for (std::int32_t id : {FolderCommonDocuments, FolderMyDocuments}) {
        FolderError e = folderErrorOf([&] { fsu.GetPathSpecialFldr(id, "", ""); });
        EXPECT_EQ(e.number(), -2147176174);
        EXPECT_EQ(e.source(), "OmviFS.GetPathSpecialFldr");
        EXPECT_EQ(e.description(), "Valid FolderID but folder doesn't exist");
    }
    // Not even with sub-folders asked for: the lookup fails before any creation.
    EXPECT_THROW(fsu.GetPathSpecialFldr(FolderMyDocuments, "x/y", ""), FolderError);
    // The tree still holds only "home", so even the request for x/y created nothing.
    EXPECT_EQ(t.tree(), std::set<std::string>{"home"});

    // No HOME at all: the folders cannot be had either.
    XdgFolderSource homeless("", envOf({}));
    OmviFS fsu2(homeless, "", "Tessoral", "Vantrel");
    EXPECT_EQ(folderErrorOf([&] { fsu2.GetPathSpecialFldr(FolderMyDocuments, "", ""); }).number(), errFolderDoesNotExist);
}

// How the source's result codes map to errors: FolderInvalidNumber has its own number and text. A
// result of 1 gives the "doesn't exist" error. Any other code, such as 5 or the large negative
// value, gives a third number whose description repeats the code as "System error N".
TEST(SpecialFolders, DesktopResultsBecomeTheirErrors) {
    const struct {
        std::int32_t result;
        int number;
        std::string description;
    } cases[] = {
        {FolderInvalidNumber, -2147176172, "Invalid FolderID for requested function"},
        {1, -2147176174, "Valid FolderID but folder doesn't exist"},
        {5, -2147176170, "System error 5"},
        {-2147467259, -2147176170, "System error -2147467259"},
    };
    for (const auto& c : cases) {
        FixedSource source(c.result, "/x");
        OmviFS fsu(source, "", "Tessoral", "Vantrel");
        FolderError e = folderErrorOf([&] { fsu.GetPathSpecialFldr(FolderMyPictures, "", ""); });
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), c.description);
        EXPECT_EQ(e.source(), "OmviFS.GetPathSpecialFldr");
        // A fresh FixedSource per case was asked exactly once, with CSIDL_MYPICTURES, which shows
        // the desktop number that FolderMyPictures turns into.
        EXPECT_EQ(source.asked, std::vector<int>{CSIDL_MYPICTURES});
    }
    // A found path ends at its first NUL.
    FixedSource nul(FolderFound, std::string("/docs\0garbage", 13));
    OmviFS fsu(nul, "", "Tessoral", "Vantrel");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderCommonDocuments, "", ""), "/docs");
}

// Ids that are not recognised all raise error 5 with the same description. Only the source text
// differs: 0x107 and 0x100 report "GPS.GetPathSpecialFldr", the rest "OmviFS.GetPathSpecialFldr".
TEST(SpecialFolders, UnknownIdsRaiseError5WithTheirSource) {
    FixedSource source(FolderFound, "/x");
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    const struct {
        std::int32_t id;
        std::string source;
    } cases[] = {{0x107, "GPS.GetPathSpecialFldr"},   {0x100, "GPS.GetPathSpecialFldr"},
                 {0x203, "OmviFS.GetPathSpecialFldr"}, {0x301, "OmviFS.GetPathSpecialFldr"},
                 {0, "OmviFS.GetPathSpecialFldr"},     {-1, "OmviFS.GetPathSpecialFldr"}};
    for (const auto& c : cases) {
        FolderError e = folderErrorOf([&] { fsu.GetPathSpecialFldr(c.id, "", ""); });
        EXPECT_EQ(e.number(), 5) << c.id;
        EXPECT_EQ(e.source(), c.source) << c.id;
        EXPECT_EQ(e.description(), "Invalid procedure call or argument");
    }
    // mblnIsAppInstalled is a public field. Clearing it does not change how 0x203 is refused.
    fsu.mblnIsAppInstalled = false;
    EXPECT_EQ(folderErrorOf([&] { fsu.GetPathSpecialFldr(0x203, "", ""); }).source(), "OmviFS.GetPathSpecialFldr");
    // The source was never asked, so unknown ids are rejected before any lookup.
    EXPECT_TRUE(source.asked.empty());
}

TEST(SpecialFolders, SubFoldersAreCreatedLevelByLevel) {
    TempDir t;
    fs::create_directories(t / "docs/x");
    FixedSource source(FolderFound, t / "docs");
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    // docs/x already exists, so only y is created. The trailing slash in "x/y/" does not appear in
    // the returned path.
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "x/y/", ""), t / "docs/x/y");
    EXPECT_TRUE(fs::is_directory(t / "docs/x/y"));
    // An existing path is returned as it is, and a repeated call creates nothing more.
    const auto before = t.tree();
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "x/y", ""), t / "docs/x/y");
    EXPECT_EQ(t.tree(), before);
    // The application folder is not used for shell ids.
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "", "ignored"), t / "docs");
    EXPECT_EQ(t.tree(), before);
}

// Each sub or mid value either climbs above the base folder or is absolute. "a/.." is refused even
// though it only returns to the base. "Tessoral/../.." escapes by way of the mid argument. Every
// case must fail with error 5, for a shell id and for an application id alike.
TEST(SpecialFolders, EscapingOrAbsoluteSubFoldersAreRefusedBeforeAnythingIsCreated) {
    TempDir t;
    fs::create_directories(t / "docs");
    FixedSource source(FolderFound, t / "docs");
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    const struct {
        std::string sub, mid;
    } cases[] = {{"..", ""}, {"a/../../b", ""}, {"a/..", ""}, {"/tmp/evil", ""}, {"ok", ".."},
                 {"ok", "/abs"}, {"ok", "Tessoral/../.."}};
    for (const auto& c : cases) {
        for (std::int32_t id : {FolderMyDocuments, FolderAppUserData}) {
            FolderError e = folderErrorOf([&] { fsu.GetPathSpecialFldr(id, c.sub, c.mid); });
            EXPECT_EQ(e.number(), 5) << c.sub << " " << c.mid;
        }
    }
    // Refusal happens before the source is consulted and before any folder is made.
    EXPECT_TRUE(source.asked.empty());
    EXPECT_EQ(t.tree(), std::set<std::string>{"docs"});
    // A name that merely contains two dots is an ordinary name.
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "a..b", ""), t / "docs/a..b");
}

// The per-application ids look up the desktop folder and then append the two names from the
// constructor, creating the folders. A non-empty mid argument takes the place of both names:
// "Other" with sub "sub" gives common/Other/sub, with no Vantrel level. When one name is empty,
// only the other is added.
TEST(SpecialFolders, PerApplicationFoldersAddTheVersionNames) {
    TempDir t;
    fs::create_directories(t / "common");
    fs::create_directories(t / "prog");
    FixedSource source(FolderFound, t / "common");
    {
        OmviFS fsu(source, t / "prog", "Tessoral", "Vantrel");
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppCommonData, "", ""), t / "common/Tessoral/Vantrel");
        EXPECT_TRUE(fs::is_directory(t / "common/Tessoral/Vantrel"));
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppCommonData, "sub", "Other"), t / "common/Other/sub");
        // Both FolderAppCommonData calls asked for CSIDL_COMMON_APPDATA, one request per call.
        EXPECT_EQ(source.asked, (std::vector<int>{CSIDL_COMMON_APPDATA, CSIDL_COMMON_APPDATA}));
        // FixedSource returns the same folder for every number, so the path matches the common
        // one. Only the recorded number shows that FolderAppUserData asked for
        // CSIDL_LOCAL_APPDATA.
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppUserData, "", ""), t / "common/Tessoral/Vantrel");
        EXPECT_EQ(source.asked.back(), CSIDL_LOCAL_APPDATA);
    }
    {
        OmviFS fsu(source, t / "prog", "Tessoral", "");
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppCommonData, "", ""), t / "common/Tessoral");
        OmviFS productOnly(source, t / "prog", "", "Vantrel");
        EXPECT_EQ(productOnly.GetPathSpecialFldr(FolderAppCommonData, "", ""), t / "common/Vantrel");
    }
    {
        // Not installed: beside the program, without the application folder.
        OmviFS fsu(source, t / "prog", "Tessoral", "Vantrel");
        EXPECT_TRUE(fsu.IsAppInstalled());
        // With the flag cleared, the application folders live under the program folder:
        // AppUserData gives prog/$User and AppCommonData gives prog/$Common. The mid argument
        // "Mid" is dropped, sub folders are still appended and created, and the source is never
        // asked.
        fsu.mblnIsAppInstalled = false;
        EXPECT_FALSE(fsu.IsAppInstalled());
        source.asked.clear();
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppUserData, "", "Mid"), t / "prog/$User");
        EXPECT_EQ(fsu.GetPathSpecialFldr(FolderAppCommonData, "s", ""), t / "prog/$Common/s");
        EXPECT_TRUE(fs::is_directory(t / "prog/$User"));
        EXPECT_TRUE(fs::is_directory(t / "prog/$Common/s"));
        EXPECT_TRUE(source.asked.empty());
    }
}

// IsFldrExists is true for a plain file. Creating y below the file x then fails with
// form::RuntimeError errPathNotFound, not with a FolderError, and x is left as a file.
TEST(SpecialFolders, AFileInThePathCountsAsExistingAndTheNextLevelFails) {
    TempDir t;
    fs::create_directories(t / "docs");
    writeFile(t / "docs/x", "not a folder");
    FixedSource source(FolderFound, t / "docs");
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    EXPECT_TRUE(OmviFS::IsFldrExists(t / "docs/x"));
    EXPECT_FALSE(OmviFS::IsFldrExists(t / "docs/none"));
    // An empty path does not count as existing.
    EXPECT_FALSE(OmviFS::IsFldrExists(""));
    try {
        fsu.GetPathSpecialFldr(FolderMyDocuments, "x/y", "");
        ADD_FAILURE() << "no error";
    } catch (const form::RuntimeError& e) {
        EXPECT_EQ(e.number(), form::errPathNotFound);
    }
    EXPECT_TRUE(fs::is_regular_file(t / "docs/x"));
}

// SharedDataFolder is the CommonDocuments folder (~/.local/share by default) plus
// Tessoral/Vantrel. UserDataFolder and the three chain files sit under
// ~/Documents/Tessoral/Vantrel. ReferenceFolder is the program folder plus Reference_Tables with a
// trailing slash. The unchanged tree shows that deriving the paths creates none of these folders.
TEST(ProgramFolders, DerivedFromTheDocumentsFoldersWithoutCreatingThem) {
    TempDir t;
    fs::create_directories(t / "home/.local/share");
    fs::create_directories(t / "home/Documents");
    XdgFolderSource source(t / "bin", envOf({{"HOME", t / "home"}}));
    OmviFS fsu(source, t / "bin", "Tessoral", "Vantrel");
    core::ChainState chain;
    const auto before = t.tree();
    ProgramFolders f = deriveProgramFolders(fsu, t / "bin", chain);
    EXPECT_EQ(f.SharedDataFolder, t / "home/.local/share/Tessoral/Vantrel");
    EXPECT_EQ(f.UserDataFolder, t / "home/Documents/Tessoral/Vantrel");
    EXPECT_EQ(f.ReferenceFolder, t / "bin/Reference_Tables/");
    EXPECT_EQ(f.CustomDevicesXmlFile, t / "home/Documents/Tessoral/Vantrel/CustomDevices.Xml");
    EXPECT_EQ(chain.BackupChainFile, t / "home/Documents/Tessoral/Vantrel/temp.sgc");
    EXPECT_EQ(chain.TxAutoChainFile, t / "home/Documents/Tessoral/Vantrel/tx_auto.sgc");
    EXPECT_EQ(chain.RxAutoChainFile, t / "home/Documents/Tessoral/Vantrel/rx_auto.sgc");
    EXPECT_EQ(t.tree(), before);
}

// ~/Documents is missing, so the lookup throws and the chain's paths stay at their empty defaults.
TEST(ProgramFolders, AFailedLookupLeavesTheChainPathsAlone) {
    TempDir t;
    fs::create_directories(t / "home/.local/share");  // no Documents folder
    XdgFolderSource source("", envOf({{"HOME", t / "home"}}));
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    core::ChainState chain;
    EXPECT_THROW(deriveProgramFolders(fsu, "", chain), FolderError);
    EXPECT_TRUE(chain.BackupChainFile.empty());
    EXPECT_TRUE(chain.TxAutoChainFile.empty());
    EXPECT_TRUE(chain.RxAutoChainFile.empty());
}

// A source built with only a program folder reads the real process environment, so the test sets
// HOME and the XDG variables itself. SavedEnv puts them back when it goes out of scope.
TEST(ProgramFolders, TheProcessEnvironmentIsTheDefaultSource) {
    TempDir t;
    fs::create_directories(t / "data");
    fs::create_directories(t / "home/Documents");
    struct SavedEnv {
        std::map<std::string, std::optional<std::string>> saved;
        void set(const std::string& name, const char* value) {
            const char* old = std::getenv(name.c_str());
            // Only the first change to a name records the old value, so setting the same variable
            // twice still restores what was there before the test.
            if (!saved.count(name)) saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            if (value) ::setenv(name.c_str(), value, 1);
            else ::unsetenv(name.c_str());
        }
        ~SavedEnv() {
            for (auto& [n, v] : saved) {
                if (v) ::setenv(n.c_str(), v->c_str(), 1);
                else ::unsetenv(n.c_str());
            }
        }
    } env;
    env.set("HOME", (t / "home").c_str());
    env.set("XDG_DATA_HOME", (t / "data").c_str());
    // With XDG_CONFIG_HOME unset, the user-dirs file is looked for under $HOME/.config inside the
    // test folder, where none exists, so ~/Documents is the expected default.
    env.set("XDG_CONFIG_HOME", nullptr);
    XdgFolderSource source("");
    OmviFS fsu(source, "", "Tessoral", "Vantrel");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderCommonDocuments, "", ""), t / "data");
    EXPECT_EQ(fsu.GetPathSpecialFldr(FolderMyDocuments, "", ""), t / "home/Documents");
}

}  // namespace
}  // namespace vantrel::mainwindow
