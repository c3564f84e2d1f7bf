/*
 * Keeps file contents in a map under lexically normalised paths, so "a/./b" and "a/b" reach the
 * same entry; normalising works on the text alone and follows no links on disk.
 */
#include "MemoryFiles.h"

void MemoryFolder::put(const std::filesystem::path& path, std::string bytes) {
    files_[path.lexically_normal()] = std::move(bytes);
}

void MemoryFolder::remove(const std::filesystem::path& path) {
    files_.erase(path.lexically_normal());
}

std::optional<std::string_view> MemoryFolder::file(const std::filesystem::path& path) const {
    const auto found = files_.find(path.lexically_normal());
    if (found == files_.end()) return std::nullopt;
    // The view points into the stored string, so replacing or removing this entry invalidates it.
    return std::string_view(found->second);
}

std::vector<std::filesystem::path> MemoryFolder::filesIn(const std::filesystem::path& folder) const {
    const std::filesystem::path wanted = folder.lexically_normal();
    std::vector<std::filesystem::path> paths;
    for (const auto& [path, bytes] : files_)
        if (path.parent_path() == wanted) paths.push_back(path);
    return paths;
}
