// The random-character generator's builds: profession skills, the non-adept and adept builds, the
// circles, spells, equipment, name and caps, and the whole Generate / Cancel sequence.
#include "NpcFixture.h"

namespace {

using Items = std::vector<std::string>;

// Runs the generator on scripted random numbers. A test queues draws with random.add in the exact
// order in which the generator will ask for them, so each list is also a trace of the path taken.
// An empty queue afterwards shows that every draw was used, and random.used counts them. choose()
// sets the profession directly, without going through the text of the profession box.
class NpcBuildTest : public NpcFixture {
  protected:
    NpcBuildTest() { gen().FormShow(); }
    void choose(const Profession& p) { gen().ChosenProfession = p; }
};

// ---- Skill passes ----

TEST_F(NpcBuildTest, SkillPassRaisesOrAddsOnePrimaryOrSecondarySkill) {
    // The number beside each skill is its kind: 0 artisan, 1 knowledge, 2 general, and 3 in later
    // tests for a skill group. The first list holds the primary skills and the second the
    // secondary ones.
    choose(profession("Smith", "Non-Adept", {{"Smithing", 0}, {"Herb Lore", 1}, {"Climbing", 2}},
                      {{"Poetry", 0}}));
    random.add({0, 0}); // d = 1: primary entry 0
    gen().AssignProfessionSkills();
    ASSERT_NE(findSkill(0, "Smithing"), nullptr);
    EXPECT_EQ(findSkill(0, "Smithing")->Rank, 1);
    random.add({4, 3}); // d = 5: primary entry 3 % 3 = 0 again
    gen().AssignProfessionSkills();
    EXPECT_EQ(findSkill(0, "Smithing")->Rank, 2);
    EXPECT_EQ(ch().ArtisanSkillCount, 1);
    // Three passes of two draws each: die 2 with entry 1 (Herb Lore), die 3 with entry 2
    // (Climbing), and die 6 with entry 0 of the secondary list (Poetry). A die of 1 to 5 means a
    // primary skill.
    random.add({1, 1, 2, 2, 5, 0}); // knowledge, general, then d = 6: secondary
    gen().AssignProfessionSkills();
    gen().AssignProfessionSkills();
    gen().AssignProfessionSkills();
    EXPECT_EQ(findSkill(1, "Herb Lore")->Rank, 1);
    EXPECT_EQ(findSkill(2, "Climbing")->Rank, 1);
    EXPECT_EQ(findSkill(0, "Poetry")->Rank, 1);
    EXPECT_EQ(ch().GeneralSkillCount, 3); // the two skills of a new character and Climbing
    EXPECT_TRUE(random.draws.empty());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(NpcBuildTest, SkillPassWithoutSkillsDrawsOnlyTheDie) {
    choose(profession("Idler", "Non-Adept", {}, {{"Poetry", 0}}));
    // A die of 3 asks for a primary skill and the list is empty. The pass must end before the
    // second draw, because that draw is reduced modulo the length of the list.
    random.add({2});
    gen().AssignProfessionSkills();
    EXPECT_EQ(random.used, 1);
    EXPECT_EQ(ch().ArtisanSkillCount, 0);
    choose(profession("Idler", "Non-Adept", {{"Poetry", 0}}, {}));
    // The same with the lists swapped: 5 is a die of 6, and there is no secondary skill to pick.
    random.add({5});
    gen().AssignProfessionSkills();
    EXPECT_EQ(random.used, 2);
    EXPECT_EQ(ch().ArtisanSkillCount, 0);
}

TEST_F(NpcBuildTest, SkillGroupsDrawFromTheirBuiltInLists) {
    const struct {
        const char* group;
        int index;
        int kind;
        const char* skill;
    } cases[] = {
        {"Craft skillgroup", 17, 1, "Baking"},           {"Craft skillgroup", 21, 2, "Fishing"},
        {"Craft skillgroup", 7, 0, "Smithing"},          {"Artisan skillgroup", 11, 0, "Poetry"},
        {"Artisan skillgroup", 20, 0, "Singing"},        {"Entertainer skillgroup", 0, 2, "Acrobatics"},
        {"Entertainer skillgroup", 10, 2, "Acrobatics"}, {"Entertainer skillgroup", 9, 1, "Court Dancing"},
        {"Entertainer skillgroup", 7, 0, "Singing"}};
    for (const auto& c : cases) {
        choose(profession("Any", "Non-Adept", {{c.group, 3}}));
        // The character is kept from case to case and some skills come up twice, such as Singing
        // and Acrobatics. The rank is therefore compared with the one before the pass, not with a
        // fixed number.
        const Skill* before = findSkill(c.kind, c.skill);
        const int rank = before ? before->Rank : 0;
        // A group takes a third draw: the die, the entry of the profession, then the place in the
        // group's built-in list. The skill found there may be of any kind, so Craft place 17 lands
        // among the knowledge skills.
        random.add({0, 0, c.index});
        gen().AssignProfessionSkills();
        ASSERT_NE(findSkill(c.kind, c.skill), nullptr) << c.group << " " << c.index;
        EXPECT_EQ(findSkill(c.kind, c.skill)->Rank, rank + 1) << c.group << " " << c.index;
    }
    EXPECT_EQ(findSkill(2, "Acrobatics")->Rank, 2);
    EXPECT_TRUE(dialogs.messages().empty());
    // A group draw reduces modulo the list's length: 21, 24 and 12 entries.
    choose(profession("Any", "Non-Adept", {{"Artisan skillgroup", 3}}));
    random.add({0, 0, 21 + 12}); // entry 12 "Runic Carving" is not in the tables
    gen().AssignProfessionSkills();
    choose(profession("Any", "Non-Adept", {{"Craft skillgroup", 3}}));
    // 47 % 24 = 23, the last place of the craft list. Its skill is missing from the tables, and
    // the message names the group and the skill.
    random.add({0, 0, 24 + 23});
    gen().AssignProfessionSkills();
    choose(profession("Any", "Non-Adept", {{"Entertainer skillgroup", 3}}));
    random.add({0, 0, 12 + 1});
    gen().AssignProfessionSkills();
    choose(profession("Any", "Non-Adept", {{"Other skillgroup", 3}, {"Poetry", 7}}));
    // Two passes, one on a group name that has no list and one on kind 7. Each takes just the die
    // and the entry, draws nothing further and reports nothing.
    random.add({0, 0, 0, 1});
    gen().AssignProfessionSkills();
    gen().AssignProfessionSkills();
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(dialogs.messages(), (Items{"Artisan group Skill 'Runic Carving' not found",
                                         "Craft group Skill 'Bureaucracy' not found",
                                         "Entertainer group Skill 'Acting' not found"}));
}

TEST_F(NpcBuildTest, MissingSkillsAreReportedOncePerGeneration) {
    choose(profession("Any", "Non-Adept", {{"Weaving", 0}, {"Lore", 1}, {"Riding", 2}}));
    // Four passes with the die at 1, on entries 0, 1, 2 and 0 again. The second try at Weaving
    // adds no second message, and the general skills stay at the two a new character starts with.
    random.add({0, 0, 0, 1, 0, 2, 0, 0});
    for (int i = 0; i < 4; ++i)
        gen().AssignProfessionSkills();
    EXPECT_EQ(dialogs.messages(),
              (Items{"Artisan Skill 'Weaving' not found", "Knowledge Skill 'Lore' not found",
                     "General Skill 'Riding' not found"}));
    EXPECT_EQ(ch().ArtisanSkillCount, 0);
    EXPECT_EQ(ch().KnowledgeSkillCount, 0);
    EXPECT_EQ(ch().GeneralSkillCount, 2);
}

TEST_F(NpcBuildTest, NoFiftyFirstSkillIsStored) {
    for (int i = 0; i < Character::SkillCapacity; ++i)
        ch().ArtisanSkills[static_cast<std::size_t>(i)].Name = "Own " + std::to_string(i);
    ch().ArtisanSkillCount = Character::SkillCapacity;
    choose(profession("Any", "Non-Adept", {{"Smithing", 0}}));
    // Both passes pick Smithing, which is not among the fifty stored names and would need a new
    // place. Neither writes past the end of the array, and the two refusals share one message.
    random.add({0, 0, 0, 0});
    gen().AssignProfessionSkills();
    gen().AssignProfessionSkills();
    EXPECT_EQ(ch().ArtisanSkillCount, Character::SkillCapacity);
    EXPECT_EQ(dialogs.messages(), Items{"No more than 50 artisan skills: further skills were not added."});
}

// ---- Non-adept build ----

TEST_F(NpcBuildTest, RandomLimitSpendsEveryLegendPoint) {
    choose(profession("Smith", "Non-Adept", {{"Smithing", 0}}));
    gen().LPLimitIndex = NPCGenerator::RandomLimit;
    random.add({1}); // one time in twenty: no pass at all
    gen().BuildNonAdept();
    EXPECT_EQ(ch().ArtisanSkillCount, 0);
    // The window is shown the character and asked for the free skill ranks even when no pass ran,
    // so both calls belong to every such build and not to the passes.
    EXPECT_EQ(window.calls, (Items{"ShowCharacter", "AssignFreeSkillRanks"}));
    EXPECT_EQ(ch().LegendPoints, ch().LegendPointsSpent());

    // A stop draw comes before every pass and ends the build when it is 1 modulo 20. The list
    // reads as 0, 2 and 3 to go on, each followed by a die and an entry, and then 41 to stop. That
    // makes ten draws for three ranks of Smithing.
    random.add({0, 0, 0, 2, 0, 0, 3, 0, 0, 41}); // three passes, then a draw of 1 (41 % 20)
    gen().BuildNonAdept();
    EXPECT_EQ(findSkill(0, "Smithing")->Rank, 3);
    EXPECT_TRUE(random.draws.empty());
    EXPECT_GT(ch().LegendPoints, 0);
    // Without a limit there is nothing to aim at, so the legend points are set to exactly what the
    // skills cost.
    EXPECT_EQ(ch().LegendPoints, ch().LegendPointsSpent());
}

TEST_F(NpcBuildTest, LegendPointLimitOfZeroKeepsTheStartingSkills) {
    choose(profession("Smith", "Non-Adept", {{"Smithing", 0}}));
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    gen().LegendPointLimit = 0;
    // The starting skills cost nothing, so a limit of 0 is met at once and neither growth nor
    // trimming draws a number.
    gen().BuildNonAdept();
    EXPECT_EQ(random.used, 0);
    EXPECT_EQ(ch().LegendPoints, 0);
    EXPECT_EQ(ch().ArtisanSkillCount, 0);
    EXPECT_EQ(ch().GeneralSkillCount, 2);
}

TEST_F(NpcBuildTest, LegendPointBuildGrowsToTheLimitAndTrimsBack) {
    seedRandom(7);
    // Once the queue is empty, draws come from the C library's generator, seeded above so that a
    // run can be repeated. The test therefore checks rules that hold for whatever was drawn, not
    // particular skills.
    random.fallback = [] { return std::rand(); };
    choose(profession("Smith", "Non-Adept",
                      {{"Smithing", 0},
                       {"Poetry", 0},
                       {"Herb Lore", 1},
                       {"Baking", 1},
                       {"Court Dancing", 1},
                       {"Climbing", 2},
                       {"Fishing", 2}},
                      {{"Wood Carving", 0}, {"Craft skillgroup", 3}}));
    // The limits repeat because the random sequence runs on between builds: the second round sees
    // other draws for the same limits.
    for (int limit : {300, 1000, 2500, 300, 1000, 2500}) {
        *character = Character();
        gen().LegendPointLimit = limit;
        // The count of early stops adds up over all builds of this generator, so only the
        // difference tells whether this build was cut short.
        const int bounds = gen().BoundsHit();
        gen().BuildNonAdept();
        // The character receives the full limit even where the skills cost less, so the difference
        // stays available as unspent points.
        EXPECT_EQ(ch().LegendPoints, limit);
        // Trimmed back to the limit, unless only the last skills of a list hold the ranks beyond it.
        if (gen().BoundsHit() == bounds)
            EXPECT_LE(ch().LegendPointsSpent(), limit);
        else
            EXPECT_NE(dialogs.messages().back().find("no more ranks can be taken back"), std::string::npos);
        // Trimming may empty a general skill out of the list but leaves at least one. For the
        // artisan skills the loop below checks that no skill stays behind at rank 0.
        EXPECT_GE(ch().GeneralSkillCount, 1);
        for (int i = 0; i < ch().ArtisanSkillCount; ++i)
            EXPECT_GT(ch().ArtisanSkills[static_cast<std::size_t>(i)].Rank, 0);
    }
    // A trimming that stops has found nothing to take back; it never runs out of draws.
    EXPECT_EQ(gen().Stops.reductionDrawBound, 0);
    EXPECT_EQ(gen().Stops.nothingToGiveBack, gen().BoundsHit());
}

TEST_F(NpcBuildTest, GrowthWithNothingToRaiseEndsWithOneMessage) {
    choose(profession("Ghost", "Non-Adept", {{"Weaving", 0}}));
    // The only skill is unknown to the tables, so no pass can ever bring the points spent nearer
    // to 500. Growth has to notice this and stop, or it would loop for ever.
    gen().LegendPointLimit = 500;
    gen().BuildNonAdept();
    EXPECT_EQ(gen().BoundsHit(), 1);
    EXPECT_EQ(gen().Stops.growthStalled, 1);
    EXPECT_EQ(
        dialogs.messages(),
        (Items{"Artisan Skill 'Weaving' not found",
               "The random character stopped at 0 of 500 legend points: its profession gives nothing more "
               "to raise."}));
}

TEST_F(NpcBuildTest, ReductionTakesBackOnlyRanksBeyondTheFreeOnesAndKeepsTheLastSkills) {
    // The skills are written straight into the character, and the limit of 0 leaves growth nothing
    // to do, so the build goes directly to trimming.
    Character& c = ch();
    c.ArtisanSkills[0].Name = "Smithing";
    c.ArtisanSkills[0].Rank = 6;
    c.ArtisanSkillCount = 1; // the last artisan skill: never touched
    c.KnowledgeSkills[0].Name = "Baking";
    c.KnowledgeSkills[0].Rank = 5;
    c.KnowledgeSkills[1].Name = "Herb Lore";
    c.KnowledgeSkills[1].Rank = 5;
    c.KnowledgeSkillCount = 2; // the last two: never touched
    c.GeneralSkills[2].Name = "Climbing";
    c.GeneralSkills[2].Rank = 1;
    // Places 0 and 1 hold the two starting skills, whose ranks 1 and 2 are free. Climbing in place
    // 2 is the only general skill with a rank that was paid for.
    c.GeneralSkillCount = 3;
    choose(profession("Smith", "Non-Adept", {{"Smithing", 0}}));
    gen().LegendPointLimit = 0;
    // k = 0 and 1 are refused; k = 2 picks Climbing (rank 1, no free rank) and removes it; then
    // only free ranks are left.
    random.add({0, 1, 2, 2});
    gen().BuildNonAdept();
    // Smithing and the knowledge skills still cost more than the limit of 0 allows, but trimming
    // leaves the last skills of a list alone. This is why the build ends above its limit.
    EXPECT_EQ(c.ArtisanSkills[0].Rank, 6);
    EXPECT_EQ(c.KnowledgeSkills[0].Rank, 5);
    EXPECT_EQ(c.GeneralSkillCount, 2);
    EXPECT_EQ(c.GeneralSkills[0].Rank, 1);
    EXPECT_EQ(c.GeneralSkills[1].Rank, 2);
    EXPECT_TRUE(random.draws.empty());
    // Seen before any further draw: nothing is left that the reduction may take back.
    EXPECT_EQ(gen().BoundsHit(), 1);
    EXPECT_EQ(gen().Stops.nothingToGiveBack, 1);
    EXPECT_EQ(gen().Stops.reductionDrawBound, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("above the limit of 0: no more ranks can be taken back."),
              std::string::npos);
}

// ---- Circles and talents ----

TEST_F(NpcBuildTest, RandomCircleHalvesItsChances) {
    // RandomCircle(3) looks at the draw modulo 8. The upper half, 4 to 7, gives circle 1; 2 and 3
    // give circle 2; 1 gives circle 3 and 0 gives circle 4. The highest result is thus one more
    // than the argument.
    const int expected[] = {4, 3, 2, 2, 1, 1, 1, 1};
    for (int r = 0; r < 8; ++r) {
        // Adding 40 leaves the remainder modulo 8 unchanged, which proves that the draw is reduced
        // before it is used.
        random.add({r + 8 * 5});
        EXPECT_EQ(gen().RandomCircle(3), expected[r]) << r;
    }
    // For an argument of 1 or less the answer is 1 without a draw, as the unchanged count of 8
    // shows.
    EXPECT_EQ(gen().RandomCircle(1), 1);
    EXPECT_EQ(gen().RandomCircle(0), 1);
    EXPECT_EQ(gen().RandomCircle(-4), 1);
    EXPECT_EQ(random.used, 8);
    // With 15 the range is 32768. 16384 is exactly half and still gives circle 1, while 16383,
    // just below, gives 2; 0 reaches the top value, 16.
    random.add({0, 32767, 16384, 16383});
    EXPECT_EQ(gen().RandomCircle(15), 16);
    EXPECT_EQ(gen().RandomCircle(15), 1);
    EXPECT_EQ(gen().RandomCircle(15), 1);
    EXPECT_EQ(gen().RandomCircle(15), 2);
}

TEST_F(NpcBuildTest, RaiseRandomTalentPicksEverySlotOfTheReachedCircles) {
    ch().FirstDiscipline = rules->Disciplines[1];
    ch().FirstDiscipline.CircleReached = 2; // 6 + 3 slots
    // The slots of all reached circles are numbered in one run: draws 0 to 5 are the six of circle
    // 1 and 6 to 8 the three of circle 2. Nine different draws therefore raise each slot once.
    for (int r = 0; r < 9; ++r) {
        random.add({r});
        gen().RaiseRandomTalent();
    }
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(talent(1, k).Rank, 1) << k;
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(talent(2, k).Rank, 1) << k;
    // Circle 3 has talents too, but it is not reached yet and must not be picked.
    EXPECT_EQ(talent(3, 1).Rank, 0);
    for (Circle& circle : ch().FirstDiscipline.Circles.edit())
        circle.NumberOfTalents = 0;
    gen().RaiseRandomTalent(); // no slot: nothing drawn, nothing raised
    EXPECT_EQ(random.used, 9);
}

TEST_F(NpcBuildTest, UnknownDisciplineEndsTheBuild) {
    choose(profession("Seer", "Oracle"));
    // The discipline is looked up before anything else happens, so a failure leaves the character
    // as it was and the window is not called.
    gen().BuildAdept();
    EXPECT_EQ(dialogs.messages(), Items{"Unknown Discipline 'Oracle'"});
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 0);
    EXPECT_EQ(ch().LegendPoints, 0);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(NpcBuildTest, AdeptFirstCircleHoldsEightFreeRanks) {
    choose(profession("Blade", "Swordmaster", {{"Smithing", 0}}));
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    gen().LegendPointLimit = 0;
    // Each of the six talents starts with one free rank, and two more are handed out at random.
    // Draw 2 means slot 3, so both land there: 1 + 2 = 3, and 5 x 1 + 3 = 8 in all.
    random.add({2, 2}); // slot 3 twice
    gen().BuildAdept();
    EXPECT_EQ(window.calls, Items{"ShowCharacter"});
    EXPECT_EQ(ch().FirstDiscipline.Name, "Swordmaster");
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
    int ranks = 0;
    for (int k = 1; k <= 6; ++k) {
        ranks += talent(1, k).Rank;
        // Rank and free ranks rise together, which is why the eight ranks cost no legend points
        // and fit a limit of 0.
        EXPECT_EQ(talent(1, k).Rank, talent(1, k).FreeRanks);
    }
    EXPECT_EQ(ranks, 8);
    EXPECT_EQ(talent(1, 3).Rank, 3);
    EXPECT_EQ(ch().LegendPoints, 0);
    EXPECT_EQ(ch().LegendPointsSpent(), 0);
}

TEST_F(NpcBuildTest, CircleLimitBuildsTheTalentsOfEveryCircle) {
    choose(profession("Blade", "Swordmaster", {{"Smithing", 0}}));
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().CircleLimit = 3;
    random.add({0, 1});          // free ranks to slots 1 and 2
    // In circle 1 the slot s is the one weak talent. It gets the low value, while the others get
    // RandomCircle(3) + 2.
    random.add({3});             // circle 1: s = 4
    // Modulo 8 the draws 7, 3, 1, 4 and 0 give circles 1, 2, 3, 1 and 4, each raised by 2. The
    // draw for slot 4 is missing here and is inserted at index 6, behind two free ranks, s and
    // slots 1 to 3.
    random.add({7, 3, 1, 4, 0}); // slots 1, 2, 3, 5, 6: RandomCircle(3) + 2 = 3, 4, 5, 3, 6
    // slot 4 (= s): 3/2 + rand() % 1 = 1; drawn in slot order between slots 3 and 5
    random.draws.insert(random.draws.begin() + 6, 0);
    // From circle 2 on the roles are reversed: s is now the one strong talent of the circle and
    // the others get the low value. The draw 2 % 3 gives slot 3.
    random.add({2});       // circle 2: s = 3
    random.add({0, 0});    // slots 1, 2: 1 + 0
    random.add({1});       // slot 3: RandomCircle(3) = 3, + 2 = 5
    random.add({0});       // circle 3: s = 1
    random.add({0});       // slot 1: RandomCircle(3) = 4, + 2 = 6
    random.add({0, 0});    // slots 2, 3: 1
    random.add({0, 0, 1}); // one skill pass (primary entry 0), then the stop draw
    gen().BuildAdept();
    EXPECT_TRUE(random.draws.empty()) << random.draws.size();
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 3);
    const int circle1[] = {3, 4, 5, 1, 3, 6};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(talent(1, k).Rank, circle1[k - 1]) << k;
    // The free ranks survive the setting of the ranks: slot 1 keeps its starting one and the extra
    // one from the first draw, slot 3 only its starting one.
    EXPECT_EQ(talent(1, 1).FreeRanks, 2);
    EXPECT_EQ(talent(1, 3).FreeRanks, 1);
    EXPECT_EQ(talent(2, 1).Rank, 1);
    EXPECT_EQ(talent(2, 3).Rank, 5);
    EXPECT_EQ(talent(3, 1).Rank, 6);
    EXPECT_EQ(talent(3, 3).Rank, 1);
    EXPECT_EQ(findSkill(0, "Smithing")->Rank, 1);
    // Skills are added after the talents, so a circle build ends like a non-adept one, with the
    // request for free skill ranks and the points set to what was spent.
    EXPECT_EQ(window.calls, (Items{"ShowCharacter", "AssignFreeSkillRanks"}));
    EXPECT_EQ(ch().LegendPoints, ch().LegendPointsSpent());
}

TEST_F(NpcBuildTest, CircleIsCutToTheDisciplinesCircles) {
    seedRandom(3);
    random.fallback = [] { return std::rand(); };
    choose(profession("Blade", "Swordmaster", {{"Smithing", 0}}));
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    gen().CircleLimit = 6; // the discipline has 5 circles
    gen().BuildAdept();
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 5);

    // With a single circle any higher random circle would lie outside the discipline. Five builds
    // on different draws must all stay at 1.
    rules->Disciplines[1].NumberOfCircles = 1;
    gen().LPLimitIndex = NPCGenerator::RandomLimit;
    for (int i = 0; i < 5; ++i) {
        *character = Character();
        gen().BuildAdept();
        EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
    }
}

TEST_F(NpcBuildTest, LegendPointBranchAdvancesACircleWithFourTalentsAboveIt) {
    choose(profession("Blade", "Swordmaster"));
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    // What circle 1 costs once slots 1 to 5 hold rank 2 (slots 1 and 2 free).
    {
        Character probe;
        // The limit is computed with the character's own cost function instead of being written as
        // a number, so the test still holds if the rule tables of the fixture change.
        probe.FirstDiscipline = rules->Disciplines[1];
        probe.FirstDiscipline.CircleReached = 2;
        // Slots 1 and 2 have both their ranks free. Only the second ranks of slots 3, 4 and 5 cost
        // anything, and these are the three raises queued below.
        for (int k = 1; k <= 6; ++k) {
            TalentRanks& t = probe.FirstDiscipline.ranks(1, k);
            t.Rank = k <= 5 ? 2 : 1;
            t.FreeRanks = k <= 2 ? 2 : 1;
        }
        gen().LegendPointLimit = probe.LegendPointsSpent();
    }
    ASSERT_GT(gen().LegendPointLimit, 0);
    random.add({0, 1});             // free ranks to slots 1 and 2
    // Each raise takes two draws, first a 0 that chooses a talent and then the slot counted from
    // 0. The free ranks lift slots 1 and 2 above the first circle and the raises add slots 3 to 5,
    // which is enough to reach circle 2.
    random.add({0, 2, 0, 3, 0, 4}); // three raises: slots 3, 4, 5
    gen().BuildAdept();
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 2);
    EXPECT_EQ(ch().LegendPointsSpent(), gen().LegendPointLimit);

    // A discipline of one circle never advances.
    rules->Disciplines[1].NumberOfCircles = 1;
    *character = Character();
    // These are the same draws and the same limit as before; only the number of circles differs,
    // so the circle reached depends on that alone.
    random.add({0, 1, 0, 2, 0, 3, 0, 4});
    gen().BuildAdept();
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
}

TEST_F(NpcBuildTest, AdeptReductionTakesBackTheHighestRanks) {
    seedRandom(11);
    random.fallback = [] { return std::rand(); };
    choose(profession("Blade", "Swordmaster", {{"Smithing", 0}, {"Climbing", 2}}, {{"Baking", 1}}));
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    for (int limit : {500, 2000, 6000}) {
        *character = Character();
        gen().LegendPointLimit = limit;
        gen().BuildAdept();
        EXPECT_EQ(ch().LegendPoints, limit);
        // Growth may step over the limit and trimming has to come back to it or below. The build
        // still assigns the whole limit as legend points.
        EXPECT_LE(ch().LegendPointsSpent(), limit);
        EXPECT_LE(ch().FirstDiscipline.CircleReached, 5);
        // Trimming may take back only ranks that were paid for, so no talent of circle 1 falls
        // below its free ranks.
        for (int k = 1; k <= 6; ++k)
            EXPECT_GE(talent(1, k).Rank, talent(1, k).FreeRanks);
    }
    EXPECT_EQ(gen().BoundsHit(), 0);
}

TEST_F(NpcBuildTest, AdeptReductionWithOnlyFreeRanksEndsWithOneMessage) {
    choose(profession("Blade", "Swordmaster"));
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    gen().LegendPointLimit = 0;
    // Karma bought costs legend points that no rank gives back.
    ch().KarmaBought = 5;
    random.add({0, 1});
    gen().BuildAdept();
    // Just the two free-rank draws are used. Trimming sees that every rank is free before it
    // draws, so it stops with a message instead of searching until the draw limit.
    EXPECT_EQ(random.used, 2);
    EXPECT_EQ(gen().BoundsHit(), 1);
    EXPECT_EQ(gen().Stops.nothingToGiveBack, 1);
    EXPECT_EQ(gen().Stops.reductionDrawBound, 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("no more ranks can be taken back."), std::string::npos);
}

TEST_F(NpcBuildTest, CapsCutSkillsAtTenAndAdeptTalentsAtFifteen) {
    ch().GeneralSkills[0].Rank = 14;
    ch().ArtisanSkills[0].Rank = 11;
    ch().ArtisanSkillCount = 1;
    // 10 is the highest rank allowed for a skill, so this one must come through unchanged.
    ch().KnowledgeSkills[0].Rank = 10;
    ch().KnowledgeSkillCount = 1;
    ch().FirstDiscipline = rules->Disciplines[1];
    ch().FirstDiscipline.CircleReached = 2;
    talent(1, 1).Rank = 20;
    talent(2, 3).Rank = 16;
    talent(3, 1).Rank = 18; // beyond the circle reached
    choose(profession("Smith"));
    gen().CapRanks();
    EXPECT_EQ(ch().GeneralSkills[0].Rank, 10);
    EXPECT_EQ(ch().ArtisanSkills[0].Rank, 10);
    EXPECT_EQ(ch().KnowledgeSkills[0].Rank, 10);
    EXPECT_EQ(talent(1, 1).Rank, 20); // a non-adept's talents stay
    // The ranks are the same as before and only the profession has changed. Now the talents of
    // circles 1 and 2 are cut to 15, while the 18 in circle 3 stays because that circle is not
    // reached.
    choose(profession("Blade", "Swordmaster"));
    gen().CapRanks();
    EXPECT_EQ(talent(1, 1).Rank, 15);
    EXPECT_EQ(talent(2, 3).Rank, 15);
    EXPECT_EQ(talent(3, 1).Rank, 18);
}

// ---- Spells ----

class NpcSpellsTest : public NpcBuildTest {
  protected:
    // The character is an adept of circle 3 with two spell lists in the tables. Willpower 10 means
    // step 5, and that step sets how many spells of the first circle are learnt.
    NpcSpellsTest() {
        rules->SpellListCount = 2;
        rules->SpellListKey[0] = "Wizard";
        rules->SpellListKey[1] = "Elementalist";
        ch().FirstDiscipline = rules->Disciplines[2];
        ch().FirstDiscipline.CircleReached = 3;
        ch().WillpowerValue = 10; // step 5
    }
    // Appends to the list by raising its count while indexing with the old one. The circle is
    // passed as text, as the tables hold it, so a test can also store values that are no circle.
    void addSpell(int list, const std::string& name, const std::string& circle) {
        Spell& s =
            rules->Spells[static_cast<std::size_t>(list)]
                         [static_cast<std::size_t>(rules->SpellCount[static_cast<std::size_t>(list)]++)]
                             .edit();
        s.Name = name;
        s.Circle = circle;
    }
    Items known(int list = 0) {
        Items names;
        for (int i = 0; i < ch().SpellCounts[static_cast<std::size_t>(list)]; ++i)
            names.push_back(ch().Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)]->Name);
        return names;
    }
};

TEST_F(NpcSpellsTest, WillpowerStepSpellsOfCircleOneAndTwoOfEachLaterCircle) {
    for (int i = 0; i < 8; ++i)
        addSpell(0, "A" + std::to_string(i), "1");
    for (int i = 0; i < 4; ++i) {
        addSpell(0, "B" + std::to_string(i), "2");
        addSpell(0, "C" + std::to_string(i), "3");
    }
    addSpell(0, "D0", "4");            // beyond the circle reached
    // Five spells are wanted from a bucket of eight, and seven draws are needed. 8 repeats A0 and
    // the second 3 repeats A3; a repeated spell is drawn again and does not count towards the
    // five.
    random.add({0, 8, 3, 3, 7, 2, 6}); // 8 % 8 = A0 again: drawn anew
    random.add({1, 1, 2});             // B1, B1 again, B2
    random.add({3, 0});                // C3, C0
    gen().AssignSpells();
    EXPECT_TRUE(random.draws.empty());
    EXPECT_EQ(known(), (Items{"A0", "A3", "A7", "A2", "A6", "B1", "B2", "C3", "C0"}));
    EXPECT_TRUE(known(1).empty());
}

TEST_F(NpcSpellsTest, SmallBucketsGiveWhatTheyHave) {
    addSpell(0, "A0", "1");
    addSpell(0, "A1", "1");
    addSpell(0, "A1", "1"); // the same name twice: one spell
    addSpell(0, "B0", "2"); // one spell: one draw
    addSpell(0, "Odd", "x");
    addSpell(0, "High", "16");
    addSpell(0, "Zero", "0");
    // The first bucket has three entries but two names. 2 gives A1 and 0 gives A0, after which
    // every name is known and drawing stops although five spells were wanted. The last 0 is for
    // B0.
    random.add({2, 0, 0});
    gen().AssignSpells();
    EXPECT_EQ(known(), (Items{"A1", "A0", "B0"}));
    EXPECT_TRUE(random.draws.empty());
    EXPECT_TRUE(dialogs.messages().empty());

    // A bucket whose spells are all known draws nothing; a bucket of one draws its spell once.
    random.add({0});
    gen().AssignSpells();
    EXPECT_TRUE(random.draws.empty());
    EXPECT_FALSE(random.exhausted);
    EXPECT_EQ(known().size(), 3u);
}

TEST_F(NpcSpellsTest, NoListOrAnEmptyFirstCircleDrawsNothing) {
    addSpell(0, "B0", "2");
    addSpell(0, "B1", "2");
    // Two spells of circle 2 are in the list, but only circle 1 is reached and its bucket is
    // empty. A modulo by that length must not happen, so nothing is drawn.
    ch().FirstDiscipline.CircleReached = 1;
    gen().AssignSpells(); // bucket 1 is empty
    EXPECT_EQ(random.used, 0);
    EXPECT_TRUE(known().empty());
    // The list is found through the discipline's Identifier. No key is equal to this one, so even
    // a fitting spell of circle 1 is not learnt.
    ch().FirstDiscipline.Identifier = "Swordmaster";
    addSpell(0, "A0", "1");
    gen().AssignSpells();
    EXPECT_EQ(random.used, 0);
    // With two lists of the same key the last is taken.
    ch().FirstDiscipline.Identifier = "Wizard";
    rules->SpellListKey[1] = "Wizard";
    addSpell(1, "E0", "1");
    random.add({0});
    gen().AssignSpells();
    EXPECT_EQ(known(1), Items{"E0"});
    EXPECT_TRUE(known(0).empty());
}

// ---- Equipment and name ----

TEST_F(NpcBuildTest, PurseLiesBetweenTheSilverBounds) {
    // The purse is the minimum plus the draw modulo the whole steps between the bounds plus one.
    // From 5 to 20 there are 16 values, so 15 gives 20 and 16 wraps to 5. From 7.5 to 10 there are
    // three, 7.5, 8.5 and 9.5, so 10 is never reached. With a maximum of at least one below the
    // minimum, the minimum is taken without a draw.
    const struct {
        double minimum, maximum;
        int draw;
        double purse;
        int draws;
    } cases[] = {{5.0, 20.0, 0, 5.0, 1},   {5.0, 20.0, 15, 20.0, 1}, {5.0, 20.0, 16, 5.0, 1},
                 {7.5, 10.0, 0, 7.5, 1},   {7.5, 10.0, 1, 8.5, 1},   {7.5, 10.0, 5, 9.5, 1},
                 {12.0, 12.0, 9, 12.0, 1}, {30.0, 29.0, 0, 30.0, 0}, {30.0, 10.0, 0, 30.0, 0}};
    for (const auto& c : cases) {
        Profession p = profession("Any");
        p.MinimumSilver = c.minimum;
        p.MaximumSilver = c.maximum;
        choose(p);
        const int before = random.used;
        if (c.draws) random.add({c.draw});
        gen().AssignEquipment();
        // The character is the same in every case, so this also shows that the purse replaces the
        // pending money and is not added to it.
        EXPECT_DOUBLE_EQ(ch().PendingMoney, c.purse) << c.minimum << " " << c.maximum << " " << c.draw;
        EXPECT_EQ(random.used - before, c.draws);
    }
}

TEST_F(NpcBuildTest, MandatoryItemsAreCopiedAndTheFirstArmourIsWorn) {
    Lookup& r = *rules;
    r.Armors[0].Name = "Hide Jerkin";
    r.Armors[0].Cost = 12.0;
    r.Armors[1].Name = "Ring Shirt";
    r.Armors[2].Name = "Hide Jerkin";
    r.ArmorCount = 3;
    r.Shields[0].Name = "Buckler";
    r.ShieldCount = 1;
    r.MeleeWeapons[0].Name = "Spear";
    r.MeleeWeapons[0].DamageStep = 4;
    r.MeleeWeaponCount = 1;
    r.BloodCharms[0].Name = "Charm";
    r.BloodCharms[0].BloodDamage = 1;
    r.BloodCharmCount = 1;
    r.Animals[0].Name = "Pack Mule";
    r.AnimalCount = 1;
    Profession p = profession("Guard");
    // The number tells which table a name is looked up in: 0 armour, 1 shields, 3 melee weapons,
    // 11 blood charms, 14 animals. The second Spear has the code 15, which brings no item, and the
    // Lute is not in its table; both are passed over without a message.
    const std::pair<const char*, int> items[] = {{"Hide Jerkin", 0}, {"Buckler", 1},    {"Spear", 3},
                                                 {"Charm", 11},      {"Pack Mule", 14}, {"Spear", 15},
                                                 {"Lute", 3}};
    for (const auto& [name, code] : items) {
        p.MandatoryEquipment[static_cast<std::size_t>(p.NumMandatoryEq)] = name;
        p.MandatoryEquipmentCategory[static_cast<std::size_t>(p.NumMandatoryEq++)] = code;
    }
    choose(p);
    // The one draw is for the purse, which is filled in the same call as the items.
    random.add({0});
    gen().AssignEquipment();
    EXPECT_EQ(ch().ArmorCount, 2); // both table entries of that name
    EXPECT_EQ(ch().Armors[0].Cost, 12.0);
    // The first armour and the first shield are put on by their index in the character's own list.
    // Two armours were copied, and the second stays unworn.
    EXPECT_EQ(ch().WornArmor, 0);
    EXPECT_EQ(ch().ShieldCount, 1);
    EXPECT_EQ(ch().WornShield, 0);
    EXPECT_EQ(ch().MeleeWeaponCount, 1);
    EXPECT_EQ(ch().MeleeWeapons[0].DamageStep, 4);
    EXPECT_EQ(ch().BloodCharmCount, 1);
    EXPECT_EQ(ch().BloodCharms[0].BloodDamage, 1);
    EXPECT_EQ(ch().AnimalCount, 1);
    EXPECT_TRUE(dialogs.messages().empty());

    // No 51st item is stored.
    ch().MeleeWeaponCount = Character::EquipmentCapacity;
    // The list is cut to its first three items, so the Spear is the only one that meets a full
    // list.
    p.NumMandatoryEq = 3;
    choose(p);
    random.add({0});
    gen().AssignEquipment();
    EXPECT_EQ(ch().MeleeWeaponCount, Character::EquipmentCapacity);
    EXPECT_EQ(dialogs.messages(), Items{"No more than 50 items of a kind: further items were not added."});
}

TEST_F(NpcBuildTest, NameIsANameAndTheProfessionThroughTheNameField) {
    choose(profession("Ferryman"));
    random.add({2}); // 2 % 2: "  Ilsa  "
    // The blanks around the table name are removed before the profession is added. The result goes
    // into the window's name field, and the character's name, the title and the modified mark
    // follow from there.
    gen().AssignName();
    EXPECT_EQ(window.nameEditText, "Ilsa the Ferryman");
    EXPECT_EQ(ch().Name, "Ilsa the Ferryman");
    EXPECT_TRUE(window.modified);
    EXPECT_EQ(window.title, "The Amber Cairn - Ilsa the Ferryman");
    // Without names there is nothing to draw, so the count stays at 1. The field then holds only
    // the second half, with its leading blank.
    rules->NameCount = 0;
    gen().AssignName();
    EXPECT_EQ(window.nameEditText, " the Ferryman");
    EXPECT_EQ(random.used, 1);
}

// ---- The whole sequence ----

class NpcGenerateTest : public NpcBuildTest {
  protected:
    NpcGenerateTest() {
        seedRandom(5);
        random.fallback = [] { return std::rand(); };
        // The base fixture has already given the generator a character. Clearing it makes
        // TakeCharacter below do a real hand-over.
        gen().NewCharacter = nullptr;
        // These values mark the character shown at the start, so that a test can tell it from the
        // fresh one and see whether it was changed.
        ch().Name = "Kept One";
        ch().LegendPoints = 1234;
        ch().PendingMoney = 0.0; // booked when it was first shown
        setProfessions({profession("Smith", "Non-Adept", {{"Smithing", 0}, {"Poetry", 0}, {"Climbing", 2}}),
                        profession("Blade", "Swordmaster", {{"Climbing", 2}})});
        // The form is shown again because the base class did so before these two professions were
        // in place.
        gen().FormShow();
        gen().TakeCharacter();
    }
    // This initializer runs after the base class is built but before the constructor body. It
    // therefore holds the original character, not the fresh one that TakeCharacter installs.
    Character* kept = character;
};

TEST_F(NpcGenerateTest, TakingOverKeepsTheShownCharacterAndInstallsAFreshOne) {
    EXPECT_EQ(gen().KeptCharacter.get(), kept);
    ASSERT_NE(MainForm->currentCharacter, kept);
    // The main window and the generator now point to the same fresh character, and the window
    // stays disabled until the dialog ends.
    EXPECT_EQ(MainForm->currentCharacter, gen().NewCharacter);
    EXPECT_EQ(MainForm->currentCharacter->Name, "(Unnamed)");
    EXPECT_FALSE(window.enabled);
    gen().TakeCharacter(); // a second hand-over changes nothing
    EXPECT_EQ(gen().KeptCharacter.get(), kept);
}

TEST_F(NpcGenerateTest, GenerateKeepsTheFreshCharacterAndOwnsExactlyItsPurse) {
    Character* fresh = MainForm->currentCharacter;
    // The list text carries a mark before the name: the byte B7 and a blank for a non-adept, a
    // star and a blank for an adept.
    gen().ProfessionsText = "\xB7 Smith";
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    // The limit is typed in hundreds, so "7" becomes 700. Generate has to take over the pending
    // text itself, because the field was not left first.
    gen().Limit.EditText = "7"; // typed, not yet left
    ASSERT_TRUE(gen().GenerateBtnClick());
    EXPECT_EQ(gen().LegendPointLimit, 700);
    EXPECT_EQ(MainForm->currentCharacter, fresh);
    EXPECT_EQ(gen().KeptCharacter, nullptr); // the kept one is deleted
    EXPECT_EQ(gen().NewCharacter, nullptr);
    EXPECT_TRUE(window.enabled);
    EXPECT_EQ(window.calls.back(), "ShowCharacter");
    ASSERT_EQ(window.booked.size(), 1u); // only the purse, not the starting 120 silver
    EXPECT_GE(window.booked[0], 5.0);
    EXPECT_LE(window.booked[0], 20.0);
    EXPECT_EQ(fresh->LegendPoints, 700);
    EXPECT_NE(fresh->Name.find(" the Smith"), std::string::npos);
    for (const std::string& m : dialogs.messages())
        ADD_FAILURE() << m;
}

// The generator computes against the tables its main window gives and leaves the breakdown
// window to the main window, which fills it when it shows the finished character.
TEST_F(NpcGenerateTest, GenerationReadsTheRuleTablesOnlyThroughItsMainWindow) {
    Character* fresh = MainForm->currentCharacter;
    window.tables = rules.get();
    // With the shared table pointer empty, a build that still reached for it could not succeed. It
    // has to use the tables handed over through the window.
    services.lookup = nullptr;
    LPBreakDownRecord breakdown;
    WindowGlobalsScope withBreakdown{&services, &options, &breakdown};
    gen().ProfessionsText = "\xB7 Smith";
    gen().LPLimitIndex = NPCGenerator::LegendPointsLimit;
    gen().Limit.EditText = "7";
    ASSERT_TRUE(gen().GenerateBtnClick());
    EXPECT_EQ(fresh->LegendPoints, 700);
    // The points used are brought up to date on the character although the breakdown window stays
    // empty, as the checks below confirm.
    EXPECT_EQ(fresh->LegendPointsUsed, 700);
    for (std::size_t e = 0; e < LPBreakDownEditCount; ++e)
        EXPECT_EQ(breakdown.editText(static_cast<LPBreakDownEdit>(e)), "") << e;
    EXPECT_EQ(breakdown.rowCount(LPBreakDownGrid::SkillsGrid), 0);
}

TEST_F(NpcGenerateTest, AdeptGenerationCapsItsRanks) {
    Character* fresh = MainForm->currentCharacter;
    gen().ProfessionsText = "* Blade";
    gen().ProfessionsBoxChange();
    gen().LPLimitIndex = NPCGenerator::CircleLimitMode;
    // In circle mode the typed number is the circle itself and is not multiplied by a hundred.
    gen().Limit.EditText = "5";
    ASSERT_TRUE(gen().GenerateBtnClick());
    EXPECT_EQ(gen().CircleLimit, 5);
    EXPECT_EQ(fresh->FirstDiscipline.CircleReached, 5);
    for (int c = 1; c <= 5; ++c)
        for (int k = 1; k <= 6; ++k)
            EXPECT_LE(fresh->FirstDiscipline.ranks(c, k).Rank, 15);
    for (int i = 0; i < fresh->GeneralSkillCount; ++i)
        EXPECT_LE(fresh->GeneralSkills[static_cast<std::size_t>(i)].Rank, 10);
}

TEST_F(NpcGenerateTest, TheCharacterTravelsOnlyThroughTheWindowsReplace) {
    // The hand-over is one replace; the window owns the fresh one, the generator the kept one.
    EXPECT_EQ(window.replaced, 1);
    EXPECT_EQ(window.owned.get(), gen().NewCharacter);
    EXPECT_EQ(gen().KeptCharacter.get(), kept);
    gen().ProfessionsText = "\xB7 Smith";
    // Each end is run as a function on the same fixture. replaces counts the swaps made by the end
    // alone, and keptBack says which of the two characters must be the window's afterwards.
    const struct {
        const char* end;
        std::function<void()> run;
        int replaces; // the give-back, when there is one
        bool keptBack;
    } ends[] = {
        {"Cancel", [&] { gen().CancelBtnClick(); }, 1, true},
        {"close", [&] { gen().FormClose(); }, 1, true},
        {"Generate", [&] { ASSERT_TRUE(gen().GenerateBtnClick()); }, 0, false},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.end);
        // Every end leaves the generator without characters, so the later ones need a new
        // hand-over. The first uses the one made by the constructor, and the swap count is read
        // only after this step.
        if (!gen().KeptCharacter) gen().TakeCharacter();
        const Character* fresh = gen().NewCharacter;
        const int before = window.replaced;
        e.run();
        EXPECT_EQ(window.replaced - before, e.replaces);
        EXPECT_EQ(window.owned.get(), e.keptBack ? kept : fresh);
        EXPECT_EQ(MainForm->currentCharacter, window.owned.get());
        EXPECT_EQ(gen().KeptCharacter, nullptr);
        EXPECT_EQ(gen().NewCharacter, nullptr);
    }
}

TEST_F(NpcGenerateTest, CancelPutsBackTheVeryCharacterUnchanged) {
    gen().CancelBtnClick();
    EXPECT_EQ(MainForm->currentCharacter, kept);
    EXPECT_EQ(kept->Name, "Kept One");
    EXPECT_EQ(kept->LegendPoints, 1234);
    EXPECT_EQ(gen().KeptCharacter, nullptr);
    EXPECT_TRUE(window.enabled);
    // The Disable comes from the hand-over in the constructor. The kept character is shown before
    // the window is enabled again, and nothing is booked because its pending money is 0.
    EXPECT_EQ(window.calls, (Items{"Disable", "ShowCharacter", "Enable"}));
    EXPECT_TRUE(window.booked.empty());
}

TEST_F(NpcGenerateTest, CloseAfterAFailedGenerateStillPutsBackTheKeptCharacter) {
    // The exception is raised while the build shows its character. Generate catches it, reports it
    // and returns false, but it keeps the original character and leaves the window disabled, so
    // closing the form can still put everything back.
    window.throwOnShow = true;
    gen().ProfessionsText = "\xB7 Smith";
    EXPECT_FALSE(gen().GenerateBtnClick());
    EXPECT_EQ(gen().KeptCharacter.get(), kept);
    EXPECT_FALSE(window.enabled);
    EXPECT_EQ(dialogs.messages(), Items{"Error in Generate : show failed"});
    window.throwOnShow = false;
    gen().FormClose();
    EXPECT_EQ(MainForm->currentCharacter, kept);
    EXPECT_EQ(kept->Name, "Kept One");
    EXPECT_TRUE(window.enabled);
}

TEST_F(NpcGenerateTest, MissingMessagesShowOncePerGenerate) {
    setProfessions({profession("Ghost", "Non-Adept", {{"Weaving", 0}})});
    // "Random" picks one of the listed professions, and with a single one in the list that is
    // always Ghost.
    gen().ProfessionsText = "Random";
    gen().LPLimitIndex = NPCGenerator::RandomLimit;
    seedRandom(1);
    ASSERT_TRUE(gen().GenerateBtnClick());
    // The build may try the missing skill in many passes, but the list of reported names lasts for
    // the whole generation, so one message remains.
    EXPECT_EQ(dialogs.messages(), Items{"Artisan Skill 'Weaving' not found"});
}

} // namespace
