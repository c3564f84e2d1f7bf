/*
 * Saves a file by writing a locked temporary beside it and renaming that over the target, so that
 * the old content stays until the new is complete. The constructor follows links, clears leftovers
 * and opens the temporary; write() appends, finish() closes the content to further writes, and
 * rename() or replace() puts it in place. The first failure is kept and drops the temporary, after
 * which the later steps do nothing. A set of live temporary names, guarded by a mutex, is shared
 * by the saves of this process.
 */
#include "StagedFile.h"

#include "GroupSave.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

using staged_file::folderOf;
using staged_file::randomPart;
using staged_file::reasonOf;
using staged_file::temporaryStart;

namespace {

constexpr std::string_view temporaryEnd = ".saving";
// Two dots, these six letters and the seven bytes of the ending make the 15 that a temporary name
// adds, and 240 + 15 = 255. A longer random part or ending needs a smaller keptNameLength.
constexpr std::size_t randomLength = 6;
// A file name holds at most 255 bytes; a temporary file's name is 15 longer than the part it keeps.
constexpr std::size_t keptNameLength = 240;
constexpr std::string_view randomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int linkLimit = 40;

std::optional<InjectedWriteFailure> injected;

// Whether the open file is still the one at this name.
bool stillNamed(int fd, const fs::path& name) {
    // Device and inode together identify a file. lstat does not follow a link, so a link put at
    // this name does not count as the open file.
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// The names of the temporary files this program's own saves hold now: a sweep passes over them
// without opening each. Names are random, so the name alone tells.
std::mutex liveMutex;
// The transparent comparison lets heldHere() look up a string_view without building a string.
std::set<std::string, std::less<>> liveTemporaries;

void holdTemporary(const fs::path& temporary) {
    const std::lock_guard lock(liveMutex);
    liveTemporaries.insert(temporary.filename().native());
}

// A name that is no longer in the set is passed over: after a rename the destructor releases the
// same name a second time.
void releaseTemporary(const fs::path& temporary) {
    const std::lock_guard lock(liveMutex);
    if (const auto it = liveTemporaries.find(temporary.filename().native()); it != liveTemporaries.end())
        liveTemporaries.erase(it);
}

void flushFolder(const fs::path& file) {
    staged_file::syncFolder(folderOf(file));
}

} // namespace

namespace staged_file {

// Follows symbolic links to the file that a save must replace, so that the link itself survives.
// `error` is set only on failure, so the caller starts it at 0. A link to a missing file yields
// the missing file's path without an error.
fs::path replacedFile(const fs::path& target, int& error) {
    fs::path file = target;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) {
            if (errno != ENOENT) error = errno;
            return file; // a new file
        }
        if (!S_ISLNK(status.st_mode)) return file;
        // Forty links are followed; if the path reached then is a link too, the chain counts as a
        // loop.
        if (links == linkLimit) {
            error = ELOOP;
            return file;
        }
        std::error_code linkError;
        const fs::path link = fs::read_symlink(file, linkError);
        if (linkError) {
            error = linkError.value();
            return file;
        }
        // A relative link is read from the folder of the link: /a/x pointing to b/y leads to
        // /a/b/y.
        file = link.is_absolute() ? link : folderOf(file) / link;
    }
}


std::string temporaryStart(std::string_view fileName) {
    std::string name(fileName.substr(0, keptNameLength));
    return "." + name + ".";
}

// The search for the first byte that is not a random letter must stop exactly at the dot of the
// ending, which proves all six letters before it.
bool isTemporaryOf(std::string_view name, std::string_view fileName) {
    const std::string start = temporaryStart(fileName);
    return name.size() == start.size() + randomLength + temporaryEnd.size() && name.starts_with(start) &&
           name.ends_with(temporaryEnd) &&
           name.find_first_not_of(randomLetters, start.size()) == start.size() + randomLength;
}

// Gives a view into `name`, or an empty one when it is not a temporary's name. For
// ".notes.txt.aB3dE9.saving", 24 bytes, the random part starts at 24 - 7 - 6 = 11, byte 10 is the
// dot, and the 9 bytes from 1 are "notes.txt". A file name longer than keptNameLength comes back
// cut.
std::string_view fileOfTemporary(std::string_view name) {
    if (name.size() < 2 + 1 + randomLength + temporaryEnd.size() || name.front() != '.' ||
        !name.ends_with(temporaryEnd))
        return {};
    const std::size_t random = name.size() - temporaryEnd.size() - randomLength;
    if (name[random - 1] != '.' ||
        name.substr(random, randomLength).find_first_not_of(randomLetters) != std::string_view::npos)
        return {};
    return name.substr(1, random - 2);
}

std::string randomPart() {
    std::array<unsigned char, randomLength> bytes{};
    // Without blocking, the call fails when the system's random source is not ready yet; the bytes
    // then come from random_device.
    if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    std::string part;
    for (unsigned char byte : bytes)
        part += randomLetters[byte % randomLetters.size()];
    return part;
}

bool isRandomPart(std::string_view text) {
    return text.size() == randomLength && text.find_first_not_of(randomLetters) == std::string_view::npos;
}

// A bare name has no parent path, and an empty path could not be opened as a folder.
fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

bool heldHere(std::string_view name) {
    const std::lock_guard lock(liveMutex);
    return liveTemporaries.contains(name);
}

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

void syncFolder(int folder) {
    if (folder != -1) ::fsync(folder);
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace staged_file

StagedFile::StagedFile(const fs::path& target, bool createFolders) : target_(target), file_(target) {
    std::error_code folderError;
    if (createFolders && target.has_parent_path()) fs::create_directories(target.parent_path(), folderError);
    if (folderError) {
        fail(folderError.value());
        return;
    }
    int error = 0;
    file_ = staged_file::replacedFile(target, error);
    if (error != 0) {
        fail(error);
        return;
    }
    struct stat old {};
    const bool exists = ::stat(file_.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            fail(EISDIR);
            return;
        }
        // A rename would put a regular file in place of a device or a pipe.
        if (!S_ISREG(old.st_mode)) {
            fail("something that is not a file is in its place");
            return;
        }
        // A file the user may not write stays as it is, as writing it in place would.
        if (::faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(errno);
            return;
        }
    }
    // The leftovers of this file's own interrupted saves; no other file's.
    {
        // The start is a dot, the kept name and a dot, hence the 2 in the size check. Comparing
        // with it rather than with the file name also matches names that were cut.
        const std::string start = temporaryStart(file_.filename().native());
        removeLeftoverTemporaries(folderOf(file_), [&start](std::string_view file) {
            return file.size() + 2 == start.size() && start.compare(1, file.size(), file) == 0;
        });
    }
    for (int tries = 1; fd_ == -1; ++tries) {
        // The temporary lies in the target's own folder because a rename cannot cross file
        // systems.
        fs::path name = folderOf(file_) / (temporaryStart(file_.filename().native()) + randomPart() +
                                           std::string(temporaryEnd));
        // O_EXCL refuses a name already in use. A replacement stays private to the user until the
        // old file's permission bits are copied below; a new file gets the usual rights less the
        // umask.
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd == -1) {
            if (errno != EEXIST || tries == 100) {
                fail(errno);
                return;
            }
            continue;
        }
        // Held until the file is renamed or removed, so that another save's clean-up leaves it. A
        // clean-up that took the file between its making and the lock has removed it: another name.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (stillNamed(fd, name)) {
            fd_ = fd;
            holdTemporary(name);
            temporary_ = std::move(name);
        } else {
            ::close(fd);
            if (tries == 100) {
                fail(ENOENT);
                return;
            }
        }
    }
    opened_ = true;
    if (exists) {
        // The owner stays where the system lets this user keep it; the permission bits always.
        [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
        // Set after the owner, since a change of owner can clear the set-user-ID and set-group-ID
        // bits. The mask leaves out the file type.
        if (::fchmod(fd_, old.st_mode & 07777) != 0) fail(errno);
    }
}

// The source is left without descriptor or temporary and marked as replaced, so its destructor
// removes and closes nothing. The live name stays in the set for the new object.
StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), file_(std::move(other.file_)),
      temporary_(std::exchange(other.temporary_, {})), failure_(std::move(other.failure_)),
      written_(other.written_), sum_(other.sum_), fd_(std::exchange(other.fd_, -1)), opened_(other.opened_),
      finished_(other.finished_), replaced_(std::exchange(other.replaced_, true)) {}

// A save that was never renamed is discarded here, and the target keeps its old content.
StagedFile::~StagedFile() {
    // Removed while still locked, so that no clean-up can take it for a leftover in between.
    if (!replaced_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (!temporary_.empty()) releaseTemporary(temporary_);
    if (fd_ != -1) ::close(fd_);
}

void StagedFile::fail(int error) {
    fail(reasonOf(error));
}

// Only the first reason is kept, as later ones tend to follow from it. With fd_ at -1, write() and
// finish() return at once.
void StagedFile::fail(std::string reason) {
    if (failed()) return;
    failure_ = std::move(reason);
    if (!temporary_.empty() && !replaced_) ::unlink(temporary_.c_str());
    if (!temporary_.empty()) releaseTemporary(temporary_);
    temporary_.clear();
    if (fd_ != -1) ::close(fd_);
    fd_ = -1;
}

void StagedFile::write(std::string_view bytes) {
    while (fd_ != -1 && !finished_ && !bytes.empty()) {
        std::size_t size = bytes.size();
        if (injected && injected->fileName == file_.filename().string()) {
            if (written_ >= injected->after) {
                fail(injected->error);
                return;
            }
            // Cuts the write at the limit: with `after` 5 and 8 bytes to write, 5 go out and the
            // next pass fails.
            size = std::min(size, injected->after - written_);
        }
        const ssize_t wrote = ::write(fd_, bytes.data(), size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so a general input/output error stands in.
            fail(wrote == 0 ? EIO : errno);
            return;
        }
        // The system may take fewer bytes than offered, so count and sum advance by what was
        // written and the loop offers the rest.
        written_ += static_cast<std::size_t>(wrote);
        sum_.add(bytes.substr(0, static_cast<std::size_t>(wrote)));
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

// Only the first call has an effect, so its `flush` decides. The descriptor stays open to keep the
// lock until the object ends.
void StagedFile::finish(bool flush) {
    if (fd_ == -1 || finished_) return;
    finished_ = true;
    if (flush && ::fsync(fd_) != 0) {
        fail(errno);
        return;
    }
    // Starts writing the bytes out now, so that putting several files on the disk waits less.
    if (!flush) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool StagedFile::rename() {
    finish();
    if (failed() || replaced_) return false;
    if (::rename(temporary_.c_str(), file_.c_str()) != 0) {
        fail(errno);
        return false;
    }
    // From here the temporary's name no longer belongs to this save, and the destructor must not
    // unlink it.
    replaced_ = true;
    releaseTemporary(temporary_);
    return true;
}

void StagedFile::replace() {
    // The new name is an entry of the folder, so the folder is flushed too, and only after the
    // rename.
    if (rename()) flushFolder(file_);
}

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    injected = std::move(failure);
}
