// The talent editor driven through its list and controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "EditorFormsFixture.h"
#include "../ui/Typing.h"
#include "EditorModel.h"
#include "Editorsplash.h"
#include "Edittalents.h"
#include "UpDown.h"

namespace {

// Drives the talent window through its widgets and checks two places. The form's working copy
// takes an edit at once; the talent's slot in the lookup takes it when another row is chosen, New
// is clicked or the window closes with the edits kept. SetUp loads the tables with the splash's
// tick and shows the menu, but leaves the talent window closed, so that a test can prepare slots
// first and then call open().
class TalentEditor : public EditorForms {
  protected:
    TTalentForm* form = nullptr;
    Lookup* l = nullptr;

    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = TalentForm;
        l = &EditEntranceForm->lookup();
        // The tests address talents by number, up to slot 3, and some delete one, so a shorter
        // table stops them here.
        ASSERT_GE(l->TalentCount, 5);
    }
    void open() { EditEntranceForm->TalentsBtn->click(); }
    // Gives the live slot, not a copy: a write through it changes the table the form reads, and a
    // check after a commit sees the new value.
    Talent& slot(int i) const { return l->Talents[static_cast<std::size_t>(i)]; }
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is emitted
    // by hand after the index is set.
    static void choose(QComboBox& box, int index) {
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
};

} // namespace

TEST_F(TalentEditor, ShowSelectsTheFirstTalentAndFillsTheBoxes) {
    // The slot is prepared before open(), since showing the window is what fills the boxes from
    // it. The two rating modifiers differ, 7 and 6, so that swapped boxes would be noticed.
    slot(0).AttributeKey = -1;
    slot(0).BaseTalent = slot(3).Identifier;
    slot(0).DeathRatingModifier = 7;
    slot(0).UnconsciousnessRatingModifier = 6;
    slot(0).Action = "Sometimes"; // any other text shows as the last item
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Talents");
    ASSERT_EQ(form->TalentList->count(), l->TalentCount);
    EXPECT_EQ(form->TalentList->currentRow(), 0);
    EXPECT_EQ(form->currentIndex(), 0);
    ASSERT_EQ(form->BaseTalentBox->count(), l->TalentCount + 1);
    EXPECT_EQ(form->BaseTalentBox->itemText(0), "(None)");
    // Item 0 is (None), so a talent's item is its slot plus one: slot 3 is item 4. The attribute
    // box is shifted in the same way, with None at item 0 for key -1 and key 5 at item 6.
    EXPECT_EQ(fromQString(form->BaseTalentBox->itemText(4)), slot(3).Name);
    EXPECT_EQ(form->BaseTalentBox->currentIndex(), 4);
    EXPECT_EQ(form->AttributeBox->currentText(), "None");
    EXPECT_EQ(form->ActionBox->currentText(), "Sustained");
    EXPECT_EQ(form->Death.spinner->position(), 7);
    EXPECT_EQ(form->Unc.spinner->position(), 6);
    EXPECT_FALSE(form->SkillBox->isChecked());
    picture(*form, "talents");

    // The cases run in order on one working copy and build on each other: the unconsciousness case
    // expects the death modifier to be still the 7 set before open().
    struct Case {
        const char* what;
        std::function<void()> act;
        std::function<bool(const Talent&)> holds;
    } cases[] = {
        {"Charisma stores 5", [&] { choose(*form->AttributeBox, 6); }, [](const Talent& t) { return t.AttributeKey == 5; }},
        {"None stores -1", [&] { choose(*form->AttributeBox, 0); }, [](const Talent& t) { return t.AttributeKey == -1; }},
        {"Unconscious 7 only", [&] { form->Unc.spinner->setPosition(7); },
         [](const Talent& t) { return t.UnconsciousnessRatingModifier == 7 && t.DeathRatingModifier == 7; }},
        {"base talent item 2 is slot 1",
         [&] { choose(*form->BaseTalentBox, 2); },
         [&](const Talent& t) { return t.BaseTalent == slot(1).Identifier; }},
        {"base talent item 0", [&] { choose(*form->BaseTalentBox, 0); }, [](const Talent& t) { return t.BaseTalent == "(None)"; }},
        {"action", [&] { choose(*form->ActionBox, 1); }, [](const Talent& t) { return t.Action == "No"; }},
        {"karma", [&] { choose(*form->KarmaBox, 0); }, [](const Talent& t) { return t.RequiresKarma == "Yes"; }},
        {"official", [&] { choose(*form->OfficialBox, 1); }, [](const Talent& t) { return t.Official == "1ed"; }},
        {"modifier", [&] { form->Mod.spinner->setPosition(-10); }, [](const Talent& t) { return t.AttributeModifier == -10; }},
        {"spell defense", [&] { form->Spell.spinner->setPosition(25); }, [](const Talent& t) { return t.SpellDefenseModifier == 25; }},
        {"strain", [&] { form->StrainEdit->setText("2"); }, [](const Talent& t) { return t.Strain == "2"; }},
        {"reference", [&] { form->ReferenceEdit->setText("Ledger 4"); }, [](const Talent& t) { return t.Reference == "Ledger 4"; }},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_TRUE(c.holds(form->workingCopy())) << c.what;
    }
    // Copied now, because the row change below commits the working copy to slot 0 and then fills
    // it with talent 2.
    const Talent edited = form->workingCopy();
    form->TalentList->setCurrentRow(2); // the arrow keys and clicks move the current row
    EXPECT_EQ(form->currentIndex(), 2);
    EXPECT_EQ(slot(0).Reference, edited.Reference);
    EXPECT_EQ(slot(0).SpellDefenseModifier, 25);
    EXPECT_EQ(slot(0).Page, edited.Page);
}

TEST_F(TalentEditor, NameRuleOnEveryKeystrokeAndAnEmptyNameAccepted) {
    open();
    const std::string other = slot(3).Name;
    form->NameEdit->selectAll();
    typeKeys(*form->NameEdit, other);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Talent names must be unique."});
    // Only the last key completes the taken name, so there is one message and the working copy
    // stays a letter short. The edit itself keeps the full text: with Ab taken, A is stored, Ab is
    // refused, and a further x stores Abx.
    EXPECT_EQ(form->workingCopy().Name, other.substr(0, other.size() - 1));
    typeKeys(*form->NameEdit, "x");
    EXPECT_EQ(form->workingCopy().Name, other + "x");
    // The identifier follows the name at each change; it is the name without its spaces.
    std::string identifier;
    RemoveSpaces(identifier, other + "x");
    EXPECT_EQ(form->workingCopy().Identifier, identifier);
    form->NameEdit->clear();
    EXPECT_EQ(form->workingCopy().Name, "");
    EXPECT_EQ(form->workingCopy().Identifier, "");
    // The entry takes the name at the commit of a click.
    form->NameEdit->setText("Renamed Talent");
    EXPECT_NE(form->TalentList->item(0)->text(), "Renamed Talent");
    form->TalentList->setCurrentRow(1);
    EXPECT_EQ(form->TalentList->item(0)->text(), "Renamed Talent");
    EXPECT_EQ(slot(0).Name, "Renamed Talent");
}

TEST_F(TalentEditor, AddIdenticalGeneralSkillOnceAndOnlyWhereItCan) {
    open();
    const int generals = l->GeneralSkillCount;
    form->NameEdit->setText("Cinder Reading");
    choose(*form->AttributeBox, 4); // Perception
    form->SkillBox->setChecked(true);
    // The row change commits the talent and acts on the check box. Attribute item 4 becomes key 3
    // in the new skill, and the box is cleared so that the next row change adds nothing.
    form->TalentList->setCurrentRow(1);
    ASSERT_EQ(l->GeneralSkillCount, generals + 1);
    // Slots count from 0, so the added skill lies at the old count.
    const GeneralSkill& added = l->GeneralSkills[static_cast<std::size_t>(generals)];
    EXPECT_EQ(added.Name, "Cinder Reading");
    EXPECT_EQ(added.Identifier, "CinderReading");
    EXPECT_EQ(added.AttributeKey, 3);
    EXPECT_EQ(added.TypeKey, 2);
    EXPECT_FALSE(form->SkillBox->isChecked());
    form->TalentList->setCurrentRow(0); // no check, no skill
    EXPECT_EQ(l->GeneralSkillCount, generals + 1);

    // Checked again for the same talent: a general skill of that name exists.
    form->SkillBox->setChecked(true);
    form->TalentList->setCurrentRow(1);
    EXPECT_EQ(l->GeneralSkillCount, generals + 1);
    EXPECT_EQ(dialogs.messages().back(),
              "A general skill named 'Cinder Reading' exists already; no general skill was added.");
    // A talent without an attribute adds none.
    choose(*form->AttributeBox, 0);
    form->SkillBox->setChecked(true);
    form->OkBtn->click();
    EXPECT_EQ(l->GeneralSkillCount, generals + 1);
    EXPECT_NE(dialogs.messages().back().find("has no associated attribute"), std::string::npos);

    // A discard re-reads the talents only: the added general skill stays.
    open();
    dialogs.answers = {MsgResult::Yes};
    form->CancelBtn->click();
    EXPECT_EQ(l->GeneralSkillCount, generals + 1);
    // The new name was only in memory, as the window's OK does not write the table file, so
    // reading the talents again brings the old name back.
    EXPECT_NE(slot(0).Name, "Cinder Reading");
}

TEST_F(TalentEditor, NewDeleteAndTheirRefusals) {
    open();
    const int count = l->TalentCount;
    form->ReferenceEdit->setText("Before New");
    form->NewTalentBtn->click();
    // New commits the talent being edited before it moves on to the new one.
    EXPECT_EQ(slot(0).Reference, "Before New");
    EXPECT_EQ(l->TalentCount, count + 1);
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->TalentList->currentRow(), count);
    EXPECT_EQ(form->TalentList->item(count)->text(), "New Talent");
    // One more talent and the (None) item: count + 1 + 1.
    EXPECT_EQ(form->BaseTalentBox->count(), count + 2);
    EXPECT_EQ(form->NameEdit->text(), "New Talent");
    EXPECT_EQ(form->workingCopy().RuleSet, "1ed");

    // Delete answered No changes nothing; Yes moves the later talents down.
    form->StrainEdit->setText("Unsaved");
    dialogs.answers = {MsgResult::No};
    form->KillTalentBtn->click();
    EXPECT_EQ(dialogs.asked.back().text, "Delete the Talent 'New Talent'?");
    // The keeping answer is the one that leaves the data as it is.
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->TalentCount, count + 1);
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->workingCopy().Strain, "Unsaved");
    // Leaving the new talent commits it, so the deletion below concerns slot 1 alone. Slot 2 then
    // moves down to 1, which is why its name is copied first.
    form->TalentList->setCurrentRow(1);
    const std::string third = slot(2).Name;
    dialogs.answers = {MsgResult::Yes};
    form->KillTalentBtn->click();
    EXPECT_EQ(l->TalentCount, count);
    EXPECT_EQ(slot(1).Name, third);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(form->TalentList->currentRow(), 0);
    EXPECT_EQ(form->TalentList->count(), count);
    EXPECT_EQ(form->BaseTalentBox->count(), count + 1);

    // A full table refuses New with a message.
    while (l->TalentCount < Lookup::TalentCapacity)
        form->NewTalentBtn->click();
    // One click more than the table can hold: the count must stay at the capacity.
    form->NewTalentBtn->click();
    EXPECT_EQ(l->TalentCount, Lookup::TalentCapacity);
    EXPECT_EQ(dialogs.messages().back(), tableFullMessage("talent", 500, "talents"));
}

TEST_F(TalentEditor, CancelAndCloseBox) {
    const std::string original = slot(0).Name;
    open();
    form->NameEdit->setText("Kept by OK");
    key(*form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // Return works as OK: the name is in the slot, though not yet in the table file, so the
    // discard further down can still bring back the original.
    EXPECT_EQ(slot(0).Name, "Kept by OK");
    open();
    dialogs.answers = {MsgResult::No};
    // No at Cancel leaves the window open with the edit in it. At the close box, in the loop
    // below, No closes the window and keeps the edit.
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    dialogs.answers = {MsgResult::Yes};
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_EQ(slot(0).Name, original);
    for (auto [answer, expected] : {std::pair{MsgResult::No, std::string("Closed")},
                                    std::pair{MsgResult::Yes, original}}) {
        // The order of the answers matters: the first round leaves Closed in the slot, and the
        // second, answered Yes, must undo that as well by reading the talents again.
        open();
        form->NameEdit->setText("Closed");
        dialogs.answers = {answer};
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(EditEntranceForm->isEnabled());
        EXPECT_EQ(slot(0).Name, expected);
    }
}

TEST_F(TalentEditor, ANameShowsWhatTheTableKeeps) {
    open();
    form->NameEdit->setFocus();
    form->NameEdit->selectAll();
    // The bar and the middle dot are dropped, and the Greek letter turns into a question mark. The
    // edit shows this at once, so the user sees the name as it will be kept.
    typeText(*form->NameEdit, QStringLiteral("Ember|Sight") + QChar(0xB7) + QChar(0x03A9));
    EXPECT_EQ(fromQString(form->NameEdit->text()), "EmberSight?");
    EXPECT_EQ(form->workingCopy().Name, "EmberSight?");
}
