#pragma once
// The whole save of one file, and of a copy of another file, through a staged file (StagedFile.h);
// a save of several files together is a group save (GroupSave.h).
#include "GroupSave.h"
#include "StagedFile.h"

#include <filesystem>
#include <string>
#include <string_view>

// The whole save of one file: the system's reason of a failure, empty on success; the target is
// unchanged after a failure.
std::string replaceFile(const std::filesystem::path& target, std::string_view bytes,
                        bool createFolders = false);

// The same with the bytes of another file (the reason names that file when it cannot be read).
std::string replaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source);

// Writes the bytes of another file into a save, for a group save that copies a file: the reason,
// naming that file, when it cannot be read, else empty (a failed write is the save's own failure).
std::string writeCopy(StagedFile& file, const std::filesystem::path& source);
