// The multi-line box, the spinner that keeps its number for text out of range, and the
// self-sorting list box.
#include "Controls.h"
#include "Memo.h"
#include "SortedListBox.h"
#include "UpDown.h"

#include "QtTestApp.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
class CreatureControls : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
};
} // namespace

TEST_F(CreatureControls, MemoChangeRunsWhenTheTextReallyChangesAlsoFromCode) {
    Memo memo;
    std::vector<std::string> seen;
    memo.onChange([&] { seen.push_back(memo.text()); });
    memo.setText("first\r\nsecond");
    memo.setText("first\nsecond"); // the same text: no change
    memo.insertPlainText("!");     // as typed
    memo.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"first\nsecond", "!first\nsecond", ""}));
    memo.setText("Gl\xE4nzend");
    EXPECT_EQ(memo.text(), "Gl\xE4nzend");
    memo.setReadOnly(true);
    memo.setText("set by code");
    EXPECT_EQ(memo.text(), "set by code");
    EXPECT_EQ(seen.back(), "set by code");
}

TEST_F(CreatureControls, KeepingSpinnerKeepsItsNumberForTextOutOfRange) {
    QLineEdit edit;
    UpDown spin;
    spin.setRange(0, 50);
    spin.setKeepOutOfRange(true);
    spin.associate(&edit);
    struct Case {
        const char* typed;
        int position;
    } cases[] = {{"7", 7}, {"51", 7}, {"-1", 7}, {"abc", 7}, {" 50 ", 50}, {"0", 0}, {"999", 0}};
    for (const Case& c : cases) {
        setText(edit, c.typed);
        EXPECT_EQ(spin.position(), c.position) << c.typed;
    }
    spin.click(true); // an arrow after out-of-range text counts from the kept number
    EXPECT_EQ(text(edit), "1");
}

TEST_F(CreatureControls, SortedListBoxPutsEveryItemInItsPlace) {
    SortedListBox list;
    int changes = 0;
    list.onChange([&] { ++changes; });
    list.setItems({"Zeal", "armor", "Claws", "Armor", "bite"});
    EXPECT_EQ(list.items(), (std::vector<std::string>{"Armor", "armor", "bite", "Claws", "Zeal"}));
    EXPECT_EQ(list.addItem("Burrow"), 3);
    EXPECT_EQ(list.addItem("aardvark"), 0);
    EXPECT_EQ(list.addItem("zz"), 7);
    EXPECT_EQ(list.indexOf("Claws"), 5);
    EXPECT_EQ(list.indexOf("claws"), -1);
    list.setItemIndex(list.indexOf("Burrow"));
    EXPECT_EQ(list.itemText(list.itemIndex()), "Burrow");
    EXPECT_EQ(changes, 0); // code never runs the handler
}
