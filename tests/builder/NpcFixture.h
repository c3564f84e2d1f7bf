/*
 * Builds the surroundings an NPCGenerator needs and lets a test steer and watch it. NpcFixture
 * fills a Lookup with known races, skills and disciplines, publishes it through the MainForm
 * services, gives the window a fresh Character and then creates the generator on a small
 * profession file. Tests queue draws in ScriptedRandom, set the generator's public fields, call
 * one of its steps and read the result from the shared Character, the window's call log or the
 * scripted dialogs. The order of set-up matters: the window writes through MainForm, so the
 * globals must be in place before a character is handed to it.
 */
#pragma once
// A small rule set, a scripted random source and a recording main window for the random-character
// generator's tests. Draws are scripted as the raw numbers randomNumber() returns.
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Character.h"
#include "Functions.h"
#include "LPBreakDown.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Npc.h"
#include "Options.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "WindowGlobalsScope.h"

// The numbers randomNumber() returns, in order; once they are used up, `fallback` (and
// `exhausted` is set).
class ScriptedRandom {
  public:
    // The installed source captures this object's address, so the object must stay where it is
    // until the destructor has put the normal source back.
    ScriptedRandom() {
        setRandomSource([this] {
            if (draws.empty()) {
                exhausted = true;
                return fallback();
            }
            const int v = draws.front();
            draws.pop_front();
            ++used;
            return v;
        });
    }
    ~ScriptedRandom() { resetRandomSource(); }
    // A copy would not be what the installed source reads, and its destructor would reset the
    // source while the first object is still in use.
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    void add(std::initializer_list<int> values) { draws.insert(draws.end(), values); }
    // Dice as their faces 1..6.
    void dice(std::initializer_list<int> faces) {
        // A face is queued one lower because a die is read as draw % 6 + 1: a face of 6 is stored
        // as 5, and 5 % 6 + 1 gives 6 again.
        for (int f : faces)
            draws.push_back(f - 1);
    }

    std::deque<int> draws;
    int used = 0;
    bool exhausted = false;
    std::function<int()> fallback = [] { return 0; };
};

class FakeMainWindow : public NPCMainWindow {
  public:
    void ShowCharacter() override {
        calls.push_back("ShowCharacter");
        // Thrown after the call is logged but before the money is booked, so a failed show leaves
        // PendingMoney on the character.
        if (throwOnShow) throw std::runtime_error("show failed");
        Character* c = MainForm->currentCharacter;
        if (c && c->PendingMoney != 0.0) {
            booked.push_back(c->PendingMoney);
            // Clearing the amount keeps a second ShowCharacter() from booking the same money
            // twice.
            c->PendingMoney = 0.0;
        }
    }
    void AssignFreeSkillRanks() override {
        calls.push_back("AssignFreeSkillRanks");
        if (onAssignFreeSkillRanks) onAssignFreeSkillRanks();
    }
    void setNameEditText(const std::string& text) override {
        calls.push_back("NameEdit");
        nameEditText = text;
        modified = true;
        // Needs a current character; unlike ShowCharacter(), it does not check for null.
        MainForm->currentCharacter->Name = text;
        title = "The Amber Cairn - " + text;
    }
    void setMainWindowEnabled(bool on) override {
        calls.push_back(on ? "Enable" : "Disable");
        enabled = on;
    }
    // Owns the current character, as the main window does.
    std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next) override {
        ++replaced;
        // After the swap `next` holds the previous character and is returned, so the caller
        // decides how long that one lives. MainForm is pointed at the new one before the return.
        // Passing null leaves no current character.
        std::swap(owned, next);
        MainForm->currentCharacter = owned.get();
        return next;
    }
    const Lookup* ruleTables() const override { return tables ? tables : MainForm->lookup; }
    const Character* currentCharacter() const override { return MainForm->currentCharacter; }

    const Lookup* tables = nullptr; // the window's own rule tables, when not those of MainForm
    std::vector<std::string> calls;
    std::vector<double> booked;
    std::string nameEditText;
    std::string title;
    bool modified = false;
    bool enabled = true;
    bool throwOnShow = false;
    std::function<void()> onAssignFreeSkillRanks;
    std::unique_ptr<Character> owned;
    int replaced = 0;
};

class NpcFixture : public ::testing::Test {
  protected:
    // The scope is given the dialogs member, which is declared before it and so already exists
    // here.
    NpcFixture() : scope(dialogs) {
        Lookup& r = *rules;
        // A plain formula lets tests work out costs by hand: value 18 costs 36 points and has step
        // 9.
        for (int v = 0; v < Lookup::AttributeCapacity; ++v) {
            Attribute& row = r.Attributes[static_cast<std::size_t>(v)];
            row.Value = v;
            row.PointCost = v * 2;
            row.Step = v / 2;
        }
        const char* races[] = {"Dwarf", "Ork", "Human", "Troll", "Elf", "Sa\x92rik", "Stoneborn", "Sprite"};
        // Slot 0 is left out, so the first race lands in slot 1 and the count is one past the last
        // race: eight names give a count of 9.
        r.RaceCount = 1;
        for (const char* name : races)
            addRace(name);
        // Race 1 is the Dwarf, the one race given modifiers here; tests that want plain rolls use
        // race 3, the Human.
        r.Races[1].DexterityModifier = 0;
        r.Races[1].StrengthModifier = 2;
        r.Races[1].ToughnessModifier = 3;
        r.Races[1].WillpowerModifier = 1;
        r.Races[1].CharismaModifier = -1;
        r.Races[1].StartingKarma = 7;
        for (const char* name : {"Smithing", "Poetry", "Singing", "Wood Carving"})
            addSkill(r.ArtisanSkills, r.ArtisanSkillCount, name);
        for (const char* name : {"Baking", "Herb Lore", "Court Dancing"})
            addSkill(r.KnowledgeSkills, r.KnowledgeSkillCount, name);
        for (const char* name :
             {"Read/Write Languages", "Speak Language", "Climbing", "Fishing", "Acrobatics"})
            addSkill(r.GeneralSkills, r.GeneralSkillCount, name);
        r.Names[0] = "  Ilsa  ";
        r.Names[1] = "Brom";
        r.NameCount = 2;
        // Discipline 1: five circles, circle 1 with six talents, the others with three.
        r.DisciplineCount = 2;
        // Slots 1 and 2 are filled, so DisciplineCount is the highest index in use, while
        // RaceCount is one past it.
        makeDiscipline(r.Disciplines[1], "Swordmaster", 5);
        makeDiscipline(r.Disciplines[2], "Wizard", 3);
        services.lookup = rules.get();
        window.replaceCharacter(std::make_unique<Character>());
        // The set-up itself went through replaceCharacter(), so the counter is cleared to count
        // only what a test causes.
        window.replaced = 0;
        // A plain pointer taken once: if a test makes the window replace its character, ch() still
        // refers to the earlier one.
        character = services.currentCharacter;
        // The literals are split because a hex escape takes in every hex digit after it: joined
        // up, \xB7 followed by 2 or by the "da" of "datafile" would be read as one longer escape.
        // The file has this header and no professions, so the table starts empty.
        folder.write("Data/Professions.mo2data", "Ashenmoor\xB7"
                                                 "2\xB7"
                                                 "Non-Adept\xB7"
                                                 "NPC\xB7"
                                                 "Professions\xB7"
                                                 "datafile\xB7\n");
        generator = std::make_unique<NPCGenerator>(&window, folder.path() / "Data" / "Professions.mo2data");
        // The tests call single steps directly, so the generator is given the character it should
        // fill by hand.
        generator->NewCharacter = character;
    }

    // The generator was given the window's address, so it is destroyed while the window still
    // exists.
    ~NpcFixture() override {
        generator.reset();
    }

    void addRace(const std::string& name) {
        Race& race = rules->Races[static_cast<std::size_t>(rules->RaceCount++)];
        race = Race();
        race.Name = name;
        race.Identifier = name;
    }

    // A template, since the three skill lists need not share an element type; the entry is
    // appended at the current count.
    template <class List> static void addSkill(List& list, int32_t& count, const std::string& name) {
        auto& skill = list[static_cast<std::size_t>(count++)];
        skill.Name = name;
        skill.Identifier = name;
    }

    static void makeDiscipline(Discipline& d, const std::string& name, int circles) {
        d = Discipline();
        d.Name = name;
        d.Identifier = name;
        d.NumberOfCircles = circles;
        for (int c = 1; c <= 15; ++c) {
            Circle& circle = d.Circles.edit()[static_cast<std::size_t>(c)];
            // Circles above the discipline's last get no talents: with 3 circles, circle 3 has
            // three and circle 4 has none.
            circle.NumberOfTalents = c == 1 ? 6 : c <= circles ? 3 : 0;
            // Slots are numbered from 1 and are named even beyond NumberOfTalents, so T2_3 tells
            // at once that it came from slot 3 of circle 2.
            for (int k = 1; k < Circle::talentSlots; ++k) {
                TalentRules& t = circle.Talents[static_cast<std::size_t>(k)];
                t.Identifier = "T" + std::to_string(c) + "_" + std::to_string(k);
                t.Name = t.Identifier;
            }
        }
    }

    // A profession with lists given as (name, code) pairs.
    static Profession profession(const std::string& name, const std::string& discipline = "Non-Adept",
                                 std::vector<std::pair<std::string, int>> primary = {},
                                 std::vector<std::pair<std::string, int>> secondary = {}) {
        Profession p;
        p.Name = name;
        p.AssociatedDiscipline = discipline;
        for (const auto& [skill, code] : primary) {
            // The count is raised only on the next line, so the skill and its code share one
            // index.
            p.MandatorySkills[static_cast<std::size_t>(p.NumMandatorySkills)] = skill;
            p.MandatorySkillCategory[static_cast<std::size_t>(p.NumMandatorySkills++)] = code;
        }
        for (const auto& [skill, code] : secondary) {
            p.SecondarySkills[static_cast<std::size_t>(p.NumSecondarySkills)] = skill;
            p.SecondarySkillCategory[static_cast<std::size_t>(p.NumSecondarySkills++)] = code;
        }
        return p;
    }

    void setProfessions(const std::vector<Profession>& list) {
        // Entries are overwritten from slot 0; older ones beyond the new count stay in the array
        // but are no longer counted.
        generator->ProfessionCount = 0;
        for (const Profession& p : list)
            generator->Professions[static_cast<std::size_t>(generator->ProfessionCount++)] = p;
    }

    Character& ch() { return *character; }
    NPCGenerator& gen() { return *generator; }
    TalentRanks& talent(int circle, int slot) { return ch().FirstDiscipline.ranks(circle, slot); }
    // Kind 0 searches the artisan skills, 1 the knowledge skills and any other number the general
    // ones. Gives null if the character lacks the skill.
    const Skill* findSkill(int kind, const std::string& name) {
        Character& c = ch();
        const int count = kind == 0   ? c.ArtisanSkillCount
                          : kind == 1 ? c.KnowledgeSkillCount
                                      : c.GeneralSkillCount;
        for (int i = 0; i < count; ++i) {
            // The cast gives the branches a common type without copying, so the pointer returned
            // refers to the character's own entry.
            const Skill& s = kind == 0 ? c.ArtisanSkills[static_cast<std::size_t>(i)]
                             : kind == 1
                                 ? static_cast<const Skill&>(c.KnowledgeSkills[static_cast<std::size_t>(i)])
                                 : c.GeneralSkills[static_cast<std::size_t>(i)];
            if (s.Name == name) return &s;
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse: dialogs before its scope, services
    // and options before the globals that point to them, and the window before the generator.
    ScriptedDialogs dialogs;
    DialogsScope scope;
    ScriptedRandom random;
    TempDir folder;
    std::unique_ptr<Lookup> rules = std::make_unique<Lookup>(std::filesystem::path("."));
    Character* character = nullptr; // the current one, owned by the window
    MainFormServices services;
    OptionsFormFields options;
    WindowGlobalsScope globals{&services, &options};
    FakeMainWindow window;
    std::unique_ptr<NPCGenerator> generator;
};
