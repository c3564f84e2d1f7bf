// The skills and spells tabs of the character builder and the new-skill window, driven through
// the real main window on a copy of the sample rule set, with scripted dialogs.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "Functions.h"
#include "LookupReader.h"
#include "MainForm.h"
#include "NewSkillForm.h"
#include "Options.h"
#include "../ui/QtTestApp.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "SkillRanks.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Text.h"
#include "TreeView.h"
#include "UpDown.h"

#include <fstream>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// Drives the skills and spells tabs and the new-skill window, and checks the character, the rule
// tables, the grids and the labels after each step. The fixture starts the program and clears the
// scripted dialogs' record. Its helpers select a tree node or set an edit's text, and the tests
// then read the result back from the character and the controls. Some steps click real buttons or
// send keys, others call the window's handlers directly, so a selection has to be made before the
// handler that acts on it.
void press(QWidget& widget, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &down);
}

std::string label(const QLabel* l) {
    return fromQString(l->text());
}

class SkillsSpellsTabTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        // Questions asked during the start are dropped, so the tests can count messages from zero.
        scripted.asked.clear();
    }
    Character& character() { return *main().currentCharacter; }
    Lookup& lookup() { return *main().lookup; }
    void showSkills() { setActivePage(*main().PageControl, *main().Skills); }
    void showSpells() { setActivePage(*main().PageControl, *main().Spells); }

    // Selects the node of a skill table entry and double-clicks it.
    void learnFromTree(int kind, int position) {
        TreeView& tree = *main().SkillTree;
        tree.setSelectedNode(TreeView::child(tree.root(kind), position));
        // The handler takes no argument and works on the selected node, so the selection above
        // must come first.
        main().SkillTreeDblClick();
    }
    void typeRank(const std::string& value) { setText(*main().SkillRankEdit, value); }
    void typeFreeRanks(const std::string& value) { setText(*main().FreeSkillRankEdit, value); }
    std::string rankText() { return text(*main().SkillRankEdit); }
    std::string freeText() { return text(*main().FreeSkillRankEdit); }
    // In this order: free artisan ranks left, free knowledge ranks left, and the points left for
    // other free ranks. They are kept as text, just as the window shows them.
    std::vector<std::string> pools() {
        return {label(main().FreeArtisanSkillRanksLbl), label(main().FreeKnowledgeSkillRanksLbl),
                text(*main().FreeSkillPointsLeftEdit)};
    }
    // The points the window should show once some are taken: the step of the charisma value, plus
    // 3, less those taken. With a step of 5 and 3 taken that is 5 + 3 - 3 = 5.
    std::string charismaPoints(int taken) {
        // Increases are subtracted first, so raising charisma later gives no further points.
        const int before = character().CharismaValue - character().CharismaIncreases;
        return std::to_string(lookup().attributeRow(before).Step + 3 - taken);
    }

    // The first spell list with a discipline of the tables, given to the character as its first
    // discipline at circle 1.
    int openFirstSpellList() {
        // Spell lists count from 0 but disciplines from 1, so the two loops have different bounds.
        // A list belongs to the discipline whose Identifier equals the list's key.
        for (int list = 0; list < lookup().SpellListCount; ++list)
            for (int d = 1; d <= lookup().DisciplineCount; ++d)
                if (lookup().Disciplines[static_cast<std::size_t>(d)].Identifier ==
                    lookup().SpellListKey[static_cast<std::size_t>(list)]) {
                    character().FirstDiscipline = lookup().Disciplines[static_cast<std::size_t>(d)];
                    character().FirstDiscipline.CircleReached = 1;
                    showSpells();
                    // The tree is filled on entering the tab. The discipline has to be set before
                    // this call, or the list would stay closed.
                    main().SpellsEnter();
                    return list;
                }
        // A function that returns a value cannot use the fatal assertions, so it records the
        // failure and gives -1. Callers check for that before they use the result as an index.
        ADD_FAILURE() << "no spell list of a discipline in the sample";
        return -1;
    }
    // Circles without spells are passed over, so the result is the first spell of the lowest
    // circle that has one, or null if the list shows none.
    TreeView::Node* firstSpellNode(int list) {
        TreeView::Node* root = main().SpellTree->root(list);
        for (int c = 0; c < TreeView::childCount(root); ++c)
            if (TreeView::childCount(TreeView::child(root, c)) > 0)
                return TreeView::child(TreeView::child(root, c), 0);
        return nullptr;
    }

};

} // namespace

TEST_F(SkillsSpellsTabTest, TheTreeListsTheThreeTablesAndTheGridsTheNewCharactersSkills) {
    showSkills();
    TreeView& tree = *main().SkillTree;
    ASSERT_EQ(tree.rootCount(), 3);
    EXPECT_EQ(TreeView::text(tree.root(0)), "Artisan Skills");
    EXPECT_EQ(TreeView::text(tree.root(1)), "Knowledge Skills");
    EXPECT_EQ(TreeView::text(tree.root(2)), "General Skills");
    EXPECT_EQ(TreeView::childCount(tree.root(0)), lookup().ArtisanSkillCount);
    EXPECT_EQ(TreeView::childCount(tree.root(1)), lookup().KnowledgeSkillCount);
    EXPECT_EQ(TreeView::childCount(tree.root(2)), lookup().GeneralSkillCount);
    EXPECT_EQ(TreeView::text(TreeView::child(tree.root(2), 0)), lookup().GeneralSkills[0].Name);
    EXPECT_EQ(main().SkillHeaderGrid->cell(3, 0), "Step");
    // Empty lists keep one blank row; the new character's two language skills take 3 points.
    EXPECT_EQ(main().ArtisanSkillGrid->gridRows(), 1);
    // An empty grid still has one row, so its row count cannot tell an empty list from a list of
    // one skill; the blank name does.
    EXPECT_EQ(main().ArtisanSkillGrid->cell(0, 0), "");
    EXPECT_EQ(main().GeneralSkillGrid->gridRows(), 2);
    EXPECT_EQ(pools(), (std::vector<std::string>{"1", "2", charismaPoints(3)}));
    EXPECT_EQ(label(main().SkillNameLbl), "(No skill selected)");
    // Showing the tab must not by itself mark the character as changed.
    EXPECT_FALSE(main().modified);
}

TEST_F(SkillsSpellsTabTest, LearningTakesTheFreeRanksAndSelectsTheSkill) {
    // With this option on, a newly learned skill takes a free rank without the user typing it.
    OptionsForm->AutoAssignSkills = true;
    showSkills();
    ASSERT_GE(lookup().ArtisanSkillCount, 2);
    ASSERT_GE(lookup().KnowledgeSkillCount, 3);
    learnFromTree(SkillRanks::Artisan, 1);
    const std::string name = lookup().ArtisanSkills[1].Name;
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(main().ArtisanSkillGrid->cell(0, 0), name);
    EXPECT_EQ(main().ArtisanSkillGrid->cell(1, 0), "1");
    EXPECT_EQ(main().ArtisanSkillGrid->cell(2, 0), std::to_string(character().CharismaStep));
    // The last column adds the rank to the charisma step and gives the dice for the sum: step 5
    // with rank 1 is shown as 6 and the dice of step 6.
    EXPECT_EQ(main().ArtisanSkillGrid->cell(3, 0),
              std::to_string(character().CharismaStep + 1) + " / " + lookup().diceText(character().CharismaStep + 1));
    EXPECT_EQ(label(main().SkillNameLbl), name);
    EXPECT_EQ(rankText(), "1");
    EXPECT_EQ(freeText(), "1"); // auto-assigned
    EXPECT_EQ(main().FreeSkillRankUpDown->maximum(), 1);
    // The one free artisan rank paid for this skill, so the first pool drops from 1 to 0 and the
    // points still show only the 3 of the language skills.
    EXPECT_EQ(pools(), (std::vector<std::string>{"0", "2", charismaPoints(3)}));
    // A second artisan skill pays from the points; it becomes the selected one, sorted into place.
    learnFromTree(SkillRanks::Artisan, 0);
    EXPECT_EQ(label(main().SkillNameLbl), lookup().ArtisanSkills[0].Name);
    // The skill learned second may stand before the first, so its index is looked up by name. The
    // skill grid has no header row of its own, so its row number equals that index.
    EXPECT_EQ(main().selectedSkillIndex, SkillRanks::findSkill(character(), 0, lookup().ArtisanSkills[0].Name));
    EXPECT_EQ(main().ArtisanSkillGrid->currentGridRow(), main().selectedSkillIndex);
    EXPECT_EQ(pools(), (std::vector<std::string>{"0", "2", charismaPoints(4)}));
    // Knowledge skills take their two free ranks first; learning a held one adds nothing.
    for (int i = 0; i < 3; ++i) learnFromTree(SkillRanks::Knowledge, i);
    // Two of the three skills use up the free knowledge ranks, 2 to 0. The third costs a point,
    // which makes 5 taken after the 4 above.
    EXPECT_EQ(pools(), (std::vector<std::string>{"0", "0", charismaPoints(5)}));
    learnFromTree(SkillRanks::Knowledge, 1);
    // Entry 1 was already held: the count stays at 3, but the skill becomes the selected one.
    EXPECT_EQ(character().KnowledgeSkillCount, 3);
    EXPECT_EQ(label(main().SkillNameLbl), lookup().KnowledgeSkills[1].Name);
    // A root or no node does nothing.
    const int artisans = character().ArtisanSkillCount;
    main().SkillTree->setSelectedNode(main().SkillTree->root(0));
    main().SkillTreeDblClick();
    main().SkillTree->setSelectedNode(nullptr);
    main().SkillTreeDblClick();
    EXPECT_EQ(character().ArtisanSkillCount, artisans);
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(SkillsSpellsTabTest, ReturnOnATreeNodeLearnsAsADoubleClickDoes) {
    showSkills();
    TreeView& tree = *main().SkillTree;
    tree.setSelectedNode(TreeView::child(tree.root(1), 0));
    tree.setFocus();
    // The key event is sent straight to the tree, so this works although the test does not show
    // the window.
    press(tree, Qt::Key_Return);
    EXPECT_EQ(character().KnowledgeSkillCount, 1);
    EXPECT_EQ(main().KnowledgeSkillGrid->cell(0, 0), lookup().KnowledgeSkills[0].Name);
}

TEST_F(SkillsSpellsTabTest, TheRankEditBoundsItsTextAndZeroForgets) {
    OptionsForm->AutoAssignSkills = false;
    showSkills();
    learnFromTree(SkillRanks::Artisan, 0);
    // typed goes into the edit; shown is the text left there, and stored is the rank the character
    // then has.
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    // The cases build on each other. 15 is cut to 10, x brings back the 10, and an emptied edit
    // stays blank while the rank remains 10 until 7 is typed.
    const Case cases[] = {{"4", "4", 4}, {"15", "10", 10}, {"x", "10", 10}, {"", "", 10}, {"7", "7", 7}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        typeRank(k.typed);
        EXPECT_EQ(rankText(), k.shown);
        EXPECT_EQ(character().ArtisanSkills[0].Rank, k.stored);
        EXPECT_EQ(main().ArtisanSkillGrid->cell(1, 0), std::to_string(k.stored));
    }
    // A negative number counts as zero, and rank zero takes the skill off the list instead of
    // storing a rank of 0.
    typeRank("-3");
    EXPECT_EQ(character().ArtisanSkillCount, 0);
    EXPECT_EQ(main().ArtisanSkillGrid->gridRows(), 1);
    EXPECT_EQ(main().ArtisanSkillGrid->cell(0, 0), "");
    EXPECT_EQ(main().selectedSkillIndex, -1);
    EXPECT_EQ(label(main().SkillNameLbl), "(No skill selected)");
    EXPECT_EQ(rankText(), "0");
    // With nothing selected the edits change nothing.
    typeRank("5");
    // The edits still accept text when no skill is selected, but it must not reach the character:
    // the two language skills keep their 3 ranks in total.
    typeFreeRanks("1");
    EXPECT_EQ(character().ArtisanSkillCount, 0);
    EXPECT_EQ(character().GeneralSkills[0].Rank + character().GeneralSkills[1].Rank, 3);
}

TEST_F(SkillsSpellsTabTest, FreeRanksFollowTheKindsLimitsAndPullTheRank) {
    OptionsForm->AutoAssignSkills = false;
    showSkills();
    learnFromTree(SkillRanks::Artisan, 0);
    learnFromTree(SkillRanks::Knowledge, 0);
    learnFromTree(SkillRanks::General, 0);
    struct Case {
        int kind;
        const char* typed;
        int freeRanks;
        int rank;
    };
    // The limits are 1 free rank for artisan, 2 for knowledge and 4 for this general skill; more
    // is cut back and a letter is ignored. Raising the free ranks lifts the rank with them, but
    // lowering them does not pull it down: general 0 after 4 leaves rank 4.
    const Case cases[] = {
        {SkillRanks::Artisan, "1", 1, 1},   {SkillRanks::Artisan, "2", 1, 1},   {SkillRanks::Knowledge, "2", 2, 2},
        {SkillRanks::Knowledge, "3", 2, 2}, {SkillRanks::Knowledge, "a", 2, 2}, {SkillRanks::General, "4", 4, 4},
        {SkillRanks::General, "5", 4, 4},   {SkillRanks::General, "0", 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.kind) + " " + k.typed);
        const std::string name = k.kind == SkillRanks::General ? lookup().GeneralSkills[0].Name
                                 : k.kind == SkillRanks::Artisan ? lookup().ArtisanSkills[0].Name
                                                                  : lookup().KnowledgeSkills[0].Name;
        // Learned skills are sorted among those already held, so the row is found by name, and
        // selecting it decides which skill the edits change.
        const int index = SkillRanks::findSkill(character(), k.kind, name);
        main().skillGrid(k.kind)->selectGridRow(index);
        typeFreeRanks(k.typed);
        const Skill& skill = *SkillRanks::skillAt(character(), k.kind, index);
        EXPECT_EQ(skill.FreeRanks, k.freeRanks);
        EXPECT_EQ(skill.Rank, k.rank);
        EXPECT_EQ(freeText(), std::to_string(k.freeRanks));
        EXPECT_EQ(rankText(), std::to_string(k.rank));
    }
    // Lowering the rank below the free ranks lowers them with it.
    const int artisan = 0;
    main().ArtisanSkillGrid->selectGridRow(artisan);
    typeRank("3");
    typeFreeRanks("1");
    main().KnowledgeSkillGrid->selectGridRow(0);
    // This skill stood at rank 2 with 2 free ranks. Rank 1 cannot hold 2 free ones, so one of them
    // goes back to the pool.
    typeRank("1");
    EXPECT_EQ(character().KnowledgeSkills[0].FreeRanks, 1);
    EXPECT_EQ(freeText(), "1");
    // The pools: artisan taken, knowledge 1 of 2 taken; the points pay the general free ranks.
    int general = 0;
    for (int i = 0; i < character().GeneralSkillCount; ++i)
        general += character().GeneralSkills[static_cast<std::size_t>(i)].FreeRanks;
    // Ranks above the free ones cost nothing here: the artisan skill stands at rank 3 with 1 free
    // rank, yet only the general skills' free ranks are taken from the points.
    EXPECT_EQ(pools(), (std::vector<std::string>{"0", "1", charismaPoints(general)}));
    // The language skills let the spinner go to 3.
    const int speak = SkillRanks::findSkill(character(), SkillRanks::General, "Speak Language");
    // findSkill's result is used as a row number below, so a skill that was not found must stop
    // the test here.
    ASSERT_GE(speak, 0);
    main().GeneralSkillGrid->selectGridRow(speak);
    EXPECT_EQ(main().FreeSkillRankUpDown->maximum(), 3);
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(SkillsSpellsTabTest, ForgettingAsksAndNoChangesNothing) {
    showSkills();
    learnFromTree(SkillRanks::Artisan, 0);
    const std::string name = lookup().ArtisanSkills[0].Name;
    // Learning the skill set the flag; it is cleared so that the checks below see only what
    // forgetting does.
    main().modified = false;
    // The answers are used in order: the first double click gets No, the second Yes.
    scripted.answers = {MsgResult::No, MsgResult::Yes};
    main().ArtisanSkillGrid->selectGridRow(0);
    main().ArtisanSkillGridDblClick();
    EXPECT_EQ(character().ArtisanSkillCount, 1);
    EXPECT_FALSE(main().modified);
    main().ArtisanSkillGridDblClick();
    EXPECT_EQ(character().ArtisanSkillCount, 0);
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(scripted.messages(), (std::vector<std::string>{"Forget skill '" + name + "'?", "Forget skill '" + name + "'?"}));
    // The question names No as the answer that changes nothing.
    EXPECT_EQ(scripted.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(label(main().SkillNameLbl), "(No skill selected)");
    EXPECT_EQ(main().selectedSkillIndex, -1);
    // Forgetting the skill gives its free artisan rank back to the pool.
    EXPECT_EQ(pools()[0], "1");
    // An empty list asks nothing.
    main().ArtisanSkillGridDblClick();
    // Still two, so the double click on the blank row asked no third question.
    EXPECT_EQ(scripted.messages().size(), 2u);
}

TEST_F(SkillsSpellsTabTest, AFullListRefusesTheSkillWithOneMessage) {
    showSkills();
    Character& c = character();
    // The list is filled directly in the character, because the sample tables need not hold as
    // many skills as the capacity. Counting from 100 keeps the numbers in the names equally long,
    // so the names also sort in this order.
    for (int i = 0; i < Character::SkillCapacity; ++i) {
        Skill s;
        s.Name = "Filler " + std::to_string(100 + i);
        s.Rank = 1;
        c.ArtisanSkills[static_cast<std::size_t>(i)] = s;
    }
    c.ArtisanSkillCount = Character::SkillCapacity;
    main().modified = false;
    learnFromTree(SkillRanks::Artisan, 0);
    EXPECT_EQ(c.ArtisanSkillCount, Character::SkillCapacity);
    // The size is asserted before the first message is read, since an empty list has no element 0.
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(scripted.messages()[0].find("is full"), std::string::npos);
    EXPECT_FALSE(main().modified);
}

TEST_F(SkillsSpellsTabTest, AnotherCharacterShownKeepsNoStaleSelection) {
    showSkills();
    learnFromTree(SkillRanks::Artisan, 0);
    // The character's list is emptied behind the window's back while the window still has the
    // skill selected; ShowCharacter has to notice that the old index no longer fits.
    windows->main->currentCharacter->ArtisanSkillCount = 0; // as a character without artisan skills
    main().ShowCharacter();
    EXPECT_EQ(main().selectedSkillIndex, -1);
    EXPECT_EQ(label(main().SkillNameLbl), "(No skill selected)");
    // With a leftover index this would write a rank into an entry beyond the list's end.
    typeRank("5");
    EXPECT_EQ(character().ArtisanSkillCount, 0);
}

TEST_F(SkillsSpellsTabTest, TheNewSkillWindowAddsACustomSkillToTheTree) {
    showSkills();
    TNewSkillForm& form = *windows->newSkill;
    main().modified = false;
    main().NewKnowledgeSkillBtn->click();
    // Opening the window is enough to set the flag, even before a name is given.
    EXPECT_TRUE(main().modified);
    // The main window stays disabled as long as this one is open, so each way of closing it has to
    // enable it again.
    EXPECT_FALSE(main().isEnabled());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(fromQString(form.windowTitle()), "The Amber Cairn - New Skill");
    EXPECT_EQ(label(form.Label1), "Type the Name of your new Knowledge Skill");
    EXPECT_EQ(text(*form.NewSkillEdit), "Skill Name");
    // The preset text is selected, so the first key typed replaces it.
    EXPECT_EQ(form.NewSkillEdit->selectedText(), QStringLiteral("Skill Name"));
    EXPECT_EQ(form.SkillKind, "Knowledge");

    // The preset text, an empty name and one already in the table are refused; the window stays.
    const int before = lookup().KnowledgeSkillCount;
    press(*form.NewSkillEdit, Qt::Key_Return);
    EXPECT_EQ(lookup().KnowledgeSkillCount, before);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], "Please type the name of the new skill.");
    // A name made only of blanks counts as empty.
    setText(*form.NewSkillEdit, "   ");
    form.BitBtn1->click();
    setText(*form.NewSkillEdit, lookup().KnowledgeSkills[0].Name);
    form.BitBtn1->click();
    // One message for each refusal: the preset text, the blanks and the name already in the table.
    EXPECT_EQ(scripted.messages().size(), 3u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(main().isEnabled());

    // Blanks around the name are cut off, so the tree lists it without them.
    setText(*form.NewSkillEdit, " Tide Reckoning ");
    press(*form.NewSkillEdit, Qt::Key_Return);
    EXPECT_EQ(lookup().KnowledgeSkillCount, before + 1);
    EXPECT_TRUE(main().isEnabled());
    EXPECT_FALSE(form.isVisible());
    TreeView::Node* root = main().SkillTree->root(1);
    ASSERT_EQ(TreeView::childCount(root), before + 1);
    bool listed = false;
    for (int i = 0; i < TreeView::childCount(root); ++i)
        listed = listed || TreeView::text(TreeView::child(root, i)) == "Tide Reckoning";
    EXPECT_TRUE(listed);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "UserData" / "KnowledgeSkills" / "UserKnowledgeSkills.mo2data"));
    // The count has not moved since the third refusal, so adding and writing the skill raised no
    // message.
    EXPECT_EQ(scripted.messages().size(), 3u) << scripted.messages().back();
    EXPECT_EQ(character().KnowledgeSkillCount, 0); // the character itself is not changed

    // Cancel, Escape and the close box add nothing and enable the main window.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        main().NewArtisanSkillBtn->click();
        EXPECT_EQ(label(form.Label1), "Type the Name of your new Artisan Skill");
        setText(*form.NewSkillEdit, "Unwanted Craft");
        if (way == 0) form.BitBtn2->click();
        if (way == 1) press(form, Qt::Key_Escape);
        if (way == 2) form.close();
        EXPECT_TRUE(main().isEnabled());
        EXPECT_FALSE(form.isVisible());
    }
    // The tree and the table have to agree, and the loop below then makes sure that the refused
    // name is not in either.
    EXPECT_EQ(TreeView::childCount(main().SkillTree->root(0)), lookup().ArtisanSkillCount);
    for (int i = 0; i < lookup().ArtisanSkillCount; ++i)
        EXPECT_NE(lookup().ArtisanSkills[static_cast<std::size_t>(i)].Name, "Unwanted Craft");
}

// A skill table read only up to its damage is rewritten by a new skill only when the user says so:
// Enter keeps the file as it is (false), Yes writes what was read (true).
class DamagedSkillTableTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedSkillTableTest, IsRewrittenByANewSkillOnlyOnYes) {
    const bool yes = GetParam();
    const std::filesystem::path table = folder.path() / "Data" / "KnowledgeSkills.mo2data";
    std::string bytes = readFileBytes(table);
    // The search runs over the raw bytes, so the separator is given as the single byte B7 and not
    // as a Unicode character.
    const std::size_t botany = bytes.find("Botany\xB7\t1\t");
    ASSERT_NE(botany, std::string::npos);
    // The offset of the entry plus the length of its name and separators is the place of the 1.
    // One byte replaces one byte, so the rest of the file stays where it was.
    bytes.replace(botany + std::string("Botany\xB7\t").size(), 1, "x"); // a word for its type
    {
        // The block ends before start(), which closes the stream and puts the bytes on the disk
        // before the program reads the table.
        std::ofstream out(table, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    start();
    // Whatever was asked about the damage at the start is dropped, so the one question counted
    // below comes from adding the skill.
    scripted.asked.clear();
    const std::vector<std::string> problems = lookup_detail::lastReport(table).problems;
    // The problem's own text is part of the question checked below, so there must be exactly one.
    ASSERT_EQ(problems.size(), 1u);
    // In the other run no answer is queued, and the question is settled as if by Enter, which here
    // means No.
    if (yes) scripted.answers.push_back(MsgResult::Yes);

    setActivePage(*main().PageControl, *main().Skills);
    main().NewKnowledgeSkillBtn->click();
    TNewSkillForm& form = *windows->newSkill;
    setText(*form.NewSkillEdit, "Tide Reckoning");
    form.BitBtn1->click();

    ASSERT_EQ(scripted.asked.size(), 1u);
    const ScriptedDialogs::Asked& asked = scripted.asked[0];
    EXPECT_EQ(asked.kind, "dlg");
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.keeping, MsgResult::No);
    EXPECT_EQ(asked.text, "These rule tables were not read whole when the program started:\n\nThe rule table '" +
                              table.string() +
                              "' was read only up to its damage; writing it loses the entries after the damage.\n    " +
                              problems[0] +
                              "\n\nWrite these skill tables anyway?\nYes writes them. No leaves their files as they are.");
    // After No the file must equal the damaged bytes exactly; after Yes it must differ from them.
    EXPECT_EQ(readFileBytes(table) == bytes, !yes);
    EXPECT_FALSE(form.isVisible());
    // The user's own table is written with either answer; the question concerns only the damaged
    // one.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "UserData" / "KnowledgeSkills" / "UserKnowledgeSkills.mo2data"));

    // Once written, the table holds what this run holds: the next skill asks nothing.
    scripted.asked.clear();
    main().NewKnowledgeSkillBtn->click();
    setText(*form.NewSkillEdit, "Shoal Reading");
    form.BitBtn1->click();
    // After No the table on disk is still the damaged one, so the next skill brings the question
    // up again.
    EXPECT_EQ(scripted.asked.size(), yes ? 0u : 1u);
}

// Bool() runs the test twice, with false for Enter and true for Yes.
INSTANTIATE_TEST_SUITE_P(EnterOrYes, DamagedSkillTableTest, ::testing::Bool());

TEST_F(SkillsSpellsTabTest, WithoutADisciplineEveryListIsAnEmptyRoot) {
    showSpells();
    TreeView& tree = *main().SpellTree;
    ASSERT_EQ(tree.rootCount(), lookup().SpellListCount);
    for (int i = 0; i < tree.rootCount(); ++i) {
        // A list that is not usable still keeps its root and name, so a root's index equals the
        // list's index in the tables.
        EXPECT_EQ(TreeView::text(tree.root(i)), lookup().SpellListName[static_cast<std::size_t>(i)]);
        EXPECT_EQ(TreeView::childCount(tree.root(i)), 0);
        EXPECT_FALSE(main().usableSpellLists[static_cast<std::size_t>(i)]);
    }
    // One header row and one blank row, since no spell has been learned.
    EXPECT_EQ(main().SpellGrid->gridRows(), 2);
    EXPECT_EQ(label(main().SpellNameLabel), "(No spell selected)");
}

TEST_F(SkillsSpellsTabTest, AUsableListOpensByCircleAndSpellsAreLearnedOnceAndForgotten) {
    const int list = openFirstSpellList();
    ASSERT_GE(list, 0);
    EXPECT_TRUE(main().usableSpellLists[static_cast<std::size_t>(list)]);
    TreeView& tree = *main().SpellTree;
    TreeView::Node* root = tree.root(list);
    // The tree has one node per circle up to the highest one used, so a highest circle of 8 gives
    // 8 nodes with "Circle 8" at index 7. The circles are stored as text and have to be converted
    // for this.
    int highest = 0;
    for (int s = 0; s < lookup().SpellCount[static_cast<std::size_t>(list)]; ++s)
        highest = std::max(highest, std::stoi(lookup().Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(s)]->Circle));
    ASSERT_EQ(TreeView::childCount(root), highest);
    EXPECT_EQ(TreeView::text(TreeView::child(root, 0)), "Circle 1");
    EXPECT_EQ(TreeView::text(TreeView::child(root, highest - 1)), "Circle " + std::to_string(highest));

    // The keyboard onto a spell shows its description; roots and circles show nothing.
    TreeView::Node* spellNode = firstSpellNode(list);
    ASSERT_NE(spellNode, nullptr);
    tree.setSelectedNode(TreeView::parentNode(spellNode));
    main().SpellTreeClick();
    EXPECT_EQ(label(main().SpellNameLabel), "(No spell selected)");
    // Down moves to the next visible node. Only if the circle is open is that its first spell;
    // otherwise it would be the next circle.
    tree.expandAll();
    tree.setFocus();
    press(tree, Qt::Key_Down);
    ASSERT_EQ(tree.selectedNode(), spellNode);
    const std::string name = TreeView::text(spellNode);
    EXPECT_EQ(label(main().SpellNameLabel), name);
    const Spell& table = lookup().Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(main().selectedSpellIndex)];
    EXPECT_EQ(label(main().SpellReferenceLabel), table.Reference + " " + table.Page);
    EXPECT_EQ(label(main().SpellThreadsLabel), table.Threads);
    // Looking at a spell's description is not a change to the character.
    EXPECT_FALSE(main().modified);

    main().SpellTreeDblClick();
    // The second double click meets a spell already learned and must not add it again.
    main().SpellTreeDblClick();
    EXPECT_EQ(character().SpellCounts[static_cast<std::size_t>(list)], 1);
    EXPECT_TRUE(main().modified);
    // Row 0 is the header, so the first learned spell stands in row 1.
    EXPECT_EQ(main().SpellGrid->cell(0, 1), name);
    EXPECT_EQ(main().SpellGrid->cell(1, 1), lookup().SpellListName[static_cast<std::size_t>(list)]);
    EXPECT_EQ(main().SpellGrid->cell(2, 1), table.Circle);
    EXPECT_EQ(main().SpellGrid->currentGridRow(), 1);

    // Forgetting from the grid clears the selection and the description.
    main().modified = false;
    main().SpellGrid->selectGridRow(1);
    main().SpellGridDblClick();
    EXPECT_EQ(character().SpellCounts[static_cast<std::size_t>(list)], 0);
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(label(main().SpellNameLabel), "(No spell selected)");
    EXPECT_EQ(label(main().SpellThreadsLabel), "");
    // The row count is the same as with one spell, because the blank row takes the place of the
    // forgotten one.
    EXPECT_EQ(main().SpellGrid->gridRows(), 2);
    // The blank row: a click shows nothing, a double click the refusal.
    main().SpellGrid->selectGridRow(1);
    EXPECT_EQ(label(main().SpellNameLabel), "(No spell selected)");
    main().SpellGridDblClick();
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], "What? trying to forget a spell you haven't learned yet? No can do.\n"
                                      "Bugreports at : bugs@ambercairn.example.org");
}

TEST_F(SkillsSpellsTabTest, ADisciplineChangeClosesTheListAndEmptiesItsLearnedSpells) {
    const int list = openFirstSpellList();
    ASSERT_GE(list, 0);
    main().SpellTree->setSelectedNode(firstSpellNode(list));
    main().SpellTreeDblClick();
    ASSERT_EQ(character().SpellCounts[static_cast<std::size_t>(list)], 1);
    // At circle 0 the character no longer has the discipline's spell list. Nothing happens to the
    // tree or the learned spells until the tab is entered again.
    character().FirstDiscipline.CircleReached = 0;
    main().SpellsEnter();
    EXPECT_EQ(TreeView::childCount(main().SpellTree->root(list)), 0);
    EXPECT_EQ(character().SpellCounts[static_cast<std::size_t>(list)], 0);
    EXPECT_EQ(main().SpellGrid->cell(0, 1), "");
}

TEST_F(SkillsSpellsTabTest, ASpellWithABadCircleIsLeftOutAndReportedOnce) {
    const int list = openFirstSpellList();
    ASSERT_GE(list, 0);
    const int count = lookup().SpellCount[static_cast<std::size_t>(list)];
    Spell& bad = lookup().Spells[static_cast<std::size_t>(list)][0].edit();
    // The first spell gets a circle that is no number, the second a number outside the circles the
    // tab accepts; both have to be treated alike.
    bad.Circle = "x";
    Spell& high = lookup().Spells[static_cast<std::size_t>(list)][1].edit();
    high.Circle = "17";
    main().SpellsEnter();
    // Entering a second time must not report the same spells again.
    main().SpellsEnter();
    ASSERT_EQ(scripted.messages().size(), 1u);
    // Both spells share one message, with a line for each.
    EXPECT_EQ(scripted.messages()[0], "Error in " + bad.Name + "\nError in " + high.Name);
    int shown = 0;
    TreeView::Node* root = main().SpellTree->root(list);
    // Spells hang below the circle nodes, so they are counted one level down; exactly the two
    // spoiled ones are absent.
    for (int c = 0; c < TreeView::childCount(root); ++c) shown += TreeView::childCount(TreeView::child(root, c));
    EXPECT_EQ(shown, count - 2);
}

// Pictures of both tabs with a few skills and spells, when AC_SCREENSHOT_DIR names a folder.
TEST_F(SkillsSpellsTabTest, Pictures) {
    const QByteArray shots = qgetenv("AC_SCREENSHOT_DIR");
    if (shots.isEmpty()) GTEST_SKIP() << "pictures on request (AC_SCREENSHOT_DIR)";
    // The window is shown first, so that it has its real size and layout when it is grabbed.
    main().show();
    OptionsForm->AutoAssignSkills = true;
    showSkills();
    for (int i = 0; i < 3; ++i) learnFromTree(SkillRanks::Artisan, i);
    for (int i = 0; i < 2; ++i) learnFromTree(SkillRanks::Knowledge, i);
    learnFromTree(SkillRanks::General, 3);
    main().KnowledgeSkillGrid->selectGridRow(0);
    // Pending layout and paint events are worked off first, or the picture could show the state
    // before the last clicks.
    QCoreApplication::processEvents();
    main().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/tab-skills.png"));
    const int list = openFirstSpellList();
    ASSERT_GE(list, 0);
    TreeView& tree = *main().SpellTree;
    TreeView::Node* root = tree.root(list);
    tree.expandNode(root);
    // At most two spells from each of the first two circles are learned; min keeps the loops
    // within shorter lists.
    for (int c = 0; c < std::min(2, TreeView::childCount(root)); ++c) {
        TreeView::Node* circle = TreeView::child(root, c);
        tree.expandNode(circle);
        for (int s = 0; s < std::min(2, TreeView::childCount(circle)); ++s) {
            tree.setSelectedNode(TreeView::child(circle, s));
            main().SpellTreeDblClick();
        }
    }
    QCoreApplication::processEvents();
    main().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/tab-spells.png"));
    main().NewArtisanSkillBtn->click();
    QCoreApplication::processEvents();
    windows->newSkill->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/window-newskill.png"));
}
