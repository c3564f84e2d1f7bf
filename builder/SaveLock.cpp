#include "SaveLock.h"

#include "Dialogs.h"
#include "ReadableFile.h"
#include "ShownPath.h"
#include "StagedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds defaultHoldWait{10'000};
constexpr std::chrono::milliseconds holdRetry{5};
std::chrono::milliseconds holdWait{0};

// The file a save of target replaces (the save follows its links the same way), or the target
// when a link cannot be followed; the save then gives the reason.
fs::path replacedBySave(const fs::path& target) {
    int error = 0;
    const fs::path file = staged_file::replacedFile(target, error);
    return error ? target : file;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

void setSaveHoldWait(std::chrono::milliseconds wait) {
    holdWait = wait;
}

SaveHold::SaveHold(const fs::path& target, SaveWait* wait) {
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::milliseconds limit = holdWait.count() > 0 ? holdWait : defaultHoldWait;
    // The window is told once that the wait is over, when it was told of a wait.
    struct Told {
        SaveWait* wait;
        bool waited = false;
        ~Told() {
            if (waited) wait->waitEnded();
        }
    } told{wait};
    for (;;) {
        switch (attempt(target, start, limit, wait, &told.waited)) {
        case Attempt::Held:
        case Attempt::Unheld:
            return;
        case Attempt::Busy:
            busy_ = true;
            return;
        case Attempt::Cancelled:
            cancelled_ = true;
            return;
        case Attempt::Again: // the links or the folder changed under the attempt, again and again
            if (std::chrono::steady_clock::now() - start >= limit) {
                busy_ = true;
                return;
            }
            break;
        }
    }
}

SaveHold::Attempt SaveHold::attempt(const fs::path& target, std::chrono::steady_clock::time_point start,
                                    std::chrono::milliseconds limit, SaveWait* wait, bool* waited) {
    file_ = replacedBySave(target);
    const fs::path folder = staged_file::folderOf(file_);
    // A folder is opened only as one: nothing else at its name is opened.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return Attempt::Unheld;
    const auto giveUp = [fd](Attempt why) {
        ::close(fd);
        return why;
    };
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return giveUp(Attempt::Unheld);
        const auto sofar =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (sofar >= limit) return giveUp(Attempt::Busy);
        if (wait) {
            *waited = true;
            if (!wait->keepWaiting(target, sofar, limit)) return giveUp(Attempt::Cancelled);
        }
        std::this_thread::sleep_for(holdRetry);
    }
    // The save that held it may have changed a link or renamed the folder meanwhile.
    struct stat locked {};
    struct stat named {};
    if (replacedBySave(target) != file_ || ::fstat(fd, &locked) != 0 || ::stat(folder.c_str(), &named) != 0 ||
        !sameFile(locked, named))
        return giveUp(Attempt::Again);
    folder_ = fd;
    return Attempt::Held;
}

SaveHold::~SaveHold() {
    release();
}

void SaveHold::release() {
    if (folder_ != -1) ::close(folder_);
    folder_ = -1;
}

bool SaveHold::isFile() const {
    return ReadableFile(file_).isOpen();
}

FileStamp SaveHold::stamp() const {
    return stampOfFile(file_);
}

bool SaveHold::holds(const FileStamp& version) const {
    if (!version.known) return true;
    ReadableFile file(file_);
    if (file.state() == ReadableFile::State::Missing || file.state() == ReadableFile::State::NotRegular)
        return true;
    // Another size is another version; only a file of the same size is read.
    if (!file.isOpen() || file.size() != version.size) return false;
    return stampOfFile(file) == version;
}

bool saveOverSeenVersion(
    std::string& fileName, const SeenFile& seen,
    const std::function<OtherVersion(std::string& fileName, const FileStamp& other)>& ask,
    const std::function<bool(const std::string& fileName)>& write, SaveWait* wait) {
    std::optional<FileStamp> toOverwrite; // the version the user said to overwrite
    for (;;) {
        SaveHold hold{fs::path(fileName), wait};
        if (hold.busy() || hold.cancelled()) {
            dialogs().showMessage(
                "'" + shownPath(fileName) + "' was not saved: " +
                (hold.busy()
                     ? "another AmberCairn (or another program) is saving it and did not finish in time."
                     : "the wait for another AmberCairn (or another program) that is saving it was "
                       "cancelled.") +
                " The file is unchanged and the changes here are kept: try Save again.");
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
