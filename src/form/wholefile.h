#pragma once
// Whole files: the one way the program reads a file and replaces one. A file is read in one piece; a file
// is written to a temporary file beside it, made durable and renamed over it, so that a failed or killed
// write leaves the earlier file as it was.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "form/runtimeerror.h"

namespace vantrel::form {

// The tag in the name of a write's temporary file: ".<file name>.vantrel-tmp-XXXXXX" in the target's
// folder (a very long file name is cut short in it).
inline constexpr std::string_view TemporaryFileTag = ".vantrel-tmp-";

// A file that could not be read or written. number(): 53 file not found, 76 path not found, 70 permission
// denied, 61 disk full, 6 too large, 75 any other failure; description(): "Cannot read <path>: <reason>" or
// "Cannot write <path>: <reason>".
class FileError : public RuntimeError {
public:
    FileError(int systemError, bool writing, const std::string& path, std::string reason = {});
    // The system's error number (errno value) behind the failure.
    int systemError() const noexcept { return systemError_; }
    // The reason alone ("No such file or directory", "Permission denied", "File too large").
    const std::string& reason() const noexcept { return reason_; }

private:
    int systemError_;
    std::string reason_;
};

// The bytes of the regular file at path (links followed). A directory, device or pipe, a missing or
// unreadable file, and a file longer than maxBytes (EFBIG) are FileErrors.
std::string readWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path by text, all or nothing: a link is followed to its final target (the link
// stays); an existing target that is not a regular file, or whose mode has no write bit (judged by the
// mode bits, also for root), is refused; the text goes to a temporary file in the target's folder, which is
// synced, given the target's mode (a new file: 0666 less the umask) and owner, renamed over the target,
// and the folder is synced. Every failure throws FileError and removes the temporary file; the target is
// then unchanged. Leftover temporary files of earlier writes of the same target whose writer is gone
// (killed) are removed first. The folder must exist: it is never created.
void writeWholeFile(const std::string& path, std::string_view text);

// The same, except that the file and the folder are not synced: the system writes them to the disk in its
// own time. Readers still see the earlier file or the new one whole, but a machine that stops (power lost)
// soon after may keep neither. For the program's own scratch files, rewritten at every mode switch and
// clearing of the chain, where waiting for the disk each time would cost more than the work itself.
void writeScratchWholeFile(const std::string& path, std::string_view text);

// The same contract for a writer that can only write to a file by name (a library that opens the file
// itself): produce(temporaryPath) writes the whole content to that file; an exception from it removes the
// temporary file and propagates unchanged.
void writeWholeFileWith(const std::string& path, const std::function<void(const std::string&)>& produce);

// Makes a write beyond the process's file-size limit fail with EFBIG (a FileError the caller reports)
// instead of ending the program with SIGXFSZ. Called once at start.
void ignoreFileSizeLimitSignal();

// Read-only attribute of a file: no write bit in its mode (root's access() would say writable). False for
// a path that does not exist.
bool isReadOnlyFile(const std::string& path);
// Sets or clears the read-only attribute (clearing gives the owner the write bit). False on failure.
bool setReadOnlyAttribute(const std::string& path, bool readOnly);

}  // namespace vantrel::form
