/*
 * Writes a group of table files as temporary files and puts them in place in one final step. Calls
 * run begin, write, end for each table, then commit; add does the first three at once. The first
 * failure is kept in failure_, and later calls see it and do nothing. Entry i of files_ belongs to
 * name i of tables_ until a failure clears files_.
 */
#include "TableFileCommit.h"

#include "ShownPath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path tableFile(const fs::path& folder, const std::string& table) {
    return folder / (table + ".mo2data");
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
        failure_ = "The folder '" + shownPath(folder_) + "' could not be made: " + error.message() +
                   ". No table was changed.";
}

TableFileStream::~TableFileStream() = default;

// The message is built before files_ is cleared, because reason comes from one of its entries.
// tables_ keeps its names, which commit still needs.
void TableFileStream::fail(const std::string& table, const std::string& reason) {
    failure_ = "The rule table '" + shownPath(tableFile(folder_, table)) +
               "' could not be written: " + reason + ". No table was changed.";
    files_.clear(); // removes the temporary files
}

void TableFileStream::begin(const std::string& table) {
    if (!failure_.empty()) return;
    files_.emplace_back(tableFile(folder_, table));
    tables_.push_back(table);
    if (files_.back().failed()) fail(table, files_.back().failure());
}

void TableFileStream::write(std::string_view bytes) {
    if (failure_.empty()) files_.back().write(bytes);
}

void TableFileStream::end() {
    if (!failure_.empty()) return;
    files_.back().finish(false);
    if (files_.back().failed()) fail(tables_.back(), files_.back().failure());
}

void TableFileStream::add(const std::string& table, std::string_view bytes) {
    begin(table);
    write(bytes);
    end();
}

std::string TableFileStream::commit() {
    if (!failure_.empty()) return failure_;
    const std::size_t replaced = replaceTogether(files_);
    if (replaced == files_.size()) return {};
    const auto failed =
        std::find_if(files_.begin(), files_.end(), [](const StagedFile& f) { return f.failed(); });
    // Position and reason are taken before files_.clear() ends the entry they come from; the
    // position then picks the name from tables_.
    const std::size_t at = static_cast<std::size_t>(failed - files_.begin());
    const std::string reason = failed->failure();
    files_.clear();
    // Nothing was renamed yet, so the usual message with "No table was changed" holds.
    if (replaced == 0) {
        fail(tables_[at], reason);
        return failure_;
    }
    // The files are replaced in order, so the count splits the names: with 2 of 5 replaced, the
    // first two are done and the last three kept.
    const std::vector<std::string> done(tables_.begin(),
                                        tables_.begin() + static_cast<std::ptrdiff_t>(replaced));
    const std::vector<std::string> kept(tables_.begin() + static_cast<std::ptrdiff_t>(replaced),
                                        tables_.end());
    return "The rule table '" + shownPath(tableFile(folder_, tables_[at])) +
           "' could not be replaced: " + reason + ". Tables replaced: " + joined(done) +
           ". Tables kept as they were: " + joined(kept) + ".";
}

std::string commitTableFiles(const fs::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& files) {
    TableFileStream stream(folder);
    for (const auto& [table, bytes] : files)
        stream.add(table, bytes);
    return stream.commit();
}
