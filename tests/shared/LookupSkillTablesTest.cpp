// Rewriting the skill tables after a custom skill was added.
#include "Lookup.h"

#include <gtest/gtest.h>

#include <memory>

#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

using fixture::field;

namespace {

// Saves skill tables from a Lookup into a temporary folder, compares the written bytes, then loads
// them into a second Lookup. The helpers build the artisan table that the first test starts from,
// while the second test fills the general skills directly in memory. Built-in skills go to the
// tables under Data and skills marked UserAdded go to those under UserData, and loading brings
// back the built-in ones alone. Dialogs are scripted, so a complaint about a table shows up as a
// message the test can compare. The number format comes from the global DecimalPointIsDot, which
// the second test switches during its save.
std::string skillRow(const std::string& id, const std::string& name) {
    return field(id) + "\t" + field(name) + "\t0\t" + field("Yes") + "\t" + field("PG") + "\n";
}

std::string artisanTable(const std::string& rows) {
    std::string out = field("Ashenmoor 2 Artisan Skill datafile") + "\n";
    for (const char* t : {"Identifier", "Name", "typeKey", "Official"})
        out += field(t) + "\t";
    return out + field("Reference") + "\n" + rows;
}

// Switches the global decimal setting for one scope. The initializer of saved runs before the
// constructor body, so it holds the earlier value, and the destructor puts that back even when the
// scope is left early.
struct DecimalComma {
    bool saved = DecimalPointIsDot;
    DecimalComma() { DecimalPointIsDot = false; }
    ~DecimalComma() { DecimalPointIsDot = saved; }
};

} // namespace

TEST(SkillTables, SaveRoundTripsAndKeepsCustomSkillsApart) {
    TempDir dir;
    dir.write("Data/ArtisanSkills.mo2data",
              artisanTable(skillRow("Carving", "Wood Carving") + skillRow("Acting", "acting") +
                           skillRow("Dance", "Dance")));
    dir.write("UserData/KnowledgeSkills/Other.mo2data", "kept");
    ScriptedDialogs script;
    DialogsScope scope(script);
    auto l = std::make_unique<Lookup>(dir.path());
    l->LoadSkills();
    ASSERT_EQ(l->ArtisanSkillCount, 3);
    script.asked.clear(); // the two missing skill tables

    Skill custom;
    custom.Identifier = "Custom Skill";
    // The tab would split the name into two cells if it were written as it is. The user table
    // below expects \xB7 in its place, the same byte that stands for a space.
    custom.Name = "Basket\tWeaving";
    custom.TypeKey = 0;
    custom.Reference = "Custom Skill";
    custom.UserAdded = true;
    ASSERT_TRUE(l->appendArtisanSkill(custom));
    ASSERT_EQ(l->ArtisanSkillCount, 4);
    l->SaveSkillTables();
    // The messages about the missing tables were cleared above, so an empty list here means the
    // save itself raised none.
    EXPECT_EQ(script.messages(), std::vector<std::string>{});

    // Sorted by name, capitals first; the custom skill only in the user table.
    const std::string data = readFileBytes(dir.path() / "Data/ArtisanSkills.mo2data");
    // The literals are cut after \xB7 because a hex escape takes in all hex digits that follow:
    // "\xB72" or "\xB7Carving" in one piece would be read as a longer escape. Text cells end in
    // \xB7, while the type key 0 is written bare in this table.
    EXPECT_EQ(data, "Ashenmoor\xB7"
                    "2\xB7"
                    "ArtisanSkill\xB7"
                    "datafile\xB7\n"
                    "Identifier\xB7\tName\xB7\tType\xB7"
                    "Key\xB7\tOfficial\xB7\tReference\xB7\n"
                    "Dance\xB7\tDance\xB7\t0\tYes\xB7\tPG\xB7\n"
                    "Carving\xB7\tWood\xB7"
                    "Carving\xB7\t0\tYes\xB7\tPG\xB7\n"
                    "Acting\xB7\tacting\xB7\t0\tYes\xB7\tPG\xB7\n");
    const std::string user = readFileBytes(dir.path() / "UserData/ArtisanSkills/UserArtisanSkills.mo2data");
    // The user table differs from the built-in one: it has a Version line, the extra columns Page
    // and Ruleset, and \xB7 after the type key too.
    EXPECT_EQ(
        user,
        "Ashenmoor\xB7"
        "2\xB7"
        "ArtisanSkill\xB7"
        "datafile\xB7\n"
        "Version\xB7\t1.5023\xB7\n"
        "Identifier\xB7\tName\xB7\tType\xB7"
        "Key\xB7\tOfficial\xB7\tReference\xB7\tPage\xB7\tRuleset\xB7\n"
        "Custom\xB7Skill\xB7\tBasket\xB7Weaving\xB7\t0\xB7\tNo\xB7\tCustom\xB7Skill\xB7\t-\xB7\t2ed\xB7\n");
    const std::string generalUser =
        readFileBytes(dir.path() / "UserData/GeneralSkills/UserGeneralSkills.mo2data");
    // No general skill exists here, yet the user table is still written, with its title, version
    // and column lines and no rows.
    EXPECT_EQ(generalUser, "Ashenmoor\xB7"
                           "2\xB7"
                           "GeneralSkill\xB7"
                           "datafile\xB7\n"
                           "Version\xB7\t1.5023\xB7\n"
                           "Identifier\xB7\tName\xB7\tType\xB7"
                           "Key\xB7\tattributeKey\xB7\tattributeModifier\xB7\tstrain\xB7\t"
                           "skillSpecialisations\xB7\tOfficial\xB7\tReference\xB7\tPage\xB7\tRuleset\xB7\n");
    // Nothing else in the user folders is removed, and no temporary file is left.
    EXPECT_EQ(readFileBytes(dir.path() / "UserData/KnowledgeSkills/Other.mo2data"), "kept");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Data/ArtisanSkills.mo2data.tmp"));

    // Read back: the built-in skills, in the sorted order.
    auto again = std::make_unique<Lookup>(dir.path());
    again->LoadSkills();
    // The first load asked about two missing tables. This one asks nothing, so the save has to
    // write the knowledge and general tables as well, even with no skills in them.
    EXPECT_EQ(script.messages(), std::vector<std::string>{});
    // Four skills were in memory at the save, but the custom one is only in the user table, which
    // LoadSkills does not add to this count.
    ASSERT_EQ(again->ArtisanSkillCount, 3);
    EXPECT_EQ(again->ArtisanSkills[0].Name, "Dance");
    EXPECT_EQ(again->ArtisanSkills[2].Name, "acting");
    EXPECT_EQ(again->KnowledgeSkillCount, 0);

    // Setting the count alone makes the table look full without filling it. The append must then
    // return false and leave the count unchanged.
    again->ArtisanSkillCount = Lookup::ArtisanSkillCapacity;
    EXPECT_FALSE(again->appendArtisanSkill(custom));
    EXPECT_EQ(again->ArtisanSkillCount, Lookup::ArtisanSkillCapacity);
}

TEST(SkillTables, GeneralRowsAndTheVersionUnderADecimalComma) {
    TempDir dir;
    auto l = std::make_unique<Lookup>(dir.path());
    GeneralSkill climbing;
    climbing.Identifier = "Climbing";
    climbing.Name = "Climbing";
    climbing.AttributeKey = 1;
    climbing.AttributeModifier = -2;
    climbing.Strain = "1";
    climbing.SkillSpecialisations = "Rocks, Trees";
    l->GeneralSkills[0] = climbing;
    // The same object is reused, so the second entry shares the identifier and values of the first
    // and differs only in its name and the UserAdded mark.
    climbing.UserAdded = true;
    climbing.Name = "Cliff Climbing";
    l->GeneralSkills[1] = climbing;
    l->GeneralSkillCount = 2;
    {
        // The comma applies to the save only. The block ends before the tables are loaded again,
        // so reading runs under the restored setting.
        DecimalComma comma;
        l->SaveSkillTables();
    }
    const std::string user = readFileBytes(dir.path() / "UserData/GeneralSkills/UserGeneralSkills.mo2data");
    EXPECT_NE(user.find("Version\xB7\t1,5023\xB7\n"), std::string::npos);
    // After the name come type key 2, attribute key 1, modifier -2 and strain 1. The comma in the
    // specialisations is plain text and stays, and the space after it becomes \xB7.
    EXPECT_NE(user.find("Climbing\xB7\tCliff\xB7"
                        "Climbing\xB7\t2\xB7\t1\xB7\t-2\xB7\t1\xB7\tRocks,\xB7Trees\xB7\tNo\xB7\t"
                        "Custom\xB7Skill\xB7\t-\xB7\t2ed\xB7\n"),
              std::string::npos);
    const std::string data = readFileBytes(dir.path() / "Data/GeneralSkills.mo2data");
    // In the built-in table the three numbers stand bare, but strain still ends in \xB7 because it
    // is held as text.
    EXPECT_NE(data.find("Climbing\xB7\tClimbing\xB7\t2\t1\t-2\t1\xB7\tRocks,"
                        "\xB7Trees\xB7\tNo\xB7\tCustom\xB7Skill\xB7\n"),
              std::string::npos);

    ScriptedDialogs script;
    DialogsScope scope(script);
    auto again = std::make_unique<Lookup>(dir.path());
    again->LoadSkills();
    // Two skills were saved, and only the one without the UserAdded mark comes back.
    ASSERT_EQ(again->GeneralSkillCount, 1);
    EXPECT_EQ(again->GeneralSkills[0].AttributeModifier, -2);
    // The \xB7 inside the cell is read back as a space and the one at its end is dropped, so the
    // text matches what was saved.
    EXPECT_EQ(again->GeneralSkills[0].SkillSpecialisations, "Rocks, Trees");
}
