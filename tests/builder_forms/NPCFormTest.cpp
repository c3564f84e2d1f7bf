// The random-character window and the two profession windows, driven offscreen on the sample
// rule set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <memory>
#include <optional>

#include "../ui/QtTestApp.h"
#include "Character.h"
#include "Controls.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "NPCForm.h"
#include "Options.h"
#include "WindowGlobalsScope.h"
#include "ProfessionBuildForm.h"
#include "ListBox.h"
#include "ProfessionOptionForm.h"
#include "ScriptedDialogs.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Text.h"

namespace {

namespace fs = std::filesystem;

// Plays the main window for the three forms under test: it holds the character, hands out the
// shared tables and notes what the forms ask of it. Its methods go through MainForm, so they work
// only while the fixture's globals point that at services.
class RecordingMainWindow : public NPCMainWindow {
  public:
    void ShowCharacter() override {
        ++shows;
        MainForm->currentCharacter->PendingMoney = 0.0;
    }
    // Does nothing, so a character generated here gets no free skill ranks from this call.
    void AssignFreeSkillRanks() override {}
    void setNameEditText(const std::string& text) override { MainForm->currentCharacter->Name = text; }
    void setMainWindowEnabled(bool on) override { enabled = on; }
    // After the swap next holds the former character, which goes back to the caller together with
    // its ownership. MainForm is pointed at the new one before the return, so it does not dangle
    // if the caller drops the old one. The first call, from the fixture's constructor, returns
    // null.
    std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next) override {
        std::swap(owned, next);
        MainForm->currentCharacter = owned.get();
        return next;
    }
    const Lookup* ruleTables() const override { return MainForm->lookup; }
    const Character* currentCharacter() const override { return MainForm->currentCharacter; }
    int shows = 0;
    bool enabled = true;
    // Owns the character; MainForm->currentCharacter is only a raw pointer to it, so both have to
    // change together, as replaceCharacter does.
    std::unique_ptr<Character> owned;
};

class NPCFormTest : public ::testing::Test {
  protected:
    // Builds the windows in dependency order: the application before any widget, the tables and a
    // character before the first form, then each form from the one before it. The two setters at
    // the end close the links forward, from the character form to the list and from the list to
    // the builder, since those targets did not exist when the earlier forms were made.
    NPCFormTest() : scope(dialogs) {
        testApp();
        const fs::path data(AC_SAMPLE_DATA);
        lookup = std::make_unique<Lookup>(data.parent_path());
        std::string errors;
        lookup->LoadAll(errors, nullptr);
        services.lookup = lookup.get();
        // Has to come before the next two lines, which write through services.currentCharacter.
        window.replaceCharacter(std::make_unique<Character>());
        services.currentCharacter->Name = "Kept";
        services.currentCharacter->PendingMoney = 0.0;
        // The forms work on a copy in the temporary folder, because leaving the profession list
        // writes the file and would otherwise change the sample data for the other tests.
        fs::copy_file(data / "Professions.mo2data", folder.path() / "Professions.mo2data");
        form = std::make_unique<TNPCForm>(&window, folder.path() / "Professions.mo2data");
        optionForm = std::make_unique<TProfessionOptionForm>(*form, form.get());
        buildForm = std::make_unique<TProfessionBuildForm>(*form, optionForm.get());
        form->setProfessionOptionForm(optionForm.get());
        optionForm->setProfessionBuildForm(buildForm.get());
    }
    // Takes the windows down in the reverse of the order they were built, as each was given the
    // previous one. The members they use, such as window, globals and lookup, are still alive
    // while this body runs.
    ~NPCFormTest() override {
        buildForm.reset();
        optionForm.reset();
        form.reset();
    }
    // Finds a control by object name at any depth. A wrong name or a wrong type both give null
    // from findChild, and the throw then fails the test with the control's name instead of
    // crashing on a null reference.
    template <class T> T& child(QWidget& window, const char* name) {
        T* w = window.findChild<T*>(name);
        if (!w) throw std::runtime_error(std::string("no control ") + name);
        return *w;
    }
    std::vector<std::string> items(QComboBox& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.count(); ++i)
            out.push_back(itemText(box, i));
        return out;
    }
    // Sends the press straight to the widget, so neither focus nor an active window is needed, and
    // the handler has finished when this returns. No release follows.
    void key(QWidget& w, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
    }

    ScriptedDialogs dialogs;
    // Built from dialogs, so it must stay declared after it; it is then also destroyed first.
    DialogsScope scope;
    TempDir folder;
    std::unique_ptr<Lookup> lookup;
    MainFormServices services;
    OptionsFormFields options;
    // Takes the addresses of services and options, so it stays below them, and above the forms so
    // that it outlives them.
    WindowGlobalsScope globals{&services, &options};
    RecordingMainWindow window;
    std::unique_ptr<TNPCForm> form;
    std::unique_ptr<TProfessionOptionForm> optionForm;
    std::unique_ptr<TProfessionBuildForm> buildForm;
};

// Shows the form twice, because a second filling of the lists would double the entries. The
// profession box has 3 fixed entries and then the 11 professions, at indexes 3 to 13. The race box
// has 4 fixed ones and then the races from Races[1] on; Races[0] is not listed, hence the minus 1.
TEST_F(NPCFormTest, ShowListsRacesAndProfessionsOnce) {
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Generate Character");
    EXPECT_EQ(form->ProfessionCount, 11);
    form->show();
    form->hide();
    form->show();
    auto& professions = child<QComboBox>(*form, "ProfessionsBox");
    auto& races = child<QComboBox>(*form, "RaceBox");
    ASSERT_EQ(professions.count(), 3 + 11);
    EXPECT_EQ(itemText(professions, 3), "* Blade Duelist");
    EXPECT_EQ(itemText(professions, 13), "\xB7 Village Smith");
    ASSERT_EQ(races.count(), 4 + lookup->RaceCount - 1);
    EXPECT_EQ(itemText(races, 4), "\xB7 " + lookup->Races[1].Name);
    EXPECT_EQ(text(races), "Weighted - City");
    EXPECT_EQ(text(child<QComboBox>(*form, "AttributeBox")), "4d6 Optimized");
    EXPECT_EQ(text(child<QComboBox>(*form, "OptimizeBox")), "By Profession");
    EXPECT_TRUE(child<QWidget>(*form, "OptimizeBox").isEnabled());
    EXPECT_FALSE(child<QWidget>(*form, "StatOrderList").isEnabled());
    EXPECT_FALSE(child<QRadioButton>(*form, "LPLimitGroup_2").isVisibleTo(form.get()));
    // Makes the whole form paint once offscreen; the picture goes to the temporary folder and is
    // not compared with anything.
    form->grab().save((folder.path() / "npc.png").c_str());
    form->hide();
}

TEST_F(NPCFormTest, AdeptAddsTheCircleLimit) {
    form->show();
    auto& professions = child<QComboBox>(*form, "ProfessionsBox");
    professions.setCurrentIndex(1); // "Adept", as the user picks it
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to send it for the form to react.
    emit professions.activated(1);
    EXPECT_TRUE(child<QRadioButton>(*form, "LPLimitGroup_2").isVisibleTo(form.get()));
    child<QRadioButton>(*form, "LPLimitGroup_2").click();
    EXPECT_EQ(child<QLabel>(*form, "LimitLabel").text().toStdString(), "Circle Limit");
    EXPECT_EQ(child<QLabel>(*form, "LimitLbl").text().toStdString(), "st Circle");
    form->hide();
}

// Runs the form twice, each time with TakeCharacter before the show. Return must leave a different
// character in place, while Escape must leave the very same object, which is why pointers are
// compared and not names.
TEST_F(NPCFormTest, EnterGeneratesAndEscapeCancels) {
    Character* kept = services.currentCharacter;
    form->TakeCharacter();
    form->show();
    auto& edit = child<QLineEdit>(*form, "LimitEdit");
    edit.setText("3");
    key(*form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_NE(services.currentCharacter, kept);
    // The 3 typed into the box comes out as 300, so the box counts in hundreds here.
    EXPECT_EQ(form->LegendPointLimit, 300);
    EXPECT_TRUE(window.enabled);
    EXPECT_NE(services.currentCharacter->Name.find(" the "), std::string::npos);

    Character* generated = services.currentCharacter;
    form->TakeCharacter();
    form->show();
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(services.currentCharacter, generated);
    EXPECT_TRUE(window.enabled);
}

// Follows one edit from the grid to the disk: a weight typed into a cell reaches form->Professions
// at once, and the file when the list is left with OK. In between, a new profession is added and
// cancelled, which must leave the table at 11.
TEST_F(NPCFormTest, ProfessionListEditsWeightsAndSavesWhenLeft) {
    form->show();
    child<QPushButton>(*form, "AdvancedBtn").click();
    EXPECT_FALSE(form->isEnabled());
    auto& grid = child<StringGrid>(*optionForm, "ProfessionWeightGrid");
    // One header row and 11 professions. Grid row 1 is therefore Professions[0].
    EXPECT_EQ(grid.gridRows(), 12);
    EXPECT_EQ(grid.cell(0, 0), "Name");
    EXPECT_EQ(grid.cell(0, 1), "Blade Duelist");
    // Every key typed into a weight cell counts at once: empty is ignored, a word puts the stored
    // weight back, a number is taken.
    const auto type = [&](int col, int row, const std::vector<std::pair<int, const char*>>& keys) {
        // A closed editor is only marked for deletion and stays a child of the grid until this
        // event is delivered. Without this, findChild below could return the old editor instead of
        // the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last editor
        grid.setCurrentGridCell(col, row);
        // The grid's own coordinates count the header row and the name column and put the column
        // first; the model's leave both out and put the row first. Cell (2, 1) is thus index(0,
        // 1).
        grid.edit(grid.model()->index(row - 1, col - 1));
        auto* editor = grid.findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        for (const auto& [key, text] : keys) {
            // The line edit inserts the text the event carries, not the key code, so both are
            // given; End and Backspace carry none.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
            QCoreApplication::sendEvent(editor, &press);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
    };
    // The stored 3 is deleted, which leaves the cell empty and the weight untouched; the "a" then
    // brings the 3 back.
    type(1, 1, {{Qt::Key_End, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_A, "a"}});
    EXPECT_EQ(grid.cell(1, 1), "3");
    EXPECT_EQ(form->Professions[0].UrbanWeight, 3);
    // The old digit is deleted, then the weight passes through 1 on its way to 17.
    type(2, 1, {{Qt::Key_End, ""}, {Qt::Key_Backspace, ""}, {Qt::Key_1, "1"}, {Qt::Key_7, "7"}});
    EXPECT_EQ(form->Professions[0].RuralWeight, 17);
    EXPECT_EQ(grid.cell(2, 1), "17");
    // A number typed whole over a selected one, its sign first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid.setFocus();
    grid.setCurrentGridCell(2, 1);
    QTest::keyClicks(&grid, "-"); // the first key opens the cell's editor in place of "17"
    ASSERT_NE(grid.findChild<QLineEdit*>(), nullptr);
    // The sign is already in the editor, so the digits complete it to -1000. If a lone sign were
    // handled like a word, the stored 17 would come back and the digits would join it.
    QTest::keyClicks(grid.findChild<QLineEdit*>(), "1000");
    QTest::keyClick(grid.findChild<QLineEdit*>(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Professions[0].RuralWeight, -1000);
    EXPECT_EQ(grid.cell(2, 1), "-1000");
    // The corner of the header row and the name column shows its title.
    auto* corner = grid.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    // The grid is shown and its events are handled first, so that the corner has its final size
    // before the two pictures are taken.
    optionForm->show();
    QCoreApplication::processEvents();
    const QImage titled = corner->grab().toImage();
    // With the title emptied the corner must look different; equal pictures would mean that the
    // title was never painted.
    grid.setCell(0, 0, "");
    const QImage blank = corner->grab().toImage();
    EXPECT_NE(titled, blank);
    grid.setCell(0, 0, "Name");

    child<QPushButton>(*optionForm, "NewProfessionBtn").click();
    // The new profession is counted as soon as the builder opens, so Cancel has to take it out
    // again, from 12 back to 11.
    EXPECT_EQ(form->ProfessionCount, 12);
    EXPECT_TRUE(buildForm->isVisible());
    auto& available = child<QTreeWidget>(*buildForm, "NewEquipmentTree");
    EXPECT_EQ(available.topLevelItemCount(), 15);
    EXPECT_FALSE(available.topLevelItem(0)->isExpanded());
    EXPECT_EQ(child<QTreeWidget>(*buildForm, "MandEqTree").topLevelItemCount(), 15);
    buildForm->grab().save((folder.path() / "builder.png").c_str());
    child<QPushButton>(*buildForm, "CancelBtn").click();
    EXPECT_EQ(form->ProfessionCount, 11);
    EXPECT_TRUE(optionForm->isEnabled());

    child<QPushButton>(*optionForm, "OKBtn").click();
    EXPECT_TRUE(form->isEnabled());
    // Reading the file into an empty table shows that the weight reached the disk and not just the
    // form's memory.
    ProfessionTable back{};
    ASSERT_EQ(loadProfessionsFile(folder.path() / "Professions.mo2data", back), 11);
    EXPECT_EQ(back[0].RuralWeight, -1000);
    form->hide();
}

// Professions files that the start could not read whole: the box the start shows (none where
// the reading only notes what it met), a line the question lists and what it says writing does.
struct UnreadProfessions {
    const char* what;
    std::string bytes;
    const char* shown; // in the start's box; empty: no box
    // Only the beginning of the entry need be given: the test looks for it after a line break and
    // four spaces, and more text may follow.
    const char* found;
    // A complete line, since the test looks for it with a line break on both sides.
    const char* writing;
};

// Makes each damaged file from the text the program itself writes for two professions, so that
// only the one intended fault differs from a whole file.
std::vector<UnreadProfessions> unreadProfessionsFiles() {
    ProfessionTable table{};
    table[0].Name = "Ferryman";
    table[0].SecondarySkills[0] = "Rowing";
    table[0].NumSecondarySkills = 1;
    table[1].Name = "Lamplighter";
    const std::string two = professionsFileText(table, 2);
    const std::string one = professionsFileText(table, 1);
    const std::string header = two.substr(0, two.find('\n') + 1);
    // Changes the last occurrence, so a text that both professions contain is changed in the
    // second. A text that does not occur makes replace throw, so a changed file format cannot
    // quietly yield an undamaged file.
    auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        s.replace(s.rfind(from), from.size(), to);
        return s;
    };
    // 21 entries to go with the count of 21, one above the limit of 20, so that the excess is the
    // file's only fault.
    std::string pairs;
    for (int k = 0; k < 21; ++k)
        pairs += "Skill" + std::to_string(k) + "\xB7\t2\t";
    // One header followed by the same profession 101 times, one more than the table's capacity of
    // 100.
    std::string many = header;
    for (int i = 0; i < ProfessionCapacity + 1; ++i)
        many += one.substr(header.size());
    return {
        {"21 secondary skills",
         replaced(replaced(two, "numSecondarySkills\xB7\t1", "numSecondarySkills\xB7\t21"), "Rowing\xB7\t0\t",
                  pairs),
         "A list holds at most 20 entries; 1 was left out.",
         "A list holds at most 20 entries; 1 was left out.",
         "Writing it loses the list entry after a list's first 20."},
        {"a profession cut off", two.substr(0, two.size() - 30), "",
         "It ends inside profession 2, \"Lamplighter\".",
         "Writing it completes profession 2 (the file ends inside it) with empty texts and zeros."},
        {"101 professions", many, "Only 100 professions are kept; 1 was left out.",
         "Only 100 professions are kept; 1 was left out.",
         "Writing it loses the profession after the first 100."},
        {"a damaged number", replaced(two, "Silver\xB7\t5\t", "Silver\xB7\tfive\t"),
         "\"five\" stands where a number belongs", "Profession 2, \"Lamplighter\", could not be read",
         "Writing it loses profession 2 (the last in the file)."},
    };
}

TEST_F(NPCFormTest, AProfessionsFileNotReadWholeIsKeptUnlessTheUserSaysToWriteIt) {
    const fs::path file = folder.path() / "Unread.mo2data";
    for (const UnreadProfessions& c : unreadProfessionsFiles()) {
        SCOPED_TRACE(c.what);
        // Binary mode keeps the line ends as given, which the later byte comparisons need. The
        // stream is a temporary and closes at the end of this statement, before the form reads the
        // file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        dialogs.asked.clear();
        // The file is read during construction, so a start-up box is already recorded when the
        // checks below run.
        TNPCForm npc(&window, file);
        TProfessionOptionForm list(npc, &npc);
        if (*c.shown) {
            ASSERT_EQ(dialogs.messages().size(), 1u); // the start-up's box
            EXPECT_NE(dialogs.messages().back().find(c.shown), std::string::npos)
                << dialogs.messages().back();
        } else {
            EXPECT_TRUE(dialogs.messages().empty());
        }
        // Done, Enter or Escape on the question, and the close box: the file stays as it was.
        for (int way = 0; way < 2; ++way) {
            dialogs.asked.clear();
            list.show();
            if (way == 0)
                child<QPushButton>(list, "OKBtn").click();
            else
                list.close();
            EXPECT_FALSE(list.isVisible());
            ASSERT_EQ(dialogs.asked.size(), 1u);
            const ScriptedDialogs::Asked& question = dialogs.asked[0];
            EXPECT_EQ(question.buttons, MsgButtons::YesNo);
            // No answer is queued in this loop, and the unchanged file shows that the question
            // then counts as answered with No.
            EXPECT_EQ(question.keeping, MsgResult::No);
            // Searching backwards from position 0 can only match at the start, so this checks how
            // the question begins.
            EXPECT_EQ(
                question.text.rfind("The professions file '" + file.string() + "' was not read whole", 0),
                0u);
            EXPECT_NE(question.text.find(std::string("\n    ") + c.found), std::string::npos)
                << question.text;
            EXPECT_NE(question.text.find(std::string("\n") + c.writing + "\n"), std::string::npos)
                << question.text;
            EXPECT_EQ(readFileBytes(file), c.bytes);
        }
        // Yes writes what the table holds; the file is then read whole and Done asks no more.
        dialogs.asked.clear();
        // Queued ahead, because the question is asked and answered inside the click below.
        dialogs.answers.push_back(MsgResult::Yes);
        list.show();
        child<QPushButton>(list, "OKBtn").click();
        EXPECT_EQ(dialogs.asked.size(), 1u);
        // The file now equals the table as loaded: for the first case that means 20 secondary
        // skills, the 21st being gone.
        EXPECT_EQ(readFileBytes(file), professionsFileText(npc.Professions, npc.ProfessionCount));
        list.show();
        child<QPushButton>(list, "OKBtn").click();
        EXPECT_EQ(dialogs.asked.size(), 1u);
    }
}

// Nothing of these is lost by writing them: the start shows no box and Done writes the file
// without a question.
TEST_F(NPCFormTest, AProfessionsFileWithNothingToLoseIsWrittenWithoutABoxOrAQuestion) {
    ProfessionTable table{};
    table[0].Name = "Ferryman";
    const struct {
        const char* what;
        std::optional<std::string> bytes; // none: no file
        int count;
    } cases[] = {{"a whole file", professionsFileText(table, 1), 1},
                 {"an empty file", "", 0},
                 {"the header only", professionsFileText(table, 0), 0},
                 {"no file", std::nullopt, 0}};
    const fs::path file = folder.path() / "Whole.mo2data";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the previous case's file; otherwise the case without a file would find the
        // one that the case before it wrote.
        fs::remove(file);
        if (c.bytes) std::ofstream(file, std::ios::binary | std::ios::trunc) << *c.bytes;
        dialogs.asked.clear();
        TNPCForm npc(&window, file);
        TProfessionOptionForm list(npc, &npc);
        EXPECT_TRUE(dialogs.asked.empty()); // no box at the start
        EXPECT_EQ(npc.ProfessionCount, c.count);
        list.show();
        child<QPushButton>(list, "OKBtn").click();
        EXPECT_TRUE(dialogs.asked.empty()); // nor a question
        // Holds for the last case too: Done creates the file even when there was none and the
        // table is empty.
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(readFileBytes(file), professionsFileText(npc.Professions, npc.ProfessionCount));
    }
}

// Equipment may repeat, so one item clicked 21 times fills the list to 20 and the last click
// brings the single message. A skill may not: its second add leaves the count at 1.
TEST_F(NPCFormTest, BuilderAddsAndCutsWithinItsLimits) {
    buildForm->Profession = ::Profession();
    buildForm->ProfessionIndex = 0;
    buildForm->show();
    auto& available = child<QTreeWidget>(*buildForm, "NewEquipmentTree");
    // Top-level entries are groups; what can be added hangs below them.
    QTreeWidgetItem* armour = available.topLevelItem(0)->child(0);
    ASSERT_NE(armour, nullptr);
    available.setCurrentItem(armour);
    for (int i = 0; i < 21; ++i)
        child<QPushButton>(*buildForm, "AddMandEqBtn").click();
    EXPECT_EQ(buildForm->Profession.NumMandatoryEq, 20);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Sorry; no more than 20 mandatory Items allowed."});
    auto& skills = child<QTreeWidget>(*buildForm, "NewSkillTree");
    skills.setCurrentItem(skills.topLevelItem(3)->child(1)); // "Craft skillgroup"
    child<QPushButton>(*buildForm, "AddMandSkillBtn").click();
    child<QPushButton>(*buildForm, "AddMandSkillBtn").click(); // already listed: nothing
    EXPECT_EQ(buildForm->Profession.NumMandatorySkills, 1);
    // The stored category is the index of the top-level entry the skill was taken from, here 3.
    EXPECT_EQ(buildForm->Profession.MandatorySkillCategory[0], 3);
    child<QPushButton>(*buildForm, "CutSecSkillBtn").click(); // nothing selected in its own tree
    auto& primary = child<QTreeWidget>(*buildForm, "MandSkillTree");
    // value(0) gives null when nothing matches, which the assertion below catches.
    QTreeWidgetItem* groups = primary.findItems("Groups", Qt::MatchExactly).value(0);
    ASSERT_NE(groups, nullptr);
    primary.setCurrentItem(groups->child(0));
    child<QPushButton>(*buildForm, "CutMandSkillBtn").click();
    EXPECT_EQ(buildForm->Profession.NumMandatorySkills, 0);
    buildForm->hide();
}

} // namespace

// A row counts as shown only if its whole rectangle lies inside the viewport, so a list that is a
// few pixels too low fails on its last row. The events are handled first because the rectangles
// depend on the finished layout.
TEST_F(NPCFormTest, TheBuildersAttributeListShowsAllSixRows) {
    buildForm->show();
    QCoreApplication::processEvents();
    auto& list = child<ListBox>(*buildForm, "StatOrderList");
    ASSERT_EQ(list.itemCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(list.viewport()->rect().contains(list.visualItemRect(list.item(i)))) << i;
    buildForm->hide();
}
