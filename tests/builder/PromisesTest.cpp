// The blood promise's chooser: talents, then artisan, knowledge and general skills, mapped back.
#include "Promises.h"

#include <gtest/gtest.h>

#include <memory>

#include "CharacterTestTables.h"

namespace {

TEST(Promises, ChooserOrderAndMappingBack) {
    CharacterTestTables tables;
    auto c = std::make_unique<Character>();
    c->FirstDiscipline.Identifier = "Emberwright";
    c->FirstDiscipline.CircleReached = 1;
    setCircleTalents(c->FirstDiscipline, 1, {makeTalent("Warding", 1), makeTalent("Ash Sight", 2)});
    Skill carving;
    carving.Identifier = "WoodCarving";
    carving.Name = "Wood Carving";
    c->ArtisanSkills[0] = carving;
    c->ArtisanSkillCount = 1;
    Skill lore = carving;
    lore.Identifier = "StarLore";
    lore.Name = "Star Lore";
    c->KnowledgeSkills[0] = lore;
    c->KnowledgeSkillCount = 1;

    const std::vector<Promises::Entry> entries = Promises::chooserEntries(*c);
    ASSERT_EQ(entries.size(), 6u); // two talents, one artisan, one knowledge, the two language skills
    EXPECT_EQ(entries[0].name, "Ash Sight");
    EXPECT_EQ(entries[1].name, "Warding");
    const struct {
        int position;
        const char* identifier;
        int16_t kind;
    } cases[] = {{0, "Ash Sight", -1},
                 {1, "Warding", -1},
                 {2, "WoodCarving", 3},
                 {3, "StarLore", 4},
                 {4, c->GeneralSkills[0].Identifier.c_str(), 5},
                 {5, c->GeneralSkills[1].Identifier.c_str(), 5}};
    for (const auto& k : cases) {
        const auto chosen = Promises::chosenEntry(*c, k.position);
        ASSERT_TRUE(chosen) << k.position;
        EXPECT_EQ(chosen->identifier, k.identifier) << k.position;
        EXPECT_EQ(chosen->kind, k.kind) << k.position;
        EXPECT_EQ(entries[static_cast<std::size_t>(k.position)].kind, k.kind);
    }
    EXPECT_FALSE(Promises::chosenEntry(*c, 6)); // nothing chosen: nothing stored
    EXPECT_FALSE(Promises::chosenEntry(*c, -1));

    // A promise bound to the knowledge skill selects it again; an unknown identifier selects none.
    EXPECT_EQ(Promises::chooserPosition(entries, "StarLore"), 3);
    EXPECT_EQ(Promises::chooserPosition(entries, ""), -1);
    EXPECT_EQ(Promises::chooserPosition({}, "StarLore"), -1);
}

} // namespace
