#include "FileStamp.h"

#include "Dialogs.h"
#include "ShownPath.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t digestStart = 14695981039346656037ull;

std::uint64_t digestOf(std::string_view bytes, std::uint64_t digest) {
    for (const char c : bytes) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 1099511628211ull;
    }
    return digest;
}

// Read in pieces from the start, so that a file of any size costs no more memory than a piece.
FileStamp stampOfOpenFile(int fd) {
    std::array<char, 64 * 1024> piece{};
    FileStamp stamp{true, 0, digestStart};
    for (;;) {
        const ssize_t got = ::pread(fd, piece.data(), piece.size(), static_cast<off_t>(stamp.size));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {};
        if (got == 0) return stamp;
        stamp.digest = digestOf({piece.data(), static_cast<std::size_t>(got)}, stamp.digest);
        stamp.size += static_cast<std::uintmax_t>(got);
    }
}

// Opened without waiting for a writer (a FIFO) and never as a terminal; -1 when it cannot be.
int openWithoutWaiting(const fs::path& file, int mode) {
    return ::open(file.c_str(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool isRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

constexpr std::chrono::milliseconds defaultHoldWait{10'000};
constexpr std::chrono::milliseconds holdRetry{5};
std::chrono::milliseconds holdWait{0};

enum class Lock { Taken, Busy, Unsupported };

// Waits on the file it has open for another save's hold to end, up to the deadline.
Lock lockBefore(int fd, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Lock::Unsupported;
        if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
        std::this_thread::sleep_for(holdRetry);
    }
}

} // namespace

FileStamp stampOfBytes(std::string_view bytes) {
    return {true, bytes.size(), digestOf(bytes, digestStart)};
}

FileStamp stampOfFile(const fs::path& file) {
    const int fd = openWithoutWaiting(file, O_RDONLY);
    if (fd == -1) return {};
    const FileStamp stamp = isRegular(fd) ? stampOfOpenFile(fd) : FileStamp{};
    ::close(fd);
    return stamp;
}

void setSaveHoldWait(std::chrono::milliseconds wait) {
    holdWait = wait;
}

SaveHold::SaveHold(const fs::path& target) : target_(target) {
    const auto deadline = std::chrono::steady_clock::now() + (holdWait.count() > 0 ? holdWait : defaultHoldWait);
    for (;;) {
        const Attempt result = attempt(deadline);
        if (result == Attempt::Held || result == Attempt::Unheld) return;
        // Busy, or the file changed under the attempt (another save renamed over it) again and
        // again until the deadline.
        if (result == Attempt::Busy || std::chrono::steady_clock::now() >= deadline) {
            busy_ = true;
            return;
        }
    }
}

SaveHold::Attempt SaveHold::attempt(std::chrono::steady_clock::time_point deadline) {
    struct stat named {};
    if (::stat(target_.c_str(), &named) == 0) {
        if (!S_ISREG(named.st_mode)) return Attempt::Unheld; // never opened; the save refuses it
        int fd = openWithoutWaiting(target_, O_RDONLY);
        if (fd == -1 && errno == EACCES) fd = openWithoutWaiting(target_, O_WRONLY);
        if (fd == -1) return errno == ENOENT ? Attempt::Again : Attempt::Unheld;
        struct stat open {};
        if (::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode)) {
            ::close(fd);
            return Attempt::Again;
        }
        const Lock lock = lockBefore(fd, deadline);
        if (lock == Lock::Busy) {
            ::close(fd);
            return Attempt::Busy;
        }
        // The save that held it may have renamed its file over this one meanwhile.
        if (::stat(target_.c_str(), &named) != 0 || named.st_dev != open.st_dev || named.st_ino != open.st_ino) {
            ::close(fd);
            return Attempt::Again;
        }
        file_ = fd;
        return lock == Lock::Taken ? Attempt::Held : Attempt::Unheld;
    }
    if (errno != ENOENT) return Attempt::Unheld; // the save gives the reason
    // No file yet: its folder is held, so that two saves cannot both make it unasked.
    const int fd = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) return Attempt::Unheld;
    const Lock lock = lockBefore(fd, deadline);
    if (lock != Lock::Taken) {
        ::close(fd);
        return lock == Lock::Busy ? Attempt::Busy : Attempt::Unheld;
    }
    if (::stat(target_.c_str(), &named) == 0 || errno != ENOENT) { // made meanwhile: that file is held
        ::close(fd);
        return Attempt::Again;
    }
    folder_ = fd;
    return Attempt::Held;
}

SaveHold::~SaveHold() {
    release();
}

void SaveHold::release() {
    if (file_ != -1) ::close(file_);
    if (folder_ != -1) ::close(folder_);
    file_ = folder_ = -1;
}

FileStamp SaveHold::stamp() const {
    return file_ == -1 ? FileStamp{} : stampOfOpenFile(file_);
}

bool SaveHold::holds(const FileStamp& version) const {
    if (!version.known || file_ == -1) return true;
    // Another size is another version; only a file of the same size is read.
    struct stat status {};
    if (::fstat(file_, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) != version.size) return false;
    return stamp() == version;
}

bool saveOverSeenVersion(std::string& fileName, const SeenFile& seen,
                         const std::function<OtherVersion(std::string& fileName, const FileStamp& other)>& ask,
                         const std::function<bool(const std::string& fileName)>& write) {
    std::optional<FileStamp> toOverwrite; // the version the user said to overwrite
    for (;;) {
        SaveHold hold{fs::path(fileName)};
        if (hold.busy()) {
            dialogs().showMessage(
                "'" + shownPath(fileName) +
                "' was not saved: another AmberCairn (or another program) is saving it and did "
                "not finish in time. The file is unchanged and the changes here are kept: try "
                "Save again.");
            return false;
        }
        if (seen.file == fileName && !hold.holds(toOverwrite ? *toOverwrite : seen.stamp)) {
            const FileStamp other = hold.stamp();
            hold.release(); // no other save waits for the user's answer
            switch (ask(fileName, other)) {
            case OtherVersion::Overwrite:
                toOverwrite = other;
                continue;
            case OtherVersion::SaveElsewhere:
                toOverwrite.reset();
                continue;
            case OtherVersion::Keep:
                return false;
            }
        }
        return write(fileName);
    }
}
