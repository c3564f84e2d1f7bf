// The discipline editor and its circle editor driven through their controls.
#include <fstream>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Controls.h"
#include "EditorFormsFixture.h"
#include "Editcircle.h"
#include "Editdiscipline2.h"
#include "Editorsplash.h"
#include "Memo.h"
#include "Text.h"
#include "UpDown.h"

namespace {

// Drives the discipline editor and the circle editor that opens from it. Edits go from the widgets
// into a working discipline, and from there into the lookup table when the form commits; the
// circle editor writes to that same working discipline, not to the table. Each window disables the
// one that opened it and enables it again on closing, so the tests check the menu, the discipline
// editor and the circle editor as a chain. SetUp loads the tables through the splash's timer
// handler before it opens the editor. Answers to questions are queued in dialogs.answers before
// the action that asks.
class DisciplineEditor : public EditorForms {
  protected:
    TDisciplineForm2* form = nullptr;
    TCircleForm* circle = nullptr;
    Lookup* l = nullptr;

    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = DisciplineForm2;
        circle = CircleForm;
        l = &EditEntranceForm->lookup();
        // A fatal failure in SetUp makes Google Test skip the test body, so no test runs on a
        // sample with too few disciplines.
        ASSERT_GE(l->DisciplineCount, 5);
        EditEntranceForm->DisBtn->click();
    }
    // Reads the table, not the form's working discipline, so it shows an edit only once that is
    // committed. Numbers start at 1: list row 0 is slot(1).
    const Discipline& slot(int d) const { return l->Disciplines[static_cast<std::size_t>(d)]; }
    std::vector<std::string> entries(const QListWidget& list) const {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i)
            out.push_back(fromQString(list.item(i)->text()));
        return out;
    }
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to reach the handlers a real choice would.
    static void choose(QComboBox& box, int index) {
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    // Opens circle n of the current discipline.
    void openCircle(int n) { form->EdtCircleBtn[n]->click(); }
    // Gives the position in a talent box, where entry 0 is "(Not Defined)": Talents[0] is entry 1.
    // An unknown name gives -1.
    int talentItem(const std::string& name) const {
        for (int t = 0; t < l->TalentCount; ++t)
            if (l->Talents[t].Name == name) return t + 1;
        return -1;
    }
};

} // namespace

TEST_F(DisciplineEditor, ShowListsTheDisciplinesAndShowsTheFirst) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Disciplines");
    EXPECT_EQ(form->minimumSize(), QSize(800, 600));
    ASSERT_EQ(form->DisciplineList->count(), l->DisciplineCount);
    EXPECT_EQ(form->DisciplineList->currentRow(), 0);
    EXPECT_EQ(form->currentNumber(), 1);
    EXPECT_EQ(text(*form->NameEdit), slot(1).Name);
    EXPECT_EQ(fromQString(form->CircleDefinedLbl->text()), std::to_string(countDefinedCircles(slot(1))));
    EXPECT_EQ(form->DetailsMemo->text(), form->workingDiscipline().DescriptionText());
    // However the first discipline's restrictions split the races, the two lists together hold one
    // entry fewer than the race table.
    EXPECT_EQ(form->RaceList->count() + form->RestrictedList->count(), l->RaceCount - 1);
    // The number is padded to two characters, hence the two spaces before 1 and the single one
    // before 15.
    EXPECT_EQ(form->EdtCircleBtn[1]->text().toStdString(), "Edit Circle  1");
    EXPECT_EQ(form->EdtCircleBtn[15]->text().toStdString(), "Edit Circle 15");
    picture(*form, "disciplines");
}

TEST_F(DisciplineEditor, NewDeleteAndTheNameRule) {
    const int count = l->DisciplineCount;
    form->NewDisciplineBtn->click();
    EXPECT_EQ(l->DisciplineCount, count + 1);
    // Rows start at 0, so the old count is the row of the appended discipline.
    EXPECT_EQ(form->DisciplineList->currentRow(), count);
    EXPECT_EQ(entries(*form->DisciplineList).back(), "New Discipline");
    // New fills circles with placeholder talents, and those do not count as defined.
    EXPECT_EQ(fromQString(form->CircleDefinedLbl->text()), "0");
    // Renaming another to the name of one in use: refused, the entry keeps its name.
    setText(*form->NameEdit, slot(1).Name);
    EXPECT_EQ(dialogs.messages().back(), "Discipline Names must be unique.");
    EXPECT_EQ(entries(*form->DisciplineList).back(), "New Discipline");
    setText(*form->NameEdit, "Salt Reader");
    // The identifier is the name without its space, and it follows the rename at once.
    EXPECT_EQ(form->workingDiscipline().Identifier, "SaltReader");
    EXPECT_EQ(entries(*form->DisciplineList).back(), "Salt Reader");

    // Delete the second: the others keep their order and the first is shown.
    form->DisciplineList->setCurrentRow(1);
    const std::vector<std::string> before = entries(*form->DisciplineList);
    dialogs.answers = {MsgResult::No};
    form->KillDisciplineBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "Delete the Discipline '" + before[1] + "'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(entries(*form->DisciplineList), before);
    dialogs.answers = {MsgResult::Yes};
    form->KillDisciplineBtn->click();
    // The expected list is the old one without row 1, so the comparison checks the order of the
    // rest and not just their number.
    std::vector<std::string> after = before;
    after.erase(after.begin() + 1);
    EXPECT_EQ(entries(*form->DisciplineList), after);
    EXPECT_EQ(form->currentNumber(), 1);
    EXPECT_EQ(text(*form->NameEdit), after[0]);
}

TEST_F(DisciplineEditor, NewAtAFullTableIsRefused) {
    // Disciplines are numbered from 1, so the table is full at one below DisciplineCapacity. The
    // loop ends only because each click on New adds one.
    while (l->DisciplineCount < Lookup::DisciplineCapacity - 1)
        form->NewDisciplineBtn->click();
    const std::size_t said = dialogs.messages().size();
    form->NewDisciplineBtn->click();
    EXPECT_EQ(l->DisciplineCount, Lookup::DisciplineCapacity - 1);
    // Exactly one message more: the refusal is said once, and the count above has not moved.
    ASSERT_EQ(dialogs.messages().size(), said + 1);
    EXPECT_NE(dialogs.messages().back().find("discipline"), std::string::npos);
}

TEST_F(DisciplineEditor, AfterTheLastDisciplineIsGoneTheFieldsAreEmptyAndDisabled) {
    while (l->DisciplineCount > 0) {
        // Each deletion asks its own question, so the Yes is supplied anew on every pass.
        dialogs.answers = {MsgResult::Yes};
        form->KillDisciplineBtn->click();
    }
    EXPECT_EQ(form->DisciplineList->count(), 0);
    // Real disciplines start at 1, which leaves 0 to mean that none is current.
    EXPECT_EQ(form->currentNumber(), 0);
    EXPECT_FALSE(form->DataPanel->isEnabled());
    EXPECT_TRUE(text(*form->NameEdit).empty());
    form->KillDisciplineBtn->click(); // nothing to remove: nothing asked
    // OK must also work with nothing to commit, and still hand control back to the menu.
    form->OkBtn->click();
    EXPECT_EQ(l->DisciplineCount, 0);
    EXPECT_TRUE(EditEntranceForm->isEnabled());
}

TEST_F(DisciplineEditor, RacialRestrictionsAddAndCut) {
    // A new discipline has no restrictions, so the race added below is the only one in the list.
    form->NewDisciplineBtn->click();
    ASSERT_GE(form->RaceList->count(), 2);
    const std::string first = fromQString(form->RaceList->item(0)->text());
    form->RaceList->setCurrentRow(0);
    form->AddRestrictedRaceBtn->click();
    EXPECT_EQ(form->workingDiscipline().RacialRestrictions, first);
    EXPECT_EQ(entries(*form->RestrictedList), (std::vector<std::string>{first}));
    form->RestrictedList->setCurrentRow(0);
    form->CutRestrictedRaceBtn->click();
    EXPECT_EQ(form->workingDiscipline().RacialRestrictions, "");
    EXPECT_EQ(form->RestrictedList->count(), 0);
    form->CutRestrictedRaceBtn->click(); // nothing selected: nothing happens
}

TEST_F(DisciplineEditor, SpellLimitBox) {
    setChecked(*form->SpellLimitBox, true);
    // Ticking the box starts the limit at 1; the step up below makes it 2.
    EXPECT_EQ(form->workingDiscipline().SpellLimit, 1);
    EXPECT_TRUE(form->SpellNumLimit.edit->isEnabled());
    form->SpellNumLimit.spinner->click(true);
    EXPECT_EQ(form->workingDiscipline().SpellLimit, 2);
    setChecked(*form->SpellLimitBox, false);
    // With the box cleared, -1 is stored for no limit, and the number field is disabled.
    EXPECT_EQ(form->workingDiscipline().SpellLimit, -1);
    EXPECT_FALSE(form->SpellNumLimit.edit->isEnabled());
    setChecked(*form->SpellLimitBox, true);
    // The earlier 2 is not remembered: ticking the box again starts from 1.
    EXPECT_EQ(form->workingDiscipline().SpellLimit, 1);
}

TEST_F(DisciplineEditor, CancelNoStaysCloseNoKeepsDiscardShowsReaderMessages) {
    setText(*form->ReferenceEdit, "Changed Reference");
    // The same No has two outcomes: after Cancel the window stays open, while after the close box
    // it closes and commits. The edit survives both.
    dialogs.answers = {MsgResult::No};
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    dialogs.answers = {MsgResult::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(slot(1).Reference, "Changed Reference");

    // A damaged table file: the discard re-reads it and says what the reader found.
    EditEntranceForm->DisBtn->click();
    {
        // The stream closes at the end of this block, so the damaged lines are in the file before
        // the discard reads it.
        std::ofstream out(data() / "Disciplines2.mo2data", std::ios::binary | std::ios::app);
        out << "\nName\tBroken\nCircle\tnotanumber\n";
    }
    const std::size_t said = dialogs.messages().size();
    dialogs.answers = {MsgResult::Yes};
    form->CancelBtn->click();
    EXPECT_FALSE(form->isVisible());
    // The discard question itself counts as one message, so more than said + 1 means the reader
    // reported at least one problem as well.
    EXPECT_GT(dialogs.messages().size(), said + 1);
    EXPECT_TRUE(EditEntranceForm->isEnabled());
}

TEST_F(DisciplineEditor, CircleEditorWorksOnTheWorkingDisciplineWithItsParentDisabled) {
    form->NewDisciplineBtn->click();
    openCircle(1);
    EXPECT_TRUE(circle->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(circle->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Discipline Circle");
    EXPECT_EQ(fromQString(circle->HeaderLbl->text()), "Circle 1 Talents and Abilities");
    EXPECT_EQ(fromQString(circle->DisciplineLbl->text()), "New Discipline");
    // One entry more than there are talents, for the leading "(Not Defined)"; the ability box is
    // built the same way.
    EXPECT_EQ(circle->TalentBox[1]->count(), l->TalentCount + 1);
    EXPECT_EQ(circle->AbilityBox->count(), l->CircleAbilityCount + 1);
    EXPECT_EQ(itemText(*circle->AbilityBox, 0), "(Not Defined)");
    EXPECT_FALSE(circle->PrevBtn->isEnabled());
    picture(*circle, "circle");

    // A, undefined, B (disciplinary): two talents after OK.
    const std::string a = l->Talents[0].Name, b = l->Talents[1].Name;
    choose(*circle->TalentBox[1], talentItem(a));
    choose(*circle->TalentBox[3], talentItem(b));
    setChecked(*circle->TalentDiscCheck[3], true);
    // Entry 0 is "(Not Defined)", so entry 1 is CircleAbilities[0].
    choose(*circle->AbilityBox, 1);
    circle->OKBtn->click();
    EXPECT_FALSE(circle->isVisible());
    // Closing the circle editor gives control back by one level only: the menu stays disabled
    // while the discipline editor is open.
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    const Circle& c1 = form->workingDiscipline().Circles[1];
    EXPECT_EQ(c1.NumberOfTalents, 2);
    // B was chosen in box 3 but lands in slot 2, because the undefined slot before it is closed
    // up. Its disciplinary mark has to move with it.
    EXPECT_EQ(c1.Talents[2].Name, b);
    EXPECT_TRUE(c1.Disciplinary[2]);
    EXPECT_EQ(c1.Ability.Description, l->CircleAbilities[0].Description);
    EXPECT_EQ(fromQString(form->CircleDefinedLbl->text()), "1");
    // The details text is rebuilt when the circle editor's OK returns, so it already shows the new
    // ability.
    EXPECT_NE(form->DetailsMemo->text().find(l->CircleAbilities[0].Description), std::string::npos);

    // Opened again: the freed slot shows "(Not Defined)".
    openCircle(1);
    EXPECT_EQ(itemIndex(*circle->TalentBox[2]), talentItem(b));
    EXPECT_EQ(itemIndex(*circle->TalentBox[3]), 0);
    // Next then Cancel: circle 1's change stays, circle 2's is dropped.
    choose(*circle->TalentBox[4], talentItem(a)); // a repeat, removed by the normalisation
    // Next stores the circle being left before it shows the following one, so the later Cancel can
    // drop only circle 2's edits.
    circle->NextBtn->click();
    EXPECT_EQ(circle->CircleNumber, 2);
    EXPECT_TRUE(circle->PrevBtn->isEnabled());
    choose(*circle->TalentBox[1], talentItem(a));
    circle->CancelBtn->click();
    EXPECT_TRUE(form->isEnabled());
    // A, B and the repeated A were reduced to A and B.
    EXPECT_EQ(form->workingDiscipline().Circles[1].NumberOfTalents, 2);
    EXPECT_EQ(form->workingDiscipline().Circles[2].NumberOfTalents, 2); // as New left it
    EXPECT_EQ(form->workingDiscipline().Circles[2].Talents[1].Identifier, "NewTalent");

    // The close box answered No writes like OK and refreshes the count.
    openCircle(2);
    choose(*circle->TalentBox[1], talentItem(a));
    // Entry 0 clears the second slot, which leaves A as the only talent of circle 2.
    choose(*circle->TalentBox[2], 0);
    dialogs.answers = {MsgResult::No};
    circle->close();
    EXPECT_FALSE(circle->isVisible());
    EXPECT_TRUE(form->isEnabled());
    // Circle 2 now holds a real talent instead of placeholders, so it counts as defined.
    EXPECT_EQ(fromQString(form->CircleDefinedLbl->text()), "2");
    EXPECT_EQ(form->workingDiscipline().Circles[2].NumberOfTalents, 1);

    // Answered by default (Enter, Escape or its close box), the question keeps the edits too.
    openCircle(2);
    choose(*circle->TalentBox[2], talentItem(b));
    // byDefault makes the scripted dialog give the question's keeping answer, here No, so B is
    // stored beside A and the count becomes 2.
    dialogs.answers = {ScriptedDialogs::byDefault};
    circle->close();
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(form->workingDiscipline().Circles[2].NumberOfTalents, 2);
}

TEST_F(DisciplineEditor, CircleStepsStopAtTheEnds) {
    openCircle(14);
    circle->NextBtn->click();
    EXPECT_EQ(circle->CircleNumber, 15);
    EXPECT_FALSE(circle->NextBtn->isEnabled());
    // The handler is called directly because the disabled button would swallow a click; it has to
    // hold the limit itself.
    circle->NextBtnClick(); // nothing beyond 15
    EXPECT_EQ(circle->CircleNumber, 15);
    // The discipline editor is disabled until this window closes, and its circle buttons could not
    // open another circle before that.
    circle->CancelBtn->click();
    openCircle(2);
    circle->PrevBtn->click();
    EXPECT_EQ(circle->CircleNumber, 1);
    EXPECT_FALSE(circle->PrevBtn->isEnabled());
    // The disabled discipline editor ignores its close box while the circle editor is open.
    form->close();
    EXPECT_TRUE(form->isVisible());
    // Escape closes the circle editor, and that enables the discipline editor again.
    key(*circle, Qt::Key_Escape);
    EXPECT_FALSE(circle->isVisible());
    EXPECT_TRUE(form->isEnabled());
}
