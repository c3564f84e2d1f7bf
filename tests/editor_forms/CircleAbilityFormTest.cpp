// The circle-ability editor driven through its controls.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "Editcircleabilities.h"
#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "UpDown.h"

namespace {

// Drives the circle-ability editor through its own widgets and checks what reaches the lookup
// tables. A change can live in three places: the form's working copy, the ability table, and the
// abilities held inside the discipline circles; the tests pin down when each one is updated. SetUp
// has to run the splash's timer handler before it opens the menu and clicks the ability button,
// because that handler loads the tables. Answers to questions go into dialogs.answers before the
// click that asks them.
class AbilityEditor : public EditorForms {
  protected:
    TCircleAbilityForm* form = nullptr;
    Lookup* l = nullptr;

    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = CircleAbilityForm;
        l = &EditEntranceForm->lookup();
        EditEntranceForm->AbilityBtn->click();
    }
    // A circle of the sample that holds the ability in slot index.
    const CircleAbility* circleHolding(const std::string& identifier) {
        // Matches by identifier and returns the first hit. Disciplines and their circles are
        // counted from 1, while the ability table starts at 0.
        for (int d = 1; d <= l->DisciplineCount; ++d)
            for (int c = 1; c <= l->Disciplines[d].NumberOfCircles; ++c)
                if (l->Disciplines[d].Circles[c].Ability.Identifier == identifier)
                    return &l->Disciplines[d].Circles[c].Ability;
        // Null means that no circle holds the identifier, which the tests use to show that a
        // rename left no circle behind.
        return nullptr;
    }
};

} // namespace

TEST_F(AbilityEditor, ShowsTheFirstAbilityAndDisablesTheMenu) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Circle Abilities");
    EXPECT_EQ(form->AbilityList->count(), l->CircleAbilityCount);
    EXPECT_EQ(form->AbilityList->currentRow(), 0);
    EXPECT_EQ(form->DescriptionEdit->text().toStdString(), l->CircleAbilities[0].Description);
    EXPECT_TRUE(form->findChild<QLabel*>() != nullptr);
    bool caption = false;
    for (QLabel* label : form->findChildren<QLabel*>())
        caption = caption || label->text() == "Click an Abiity to edit it.";
    EXPECT_TRUE(caption);
    picture(*form, "circle-abilities");
}

TEST_F(AbilityEditor, ModifierChangesRenameAndCarryIntoTheCircles) {
    const std::string old = l->CircleAbilities[0].Identifier;
    // If no circle used the first ability, the later checks on the circles would prove nothing.
    ASSERT_NE(circleHolding(old), nullptr);
    // With all modifiers at zero, the identifier starts with just the ones set below, whatever the
    // sample's ability had.
    form->PhDef.spinner->setPosition(0);
    form->SpDef.spinner->setPosition(0);
    form->SoDef.spinner->setPosition(0);
    form->Initiative.spinner->setPosition(0);
    form->RecoveryTests.spinner->setPosition(0);
    form->MaxKarma.spinner->setPosition(0);
    form->PhDef.spinner->setPosition(2);
    EXPECT_EQ(form->workingCopy().Identifier.substr(0, 5), "PDef2");
    // One step up from 0 gives 1. The identifier then starts "PDef2SoDef1", with nothing for the
    // zero SpDef between the two parts.
    form->SoDef.spinner->click(true);
    const std::string renamed = form->workingCopy().Identifier;
    EXPECT_EQ(renamed.substr(0, 11), "PDef2SoDef1");
    // The circles already carry the new name here, before OK is clicked.
    EXPECT_EQ(circleHolding(old), nullptr);
    ASSERT_NE(circleHolding(renamed), nullptr);
    EXPECT_EQ(l->CircleAbilities[0].Identifier, old); // the table waits for the commit
    form->OkBtn->click();
    EXPECT_EQ(l->CircleAbilities[0].Identifier, renamed);
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_FALSE(form->isVisible());

    // A discard after that OK re-reads the table and puts the circles back.
    EditEntranceForm->AbilityBtn->click();
    dialogs.answers = {MsgResult::Yes};
    form->CancelBtn->click();
    // The old name can come back because OK changed only the table in memory, not its file.
    EXPECT_EQ(l->CircleAbilities[0].Identifier, old);
    EXPECT_NE(circleHolding(old), nullptr);
    EXPECT_EQ(circleHolding(renamed), nullptr);
}

TEST_F(AbilityEditor, ClickNewDeleteAndTheirRefusals) {
    const int count = l->CircleAbilityCount;
    form->DescriptionEdit->setText("Edited first");
    form->AbilityList->setCurrentRow(1);
    EXPECT_EQ(form->currentIndex(), 1);
    // Leaving row 0 stored its edit in the table without OK, and the list entry follows.
    EXPECT_EQ(l->CircleAbilities[0].Description, "Edited first");
    EXPECT_EQ(form->AbilityList->item(0)->text(), "Edited first");

    form->NewAbilityBtn->click();
    EXPECT_EQ(l->CircleAbilityCount, count + 1);
    // A new ability goes to the end; indexes start at 0, so the old count is its index.
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->DescriptionEdit->text(), "(New Circle Ability)");

    // Delete answered No changes nothing; Yes removes the current ability.
    dialogs.answers = {MsgResult::No};
    form->KillAbilityBtn->click();
    EXPECT_EQ(l->CircleAbilityCount, count + 1);
    EXPECT_EQ(dialogs.asked.back().text, "Delete the Ability '(New Circle Ability)'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    dialogs.answers = {MsgResult::Yes};
    form->KillAbilityBtn->click();
    EXPECT_EQ(l->CircleAbilityCount, count);
    EXPECT_EQ(form->currentIndex(), 0);

    // New at a full table says so and adds nothing.
    const int saved = l->CircleAbilityCount;
    // Only the count is raised, no entries are filled in, so it must be put back before the table
    // is used again.
    l->CircleAbilityCount = Lookup::CircleAbilityCapacity;
    form->NewAbilityBtn->click();
    EXPECT_EQ(l->CircleAbilityCount, Lookup::CircleAbilityCapacity);
    EXPECT_NE(dialogs.messages().back().find("full (200 abilities)"), std::string::npos);
    l->CircleAbilityCount = saved;

    // Delete on an empty table does nothing.
    l->CircleAbilityCount = 0;
    // An unchanged number of questions shows that the empty table is not even asked about.
    const auto asked = dialogs.asked.size();
    form->KillAbilityBtn->click();
    EXPECT_EQ(l->CircleAbilityCount, 0);
    EXPECT_EQ(dialogs.asked.size(), asked);
    l->CircleAbilityCount = saved;
}

TEST_F(AbilityEditor, CancelAndCloseBoxAnsweredNoCommitAndClose) {
    for (bool closeBox : {false, true}) {
        // SetUp has already opened the editor, which disabled the menu, and a click on a disabled
        // button does nothing.
        EditEntranceForm->setEnabled(true);
        EditEntranceForm->AbilityBtn->click();
        // Each pass uses its own text, so the second cannot succeed on what the first one stored.
        const std::string text = closeBox ? "by the close box" : "by cancel";
        form->DescriptionEdit->setText(QString::fromStdString(text));
        // No refuses the discard: the edit is kept and the window still closes, on both ways out.
        dialogs.answers = {MsgResult::No};
        if (closeBox)
            form->close();
        else
            key(*form, Qt::Key_Escape);
        EXPECT_EQ(l->CircleAbilities[0].Description, text);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(EditEntranceForm->isEnabled());
    }
}
