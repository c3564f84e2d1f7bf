#include "ProgramFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool runnable(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
#if defined(__unix__) || defined(__APPLE__)
    return ::access(file.c_str(), X_OK) == 0;
#else
    return true;
#endif
}

// The file a name started without a folder came from: the first runnable one on the search path
// (an empty entry is the working folder, as the shell takes it).
fs::path onSearchPath(const std::string& name, const ProgramStart& start) {
    std::string_view rest = start.searchPath;
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        const fs::path folder = entry.empty() ? start.workingFolder : fs::path(std::string(entry));
        const fs::path candidate = folder.is_absolute() ? folder / name : start.workingFolder / folder / name;
        if (runnable(candidate)) return candidate;
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

// The folder of the file, its links followed; as written where it cannot be resolved.
fs::path realFolderOf(const fs::path& file) {
    std::error_code error;
    const fs::path real = fs::canonical(file, error);
    return (error ? file.lexically_normal() : real).parent_path();
}

} // namespace

fs::path programFolderOf(const ProgramStart& start) {
    if (!start.runningFile.empty() && start.runningFile.is_absolute()) return realFolderOf(start.runningFile);
    const std::string& name = start.firstArgument;
    if (!name.empty()) {
        const fs::path named(name);
        if (named.is_absolute()) return realFolderOf(named);
        if (name.find('/') != std::string::npos) return realFolderOf(start.workingFolder / named);
        if (const fs::path found = onSearchPath(name, start); !found.empty()) return realFolderOf(found);
    }
    return start.workingFolder;
}

const fs::path& programFolder() {
    static const fs::path folder = [] {
        ProgramStart start;
        std::error_code error;
#ifdef __linux__
        start.runningFile = fs::read_symlink("/proc/self/exe", error);
        // A running file that was replaced or removed since the start is named "... (deleted)".
        if (error || !fs::exists(start.runningFile, error)) start.runningFile.clear();
#endif
#ifdef __GLIBC__
        if (program_invocation_name) start.firstArgument = program_invocation_name;
#endif
        start.workingFolder = fs::current_path(error);
        if (const char* path = std::getenv("PATH")) start.searchPath = path;
        return programFolderOf(start);
    }();
    return folder;
}
