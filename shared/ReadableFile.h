#pragma once
// The one way every program opens a file to read. Only a regular file (or a link to one) is read:
// the file is opened without blocking, so that a FIFO never waits for a writer, and the opened
// descriptor is asked what it is, so that nothing can be put in the file's place between a check
// and the open. A FIFO, a device or a folder is not even opened when it is one already.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

class ReadableFile {
  public:
    enum class State {
        Open,       // a regular file, ready to be read
        Missing,    // nothing of that name
        NotRegular, // a FIFO, a device, a folder, ...
        Failed,     // it could not be opened
    };

    explicit ReadableFile(const std::filesystem::path& file);
    // The file of that name directly in an open folder, never through a link: a symbolic link at
    // the name is not regular ("a symbolic link"). For what a journal names.
    ReadableFile(int folder, const std::string& name);
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    // The size the opened file had.
    std::uintmax_t size() const { return size_; }
    // What a file that is not regular is: "a FIFO", "a folder", "a device", ...; empty for others.
    std::string kind() const;
    // Why a file that did not open is not read, to follow its name in a message: "is a FIFO, not
    // a regular file", "does not exist", "cannot be opened: Permission denied".
    std::string reason() const;
    // The system's reason of a failed open ("No such file or directory"); empty for others.
    std::string openFailure() const;

    // Reads until `room` bytes are in or the file ends; the bytes read. A failed read ends the
    // reading there (failed()).
    std::size_t read(char* into, std::size_t room);
    bool failed() const { return readError_ != 0; }
    // The system's reason of the failed read.
    std::string readFailure() const;
    // The open descriptor (-1 when not open), for a lock on the file read.
    int descriptor() const { return fd_; }

    enum class Whole { Read, TooLarge, Failed };
    // The rest of the file into bytes, at most `limit` bytes: a larger file is read no further
    // than one byte past the limit and gives TooLarge, with bytes empty.
    Whole readAll(std::string& bytes, std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max());

  private:
    void open(int folder, const char* name, bool followLinks);
    void close();

    int fd_ = -1;
    State state_ = State::Failed;
    int openError_ = 0;     // the system's error of a failed open
    int readError_ = 0;     // the system's error of a failed read
    unsigned fileType_ = 0; // the type bits of a file that is not regular
    std::uintmax_t size_ = 0;
};
