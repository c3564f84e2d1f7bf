/*
 * Applies the rules of thread magnitudes: one table gives the limits, SetMagnitude copies them
 * into the item, and Validate compares the stored values with the table again. Talent threads live
 * in three parallel arrays that share a slot index, so a change to one slot must touch all three.
 * For a group item ThreadCount is a stored figure, refreshed by LegendPointCost and
 * CompactGroupThreads but only read by Validate. After slots are edited, CompactGroupThreads has
 * to run before Validate, which checks the ranks of just the first ThreadCount slots.
 */
#include "PatternItem.h"

#include <algorithm>
#include <utility>

#include "Functions.h"

namespace {

struct MagnitudeLimits {
    const char* magnitude;
    int maxThreads;
    int maxThreadRank;
};

constexpr MagnitudeLimits magnitudeTable[] = {
    {"Minor", 1, 5},
    {"Major", 1, 9},
    {"Core", 1, 15},
    {"Group", 5, 5},
};

const MagnitudeLimits* limitsOf(const std::string& magnitude) {
    for (const MagnitudeLimits& limits : magnitudeTable)
        if (magnitude == limits.magnitude) return &limits;
    return nullptr;
}

// A negative rank costs nothing; LegendPointCost takes an unsigned rank and answers 0 above 15.
int costOf(int column, int rank) {
    if (rank < 0) return 0;
    return LegendPointCost(column, static_cast<unsigned int>(rank));
}

// ThreadCount comes from files too; never index past the slots.
int usedSlots(int16_t threadCount) {
    return std::clamp<int>(threadCount, 0, PatternItem::SlotCapacity);
}

} // namespace

void PatternItem::SetMagnitude(std::string magnitude) {
    const MagnitudeLimits* limits = limitsOf(magnitude);
    // Returning before any assignment keeps the magnitude and its two limits in step.
    if (!limits) return;
    Magnitude = std::move(magnitude);
    MaxThreads = limits->maxThreads;
    MaxThreadRank = limits->maxThreadRank;
}

int16_t PatternItem::CountThreads() const {
    int16_t count = 0;
    // Scans every slot instead of stopping at a gap, and counts a negative rank as a thread
    // although costOf charges nothing for it.
    for (int i = 0; i < SlotCapacity; ++i)
        if (!ThreadTalents[i].empty() && ThreadRanks[i] != 0) ++count;
    return count;
}

bool PatternItem::HasSingleThread() const {
    return Magnitude == "Minor" || Magnitude == "Major" || Magnitude == "Core";
}

int16_t PatternItem::TalentThreadCount() const {
    if (HasSingleThread()) return ThreadRanks[0] > 0 ? 1 : 0;
    return ThreadCount;
}

int PatternItem::LegendPointCost() {
    int column = 0;
    int total = 0;
    if (Magnitude == "Minor" || Magnitude == "Major" || Magnitude == "Core") {
        column = 1;
        total = costOf(column, ThreadRanks[0]);
    } else if (Magnitude == "Group") {
        column = 3;
        ThreadCount = CountThreads();
        // Every woven slot counts, also before the slots are compacted; on a compacted item these
        // are exactly the first ThreadCount slots.
        for (int i = 0; i < SlotCapacity; ++i)
            if (!ThreadTalents[i].empty() && ThreadRanks[i] != 0) total += costOf(column, ThreadRanks[i]);
    } else {
        // An unknown magnitude has no cost column, so its defense threads cost nothing either.
        return 0;
    }
    // Defense threads are charged from the same column as the item's talent threads.
    for (int16_t rank : DefenseThreadRanks)
        total += costOf(column, rank);
    return total;
}

void PatternItem::CompactGroupThreads() {
    if (Magnitude != "Group") return;
    int kept = 0;
    for (int i = 0; i < SlotCapacity; ++i) {
        if (ThreadTalents[i].empty() || ThreadRanks[i] == 0) continue;
        // A slot already in place is skipped, as moving a string onto itself could lose its text.
        if (kept != i) {
            ThreadTalents[kept] = std::move(ThreadTalents[i]);
            ThreadTalentNames[kept] = std::move(ThreadTalentNames[i]);
            ThreadRanks[kept] = ThreadRanks[i];
        }
        ++kept;
    }
    ThreadCount = static_cast<int16_t>(kept);
    // Slots moved forward keep their old rank until this loop. With only slots 1 and 3 woven, they
    // move to 0 and 1, kept is 2, and slots 2 to 4 are cleared.
    for (int i = kept; i < SlotCapacity; ++i) {
        ThreadTalents[i].clear();
        ThreadTalentNames[i].clear();
        ThreadRanks[i] = 0;
    }
    exchangeSort(
        kept, [&](int j, int i) { return ThreadTalentNames[j] < ThreadTalentNames[i]; },
        [&](int i, int j) {
            std::swap(ThreadTalents[i], ThreadTalents[j]);
            std::swap(ThreadTalentNames[i], ThreadTalentNames[j]);
            std::swap(ThreadRanks[i], ThreadRanks[j]);
        });
}

int PatternItem::Validate(std::string& result) const {
    result.clear();
    int messages = 0;
    auto add = [&](const std::string& message) {
        result += message;
        result += '\n'; // one finding a line in the character's validation
        ++messages;
    };

    // An unknown magnitude skips this comparison, but the checks below still apply the stored
    // limits.
    if (const MagnitudeLimits* limits = limitsOf(Magnitude)) {
        if (MaxThreads != limits->maxThreads)
            add("Incorrect number of threads assigned to PatternItem " + Name + ".");
        if (MaxThreadRank != limits->maxThreadRank)
            add("Incorrect maximum thread rank assigned to PatternItem " + Name + ".");
    }

    // Talent and defense threads share one allowance: a "Minor" item with rank 3 in slot 0 and one
    // defense thread has 2 threads against 1 allowed.
    int threads = TalentThreadCount();
    for (int16_t rank : DefenseThreadRanks)
        if (rank >= 1) ++threads;
    if (threads > MaxThreads)
        add("More threads (" + std::to_string(threads) + ") than allowed (" + std::to_string(MaxThreads) +
            ") attached to PatternItem " + Name + ".");

    // The count is clamped for indexing only; a group item with ThreadCount 9 is reported with 9
    // threads while five slots are examined.
    const int talentSlots = HasSingleThread() ? 1 : usedSlots(ThreadCount);
    for (int i = 0; i < talentSlots; ++i)
        if (ThreadRanks[i] > MaxThreadRank)
            add("Too high rank (" + std::to_string(ThreadRanks[i]) + ") of the thread attached to " +
                ThreadTalentNames[i] + " from the PatternItem " + Name + ".");

    // The names are matched by index, so their order must follow the DefenseThread enum.
    static constexpr const char* defenseThreadNames[DefenseThreadCapacity] = {
        "Physical Defense", "Spell Defense", "Social Defense", "Wound Threashold", "Mystic Armor"};
    for (int i = 0; i < DefenseThreadCapacity; ++i)
        if (DefenseThreadRanks[i] > MaxThreadRank)
            add("Too high rank (" + std::to_string(DefenseThreadRanks[i]) + ") of the " +
                defenseThreadNames[i] + " thread attached to the PatternItem " + Name + ".");
    return messages;
}
