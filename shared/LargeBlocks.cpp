/*
 * Serves requests of at least 1 MB from anonymous mappings that start on a 2 MB boundary, and the
 * others from operator new. A mapped block moves between two lists: allocate puts it among the
 * live ones, and release moves it to the cached ones or unmaps it. Finding an address in the live
 * list is how release tells a mapping from plain memory. One mutex guards the lists, the counters
 * and the switch.
 */
#include "LargeBlocks.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define AC_LARGE_BLOCKS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in an #if of its own, since a compiler without __has_feature could not parse the call.
#define AC_LARGE_BLOCKS_ASAN 1
#endif
#endif

namespace largeblocks {
namespace {

struct Block {
    void* address;
    std::size_t bytes; // whole small pages
};

struct State {
    std::mutex mutex;
    std::vector<Block> live;   // mapped blocks in use
    std::vector<Block> cached; // mapped blocks freed and kept
    Counters counters;
#ifdef AC_LARGE_BLOCKS_ASAN
    bool enabled = false;
#else
    bool enabled = true;
#endif
};

// Never destroyed: records may be freed by other static destructors.
State& state() {
    static State* s = new State;
    return *s;
}

// Whole small pages: the huge pages cover the block's whole 2 MB stretches, its tail takes small
// pages, so that no memory is wasted on rounding.
std::size_t roundToPages(std::size_t bytes) {
    // With pages of 4096 bytes, a request of 1048577 bytes becomes 257 pages, 1052672 bytes.
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// A fresh mapping of `bytes` (whole small pages) that starts at a huge-page boundary, or null.
void* mapAligned(std::size_t bytes) {
    // The kernel promises only small-page alignment, so one huge page more is mapped and the
    // surplus cut off at both ends. For 3 MB mapped at address 3 MB, the span is 5 MB, the block
    // starts at 4 MB, and head and tail are 1 MB each.
    const std::size_t span = bytes + HugePageSize;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + HugePageSize - 1) & ~(std::uintptr_t{HugePageSize} - 1);
    const std::size_t head = aligned - start;
    if (head > 0) munmap(raw, head);
    const std::size_t tail = span - head - bytes;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* block = reinterpret_cast<void*>(aligned);
    madvise(block, bytes, MADV_HUGEPAGE); // only a hint: without it the block still works
    return block;
}

bool take(std::vector<Block>& blocks, void* address, Block& found) {
    auto it = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.address == address; });
    if (it == blocks.end()) return false;
    found = *it;
    blocks.erase(it);
    return true;
}

} // namespace

void* allocate(std::size_t bytes) {
    State& s = state();
    if (bytes >= MinimumBytes) {
        const std::size_t rounded = roundToPages(bytes);
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.enabled) {
            // Only an equal rounded size matches, so a block's recorded length stays true. A
            // reused block still holds its old bytes, whereas a fresh mapping is zeroed.
            auto it = std::find_if(s.cached.begin(), s.cached.end(), [&](const Block& b) { return b.bytes == rounded; });
            if (it != s.cached.end()) {
                const Block block = *it;
                s.cached.erase(it);
                s.counters.cachedBytes -= block.bytes;
                s.live.push_back(block);
                ++s.counters.reused;
                return block.address;
            }
            if (void* address = mapAligned(rounded)) {
                // A mapping missing from the live list would later reach operator delete, so it is
                // undone when the list cannot grow.
                try {
                    s.live.push_back({address, rounded});
                } catch (...) {
                    munmap(address, rounded);
                    throw;
                }
                ++s.counters.mapped;
                return address;
            }
        }
    }
    {
        // The earlier lock ended with its block, so the mutex can be taken again here.
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.counters.fallback;
    }
    return ::operator new(bytes);
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    State& s = state();
    if (bytes >= MinimumBytes) {
        std::lock_guard<std::mutex> lock(s.mutex);
        Block found{};
        // Looked up whatever the switch says, so that blocks mapped before it was turned off still
        // find their way back.
        if (take(s.live, block, found)) {
            bool kept = false;
            if (s.enabled && s.counters.cachedBytes + found.bytes <= CacheLimitBytes) {
                // Growing the list may throw, which must not leave a noexcept function; the block
                // is then unmapped instead.
                try {
                    s.cached.push_back(found);
                    s.counters.cachedBytes += found.bytes;
                    kept = true;
                } catch (...) {
                }
            }
            if (!kept) munmap(found.address, found.bytes);
            return;
        }
    }
    ::operator delete(block);
}

bool mappingEnabled() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.enabled;
}

Counters counters() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.counters;
}

void dropCache() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const Block& b : s.cached) munmap(b.address, b.bytes);
    s.cached.clear();
    s.counters.cachedBytes = 0;
}

bool setMappingForTest(bool enabled) {
    // Called before the lock below, because dropCache takes the same mutex, which is not
    // recursive.
    dropCache();
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    const bool previous = s.enabled;
#ifdef AC_LARGE_BLOCKS_ASAN
    (void)enabled;
#else
    s.enabled = enabled;
#endif
    return previous;
}

} // namespace largeblocks
