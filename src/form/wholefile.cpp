#include "form/wholefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <random>
#include <system_error>

namespace vantrel::form {

namespace {

constexpr std::size_t TemporarySuffixLength = 6;
// Keeps ".<name>" + tag + suffix within the 255 bytes a file name may have.
constexpr std::size_t LongestNameInTemporary = 200;
constexpr int MostLinksFollowed = 40;

std::string systemReason(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int errorNumberOf(int err, const std::string& path) {
    if (path.empty()) return errPathNotFound;
    switch (err) {
        case ENOENT:
            return isFolder(folderOf(path)) ? errFileNotFound : errPathNotFound;
        case ENOTDIR:
            return errPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return errPermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return errDiskFull;
        case EFBIG:
            return errOverflow;
        default:
            return errPathFileAccess;
    }
}

// Closes a descriptor when the scope ends.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// path with the links of its last component followed; a relative link is taken from the link's folder.
std::string finalLinkTarget(const std::string& path) {
    std::string current = path;
    for (int i = 0; i < MostLinksFollowed; ++i) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer);
        if (n < 0) throw FileError(errno, true, path);
        if (static_cast<std::size_t>(n) >= sizeof buffer) throw FileError(ENAMETOOLONG, true, path);
        std::string link(buffer, static_cast<std::size_t>(n));
        if (link.front() != '/') {
            const std::string folder = folderOf(current);
            link = (folder == "/" ? std::string() : folder) + "/" + link;
        }
        current = link;
    }
    throw FileError(ELOOP, true, path);
}

std::string temporaryPrefix(const std::string& target) {
    return "." + nameOf(target).substr(0, LongestNameInTemporary) + std::string(TemporaryFileTag);
}

// Removes the temporary files of earlier writes of target whose writers are gone: a writer holds a lock on
// its temporary file for as long as it lives, so an unlocked one was left by a killed write.
void removeLeftovers(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    struct DirCloser {
        DIR* d;
        ~DirCloser() { ::closedir(d); }
    } closer{dir};
    const int dfd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() != prefix.size() + TemporarySuffixLength || name.substr(0, prefix.size()) != prefix)
            continue;
        Descriptor fd(::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd.fd < 0) continue;
        struct stat st {};
        if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) continue;  // a write in progress
        ::unlinkat(dfd, e->d_name, 0);
    }
}

// A new temporary file beside target, locked by this process: its name and descriptor.
struct Temporary {
    std::string path;
    Descriptor fd;
};

void createTemporary(const std::string& target, mode_t mode, Temporary& t) {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 rng{std::random_device{}()};
    const std::string folder = folderOf(target);
    const std::string base = (folder == "/" ? std::string() : folder) + "/" + temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (std::size_t k = 0; k < TemporarySuffixLength; ++k) name += Letters[rng() % (sizeof Letters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST || errno == EINTR) continue;
            throw FileError(errno, true, target);
        }
        Descriptor owned(fd);
        // Locked before it is used; a cleaner that removed it between creation and lock makes us start over.
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR) break;
        struct stat mine {}, named {};
        if (::fstat(fd, &mine) == 0 && ::lstat(name.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev) {
            t.path = std::move(name);
            t.fd.fd = owned.fd;
            owned.fd = -1;
            return;
        }
    }
    throw FileError(EEXIST, true, target);
}

void writeAll(int fd, std::string_view text, const std::string& target) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(errno, true, target);
        }
        if (n == 0) throw FileError(EIO, true, target);
        done += static_cast<std::size_t>(n);
    }
}

void syncFolder(const std::string& target) {
    Descriptor dir(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) throw FileError(errno, true, target);
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != EROFS) throw FileError(errno, true, target);
}

void replaceWith(const std::string& path, const std::function<void(Temporary&)>& fill, bool sync = true) {
    if (path.empty()) throw FileError(ENOENT, true, path, "No file name was given");
    const std::string target = finalLinkTarget(path);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed) {
        if (S_ISDIR(old.st_mode)) throw FileError(EISDIR, true, path);
        if (!S_ISREG(old.st_mode)) throw FileError(EINVAL, true, path, "Not a regular file");
        // The mode bits, not access(): a process running as root may write anyway.
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw FileError(EACCES, true, path);
    }
    removeLeftovers(target);
    Temporary temp;
    // A new file gets 0666 less the umask from the system; a replaced one the mode it had.
    createTemporary(target, existed ? 0600 : 0666, temp);
    try {
        fill(temp);
        if (existed) {
            // Replacing someone else's file (root saving over it) keeps its owner where the system allows.
            if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
                (void)::fchown(temp.fd.fd, old.st_uid, old.st_gid);
            if (::fchmod(temp.fd.fd, old.st_mode & 07777) != 0) throw FileError(errno, true, path);
        }
        if (sync && ::fsync(temp.fd.fd) != 0) throw FileError(errno, true, path);
        if (::rename(temp.path.c_str(), target.c_str()) != 0) throw FileError(errno, true, path);
    } catch (...) {
        ::unlink(temp.path.c_str());
        throw;
    }
    if (sync) syncFolder(target);
}

}  // namespace

FileError::FileError(int systemError, bool writing, const std::string& path, std::string reason)
    : RuntimeError(errorNumberOf(systemError, path),
                   std::string(writing ? "Cannot write " : "Cannot read ") + path + ": " +
                       (reason.empty() ? systemReason(systemError) : reason)),
      systemError_(systemError),
      reason_(reason.empty() ? systemReason(systemError) : std::move(reason)) {}

std::string readWholeFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a named pipe is refused instead of waiting for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) throw FileError(errno, false, path);
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) throw FileError(errno, false, path);
    if (S_ISDIR(st.st_mode)) throw FileError(EISDIR, false, path);
    if (!S_ISREG(st.st_mode)) throw FileError(EINVAL, false, path, "Not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) throw FileError(EFBIG, false, path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(errno, false, path);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (bytes.size() > maxBytes) throw FileError(EFBIG, false, path);
    }
    return bytes;
}

void writeWholeFile(const std::string& path, std::string_view text) {
    replaceWith(path, [&](Temporary& t) { writeAll(t.fd.fd, text, path); });
}

void writeScratchWholeFile(const std::string& path, std::string_view text) {
    replaceWith(path, [&](Temporary& t) { writeAll(t.fd.fd, text, path); }, false);
}

void writeWholeFileWith(const std::string& path, const std::function<void(const std::string&)>& produce) {
    replaceWith(path, [&](Temporary& t) {
        produce(t.path);
        // The producer wrote through a descriptor of its own; ours must still name what is renamed.
        struct stat mine {}, named {};
        if (::fstat(t.fd.fd, &mine) != 0 || ::lstat(t.path.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
            mine.st_dev != named.st_dev)
            throw FileError(ENOENT, true, path, "The temporary file was replaced while it was written");
    });
}

void ignoreFileSizeLimitSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

bool isReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool setReadOnlyAttribute(const std::string& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const mode_t mode =
        readOnly ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)) : (st.st_mode | S_IWUSR);
    return ::chmod(path.c_str(), mode & 07777) == 0;
}

}  // namespace vantrel::form
