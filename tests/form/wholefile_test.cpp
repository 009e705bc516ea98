// Whole files: the atomic replace (links, read-only targets, failures that leave no temporary behind,
// leftovers of killed writes), the whole read, and a write beyond the file-size limit.
#include "form/wholefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vantrel::form {
namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vantrel-wholefile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        previousUmask = ::umask(022);
    }
    void TearDown() override {
        ::umask(previousUmask);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(dir) / name).string(); }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
    // Names in the folder that carry the temporary tag.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(TemporaryFileTag) != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
    // The error a write throws, or a FileError of number 0 when it throws none.
    static FileError writeError(const std::string& path, const std::string& text) {
        try {
            writeWholeFile(path, text);
        } catch (const FileError& e) {
            return e;
        }
        return FileError(0, true, path, "no error");
    }

    std::string dir;
    mode_t previousUmask = 0;
};

TEST_F(WholeFile, ReplacesTheWholeFileByRenameKeepingItsModeAndLeavesNoTemporary) {
    // The scratch writer differs only in not waiting for the disk: the same contract otherwise.
    using Writer = void (*)(const std::string&, std::string_view);
    for (const auto& [name, write] : {std::pair<const char*, Writer>{"synced", writeWholeFile},
                                      std::pair<const char*, Writer>{"scratch", writeScratchWholeFile}}) {
        SCOPED_TRACE(name);
        const std::string path = file(std::string(name) + ".sgc");
        put(path, "old contents that are longer than the new ones");
        ::chmod(path.c_str(), 0640);
        struct stat before {};
        ::stat(path.c_str(), &before);

        write(path, std::string("new\0text", 8));
        EXPECT_EQ(contents(path), std::string("new\0text", 8));
        EXPECT_EQ(modeOf(path), 0640u);
        struct stat after {};
        ::stat(path.c_str(), &after);
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename, never rewritten in place";
        EXPECT_TRUE(temporaries().empty());

        // A new file gets 0666 less the umask; an empty text gives an empty file.
        const std::string fresh = file(std::string(name) + "-fresh.sgc");
        write(fresh, "");
        EXPECT_TRUE(fs::is_regular_file(fresh));
        EXPECT_EQ(fs::file_size(fresh), 0u);
        EXPECT_EQ(modeOf(fresh), 0644u);
        EXPECT_TRUE(temporaries().empty());

        // A target without write bits is refused and left as it was.
        ::chmod(path.c_str(), 0444);
        EXPECT_THROW(write(path, "refused"), FileError);
        EXPECT_EQ(contents(path), std::string("new\0text", 8));
        EXPECT_TRUE(temporaries().empty());
    }
}

TEST_F(WholeFile, LinksAreFollowedToTheirFinalTargetAndStayLinks) {
    fs::create_directory(file("real"));
    const std::string target = file("real/target.sgc");
    put(target, "old");
    // link2 -> link1 -> real/target.sgc, both relative to the link's own folder.
    fs::create_symlink("real/target.sgc", file("link1.sgc"));
    fs::create_directory(file("sub"));
    fs::create_symlink("../link1.sgc", file("sub/link2.sgc"));

    writeWholeFile(file("sub/link2.sgc"), "through two links");
    EXPECT_TRUE(fs::is_symlink(file("sub/link2.sgc")));
    EXPECT_TRUE(fs::is_symlink(file("link1.sgc")));
    EXPECT_EQ(contents(target), "through two links");
    for (const auto& e : fs::directory_iterator(file("real")))
        EXPECT_EQ(e.path().filename().string().find(TemporaryFileTag), std::string::npos);

    // A dangling link creates the file it names; a loop of links is refused and creates nothing.
    fs::create_symlink("real/new.sgc", file("dangling.sgc"));
    writeWholeFile(file("dangling.sgc"), "created");
    EXPECT_TRUE(fs::is_symlink(file("dangling.sgc")));
    EXPECT_EQ(contents(file("real/new.sgc")), "created");

    fs::create_symlink("loop-b", file("loop-a"));
    fs::create_symlink("loop-a", file("loop-b"));
    EXPECT_EQ(writeError(file("loop-a"), "x").systemError(), ELOOP);
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(WholeFile, RefusedTargetsAndFailuresLeaveTheTargetAndNoTemporary) {
    const std::string readOnly = file("locked.sgc");
    put(readOnly, "keep me");
    ::chmod(readOnly.c_str(), 0444);  // judged by the mode bits: refused although the tests run as root
    fs::create_symlink("locked.sgc", file("to-locked.sgc"));
    fs::create_directory(file("folder.sgc"));
    ::mkfifo(file("pipe.sgc").c_str(), 0644);

    struct Case {
        const char* name;
        std::string path;
        int systemError;
        int number;
    };
    const Case cases[] = {
        {"read-only file", readOnly, EACCES, errPermissionDenied},
        {"link to a read-only file", file("to-locked.sgc"), EACCES, errPermissionDenied},
        {"folder of that name", file("folder.sgc"), EISDIR, errPathFileAccess},
        {"named pipe", file("pipe.sgc"), EINVAL, errPathFileAccess},
        {"folder missing", file("missing/chain.sgc"), ENOENT, errPathNotFound},
        {"no name", "", ENOENT, errPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileError e = writeError(c.path, "new");
        EXPECT_EQ(e.systemError(), c.systemError);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description().rfind("Cannot write " + c.path + ": ", 0), 0u) << e.description();
    }
    EXPECT_EQ(contents(readOnly), "keep me");
    EXPECT_EQ(modeOf(readOnly), 0444u);
    EXPECT_FALSE(fs::exists(file("missing"))) << "the folder is never created";
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(WholeFile, AProducerThatFailsLeavesTheTargetAndNoTemporary) {
    const std::string path = file("ChartData1.xlsx");
    put(path, "earlier workbook");
    std::string seen;
    EXPECT_THROW(writeWholeFileWith(path,
                                    [&](const std::string& temporary) {
                                        seen = temporary;
                                        put(temporary, "half a work");
                                        throw std::runtime_error("writer failed");
                                    }),
                 std::runtime_error);
    EXPECT_EQ(fs::path(seen).parent_path(), fs::path(dir));
    EXPECT_EQ(fs::path(seen).filename().string().rfind(".ChartData1.xlsx" + std::string(TemporaryFileTag), 0),
              0u);
    EXPECT_FALSE(fs::exists(seen));
    EXPECT_EQ(contents(path), "earlier workbook");

    writeWholeFileWith(path, [&](const std::string& temporary) { put(temporary, "whole workbook"); });
    EXPECT_EQ(contents(path), "whole workbook");
    EXPECT_TRUE(temporaries().empty());
}

TEST_F(WholeFile, LeftoversOfKilledWritesOfTheSameFileAreRemovedByItsNextWrite) {
    const std::string tag(TemporaryFileTag);
    const std::string dead = file(".chain.sgc" + tag + "Ab12Cd");
    const std::string live = file(".chain.sgc" + tag + "Zz99Yy");
    const std::string otherFile = file(".other.sgc" + tag + "Ab12Cd");
    const std::string usersFile = file("chain.sgc.Ab12Cd");  // the shape of an untagged temporary
    const std::string longerSuffix = file(".chain.sgc" + tag + "Ab12Cd7");
    for (const auto& p : {dead, live, otherFile, usersFile, longerSuffix}) put(p, "x");
    // A write still in progress (another program) holds the lock on its temporary file.
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    writeWholeFile(file("chain.sgc"), "saved");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(otherFile));
    EXPECT_TRUE(fs::exists(usersFile));
    EXPECT_TRUE(fs::exists(longerSuffix));
    ::close(held);

    // A very long name is cut short in its temporaries, and still cleaned up.
    const std::string longName(240, 'n');
    const std::string longDead = file("." + longName.substr(0, 200) + tag + "Qq11Rr");
    put(longDead, "x");
    writeWholeFile(file(longName), "long");
    EXPECT_EQ(contents(file(longName)), "long");
    EXPECT_FALSE(fs::exists(longDead));
}

TEST_F(WholeFile, ReadsTheWholeFileAndRefusesWhatIsNotOne) {
    const std::string path = file("in.sgc");
    const std::string bytes = std::string("a\0b\r\n", 5) + std::string(200000, 'z');
    put(path, bytes);
    EXPECT_EQ(readWholeFile(path, bytes.size()), bytes);
    fs::create_symlink("in.sgc", file("link.sgc"));
    EXPECT_EQ(readWholeFile(file("link.sgc"), bytes.size()), bytes);

    fs::create_directory(file("folder"));
    ::mkfifo(file("pipe").c_str(), 0644);  // refused at once, not waited on
    struct Case {
        const char* name;
        std::string path;
        std::size_t max;
        int systemError;
        int number;
    };
    const Case cases[] = {
        {"missing file", file("none.sgc"), 100, ENOENT, errFileNotFound},
        {"missing folder", file("none/in.sgc"), 100, ENOENT, errPathNotFound},
        {"folder", file("folder"), 100, EISDIR, errPathFileAccess},
        {"named pipe", file("pipe"), 100, EINVAL, errPathFileAccess},
        {"one byte too long", path, bytes.size() - 1, EFBIG, errOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            readWholeFile(c.path, c.max);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.systemError(), c.systemError);
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description().rfind("Cannot read " + c.path + ": ", 0), 0u) << e.description();
        }
    }
}

// In a child process: a write of 64 KiB under a file-size limit of 4 KiB. Exit status 0 when the write
// failed with EFBIG, left no temporary and kept the old file; a child killed by a signal died of it.
int writeBeyondTheSizeLimit(const std::string& dir, bool ignoreSignal) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (ignoreSignal) ignoreFileSizeLimitSignal();
        struct rlimit limit {4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        const std::string path = dir + "/big.sgc";
        try {
            writeWholeFile(path, std::string(65536, 'x'));
            ::_exit(11);
        } catch (const FileError& e) {
            if (e.systemError() != EFBIG || e.number() != errOverflow) ::_exit(12);
        }
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(TemporaryFileTag) != std::string::npos) ::_exit(13);
        std::ifstream in(path);
        std::string old;
        std::getline(in, old);
        ::_exit(old == "small" ? 0 : 14);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST_F(WholeFile, AWriteBeyondTheFileSizeLimitFailsAndIsReportedInsteadOfEndingTheProgram) {
    put(file("big.sgc"), "small");
    EXPECT_EQ(writeBeyondTheSizeLimit(dir, true), 0);
    // Without ignoring the signal the same write ends the process: what the start-up call prevents. The
    // killed write leaves its temporary, which the next write of the file removes.
    EXPECT_EQ(writeBeyondTheSizeLimit(dir, false), 1000 + SIGXFSZ);
    EXPECT_EQ(temporaries().size(), 1u);
    writeWholeFile(file("big.sgc"), "small again");
    EXPECT_TRUE(temporaries().empty());
    EXPECT_EQ(contents(file("big.sgc")), "small again");
}

}  // namespace
}  // namespace vantrel::form
