/*
 * Hashes bytes in eight-byte words. Bytes short of a word wait in tail_ for the next add, so the
 * cuts between pieces do not matter; value() finishes a copy, so adding can go on.
 */
#include "ContentSum.h"

#include <algorithm>
#include <cstring>

void ContentSum::mix(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15u;
    hash_ ^= hash_ >> 32;
}

void ContentSum::add(std::string_view bytes) {
    length_ += bytes.size();
    if (tailSize_ > 0) {
        // With 5 bytes waiting and 6 given, 3 complete the word and 3 wait again.
        const std::size_t taken = std::min(bytes.size(), sizeof tail_ - tailSize_);
        std::memcpy(tail_ + tailSize_, bytes.data(), taken);
        tailSize_ += taken;
        bytes.remove_prefix(taken);
        if (tailSize_ < sizeof tail_) return;
        std::uint64_t word = 0;
        std::memcpy(&word, tail_, sizeof word);
        mix(word);
        tailSize_ = 0;
    }
    while (bytes.size() >= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), sizeof word);
        mix(word);
        bytes.remove_prefix(sizeof word);
    }
    std::memcpy(tail_, bytes.data(), bytes.size());
    tailSize_ = bytes.size();
}

std::uint64_t ContentSum::value() const {
    ContentSum last = *this;
    std::uint64_t word = 0;
    std::memcpy(&word, last.tail_, last.tailSize_);
    last.mix(word);
    // Keeps inputs apart that differ only in trailing zero bytes, which the zero-filled last word
    // hides.
    last.mix(length_);
    std::uint64_t h = last.hash_;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53u;
    h ^= h >> 33;
    return h;
}
