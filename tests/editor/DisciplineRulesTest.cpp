// The discipline and circle editors' rules: the talent slots of a circle put in order, the count
// of correctly defined circles and the racial-restriction texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisciplineRules.h"

namespace {

using Texts = std::vector<std::string>;

// Slots 1..7 from letters: a letter is a talent of that identifier, "-" an undefined slot, a
// trailing "*" makes the slot disciplinary.
Circle circleOf(const Texts& slots) {
    // NumberOfTalents keeps the value a fresh Circle has. normalizeCircleTalents therefore has to
    // work the count out from the slots, and a test that skips it must set the count itself.
    Circle circle;
    for (int s = 1; s <= 7; ++s) {
        TalentRules& t = circle.Talents[s];
        // Slots past the end of a short list are undefined: {"A", "-", "B*"} fills slots 1 to 3
        // and leaves 4 to 7 as "-".
        const std::string code = s <= static_cast<int>(slots.size()) ? slots[s - 1] : "-";
        // Without a star, find gives npos and substr keeps the whole code, so "B*" and "B" both
        // give the identifier "B".
        const std::string id = code.substr(0, code.find('*'));
        t.Identifier = id == "-" ? "(Not Defined)" : id;
        t.Name = id == "-" ? "(Not Defined)" : "Talent " + id;
        circle.Disciplinary[s] = code.find('*') != std::string::npos;
    }
    return circle;
}

// Turns a circle back into the letters of circleOf, seven entries long, so that a whole circle can
// be compared with one list.
Texts slotsOf(const Circle& circle) {
    Texts out;
    for (int s = 1; s <= 7; ++s) {
        const TalentRules& t = circle.Talents[s];
        std::string code = t.Identifier == "(Not Defined)" ? "-" : t.Identifier;
        if (t.Identifier == "(Not Defined)" && t.Name != "(Not Defined)") code = "?"; // half-cleared
        // The flag counts only within NumberOfTalents, so one left set in a slot behind the last
        // talent does not show in the result.
        if (s <= circle.NumberOfTalents && circle.Disciplinary[s]) code += "*";
        out.push_back(code);
    }
    return out;
}

} // namespace

TEST(CircleNormalisation, DefinedSlotsFirstEachOnceWithTheirFlags) {
    struct Case {
        Texts before;
        int count;
        Texts after;
    };
    // The flag moves with its talent: in the seventh row B* goes from slot 3's neighbourhood of
    // gaps to the front group still paired with its own setting. Of a repeated talent the first
    // slot stays, as in the last row, where A* keeps its star although the later A has none.
    const Case cases[] = {
        {{"A", "-", "B*"}, 2, {"A", "B*", "-", "-", "-", "-", "-"}},
        {{"A", "B", "A"}, 2, {"A", "B", "-", "-", "-", "-", "-"}},
        {{"A", "A", "A"}, 1, {"A", "-", "-", "-", "-", "-", "-"}},
        {{"-", "-", "-", "-", "-", "-", "-"}, 0, {"-", "-", "-", "-", "-", "-", "-"}},
        {{"-", "A", "B", "C", "D", "E", "F"}, 6, {"A", "B", "C", "D", "E", "F", "-"}},
        {{"A", "B", "C", "D", "E", "F", "G"}, 7, {"A", "B", "C", "D", "E", "F", "G"}},
        {{"-", "A*", "-", "B", "-", "-", "C*"}, 3, {"A*", "B", "C*", "-", "-", "-", "-"}},
        {{"A", "B", "A", "B", "C", "A", "A"}, 3, {"A", "B", "C", "-", "-", "-", "-"}},
        {{"A*", "B", "C", "D", "E", "F", "A"}, 6, {"A*", "B", "C", "D", "E", "F", "-"}},
    };
    for (const Case& c : cases) {
        Circle circle = circleOf(c.before);
        normalizeCircleTalents(circle);
        EXPECT_EQ(circle.NumberOfTalents, c.count) << ::testing::PrintToString(c.before);
        EXPECT_EQ(slotsOf(circle), c.after) << ::testing::PrintToString(c.before);
    }
}

TEST(CircleNormalisation, ADefaultTalentCountsAsUndefined) {
    Circle circle = circleOf({"A", "-", "B"});
    // A default-built record replaces A in slot 1. Slot 2 is undefined too, so B moves from slot 3
    // to slot 1 and the count is 1.
    circle.Talents[1] = TalentRules{}; // "NewTalent"
    normalizeCircleTalents(circle);
    EXPECT_EQ(circle.NumberOfTalents, 1);
    EXPECT_EQ(circle.Talents[1].Identifier, "B");
}

TEST(DefinedCircles, TheCountStopsAtTheFirstCircleThatIsNotDefined) {
    Discipline d;
    EXPECT_EQ(countDefinedCircles(d), 0);
    EXPECT_EQ(countDefinedCircles(newEditorDiscipline()), 0);
    for (int c = 1; c <= 15; ++c) {
        d.Circles.edit()[c] = circleOf({"A", "B"});
        // circleOf leaves the count alone, so it is set here to match the two talents.
        d.Circles.edit()[c].NumberOfTalents = 2;
    }
    EXPECT_EQ(countDefinedCircles(d), 15);
    // The placeholder in the name alone is enough to make circle 4 undefined, though its
    // identifier is still B. Circles 5 to 15 are still defined but come after the gap, so the
    // answer is 3.
    d.Circles.edit()[4].Talents[2].Name = "(Not Defined)";
    EXPECT_EQ(countDefinedCircles(d), 3);
    // Each defect is put right before the next is made, so that every expected count has one
    // cause.
    d.Circles.edit()[4].Talents[2].Name = "Talent B";
    d.Circles.edit()[4].NumberOfTalents = 0;
    EXPECT_EQ(countDefinedCircles(d), 3);
    d.Circles.edit()[4].NumberOfTalents = 2;
    d.Circles.edit()[2].Talents[1].Identifier = "NewTalent";
    EXPECT_EQ(countDefinedCircles(d), 1);
    // A count beyond the seven slots from a file looks at the seven only.
    d.Circles.edit()[2].Talents[1].Identifier = "A";
    // Slots 3 to 7 are filled as well, because a count of 40 makes all seven slots matter; with
    // them defined the result is 15 again.
    d.Circles.edit()[1].NumberOfTalents = 40;
    for (int s = 3; s <= 7; ++s)
        d.Circles.edit()[1].Talents[s].Identifier = d.Circles.edit()[1].Talents[s].Name = "C";
    EXPECT_EQ(countDefinedCircles(d), 15);
    // A count below zero makes circle 1 undefined, like a count of 0, and the counting ends before
    // it starts.
    d.Circles.edit()[1].NumberOfTalents = -3;
    EXPECT_EQ(countDefinedCircles(d), 0);
}

TEST(RacialRestrictions, ListsBySubstringAddAndCut) {
    auto lookup = std::make_unique<Lookup>("/nowhere", Lookup::EditorThreadItemCapacity);
    const char* names[] = {"", "Vell", "Vellkin", "Orrun", "Skarn"};
    for (const char* n : names)
        lookup->Races[static_cast<std::size_t>(lookup->RaceCount++)].Name = n;

    // "Vell" stands inside "Vellkin": both are restricted.
    RaceLists lists = raceLists(*lookup, "Vellkin");
    EXPECT_EQ(lists.restricted, (Texts{"Vell", "Vellkin"}));
    EXPECT_EQ(lists.allowed, (Texts{"Orrun", "Skarn"}));

    // The first restriction stands alone; a later one is joined with a comma and a blank.
    EXPECT_EQ(withRestriction("", "Orrun"), "Orrun");
    EXPECT_EQ(withRestriction("Vellkin", "Orrun"), "Vellkin, Orrun");

    // A word that is no race name goes with any cut.
    lists = raceLists(*lookup, "Skarn, Giants, Orrun");
    // The lists follow the order of the race table and not that of the text: Skarn comes first in
    // the text but second here.
    EXPECT_EQ(lists.restricted, (Texts{"Orrun", "Skarn"}));
    // The number is an index into the restricted list, and what is left is joined into a new text.
    // Index 5 names no entry, so both races stay, yet Giants is gone because the text is rebuilt
    // from the list.
    EXPECT_EQ(restrictionsWithout(lists.restricted, 0), "Skarn");
    EXPECT_EQ(restrictionsWithout(lists.restricted, 1), "Orrun");
    EXPECT_EQ(restrictionsWithout(lists.restricted, 5), "Orrun, Skarn");
    EXPECT_EQ(raceLists(*lookup, "").restricted, Texts{});
}
