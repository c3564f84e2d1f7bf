#pragma once
// Small helpers of the fuzz targets.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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
    return path;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace fuzz
