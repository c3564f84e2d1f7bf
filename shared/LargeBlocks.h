#pragma once
// Memory for the few very large records (the rule-table store, a character, the thread-item
// table). A fresh small page costs a kernel fault on its first touch, and these records are
// written whole by their constructors: thousands of faults at start-up. Blocks from here are
// 2 MB aligned and marked for huge pages, so the same memory arrives in a handful of faults.
// Freed blocks are kept for the next record of the same size, so that building a store again
// (the tests, a new character) touches memory already in place.
//
// Under AddressSanitizer every block comes from plain operator new, which the sanitizer watches.
// When the kernel refuses a mapping, plain operator new is used too.
#include <cstddef>
#include <new>

namespace largeblocks {

inline constexpr std::size_t HugePageSize = std::size_t{2} << 20;
// Smaller requests are left to operator new: rounding them up to a huge page would waste memory.
inline constexpr std::size_t MinimumBytes = std::size_t{1} << 20;
// Freed blocks kept for reuse, at most this many bytes in all.
inline constexpr std::size_t CacheLimitBytes = std::size_t{64} << 20;

// A block of at least `bytes` bytes, aligned to at least alignof(std::max_align_t). Throws
// std::bad_alloc like operator new.
void* allocate(std::size_t bytes);
// Gives back a block from allocate with the same byte count; null is ignored.
void release(void* block, std::size_t bytes) noexcept;

// Whether blocks are mapped here (false under AddressSanitizer or when switched off for a test).
bool mappingEnabled();

// For the tests: how blocks were served so far.
struct Counters {
    std::size_t mapped = 0;   // fresh mappings
    std::size_t reused = 0;   // served from the freed-block cache
    std::size_t fallback = 0; // plain operator new (small, sanitizer, switched off or refused)
    std::size_t cachedBytes = 0;
};
Counters counters();
// For the tests: empties the cache (unmaps the kept blocks) and switches the mapping on or off,
// as a refused mapping would; returns the previous setting.
bool setMappingForTest(bool enabled);
void dropCache();

// A standard allocator over allocate/release, for a vector that holds a large table.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(largeblocks::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { largeblocks::release(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace largeblocks

// Class-wide operator new and delete over the large blocks; put in the public part of a class.
#define AC_LARGE_BLOCK_ALLOCATION                                                                  \
    static void* operator new(std::size_t bytes) { return largeblocks::allocate(bytes); }           \
    static void operator delete(void* block, std::size_t bytes) noexcept {                          \
        largeblocks::release(block, bytes);                                                         \
    }
