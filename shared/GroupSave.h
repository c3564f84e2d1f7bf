#pragma once
// A save of several files at once, all or nothing also under a kill: its journal, its recovery at
// the next start and the sweep of the temporary files that interrupted saves left.
#include "StagedFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Puts the finished files of one save on the disk together, then renames them over their targets
// in order, stopping at the first failure, and when all are renamed removes the stale files.
// Returns how many were renamed; when fewer than all, the next one holds the failure (the first
// one when the files could not be put on the disk or the journal not written). All or nothing also
// when the program is killed: before the first rename a journal (".groupsave.XXXXXX.journal") in
// the folder that holds every target and stale file names them by name, with each new file's size
// and checksum and each stale file's; recoverGroupSaves completes what a killed save began, in that
// folder and wherever it is moved or copied. A journal names the files of its folder and of the
// folders directly in it (an HTML sheet's page folder); a file that a link puts elsewhere is
// renamed with the others but is not in the journal.
std::size_t replaceTogether(std::vector<StagedFile>& files,
                            const std::vector<std::filesystem::path>& stale = {});

// What the recovery of a folder did, to be said once: a line per journal.
struct GroupSaveRecovery {
    std::string done;     // completed, or undone (a journal of removals alone)
    std::string problems; // not followed, and why; such a journal stays as it is
    // Both, for one message; empty when there was nothing to say.
    std::string text() const;
};

// Completes the group saves in a folder whose program was killed between their journal and its
// removal. A journal is followed only when every entry checks out, before anything is renamed or
// removed: each names a plain file of the folder (or of a folder directly in it) by name, no link
// followed; each new file waits in its temporary file of the exact form a save makes, not empty,
// with the size and checksum given (or is in place already); each file to remove is as the save saw
// it, or gone. Otherwise nothing changes and the journal stays. A journal that names no file to
// replace is undone: its files stay, it goes. Two journals that name one file are neither
// followed. Saves still running are left alone. Then the temporary files of killed saves of the
// files `ours` names are removed (as removeLeftoverTemporaries).
GroupSaveRecovery recoverGroupSaves(const std::filesystem::path& folder,
                                    const std::function<bool(std::string_view file)>& ours = {});

// Removes the temporary files in the folder that interrupted saves left of the files `ours` says
// this program saves there: plain files only (never a link), each in the exact form a save makes,
// that no live save holds (its lock) and no journal in the folder, or in the one above it, needs.
// Every other file stays.
void removeLeftoverTemporaries(const std::filesystem::path& folder,
                               const std::function<bool(std::string_view file)>& ours);

// For tests that stop a group save as a kill would: called after the files are on the disk, after
// the journal is written, after each rename and after each removal. Cleared with an empty one.
void injectGroupSaveSeam(std::function<void()> seam);
