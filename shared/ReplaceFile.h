#pragma once
// Saving a whole file so that a failed or interrupted write never leaves half of it: the bytes go
// to a temporary file beside the target, which is then renamed over the target.
#include <filesystem>
#include <string>

// Returns the reason of a failure, empty on success; the target is unchanged after a failure.
// With createFolders, missing folders on the way to the target are made first.
std::string replaceFile(const std::filesystem::path& target, const std::string& bytes, bool createFolders = false);
