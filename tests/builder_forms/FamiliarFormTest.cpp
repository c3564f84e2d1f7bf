// The familiar window opened from the magic page's Edit button, on the sample rule set and the
// sample character.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "FamiliarForm.h"
#include "FamiliarLimits.h"
#include "Functions.h"
#include "ListBox.h"
#include "MainForm.h"
#include "Options.h"
#include "../ui/KeyDrive.h"
#include "../ui/QtTestApp.h"
#include "../ui/Typing.h"
#include "SampleCharacter.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "TempDir.h"
#include "Text.h"
#include "UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using FamiliarLimits::Bonus;

namespace {
// Drives the familiar window through its own controls and checks what it shows, what its working
// copy holds and what reaches the main window's character. After open(), form().Familiar is the
// copy being edited and stored() is the character's own data; the two may differ until the window
// closes. OK, Return and the close box write the copy back, while Cancel and Escape drop it. A
// value the window is to start with must therefore be put in stored() before open(), and a test
// that opens the window repeatedly must close it in between.
class FamiliarFormTest : public MainWindowTest {
  protected:
    // The page is chosen after the sample character is in place, and modified is cleared last, so
    // that a later check of the flag sees what the test did and not this preparation.
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        main().replaceCharacter(samplecharacter::build(*main().lookup));
        setActivePage(*main().PageControl, *main().MagicTab);
        main().modified = false;
    }
    TFamiliarForm& form() { return *windows->familiar; }
    // Looked up through currentCharacter at each call, so it follows a character that has been
    // replaced.
    Familiar& stored() { return main().currentCharacter->FamiliarData; }
    // Selects the first familiar, runs the list's click handler by hand and presses Edit. A failed
    // ASSERT here returns from this helper alone; the calling test carries on.
    void open() {
        main().FamiliarList->setItemIndex(0);
        main().FamiliarListClick();
        main().FamiliarEditBtn->click();
        ASSERT_TRUE(form().isVisible());
        ASSERT_FALSE(main().isEnabled());
    }
    // Goes through the edit instead of setting the field, so the window itself works out the
    // circle, the limits and the durability from the points.
    void setLP(int points) { setText(*form().LPEdit, std::to_string(points)); }
    UpDown& bonus(Bonus b) { return *form().BonusUD[static_cast<std::size_t>(b)]; }

};
} // namespace

TEST_F(FamiliarFormTest, ShowsTheCopyWithItsCaptionSizeAndCaptions) {
    open();
    EXPECT_EQ(fromQString(form().windowTitle()), "The Amber Cairn - Familiar");
    EXPECT_EQ(form().size(), QSize(800, 551));
    EXPECT_EQ(text(*form().NameEdit), "Hoot");
    EXPECT_EQ(text(*form().LPEdit), std::to_string(stored().InvestedLegendPoints));
    EXPECT_EQ(fromQString(form().CircleLbl->text()), std::to_string(stored().RankFromLegendPoints()));
    EXPECT_EQ(form().TalentRankUD[1]->position(), 2); // Thought Link
    EXPECT_EQ(form().MagnitudeBox->currentText(), "Minor");
    // The talent thread is slot 0.
    EXPECT_EQ(text(*form().CharTalentBox), stored().Pattern.ThreadTalentNames[0]);
    EXPECT_EQ(form().CharTalentUD->position(), 1);
    EXPECT_EQ(fromQString(form().NotesMemo->toPlainText()), "Sleeps in the hood of the cloak");
    EXPECT_EQ(text(*form().CreatureBox), "Cairn Owl");
    EXPECT_FALSE(form().DescriptionMemo->toPlainText().isEmpty());
    // Captions are compared letter for letter, so a change of spelling in the window has to be
    // made here too.
    const std::pair<const char*, const char*> captions[] = {
        {"AnimalPossessionRankEditCaption", "Animal Posession"},
        {"CharWoundThrEditCaption", "Wound Threashold"},
        {"CircleLblCaption", "Circle :"},
        {"NameEditCaption", "Name of the Familiar"},
    };
    for (const auto& [name, caption] : captions) {
        auto* l = form().findChild<QLabel*>(QString::fromLatin1(name));
        // Stops the test before a missing label is dereferenced below.
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(fromQString(l->text()), caption);
    }
    EXPECT_EQ(fromQString(form().AutoGainBox->text()), "Automatically gain 10% of LP Awarded");
    EXPECT_TRUE(form().BindingsBox->isChecked());
}

TEST_F(FamiliarFormTest, LegendPointsGiveTheCircleAndANonNumberPutsTheValueBack) {
    open();
    // The rows run in order on one open window and build on each other: 100 gives circle 1, the
    // empty text leaves that circle standing, and "12a" brings back the 100 of two rows earlier.
    const struct {
        const char* typed;
        const char* shown;
        const char* circle;
    } cases[] = {{"99", "99", "0"}, {"100", "100", "1"}, {"", "", "1"}, {"12a", "100", "1"}, {"300", "300", "2"}};
    for (const auto& k : cases) {
        setText(*form().LPEdit, k.typed);
        EXPECT_EQ(text(*form().LPEdit), k.shown) << k.typed;
        EXPECT_EQ(fromQString(form().CircleLbl->text()), k.circle) << k.typed;
    }
    // The last valid entry is in the working copy; nothing has been confirmed yet.
    EXPECT_EQ(form().Familiar.InvestedLegendPoints, 300);
}

TEST_F(FamiliarFormTest, TheLegendPointEditEmptiedTakesNewDigitsAndLeftEmptyShowsTheStoredPoints) {
    const struct {
        const char* way; // how the emptied edit is left
        Qt::Key key;
        bool stillOpen;
    } ways[] = {{"Tab", Qt::Key_Tab, true}, {"Return", Qt::Key_Return, false}};
    for (const auto& w : ways) {
        // The first pass ends with 400 stored, so each pass sets its own start.
        stored().InvestedLegendPoints = 300;
        open();
        QApplication::setActiveWindow(&form());
        QLineEdit& edit = *form().LPEdit;
        // A line edit selects its whole text when focus comes by Tab, but not by mouse; this way
        // the Backspaces below remove one digit at a time.
        edit.setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(text(edit), "300") << w.way;
        QTest::keyClick(&edit, Qt::Key_End);
        // Three presses for the three digits of "300".
        for (int k = 0; k < 3; ++k) QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(text(edit), "") << w.way; // stays empty while the user types
        typeText(edit, QStringLiteral("400"));
        EXPECT_EQ(text(edit), "400") << w.way;
        EXPECT_EQ(form().Familiar.InvestedLegendPoints, 400) << w.way;
        EXPECT_EQ(fromQString(form().CircleLbl->text()), std::to_string(form().Familiar.RankFromLegendPoints()));
        // Emptied and left: the stored points come back.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_EQ(text(edit), "") << w.way;
        keydrive::press(form(), w.key);
        EXPECT_EQ(text(edit), "400") << w.way;
        EXPECT_EQ(form().Familiar.InvestedLegendPoints, 400) << w.way;
        EXPECT_EQ(form().isVisible(), w.stillOpen) << w.way; // Return is the window's OK
        // Return has already closed the window; after Tab it is still open and needs OK, both to
        // store the 400 and to let the next pass open it again.
        if (w.stillOpen) form().OKBtn->click();
        EXPECT_EQ(stored().InvestedLegendPoints, 400) << w.way;
    }
}

TEST_F(FamiliarFormTest, BonusLimitsFollowTheCircleBindingsAndDurability) {
    open();
    setLP(300); // circle 2
    bonus(FamiliarLimits::Strength).setPosition(1);
    EXPECT_EQ(bonus(FamiliarLimits::Dexterity).maximum(), 1);
    EXPECT_EQ(bonus(FamiliarLimits::Toughness).maximum(), 1);
    EXPECT_EQ(bonus(FamiliarLimits::Durability).position(), 2);
    EXPECT_EQ(form().Familiar.Durability, 2);
    // The box starts ticked. Unticked, the limit is 15 for each bonus whatever the circle; the
    // second click below brings the circle's limits back for the rest of the test.
    form().BindingsBox->click();
    for (int b = 0; b < FamiliarLimits::BonusCount; ++b)
        EXPECT_EQ(form().BonusUD[static_cast<std::size_t>(b)]->maximum(), 15) << b;
    form().BindingsBox->click();

    const struct {
        int points;
        bool bought;
        int durability;
    } durability[] = {{LegendPointCost(1, 3), true, 4}, {LegendPointCost(1, 3), false, 3},
                      {LegendPointCost(1, 15), true, 15}};
    // The first two rows have the same points, so the drop from 4 to 3 comes from the box alone:
    // ticked, it adds one. The last row shows the ceiling, 15 and not 16 with the box ticked.
    for (const auto& k : durability) {
        setChecked(*form().PlayerDurabilityBox, k.bought);
        setLP(k.points);
        EXPECT_EQ(bonus(FamiliarLimits::Durability).position(), k.durability) << k.points;
        EXPECT_EQ(form().Familiar.Durability, k.durability) << k.points;
    }

    // A bonus above a lowered limit stays, stored and shown; limits never fall below 0.
    setLP(LegendPointCost(1, 3));
    // Has to be set while the points still allow a 2; the next line then takes the limit away
    // beneath it.
    bonus(FamiliarLimits::Dexterity).setPosition(2);
    setLP(0);
    EXPECT_EQ(text(*form().BonusEdit[FamiliarLimits::Dexterity]), "2");
    EXPECT_EQ(form().Familiar.DexterityBonus, 2);
    // Strength still holds 1 and Dexterity 2 at no legend points, yet the limit stops at 0 instead
    // of going negative.
    EXPECT_EQ(bonus(FamiliarLimits::Charisma).maximum(), 0);
    // Typing past the range: the edit shows what is stored.
    setText(*form().BonusEdit[FamiliarLimits::Perception], "9");
    EXPECT_EQ(text(*form().BonusEdit[FamiliarLimits::Perception]), "0");
    EXPECT_EQ(form().Familiar.PerceptionBonus, 0);
}

TEST_F(FamiliarFormTest, ExcludedCreaturesAreNeverOfferedButTheirDescriptionShows) {
    const Lookup& l = *main().lookup;
    // Set before open(), since the window works on a copy.
    stored().CreatureData = samplecharacter::detail::creature(l, "Ember Drake"); // size "Huge"
    open();
    for (int i = 0; i < form().CreatureBox->count(); ++i) {
        const std::string species = itemText(*form().CreatureBox, i);
        EXPECT_NE(species, "Ember Drake");
        EXPECT_TRUE(FamiliarLimits::creatureOffered(samplecharacter::detail::creature(l, species))) << species;
    }
    // The loop shows that nothing excluded is listed; the equal count shows that nothing offered
    // is missing.
    EXPECT_EQ(form().CreatureBox->count(), static_cast<int>(FamiliarLimits::offeredCreatures(l).size()));
    // The familiar's own creature is not in the list, so no entry is selected, though its
    // description is still shown.
    EXPECT_EQ(itemIndex(*form().CreatureBox), -1);
    EXPECT_FALSE(form().DescriptionMemo->toPlainText().isEmpty());

    form().CreatureBox->setCurrentIndex(0);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the test emits it
    // itself.
    emit form().CreatureBox->activated(0);
    EXPECT_EQ(form().Familiar.CreatureData.Species, itemText(*form().CreatureBox, 0));
}

TEST_F(FamiliarFormTest, OkAndTheCloseBoxKeepTheEditsCancelAndEscapeDropThem) {
    const struct {
        const char* way;
        bool kept;
    } ways[] = {{"OK", true}, {"close", true}, {"Cancel", false}, {"Escape", false}};
    for (const auto& w : ways) {
        // The ways that keep the edits leave "Screech" and rank 3 behind, so name and rank are put
        // back for each pass and the main window is refreshed before the flag is cleared.
        stored().Name = "Hoot";
        stored().Pattern.ThreadRanks[0] = 1;
        main().showFamiliarDetails();
        main().modified = false;
        // Starts as true so that the single click on AutoGainBox turns it off; the option is
        // changed at once and is not undone by Cancel or Escape.
        OptionsForm->AutoAssignFamiliarLP = true;
        open();
        setText(*form().NameEdit, "Screech");
        form().CharTalentUD->setPosition(3);
        form().AutoGainBox->click();
        const std::string way = w.way;
        if (way == "OK") form().OKBtn->click();
        else if (way == "close") form().close();
        else if (way == "Cancel") form().CancelBtn->click();
        else {
            // Sent straight to the window, so the result does not depend on which control has the
            // focus.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&form(), &escape);
        }
        EXPECT_FALSE(form().isVisible()) << way;
        EXPECT_TRUE(main().isEnabled()) << way;
        EXPECT_FALSE(OptionsForm->AutoAssignFamiliarLP) << way; // the option stays changed
        EXPECT_EQ(stored().Name, w.kept ? "Screech" : "Hoot") << way;
        EXPECT_EQ(stored().Pattern.ThreadRanks[0], w.kept ? 3 : 1) << way;
        // Dropped edits must also leave the character unmodified, or the user would be asked to
        // save a change that was never made.
        EXPECT_EQ(main().modified, w.kept) << way;
        EXPECT_EQ(main().FamiliarList->itemText(0), w.kept ? "Screech" : "Hoot") << way;
        if (w.kept) {
            EXPECT_EQ(fromQString(main().FamiliarDescriptionMemo->toPlainText()), stored().DescriptionText()) << way;
        }
    }
}
