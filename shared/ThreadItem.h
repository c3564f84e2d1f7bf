#pragma once
// A thread item: a magical possession whose powers grow with the rank of the thread a character
// weaves to it. Rank 0 holds the basic properties, ranks 1 to 14 add to them; a numeric property
// in effect is the largest over rank 0 and the ranks woven so far.
#include <array>
#include <string>

#include "Equipment.h"
#include "FixedList.h"
#include "SharedRecord.h"

class Lookup;

struct ThreadItemRank {
    static constexpr int ListCapacity = 10;

    std::string Description;
    std::string KeyKnowledge;
    std::string Deed;
    int DeedBonus = 0;
    int AttackBonus = 0;
    int DamageStep = 0;
    int Size = 0;
    std::string ShortRange;
    std::string MediumRange;
    std::string LongRange;
    // Attribute whose step is added to DamageStep; "Nothing" means a fixed damage step.
    std::string AddAttribute = "Nothing";
    int ArmorRating = 0;
    int MysticArmorBonus = 0;
    int DexModifier = 0;
    int StrModifier = 0;
    int TghModifier = 0;
    int PerModifier = 0;
    int WilModifier = 0;
    int ChaModifier = 0;
    int MaxKarma = 0;
    int KarmaStep = 0;
    int InitiativeModifier = 0;
    int PhysicalDefense = 0;
    int SpellDefense = 0;
    int SocialDefense = 0;
    int MovementDex = 0;
    int FlyDex = 0;
    int CarryingCapacity = 0;
    int WoundThreshold = 0;
    int Knockdown = 0;
    int RecoveryTests = 0;
    int RecoveryStep = 0;
    std::array<std::string, ListCapacity> TalentIds{};
    std::array<int, ListCapacity> TalentBonuses{};
    int TalentCount = 0;
    std::array<std::string, ListCapacity> SpellNames{};
    std::array<std::string, ListCapacity> SpellDisciplines{}; // spell-list key of each spell
    int SpellCount = 0;
    int DepatterningRating = 0;
    int BloodDamage = 0;
    int BloodWounds = 0;

    ThreadItemRank() = default;
};

// True for both spellings of the unarmed weapon type ("'Unarmed' Weapon", "'Unarmed' weapon").
bool isUnarmedWeaponType(const std::string& itemType);

struct ThreadItem : Equipment {
    static constexpr int RankCapacity = 15;
    static constexpr int MaxRankLimit = RankCapacity - 1;
    static constexpr int ListCapacity = ThreadItemRank::ListCapacity;
    using RankList = FixedList<ThreadItemRank, RankCapacity>;

    std::string Description;
    // "Miscellaneous", "Armor", "Shield", "Melee Weapon", "Throwing Weapon", "Missile Weapon" or
    // the unarmed weapon type.
    std::string ItemType = "Miscellaneous";
    std::string UniqueItem = "No";
    // Races (disciplines) allowed when the text contains "Only", otherwise excluded.
    std::string RaceRequirement;
    std::string DisciplineRequirement;
    int LPRequirement = 0;
    int CircleRequirement = 0;
    int DexRequirement = 0;
    int StrRequirement = 0;
    int TghRequirement = 0;
    int PerRequirement = 0;
    int WilRequirement = 0;
    int ChaRequirement = 0;
    int SpellDefense = 13;
    int LPCostBase = 1; // Fibonacci index at which the rank costs start; 0 = ranks are free
    int MaxRank = 0;    // 0 to 14
    int MaxThreads = 1;
    // Read as an array of every rank (Ranks[r]); written through Ranks.edit()[r]. Copies of the
    // item hold one list until one of them changes a rank, so that the copy a character takes of a
    // table's item copies no rank (a rank is 37 texts); only the ranks reached so far exist. A
    // reference from edit() is taken anew after the item is copied: held across a copy, it would
    // write into the list the copy holds too.
    SharedRecord<RankList> Ranks;
    // Character side.
    int CurrentRank = 0;
    int KnownRank = 0;
    int TimesForged = 0;
    // Working lists, rebuilt by MergeTalentBonuses and MergeSpells.
    std::array<std::string, ListCapacity> MergedTalentIds{};
    std::array<int, ListCapacity> MergedTalentBonuses{};
    int MergedTalentCount = 0;
    std::array<std::string, ListCapacity> MergedSpellNames{};
    std::array<std::string, ListCapacity> MergedSpellDisciplines{};
    int MergedSpellCount = 0;

    ThreadItem();

    int EffectiveAttackBonus() const;
    int EffectiveDamageStep() const; // forging adds for the weapon item types
    int EffectiveSize() const;
    int EffectiveArmorRating() const; // forging adds for "Armor"
    int EffectiveMysticArmorBonus() const;
    int EffectiveDexterityBonus() const;
    int EffectiveStrengthBonus() const;
    int EffectiveToughnessBonus() const;
    int EffectivePerceptionBonus() const;
    int EffectiveWillpowerBonus() const;
    int EffectiveCharismaBonus() const;
    int EffectiveMaxKarmaBonus() const;
    int EffectiveKarmaStepBonus() const;
    int EffectiveInitiativeModifier() const;
    int EffectivePhysicalDefense() const;
    int EffectiveSpellDefense() const;
    int EffectiveSocialDefense() const;
    int EffectiveMovementDex() const;
    int EffectiveFlyingDex() const;
    int EffectiveCarryingCapacity() const;
    int EffectiveWoundThreshold() const;
    int EffectiveKnockdown() const;
    int EffectiveRecoveryTests() const;
    int EffectiveRecoveryStep() const;
    int EffectiveDepatterningRating() const;
    int EffectiveBloodDamage() const;
    int EffectiveBloodWounds() const;

    // Texts of the current rank (rank 0 when no thread is woven); never merged over ranks.
    std::string CurrentShortRange() const;
    std::string CurrentMediumRange() const;
    std::string CurrentLongRange() const;
    std::string CurrentAddAttribute() const;

    // Refill the merged lists over ranks 0 to CurrentRank, sorted by identifier / spell name.
    void MergeTalentBonuses();
    void MergeSpells();

    // Legend points that ranks 1 to CurrentRank cost (never negative).
    int LegendPointCost(const Lookup& lookup) const;
    // Legend points of rank r alone: 100 x Fibonacci[LPCostBase + r - 1] (never negative).
    int RankCost(const Lookup& lookup, int rank) const;

    // The item as the rule tables define it, with ranks 0 to MaxRank (full) or KnownRank.
    std::string DescriptionText(const Lookup& lookup, bool full) const;
    // The item as the character has it; rebuilds the merged lists.
    std::string CharacterDescriptionText(const Lookup& lookup);

    // CurrentRank held within the ranks, for indexing.
    int currentRankIndex() const;
};
