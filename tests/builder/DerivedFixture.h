#pragma once
// A small in-memory rule set for the character's derived values: attribute row v has simple,
// distinct columns so that expected values can be worked out by hand, and step s reads "d<s>".
#include <memory>

#include <gtest/gtest.h>

#include "Character.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Options.h"
#include "ScriptedDialogs.h"
#include "WindowGlobalsScope.h"

class DerivedFixture : public ::testing::Test {
  protected:
    // Row v: step v/2, defense v+100, mystic armor v+200, movement 10v / 5v, carrying 10v,
    // lifting 20v, death 300+v, wound threshold 400+v, unconsciousness 500+v, recovery v/2 a day.
    static int step(int v) { return v / 2; }

    DerivedFixture() {
        for (int v = 0; v < Lookup::AttributeCapacity; ++v) {
            Attribute& row = lookup->Attributes[static_cast<std::size_t>(v)];
            row.Value = v;
            row.Step = step(v);
            row.Defense = v + 100;
            row.MysticArmor = v + 200;
            row.FullMovement = 10 * v;
            row.CombatMovement = 5 * v;
            row.CarryingCapacity = 10 * v;
            row.LiftingCapacity = 20 * v;
            row.DeathRating = 300 + v;
            row.WoundThreshold = 400 + v;
            row.UnconsciousnessRating = 500 + v;
            row.RecoveryTestsPerDay = static_cast<float>(v) / 2.0f;
        }
        for (int s = 1; s < Lookup::DiceTextCapacity; ++s)
            lookup->DiceTexts[static_cast<std::size_t>(s)] = "d" + std::to_string(s);
        services.lookup = lookup.get();
        services.currentCharacter = character.get();
    }

    Character& ch() { return *character; }

    // Appends a thread item of a type at a rank; returns it for further setting.
    ThreadItem& addThreadItem(const std::string& type, int rank = 0) {
        ThreadItem& item = ch().ThreadItems[static_cast<std::size_t>(ch().ThreadItemCount++)];
        item = ThreadItem();
        item.ItemType = type;
        item.CurrentRank = rank;
        return item;
    }

    // Puts a talent into a slot of a circle of a discipline (and widens the circle to hold it).
    TalentRules& setTalent(Discipline& discipline, int circle, int slot, const std::string& identifier,
                           int rank) {
        Circle& entry = discipline.Circles.edit()[static_cast<std::size_t>(circle)];
        if (entry.NumberOfTalents < slot) entry.NumberOfTalents = slot;
        TalentRules& talent = entry.Talents[static_cast<std::size_t>(slot)];
        talent.Identifier = identifier;
        talent.Name = identifier;
        discipline.ranks(circle, slot).Rank = rank;
        return talent;
    }

    // Gives every circle of a discipline no talents, so that only the test's talents count.
    static void clearTalents(Discipline& discipline) {
        for (Circle& circle : discipline.Circles.edit())
            circle.NumberOfTalents = 0;
    }

    std::unique_ptr<Lookup> lookup = std::make_unique<Lookup>(std::filesystem::path("."));
    std::unique_ptr<Character> character = std::make_unique<Character>();
    MainFormServices services;
    OptionsFormFields options;
    ScriptedDialogs dialogs;
    DialogsScope dialogsScope{dialogs};
    WindowGlobalsScope globals{&services, &options};
};
