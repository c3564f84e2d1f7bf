#pragma once
// What a save must leave alone, and the ways to make one fail.
#include <cerrno>
#include <cstddef>
#include <filesystem>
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
