#pragma once
// Saving a whole file so that neither a failed or interrupted write nor anything planted beside the
// target can cost the old file: the bytes go to a temporary file made new beside the target, are put
// on the disk, and the temporary file is then renamed over the target.
#include "ContentSum.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One save's temporary file, ".<name>.XXXXXX.saving" beside the file it replaces (X random). It is
// made exclusively, never following or truncating anything already there, and gets the permission
// bits of the file it replaces (a new file the usual ones). A target that is a symbolic link has the
// file it links to replaced; the link stays. It holds a lock on its temporary file as long as it
// lives, and making it removes the temporary files of this same file that interrupted saves left
// (none that a live save holds or a journal needs; no other file's). After the first failure,
// failure() holds the system's reason and the rest is passed over; the temporary file is removed
// unless it replaced the target.
class StagedFile {
  public:
    // With createFolders, missing folders on the way to the target are made first.
    explicit StagedFile(const std::filesystem::path& target, bool createFolders = false);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(std::string_view bytes);
    // Ends the writing, the bytes put on the disk first; without flush they are only handed to the
    // system, for replaceTogether, which puts several files on the disk at once.
    void finish(bool flush = true);
    // Renames the finished file over the target and puts the folder on the disk.
    void replace();

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // The failure came before a temporary file could be made: the target could not be opened.
    bool failedToOpen() const { return failed() && !opened_; }

  private:
    friend std::size_t replaceTogether(std::vector<StagedFile>& files,
                                       const std::vector<std::filesystem::path>& stale);
    void fail(int error);
    void fail(std::string reason);
    bool rename();

    std::filesystem::path target_; // as given
    std::filesystem::path file_;   // the file replaced: the target, or where its links lead
    std::filesystem::path temporary_;
    std::string failure_;
    std::size_t written_ = 0;
    ContentSum sum_; // of what was written
    int fd_ = -1;    // open, and locked, until the object goes
    bool opened_ = false;
    bool finished_ = false;
    bool replaced_ = false;
};

// For tests, which cannot always fill a disk: from now on a save of a file of this name fails as a
// full disk does once it has written `after` bytes. Cleared with nullopt.
struct InjectedWriteFailure {
    std::string fileName;
    std::size_t after = 0;
    int error = ENOSPC;
};
void injectWriteFailure(std::optional<InjectedWriteFailure> failure);

// The names a save gives its temporary files, for the group save and the sweeps at start.
namespace staged_file {

// ".<name>.": what the temporary files of a file of this name begin with (a long name cut).
std::string temporaryStart(std::string_view fileName);
// Whether a name is exactly one that a save of that file gives its temporary file.
bool isTemporaryOf(std::string_view name, std::string_view fileName);
// The file name a temporary file's name was made from (as cut), or empty for no temporary's name.
std::string_view fileOfTemporary(std::string_view name);
// Six random letters or digits.
std::string randomPart();
// Whether a text is one randomPart may give.
bool isRandomPart(std::string_view text);
// The folder a file's path lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& file);
// The file that a save of target replaces: the target, or the file at the end of its links; error
// holds the system's reason where a link could not be followed.
std::filesystem::path replacedFile(const std::filesystem::path& target, int& error);
// Whether a save of this program holds the temporary file of this name now.
bool heldHere(std::string_view name);
// The system's words for an error.
std::string reasonOf(int error);
// Puts the renames in the folder on the disk; a failure is not reported, the rename is made.
void syncFolder(const std::filesystem::path& folder);
void syncFolder(int folder);

} // namespace staged_file
