// The editor's menu: its buttons, its endings and its disabled state while an editor is open.
#include <QCloseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <map>

#include "AheadTableLoad.h"
#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "MessageBox.h"
#include "QtDialogs.h"
#include "SaveTraps.h"

namespace {

class Menu : public EditorForms {
  protected:
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer(); // loads the sample
        EditEntranceForm->show();
        racesBefore = readFileBytes(data() / "Races.mo2data");
    }
    // Makes the tables differ from the files, so that a save shows.
    void edit() {
        Lookup& l = EditEntranceForm->lookup();
        l.Races[1].Name = "Zzz last";
    }
    bool saved() const { return readFileBytes(data() / "Races.mo2data") != racesBefore; }

    std::string racesBefore;
};

} // namespace

TEST_F(Menu, ButtonsCaptionsAndTabOrder) {
    struct Case {
        QPushButton* button;
        const char* caption;
    } cases[] = {{EditEntranceForm->RacesBtn, "&Races"},
                 {EditEntranceForm->TalentsBtn, "&Talents"},
                 {EditEntranceForm->SpellsBtn, "S&pells"},
                 {EditEntranceForm->DisBtn, "&Disciplines"},
                 {EditEntranceForm->KnacksBtn, "&Knacks"},
                 {EditEntranceForm->EqBtn, "&Equipment"},
                 {EditEntranceForm->AbilityBtn, "&Circle Abilities"},
                 {EditEntranceForm->SkillsBtn, "&Skills"},
                 {EditEntranceForm->ThreadBtn, "Thread &Items"},
                 {EditEntranceForm->OkBtn, "OK"},
                 {EditEntranceForm->CancelBtn, "Cancel"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.button->text().toStdString(), c.caption);
    EXPECT_EQ(EditEntranceForm->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge");
    EXPECT_TRUE(EditEntranceForm->OkBtn->isDefault());
    const char* order[] = {"RacesBtn", "DisBtn",    "TalentsBtn", "KnacksBtn", "SkillsBtn", "SpellsBtn",
                           "EqBtn",    "ThreadBtn", "OkBtn",      "CancelBtn", "AbilityBtn"};
    QWidget* w = EditEntranceForm->RacesBtn;
    for (const char* name : order) {
        EXPECT_EQ(w->objectName().toStdString(), name);
        w = w->nextInFocusChain();
        while (!qobject_cast<QPushButton*>(w))
            w = w->nextInFocusChain();
    }
    picture(*EditEntranceForm, "menu");
}

TEST_F(Menu, OkSortsSavesAndEnds) {
    edit();
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(saved());
    // Sorted: the renamed race is now the last one.
    const Lookup& l = EditEntranceForm->lookup();
    EXPECT_EQ(l.Races[static_cast<std::size_t>(l.RaceCount - 1)].Name, "Zzz last");
}

TEST_F(Menu, AFailedSaveKeepsTheProgramOpenForARetry) {
    edit();
    std::filesystem::remove(data() / "GeneralSkills.mo2data");
    std::filesystem::create_directory(data() / "GeneralSkills.mo2data");
    EditEntranceForm->OkBtn->click();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(saved());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("GeneralSkills.mo2data"), std::string::npos);
    std::filesystem::remove(data() / "GeneralSkills.mo2data");
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(saved());
}

TEST_F(Menu, CancelAsksAndWritesNothing) {
    edit();
    dialogs.answers = {MsgResult::No};
    EditEntranceForm->CancelBtn->click();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(EditEntranceForm->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "Discard Changes?");
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    dialogs.answers = {MsgResult::Yes};
    key(*EditEntranceForm, Qt::Key_Escape);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(saved());
}

TEST_F(Menu, CloseBoxWritesUnlessTheAnswerIsYes) {
    struct Case {
        MsgResult answer;
        bool writes;
    } cases[] = {{MsgResult::No, true}, {MsgResult::Cancel, true}, {MsgResult::Yes, false}};
    for (const Case& c : cases) {
        dir.write("Data/Races.mo2data", racesBefore);
        ended.reset();
        edit();
        dialogs.answers = {c.answer};
        EditEntranceForm->show();
        EditEntranceForm->close();
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(saved(), c.writes) << static_cast<int>(c.answer);
    }
}

// Enter or Escape on "Discard Changes?" keeps the edits: Cancel stays open, the close box writes.
TEST_F(Menu, DiscardChangesAnsweredByDefaultKeepsTheEdits) {
    edit();
    dialogs.answers = {ScriptedDialogs::byDefault};
    mouseClick(*EditEntranceForm->CancelBtn);
    EXPECT_FALSE(ended);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].keeping, MsgResult::No);
    dialogs.answers = {ScriptedDialogs::byDefault};
    EditEntranceForm->close();
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(saved());
}

TEST_F(Menu, AnOpenEditorDisablesTheMenuUntilItEnablesItAgain) {
    // Every button has its editor window.
    for (QPushButton* button : {EditEntranceForm->RacesBtn, EditEntranceForm->TalentsBtn, EditEntranceForm->SpellsBtn,
                                EditEntranceForm->DisBtn, EditEntranceForm->KnacksBtn, EditEntranceForm->EqBtn,
                                EditEntranceForm->AbilityBtn, EditEntranceForm->SkillsBtn, EditEntranceForm->ThreadBtn})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EditEntranceForm->show();
    EditEntranceForm->RacesBtn->click();
    EXPECT_TRUE(RaceForm->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    // No click, key or close reaches it.
    mouseClick(*EditEntranceForm->OkBtn);
    key(*EditEntranceForm, Qt::Key_Escape);
    EXPECT_FALSE(EditEntranceForm->close());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(saved());
    // The editor's OK enables it again.
    RaceForm->OkBtn->click();
    EXPECT_FALSE(RaceForm->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
}

namespace {

// The sample with one table damaged before the program starts.
class DamagedTable : public EditorForms {
  protected:
    enum class Damage { BadNumber, Missing };

    // Human's Dexterity Modifier becomes a word: Races is read up to the two races before it.
    void damage(Damage kind) {
        if (kind == Damage::Missing) {
            table = "Talents";
            std::filesystem::remove(data() / "Talents.mo2data");
            return;
        }
        table = "Races";
        std::string races = readFileBytes(data() / "Races.mo2data");
        const std::string row = "Human\xb7\tHuman\xb7\t0\t";
        const std::size_t at = races.find(row);
        ASSERT_NE(at, std::string::npos);
        races.replace(at + row.size() - 2, 1, "zero");
        dir.write("Data/Races.mo2data", races);
    }
    void start() {
        for (const auto& entry : std::filesystem::directory_iterator(data()))
            if (entry.is_regular_file())
                before[entry.path().filename().string()] = readFileBytes(entry.path());
        SplashForm->Timer1Timer();
        dialogs.asked.clear(); // the load's message
        EditEntranceForm->show();
    }
    // A fresh copy of the sample and fresh windows.
    void restart() {
        destroyEditorWindows();
        std::filesystem::remove_all(data());
        ended.reset();
        dialogs.asked.clear();
        before.clear();
        SetUp();
    }
    std::filesystem::path file() const { return data() / (table + ".mo2data"); }
    // The table files that OK writes from the undamaged sample.
    static const std::map<std::string, std::string>& sortedSample() {
        static const std::map<std::string, std::string> files = [] {
            TempDir scratch;
            std::filesystem::copy(AC_SAMPLE_DATA, scratch.path() / "Data", std::filesystem::copy_options::recursive);
            ScriptedDialogs quiet;
            DialogsScope scope(quiet);
            auto l = std::make_unique<Lookup>(scratch.path(), Lookup::EditorThreadItemCapacity);
            std::string errors;
            l->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
            l->SortAll();
            l->SaveAll(UnreadTables::Write);
            std::map<std::string, std::string> bytes;
            for (const auto& entry : std::filesystem::directory_iterator(scratch.path() / "Data"))
                if (entry.is_regular_file()) bytes[entry.path().filename().string()] = readFileBytes(entry.path());
            return bytes;
        }();
        return files;
    }
    // Every file but the damaged table's as OK writes it from the undamaged sample.
    void expectOthersAsFromTheSample() const {
        for (const auto& [name, bytes] : sortedSample()) {
            if (name != table + ".mo2data") {
                EXPECT_TRUE(readFileBytes(data() / name) == bytes) << name << " differs";
            }
        }
    }

    std::string table;
    std::map<std::string, std::string> before;
};

} // namespace

TEST_F(DamagedTable, OkAsksOnceAndWritesItOnlyWhenTold) {
    struct Case {
        Damage damage;
        MsgResult answer;
        const char* loss;    // what the question says writing it loses
        const char* outcome; // the message after the save
    } cases[] = {
        {Damage::BadNumber, MsgResult::Yes, "writing it loses the entries after the damage",
         "Every table was written, also those not read whole: Races.mo2data."},
        {Damage::BadNumber, MsgResult::No, "writing it loses the entries after the damage",
         "The other tables were written. Left as they were: Races.mo2data."},
        {Damage::Missing, MsgResult::Yes, "did not exist; writing it makes a new file",
         "Every table was written, also those not read whole: Talents.mo2data."},
        {Damage::Missing, MsgResult::No, "did not exist; writing it makes a new file",
         "The other tables were written. Left as they were: Talents.mo2data."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loss) + (c.answer == MsgResult::Yes ? ", Yes" : ", No"));
        restart();
        damage(c.damage);
        const bool existed = std::filesystem::exists(file());
        const std::string damaged = existed ? readFileBytes(file()) : "";
        start();
        dialogs.answers = {c.answer};
        mouseClick(*EditEntranceForm->OkBtn);
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNoCancel);
        const std::string& question = dialogs.asked[0].text;
        EXPECT_NE(question.find("'" + file().string() + "' "), std::string::npos) << question;
        EXPECT_NE(question.find(c.loss), std::string::npos) << question;
        EXPECT_EQ(dialogs.asked[1].text, c.outcome);
        expectOthersAsFromTheSample();
        if (c.answer == MsgResult::No) {
            EXPECT_EQ(std::filesystem::exists(file()), existed);
            if (existed) {
                EXPECT_TRUE(readFileBytes(file()) == damaged);
            }
        } else {
            ASSERT_TRUE(std::filesystem::exists(file()));
            EXPECT_FALSE(readFileBytes(file()) == damaged);
            // What the store held: the two races before the damage, or an empty talent table.
            const std::string written = readFileBytes(file());
            EXPECT_EQ(std::count(written.begin(), written.end(), '\n'),
                      c.damage == Damage::BadNumber ? 4 : 2);
        }
    }
}

TEST_F(DamagedTable, CancelledQuestionWritesNothingAndKeepsTheProgramOpen) {
    damage(Damage::BadNumber);
    start();
    // Cancel in the question of the OK, then of the close box answered No.
    dialogs.answers = {MsgResult::Cancel};
    mouseClick(*EditEntranceForm->OkBtn);
    dialogs.answers = {MsgResult::No, MsgResult::Cancel};
    EXPECT_FALSE(EditEntranceForm->close());
    EXPECT_FALSE(ended);
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[1].text, "Discard Changes?");
    EXPECT_EQ(dialogs.asked[2].text, dialogs.asked[0].text);
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(readFileBytes(data() / name) == bytes) << name << " changed";
    // The close box goes through the same question: No there keeps the damaged table.
    dialogs.answers = {MsgResult::No, MsgResult::No};
    EditEntranceForm->close();
    EXPECT_EQ(ended, 0);
    expectOthersAsFromTheSample();
    EXPECT_TRUE(readFileBytes(file()) == before["Races.mo2data"]);
}

namespace {

constexpr auto EscapeKey = QDialogButtonBox::NoButton;  // no button of a box
constexpr auto ReturnKey = QDialogButtonBox::Help;      // no button of this box
constexpr auto CloseBox = QDialogButtonBox::LastButton; // no button of a box

// A button of the shown box clicked, a key pressed where its focus is, or its close box.
void answerShownBox(MessageBox& box, QDialogButtonBox::StandardButton press) {
    if (press == CloseBox) {
        box.close();
    } else if (press == EscapeKey || press == ReturnKey) {
        QKeyEvent key(QEvent::KeyPress, press == EscapeKey ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &box, &key);
    } else {
        box.button(press)->click();
    }
}

// The file names a closing message lists after its colon.
std::vector<std::string> namesListed(const std::string& words) {
    std::vector<std::string> names;
    std::size_t at = words.find(": ");
    while (at != std::string::npos) {
        const std::size_t from = at + 2;
        at = words.find(", ", from);
        names.push_back(words.substr(from, (at == std::string::npos ? words.size() - 1 : at) - from));
    }
    return names;
}

} // namespace

// The question through the program's own box, as the user meets it, with one table damaged and
// with every table damaged: Enter, Escape and the box's close box give Cancel, which writes nothing
// and keeps the program open; the words after the save name only what was written.
TEST_F(DamagedTable, TheProgramsBoxWritesWhatItsAnswerSaysAndEscapeWritesNothing) {
    struct Case {
        bool every; // every table emptied, else Races misread
        QDialogButtonBox::StandardButton press;
        const char* words; // the start of the words after the save; none when nothing is written
    } cases[] = {
        {false, EscapeKey, nullptr},
        {false, ReturnKey, nullptr},
        {false, CloseBox, nullptr},
        {false, QDialogButtonBox::Cancel, nullptr},
        {false, QDialogButtonBox::No, "The other tables were written. Left as they were: Races.mo2data."},
        {false, QDialogButtonBox::Yes, "Every table was written, also those not read whole: Races.mo2data."},
        {true, EscapeKey, nullptr},
        {true, QDialogButtonBox::Cancel, nullptr},
        {true, QDialogButtonBox::No, "No table was written. Left as they were: "},
        {true, QDialogButtonBox::Yes, "Every table was written, though none was read whole: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.every ? "every table" : "Races") + ", answer " +
                     std::to_string(static_cast<int>(c.press)));
        restart();
        if (c.every) {
            for (const auto& entry : std::filesystem::directory_iterator(data()))
                if (entry.path().extension() == ".mo2data")
                    dir.write("Data/" + entry.path().filename().string(), "");
        } else {
            damage(Damage::BadNumber);
        }
        start();
        QtDialogs qt;
        DialogsScope shown(qt);
        // The first box is the question; any box after it is read and closed with OK, for as long
        // as the click runs.
        QString question;
        QStringList after;
        QTimer boxes;
        boxes.setInterval(10);
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (question.isEmpty()) {
                question = box->text();
                answerShownBox(*box, c.press);
            } else {
                after.append(box->text());
                box->button(QDialogButtonBox::Ok)->click();
            }
        });
        boxes.start();
        mouseClick(*EditEntranceForm->OkBtn);
        boxes.stop();
        const QString words = after.value(0);
        EXPECT_EQ(after.size(), c.words ? 1 : 0) << after.join(QLatin1Char('|')).toStdString();

        EXPECT_NE(
            question.indexOf(c.every ? "No leaves their files as they are; there is no other table to write. "
                                       "Cancel writes nothing."
                                     : "No leaves their files as they are and writes the other tables. "
                                       "Cancel writes nothing."),
            -1)
            << question.toStdString();
        if (!c.words) {
            EXPECT_FALSE(ended);
            for (const auto& [name, bytes] : before)
                EXPECT_TRUE(readFileBytes(data() / name) == bytes) << name << " changed";
            continue;
        }
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(fromQString(words).rfind(c.words, 0), 0u) << words.toStdString();
        const std::vector<std::string> left = namesListed(fromQString(words));
        if (c.every) {
            EXPECT_GT(left.size(), 10u) << words.toStdString();
        } else {
            EXPECT_EQ(left, std::vector<std::string>{"Races.mo2data"});
            expectOthersAsFromTheSample();
        }
        const bool written = c.press == QDialogButtonBox::Yes;
        for (const auto& [name, bytes] : before) {
            const bool asked = std::find(left.begin(), left.end(), name) != left.end();
            // Only the tables asked about change when every table was damaged.
            if (c.every || asked) {
                EXPECT_EQ(readFileBytes(data() / name) == bytes, !(written && asked)) << name;
            }
        }
    }
}

namespace {

// A damage of one table of the sample, as a game master's file might have it.
struct TableDamage {
    const char* what;
    const char* table;
    std::string from, to;  // the first `from` becomes `to`; an empty `from` with `cutAt` cuts the file
    std::size_t cutAt = 0; // the file keeps its first cutAt bytes (0: not cut)
    bool remove = false;   // the file is removed
    const char* said;      // in the question about it
};

const TableDamage tableDamages[] = {
    {"unknown equipment category", "Equipment", "Backpack\xB7\tAdventuring\xB7", "Backpack\xB7\tTools\xB7", 0,
     false, "Unrecognized Equipment category :Tools (item 'Backpack' in '"},
    // Read without a box; the question says what writing changes.
    {"empty equipment category", "Equipment", "Bedroll\xB7\tAdventuring\xB7", "Bedroll\xB7\t\xB7", 0, false,
     "The row 'Bedroll' without a category is left out (row "},
    {"cost '-' of a melee weapon", "EqMelee", "Broadsword\xB7\tMelee\xB7Weapon\xB7\t3\xB7\t50\xB7",
     "Broadsword\xB7\tMelee\xB7Weapon\xB7\t3\xB7\t-\xB7", 0, false, "A cost '-' is written as 0 (row 1, 'Broadsword')."},
    {"cost '-' of a thread item", "EqThread", "\xB7" "Cost\t1500\xB7", "\xB7" "Cost\t-\xB7", 0, false,
     "Thread item 'Emberthorn Blade': a cost '-' is written as 0."},
    {"empty thread-item table", "EqThread", "", "", 0, false, "was empty"},
    {"misspelt end line of a thread item", "EqThread", "\n/ThreadItem\xB7\n", "\n/ThreadItm\xB7\n", 0, false,
     "Thread item 'Emberthorn Blade': Unknown Property '/ThreadItm' at rank 6."},
    {"table cut inside its header row", "Knacks", "", "", 117, false, "ends inside its header row"},
    {"bad number in row 20", "Talents", "Battle\xB7Roar\xB7\t5\t", "Battle\xB7Roar\xB7\tfive\t", 0, false,
     "holds 'five' where a number belongs (row 20, 'BattleRoar')"},
    {"empty file", "Races", "", "", 0, false, "was empty"},
    {"missing file", "Talents", "", "", 0, true, "did not exist"},
};

} // namespace

// Each damaged table through the real readers and the real OK, answered by default (Enter), and
// by each answer: only Yes writes it; every other file is written as from the undamaged sample,
// except after Cancel (also Enter's answer), which writes nothing and keeps the program open.
TEST_F(DamagedTable, EveryTableNotReadWholeIsKeptUnlessTheAnswerIsYes) {
    const std::optional<MsgResult> answers[] = {ScriptedDialogs::byDefault, MsgResult::Yes, MsgResult::No,
                                                MsgResult::Cancel};
    for (const TableDamage& d : tableDamages) {
        for (const std::optional<MsgResult>& answer : answers) {
            SCOPED_TRACE(std::string(d.what) + ", answer " +
                         (answer ? std::to_string(static_cast<int>(*answer)) : "by default"));
            restart();
            table = d.table;
            if (d.remove) {
                std::filesystem::remove(file());
            } else if (d.from.empty()) {
                const std::string bytes = readFileBytes(file());
                dir.write("Data/" + table + ".mo2data", d.cutAt ? bytes.substr(0, d.cutAt) : "");
            } else {
                std::string bytes = readFileBytes(file());
                const std::size_t at = bytes.find(d.from);
                ASSERT_NE(at, std::string::npos);
                dir.write("Data/" + table + ".mo2data", bytes.replace(at, d.from.size(), d.to));
            }
            const bool existed = std::filesystem::exists(file());
            const std::string damaged = existed ? readFileBytes(file()) : "";
            start();
            dialogs.answers = {answer};
            mouseClick(*EditEntranceForm->OkBtn);

            ASSERT_GE(dialogs.asked.size(), 1u);
            const ScriptedDialogs::Asked& question = dialogs.asked[0];
            EXPECT_EQ(question.buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(question.keeping, MsgResult::Cancel);
            EXPECT_NE(question.text.find("'" + file().string() + "' "), std::string::npos) << question.text;
            EXPECT_NE(question.text.find(d.said), std::string::npos) << question.text;
            // Only this table is asked about (its problems follow it, indented).
            std::size_t tablesNamed = 0;
            for (std::size_t p = question.text.find("\nThe rule table '"); p != std::string::npos;
                 p = question.text.find("\nThe rule table '", p + 1))
                ++tablesNamed;
            EXPECT_EQ(tablesNamed, 1u) << question.text;
            const MsgResult taken = answer.value_or(MsgResult::Cancel);
            if (taken == MsgResult::Cancel) {
                EXPECT_FALSE(ended);
                EXPECT_EQ(dialogs.asked.size(), 1u);
                for (const auto& [name, bytes] : before)
                    EXPECT_TRUE(readFileBytes(data() / name) == bytes) << name << " changed";
                continue;
            }
            EXPECT_EQ(ended, 0);
            expectOthersAsFromTheSample();
            if (taken == MsgResult::No) {
                EXPECT_EQ(std::filesystem::exists(file()), existed);
                EXPECT_TRUE(readFileBytes(file()) == damaged);
            } else {
                ASSERT_TRUE(std::filesystem::exists(file()));
                EXPECT_FALSE(readFileBytes(file()) == damaged);
            }
        }
    }
}

// The misspelt end line of one thread item loses neither that item nor the next one.
TEST_F(DamagedTable, AMisspeltEndLineKeepsTheNextThreadItem) {
    table = "EqThread";
    std::string bytes = readFileBytes(file());
    const std::size_t at = bytes.find("\n/ThreadItem\xB7\n");
    ASSERT_NE(at, std::string::npos);
    dir.write("Data/EqThread.mo2data", bytes.replace(at, 14, "\n/ThreadItm\xB7\n"));
    start();
    dialogs.answers = {MsgResult::Yes};
    mouseClick(*EditEntranceForm->OkBtn);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(readFileBytes(file()) == sortedSample().at("EqThread.mo2data"));
}

// A folder in place of a table: the table was not read, and its file cannot take a new version.
// The question comes before anything is written; No writes the others and leaves the folder as it
// is; Yes fails, names the table and the reason, and replaces nothing.
TEST_F(DamagedTable, ATableThatCannotBeWrittenIsAskedAboutAndLeftWhileTheOthersAreWritten) {
    // A fresh start with a folder holding a file in place of Races, and a talent renamed.
    auto startWithAFolderForRaces = [this] {
        restart();
        table = "Races";
        std::filesystem::remove(file());
        dir.write("Data/Races.mo2data/inside", "the user's");
        start();
        EditEntranceForm->lookup().Talents[0].Name = "Zzz edited";
    };
    {
        startWithAFolderForRaces();
        dialogs.answers = {MsgResult::No};
        mouseClick(*EditEntranceForm->OkBtn);

        ASSERT_EQ(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_NE(dialogs.asked[0].text.find(file().string()), std::string::npos) << dialogs.asked[0].text;
        EXPECT_NE(dialogs.asked[1].text.find("Races.mo2data"), std::string::npos) << dialogs.asked[1].text;
        EXPECT_EQ(dialogs.asked[1].text.find("could not be written"), std::string::npos) << dialogs.asked[1].text;
        EXPECT_EQ(ended, 0);
        EXPECT_NE(readFileBytes(data() / "Talents.mo2data").find("Zzz\xB7" "edited\xB7"), std::string::npos);
        EXPECT_TRUE(readFileBytes(data() / "Knacks.mo2data") == sortedSample().at("Knacks.mo2data"));
        EXPECT_TRUE(std::filesystem::is_directory(file()));
        EXPECT_EQ(readFileBytes(file() / "inside"), "the user's");
        EXPECT_EQ(savingFilesIn(data()), std::vector<std::string>{});
    }

    // Yes: the chosen table cannot be written, so nothing is; the program stays open with its edits.
    // So also when a table read whole cannot take its new version, which is said after the question.
    const struct {
        const char* what;
        MsgResult answer;
        const char* blocked; // the table whose file fails
    } failures[] = {
        {"the asked-about table chosen", MsgResult::Yes, "Races"},
        {"a table read whole blocked after the start", MsgResult::No, "GeneralSkills"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        startWithAFolderForRaces();
        const std::filesystem::path blocked = data() / (std::string(f.blocked) + ".mo2data");
        if (blocked != file()) {
            std::filesystem::remove(blocked);
            std::filesystem::create_directory(blocked);
            before.erase(blocked.filename().string());
        }
        dialogs.answers = {f.answer};
        mouseClick(*EditEntranceForm->OkBtn);

        ASSERT_EQ(dialogs.asked.size(), 2u);
        EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(dialogs.asked[1].text, "The rule table '" + blocked.string() +
                                             "' could not be written: Is a directory. No table was changed.");
        EXPECT_FALSE(ended);
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(readFileBytes(data() / name) == bytes) << name << " changed";
        EXPECT_EQ(readFileBytes(file() / "inside"), "the user's");
        EXPECT_EQ(savingFilesIn(data()), std::vector<std::string>{});
        const Lookup& l = EditEntranceForm->lookup(); // sorted: the edited talent is the last one
        EXPECT_EQ(l.Talents[static_cast<std::size_t>(l.TalentCount - 1)].Name, "Zzz edited");
    }
}

// The program's start reads the tables while its windows are made (or from before Qt starts, as
// main starts it): the splash's first tick takes them, and says what the reading said, in the
// order a reading there gives it.
TEST_F(EditorForms, TheStartsReadingAheadSaysWhatAReadingSaysAtTheFirstTick) {
    destroyEditorWindows();
    std::filesystem::remove(data() / "Races.mo2data");
    std::filesystem::remove(data() / "Knacks.mo2data");
    std::vector<std::string> expected;
    int talents = 0;
    {
        ScriptedDialogs here;
        DialogsScope hereScope(here);
        Lookup tables(dir.path(), Lookup::EditorThreadItemCapacity);
        std::string errors;
        tables.LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
        if (!errors.empty()) here.showMessage(errors);
        expected = here.messages();
        talents = tables.TalentCount;
    }
    ASSERT_GE(expected.size(), 2u);
    ASSERT_GT(talents, 0);

    for (const bool beforeTheWindows : {false, true}) {
        SCOPED_TRACE(beforeTheWindows ? "read before the windows" : "read while they are made");
        if (beforeTheWindows) {
            destroyEditorWindows();
            dialogs.asked.clear();
            std::unique_ptr<AheadTableLoad> ahead = readRuleTablesAhead(dir.path());
            startRuleTableEditor(dir.path(), std::move(ahead));
        } else {
            startRuleTableEditor(dir.path());
        }
        EditEntranceForm->endProgram = [this](int status) { ended = status; };
        while (!SplashForm->loaded()) QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.messages(), expected);
        EXPECT_EQ(EditEntranceForm->lookup().TalentCount, talents);
        EXPECT_EQ(EditEntranceForm->lookup().RaceCount, 0);
        EXPECT_EQ(SplashForm->Progress->value(), 100);
    }
}
