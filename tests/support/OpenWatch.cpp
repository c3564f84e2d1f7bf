/*
 * Has inotify queue an event for each open of the given files; the descriptor is non-blocking, so
 * opened() can check that queue without waiting.
 */
#include "OpenWatch.h"

#include <gtest/gtest.h>

#include <array>
#include <sys/inotify.h>
#include <unistd.h>

OpenWatch::OpenWatch(std::initializer_list<std::filesystem::path> files)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_NE(fd_, -1);
    for (const std::filesystem::path& file : files)
        EXPECT_NE(::inotify_add_watch(fd_, file.c_str(), IN_OPEN | IN_DONT_FOLLOW), -1) << file;
}

OpenWatch::~OpenWatch() {
    if (fd_ != -1) ::close(fd_);
}

bool OpenWatch::opened() {
    alignas(inotify_event) std::array<char, 4096> events{};
    bool any = false;
    // Reads until the queue is empty, so opens already reported don't count in the next call.
    while (::read(fd_, events.data(), events.size()) > 0)
        any = true;
    return any;
}
