// The spell editor driven through its controls over the sample rule set.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "Controls.h"
#include "EditorFormsFixture.h"
#include "Menus.h"
#include "Editorsplash.h"
#include "Editspells.h"
#include "StringGrid.h"
#include "Text.h"

namespace {

// Drives the spell editor, whose grid shows one row per spell while the spells themselves lie in
// separate lists in Lookup, one list per discipline. The form ties each grid row to a list and an
// index, and that tie has to survive moves between lists, sorting, copying and deletion. Edits go
// to workingSpell() and are committed when another row is selected or on OK, and a changed
// discipline moves the spell at that moment. Many checks therefore search all the lists or count
// all the spells instead of relying on a position.
class SpellEditor : public EditorForms {
  protected:
    TSpellForm* form = nullptr;
    Lookup* l = nullptr;

    // At least two spell lists are needed, because several tests move, copy or compare between
    // lists 0 and 1. The click on SpellsBtn comes last and loads the first spell.
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = SpellForm;
        l = &EditEntranceForm->lookup();
        ASSERT_GE(l->SpellListCount, 2);
        EditEntranceForm->SpellsBtn->click();
    }
    StringGrid& grid() { return *form->SpellGrid; }
    SpellCells row(int r) { return {grid().cell(0, r), grid().cell(1, r), grid().cell(2, r)}; }
    // Grid row 0 holds the headings, so the spells run from row 1 up to and including rows().
    int rows() { return grid().gridRows() - 1; }
    int totalSpells() {
        int n = 0;
        for (int list = 0; list < l->SpellListCount; ++list)
            n += l->SpellCount[list];
        return n;
    }
    // Selects rows top..bottom as a drag would, the current row at top.
    void selectRows(int top, int bottom) {
        grid().selectGridRow(top);
        grid().clearSelection();
        grid().selectionModel()->select(QItemSelection(grid().model()->index(top - 1, 0), grid().model()->index(bottom - 1, 2)), QItemSelectionModel::Select);
    }
    // The user's choice of an item in a drop-down list.
    static void choose(QComboBox& box, int index) {
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    // QLineEdit emits textEdited for the user's typing but not for setText, so both steps are
    // needed to act as a user.
    static void type(QComboBox& box, const std::string& text) {
        box.lineEdit()->setText(toQString(text));
        emit box.lineEdit()->textEdited(toQString(text));
    }
    // Disciplines are stored from 1 and the boxes count from 0, so the discipline at index 3 gives
    // 2. An unknown identifier gives -1, which a combo box takes as no selection.
    int disciplineIndex(const std::string& id) {
        for (int d = 1; d <= l->DisciplineCount; ++d)
            if (l->Disciplines[d].Identifier == id) return d - 1;
        return -1;
    }
};

} // namespace

TEST_F(SpellEditor, ShowFillsTheGridByDisciplineAndShowsTheFirstSpell) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Spells");
    EXPECT_EQ(form->minimumWidth(), form->maximumWidth());
    EXPECT_EQ(grid().cell(0, 0), "Spell Name");
    EXPECT_EQ(grid().cell(1, 0), "Discipline");
    EXPECT_EQ(grid().cell(2, 0), "Circle");
    ASSERT_EQ(rows(), totalSpells());
    EXPECT_EQ(row(1).name, l->Spells[0][0]->Name);
    EXPECT_EQ(row(1).discipline, l->SpellListName[0]);
    EXPECT_EQ(form->currentRow(), 1);
    EXPECT_EQ(grid().currentGridRow(), 1);
    EXPECT_EQ(text(*form->NameEdit), l->Spells[0][0]->Name);
    EXPECT_EQ(text(*form->ThreadsBox), l->Spells[0][0]->Threads);
    EXPECT_EQ(itemIndex(*form->DisciplineBox), disciplineIndex(l->Spells[0][0]->Discipline));
    EXPECT_EQ(form->DestinationBox->count(), l->DisciplineCount);
    EXPECT_EQ(itemIndex(*form->DestinationBox), 0);
    EXPECT_TRUE(form->SortbyDiscipline1->isChecked());
    // Focus can be checked only while the window is active, which depends on the platform the
    // tests run on.
    EXPECT_TRUE(form->OkBtn->hasFocus() || !form->isActiveWindow());
    // Within each list: ascending circle as a number.
    for (int r = 2; r <= rows(); ++r) {
        if (row(r).discipline == row(r - 1).discipline) {
            // Compared as numbers, since as text "10" would come before "9".
            EXPECT_LE(spellCircle(row(r - 1).circle), spellCircle(row(r).circle)) << r;
        }
    }
    picture(*form, "spells");
}

TEST_F(SpellEditor, SuggestionBoxesOfferTheirListsAndStoreWhatIsTyped) {
    EXPECT_EQ(form->RangeBox->count(), static_cast<int>(rangeSuggestions().size()));
    EXPECT_EQ(itemText(*form->RangeBox, 0), "- ");
    choose(*form->RangeBox, 2);
    EXPECT_EQ(form->workingSpell().Range, "Self ");
    type(*form->EffectBox, "Glows faintly");
    EXPECT_EQ(form->workingSpell().Effect, "Glows faintly");
    // The circle entries start at 1, so index 9 is circle "10".
    choose(*form->CircleBox, 9);
    EXPECT_EQ(form->workingSpell().Circle, "10");
    form->OkBtn->click();
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_FALSE(form->isVisible());
    // All the lists are searched, so the check does not depend on where OK leaves the spell. Both
    // fields have to be found on the same spell.
    bool found = false;
    for (int list = 0; list < l->SpellListCount; ++list)
        for (int s = 0; s < l->SpellCount[list]; ++s)
            found |= l->Spells[list][s]->Effect == "Glows faintly" && l->Spells[list][s]->Range == "Self ";
    EXPECT_TRUE(found);
}

TEST_F(SpellEditor, NameRule) {
    const std::string original = text(*form->NameEdit);
    form->NameEdit->clear();
    EXPECT_EQ(text(*form->NameEdit), original);
    // A spell of its own list: refused; of another list: accepted.
    const std::string sameList = l->Spells[0][1]->Name;
    setText(*form->NameEdit, sameList);
    EXPECT_EQ(dialogs.messages().back(), "Spell Names must be unique within each type.");
    // The whole name was set at once, so the refusal leaves the original in the working copy.
    EXPECT_EQ(form->workingSpell().Name, original);
    setText(*form->NameEdit, l->Spells[1][0]->Name);
    EXPECT_EQ(form->workingSpell().Name, l->Spells[1][0]->Name);
}

TEST_F(SpellEditor, AChangeOfDisciplineMovesTheSpellAndTheWindowFollowsIt) {
    const Spell first = l->Spells[0][0];
    const std::string otherKey = l->SpellListKey[1];
    // Taken before the move, this is also the index the spell will get, since it is appended to
    // the end of list 1.
    const int before = l->SpellCount[1];
    choose(*form->DisciplineBox, disciplineIndex(otherKey));
    setText(*form->NameEdit, "Moved Along");
    grid().selectGridRow(3); // commit: the spell moves
    EXPECT_EQ(l->SpellCount[1], before + 1);
    EXPECT_EQ(l->Spells[1][before]->Name, "Moved Along");
    // The moved spell keeps its grid row although it now belongs to another list, so the row has
    // to point to its new place.
    EXPECT_EQ(row(1).name, "Moved Along");
    EXPECT_EQ(row(1).discipline, l->SpellListName[1]);

    // Back to it by its row, then a change and a commit: no other spell is written over.
    grid().selectGridRow(1);
    EXPECT_EQ(form->workingSpell().Name, "Moved Along");
    setText(*form->ReferenceEdit, "Edited Again");
    const int total = totalSpells();
    form->OkBtn->click();
    EXPECT_EQ(totalSpells(), total);
    // Counts matches instead of stopping at the first: 0 would mean the edit was lost, 2 that the
    // spell was stored twice.
    int edited = 0;
    for (int list = 0; list < l->SpellListCount; ++list)
        for (int s = 0; s < l->SpellCount[list]; ++s)
            edited += l->Spells[list][s]->Reference == "Edited Again";
    EXPECT_EQ(edited, 1);
    (void)first;
}

TEST_F(SpellEditor, NewInTheByNameOrderGoesToTheFirstListAndTheLastRow) {
    ASSERT_TRUE(trigger(*form->SortbyName1));
    EXPECT_TRUE(form->SortbyName1->isChecked());
    EXPECT_FALSE(form->SortbyDiscipline1->isChecked());
    for (int r = 2; r <= rows(); ++r)
        EXPECT_LE(row(r - 1).name, row(r).name);
    const int before = l->SpellCount[0];
    form->NewBtn->click();
    EXPECT_EQ(l->SpellCount[0], before + 1);
    // The new spell is added as the last row and not sorted in by name, so the by-name order need
    // not hold for that row.
    EXPECT_EQ(form->currentRow(), rows());
    EXPECT_EQ(row(rows()).name, "New Spell");
    EXPECT_EQ(row(rows()).discipline, l->SpellListName[0]);
    EXPECT_EQ(text(*form->WeaveBox), "(Select or type)");
    // Closed and shown again: by discipline.
    form->OkBtn->click();
    EditEntranceForm->SpellsBtn->click();
    EXPECT_TRUE(form->SortbyDiscipline1->isChecked());
    // The chosen order is not kept between openings; each show goes back to discipline order.
    EXPECT_EQ(form->order(), SpellOrder::ByDiscipline);
}

TEST_F(SpellEditor, DeleteARangeAfterItsQuestion) {
    // The texts are copied before the deletion, because these rows show other spells afterwards.
    const SpellCells top = row(2), bottom = row(4);
    const int total = totalSpells();
    selectRows(2, 4);
    dialogs.answers = {MsgResult::No};
    form->KillSpellBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "Delete the spells '" + top.name + " (" + top.discipline + ") through " +
                                             bottom.name + " (" + bottom.discipline + ") ?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(totalSpells(), total);
    // The range is selected again for the second attempt, so the test does not depend on what the
    // answer No does to the selection.
    selectRows(2, 4);
    dialogs.answers = {MsgResult::Yes};
    form->KillSpellBtn->click();
    // Rows 2 to 4 include both ends, so 4 - 2 + 1 = 3 spells go.
    EXPECT_EQ(totalSpells(), total - 3);
    EXPECT_EQ(rows(), total - 3);
    EXPECT_EQ(form->currentPlace(), (SpellPlace{0, 0}));
    EXPECT_EQ(text(*form->NameEdit), l->Spells[0][0]->Name);
    EXPECT_EQ(form->currentRow(), 1);
}

TEST_F(SpellEditor, CopyOneRowToAnotherDiscipline) {
    grid().selectGridRow(2);
    const SpellCells copied = row(2);
    const int dest = disciplineIndex(l->SpellListKey[1]);
    setItemIndex(*form->DestinationBox, dest);
    // Adds back the 1 that disciplineIndex took off, as the table of disciplines is counted from
    // 1.
    const std::string destName = l->Disciplines[dest + 1].Name;
    const int before = l->SpellCount[1];
    dialogs.answers = {MsgResult::Yes};
    form->CopySpellsBtn->click();
    EXPECT_EQ(dialogs.messages().back(),
              "Copy the " + copied.discipline + "  spell " + copied.name + " to " + destName + "?");
    EXPECT_EQ(l->SpellCount[1], before + 1);
    EXPECT_EQ(form->workingSpell().Name, copied.name); // the window goes on showing it
}

TEST_F(SpellEditor, CancelAsksAndDiscardsOnYes) {
    setText(*form->NameEdit, "Forgotten Spell");
    // Selecting another row commits the new name to the list, so the later Yes has to undo a
    // committed change and not just empty the working copy.
    grid().selectGridRow(2);
    dialogs.answers = {MsgResult::No};
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.messages().back(), "Discard Changes?");
    dialogs.answers = {MsgResult::Yes};
    form->CancelBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    for (int list = 0; list < l->SpellListCount; ++list)
        for (int s = 0; s < l->SpellCount[list]; ++s)
            EXPECT_NE(l->Spells[list][s]->Name, "Forgotten Spell");
}

TEST_F(SpellEditor, CloseBoxAnsweredNoKeepsTheEditsAndOrdersTheLists) {
    setText(*form->ReferenceEdit, "Kept Reference");
    dialogs.answers = {MsgResult::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    // The spell is looked for in all the lists because closing also puts the lists in order, so it
    // may no longer be at its old place.
    bool kept = false;
    for (int list = 0; list < l->SpellListCount; ++list)
        for (int s = 0; s < l->SpellCount[list]; ++s)
            kept |= l->Spells[list][s]->Reference == "Kept Reference";
    EXPECT_TRUE(kept);
    // Starts at 1 so that each list has one before it to compare with; equal names would pass.
    for (int list = 1; list < l->SpellListCount; ++list)
        EXPECT_LE(l->SpellListName[list - 1], l->SpellListName[list]);
}
