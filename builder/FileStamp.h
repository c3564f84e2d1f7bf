#pragma once
// What a file held when this program last read or wrote it, so that a save can tell whether
// another program (another copy of this one, say) has written the file since, and a save that
// replaces the file only over a version this program has seen or the user was asked about.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct FileStamp {
    bool known = false; // false: nothing was read or written, there is nothing to compare with
    std::uintmax_t size = 0;
    std::uint64_t digest = 0; // of the bytes, FNV-1a

    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOfBytes(std::string_view bytes);
// The file as it is now; not known when it cannot be read or is no regular file (a FIFO or a
// device is never opened for reading, so it cannot keep the caller waiting).
FileStamp stampOfFile(const std::filesystem::path& file);

// The file a program last read or wrote, with what it held then.
struct SeenFile {
    std::string file;
    FileStamp stamp;
};

// An exclusive hold, against every other save that takes one, on the file that a save of target
// replaces (its links followed, as the save follows them): an advisory lock on the file itself, or
// on its folder while no file is at the name, so that no lock file is needed. Taken before the
// file is compared and kept through the rename over it; the file locked is checked to be the one
// still at the name (a save that renamed another over it meanwhile makes it take that one). Waits
// for another save's hold a bounded time, then gives up: busy(). Where no lock can be had (a
// folder that cannot be read, a file system without locks, something that is not a file at the
// name), the save goes on without one and the save itself says what is wrong.
class SaveHold {
  public:
    explicit SaveHold(const std::filesystem::path& target);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    // Another save held the file longer than the wait: nothing may be saved.
    bool busy() const { return busy_; }
    // A regular file is at the name and open here (else none, or one the save refuses).
    bool isFile() const { return file_ != -1; }
    // What the file at the name holds now; not known when there is no file or it cannot be read.
    FileStamp stamp() const;
    // Whether the file at the name holds the version of the stamp; a stamp not known, no file and
    // something that is not a file hold every version (writing then loses nothing it could keep).
    bool holds(const FileStamp& stamp) const;
    void release();

  private:
    enum class Attempt { Held, Busy, Again, Unheld };
    Attempt attempt(std::chrono::steady_clock::time_point deadline);

    std::filesystem::path target_;
    int file_ = -1; // the file at the name (locked where its file system has locks), or -1
    int folder_ = -1; // the locked folder while there is no file, or -1
    bool busy_ = false;
};

// For tests: how long a save waits for another save's hold; the default with zero.
void setSaveHoldWait(std::chrono::milliseconds wait);

// What the user says about a version of the file that this program has not seen.
enum class OtherVersion { SaveElsewhere, Overwrite, Keep };

// Saves to fileName so that no version of the file that this program has not seen is replaced
// unasked. Under a SaveHold the file is compared with seen (when seen names it); another version
// is asked about with the hold let go. Overwrite compares again under a new hold, with the version
// the question was about (ask is told it), so that a version written while the question was open
// is asked about in its turn. SaveElsewhere: ask has put another name into its first argument,
// which is saved the same way. write runs under the hold with the name finally saved to and says
// whether it saved (after its own message when not). False when nothing was saved: Keep, a failed
// write, or the file held by another save past the wait (then after a message naming it).
bool saveOverSeenVersion(std::string& fileName, const SeenFile& seen,
                         const std::function<OtherVersion(std::string& fileName, const FileStamp& other)>& ask,
                         const std::function<bool(const std::string& fileName)>& write);
