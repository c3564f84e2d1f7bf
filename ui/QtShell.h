#pragma once
#include "Shell.h"

#include <filesystem>

class QtShell final : public Shell {
  public:
    bool openDocument(const std::string& target, std::function<void()> failed = {}) override;
    bool startProgram(const std::string& programName) override;
};

// Starts the program in the working folder without waiting for it. It never stays behind as a
// defunct process: where it is this process's child, it is reaped when it ends.
bool startDetachedProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder);
