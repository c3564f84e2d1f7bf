#pragma once
// An object bound into a pattern: its magnitude with the limits that follow from it, the threads
// woven to it (talent thread slots and defense threads), their legend-point cost and the checks
// of its limits.
#include <array>
#include <cstdint>
#include <string>

struct PatternItem {
    static constexpr int SlotCapacity = 5;
    static constexpr int DefenseThreadCapacity = 5;

    // Order of the defense threads in DefenseThreadRanks.
    enum DefenseThread {
        PhysicalDefenseThread = 0,
        SpellDefenseThread,
        SocialDefenseThread,
        WoundThresholdThread,
        MysticArmorThread
    };

    std::string Name = "(None)";
    std::string Description;
    std::string Magnitude = "Minor"; // "Minor", "Major", "Core" or "Group"
    int ItemValue = 9;               // stored with the item in the character file, not interpreted
    int MaxThreads = 1;              // thread slots and defense threads together
    int MaxThreadRank = 5;
    std::array<std::string, SlotCapacity> ThreadTalents{};     // talent identifier per slot
    std::array<std::string, SlotCapacity> ThreadTalentNames{}; // talent name per slot
    std::array<int16_t, SlotCapacity> ThreadRanks{};
    int16_t ThreadCount = 0; // slots in use, counted from the first
    // Physical defense, spell defense, social defense, wound threshold, mystic armor; 0 = none.
    std::array<int16_t, DefenseThreadCapacity> DefenseThreadRanks{};

    PatternItem() = default;

    // Stores one of "Minor", "Major", "Core", "Group" with its limits; any other text changes nothing.
    void SetMagnitude(std::string magnitude);
    // Legend points of the threads woven; a group item recounts ThreadCount first.
    int LegendPointCost();
    // Sets result to the messages of the broken limits, each ending in a line feed; returns their number.
    int Validate(std::string& result) const;
    // Group items only: drops empty slots, packs the rest to the front sorted by talent name.
    void CompactGroupThreads();
    // Slots with a talent and a rank other than 0.
    int16_t CountThreads() const;
    // "Minor", "Major" and "Core" hold one talent thread, in slot 0; their ThreadCount is not read.
    bool HasSingleThread() const;
    // Talent threads attached: for a single-thread item 1 when slot 0 has a rank above 0, else
    // ThreadCount.
    int16_t TalentThreadCount() const;
};
