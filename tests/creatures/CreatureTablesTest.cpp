// The creature builder's start-up tables and the CreatureLP reader.
#include <gtest/gtest.h>

#include <memory>

#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Keeps each reported position in the order it came, so a test can compare the whole sequence and
// a repeated, missing or late step shows up.
struct RecordedProgress : LoadProgress {
    std::vector<int> positions;
    void setPosition(int position) override { positions.push_back(position); }
};

// Builds a file of two heading lines and rows numbered from 1: row 5 reads 60, 5, 105. The tail
// follows the last newline unchanged, so whatever it holds begins at row rows + 1. The literals
// are split after \xB7 where a digit or a letter from A to F follows, since a hex escape would
// otherwise take that character in.
std::string lpFile(int rows, const std::string& tail = "") {
    std::string text = "Ashenmoor\xB7" "2\xB7" "Creature\xB7LP\xB7" "datafile\xB7\nDeath\xB7Rating\xB7\tStep\xB7LP\xB7\tDefense\xB7LP\xB7\n";
    for (int r = 1; r <= rows; ++r)
        text += std::to_string(r * 12) + "\t" + std::to_string(r) + "\t" + std::to_string(r + 100) + "\n";
    return text + tail;
}

} // namespace

TEST(CreatureTables, LoadsTheSampleSetWithTheFiveBarPositions) {
    ScriptedDialogs said;
    DialogsScope scope(said);
    auto lookup = std::make_unique<Lookup>(fs::path(AC_SAMPLE_DATA).parent_path(), Lookup::EditorThreadItemCapacity);
    RecordedProgress progress;
    lookup->LoadCreatureTables(&progress);
    EXPECT_EQ(progress.positions, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_TRUE(said.messages().empty());
    EXPECT_EQ(lookup->CreatureCount, 10);
    EXPECT_FALSE(lookup->DiceTexts[100].empty());
    EXPECT_GT(lookup->Attributes[150].Step, 0);
    EXPECT_GT(lookup->MeleeWeaponCount, 0);
    // Neighbours may be equal: the order is by species, and two creatures may share one.
    for (int i = 1; i < lookup->CreatureCount; ++i)
        EXPECT_LE(lookup->Creatures[i - 1].Species, lookup->Creatures[i].Species);
    // The sample's first and last rows; row 0 holds zeros and row 40 repeats row 39.
    EXPECT_EQ(lookup->CreatureLP[1], (std::array<int32_t, 3>{24, 6, 10}));
    EXPECT_EQ(lookup->CreatureLP[0], (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(lookup->CreatureLP[40], lookup->CreatureLP[39]);
    EXPECT_NE(lookup->CreatureLP[39][1], 0);
}

TEST(CreatureLP, DamagedFilesGiveOneMessageAndZerosForWhatWasNotRead) {
    struct Case {
        const char* name;
        bool write;
        std::string bytes;
        // Counts the complete rows only; a row that breaks off in the middle goes into nextRow.
        int rowsRead;
        const char* message;
        std::array<int32_t, 3> nextRow{}; // the cells read of the row after them
    } cases[] = {
        {"complete", true, lpFile(39), 39, nullptr},
        // Rows past the 39th, a part of one counting as a row.
        {"longer", true, lpFile(39, "480\t99\t99\n500\n"), 39, "holds more entries than fit; 2 were left out."},
        {"missing", false, "", 0, "cannot be read"},
        {"short", true, lpFile(20), 20, "ends too early"},
        {"word", true, lpFile(5, "77\tlots\t3\n"), 5, "holds 'lots' where a number belongs (row 6); the rest", {77, 0, 0}},
        {"word in the last cell", true, lpFile(5, "77\t78\tlots\n"), 5, "'lots' where a number belongs (row 6)",
         {77, 78, 0}},
        {"word in the first row", true, lpFile(0, "x\n"), 0, "'x' where a number belongs (row 1)"},
        {"empty", true, "", 0, "is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs said;
        DialogsScope scope(said);
        TempDir dir;
        if (c.write) dir.write("Data/CreatureLP.mo2data", c.bytes);
        auto lookup = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
        // Row 10 lies beyond what the missing, empty and word cases read, so the old nines would
        // show there unless a reading clears the rows it does not reach.
        lookup->CreatureLP[10] = {9, 9, 9}; // what a reading before left there
        lookup->LoadCreatureLP();
        for (int r = 1; r <= 39; ++r) {
            // In the word case rowsRead is 5: row 5 must be 60, 5, 105, row 6 the 77 read before
            // the bad word and two zeros, and row 7 onwards zeros.
            const std::array<int32_t, 3> expected = r <= c.rowsRead       ? std::array<int32_t, 3>{r * 12, r, r + 100}
                                                    : r == c.rowsRead + 1 ? c.nextRow
                                                                          : std::array<int32_t, 3>{0, 0, 0};
            EXPECT_EQ(lookup->CreatureLP[static_cast<std::size_t>(r)], expected) << r;
        }
        // The copy of the last row is made even when the reading stopped early, where both rows
        // hold zeros.
        EXPECT_EQ(lookup->CreatureLP[40], lookup->CreatureLP[39]);
        if (c.message) {
            // The checks below index the first message, so a wrong count has to end the test here.
            ASSERT_EQ(said.messages().size(), 1u);
            EXPECT_NE(said.messages()[0].find("CreatureLP.mo2data"), std::string::npos) << said.messages()[0];
            EXPECT_NE(said.messages()[0].find(c.message), std::string::npos) << said.messages()[0];
        } else {
            EXPECT_TRUE(said.messages().empty());
        }
    }
}
