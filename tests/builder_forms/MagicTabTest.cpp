// The magic page of the character builder's main window, driven through its controls on the
// sample rule set with the sample character, scripted dialogs and the real familiar window.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "FamiliarForm.h"
#include "Filling.h"
#include "Functions.h"
#include "ListBox.h"
#include "MainForm.h"
#include "../ui/QtTestApp.h"
#include "SampleCharacter.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "StackedPanels.h"
#include "TempDir.h"
#include "Text.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {
// Drives the lists, buttons, boxes and spinners of the page and then compares two sides: the
// values stored in the current character and what the controls show. A test works on the character
// present after the start or swaps in the sample, and enters the page when it needs the refresh
// that fills the lists from the character. List clicks and drop-down choices are imitated by a
// change of index followed by the handler or signal that belongs to it. The modified flag tells
// whether an action counted as an edit, and the scripted messages tell whether it was refused.
class MagicTabTest : public MainWindowTest {
  protected:
    // The base set-up runs first, then start(), so that a test body can use main() and the current
    // character at once.
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
    }
    // Looks the character up at each call. A reference kept from before useSample() would still
    // mean the character that was replaced, so tests take theirs after it.
    Character& character() { return *main().currentCharacter; }
    // The sample character, current and shown on the magic page.
    void useSample() {
        // The sample is put in directly, without a file, and the page shows it only after the
        // entry that follows.
        main().replaceCharacter(samplecharacter::build(*main().lookup));
        enter();
    }
    // The detour over the character page makes the second step a real page change even when the
    // magic page is already current, so the entry refresh can be run again within one test.
    void enter() {
        setActivePage(*main().PageControl, *main().CharacterTab);
        setActivePage(*main().PageControl, *main().MagicTab);
    }
    // What a click of the user on an entry does.
    void pick(ListBox& list, int index, void (TMainForm::*click)()) {
        // The index is set before the handler is called, because the handler shows the entry that
        // is selected at that moment.
        list.setItemIndex(index);
        (main().*click)();
    }
    // The user's choice in a drop-down list.
    static void choose(QComboBox& box, int index) {
        // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex,
        // so the signal is sent by hand after the index has changed.
        box.setCurrentIndex(index);
        emit box.activated(index);
    }
    // The panel now shown beside the lists, or nullptr when none is, as before the first click on
    // an entry.
    QWidget* visiblePanel() { return main().MagicDetailsPanels->visiblePanel(); }
    // The selected index of seven lists in a fixed order, -1 for a list without a selection. Seven
    // times -1 therefore means that nothing is selected in them.
    std::vector<int> selections() {
        std::vector<int> s;
        for (ListBox* l : std::initializer_list<ListBox*>{main().BloodOathList, main().BloodPeaceList,
                                                          main().BloodPromiseList, main().BloodSwornList,
                                                          main().GroupPatternList, main().FamiliarList,
                                                          main().PatternItemsList})
            s.push_back(l->itemIndex());
        return s;
    }
    static std::string label(const QLabel& l) { return fromQString(l.text()); }

};
} // namespace

TEST_F(MagicTabTest, CaptionsHeadingsAndRangesAsLaidOut) {
    const struct {
        const char* name;
        const char* text;
    } labels[] = {
        {"BloodOathListHeading", "Blood Oathes"},
        {"BloodPeaceListHeading", "Blood Peaces"},
        {"BloodPromiseListHeading", "Blood Promises"},
        {"MagicDetailsLbl1", "Blood Magic details"},
        {"MagicDetailsLbl2", "Click an item"},
        {"DepatternngLblCaption", "Total Depatternng :"},
        {"BloodCharmDamLblCaption", "Base Blood Damage :"},
        {"GroupWoundThrEditCaption", "Wound Threashold"},
        {"ItemWoundThresholdEditCaption", "Wound Threashold"},
        {"ItemSocialDefEditCaption", "Social Def"},
        {"GroupSocialDefEditCaption", "Social Defense"},
        {"BloodSwornTargetEditCaption", "Name of the other Character in the Blood Sworn oath"},
        {"BloodPromiseTalentBoxCaption", "Talent or Skill"},
        {"BloodOathPanelHeading", "Blood Oath"},
        {"FamiliarPanelHeading", "Familiar"},
    };
    main().magicPage.ensureBuilt(); // the labels are looked up by name, not through a member
    // The texts are compared letter by letter, so a caption changed on the page has to be changed
    // in this table as well.
    for (const auto& l : labels) {
        auto* w = main().MagicTab->findChild<QLabel*>(QString::fromLatin1(l.name));
        ASSERT_NE(w, nullptr) << l.name;
        EXPECT_EQ(label(*w), l.text) << l.name;
    }
    const struct {
        QAbstractButton* button;
        const char* text;
    } buttons[] = {
        {main().AddBloodOathBtn, "Add"},        {main().KillBloodPromiseBtn, "Remove"},
        {main().AddPatternItemBtn, "Add Pattern Item"}, {main().KillPatternItemBtn, "Remove Pattern Item"},
        {main().FamiliarEditBtn, "Edit"},       {main().BloodPeaceUpheldBox, "Upheld for a year and a day"},
        {main().BloodSwornCheck, "Blood Sworn"}, {main().GroupBrokenBox, "Broken"},
    };
    for (const auto& b : buttons) EXPECT_EQ(fromQString(b.button->text()), b.text);
    EXPECT_EQ(fromQString(main().GroupNameEdit->toolTip()), "Enter the name of the Group Pattern");
    EXPECT_EQ(fromQString(main().GroupDescriptionMemo->toolTip()), "Describe the Group and the Pattern Item");
    EXPECT_EQ(fromQString(main().GroupTalentBox[3]->toolTip()), "Group Pattern threads");
    const struct {
        UpDown* spinner;
        int minimum, maximum;
    } ranges[] = {
        {main().BloodOathDamageUD, 0, 100}, {main().BloodSwornBloodShareRankUD, 1, 15},
        {main().BloodSwornRevivesUD, 0, 200}, {main().GroupTalentUD[4], 0, 5}, {main().GroupDefenseUD[2], 0, 5},
        {main().ItemTalentUD, 0, 15},        {main().ItemDefenseUD[4], 0, 15},
    };
    // Every row goes through the same two checks, so the spinner's object name is added to tell
    // which row failed.
    for (const auto& r : ranges) {
        EXPECT_EQ(r.spinner->minimum(), r.minimum) << fromQString(r.spinner->objectName());
        EXPECT_EQ(r.spinner->maximum(), r.maximum) << fromQString(r.spinner->objectName());
    }
    EXPECT_EQ(main().BloodSwornMinorBox->currentText(), "Strength");
    EXPECT_EQ(main().MagicDetailsPanels->panelCount(), 7);
    // No entry has been clicked yet, so none of the seven panels may be showing.
    EXPECT_EQ(visiblePanel(), nullptr);
}

TEST_F(MagicTabTest, EntryRefreshFillsListsAndBondsWithoutSelectionPanelOrChange) {
    useSample();
    Character& c = character();
    EXPECT_TRUE(main().BloodSwornCheck->isChecked());
    EXPECT_TRUE(main().BloodSwornList->isEnabled());
    EXPECT_EQ(main().BloodSwornList->itemText(0), "Brannoc");
    EXPECT_EQ(main().GroupPatternList->itemText(0), "The Ember Company");
    EXPECT_EQ(main().FamiliarList->itemText(0), "Hoot");
    EXPECT_EQ(main().BloodOathList->itemText(0), "The Cairn Wardens");
    EXPECT_EQ(main().BloodPromiseList->itemCount(), 2);
    EXPECT_EQ(main().PatternItemsList->itemText(1), "River pebble");
    // Filling the lists must not select an entry, since a selection would go with a panel for it.
    EXPECT_EQ(selections(), std::vector<int>(7, -1));
    EXPECT_EQ(visiblePanel(), nullptr);
    // The refresh writes into many controls, and none of these writes may count as an edit by the
    // user.
    EXPECT_FALSE(main().modified);

    // Nothing on the list: the list is disabled. An extra edit that holds no number counts 0.
    c.BloodOathCount = 0;
    c.FamiliarData.Active = false;
    {
        FillingGuard quiet(main().filling); // past the edit's own handler, which puts a number back
        setText(*main().BloodMagicEdit, "x");
    }
    // The character was changed behind the page's back, so the lists and the check box follow only
    // once the page is entered again.
    enter();
    EXPECT_FALSE(main().BloodOathList->isEnabled());
    EXPECT_FALSE(main().FamiliarCheck->isChecked());
    EXPECT_FALSE(main().FamiliarList->isEnabled());
    EXPECT_EQ(label(*main().BloodDamageLbl), std::to_string(c.TotalBloodDamage()));
    EXPECT_EQ(label(*main().DepatternngLbl), std::to_string(c.StoredDepatterning));
}

TEST_F(MagicTabTest, ANewPeaceIsSelectedShownAndAddsTwoBloodDamage) {
    enter();
    // Read before the add, so that the check holds for whatever damage the character starts with:
    // from 0 the label must read "2", from 3 it must read "5".
    const int before = character().TotalBloodDamage();
    main().AddBloodPeaceBtn->click();
    EXPECT_EQ(character().BloodPeaceCount, 1);
    EXPECT_EQ(main().BloodPeaceList->itemIndex(), 0);
    // A new entry starts with the target "(None)", and the list and the edit both show it.
    EXPECT_EQ(main().BloodPeaceList->itemText(0), "(None)");
    EXPECT_EQ(visiblePanel(), main().BloodPeacePanel);
    EXPECT_EQ(text(*main().BloodPeaceTargetEdit), "(None)");
    EXPECT_EQ(label(*main().BloodCharmDamLbl), std::to_string(before + 2));
    EXPECT_TRUE(main().modified);

    // Renaming the target renames the entry.
    setText(*main().BloodPeaceTargetEdit, "House Veyl");
    // The text reaches the character and the list entry as soon as the edit changes, with no
    // button to confirm it.
    EXPECT_EQ(character().BloodPeaces[0].Target, "House Veyl");
    EXPECT_EQ(main().BloodPeaceList->itemText(0), "House Veyl");
}

TEST_F(MagicTabTest, PeaceAndPromiseBoxesChainWithoutARefusal) {
    enter();
    main().AddBloodPeaceBtn->click();
    // The character starts without a peace, so the one just added is entry 0.
    BloodPeace& peace = character().BloodPeaces[0];
    main().BloodPeaceUpheldBox->click();
    EXPECT_TRUE(peace.Upheld);
    // Upheld and Broken exclude each other. The click on the second box clears the first in the
    // character as well as on the page, and the break brings a depatterning rating of 1.
    main().BloodPeaceBrokenBox->click(); // breaks the upheld peace, the other box unchecked
    EXPECT_TRUE(peace.Broken);
    EXPECT_FALSE(peace.Upheld);
    EXPECT_FALSE(main().BloodPeaceUpheldBox->isChecked());
    EXPECT_EQ(peace.DepatterningRating, 1);
    main().BloodPeaceUpheldBox->click(); // resets, then upholds
    EXPECT_TRUE(peace.Upheld);
    EXPECT_FALSE(peace.Broken);
    EXPECT_FALSE(main().BloodPeaceBrokenBox->isChecked());
    // An upheld peace costs no blood damage, where a newly added one costs 2.
    EXPECT_EQ(peace.BloodDamage, 0);

    main().AddBloodPromiseBtn->click();
    BloodPromise& promise = character().BloodPromises[0];
    main().BloodPromiseBrokenBox->click();
    // The same chain for a promise: Permanent takes the place of Broken, and the promise then
    // costs 2 blood damage.
    main().BloodPromisePermanentBox->click();
    EXPECT_TRUE(promise.Permanent);
    EXPECT_FALSE(promise.Broken);
    EXPECT_EQ(promise.BloodDamage, 2);
    // A refused click would have left a message here, so an empty list shows that both chains went
    // through.
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(MagicTabTest, RemovingShowsTheFirstLeftOrDisablesTheEmptyList) {
    enter();
    // Each add selects its new entry, so the edit that follows names that one: the list ends as
    // P0, P1, P2 with P2 selected.
    for (int i = 0; i < 3; ++i) {
        main().AddBloodPromiseBtn->click();
        setText(*main().BloodPromiseTargetEdit, "P" + std::to_string(i));
    }
    // Moves the selection from P2 to P1. Removing P1 leaves P0 and P2, so index 1 now reads P2,
    // while the selection goes to P0 at index 0 and not to the neighbour of the removed entry.
    pick(*main().BloodPromiseList, 1, &TMainForm::BloodPromiseListClick);
    main().KillBloodPromiseBtn->click();
    EXPECT_EQ(character().BloodPromiseCount, 2);
    EXPECT_EQ(main().BloodPromiseList->itemCount(), 2);
    EXPECT_EQ(main().BloodPromiseList->itemText(1), "P2");
    EXPECT_EQ(main().BloodPromiseList->itemIndex(), 0);
    EXPECT_EQ(text(*main().BloodPromiseTargetEdit), "P0");
    EXPECT_EQ(visiblePanel(), main().BloodPromisePanel);

    // One oath added and removed again leaves the list empty, which disables it and hides the
    // panel instead of showing a first entry.
    main().AddBloodOathBtn->click();
    main().KillBloodOathBtn->click();
    EXPECT_EQ(character().BloodOathCount, 0);
    EXPECT_FALSE(main().BloodOathList->isEnabled());
    EXPECT_EQ(visiblePanel(), nullptr);
    main().KillBloodOathBtn->click(); // empty: nothing
    EXPECT_EQ(character().BloodOathCount, 0);

    // A handler whose selection names no entry stores nothing.
    main().selectedBloodOath = 3;
    setText(*main().BloodOathTargetEdit, "nobody");
    main().BloodOathDamageUD->setPosition(7);
    // Index 3 is within the capacity of 50 but beyond the count of 0, so the entry can be read
    // here and must still have its default target.
    EXPECT_EQ(character().BloodOaths[3].Target, "(None)");
}

TEST_F(MagicTabTest, FullListsRefuseAddWithAMessage) {
    enter();
    // Only the counts are raised. The entries stay as they were, since the refusal depends on the
    // count alone.
    character().BloodOathCount = Character::BloodMagicCapacity;
    character().PatternItemCount = Character::PatternItemCapacity;
    // Cleared so that the last check speaks for the two refused clicks only.
    main().modified = false;
    main().AddBloodOathBtn->click();
    main().AddPatternItemBtn->click();
    // Written as numbers, so that a changed capacity shows up here together with the message that
    // names it.
    EXPECT_EQ(character().BloodOathCount, 50);
    EXPECT_EQ(character().PatternItemCount, 20);
    EXPECT_EQ(scripted.messages(), (std::vector<std::string>{"The list of Blood Oaths is full: it holds 50 entries.",
                                                             "The list of Pattern Items is full: it holds 20 entries."}));
    EXPECT_FALSE(main().modified);
}

TEST_F(MagicTabTest, PromiseChooserListsTalentsThenSkillsAndMapsBack) {
    useSample();
    Character& c = character();
    pick(*main().BloodPromiseList, 0, &TMainForm::BloodPromiseListClick);
    QComboBox& box = *main().BloodPromiseTalentBox;
    const int talents = c.AllTalentCount;
    ASSERT_GT(talents, 0);
    // The box holds four lists end to end: talents, artisan skills, knowledge skills, general
    // skills. A position is therefore the sizes of the lists before it plus the index within its
    // own.
    ASSERT_EQ(box.count(), talents + c.ArtisanSkillCount + c.KnowledgeSkillCount + c.GeneralSkillCount);
    EXPECT_EQ(text(box), "Trading"); // the stored general skill
    EXPECT_EQ(itemText(box, 0), c.AllTalents[0].Name);
    EXPECT_EQ(itemText(box, talents), c.ArtisanSkills[0].Name);

    // With 10 talents and 3 artisan skills this would be 10 + 3 + 1 = 14, since the first
    // knowledge skill is at 13.
    const int knowledge = talents + c.ArtisanSkillCount + 1; // the second knowledge skill
    choose(box, knowledge);
    EXPECT_EQ(c.BloodPromises[0].Ability, c.KnowledgeSkills[1].Identifier);
    // The choice is stored as an identifier and a type together: 4 goes with a knowledge skill, -1
    // with a talent.
    EXPECT_EQ(c.BloodPromises[0].AbilityType, 4);
    choose(box, 0);
    EXPECT_EQ(c.BloodPromises[0].AbilityType, -1);
    // The talent chosen in between replaced the stored ability, so the knowledge skill is chosen
    // again for the way back.
    choose(box, knowledge);
    // A click in another list takes the selection away from the promises. The next click on the
    // promise has to find the box position again from the stored identifier and type.
    pick(*main().BloodOathList, 0, &TMainForm::BloodOathListClick);
    EXPECT_EQ(main().BloodPromiseList->itemIndex(), -1);
    pick(*main().BloodPromiseList, 0, &TMainForm::BloodPromiseListClick);
    EXPECT_EQ(itemIndex(box), knowledge);
}

TEST_F(MagicTabTest, BloodSwornKeepsItsDataWhileUnchecked) {
    useSample();
    pick(*main().BloodSwornList, 0, &TMainForm::BloodSwornListClick);
    EXPECT_EQ(visiblePanel(), main().BloodSwornPanel);
    // The minor attribute and the revivals are changed first, so that the checks at the end tell
    // kept edits from values filled in anew.
    choose(*main().BloodSwornMinorBox, 4);
    main().BloodSwornRevivesUD->setPosition(3);
    // Unchecking makes the bond inactive, hides its panel and disables its list, but leaves the
    // bond's data alone.
    main().BloodSwornCheck->click();
    EXPECT_FALSE(character().BloodSwornBond.Active);
    EXPECT_EQ(visiblePanel(), nullptr);
    EXPECT_FALSE(main().BloodSwornList->isEnabled());
    // Checking the box again brings the panel back by itself, without a click on the list.
    main().BloodSwornCheck->click();
    EXPECT_EQ(visiblePanel(), main().BloodSwornPanel);
    EXPECT_EQ(text(*main().BloodSwornTargetEdit), "Brannoc");
    EXPECT_EQ(main().BloodSwornMinorBox->currentText(), "Charisma");
    // The rank is not touched in this test: 2 is the sample's own value.
    EXPECT_EQ(main().BloodSwornBloodShareRankUD->position(), 2);
    EXPECT_EQ(text(*main().BloodSwornRevivesEdit), "3");
    EXPECT_EQ(character().BloodSwornBond.Revivals, 3);
}

TEST_F(MagicTabTest, GroupClickCompactsTheThreadsSortedWithoutAChange) {
    useSample();
    Character& c = character();
    pick(*main().GroupPatternList, 0, &TMainForm::GroupPatternListClick);
    EXPECT_EQ(visiblePanel(), main().GroupPatternPanel);
    EXPECT_EQ(text(*main().GroupNameEdit), "The Ember Company");
    // First and last have to be different talents, or the order after the second click would show
    // nothing.
    ASSERT_GE(c.AllTalentCount, 3);
    // Box 0: the last talent, box 2: the first, both with a rank.
    choose(*main().GroupTalentBox[0], c.AllTalentCount - 1);
    // The group now has the last talent with rank 2 in box 0 and the first talent with rank 1 in
    // box 2.
    main().GroupTalentUD[0]->setPosition(2);
    choose(*main().GroupTalentBox[2], 0);
    main().GroupTalentUD[2]->setPosition(1);
    const std::string first = c.AllTalents[0].Name;
    const std::string last = c.AllTalents[static_cast<std::size_t>(c.AllTalentCount - 1)].Name;
    main().GroupDescriptionMemo->setPlainText(QStringLiteral("Typed here"));
    // Leaves the group, so that the next click on it fills the panel again from the character.
    pick(*main().FamiliarList, 0, &TMainForm::FamiliarListClick);
    // The choices above were real edits and set the flag. Cleared here, it tells whether the click
    // alone counts as a change.
    main().modified = false;
    pick(*main().GroupPatternList, 0, &TMainForm::GroupPatternListClick);
    // The refill closes the gap and puts the first talent ahead of the last: box 0 has the first,
    // box 1 the last with its rank of 2, and box 2 is empty with rank 0.
    EXPECT_EQ(text(*main().GroupTalentBox[0]), first);
    EXPECT_EQ(text(*main().GroupTalentBox[1]), last);
    EXPECT_EQ(main().GroupTalentUD[1]->position(), 2);
    EXPECT_EQ(itemIndex(*main().GroupTalentBox[2]), -1);
    EXPECT_EQ(main().GroupTalentUD[2]->position(), 0);
    EXPECT_EQ(fromQString(main().GroupDescriptionMemo->toPlainText()), "Typed here");
    EXPECT_FALSE(main().modified);
}

TEST_F(MagicTabTest, PatternItemsAddRenameAndKeepTheMagnitudeForGroup) {
    useSample();
    Character& c = character();
    main().AddPatternItemBtn->click();
    // The sample brings two pattern items, so the new one is the third, at index 2.
    EXPECT_EQ(c.PatternItemCount, 3);
    EXPECT_EQ(main().PatternItemsList->itemText(2), "(None)");
    EXPECT_EQ(main().ItemMagnitudeBox->currentText(), "Minor");
    EXPECT_EQ(main().ItemTalentUD->position(), 0);
    EXPECT_EQ(itemIndex(*main().ItemTalentBox), -1);
    setText(*main().ItemNameEdit, "Bone ring");
    EXPECT_EQ(main().PatternItemsList->itemText(2), "Bone ring");
    // The magnitude decides how high a thread may go: this choice sets the item's limit to 15.
    choose(*main().ItemMagnitudeBox, 2);
    EXPECT_EQ(c.PatternItems[2].MaxThreadRank, 15);
    choose(*main().ItemTalentBox, 1);
    EXPECT_EQ(c.PatternItems[2].ThreadTalents[0], c.AllTalents[1].Identifier);
    main().ItemDefenseUD[3]->setPosition(4);
    EXPECT_EQ(c.PatternItems[2].DefenseThreadRanks[3], 4);

    pick(*main().PatternItemsList, 0, &TMainForm::PatternItemsListClick);
    EXPECT_EQ(main().ItemMagnitudeBox->currentText(), "Major");
    c.PatternItems[1].Magnitude = "Group";
    // Item 0 left "Major" in the box, and "Group" on item 1 does not replace it. The rest of the
    // panel does follow item 1, as its defense spinner shows.
    pick(*main().PatternItemsList, 1, &TMainForm::PatternItemsListClick);
    EXPECT_EQ(main().ItemMagnitudeBox->currentText(), "Major"); // kept
    EXPECT_EQ(main().ItemDefenseUD[1]->position(), 1);
}

TEST_F(MagicTabTest, FamiliarPanelDescribesAndEditOpensTheWindowWithACopy) {
    useSample();
    Character& c = character();
    pick(*main().FamiliarList, 0, &TMainForm::FamiliarListClick);
    EXPECT_EQ(visiblePanel(), main().FamiliarPanel);
    const std::string description = c.FamiliarData.DescriptionText();
    EXPECT_EQ(fromQString(main().FamiliarDescriptionMemo->toPlainText()), description);
    // Writing the description into the memo is filling, not an edit.
    EXPECT_FALSE(main().modified);
    main().FamiliarEditBtn->click();
    // The main window stays disabled for as long as the familiar window is open, and Cancel
    // enables it again.
    EXPECT_FALSE(main().isEnabled());
    EXPECT_TRUE(windows->familiar->isVisible());
    EXPECT_EQ(windows->familiar->Familiar.Name, "Hoot");
    EXPECT_EQ(windows->familiar->Familiar.CreatureData.Species, c.FamiliarData.CreatureData.Species);
    windows->familiar->CancelBtnClick();
    EXPECT_TRUE(main().isEnabled());
}

// Pictures of the tab with each panel and of the familiar window for a look by eye:
// AC_SCREENSHOT_DIR=folder.
TEST_F(MagicTabTest, Pictures) {
    const char* out = std::getenv("AC_SCREENSHOT_DIR");
    // The skip ends the test here, so an ordinary run writes no pictures.
    if (!out) GTEST_SKIP() << "AC_SCREENSHOT_DIR not set";
    useSample();
    main().resize(1280, 800);
    main().show();
    // Within this test the name stands for the output folder, not for the fixture's own. It has to
    // exist already, as QPixmap::save creates no folders.
    const std::filesystem::path folder = out;
    auto save = [&](QWidget& w, const char* name) { w.grab().save(toQString((folder / name).string())); };
    // Taken before the first click, while no panel is shown.
    save(main(), "magic-none.png");
    const struct {
        ListBox* list;
        void (TMainForm::*click)();
        const char* file;
    } shots[] = {
        {main().BloodOathList, &TMainForm::BloodOathListClick, "magic-oath.png"},
        {main().BloodPeaceList, &TMainForm::BloodPeaceListClick, "magic-peace.png"},
        {main().BloodPromiseList, &TMainForm::BloodPromiseListClick, "magic-promise.png"},
        {main().BloodSwornList, &TMainForm::BloodSwornListClick, "magic-sworn.png"},
        {main().GroupPatternList, &TMainForm::GroupPatternListClick, "magic-group.png"},
        {main().PatternItemsList, &TMainForm::PatternItemsListClick, "magic-item.png"},
        {main().FamiliarList, &TMainForm::FamiliarListClick, "magic-familiar.png"},
    };
    for (const auto& s : shots) {
        // The handler switches the panel before the picture is taken, so each file shows the panel
        // of its own list.
        pick(*s.list, 0, s.click);
        save(main(), s.file);
    }
    main().FamiliarEditBtn->click();
    save(*windows->familiar, "familiar-window.png");
    // Closes the familiar window again, which also gives the main window back before the test
    // ends.
    windows->familiar->CancelBtnClick();
}
