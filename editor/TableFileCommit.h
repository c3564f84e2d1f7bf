#pragma once
// Replacing several table files at once, so that a save never leaves some tables new and some old.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Lookup.h"
#include "ReplaceFile.h"

// Takes table files one after the other and writes each to a temporary file beside its table in
// the folder (made when missing) as it comes; commit puts them on the disk and renames them over
// the tables only when every one was written. After the first failure the rest is passed over, and
// the temporary files made so far are removed again, as they are when commit is never reached.
class TableFileStream {
  public:
    explicit TableFileStream(std::filesystem::path folder);
    ~TableFileStream();
    TableFileStream(const TableFileStream&) = delete;
    TableFileStream& operator=(const TableFileStream&) = delete;

    // The next table's file; its bytes follow in one or more parts until end.
    void begin(const std::string& table);
    void write(std::string_view bytes);
    void end();
    // A table whose bytes are ready, whole.
    void add(const std::string& table, std::string_view bytes);
    bool failed() const { return !failure_.empty(); }
    // The tables taken so far, in order.
    const std::vector<std::string>& tables() const { return tables_; }

    // Empty on success, else the message for the user: the file and the reason, and, should a
    // rename fail half-way, which tables were replaced and which were kept.
    std::string commit();

  private:
    void fail(const std::string& table, const std::string& reason);

    std::filesystem::path folder_;
    std::string failure_;
    std::vector<std::string> tables_; // whose temporary files are made, in order
    std::vector<StagedFile> files_;
};

// The same for files already in memory, (table name, bytes) each.
std::string commitTableFiles(const std::filesystem::path& folder,
                             const std::vector<std::pair<std::string, std::string>>& files);
