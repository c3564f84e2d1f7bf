// The event behaviour of the controls that the windows' handlers rely on.
#include "Controls.h"
#include "ListBox.h"
#include "ListCombo.h"
#include "StringGrid.h"
#include "Text.h"
#include "UpDown.h"

#include "QtTestApp.h"
#include "MouseDrive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Press and release go straight to the widget through sendEvent, which is synchronous, so what the
// key sets off directly has happened when this returns. The typed text travels with the press
// only; a line edit inserts that text and not the key code, so a letter key without it types
// nothing.
void pressKey(QWidget& widget, int key, const QString& typed = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(&widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &up);
}

// Delivers just the event and does not move the real focus, so a test can let one edit lose the
// focus several times running, each time for another reason.
void focusOut(QWidget& widget, Qt::FocusReason reason) {
    QFocusEvent event(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(&widget, &event);
}

using mousedrive::clickAt;

class Controls : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is built, and the test bodies build
    // widgets in their first lines.
    void SetUp() override { testApp(); }
};

} // namespace

TEST_F(Controls, EditChangeRunsWhenTheTextReallyChangesAlsoFromCode) {
    QLineEdit edit;
    int changes = 0;
    onChange(edit, [&] { ++changes; });
    setText(edit, "12");
    EXPECT_EQ(changes, 1);
    setText(edit, "12"); // the same text again
    EXPECT_EQ(changes, 1);
    edit.setFocus();
    // Drops any selection and puts the cursor behind "12", so that the 3 is appended. With the
    // text selected, the key would replace it and leave "3".
    edit.end(false);
    pressKey(edit, Qt::Key_3, "3"); // the user types
    EXPECT_EQ(text(edit), "123");
    EXPECT_EQ(changes, 2);
}

TEST_F(Controls, EditExitRunsWhenTheFocusLeavesOrReturnIsPressed) {
    QLineEdit edit;
    int exits = 0;
    onExit(edit, [&] { ++exits; });
    focusOut(edit, Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
    focusOut(edit, Qt::MouseFocusReason);
    EXPECT_EQ(exits, 2);
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(exits, 3);
    pressKey(edit, Qt::Key_Enter);
    EXPECT_EQ(exits, 4);
    // Another program or a menu in front leaves the focus in the edit.
    focusOut(edit, Qt::ActiveWindowFocusReason);
    focusOut(edit, Qt::PopupFocusReason);
    // An ordinary key is no exit either: the total is still the 4 reached with Enter.
    pressKey(edit, Qt::Key_A);
    EXPECT_EQ(exits, 4);
}

TEST_F(Controls, CheckBoxClickRunsWhenCodeChangesIt) {
    QCheckBox box;
    // The state is read inside the handler, so the list shows how often it ran and also that the
    // box already had its new state by then. Four actions leave three entries, as the second one
    // changes nothing.
    std::vector<bool> seen;
    onClick(box, [&] { seen.push_back(box.isChecked()); });
    setChecked(box, true);
    setChecked(box, true); // no change, no click
    setChecked(box, false);
    box.click(); // the user
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
}

TEST_F(Controls, ComboBoxRunsOnlyForTheUsersChoice) {
    QComboBox box;
    int changes = 0;
    onChange(box, [&] { ++changes; });
    // The last item ends in the byte E9, which is not valid UTF-8 there. itemText must give back
    // the same byte, so the conversion to Qt's strings and back may not take the text for UTF-8.
    setItems(box, {"Male", "Female", "Caf\xE9"});
    // A plain QComboBox selects its first item as soon as an empty box is filled. Here a filled
    // list must start without a choice.
    EXPECT_EQ(itemIndex(box), -1);
    setItemIndex(box, 1);
    addItem(box, "Other");
    setItemIndex(box, 7); // beyond the items: none
    EXPECT_EQ(itemIndex(box), -1);
    // Leaves a real item selected for the key below, which steps from 1 to 2.
    setItemIndex(box, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(text(box), "Female");
    EXPECT_EQ(itemText(box, 2), "Caf\xE9");

    pressKey(box, Qt::Key_Down); // the user steps to the next item
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(itemIndex(box), 2);
}

TEST_F(Controls, EditableComboBoxRunsForTypingButNotForCode) {
    QComboBox box;
    box.setEditable(true);
    int changes = 0;
    onChange(box, [&] { ++changes; });
    box.setEditText("typed by code");
    EXPECT_EQ(changes, 0);
    box.setFocus();
    // In an editable box the inner line edit takes the typing, so the key goes there and not to
    // the box.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(box.lineEdit(), &key);
    EXPECT_EQ(changes, 1);
}

TEST_F(Controls, ListBoxRunsOnlyForTheUsersSelection) {
    ListBox list;
    list.resize(200, 200);
    // The click further down needs rows that are laid out: visualItemRect has to give a place the
    // mouse can hit.
    list.show();
    int changes = 0;
    // Keeps the row as the handler sees it, which proves that itemIndex() already tells the new
    // row when the handler runs.
    std::vector<int> indexAtChange;
    list.onChange([&] {
        ++changes;
        indexAtChange.push_back(list.itemIndex());
    });
    list.setItems({"Air Sailing", "Climbing", "Swimming"});
    list.setItemIndex(0);
    list.setItemIndex(2);
    list.addItem("Tracking");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(list.itemIndex(), 2);
    EXPECT_EQ(list.itemText(3), "Tracking");

    list.setFocus();
    // One step up from row 2, which was set by code, gives row 1.
    pressKey(list, Qt::Key_Up);
    EXPECT_EQ(indexAtChange, (std::vector<int>{1}));

    QRect first = list.visualItemRect(list.item(0));
    clickAt(*list.viewport(), first.center());
    EXPECT_EQ(indexAtChange, (std::vector<int>{1, 0}));

    // Taking the selection away from code is silent too: the count stays at 2, one for the key and
    // one for the click.
    list.setItemIndex(-1);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(changes, 2);
}

// Return, Enter and Space on a selected row run the activation handler once; without a selected
// row, with a modifier or with another key they do not.
TEST_F(Controls, ListBoxKeysActivateTheSelectedRow) {
    ListBox list;
    list.resize(200, 200);
    list.show();
    int activations = 0;
    list.onActivate([&] { ++activations; });
    list.setItems({"Air Sailing", "Climbing"});
    list.setFocus();
    // Each case gives the key, the text it carries, the row selected beforehand (-1 for none) and
    // the runs expected from that one key.
    const struct {
        int key;
        QString typed;
        int row;
        int activations;
    } cases[] = {{Qt::Key_Return, "\r", 1, 1}, {Qt::Key_Enter, "\r", 0, 1}, {Qt::Key_Space, " ", 1, 1},
                 {Qt::Key_Return, "\r", -1, 0}, {Qt::Key_Space, " ", -1, 0}, {Qt::Key_X, "x", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " on row " + std::to_string(c.row));
        list.setItemIndex(c.row);
        // Reset after the row is set, so that only what the key does is counted.
        activations = 0;
        pressKey(list, c.key, c.typed);
        EXPECT_EQ(activations, c.activations);
    }
    list.setItemIndex(0);
    activations = 0;
    // Row 0 is selected, so the Shift modifier is all that keeps this Return from activating it.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    QCoreApplication::sendEvent(&list, &shifted);
    EXPECT_EQ(activations, 0);
}

TEST_F(Controls, ActivatingAPageFromCodeRunsItsEntryHandler) {
    QTabWidget pages;
    QWidget first, second, third;
    pages.addTab(&first, "Character");
    pages.addTab(&second, "Attributes");
    pages.addTab(&third, "Talents");
    std::vector<std::string> entered;
    onPageEnter(pages, second, [&] { entered.push_back("second"); });
    onPageEnter(pages, third, [&] { entered.push_back("third"); });
    // The first page added is already the active one, so this is a real switch.
    setActivePage(pages, second);
    setActivePage(pages, second); // already active: nothing
    setActivePage(pages, first);
    pages.resize(400, 300);
    // The tab bar must be laid out before tabRect(2) gives a point that a click can hit.
    pages.show();
    clickAt(*pages.tabBar(), pages.tabBar()->tabRect(2).center()); // the user
    // Going back to the first page adds nothing, as it has no handler. The check stands before the
    // removals below because taking away the active page switches to another one and can run a
    // handler again.
    EXPECT_EQ(entered, (std::vector<std::string>{"second", "third"}));
    pages.removeTab(2); // the pages stay the test's
    pages.removeTab(1);
    pages.removeTab(0);
}

// The visible switches supply the expected result. Run 0 goes through the order with setActivePage
// and then returns to page 0; run 1 hands the same order to enterPagesAndBack. For the order {2,
// 0} both must note "enter 2", "enter 0", since the final return to page 0 changes nothing.
TEST_F(Controls, EnteringPagesUnseenRunsTheHandlersTheSwitchesWouldAndShowsNoPage) {
    struct Case {
        const char* what;
        std::vector<int> order;
    } cases[] = {
        {"each page once", {3, 2, 1}},
        {"the active page on the way", {2, 0, 1}},
        {"a page twice in a row", {1, 1, 3}},
        {"ending on the active page", {2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen[2];
        QWidget* shown = nullptr;
        struct ShowWatch : QObject {
            // Points at the test's own variable, so resetting that variable to null starts a new
            // watch without touching the filter.
            QWidget** shown;
            explicit ShowWatch(QWidget** s) : shown(s) {}
            bool eventFilter(QObject* watched, QEvent* event) override {
                // The cast holds because the filter is installed on the pages alone. Returning
                // false afterwards lets the event go on to the page, so watching does not alter
                // what is shown.
                if (event->type() == QEvent::Show) *shown = static_cast<QWidget*>(watched);
                return false;
            }
        };
        for (int run = 0; run < 2; ++run) {
            bool over = false; // the tabs' removal at the end switches pages too
            QTabWidget pages;
            QWidget page[4];
            ShowWatch watch(&shown);
            for (int p = 0; p < 4; ++p) {
                pages.addTab(&page[p], QString::number(p));
                // run and p are copied because the loops change them while the handlers live on.
                // The flag over is held by reference, so setting it once at the end silences all
                // handlers of this run.
                onPageEnter(pages, page[p], [&, run, p] {
                    if (!over) seen[run].push_back("enter " + std::to_string(p));
                });
                page[p].installEventFilter(&watch);
            }
            // A second handler on the same page: both must run on each entry, in the same sequence
            // as with a visible switch.
            onPageEnter(pages, page[1], [&, run] {
                if (!over) seen[run].push_back("more on 1");
            });
            pages.resize(400, 300);
            pages.show();
            // Showing the window has just shown page 0, so the note is cleared before the part
            // under test.
            shown = nullptr;
            if (run == 0) {
                for (int p : c.order) setActivePage(pages, page[p]);
                setActivePage(pages, page[0]);
            } else {
                std::vector<QWidget*> order;
                for (int p : c.order) order.push_back(&page[p]);
                enterPagesAndBack(pages, order);
                // Still null, so no page received a show event while the handlers ran.
                EXPECT_EQ(shown, nullptr);
                EXPECT_EQ(pages.currentWidget(), &page[0]);
                // The user's switch still runs the page's handlers once.
                clickAt(*pages.tabBar(), pages.tabBar()->tabRect(3).center());
                EXPECT_EQ(shown, &page[3]);
                // Run 0 has no such click. The entry that the click must add in run 1 is therefore
                // put into the expected list by hand.
                seen[0].push_back("enter 3");
            }
            over = true;
            for (int p = 3; p >= 0; --p) pages.removeTab(p); // the pages stay the loop's
        }
        EXPECT_EQ(seen[1], seen[0]);
    }
}

TEST_F(Controls, SpinnerPositionFollowsTheEditsNumber) {
    QLineEdit edit;
    UpDown spin;
    spin.setRange(0, 20);
    spin.associate(&edit);
    // Associating writes the spinner's position into the edit, which was empty until then.
    EXPECT_EQ(text(edit), "0");
    struct Case {
        const char* typed;
        int position;
    } cases[] = {{"7", 7}, {" 12 ", 12}, {"abc", 12}, {"", 12}, {"3.5", 12}, {"500", 20}, {"-4", 0}};
    // The cases share one spinner, so their order matters. Text that is not a whole number keeps
    // the position of the case before: "abc", "" and "3.5" all stay at the 12 read from " 12 ".
    // "500" and "-4" are numbers and are brought into the range, to 20 and 0.
    for (const Case& c : cases) {
        setText(edit, c.typed);
        EXPECT_EQ(spin.position(), c.position) << c.typed;
    }
}

TEST_F(Controls, SpinnerAssociatedUnwrittenLeavesTheEditUntilItsPositionIsSet) {
    QLineEdit edit;
    UpDown spin;
    spin.setRange(-5, 20);
    spin.associateUnwritten(&edit);
    // Unlike associate(), this way of joining the two writes nothing, so the edit is still empty
    // although the spinner has a position.
    EXPECT_EQ(text(edit), "");
    EXPECT_EQ(spin.associate(), &edit);
    setText(edit, "7"); // it follows the edit from the start
    EXPECT_EQ(spin.position(), 7);
    // Counts from the 7 read out of the edit, and this is the first time the spinner writes there.
    spin.click(true);
    EXPECT_EQ(text(edit), "8");
    spin.setPosition(0);
    EXPECT_EQ(text(edit), "0");
}

TEST_F(Controls, SettingTheSpinnerWritesTheEditAndNeverWraps) {
    QLineEdit edit;
    UpDown spin;
    spin.setRange(1, 3);
    spin.associate(&edit);
    // Two separate records: this one grows only when the text really changes, while atClick grows
    // with each arrow click, also one that moves nothing.
    std::vector<std::string> changes;
    onChange(edit, [&] { changes.push_back(text(edit)); });
    std::vector<std::string> atClick;
    spin.onClick([&](bool up) { atClick.push_back((up ? "up " : "down ") + text(edit)); });

    spin.setPosition(2);
    EXPECT_EQ(text(edit), "2");
    spin.setPosition(99);
    EXPECT_EQ(text(edit), "3");
    spin.click(true); // at the top: stays, no wrap
    spin.click(false);
    spin.click(false);
    spin.click(false);
    EXPECT_EQ(spin.position(), 1);
    // The click handler sees the rewritten edit.
    EXPECT_EQ(atClick, (std::vector<std::string>{"up 3", "down 2", "down 1", "down 1"}));
    // Seven steps leave four changes. The up click at 3 and the last down click at 1 rewrite the
    // same text, which is no change; 99 counts once, as "3".
    EXPECT_EQ(changes, (std::vector<std::string>{"2", "3", "2", "1"}));

    setText(edit, "3"); // typed, then an arrow: counts from the typed number
    // The 3 was set in the edit and not through the spinner. Had the spinner counted on from its
    // own last position, 1, the result would be "1" and not "2".
    spin.click(false);
    EXPECT_EQ(text(edit), "2");
    pressKey(edit, Qt::Key_Up); // the arrow keys in the edit work the spinner
    EXPECT_EQ(text(edit), "3");

    spin.setRange(1, 2); // a narrower range pulls the position in
    EXPECT_EQ(text(edit), "2");
}

TEST_F(Controls, GridIsAddressedByColumnAndRowWithTheFixedOnesCountedIn) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setGridCols(3);
    grid.setGridRows(4);
    // Grid addresses count the fixed row and column, the Qt model does not: 3 columns by 4 rows
    // leave 2 by 3 data cells.
    EXPECT_EQ(grid.model()->columnCount(), 2);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    grid.setCell(0, 0, "corner");
    grid.setCell(1, 0, "Name");
    grid.setCell(2, 0, "Rank");
    grid.setCell(0, 1, "1.");
    grid.setCell(1, 1, "Climbing");
    grid.setCell(2, 3, "5");
    grid.setCell(9, 9, "outside"); // ignored
    EXPECT_EQ(grid.cell(0, 0), "corner");
    // The fixed cells live in the model's headers, shifted by one: grid cell (1, 0) is horizontal
    // section 0, and (0, 1) is vertical section 0.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), "1.");
    // Mind the order: index() takes the row first, setCell and cell take the column first. Grid
    // cell (1, 1) is model index (0, 0).
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "Climbing");
    EXPECT_EQ(grid.cell(1, 1), "Climbing");
    EXPECT_EQ(grid.cell(2, 3), "5");
    EXPECT_EQ(grid.cell(2, 2), "");
    EXPECT_EQ(grid.cell(9, 9), "");
    // Fixed cells never set show empty, not running numbers.
    EXPECT_EQ(grid.model()->headerData(2, Qt::Vertical).toString(), "");

    grid.setCurrentGridCell(1, 2);
    EXPECT_EQ(grid.currentGridRow(), 2);
    EXPECT_EQ(grid.currentGridCol(), 1);
    // Empties the fixed cells as well, the corner included.
    grid.clearCells();
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(0, 0), "");

    StringGrid plain; // no fixed row or column: the data start at 0
    plain.setGridCols(2);
    plain.setGridRows(2);
    plain.setCell(0, 0, "a");
    EXPECT_EQ(plain.model()->index(0, 0).data().toString(), "a");
}

TEST_F(Controls, GridRowSelectionCoversABlockOfRows) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setGridCols(2);
    grid.setGridRows(6);
    grid.setRowSelect(true);
    grid.selectionModel()->select(QItemSelection(grid.model()->index(1, 0), grid.model()->index(3, 1)), QItemSelectionModel::Select);
    // Model rows 1 to 3 are grid rows 2 to 4 because of the one fixed row. Without fixed columns,
    // columns 0 and 1 keep their numbers, which gives left 0, top 2, right 1, bottom 4.
    EXPECT_EQ(grid.selectionRect(), (GridRect{0, 2, 1, 4}));
}

TEST_F(Controls, GridEditHandlerRunsForTheUserNotForCode) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setGridCols(2);
    grid.setGridRows(3);
    grid.setEditable(true);
    std::vector<std::pair<int, int>> edited;
    grid.onCellEdited([&](int col, int row) { edited.emplace_back(col, row); });
    grid.setCell(1, 2, "by code");
    EXPECT_TRUE(edited.empty());
    grid.resize(300, 200);
    grid.show();
    grid.setCurrentGridCell(1, 2);
    // Model row 1, column 1 is grid column 1, row 2, the cell made current above. The editor it
    // opens is a line edit below the grid, which is how findChild gets at it.
    grid.edit(grid.model()->index(1, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");
    pressKey(*editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text queued
    EXPECT_EQ(grid.cell(1, 2), "typed");
    // One run, with the column first and the row counted with the header row.
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 2}}));
}

// A fill of many cells reaches the view as one change when control is back in the event loop; a
// write while the user types in a cell's editor leaves what was typed there.
TEST_F(Controls, GridWritesReachTheViewOnceAndLeaveAnOpenEditorAlone) {
    StringGrid grid;
    grid.setGridCols(3);
    grid.setGridRows(50);
    grid.setEditable(true);
    grid.resize(300, 200);
    grid.show();
    int changes = 0;
    // Listens at the model itself, so the count is the number of changes announced to the view and
    // not the number of writes.
    QObject::connect(grid.model(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    for (int row = 0; row < 50; ++row) grid.setCell(0, row, "row " + std::to_string(row));
    EXPECT_EQ(grid.cell(0, 49), "row 49"); // read back at once
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);

    grid.setCurrentGridCell(1, 1);
    pressKey(grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("typed");
    // This cell and (2, 2) lie on either side of the edited (1, 1). One change spanning both takes
    // in the open editor's cell although nobody wrote it, and the typed text must survive that.
    grid.setCell(0, 0, "corner of the change");
    grid.setCell(2, 2, "other corner");
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), "typed");
    pressKey(*editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.cell(1, 1), "typed");
    EXPECT_EQ(grid.cell(2, 2), "other corner");
}

TEST_F(Controls, ProgressBarStaysInItsRange) {
    QProgressBar bar;
    bar.setRange(0, 100);
    setPosition(bar, 0);
    // Sixteen steps of 7 would make 112. The fifteenth already passes the range, from 98 to 105.
    // QProgressBar ignores a setValue outside its range, which would leave the bar at 98, so
    // stepBy has to limit the value itself.
    for (int i = 0; i < 16; ++i)
        stepBy(bar, 7);
    EXPECT_EQ(bar.value(), 100);
    setPosition(bar, -5);
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(Controls, GridClickRunsForClicksKeysAndSelectGridRowButNotForSetCurrentGridCell) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setGridCols(2);
    grid.setGridRows(4);
    grid.setRowSelect(false);
    grid.resize(300, 200);
    grid.show();
    std::vector<int> clicks;
    int doubleClicks = 0;
    // Records the current row from inside the handler, so a run that came before the grid had
    // moved would show the old row.
    grid.onClick([&] { clicks.push_back(grid.currentGridRow()); });
    grid.onDoubleClick([&] { ++doubleClicks; });

    grid.setCurrentGridCell(0, 1);
    EXPECT_TRUE(clicks.empty());
    grid.selectGridRow(3);
    EXPECT_EQ(clicks, (std::vector<int>{3}));
    // Row 0 is the fixed row and row 9 lies beyond the four rows. Neither moves the current cell
    // nor runs the handler.
    grid.selectGridRow(0); // the header row: nothing
    grid.selectGridRow(9);
    EXPECT_EQ(clicks.size(), 1u);

    grid.setFocus();
    pressKey(grid, Qt::Key_Up);
    EXPECT_EQ(clicks.back(), 2);
    pressKey(grid, Qt::Key_Left); // already in the first column: no move, no click
    EXPECT_EQ(clicks.size(), 2u);

    // Model row 0, column 1 is grid row 1, the row expected after the click.
    const QPoint cell = grid.visualRect(grid.model()->index(0, 1)).center();
    clickAt(*grid.viewport(), cell);
    EXPECT_EQ(clicks.back(), 1);
    // A single double-click event without the presses and releases of a real one. It goes to the
    // viewport, where an item view receives its mouse events.
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(cell), QPointF(grid.viewport()->mapToGlobal(cell)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &twice);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(Controls, GridKeepsEveryTextInItsCellWhenColumnsAndRowsAreAddedOrTaken) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setGridCols(3);
    grid.setGridRows(3);
    std::map<std::pair<int, int>, std::string> kept; // by column and row
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) {
            // Each text names its own place, "1,2" for column 1, row 2, so one that has slipped
            // into another cell is noticed.
            kept[{col, row}] = std::to_string(col) + "," + std::to_string(row);
            grid.setCell(col, row, kept[{col, row}]);
        }
    struct Step {
        const char* what;
        int cols, rows;
    };
    // The steps build on each other: 3 by 3 grows to 4 by 3 and 4 by 5, shrinks to 2 by 5 and 2 by
    // 2, then returns to 3 by 3. In the end only the four texts of the 2 by 2 block are left and
    // five cells are empty.
    for (const Step& step : {Step{"a column more", 4, 3}, Step{"two rows more", 4, 5}, Step{"columns taken", 2, 5},
                             Step{"rows taken", 2, 2}, Step{"the first size again", 3, 3}}) {
        SCOPED_TRACE(step.what);
        grid.setGridCols(step.cols);
        grid.setGridRows(step.rows);
        ASSERT_EQ(grid.gridCols(), step.cols);
        ASSERT_EQ(grid.gridRows(), step.rows);
        // A cell taken away comes back empty.
        std::erase_if(kept, [&](const auto& c) { return c.first.first >= step.cols || c.first.second >= step.rows; });
        for (int col = 0; col < step.cols; ++col)
            for (int row = 0; row < step.rows; ++row) {
                // find and not [], which would add an empty entry to kept for each cell looked up.
                const auto it = kept.find({col, row});
                EXPECT_EQ(grid.cell(col, row), it == kept.end() ? "" : it->second) << col << "," << row;
            }
    }
}

TEST_F(Controls, GridEditOfAWrittenCellRunsTheHandlerOnlyWhenTheTextChanges) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setGridCols(2);
    grid.setGridRows(3);
    grid.setEditable(true);
    grid.resize(300, 200);
    grid.show();
    grid.setCell(0, 1, "kept");
    std::vector<std::pair<int, int>> edited;
    grid.onCellEdited([&](int col, int row) { edited.emplace_back(col, row); });
    struct Case {
        int col, row;
        bool runs;
    };
    // A cell the program never wrote counts as edited even when it stays empty.
    for (const Case& c : {Case{0, 1, false}, Case{1, 2, true}}) {
        edited.clear();
        grid.setCurrentGridCell(c.col, c.row);
        grid.setFocus();
        pressKey(grid, Qt::Key_F2); // opens the cell's editor with its text
        QLineEdit* editor = nullptr; // the one open now, not one closed before
        for (QLineEdit* e : grid.findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        // Return commits the text just as the editor opened with it. Nothing is typed in either
        // case, so only the earlier write to (0, 1) makes the difference.
        pressKey(*editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(edited.size(), c.runs ? 1u : 0u) << c.col << "," << c.row;
    }
}

TEST_F(Controls, GridCellClickRunsForAMouseClickOnADataCellOnly) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setGridCols(3);
    grid.setGridRows(4);
    grid.resize(300, 200);
    grid.show();
    std::vector<std::pair<int, int>> clicked;
    grid.onCellClick([&](int col, int row) { clicked.emplace_back(col, row); });
    // Model row 2, column 1 becomes column 2, row 3 once the fixed column and row are counted in.
    clickAt(*grid.viewport(), grid.visualRect(grid.model()->index(2, 1)).center());
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 3}}));
    grid.setFocus();
    pressKey(grid, Qt::Key_Up);
    // The key and this call both move the current cell, but neither is a mouse click, so the one
    // entry stays alone.
    grid.selectGridRow(1);
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(Controls, GridEditTextRunsPerKeyAndSetCellReachesTheOpenEditor) {
    StringGrid grid;
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setGridCols(3);
    grid.setGridRows(3);
    grid.setEditable(true);
    grid.resize(300, 200);
    grid.show();
    std::vector<std::string> seen;
    grid.onEditText([&](int col, int row, const std::string& text) {
        seen.push_back(std::to_string(col) + "," + std::to_string(row) + ":" + text);
        // Writes to the very cell being edited, from within the notice of its edit. The open
        // editor must take over the "7", and that must not report a further edit: seen ends with
        // "2,1:1x".
        if (text == "1x") grid.setCell(col, row, "7"); // a handler that puts the stored value back
    });
    grid.setCell(2, 1, "5");
    grid.setCurrentGridCell(2, 1);
    grid.edit(grid.model()->index(0, 1));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // With the "5" selected the first key replaces it, so the handler gets "1" and then "1x", not
    // "51".
    editor->selectAll();
    pressKey(*editor, Qt::Key_1, "1");
    pressKey(*editor, Qt::Key_X, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"2,1:1", "2,1:1x"}));
    EXPECT_EQ(fromQString(editor->text()), "7");
    pressKey(*editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.cell(2, 1), "7");
}

// Scrolling a window's details with the wheel changes no value on the way; a control the user
// picked (it has the focus) takes the wheel, and so does one outside any scrolled area.
TEST_F(Controls, TheWheelScrollsAnAreaPastItsSpinBoxesAndListsUnlessOneHasTheFocus) {
    keepWheelForScrolling(testApp()); // as every program's application does
    struct Case {
        const char* what;
        bool list; // a drop-down list, else a spin box
        bool focused;
        bool inArea;
        // Expected when the control has the focus or lies outside the area; in the remaining cases
        // the area scrolls instead.
        bool valueMoves;
    };
    const Case cases[] = {
        {"list passed over", true, false, true, false},     {"spin box passed over", false, false, true, false},
        {"list with the focus", true, true, true, true},    {"spin box with the focus", false, true, true, true},
        {"list outside an area", true, false, false, true}, {"spin box outside an area", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* area = new QScrollArea(&window);
        area->setFixedSize(200, 150);
        layout->addWidget(area);
        auto* content = new QWidget;
        // Far taller than the 150 of the area, so there is always something to scroll.
        content->setFixedSize(180, 1000);
        QWidget* holder = c.inArea ? content : &window;
        QWidget* control = nullptr;
        if (c.list) {
            auto* box = new QComboBox(holder);
            for (int i = 0; i < 60; ++i)
                box->addItem(QString::number(i));
            // Starts away from both ends of the 60 entries, so a wheel step in either direction
            // would show as a change. The spin box starts at 19 for the same reason.
            box->setCurrentIndex(19);
            control = box;
        } else {
            auto* box = new QSpinBox(holder);
            box->setRange(0, 100);
            box->setValue(19);
            control = box;
        }
        if (!c.inArea) layout->addWidget(control);
        control->move(10, 20);
        area->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // hasFocus() holds only in the active window, so the window is activated before the
        // control is given the focus.
        QApplication::setActiveWindow(&window);
        if (c.focused) {
            control->setFocus();
            ASSERT_TRUE(control->hasFocus());
        }
        auto value = [&] {
            auto* box = qobject_cast<QComboBox*>(control);
            return box ? box->currentIndex() : static_cast<QSpinBox*>(control)->value();
        };
        mousedrive::turnWheel(*control, -5); // towards the user: down the area, down the list
        EXPECT_EQ(value() != 19, c.valueMoves) << value();
        // The wheel has one taker: the area moves just when the control lies inside it and did not
        // use the turn.
        EXPECT_EQ(area->verticalScrollBar()->value() > 0, c.inArea && !c.valueMoves);
        // A wheel passing over gives it no focus, and so no hold on the next notches.
        EXPECT_EQ(control->hasFocus(), c.focused);
        // StrongFocus takes the focus by Tab and by click but, unlike WheelFocus, not by the
        // wheel. It is expected in all cases, also outside an area.
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
    }
}

namespace {

// A list sized like another one measures exactly as a plain list of its own entries would, whether
// it takes the size from the other or measures itself.
TEST(ListComboTest, SizedAsAPlainListOfItsEntries) {
    testApp();
    const std::vector<std::string> shortEntries{"Ash", "Cinder"};
    const std::vector<std::string> longEntries{"Ash", "Cinder", "A much longer entry than the rest of them"};
    struct Case {
        const char* what;
        // The case with three entries on both sides needs the texts compared: equal counts do not
        // mean equal widths.
        std::vector<std::string> model, own;
        int pointSize; // 0: the model's font
    };
    const Case cases[] = {
        {"the same entries", longEntries, longEntries, 0},
        {"a longer entry of its own", shortEntries, longEntries, 0},
        {"fewer entries of its own", longEntries, shortEntries, 0},
        {"as many entries, one longer", {"Ash", "Cinder", "Ember"}, longEntries, 0},
        {"a larger font", longEntries, longEntries, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* model = new QComboBox(&window);
        auto* sized = new ListCombo(*model, &window);
        // The yardstick: an ordinary combo box with the same entries and font as the sized one.
        auto* plain = new QComboBox(&window);
        for (QComboBox* box : {static_cast<QComboBox*>(sized), plain}) {
            // Left alignment lets each box keep its own width. Stretched to the column, the boxes
            // would be equally wide whatever they measured, and comparing size() would prove
            // nothing.
            layout->addWidget(box, 0, Qt::AlignLeft);
            if (c.pointSize) {
                QFont font = box->font();
                // Only the sized and the plain box get this font. The model keeps its own, so its
                // measure does not fit here even with equal entries.
                font.setPointSize(c.pointSize);
                box->setFont(font);
            }
        }
        layout->addWidget(model, 0, Qt::AlignLeft);
        setItems(*model, c.model);
        setItems(*sized, c.own);
        setItems(*plain, c.own);
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(sized->sizeHint(), plain->sizeHint());
        EXPECT_EQ(sized->minimumSizeHint(), plain->minimumSizeHint());
        EXPECT_EQ(sized->size(), plain->size());
    }
}

} // namespace
