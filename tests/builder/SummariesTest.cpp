/*
 * Checks the plain-text summaries a character gives of its blood magic and its pattern items. Each
 * test writes peaces, promises, bonds or items straight into the fixture's character, sets the
 * matching count or Active flag, and compares the whole returned string. Line breaks and the order
 * of the parts are therefore part of what is tested. Names, dice and costs in the text are worked
 * out from the character at the time of the call, so a test can change a field and ask again.
 */
#include "DerivedFixture.h"

namespace {

// The fixed paragraph expected between the target line and the attribute bonuses. It must match
// the output letter for letter, including "100meters" without a space.
const std::string SwornDescription =
    "Blood Sworn characters gain one bonus rank in Thought Link, range 100meters and Empathic Sense, range "
    "rank + 3 miles; both usable only to communicate with each other.";

class SummariesTest : public DerivedFixture {
  protected:
    // The step feeds the Blood Share line: 5 plus share rank 2 gives the 7 in "2:7/d7".
    SummariesTest() { ch().ToughnessValue = 10; } // step 5
};

TEST_F(SummariesTest, NothingActiveGivesAnEmptySummary) {
    Character& c = ch();
    c.BloodOaths[0].Target = "Oathbound";
    // The oath is counted and has a target, and still adds no text.
    c.BloodOathCount = 1;
    EXPECT_EQ(c.BloodMagicText(), "");
    EXPECT_EQ(c.PatternItemsText(), "");
}

TEST_F(SummariesTest, PeacesAndPromises) {
    Character& c = ch();
    c.BloodPeaces[0].Target = "Clan Ash";
    c.BloodPeaces[1].Target = "Clan Oak";
    c.BloodPeaces[1].Description = "No raids.";
    c.BloodPeaces[1].Break();
    c.BloodPeaceCount = 2;

    // Removes the fixture's own talents, so that the one set below is the only one a promise can
    // find.
    clearTalents(c.FirstDiscipline);
    c.FirstDiscipline.CircleReached = 1;
    // Identifier and name differ here, which shows that the promise stores the identifier and the
    // text prints the name found for it.
    setTalent(c.FirstDiscipline, 1, 1, "Melee", 2).Name = "Melee Weapons";
    c.KnowledgeSkills[0].Identifier = "Lore";
    c.KnowledgeSkills[0].Name = "Creature Lore";
    c.KnowledgeSkillCount = 1;
    // The type decides where the ability is looked up. Types 1 and -1 find the talent and 4 the
    // knowledge skill. Type 5 gives "Speak Language" although no such skill was set up. "Lore" as
    // type 3 and "Melee" as type 6 find nothing, and then the "Talent:" line is left out while the
    // target stays.
    const struct {
        const char* ability;
        int16_t type;
    } promises[] = {{"Melee", 1}, {"Melee", -1},        {"Lore", 4},
                    {"Lore", 3},  {"SpeakLanguage", 5}, {"Melee", 6}};
    int i = 0;
    for (const auto& p : promises) {
        // The increment happens inside the index, so slot 0 gets the target "T1".
        BloodPromise& promise = c.BloodPromises[static_cast<std::size_t>(i++)];
        promise.Target = "T" + std::to_string(i);
        promise.Ability = p.ability;
        promise.AbilityType = p.type;
    }
    c.BloodPromises[0].MakePermanent();
    c.BloodPromiseCount = i;

    EXPECT_EQ(
        c.BloodMagicText(),
        "Blood Peace:\nTarget: Clan Ash\n"
        "\nBlood Peace:\nTarget: Clan Oak\nNo raids.\n"
        "The Blood Peace is broken; this inflicts a wound that cannot be healed naturally for a year and a "
        "day.\n"
        "\nBlood Promises:\nTarget: T1\nTalent: Melee Weapons\n"
        "The Blood Promise has been made permanent by both sides after the Promise has been fulfilled. \n"
        "\nBlood Promises:\nTarget: T2\nTalent: Melee Weapons\n"
        "\nBlood Promises:\nTarget: T3\nTalent: Creature Lore\n"
        "\nBlood Promises:\nTarget: T4\n"
        "\nBlood Promises:\nTarget: T5\nTalent: Speak Language\n"
        "\nBlood Promises:\nTarget: T6\n");
    // Once the text is built, the character's talent count covers just the talent set above.
    EXPECT_EQ(c.AllTalentCount, 1);
}

TEST_F(SummariesTest, BloodSwornThenGroupPattern) {
    Character& c = ch();
    BloodSworn& sworn = c.BloodSwornBond;
    sworn.Active = true;
    // The two attribute choices are left at their defaults, which the text shows as Dexterity for
    // +2 and Strength for +1.
    sworn.Target = "Brannoc";
    sworn.BloodShareRank = 2;
    sworn.Revivals = 2;

    GroupPattern& group = c.GroupPatternBond;
    group.Active = true;
    group.GroupName = "The Grey Company";
    group.Description = "Sworn on the barrow stone.";
    PatternItem& pattern = group.Pattern;
    pattern.ThreadTalents[0] = "Fire";
    pattern.ThreadTalentNames[0] = "Firevein";
    pattern.ThreadRanks[0] = 2;
    pattern.ThreadTalents[1] = "Climb";
    pattern.ThreadTalentNames[1] = "Climbing";
    pattern.ThreadRanks[1] = 1;
    pattern.ThreadCount = 2;
    // The position selects the defense: index 1 is Spell Defense and index 3 Wound Threshold.
    // Ranks of 0 print no line but keep their place.
    pattern.DefenseThreadRanks = {0, 1, 0, 2, 0};
    // Column 3: 800 + 300, defense threads 300 + 800.
    const std::string groupPart = "Group Pattern:\nName: The Grey Company\nSworn on the barrow stone.\n"
                                  "Firevein +2\nClimbing +1\n"
                                  "Spell Defense +1\nWound Threshold +2\n"
                                  "legend Points cost: 2200";
    // The part ends at the cost without a line break; whatever follows has to bring its own.
    const std::string swornPart =
        "Blood Sworn:\nTarget: Brannoc\n" + SwornDescription +
        "\nDexterity +2, Strength +1\n"
        "Blood Share 2:7/d7\n"
        "The target has been revived 2 times. This costs a point of permanent damage "
        "each time.\n"
        "legend Points cost: 200";
    EXPECT_EQ(c.BloodMagicText(), swornPart + "\n" + groupPart);

    // A broken bond shows its state on the line after the cost, then an empty line.
    sworn.Break();
    group.Break();
    const std::string swornState = "\nThe Blood Sworn bond is broken; this inflicts 7 wounds that cannot be "
                                   "healed naturally for three years "
                                   "and three days, one of which can not be healed in any way.\n";
    const std::string groupState =
        "\nThe Group Pattern is broken; this inflicts a wound that cannot be healed "
        "naturally for a year and a day.\n";
    EXPECT_EQ(c.BloodMagicText(), swornPart + swornState + "\n" + groupPart + groupState);

    // Attribute choices outside 0..4 write nothing; an inactive group pattern is left out.
    sworn.Reset();
    // Reset takes back the broken state, but the target, the share rank and the Active flag
    // survive, as the text below shows. Choice 4 is Charisma, while 7 names no attribute.
    sworn.PlusTwoAttribute = 4;
    sworn.PlusOneAttribute = 7;
    // Without revivals their sentence disappears, and the cost stays at 200.
    sworn.Revivals = 0;
    group.Active = false;
    EXPECT_EQ(c.BloodMagicText(), "Blood Sworn:\nTarget: Brannoc\n" + SwornDescription +
                                      "\nCharisma +2, Blood Share 2:7/d7\nlegend Points cost: 200");
}

TEST_F(SummariesTest, FamiliarAfterTheOtherParts) {
    Character& c = ch();
    c.BloodPeaces[0].Target = "Clan Ash";
    c.BloodPeaceCount = 1;
    Creature cat;
    cat.Species = "Cat";
    lookup->Creatures[0] = cat;
    lookup->CreatureCount = 1;
    c.FamiliarData.Active = true;
    c.FamiliarData.CreatureData.Species = "Cat";
    // The expected description is produced by the familiar itself, so this test fixes where the
    // familiar stands in the summary and, of its content, only the first line.
    const std::string familiar = Familiar(c.FamiliarData).DescriptionText();
    ASSERT_EQ(familiar.substr(0, 4), "Cat\n");
    EXPECT_EQ(c.BloodMagicText(), "Blood Peace:\nTarget: Clan Ash\n\nFamiliar:\n" + familiar);
}

TEST_F(SummariesTest, PatternItems) {
    Character& c = ch();
    PatternItem& amulet = c.PatternItems[0];
    amulet.Name = "Amulet";
    amulet.Description = "Silver, old.";
    amulet.ThreadTalents[0] = "Fire";
    amulet.ThreadTalentNames[0] = "Firevein";
    amulet.ThreadRanks[0] = 3;
    amulet.ThreadCount = 1;
    amulet.DefenseThreadRanks = {2, 0, 0, 0, 1};
    // Only the first slot is shown, and only with a talent and a rank.
    PatternItem& banner = c.PatternItems[1];
    banner.SetMagnitude("Group");
    banner.Name = "Banner";
    banner.ThreadTalents[1] = "Climb";
    banner.ThreadTalentNames[1] = "Climbing";
    // This thread sits in the second slot, so Banner gets no thread line.
    banner.ThreadRanks[1] = 1;
    c.PatternItems[2].Name = "Ring";
    // The rank still shows in the cost of 100.
    c.PatternItems[2].ThreadRanks[0] = 1; // no talent: no thread line
    c.PatternItemCount = 3;
    // Taken from the item's own method: the test fixes the layout of Banner's lines, not the
    // amount for this magnitude.
    const std::string bannerCost = std::to_string(PatternItem(banner).LegendPointCost());
    // Items follow each other without an empty line, and the last one has no line break at its
    // end.
    EXPECT_EQ(c.PatternItemsText(), "Name: Amulet\nSilver, old.\nFirevein +3\nPhysical Defense +2\n"
                                    "Mystic Armor +1\nlegend Points cost: 1000\n"
                                    "Name: Banner\nlegend Points cost: " +
                                        bannerCost +
                                        "\n"
                                        "Name: Ring\nlegend Points cost: 100");
}

} // namespace
