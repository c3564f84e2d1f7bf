#pragma once
// What a save must leave alone, and the ways to make one fail.
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class Trap { File, Link };

// A plain file, or a symbolic link to a bait file of its own, at every name that saves once used for
// their temporary files: "<file>.tmp~", "<file>.tmp" and "<file>.saving".
class PlantedTraps {
  public:
    PlantedTraps(const std::filesystem::path& target, Trap kind);
    // Every trap and bait is as it was planted (a test failure names each that is not).
    void expectUntouched() const;

  private:
    struct Planted {
        std::filesystem::path name;
        std::filesystem::path bait; // empty for a plain file
    };
    std::vector<Planted> planted_;
};

// The temporary files of saves in a folder (".<name>.XXXXXX.saving"), by name.
std::vector<std::string> savingFilesIn(const std::filesystem::path& folder);

// While it lives, saves of files of this name fail as on a full disk after `after` bytes.
class FailingWrites {
  public:
    explicit FailingWrites(const std::string& fileName, std::size_t after = 0, int error = ENOSPC);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

// A folder that cannot be written, as one without write permission: made and kept read-only while
// it lives; for root, whom the permission does not stop, saves of files of this name fail as the
// system refuses them.
class UnwritableFolder {
  public:
    UnwritableFolder(const std::filesystem::path& folder, const std::string& fileName);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  private:
    std::filesystem::path folder_;
    std::optional<FailingWrites> asRoot_;
};

// Runs the save in a child process that ends at once, as a kill would, when the save reaches its
// stop-th seam (injectGroupSaveSeam, counted from 1). True when it was stopped there, false when the
// save ended before.
bool stoppedAtSeam(std::size_t stop, const std::function<void()>& save);

// The journals of group saves in a folder, by name.
std::vector<std::string> journalsIn(const std::filesystem::path& folder);

// Every file of a folder that a reader sees (no temporary file or journal), name to bytes.
std::map<std::string, std::string> visibleFiles(const std::filesystem::path& folder);
