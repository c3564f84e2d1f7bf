#include "ReadableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

} // namespace

ReadableFile::ReadableFile(const std::filesystem::path& file) {
    open(AT_FDCWD, file.c_str(), true);
}

ReadableFile::ReadableFile(int folder, const std::string& name) {
    open(folder, name.c_str(), false);
}

void ReadableFile::open(int folder, const char* name, bool followLinks) {
    // A file that is known not to be regular is not opened: opening some devices does something.
    struct stat before {};
    if (::fstatat(folder, name, &before, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(before.st_mode)) {
        state_ = State::NotRegular;
        fileType_ = before.st_mode & S_IFMT;
        return;
    }
    do {
        fd_ = ::openat(folder, name,
                       O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    } while (fd_ == -1 && errno == EINTR);
    if (fd_ == -1) {
        openError_ = errno;
        if (!followLinks && openError_ == ELOOP) {
            state_ = State::NotRegular;
            fileType_ = S_IFLNK;
            return;
        }
        state_ = openError_ == ENOENT ? State::Missing : State::Failed;
        return;
    }
    // The descriptor decides: the name may have been given to something else since the stat.
    struct stat opened {};
    if (::fstat(fd_, &opened) != 0) {
        openError_ = errno;
        close();
        state_ = State::Failed;
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        close();
        state_ = State::NotRegular;
        fileType_ = opened.st_mode & S_IFMT;
        return;
    }
    // The flag may stay: it changes nothing for the reads of a regular file.
    state_ = State::Open;
    size_ = opened.st_size > 0 ? static_cast<std::uintmax_t>(opened.st_size) : 0;
}

ReadableFile::~ReadableFile() {
    close();
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(other.state_), openError_(other.openError_),
      readError_(other.readError_), fileType_(other.fileType_), size_(other.size_) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        openError_ = other.openError_;
        readError_ = other.readError_;
        fileType_ = other.fileType_;
        size_ = other.size_;
    }
    return *this;
}

void ReadableFile::close() {
    if (fd_ != -1) ::close(fd_);
    fd_ = -1;
}

std::string ReadableFile::kind() const {
    if (state_ != State::NotRegular) return {};
    switch (fileType_) {
    case S_IFIFO:
        return "a FIFO";
    case S_IFDIR:
        return "a folder";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    default:
        return "not a regular file";
    }
}

std::string ReadableFile::reason() const {
    switch (state_) {
    case State::Open:
        return {};
    case State::Missing:
        return "does not exist";
    case State::NotRegular: {
        const std::string what = kind();
        return what == "not a regular file" ? "is " + what : "is " + what + ", not a regular file";
    }
    case State::Failed:
        break;
    }
    return "cannot be opened: " + systemReason(openError_);
}

std::string ReadableFile::openFailure() const {
    return openError_ != 0 ? systemReason(openError_) : std::string();
}

std::size_t ReadableFile::read(char* into, std::size_t room) {
    std::size_t got = 0;
    while (fd_ != -1 && got < room) {
        const ssize_t n = ::read(fd_, into + got, room - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            readError_ = errno;
            close();
        }
    }
    return got;
}

std::string ReadableFile::readFailure() const {
    return readError_ != 0 ? systemReason(readError_) : std::string();
}

ReadableFile::Whole ReadableFile::readAll(std::string& bytes, std::uintmax_t limit) {
    if (!isOpen() || size_ > limit) {
        bytes.clear();
        return isOpen() ? Whole::TooLarge : Whole::Failed;
    }
    // The bytes the text held are read over, not cleared first: a text kept from one reading to
    // the next is then filled without writing every byte twice.
    // The size it had and one byte more in one go (the byte shows a file that grew), then in
    // blocks, never past one byte beyond the limit.
    constexpr std::size_t block = 64 * 1024;
    std::size_t room = static_cast<std::size_t>(size_) + 1;
    std::size_t size = 0;
    for (;;) {
        if (limit < std::numeric_limits<std::uintmax_t>::max() && size + room > limit + 1)
            room = static_cast<std::size_t>(limit + 1 - size);
        bytes.resize(size + room);
        const std::size_t got = read(bytes.data() + size, room);
        size += got;
        if (size > limit) {
            bytes.clear();
            return Whole::TooLarge;
        }
        if (got < room) break;
        room = block;
    }
    bytes.resize(size);
    if (failed()) {
        bytes.clear();
        return Whole::Failed;
    }
    return Whole::Read;
}
