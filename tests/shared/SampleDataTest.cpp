// The sample rule set in data/Data, written by data/make_sample.py: every table loads without a
// message, holds what the generator wrote, and carries the fixed names the programs look for.
#include "Functions.h"
#include "Lookup.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sample rule set is the Data folder of a program folder.
fs::path sampleProgramFolder() {
    // AC_SAMPLE_DATA names the data folder itself, while Lookup is built on the folder that holds
    // it, so the last part of the path is dropped: "x/data/Data" gives "x/data". The macro must
    // not end in a slash, because parent_path would then drop only the slash.
    return fs::path(AC_SAMPLE_DATA).parent_path();
}

// What one load leaves behind. The messages are kept beside the tables so that a test can judge
// the load long after it ran.
struct Loaded {
    ScriptedDialogs dialogs;
    std::string errorText;
    // Filled by sample() after the record exists, since the dialogs have to be in place before the
    // Lookup is built.
    std::unique_ptr<Lookup> lookup;
};

// Loaded once for all tests: the store is large and the tables never change after loading.
const Loaded& sample() {
    // A local static is built by the first call and kept until the program ends, so references and
    // pointers into the tables stay valid for the whole run. The const pointer and the const
    // return type keep a test from changing tables that other tests read.
    static const std::unique_ptr<Loaded> loaded = [] {
        auto l = std::make_unique<Loaded>();
        // Opened before the Lookup is built and closed when the lambda returns, so that a question
        // asked while building or loading lands in the dialogs' asked list, which outlives the
        // scope.
        DialogsScope scope(l->dialogs);
        l->lookup = std::make_unique<Lookup>(sampleProgramFolder());
        l->lookup->LoadAll(l->errorText, nullptr);
        return l;
    }();
    return *loaded;
}

// Goes through sample(), so whichever test comes first does the loading, and a test run alone by a
// filter still finds filled tables.
const Lookup& lookup() {
    return *sample().lookup;
}

// A plain search for a part, with case and position ignored by nobody: "Durability" is found in
// "DurabilityMount" but "durability" is not. Callers that mean the whole text compare with ==
// instead.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Talents are filled from slot 0, so the count is an exclusive bound. The match is exact, the
// first one wins, and the result points into the shared table or is null, so a caller must test it
// before use.
const Talent* talentById(const std::string& id) {
    const Lookup& l = lookup();
    for (int i = 0; i < l.TalentCount; ++i)
        if (l.Talents[i].Identifier == id) return &l.Talents[i];
    return nullptr;
}

// Disciplines are filled from slot 1 up to and including DisciplineCount. With 9 disciplines the
// loop runs from 1 to 9; an exclusive bound as for talents would miss the last one.
const Discipline* disciplineByName(const std::string& name) {
    const Lookup& l = lookup();
    for (int d = 1; d <= l.DisciplineCount; ++d)
        if (l.Disciplines[d].Name == name) return &l.Disciplines[d];
    return nullptr;
}

// A template, because the tables hold different types that have only a Name in common. The count
// is passed separately since it says how many slots are filled, starting at 0; a count of 0 finds
// nothing.
template <typename List> bool hasName(const List& list, int count, const std::string& name) {
    for (int i = 0; i < count; ++i)
        if (list[i].Name == name) return true;
    return false;
}

// Is an item of this name in the rule table of a profession's equipment category code?
bool hasItem(int code, const std::string& name) {
    const Lookup& l = lookup();
    // The codes are the numbers that stand after each item name in the professions file, so the
    // order of these cases is part of the file's format. An item with code 3 is looked for among
    // the melee weapons only, even if another table has the same name.
    switch (code) {
    case 0:
        return hasName(l.Armors, l.ArmorCount, name);
    case 1:
        return hasName(l.Shields, l.ShieldCount, name);
    case 2:
        return hasName(l.ThrowingWeapons, l.ThrowingWeaponCount, name);
    case 3:
        return hasName(l.MeleeWeapons, l.MeleeWeaponCount, name);
    case 4:
        return hasName(l.MissileWeapons, l.MissileWeaponCount, name);
    case 5:
        return hasName(l.Missiles, l.MissileCount, name);
    case 6:
        return hasName(l.ClothingItems, l.ClothingItemCount, name);
    case 7:
        return hasName(l.Provisions, l.ProvisionCount, name);
    case 8:
        return hasName(l.AdventuringItems, l.AdventuringItemCount, name);
    case 9:
        return hasName(l.MagicItems, l.MagicItemCount, name);
    case 10:
        return hasName(l.Potions, l.PotionCount, name);
    case 11:
        return hasName(l.BloodCharms, l.BloodCharmCount, name);
    case 12:
        return hasName(l.Services, l.ServiceCount, name);
    case 13:
        return hasName(l.Vehicles, l.VehicleCount, name);
    case 14:
        return hasName(l.Animals, l.AnimalCount, name);
    // A code outside 0 to 14 finds nothing, so a profession with such a code fails its check
    // instead of being passed over.
    default:
        return false;
    }
}

// Is a skill of this name in the table of a profession's skill category code?
bool hasSkill(int code, const std::string& name) {
    const Lookup& l = lookup();
    // These codes are separate from the item codes above: 2 means general skills here and throwing
    // weapons there.
    switch (code) {
    case 0:
        return hasName(l.ArtisanSkills, l.ArtisanSkillCount, name);
    case 1:
        return hasName(l.KnowledgeSkills, l.KnowledgeSkillCount, name);
    case 2:
        return hasName(l.GeneralSkills, l.GeneralSkillCount, name);
    // Code 3 has no table behind it. It names a whole group of skills, so only these three exact
    // group names are accepted.
    case 3:
        return name == "Artisan skillgroup" || name == "Craft skillgroup" || name == "Entertainer skillgroup";
    default:
        return false;
    }
}

// A load can report in two ways, by asking through a dialog or by adding to the error text, and
// both must stay silent.
TEST(SampleData, LoadsWithoutAnyMessage) {
    // The text after << is evaluated only when the expectation fails, so front() is not reached
    // while the list is empty.
    EXPECT_TRUE(sample().dialogs.asked.empty()) << sample().dialogs.asked.front().text;
    EXPECT_EQ(sample().errorText, "");
}

TEST(SampleData, HoldsWhatTheGeneratorWrote) {
    const Lookup& l = lookup();
    struct Count {
        // Shown on failure, because the loop below checks all tables from the same source line.
        const char* table;
        int actual;
        int expected;
    };
    // The numbers that "python3 data/make_sample.py --counts" prints (races and disciplines by
    // their own counting rules).
    const Count counts[] = {
        {"names", l.NameCount, 320},
        {"races (RaceCount = races + 1)", l.RaceCount, 8 + 1},
        {"talents", l.TalentCount, 162},
        {"knacks", l.KnackCount, 22},
        {"circle abilities", l.CircleAbilityCount, 17},
        {"disciplines", l.DisciplineCount, 9},
        {"artisan skills", l.ArtisanSkillCount, 37},
        {"knowledge skills", l.KnowledgeSkillCount, 18},
        {"general skills", l.GeneralSkillCount, 30},
        {"spell lists", l.SpellListCount, 4},
        {"missile weapons", l.MissileWeaponCount, 10},
        {"missiles", l.MissileCount, 12},
        {"melee weapons", l.MeleeWeaponCount, 13},
        {"throwing weapons", l.ThrowingWeaponCount, 5},
        {"armors", l.ArmorCount, 7},
        {"shields", l.ShieldCount, 5},
        {"adventuring items", l.AdventuringItemCount, 9},
        {"animals", l.AnimalCount, 4},
        {"clothing items", l.ClothingItemCount, 5},
        {"magic items", l.MagicItemCount, 4},
        {"blood charms", l.BloodCharmCount, 3},
        {"potions", l.PotionCount, 4},
        {"provisions", l.ProvisionCount, 4},
        {"services", l.ServiceCount, 4},
        {"vehicles", l.VehicleCount, 4},
        {"valuables", l.ValuableCount, 6},
        {"thread items", l.ThreadItemCount, 11},
        {"creatures", l.CreatureCount, 10},
    };
    // EXPECT lets the loop go on after a difference, so one run names all tables whose count is
    // off.
    for (const Count& c : counts)
        EXPECT_EQ(c.actual, c.expected) << c.table;
    // The count was only expected above, not asserted, so the capacity is tested as well to keep a
    // wrong count from reading past the list arrays.
    for (int list = 0; list < l.SpellListCount && list < Lookup::SpellListCapacity; ++list)
        EXPECT_EQ(l.SpellCount[list], 31) << l.SpellListKey[list];
}

TEST(SampleData, FixedTablesAreFull) {
    const Lookup& l = lookup();
    // Steps are used directly as the index, from 1 to 100; slot 0 stands for no step and must have
    // no dice.
    for (int step = 1; step <= 100; ++step)
        EXPECT_FALSE(l.DiceTexts[step].empty()) << step;
    EXPECT_EQ(l.DiceTexts[0], "");
    // Value 0 already has step 1, which gives the comparison of v with v - 1 below its starting
    // point.
    EXPECT_EQ(l.Attributes[0].Step, 1);
    for (int v = 1; v <= 150; ++v) {
        // Each entry sits at the index of its own value, so a value can serve as the index without
        // a search.
        EXPECT_EQ(l.Attributes[v].Value, v);
        EXPECT_GE(l.Attributes[v].Step, l.Attributes[v - 1].Step) << v; // steps never fall
        // Zero is refused here, and the next check compares the doubled number with its whole
        // part: 1.5 gives 3 and 3 and passes, 1.25 gives 2.5 and 2 and fails.
        EXPECT_GT(l.Attributes[v].RecoveryTestsPerDay, 0.0f) << v;
        // recovery tests are shown in halves
        EXPECT_EQ(l.Attributes[v].RecoveryTestsPerDay * 2,
                  static_cast<int>(l.Attributes[v].RecoveryTestsPerDay * 2));
    }
    // A 0 in Values[1] counts as a row that was not filled. The check begins at row 2; rows 0 and
    // 1 are not looked at.
    for (int r = 2; r <= 50; ++r)
        EXPECT_NE(l.SuccessLevels[r].Values[1], 0) << r;
}

TEST(SampleData, TheGeneratorsRacesWithTheirRules) {
    const Lookup& l = lookup();
    // The random-character generator draws races by these names; the apostrophe is byte 0x92.
    const std::string generatorRaces[] = {"Dwarf", "Ork",       "Human",     "Troll",
                                          "Elf",   "Sa\x92rik", "Stoneborn", "Sprite"};
    for (const std::string& name : generatorRaces) {
        // Counted rather than searched for, so that a missing race (0) and a doubled one (2) both
        // fail.
        int found = 0;
        // Races start at slot 1 and RaceCount is one more than their number, so the bound is
        // exclusive: a count of 9 gives slots 1 to 8.
        for (int r = 1; r < l.RaceCount; ++r)
            found += l.Races[r].Name == name;
        EXPECT_EQ(found, 1) << name;
    }
    int flying = 0, walking = 0, versatile = 0;
    // A FlyingModifier of -255 marks a race that does not fly. Any other value counts as flying, 0
    // included.
    for (int r = 1; r < l.RaceCount; ++r) {
        (l.Races[r].FlyingModifier == -255 ? walking : flying) += 1;
        // The bool adds 0 or 1, so the sum is the number of races with this ability, and exactly
        // one is expected.
        versatile += contains(l.Races[r].RacialAbilities, "Versatility");
    }
    EXPECT_GE(flying, 1);
    EXPECT_GE(walking, 1);
    EXPECT_EQ(versatile, 1);

    // A discipline barred to a race names that race's identifier.
    bool restricted = false;
    // One matching pair is enough. The text is searched for the race's Identifier, not its Name,
    // so a table that barred races by display name alone would not pass where the two differ.
    for (int d = 1; d <= l.DisciplineCount; ++d)
        for (int r = 1; r < l.RaceCount; ++r)
            restricted |= !l.Disciplines[d].RacialRestrictions.empty() &&
                          contains(l.Disciplines[d].RacialRestrictions, l.Races[r].Identifier);
    EXPECT_TRUE(restricted);
}

TEST(SampleData, DisciplinesHaveFifteenResolvedCircles) {
    const Lookup& l = lookup();
    for (int d = 1; d <= l.DisciplineCount; ++d) {
        const Discipline& disc = l.Disciplines[d];
        // ASSERT, because the loop below reads Circles[1] to Circles[15] and makes no sense with
        // fewer.
        ASSERT_EQ(disc.NumberOfCircles, 15) << disc.Name;
        EXPECT_EQ(disc.Official, "Yes") << disc.Name;
        for (int c = 1; c <= 15; ++c) {
            const Circle& circle = disc.Circles[c];
            // The first circle must offer at least 6 talents and each later one at least 2.
            EXPECT_GE(circle.NumberOfTalents, c == 1 ? 6 : 2) << disc.Name << " " << c;
            // Talents are filled from slot 1, and t < 8 keeps the reads within slots 1 to 7
            // whatever the count says. An entry still called "New Talent" counts as not resolved
            // to a talent of the table.
            for (int t = 1; t <= circle.NumberOfTalents && t < 8; ++t)
                EXPECT_NE(circle.Talents[t].Name, "New Talent") << disc.Name << " " << c << " " << t;
        }
    }
}

TEST(SampleData, EachSpellListBelongsToItsSpellcastingDiscipline) {
    const Lookup& l = lookup();
    std::set<std::string> keys;
    for (int list = 0; list < l.SpellListCount && list < Lookup::SpellListCapacity; ++list) {
        const std::string& key = l.SpellListKey[list];
        keys.insert(key);
        EXPECT_EQ(l.SpellListName[list], key);
        // Only a part of the thread weaving identifier is fixed, so it is searched for, while the
        // spellcasting identifier on the next line must match as a whole.
        EXPECT_TRUE(contains(l.SpellListThreadWeaving[list], "ThreadWeaving")) << key;
        EXPECT_EQ(l.SpellListSpellcasting[list], "Spellcasting") << key;
        int circleOne = 0;
        std::set<std::string> circles;
        for (int s = 0; s < l.SpellCount[list]; ++s) {
            // The table holds shared handles. Binding a reference reads the record in place, so no
            // spell texts are copied.
            const Spell& spell = l.Spells[list][s];
            EXPECT_EQ(spell.Discipline, key);
            // The circle is a text, and the whole of it is compared, so "10" does not count as
            // circle 1. The set beside it counts how many different circles occur.
            circleOne += spell.Circle == "1";
            circles.insert(spell.Circle);
        }
        // The random generator learns Willpower-step many circle-1 spells and two of each higher
        // circle, so there must be enough of them.
        EXPECT_GE(circleOne, 10) << key;
        EXPECT_GE(circles.size(), 8u) << key;
    }
    // A set hides duplicates, but the number of lists is tested to be 4 in
    // HoldsWhatTheGeneratorWrote, so four different keys also mean that no list occurs twice.
    EXPECT_EQ(keys, (std::set<std::string>{"Elementalist", "Illusionist", "Necromancer", "Wizard"}));
}

TEST(SampleData, FixedTalentAndSkillNames) {
    // Identifier and name of the talents that sheets, ratings and spells test for.
    const std::pair<const char*, const char*> talents[] = {
        {"MeleeWeapons", "Melee Weapons"},
        {"ThrowingWeapons", "Throwing Weapons"},
        {"MissileWeapons", "Missile Weapons"},
        {"UnarmedCombat", "Unarmed Combat"},
        {"Willforce", "Willforce"},
        {"Spellcasting", "Spellcasting"},
        {"DurabilityMount", nullptr},
    };
    for (const auto& [id, name] : talents) {
        const Talent* t = talentById(id);
        // ASSERT, because the pointer is followed right after.
        ASSERT_NE(t, nullptr) << id;
        // A null name means that only the identifier is fixed, as for DurabilityMount.
        if (name) {
            EXPECT_EQ(t->Name, name);
        }
    }
    int durability = 0;
    for (int i = 0; i < lookup().TalentCount; ++i) {
        const Talent& t = lookup().Talents[i];
        // DurabilityMount shares the word but is left out of the count and of the rating rule.
        if (contains(t.Identifier, "Durability") && t.Identifier != "DurabilityMount") {
            ++durability;
            // The comparison is strict: a talent that raises the death rating by 6 and the
            // unconsciousness rating by 5 passes, one that raises both by 5 fails.
            EXPECT_GT(t.DeathRatingModifier, t.UnconsciousnessRatingModifier) << t.Identifier;
        }
    }
    EXPECT_GE(durability, 3);

    const Lookup& l = lookup();
    EXPECT_TRUE(hasName(l.GeneralSkills, l.GeneralSkillCount, "Speak Language"));
    EXPECT_TRUE(hasName(l.GeneralSkills, l.GeneralSkillCount, "Read/Write Languages"));
    // These four names are also talent names in the list above; they must exist a second time as
    // general skills.
    for (const char* name : {"Melee Weapons", "Throwing Weapons", "Missile Weapons", "Unarmed Combat"})
        EXPECT_TRUE(hasName(l.GeneralSkills, l.GeneralSkillCount, name)) << name;

    // The skills the random generator's skill groups draw, by kind (0 artisan, 1 knowledge,
    // 2 general).
    const std::pair<int, const char*> groupSkills[] = {
        {0, "Armors Runic Carving"},
        {0, "Body Painting"},
        {0, "Canvas Painting"},
        {0, "Clay Sculpting"},
        {0, "Composing"},
        {0, "Crystal Carving"},
        {0, "Crystal Sculpting"},
        {0, "Embroidery"},
        {0, "Map Making"},
        {0, "Metal Carving"},
        {0, "Needlepoint"},
        {0, "Poetry"},
        {0, "Runic Carving"},
        {0, "Scarification"},
        {0, "Stone Carving"},
        {0, "Stone Sculpting"},
        {0, "Tattooing"},
        {0, "Weapons Runic Carving"},
        {0, "Wood Carving"},
        {0, "Wood Sculpting"},
        {0, "Singing"},
        {0, "Basket Weaving"},
        {0, "Cook"},
        {0, "Smithing"},
        {0, "Carpentry"},
        {0, "Leatherworking"},
        {0, "Cooperage"},
        {0, "Pottery"},
        {0, "Acting"},
        {0, "Dancing"},
        {0, "Musical Instrument"},
        {0, "Story Telling"},
        {1, "Baking"},
        {1, "Botany"},
        {1, "Bureaucracy"},
        {1, "Court Dancing"},
        {2, "Animal Handling"},
        {2, "Animal Training"},
        {2, "Fishing"},
        {2, "Physician"},
        {2, "Acrobatics"},
        {2, "Throwing Weapons - Balls and Flasks"},
        {2, "Throwing Weapons - Knives and Daggers"},
    };
    // The kinds are the same numbers as the skill codes of the professions file, so they can go
    // straight to hasSkill.
    for (const auto& [kind, name] : groupSkills)
        EXPECT_TRUE(hasSkill(kind, name)) << name;
}

TEST(SampleData, EquipmentFitsTogether) {
    const Lookup& l = lookup();
    // The two coins come first, the smaller first.
    ASSERT_GE(l.ValuableCount, 2);
    // A positive first cost together with the rising second one also rules out a coin without
    // value.
    EXPECT_GT(l.Valuables[0].Cost, 0.0);
    EXPECT_GT(l.Valuables[1].Cost, l.Valuables[0].Cost);
    // Every missile is for a missile weapon of the table, and every missile weapon has one.
    for (int m = 0; m < l.MissileCount; ++m)
        EXPECT_TRUE(hasName(l.MissileWeapons, l.MissileWeaponCount, l.Missiles[m].Size))
            << l.Missiles[m].Name;
    // The other direction: Size holds the name of the weapon a missile is for. There are 12
    // missiles for 10 weapons, so a weapon can have several, and one match is enough.
    for (int w = 0; w < l.MissileWeaponCount; ++w) {
        bool fits = false;
        for (int m = 0; m < l.MissileCount; ++m)
            fits |= l.Missiles[m].Size == l.MissileWeapons[w].Name;
        EXPECT_TRUE(fits) << l.MissileWeapons[w].Name;
    }
}

TEST(SampleData, ThreadItemsOfEveryTypeReferToTheTables) {
    const Lookup& l = lookup();
    std::set<std::string> types;
    for (int i = 0; i < l.ThreadItemCount; ++i) {
        const ThreadItem& item = l.ThreadItems[i];
        types.insert(item.ItemType);
        EXPECT_GE(item.MaxRank, 3) << item.Name;
        // Rank 0 is checked too and MaxRank is included, so an item with MaxRank 3 has four ranks
        // read. The second bound keeps the index within 0 to 14.
        for (int r = 0; r <= item.MaxRank && r < 15; ++r) {
            const ThreadItemRank& rank = item.Ranks[r];
            for (int t = 0; t < rank.TalentCount && t < 10; ++t)
                EXPECT_NE(talentById(rank.TalentIds[t]), nullptr) << item.Name << " " << rank.TalentIds[t];
            // A spell is referred to by discipline and name together. Only the list with that key
            // is searched, so a spell of the same name in another discipline's list does not
            // count.
            for (int s = 0; s < rank.SpellCount && s < 10; ++s) {
                bool found = false;
                for (int list = 0; list < l.SpellListCount && list < Lookup::SpellListCapacity; ++list)
                    if (l.SpellListKey[list] == rank.SpellDisciplines[s])
                        for (int k = 0; k < l.SpellCount[list]; ++k)
                            found |= l.Spells[list][k]->Name == rank.SpellNames[s];
                EXPECT_TRUE(found) << item.Name << " " << rank.SpellNames[s];
            }
        }
    }
    // Equality of the sets means that no type is missing and none is unknown. The quotes around
    // Unarmed belong to the stored text.
    EXPECT_EQ(types, (std::set<std::string>{"Miscellaneous", "Armor", "Shield", "Melee Weapon",
                                            "Throwing Weapon", "Missile Weapon", "'Unarmed' weapon"}));
}

TEST(SampleData, CreaturesForFamiliarsAndDurability) {
    const Lookup& l = lookup();
    const std::set<std::string> notFamiliarTypes = {
        "Animated dead", "Construct",          "Dragon", "Giant", "Horror", "Horror Construct", "Humanoid",
        "Monster",       "Monstrous Humanoid", "Plant",  "Undead"};
    const std::set<std::string> notFamiliarSizes = {"Huge", "Gargantuan", "Colossal"};
    int familiars = 0;
    bool horror = false, dragon = false;
    for (int c = 0; c < l.CreatureCount; ++c) {
        const Creature& cr = l.Creatures[c];
        // The first creature has nothing before it to compare with. The strict comparison also
        // fails when two neighbours have the same species.
        if (c > 0) {
            EXPECT_LT(l.Creatures[c - 1].Species, cr.Species); // sorted by species
        }
        // A creature counts as a possible familiar only when neither its type nor its size is in
        // the excluded sets; one of the two is enough to rule it out.
        familiars += !notFamiliarTypes.count(cr.Type) && !notFamiliarSizes.count(cr.Size);
        for (int p = 0; p < cr.PowerCount && p < 50; ++p) {
            // The full power name with its numbers in brackets must occur, though any creature may
            // carry it.
            horror |= cr.PowerNames[p] == "Horror Durability (6/5)";
            dragon |= cr.PowerNames[p] == "Dragon Durability (7/6)";
        }
    }
    EXPECT_GE(familiars, 1);
    EXPECT_TRUE(horror);
    EXPECT_TRUE(dragon);
}

// The professions file is read by the random-character window; here it is read in the same
// token order, to check that the file is in step and names only what the tables hold.
TEST(SampleData, ProfessionsNameOnlyWhatTheTablesHold) {
    // Binary mode leaves line ends and bytes above 0x7F as they are in the file.
    std::ifstream in(fs::path(AC_SAMPLE_DATA) / "Professions.mo2data", std::ios::binary);
    ASSERT_TRUE(in);
    std::string token;
    // text, number and skip all move the same stream forward, so the order of the calls is the
    // file's layout. One call too many or too few shifts all the fields after it.
    auto text = [&] {
        ReadField(token, in, false);
        return token;
    };
    auto number = [&] {
        // The -1 remains only if the stream had already failed or run out. A token that is not a
        // number stores 0 and puts the stream into the failed state, so the numbers read after it
        // come back as -1 and fail the count checks.
        double value = -1;
        in >> value;
        return value;
    };
    auto skip = [&](int n) {
        for (int i = 0; i < n; ++i)
            text();
    };
    skip(1);
    int professions = 0, adepts = 0;
    const std::set<std::string> stats = {"Dexterity",  "Strength",  "Toughness",
                                         "Perception", "Willpower", "Charisma"};
    // The condition itself reads the first token of a record, so the body starts at the second. An
    // empty token ends the list.
    while (in && !text().empty()) {
        ++professions;
        const std::string name = text();
        skip(1);
        const std::string discipline = text();
        // "Non-Adept" stands in the discipline's place for a profession without one, so it is not
        // looked up.
        if (discipline != "Non-Adept") {
            ++adepts;
            EXPECT_NE(disciplineByName(discipline), nullptr) << name << ": " << discipline;
        }
        skip(1);
        const double minSilver = number();
        skip(1);
        const double maxSilver = number();
        EXPECT_LE(minSilver, maxSilver) << name;
        skip(1);
        // This number and the next are read only to stay in step; their values are not checked.
        number();
        skip(1);
        number();
        skip(1);
        const int items = static_cast<int>(number());
        // A file out of step shows up as a senseless count. The ASSERT stops here, before the loop
        // reads on by that count.
        ASSERT_TRUE(items >= 0 && items <= 20) << name;
        skip(2);
        for (int i = 0; i < items; ++i) {
            const std::string item = text();
            const int code = static_cast<int>(number());
            EXPECT_TRUE(hasItem(code, item)) << name << ": " << item << " (" << code << ")";
        }
        // Two skill lists follow each other in the same layout: a token, the count, two tokens,
        // then pairs of name and code.
        for (int list = 0; list < 2; ++list) {
            skip(1);
            const int skills = static_cast<int>(number());
            ASSERT_TRUE(skills >= 0 && skills <= 20) << name;
            skip(2);
            for (int i = 0; i < skills; ++i) {
                const std::string skill = text();
                const int code = static_cast<int>(number());
                EXPECT_TRUE(hasSkill(code, skill)) << name << ": " << skill << " (" << code << ")";
            }
        }
        skip(6);
        std::set<std::string> order;
        // Six names that equal the six attributes as a set must each occur once: a repeated one
        // would leave only five in the set.
        for (int i = 0; i < 6; ++i)
            order.insert(text());
        EXPECT_EQ(order, stats) << name;
    }
    // The exact number also catches a loop that ended early on an empty token or a failed stream.
    EXPECT_EQ(professions, 11);
    EXPECT_GE(adepts, 3);
}

// Read only by the creature builder: four header tokens, then 39 rows of three whole numbers.
TEST(SampleData, CreatureLegendPointTableHasItsRows) {
    std::ifstream in(fs::path(AC_SAMPLE_DATA) / "CreatureLP.mo2data", std::ios::binary);
    ASSERT_TRUE(in);
    std::string token;
    for (int i = 0; i < 4; ++i)
        ReadField(token, in, false);
    int previousBound = 0;
    for (int row = 1; row <= 39; ++row) {
        int bound = 0, stepLP = 0, defenseLP = 0;
        // Reading three whole numbers fails at the first row that is short or holds text, and the
        // row number is shown.
        ASSERT_TRUE(in >> bound >> stepLP >> defenseLP) << row;
        // Starting from 0, each bound must be larger than the one before, so the first is at least
        // 1 and no two rows cover the same range.
        EXPECT_GT(bound, previousBound) << row;
        previousBound = bound;
    }
    EXPECT_GE(previousBound, 480); // the last row reaches the largest rating priced by the table
    // Only white space may follow row 39; a further row would be read here and fail the test.
    EXPECT_FALSE(in >> token);
}

} // namespace
