/*
 * Builds a Lookup in memory with a handful of entries per table, against which character files can
 * be resolved. makeLookup creates the store and hands its ownership to the caller; the small
 * helpers above it each make one entry, which is either appended through a running count or put at
 * a fixed index. Races and disciplines are placed from index 1, thread items and spell lists from
 * 0. Several entries share a display name, spell name or species, so a search by that alone can
 * meet more than one.
 */
#pragma once
// A small rule-table store filled in code for the character-file tests, benchmark and fuzz
// target: a few entries in every table the file resolves against.
#include <filesystem>
#include <memory>
#include <string>

#include "Lookup.h"

namespace charfiletables {

// Writes at the current count and then raises it, so entries keep the order of the calls and the
// count is the next free index. It must be below the table's capacity on entry.
template <class Table, class Item> void put(Table& table, int32_t& count, const Item& item) {
    table[static_cast<std::size_t>(count++)] = item;
}

// Works for item types that have Name, Category, Weight and Cost. Item{} value-initializes the
// rest, so callers set just what differs, such as a damage step or an armour rating.
template <class Item> Item named(const std::string& name, double cost = 1.0) {
    Item item{};
    item.Name = name;
    item.Category = "Test";
    item.Weight = "1";
    item.Cost = cost;
    return item;
}

inline Talent talent(const std::string& identifier, const std::string& name) {
    Talent t;
    t.Identifier = identifier;
    t.Name = name;
    t.RuleSet = "2ed";
    return t;
}

inline Spell spell(const std::string& list, const std::string& name, const std::string& circle) {
    Spell s;
    s.Name = name;
    s.Discipline = list;
    s.Circle = circle;
    return s;
}

inline Discipline discipline(const std::string& identifier, const std::string& name) {
    Discipline d;
    d.Identifier = identifier;
    d.Name = name;
    d.NumberOfCircles = 3;
    // Row 0 is empty so that the circle number is the row index, and a null ends a row early.
    // Circles 1, 2 and 3 get 3, 2 and 1 talents, with AvertStrike in both 1 and 3.
    const char* talents[4][4] = {{},
                                 {"MeleeWeapons", "AvertStrike", "KarmaVigil", nullptr},
                                 {"Durability", "ThreadWeaving", nullptr, nullptr},
                                 {"AvertStrike", nullptr, nullptr, nullptr}};
    for (int c = 1; c <= 3; ++c) {
        Circle& circle = d.Circles.edit()[static_cast<std::size_t>(c)];
        circle.NumberOfTalents = 0;
        for (int t = 0; t < 3 && talents[c][t]; ++t) {
            // Slots count from 1, so column 0 goes to slot 1. The cast keeps just the TalentRules
            // part of the Talent. The name made here, such as "MeleeWeapons Talent", differs from
            // "Melee Weapons" in the talent table, which shows where a resolved name came from.
            circle.Talents[static_cast<std::size_t>(t + 1)] = static_cast<const TalentRules&>(
                talent(talents[c][t], std::string(talents[c][t]) + " Talent"));
            circle.NumberOfTalents = t + 1;
        }
    }
    return d;
}

inline std::unique_ptr<Lookup> makeLookup(const std::filesystem::path& basePath) {
    auto lookup = std::make_unique<Lookup>(basePath);
    Lookup& l = *lookup;
    for (int v = 0; v < Lookup::AttributeCapacity; ++v) {
        l.Attributes[static_cast<std::size_t>(v)].Value = v;
        // Integer division: value 0 gives step 2, and value 10 gives 10 / 3 + 2 = 5.
        l.Attributes[static_cast<std::size_t>(v)].Step = v / 3 + 2;
    }

    Race human;
    human.Identifier = "Human";
    human.Name = "Human";
    human.RacialAbilities = "Versatility";
    Race elf;
    elf.Identifier = "Elf";
    elf.Name = "Elf";
    elf.PerceptionModifier = 1;
    l.Races[1] = human;
    l.Races[2] = elf;
    // Two races but a count of 3, since this count takes in slot 0. DisciplineCount below is 3 for
    // the three entries in slots 1 to 3.
    l.RaceCount = 3;

    l.Disciplines[1] = discipline("Warrior", "Warrior");
    l.Disciplines[2] = discipline("Swordmaster", "Swordmaster");
    l.Disciplines[3] = discipline("Elementalist", "Elementalist");
    l.DisciplineCount = 3;

    // Tracking and TrackingOld share the name "Tracking", so the identifier is what tells them
    // apart.
    for (const auto& [identifier, name] : {std::pair{"MeleeWeapons", "Melee Weapons"},
                                           {"AvertStrike", "Avert Strike"},
                                           {"KarmaVigil", "Karma Vigil"},
                                           {"Durability", "Durability"},
                                           {"ThreadWeaving", "Thread Weaving"},
                                           {"Tracking", "Tracking"},
                                           {"TrackingOld", "Tracking"},
                                           {"Leadership", "Leadership"}})
        put(l.Talents, l.TalentCount, talent(identifier, name));

    for (const char* identifier :
         {"Archer Explosive Flame Arrow", "Warrior Swift Parry", "Warrior Iron Nerve"}) {
        Knack k;
        k.Identifier = identifier;
        k.Name = std::string(identifier) + " Knack";
        put(l.Knacks, l.KnackCount, k);
    }

    auto skill = [](const std::string& identifier, int typeKey) {
        Skill s;
        s.Identifier = identifier;
        s.Name = identifier + " Skill";
        s.TypeKey = typeKey;
        s.Official = "Yes";
        s.Reference = "Rules";
        return s;
    };
    put(l.ArtisanSkills, l.ArtisanSkillCount, skill("Carving", 0));
    put(l.ArtisanSkills, l.ArtisanSkillCount, skill("Painting", 0));
    put(l.KnowledgeSkills, l.KnowledgeSkillCount, skill("History", 1));
    put(l.KnowledgeSkills, l.KnowledgeSkillCount, skill("Alchemy", 1));
    for (const char* identifier : {"Read/WriteLanguages", "SpeakLanguage", "Trading", "LipReading",
                                   "SecondWeapon-Broadsword", "Climbing"}) {
        GeneralSkill g;
        // Fills the Skill part of the GeneralSkill in one assignment; the fields of its own
        // follow.
        static_cast<Skill&>(g) = skill(identifier, 2);
        g.AttributeKey = 1;
        g.Strain = "1";
        put(l.GeneralSkills, l.GeneralSkillCount, g);
    }

    const char* lists[4] = {"Elementalist", "Illusionist", "Necromancer", "Wizard"};
    // Buoyancy and Glowing Swarm each stand in two lists, so a spell is known by list and name
    // together. The circle is the position in the row: Buoyancy is circle 4 for the Elementalist
    // and circle 1 for the Wizard.
    const char* spells[4][4] = {{"Earth Shards", "Element Spear - Earth", "Nutritious Earth", "Buoyancy"},
                                {"Weather Cloak", "Glowing Swarm", "Dazzle", nullptr},
                                {"Ethereal Darkness", "Shift Skin", nullptr, nullptr},
                                {"Buoyancy", "Glowing Swarm", "Mind Needle", nullptr}};
    for (int i = 0; i < 4; ++i) {
        const auto list = static_cast<std::size_t>(i);
        l.SpellListKey[list] = lists[i];
        l.SpellListName[list] = std::string(lists[i]) + "s";
        // The bound is tested before the pointer because the first row is full and has no null to
        // stop at.
        for (int j = 0; j < 4 && spells[i][j]; ++j)
            l.Spells[list][static_cast<std::size_t>(l.SpellCount[list]++)] =
                spell(lists[i], spells[i][j], std::to_string(j + 1));
    }
    l.SpellListCount = 4;

    // The byte \x92 is outside ASCII and not valid UTF-8 on its own, which puts a name that is not
    // plain text into the table. The escape ends at the s, which is no hex digit.
    put(l.AdventuringItems, l.AdventuringItemCount, named<Equipment>("Adventurer\x92s kit", 5));
    put(l.AdventuringItems, l.AdventuringItemCount, named<Equipment>("Rope", 1));
    put(l.Animals, l.AnimalCount, named<Equipment>("Horse", 300));
    put(l.ClothingItems, l.ClothingItemCount, named<Equipment>("Boots", 2));
    put(l.ClothingItems, l.ClothingItemCount, named<Equipment>("Quiver", 1.5));
    put(l.MagicItems, l.MagicItemCount, named<Equipment>("Light Quartz", 20));
    BloodCharm charm;
    charm = named<Equipment>("Dire Swing Charm", 50);
    charm.BloodDamage = 1;
    charm.BloodWounds = 1;
    put(l.BloodCharms, l.BloodCharmCount, charm);
    put(l.Potions, l.PotionCount, named<Equipment>("Healing Potion", 50));
    put(l.Provisions, l.ProvisionCount, named<Equipment>("Trail Rations", 0.5));
    put(l.Services, l.ServiceCount, named<Equipment>("Inn Room", 1));
    put(l.Vehicles, l.VehicleCount, named<Equipment>("Cart", 40));
    auto throwing = named<ThrowingWeapon>("Dagger", 10);
    throwing.DamageStep = 2;
    put(l.ThrowingWeapons, l.ThrowingWeaponCount, throwing);
    for (const char* name : {"Broadsword", "Pole Arm", "Spiked Mace", "Shortsword", "Two handed Sword"}) {
        auto melee = named<MeleeWeapon>(name, 25);
        melee.DamageStep = 5;
        put(l.MeleeWeapons, l.MeleeWeaponCount, melee);
    }
    put(l.MissileWeapons, l.MissileWeaponCount, named<MissileWeapon>("Longbow", 30));
    put(l.Missiles, l.MissileCount, named<Missile>("Longbow arrows", 0.1));
    put(l.Missiles, l.MissileCount, named<Missile>("Blowgun needles", 0.1));
    auto leather = named<Armor>("Leather", 10);
    leather.ArmorRating = 3;
    put(l.Armors, l.ArmorCount, leather);
    auto chain = named<Armor>("Chain Mail", 100);
    chain.ArmorRating = 7;
    chain.BloodDamage = 1;
    put(l.Armors, l.ArmorCount, chain);
    put(l.Shields, l.ShieldCount, named<Shield>("Sprite-size Buckler", 5));
    put(l.Shields, l.ShieldCount, named<Shield>("Buckler", 8));
    put(l.Valuables, l.ValuableCount, named<Equipment>("Copper Piece", 0.1));
    put(l.Valuables, l.ValuableCount, named<Equipment>("Silver Piece", 1));
    put(l.Valuables, l.ValuableCount, named<Equipment>("Gem", 100));

    ThreadItem sword;
    sword.Name = "Sword of Ages";
    sword.ItemType = "Melee Weapon";
    sword.MaxRank = 5;
    // Rank 0 and MaxRank are both filled, so the damage step runs from 5 to 10; blood damage is
    // set at rank 2 alone.
    for (int r = 0; r <= 5; ++r)
        sword.Ranks.edit()[static_cast<std::size_t>(r)].DamageStep = 5 + r;
    sword.Ranks.edit()[2].BloodDamage = 1;
    ThreadItem ring;
    ring.Name = "Ring of Guard";
    ring.ItemType = "Armor";
    ring.MaxRank = 3;
    l.ThreadItems[0] = sword;
    l.ThreadItems[1] = ring;
    l.ThreadItemCount = 2;

    Creature wolf;
    wolf.Species = "Wolf";
    wolf.Identifier = "Grey the Wolf";
    // Copied after Species is set, so both wolves share it and differ by identifier. The hawk is
    // given no identifier.
    Creature otherWolf = wolf;
    otherWolf.Identifier = "Second Wolf";
    Creature hawk;
    hawk.Species = "Hawk";
    put(l.Creatures, l.CreatureCount, wolf);
    put(l.Creatures, l.CreatureCount, otherWolf);
    put(l.Creatures, l.CreatureCount, hawk);
    return lookup;
}

} // namespace charfiletables
