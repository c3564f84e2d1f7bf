#pragma once
// The one checksum of file contents: a group save's journal holds it for each new file, so that
// recovery installs only what the save wrote, and a file's stamp holds it, so that a save can tell
// a version it has not seen.
#include <cstddef>
#include <cstdint>
#include <string_view>

// A checksum of bytes given piece by piece, the same whatever the pieces.
class ContentSum {
  public:
    void add(std::string_view bytes);
    std::uint64_t value() const;

  private:
    void mix(std::uint64_t word);
    std::uint64_t hash_ = 0x243F6A8885A308D3u;
    std::uint64_t length_ = 0;
    unsigned char tail_[8] = {};
    std::size_t tailSize_ = 0;
};
