#include "TableFileCommit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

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

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

} // namespace

TableFileStream::TableFileStream(fs::path folder) : folder_(std::move(folder)) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error)
        failure_ = "The folder '" + folder_.string() + "' could not be made: " + error.message() +
                   ". No table was changed.";
}

TableFileStream::~TableFileStream() {
    if (fd_ != -1) ::close(fd_);
    if (!committed_) removeTemporaries(0);
}

void TableFileStream::fail(const fs::path& target, const std::string& reason) {
    failure_ = "The rule table '" + target.string() + "' could not be written: " + reason +
               ". No table was changed.";
    removeTemporaries(0);
}

void TableFileStream::removeTemporaries(std::size_t from) {
    std::error_code error;
    for (std::size_t i = from; i < tables_.size(); ++i)
        fs::remove(temporaryFile(tableFile(folder_, tables_[i])), error);
    tables_.resize(std::min(from, tables_.size()));
}

void TableFileStream::begin(const std::string& table) {
    current_ = table;
    writeError_ = 0;
    if (!failure_.empty()) return;
    const fs::path target = tableFile(folder_, table);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        fail(target, "something that is not a file is in its place");
        return;
    }
    fd_ = ::open(temporaryFile(target).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ == -1)
        fail(target, std::strerror(errno));
    else
        tables_.push_back(table); // its temporary file exists, to be renamed or removed
}

void TableFileStream::write(std::string_view bytes) {
    for (std::size_t done = 0; fd_ != -1 && writeError_ == 0 && done < bytes.size();) {
        const ssize_t wrote = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote > 0)
            done += static_cast<std::size_t>(wrote);
        else if (wrote == 0)
            writeError_ = EIO;
        else if (errno != EINTR)
            writeError_ = errno;
    }
}

void TableFileStream::end() {
    if (fd_ == -1) return;
    // Starts writing the file out now, without waiting for it: replacing the table would otherwise
    // do it at the rename, one file after the other, after every file is made.
    if (writeError_ == 0) ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    const int closed = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    const int reason = writeError_ != 0 ? writeError_ : closed;
    if (reason != 0) fail(tableFile(folder_, current_), std::strerror(reason));
}

void TableFileStream::add(const std::string& table, std::string_view bytes) {
    begin(table);
    write(bytes);
    end();
}

std::string TableFileStream::commit() {
    if (!failure_.empty()) return failure_;
    committed_ = true;
    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        const fs::path target = tableFile(folder_, tables_[i]);
        std::error_code error;
        fs::rename(temporaryFile(target), target, error);
        if (error) {
            const std::vector<std::string> kept(tables_.begin() + static_cast<std::ptrdiff_t>(i),
                                                tables_.end());
            removeTemporaries(i);
            return "The rule table '" + target.string() + "' could not be replaced: " + error.message() +
                   ". Tables replaced: " + joined(replaced) + ". Tables kept as they were: " + joined(kept) +
                   ".";
        }
        replaced.push_back(tables_[i]);
    }
    return {};
}

std::string commitTableFiles(const fs::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& files) {
    TableFileStream stream(folder);
    for (const auto& [table, bytes] : files)
        stream.add(table, bytes);
    return stream.commit();
}
