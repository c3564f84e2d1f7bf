// The full listing and the short description of three characters on the sample rule set, compared
// byte for byte (every paragraph's text and tab stops) with the files in fixtures/listings/. Set
// AC_UPDATE_GOLDEN=1 to rewrite the files from the program's output, then read the change.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ListingFixture.h"

namespace {

using listingtest::ListingTest;

const std::string listingGoldenFolder = std::string(AC_TEST_FIXTURES) + "/listings/";

void compareListingGolden(const std::string& name, const std::string& actual) {
    const std::string path = listingGoldenFolder + name;
    if (std::getenv("AC_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    // Compared line by line first, so that a failure names the first differing paragraph.
    std::istringstream e(expected.str()), a(actual);
    std::string el, al;
    int number = 0;
    while (std::getline(e, el)) {
        ++number;
        ASSERT_TRUE(std::getline(a, al)) << name << ": output ends before line " << number;
        ASSERT_EQ(al, el) << name << " line " << number;
    }
    EXPECT_EQ(actual, expected.str()) << name;
}

// Circle 15 with a second discipline at 13, versatility, thread-item talents (one the talent
// table lacks), missiles with and without a weapon, every weapon warning, worn armour and
// shield, debt, blood magic and pattern items.
std::unique_ptr<Character> highCircle(const Lookup& l) {
    auto c = samplecharacter::build(l);
    c->Name = "Corvane Ashgrove";
    c->FirstDiscipline.CircleReached = 15;
    c->SecondDiscipline.CircleReached = 13;
    samplecharacter::detail::linkSecondDiscipline(*c);
    c->LeadershipTalent.Rank = 3;
    c->TalentPatternTalent.Rank = 2;
    c->AttributePatternTalent.Rank = 1;
    ThreadItem& lantern = c->ThreadItems[1];
    ThreadItemRank& basic = lantern.Ranks.edit()[0];
    basic.TalentIds[basic.TalentCount] = "NoSuchTalent";
    basic.TalentBonuses[basic.TalentCount++] = 2;
    basic.TalentIds[basic.TalentCount] = "Sidestep";
    basic.TalentBonuses[basic.TalentCount++] = 1;
    Missile& loose = c->Missiles[c->MissileCount++];
    loose.Name = "Sling stones";
    loose.Size = "Sling";
    loose.Count = 30;
    loose.DamageBonus = 1;
    MeleeWeapon& heavy = c->MeleeWeapons[c->MeleeWeaponCount++];
    heavy.Name = "Maul of the Deep";
    heavy.Identifier = "";
    heavy.StrengthMinimum = 40;
    heavy.DexterityMinimum = 40;
    heavy.Size = 9;
    heavy.DamageStep = 7;
    ThrowingWeapon& tiny = c->ThrowingWeapons[c->ThrowingWeaponCount++];
    tiny.Name = "Pin dart";
    tiny.Size = 0;
    tiny.DamageStep = 1;
    tiny.AddStrength = "No";
    c->Debt = 12.34;
    return c;
}

std::unique_ptr<Character> emptyNonAdept() {
    auto c = std::make_unique<Character>();
    for (std::string* text : {&c->Name, &c->Player, &c->Sex, &c->Height, &c->Hair, &c->Age, &c->Weight, &c->Eyes,
                              &c->Description})
        text->clear();
    return c;
}

class ListingGoldenTest : public ListingTest {
  protected:
    void both(const std::string& name) {
        std::string fullText = listingtest::dump((MakeCharacterListing(sink, input()), sink));
        compareListingGolden(name + "-full.txt", fullText);
        std::string shortText = listingtest::dump((MakeShortDescription(sink, input()), sink));
        compareListingGolden(name + "-short.txt", shortText);
    }
};

TEST_F(ListingGoldenTest, SampleCharacter) {
    use(samplecharacter::build(lookup()));
    both("sample");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ListingGoldenTest, EmptyNonAdept) {
    use(emptyNonAdept());
    both("non-adept");
}

TEST_F(ListingGoldenTest, HighCircle) {
    options.ThreadItemTalents = 0; // every thread item grants its talents
    options.ThreadItemListing = 0;
    use(highCircle(lookup()));
    window->bloodMagic = 2;
    window->bloodWounds = 1;
    window->depatterning = 3;
    both("high-circle");
}

} // namespace
