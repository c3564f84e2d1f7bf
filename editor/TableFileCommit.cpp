#include "TableFileCommit.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path tableFile(const fs::path& folder, const std::string& table) {
    return folder / (table + ".mo2data");
}

fs::path temporaryFile(const fs::path& target) {
    fs::path temporary = target;
    temporary += ".tmp";
    return temporary;
}

// Writes the temporary file of one table; the reason of a failure, empty on success.
std::string writeTemporary(const fs::path& target, const std::string& bytes) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) return "something that is not a file is in its place";
    const fs::path temporary = temporaryFile(target);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return "the file could not be written completely";
    return {};
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

void removeTemporaries(const fs::path& folder, const Lookup::TableFiles& files, std::size_t from) {
    std::error_code error;
    for (std::size_t i = from; i < files.size(); ++i)
        fs::remove(temporaryFile(tableFile(folder, files[i].first)), error);
}

} // namespace

std::string commitTableFiles(const fs::path& folder, const Lookup::TableFiles& files) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return "The folder '" + folder.string() + "' could not be made: " + error.message() +
               ". No table was changed.";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path target = tableFile(folder, files[i].first);
        const std::string reason = writeTemporary(target, files[i].second);
        if (!reason.empty()) {
            removeTemporaries(folder, files, 0);
            return "The rule table '" + target.string() + "' could not be written: " + reason +
                   ". No table was changed.";
        }
    }
    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path target = tableFile(folder, files[i].first);
        fs::rename(temporaryFile(target), target, error);
        if (error) {
            std::vector<std::string> kept;
            for (std::size_t k = i; k < files.size(); ++k)
                kept.push_back(files[k].first);
            removeTemporaries(folder, files, i);
            return "The rule table '" + target.string() + "' could not be replaced: " + error.message() +
                   ". Tables replaced: " + joined(replaced) + ". Tables kept as they were: " + joined(kept) +
                   ".";
        }
        replaced.push_back(files[i].first);
    }
    return {};
}
