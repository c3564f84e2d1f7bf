#pragma once
// Files held in memory in place of the data folder's. A rule-table store given a source of them
// (Lookup::MemoryData) reads every table and creature file from it instead of the disk, and a file
// the source does not hold is missing; the programs never set one. For the fuzz targets and tests,
// which read many sets of tables without writing a file for each.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MemoryFiles {
  public:
    virtual ~MemoryFiles() = default;
    // The bytes of the file at that path (as the readers open it: below Lookup::BasePath), or none
    // when the source does not hold it. The bytes stay valid until the source changes.
    virtual std::optional<std::string_view> file(const std::filesystem::path& path) const = 0;
    // The paths of the files held directly in that folder, in any order.
    virtual std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) const = 0;
};

// A plain source: files by path.
class MemoryFolder : public MemoryFiles {
  public:
    void put(const std::filesystem::path& path, std::string bytes);
    void remove(const std::filesystem::path& path);

    std::optional<std::string_view> file(const std::filesystem::path& path) const override;
    std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) const override;

  private:
    std::map<std::filesystem::path, std::string> files_;
};
