#pragma once
// A character built on the sample rule set (data/Data) that holds every kind of possession the
// character model knows, put together the way the character builder's tabs put it together:
// rule entries are copied from the tables, then ranks, counts and own names are set on the copy.
// By the rules it is valid without a single message. The legend points it spends are worked out
// by hand below, category by category.
//
// Header only: the test support library is built without the character model, so this is
// compiled into the builder tests and benchmarks that include it.
#include <memory>
#include <stdexcept>
#include <string>

#include "Character.h"
#include "Lookup.h"

namespace samplecharacter {

// Legend points spent, by the boxes of the legend-point breakdown.
struct Costs {
    // Dexterity +2 (800 + 1300), Strength +1 (800), Willpower +1 (800).
    static constexpr int attributes = 3700;
    // Swordmaster circles 1-5: circle 1 all six at rank 5 with the eight free ranks
    // (1600 + 1600 + 4 x 1800), circle 2 1900 + 600, circle 3 1900 + 300, circle 4 1900 + 100,
    // circle 5 (one tier up) 500 + 200.
    static constexpr int firstDisciplineTalents = 17800;
    // Elementalist circle 1, taken up at Swordmaster circle 5: five talents at rank 1 for 2100
    // each; Hearth Rite is the Swordmaster's.
    static constexpr int secondDisciplineTalents = 10500;
    // Versatility rank 2 (300); Thread Weaving (Illusions) rank 2 at circle 1 (300); Trail
    // Reading rank 2 at circle 3 (300).
    static constexpr int versatilityTalents = 900;
    static constexpr int talents = firstDisciplineTalents + secondDisciplineTalents + versatilityTalents;
    // Mirror Step 300, Pommel Tap 200.
    static constexpr int knacks = 500;
    // Wood Carving rank 2 (1 free) 300, Heraldry rank 2 (1 free) 300, Trading rank 3 (2 free) 500;
    // the other skills are all free ranks.
    static constexpr int skills = 1100;
    // Three Elementalist circle-1 spells less the 2 free circles of Elementalist circle 1 (100);
    // two Illusionist circle-1 spells through Versatility (200).
    static constexpr int spells = 300;
    static constexpr int rank = attributes + talents + knacks + skills + spells;
    // 10 karma points at the race's 6 each.
    static constexpr int karma = 60;
    // Emberthorn Blade rank 2 from base 2 (200 + 300), Lantern of Far Paths rank 1 from base 4
    // (500), Skystep Boots rank 1 from base 1 (100).
    static constexpr int threadItems = 1100;
    // Thought Link rank 2 (300 - 100), a rank-1 thread to Keen Watch (100).
    static constexpr int familiar = 300;
    // Blood Sworn with Blood Share rank 2 (300 - 100); a group thread of rank 1 (column 3: 300).
    static constexpr int bloodMagic = 500;
    // Sword-belt thread of rank 2 (300), pebble's spell-defense thread of rank 1 (100).
    static constexpr int patternItems = 400;
    static constexpr int miscellaneous = 250;
    static constexpr int total =
        rank + karma + threadItems + familiar + bloodMagic + patternItems + miscellaneous;
    static constexpr int awarded = 40000;
};

namespace detail {

[[noreturn]] inline void missing(const std::string& what) {
    throw std::runtime_error("the sample rule set has no " + what);
}

// The entry of a table (0..count-1) whose `Name` is `name`.
template <class Table> const auto& named(const Table& table, int count, const std::string& name) {
    for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i)
        if (recordOf(table[static_cast<std::size_t>(i)]).Name == name)
            return table[static_cast<std::size_t>(i)];
    missing("entry '" + name + "'");
}

template <class Table> const auto& identified(const Table& table, int count, const std::string& id) {
    for (int i = 0; i < count && i < static_cast<int>(table.size()); ++i)
        if (recordOf(table[static_cast<std::size_t>(i)]).Identifier == id)
            return table[static_cast<std::size_t>(i)];
    missing("entry '" + id + "'");
}

inline const Race& race(const Lookup& l, const std::string& id) {
    for (int r = 1; r < l.RaceCount; ++r)
        if (l.Races[static_cast<std::size_t>(r)].Identifier == id)
            return l.Races[static_cast<std::size_t>(r)];
    missing("race " + id);
}

inline const Discipline& discipline(const Lookup& l, const std::string& id) {
    for (int d = 1; d <= l.DisciplineCount; ++d)
        if (l.Disciplines[static_cast<std::size_t>(d)].Identifier == id)
            return l.Disciplines[static_cast<std::size_t>(d)];
    missing("discipline " + id);
}

inline const ThreadItem& threadItem(const Lookup& l, const std::string& name) {
    for (int i = 0; i < l.ThreadItemCount; ++i)
        if (l.ThreadItems[static_cast<std::size_t>(i)].Name == name)
            return l.ThreadItems[static_cast<std::size_t>(i)];
    missing("thread item " + name);
}

inline const Creature& creature(const Lookup& l, const std::string& species) {
    for (int i = 0; i < l.CreatureCount; ++i)
        if (l.Creatures[static_cast<std::size_t>(i)].Species == species)
            return l.Creatures[static_cast<std::size_t>(i)];
    missing("creature " + species);
}

inline int spellList(const Lookup& l, const std::string& key) {
    for (int s = 0; s < l.SpellListCount; ++s)
        if (l.SpellListKey[static_cast<std::size_t>(s)] == key) return s;
    missing("spell list " + key);
}

// The talent of a circle of a discipline, by identifier; rank and free ranks set on it.
inline TalentRanks& rankTalent(Discipline& d, int circle, const std::string& id, int rank,
                               int freeRanks = 0) {
    const Circle& c = d.Circles[static_cast<std::size_t>(circle)];
    for (int t = 1; t <= c.NumberOfTalents && t < Circle::talentSlots; ++t) {
        if (c.Talents[static_cast<std::size_t>(t)].Identifier == id) {
            TalentRanks& talent = d.ranks(circle, t);
            talent.Rank = rank;
            talent.FreeRanks = freeRanks;
            return talent;
        }
    }
    missing(d.Name + " circle " + std::to_string(circle) + " talent " + id);
}

// What the talents tab does when it lists the second discipline: a talent that the first
// discipline also holds, up to its circle reached, points at its last such place there.
inline void linkSecondDiscipline(Character& c) {
    for (int sc = 1; sc <= c.SecondDiscipline.CircleReached; ++sc) {
        const Circle& circle = c.SecondDiscipline.Circles[static_cast<std::size_t>(sc)];
        for (int st = 1; st <= circle.NumberOfTalents; ++st) {
            const TalentRules& talent = circle.Talents[static_cast<std::size_t>(st)];
            for (int fc = 1; fc <= c.FirstDiscipline.CircleReached; ++fc) {
                const Circle& first = c.FirstDiscipline.Circles[static_cast<std::size_t>(fc)];
                for (int ft = 1; ft <= first.NumberOfTalents; ++ft)
                    if (first.Talents[static_cast<std::size_t>(ft)].Identifier == talent.Identifier) {
                        c.SecondDiscipline.ranks(sc, st).LinkCircle = fc;
                        c.SecondDiscipline.ranks(sc, st).LinkSlot = ft;
                    }
            }
        }
    }
}

// The equipment tab's purchase: a copy of the table entry, with an own name and a count.
template <class List, class Entry>
auto& give(List& list, int& count, const Entry& entry, const std::string& ownName = "", int n = 1) {
    auto& item = list.at(static_cast<std::size_t>(count));
    item = entry;
    item.Identifier = ownName;
    item.Count = n;
    ++count;
    return item;
}

inline void setAttribute(const Lookup& l, int& value, int& step, int& increases, int base, int modifier,
                         int raised, int& pointsSpent) {
    pointsSpent += l.attributeRow(base).PointCost;
    increases = raised;
    value = base + modifier + raised;
    step = l.attributeRow(value).Step;
}

} // namespace detail

// Needs the sample rule set in `l`; MainForm must point at it for the sorts at the end. Throws
// std::runtime_error naming what the rule set lacks.
inline std::unique_ptr<Character> build(const Lookup& l) {
    using namespace detail;
    auto owned = std::make_unique<Character>();
    Character& c = *owned;

    // Description.
    c.Name = "Ilse Marrowind";
    c.Player = "Sample Player";
    c.Sex = "Female";
    c.Height = "1.78 m";
    c.Hair = "Ash blond";
    c.Age = "31";
    c.Weight = "68 kg";
    c.Eyes = "Grey";
    c.Description = "A swordmaster of the ash hills\nwho took up the elements late.";
    c.LegendPoints = Costs::awarded;
    c.MiscLegendPoints = Costs::miscellaneous;

    // Race and attributes, bought with the 66 points of the point-buy method.
    c.SetRace(race(l, "Human"));
    const Race& r = c.RaceData;
    c.AttributePointsSpent = 0;
    setAttribute(l, c.DexterityValue, c.DexterityStep, c.DexterityIncreases, 13, r.DexterityModifier, 2,
                 c.AttributePointsSpent);
    setAttribute(l, c.StrengthValue, c.StrengthStep, c.StrengthIncreases, 12, r.StrengthModifier, 1,
                 c.AttributePointsSpent);
    setAttribute(l, c.ToughnessValue, c.ToughnessStep, c.ToughnessIncreases, 11, r.ToughnessModifier, 0,
                 c.AttributePointsSpent);
    setAttribute(l, c.PerceptionValue, c.PerceptionStep, c.PerceptionIncreases, 10, r.PerceptionModifier, 0,
                 c.AttributePointsSpent);
    setAttribute(l, c.WillpowerValue, c.WillpowerStep, c.WillpowerIncreases, 10, r.WillpowerModifier, 1,
                 c.AttributePointsSpent);
    setAttribute(l, c.CharismaValue, c.CharismaStep, c.CharismaIncreases, 9, r.CharismaModifier, 0,
                 c.AttributePointsSpent);
    c.KarmaBought = 10;
    c.CurrentKarma = c.KarmaBought + r.StartingKarma - 3; // three points spent in play

    // First discipline: Swordmaster at circle 5. Each circle needs circle + 3 talents of the
    // circles below at that rank, one of them from the circle just below.
    c.FirstDiscipline = discipline(l, "Swordmaster");
    Discipline& first = c.FirstDiscipline;
    first.CircleReached = 5;
    rankTalent(first, 1, "MeleeWeapons", 5, 2);
    rankTalent(first, 1, "ThreadWeavingBlades", 5, 2);
    rankTalent(first, 1, "DurabilityOak", 5, 1);
    rankTalent(first, 1, "HearthRite", 5, 1);
    rankTalent(first, 1, "RiposteDance", 5, 1);
    rankTalent(first, 1, "TauntingJest", 5, 1);
    rankTalent(first, 2, "Sidestep", 5);
    rankTalent(first, 2, "BladeFlourish", 3);
    rankTalent(first, 3, "KeenWatch", 5);
    rankTalent(first, 3, "SecondBlade", 2);
    rankTalent(first, 4, "SteelResolve", 5);
    rankTalent(first, 4, "DisarmingTwist", 1);
    rankTalent(first, 5, "CrowdSway", 2);
    rankTalent(first, 5, "UnarmedCombat", 1);

    // Second discipline: Elementalist circle 1, taken up at Swordmaster circle 5; every circle-1
    // talent at rank 1, Hearth Rite through the first discipline's.
    c.SecondDiscipline = discipline(l, "Elementalist");
    Discipline& second = c.SecondDiscipline;
    second.CircleReached = 1;
    c.SecondDisciplineStartCircle = 5;
    for (const char* id :
         {"Spellcasting", "ThreadWeavingElements", "DurabilityWillow", "Willforce", "LoreRecall"})
        rankTalent(second, 1, id, 1);
    linkSecondDiscipline(c);

    // Versatility, which the race grants.
    c.VersatilityTalent.Rank = 2;
    const auto versatile = [&](const std::string& id, int rank, int circle) {
        const int i = c.VersatilityTalentCount++;
        c.VersatilityTalents.at(static_cast<std::size_t>(i)) = identified(l.Talents, l.TalentCount, id);
        c.VersatilityTalents[static_cast<std::size_t>(i)].Rank = rank;
        c.VersatilityTalentCircles[static_cast<std::size_t>(i)] = circle;
    };
    versatile("ThreadWeavingIllusions", 2, 1);
    versatile("TrailReading", 2, 3);

    // Knacks of the Swordmaster's talents.
    c.Knacks[0] = identified(l.Knacks, l.KnackCount, "Swordmaster-MirrorStep");
    c.Knacks[1] = identified(l.Knacks, l.KnackCount, "Swordmaster-PommelTap");
    c.KnackCount = 2;

    // Skills: the free artisan rank, the two free knowledge ranks and the 4 + 3 free general
    // ranks of Charisma 9 (the two preset languages hold 3 of them).
    const auto skill = [](auto& list, int& count, const auto& entry, int rank, int freeRanks) {
        auto& s = list.at(static_cast<std::size_t>(count++));
        s = entry;
        s.Rank = rank;
        s.FreeRanks = freeRanks;
    };
    skill(c.ArtisanSkills, c.ArtisanSkillCount, named(l.ArtisanSkills, l.ArtisanSkillCount, "Wood Carving"),
          2, 1);
    skill(c.KnowledgeSkills, c.KnowledgeSkillCount,
          named(l.KnowledgeSkills, l.KnowledgeSkillCount, "Cairn Lore"), 1, 1);
    skill(c.KnowledgeSkills, c.KnowledgeSkillCount,
          named(l.KnowledgeSkills, l.KnowledgeSkillCount, "Heraldry"), 2, 1);
    skill(c.GeneralSkills, c.GeneralSkillCount, named(l.GeneralSkills, l.GeneralSkillCount, "Climbing"), 2,
          2);
    skill(c.GeneralSkills, c.GeneralSkillCount, named(l.GeneralSkills, l.GeneralSkillCount, "Trading"), 3, 2);

    // Spells: circle-1 spells of the second discipline's list and of the list whose thread
    // weaving the character learned through Versatility.
    const auto learn = [&](const std::string& key, int n) {
        const auto list = static_cast<std::size_t>(spellList(l, key));
        int taken = 0;
        for (int i = 0; i < l.SpellCount[list] && taken < n; ++i)
            if (l.Spells[list][static_cast<std::size_t>(i)]->Circle == "1")
                c.Spells[list][static_cast<std::size_t>(taken++)] =
                    l.Spells[list][static_cast<std::size_t>(i)];
        if (taken < n) missing(std::to_string(n) + " circle-1 spells of " + key);
        c.SpellCounts[list] = n;
    };
    learn("Elementalist", 3);
    learn("Illusionist", 2);

    // Equipment of every list.
    give(c.AdventuringEquipment, c.AdventuringEquipmentCount,
         named(l.AdventuringItems, l.AdventuringItemCount, "Backpack"));
    give(c.AdventuringEquipment, c.AdventuringEquipmentCount,
         named(l.AdventuringItems, l.AdventuringItemCount, "Bedroll"));
    give(c.AdventuringEquipment, c.AdventuringEquipmentCount,
         named(l.AdventuringItems, l.AdventuringItemCount, "Tinderbox"), "Father's tinderbox");
    give(c.Animals, c.AnimalCount, named(l.Animals, l.AnimalCount, "Riding Horse"), "Cinder");
    give(c.Clothing, c.ClothingCount, named(l.ClothingItems, l.ClothingItemCount, "Traveler's Cloak"));
    give(c.Clothing, c.ClothingCount, named(l.ClothingItems, l.ClothingItemCount, "Boots"));
    give(c.MagicEquipment, c.MagicEquipmentCount, named(l.MagicItems, l.MagicItemCount, "Light Quartz"));
    give(c.BloodCharms, c.BloodCharmCount,
         static_cast<const Equipment&>(named(l.BloodCharms, l.BloodCharmCount, "Charm of Quick Mending")));
    give(c.Potions, c.PotionCount, named(l.Potions, l.PotionCount, "Healing Draught"), "", 2);
    give(c.Provisions, c.ProvisionCount, named(l.Provisions, l.ProvisionCount, "Trail Rations, 1 week"));
    give(c.Provisions, c.ProvisionCount, named(l.Provisions, l.ProvisionCount, "Bread Loaf"), "", 2);
    give(c.Services, c.ServiceCount, named(l.Services, l.ServiceCount, "Inn Room, 1 night"), "", 3);
    give(c.Vehicles, c.VehicleCount, named(l.Vehicles, l.VehicleCount, "Hand Cart"));
    give(c.ThrowingWeapons, c.ThrowingWeaponCount, named(l.ThrowingWeapons, l.ThrowingWeaponCount, "Hatchet"),
         "", 2);
    give(c.MeleeWeapons, c.MeleeWeaponCount, named(l.MeleeWeapons, l.MeleeWeaponCount, "Broadsword"),
         "Old Reliable")
        .TimesForged = 1;
    give(c.MissileWeapons, c.MissileWeaponCount, named(l.MissileWeapons, l.MissileWeaponCount, "Short bow"));
    give(c.Missiles, c.MissileCount, named(l.Missiles, l.MissileCount, "Short bow arrows"), "", 12);
    give(c.Armors, c.ArmorCount, named(l.Armors, l.ArmorCount, "Hide Jerkin"));
    give(c.Shields, c.ShieldCount, named(l.Shields, l.ShieldCount, "Buckler"));
    c.WornArmor = 0;
    c.WornShield = 0;

    // Thread items with woven ranks.
    const auto weave = [&](const std::string& name, const std::string& ownName, int rank, int known) {
        ThreadItem& item = c.ThreadItems.at(static_cast<std::size_t>(c.ThreadItemCount++));
        item = threadItem(l, name);
        item.Identifier = ownName;
        item.CurrentRank = rank;
        item.KnownRank = known;
    };
    weave("Emberthorn Blade", "Emberthorn", 2, 3);
    weave("Lantern of Far Paths", "The old road's lantern", 1, 1);
    weave("Skystep Boots", "Skystep Boots", 1, 2);

    // The starting money went on the kit; what is left are coins and a garnet.
    c.PendingMoney = 0.0;
    give(c.Valuables, c.ValuableCount, named(l.Valuables, l.ValuableCount, "Copper Bit"), "", 7);
    give(c.Valuables, c.ValuableCount, named(l.Valuables, l.ValuableCount, "Silver Mark"), "", 14);
    give(c.Valuables, c.ValuableCount, named(l.Valuables, l.ValuableCount, "Gold Crown"), "", 2);
    give(c.Valuables, c.ValuableCount, named(l.Valuables, l.ValuableCount, "Garnet"), "Mother's garnet");
    c.CustomItems[0] = "A letter of passage from the Cairn Wardens";
    c.CustomItems[1] = "Lock of hair in a locket";
    c.CustomItemCount = 2;

    // Blood magic: a plain oath, a peace, a kept and an open promise, the Blood Sworn bond, the
    // group pattern and the familiar.
    BloodMagic& oath = c.BloodOaths[0];
    oath.Target = "The Cairn Wardens";
    oath.Description = "Guards the old road for a year and a day";
    oath.BloodDamage = 1;
    c.BloodOathCount = 1;
    c.BloodPeaces[0].Target = "Clan Dreth";
    c.BloodPeaces[0].Description = "No blade drawn against the clan";
    c.BloodPeaceCount = 1;
    c.BloodPromises[0].Target = "Master Orrin";
    c.BloodPromises[0].Description = "To learn his trade";
    c.BloodPromises[0].Ability = "Trading";
    c.BloodPromises[0].AbilityType = 5;
    c.BloodPromises[0].MakePermanent();
    c.BloodPromises[1].Target = "Brannoc";
    c.BloodPromises[1].Description = "To win back his sword";
    c.BloodPromises[1].Ability = "MeleeWeapons";
    c.BloodPromises[1].AbilityType = 1;
    c.BloodPromiseCount = 2;

    c.BloodSwornBond.Active = true;
    c.BloodSwornBond.Target = "Brannoc";
    c.BloodSwornBond.PlusTwoAttribute = 0; // Dexterity
    c.BloodSwornBond.PlusOneAttribute = 3; // Willpower
    c.BloodSwornBond.BloodShareRank = 2;

    GroupPattern& group = c.GroupPatternBond;
    group.Active = true;
    group.GroupName = "The Ember Company";
    group.Description = "Five who walked out of the burnt hills";
    group.Pattern.ThreadTalents[0] = "MeleeWeapons";
    group.Pattern.ThreadTalentNames[0] = identified(l.Talents, l.TalentCount, "MeleeWeapons").Name;
    group.Pattern.ThreadRanks[0] = 1;
    group.Pattern.CompactGroupThreads(); // as the magic tab does when the group pattern is shown

    Familiar& f = c.FamiliarData;
    f.Active = true;
    f.Name = "Hoot";
    f.Notes = "Sleeps in the hood of the cloak";
    f.CreatureData = creature(l, "Cairn Owl");
    f.ThoughtLinkRank = 2;
    f.InvestedLegendPoints = Costs::familiar;
    // A list or familiar pattern item holds its one thread in slot 0; its thread count stays 0.
    f.Pattern.ThreadTalents[0] = "KeenWatch";
    f.Pattern.ThreadTalentNames[0] = identified(l.Talents, l.TalentCount, "KeenWatch").Name;
    f.Pattern.ThreadRanks[0] = 1;

    PatternItem& belt = c.PatternItems[0];
    belt.Name = "Grandmother's sword-belt";
    belt.Description = "Worn leather, silver buckle";
    belt.SetMagnitude("Major");
    belt.ThreadTalents[0] = "MeleeWeapons";
    belt.ThreadTalentNames[0] = identified(l.Talents, l.TalentCount, "MeleeWeapons").Name;
    belt.ThreadRanks[0] = 2;
    PatternItem& pebble = c.PatternItems[1];
    pebble.Name = "River pebble";
    pebble.DefenseThreadRanks[PatternItem::SpellDefenseThread] = 1;
    c.PatternItemCount = 2;

    // The blood values as the magic tab stores them, with nothing typed by hand.
    c.StoredBloodDamage = c.TotalBloodDamage();
    c.StoredBloodWounds = c.TotalBloodWounds();
    c.StoredDepatterning = c.TotalDepatterning();

    // The windows sort every list before they show it.
    c.SortSkills();
    c.SortSpells();
    c.SortEquipment();
    c.SortKnacks();
    return owned;
}

} // namespace samplecharacter
