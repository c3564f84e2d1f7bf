#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#include <filesystem>
#include <string>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes the bytes to a file below the folder, creating folders on the way; returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& file);
