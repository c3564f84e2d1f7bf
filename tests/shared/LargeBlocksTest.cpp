// The large-record blocks: alignment, reuse of freed blocks, the plain fallback, and the rule-table
// store built on them again and again.
#include "LargeBlocks.h"
#include "Lookup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The address is taken as a number, and a remainder of zero means the block starts on a huge-page
// boundary. A null pointer would pass as well, so this check says nothing about whether the
// allocation succeeded.
bool hugeAligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % largeblocks::HugePageSize == 0;
}

// Each test starts from an empty cache with the mapping as the build has it.
class LargeBlocks : public ::testing::Test {
  protected:
    // Blocks cached by an earlier test could satisfy a request here and shift the reuse counts, so
    // the cache is emptied on both sides of a test. The tests compare counters with a reading
    // taken first and do not expect them to start at zero.
    void SetUp() override { largeblocks::dropCache(); }
    void TearDown() override { largeblocks::dropCache(); }
};

TEST_F(LargeBlocks, BlocksAreAlignedWritableAndReusedAfterRelease) {
    // Two and a half pages round up to three, and so do the 100 bytes less asked for below. That
    // shared page count is what makes the freed block fit the second request.
    const std::size_t bytes = 5 * largeblocks::HugePageSize / 2; // 5 MB
    const auto before = largeblocks::counters();
    auto* first = static_cast<unsigned char*>(largeblocks::allocate(bytes));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignof(std::max_align_t), 0u);
    // Filling the whole length and reading the last byte back shows that the block is usable to
    // its end.
    std::memset(first, 0xA5, bytes);
    EXPECT_EQ(first[bytes - 1], 0xA5);
    largeblocks::release(first, bytes);

    // A request that rounds to the same whole pages gets the freed block back.
    void* second = largeblocks::allocate(bytes - 100);
    const auto after = largeblocks::counters();
    if (largeblocks::mappingEnabled()) {
        EXPECT_TRUE(hugeAligned(first));
        EXPECT_EQ(second, first);
        EXPECT_EQ(after.mapped, before.mapped + 1);
        EXPECT_EQ(after.reused, before.reused + 1);
    } else {
        // Without mapping nothing is cached, so both requests count as fallbacks.
        EXPECT_EQ(after.fallback, before.fallback + 2);
    }
    largeblocks::release(second, bytes - 100);

    // A request of another size never gets it.
    void* other = largeblocks::allocate(bytes + largeblocks::HugePageSize);
    // One page more makes 7 MB, which rounds to four pages and cannot match the three-page block
    // now in the cache.
    EXPECT_NE(other, nullptr);
    if (largeblocks::mappingEnabled()) { EXPECT_NE(other, first); }
    largeblocks::release(other, bytes + largeblocks::HugePageSize);
    largeblocks::release(nullptr, bytes); // ignored
}

TEST_F(LargeBlocks, SmallRequestsAndARefusedMappingUsePlainNew) {
    const auto before = largeblocks::counters();
    // One byte under the minimum is the largest request that still goes to plain new, even with
    // mapping on.
    void* small = largeblocks::allocate(largeblocks::MinimumBytes - 1);
    ASSERT_NE(small, nullptr);
    std::memset(small, 1, largeblocks::MinimumBytes - 1);
    largeblocks::release(small, largeblocks::MinimumBytes - 1);
    EXPECT_EQ(largeblocks::counters().fallback, before.fallback + 1);

    // The call hands back the earlier setting, which is put back at the end because the switch
    // outlives the test.
    const bool previous = largeblocks::setMappingForTest(false);
    EXPECT_FALSE(largeblocks::mappingEnabled());
    const std::size_t bytes = 3 * largeblocks::HugePageSize;
    void* big = largeblocks::allocate(bytes);
    ASSERT_NE(big, nullptr);
    std::memset(big, 2, bytes);
    largeblocks::release(big, bytes);
    EXPECT_EQ(largeblocks::counters().fallback, before.fallback + 2);
    EXPECT_EQ(largeblocks::counters().cachedBytes, 0u);
    largeblocks::setMappingForTest(previous);
}

TEST_F(LargeBlocks, TheCacheKeepsNoMoreThanItsLimit) {
    const std::size_t bytes = 8 * largeblocks::HugePageSize;
    std::vector<void*> blocks;
    // The division gives the number of blocks that fit the limit, and three more overshoot it.
    // They are allocated before the first release, so no block is reused and the releases alone
    // press on the limit.
    for (std::size_t i = 0; i < largeblocks::CacheLimitBytes / bytes + 3; ++i) blocks.push_back(largeblocks::allocate(bytes));
    for (void* b : blocks) largeblocks::release(b, bytes);
    EXPECT_LE(largeblocks::counters().cachedBytes, largeblocks::CacheLimitBytes);
    largeblocks::dropCache();
    EXPECT_EQ(largeblocks::counters().cachedBytes, 0u);
}

// A store built in the block of a store that was changed and freed starts as a new one.
TEST_F(LargeBlocks, ARuleTableStoreBuiltAgainStartsFresh) {
    for (bool mapping : {true, false}) {
        const bool previous = largeblocks::setMappingForTest(mapping);
        auto first = std::make_unique<Lookup>("/nowhere");
        // The addresses are kept as plain pointers for comparison after the store is gone; they
        // are not read through.
        const void* firstAddress = first.get();
        const void* firstItems = first->ThreadItems.data();
        first->Disciplines[5].Name = "Changed";
        first->Creatures[499].Name = std::string(100, 'x');
        first->ThreadItems[399].Name = "Changed";
        first->DisciplineCount = 7;
        first.reset();

        auto second = std::make_unique<Lookup>("/nowhere");
        EXPECT_EQ(second->Disciplines[5].Name, "New Discipline");
        EXPECT_EQ(second->Creatures[499].Name, Creature{}.Name);
        EXPECT_EQ(second->ThreadItems[399].Name, ThreadItem{}.Name);
        EXPECT_EQ(second->DisciplineCount, 0);
        EXPECT_EQ(second->threadItemCapacity(), Lookup::ThreadItemCapacity);
        // The table starts 0, 1, 2, 3, 5, so index 10 holds 89.
        EXPECT_EQ(second->Fibonacci[10], 89);
        if (largeblocks::mappingEnabled()) {
            EXPECT_TRUE(hugeAligned(second.get()));
            EXPECT_EQ(second.get(), firstAddress);
            EXPECT_EQ(second->ThreadItems.data(), firstItems);
        }
        // The editors' smaller thread-item table and a copy of the table.
        auto editor = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
        EXPECT_EQ(editor->threadItemCapacity(), Lookup::EditorThreadItemCapacity);
        auto copy = second->ThreadItems;
        EXPECT_EQ(copy.size(), second->ThreadItems.size());
        second.reset();
        // The editor store and the copied table are still alive here. They are released at the end
        // of the pass, under the restored setting and not the one they were allocated with.
        largeblocks::setMappingForTest(previous);
    }
}

} // namespace
