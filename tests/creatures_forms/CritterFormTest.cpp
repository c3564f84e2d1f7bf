// The creature builder's windows driven offscreen through their controls, with scripted dialogs.
#include "Controls.h"
#include "CreatureFile.h"
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "ListBox.h"
#include "Lookup.h"
#include "RichTextBox.h"
#include "SaveTraps.h"
#include "ScriptedDialogs.h"
#include "SortedListBox.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "UpDown.h"

#include "../ui/MouseDrive.h"
#include "../ui/QtTestApp.h"
#include "../ui/MouseDrive.h"
#include "../ui/Typing.h"
#include "../ui/KeyScript.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using beastwright::TCritterForm;

namespace {

// Gives each test its own copy of the sample data in a temporary folder, so tests may damage or
// save files freely. SetUp only prepares the folder; a test calls start() itself once the files
// are as it wants them, because the window reads its tables while it is made. Controls are then
// reached by object name, questions are answered from the queues in said, and a request to end the
// program lands in exits instead of ending the test run.
class CritterForm : public ::testing::Test {
  protected:
    // testApp() comes first because Qt allows no widget without an application. The version given
    // here is the one the splash window is expected to show.
    void SetUp() override {
        testApp();
        initStartupValues("1.5.2.2");
        fs::copy(fs::path(AC_SAMPLE_DATA), dir.path() / "Data", fs::copy_options::recursive);
    }

    // Makes the three windows as the program does and shows the main one. The side windows and the
    // exit handler are set before show(), since the first show already reports on the splash
    // window and may bring up messages. A second call replaces the windows with new ones that read
    // the folder again, so edits that were not saved are gone.
    void start() {
        form = std::make_unique<TCritterForm>(dir.path());
        dump = std::make_unique<beastwright::TDumpForm>();
        splash = std::make_unique<beastwright::TSplashForm>();
        form->setSideWindows(dump.get(), splash.get());
        form->setExitHandler([this](int code) { exits.push_back(code); });
        form->show();
    }

    // Searches the form's children at every depth. A name that is missing or belongs to another
    // widget type throws, which fails the one test with the name in its message instead of
    // following a null pointer.
    template <class T> T& find(const char* name) {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    QLineEdit& edit(const char* name) { return find<QLineEdit>(name); }
    std::string textOf(const char* name) { return text(edit(name)); }
    // Types into an edit as the user does: its change handler runs.
    void type(const char* name, const std::string& value) { setText(edit(name), value); }
    void trigger(const char* action) { find<QAction>(action).trigger(); }
    // Moves the selection only. Tests call form->CreatureListClick() afterwards to run what a
    // user's click would set off.
    void clickList(const char* name, int index) {
        auto& list = find<ListBox>(name);
        list.setItemIndex(index);
    }
    // Directory order is unspecified, so the names are sorted to let two listings be compared. The
    // iterator throws when the folder does not exist.
    std::vector<std::string> creatureFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path() / "Data" / "Creatures"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    ScriptedDialogs said;
    // Declared after said and before the windows. Members are destroyed in reverse order, so the
    // windows go while the scripted dialogs are still in place, and the scope ends before the
    // object it refers to.
    DialogsScope scope{said};
    std::unique_ptr<TCritterForm> form;
    std::unique_ptr<beastwright::TDumpForm> dump;
    std::unique_ptr<beastwright::TSplashForm> splash;
    // Exit codes in the order they were asked for; empty means that the program would still be
    // running.
    std::vector<int> exits;
};

} // namespace

// The spinners' edits are written by the first show alone: each must show a number by then, with
// creatures in the table and with none.
TEST_F(CritterForm, FirstShowWritesEverySpinnersEdit) {
    // The order matters: the second pass deletes the creature files from the folder that the first
    // pass still needs.
    for (bool emptyTable : {false, true}) {
        if (emptyTable)
            for (const auto& e : fs::directory_iterator(dir.path() / "Data" / "Creatures")) fs::remove(e.path());
        start();
        const QList<UpDown*> spinners = form->findChildren<UpDown*>();
        // Without a lower bound the loop below would pass on a form with no spinners at all.
        ASSERT_GT(spinners.size(), 60);
        for (UpDown* spinner : spinners) {
            ASSERT_NE(spinner->associate(), nullptr) << spinner->objectName().toStdString();
            bool number = false;
            // toInt() reports false for an empty text as well as for one that is no number, so an
            // edit that was never written is caught.
            spinner->associate()->text().toInt(&number);
            EXPECT_TRUE(number) << spinner->objectName().toStdString() << " emptyTable " << emptyTable;
        }
        form.reset();
    }
}

TEST_F(CritterForm, FirstShowLoadsTheTablesAndShowsCreatureZero) {
    start();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Beast Wright "));
    EXPECT_GE(form->minimumWidth(), 950);
    EXPECT_GE(form->minimumHeight(), 575);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(splash->isVisible());
    EXPECT_EQ(splash->Progress->value(), 100);
    EXPECT_EQ(splash->VersionLbl->text(), QStringLiteral("Version 1.5.2.2"));
    EXPECT_EQ(splash->LoadingLbl->text(), QStringLiteral("Loading Tables ..."));
    EXPECT_TRUE(said.messages().empty());

    // The list is compared with the table row by row: a list row and a table slot share one index,
    // which the click handler and the working copy rely on.
    const Lookup& lookup = *form->lookup();
    auto& list = find<ListBox>("CreatureList");
    ASSERT_EQ(list.itemCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.itemText(i), lookup.Creatures[static_cast<std::size_t>(i)].Species);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_EQ(textOf("SpeciesEdit"), lookup.Creatures[0].Species);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_FALSE(form->updating());

    // The attribute box has N/A at index 0, so its index equals the step, up to 50. The other dice
    // boxes have no such entry: their index is the step less one, and their 100 entries cover
    // steps 1 to 100.
    EXPECT_EQ(find<QComboBox>("DexDiceBox").count(), 51);
    EXPECT_EQ(itemText(find<QComboBox>("DexDiceBox"), 0), "N/A");
    for (const char* box : {"InitiativeDiceBox", "KnockdownDiceBox", "RecoveryDiceBox", "KarmaStepDiceBox",
                            "SpellCastingDiceBox", "SpellEffectDiceBox", "PowerDiceBox", "AttackDiceBox5",
                            "DamageDiceBox1"})
        EXPECT_EQ(find<QComboBox>(box).count(), 100) << box;
    auto& types = find<QComboBox>("TypeBox");
    // Strictly less, so the types are sorted and none appears twice.
    for (int i = 1; i < types.count(); ++i)
        EXPECT_LT(itemText(types, i - 1), itemText(types, i));
    EXPECT_GT(find<SortedListBox>("PowersAvailableList").itemCount(), 0);
    EXPECT_GT(find<SortedListBox>("EquipmentAvailableList").itemCount(), 0);
    EXPECT_EQ(find<StringGrid>("PowerGrid").cell(0, 0), "Power Name");

    EXPECT_EQ(find<QAction>("New1").shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(find<QAction>("RemoveCreature1").shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    EXPECT_EQ(find<QAction>("N4").shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(find<QAction>("Exit1").text(), QStringLiteral("Save and E&xit"));
}

// The tables are read while the window is made; what the reading says comes at the first show, in
// the order a reading there gives it.
TEST_F(CritterForm, TheReadingsMessagesComeAtTheFirstShowInTheirOrder) {
    // Two missing files give two messages, the fewest that can show an order.
    fs::remove(dir.path() / "Data" / "RankRoll.mo2data");
    fs::remove(dir.path() / "Data" / "CreatureLP.mo2data");
    std::vector<std::string> expected;
    {
        // A plain reading of the same folder supplies the expected texts. It has a scripted dialog
        // set of its own, and the block ends that scope before the form is made, so that the
        // form's messages go to said.
        ScriptedDialogs here;
        DialogsScope hereScope(here);
        Lookup(dir.path(), Lookup::EditorThreadItemCapacity).LoadCreatureTables(nullptr);
        expected = here.messages();
    }
    // If the reading gave nothing, comparing two empty lists later would prove nothing.
    ASSERT_EQ(expected.size(), 2u);

    form = std::make_unique<TCritterForm>(dir.path());
    splash = std::make_unique<beastwright::TSplashForm>();
    // This test opens no stat list, so it passes no dump window.
    form->setSideWindows(nullptr, splash.get());
    // Lets events that making the window may have queued run, so that a message posted for later
    // would also be noticed before the show.
    QCoreApplication::processEvents();
    EXPECT_TRUE(said.messages().empty());
    form->show();
    EXPECT_EQ(said.messages(), expected);
    EXPECT_EQ(form->lookup()->CreatureLP[1], (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(splash->Progress->value(), 100);
}

TEST_F(CritterForm, FirstShowFillsTheMethodAndEveryDiceBoxOfTheFirstCreature) {
    // The first creature with a karma step, so that its dice box has an entry to show.
    const fs::path first = dir.path() / "Data" / "Creatures" / "AshHound.mo2creature";
    std::string bytes;
    {
        std::ifstream in(first, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string karma = "\xB7Karma\xB7Step\t0\xB7";
    // The replacement below needs the exact line, with a karma step of 0, in the sample file.
    ASSERT_NE(bytes.find(karma), std::string::npos);
    bytes.replace(bytes.find(karma), karma.size(), "\xB7Karma\xB7Step\t6\xB7");
    // The stream is a temporary: it closes at the end of this statement, so the bytes are on disk
    // before start() reads them.
    std::ofstream(first, std::ios::binary) << bytes;
    start();
    // Confirms that the changed file was the one shown; a step of 0 has no entry in the dice box
    // to compare with.
    ASSERT_EQ(form->workingCopy().KarmaStep.Value, 6);
    const Lookup& lookup = *form->lookup();
    EXPECT_EQ(text(find<QComboBox>("SuggestMethodBox")), "Official");
    EXPECT_EQ(text(find<QComboBox>("KarmaStepDiceBox")), lookup.diceText(6));
    EXPECT_EQ(text(find<QComboBox>("InitiativeDiceBox")), lookup.diceText(form->workingCopy().Initiative.Value));
    // The method shown is the one Suggest uses.
    find<QPushButton>("SuggestBtn").click();
    EXPECT_EQ(form->workingCopy().LegendPoints, form->SuggestLPOfficial());
}

// Edits live in the working copy until another row is chosen; the click writes them to the slot
// they came from and then loads the new one.
TEST_F(CritterForm, ListClickCommitsTheWorkingCopyAndShowsTheChosenOne) {
    start();
    type("SpeciesEdit", "Aardvark Prime");
    type("CostEdit", "12a");
    // A text that is no number is replaced by the value held before. The table still has that
    // value, because nothing has been committed yet.
    EXPECT_EQ(textOf("CostEdit"), std::to_string(form->lookup()->Creatures[0].Cost));
    // Blanks around a number are accepted, unlike the letter above.
    type("CostEdit", " 12 ");
    EXPECT_EQ(form->workingCopy().Cost, 12);
    clickList("CreatureList", 3);
    form->CreatureListClick();
    // The renamed creature stays at row 0: the list is not sorted again while rows and table slots
    // share their index.
    EXPECT_EQ(find<ListBox>("CreatureList").itemText(0), "Aardvark Prime");
    EXPECT_EQ(form->lookup()->Creatures[0].Cost, 12);
    EXPECT_EQ(form->currentIndex(), 3);
    EXPECT_EQ(textOf("SpeciesEdit"), form->lookup()->Creatures[3].Species);
}

// Typed through the keys: what each number edit shows is what the creature holds and its file
// gets, emptied and typed anew, typed over, with letters, and beyond what the field takes.
TEST_F(CritterForm, WholeNumbersTypedAnewShowWhatIsStoredAndSaved) {
    start();
    struct Case {
        const char* what;
        const char* edit;
        const char* start;
        const char* keys;
        const char* shown;
        std::function<int(const Creature&)> stored;
        int expected;
    };
    const auto cost = [](const Creature& c) { return c.Cost; };
    const auto points = [](const Creature& c) { return c.LegendPoints; };
    const auto dexterity = [](const Creature& c) { return c.Dexterity; };
    const auto karma = [](const Creature& c) { return c.KarmaPoints.Value; };
    const auto armor = [](const Creature& c) { return c.PhysicalArmor.Value; };
    // The keys arrive one at a time, so a refused number leaves the last one that was accepted.
    // For karma, 1, 10 and 100 are taken and 1001 is not, which leaves 100. Dexterity and Cost are
    // held at their limit instead: 200 becomes 150 and 99999999999 becomes INT_MAX.
    const Case cases[] = {
        {"Cost 80, two backspaces, 95", "CostEdit", "80", "<End><BS><BS>95", "95", cost, 95},
        {"Cost beyond 32 bits", "CostEdit", "80", "<All>99999999999", "2147483647", cost, INT_MAX},
        {"Cost, a letter", "CostEdit", "80", "<End>x", "80", cost, 80},
        {"Legend Points 120, three backspaces, 200", "LPValueEdit", "120", "<End><BS><BS><BS>200", "200", points, 200},
        {"Legend Points left empty", "LPValueEdit", "120", "<All><Del><Out>", "120", points, 120},
        {"Legend Points, Return on the emptied edit", "LPValueEdit", "120", "<All><BS><Ret>", "120", points, 120},
        {"Dexterity above the table, held at its last row", "DexEdit", "12", "<All>200", "150", dexterity, 150},
        {"Dexterity typed over", "DexEdit", "12", "<All>9", "9", dexterity, 9},
        {"Karma beyond the spinner: refused", "KarmaEdit", "5", "<All>1001", "100", karma, 100},
        {"Armor, a negative typed anew", "ArmorEdit", "4", "<All>-1", "-1", armor, -1},
        {"Armor below the spinner: refused", "ArmorEdit", "4", "<All>-3", "4", armor, 4},
        {"Armor, a fraction", "ArmorEdit", "4", "<End>.", "4", armor, 4},
    };
    // The cases share one form, and each sets its own start value first. What the last case of
    // each edit leaves behind is what the save below writes.
    for (const Case& k : cases) {
        type(k.edit, k.start);
        typeScript(edit(k.edit), edit("SpeciesEdit"), k.keys);
        EXPECT_EQ(textOf(k.edit), k.shown) << k.what;
        EXPECT_EQ(k.stored(form->workingCopy()), k.expected) << k.what;
    }
    const std::string species = text(edit("SpeciesEdit"));
    trigger("Savechanges1");
    // A second table reads the files back from disk, so the comparison does not rest on anything
    // the form holds in memory.
    Lookup saved(dir.path());
    saved.LoadCreatures();
    const Creature* back = nullptr;
    // The creature is looked up by species, as its place in the new table need not match its row
    // in the form.
    for (const Creature& c : used(saved.Creatures, saved.CreatureCount))
        if (c.Species == species) back = &c;
    ASSERT_NE(back, nullptr);
    // These are the results of the last case for each edit: Cost after the refused letter, Legend
    // Points after Return, Dexterity typed over, Karma, and Armor after the fraction.
    EXPECT_EQ(back->Cost, 80);
    EXPECT_EQ(back->LegendPoints, 120);
    EXPECT_EQ(back->Dexterity, 9);
    EXPECT_EQ(back->KarmaPoints.Value, 100);
    EXPECT_EQ(back->PhysicalArmor.Value, 4);
}

TEST_F(CritterForm, AttributeHandlersThroughTheControls) {
    start();
    const Lookup& lookup = *form->lookup();
    auto& dice = find<QComboBox>("DexDiceBox");
    struct Case {
        const char* step;
        int dexterity;
        int diceIndex;
    } steps[] = {{"1", 0, 1}, {"0", -1, 0}, {"2", 2, 2}, {"51", 149, -1}, {"60", 149, -1}};
    for (const Case& c : steps) {
        type("DexStepEdit", c.step);
        EXPECT_EQ(form->workingCopy().Dexterity, c.dexterity) << c.step;
        EXPECT_EQ(itemIndex(dice), c.diceIndex) << c.step;
    }
    EXPECT_EQ(textOf("DexStepEdit"), "51"); // a step above the last is held there
    type("DexStepEdit", "0");
    // Without a dexterity there is no step to build on, so the bases that depend on it show N/A,
    // the third attack row's among them.
    for (const char* base : {"InitiativeBaseEdit", "PDefBaseEdit", "CbatMoveBaseEdit", "AttackBaseBox3"})
        EXPECT_EQ(textOf(base), "N/A") << base;
    type("DexEdit", "200"); // held to the table's last row
    EXPECT_EQ(form->workingCopy().Dexterity, 150);
    EXPECT_EQ(textOf("DexEdit"), "150");
    type("DexEdit", "q");
    EXPECT_EQ(textOf("DexEdit"), "150");
    EXPECT_EQ(form->workingCopy().Dexterity, 150);

    // A bonus stays when the attribute moves the base.
    type("DexEdit", "8");
    type("InitiativeBonusEdit", "2");
    const int step8 = lookup.Attributes[8].Step;
    // The value is the base plus the bonus, and the base is the attribute's step in the table.
    EXPECT_EQ(form->workingCopy().Initiative.Value, step8 + 2);
    type("DexEdit", "12");
    EXPECT_EQ(form->workingCopy().Initiative.Value, lookup.Attributes[12].Step + 2);
    EXPECT_EQ(textOf("InitiativeBonusEdit"), "2");
    // The value is the step plus the bonus of 2, and this box's index is one below the value,
    // hence step + 1.
    EXPECT_EQ(itemIndex(find<QComboBox>("InitiativeDiceBox")), lookup.Attributes[12].Step + 1);
    // A value typed outside the spinner's range keeps the previous number.
    type("InitiativeValueEdit", "500");
    EXPECT_EQ(form->workingCopy().Initiative.Value, lookup.Attributes[12].Step + 2);
    // -1 is still within the spinner's range and is stored, but no dice belong to it, so the box
    // has no selection.
    type("InitiativeValueEdit", "-1");
    EXPECT_EQ(form->workingCopy().Initiative.Value, -1);
    EXPECT_EQ(itemIndex(find<QComboBox>("InitiativeDiceBox")), -1);

    // No such attribute: the value is the bonus.
    find<QComboBox>("DexDiceBox").setCurrentIndex(0);
    form->attributeDiceChange(creature_rules::Attr::Dexterity);
    EXPECT_EQ(form->workingCopy().Dexterity, -1);
    type("InitiativeBonusEdit", "3");
    EXPECT_EQ(form->workingCopy().Initiative.Value, 3);
    // With no base to subtract, the typed value goes into the bonus unchanged: 7 gives 7.
    type("InitiativeValueEdit", "7");
    EXPECT_EQ(textOf("InitiativeBonusEdit"), "7");
}

TEST_F(CritterForm, FractionalRecoveryBaseIsNotTruncatedTwice) {
    start();
    int row = -1;
    // Looks for a row with half a recovery test per day instead of assuming its number. The exact
    // comparison works because 0.5 has an exact binary form.
    for (int v = 0; v <= 150 && row < 0; ++v)
        if (form->lookup()->Attributes[static_cast<std::size_t>(v)].RecoveryTestsPerDay == 0.5f) row = v;
    ASSERT_GE(row, 0);
    type("TghEdit", std::to_string(row));
    EXPECT_EQ(textOf("NumRecoveryBaseEdit"), "0.5");
    type("NumRecoveryBonusEdit", "2");
    // 0.5 + 2 is 2.5, cut to 2. The other way round, a value of 3 gives 3 - 0.5 = 2.5, so the
    // bonus shown is again 2.
    EXPECT_EQ(form->workingCopy().RecoveryTests.Value, 2);
    type("NumRecoveryValueEdit", "3");
    EXPECT_EQ(textOf("NumRecoveryBonusEdit"), "2");
    type("NumRecoveryValueEdit", "2");
    EXPECT_EQ(textOf("NumRecoveryBonusEdit"), "1");
    // The bonus is now 2 - 0.5 = 1.5, cut to 1. If writing it back ran the bonus handler, the
    // value would be worked out again as 0.5 + 1 = 1.5 and drop to 1, under the user's hands.
    EXPECT_EQ(form->workingCopy().RecoveryTests.Value, 2); // the bonus written back does not run again
    EXPECT_EQ(textOf("NumRecoveryValueEdit"), "2");
}

TEST_F(CritterForm, GetButtonsFreeFieldsAndVariableEffect) {
    start();
    type("FullMoveValueEdit", "75");
    find<QPushButton>("GetCBatMove").click();
    // Half of 75 is 37.5, and the fraction is dropped.
    EXPECT_EQ(form->workingCopy().CombatMove.Value, 37);
    type("CbatMoveValueEdit", "600");
    find<QPushButton>("GetFullMove").click();
    // Twice 600 would be 1200; the full move stops at 1000.
    EXPECT_EQ(form->workingCopy().FullMove.Value, 1000);
    type("DeathBonusEdit", "10");
    find<QPushButton>("GetUncBtn").click();
    // The button carries the bonus of the death rating over, not the rating itself; the value is
    // then that bonus on top of the unconsciousness base.
    EXPECT_EQ(textOf("UncBonusEdit"), "10");
    EXPECT_EQ(form->workingCopy().UnconsciousnessRating.Value, std::stoi(textOf("UncBaseEdit")) + 10);

    // Step 0 has no dice, so nothing is selected. Entry 0 is step 1, as the next lines show in the
    // other direction.
    type("KarmaStepEdit", "0");
    EXPECT_EQ(itemIndex(find<QComboBox>("KarmaStepDiceBox")), -1);
    find<QComboBox>("KarmaStepDiceBox").setCurrentIndex(0);
    form->KarmaStepDiceBoxChange();
    EXPECT_EQ(form->workingCopy().KarmaStep.Value, 1);
    EXPECT_EQ(textOf("KarmaStepEdit"), "1");
    type("SpellsNumberEdit", "51"); // outside 0..50: the previous number stays
    EXPECT_EQ(form->workingCopy().SpellCount, form->lookup()->Creatures[0].SpellCount);

    // The step is entered before the box is ticked, to show further down that a variable effect
    // disables these controls but does not wipe the number they hold.
    type("SpellEffectValueEdit", "9");
    find<QCheckBox>("VariableEffeckCheck").setChecked(true);
    EXPECT_TRUE(form->workingCopy().VariableEffectStep);
    for (const char* name : {"SpellEffectBaseEdit", "SpellEffectBonusEdit", "SpellEffectValueEdit",
                             "SpellEffectDiceBox"})
        EXPECT_FALSE(form->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_FALSE(find<UpDown>("SpellEffectValueUD").isEnabled());
    EXPECT_EQ(form->workingCopy().SpellEffectStep, 9);
    find<QCheckBox>("VariableEffeckCheck").setChecked(false);
    EXPECT_TRUE(edit("SpellEffectValueEdit").isEnabled());
}

// The number of attacks limits the number of attack types: with no attacks there may be no types,
// with some there must be at least one.
TEST_F(CritterForm, AttackCountsAndRows) {
    start();
    type("AttackNumberEdit", "0");
    type("NumAttackTypesEdit", "0");
    EXPECT_FALSE(find<QComboBox>("AttackTypeBox1").isEnabled());
    EXPECT_FALSE(edit("DamageValueEdit1").isEnabled());
    type("AttackNumberEdit", "3");
    // Going from 0 to 3 attacks raises the type count from 0 to 1 by itself, which enables the
    // first row and leaves the second disabled.
    EXPECT_EQ(form->workingCopy().AttackTypeCount, 1);
    EXPECT_TRUE(find<QComboBox>("AttackTypeBox1").isEnabled());
    EXPECT_FALSE(find<QComboBox>("AttackTypeBox2").isEnabled());
    EXPECT_EQ(find<UpDown>("NumAttackTypesUD").minimum(), 1);
    type("AttackNumberEdit", "0");
    EXPECT_EQ(find<UpDown>("NumAttackTypesUD").minimum(), 0);
    // Back at 0 attacks the minimum falls to 0 again, but the one type already there is kept.
    EXPECT_EQ(form->workingCopy().AttackTypeCount, 1);
    // A letter, a number above the range and one below it all bring back the last accepted number,
    // here 0.
    for (const char* typed : {"x", "51", "-1"}) {
        type("AttackNumberEdit", typed);
        EXPECT_EQ(textOf("AttackNumberEdit"), "0") << typed;
    }
    type("DexEdit", "12");
    type("AttackBonusBox1", "2");
    const int step = form->lookup()->Attributes[12].Step;
    EXPECT_EQ(form->workingCopy().AttackSteps[0], step + 2);
    // Index 9 is step 10. The value comes from the dice this time, so the bonus is worked out
    // backwards as 10 less the base step. Row 0 in the code drives the controls that end in 1.
    find<QComboBox>("AttackDiceBox1").setCurrentIndex(9);
    form->rowDiceChange(TCritterForm::attackRow(0));
    EXPECT_EQ(form->workingCopy().AttackSteps[0], 10);
    EXPECT_EQ(textOf("AttackBonusBox1"), std::to_string(10 - step));
}

TEST_F(CritterForm, NewRemoveAndTheirQuestions) {
    start();
    // Read before New, because the new creature's initiative is expected to start from the base
    // that was on display.
    const std::string shownBase = textOf("InitiativeBaseEdit");
    trigger("New1");
    auto& list = find<ListBox>("CreatureList");
    // The sample has ten creatures; the new one is appended, so its index is 10 and the others
    // keep theirs.
    ASSERT_EQ(list.itemCount(), 11);
    EXPECT_EQ(list.itemText(10), "(New Creature)");
    EXPECT_EQ(form->currentIndex(), 10);
    EXPECT_EQ(form->workingCopy().Initiative.Value, std::stoi(shownBase)); // the base on display, bonus 0
    EXPECT_EQ(form->workingCopy().AttackCount, 0);
    EXPECT_EQ(form->workingCopy().AttackTypeCount, 0);
    EXPECT_EQ(textOf("SpeciesEdit"), "(New Creature)");

    said.answers = {MsgResult::No};
    trigger("RemoveCreature1");
    EXPECT_EQ(list.itemCount(), 11);
    EXPECT_EQ(said.messages().back(), "Remove the creature '(New Creature)'?");
    said.answers = {MsgResult::Yes};
    trigger("RemoveCreature1");
    EXPECT_EQ(list.itemCount(), 10);
    // After a removal the first creature becomes current, wherever the removed one stood.
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(list.itemIndex(), 0);
}

TEST_F(CritterForm, SaveExitDiscardAndTheCloseBox) {
    start();
    type("SpeciesEdit", "Ash Hound Elder");
    trigger("Savechanges1");
    auto files = creatureFiles();
    // A file is named after its species with the blanks left out. Renaming the creature therefore
    // has to write the new file and also remove the old one, or the creature would appear twice at
    // the next start.
    EXPECT_NE(std::find(files.begin(), files.end(), "AshHoundElder.mo2creature"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "AshHound.mo2creature"), files.end());
    EXPECT_TRUE(exits.empty());

    said.answers = {MsgResult::No};
    trigger("DiscardChanges1");
    EXPECT_EQ(said.messages().back(), "Discard all changes and exit?");
    EXPECT_TRUE(exits.empty());
    type("SpeciesEdit", "Not Saved");
    said.answers = {MsgResult::Yes};
    trigger("DiscardChanges1");
    EXPECT_EQ(exits, (std::vector<int>{0}));
    // The listing equals the one taken after the save, so the later name reached no file.
    EXPECT_EQ(creatureFiles(), files);
}

TEST_F(CritterForm, CloseBoxAsksAndEndsOnYesOrNoAndStaysOnCancel) {
    // Yes last: the file it writes stays for the rows after it.
    const std::optional<MsgResult> answers[] = {MsgResult::Cancel, ScriptedDialogs::byDefault, MsgResult::No,
                                                MsgResult::Yes};
    // An empty answer stands for the box's own default. Each round calls start() again on the same
    // folder, so a round that wrote nothing leaves the next one the original creature to rename.
    for (const std::optional<MsgResult>& answer : answers) {
        SCOPED_TRACE(!answer ? "default" : *answer == MsgResult::Yes ? "Yes" : *answer == MsgResult::No ? "No" : "Cancel");
        exits.clear();
        start();
        type("SpeciesEdit", "Renamed");
        said.answers = {answer};
        form->close();
        EXPECT_EQ(said.messages().back(), "Save changes?");
        EXPECT_EQ(said.asked.back().keeping, MsgResult::Cancel);
        // An empty optional equals neither Yes nor No, so the default counts as staying open, like
        // Cancel.
        const bool ends = answer == MsgResult::Yes || answer == MsgResult::No;
        EXPECT_EQ(exits, ends ? std::vector<int>{0} : std::vector<int>{});
        EXPECT_EQ(form->isVisible(), !ends);
        const auto files = creatureFiles();
        const bool written = std::find(files.begin(), files.end(), "Renamed.mo2creature") != files.end();
        EXPECT_EQ(written, answer == MsgResult::Yes);
        // A close that was called off must not cost the user the edit that has not been committed.
        if (!ends) {
            EXPECT_EQ(form->SpeciesEdit->text(), QStringLiteral("Renamed"));
        }
    }
}

TEST_F(CritterForm, AFailedSaveKeepsTheProgramOpen) {
    start();
    // The first creature's file cannot be written, as on a full disk.
    FailingWrites diskFull("AshHound.mo2creature");
    const auto before = creatureFiles();
    trigger("Exit1");
    ASSERT_FALSE(said.messages().empty());
    EXPECT_NE(said.messages().back().find("AshHound.mo2creature"), std::string::npos) << said.messages().back();
    EXPECT_TRUE(exits.empty());
    // One file that cannot be written stops the whole save: no other creature file may have been
    // changed by then.
    EXPECT_NE(said.messages().back().find(". No creature file was changed."), std::string::npos);
    said.answers = {MsgResult::Yes};
    form->close();
    // Yes to saving permits the exit only once the save has worked; otherwise the edits would be
    // lost with the window.
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(creatureFiles(), before);
}

// The stat list is built from the working copy, so it shows a name that has not been committed to
// the table. The main window is disabled while the list is open, and both ways of closing it, the
// button and the window's own close, have to enable it again.
TEST_F(CritterForm, StatListShowsTheWorkingCopyInTheDump) {
    start();
    type("SpeciesEdit", "Uncommitted Name");
    trigger("N4");
    EXPECT_TRUE(dump->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_NE(dump->DumpRich->toPlainText().indexOf(QStringLiteral("Uncommitted Name")), -1);
    EXPECT_TRUE(dump->DumpRich->isReadOnly());
    dump->OKBtn->click();
    EXPECT_FALSE(dump->isVisible());
    EXPECT_TRUE(form->isEnabled());
    trigger("N4");
    dump->close();
    EXPECT_TRUE(form->isEnabled());
    said.printers = {false};
    dump->PrintBtn->click(); // cancelled: nothing printed
    EXPECT_EQ(said.asked.back().kind, "print");
}

TEST_F(CritterForm, StatListLinesUpTheValuesItPadsWithBlanks) {
    start();
    trigger("N4");
    QTextDocument& card = *dump->DumpRich->document();
    // Where the colon of the line that begins with the label lies, as the box lays it out.
    const auto colon = [&card](const char* label) {
        const QTextBlock block = card.find(QString::fromLatin1(label)).block();
        // -1 stands for a label that is missing or does not begin its line.
        if (!block.isValid() || !block.text().startsWith(QString::fromLatin1(label))) return -1;
        // Called for its effect, not its result: Qt lays a document out on demand, and this makes
        // sure that the block has a line to ask for below.
        card.documentLayout()->blockBoundingRect(block);
        return qRound(block.layout()->lineAt(0).cursorToX(block.text().indexOf(QLatin1Char(':'))));
    };
    const std::vector<std::vector<const char*>> groups = {
        {"Dexterity :", "Strength  :", "Perception:", "Charisma  :"},
        {"Physical Defense :", "Spell Defense    :", "Social Defense   :"},
        {"Unconsciousness Rating:", "Death Rating          :"},
        {"Combat Move:", "Full Move  :"},
    };
    for (const auto& group : groups) {
        // One distinct position means that the colons stand in one column. Labels that are all
        // missing would also share one value, -1, which is why each label is checked by itself as
        // well.
        std::set<int> x;
        for (const char* label : group) {
            EXPECT_NE(colon(label), -1) << label;
            x.insert(colon(label));
        }
        EXPECT_EQ(x.size(), 1U) << group.front();
    }
}

TEST_F(CritterForm, PowersAndEquipment) {
    start();
    auto& available = find<SortedListBox>("PowersAvailableList");
    auto& grid = find<StringGrid>("PowerGrid");
    // Forget every power, then add two.
    while (form->workingCopy().PowerCount > 0) {
        said.answers = {MsgResult::Yes};
        form->PowerGridDblClick();
    }
    // The grid keeps one blank row under the headings when there is no power.
    EXPECT_EQ(grid.gridRows(), 2);
    EXPECT_EQ(find<QLabel>("PowerLabel").text(), QString());
    said.fileNames = {"Zeal"};
    form->NewPowerBtnClick();
    said.fileNames = {"armor"};
    form->NewPowerBtnClick();
    // Added with armor first, so that the order found afterwards comes from sorting and not from
    // the order of adding: 'Z' is 0x5A and 'a' is 0x61.
    for (const char* name : {"armor", "Zeal"}) {
        available.setItemIndex(available.indexOf(name));
        form->PowersAvailableListDblClick();
    }
    ASSERT_EQ(form->workingCopy().PowerCount, 2);
    EXPECT_EQ(form->workingCopy().PowerNames[0], "Zeal"); // byte-wise: capitals first
    // The column comes first and row 0 holds the headings, so this is the name of the second
    // power.
    EXPECT_EQ(grid.cell(0, 2), "armor");
    EXPECT_EQ(find<QLabel>("PowerLabel").text(), QStringLiteral("Zeal"));
    type("PowerStepEdit", "7");
    EXPECT_EQ(form->workingCopy().PowerSteps[0], 7);
    EXPECT_EQ(grid.cell(1, 1), "7");
    EXPECT_EQ(itemIndex(find<QComboBox>("PowerDiceBox")), 6);
    // The grid's rows answer the mouse: a click makes that power current, a double click offers to forget it.
    const auto rowCentre = [&](int gridRow) { return grid.visualRect(grid.model()->index(gridRow - 1, 0)).center(); };
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(find<QLabel>("PowerLabel").text(), QStringLiteral("armor"));
    said.answers = {MsgResult::No};
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(said.messages().back(), "Forget Power 'armor'?");
    EXPECT_EQ(said.asked.back().keeping, MsgResult::No);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(find<QLabel>("PowerLabel").text(), QStringLiteral("Zeal"));

    // Names are compared without regard to case. The duplicate is refused, the message gives the
    // spelling already in the list, and that entry is selected.
    said.fileNames = {"ZEAL"};
    form->NewPowerBtnClick();
    EXPECT_EQ(said.messages().back(), "The Power 'Zeal' already exists.");
    EXPECT_EQ(available.itemText(available.itemIndex()), "Zeal");
    said.answers = {MsgResult::No};
    form->PowerGridDblClick();
    EXPECT_EQ(said.messages().back(), "Forget Power 'Zeal'?");
    EXPECT_EQ(form->workingCopy().PowerCount, 2);

    auto& equipment = find<SortedListBox>("EquipmentAvailableList");
    const int lines = form->workingCopy().EquipmentCount;
    said.fileNames = {"Gnawed Bone"};
    form->NewEqBtnClick();
    ASSERT_EQ(equipment.itemText(equipment.itemIndex()), "Gnawed Bone");
    // The same item twice gives two lines: unlike a power, equipment may be repeated.
    form->EquipmentAvailableListDblClick();
    form->EquipmentAvailableListDblClick();
    EXPECT_EQ(form->workingCopy().EquipmentCount, lines + 2);
    EXPECT_EQ(find<ListBox>("EquipmentList").itemCount(), lines + 2);
    find<ListBox>("EquipmentList").setItemIndex(0);
    form->EquipmentListDblClick();
    EXPECT_EQ(form->workingCopy().EquipmentCount, lines + 1);
}

TEST_F(CritterForm, CurrentPowersColumnsShareTheGridsWidth) {
    start();
    auto& grid = find<StringGrid>("PowerGrid");
    // Two widths, to show that the columns follow the window instead of keeping the size they got
    // at the start.
    for (const int width : {1280, 1600}) {
        form->resize(width, 800);
        QApplication::processEvents();
        const int room = grid.viewport()->width();
        // The two widths must add up exactly, or the grid would show a gap or a horizontal scroll
        // bar.
        EXPECT_EQ(grid.colWidth(0) + grid.colWidth(1), room) << width;
        EXPECT_NEAR(grid.colWidth(0), room * 4 / 5, 1) << width; // the name takes four fifths
        // Four fifths must also be wide enough for a long power name in the grid's own font.
        EXPECT_GE(grid.colWidth(0), grid.fontMetrics().horizontalAdvance("Arcane Reading and Thread Weaving"))
            << width;
    }
}

// The button works as a switch: the first click stores the old legend points and writes the
// suggestion, the second brings the stored number back. Which formula runs depends on the method
// box at the time of the first click.
TEST_F(CritterForm, SuggestToggles) {
    start();
    const int before = form->workingCopy().LegendPoints;
    auto& suggest = find<QPushButton>("SuggestBtn");
    suggest.click(); // the method shown at start
    EXPECT_EQ(suggest.text(), QStringLiteral("Undo"));
    EXPECT_EQ(form->workingCopy().LegendPoints, form->SuggestLPOfficial());
    suggest.click();
    EXPECT_EQ(form->workingCopy().LegendPoints, before);
    EXPECT_EQ(suggest.text(), QStringLiteral("Suggest"));
    find<QComboBox>("SuggestMethodBox").setCurrentIndex(1);
    suggest.click();
    EXPECT_EQ(form->workingCopy().LegendPoints, form->SuggestLPFibonacci());
    // A number typed between the two clicks does not replace the stored one: Undo goes back to
    // what stood before the suggestion, not to 4321.
    type("LPValueEdit", "4321");
    suggest.click();
    EXPECT_EQ(form->workingCopy().LegendPoints, before);
    find<QComboBox>("SuggestMethodBox").setCurrentIndex(0);
    suggest.click();
    EXPECT_EQ(form->workingCopy().LegendPoints, form->SuggestLPOfficial());
    clickList("CreatureList", 1);
    form->CreatureListClick();
    // Choosing another creature ends the pending Undo, which would otherwise write the first
    // creature's points into the second.
    EXPECT_EQ(suggest.text(), QStringLiteral("Suggest"));
}

TEST_F(CritterForm, SizeFineAndUnmatchedBoxes) {
    start();
    auto& size = find<QComboBox>("SizeBox");
    size.setCurrentIndex(0);
    // The index is set by code, so the handler that stores the size is called by hand.
    form->SizeBoxChange();
    EXPECT_EQ(form->workingCopy().Size, "Fine");
    clickList("CreatureList", 1);
    form->CreatureListClick();
    clickList("CreatureList", 0);
    form->CreatureListClick();
    EXPECT_EQ(itemIndex(size), 0); // the saved Fine shows again
    // Written straight into the table, since the boxes offer no such texts. A text without an
    // entry leaves the box with no selection instead of showing a wrong one.
    form->lookup()->Creatures[1].Size = "Enormous";
    form->lookup()->Creatures[1].Official = "Maybe";
    clickList("CreatureList", 1);
    form->CreatureListClick();
    EXPECT_EQ(itemIndex(size), -1);
    EXPECT_EQ(itemIndex(find<QComboBox>("OfficialBox")), -1);
}

// With no creature the form still shows a placeholder, which belongs to no table slot: removing or
// saving it must neither ask, nor change the count, nor write a file.
TEST_F(CritterForm, EmptyTableBelongsToNoSlot) {
    fs::remove_all(dir.path() / "Data" / "Creatures");
    start();
    auto& list = find<ListBox>("CreatureList");
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(textOf("SpeciesEdit"), "(New Creature)");
    trigger("RemoveCreature1"); // nothing to remove, nothing asked
    EXPECT_TRUE(said.messages().empty());
    EXPECT_EQ(form->lookup()->CreatureCount, 0);
    trigger("Savechanges1");
    // The folder was deleted before the start, and listing a missing folder throws, so this also
    // shows that the save made it again.
    EXPECT_TRUE(creatureFiles().empty());
    trigger("New1");
    EXPECT_EQ(list.itemCount(), 1);
    type("SpeciesEdit", "Lone Beast");
    trigger("Savechanges1");
    EXPECT_EQ(creatureFiles(), (std::vector<std::string>{"LoneBeast.mo2creature"}));
    said.answers = {MsgResult::Yes};
    trigger("RemoveCreature1");
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(form->lookup()->CreatureCount, 0);
    // A second removal on the empty table must leave the count at 0 and not take it below.
    trigger("RemoveCreature1");
    EXPECT_EQ(form->lookup()->CreatureCount, 0);
}

// With no creature nothing takes typing, so that no edit can be lost; New makes one that does.
TEST_F(CritterForm, WithoutACreatureTheDetailsTakeNoTyping) {
    fs::remove_all(dir.path() / "Data" / "Creatures");
    start();
    QLineEdit& species = edit("SpeciesEdit");
    // Sends the key presses straight to the edit. Qt ignores key presses on a disabled widget, so
    // this tests whether the edit is enabled and not where the focus is.
    auto typeKeys = [&species](const char* keys) {
        species.setFocus();
        for (const char* k = keys; *k; ++k) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*k)));
            QApplication::sendEvent(&species, &press);
        }
    };
    typeKeys("Lost");
    EXPECT_EQ(textOf("SpeciesEdit"), "(New Creature)");
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
        EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
    EXPECT_TRUE(find<ListBox>("CreatureList").isEnabled());
    trigger("New1");
    ASSERT_TRUE(species.isEnabled());
    // The placeholder name is selected, so the typed text replaces it and the file is named after
    // that text alone.
    species.selectAll();
    typeKeys("Kept");
    trigger("Savechanges1");
    EXPECT_EQ(creatureFiles(), (std::vector<std::string>{"Kept.mo2creature"}));
}

TEST_F(CritterForm, NewAtTheCapacityIsRefused) {
    start();
    // The count is set directly instead of adding hundreds of creatures; New looks at the count
    // before it uses a slot.
    form->lookup()->CreatureCount = Lookup::CreatureCapacity;
    trigger("New1");
    EXPECT_EQ(form->lookup()->CreatureCount, Lookup::CreatureCapacity);
    ASSERT_FALSE(said.messages().empty());
    EXPECT_NE(said.messages().back().find("500"), std::string::npos);
}

TEST_F(CritterForm, ATypedSpeciesReadsBackAsItWasShown) {
    start();
    QLineEdit& species = edit("SpeciesEdit");
    species.setFocus();
    species.selectAll();
    typeText(species, QStringLiteral("Ash/Hound\\:*?\"<>| X ") + QChar(0x03A9));
    // Two characters differ from what was typed: the vertical bar is left out and the Greek letter
    // becomes a question mark. The edit shows this at once, so what the user sees is what the file
    // will hold.
    const std::string shown = "Ash/Hound\\:*?\"<> X ?";
    EXPECT_EQ(textOf("SpeciesEdit"), shown);
    trigger("Savechanges1");
    form.reset(); // a new start reads the folder again
    start();
    auto& list = find<ListBox>("CreatureList");
    int found = 0;
    for (int i = 0; i < list.itemCount(); ++i)
        if (list.itemText(i) == shown) ++found;
    // Exactly one: none would mean that the name changed on its way through the file, two that the
    // old file was left beside the new one.
    EXPECT_EQ(found, 1);
}

namespace {

// A damaged creature folder: the sample creatures and what the case adds to them.
struct DamagedFolder {
    const char* what;
    std::function<void(const fs::path& folder)> damage;
    std::vector<std::string> unread;    // files the save asks about
    std::vector<std::string> untouched; // entries no answer touches
    bool needsOrdinaryUser = false;     // a file mode keeps the owner out only when not root
};

std::string sampleCreature(const char* name) {
    return readFileBytes(fs::path(AC_SAMPLE_DATA) / "Creatures" / name);
}

// Takes the named files' contents as they are now, keyed by name, to be compared after a save.
std::map<std::string, std::string> bytesOf(const fs::path& folder, const std::vector<std::string>& names) {
    std::map<std::string, std::string> bytes;
    for (const std::string& name : names)
        bytes[name] = readFileBytes(folder / name);
    return bytes;
}

std::vector<DamagedFolder> damagedFolders() {
    const std::string hound = sampleCreature("AshHound.mo2creature");
    const std::string owl = sampleCreature("CairnOwl.mo2creature");
    const std::string species = "\xB7Species\tAsh\xB7Hound\xB7\n";
    std::string colour = hound;
    // The added line goes right after the species line, so the reader meets something it does not
    // know while the rest of the file is still to come.
    colour.insert(colour.find(species) + species.size(), "\xB7""Colour\tBrown\xB7\n");
    // Numbered so that name order is number order: the last five are left out.
    auto copyName = [](int i) { return "zCopy" + std::to_string(1000 + i) + ".mo2creature"; };
    std::vector<std::string> leftOut;
    // Ten sample files and 495 copies make 505. The samples sort before the letter z, so copies 0
    // to 489 fill the remaining 490 places and 490 to 494 find none.
    for (int i = 490; i < 495; ++i)
        leftOut.push_back(copyName(i));
    auto put = [](const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    return {
        {"title line only",
         [put](const fs::path& f) { put(f / "Title.mo2creature", "Ashenmoor\xB7""2\xB7""Creature\xB7""datafile\xB7\n"); },
         {"Title.mo2creature"},
         {}},
        {"empty", [put](const fs::path& f) { put(f / "Empty.mo2creature", ""); }, {"Empty.mo2creature"}, {}},
        {"a folder entry that opens as no file",
         [](const fs::path& f) { fs::create_directories(f / "Locked.mo2creature" / "inside"); },
         {},
         {"Locked.mo2creature"}},
        {"unreadable",
         [put, hound](const fs::path& f) {
             // The bytes go in first: once the mode is cleared, an ordinary user could not open
             // the file to write them.
             put(f / "Locked.mo2creature", hound);
             fs::permissions(f / "Locked.mo2creature", fs::perms::none);
         },
         {"Locked.mo2creature"},
         {},
         true},
        {"one extra line after the species",
         [put, colour](const fs::path& f) { put(f / "AshHound.mo2creature", colour); },
         {"AshHound.mo2creature"},
         {}},
        {"cut at half its length",
         [put, owl](const fs::path& f) { put(f / "CairnOwl.mo2creature", owl.substr(0, owl.size() / 2)); },
         {"CairnOwl.mo2creature"},
         {}},
        {"505 files for 500 places",
         [put, hound, copyName](const fs::path& f) {
             for (int i = 0; i < 495; ++i)
                 put(f / copyName(i), hound);
         },
         leftOut,
         {}},
    };
}

} // namespace

// Each damaged folder through the real reader and the real "Save changes": the question names every
// file not read whole; only Yes rewrites or removes them, No and the box's default keep them byte
// for byte, and the other creatures are written either way.
TEST_F(CritterForm, SaveChangesAsksBeforeItTouchesAFileNotReadWhole) {
    const bool root = geteuid() == 0;
    const fs::path folder = dir.path() / "Data" / "Creatures";
    for (const DamagedFolder& c : damagedFolders()) {
        if (c.needsOrdinaryUser && root) {
            std::cout << "[ skipped ] " << c.what << ": a file mode does not keep root out\n";
            continue;
        }
        for (const std::optional<MsgResult> answer :
             {std::optional<MsgResult>(MsgResult::Yes), std::optional<MsgResult>(MsgResult::No),
              std::optional<MsgResult>()}) {
            SCOPED_TRACE(std::string(c.what) + (!answer ? ", the default" : *answer == MsgResult::Yes ? ", Yes" : ", No"));
            form.reset();
            // The folder is built anew for every answer, since Yes in one round changes or removes
            // the files that the next round needs damaged.
            fs::remove_all(folder);
            fs::copy(fs::path(AC_SAMPLE_DATA) / "Creatures", folder);
            c.damage(folder);
            // Taken after the damage and before the start, so the comparison also covers anything
            // the reading itself might do to a file.
            const auto unreadBefore = bytesOf(folder, c.unread);
            said.asked.clear();
            start();
            said.answers.clear();
            if (answer) said.answers = {*answer};
            // The reading may have shown messages of its own at the start; counting from here
            // leaves only what the save asks.
            const std::size_t before = said.asked.size();
            // Shows that a damaged file does not hold up the rest: this creature must be written
            // whatever the answer is. In the extra-line case it is the damaged creature itself
            // that gets the new name.
            type("SpeciesEdit", "Edited Beast"); // one creature the user changed
            trigger("Savechanges1");
            const std::vector<ScriptedDialogs::Asked> asked(said.asked.begin() + static_cast<long>(before),
                                                            said.asked.end());
            if (c.unread.empty()) {
                EXPECT_TRUE(asked.empty()) << asked.front().text;
            } else {
                ASSERT_EQ(asked.size(), 1u); // one question for the whole save
                EXPECT_EQ(asked[0].kind, "dlg");
                EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo);
                EXPECT_EQ(asked[0].text.rfind("These creature files were not read whole", 0), 0u) << asked[0].text;
                for (const std::string& name : c.unread)
                    EXPECT_NE(asked[0].text.find((folder / name).string() + "' "), std::string::npos) << name;
            }
            const auto files = creatureFiles();
            EXPECT_NE(std::find(files.begin(), files.end(), "EditedBeast.mo2creature"), files.end());
            for (const std::string& name : c.untouched)
                EXPECT_TRUE(fs::is_directory(folder / name)) << name;
            const bool written = answer == MsgResult::Yes;
            for (const auto& [name, bytes] : unreadBefore) {
                // These two files still gave a creature, so after Yes the old bytes are replaced
                // by that creature's data or, for the renamed hound, no longer stand under the old
                // name. The remaining damaged files gave none, so Yes removes them.
                const bool gaveCreature = name == "AshHound.mo2creature" || name == "CairnOwl.mo2creature";
                if (!written)
                    EXPECT_EQ(readFileBytes(folder / name), bytes) << name;
                else if (gaveCreature)
                    EXPECT_NE(readFileBytes(folder / name), bytes) << name;
                else
                    EXPECT_FALSE(fs::exists(folder / name)) << name;
            }
        }
    }
}

// A species beginning with a dot and a hidden creature file both come back at the next start.
TEST_F(CritterForm, ADotAtTheStartOfASpeciesHidesNoCreature) {
    const fs::path folder = dir.path() / "Data" / "Creatures";
    Creature hidden;
    hidden.Species = ".Shadow Cat";
    const std::string hiddenBytes = creatureFileText(hidden);
    // A name with a leading dot is hidden on Unix systems; the reader must still list it, or the
    // creature would seem lost.
    std::ofstream(folder / ".ShadowCat.mo2creature", std::ios::binary) << hiddenBytes;
    start();
    EXPECT_TRUE(said.messages().empty());
    auto species = [this] {
        std::set<std::string> shown;
        auto& list = find<ListBox>("CreatureList");
        for (int i = 0; i < list.itemCount(); ++i)
            shown.insert(list.itemText(i));
        return shown;
    };
    EXPECT_TRUE(species().contains(".Shadow Cat"));
    trigger("New1");
    type("SpeciesEdit", "../../Evil");
    trigger("Savechanges1");
    // The save moves the creature to a name without the dot and leaves the contents exactly as
    // they were.
    EXPECT_EQ(readFileBytes(folder / "ShadowCat.mo2creature"), hiddenBytes);
    // The species keeps its text, but the dots and slashes at its start do not reach the file
    // name, so the file stays in the creature folder.
    EXPECT_TRUE(fs::exists(folder / "Evil.mo2creature"));
    for (const std::string& name : creatureFiles())
        EXPECT_NE(name[0], '.') << name;
    form.reset();
    start();
    EXPECT_TRUE(species().contains(".Shadow Cat"));
    EXPECT_TRUE(species().contains("../../Evil"));
    EXPECT_TRUE(said.messages().empty());
}

// The close box's Yes and Save and Exit ask the same one question; its default keeps the files.
TEST_F(CritterForm, TheCloseBoxAndSaveAndExitAskOnceAboutFilesNotReadWhole) {
    const fs::path folder = dir.path() / "Data" / "Creatures";
    std::ofstream(folder / "Empty.mo2creature").flush();
    struct Case {
        const char* what;
        std::function<void(TCritterForm&)> end;
        // The close box uses the first answer for "Save changes?" and the second for the files not
        // read whole; Save and Exit asks only the latter. Once the answers run out, a question
        // gets its default.
        std::deque<std::optional<MsgResult>> answers;
        bool kept;
    };
    const Case cases[] = {
        {"close box, the default", [](TCritterForm& f) { f.close(); }, {MsgResult::Yes}, true},
        {"close box, No", [](TCritterForm& f) { f.close(); }, {MsgResult::Yes, MsgResult::No}, true},
        {"close box, Yes", [](TCritterForm& f) { f.close(); }, {MsgResult::Yes, MsgResult::Yes}, false},
        {"Save and Exit, the default", [this](TCritterForm&) { trigger("Exit1"); }, {}, true},
        {"Save and Exit, Yes", [this](TCritterForm&) { trigger("Exit1"); }, {MsgResult::Yes}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the stream creates the empty file again, as a case answered with Yes has removed
        // it.
        std::ofstream(folder / "Empty.mo2creature").flush();
        exits.clear();
        form.reset();
        start();
        said.answers = c.answers;
        // Cleared after the start, so that messages from the reading are not counted among the
        // questions.
        said.asked.clear();
        c.end(*form);
        // The program ends in each case: refusing to touch the damaged file is not a failed save.
        EXPECT_EQ(exits, (std::vector<int>{0}));
        int questions = 0;
        for (const auto& a : said.asked)
            questions += a.text.rfind("These creature files were not read whole", 0) == 0;
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(fs::exists(folder / "Empty.mo2creature"), c.kept);
    }
}

// Showing a damaged creature is no edit: a save that keeps its file writes no copy of it.
TEST_F(CritterForm, LookingAtADamagedCreatureLeavesItsFileAlone) {
    const fs::path folder = dir.path() / "Data" / "Creatures";
    for (const DamagedFolder& c : damagedFolders()) {
        const std::string what = c.what;
        // Only these two damaged files still give a creature that can be clicked in the list.
        if (what != "cut at half its length" && what != "one extra line after the species") continue;
        SCOPED_TRACE(what);
        form.reset();
        fs::remove_all(folder);
        fs::copy(fs::path(AC_SAMPLE_DATA) / "Creatures", folder);
        c.damage(folder);
        // The whole folder is recorded, so the last comparison finds added and missing files as
        // well as changed ones.
        const auto before = bytesOf(folder, creatureFiles());
        start();
        auto& list = find<ListBox>("CreatureList");
        auto click = [&list](int row) {
            mousedrive::clickAt(*list.viewport(), list.visualItemRect(list.item(row)).center());
        };
        // Going to another row commits the one that was left, so visiting every row and then
        // returning to the first commits each creature once without an edit. None of them may
        // count as changed by that.
        for (int row = 0; row < list.itemCount(); ++row) {
            click(row);
            ASSERT_EQ(form->currentIndex(), row);
        }
        click(0);
        said.answers.clear(); // the question's default
        trigger("Savechanges1");
        EXPECT_EQ(bytesOf(folder, creatureFiles()), before);
    }
}

// Enter or Escape on "Discard all changes and exit?" keeps the program open with its edits.
TEST_F(CritterForm, DiscardAndExitAnsweredByDefaultStaysOpen) {
    start();
    type("SpeciesEdit", "Kept");
    said.answers = {ScriptedDialogs::byDefault};
    // The default is No, so the exit handler is not called and the window with its edits remains.
    trigger("DiscardChanges1");
    EXPECT_EQ(said.asked.back().text, "Discard all changes and exit?");
    EXPECT_EQ(said.asked.back().keeping, MsgResult::No);
    EXPECT_TRUE(exits.empty());
}

// Scrolling the details with the wheel passes over the dice boxes without changing a statistic.
TEST_F(CritterForm, TheWheelOverTheDetailsScrollsThemAndChangesNoStatistic) {
    // Installed on the application, because the wheel has to be caught before a dice box takes it
    // as a change of its entry.
    keepWheelForScrolling(testApp()); // as the program's application does
    start();
    // Small enough that the details do not fit, so that the scroll bar has somewhere to go.
    form->resize(1000, 600);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    auto& area = find<QScrollArea>("DetailsScrollBox");
    // A copy, not a reference: the values before the wheel turns must survive any change to the
    // working copy.
    const Creature before = form->workingCopy();
    for (const char* box : {"AttackDiceBox1", "DamageDiceBox1", "DexDiceBox", "InitiativeDiceBox"}) {
        SCOPED_TRACE(box);
        // Back to the top for each box, so that a position above 0 can only come from the wheel
        // over this one.
        area.verticalScrollBar()->setValue(0);
        mousedrive::turnWheel(find<QComboBox>(box), -40);
        EXPECT_GT(area.verticalScrollBar()->value(), 0);
    }
    EXPECT_EQ(form->workingCopy().AttackSteps, before.AttackSteps);
    EXPECT_EQ(form->workingCopy().DamageSteps, before.DamageSteps);
    EXPECT_EQ(form->workingCopy().Dexterity, before.Dexterity);
    EXPECT_EQ(form->workingCopy().Initiative.Value, before.Initiative.Value);
}
