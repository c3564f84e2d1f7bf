/*
 * Runs the group-save recovery over the two data folders, sweeps the leftover temporaries of one
 * settings file, and keeps the joined report behind a mutex until a caller naming the same folder
 * collects it.
 */
#include "StartRecovery.h"

#include "GroupSave.h"

#include <mutex>
#include <string_view>
#include <utility>

namespace {

std::mutex keptMutex;
std::filesystem::path keptFolder;
std::string kept;

// A bare extension is no match: ".mo2data" alone is refused, "a.mo2data" is accepted.
bool endsWith(std::string_view file, std::string_view end) {
    return file.size() > end.size() && file.ends_with(end);
}

} // namespace

std::string recoverSavesBeforeReading(const std::filesystem::path& programFolder) {
    const std::filesystem::path data = programFolder / "Data";
    const GroupSaveRecovery tables =
        recoverGroupSaves(data, [](std::string_view file) { return endsWith(file, ".mo2data"); });
    const GroupSaveRecovery creatures = recoverGroupSaves(
        data / "Creatures", [](std::string_view file) { return endsWith(file, ".mo2creature"); });
    removeLeftoverTemporaries(programFolder, [](std::string_view file) { return file == "Settings.dat"; });
    std::string text = tables.text();
    if (const std::string more = creatures.text(); !more.empty()) text += (text.empty() ? "" : "\n") + more;
    // Taken only now, so the file work above runs without the lock.
    const std::lock_guard lock(keptMutex);
    keptFolder = programFolder;
    kept = text;
    return text;
}

std::string takeRecoveredSaves(const std::filesystem::path& programFolder) {
    const std::lock_guard lock(keptMutex);
    // A request for another folder leaves the kept text in place.
    if (programFolder != keptFolder) return {};
    return std::exchange(kept, {});
}
