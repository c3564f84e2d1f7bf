#pragma once
#include "Shell.h"

#include <filesystem>

class QtShell final : public Shell {
  public:
    bool openDocument(const std::string& target) override;
    bool startProgram(const std::string& programName) override;
};

// The folder of the running program file.
std::filesystem::path programFolder();
