#pragma once
// Tells whether anything opened the files it watches (a FIFO, a folder): a check that refuses
// them before it opens them leaves no trace.
#include <filesystem>
#include <initializer_list>

class OpenWatch {
  public:
    explicit OpenWatch(std::initializer_list<std::filesystem::path> files);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Whether one of the files was opened since the watch began (or since the last call).
    bool opened();

  private:
    int fd_ = -1;
};
