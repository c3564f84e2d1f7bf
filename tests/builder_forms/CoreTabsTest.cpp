// The character, attributes, disciplines, talents and knacks pages and the versatility window,
// driven in the real main window on the sample rule set with scripted dialogs and dice.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "Functions.h"
#include "ListBox.h"
#include "MainForm.h"
#include "OptionsWindow.h"
#include "Picture.h"
#include "../ui/QtTestApp.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "SplashForm.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Text.h"
#include "UpDown.h"
#include "VersatilityForm.h"
#include "Windows.h"
#include "../ui/KeyDrive.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

namespace {
// Drives the real main window by setting controls, calling their handlers and reading back the
// character, the labels and the modified flag. The helpers share one window, one character and the
// sample tables, all reached through main(), so a test may alter a table row or a character field
// first and then run the handler that reads it. Dialog answers come from the scripted object and
// dice from script(), so no test waits for a person or for chance. Order matters throughout:
// options, limits and table values are set before the action that uses them, and many expectations
// build on the state left by the lines above.
class CoreTabsTest : public MainWindowTest {
  protected:
    // The base sets up first, then start() is called, and only then is main() used. Clearing
    // modified last means that a later true flag comes from the test's own action and not from the
    // start.
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        main().modified = false;
    }
    // script() replaces a random source that is not a member of the fixture, so it has to be put
    // back or its draws would carry over into the next test.
    void TearDown() override { resetRandomSource(); }
    // The pointer is read again at each call, so the tests get the character the window holds at
    // that moment, also after New1Click. A reference kept across such a call would not have that
    // property.
    Character& ch() { return *main().currentCharacter; }
    Lookup& tables() { return *main().lookup; }
    // By name, not through a member: every page is made first.
    template <class T> T* find(const char* name) {
        main().buildEveryPage();
        return main().findChild<T*>(QString::fromLatin1(name));
    }
    // The name must match the object name of a QLabel exactly: findChild gives null when nothing
    // matches, and the result is dereferenced at once. The same holds for edit() with a QLineEdit.
    std::string label(const char* name) { return fromQString(find<QLabel>(name)->text()); }
    std::string edit(const char* name) { return fromQString(find<QLineEdit>(name)->text()); }
    // Draws from a fixed list (then the last one again).
    void script(std::deque<int> draws) {
        // The lambda shares ownership of the queue, which therefore outlives this function and
        // stays common to copies of the source. The last entry is never removed, so script({5})
        // gives 5 for good. The list must not be empty, since front() is called without a check.
        auto queue = std::make_shared<std::deque<int>>(std::move(draws));
        setRandomSource([queue] {
            const int v = queue->front();
            if (queue->size() > 1) queue->pop_front();
            return v;
        });
    }
    // Gives the combo box position, or -1 when the race is not listed. The race table is one ahead
    // of it: item 0 is Races[1]. Check the result before using it as an index, because
    // chooseRace(-1) is a valid call that means no selection.
    int raceItem(const std::string& name) {
        for (int i = 0; i < main().RaceCBox->count(); ++i)
            if (itemText(*main().RaceCBox, i) == name) return i;
        return -1;
    }
    // Sets the item and then runs the handler by hand, so the race is applied whether or not
    // setting the item raises a change by itself.
    void chooseRace(int item) {
        setItemIndex(*main().RaceCBox, item);
        main().RaceChange();
    }
    // The discipline list entry of a table discipline.
    void learn(int tableIndex) {
        // List rows start at 0 and the disciplines used here at table slot 1, so learn(1) selects
        // row 0 and takes Disciplines[1]. The double click is what learns; selecting the row alone
        // does not.
        main().DisciplineListBox->setItemIndex(tableIndex - 1);
        main().DisciplineListBoxDblClick();
    }
    // Types the circle and runs the handler. A circle of 0 is not just a number: it drops the
    // first discipline, and a second one then moves up into its place.
    void setFirstCircle(int circle) {
        setText(*main().FirstCircleEdit, std::to_string(circle));
        main().FirstCircleChange();
    }
    // Searches the name column from row 1, as row 0 is not a talent row, and gives -1 when the
    // talent is not shown. Rows can move when the grid is refilled, so look the row up again after
    // a change.
    int gridRow(const std::string& name) {
        for (int r = 1; r < main().TalentGrid->gridRows(); ++r)
            if (main().TalentGrid->cell(0, r) == name) return r;
        return -1;
    }

};
} // namespace

// ---- Character page ----

TEST_F(CoreTabsTest, DescriptionEditsStoreAndMarkTheCharacter) {
    // Pairs each edit with a pointer to the character field it must fill, so one loop can check
    // them all. A crossed pair, such as hair written to eyes, fails here.
    const std::pair<QLineEdit*, std::string Character::*> edits[] = {
        {main().PlayerEdit, &Character::Player}, {main().AgeEdit, &Character::Age},
        {main().HeightEdit, &Character::Height}, {main().WeightEdit, &Character::Weight},
        {main().HairEdit, &Character::Hair},     {main().EyesEdit, &Character::Eyes}};
    for (const auto& [e, field] : edits) {
        // Cleared in each round, otherwise the first edit would set the flag for all the later
        // ones.
        main().modified = false;
        setText(*e, "some text");
        EXPECT_EQ(ch().*field, "some text");
        EXPECT_TRUE(main().modified);
    }
    main().modified = false;
    main().DescriptionMemo->setPlainText(QStringLiteral("two\nlines"));
    EXPECT_EQ(ch().Description, "two\nlines");
    EXPECT_TRUE(main().modified);
    // Item 1 is the one stored as "Female"; the text is what the character keeps, not the index.
    setItemIndex(*main().SexCBox, 1);
    main().SexCBoxChange();
    EXPECT_EQ(ch().Sex, "Female");
    // While the form is filled nothing is taken.
    main().filling = true;
    setText(*main().PlayerEdit, "other");
    main().filling = false;
    EXPECT_EQ(ch().Player, "some text");
}

// The caption has two forms: with a name a space stands before the version and the name follows
// after a dash, without a name the title and version are joined directly. The three save dialogs
// get the same proposed name.
TEST_F(CoreTabsTest, NameSetsCaptionAndProposedFileNamesAndTheGeneratorTakesItModuloTheTable) {
    setText(*main().NameEdit, "Brannoc");
    EXPECT_EQ(ch().Name, "Brannoc");
    EXPECT_EQ(fromQString(main().windowTitle()), "The Amber Cairn 1.5.2.3 - Brannoc");
    EXPECT_EQ(main().SaveDialog.fileName, "Brannoc");
    EXPECT_EQ(main().HTMLSaveDialog.fileName, "Brannoc");
    EXPECT_EQ(main().RTFSaveDialog.fileName, "Brannoc");
    setText(*main().NameEdit, "");
    EXPECT_EQ(fromQString(main().windowTitle()), "The Amber Cairn1.5.2.3");

    ASSERT_GT(tables().NameCount, 3);
    // The draw lies past the end of the table: NameCount + 2 modulo NameCount is 2, hence
    // Names[2]. The check above makes sure that slot 2 is a real name.
    script({tables().NameCount + 2});
    main().NameGenBtnClick();
    EXPECT_EQ(ch().Name, tables().Names[2]);
    // With an empty table there is nothing to take a remainder by. The button must then give an
    // empty name, and the caption falls back to its form without one.
    tables().NameCount = 0;
    main().NameGenBtnClick();
    EXPECT_EQ(ch().Name, "");
    EXPECT_EQ(fromQString(main().windowTitle()), "The Amber Cairn1.5.2.3");
}

// The cases sit on both sides of a limit: 9999 is still "None" and 10000 already "Level 1",
// 2559999 is "Level 4" and 2560000 "Level 5". The lower limit belongs to the new level.
TEST_F(CoreTabsTest, AwardedPointsThresholdsAndRestores) {
    const std::pair<const char*, const char*> statuses[] = {
        {"9999", "None"}, {"10000", "Level 1"}, {"40000", "Level 2"}, {"2559999", "Level 4"}, {"2560000", "Level 5"}};
    for (const auto& [points, status] : statuses) {
        setText(*main().LPAwardsEdit, points);
        EXPECT_EQ(label("LegendLbl"), status) << points;
    }
    // The loop leaves its last value, 2560000, in the edit, and the lines from here on rely on it.
    EXPECT_EQ(ch().LegendPoints, 2560000);
    EXPECT_EQ(label("LPAvailableLbl"), std::to_string(2560000 - ch().LegendPointsUsed));
    // A negative award is refused and the stored figure is written back to the edit, unlike the
    // miscellaneous points, which accept one.
    setText(*main().LPAwardsEdit, "-5");
    EXPECT_EQ(edit("LPAwardsEdit"), "2560000");
    EXPECT_EQ(ch().LegendPoints, 2560000);
    EXPECT_EQ(fromQString(main().LPAwardedMainLbl->text()), "2560000");
}

// Three kinds of input are told apart: a number, negative or not, is stored; an empty edit is left
// alone until the focus goes; a word is replaced at once by the stored number.
TEST_F(CoreTabsTest, MiscellaneousPointsTakeNegativesAndAnEmptiedEditIsTypedAnew) {
    setText(*main().MiscLPEdit, "-5");
    EXPECT_EQ(ch().MiscLegendPoints, -5);
    EXPECT_TRUE(main().modified);
    main().modified = false;
    setText(*main().MiscLPEdit, ""); // kept while the user types
    EXPECT_EQ(edit("MiscLPEdit"), "");
    EXPECT_EQ(ch().MiscLegendPoints, -5);
    EXPECT_FALSE(main().modified);
    // The event is sent straight to the edit, so the window needs no real focus. Leaving the empty
    // edit brings back -5, and since the stored value never changed, the character must not be
    // marked as modified.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(main().MiscLPEdit, &leave);
    EXPECT_EQ(edit("MiscLPEdit"), "-5");
    EXPECT_EQ(ch().MiscLegendPoints, -5);
    EXPECT_FALSE(main().modified);
    setText(*main().MiscLPEdit, "x");
    EXPECT_EQ(edit("MiscLPEdit"), "-5");
}

// Awarding adds to the points already held, so the amounts build up through the test, and a
// refused amount must leave the total as it was.
TEST_F(CoreTabsTest, AwardAndSpendAddTheAmountRefuseWordsAndOverflow) {
    main().AwardBtnClick(); // empty amount: "0", nothing added
    EXPECT_EQ(edit("AwardLPsEdit"), "0");
    EXPECT_EQ(ch().LegendPoints, 0);
    setText(*main().AwardLPsEdit, "1500");
    // The amount stays in the edit after a click, so two clicks add 1500 twice and give 3000.
    main().AwardBtnClick();
    main().AwardBtnClick();
    EXPECT_EQ(ch().LegendPoints, 3000);
    EXPECT_EQ(edit("AwardLPsEdit"), "1500");
    setText(*main().AwardLPsEdit, "lots");
    main().AwardBtnClick();
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], "'lots' is not an integer. Please enter an integer");
    EXPECT_EQ(ch().LegendPoints, 3000);
    // 3000 + 2147483000 is 2147486000, above the largest 32-bit int of 2147483647. The amount
    // alone would fit, so the sum has to be checked before it is stored; a second message appears
    // and the total stays at 3000.
    setText(*main().AwardLPsEdit, "2147483000");
    main().AwardBtnClick();
    EXPECT_EQ(scripted.messages().size(), 2u);
    EXPECT_EQ(ch().LegendPoints, 3000);

    // Spending goes to the miscellaneous points, and a negative amount is taken as it is: 0 plus
    // -40 gives -40.
    setText(*main().SpendEdit, "-40");
    main().SpendBtnClick();
    EXPECT_EQ(ch().MiscLegendPoints, -40);
}

// The familiar's share needs an active familiar, the option switched on and a positive award.
// After the first award each step breaks one of these, and the invested points must stay at 100.
TEST_F(CoreTabsTest, AwardGivesAnActiveFamiliarATenthWhenTheOptionIsOn) {
    ch().FamiliarData.Active = true;
    OptionsForm->AutoAssignFamiliarLP = true;
    // 1009 is used because it does not divide evenly: a tenth is 100.9 and the fraction is
    // dropped, giving 100.
    setText(*main().AwardLPsEdit, "1009");
    main().AwardBtnClick();
    EXPECT_EQ(ch().FamiliarData.InvestedLegendPoints, 100);
    setText(*main().AwardLPsEdit, "-500");
    main().AwardBtnClick();
    EXPECT_EQ(ch().FamiliarData.InvestedLegendPoints, 100);
    OptionsForm->AutoAssignFamiliarLP = false;
    setText(*main().AwardLPsEdit, "1000");
    main().AwardBtnClick();
    EXPECT_EQ(ch().FamiliarData.InvestedLegendPoints, 100);
    ch().FamiliarData.Active = false;
    OptionsForm->AutoAssignFamiliarLP = true;
    // The edit still holds 1000 from the step before, so a share paid by mistake would show as
    // 200.
    main().AwardBtnClick();
    EXPECT_EQ(ch().FamiliarData.InvestedLegendPoints, 100);
}

// Current karma is starting plus bought less spent, and the warning shows when it is above the
// maximum or below zero. Here 10 + 5 - 0 gives 15, within the maximum of 20.
TEST_F(CoreTabsTest, KarmaSpinnersAndTheirWarning) {
    ch().RaceData.StartingKarma = 10;
    ch().RaceData.MaximumKarma = 20;
    main().KarmaBoughtUD->setPosition(5);
    EXPECT_EQ(ch().KarmaBought, 5);
    EXPECT_EQ(ch().CurrentKarma, 15);
    EXPECT_EQ(label("CurrentKarmaLbl"), "15");
    EXPECT_TRUE(main().KarmaExclameImg->isHidden());
    // 10 + 11 is 21, one above the maximum, so the warning appears. The character keeps the
    // figure; it is warned about, not cut back.
    main().KarmaBoughtUD->setPosition(11);
    EXPECT_FALSE(main().KarmaExclameImg->isHidden());
    // 10 + 11 - 25 is -4. The warning must stay, now because the result is below zero.
    main().KarmaSpentUD->setPosition(25);
    EXPECT_EQ(ch().CurrentKarma, -4);
    EXPECT_FALSE(main().KarmaExclameImg->isHidden());
    EXPECT_EQ(main().KarmaBoughtUD->maximum(), 32767);
    EXPECT_TRUE(main().KarmaBoughtEdit->isReadOnly());
}

// A portrait is stored only when the file can be read as a picture. A refused or cancelled choice
// keeps the earlier one, so the first, good choice has to come before the bad ones.
TEST_F(CoreTabsTest, PortraitTakesReadablePicturesOnly) {
    const std::string good = (folder.path() / "face.png").string();
    // The good file is a real picture written by Qt, so that the loading itself is tested. The
    // broken one has a picture's file name but plain words inside, which shows that the extension
    // is not enough.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(good)));
    const std::string broken = folder.write("broken.png", "not a picture").string();
    const std::string text = folder.write("notes.txt", "words").string();

    scripted.fileNames = {good};
    main().SelectPortraitBtnClick();
    EXPECT_EQ(ch().PortraitFile, good);
    EXPECT_TRUE(main().modified);
    EXPECT_TRUE(main().PortraitImg->hasPicture());
    EXPECT_EQ(fromQString(main().PortraitPanel->text()), "");

    for (const std::string& bad : {broken, text}) {
        main().modified = false;
        // The scripted file dialog is given its answer anew for each round; an empty list stands
        // for a cancelled dialog, as used further down.
        scripted.fileNames = {bad};
        main().SelectPortraitBtnClick();
        EXPECT_EQ(ch().PortraitFile, good) << bad;
        EXPECT_FALSE(main().modified);
        ASSERT_FALSE(scripted.messages().empty());
        EXPECT_NE(scripted.messages().back().find(bad), std::string::npos);
    }
    scripted.fileNames.clear(); // cancelled
    main().SelectPortraitBtnClick();
    EXPECT_EQ(ch().PortraitFile, good);

    // Removal empties the stored path, hides the image and puts the placeholder text back on the
    // panel. The flag was last seen false after the refused files, so the true value below does
    // not stem from the good picture.
    main().RemovePortraitBtnClick();
    EXPECT_EQ(ch().PortraitFile, "");
    EXPECT_TRUE(main().PortraitImg->isHidden());
    EXPECT_EQ(fromQString(main().PortraitPanel->text()), "(No portrait selected)");
    EXPECT_TRUE(main().modified);
}

// The edits hold only the player's extra, while the character stores the computed total plus that
// extra. With a computed total of 2, typing 4 would store 6 and still show 4 in the edit.
TEST_F(CoreTabsTest, BloodExtrasStoreBasePlusExtra) {
    const int base = ch().TotalBloodDamage();
    setText(*main().BloodMagicEdit, "4");
    EXPECT_EQ(ch().StoredBloodDamage, base + 4);
    EXPECT_TRUE(main().modified);
    setText(*main().BloodMagicEdit, "x");
    EXPECT_EQ(fromQString(main().BloodMagicEdit->text()), "4");
    setText(*main().BloodWoundEdit, "2");
    EXPECT_EQ(ch().StoredBloodWounds, ch().TotalBloodWounds() + 2);
    main().DepatterningUD->setPosition(3);
    EXPECT_EQ(ch().StoredDepatterning, ch().TotalDepatterning() + 3);
    EXPECT_EQ(fromQString(main().DepatternngLbl->text()), std::to_string(ch().StoredDepatterning));
}

// ---- Race ----

TEST_F(CoreTabsTest, RaceBringsModifiersLimitsSummaryAndKarma) {
    const int item = raceItem("Dwarf");
    ASSERT_GE(item, 0);
    // Combo item n is table slot n + 1. The limits are changed in the table itself and before the
    // race is chosen, because the choice is what brings them to the character and the spinners.
    Race& dwarf = tables().Races[static_cast<std::size_t>(item + 1)];
    dwarf.DexterityMaximum = 16;
    dwarf.StrengthMinimum = 2;
    dwarf.StartingKarma = 30;
    dwarf.MaximumKarma = 20;
    // Both bases lie outside what will be allowed, so that choosing the race has to correct them:
    // Dexterity 18 comes down to 16, Strength 2 goes up to 3.
    setText(*main().BaseEdit[0], "18");
    setText(*main().BaseEdit[1], "2");
    chooseRace(item);
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(ch().RaceData.Name, "Dwarf");
    EXPECT_EQ(label("RaceLbl"), "Dwarf");
    EXPECT_EQ(edit("DexBaseEdit"), "16");
    EXPECT_EQ(main().BaseUD[0]->maximum(), 16);
    EXPECT_EQ(ch().DexterityValue, 16 + dwarf.DexterityModifier);
    EXPECT_EQ(edit("StrBaseEdit"), "3"); // the race allows 2, the attribute handler 3
    EXPECT_EQ(ch().StrengthValue, 3 + dwarf.StrengthModifier);
    // The number label shows the size of the modifier without its sign, which stands in a label of
    // its own. A modifier of -1 is therefore "-" beside "1".
    EXPECT_EQ(label("StrRacialLbl"), std::to_string(std::abs(dwarf.StrengthModifier)));
    EXPECT_EQ(label("ChaRaceSignLbl"), dwarf.CharismaModifier < 0 ? "-" : "+");
    // The summary leaves out modifiers of zero and ends each entry with a space, the last one too,
    // so the trailing space belongs to the expected text.
    EXPECT_EQ(label("RaceABModLbl"), "Strength +2 Toughness +3 Willpower +1 Charisma -1 ");
    EXPECT_EQ(label("RacialStartingKarmaLbl"), "30");
    EXPECT_EQ(ch().CurrentKarma, 30);
    // The starting karma of 30 alone is above the maximum of 20, so the warning shows although
    // nothing was bought.
    EXPECT_FALSE(main().KarmaExclameImg->isHidden());
    EXPECT_EQ(label("RaceReferenceLbl"), dwarf.Reference + ", p" + dwarf.Page);
    EXPECT_EQ(label("AirMovLbl"), "N/A"); // the sample's dwarves do not fly
}

// A zero modifier still fills the number and sign labels, with "0" and "+", but adds nothing to
// the summary, which is empty for a race that has none.
TEST_F(CoreTabsTest, RaceWithoutModifiersAndNoSelection) {
    chooseRace(raceItem("Human"));
    EXPECT_EQ(label("RaceABModLbl"), "");
    for (const char* name : {"DexRacialLbl", "StrRacialLbl", "TghRacialLbl", "PerRacialLbl", "WilRacialLbl", "ChaRacialLbl"})
        EXPECT_EQ(label(name), "0") << name;
    EXPECT_EQ(label("DexRaceSignLbl"), "+");
    chooseRace(-1); // no selection: the table's first slot
    EXPECT_EQ(ch().RaceData.Name, tables().Races[0].Name);
    // A karma or base edit that holds no number is read as what is stored.
    chooseRace(raceItem("Human"));
    const int dex = ch().DexterityValue;
    // The flag keeps the edit's handler from putting the number back at once, so "abc" is really
    // in the edit when the race is chosen. The race change then has to fall back on the stored
    // base.
    main().filling = true;
    setText(*main().BaseEdit[0], "abc");
    main().filling = false;
    chooseRace(raceItem("Human"));
    EXPECT_EQ(ch().DexterityValue, dex);
    EXPECT_EQ(edit("DexBaseEdit"), std::to_string(dex));
}

// ---- Attributes ----

TEST_F(CoreTabsTest, AttributeEditsClampRestoreAndStore) {
    chooseRace(raceItem("Dwarf"));
    const int mod = ch().RaceData.StrengthModifier;
    struct Case {
        const char* base;
        const char* circle;
        const char* shownBase;
        const char* shownCircle;
        int value; // -1: unchanged
    };
    // The rows run in this order for a reason, as refused input goes back to what an earlier row
    // stored. Bases are held to 3 to 18 and circle increases to 0 to 5: "10" with "7" becomes 10 +
    // 5 plus the modifier. In the fifth row 25 is shown as 18, but nothing is stored because "x"
    // is no number, so "y" in the last row returns to the 10 of the fourth.
    const Case cases[] = {
        {"20", "0", "18", "0", 18 + mod}, {"1", "0", "3", "0", 3 + mod},   {"10", "7", "10", "5", 15 + mod},
        {"10", "-2", "10", "0", 10 + mod}, {"25", "x", "18", "0", -1},     {"y", "1", "10", "1", -1},
    };
    for (const Case& k : cases) {
        // Taken before typing, as rows with the value -1 must leave the character's figure
        // untouched and the modified flag down, even when the edits themselves were corrected.
        const int before = ch().StrengthValue;
        main().modified = false;
        setText(*main().BaseEdit[1], k.base);
        setText(*main().CircleEdit[1], k.circle);
        main().StrChange();
        EXPECT_EQ(edit("StrBaseEdit"), k.shownBase) << k.base << " " << k.circle;
        EXPECT_EQ(edit("StrCircleEdit"), k.shownCircle) << k.base << " " << k.circle;
        EXPECT_EQ(ch().StrengthValue, k.value < 0 ? before : k.value) << k.base << " " << k.circle;
        EXPECT_EQ(main().modified, k.value >= 0);
    }
    EXPECT_EQ(label("StrFinalLbl"), std::to_string(ch().StrengthValue));
    EXPECT_EQ(label("StrStepLbl"), std::to_string(tables().attributeRow(ch().StrengthValue).Step));
    EXPECT_EQ(label("StrDiceLbl"), tables().diceText(ch().StrengthStep));
}

TEST_F(CoreTabsTest, AttributeLabelsFromTheTableAndTheCharacter) {
    chooseRace(raceItem("Human"));
    Race& race = ch().RaceData;
    // Changed on the character after the race is chosen, since choosing it again would bring the
    // table's figures back. Dexterity 10 with a modifier of -30 falls below the table and must be
    // shown as 0/0, not as a negative movement; the flying figure of -255 is shown as "N/A".
    race.MovementModifier = -30;
    race.FlyingModifier = -255;
    tables().Attributes[12].RecoveryTestsPerDay = 0.5f;
    setText(*main().BaseEdit[0], "10");
    main().DexChange();
    EXPECT_EQ(label("GdMovLbl"), "0/0");
    EXPECT_EQ(label("AirMovLbl"), "N/A");
    EXPECT_EQ(label("FinalGndLbl"), ch().MovementText());
    EXPECT_EQ(label("IniStepLbl"), std::to_string(ch().DexterityStep));
    EXPECT_EQ(label("FinalPDefLbl"), std::to_string(ch().PhysicalDefense()));
    race.MovementModifier = 0;
    // The modifier shifts the row that is read, not the movement itself: Dexterity 10 plus 2 reads
    // row 12, and both figures are taken from there.
    race.FlyingModifier = 2;
    main().DexChange();
    const Attribute& fly = tables().attributeRow(12);
    EXPECT_EQ(label("AirMovLbl"), std::to_string(fly.FullMovement) + "/" + std::to_string(fly.CombatMovement));
    setText(*main().BaseEdit[2], "12");
    main().TghChange();
    // The single byte BD is the half sign in Latin-1, so the labels are compared in that encoding
    // and not as UTF-8.
    EXPECT_EQ(label("NumRecoveryLbl"), "\xBD");
    // Figures above a half are cut, not rounded: 2.9 is written as "2". Row 12 is used because the
    // Toughness edit still holds 12.
    tables().Attributes[12].RecoveryTestsPerDay = 2.9f;
    main().TghChange();
    EXPECT_EQ(label("NumRecoveryLbl"), "2");
    EXPECT_EQ(label("FinalDthLbl"), std::to_string(ch().DeathRating()));
    main().WilChange();
    EXPECT_EQ(label("FinalMArmorLbl"), std::to_string(ch().MysticArmor(2)));
    main().ChaChange();
    EXPECT_EQ(label("FinalSoDefLbl"), std::to_string(ch().SocialDefense()));
}

// The table's figure and the character's are written alike: a half is the half sign on both sides.
TEST_F(CoreTabsTest, RecoveryTestsWriteAHalfAlikeInBothColumns) {
    chooseRace(raceItem("Human"));
    // The window has to be visible with this page in front, or the edit could not take the focus
    // for the typed keys.
    main().show();
    setActivePage(*main().PageControl, *main().Attributes);
    const struct {
        float perDay;
        const char* base;
        const char* final;
    } cases[] = {{0.5f, "\xBD", "\xBD"}, {2.0f, "2", "2"}};
    for (const auto& k : cases) {
        // The row is changed before the value is typed, because the labels are written anew only
        // when the attribute is handled again.
        tables().Attributes[13].RecoveryTestsPerDay = k.perDay;
        QLineEdit& toughness = *main().BaseEdit[2];
        toughness.setFocus();
        toughness.selectAll();
        QTest::keyClicks(&toughness, "13");
        QTest::keyClick(&toughness, Qt::Key_Return);
        // Humans have no Toughness modifier, so the typed 13 is also the final value and both
        // labels read the altered row. Without this check a key press that went astray would show
        // up only as a wrong label.
        ASSERT_EQ(ch().ToughnessValue, 13);
        EXPECT_EQ(label("NumRecoveryLbl"), k.base) << k.perDay;
        EXPECT_EQ(label("FinalNRecLbl"), k.final) << k.perDay;
        setText(toughness, "12");
        QTest::keyClick(&toughness, Qt::Key_Return); // away from 13, so that the next case is a change
    }
    main().hide();
}

TEST_F(CoreTabsTest, PointsAndIncreasesLeftWithTheirWarnings) {
    chooseRace(raceItem("Human"));
    // The budget is set to the exact cost of six attributes at 5, so that nothing is left. Zero
    // left is still in order and must not raise the warning.
    ch().AttributePoints = tables().attributeRow(5).PointCost * 6;
    for (QLineEdit* e : main().BaseEdit) setText(*e, "5");
    main().RecalcAllAttributes();
    EXPECT_EQ(edit("PointsEdit"), "0");
    EXPECT_TRUE(find<QLabel>("PointsExclameImg")->isHidden());
    // One attribute at 18 with the budget unchanged overspends it. The value is kept and the
    // remainder goes negative, with the warning shown.
    setText(*main().BaseEdit[0], "18");
    main().DexChange();
    EXPECT_LT(std::stoi(edit("PointsEdit")), 0);
    EXPECT_FALSE(find<QLabel>("PointsExclameImg")->isHidden());
    EXPECT_EQ(edit("AttributePVEdit"), std::to_string(ch().AttributePointsSpent));
    // No circle has been reached, so there are no increases to give out and taking one leaves -1.
    setText(*main().CircleEdit[0], "1");
    main().DexChange();
    EXPECT_EQ(edit("AtrCirclePtsEdit"), "-1");
    EXPECT_FALSE(find<QLabel>("IncreaseExclameImg")->isHidden());
    // While the form is filled a spinner click changes nothing.
    main().filling = true;
    const int dex = ch().DexterityValue;
    // This click moves the edit from 18 to 17, but the handler ignores it while the flag is up.
    // The next click goes on to 16 and is stored, which is why the character drops by 2, from 19
    // to 17 with the one increase counted.
    main().BaseUD[0]->click(false);
    main().filling = false;
    EXPECT_EQ(ch().DexterityValue, dex);
    main().BaseUD[0]->click(false); // the click runs the handler (on the edit both clicks moved)
    EXPECT_EQ(ch().DexterityValue, dex - 2);
}

// ---- Generation ----

TEST_F(CoreTabsTest, MethodBoxEnablesTheRollAndThePriorityList) {
    // Both methods roll dice, but only the optimized one hands the results out by priority, so the
    // list and its buttons are enabled for that one alone.
    const std::pair<const char*, bool> methods[] = {{"4d6 Optimized", true}, {"3d6 In order", false}};
    for (const auto& [method, optimized] : methods) {
        setItemIndex(*main().AttributeMethodBox, main().AttributeMethodBox->findText(QString::fromLatin1(method)));
        main().AttributeMethodBoxChange();
        EXPECT_TRUE(main().RollAttributesBtn->isEnabled());
        EXPECT_EQ(main().StatOrderList->isEnabled(), optimized);
        EXPECT_EQ(main().StatOrderUpBtn->isEnabled(), optimized);
    }
    // Set before item 0 is chosen, because the handler then copies the option's points to the
    // character. Going back to buying points also resets the six bases to 5.
    OptionsForm->AttributePoints = 40;
    setItemIndex(*main().AttributeMethodBox, 0);
    main().AttributeMethodBoxChange();
    EXPECT_FALSE(main().RollAttributesBtn->isEnabled());
    EXPECT_FALSE(main().StatOrderList->isEnabled());
    EXPECT_EQ(ch().GenerationMethod, "Points Buy");
    EXPECT_EQ(ch().AttributePoints, 40);
    for (int a = 0; a < 6; ++a) EXPECT_EQ(fromQString(main().BaseEdit[a]->text()), "5");
}

TEST_F(CoreTabsTest, PriorityListMovesTheSelectedEntry) {
    ListBox& list = *main().StatOrderList;
    // The first entry cannot move up and, further down, the last cannot move down; both clicks
    // must leave the list as it is. On a real move the selection follows the entry, so repeated
    // clicks carry the same attribute along.
    list.setItemIndex(0);
    main().StatOrderUpBtnClick();
    EXPECT_EQ(list.itemText(0), "Dexterity");
    main().StatOrderDownBtnClick();
    EXPECT_EQ(list.itemText(0), "Strength");
    EXPECT_EQ(list.itemText(1), "Dexterity");
    EXPECT_EQ(list.itemIndex(), 1);
    list.setItemIndex(5);
    main().StatOrderDownBtnClick();
    EXPECT_EQ(list.itemText(5), "Charisma");
}

TEST_F(CoreTabsTest, RollsWriteTheBasesAndSpendTheWholeBudget) {
    chooseRace(raceItem("Human"));
    // Dice of 6, 5, 4, ... : the first attribute's 3d6 is 6+5+4.
    script({5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 0});
    setItemIndex(*main().AttributeMethodBox, main().AttributeMethodBox->findText(QStringLiteral("3d6 In order")));
    main().AttributeMethodBoxChange();
    main().RollAttributesBtnClick();
    EXPECT_EQ(edit("DexBaseEdit"), "15");
    EXPECT_EQ(edit("StrBaseEdit"), "6");
    EXPECT_EQ(ch().GenerationMethod, "3d6 In order");
    // The rolled values are not bought from the earlier budget: after a roll nothing is left and
    // nothing is overspent, whatever the dice gave.
    EXPECT_EQ(edit("PointsEdit"), "0");
    EXPECT_TRUE(main().modified);

    // Optimized onto the priority list: Strength first gets the highest.
    ListBox& list = *main().StatOrderList;
    // Strength is second in the list at the start; moving it up puts it first in line for the best
    // result.
    list.setItemIndex(1);
    main().StatOrderUpBtnClick();
    // The one entry is repeated, so each die shows 6 and three of them make the 18 expected for
    // Strength.
    script({5});
    setItemIndex(*main().AttributeMethodBox,
                 main().AttributeMethodBox->findText(QStringLiteral("6-5-4-4-3-3 Optimized")));
    main().RollAttributesBtnClick();
    EXPECT_EQ(edit("StrBaseEdit"), "18");
    EXPECT_EQ(edit("PointsEdit"), "0");
}

// ---- Disciplines ----

TEST_F(CoreTabsTest, DisciplineClickShowsItsDescription) {
    // Row 1 belongs to Disciplines[2]. A single click only shows the text; the circle must still
    // be 0 afterwards, as learning needs the double click.
    main().DisciplineListBox->setItemIndex(1);
    main().DisciplineListBoxClick();
    EXPECT_EQ(fromQString(main().DisciplineDescriptionMemo->toPlainText()),
              toQString(tables().Disciplines[2].DescriptionText()).toStdString());
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 0);
}

TEST_F(CoreTabsTest, DisciplineTransitionsAndTheirLabels) {
    // Both settings come before the first discipline is learnt: the option decides whether ranks
    // are given on learning, the minimum circle when a second discipline opens up.
    OptionsForm->AutoAssignTalents = true;
    ch().SecondDisciplineMinCircle = 5;
    learn(1);
    const ::Discipline& first = tables().Disciplines[1];
    EXPECT_EQ(ch().FirstDiscipline.Name, first.Name);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(label("FirstCircleLbl"), first.Name);
    EXPECT_TRUE(main().FirstCircleEdit->isEnabled());
    EXPECT_FALSE(main().Label69->isHidden());
    EXPECT_EQ(main().FirstCircleUD->maximum(), first.NumberOfCircles);
    EXPECT_EQ(label("SecondCircleLbl"), "(No Second Discipline)");
    EXPECT_FALSE(main().SecondCircleLbl->isEnabled());
    // The automatic assignment lifts this talent to rank 2 at least, but never lowers a higher
    // rank from the table, hence the maximum. The talent in slot 3 gets one free rank.
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, std::max(2, first.ranks(1, 1).Rank));
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 3).FreeRanks, 1);

    // Circle 5 is the minimum set above, so the label changes from "(No Second Discipline)" to
    // "(Second Discipline)" and is enabled, though none has been learnt yet.
    setFirstCircle(5);
    EXPECT_EQ(label("SecondCircleLbl"), "(Second Discipline)");
    EXPECT_TRUE(main().SecondCircleLbl->isEnabled());
    learn(1); // the first itself: nothing
    EXPECT_EQ(ch().SecondDiscipline.CircleReached, 0);
    learn(2);
    EXPECT_EQ(ch().SecondDiscipline.Name, tables().Disciplines[2].Name);
    // The start circle is taken from the first discipline's circle at the moment of learning,
    // which is 5 here.
    EXPECT_EQ(ch().SecondDisciplineStartCircle, 5);
    EXPECT_EQ(label("SecondCircleLbl"), tables().Disciplines[2].Name);
    EXPECT_TRUE(main().SecondCircleEdit->isEnabled());
    EXPECT_FALSE(main().CircleStartedAtEdit->isHidden());
    learn(3); // two held: nothing
    EXPECT_EQ(ch().SecondDiscipline.Name, tables().Disciplines[2].Name);

    // Started-at bounds: the second-discipline circle up to the first circle.
    for (const auto& [typed, stored] : std::initializer_list<std::pair<const char*, int>>{{"4", 5}, {"6", 5}, {"x", 5}, {"5", 5}}) {
        // The lower and the upper bound are both 5 at this point, so 5 is the only value that can
        // be stored. 4, 6 and the word all lead back to it.
        setText(*main().CircleStartedAtEdit, typed);
        main().CircleStartedAtChange();
        EXPECT_EQ(ch().SecondDisciplineStartCircle, stored) << typed;
    }
    // Out of range or a word: the stored circle comes back.
    setText(*main().SecondCircleEdit, "99");
    main().SecondCircleChange();
    EXPECT_EQ(edit("SecondCircleEdit"), "1");
    setText(*main().SecondCircleEdit, "3");
    main().SecondCircleChange();
    EXPECT_EQ(ch().SecondDiscipline.CircleReached, 3);

    // Dropping the first discipline must not lose the second: its name and its circle 3 move to
    // the first place, and the second place is emptied together with its start circle edit.
    setFirstCircle(0); // the second becomes the first
    EXPECT_EQ(ch().FirstDiscipline.Name, tables().Disciplines[2].Name);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 3);
    EXPECT_EQ(ch().SecondDiscipline.CircleReached, 0);
    EXPECT_EQ(label("FirstCircleLbl"), tables().Disciplines[2].Name);
    EXPECT_EQ(edit("FirstCircleEdit"), "3");
    EXPECT_EQ(label("SecondCircleLbl"), "(No Second Discipline)");
    EXPECT_TRUE(main().CircleStartedAtEdit->isHidden());

    // With No the discipline stays and only the question is recorded. The question also has No
    // noted as its keeping answer.
    scripted.answers = {MsgResult::No};
    main().ForgetFirstDiscipline();
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 3);
    EXPECT_EQ(scripted.messages().back(), "Forget the discipline " + tables().Disciplines[2].Name + "?");
    EXPECT_EQ(scripted.asked.back().keeping, MsgResult::No);
    scripted.answers = {MsgResult::Yes};
    main().ForgetFirstDiscipline();
    // There is no second discipline left to move up, so the character is no adept any more and
    // both discipline labels and the talent name say so.
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 0);
    EXPECT_EQ(label("FirstCircleLbl"), "(Non Adept)");
    EXPECT_EQ(label("SecondCircleLbl"), "(Non Adept)");
    EXPECT_FALSE(main().FirstCircleEdit->isEnabled());
    EXPECT_EQ(label("TalentNameLbl"), "(Non Adept)");
}

TEST_F(CoreTabsTest, RaceRestrictedDisciplineIsRefusedWhileTheOptionIsOn) {
    chooseRace(raceItem("Dwarf"));
    // The list names the races that are shut out, not those admitted. Dwarf stands second in it,
    // so a comparison with the whole text or with the first name only would miss it.
    tables().Disciplines[1].RacialRestrictions = "Elf, Dwarf";
    OptionsForm->RestrictDisciplinesByRace = true;
    learn(1);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 0);
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages().back(),
              "Members of the Dwarf Race cannot learn the Discipline " + tables().Disciplines[1].Name + ".");
    // The same race and discipline go through once the option is off, which shows that the refusal
    // came from the option and left nothing behind.
    OptionsForm->RestrictDisciplinesByRace = false;
    learn(1);
    EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);
}

TEST_F(CoreTabsTest, ForgettingTheSecondAsksFirst) {
    // Lowered to 1 so that a second discipline can be learnt right after the first, without
    // raising the circle in between.
    ch().SecondDisciplineMinCircle = 1;
    learn(1);
    learn(2);
    ASSERT_EQ(ch().SecondDiscipline.CircleReached, 1);
    scripted.answers = {MsgResult::Yes};
    main().ForgetSecondDiscipline();
    EXPECT_EQ(scripted.messages().back(), "Forget the second discipline " + tables().Disciplines[2].Name + "?");
    EXPECT_EQ(ch().SecondDiscipline.CircleReached, 0);
    EXPECT_EQ(label("SecondCircleLbl"), "(No Second Discipline)");
    EXPECT_FALSE(main().SecondCircleEdit->isEnabled());
}

// ---- Talents ----

TEST_F(CoreTabsTest, TalentGridRowsRankEditsAndFreeRanks) {
    // Ranks given on learning would use up free ranks and spoil the counts below, which start from
    // 8 left.
    OptionsForm->AutoAssignTalents = false;
    main().FillTalentGrid();
    EXPECT_EQ(main().TalentGrid->gridRows(), 2); // non-adept: one empty row
    EXPECT_EQ(main().TalentGrid->cell(0, 1), "");
    learn(1);
    const Circle& circle1 = ch().FirstDiscipline.Circles[1];
    ASSERT_GE(circle1.NumberOfTalents, 2);
    const std::string name = circle1.Talents[1].Name;
    const int row = gridRow(name);
    ASSERT_GE(row, 1);
    // The fourth column after the name tells where the talent comes from: the discipline, with the
    // circle in brackets.
    EXPECT_EQ(main().TalentGrid->cell(4, row), ch().FirstDiscipline.Name + "(1)");
    // Selecting the row sets the circle and slot that the rank edits write to. Without a selected
    // row they would have no talent to work on.
    main().TalentGrid->selectGridRow(row);
    EXPECT_EQ(main().selectedTalentCircle, 1);
    EXPECT_EQ(main().selectedTalentSlot, 1);
    EXPECT_EQ(label("TalentNameLbl"), name);
    EXPECT_EQ(edit("FreeTalentsLeftEdit"), "8");
    EXPECT_EQ(main().FreeTalentUpDown->maximum(), 3);
    EXPECT_TRUE(main().FreeTalentRankEdit->isEnabled());

    // Free ranks are part of the rank, so the rank may never be the smaller of the two. Two free
    // ranks lift the rank to 2 and leave 8 - 2 = 6 to give out.
    main().FreeTalentUpDown->setPosition(2); // free ranks pull the rank up
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).FreeRanks, 2);
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, 2);
    EXPECT_EQ(edit("FreeTalentsLeftEdit"), "6");
    setText(*main().TalentRankEdit, "1"); // the rank pulls the free ranks down
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).FreeRanks, 1);
    // Ranks are held between 0 and 15: 20 becomes 15 and -3 becomes 0. A double click adds one
    // rank, which does nothing at 15 and gives 1 from 0.
    setText(*main().TalentRankEdit, "20");
    EXPECT_EQ(edit("TalentRankEdit"), "15");
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, 15);
    main().TalentGridDblClick();
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, 15);
    setText(*main().TalentRankEdit, "-3");
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, 0);
    main().TalentGridDblClick();
    EXPECT_EQ(ch().FirstDiscipline.ranks(1, 1).Rank, 1);
    // A word changes nothing and the stored rank, 1 since the double click, is written back. The
    // grid must show the same figure.
    setText(*main().TalentRankEdit, "abc");
    EXPECT_EQ(edit("TalentRankEdit"), "1");
    EXPECT_EQ(main().TalentGrid->cell(1, gridRow(name)), "1");
}

TEST_F(CoreTabsTest, HighCircleAndVersatilityRowsAndRemoval) {
    chooseRace(raceItem("Human"));
    ch().RaceData.RacialAbilities = "Versatility";
    ch().HasVersatility = true;
    learn(1);
    // The minimum avoids typing a circle the discipline lacks; the check after it stops the test
    // if the sample has fewer than 8, as the Leadership row expected below would then prove
    // nothing.
    setFirstCircle(std::min(8, ch().FirstDiscipline.NumberOfCircles));
    ASSERT_EQ(ch().FirstDiscipline.CircleReached, 8);
    EXPECT_GE(gridRow(ch().LeadershipTalent.Name), 1);
    EXPECT_EQ(gridRow(ch().TalentPatternTalent.Name), -1);
    EXPECT_FALSE(main().VersatilityTalentBtn->isHidden());
    // The removal button works only on a talent taken through versatility, and none is selected
    // yet.
    EXPECT_FALSE(main().KillVersatilityTalentBtn->isEnabled());
    const int versatilityRow = gridRow(ch().VersatilityTalent.Name);
    ASSERT_GE(versatilityRow, 1);
    EXPECT_EQ(main().TalentGrid->cell(4, versatilityRow), "Human Racial Ability.");

    // The call returns while the window is open, so the test can go on working in it. Meanwhile
    // the main window is disabled, and closing the window has to enable it again.
    main().VersatilityTalentBtnClick();
    TVersatilityForm& window = *VersatilityForm;
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(main().isEnabled());
    ASSERT_GT(window.TalentCandidateLBox->itemCount(), 0);
    // The name is kept because the list is filled anew later and the entry is then gone from it.
    const std::string taken = window.TalentCandidateLBox->itemText(0);
    window.TalentCandidateLBox->setItemIndex(0);
    main().modified = false;
    window.OkBtnClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main().isEnabled());
    EXPECT_TRUE(main().modified);
    ASSERT_EQ(ch().VersatilityTalentCount, 1);
    EXPECT_EQ(ch().VersatilityTalents[0].Name, taken);
    const int row = gridRow(taken);
    ASSERT_GE(row, 1);
    EXPECT_EQ(main().TalentGrid->cell(4, row), "Versatility Talent 1");
    window.FormActivate(); // a new activation no longer offers it
    for (int i = 0; i < window.TalentCandidateLBox->itemCount(); ++i)
        EXPECT_NE(window.TalentCandidateLBox->itemText(i), taken);

    // The talent to remove is the one in the selected row, and selecting it is what enables the
    // button.
    main().TalentGrid->selectGridRow(row);
    EXPECT_TRUE(main().KillVersatilityTalentBtn->isEnabled());
    scripted.answers = {MsgResult::Yes};
    main().KillVersatilityTalentBtnClick();
    EXPECT_EQ(scripted.messages().back(), "Delete Versatility Talent : '" + taken + "'?");
    EXPECT_EQ(scripted.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(ch().VersatilityTalentCount, 0);
    // Circle 0 means that no talent is selected. The selection has to be dropped with the talent,
    // or it would still point to a removed entry.
    EXPECT_EQ(main().selectedTalentCircle, 0);
    EXPECT_EQ(gridRow(taken), -1);
    main().KillVersatilityTalentBtnClick(); // nothing selected: no question
    // Only the deletion question from before is there, so the click without a selection asked
    // nothing.
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST_F(CoreTabsTest, VersatilityWindowCancelAndANameTheTablesLost) {
    chooseRace(raceItem("Human"));
    ch().HasVersatility = true;
    learn(1);
    main().VersatilityTalentBtnClick();
    TVersatilityForm& window = *VersatilityForm;
    ASSERT_GT(window.TalentCandidateLBox->itemCount(), 0);
    window.CancelBtnClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(ch().VersatilityTalentCount, 0);

    main().VersatilityTalentBtnClick();
    window.TalentCandidateLBox->setItemIndex(0);
    const std::string name = window.TalentCandidateLBox->itemText(0);
    // The rename happens while the window is open and its list already filled, so the name shown
    // there no longer matches a talent in the table. Each entry of that name is changed, as one
    // left over would still be found.
    for (int k = 0; k < tables().TalentCount; ++k)
        if (tables().Talents[static_cast<std::size_t>(k)].Name == name) tables().Talents[static_cast<std::size_t>(k)].Name = "Renamed";
    window.TakeSelectedTalent();
    EXPECT_EQ(scripted.messages().back(), "Talent not found " + name + ".");
    // A failed pick keeps the window open with nothing added, so another talent can be chosen.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ch().VersatilityTalentCount, 0);
    // Closing the window without its buttons must enable the main window as well, or it could not
    // be used any more.
    window.close();
    EXPECT_TRUE(main().isEnabled());

    // Raising the count alone is enough to make the character full; the button must then not open
    // the window at all.
    ch().VersatilityTalentCount = Character::VersatilityTalentCapacity;
    main().VersatilityTalentBtnClick();
    EXPECT_FALSE(window.isVisible());
}

// ---- Knacks ----

TEST_F(CoreTabsTest, KnacksLearnForgetAndTheFullList) {
    main().KnacksEnter();
    EXPECT_EQ(main().KnacksAvailableList->itemCount(), 0); // no discipline
    learn(1);
    // Every talent of the first discipline at rank 15, so that its knacks are offered.
    for (auto& circle : ch().FirstDiscipline.Ranks)
        for (TalentRanks& t : circle)
            t.Rank = 15;
    // The circle is raised to the discipline's last one and the page entered again, since the
    // lists are filled on entering and not by the changes above.
    setFirstCircle(ch().FirstDiscipline.NumberOfCircles);
    main().KnacksEnter();
    ASSERT_GT(main().KnacksAvailableList->itemCount(), 0);
    // The number offered is kept so that learning can be seen to take exactly one entry away and
    // forgetting to bring it back.
    const int offered = main().KnacksAvailableList->itemCount();
    const std::string name = main().KnacksAvailableList->itemText(0);
    main().KnacksAvailableList->setItemIndex(0);
    main().KnacksAvailableListClick();
    EXPECT_EQ(fromQString(main().KnackDetailLbl[0]->text()), name);
    EXPECT_EQ(fromQString(main().KnackDetailLbl[7]->text()), main().selectedKnack.Reference + " " + main().selectedKnack.Page);
    main().modified = false;
    main().KnacksAvailableListDblClick();
    EXPECT_TRUE(main().modified);
    // Learning moves the knack from one list to the other and the selection goes with it, so the
    // details now count as those of a known knack.
    ASSERT_EQ(ch().KnackCount, 1);
    EXPECT_EQ(ch().Knacks[0]->Name, name);
    EXPECT_EQ(main().KnacksAvailableList->itemCount(), offered - 1);
    EXPECT_EQ(main().KnacksKnownList->itemText(0), name);
    EXPECT_TRUE(main().selectedKnackKnown);

    main().KnacksKnownList->setItemIndex(0);
    main().KnacksKnownListClick();
    main().KnacksKnownListDblClick();
    EXPECT_EQ(ch().KnackCount, 0);
    EXPECT_EQ(main().KnacksAvailableList->itemCount(), offered);
    // An index of -1 means no knack is selected. After forgetting, the details are cleared too,
    // and a second double click finds nothing to act on.
    EXPECT_EQ(main().selectedKnackIndex, -1);
    EXPECT_EQ(fromQString(main().KnackDetailLbl[0]->text()), "");
    main().KnacksKnownListDblClick(); // nothing selected: nothing happens
    EXPECT_EQ(ch().KnackCount, 0);

    // Only the count is raised to reach the limit. The double click must then refuse with a
    // message and leave the count as it is, without writing past the last place.
    ch().KnackCount = Character::KnackCapacity;
    main().FillKnackLists();
    main().KnacksAvailableList->setItemIndex(0);
    main().KnacksAvailableListDblClick();
    EXPECT_EQ(ch().KnackCount, Character::KnackCapacity);
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_NE(scripted.messages().back().find("full"), std::string::npos);
}

// A keyboard user picks a row with the arrow keys and takes it with Return or Space, as a double
// click takes it: a discipline is learnt, a knack learnt and forgotten again.
TEST_F(CoreTabsTest, TheKeyboardTakesDisciplinesAndKnacks) {
    TMainForm& m = main();
    // Keys go to the widget with the focus, which needs a window that is shown.
    showWindow(m);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Space");
        m.modified = false; // no save question
        // Starts each round with a new character; otherwise the discipline learnt with Return
        // would still be held when Space is tried.
        m.New1Click();
        setActivePage(*m.PageControl, *m.Discipline);
        m.DisciplineListBox->setFocus();
        // Home and then Down lead to row 1 wherever the list stood before. Row 1 is not the
        // default first row, so the result proves that the keys moved the selection, and it
        // belongs to Disciplines[2].
        keydrive::press(m, Qt::Key_Home);
        keydrive::press(m, Qt::Key_Down);
        ASSERT_EQ(m.DisciplineListBox->itemIndex(), 1);
        keydrive::press(m, key);
        EXPECT_EQ(ch().FirstDiscipline.Name, tables().Disciplines[2].Name);
        EXPECT_EQ(ch().FirstDiscipline.CircleReached, 1);

        for (auto& circle : ch().FirstDiscipline.Ranks)
            for (TalentRanks& t : circle)
                t.Rank = 15;
        setFirstCircle(ch().FirstDiscipline.NumberOfCircles);
        setActivePage(*m.PageControl, *m.Knacks);
        // More than one knack is needed, as the second row is the one picked.
        ASSERT_GT(m.KnacksAvailableList->itemCount(), 1);
        const std::string second = m.KnacksAvailableList->itemText(1);
        m.KnacksAvailableList->setFocus();
        keydrive::press(m, Qt::Key_Home);
        keydrive::press(m, Qt::Key_Down);
        ASSERT_EQ(m.KnacksAvailableList->itemIndex(), 1);
        keydrive::press(m, key);
        ASSERT_EQ(ch().KnackCount, 1);
        EXPECT_EQ(ch().Knacks[0]->Name, second);
        m.KnacksKnownList->setFocus();
        keydrive::press(m, Qt::Key_Space); // the row under the focus is selected first
        ASSERT_EQ(m.KnacksKnownList->itemIndex(), 0);
        keydrive::press(m, key);
        EXPECT_EQ(ch().KnackCount, 0);
    }
}

// Pictures of the five core pages and the versatility window for a look by eye, on a character
// with a race, a discipline at circle 5 and a knack: AC_SCREENSHOT_DIR=folder.
TEST_F(CoreTabsTest, Pictures) {
    const char* out = std::getenv("AC_SCREENSHOT_DIR");
    // Skipped in ordinary runs: the test only writes pictures and checks nothing by itself.
    if (!out) GTEST_SKIP() << "AC_SCREENSHOT_DIR not set";
    chooseRace(raceItem("Human"));
    ch().HasVersatility = true;
    setText(*main().NameEdit, "Brannoc");
    setText(*main().LPAwardsEdit, "12000");
    // Set before learning, so that the talents page has ranks to show.
    OptionsForm->AutoAssignTalents = true;
    learn(1);
    setFirstCircle(5);
    main().show();
    const std::pair<QWidget*, const char*> pages[] = {{main().CharacterTab, "character"},
                                                      {main().Attributes, "attributes"},
                                                      {main().Discipline, "disciplines"},
                                                      {main().Talents, "talents"},
                                                      {main().Knacks, "knacks"}};
    for (const auto& [page, name] : pages) {
        setActivePage(*main().PageControl, *page);
        // A row is selected on the knacks page so that the detail labels are filled in the
        // picture.
        if (page == main().Knacks && main().KnacksAvailableList->itemCount() > 0) {
            main().KnacksAvailableList->setItemIndex(0);
            main().KnacksAvailableListClick();
        }
        // Pending layout and paint events are handled first, or the picture could show the page
        // before it is laid out.
        QCoreApplication::processEvents();
        main().grab().save(QString::fromLocal8Bit(out) + "/core-" + name + ".png");
    }
    main().VersatilityTalentBtnClick();
    QCoreApplication::processEvents();
    VersatilityForm->grab().save(QString::fromLocal8Bit(out) + "/core-versatility.png");
    // Closes the window through its own button, which also enables the main window again before
    // the test ends.
    VersatilityForm->CancelBtnClick();
}
