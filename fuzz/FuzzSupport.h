#pragma once
// Small helpers of the fuzz targets.
#include <cstdlib>
#include <fcntl.h>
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
