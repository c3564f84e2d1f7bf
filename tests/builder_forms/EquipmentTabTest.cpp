// The equipment tab of the character builder, driven through its real controls on the sample rule
// set: the purchase tree and the details, buying and selling under each price mode, the count
// edit, the worn box, forging, thread ranks and their description window, custom items, own
// names, earning and the funds label.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "Functions.h"
#include "MainForm.h"
#include "Memo.h"
#include "OptionsWindow.h"
#include "../ui/QtTestApp.h"
#include "RadioGroup.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Text.h"
#include "ThreadDescriptionForm.h"
#include "TreeView.h"
#include "UpDown.h"
#include "Windows.h"
#include "../ui/MouseDrive.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The values are the positions of root nodes in the purchase tree, and the same numbers go to
// EquipmentTab::tableCount as its kind, so they have to match both orders. The numbers left out
// are kinds that no test here picks from by name.
enum Kind { ArmorKind = 0, ShieldKind = 1, MeleeKind = 3, MissileWeaponKind = 4, AdventuringKind = 8, ThreadKind = 16 };

// The helpers act through the window's controls and handlers, and the tests then compare the
// character with what the labels and the grid show. Two index systems meet here: a tree item is
// addressed by its kind and its place in the rule table, an inventory entry by its category text
// and its place in the character's own list. Armor bought from table place 5 is thus still "Armor"
// 0 when it is the first one owned.
class EquipmentTabTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        // The purchase tests rely on these two options being on (their defaults).
        OptionsForm->AutoWearFirstArmor = true;
        OptionsForm->AutoPayDebts = true;
        setActivePage(*main().PageControl, *main().EquipmentTab);
    }
    // Follows the window's pointer afresh at each call, so a test reads whatever character the
    // window holds at that moment.
    Character& c() { return *main().currentCharacter; }
    const Lookup& lookup() { return *main().lookup; }
    std::string label(const QLabel* l) { return fromQString(l->text()); }
    std::string funds() { return label(main().MoneyLbl); }
    double money() { return c().MoneyLeft(); }

    // Selects an item of the purchase tree as the user's click does.
    void pick(int kind, int index) {
        // Sets the selection first and then runs the click handler by hand, because the handler
        // has to find the new node selected.
        TreeView& tree = *main().NewEquipmentTree;
        tree.setSelectedNode(TreeView::child(tree.root(kind), index));
        main().NewEquipmentTreeClick();
    }
    // Goes through pick because the double click handler is given no item: it buys what is
    // selected in the tree. The price is that of the current price mode.
    void buy(int kind, int index) {
        pick(kind, index);
        main().NewEquipmentTreeDblClick();
    }
    int rowOf(const std::string& category, int index) {
        // Row 0 holds the headings, so the search starts at 1. Column 2 holds the category and
        // column 3 the index as text; the pair identifies an entry even when two entries carry the
        // same name.
        for (int r = 1; r < main().InventoryGrid->gridRows(); ++r)
            if (main().InventoryGrid->cell(2, r) == category && main().InventoryGrid->cell(3, r) == std::to_string(index))
                return r;
        return -1;
    }
    void click(const std::string& category, int index) {
        const int row = rowOf(category, index);
        // A missing entry gives -1 and the heading row is 0, so only a value above 0 is an entry.
        // ASSERT_GT returns from the function around it without a value, so this helper has to
        // stay void.
        ASSERT_GT(row, 0) << category << " " << index;
        main().InventoryGrid->selectGridRow(row);
    }
    // The index counts in the list as it stands now. After a sale the same index can mean another
    // entry.
    void sell(const std::string& category, int index) {
        click(category, index);
        main().InventoryGridDblClick();
    }
    // Mode 0 makes things free, 1 takes the listed cost, and 2 takes the percentage typed in
    // PricePercentageCBox.
    void setPriceMode(int mode) { main().PriceAction->setItemIndex(mode); }
    // Types the text into a widget key by key, as the user does.
    static void type(QWidget& widget, const std::string& keys) {
        for (char k : keys) {
            // The key code is 0 because an edit field inserts the event's text, not its code. The
            // text goes in at the cursor, so tests place the cursor first. Each char becomes one
            // Latin-1 character.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(k)));
            QApplication::sendEvent(&widget, &press);
        }
    }
    // For keys known by their code, such as Return or Backspace. sendEvent delivers at once and
    // straight to the widget, so neither focus nor a run of the event loop is needed before
    // checking the result.
    static void key(QWidget& widget, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }
    // Returns the first table index that passes the test, or -1. Tests can so ask for a property,
    // such as a cost above 120, and do not depend on the order of the rule set.
    int tableIndexWhere(int kind, const std::function<bool(int)>& test) {
        for (int i = 0; i < EquipmentTab::tableCount(lookup(), kind); ++i)
            if (test(i)) return i;
        return -1;
    }

};

TEST_F(EquipmentTabTest, ANewCharacterHasItsStartingSilverAndAnEmptyInventory) {
    EXPECT_DOUBLE_EQ(money(), 120);
    // An amount left here would be booked as money the next time ShowCharacter runs.
    EXPECT_EQ(c().PendingMoney, 0);
    EXPECT_EQ(funds(), "120 silver");
    EXPECT_EQ(main().InventoryGrid->cell(1, 0), "Item");
    EXPECT_EQ(main().InventoryGrid->cell(3, 0), "Index");
    EXPECT_EQ(main().InventoryGrid->cell(1, 1), "Silver Mark"); // the coins are possessions too
    EXPECT_EQ(main().InventoryGrid->cell(0, 1), "120");
    // isVisibleTo asks whether the box would show if the tab did, so the check also works while
    // the main window itself has not been shown. isVisible would be false in that case whatever
    // the tab had done.
    EXPECT_FALSE(main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab));
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(EquipmentTabTest, TheTreeShowsSeventeenRootsAndTheDetailsOfAClickedItem) {
    TreeView& tree = *main().NewEquipmentTree;
    ASSERT_EQ(tree.rootCount(), 17);
    EXPECT_EQ(TreeView::text(tree.root(0)), "Armors");
    EXPECT_EQ(TreeView::text(tree.root(8)), "Adventuring Equipment");
    EXPECT_EQ(TreeView::text(tree.root(16)), "Thread Items");
    // One child per table row is what lets pick and buy use a table index as a child index.
    for (int k = 0; k < 17; ++k) EXPECT_EQ(TreeView::childCount(tree.root(k)), EquipmentTab::tableCount(lookup(), k));
    EXPECT_EQ(TreeView::text(TreeView::child(tree.root(0), 0)), lookup().Armors[0].Name);

    tree.setSelectedNode(tree.root(0)); // a root: nothing
    main().NewEquipmentTreeClick();
    EXPECT_FALSE(main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab));

    pick(ArmorKind, 1);
    EXPECT_TRUE(main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab));
    EXPECT_EQ(label(main().EqItemLbl), lookup().Armors[1].Name);
    EXPECT_EQ(label(main().EqCostLbl), generalNumberText(lookup().Armors[1].Cost));
    EXPECT_EQ(label(main().EqName[0]), "Armor Rating :");
    EXPECT_EQ(label(main().EqValue[0]), std::to_string(lookup().Armors[1].ArmorRating));
    // Name, count and forging belong to an owned piece, so they are locked for an item that is
    // merely looked at in the tree. The forging box stays visible for armor, but disabled.
    EXPECT_FALSE(main().EqNameEdit->isEnabled());
    EXPECT_FALSE(main().EqCountEdit->isEnabled());
    EXPECT_FALSE(main().ForgeCBox->isEnabled());
    EXPECT_TRUE(main().ForgeCBox->isVisibleTo(main().EquipmentTab));
    EXPECT_EQ(fromQString(main().ArmorShieldWornBox->text()), "Armor Worn :");
    EXPECT_FALSE(main().ArmorShieldWornBox->isChecked());

    pick(MissileWeaponKind, 0); // a missile weapon is never forged
    EXPECT_FALSE(main().ForgeCBox->isVisibleTo(main().EquipmentTab));
    EXPECT_FALSE(main().ArmorShieldWornBox->isVisibleTo(main().EquipmentTab));
    EXPECT_EQ(label(main().EqName[6]), "Long Range :");

    // The keyboard moves the selection and shows the next item, without a click.
    tree.setSelectedNode(TreeView::child(tree.root(ArmorKind), 0));
    key(tree, Qt::Key_Down);
    EXPECT_EQ(label(main().EqItemLbl), lookup().Armors[1].Name);
    // Looking through the tree, by click or by key, must not mark the character as changed.
    EXPECT_FALSE(main().modified);
}

// Clicks that go back and forth between the inventory and the tree: only the control clicked last
// shows a selection, and the details and the rank spinners show its item.
TEST_F(EquipmentTabTest, OnlyTheInventoryOrTheTreeShowsASelection) {
    // This is the item's place in the rule table. Once bought it is entry 0 of the inventory's
    // thread items, which is why the grid clicks below look for index 0.
    const int thread = tableIndexWhere(ThreadKind, [&](int i) {
        return lookup().ThreadItems[static_cast<std::size_t>(i)].UniqueItem != "Yes";
    });
    ASSERT_GE(thread, 0);
    buy(ArmorKind, 0);
    buy(ThreadKind, thread);
    // The mouse clicks below need real positions, so the window must be shown and laid out before
    // any rectangle is asked for.
    showWindow(main());
    QCoreApplication::processEvents();
    TreeView& tree = *main().NewEquipmentTree;
    StringGrid& grid = *main().InventoryGrid;
    auto clickGridRow = [&](const std::string& category) {
        const int row = rowOf(category, 0);
        ASSERT_GT(row, 0) << category;
        // The headings are not a row of the model, so grid row 1 is model row 0. The rectangle is
        // in viewport coordinates, hence the click goes to the viewport and not to the grid.
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
        mousedrive::clickAt(*grid.viewport(), cell.center());
    };
    auto clickTreeItem = [&](int kind, int index) {
        // An item in a closed branch has no place on the screen, and one scrolled out of view lies
        // outside the viewport, so both steps must come before the rectangle is read.
        tree.expandItem(tree.root(kind));
        QTreeWidgetItem* item = TreeView::child(tree.root(kind), index);
        tree.scrollToItem(item);
        mousedrive::clickAt(*tree.viewport(), tree.visualItemRect(item).center());
    };
    const std::string armour = lookup().Armors[0].Name;
    const std::string threadItem = lookup().ThreadItems[static_cast<std::size_t>(thread)].Name;
    // The order covers the changes from grid to tree, from tree to grid and from one grid row to
    // another. Each item is reached from both sides, so the details must be right whichever
    // control supplied them, and the rank spinners must vanish again after a thread item.
    const struct {
        std::function<void()> click;
        bool gridSelected;
        std::string item;
        bool ranksShown;
    } steps[] = {{[&] { clickGridRow("Armor"); }, true, armour, false},
                 {[&] { clickTreeItem(ThreadKind, thread); }, false, threadItem, true},
                 {[&] { clickGridRow("Armor"); }, true, armour, false},
                 {[&] { clickGridRow("Thread Item"); }, true, threadItem, true},
                 {[&] { clickTreeItem(ArmorKind, 0); }, false, armour, false}};
    int at = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("click " + std::to_string(++at));
        step.click();
        // The two checks are opposites: a step that leaves both controls selected, or neither,
        // fails one of them.
        EXPECT_EQ(!grid.selectionModel()->selectedIndexes().isEmpty(), step.gridSelected);
        EXPECT_EQ(tree.selectedNode() != nullptr, !step.gridSelected);
        EXPECT_EQ(label(main().EqItemLbl), step.item);
        EXPECT_EQ(main().ThreadRankUD->isVisibleTo(main().EquipmentTab), step.ranksShown);
    }
}

TEST_F(EquipmentTabTest, TheDetailsFollowTheTreeWhenItsSelectionLeavesTheItem) {
    TreeView& tree = *main().NewEquipmentTree;
    main().resize(1400, 860);
    main().show();
    QCoreApplication::processEvents();
    const auto showsDetails = [&] { return main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab); };
    // A click on the arrow of the branch that holds the selected item collapses it.
    TreeView::Node* armors = tree.root(ArmorKind);
    tree.expandNode(armors);
    tree.setSelectedNode(TreeView::child(armors, 0));
    // The key moves from child 0 to child 1 as a user would, and that move brings up the details.
    key(tree, Qt::Key_Down);
    ASSERT_TRUE(showsDetails());
    const QRect row = tree.visualItemRect(armors);
    // The arrow is drawn in the indentation to the left of the item's own rectangle. With an
    // indentation of 20 and a row starting at x = 20, the click lands at x = 10.
    const QPoint arrow(row.left() - tree.indentation() / 2, row.center().y());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, arrow);
    // Makes sure that the click really hit the arrow; otherwise the next check would say nothing
    // about collapsing.
    ASSERT_FALSE(TreeView::isExpanded(armors));
    EXPECT_FALSE(showsDetails());
    // The keyboard: Left from an item moves to its category.
    tree.expandNode(armors);
    tree.setSelectedNode(TreeView::child(armors, 0));
    key(tree, Qt::Key_Down);
    ASSERT_TRUE(showsDetails());
    key(tree, Qt::Key_Left);
    EXPECT_FALSE(showsDetails());
    // The details of an inventory item stay while the tree moves among categories.
    buy(ArmorKind, 0);
    click("Armor", 0);
    ASSERT_TRUE(showsDetails());
    // With the branches closed, Down goes from one category to the next instead of entering the
    // first one's items.
    tree.collapseAll();
    tree.setSelectedNode(tree.root(ShieldKind));
    key(tree, Qt::Key_Down);
    EXPECT_TRUE(showsDetails());
    main().hide();
}

TEST_F(EquipmentTabTest, BuyingPaysWearsTheFirstArmorAndReturnBuysToo) {
    buy(ArmorKind, 0);
    const Armor& coat = lookup().Armors[0];
    EXPECT_DOUBLE_EQ(money(), 120 - coat.Cost);
    ASSERT_EQ(c().ArmorCount, 1);
    // WornArmor is an index into the character's armor list, with -1 for none. The first armor is
    // put on here because AutoWearFirstArmor was set in SetUp.
    EXPECT_EQ(c().WornArmor, 0);
    EXPECT_TRUE(main().modified);
    const int row = rowOf("Armor", 0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(main().InventoryGrid->cell(0, row), "1");
    EXPECT_EQ(main().InventoryGrid->cell(1, row), coat.Name);
    EXPECT_EQ(label(main().EqItemLbl), coat.Name); // the tree's item stays shown
    EXPECT_EQ(funds(), generalNumberText(120 - coat.Cost) + " silver");

    // The tree keeps its selection after a purchase, so the key buys the same armor again. At a
    // cost of 10 the money would go from 120 to 110 and then to 100.
    key(*main().NewEquipmentTree, Qt::Key_Return); // Return buys as a double click does
    EXPECT_EQ(c().ArmorCount, 2);
    EXPECT_EQ(c().WornArmor, 0); // the second is not worn
    EXPECT_DOUBLE_EQ(money(), 120 - 2 * coat.Cost);
}

TEST_F(EquipmentTabTest, BuyingBeyondTheMoneyGoesToDebtShownInMaroon) {
    // The cost must exceed the 120 silver a new character has, or no debt would arise.
    const int dear = tableIndexWhere(ArmorKind, [&](int i) { return lookup().Armors[static_cast<std::size_t>(i)].Cost > 120; });
    ASSERT_GE(dear, 0);
    const double cost = lookup().Armors[static_cast<std::size_t>(dear)].Cost;
    buy(ArmorKind, dear);
    // MoneyLeft counts debt as negative. For a cost of 150 all 120 coins go, the debt is 30 and
    // the label reads "-30 silver". The debt gets no words of its own here, unlike in the pending
    // money test, where coins remain beside it.
    EXPECT_DOUBLE_EQ(c().Debt, cost - 120);
    EXPECT_EQ(c().ValuableCount, 0);
    EXPECT_EQ(funds(), generalNumberText(120 - cost) + " silver");
    EXPECT_NE(main().MoneyLbl->styleSheet().indexOf(QStringLiteral("#800000")), -1);

    // Selling it back pays the debt first; the rest comes back as coins.
    sell("Armor", 0);
    // With the same cost of 150, the refund first clears the debt of 30 and the other 120 return
    // as coins, which is the starting sum again.
    EXPECT_DOUBLE_EQ(c().Debt, 0);
    EXPECT_DOUBLE_EQ(money(), 120);
    EXPECT_EQ(funds(), "120 silver");
    EXPECT_TRUE(main().MoneyLbl->styleSheet().isEmpty());
}

TEST_F(EquipmentTabTest, BuyingAndSellingUnderEachPriceMode) {
    // A cost of at least 1 keeps the cases apart: half of it is 0.5, ten times the tolerance of
    // 0.05 used below, so a wrong mode cannot pass as rounding.
    const int item = tableIndexWhere(AdventuringKind, [&](int i) {
        return lookup().AdventuringItems[static_cast<std::size_t>(i)].Cost >= 1;
    });
    ASSERT_GE(item, 0);
    const double cost = lookup().AdventuringItems[static_cast<std::size_t>(item)].Cost;
    struct Case {
        int mode;
        const char* percentage;
        double paid, refunded;
    };
    // The first two cases set 110 percent on purpose: free and standard prices must ignore the
    // box. In the last two the percentage applies to the refund as well as to the price.
    const Case cases[] = {{0, "110", 0, 0}, {1, "110", cost, cost}, {2, "150", cost * 1.5, cost * 1.5},
                          {2, "50", cost * 0.5, cost * 0.5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.mode) + " " + k.percentage);
        // Typing in this box switches the mode to 2, so the mode is set after it. In the other
        // order the cases for modes 0 and 1 could run under the percentage.
        main().PricePercentageCBox->setEditText(QString::fromLatin1(k.percentage));
        setPriceMode(k.mode);
        const double before = money();
        buy(AdventuringKind, item);
        EXPECT_NEAR(before - money(), k.paid, 0.05);
        const double afterBuying = money();
        sell("AdventuringEq", 0);
        EXPECT_NEAR(money() - afterBuying, k.refunded, 0.05);
        // The list must be empty again, since the next case sells its purchase as entry 0.
        EXPECT_EQ(c().AdventuringEquipmentCount, 0);
    }
}

TEST_F(EquipmentTabTest, TheSoldItemLeavesNoSelection) {
    buy(ArmorKind, 0);
    click("Armor", 0);
    EXPECT_TRUE(main().EqNameEdit->isEnabled());
    // The purchase has already set the flag; clearing it makes the check below speak for the sale
    // alone.
    main().modified = false;
    sell("Armor", 0);
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(c().ArmorCount, 0);
    // The worn index has to go back to -1 together with the entry, or it would point to armor that
    // is no longer in the list.
    EXPECT_EQ(c().WornArmor, -1);
    EXPECT_TRUE(main().equipmentSelection.empty());
    EXPECT_FALSE(main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab));
    EXPECT_EQ(rowOf("Armor", 0), -1);

    // With nothing left, the grid shows one blank row; clicking it changes nothing. (A valuable
    // sold under "Standard" comes back as coins of its worth; under "Free" it simply goes.)
    sell("Valuable", 0);
    EXPECT_EQ(main().InventoryGrid->cell(1, 1), "Silver Mark");
    setPriceMode(0);
    sell("Valuable", 0);
    // gridRows counts the heading row, so 2 means the headings and one blank row.
    EXPECT_EQ(main().InventoryGrid->gridRows(), 2);
    for (int col = 0; col < 4; ++col) EXPECT_EQ(main().InventoryGrid->cell(col, 1), "");
    main().InventoryGrid->selectGridRow(1);
    main().InventoryGridDblClick();
    EXPECT_TRUE(main().equipmentSelection.empty());
}

TEST_F(EquipmentTabTest, TheCountEditWorksPerKeystroke) {
    const int item = tableIndexWhere(AdventuringKind, [&](int i) {
        return lookup().AdventuringItems[static_cast<std::size_t>(i)].Cost >= 1;
    });
    const double cost = lookup().AdventuringItems[static_cast<std::size_t>(item)].Cost;
    buy(AdventuringKind, item);
    click("AdventuringEq", 0);
    QLineEdit& count = *main().EqCountEdit;
    ASSERT_TRUE(count.isEnabled());
    EXPECT_EQ(text(count), "1");
    // Taken after the purchase, so one piece is already paid for and the differences below count
    // from a stack of one.
    const double start = money();
    main().modified = false;

    count.setCursorPosition(1);
    type(count, "2"); // 12: eleven more pieces paid
    EXPECT_EQ(c().AdventuringEquipment[0].Count, 12);
    EXPECT_NEAR(start - money(), 11 * cost, 0.05);
    EXPECT_TRUE(main().modified);
    // The cursor stands behind the "1" of "12", so Backspace leaves "2". That is one piece more
    // than at the start, hence a difference of one cost.
    count.setCursorPosition(1);
    key(count, Qt::Key_Backspace); // 2: ten pieces back
    EXPECT_EQ(c().AdventuringEquipment[0].Count, 2);
    EXPECT_NEAR(start - money(), cost, 0.05);
    count.setCursorPosition(1);
    key(count, Qt::Key_Backspace); // empty: the stored count comes back
    EXPECT_EQ(text(count), "2");
    setText(count, "x");
    EXPECT_EQ(text(count), "2");
    // A count of 0 sells the whole stack. One extra piece had been paid since the start and two
    // are refunded, so the money ends one cost above it.
    setText(count, "0"); // gone, with its worth
    EXPECT_EQ(c().AdventuringEquipmentCount, 0);
    EXPECT_NEAR(money(), start + cost, 0.05);
    EXPECT_FALSE(main().EquipmentDetailsGroupBox->isVisibleTo(main().EquipmentTab));
}

TEST_F(EquipmentTabTest, RaisingTheOnlyValuablesCountPaysWithTheNewPieces) {
    click("Valuable", 0); // 120 Silver Marks
    setText(*main().EqCountEdit, "150");
    // The 30 new pieces are worth 30 and pay for themselves: the count ends where it was.
    EXPECT_DOUBLE_EQ(money(), 120);
    EXPECT_EQ(c().ValuableCount, 1);
    // The payment changes the very stack being edited, and the selection must still be on it
    // afterwards.
    EXPECT_EQ(main().equipmentSelection.selectedItemKind, "Valuable");
    EXPECT_EQ(text(*main().EqCountEdit), "120"); // the details follow the valuable
}

TEST_F(EquipmentTabTest, TheWornBoxBuysTreeItemsAndWearsInventoryEntries) {
    pick(ArmorKind, 1);
    // The box is ticked while a tree item is shown, so there is no owned piece to wear yet: the
    // tick buys one at the usual price and puts it on.
    main().ArmorShieldWornBox->setChecked(true);
    ASSERT_EQ(c().ArmorCount, 1);
    EXPECT_EQ(c().WornArmor, 0);
    EXPECT_DOUBLE_EQ(money(), 120 - lookup().Armors[1].Cost);
    EXPECT_EQ(rowOf("Armor", 0) > 0, true);
    // Clearing the box takes the armor off but does not sell it.
    main().ArmorShieldWornBox->setChecked(false);
    EXPECT_EQ(c().WornArmor, -1);
    EXPECT_EQ(c().ArmorCount, 1);

    buy(ArmorKind, 0); // worn on buying (none worn)
    ASSERT_EQ(c().ArmorCount, 2);
    // Does not assume which index the new armor got. The new one is worn because nothing was, so
    // the other of the two is the one bought earlier.
    const int second = c().WornArmor == 0 ? 1 : 0;
    click("Armor", second);
    EXPECT_FALSE(main().ArmorShieldWornBox->isChecked());
    // This time the piece is owned, so the tick moves the worn index to it and buys nothing: the
    // count stays 2.
    main().ArmorShieldWornBox->setChecked(true);
    EXPECT_EQ(c().WornArmor, second);
    EXPECT_EQ(c().ArmorCount, 2);
}

TEST_F(EquipmentTabTest, ForgingIsCappedByTheDamageStep) {
    buy(MeleeKind, 0);
    const int step = lookup().MeleeWeapons[0].DamageStep;
    click("Melee Weapon", 0);
    QComboBox& forge = *main().ForgeCBox;
    ASSERT_TRUE(forge.isEnabled());
    forge.setCurrentIndex(20);
    // Setting the index from code does not emit activated, which Qt sends for a user's choice, so
    // the test sends it itself.
    emit forge.activated(20);
    // The request for 20 is cut to the weapon's damage step. With a step of 5 the weapon is forged
    // 5 times, and the box must go back to 5 as well.
    EXPECT_EQ(c().MeleeWeapons[0].TimesForged, std::min(step, 20));
    EXPECT_EQ(forge.currentIndex(), std::min(step, 20));
    EXPECT_EQ(fromQString(forge.itemText(3)), "3 Times");
}

TEST_F(EquipmentTabTest, ThreadRanksFollowEachOtherAndTheDescriptionWindowOpensOnTheKnownRanks) {
    const int item = tableIndexWhere(ThreadKind, [&](int i) {
        // The test climbs to rank 2, so the item must allow at least two ranks.
        const ThreadItem& t = lookup().ThreadItems[static_cast<std::size_t>(i)];
        return t.MaxRank >= 2 && t.UniqueItem != "Yes";
    });
    ASSERT_GE(item, 0);
    buy(ThreadKind, item);
    click("Thread Item", 0);
    ASSERT_TRUE(main().ThreadRankUD->isVisibleTo(main().EquipmentTab));
    EXPECT_EQ(main().ThreadRankUD->maximum(), lookup().ThreadItems[static_cast<std::size_t>(item)].MaxRank);
    main().modified = false;
    main().ThreadRankUD->click(true);
    main().ThreadRankUD->click(true);
    // A reference to the character's own entry, so the checks below see each change of rank
    // without fetching it again.
    const ThreadItem& own = c().ThreadItems[0];
    // Two clicks raise the current rank to 2 and pull the known rank up with it. Lowering the
    // known rank to 1 then pulls the current one down, so it does not exceed what is known.
    EXPECT_EQ(own.CurrentRank, 2);
    EXPECT_EQ(own.KnownRank, 2);
    EXPECT_EQ(text(*main().ThreadRanksKnownEdit), "2");
    EXPECT_TRUE(main().modified);
    main().ThreadRanksKnownUD->click(false);
    EXPECT_EQ(own.KnownRank, 1);
    EXPECT_EQ(own.CurrentRank, 1);
    EXPECT_EQ(text(*main().ThreadRankEdit), "1");
    // Changing a rank changes the Legend Points used, so the label on the main page has to keep
    // pace with the character.
    EXPECT_EQ(fromQString(main().LPUsedMainLbl->text()), std::to_string(c().LegendPointsUsed));

    main().ThreadItemPropertiesBtnClick();
    TThreadDescriptionForm& window = *windows->threadDescription;
    EXPECT_TRUE(window.isVisible());
    // The main window is locked while the description is open, and both ways out, the OK button
    // and Escape, have to unlock it.
    EXPECT_FALSE(main().isEnabled());
    EXPECT_EQ(fromQString(window.windowTitle()), "The Amber Cairn - Thread Item description");
    EXPECT_EQ(window.ShowGroup->itemIndex(), 0);
    EXPECT_EQ(window.DescriptionMemo->text(), own.DescriptionText(*main().lookup, false));
    // The choice decides the flag given to DescriptionText: entry 0 stands for false, the known
    // ranks, and entry 1 for true.
    window.ShowGroup->setItemIndex(1);
    EXPECT_EQ(window.DescriptionMemo->text(), own.DescriptionText(*main().lookup, true));
    window.OKBtnClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main().isEnabled());
    main().ThreadItemPropertiesBtnClick(); // opens on the known ranks again; Escape leaves it
    EXPECT_EQ(window.ShowGroup->itemIndex(), 0);
    key(window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main().isEnabled());

    pick(ThreadKind, item); // a tree item's ranks fall back to "0"
    setText(*main().ThreadRankEdit, "3");
    EXPECT_EQ(text(*main().ThreadRankEdit), "0");
    // Typing ranks for the tree item must leave the owned item of the same kind alone.
    EXPECT_EQ(own.CurrentRank, 1);
}

TEST_F(EquipmentTabTest, CustomItemsAndOwnNames) {
    // Three calls share two answers: the text, an empty answer, and then nothing left in the list,
    // which counts as cancelling.
    scripted.fileNames = {"A carved bone", ""};
    main().AddCustomItemBtnClick();
    main().AddCustomItemBtnClick(); // empty: nothing
    main().AddCustomItemBtnClick(); // cancelled: nothing
    ASSERT_EQ(c().CustomItemCount, 1);
    const int row = rowOf("Custom", 0);
    ASSERT_GT(row, 0);
    // A custom item is just a line of text with no count, so the grid shows a dash.
    EXPECT_EQ(main().InventoryGrid->cell(0, row), "-");
    EXPECT_EQ(main().InventoryGrid->cell(1, row), "A carved bone");
    EXPECT_EQ(scripted.asked.front().kind, "input");

    click("Custom", 0);
    // For a custom item the name is the item itself, so the edit replaces the stored text. For
    // armor, further down, the text goes into Identifier and the grid keeps showing the name from
    // the rule table.
    setText(*main().EqNameEdit, "A carved whale bone");
    EXPECT_EQ(c().CustomItems[0], "A carved whale bone");
    sell("Custom", 0);
    EXPECT_EQ(c().CustomItemCount, 0);
    EXPECT_DOUBLE_EQ(money(), 120); // nothing back

    buy(ArmorKind, 0);
    click("Armor", 0);
    main().modified = false;
    setText(*main().EqNameEdit, "Grandmother's coat");
    EXPECT_EQ(c().Armors[0].Identifier, "Grandmother's coat");
    EXPECT_EQ(main().InventoryGrid->cell(1, rowOf("Armor", 0)), lookup().Armors[0].Name);
    EXPECT_TRUE(main().modified);
}

TEST_F(EquipmentTabTest, EarningAndThePercentageBox) {
    // The fraction is dropped, not rounded: 2.9 earns 2, so 120 becomes 122.
    setText(*main().EarnEdit, "2.9");
    main().EarnBtnClick(); // two Silver Marks (entry 1 chosen at start)
    EXPECT_DOUBLE_EQ(money(), 122);
    EXPECT_EQ(funds(), "122 silver");
    setText(*main().EarnEdit, "many");
    main().EarnBtnClick();
    EXPECT_DOUBLE_EQ(money(), 122);
    // The debt is written straight into the character, which lowers MoneyLeft from 122 to 72.
    // Earning -1 leaves 121 coins, and paying the 50 out of them gives 71 with no debt.
    c().Debt = 50;
    setText(*main().EarnEdit, "-1");
    main().EarnBtnClick(); // one piece less, then the debt is paid out of the rest
    EXPECT_DOUBLE_EQ(c().Debt, 0);
    EXPECT_DOUBLE_EQ(money(), 71);

    QLineEdit& typed = *main().PricePercentageCBox->lineEdit();
    // Selecting the old text first makes the typed digits replace it instead of extending it.
    typed.selectAll();
    type(typed, "15");
    EXPECT_EQ(main().PriceAction->itemIndex(), 2);
    EXPECT_EQ(main().lastPricePercentage, 15);
    type(typed, "x"); // no whole number: the last percentage comes back
    EXPECT_EQ(fromQString(main().PricePercentageCBox->currentText()), "15");
    // Standard is set first so that the switch to the percentage mode can be seen to come from
    // SelectBuyAt.
    setPriceMode(1);
    main().SelectBuyAt();
    EXPECT_EQ(main().PriceAction->itemIndex(), 2);
}

TEST_F(EquipmentTabTest, PendingMoneyIsBookedAtFaceValueUnderEveryPriceMode) {
    // Under the free mode purchases cost nothing and sales bring nothing, yet pending money must
    // still count in full: 120 and 30 make 150.
    setPriceMode(0);
    c().PendingMoney = 30;
    main().ShowCharacter();
    EXPECT_EQ(c().PendingMoney, 0);
    EXPECT_DOUBLE_EQ(money(), 150);
    // A negative amount becomes debt and takes no coins: 150 stay, 12.5 are owed, and the balance
    // is 137.5. The label names the debt because there are coins beside it.
    c().PendingMoney = -12.5;
    main().ShowCharacter();
    EXPECT_DOUBLE_EQ(c().Debt, 12.5);
    EXPECT_EQ(funds(), generalNumberText(137.5) + " silver, debt " + generalNumberText(12.5));
}

} // namespace

namespace {
// Pictures of the tab with a few possessions and of the description window, when asked for.
TEST_F(EquipmentTabTest, Pictures) {
    // The variable names the folder for the pictures. It must exist already, as saving a picture
    // does not create it; without the variable the test is skipped and does not fail.
    const char* out = std::getenv("AC_SCREENSHOT_DIR");
    if (!out) GTEST_SKIP() << "AC_SCREENSHOT_DIR not set";
    buy(ArmorKind, 1);
    buy(ShieldKind, 0);
    buy(MeleeKind, 0);
    buy(AdventuringKind, 0);
    const int item = tableIndexWhere(ThreadKind, [&](int i) {
        return lookup().ThreadItems[static_cast<std::size_t>(i)].MaxRank >= 2;
    });
    buy(ThreadKind, item);
    click("Thread Item", 0);
    main().ThreadRankUD->click(true);
    main().resize(1280, 800);
    main().show();
    // Lets the layout and the pending updates finish, so that the picture shows the window at its
    // new size.
    QApplication::processEvents();
    main().grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/equipment-thread.png"));
    click("Armor", 0);
    QApplication::processEvents();
    main().grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/equipment-armor.png"));
    main().ThreadItemPropertiesBtnClick();
    click("Thread Item", 0);
    main().ThreadItemPropertiesBtnClick();
    QApplication::processEvents();
    windows->threadDescription->grab().save(QString::fromLocal8Bit(out) + QStringLiteral("/thread-description.png"));
    windows->threadDescription->OKBtnClick();
}
} // namespace
