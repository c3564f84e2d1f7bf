// The race editor driven through its controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "EditorFormsFixture.h"
#include "EditorModel.h"
#include "Text.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "UpDown.h"

namespace {

// Drives the race editor through its own widgets over the sample tables and compares three places:
// what the controls show, the form's working copy, and the race table in Lookup. An edit goes from
// its control into workingCopy() at once, but reaches l->Races only at a commit, which selecting
// another row, New and OK all bring about. Cancel and the close box instead ask first, and Yes
// re-reads the tables from disk. Races are numbered from 1 while list rows start at 0, so row p
// shows slot p + 1 and RaceCount is one more than the number of races listed.
class RaceEditor : public EditorForms {
  protected:
    TRaceForm* form = nullptr;
    Lookup* l = nullptr;

    // The splash timer's handler is called directly, so no test waits for real time. The click
    // comes last because it loads race 1, the state the tests start from. A RaceCount of 4 means
    // slots 1 to 3 are filled, which the tests using row 2 or Races[3] need; if the assertion
    // fails, GoogleTest does not run the test body.
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = RaceForm;
        l = &EditEntranceForm->lookup();
        ASSERT_GE(l->RaceCount, 4); // the sample has several races
        EditEntranceForm->RacesBtn->click();
    }
    // Takes a table index, not a list row. The reference is into the live table, so after a delete
    // or a re-read the same index can give another race; tests that need the earlier name copy it
    // first.
    const Race& slot(int i) const { return l->Races[static_cast<std::size_t>(i)]; }
};

} // namespace

TEST_F(RaceEditor, EveryShowStartsAtTheFirstRace) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Races");
    // Slot 0 has no entry in the list: a RaceCount of 4 gives three rows, for slots 1 to 3.
    ASSERT_EQ(form->RaceList->count(), l->RaceCount - 1);
    for (int p = 0; p < form->RaceList->count(); ++p)
        EXPECT_EQ(form->RaceList->item(p)->text(), toQString(slot(p + 1).Name));
    EXPECT_EQ(form->RaceList->currentRow(), 0);
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(1).Name);
    EXPECT_EQ(fromQString(form->Max[0].edit->text()), std::to_string(slot(1).DexterityMaximum));
    EXPECT_EQ(fromQString(form->KarmaDiceLbl->text()), l->diceText(slot(1).KarmaStep));
    // The box tells cannotFly from every other modifier, so a race with flying modifier 0 still
    // counts as a flyer.
    EXPECT_EQ(form->FlyBox->isChecked(), slot(1).FlyingModifier != cannotFly);
    picture(*form, "races");

    // Leaving on another race and showing again starts at race 1 once more.
    form->RaceList->setCurrentRow(2);
    // Row 2 is slot 3, by the offset of one between list and table.
    EXPECT_EQ(form->currentIndex(), 3);
    form->OkBtn->click();
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EditEntranceForm->RacesBtn->click();
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(form->RaceList->currentRow(), 0);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(1).Name);
}

TEST_F(RaceEditor, NameRuleRunsOnEveryKeystroke) {
    const std::string other = slot(2).Name;
    const std::string original = slot(1).Name;
    // With a single letter the first keystroke would already clash, so no shorter prefix would
    // have been stored for the check on other.substr below.
    ASSERT_GE(other.size(), 2u);
    // Emptying the edit puts the race's name back.
    form->NameEdit->clear();
    EXPECT_EQ(fromQString(form->NameEdit->text()), original);
    EXPECT_EQ(form->workingCopy().Name, original);

    // Typing another race's name letter by letter: refused at the keystroke that completes it.
    form->NameEdit->selectAll();
    // The text is selected first, so the first key replaces the old name instead of adding to it.
    typeKeys(*form->NameEdit, other);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Race Names must be unique."});
    EXPECT_EQ(fromQString(form->NameEdit->text()), other);
    // The refusal leaves the typed text in the edit but not in the working copy, which stays one
    // letter behind: for a name "Abcd" the edit shows "Abcd" and the copy holds "Abc".
    EXPECT_EQ(form->workingCopy().Name, other.substr(0, other.size() - 1));
    // Typing on to a unique text stores it, with its identifier and list entry.
    form->NameEdit->end(false);
    typeKeys(*form->NameEdit, " Kin");
    // Messages accumulate over the test, so 1 is still the earlier refusal and nothing new was
    // reported.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(form->workingCopy().Name, other + " Kin");
    std::string identifier;
    RemoveSpaces(identifier, other + " Kin");
    EXPECT_EQ(form->workingCopy().Identifier, identifier);
    EXPECT_EQ(fromQString(form->RaceList->item(0)->text()), other + " Kin");
    EXPECT_EQ(slot(1).Name, original); // the table waits for the commit
    // Selecting row 1 commits slot 1 and then loads slot 2, whose name is the one typed above.
    form->RaceList->setCurrentRow(1);
    EXPECT_EQ(slot(1).Name, other + " Kin");
    EXPECT_EQ(form->currentIndex(), 2);

    // Its own name is no clash.
    form->NameEdit->setText(QString::fromStdString(other));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// The expected numbers all keep maximum + modifier at 25 or less and minimum + modifier at 1 or
// more. The limit set last stands and the other one gives way, which is why the order of the steps
// matters.
TEST_F(RaceEditor, AttributeLimitsMoveEachOtherThroughTheSpinners) {
    struct Step {
        int attribute; // 0 Dex .. 5 Cha
        char column;   // 'm' modifier, 'n' minimum, 'x' maximum
        int position;
    };
    // Steps run in order and the four numbers describe the one attribute afterwards. Fourth case:
    // 17 + 8 = 25 still fits, then maximum 18 would make 26, so the modifier drops to 7. Third
    // case: minimum 3 with modifier -3 would make 0, so the modifier rises to -2.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int attribute, modifier, minimum, maximum;
    } cases[] = {
        {"modifier +10 pulls the maximum to 15", {{0, 'm', 10}}, 0, 10, 3, 15},
        {"modifier -5 pushes the minimum to 6", {{0, 'm', -5}}, 0, -5, 6, 18},
        {"minimum 3 under modifier -3 lifts it to -2", {{1, 'm', -3}, {1, 'n', 3}}, 1, -2, 3, 18},
        {"maximum 18 over modifier 8 lowers it to 7", {{5, 'x', 17}, {5, 'm', 8}, {5, 'x', 18}}, 5, 7, 3, 18},
        {"requests beyond a spinner's range are clamped", {{3, 'm', 30}}, 3, 10, 3, 15},
    };
    for (const Case& c : cases) {
        // Each case gets its own new race, so limits moved by the case before cannot leak into the
        // next one.
        form->NewRaceBtn->click(); // a race with the default limits
        for (const Step& s : c.steps) {
            // Any column letter other than 'm' or 'n' selects the maximum.
            SpinEdit& spin = s.column == 'm' ? form->Mod[s.attribute]
                             : s.column == 'n' ? form->Min[s.attribute]
                                               : form->Max[s.attribute];
            spin.spinner->setPosition(s.position);
        }
        const int a = c.attribute;
        EXPECT_EQ(form->Mod[a].spinner->position(), c.modifier) << c.what;
        EXPECT_EQ(form->Min[a].spinner->position(), c.minimum) << c.what;
        EXPECT_EQ(fromQString(form->Max[a].edit->text()), std::to_string(c.maximum)) << c.what;
        const Race& r = form->workingCopy();
        // The race keeps its limits in separately named fields; these arrays give them the index
        // order used by Step, 0 for Dexterity to 5 for Charisma, and must stay in that order.
        const int mods[] = {r.DexterityModifier, r.StrengthModifier, r.ToughnessModifier,
                            r.PerceptionModifier, r.WillpowerModifier, r.CharismaModifier};
        const int mins[] = {r.DexterityMinimum, r.StrengthMinimum, r.ToughnessMinimum,
                            r.PerceptionMinimum, r.WillpowerMinimum, r.CharismaMinimum};
        const int maxs[] = {r.DexterityMaximum, r.StrengthMaximum, r.ToughnessMaximum,
                            r.PerceptionMaximum, r.WillpowerMaximum, r.CharismaMaximum};
        EXPECT_EQ(mods[a], c.modifier) << c.what;
        EXPECT_EQ(mins[a], c.minimum) << c.what;
        EXPECT_EQ(maxs[a], c.maximum) << c.what;
    }
    // The user's spinner click takes the same path.
    form->NewRaceBtn->click();
    // Ten clicks up from 0. By the same sums the maximum stays at 18 up to modifier 7, then falls
    // to 17, 16 and 15 with the last three clicks.
    for (int i = 0; i < 10; ++i)
        form->Mod[2].spinner->click(true);
    EXPECT_EQ(form->workingCopy().ToughnessModifier, 10);
    EXPECT_EQ(form->workingCopy().ToughnessMaximum, 15);
    form->OkBtn->click();
    // A new race takes the last slot, so after OK it is found at RaceCount - 1.
    EXPECT_EQ(slot(l->RaceCount - 1).ToughnessMaximum, 15);
}

TEST_F(RaceEditor, FlyingAndKarmaDice) {
    form->NewRaceBtn->click();
    form->FlyBox->click();
    EXPECT_EQ(form->workingCopy().FlyingModifier, 0);
    EXPECT_TRUE(form->Fly.spinner->isEnabled());
    form->Fly.spinner->setPosition(3);
    EXPECT_EQ(form->workingCopy().FlyingModifier, 3);
    form->FlyBox->click();
    // Unticking replaces the 3 with the cannotFly marker while the edit shows 0, so the number on
    // screen alone does not tell a grounded race from a flyer with modifier 0.
    EXPECT_EQ(form->workingCopy().FlyingModifier, cannotFly);
    EXPECT_EQ(form->Fly.edit->text(), "0");
    EXPECT_FALSE(form->Fly.spinner->isEnabled());
    EXPECT_FALSE(form->Fly.edit->isEnabled());
    form->FlyBox->click();
    // The earlier 3 is not remembered: ticking the box again starts from 0.
    EXPECT_EQ(form->workingCopy().FlyingModifier, 0);

    form->KarmaStep.spinner->setPosition(12);
    EXPECT_EQ(form->workingCopy().KarmaStep, 12);
    EXPECT_EQ(fromQString(form->KarmaDiceLbl->text()), l->diceText(12));

    // Texts and the official box go into the working copy.
    form->AbilitiesEdit->setText("Keen sight");
    form->ReferenceEdit->setText("Ledger 7");
    form->OfficialBox->setCurrentIndex(1);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test sends the signal itself.
    emit form->OfficialBox->activated(1);
    EXPECT_EQ(form->workingCopy().RacialAbilities, "Keen sight");
    EXPECT_EQ(form->workingCopy().Reference, "Ledger 7");
    EXPECT_EQ(form->workingCopy().Official, "1ed");
}

TEST_F(RaceEditor, NewCommitsFirstAndRefusesAtAFullTable) {
    const int count = l->RaceCount;
    form->AbilitiesEdit->setText("Edited without a click");
    form->NewRaceBtn->click();
    EXPECT_EQ(slot(1).RacialAbilities, "Edited without a click");
    EXPECT_EQ(l->RaceCount, count + 1);
    // The new race goes into the slot numbered by the old RaceCount. With a count of 4, slots 1 to
    // 3 were in use, the new race is slot 4, and its list row is 3.
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->RaceList->count(), count);
    EXPECT_EQ(form->RaceList->currentRow(), count - 1);
    EXPECT_EQ(form->NameEdit->text(), "(New Race)");
    EXPECT_EQ(form->workingCopy().Identifier, "New");
    EXPECT_EQ(form->MaxKarma.spinner->position(), 40);
    EXPECT_FALSE(form->FlyBox->isChecked());

    // Relies on each click adding one race; a New that refused too early would keep this loop from
    // ending.
    while (l->RaceCount < Lookup::RaceCapacity)
        form->NewRaceBtn->click();
    EXPECT_TRUE(dialogs.messages().empty());
    form->NewRaceBtn->click();
    EXPECT_EQ(l->RaceCount, Lookup::RaceCapacity);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Slot 0 is part of the capacity but not of the races, so the message and the list both stop
    // at RaceCapacity - 1.
    EXPECT_EQ(dialogs.messages().back(), tableFullMessage("race", Lookup::RaceCapacity - 1, "races"));
    EXPECT_EQ(form->RaceList->count(), Lookup::RaceCapacity - 1);
}

TEST_F(RaceEditor, DeleteAsksAndNoKeepsEverything) {
    const int count = l->RaceCount;
    // With a count of 4 this is row 2, which is slot 3.
    form->RaceList->setCurrentRow(count - 2); // the race in the last slot
    const std::string last = slot(count - 1).Name;
    form->AbilitiesEdit->setText("Unsaved");
    dialogs.answers = {MsgResult::No};
    form->DeleteBtn->click();
    EXPECT_EQ(dialogs.asked.back().text, "Delete Race '" + last + "'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->RaceCount, count);
    EXPECT_EQ(form->RaceList->count(), count - 1);
    EXPECT_EQ(form->currentIndex(), count - 1);
    // The question comes before anything is touched, so No leaves even uncommitted text in place.
    EXPECT_EQ(form->workingCopy().RacialAbilities, "Unsaved");

    dialogs.answers = {MsgResult::Yes};
    form->DeleteBtn->click();
    EXPECT_EQ(l->RaceCount, count - 1);
    EXPECT_EQ(form->RaceList->count(), count - 2);
    // After a deletion the form goes back to race 1, wherever the deleted race stood.
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(form->RaceList->currentRow(), 0);
    EXPECT_EQ(fromQString(form->NameEdit->text()), slot(1).Name);

    // Deleting the first race moves the others down.
    const std::string second = slot(2).Name;
    dialogs.answers = {MsgResult::Yes};
    form->DeleteBtn->click();
    EXPECT_EQ(slot(1).Name, second);
    EXPECT_EQ(fromQString(form->RaceList->item(0)->text()), second);
}

TEST_F(RaceEditor, CancelAndCloseBoxDiscardOrKeep) {
    const std::string original = slot(1).Name;
    form->NameEdit->setText("Kept by OK");
    form->OkBtn->click();
    EXPECT_EQ(slot(1).Name, "Kept by OK");

    // Cancel answered No stays open and changes nothing.
    EditEntranceForm->RacesBtn->click();
    form->AbilitiesEdit->setText("Pending");
    dialogs.answers = {MsgResult::No};
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->workingCopy().RacialAbilities, "Pending");

    // Yes re-reads the table: the earlier OK is lost too.
    dialogs.answers = {MsgResult::Yes};
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    // OK had changed only the table in memory, so the name in the file is still the original and
    // the re-read brings it back.
    EXPECT_EQ(slot(1).Name, original);

    // The close box: No commits, Yes re-reads; it closes either way.
    for (auto [answer, expected] : {std::pair{MsgResult::No, std::string("Closed")},
                                    std::pair{MsgResult::Yes, original}}) {
        EditEntranceForm->RacesBtn->click();
        form->NameEdit->setText("Closed");
        dialogs.answers = {answer};
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(EditEntranceForm->isEnabled());
        EXPECT_EQ(slot(1).Name, expected);
    }
}

TEST_F(RaceEditor, AClickLoadsTheFirstRaceOfTheEntrysName) {
    form->OkBtn->click();
    // Changed while the form is closed, so the next show fills its list with two entries of the
    // same name.
    l->Races[3].Name = slot(2).Name; // as a hand-edited file may have it
    EditEntranceForm->RacesBtn->click();
    form->RaceList->setCurrentRow(2);
    // Row 2 stands for slot 3, but the race is looked up by the entry's text and the search stops
    // at slot 2. The list keeps the clicked row.
    EXPECT_EQ(form->currentIndex(), 2);
    EXPECT_EQ(form->RaceList->currentRow(), 2);
}

// Every sample race opened, each limit moved one step by its arrow keys and back, then saved: the
// table file is the sample's byte for byte, since every limit lies inside its spinner's range.
TEST_F(RaceEditor, SampleRacesSurviveTheirLimitArrowsAndOk) {
    const std::string sample = readFileBytes(data() / "Races.mo2data");
    auto press = [](QWidget& edit, Qt::Key k) {
        edit.setFocus();
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(&edit, &down);
        QApplication::sendEvent(&edit, &up);
    };
    for (int p = 0; p < form->RaceList->count(); ++p) {
        QListWidget& list = *form->RaceList;
        const QPointF at = QPointF(list.visualItemRect(list.item(p)).center());
        QMouseEvent pressed(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
        QMouseEvent released(QEvent::MouseButtonRelease, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &pressed);
        QApplication::sendEvent(list.viewport(), &released);
        // Loading goes by name, so this also requires the sample's race names to be distinct. A
        // mismatch stops the test before it edits the wrong race.
        ASSERT_EQ(form->currentIndex(), p + 1);
        for (int a = 0; a < 6; ++a) {
            // Each limit moves inward first and then back. The other order could change data: a
            // maximum of 15 beside modifier 10 raised to 16 would lower the modifier to 9, and
            // stepping down again would not restore it.
            press(*form->Max[a].edit, Qt::Key_Down);
            press(*form->Max[a].edit, Qt::Key_Up);
            press(*form->Min[a].edit, Qt::Key_Up);
            press(*form->Min[a].edit, Qt::Key_Down);
        }
    }
    mouseClick(*form->OkBtn);
    // The race form's OK only commits to memory; the entrance form's OK follows so that the file
    // itself can be compared.
    mouseClick(*EditEntranceForm->OkBtn);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(readFileBytes(data() / "Races.mo2data") == sample);
}
