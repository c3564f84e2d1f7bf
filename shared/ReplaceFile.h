#pragma once
// Saving a whole file so that neither a failed or interrupted write nor anything planted beside the
// target can cost the old file: the bytes go to a temporary file made new beside the target, are put
// on the disk, and the temporary file is then renamed over the target.
#include "ContentSum.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One save's temporary file, ".<name>.XXXXXX.saving" beside the file it replaces (X random). It is
// made exclusively, never following or truncating anything already there, and gets the permission
// bits of the file it replaces (a new file the usual ones). A target that is a symbolic link has the
// file it links to replaced; the link stays. It holds a lock on its temporary file as long as it
// lives, and making it removes the leftovers of interrupted saves in the same folder that no live
// save holds and no journal needs. After the first failure, failure() holds the system's reason and the rest is passed
// over; the temporary file is removed unless it replaced the target.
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
    std::filesystem::path file_; // the file replaced: the target, or where its links lead
    std::filesystem::path temporary_;
    std::string failure_;
    std::size_t written_ = 0;
    ContentSum sum_; // of what was written
    int fd_ = -1; // open, and locked, until the object goes
    bool opened_ = false;
    bool finished_ = false;
    bool replaced_ = false;
};

// Puts the finished files of one save on the disk together, then renames them over their targets
// in order, stopping at the first failure, and when all are renamed removes the stale files.
// Returns how many were renamed; when fewer than all, the next one holds the failure (the first
// one when the files could not be put on the disk or the journal not written). All or nothing also
// when the program is killed: before the first rename a journal (".groupsave.XXXXXX.journal") in
// the folder that holds every target and stale file names them relative to it, with each new
// file's size and checksum and each stale file's; recoverGroupSaves completes what a killed save
// began, in that folder and wherever it is moved or copied.
std::size_t replaceTogether(std::vector<StagedFile>& files, const std::vector<std::filesystem::path>& stale = {});

// Completes the group saves whose program was killed between their journal and its removal: the
// new files still waiting are renamed over their targets and the stale files removed, so that the
// folder holds the whole new set, then removes the temporary files that killed saves left there.
// A journal is followed only where every file it names lies in its folder and every new file (or
// the file it already replaced) has the size and checksum it gives; a stale file is removed only
// as the save saw it. Saves still running are left alone. Empty when all went well, else what
// could not be done (a journal not followed stays for the next start).
std::string recoverGroupSaves(const std::filesystem::path& folder);

// The whole save of one file: the system's reason of a failure, empty on success; the target is
// unchanged after a failure.
std::string replaceFile(const std::filesystem::path& target, std::string_view bytes,
                        bool createFolders = false);

// The same with the bytes of another file (the reason names that file when it cannot be read).
std::string replaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source);

// Writes the bytes of another file into a save, for a group save that copies a file: the reason,
// naming that file, when it cannot be read, else empty (a failed write is the save's own failure).
std::string writeCopy(StagedFile& file, const std::filesystem::path& source);

// For tests, which cannot always fill a disk: from now on a save of a file of this name fails as a
// full disk does once it has written `after` bytes. Cleared with nullopt.
struct InjectedWriteFailure {
    std::string fileName;
    std::size_t after = 0;
    int error = ENOSPC;
};
void injectWriteFailure(std::optional<InjectedWriteFailure> failure);

// For tests that stop a group save as a kill would: called after the files are on the disk, after
// the journal is written, after each rename and after each removal. Cleared with an empty one.
void injectGroupSaveSeam(std::function<void()> seam);
