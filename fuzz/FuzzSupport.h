#pragma once
// Small helpers of the fuzz targets.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

// A failed expectation is a crash, so that the fuzzer keeps the input.
inline void check(bool condition) {
    if (!condition) __builtin_trap();
}

// The fuzzer flags a target runs with when its command line does not give them (each flag of the
// form -name=value; one given on the command line wins), so that a target run by hand fuzzes as
// fuzz/run.sh runs it. For LLVMFuzzerInitialize, which may change the arguments libFuzzer reads;
// the replay main has read its own by then.
inline void defaultFuzzerFlags(int* argc, char*** argv, std::initializer_list<const char*> flags) {
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    for (const char* flag : flags) {
        const char* value = std::strchr(flag, '=');
        const std::string_view name(flag, value ? static_cast<std::size_t>(value - flag + 1) : std::strlen(flag));
        const bool given = std::any_of(args.begin() + (args.empty() ? 0 : 1), args.end(),
                                       [&](const char* arg) { return std::string_view(arg).starts_with(name); });
        if (!given) args.insert(args.begin() + (args.empty() ? 0 : 1), const_cast<char*>(flag));
    }
    *argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    *argv = args.data();
}

// A new folder of the process in memory (/dev/shm where there is one, the temporary folder
// otherwise), made once per name.
inline std::filesystem::path memoryFolder(const std::string& name) {
    std::error_code error;
    const std::filesystem::path ram = std::filesystem::is_directory("/dev/shm", error)
                                          ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path();
    std::string path = (ram / ("ac-fuzz-" + name + "-XXXXXX")).string();
    if (!mkdtemp(path.data())) std::abort();
    // Removed when the run ends normally, so that runs do not fill the memory; a crash leaves it.
    struct RemovedAtExit {
        std::vector<std::filesystem::path> folders;
        ~RemovedAtExit() {
            std::error_code ignored;
            for (const auto& folder : folders)
                std::filesystem::remove_all(folder, ignored);
        }
    };
    static RemovedAtExit removed;
    removed.folders.emplace_back(path);
    return path;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file, or none when it cannot be read (a few system calls: no stream and its buffer).
inline std::optional<std::string> readFile(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && status.st_size >= 0) {
        std::string read(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        while (done < read.size()) {
            const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done == read.size()) bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

} // namespace fuzz
