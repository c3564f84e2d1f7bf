/*
 * Copies entries of loaded rule tables into a character until its lists are full, taking the
 * counts from the list sizes or the Character capacities. The fixture writes the rule files to a
 * temporary folder, loads them through Lookup, points the global forms at its own members, fills
 * the character and creates the listing window last, in that order. Calling build alone needs a
 * Lookup that is already loaded.
 */
#pragma once
// A character whose every list is at capacity (2,500 spells, 25 thread items at their top rank,
// every possession list full, blood magic and pattern items) on the full-capacity rule set, with
// the globals the listings and the sheet reach (`Fixture`, one instance per benchmark program), or
// the character alone (`build`).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "LPBreakDown.h"
#include "Listings.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"
#include "TempDir.h"

namespace fullcharacter {

inline std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Fills every entry of a character list from the table, cycling through it.
template <class List, class Table> void fillFrom(List& list, int& count, const Table& table, int tableCount) {
    count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // The max keeps the modulo from dividing by zero when the table is empty; entry 0 is then
        // copied each time.
        list[at(i)] = table[at(i % std::max(tableCount, 1))];
        // Entries 0, 3, 6 and so on get a name of their own and the others an empty one, while
        // Count runs 1, 2, 3, 4 and starts again.
        list[at(i)].Identifier = i % 3 == 0 ? "Own name " + std::to_string(i) : "";
        list[at(i)].Count = 1 + i % 4;
    }
}

// Every possession list of the character full, from the tables.
inline void fillPossessions(Character& c, const Lookup& l) {
    fillFrom(c.Armors, c.ArmorCount, l.Armors, l.ArmorCount);
    fillFrom(c.Shields, c.ShieldCount, l.Shields, l.ShieldCount);
    fillFrom(c.MeleeWeapons, c.MeleeWeaponCount, l.MeleeWeapons, l.MeleeWeaponCount);
    fillFrom(c.ThrowingWeapons, c.ThrowingWeaponCount, l.ThrowingWeapons, l.ThrowingWeaponCount);
    fillFrom(c.MissileWeapons, c.MissileWeaponCount, l.MissileWeapons, l.MissileWeaponCount);
    fillFrom(c.Missiles, c.MissileCount, l.Missiles, l.MissileCount);
    fillFrom(c.Clothing, c.ClothingCount, l.ClothingItems, l.ClothingItemCount);
    fillFrom(c.Provisions, c.ProvisionCount, l.Provisions, l.ProvisionCount);
    fillFrom(c.AdventuringEquipment, c.AdventuringEquipmentCount, l.AdventuringItems, l.AdventuringItemCount);
    fillFrom(c.MagicEquipment, c.MagicEquipmentCount, l.MagicItems, l.MagicItemCount);
    fillFrom(c.Potions, c.PotionCount, l.Potions, l.PotionCount);
    fillFrom(c.Services, c.ServiceCount, l.Services, l.ServiceCount);
    fillFrom(c.Vehicles, c.VehicleCount, l.Vehicles, l.VehicleCount);
    fillFrom(c.Animals, c.AnimalCount, l.Animals, l.AnimalCount);
    fillFrom(c.Valuables, c.ValuableCount, l.Valuables, l.ValuableCount);
    // The lookup's BloodCharmCount must be above zero, as the index is taken modulo it.
    c.BloodCharmCount = Character::EquipmentCapacity;
    for (int i = 0; i < c.BloodCharmCount; ++i)
        c.BloodCharms[at(i)] = static_cast<const Equipment&>(l.BloodCharms[at(i % l.BloodCharmCount)]);
    // Copied one to one without wrapping, so the lookup's list needs at least ThreadItemCapacity
    // places.
    c.ThreadItemCount = Character::ThreadItemCapacity;
    for (int i = 0; i < c.ThreadItemCount; ++i)
        c.ThreadItems[at(i)] = l.ThreadItems[at(i)];
    c.CustomItemCount = Character::CustomItemCapacity;
    for (int i = 0; i < c.CustomItemCount; ++i)
        c.CustomItems[at(i)] = "Custom item " + std::to_string(i);
}

// The character at full capacity: two disciplines at circle 15, every list full from the tables
// of `l` (the full-capacity rule set).
inline void build(Character& c, const Lookup& l) {
    c.SetRace(l.Races[1]);
    c.FirstDiscipline = l.Disciplines[1];
    c.FirstDiscipline.CircleReached = 15;
    c.SecondDiscipline = l.Disciplines[2];
    c.SecondDiscipline.CircleReached = 15;
    c.HasVersatility = true;
    c.VersatilityTalentCount = Character::VersatilityTalentCapacity;
    for (int i = 0; i < c.VersatilityTalentCount; ++i)
        c.VersatilityTalents[at(i)] = l.Talents[at(i)];
    c.KnackCount = Character::KnackCapacity;
    for (int i = 0; i < c.KnackCount; ++i)
        c.Knacks[at(i)] = l.Knacks[at(i % l.KnackCount)];
    // Like fillFrom, but it leaves Identifier and Count as the table has them, and tableCount must
    // be above zero.
    auto skills = [](auto& list, int& count, const auto& table, int tableCount) {
        count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i)
            list[at(i)] = table[at(i % tableCount)];
    };
    skills(c.ArtisanSkills, c.ArtisanSkillCount, l.ArtisanSkills, l.ArtisanSkillCount);
    skills(c.KnowledgeSkills, c.KnowledgeSkillCount, l.KnowledgeSkills, l.KnowledgeSkillCount);
    skills(c.GeneralSkills, c.GeneralSkillCount, l.GeneralSkills, l.GeneralSkillCount);
    // Spell i of list s goes to the same place in the character, so the table must reach both
    // capacities.
    for (int s = 0; s < Character::SpellListCapacity; ++s) {
        c.SpellCounts[at(s)] = Character::SpellCapacity;
        for (int i = 0; i < Character::SpellCapacity; ++i)
            c.Spells[at(s)][at(i)] = l.Spells[at(s)][at(i)];
    }
    fillPossessions(c, l);
    // Has to follow fillPossessions, which overwrites the thread items and with them the ranks set
    // here.
    for (int i = 0; i < c.ThreadItemCount; ++i) {
        c.ThreadItems[at(i)].CurrentRank = c.ThreadItems[at(i)].MaxRank;
        c.ThreadItems[at(i)].KnownRank = c.ThreadItems[at(i)].MaxRank;
    }
    // Only the counts are raised; the entries keep the values they already had.
    c.BloodPromiseCount = c.BloodPeaceCount = Character::BloodMagicCapacity;
    c.PatternItemCount = Character::PatternItemCapacity;
    c.BloodSwornBond.Active = c.GroupPatternBond.Active = c.FamiliarData.Active = true;
    c.WornArmor = c.WornShield = 0;
}

// Members are destroyed in reverse order, so the window goes before the character, and the scope
// before the dialogs it was given. The global forms point into this object, so it has to outlive
// their use.
struct Fixture {
    SilentDialogs silent;
    DialogsScope scope{silent};
    TempDir folder;
    std::unique_ptr<Lookup> lookup;
    MainFormServices mainForm;
    OptionsFormFields options;
    LPBreakDownRecord breakdown;
    std::unique_ptr<Character> character = std::make_unique<Character>();
    std::unique_ptr<PlainListingWindow> window;

    Fixture() {
        DecimalPointIsDot = true;
        // The files must exist before LoadAll reads them, and the tables must be loaded before
        // build copies from them.
        writeFullRuleSet(folder.path());
        lookup = std::make_unique<Lookup>(folder.path());
        std::string errors;
        lookup->LoadAll(errors, nullptr);
        mainForm.lookup = lookup.get();
        mainForm.currentCharacter = character.get();
        MainForm = &mainForm;
        OptionsForm = &options;
        LPBreakDownForm = &breakdown;
        options.ThreadItemTalents = 0;
        options.ThreadItemListing = 0;

        build(*character, *lookup);
        window = std::make_unique<PlainListingWindow>(*character);
    }
    ListingInput input() { return {*character, *lookup, options, *window}; }
};

// The instance is built on the first call and shared by later ones, so a change made by one user
// is seen by the next.
inline Fixture& fixture() {
    static Fixture instance;
    return instance;
}

} // namespace fullcharacter
