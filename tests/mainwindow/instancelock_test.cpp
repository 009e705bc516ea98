// The instance lock of the per-user data folder: slots of running copies, scratch names per slot, and a
// lock whose holder was killed.
#include "mainwindow/instancelock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-lock-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(InstanceLock, EachRunningHolderGetsTheFirstFreeSlotAndItsOwnScratchNames) {
    Folder folder;
    std::optional<InstanceLock> first = InstanceLock::acquire(folder.path);
    std::optional<InstanceLock> second = InstanceLock::acquire(folder.path);
    InstanceLock third = InstanceLock::acquire(folder.path);
    EXPECT_TRUE(first->held());
    EXPECT_TRUE(second->held());
    EXPECT_EQ(first->slot(), 0);
    EXPECT_EQ(second->slot(), 1);
    EXPECT_EQ(third.slot(), 2);
    EXPECT_EQ(first->scratchName("temp"), "temp.sgc");
    EXPECT_EQ(first->scratchName("rx_auto"), "rx_auto.sgc");
    EXPECT_EQ(second->scratchName("tx_auto"), "tx_auto-1.sgc");
    EXPECT_EQ(third.scratchName("temp"), "temp-2.sgc");
    // A slot given back is taken by the next copy; the others keep theirs.
    second.reset();
    EXPECT_EQ(InstanceLock::acquire(folder.path).slot(), 1);
    first->release();
    InstanceLock again = InstanceLock::acquire(folder.path);
    EXPECT_EQ(again.slot(), 0);
    // Moving a lock moves the slot with it.
    InstanceLock moved = std::move(again);
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(again.held());
    EXPECT_EQ(InstanceLock::acquire(folder.path).slot(), 1);
}

TEST(InstanceLock, AHolderInAnotherProcessBlocksItsSlotUntilItIsKilled) {
    Folder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock = InstanceLock::acquire(folder.path);
        const char slot = static_cast<char>('0' + lock.slot());
        (void)!::write(ready[1], &slot, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char slot = 0;
    ASSERT_EQ(::read(ready[0], &slot, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(slot, '0');
    EXPECT_EQ(InstanceLock::acquire(folder.path).slot(), 1);

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The kernel dropped the killed holder's lock: its slot, and today's names, are free again.
    InstanceLock lock = InstanceLock::acquire(folder.path);
    EXPECT_EQ(lock.slot(), 0);
    EXPECT_TRUE(fs::exists(fs::path(folder.path) / instanceLockName(0)));
}

TEST(InstanceLock, AFolderWithoutRoomForALockFileGivesTodaysNames) {
    InstanceLock lock = InstanceLock::acquire("/nonexistent/vantrel-folder");
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.slot(), 0);
    EXPECT_EQ(lock.scratchName("temp"), "temp.sgc");
}

}  // namespace
}  // namespace vantrel::mainwindow
