#include "FixedList.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#include <malloc.h>

#include <sys/mman.h>
#include <unistd.h>

namespace fixed_list_detail {

namespace {
// The allocator setting of every program that links the lists (why: FixedList.h).
const bool keepsFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 8 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
    return true;
}();
} // namespace

std::mutex& buildLock() {
    static std::mutex lock;
    return lock;
}

namespace {
constexpr std::size_t SmallestStretch = 64 * 1024;
constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
// Cleared once the kernel has refused the request as unknown (older kernels).
std::atomic<bool> kernelMakesPresent{true};

// The first page of [from, to) (whole pages) that is not present, `to` when all are; where the
// kernel cannot tell, from.
std::uintptr_t firstMissingPage(std::uintptr_t from, std::uintptr_t to, std::uintptr_t page) {
    unsigned char present[256];
    for (std::uintptr_t at = from; at < to;) {
        const std::size_t pages = std::min<std::size_t>((to - at) / page, sizeof present);
        if (mincore(reinterpret_cast<void*>(at), pages * page, present) != 0) return from;
        for (std::size_t i = 0; i < pages; ++i)
            if ((present[i] & 1) == 0) return at + i * page;
        at += pages * page;
    }
    return to;
}
} // namespace

void makePresent(void* base, std::size_t& present, std::size_t need, std::size_t total) noexcept {
    if (need <= present) return;
    const std::size_t end = std::min(total, std::max({need, 2 * present, SmallestStretch}));
#ifdef MADV_POPULATE_WRITE
    if (kernelMakesPresent.load(std::memory_order_relaxed)) {
        // Whole pages: the first and the last page of the stretch belong to the storage (in part)
        // and are mapped, and making a page present leaves what it holds as it is.
        static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(base);
        const std::uintptr_t from = (start + present) & ~(page - 1);
        const std::uintptr_t to = (start + end + page - 1) & ~(page - 1);
        // Past 2 MB, the rest of the storage in huge pages.
        if (present < HugePage && end >= HugePage) {
            const std::uintptr_t hugeFrom = (from + HugePage - 1) & ~(HugePage - 1);
            const std::uintptr_t hugeTo = (start + total) & ~(HugePage - 1);
            if (hugeTo > hugeFrom) madvise(reinterpret_cast<void*>(hugeFrom), hugeTo - hugeFrom, MADV_HUGEPAGE);
        }
        const std::uintptr_t missing = firstMissingPage(from, to, page);
        if (missing < to && madvise(reinterpret_cast<void*>(missing), to - missing, MADV_POPULATE_WRITE) != 0 &&
            errno == EINVAL)
            kernelMakesPresent.store(false, std::memory_order_relaxed);
    }
#endif
    present = end;
}

} // namespace fixed_list_detail
