#include "ReplaceFile.h"

#include <algorithm>
#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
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

std::set<fs::path> journaledTemporaries(const fs::path& folder);

// Removes a temporary file that no save holds any more: a live save keeps a lock on its file from
// the moment it made it until it is gone, and a killed group save's files wait for recovery.
void removeIfAbandoned(const fs::path& leftover) {
    int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) fd = ::open(leftover.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, leftover)) ::unlink(leftover.c_str());
    ::close(fd);
}

// Temporary files that interrupted saves of this file left behind; only plain files, never a link.
// Every save looks, so the folder is read by name without making a path of each entry.
void removeLeftovers(const fs::path& file) {
    const std::string start = temporaryStart(file);
    const fs::path folder = folderOf(file);
    std::vector<fs::path> leftovers;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (!isTemporaryOf(name, start)) continue;
            const fs::path path = folder / name;
            struct stat status {};
            if (entry->d_type == DT_REG || (entry->d_type == DT_UNKNOWN &&
                                            ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)))
                leftovers.push_back(path);
        }
        ::closedir(dir);
    }
    if (leftovers.empty()) return;
    const std::set<fs::path> journaled = journaledTemporaries(folder);
    for (const fs::path& leftover : leftovers)
        if (!journaled.contains(leftover.filename())) removeIfAbandoned(leftover);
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
    removeLeftovers(file_);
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
    : target_(std::move(other.target_)), file_(std::move(other.file_)), temporary_(std::move(other.temporary_)),
      failure_(std::move(other.failure_)), written_(other.written_), fd_(std::exchange(other.fd_, -1)),
      opened_(other.opened_), finished_(other.finished_), replaced_(std::exchange(other.replaced_, true)) {}

StagedFile::~StagedFile() {
    // Removed while still locked, so that no clean-up can take it for a leftover in between.
    if (!replaced_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (fd_ != -1) ::close(fd_);
}

void StagedFile::fail(int error) {
    fail(reasonOf(error));
}

void StagedFile::fail(std::string reason) {
    if (failed()) return;
    failure_ = std::move(reason);
    if (!temporary_.empty() && !replaced_) ::unlink(temporary_.c_str());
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
    return true;
}

void StagedFile::replace() {
    if (rename()) flushFolder(file_);
}

namespace {

// A group save's journal: ".groupsave.XXXXXX.journal" in the folder of its first file. Its fields
// end in a zero byte, so that any file name fits: the title; per file "rename", the file replaced
// and the name of its temporary file beside it; per stale file "remove" and its name in the
// journal's folder; last "end".
constexpr std::string_view journalStart = ".groupsave.";
constexpr std::string_view journalEnd = ".journal";
constexpr std::string_view journalTitle = "group save 1";

std::function<void()> groupSaveSeam;

void atSeam() {
    if (groupSaveSeam) groupSaveSeam();
}

struct Journal {
    std::vector<std::pair<fs::path, std::string>> renames; // the file replaced, its temporary's name
    std::vector<std::string> removals;
};

bool isJournalName(const std::string& name) {
    return name.size() == journalStart.size() + randomLength + journalEnd.size() &&
           name.starts_with(journalStart) && name.ends_with(journalEnd) &&
           name.find_first_not_of(randomLetters, journalStart.size()) == journalStart.size() + randomLength;
}

fs::path absoluteOf(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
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
        field(file.native());
        field(temporary);
    }
    for (const std::string& name : journal.removals) {
        field("remove");
        field(name);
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
    Journal journal;
    for (std::size_t i = 1; i + 1 < fields.size();) {
        if (fields[i] == "rename" && i + 3 < fields.size()) {
            journal.renames.emplace_back(fs::path(std::string(fields[i + 1])), std::string(fields[i + 2]));
            i += 3;
        } else if (fields[i] == "remove" && i + 2 < fields.size()) {
            journal.removals.emplace_back(fields[i + 1]);
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

std::optional<std::string> bytesOf(int fd) {
    std::string bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

// The journals in a folder, each as a plain file (never a link).
std::vector<fs::path> journalsIn(const fs::path& folder) {
    std::vector<fs::path> journals;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (isJournalName(it->path().filename().string()) && it->is_regular_file(kindError) &&
            !it->is_symlink(kindError))
            journals.push_back(it->path());
    }
    return journals;
}

std::optional<Journal> readJournal(int fd) {
    const std::optional<std::string> bytes = bytesOf(fd);
    if (!bytes) return std::nullopt;
    return parsedJournal(*bytes);
}

// The temporary files that the journals in this folder name: a killed group save's new files.
std::set<fs::path> journaledTemporaries(const fs::path& folder) {
    std::set<fs::path> named;
    for (const fs::path& path : journalsIn(folder)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd == -1) continue;
        if (const std::optional<Journal> journal = readJournal(fd))
            for (const auto& [file, temporary] : journal->renames)
                named.insert(fs::path(temporary));
        ::close(fd);
    }
    return named;
}

// Completes one killed group save: every temporary file still there is renamed over its file, then
// the stale files go. What cannot be done is said, and the journal stays for the next try.
std::string completeJournal(const fs::path& folder, const fs::path& path, const Journal& journal) {
    std::string problems;
    auto say = [&problems](const fs::path& file, const std::string& reason) {
        problems += (problems.empty() ? "" : "\n") + ("'" + file.string() + "' could not be replaced: " + reason);
    };
    // A journal naming anything but a save's own temporary files beside their files is not followed.
    for (const auto& [file, temporary] : journal.renames) {
        const fs::path staged = folderOf(file) / temporary;
        struct stat status {};
        if (!isTemporaryOf(temporary, temporaryStart(file)) ||
            (::lstat(staged.c_str(), &status) == 0 && !S_ISREG(status.st_mode)))
            say(file, "its new version '" + staged.string() + "' is not a file saved here");
    }
    if (!problems.empty()) return problems;
    std::set<fs::path> folders;
    for (const auto& [file, temporary] : journal.renames) {
        const fs::path staged = folderOf(file) / temporary;
        struct stat status {};
        if (::lstat(staged.c_str(), &status) != 0) continue; // renamed before the save was stopped
        if (::rename(staged.c_str(), file.c_str()) != 0) {
            say(file, reasonOf(errno));
            continue;
        }
        folders.insert(folderOf(file));
    }
    for (const fs::path& f : folders)
        syncFolder(f);
    if (!problems.empty()) return problems;
    for (const std::string& name : journal.removals) {
        std::error_code error;
        if (name.find('/') == std::string::npos && name != "." && name != "..") fs::remove(folder / name, error);
    }
    ::unlink(path.c_str());
    flushFolder(path);
    return problems;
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
    const fs::path folder =
        absoluteOf(folderOf(files.empty() ? (stale.empty() ? fs::path() : stale.front()) : files.front().target_));
    Journal journal;
    for (const StagedFile& file : files)
        journal.renames.emplace_back(absoluteOf(file.file_), file.temporary_.filename().string());
    for (const fs::path& path : stale)
        if (absoluteOf(folderOf(path)) == folder) journal.removals.push_back(path.filename().string());
    StagedFile record(folder / (std::string(journalStart) + randomPart() + std::string(journalEnd)));
    record.write(journalText(journal));
    record.replace();
    if (record.failed() && !files.empty()) {
        files.front().fail("the journal '" + record.target_.string() + "' could not be written: " +
                           record.failure());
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
    std::error_code error;
    const std::string journalTemporaryStart = "." + std::string(journalStart);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        if (name.starts_with(journalTemporaryStart) && name.ends_with(temporaryEnd) &&
            it->is_regular_file(kindError) && !it->is_symlink(kindError))
            removeIfAbandoned(it->path());
    }
    for (const fs::path& path : journalsIn(folder)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd == -1) continue;
        // A journal that another program holds belongs to a save still running.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path)) {
            std::string found;
            if (const std::optional<Journal> journal = readJournal(fd))
                found = completeJournal(absoluteOf(folder), path, *journal);
            else
                found = "'" + path.string() + "' cannot be read as the journal of a save.";
            if (!found.empty()) problems += (problems.empty() ? "" : "\n") + found;
        }
        ::close(fd);
    }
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

std::string writeCopy(StagedFile& file, const fs::path& source) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in == -1) return "'" + source.string() + "' cannot be read: " + reasonOf(errno);
    std::array<char, 65536> buffer;
    while (!file.failed()) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const std::string reason = "'" + source.string() + "' cannot be read: " + reasonOf(errno);
            ::close(in);
            return reason;
        }
        if (got == 0) break;
        file.write(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
    }
    ::close(in);
    return {};
}

std::string replaceFileWithCopy(const fs::path& target, const fs::path& source) {
    // A source that cannot be opened leaves the target's folder untouched.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in == -1) return "'" + source.string() + "' cannot be read: " + reasonOf(errno);
    ::close(in);
    StagedFile file(target);
    const std::string reason = writeCopy(file, source);
    if (!reason.empty()) return reason;
    file.replace();
    return file.failure();
}

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    injected = std::move(failure);
}
