// Records shared between a table and the lists that take its entries: a copy costs no texts, and
// no holder ever sees another's change.
#include "FixedList.h"
#include "SharedRecord.h"
#include "Spell.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

TEST(SharedRecord, CopiesShareUntilOneOfThemIsChanged) {
    SharedRecord<Spell> table(Spell{.Name = "Ember Drift", .Circle = "2"});
    SharedRecord<Spell> learned = table;
    EXPECT_TRUE(learned.sameRecord(table));
    EXPECT_EQ(learned->Name, "Ember Drift");

    learned.edit().Circle = "5";
    EXPECT_FALSE(learned.sameRecord(table));
    EXPECT_EQ(table->Circle, "2");
    EXPECT_EQ(learned->Circle, "5");
    EXPECT_EQ(learned->Name, "Ember Drift");

    // The only holder changes its record where it is.
    const Spell* before = &*learned;
    learned.edit().Name = "Ember Drift II";
    EXPECT_EQ(&*learned, before);
    EXPECT_EQ(table->Name, "Ember Drift");
}

TEST(SharedRecord, DefaultHandlesHoldTheDefaultRecordAndNeverChangeIt) {
    std::array<SharedRecord<Spell>, 3> slots{};
    EXPECT_TRUE(slots[0].sameRecord(slots[2]));
    EXPECT_EQ(slots[1]->Name, Spell{}.Name);

    slots[1].edit().Name = "Quiet Step";
    EXPECT_EQ(slots[1]->Name, "Quiet Step");
    EXPECT_EQ(slots[0]->Name, Spell{}.Name);
    EXPECT_EQ(SharedRecord<Spell>()->Name, Spell{}.Name);

    // Assigning a plain record gives the slot a record of its own.
    slots[2] = Spell{.Name = "Hollow Bell"};
    EXPECT_FALSE(slots[2].sameRecord(slots[0]));
    const Spell& read = slots[2];
    EXPECT_EQ(read.Name, "Hollow Bell");
    EXPECT_EQ(recordOf(slots[2]).Name, "Hollow Bell");
    EXPECT_EQ(recordOf(read).Name, "Hollow Bell");
}

TEST(SharedRecord, AHandleMovedFromStillHoldsItsRecord) {
    SharedRecord<Spell> table(Spell{.Name = "Ember Drift"});
    SharedRecord<Spell> moved = std::move(table);
    EXPECT_EQ(moved->Name, "Ember Drift");
    EXPECT_EQ(table->Name, "Ember Drift");
    SharedRecord<Spell> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved->Name, "Ember Drift");
    moved.edit().Name = "Quiet Step";
    EXPECT_EQ(assigned->Name, "Ember Drift");
}

// Handles counted on a holder of records read the holder's records, keep them (and the holder)
// alive after every other owner let go, and are never written in place: the holder may share the
// record with a table, whatever the holder's own count says.
TEST(SharedRecord, AHandleCountedOnAHolderKeepsItsRecordAndChangesOnlyACopy) {
    SharedRecord<Spell> table(Spell{.Name = "Ember Drift", .Circle = "2"});
    auto holder = makeRecordHolder<std::vector<SharedRecord<Spell>>>(1, table);
    SharedRecord<Spell> held = HeldRecord<Spell, std::vector<SharedRecord<Spell>>>{holder, *(*holder)[0]};
    EXPECT_TRUE(held.sameRecord(table));
    const SharedRecord<Spell> copy = held;
    holder.reset();
    table = Spell{.Name = "Quiet Step"};
    EXPECT_EQ(held->Name, "Ember Drift");
    EXPECT_TRUE(copy.sameRecord(held));

    SharedRecord<Spell> alone = copy; // the two copies and this one share the holder's count
    held = SharedRecord<Spell>();
    alone.edit().Circle = "5";
    EXPECT_EQ(alone->Circle, "5");
    EXPECT_EQ(copy->Circle, "2");
    const Spell* own = &*alone;
    alone.edit().Circle = "6"; // its own record now, changed where it is
    EXPECT_EQ(&*alone, own);

    // The last handle on a holder whose record a table still holds.
    SharedRecord<Spell> kept(Spell{.Name = "Hollow Bell", .Circle = "1"});
    SharedRecord<Spell> last = [&] {
        const auto only = makeRecordHolder<std::vector<SharedRecord<Spell>>>(1, kept);
        return SharedRecord<Spell>(HeldRecord<Spell, std::vector<SharedRecord<Spell>>>{only, *(*only)[0]});
    }();
    last.edit().Circle = "4";
    EXPECT_EQ(kept->Circle, "1");
    EXPECT_EQ(last->Circle, "4");
}

TEST(SharedRecord, AListRecordIsReadByElement) {
    const SharedRecord<std::array<std::string, 3>> table(std::array<std::string, 3>{"first", "second", "third"});
    SharedRecord<std::array<std::string, 3>> copy = table;
    EXPECT_EQ(copy[1], "second");
    std::string joined;
    for (const std::string& text : copy)
        joined += text;
    EXPECT_EQ(joined, "firstsecondthird");
    EXPECT_TRUE(copy.sameRecord(table));

    copy.edit()[1] = "changed";
    EXPECT_EQ(table[1], "second");
    EXPECT_EQ(copy[1], "changed");
    EXPECT_FALSE(copy.sameRecord(table));
}

// The default record of a list that builds its elements on first reach gains built elements from
// every read; a default handle changed starts from a fresh list all the same, so that a record
// filled from the default costs only what it holds.
TEST(SharedRecord, AChangedDefaultListHoldsOnlyWhatWasWritten) {
    using List = FixedList<std::string, 8>;
    const SharedRecord<List> read;
    EXPECT_EQ(read[7], "");
    SharedRecord<List> written;
    written.edit()[1] = "second";
    EXPECT_EQ(written->builtCount(), 2u);
    EXPECT_EQ(written[7], "");
    EXPECT_EQ(read[1], "");
}

} // namespace
