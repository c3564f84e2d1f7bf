#include "ReplaceFile.h"

#include "ReadableFile.h"
#include "ShownPath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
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

namespace {

constexpr std::string_view temporaryEnd = ".saving";
constexpr std::size_t randomLength = 6;
// A file name holds at most 255 bytes; a temporary file's name is 15 longer than the part it keeps.
constexpr std::size_t keptNameLength = 240;
constexpr std::string_view randomLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int linkLimit = 40;

std::optional<InjectedWriteFailure> injected;

std::string reasonOf(int error) {
    return std::generic_category().message(error);
}

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path absoluteOf(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

// What the names of a file's temporary files begin with: "." + its name + ".".
std::string temporaryStart(const fs::path& file) {
    std::string name = file.filename().string();
    if (name.size() > keptNameLength) name.resize(keptNameLength);
    return "." + name + ".";
}

bool isTemporaryOf(std::string_view name, std::string_view start) {
    return name.size() == start.size() + randomLength + temporaryEnd.size() && name.starts_with(start) &&
           name.ends_with(temporaryEnd) &&
           name.find_first_not_of(randomLetters, start.size()) == start.size() + randomLength;
}

std::string randomPart() {
    std::array<unsigned char, randomLength> bytes{};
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

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is still the one at this name.
bool stillNamed(int fd, const fs::path& name) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(open, named);
}

// The names of the temporary files this program's own saves hold now: a sweep passes over them
// without opening each (a group save of many files would otherwise try every other one's lock for
// each file). Names are random, so the name alone tells.
std::mutex liveMutex;
std::set<std::string, std::less<>> liveTemporaries;

void holdTemporary(const fs::path& temporary) {
    const std::lock_guard lock(liveMutex);
    liveTemporaries.insert(temporary.filename().native());
}

void releaseTemporary(const fs::path& temporary) {
    const std::lock_guard lock(liveMutex);
    if (const auto it = liveTemporaries.find(temporary.filename().native()); it != liveTemporaries.end())
        liveTemporaries.erase(it);
}

bool heldHere(std::string_view name) {
    const std::lock_guard lock(liveMutex);
    return liveTemporaries.contains(name);
}

// The temporary files that journals of killed group saves still need, in this folder; nullopt
// when a journal there cannot be read, so that nothing it may need is taken for a leftover.
std::optional<std::set<fs::path>> journaledTemporaries(const fs::path& folder);

// Removes a temporary file that no save holds any more: a live save keeps a lock on its file from
// the moment it made it until it is gone, and a killed group save's files wait for recovery.
void removeIfAbandoned(const fs::path& leftover) {
    int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) fd = ::open(leftover.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillNamed(fd, leftover))
        ::unlink(leftover.c_str());
    ::close(fd);
}

// Whether a name is a temporary file of some save: "." + a name + "." + six letters + ".saving".
bool isSomeTemporary(std::string_view name) {
    if (name.size() < 2 + randomLength + 1 + temporaryEnd.size() || name.front() != '.' ||
        !name.ends_with(temporaryEnd))
        return false;
    const std::size_t random = name.size() - temporaryEnd.size() - randomLength;
    return name[random - 1] == '.' && name.substr(random, randomLength).find_first_not_of(randomLetters) ==
                                          std::string_view::npos;
}

// Removes the temporary files that interrupted saves left in a folder, of any file: only plain
// files that no live save holds and no journal needs, never a link. Every save looks, so the
// folder is read by name without making a path of each entry.
void removeLeftovers(const fs::path& folder) {
    std::vector<fs::path> leftovers;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (!isSomeTemporary(name) || (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) ||
                heldHere(name))
                continue;
            leftovers.push_back(folder / name);
        }
        ::closedir(dir);
    }
    if (leftovers.empty()) return;
    const std::optional<std::set<fs::path>> journaled = journaledTemporaries(folder);
    if (!journaled) return;
    for (const fs::path& leftover : leftovers)
        if (!journaled->contains(absoluteOf(leftover))) removeIfAbandoned(leftover);
}

// The file that a save of target replaces: the target, or the file at the end of its links.
fs::path replacedFile(const fs::path& target, int& error) {
    fs::path file = target;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) {
            if (errno != ENOENT) error = errno;
            return file; // a new file
        }
        if (!S_ISLNK(status.st_mode)) return file;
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
        file = link.is_absolute() ? link : folderOf(file) / link;
    }
}

// Puts a rename in the folder on the disk. A failure is not reported: the file is already replaced,
// and the save cannot be taken back.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) return;
    ::fsync(fd);
    ::close(fd);
}

void flushFolder(const fs::path& file) {
    syncFolder(folderOf(file));
}

} // namespace

StagedFile::StagedFile(const fs::path& target, bool createFolders) : target_(target), file_(target) {
    std::error_code folderError;
    if (createFolders && target.has_parent_path()) fs::create_directories(target.parent_path(), folderError);
    if (folderError) {
        fail(folderError.value());
        return;
    }
    int error = 0;
    file_ = replacedFile(target, error);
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
    removeLeftovers(folderOf(file_));
    for (int tries = 1; fd_ == -1; ++tries) {
        fs::path name = folderOf(file_) / (temporaryStart(file_) + randomPart() + std::string(temporaryEnd));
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
        if (::fchmod(fd_, old.st_mode & 07777) != 0) fail(errno);
    }
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), file_(std::move(other.file_)), temporary_(std::exchange(other.temporary_, {})),
      failure_(std::move(other.failure_)), written_(other.written_), sum_(other.sum_), fd_(std::exchange(other.fd_, -1)),
      opened_(other.opened_), finished_(other.finished_), replaced_(std::exchange(other.replaced_, true)) {}

StagedFile::~StagedFile() {
    // Removed while still locked, so that no clean-up can take it for a leftover in between.
    if (!replaced_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (!temporary_.empty()) releaseTemporary(temporary_);
    if (fd_ != -1) ::close(fd_);
}

void StagedFile::fail(int error) {
    fail(reasonOf(error));
}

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
            size = std::min(size, injected->after - written_);
        }
        const ssize_t wrote = ::write(fd_, bytes.data(), size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            fail(wrote == 0 ? EIO : errno);
            return;
        }
        written_ += static_cast<std::size_t>(wrote);
        sum_.add(bytes.substr(0, static_cast<std::size_t>(wrote)));
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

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
    replaced_ = true;
    releaseTemporary(temporary_);
    return true;
}

void StagedFile::replace() {
    if (rename()) flushFolder(file_);
}

namespace {

// A group save's journal: ".groupsave.XXXXXX.journal" in the folder that holds every file of the
// save. Its fields end in a zero byte, so that any file name fits: the title; per file "rename",
// its path relative to the journal's folder, the name of its temporary file beside the file it
// replaces (where its links lead), the temporary's size and checksum; per stale file "remove", its
// relative path, size and checksum; last "end". Nothing in it is absolute, so that a folder moved
// or copied completes its own save and never touches another.
constexpr std::string_view journalStart = ".groupsave.";
constexpr std::string_view journalEnd = ".journal";
constexpr std::string_view journalTitle = "group save 2";
// Far more than the journal of the largest save (a thousand files with long names) takes; a
// larger file is not read.
constexpr std::size_t journalLimit = 4 << 20;

std::function<void()> groupSaveSeam;

void atSeam() {
    if (groupSaveSeam) groupSaveSeam();
}

struct JournalFile {
    std::string path; // relative to the journal's folder
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
};

struct Journal {
    std::vector<std::pair<JournalFile, std::string>> renames; // the file, its temporary's name
    std::vector<JournalFile> removals;
};

bool isJournalName(std::string_view name) {
    return name.size() == journalStart.size() + randomLength + journalEnd.size() &&
           name.starts_with(journalStart) && name.ends_with(journalEnd) &&
           name.find_first_not_of(randomLetters, journalStart.size()) == journalStart.size() + randomLength;
}

// A path that stays inside the folder it is relative to: names joined by "/", none empty, "." or "..".
bool isInsidePath(std::string_view path) {
    if (path.empty() || path.size() > PATH_MAX) return false;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX ||
            name.find('\0') != std::string_view::npos)
            return false;
        if (end == path.size()) return true;
        start = end + 1;
    }
}

std::string hexOf(std::uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = digits[value & 15];
    return text;
}

std::optional<std::uint64_t> numberOf(std::string_view text, int base) {
    if (text.empty() || text.size() > (base == 16 ? 16u : 19u)) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::string journalText(const Journal& journal) {
    std::string text;
    auto field = [&text](std::string_view bytes) {
        text += bytes;
        text += '\0';
    };
    field(journalTitle);
    for (const auto& [file, temporary] : journal.renames) {
        field("rename");
        field(file.path);
        field(temporary);
        field(std::to_string(file.size));
        field(hexOf(file.sum));
    }
    for (const JournalFile& file : journal.removals) {
        field("remove");
        field(file.path);
        field(std::to_string(file.size));
        field(hexOf(file.sum));
    }
    field("end");
    return text;
}

std::optional<Journal> parsedJournal(std::string_view text) {
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return std::nullopt;
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (fields.size() < 2 || fields.front() != journalTitle || fields.back() != "end") return std::nullopt;
    auto fileOf = [](std::string_view path, std::string_view size,
                     std::string_view sum) -> std::optional<JournalFile> {
        const std::optional<std::uint64_t> bytes = numberOf(size, 10);
        const std::optional<std::uint64_t> value = numberOf(sum, 16);
        if (!bytes || !value || !isInsidePath(path)) return std::nullopt;
        return JournalFile{std::string(path), *bytes, *value};
    };
    Journal journal;
    for (std::size_t i = 1; i + 1 < fields.size();) {
        if (fields[i] == "rename" && i + 5 < fields.size()) {
            std::optional<JournalFile> file = fileOf(fields[i + 1], fields[i + 3], fields[i + 4]);
            const std::string_view temporary = fields[i + 2];
            if (!file || temporary.empty() || temporary.size() > NAME_MAX ||
                temporary.find('/') != std::string_view::npos)
                return std::nullopt;
            journal.renames.emplace_back(std::move(*file), std::string(temporary));
            i += 5;
        } else if (fields[i] == "remove" && i + 4 < fields.size()) {
            std::optional<JournalFile> file = fileOf(fields[i + 1], fields[i + 2], fields[i + 3]);
            if (!file) return std::nullopt;
            journal.removals.push_back(std::move(*file));
            i += 4;
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

// A journal or a save's own file, opened to read without following a link or waiting on a pipe:
// only a plain file gives a descriptor, in blocking mode again.
int openPlainFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// At most `limit` bytes of an open file; nullopt when it cannot be read or holds more.
std::optional<std::string> bytesOf(int fd, std::size_t limit) {
    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        if (bytes.size() + static_cast<std::size_t>(got) > limit) return std::nullopt;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// The size and checksum of a plain file (never through a link); nullopt when there is none.
std::optional<std::pair<std::uint64_t, std::uint64_t>> sizeAndSumOf(const fs::path& path) {
    const int fd = openPlainFile(path);
    if (fd == -1) return std::nullopt;
    ContentSum sum;
    std::uint64_t size = 0;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        sum.add(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        size += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return std::pair{size, sum.value()};
}

bool holds(const fs::path& path, const JournalFile& file) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != file.size)
        return false;
    const auto found = sizeAndSumOf(path);
    return found && found->first == file.size && found->second == file.sum;
}

// The journals in a folder, each as a plain file (never a link).
std::vector<fs::path> journalsIn(const fs::path& folder) {
    std::vector<fs::path> journals;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (isJournalName(entry->d_name) && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
                journals.push_back(folder / entry->d_name);
        ::closedir(dir);
    }
    return journals;
}

std::optional<Journal> readJournal(int fd) {
    const std::optional<std::string> bytes = bytesOf(fd, journalLimit);
    if (!bytes) return std::nullopt;
    return parsedJournal(*bytes);
}

// Where a journal entry's file and its temporary file lie: the file its links lead to, and the
// temporary beside it; nullopt when the links cannot be followed or the name is not its save's.
struct Placed {
    fs::path file;
    fs::path staged;
};

std::optional<Placed> placed(const fs::path& folder, const std::string& path, const std::string& temporary) {
    int error = 0;
    fs::path file = replacedFile(folder / path, error);
    if (error != 0 || !isTemporaryOf(temporary, temporaryStart(file))) return std::nullopt;
    fs::path staged = folderOf(file) / temporary;
    return Placed{std::move(file), std::move(staged)};
}

// The temporary files that the journals in this folder and the one above name (a save's files may
// lie in folders below its journal): a killed group save's new files.
std::optional<std::set<fs::path>> journaledTemporaries(const fs::path& folder) {
    std::set<fs::path> named;
    const fs::path absolute = absoluteOf(folder);
    for (const fs::path& journalFolder : {absolute, absolute.parent_path()}) {
        for (const fs::path& path : journalsIn(journalFolder)) {
            const int fd = openPlainFile(path);
            if (fd == -1) continue;
            const std::optional<Journal> journal = readJournal(fd);
            ::close(fd);
            if (!journal) return std::nullopt;
            for (const auto& [file, temporary] : journal->renames)
                if (const std::optional<Placed> at = placed(journalFolder, file.path, temporary))
                    named.insert(absoluteOf(at->staged));
        }
        if (journalFolder == absolute.root_path()) break;
    }
    return named;
}

// Completes one killed group save: every temporary file still there is renamed over its file, then
// the stale files go. A journal is followed only when it holds: every file it names is in its
// folder, and each has its new version waiting, as written, or already in place. What cannot be
// done is said, and the journal stays for the next try.
std::string completeJournal(const fs::path& folder, const fs::path& path, const Journal& journal) {
    std::string problems;
    auto say = [&problems](const fs::path& file, const std::string& reason) {
        problems +=
            (problems.empty() ? "" : "\n") + ("'" + shownPath(file) + "' could not be replaced: " + reason);
    };
    std::vector<Placed> waiting;
    for (const auto& [file, temporary] : journal.renames) {
        const std::optional<Placed> at = placed(folder, file.path, temporary);
        if (!at) {
            say(folder / file.path, "its new version '" + temporary + "' is not a file saved here");
            continue;
        }
        struct stat status {};
        if (::lstat(at->staged.c_str(), &status) == 0) {
            if (holds(at->staged, file))
                waiting.push_back(*at);
            else
                say(at->file,
                    "its new version '" + shownPath(at->staged) + "' is not the one the save wrote");
        } else if (!holds(at->file, file)) {
            say(at->file, "its new version '" + shownPath(at->staged) + "' is missing");
        }
    }
    if (!problems.empty())
        return problems + "\nThe journal '" + shownPath(path) + "' was not followed; it is left as it is.";
    std::set<fs::path> folders;
    for (const Placed& at : waiting) {
        if (::rename(at.staged.c_str(), at.file.c_str()) != 0) {
            say(at.file, reasonOf(errno));
            continue;
        }
        folders.insert(folderOf(at.file));
    }
    for (const fs::path& f : folders)
        syncFolder(f);
    if (!problems.empty()) return problems;
    for (const JournalFile& file : journal.removals) {
        const fs::path stale = folder / file.path;
        struct stat status {};
        if (::lstat(stale.c_str(), &status) != 0) continue; // removed before the save was stopped
        if (holds(stale, file))
            ::unlink(stale.c_str());
        else
            problems += (problems.empty() ? "" : "\n") +
                        ("'" + shownPath(stale) + "' was not removed: it is not the file the save replaced.");
        folders.insert(folderOf(stale));
    }
    for (const fs::path& f : folders)
        syncFolder(f);
    ::unlink(path.c_str());
    flushFolder(path);
    return problems;
}

// The folder that holds every one of these files, in folders below it or itself.
fs::path commonFolder(const std::vector<fs::path>& files) {
    fs::path common;
    bool first = true;
    for (const fs::path& file : files) {
        const fs::path folder = absoluteOf(folderOf(file));
        if (first) {
            common = folder;
            first = false;
            continue;
        }
        fs::path shared;
        for (auto a = common.begin(), b = folder.begin(); a != common.end() && b != folder.end() && *a == *b;
             ++a, ++b)
            shared /= *a;
        common = shared;
    }
    return common;
}

} // namespace

std::size_t replaceTogether(std::vector<StagedFile>& files, const std::vector<fs::path>& stale) {
    if (files.empty() && stale.empty()) return 0;
    for (StagedFile& file : files) {
        file.finish(false);
        if (file.failed()) return 0;
    }
    // One flush per file system puts every file on the disk at once, where a flush per file would
    // wait for each in turn.
    std::set<dev_t> flushed;
    for (StagedFile& file : files) {
        const int fd = ::open(folderOf(file.file_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat status {};
        int error = fd == -1 || ::fstat(fd, &status) != 0 ? errno : 0;
        if (error == 0 && flushed.insert(status.st_dev).second && ::syncfs(fd) != 0) error = errno;
        if (fd != -1) ::close(fd);
        if (error != 0) {
            file.fail(error);
            return 0;
        }
    }
    atSeam();

    // From the journal on, the save is made: a kill before its end leaves the journal, and the next
    // start completes the renames and removals (recoverGroupSaves). The journal stays locked while
    // this save runs, so that no other program takes it for a killed one.
    std::vector<fs::path> every;
    for (const StagedFile& file : files)
        every.push_back(file.target_);
    every.insert(every.end(), stale.begin(), stale.end());
    const fs::path folder = commonFolder(every);
    auto relative = [&folder](const fs::path& file) { return absoluteOf(file).lexically_relative(folder).string(); };
    Journal journal;
    for (const StagedFile& file : files)
        journal.renames.emplace_back(JournalFile{relative(file.target_), file.written_, file.sum_.value()},
                                     file.temporary_.filename().string());
    for (const fs::path& path : stale)
        if (const auto found = sizeAndSumOf(path))
            journal.removals.push_back(JournalFile{relative(path), found->first, found->second});
    StagedFile record(folder / (std::string(journalStart) + randomPart() + std::string(journalEnd)));
    record.write(journalText(journal));
    record.replace();
    if (record.failed() && !files.empty()) {
        files.front().fail("the journal '" + shownPath(record.target_) +
                           "' could not be written: " + record.failure());
        return 0;
    }
    atSeam();

    std::size_t renamed = 0;
    while (renamed < files.size() && files[renamed].rename()) {
        ++renamed;
        atSeam();
    }
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < renamed; ++i)
        if (folders.insert(folderOf(files[i].file_)).second) flushFolder(files[i].file_);
    if (renamed == files.size()) {
        for (const fs::path& path : stale) {
            std::error_code ignored;
            fs::remove(path, ignored);
            atSeam();
        }
        if (!stale.empty()) flushFolder(stale.front());
    }
    // A rename that failed while the program runs is said to the user, with what was replaced; the
    // rest is not retried at the next start.
    if (!record.failed()) {
        ::unlink(record.target_.c_str());
        flushFolder(record.target_);
    }
    return renamed;
}

std::string recoverGroupSaves(const fs::path& folder) {
    std::string problems;
    // What a save stopped while writing its journal left; its files were never renamed.
    const std::string journalTemporaryStart = "." + std::string(journalStart);
    if (DIR* dir = ::opendir(folder.c_str())) {
        std::vector<fs::path> leftovers;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name.starts_with(journalTemporaryStart) && isSomeTemporary(name))
                leftovers.push_back(folder / name);
        }
        ::closedir(dir);
        for (const fs::path& leftover : leftovers)
            if (!heldHere(leftover.filename().native())) removeIfAbandoned(leftover);
    }
    for (const fs::path& path : journalsIn(folder)) {
        const int fd = openPlainFile(path);
        if (fd == -1) continue;
        // A journal that another program holds belongs to a save still running.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) {
            std::string found;
            if (const std::optional<Journal> journal = readJournal(fd))
                found = completeJournal(absoluteOf(folder), path, *journal);
            else
                found =
                    "'" + shownPath(path) + "' cannot be read as the journal of a save; it is left as it is.";
            if (!found.empty()) problems += (problems.empty() ? "" : "\n") + found;
        }
        ::close(fd);
    }
    // The temporary files of saves killed before their journal, of any file of the folder.
    removeLeftovers(folder);
    return problems;
}

void injectGroupSaveSeam(std::function<void()> seam) {
    groupSaveSeam = std::move(seam);
}

std::string replaceFile(const fs::path& target, std::string_view bytes, bool createFolders) {
    StagedFile file(target, createFolders);
    file.write(bytes);
    file.replace();
    return file.failure();
}

namespace {

// Why the source of a copy cannot be read; empty when it is open.
std::string unreadable(const fs::path& source, const ReadableFile& in) {
    if (in.state() == ReadableFile::State::NotRegular) return "'" + shownPath(source) + "' " + in.reason();
    if (!in.isOpen()) return "'" + shownPath(source) + "' cannot be read: " + in.openFailure();
    if (in.failed()) return "'" + shownPath(source) + "' cannot be read: " + in.readFailure();
    return {};
}

std::string copyInto(StagedFile& file, ReadableFile& in, const fs::path& source) {
    if (std::string reason = unreadable(source, in); !reason.empty()) return reason;
    std::array<char, 65536> buffer;
    while (!file.failed()) {
        const std::size_t got = in.read(buffer.data(), buffer.size());
        if (in.failed()) return unreadable(source, in);
        if (got == 0) break;
        file.write(std::string_view(buffer.data(), got));
    }
    return {};
}

} // namespace

std::string writeCopy(StagedFile& file, const fs::path& source) {
    ReadableFile in(source);
    return copyInto(file, in, source);
}

std::string replaceFileWithCopy(const fs::path& target, const fs::path& source) {
    // A source that cannot be opened leaves the target's folder untouched.
    ReadableFile in(source);
    if (std::string reason = unreadable(source, in); !reason.empty()) return reason;
    StagedFile file(target);
    if (std::string reason = copyInto(file, in, source); !reason.empty()) return reason;
    file.replace();
    return file.failure();
}

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    injected = std::move(failure);
}
