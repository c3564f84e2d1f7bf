#pragma once
// The two-writer lock: a save of a character file takes turns with every other save of it (another
// copy of this program, say), and replaces only a version of the file that this program has seen
// or the user was asked about.
#include "FileStamp.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// What a save does while another save holds its file: the window keeps answering and, after a
// while, shows that it waits, with a way to stop waiting. Called again and again through the wait.
class SaveWait {
  public:
    virtual ~SaveWait() = default;
    // How long the save of file has waited, of at most `limit`; false stops the wait (nothing is
    // saved).
    virtual bool keepWaiting(const std::filesystem::path& file, std::chrono::milliseconds waited,
                             std::chrono::milliseconds limit) = 0;
    // The wait is over, whichever way; called once after the calls of one wait.
    virtual void waitEnded() = 0;
};

// An exclusive hold, against every other save that takes one, on the folder that holds the file a
// save of target replaces (its links followed, as the save follows them): an advisory lock on the
// folder, so that no file is opened to lock it and no lock file is needed; saves of other files of
// the folder take turns with it too. Nothing is ever written for the hold. Taken before the file is
// compared and kept through the rename over it; where the links lead and the folder are checked
// again once it is held (a link changed meanwhile makes it take the folder it leads to now). Waits
// for another save's hold a bounded time, then gives up: busy(). Where no lock can be had (a folder
// that cannot be read, a file system without locks), the save goes on without one and the save
// itself says what is wrong. The file is read only through ReadableFile, so that a FIFO, a device
// or a folder at the name is never opened; the save refuses it.
class SaveHold {
  public:
    explicit SaveHold(const std::filesystem::path& target, SaveWait* wait = nullptr);
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

    // Another save held the file longer than the wait: nothing may be saved.
    bool busy() const { return busy_; }
    // The wait for another save was stopped: nothing may be saved.
    bool cancelled() const { return cancelled_; }
    // A regular file is at the name (else none, or something the save refuses).
    bool isFile() const;
    // What the file at the name holds now; not known when there is no file or it cannot be read.
    FileStamp stamp() const;
    // Whether the file at the name holds the version of the stamp; a stamp not known, no file and
    // something that is not a file hold every version (writing then loses nothing it could keep).
    bool holds(const FileStamp& stamp) const;
    void release();

  private:
    enum class Attempt { Held, Busy, Cancelled, Again, Unheld };
    Attempt attempt(const std::filesystem::path& target, std::chrono::steady_clock::time_point start,
                    std::chrono::milliseconds limit, SaveWait* wait, bool* waited);

    std::filesystem::path file_; // the file a save replaces: where the target's links lead
    int folder_ = -1;            // the locked folder, or -1
    bool busy_ = false;
    bool cancelled_ = false;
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
// whether it saved (after its own message when not). wait is told of every wait for another save.
// False when nothing was saved: Keep, a failed write, the wait stopped, or the file held by
// another save past the wait (each of the last two after a message naming the file).
bool saveOverSeenVersion(
    std::string& fileName, const SeenFile& seen,
    const std::function<OtherVersion(std::string& fileName, const FileStamp& other)>& ask,
    const std::function<bool(const std::string& fileName)>& write, SaveWait* wait = nullptr);
