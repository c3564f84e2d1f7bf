// The knack editor driven through its tree and controls.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "EditorFormsFixture.h"
#include "EditorModel.h"
#include "Editknacks.h"
#include "Editorsplash.h"
#include "UpDown.h"

namespace {

// Fixture that readies the menu window but leaves the knack editor closed, so a test can change
// the tables before open() loads them. Tests compare the controls, the form's working copy and the
// table slots; a tree click, New or OK carries the working copy into its slot.
class KnackEditor : public EditorForms {
  protected:
    TKnackForm* form = nullptr;
    Lookup* l = nullptr;

    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = KnackForm;
        l = &EditEntranceForm->lookup();
        // The tests need several knacks and at least three disciplines; smaller sample tables stop
        // here rather than in the middle of a test.
        ASSERT_GE(l->KnackCount, 5);
        ASSERT_GE(l->DisciplineCount, 3);
    }
    void open() { EditEntranceForm->KnacksBtn->click(); }
    // Read-only view of a slot; a test that changes a knack goes through edit() instead.
    const Knack& slot(int i) const { return l->Knacks[static_cast<std::size_t>(i)]; }
    // Disciplines are numbered from 1 and tree roots from 0, so discipline 3 is root 2.
    TreeView::Node* root(int discipline) const { return form->KnackTree->root(discipline - 1); }
    // The tree node of the knack in slot k, or null.
    TreeView::Node* nodeOf(int k) const {
        // Each child carries its knack's slot number as data. The form rebuilds the tree, so nodes
        // are looked up again at each use and not held across a click.
        for (int r = 0; r < form->KnackTree->rootCount(); ++r)
            for (int c = 0; c < TreeView::childCount(form->KnackTree->root(r)); ++c)
                if (TreeView::data(TreeView::child(form->KnackTree->root(r), c)) == k)
                    return TreeView::child(form->KnackTree->root(r), c);
        return nullptr;
    }
    // The first knack whose discipline differs from knack 0's.
    int otherDisciplinesKnack() const {
        // Gives -1 when all knacks share one discipline; callers assert on the result before using
        // it.
        for (int k = 1; k < l->KnackCount; ++k)
            if (slot(k).Discipline != slot(0).Discipline) return k;
        return -1;
    }
    // Qt emits activated only for a choice made by the user, so after setting the index the signal
    // is sent by hand to run the form's handler.
    static void choose(QComboBox& box, int index) {
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
};

} // namespace

TEST_F(KnackEditor, ShowFillsTheTreeTheBoxesAndOpensOnlyTheCurrentDiscipline) {
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Knacks");
    ASSERT_EQ(form->LPBox->count(), 34);
    EXPECT_EQ(form->LPBox->itemText(0), "100");
    EXPECT_EQ(form->LPBox->itemText(4), "800");
    // The last of the 34 items, index 33, is a hundred times Fibonacci entry 34.
    EXPECT_EQ(form->LPBox->itemText(33).toStdString(), std::to_string(100LL * l->Fibonacci[34]));
    EXPECT_EQ(form->LPBox->currentText().toStdString(), std::to_string(slot(0).LPCost));
    ASSERT_EQ(form->DisciplineBox->count(), l->DisciplineCount);
    ASSERT_EQ(form->KnackTree->rootCount(), l->DisciplineCount);
    int shown = 0;
    for (int d = 1; d <= l->DisciplineCount; ++d) {
        const Discipline& dis = l->Disciplines[static_cast<std::size_t>(d)];
        EXPECT_EQ(TreeView::text(root(d)), dis.Name);
        for (int c = 0; c < TreeView::childCount(root(d)); ++c)
            EXPECT_EQ(slot(TreeView::data(TreeView::child(root(d), c))).Discipline, dis.Identifier);
        shown += TreeView::childCount(root(d));
        // Only the branch of the knack on show is open after the first load.
        EXPECT_EQ(TreeView::isExpanded(root(d)), d == form->currentDiscipline()) << d;
    }
    int placed = 0; // a knack of a discipline that the table lacks stands in no branch
    // Adds 1 for each knack whose discipline is found. The total must equal the children counted
    // in the tree, so no knack is lost or shown twice unnoticed.
    for (int k = 0; k < l->KnackCount; ++k)
        placed += findDiscipline(*l, slot(k).Discipline) > 0;
    EXPECT_EQ(shown, placed);
    const int d = findDiscipline(*l, slot(0).Discipline);
    ASSERT_GT(d, 0);
    EXPECT_EQ(form->currentDiscipline(), d);
    EXPECT_EQ(form->DisciplineBox->currentIndex(), d - 1);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(0).Name);
    EXPECT_EQ(form->MinRank.spinner->position(), slot(0).TalentRank);
    const std::vector<CircleTalent> talents = circleTalents(*l, d);
    ASSERT_EQ(form->TalentBox->count(), static_cast<int>(talents.size()));
    for (std::size_t i = 0; i < talents.size(); ++i)
        EXPECT_EQ(fromQString(form->TalentBox->itemText(static_cast<int>(i))), talents[i].name);
    // A knack's talent need not be among its discipline's circle talents. The box then has no
    // current entry and there is nothing to compare.
    if (form->TalentBox->currentIndex() >= 0) {
        EXPECT_EQ(talents[static_cast<std::size_t>(form->TalentBox->currentIndex())].identifier, slot(0).Talent);
    }
    picture(*form, "knacks");
}

TEST_F(KnackEditor, AClickCommitsLoadsAndKeepsTheOpenedNodes) {
    open();
    const int k = otherDisciplinesKnack();
    ASSERT_GT(k, 0);
    const int first = form->currentDiscipline();
    // The user opens a third discipline's node.
    int third = 1;
    // Finds the lowest discipline that is neither the current one nor the clicked knack's: with 1
    // and 2 taken it stops at 3. The three disciplines required in SetUp() guarantee an end.
    while (third == first || third == findDiscipline(*l, slot(k).Discipline))
        ++third;
    form->KnackTree->expandNode(root(third));
    // An edit to knack 0 that is not committed yet; the click on another knack must carry it into
    // slot 0.
    form->StrainEdit->setText("1");
    clickNode(*form->KnackTree, nodeOf(k));
    EXPECT_EQ(slot(0).AdditionalStrain, "1");
    EXPECT_EQ(form->currentIndex(), k);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(k).Name);
    EXPECT_EQ(form->currentDiscipline(), findDiscipline(*l, slot(k).Discipline));
    EXPECT_TRUE(TreeView::isExpanded(root(first)));
    EXPECT_TRUE(TreeView::isExpanded(root(third)));
    EXPECT_TRUE(TreeView::isExpanded(root(form->currentDiscipline())));
    EXPECT_EQ(form->KnackTree->selectedNode(), nullptr); // the tree was rebuilt
    // Its talent box holds the new discipline's circle talents.
    EXPECT_EQ(form->TalentBox->count(), static_cast<int>(circleTalents(*l, form->currentDiscipline()).size()));

    // A node renamed in place matches no knack.
    TreeView::Node* renamed = nodeOf(0);
    // Only the label changes, the slot number in the node stays. The click still fails, so the
    // form must match on the text, and it then keeps the current knack.
    form->KnackTree->setText(renamed, "Relabelled");
    clickNode(*form->KnackTree, renamed);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Knack not found"});
    EXPECT_EQ(form->currentIndex(), k);
    EXPECT_EQ(TreeView::text(nodeOf(0)), slot(0).Name); // rebuilt from the table
    // The arrow keys pick as a click does: Down from knack 0's node reaches the next knack of its
    // discipline.
    ASSERT_EQ(slot(1).Discipline, slot(0).Discipline);
    form->KnackTree->expandNode(TreeView::parentNode(nodeOf(0)));
    form->KnackTree->setSelectedNode(nodeOf(0));
    EXPECT_EQ(form->currentIndex(), k); // selection by code runs nothing
    treeKey(*form->KnackTree, Qt::Key_Down);
    EXPECT_EQ(form->currentIndex(), 1);
    // Still the single "Knack not found" from before: the key press found its knack.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(KnackEditor, FieldsNameWarningDisciplineAndCost) {
    open();
    int same = -1;
    // Stops at the first other knack of the same discipline, since only such a pair brings up the
    // warning.
    for (int k = 1; k < l->KnackCount && same < 0; ++k)
        if (slot(k).Discipline == slot(0).Discipline) same = k;
    ASSERT_GT(same, 0);
    // Upper case shows that the comparison of names ignores case.
    const QString upper = toQString(slot(same).Name).toUpper();
    form->NameEdit->setText(upper);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Making two Knacks for the same discipline with the "
                                                           "same name will prove impractical."});
    // The message only warns. The name is stored all the same, and the identifier is built again
    // from discipline, a space and name.
    EXPECT_EQ(form->workingCopy().Name, fromQString(upper));
    EXPECT_EQ(form->workingCopy().Identifier, slot(0).Discipline + " " + fromQString(upper));

    // Another discipline: stored by identifier, its talents offered, the talent kept.
    const std::string talent = form->workingCopy().Talent;
    // Any discipline but the current one: 2 if that is 1, otherwise 1.
    const int other = form->currentDiscipline() == 1 ? 2 : 1;
    choose(*form->DisciplineBox, other - 1);
    const Discipline& dis = l->Disciplines[static_cast<std::size_t>(other)];
    EXPECT_EQ(form->workingCopy().Discipline, dis.Identifier);
    EXPECT_EQ(form->workingCopy().Identifier, dis.Identifier + " " + fromQString(upper));
    EXPECT_EQ(form->currentDiscipline(), other);
    EXPECT_EQ(form->workingCopy().Talent, talent);
    const std::vector<CircleTalent> talents = circleTalents(*l, other);
    ASSERT_EQ(form->TalentBox->count(), static_cast<int>(talents.size()));
    bool offered = false;
    for (const CircleTalent& t : talents)
        offered = offered || t.identifier == talent;
    // The talent is kept even if the new discipline does not offer it; the box then shows no
    // choice instead of picking another talent.
    EXPECT_EQ(form->TalentBox->currentIndex() >= 0, offered);
    ASSERT_GT(form->TalentBox->count(), 0);
    choose(*form->TalentBox, 0);
    EXPECT_EQ(form->workingCopy().Talent, talents[0].identifier);

    // The cost: an item, a typed number, and other text put back.
    choose(*form->LPBox, 4);
    EXPECT_EQ(form->workingCopy().LPCost, 800);
    form->LPBox->lineEdit()->clear();
    // Typed after clearing, so the box passes through "7" before "75", and each number is stored
    // as it comes.
    typeKeys(*form->LPBox->lineEdit(), "75");
    EXPECT_EQ(form->workingCopy().LPCost, 75);
    // The key makes the text "75x", which is no number: the cost stays 75 and the box text is put
    // back.
    typeKeys(*form->LPBox->lineEdit(), "x");
    EXPECT_EQ(form->workingCopy().LPCost, 75);
    EXPECT_EQ(form->LPBox->currentText(), "75");
    // The form stores a negative rank as given and does not raise it to zero.
    form->MinRank.spinner->setPosition(-3);
    EXPECT_EQ(form->workingCopy().TalentRank, -3);
}

TEST_F(KnackEditor, NewAndDelete) {
    open();
    const int count = l->KnackCount;
    const int discipline = form->currentDiscipline();
    // Left uncommitted on purpose: New has to save the knack on show before it moves to the new
    // one.
    form->ReferenceEdit->setText("Before New");
    form->NewKnackBtn->click();
    EXPECT_EQ(slot(0).Reference, "Before New");
    EXPECT_EQ(l->KnackCount, count + 1);
    // The new knack is appended, so its zero-based index equals the old count.
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->workingCopy().Name, "(New Knack)");
    EXPECT_EQ(form->workingCopy().Discipline, "AirSailor");
    // No sample discipline has that identifier: no branch shows it, the box keeps its choice.
    EXPECT_EQ(nodeOf(count), nullptr);
    EXPECT_EQ(form->currentDiscipline(), discipline);
    EXPECT_EQ(form->DisciplineBox->currentIndex(), discipline - 1);

    form->StrainEdit->setText("Unsaved");
    dialogs.answers = {MsgResult::No};
    form->KillKnackBtn->click();
    EXPECT_EQ(dialogs.asked.back().text, "Delete the Knack '(New Knack)'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->KnackCount, count + 1);
    // After a No the unsaved edit must survive as well as the knack.
    EXPECT_EQ(form->workingCopy().AdditionalStrain, "Unsaved");
    dialogs.answers = {MsgResult::Yes};
    form->KillKnackBtn->click();
    EXPECT_EQ(l->KnackCount, count);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(0).Name);

    // The count is set directly to reach both limits: at capacity New adds nothing and reports it,
    // and at zero Delete does not even ask.
    l->KnackCount = Lookup::KnackCapacity;
    form->NewKnackBtn->click();
    EXPECT_EQ(l->KnackCount, Lookup::KnackCapacity);
    EXPECT_EQ(dialogs.messages().back(), tableFullMessage("knack", 300, "knacks"));
    l->KnackCount = 0;
    const std::size_t asked = dialogs.asked.size();
    form->KillKnackBtn->click(); // nothing to delete
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(l->KnackCount, 0);
}

TEST_F(KnackEditor, CancelNoCommitsAndClosesYesReReads) {
    const std::string original = slot(0).Name;
    open();
    form->NameEdit->setText("Kept");
    // No here means keep the changes: the editor commits and closes. In the equipment editor the
    // same answer leaves the window open.
    dialogs.answers = {MsgResult::No};
    form->CancelBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_EQ(slot(0).Name, "Kept");
    open();
    dialogs.answers = {MsgResult::Yes};
    // The close box acts as Cancel does. Yes reads the tables again, which also drops "Kept",
    // although that had been committed earlier.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(slot(0).Name, original);
    open();
    form->NameEdit->setText("By Return");
    // Return works as OK, so the name is committed and no answer needs to be queued.
    key(*form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(slot(0).Name, "By Return");
}

TEST_F(KnackEditor, TheTreeHoldsEveryDiscipline) {
    // Fills the free entries up to index 99. Disciplines start at 1, so a capacity of 100 holds 99
    // of them.
    for (int d = l->DisciplineCount + 1; d < Lookup::DisciplineCapacity; ++d) {
        Discipline& dis = l->Disciplines[static_cast<std::size_t>(d)];
        dis.Identifier = "Extra" + std::to_string(d);
        dis.Name = "Extra " + std::to_string(d);
    }
    l->DisciplineCount = Lookup::DisciplineCapacity - 1;
    // Puts one knack in the very last branch. This and the new count must be set before open(),
    // which builds the tree and the boxes.
    l->Knacks[1].edit().Discipline = "Extra99";
    open();
    ASSERT_EQ(form->KnackTree->rootCount(), 99);
    EXPECT_EQ(form->DisciplineBox->count(), 99);
    EXPECT_EQ(TreeView::childCount(root(99)), 1);
    clickNode(*form->KnackTree, nodeOf(1));
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(form->currentDiscipline(), 99);
    // Discipline 99 is entry 98 of the box, which counts from 0.
    EXPECT_EQ(form->DisciplineBox->currentIndex(), 98);
}
