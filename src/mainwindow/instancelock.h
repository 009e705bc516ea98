#pragma once
// Keeps the scratch chain files of two running copies of the program apart. Each running copy holds an
// exclusive lock on one lock file of the per-user data folder for as long as it runs; the slot it got
// decides the names of its scratch files. The first copy (slot 0) uses temp.sgc, tx_auto.sgc and
// rx_auto.sgc; a further copy uses temp-<n>.sgc, tx_auto-<n>.sgc and rx_auto-<n>.sgc with the first slot n
// that no running copy holds. The kernel drops the lock when a copy ends, however it ends, so a copy that
// was killed blocks nothing.
#include <string>

namespace vantrel::mainwindow {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the first free slot of `folder` (the per-user data folder). A folder where no lock file can be
    // made (missing, read-only) gives slot 0 without a lock: nothing can be written there by any copy.
    static InstanceLock acquire(const std::string& folder);

    // The slot held: 0 for the first running copy.
    int slot() const { return slot_; }
    // True while a lock file is held.
    bool held() const { return fd_ >= 0; }
    // The scratch file name of this slot for a base name ("temp" gives "temp.sgc" or "temp-2.sgc").
    std::string scratchName(const std::string& base) const;
    // Gives the slot back (at the end of the run; the destructor does the same).
    void release();

private:
    InstanceLock(int fd, int slot) : fd_(fd), slot_(slot) {}
    int fd_ = -1;
    int slot_ = 0;
};

// The lock file of a slot: ".instance.lock" for slot 0, ".instance-<n>.lock" for the others.
std::string instanceLockName(int slot);

}  // namespace vantrel::mainwindow
