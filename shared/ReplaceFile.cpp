#include "ReplaceFile.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <random>
#include <set>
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

bool isTemporaryOf(const std::string& name, const std::string& start) {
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

// Temporary files that interrupted saves of this file left behind; only plain files, never a link.
void removeLeftovers(const fs::path& file) {
    const std::string start = temporaryStart(file);
    std::vector<fs::path> leftovers;
    std::error_code error;
    for (fs::directory_iterator it(folderOf(file), error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (isTemporaryOf(it->path().filename().string(), start) && it->is_regular_file(kindError) &&
            !it->is_symlink(kindError))
            leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers)
        fs::remove(leftover, error);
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
void flushFolder(const fs::path& file) {
    const int fd = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

StagedFile::StagedFile(const fs::path& target, bool createFolders) : file_(target) {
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
        fd_ =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd_ != -1) {
            temporary_ = std::move(name);
        } else if (errno != EEXIST || tries == 100) {
            fail(errno);
            return;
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
    : file_(std::move(other.file_)), temporary_(std::move(other.temporary_)),
      failure_(std::move(other.failure_)), written_(other.written_), fd_(std::exchange(other.fd_, -1)),
      opened_(other.opened_), replaced_(std::exchange(other.replaced_, true)) {}

StagedFile::~StagedFile() {
    if (fd_ != -1) ::close(fd_);
    if (!replaced_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void StagedFile::fail(int error) {
    fail(reasonOf(error));
}

void StagedFile::fail(std::string reason) {
    if (failed()) return;
    failure_ = std::move(reason);
    if (fd_ != -1) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void StagedFile::write(std::string_view bytes) {
    while (fd_ != -1 && !bytes.empty()) {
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
    if (fd_ == -1) return;
    if (flush && ::fsync(fd_) != 0) {
        fail(errno);
        return;
    }
    // Starts writing the bytes out now, so that putting several files on the disk waits less.
    if (!flush) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) fail(errno);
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

std::size_t replaceTogether(std::vector<StagedFile>& files) {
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
    std::size_t renamed = 0;
    while (renamed < files.size() && files[renamed].rename())
        ++renamed;
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < renamed; ++i)
        if (folders.insert(folderOf(files[i].file_)).second) flushFolder(files[i].file_);
    return renamed;
}

std::string replaceFile(const fs::path& target, std::string_view bytes, bool createFolders) {
    StagedFile file(target, createFolders);
    file.write(bytes);
    file.replace();
    return file.failure();
}

std::string replaceFileWithCopy(const fs::path& target, const fs::path& source) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in == -1) return "'" + source.string() + "' cannot be read: " + reasonOf(errno);
    StagedFile file(target);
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
    file.replace();
    return file.failure();
}

void injectWriteFailure(std::optional<InjectedWriteFailure> failure) {
    injected = std::move(failure);
}
