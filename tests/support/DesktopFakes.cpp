/*
 * Puts a shell script in front of the real document opener through PATH, and finds child processes
 * by reading the stat files under /proc.
 */
#include "DesktopFakes.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

FakeOpener::FakeOpener(int exitCode) {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    // printf adds no line end, so the file holds exactly the argument.
    const fs::path script = dir_.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"" +
                                                           (dir_.path() / "asked").string() + "\"\nexit " +
                                                           std::to_string(exitCode) + "\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("PATH", ((dir_.path() / "bin").string() + ":" + oldPath_).c_str(), 1);
}

FakeOpener::~FakeOpener() {
    ::setenv("PATH", oldPath_.c_str(), 1);
}

std::string FakeOpener::askedFor() const {
    return readFileBytes(dir_.path() / "asked");
}

std::vector<ChildProcess> childProcesses() {
    std::vector<ChildProcess> children;
    std::error_code error;
    // If /proc can't be opened, error is set and the loop makes no passes.
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream in(entry.path() / "stat");
        std::string line;
        // Entries that are no process, and processes that ended since the listing, give no line.
        if (!std::getline(in, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        char state = '?';
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) != 2) continue;
        // The line starts with the pid, and atoi stops at the blank after it.
        if (parent == ::getpid()) children.push_back({std::atoi(line.c_str()), state});
    }
    return children;
}
