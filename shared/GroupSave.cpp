#include "GroupSave.h"

#include "ReadableFile.h"
#include "ShownPath.h"

#include <algorithm>
#include <array>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

using staged_file::fileOfTemporary;
using staged_file::folderOf;
using staged_file::heldHere;
using staged_file::isTemporaryOf;
using staged_file::reasonOf;

namespace {

// A group save's journal: ".groupsave.XXXXXX.journal" in the folder that holds every file of the
// save. Its fields end in a zero byte, so that any file name fits: the title; per file "rename",
// its name (with the folder it lies in inside the journal's, if any: "Pages/p1.html"), the name of
// its temporary file beside it, the temporary's size and checksum; per stale file "remove", its
// name, size and checksum; last "end". Nothing in it is absolute, so that a folder moved or copied
// completes its own save and never touches another.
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

fs::path absoluteOf(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

struct JournalFile {
    std::string path; // "name", or "folder/name" for a folder directly in the journal's
    std::uint64_t size = 0;
    std::uint64_t sum = 0;
};

struct Journal {
    std::vector<std::pair<JournalFile, std::string>> renames; // the file, its temporary's name
    std::vector<JournalFile> removals;
};

bool isJournalName(std::string_view name) {
    return name.size() > journalStart.size() + journalEnd.size() && name.starts_with(journalStart) &&
           name.ends_with(journalEnd) &&
           staged_file::isRandomPart(
               name.substr(journalStart.size(), name.size() - journalStart.size() - journalEnd.size()));
}

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
           name.find('\0') == std::string_view::npos && name.find('/') == std::string_view::npos;
}

// A journal's name of a file: a plain name, or a folder's and a file's joined by one "/".
bool isJournalPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return isPlainName(path);
    return isPlainName(path.substr(0, slash)) && isPlainName(path.substr(slash + 1));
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
        const int digit = c >= '0' && c <= '9'                 ? c - '0'
                          : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                               : -1;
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
        if (!bytes || !value || !isJournalPath(path)) return std::nullopt;
        return JournalFile{std::string(path), *bytes, *value};
    };
    Journal journal;
    for (std::size_t i = 1; i + 1 < fields.size();) {
        if (fields[i] == "rename" && i + 5 < fields.size()) {
            std::optional<JournalFile> file = fileOf(fields[i + 1], fields[i + 3], fields[i + 4]);
            const std::string_view temporary = fields[i + 2];
            if (!file || !isPlainName(temporary)) return std::nullopt;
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

// An open folder, closed when it goes.
class Folder {
  public:
    Folder() = default;
    explicit Folder(int fd) : fd_(fd) {}
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder& operator=(Folder&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Folder() {
        if (fd_ != -1) ::close(fd_);
    }
    int fd() const { return fd_; }
    bool isOpen() const { return fd_ != -1; }

  private:
    int fd_ = -1;
};

Folder openFolder(const fs::path& folder) {
    return Folder(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The names in an open folder.
std::vector<std::string> namesIn(int folder) {
    std::vector<std::string> names;
    const int fd = ::dup(folder);
    if (fd == -1) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// What is at a name in an open folder, the name itself (never where a link leads): its stat, or
// nothing.
std::optional<struct stat> statAt(int folder, const std::string& name) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return status;
}

// The size and checksum of the plain file of that name in an open folder; nullopt when there is
// none (a link, a FIFO, nothing) or it cannot be read.
std::optional<std::pair<std::uint64_t, std::uint64_t>> sizeAndSumAt(int folder, const std::string& name) {
    ReadableFile in(folder, name);
    if (!in.isOpen()) return std::nullopt;
    ContentSum sum;
    std::uint64_t size = 0;
    std::array<char, 65536> buffer;
    for (;;) {
        const std::size_t got = in.read(buffer.data(), buffer.size());
        if (in.failed()) return std::nullopt;
        if (got == 0) break;
        sum.add(std::string_view(buffer.data(), got));
        size += got;
    }
    return std::pair{size, sum.value()};
}

bool holdsAt(int folder, const std::string& name, const JournalFile& file) {
    const std::optional<struct stat> status = statAt(folder, name);
    if (!status || !S_ISREG(status->st_mode) || static_cast<std::uint64_t>(status->st_size) != file.size)
        return false;
    const auto found = sizeAndSumAt(folder, name);
    return found && found->first == file.size && found->second == file.sum;
}

// Whether the open file is the one at that name of the folder.
bool stillAt(int fd, int folder, const std::string& name) {
    struct stat open {};
    const std::optional<struct stat> named = statAt(folder, name);
    return ::fstat(fd, &open) == 0 && named && open.st_dev == named->st_dev && open.st_ino == named->st_ino;
}

// Removes a temporary file that no save holds any more: a live save keeps a lock on its file from
// the moment it made it until it is gone.
void removeIfAbandoned(int folder, const std::string& name) {
    ReadableFile leftover(folder, name);
    if (!leftover.isOpen()) return;
    if (::flock(leftover.descriptor(), LOCK_EX | LOCK_NB) == 0 &&
        stillAt(leftover.descriptor(), folder, name))
        ::unlinkat(folder, name.c_str(), 0);
}

std::optional<Journal> readJournal(ReadableFile& in) {
    std::string bytes;
    if (in.readAll(bytes, journalLimit) != ReadableFile::Whole::Read) return std::nullopt;
    return parsedJournal(bytes);
}

// The temporary files that the journals in this folder and in the one above name (a save's files
// may lie in a folder directly in its journal's), by name in this folder; nullopt when a journal
// there cannot be read, so that nothing it may need is taken for a leftover.
std::optional<std::set<std::string, std::less<>>> journaledTemporaries(const fs::path& folder) {
    std::set<std::string, std::less<>> named;
    const fs::path absolute = absoluteOf(folder);
    const std::string own = absolute.filename().string();
    for (const bool above : {false, true}) {
        if (above && (own.empty() || absolute == absolute.root_path())) break;
        const Folder at = openFolder(above ? absolute.parent_path() : absolute);
        if (!at.isOpen()) continue;
        for (const std::string& name : namesIn(at.fd())) {
            if (!isJournalName(name)) continue;
            ReadableFile in(at.fd(), name);
            if (in.state() == ReadableFile::State::NotRegular || in.state() == ReadableFile::State::Missing)
                continue;
            const std::optional<Journal> journal = in.isOpen() ? readJournal(in) : std::nullopt;
            if (!journal) return std::nullopt;
            for (const auto& [file, temporary] : journal->renames) {
                const std::size_t slash = file.path.find('/');
                if (!above && slash == std::string::npos) named.insert(temporary);
                if (above && slash != std::string::npos && file.path.compare(0, slash, own) == 0 &&
                    slash == own.size())
                    named.insert(temporary);
            }
        }
    }
    return named;
}

// ---- Recovery ---------------------------------------------------------------------------------

// A name from a journal as a message shows it.
ShownPath shownName(const std::string& name) {
    return shownPath(fs::path(name));
}

// One journal found in the folder, with its lock held while it lives.
struct FoundJournal {
    std::string name;
    ReadableFile file;
    std::optional<Journal> journal;
};

// Every file a journal names, its temporary files included, as "name" or "folder/name".
std::vector<std::string> namesOf(const Journal& journal) {
    std::vector<std::string> names;
    for (const auto& [file, temporary] : journal.renames) {
        names.push_back(file.path);
        const std::size_t slash = file.path.find('/');
        names.push_back(slash == std::string::npos ? temporary : file.path.substr(0, slash + 1) + temporary);
    }
    for (const JournalFile& file : journal.removals)
        names.push_back(file.path);
    return names;
}

// What following a journal does, found out before anything is done.
class JournalCheck {
  public:
    explicit JournalCheck(const Folder& folder) : folder_(folder) {}

    // Where a journal's name lies: the open folder and the file's own name; empty for a sub-folder
    // that is not a folder of its own (a link, a file, nothing).
    struct Place {
        int folder = -1;
        std::string name;
        ShownPath shown; // for the message
    };
    std::optional<Place> place(const std::string& path) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos) return Place{folder_.fd(), path, shownName(path)};
        const std::string sub = path.substr(0, slash);
        auto found = subFolders_.find(sub);
        if (found == subFolders_.end())
            found = subFolders_
                        .emplace(sub, Folder(::openat(folder_.fd(), sub.c_str(),
                                                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)))
                        .first;
        if (!found->second.isOpen()) {
            refuse("'" + shownName(sub) + "' is not a folder of its own");
            return std::nullopt;
        }
        return Place{found->second.fd(), path.substr(slash + 1), shownName(path)};
    }

    // The reason a name's file is not one a save replaces, or empty.
    static std::string notPlain(const std::optional<struct stat>& status) {
        if (!status || S_ISREG(status->st_mode)) return {};
        if (S_ISLNK(status->st_mode)) return "is a symbolic link";
        if (S_ISDIR(status->st_mode)) return "is a folder";
        return "is not a plain file";
    }

    void check(const Journal& journal) {
        // A save names each of its files once.
        std::vector<std::string> names = namesOf(journal);
        std::sort(names.begin(), names.end());
        if (const auto twice = std::adjacent_find(names.begin(), names.end()); twice != names.end())
            refuse("it names '" + shownName(*twice) + "' twice");
        for (const auto& [file, temporary] : journal.renames) {
            const std::optional<Place> at = place(file.path);
            if (!at) continue;
            if (const std::string why = notPlain(statAt(at->folder, at->name)); !why.empty()) {
                refuse("'" + at->shown + "' " + why);
                continue;
            }
            if (!isTemporaryOf(temporary, at->name)) {
                refuse("the new version of '" + at->shown + "', '" + shownName(temporary) +
                       "', is not a file saved here");
                continue;
            }
            const std::optional<struct stat> staged = statAt(at->folder, temporary);
            if (!staged) {
                if (!holdsAt(at->folder, at->name, file))
                    refuse("the new version of '" + at->shown + "', '" + shownName(temporary) +
                           "', is missing");
                continue;
            }
            if (file.size == 0) {
                refuse("the new version of '" + at->shown + "' is empty, and no save writes an empty file");
                continue;
            }
            if (!holdsAt(at->folder, temporary, file)) {
                refuse("the new version of '" + at->shown + "', '" + shownName(temporary) +
                       "', is not the one the save wrote");
                continue;
            }
            renames_.push_back({*at, temporary});
        }
        for (const JournalFile& file : journal.removals) {
            const std::optional<Place> at = place(file.path);
            if (!at) continue;
            const std::optional<struct stat> status = statAt(at->folder, at->name);
            if (!status) continue; // removed before the save was stopped
            if (!holdsAt(at->folder, at->name, file)) {
                refuse("'" + at->shown + "' is not the file the save removes");
                continue;
            }
            removals_.push_back(*at);
        }
    }

    bool refused() const { return !reasons_.empty(); }
    std::string why() const {
        std::string text = reasons_.front();
        if (reasons_.size() > 1) text += " (and " + std::to_string(reasons_.size() - 1) + " more)";
        return text;
    }

    // Renames and removes; what failed, or empty.
    std::string follow() {
        std::string failed;
        std::set<int> touched;
        for (const auto& [at, temporary] : renames_) {
            if (::renameat(at.folder, temporary.c_str(), at.folder, at.name.c_str()) != 0 && failed.empty())
                failed = "'" + at.shown + "' could not be replaced: " + reasonOf(errno);
            touched.insert(at.folder);
        }
        if (failed.empty())
            for (const Place& at : removals_) {
                if (::unlinkat(at.folder, at.name.c_str(), 0) != 0 && errno != ENOENT && failed.empty())
                    failed = "'" + at.shown + "' could not be removed: " + reasonOf(errno);
                touched.insert(at.folder);
            }
        for (const int fd : touched)
            staged_file::syncFolder(fd);
        return failed;
    }

    std::size_t renamed() const { return renames_.size(); }
    std::size_t removed() const { return removals_.size(); }

  private:
    void refuse(std::string reason) { reasons_.push_back(std::move(reason)); }

    const Folder& folder_;
    std::map<std::string, Folder> subFolders_;
    std::vector<std::pair<Place, std::string>> renames_;
    std::vector<Place> removals_;
    std::vector<std::string> reasons_;
};

void addLine(std::string& text, const std::string& line) {
    text += (text.empty() ? "" : "\n") + line;
}

std::string countOf(std::size_t n, const char* one) {
    return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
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

// A file's name in a journal of that folder: "name" for a file in it, "folder/name" for one in a
// folder of its own directly in it (not a link); empty for any other, which no journal names.
std::string journalPathOf(const fs::path& journalFolder, const fs::path& file) {
    const fs::path relative = absoluteOf(file).lexically_relative(journalFolder);
    std::vector<std::string> parts;
    for (const fs::path& part : relative)
        parts.push_back(part.string());
    if (parts.size() == 1 && isPlainName(parts[0])) return parts[0];
    if (parts.size() != 2 || !isPlainName(parts[0]) || !isPlainName(parts[1])) return {};
    struct stat status {};
    if (::lstat((journalFolder / parts[0]).c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return {};
    return parts[0] + "/" + parts[1];
}

} // namespace

std::string GroupSaveRecovery::text() const {
    std::string all = done;
    if (!problems.empty()) addLine(all, problems);
    return all;
}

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
    Journal journal;
    for (const StagedFile& file : files)
        if (std::string path = journalPathOf(folder, file.file_); !path.empty())
            journal.renames.emplace_back(JournalFile{std::move(path), file.written_, file.sum_.value()},
                                         file.temporary_.filename().string());
    // Stale files are named only beside a file to replace: a journal of removals alone is undone.
    if (!journal.renames.empty()) {
        const Folder at = openFolder(folder);
        for (const fs::path& path : stale) {
            std::string name = journalPathOf(folder, path);
            if (name.empty() || !at.isOpen()) continue;
            const std::size_t slash = name.find('/');
            const Folder sub = slash == std::string::npos
                                   ? Folder()
                                   : Folder(::openat(at.fd(), name.substr(0, slash).c_str(),
                                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            const int in = slash == std::string::npos ? at.fd() : sub.fd();
            if (const auto found =
                    sizeAndSumAt(in, slash == std::string::npos ? name : name.substr(slash + 1)))
                journal.removals.push_back(JournalFile{std::move(name), found->first, found->second});
        }
    }
    std::optional<StagedFile> record;
    if (!journal.renames.empty()) {
        record.emplace(folder /
                       (std::string(journalStart) + staged_file::randomPart() + std::string(journalEnd)));
        record->write(journalText(journal));
        record->replace();
        if (record->failed() && !files.empty()) {
            files.front().fail("the journal '" + shownPath(record->target_) +
                               "' could not be written: " + record->failure());
            return 0;
        }
    }
    atSeam();

    std::size_t renamed = 0;
    while (renamed < files.size() && files[renamed].rename()) {
        ++renamed;
        atSeam();
    }
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < renamed; ++i)
        if (folders.insert(folderOf(files[i].file_)).second)
            staged_file::syncFolder(folderOf(files[i].file_));
    if (renamed == files.size()) {
        for (const fs::path& path : stale) {
            std::error_code ignored;
            fs::remove(path, ignored);
            atSeam();
        }
        if (!stale.empty()) staged_file::syncFolder(folderOf(stale.front()));
    }
    // A rename that failed while the program runs is said to the user, with what was replaced; the
    // rest is not retried at the next start.
    if (record && !record->failed()) {
        ::unlink(record->target_.c_str());
        staged_file::syncFolder(folderOf(record->target_));
    }
    return renamed;
}

GroupSaveRecovery recoverGroupSaves(const fs::path& folder,
                                    const std::function<bool(std::string_view)>& ours) {
    GroupSaveRecovery said;
    const Folder at = openFolder(folder);
    if (!at.isOpen()) return said;
    const ShownPath shownFolder = shownPath(folder);
    auto shown = [&folder](const std::string& name) { return shownPath(folder / name); };

    std::vector<FoundJournal> found;
    for (const std::string& name : namesIn(at.fd())) {
        // What a save stopped while writing its journal left; its files were never renamed.
        if (const std::string_view of = fileOfTemporary(name); isJournalName(of)) {
            if (!heldHere(name)) removeIfAbandoned(at.fd(), name);
            continue;
        }
        if (!isJournalName(name)) continue;
        ReadableFile file(at.fd(), name);
        // A link or a FIFO of that name is no journal of a save here.
        if (file.state() == ReadableFile::State::NotRegular || file.state() == ReadableFile::State::Missing)
            continue;
        // A journal that another program holds belongs to a save still running.
        if (!file.isOpen() || ::flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0 ||
            !stillAt(file.descriptor(), at.fd(), name))
            continue;
        std::optional<Journal> journal = readJournal(file);
        if (!journal) {
            addLine(said.problems,
                    "'" + shown(name) + "' cannot be read as the journal of a save; it is left as it is.");
            continue;
        }
        found.push_back({name, std::move(file), std::move(journal)});
    }
    std::sort(found.begin(), found.end(),
              [](const FoundJournal& a, const FoundJournal& b) { return a.name < b.name; });

    // Two journals that name one file cannot both be right: neither is followed.
    std::map<std::string, std::size_t> namer;
    std::set<std::size_t> clashing;
    std::string clash;
    for (std::size_t j = 0; j < found.size(); ++j)
        for (const std::string& name : namesOf(*found[j].journal)) {
            const auto [it, fresh] = namer.emplace(name, j);
            if (fresh || it->second == j) continue;
            clashing.insert({it->second, j});
            if (clash.empty()) clash = name;
        }
    if (!clashing.empty()) {
        std::string names;
        for (const std::size_t j : clashing)
            names += (names.empty() ? "'" : ", '") + shown(found[j].name) + "'";
        addLine(said.problems, "The journals " + names + " name the same file '" + shownName(clash) +
                                   "'; none of them was followed, and they are left as they are.");
    }

    for (std::size_t j = 0; j < found.size(); ++j) {
        if (clashing.contains(j)) continue;
        const FoundJournal& f = found[j];
        const fs::path path = folder / f.name;
        if (f.journal->renames.empty()) {
            // No save journals removals alone: whatever wrote it, the files stay.
            ::unlinkat(at.fd(), f.name.c_str(), 0);
            staged_file::syncFolder(at.fd());
            addLine(said.done, "The journal '" + shownPath(path) + "' named " +
                                   countOf(f.journal->removals.size(), "file") +
                                   " to remove and none to replace; it was undone, and the files are kept.");
            continue;
        }
        JournalCheck check(at);
        check.check(*f.journal);
        if (check.refused()) {
            addLine(said.problems, "The journal '" + shownPath(path) +
                                       "' was not followed, and nothing was changed: " + check.why() +
                                       ". It is left as it is.");
            continue;
        }
        if (const std::string failed = check.follow(); !failed.empty()) {
            addLine(said.problems, "The save stopped in '" + shownFolder +
                                       "' could not be completed: " + failed + ". Its journal '" +
                                       shownPath(path) + "' is left for the next start.");
            continue;
        }
        ::unlinkat(at.fd(), f.name.c_str(), 0);
        staged_file::syncFolder(at.fd());
        if (check.renamed() + check.removed() == 0)
            addLine(said.done,
                    "The save stopped in '" + shownFolder + "' was completed: its files were in place.");
        else
            addLine(said.done, "The save stopped in '" + shownFolder +
                                   "' was completed: " + countOf(check.renamed(), "file") + " replaced" +
                                   (check.removed() ? ", " + std::to_string(check.removed()) + " removed"
                                                    : std::string()) +
                                   ".");
    }
    if (ours) removeLeftoverTemporaries(folder, ours);
    return said;
}

void removeLeftoverTemporaries(const fs::path& folder, const std::function<bool(std::string_view)>& ours) {
    const Folder at = openFolder(folder);
    if (!at.isOpen()) return;
    std::vector<std::string> leftovers;
    for (std::string& name : namesIn(at.fd())) {
        const std::string_view file = fileOfTemporary(name);
        if (!file.empty() && ours(file) && !heldHere(name)) leftovers.push_back(std::move(name));
    }
    if (leftovers.empty()) return;
    const auto journaled = journaledTemporaries(folder);
    if (!journaled) return;
    for (const std::string& name : leftovers)
        if (!journaled->contains(name)) removeIfAbandoned(at.fd(), name);
}

void injectGroupSaveSeam(std::function<void()> seam) {
    groupSaveSeam = std::move(seam);
}
