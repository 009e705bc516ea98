#include "mainwindow/instancelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vantrel::mainwindow {

namespace {
// More copies than this at once is not a real use; the last slot is then shared rather than refused.
constexpr int MaxSlots = 1000;

std::string slotSuffix(int slot) { return slot == 0 ? std::string() : "-" + std::to_string(slot); }
}  // namespace

std::string instanceLockName(int slot) { return ".instance" + slotSuffix(slot) + ".lock"; }

InstanceLock::~InstanceLock() { release(); }

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), slot_(std::exchange(other.slot_, 0)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        slot_ = std::exchange(other.slot_, 0);
    }
    return *this;
}

void InstanceLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

InstanceLock InstanceLock::acquire(const std::string& folder) {
    for (int slot = 0; slot < MaxSlots; ++slot) {
        const std::string path = folder + "/" + instanceLockName(slot);
        // Close-on-exec: a program started from this one (the spreadsheet opener) must not keep the lock.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return InstanceLock();
        int rc;
        do rc = ::flock(fd, LOCK_EX | LOCK_NB);
        while (rc != 0 && errno == EINTR);
        if (rc == 0) return InstanceLock(fd, slot);
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return InstanceLock();  // a file system without locks: today's names
    }
    return InstanceLock(-1, MaxSlots - 1);
}

std::string InstanceLock::scratchName(const std::string& base) const { return base + slotSuffix(slot_) + ".sgc"; }

}  // namespace vantrel::mainwindow
