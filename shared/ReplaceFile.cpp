#include "ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

std::string replaceFile(const std::filesystem::path& target, const std::string& bytes, bool createFolders) {
    std::error_code error;
    if (createFolders) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error) return error.message();
    }
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::strerror(errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "the file could not be written";
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return reason;
    }
    return {};
}
