// The character builder's main window and its small side windows, built for real on a temporary
// program folder with the sample rule set, scripted dialogs and a recording shell.
#include "MainForm.h"
#include "../ui/ForeignFolders.h"
#include "../ui/MouseDrive.h"
#include "../ui/QtTestApp.h"
#include "../ui/Typing.h"
#include "AboutForm.h"
#include "AheadTableLoad.h"
#include "BuilderWindows.h"
#include "Controls.h"
#include "EquipmentSelection.h"
#include "FamiliarForm.h"
#include "FirstShow.h"
#include "Functions.h"
#include "LPBreakDownForm.h"
#include "ListBox.h"
#include "MainWindowFixture.h"
#include "Menus.h"
#include "NPCForm.h"
#include "NewSkillForm.h"
#include "OpenWatch.h"
#include "OptionsWindow.h"
#include "Picture.h"
#include "PostcardForm.h"
#include "ProfessionBuildForm.h"
#include "ProfessionOptionForm.h"
#include "SaveLock.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "ShownPath.h"
#include "SplashForm.h"
#include "StringGrid.h"
#include "TabPictures.h"
#include "TempDir.h"
#include "Text.h"
#include "ThreadDescriptionForm.h"
#include "TreeView.h"
#include "UpDown.h"
#include "VersatilityForm.h"
#include "Watchdog.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {
// Drives the real main window and its side windows through menu actions, typed text and mouse
// clicks, then checks window state, character files, settings and the dialogs that were asked. The
// shared path is a character file: writeCharacter makes it, openThroughMenu queues its name as the
// dialog's answer and triggers Open, typeName edits it, and nameInFile reads back what a save
// left. A test calls start() before writeCharacter, because the race comes from the window's
// loaded tables. The queues in `scripted` and the main window's `modified` flag carry over from
// one step to the next, so loops clear or reset them between cases.
class MainFormTest : public MainWindowTest {
  protected:
    template <class T> T* find(const char* name) { return main().findChild<T*>(QString::fromLatin1(name)); }
    std::string writeCharacter(const std::string& name, const std::string& characterName) {
        Character c;
        c.Name = characterName;
        c.SetRace(main().lookup->Races[1]);
        const std::string file = (folder.path() / name).string();
        EXPECT_TRUE(c.SaveToFile(file));
        return file;
    }
    // The name list is assigned, not appended to, so a name left unused by an earlier step cannot
    // answer this dialog. With a modified character the save question comes before the dialog and
    // needs its own queued answer; callers without one open from an unmodified state.
    void openThroughMenu(const std::string& file) {
        scripted.fileNames = {file};
        trigger(*main().Open1);
    }
    // The user's change: a new name typed into the name edit.
    void typeName(const QString& name) {
        // The selection makes the typed text replace the old name; without it the letters would be
        // added to what the edit already holds.
        main().NameEdit->setFocus();
        main().NameEdit->selectAll();
        typeText(*main().NameEdit, name);
    }
    // A character file opened through the menu and renamed "Mine" here, the questions so far cleared.
    std::string openedAndRenamed(const std::string& name) {
        // The start has to come first, as writeCharacter takes the race from the loaded tables.
        // The questions are cleared last, so a later comparison of the messages covers the save
        // alone.
        start();
        const std::string file = writeCharacter(name, "Before");
        openThroughMenu(file);
        typeName(QStringLiteral("Mine"));
        scripted.asked.clear();
        return file;
    }
    // Save, while another AmberCairn in the middle of its save holds the file; a save waits for it
    // at most `wait`.
    void saveWhileHeld(const std::string& file, std::chrono::milliseconds wait) {
        setSaveHoldWait(wait);
        {
            // The hold lives until the end of this block, so the whole triggered save runs against
            // a held file. It is let go before the function returns, which is why a Save triggered
            // afterwards can succeed.
            const SaveHold otherCopy(file);
            trigger(*main().Save1);
        }
        // The wait is set through a free function, not on the window, so it is put back to zero
        // here for the saves that follow.
        setSaveHoldWait(std::chrono::milliseconds(0));
    }
    // The save said it was not made, why, and kept the file and the edits.
    void expectNotSaved(const std::string& file, const std::string& why) {
        // Comparing the whole list also proves that the failed save raised this one message and no
        // second one.
        EXPECT_EQ(scripted.messages(), std::vector<std::string>{"'" + file + "' was not saved: " + why +
                                                                " The file is unchanged and the changes here are "
                                                                "kept: try Save again."});
        EXPECT_TRUE(main().modified);
        // "Before" is the name openedAndRenamed wrote to the file and "Mine" is the one typed in
        // the window, so this tells an untouched file from a written one.
        EXPECT_EQ(nameInFile(file), "Before");
    }
    // The name of the character that the file holds.
    std::string nameInFile(const std::string& file) {
        // Loads into a character of its own, so the look at the file leaves the window's
        // character, file name and modified flag as they were. Load warnings are taken and
        // dropped.
        Character back;
        std::string warnings;
        EXPECT_TRUE(back.LoadFromFile(file, warnings)) << file;
        return back.Name;
    }
};

std::string title(const QWidget& w) {
    return fromQString(w.windowTitle());
}
} // namespace

// Pins the state after the start: tables loaded and progress at 100, splash hidden, no messages,
// no file name and nothing modified. Later tests build on this as their starting point.
TEST_F(MainFormTest, StartsOnTheSampleRulesWithTheCharacterPage) {
    start();
    EXPECT_TRUE(main().isEnabled());
    EXPECT_FALSE(windows->splash->isVisible());
    EXPECT_EQ(windows->splash->size(), QSize(670, 439));
    EXPECT_EQ(fromQString(windows->splash->VersionLbl->text()), "Version 1.5.2.3");
    EXPECT_EQ(fromQString(windows->splash->LoadingLbl->text()), "Loading Tables ...");
    EXPECT_EQ(windows->splash->Progress->value(), 100);
    EXPECT_EQ(title(main()), "The Amber Cairn 1.5.2.3 - (Unnamed)");
    EXPECT_EQ(main().PageControl->currentWidget(), main().CharacterTab);
    EXPECT_TRUE(scripted.messages().empty());
    EXPECT_FALSE(main().modified);
    EXPECT_TRUE(main().currentFileName.empty());
    // The race box lists one entry fewer than the table counts, whereas the discipline list below
    // has as many as its table.
    EXPECT_EQ(main().RaceCBox->count(), main().lookup->RaceCount - 1);
    EXPECT_EQ(main().DisciplineListBox->itemCount(), main().lookup->DisciplineCount);
    EXPECT_EQ(main().EarnCurrencyCBox->currentIndex(), 1);
    EXPECT_EQ(main().TalentGrid->cell(4, 0), "Discipline");
    EXPECT_EQ(main().SpellGrid->cell(2, 0), "Circle");
}

TEST_F(MainFormTest, FirstActivationVisitsTheEntryRefreshesInOrderOnce) {
    std::vector<std::string> callLog;
    // The observer is a static member, so it is set before start(): the first activation runs in
    // there, and its calls would otherwise go unrecorded.
    TMainForm::callObserver = [&](const char* name) { callLog.emplace_back(name); };
    // Takes the observer away however the test ends. It is declared after callLog and so destroyed
    // before it, which means the lambda cannot be called with a reference to a log that is gone.
    struct Unobserve {
        ~Unobserve() { TMainForm::callObserver = nullptr; }
    } unobserve;
    start();
    std::vector<std::string> entries;
    // Keeps the names that end in "Enter" and have something before it. For "SkillsEnter", 11
    // letters, the comparison starts at 11 - 5 = 6. The size test comes first because size() - 5
    // would wrap around for a shorter name.
    for (const std::string& call : callLog)
        if (call.size() > 5 && call.compare(call.size() - 5, 5, "Enter") == 0) entries.push_back(call);
    // The character page's refresh runs once more when ShowCharacter makes it active: not here,
    // since it is already the active page.
    EXPECT_EQ(entries, (std::vector<std::string>{"MagicTabEnter", "ValidationEnter", "SpellsEnter", "SkillsEnter",
                                                 "TalentsEnter", "DisciplineEnter", "AttributesEnter",
                                                 "CharacterTabEnter"}));
    // Gives the position of the first call with this name; a name that was not logged gets the
    // size of the log. The comparisons below therefore order first calls, whatever repeats follow.
    const auto at = [&](const char* name) {
        return std::find(callLog.begin(), callLog.end(), name) - callLog.begin();
    };
    EXPECT_LT(at("RaceChange"), at("DisciplineListBoxClick"));
    EXPECT_LT(at("FillSkillTree"), at("FillSpellTree"));
    EXPECT_LT(at("FillEquipmentTree"), at("MagicTabEnter"));
    EXPECT_LT(at("CharacterTabEnter"), at("ShowCharacter"));
    // The log must not grow on a second activation: the refreshes belong to the first one, and
    // running them again would fill the trees and pages anew.
    const std::size_t calls = callLog.size();
    main().FormActivate();
    EXPECT_EQ(callLog.size(), calls);
}

TEST_F(MainFormTest, TheStartShowsOnlyTheCharacterPageAndEachPageIsFilledWhenChosen) {
    // Uses create() and shows the window by hand, because the event filters must sit on the pages
    // before the first show; after start() that show would already be past.
    create();
    struct ShowSeen : QObject {
        std::vector<QObject*> shown;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // Notes the page and returns false, so the event still reaches it and the page is
            // shown as usual.
            if (event->type() == QEvent::Show) shown.push_back(watched);
            return false;
        }
    } seen;
    QTabWidget& pages = *main().PageControl;
    for (int i = 0; i < pages.count(); ++i) pages.widget(i)->installEventFilter(&seen);
    main().show(); // the first show loads the tables
    main().FormActivate();
    // A single entry proves that filling the other pages did not make them visible for a moment on
    // the way.
    EXPECT_EQ(seen.shown, std::vector<QObject*>{main().CharacterTab});
    EXPECT_EQ(pages.currentWidget(), main().CharacterTab);
    EXPECT_EQ(main().SkillTree->rootCount(), 3);
    EXPECT_EQ(main().NewEquipmentTree->rootCount(), EquipmentTab::KindCount);
    EXPECT_EQ(main().SpellTree->rootCount(), main().lookup->SpellListCount);
    // Chosen on the tab bar, each page shows what the start filled in.
    for (int i = pages.count() - 1; i >= 0; --i) {
        // A real click on the middle of the tab, so the change of page goes through the tab bar as
        // a user's would. Walking from the last tab to the first, every click lands on a page that
        // is not the current one.
        mousedrive::clickAt(*pages.tabBar(), pages.tabBar()->tabRect(i).center());
        EXPECT_EQ(pages.currentIndex(), i);
        EXPECT_TRUE(pages.widget(i)->isVisible()) << i;
    }
    // One show came from the start and one from each click: with n pages, n clicks and n + 1
    // entries. A page shown twice by one click, or a click that changed nothing, would alter the
    // sum.
    EXPECT_EQ(seen.shown.size(), static_cast<std::size_t>(pages.count() + 1));
    EXPECT_EQ(main().SkillTree->rootCount(), 3);
    EXPECT_EQ(main().NewEquipmentTree->rootCount(), EquipmentTab::KindCount);
    EXPECT_EQ(main().SpellTree->rootCount(), main().lookup->SpellListCount);
    EXPECT_EQ(main().TalentGrid->cell(4, 0), "Discipline");
    EXPECT_FALSE(main().ValidationReportMemo->toPlainText().isEmpty());
}

// Checks the building of the windows in two ways, by isBuilt and by looking for push buttons among
// the children, so a window that reports itself unbuilt but already owns controls is noticed too.
TEST_F(MainFormTest, SideWindowsTheStartDoesNotNeedAreBuiltAtTheirFirstShow) {
    create();
    main().show();
    // Lets queued work of the start run before the check; a window built by a posted event would
    // otherwise be found unbuilt here merely because its turn had not come.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    const std::pair<const char*, QWidget*> windowsBuiltLater[] = {
        {"about", windows->about.get()},
        {"familiar", windows->familiar.get()},
        {"new skill", windows->newSkill.get()},
        {"generator", windows->npc.get()},
        {"postcard", windows->postcard.get()},
        {"profession builder", windows->professionBuild.get()},
        {"profession options", windows->professionOption.get()},
        {"thread description", windows->threadDescription.get()},
        {"versatility", windows->versatility.get()},
    };
    for (const auto& [name, window] : windowsBuiltLater) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(isBuilt(*window));
        EXPECT_TRUE(window->findChildren<QPushButton*>().isEmpty());
        window->show();
        EXPECT_TRUE(isBuilt(*window));
        EXPECT_FALSE(window->findChildren<QPushButton*>().isEmpty());
        window->hide();
    }
}

// The generator's professions file is read while the main window is made; the generator then
// holds and tells what reading the file itself gives, once each.
TEST_F(MainFormTest, TheGeneratorHoldsTheProfessionsFileReadWhileTheWindowsAreMade) {
    // For each version of the file, the test first reads it directly with loadProfessionsFile and
    // keeps the result, then lets the windows read it and compares table, messages and reading
    // notes. The direct reading is the yardstick, so no expected professions are written out here.
    const std::filesystem::path file = professionsFilePath(folder.path());
    std::string bytes;
    {
        // Binary mode keeps the bytes exactly as they are, including 0xB7, and the block closes
        // the file before it is written over below.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Guards the cutting and replacing below against a file that could not be read: with empty
    // contents the rfind would find nothing and replace would throw.
    ASSERT_GT(bytes.size(), 100u);
    std::string damaged = bytes;
    // The marker is 14 characters long and 15 are replaced, so the first character of the last
    // such value goes too. A value of 10 would turn into "many0", which no longer starts with a
    // digit.
    damaged.replace(damaged.rfind("Urban\xB7Weight\xB7\t"), 15, "Urban\xB7Weight\xB7\tmany");
    const struct {
        const char* what;
        std::string contents;
        bool told; // a box at the start
    } files[] = {{"whole", bytes, false},
                 {"cut short", bytes.substr(0, bytes.size() / 2), false},
                 {"damaged", damaged, true}};
    for (const auto& [what, contents, shown] : files) {
        SCOPED_TRACE(what);
        // The stream is a temporary, closed at the end of this statement, so the new contents are
        // on disk before the reading below.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
        ProfessionTable read{};
        ProfessionsReading reading;
        const int count = loadProfessionsFile(file, read, &reading);
        const std::vector<std::string> told = scripted.messages();
        EXPECT_EQ(!told.empty(), shown);
        EXPECT_EQ(reading.whole(), contents == bytes); // a file cut short is noted all the same
        // Without this the direct reading's messages would still be in the list, and the
        // comparison after create() would see them twice.
        scripted.asked.clear();
        create();
        EXPECT_EQ(scripted.messages(), told);
        const TNPCForm& npc = *windows->npc;
        // The counts must match before the loop indexes both tables by the same number; the ASSERT
        // stops the test otherwise.
        ASSERT_EQ(npc.ProfessionCount, count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(npc.Professions[static_cast<std::size_t>(i)].Name, read[static_cast<std::size_t>(i)].Name);
            EXPECT_EQ(npc.Professions[static_cast<std::size_t>(i)].RuralWeight,
                      read[static_cast<std::size_t>(i)].RuralWeight);
        }
        EXPECT_EQ(npc.ProfessionsFileReading.problems, reading.problems);
        EXPECT_EQ(npc.ProfessionsFileReading.notes, reading.notes);
        EXPECT_EQ(npc.ProfessionsFileReading.losses, reading.losses);
        EXPECT_EQ(npc.ProfessionsFileReading.completed, reading.completed);
        // The windows go before the next version of the file is written, so that the next create()
        // reads it afresh.
        windows.reset();
        scripted.asked.clear();
    }
}

// The windows are made but not shown, so the first activation has not happened. The label still
// reading "0" after 500 points were set shows that UpdateStatus returned without writing.
TEST_F(MainFormTest, StatusRefreshDoesNothingBeforeTheFirstActivation) {
    windows = std::make_unique<BuilderWindows>(folder.path(), "");
    main().exitProgram = [](int) {};
    main().currentCharacter->LegendPoints = 500;
    main().UpdateStatus();
    EXPECT_EQ(fromQString(main().LPAwardedMainLbl->text()), "0");
}

// Labels, tab caption and tab picture are compared with values worked out from the same character,
// since they depend on the sample rules. Points are set on the character directly, and
// UpdateStatus has to carry them to the window.
TEST_F(MainFormTest, StatusRefreshFillsLabelsValidationTabAndBloodTotals) {
    start();
    main().currentCharacter->LegendPoints = 1000;
    setText(*main().DepatterningEdit, "3");
    main().UpdateStatus();
    EXPECT_EQ(fromQString(main().LPAwardedMainLbl->text()), "1000");
    const int used = main().currentCharacter->LegendPointsUsed;
    EXPECT_EQ(fromQString(main().LPUsedMainLbl->text()), std::to_string(used));
    EXPECT_EQ(fromQString(main().LPLeftMainLbl->text()), std::to_string(1000 - used));
    // The label shows a sum: the 3 typed into the edit and what the character itself totals. With
    // a total of 2 it would read 5.
    EXPECT_EQ(fromQString(main().DepatternngLbl->text()),
              std::to_string(3 + main().currentCharacter->TotalDepatterning()));
    std::string findings;
    // Validate gives the number of errors and fills in the findings, and the caption follows both:
    // errors give "!", findings without an error give "(!)", and neither leaves the plain caption.
    // The branches below pick the one that applies to the sample character.
    const int errors = main().currentCharacter->Validate(findings);
    const QString caption = main().PageControl->tabText(main().PageControl->indexOf(main().Validation));
    const int picture = tabPicture(*main().PageControl, *main().Validation);
    if (errors > 0) {
        EXPECT_EQ(caption, "Validation !");
        EXPECT_EQ(picture, 10);
    } else if (!findings.empty()) {
        EXPECT_EQ(caption, "Validation (!)");
        EXPECT_EQ(picture, 9);
    } else {
        EXPECT_EQ(caption, "Validation");
        EXPECT_EQ(picture, 8);
    }
    // The breakdown window is filled while hidden.
    EXPECT_FALSE(windows->breakdown->isVisible());
    // The refresh writes into the breakdown's edit although that window has not been shown, so the
    // value is there when it opens.
    EXPECT_EQ(fromQString(windows->breakdown->edit(LPBreakDownEdit::AwardedEdit)->text()), "1000");

    main().currentCharacter->LegendPoints = 0;
    // Miscellaneous points do not count towards what is left. With 0 legend points, 50
    // miscellaneous ones and, say, 300 used, the label reads -300 and not -250.
    main().currentCharacter->MiscLegendPoints = 50;
    main().UpdateStatus();
    EXPECT_EQ(main().LPLeftMainLbl->text().toInt(), -main().currentCharacter->LegendPointsUsed);
}

// The page is made active first, since its report is written when it is entered. The findings end
// with a line break that the memo's text lacks, so one is added before comparing; empty findings
// must give the pass line instead.
TEST_F(MainFormTest, ValidationPageListsTheFindingsOrThePassLine) {
    start();
    setActivePage(*main().PageControl, *main().Validation);
    std::string findings;
    main().currentCharacter->Validate(findings);
    const std::string memo = fromQString(main().ValidationReportMemo->toPlainText());
    if (findings.empty()) EXPECT_EQ(memo, "The character satisfies all defined validation rules.");
    else EXPECT_EQ(memo + "\n", findings);
}

// Compares pictures of the whole window, so a value, selection or enabled state that drifts on the
// second filling shows up without being listed here. The filling flag must be down again, or later
// edits would be taken for part of the filling.
TEST_F(MainFormTest, ShowCharacterTwiceChangesNothingVisible) {
    start();
    main().ShowCharacter();
    const QPixmap first = main().grab();
    main().ShowCharacter();
    EXPECT_EQ(first.toImage(), main().grab().toImage());
    EXPECT_FALSE(main().filling);
}

// Puts a race on the character that the tables do not hold. The window has to say so and leave the
// race box without a selection (-1), so that no other race appears to be the character's.
TEST_F(MainFormTest, ShowCharacterCaptionAndUnknownRace) {
    start();
    main().currentCharacter->Name = "";
    main().currentCharacter->RaceData.Name = "Nobody Knows";
    main().ShowCharacter();
    EXPECT_EQ(title(main()), "The Amber Cairn1.5.2.3");
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages().back(), "Internal load Error:\nRace Nobody Knows not found");
    EXPECT_EQ(main().RaceCBox->currentIndex(), -1);
    EXPECT_FALSE(main().Save1->isEnabled());
}

// The program's main begins reading the tables before Qt starts; the windows show that store, and
// what its reading said, and read nothing again.
TEST_F(MainFormTest, TablesWhoseReadingBeganBeforeTheWindowsAreTheOnesTheyShow) {
    // The table is removed before the reading begins, so the reading has something to report;
    // removing it later would race with a load already under way.
    std::filesystem::remove(folder.path() / "Data" / "Races.mo2data");
    auto tables = std::make_unique<Lookup>(folder.path());
    // The store is about to be moved into the ahead load. The plain pointer is kept for comparing
    // addresses, which proves the windows use this very store and not a second one with equal
    // contents.
    const Lookup* given = tables.get();
    auto ahead = std::make_unique<AheadTableLoad>(
        std::move(tables), [](Lookup& store, std::string& errors, LoadProgress& progress) {
            store.LoadAll(errors, &progress, LoadSequence::CharacterBuilder);
        });
    windows = std::make_unique<BuilderWindows>(folder.path(), "", std::move(ahead));
    showFirst();
    EXPECT_EQ(main().lookup, given);
    // The message from the early reading must reach the user, and just once: a second reading by
    // the windows would meet the same missing file and say so again.
    EXPECT_EQ(scripted.messages(),
              std::vector<std::string>{"The rule table '" + (folder.path() / "Data" / "Races.mo2data").string() +
                                       "' cannot be read."});
}

// Here the tables are read by the ordinary start. The missing table gives one message and an empty
// race box, and the start still runs to its end.
TEST_F(MainFormTest, AMissingRaceTableIsSaidOnce) {
    std::filesystem::remove(folder.path() / "Data" / "Races.mo2data");
    start();
    EXPECT_EQ(scripted.messages(),
              std::vector<std::string>{"The rule table '" + (folder.path() / "Data" / "Races.mo2data").string() +
                                       "' cannot be read."});
    EXPECT_EQ(main().RaceCBox->count(), 0);
}

// The path stays on the character even though the picture cannot be shown, so saving the character
// would not lose it. The message names the file, and the panel falls back to its text.
TEST_F(MainFormTest, PortraitThatCannotBeShownKeepsThePathAndSaysWhy) {
    start();
    const std::string file = folder.write("broken.jpg", "not a picture").string();
    main().currentCharacter->PortraitFile = file;
    main().ShowCharacter();
    // isVisibleTo asks whether the picture would be visible if the main window were, so the answer
    // does not depend on the window being on the screen.
    EXPECT_FALSE(main().PortraitImg->isVisibleTo(&main()));
    EXPECT_EQ(fromQString(main().PortraitPanel->text()), "(No portrait selected)");
    EXPECT_EQ(main().currentCharacter->PortraitFile, file);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(scripted.messages()[0].find(file), std::string::npos);
    EXPECT_FALSE(main().filling);
}

TEST_F(MainFormTest, DisciplineLabelFollowsTheCircles) {
    start();
    Character& c = *main().currentCharacter;
    // `first` is the circle reached in the first discipline and `setting` the circle a second one
    // requires. Circle 0 means no discipline at all, 4 of 5 is one short, and 5 of 5 is enough:
    // reaching the required circle counts, without going beyond it.
    struct Case {
        int first, setting;
        const char* text;
        bool enabled;
    } cases[] = {{0, 5, "(Non-Adept)", false}, {4, 5, "(No Second Discipline)", false}, {5, 5, "(Second Discipline)", true}};
    for (const Case& k : cases) {
        c.FirstDiscipline.CircleReached = k.first;
        c.SecondDisciplineMinCircle = k.setting;
        main().DisciplineEnter();
        EXPECT_EQ(fromQString(main().SecondCircleLbl->text()), k.text);
        EXPECT_EQ(main().SecondCircleLbl->isEnabled(), k.enabled);
    }
}

TEST_F(MainFormTest, MenusAndToolBarMatchTheirCaptionsAndShortcuts) {
    start();
    struct Item {
        QAction* action;
        const char* caption;
        // An item written with {} gets an empty key sequence, so the comparison also fails if an
        // action without a shortcut acquires one.
        QKeySequence shortcut;
    } items[] = {
        {main().New1, "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {main().NPC1, "Generate Random Character ...", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {main().Open1, "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {main().Save1, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {main().SaveAs1, "Save &As...", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {main().SaveAsHTML1, "Save As &HTML", {}},
        {main().SaveAsText1, "Save As Rich &Text", {}},
        {main().PrintCharacterListing1, "Print Character Listing", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {main().Exit1, "E&xit", {}},
        {main().Print1, "Character &Listing ...", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {main().ViewShortListing, "Short &Description ...", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {main().HTML1, "HTML Sheet ... ", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {main().StepandDiceTable1, "Step and Dice Table ...", {}},
        {main().Options1, "&Options", {}},
        {main().TheVevovudoVerar1, "The Vevovudo Verar...", {}},
        {main().About1, "&About...", {}},
        {main().NewBtn, "New", {}},
        {main().LoadBtn, "Open", {}},
        {main().SaveBtn, "Save", {}},
        {main().PrintBtn, "Dump", {}},
    };
    for (const Item& item : items) {
        EXPECT_EQ(caption(*item.action), item.caption);
        EXPECT_EQ(item.action->shortcut(), item.shortcut) << item.caption;
    }
    EXPECT_EQ(fromQString(main().SaveBtn->toolTip()), "Save Character As");
    EXPECT_EQ(fromQString(main().PrintBtn->toolTip()), "Show a simple listing of the Character.");
    std::vector<std::string> file;
    // Separators are noted as "-", so the comparison covers the grouping of the File menu as well
    // as the order of its commands.
    for (QAction* a : main().FileMenu->actions()) file.push_back(a->isSeparator() ? "-" : caption(*a));
    EXPECT_EQ(file, (std::vector<std::string>{"&New", "Generate Random Character ...", "-", "&Open...", "&Reopen", "-",
                                              "&Save", "Save &As...", "Save As &HTML", "Save As Rich &Text", "-",
                                              "Print Character Listing", "-", "E&xit"}));
    // Without a file name Save has nowhere to write and without recent files Reopen has nothing to
    // list, so both are disabled at the start; saving or opening a file turns them on.
    EXPECT_FALSE(main().Save1->isEnabled());
    EXPECT_TRUE(main().NPC1->isEnabled());
    EXPECT_FALSE(main().Reopen1->menuAction()->isEnabled());
}

TEST_F(MainFormTest, SaveOpenAndReopenFollowTheFileRules) {
    start();
    const std::string saved = (folder.path() / "hero.mo2").string();
    scripted.fileNames.push_back(saved);
    trigger(*main().SaveAs1);
    EXPECT_EQ(main().currentFileName, saved);
    EXPECT_TRUE(main().Save1->isEnabled());
    EXPECT_EQ(main().recentFiles.paths[0], saved);
    EXPECT_TRUE(main().Reopen1->menuAction()->isEnabled());
    EXPECT_TRUE(main().ReopenMenuLeaf[0]->isVisible());
    EXPECT_FALSE(main().ReopenMenuLeaf[1]->isVisible());

    // A changed character: the menu Open writes to the known file without a dialog.
    const std::string other = writeCharacter("other.mo2", "Other One");
    main().modified = true;
    scripted.answers.push_back(MsgResult::Yes);
    // One name is queued, for the open dialog. If the save before it asked for a name too, it
    // would take this one, and Open would be left without an answer.
    scripted.fileNames.push_back(other);
    trigger(*main().Open1);
    EXPECT_EQ(main().currentCharacter->Name, "Other One");
    EXPECT_EQ(main().currentFileName, other);
    EXPECT_EQ(main().recentFiles.paths[0], other);
    EXPECT_EQ(main().recentFiles.paths[1], saved);
    EXPECT_FALSE(main().modified);

    // Reopen asks the save question; Cancel changes nothing.
    main().modified = true;
    scripted.answers.push_back(MsgResult::Cancel);
    // Entry 1 is the file saved first, since opening the other moved it down. Cancel must stop
    // before the load, so the current file stays the same.
    trigger(*main().ReopenMenuLeaf[1]);
    EXPECT_EQ(main().currentFileName, other);
    scripted.answers.push_back(MsgResult::No);
    // No drops the edits and goes on with the load. The reopened file then moves to the front of
    // the list.
    trigger(*main().ReopenMenuLeaf[1]);
    EXPECT_EQ(main().currentFileName, saved);
    EXPECT_EQ(main().recentFiles.paths[0], saved);
    EXPECT_FALSE(main().modified);
}

// The Reopen menu names a file as the messages do: a byte the system's encoding cannot read is
// shown by its code, not as a replacement mark.
TEST_F(MainFormTest, TheReopenMenuShowsAPathAsTheMessagesDo) {
    std::vector<ForeignFolder> cases = foreignFolders();
    // A single & in an action's text marks the shortcut letter and is not drawn, so the menu text
    // has to double it for the folder's name to appear as it is.
    cases.push_back({"Salt & Ash", QStringLiteral("Salt && Ash")});
    start();
    for (const ForeignFolder& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        // writeCharacter does not make folders, so the one in the name has to exist before the
        // character is saved into it.
        std::filesystem::create_directories(folder.path() / k.name);
        openThroughMenu(writeCharacter(k.name + "/caf.mo2", "Roamer"));
        ASSERT_TRUE(main().ReopenMenuLeaf[0]->isVisible());
        EXPECT_EQ(main().ReopenMenuLeaf[0]->text(),
                  QString::fromUtf8(folder.path().string()) + "/" + k.shown + "/caf.mo2");
    }
}

TEST_F(MainFormTest, ARecentPathTheSettingsCannotHoldIsSaidOnce) {
    start();
    // Starts with the closing quote because the path is put in front of it in two forms: as
    // shownPath gives it for the raw message, and as readable text for what the user sees.
    const std::string notice = "' stays in the Reopen menu only until AmberCairn closes: the settings file cannot "
                               "hold a path with \"|\", a TAB, a line break, a blank at either end or a letter "
                               "whose bytes include 0xB7 (\"\xB7\" and some Cyrillic and Latvian letters).";
    // The folder as the message shows it: as the system names it.
    const struct {
        // `folder` holds the raw bytes of the name and `said` whether the notice is due. The bytes
        // D0 B7 are one letter in UTF-8 whose second byte is 0xB7, so such a name is refused
        // although it holds no dot. "bad\xFF|" is refused for its "|", and its FF byte tests the
        // display.
        std::string folder;
        bool said;
        QString shown;
    } cases[] = {{"plain", false, "plain"},
                 {"a|b", true, "a|b"},
                 {"Cyr\xD0\xB7", true, QString::fromUtf8("Cyrз")},
                 {"dot\xC2\xB7", true, QString::fromUtf8("dot·")},
                 {"\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0", true, QString::fromUtf8("зима")},
                 {"bad\xFF|", true, QStringLiteral("bad\\xFF|")}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.folder));
        std::filesystem::create_directories(folder.path() / k.folder);
        const std::string file = writeCharacter(k.folder + "/hero.mo2", "Hero");
        // Opens the same file twice. The first pass expects the notice where it is due, the second
        // expects silence, though the path is at the front of the Reopen list both times.
        for (int time = 0; time < 2; ++time) {
            scripted.asked.clear();
            scripted.fileNames.push_back(file);
            trigger(*main().Open1);
            ASSERT_EQ(main().currentFileName, file);
            EXPECT_EQ(main().recentFiles.paths[0], file);
            const std::vector<std::string> expected =
                k.said && time == 0 ? std::vector<std::string>{"'" + shownPath(file) + notice}
                                    : std::vector<std::string>{};
            ASSERT_EQ(scripted.messages(), expected) << "open " << time + 1;
            if (!expected.empty()) {
                EXPECT_EQ(messageQString(expected[0]), "'" + QString::fromUtf8(folder.path().string()) + "/" +
                                                           k.shown + "/hero.mo2" + toQString(notice));
            }
        }
    }
}

// Each case opens a file, lets something happen to it on disk, then types a new name and saves.
// The question may appear just when the contents differ from what was opened: the same bytes
// written again, or a removed file, give no question.
TEST_F(MainFormTest, ASaveOverAFileChangedOnDiskAsksFirst) {
    start();
    const std::string question =
        "' was changed on disk since it was opened or last saved here, by another program or another AmberCairn."
        "\n\nYes: save this character under another name.\nNo: overwrite the file; the other change is lost."
        "\nCancel: keep the other change; nothing is saved.";
    const std::string elsewhere = (folder.path() / "elsewhere.mo2").string();
    const struct {
        const char* meanwhile; // what happens to the file between the open and the save
        // The answers are optional values so that a case can also queue byDefault, which takes the
        // answer the dialog itself would give on Enter or Escape.
        std::deque<std::optional<MsgResult>> answers;
        bool asked;
        const char* holds; // the name of the character the file holds after the save
        std::string savedTo;
    } cases[] = {
        {"nothing", {}, false, "Mine", ""},
        {"the same bytes again", {}, false, "Mine", ""},
        {"another copy saved", {MsgResult::Cancel}, true, "Theirs", ""},
        {"another copy saved", {ScriptedDialogs::byDefault}, true, "Theirs", ""}, // Enter, Escape, the close box
        {"another copy saved", {MsgResult::No}, true, "Mine", ""},
        {"another copy saved", {MsgResult::Yes}, true, "Theirs", elsewhere},
        {"removed", {}, false, "Mine", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.meanwhile) + ", answers " + std::to_string(k.answers.size()));
        const std::string file = writeCharacter("shared.mo2", "Before");
        // Clears away the copy that an earlier Yes case may have saved, so the save under another
        // name meets no existing file.
        std::filesystem::remove(elsewhere);
        openThroughMenu(file);
        ASSERT_EQ(main().currentFileName, file);
        const std::string meanwhile = k.meanwhile;
        // The file is written again with what it already holds. A check that went by the writing
        // alone would ask here, and the case expects no question.
        if (meanwhile == "the same bytes again") folder.write("shared.mo2", readFileBytes(file));
        if (meanwhile == "another copy saved") writeCharacter("shared.mo2", "Theirs");
        if (meanwhile == "removed") std::filesystem::remove(file);
        typeName(QStringLiteral("Mine"));
        ASSERT_TRUE(main().modified);

        scripted.asked.clear();
        scripted.answers = k.answers;
        // This name is used when Yes opens the save dialog. In the other cases it stays queued,
        // and the next openThroughMenu replaces the list.
        scripted.fileNames = {elsewhere};
        trigger(*main().Save1);
        const std::vector<std::string> asked = scripted.messages();
        EXPECT_EQ(asked, k.asked ? std::vector<std::string>{"'" + file + question} : std::vector<std::string>{});
        for (const auto& question : scripted.asked)
            if (question.kind == "dlg") {
                // Cancel must be the answer that Enter, Escape and the close box stand for, as it
                // is the one that loses neither version.
                EXPECT_EQ(question.keeping, MsgResult::Cancel);
            }
        Character back;
        std::string warnings;
        ASSERT_TRUE(back.LoadFromFile(file, warnings));
        EXPECT_EQ(back.Name, k.holds);
        // The edits are saved when the file itself holds "Mine" or when they went to another name.
        // In the second case the shared file still says "Theirs", so its contents alone do not
        // decide.
        const bool saved = std::string(k.holds) == "Mine" || !k.savedTo.empty();
        EXPECT_EQ(main().modified, !saved);
        EXPECT_EQ(main().currentFileName, k.savedTo.empty() ? file : k.savedTo);
        if (!k.savedTo.empty()) {
            ASSERT_TRUE(back.LoadFromFile(k.savedTo, warnings));
            EXPECT_EQ(back.Name, "Mine");
            EXPECT_EQ(main().recentFiles.paths[0], k.savedTo);
        }
        if (saved) { // our own save is no change made by another
            scripted.asked.clear();
            // The flag is set by hand for a second Save straight after the first. It must pass
            // without a question, which requires the window to remember the version it has just
            // written and not the one it opened.
            main().modified = true;
            trigger(*main().Save1);
            EXPECT_EQ(scripted.messages(), std::vector<std::string>{});
        }
        // In the Cancel cases the edits are still pending; the next case's Open would then ask
        // about saving them.
        main().modified = false;
    }
}

// Another copy of AmberCairn saves the file again each time this one's question is open, as often as
// the case says; the question then comes again about the newer version, and only No to that writes.
TEST_F(MainFormTest, AVersionSavedWhileTheQuestionIsOpenIsAskedAboutInItsTurn) {
    start();
    // Sits in front of the scripted dialogs and passes each question on to them, but first lets
    // the other copy save. The file therefore changes after the question was raised and before its
    // answer is acted on.
    class OtherCopySaving final : public ForwardingDialogs {
      public:
        std::function<void()> save;
        int times = 0;
        MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons, MsgResult keeping) override {
            // Matches the text so that another kind of question does not use up one of the planned
            // saves.
            if (times > 0 && text.find("' was changed on disk since") != std::string::npos) {
                --times;
                save();
            }
            return outer().messageDlg(text, type, buttons, keeping);
        }
    };
    // Each No answers for the version the question was about. In the last case the file holds
    // "Theirs 0"; "Theirs 1" is saved during the first question and "Theirs 2" during the second,
    // so two No answers lead to a third question. Cancel there leaves "Theirs 2".
    const struct {
        int savesWhileAsked;
        std::deque<std::optional<MsgResult>> answers;
        std::size_t questions;
        const char* holds;
    } cases[] = {
        {1, {MsgResult::No, MsgResult::No}, 2, "Mine"},
        {1, {MsgResult::No, ScriptedDialogs::byDefault}, 2, "Theirs 1"}, // Enter keeps the other change
        {1, {MsgResult::No, MsgResult::Cancel}, 2, "Theirs 1"},
        {2, {MsgResult::No, MsgResult::No, MsgResult::No}, 3, "Mine"},
        {2, {MsgResult::No, MsgResult::No, MsgResult::Cancel}, 3, "Theirs 2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.savesWhileAsked) + " saves while asked, " + std::to_string(k.answers.size()) +
                     " answers");
        const std::string file = writeCharacter("shared.mo2", "Before");
        openThroughMenu(file);
        ASSERT_EQ(main().currentFileName, file);
        writeCharacter("shared.mo2", "Theirs 0");
        typeName(QStringLiteral("Mine"));
        ASSERT_TRUE(main().modified);

        scripted.asked.clear();
        scripted.answers = k.answers;
        int saved = 0;
        {
            // The interceptor lives for this one Save. Its callback refers to the counter outside
            // the block, which outlives it.
            OtherCopySaving otherCopy;
            otherCopy.times = k.savesWhileAsked;
            // The counter goes up before the name is made, so the saves are called "Theirs 1",
            // "Theirs 2", and the name left in the file tells which version survived.
            otherCopy.save = [&] { writeCharacter("shared.mo2", "Theirs " + std::to_string(++saved)); };
            trigger(*main().Save1);
        }
        const std::vector<std::string> asked = scripted.messages();
        EXPECT_EQ(asked.size(), k.questions);
        for (const std::string& text : asked)
            EXPECT_EQ(text.rfind("'" + file + "' was changed on disk since", 0), 0u) << text;
        EXPECT_EQ(nameInFile(file), k.holds);
        EXPECT_EQ(main().modified, std::string(k.holds) != "Mine");
        main().modified = false;
    }
}

// The hold outlasts the 50 millisecond wait, so the save gives up by itself. The second Save,
// after the hold has ended, shows that the failure left the window able to save the same edits.
TEST_F(MainFormTest, ASaveThatAnotherSaveHoldsTooLongSavesNothingAndKeepsTheEdits) {
    const std::string file = openedAndRenamed("held.mo2");
    saveWhileHeld(file, std::chrono::milliseconds(50));
    expectNotSaved(file, "another AmberCairn (or another program) is saving it and did not finish in time.");

    scripted.asked.clear();
    trigger(*main().Save1); // let go: saved without a question, it was this window's version
    EXPECT_EQ(scripted.messages(), std::vector<std::string>{});
    EXPECT_EQ(nameInFile(file), "Mine");
    EXPECT_FALSE(main().modified);
}

// While another save holds the file, the window goes on answering: at first it only repaints (a
// click waits), after a second a modal box shows the wait with Cancel; a tab clicked then is not
// taken halfway through the save, and Cancel keeps the edits and saves nothing.
TEST_F(MainFormTest, ASaveWaitingForAnotherSaveShowsTheWaitAndCancelKeepsTheEdits) {
    // Timers act as the user while the Save call below is still running. That works just because
    // the waiting save keeps handling events, which is the behaviour under test.
    const std::string file = openedAndRenamed("held.mo2");
    main().show(); // a box is modal to a window on the screen
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    const auto waitBox = [&] { return main().findChild<QProgressDialog*>(QStringLiteral("SaveWaitBox")); };
    QTabWidget& pages = *main().PageControl;
    const int page = pages.currentIndex();
    // Counts the timer's shots as proof that events were handled. At one per 50 milliseconds, the
    // 1300 milliseconds before the cancel allow about 26, so the 20 asked for below leave room for
    // a slow machine.
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(50);
    // The first two flags start with the failing value, and `cancelled` too, so a callback that
    // does not run or returns early fails the test and cannot pass it by silence.
    bool shownEarly = true, tabTaken = true, cancelled = false;
    QString label;
    QTimer::singleShot(300, [&] { shownEarly = waitBox() != nullptr; });
    QTimer::singleShot(1300, [&] {
        // Without a visible box there is nothing to cancel: the callback returns, the save waits
        // out its 30 seconds and the checks below fail.
        QProgressDialog* box = waitBox();
        if (!box || !box->isVisible()) return;
        label = box->labelText();
        const int other = page == 0 ? 1 : 0;
        // Through the window, as the system gives the click, where modal boxes are minded.
        QTest::mouseClick(main().windowHandle(), Qt::LeftButton, {},
                          pages.tabBar()->mapTo(&main(), pages.tabBar()->tabRect(other).center()));
        // Read at once after the click and before the cancel, while the box is still up, because a
        // page change in the middle of a save is what must not happen.
        tabTaken = pages.currentIndex() != page;
        QPushButton* cancel = box->findChild<QPushButton*>();
        if (!cancel) return;
        QTest::mouseClick(cancel, Qt::LeftButton);
        cancelled = true;
    });
    // Blocks until the wait ends. The 30 seconds are far longer than the 1300 milliseconds after
    // which the callback cancels, so the save ends by the cancel and not by the time limit.
    saveWhileHeld(file, std::chrono::seconds(30));
    EXPECT_FALSE(shownEarly);
    EXPECT_GE(ticks, 20); // the events went on all through the wait
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(tabTaken);
    EXPECT_EQ(label, QStringLiteral("Waiting for another AmberCairn (or another program) to finish saving '") +
                         fromPathString(file) +
                         QStringLiteral("'; the save is given up after 30 seconds.\n\nCancel: nothing is saved, "
                                        "the changes here are kept."));
    EXPECT_EQ(waitBox(), nullptr);
    expectNotSaved(file, "the wait for another AmberCairn (or another program) that is saving it was cancelled.");
    EXPECT_EQ(pages.currentIndex(), page);
}

// Swaps the opened file for a FIFO. Opening one for writing normally blocks until something reads
// from it, which would freeze the window, so the save has to recognise it and refuse. The edits
// stay pending and the FIFO stays in place.
TEST_F(MainFormTest, AFifoPutInPlaceOfTheCharacterFileIsRefusedWithoutWaiting) {
    start();
    const std::string file = writeCharacter("piped.mo2", "Before");
    openThroughMenu(file);
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    typeName(QStringLiteral("Mine"));
    scripted.asked.clear();
    trigger(*main().Save1);
    EXPECT_EQ(scripted.messages(), std::vector<std::string>{"Error opening file '" + file +
                                                            "': something that is not a file is in its place"});
    EXPECT_TRUE(main().modified);
    EXPECT_TRUE(std::filesystem::is_fifo(file));
}

// Yes at the save question leads to a save dialog, since the character has no file yet. Cancelling
// that dialog must stop New as well, or the edits would be lost after the user had asked to keep
// them.
TEST_F(MainFormTest, YesWithACancelledDialogCountsAsCancel) {
    start();
    main().currentCharacter->Name = "Keep Me";
    main().modified = true;
    scripted.answers.push_back(MsgResult::Yes); // then the save dialog is cancelled
    trigger(*main().New1);
    EXPECT_EQ(main().currentCharacter->Name, "Keep Me");
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(scripted.messages().back(), "Save changes to Character 'Keep Me'?");
    // Enter and Escape keep the edits and write nothing.
    ASSERT_GE(scripted.asked.size(), 2u);
    // The last thing asked is the save dialog, so the question stands one before it. The check
    // above makes sure that there are two entries to count back from.
    EXPECT_EQ(scripted.asked[scripted.asked.size() - 2].keeping, MsgResult::Cancel);
}

// A file that is no character and a folder that does not exist make Open and Save As fail. Neither
// failure may touch the character, the current file name or the recent list, as these would then
// name a file that was not loaded or written.
TEST_F(MainFormTest, FailedLoadAndFailedSaveChangeNothing) {
    start();
    const std::string bad = folder.write("bad.mo2", "no character here\n").string();
    main().currentCharacter->Name = "Stays";
    scripted.fileNames.push_back(bad);
    trigger(*main().LoadBtn);
    EXPECT_EQ(main().currentCharacter->Name, "Stays");
    EXPECT_TRUE(main().currentFileName.empty());
    EXPECT_TRUE(main().recentFiles.paths[0].empty());

    main().modified = true;
    scripted.fileNames.push_back((folder.path() / "no folder" / "x.mo2").string());
    trigger(*main().SaveAs1);
    EXPECT_TRUE(main().modified);
    EXPECT_TRUE(main().currentFileName.empty());
    EXPECT_TRUE(main().recentFiles.paths[0].empty());
}

// FormCloseQuery says whether the window may close: false for Cancel, false for Yes when the save
// dialog is then cancelled, true for No. FormClose then writes the settings and ends with status
// 0.
TEST_F(MainFormTest, CloseQuestionAndSettingsOnClose) {
    start();
    main().modified = true;
    scripted.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(main().FormCloseQuery());
    scripted.answers.push_back(MsgResult::Yes); // dialog cancelled: stays open
    EXPECT_FALSE(main().FormCloseQuery());
    scripted.answers.push_back(MsgResult::No);
    EXPECT_TRUE(main().FormCloseQuery());
    main().recentFiles.add("/some where/file.mo2");
    main().FormClose();
    EXPECT_EQ(exitStatus, 0);
    const std::string settings = readFileBytes(folder.path() / "Settings.dat");
    // The literal is split after \xB7 because a hex escape takes in as many hex digits as follow,
    // and the C and a of "Cairn" are hex digits. Asking rfind for position 0 tests that the file
    // starts with this text.
    EXPECT_EQ(settings.rfind("Amber\xB7" "Cairn\xB7settings\xB7\n", 0), 0u);
    // The blank of "/some where" is written as the byte 0xB7. This is why a path that itself
    // contains that byte cannot be kept in the settings.
    EXPECT_NE(settings.find("/some\xB7where/file.mo2"), std::string::npos);
}

TEST_F(MainFormTest, CommandLineFileOpensAtStartAndABadOneLeavesTheDefault) {
    {
        start();
        // The file is written with the help of a first set of windows, because the race comes from
        // their tables. Those are then dropped and a new start gets the file as its argument.
        const std::string file = writeCharacter("start.mo2", "From Command Line");
        windows.reset();
        start(file);
        EXPECT_EQ(main().currentCharacter->Name, "From Command Line");
        EXPECT_EQ(main().currentFileName, file);
        EXPECT_EQ(main().recentFiles.paths[0], file);
        EXPECT_FALSE(main().modified);
    }
    windows.reset();
    // The second half starts with a name that does not exist: the window must come up with the
    // default character and remember neither the name nor the failure as a current file.
    start((folder.path() / "missing.mo2").string());
    EXPECT_EQ(main().currentCharacter->Name, "(Unnamed)");
    EXPECT_TRUE(main().currentFileName.empty());
}

TEST_F(MainFormTest, TheCommandLinesMissingFileIsNamedAsTheSystemNamesIt) {
    std::vector<ForeignFolder> cases = foreignFolders();
    cases.push_back({"plain", QStringLiteral("plain")});
    for (const ForeignFolder& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        windows.reset();
        scripted.asked.clear();
        // The folder is not created, so the path is missing as a whole. The message must still
        // spell the folder in readable form, which the two comparisons check first as raw text and
        // then as the user sees it.
        const std::string missing = (folder.path() / k.name / "x.mo2").string();
        start(missing);
        ASSERT_EQ(scripted.messages(),
                  std::vector<std::string>{"File not found '" + shownPath(missing) + "'"});
        EXPECT_EQ(messageQString(scripted.messages()[0]),
                  "File not found '" + QString::fromUtf8(folder.path().string()) + "/" + k.shown + "/x.mo2'");
        EXPECT_EQ(main().currentCharacter->Name, "(Unnamed)");
    }
}

// A FIFO given as the character file (command line, Open) or standing as the settings file is
// named for what it is, nothing waits for a writer, and the settings FIFO is not written over.
TEST_F(MainFormTest, AFifoAsTheCharacterOrTheSettingsFileIsNamedAndNothingWaits) {
    const std::string fifo = (folder.path() / "pipe.mo2").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string settings = (folder.path() / "Settings.dat").string();
    // Both FIFOs are made before the start, which looks at the settings and at the file of the
    // command line. Neither has a writer, so an ordinary open for reading would block.
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    Watchdog watchdog("AmberCairn opening a FIFO");
    OpenWatch watch{fifo, settings}; // not even opened to be asked what it is
    const std::string notRead = "The file '" + fifo + "' is a FIFO, not a regular file; it is not read.";
    start(fifo);
    // The settings come first in the list, then the character file, so the comparison fixes the
    // order of the two messages as well as their texts.
    EXPECT_EQ(scripted.messages(),
              (std::vector<std::string>{
                  "The settings file '" + settings +
                      "' is a FIFO, not a regular file; it is not read. The options start from their defaults, and "
                      "AmberCairn does not save them over this file when it closes.",
                  notRead}));
    EXPECT_TRUE(windows->options->AutoAssignTalents); // the defaults stand
    EXPECT_EQ(main().currentCharacter->Name, "(Unnamed)");
    EXPECT_TRUE(main().currentFileName.empty());

    scripted.asked.clear();
    scripted.fileNames = {fifo};
    trigger(*main().Open1);
    EXPECT_EQ(scripted.messages(), std::vector<std::string>{notRead});
    EXPECT_TRUE(main().currentFileName.empty());
    // Covers the start and the Open command together. It stands before the close, which has its
    // own check: no message, and the settings path still a FIFO.
    EXPECT_FALSE(watch.opened());

    scripted.asked.clear();
    main().FormClose();
    EXPECT_EQ(scripted.messages(), std::vector<std::string>{}); // no failed save of the settings
    EXPECT_TRUE(std::filesystem::is_fifo(settings));
}

// However the file was opened, the menu's Save (Ctrl+S) is enabled and writes back to it.
TEST_F(MainFormTest, EveryWayOfOpeningEnablesSaveToTheOpenedFile) {
    for (const char* way : {"toolbar Open", "menu Open", "command line"}) {
        SCOPED_TRACE(way);
        // Each way begins with new windows, so Save is disabled again and must be enabled by this
        // way of opening, not by the one before.
        windows.reset();
        start();
        const std::string file = writeCharacter("opened.mo2", "Opened");
        if (std::string(way) == "command line") {
            windows.reset();
            start(file);
        } else {
            scripted.fileNames = {file};
            trigger(std::string(way) == "toolbar Open" ? *main().LoadBtn : *main().Open1);
        }
        ASSERT_EQ(main().currentFileName, file);
        ASSERT_TRUE(main().Save1->isEnabled());
        main().NameEdit->setFocus();
        main().NameEdit->selectAll();
        typeText(*main().NameEdit, QStringLiteral("Saved Again"));
        scripted.asked.clear();
        trigger(*main().Save1);
        // Nothing may be asked, neither a file name nor a question about a change on disk: the
        // opened file is the target, and it is still the version that was read.
        EXPECT_TRUE(scripted.asked.empty()) << "no dialog";
        Character back;
        std::string warnings;
        ASSERT_TRUE(back.LoadFromFile(file, warnings));
        EXPECT_EQ(back.Name, "Saved Again");
    }
}

// Every way of opening reads the file the same way; the warnings of the file named on the command
// line come in a warning box, those of a file the user opens in a plain message.
TEST_F(MainFormTest, EveryWayOfOpeningShowsTheFilesWarnings) {
    struct Way {
        const char* name;
        const char* kind;
        MsgType type;
    };
    const Way ways[] = {{"toolbar Open", "message", MsgType::Information},
                        {"menu Open", "message", MsgType::Information},
                        {"recent file", "message", MsgType::Information},
                        {"command line", "dlg", MsgType::Warning}};
    const std::string newer = "This file was created with a newer version of the Character Builder\n"
                              "The program will try to load anyway, but you should probably update.\n";
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        windows.reset();
        start();
        const std::string file = writeCharacter("newer.mo2", "From Later");
        std::string bytes = readFileBytes(file);
        // The saved version line is 8 characters with its tab and line break: 1 + 6 + 1. Putting
        // 1.6 in place of 1.5023 makes the file claim a later program version, while the rest
        // stays loadable.
        const std::size_t version = bytes.find("\t1.5023\n");
        ASSERT_NE(version, std::string::npos);
        bytes.replace(version, 8, "\t1.6\n");
        folder.write("newer.mo2", bytes);
        const std::string name = way.name;
        if (name == "command line") {
            windows.reset();
            scripted.asked.clear();
            start(file);
        } else if (name == "recent file") {
            // The file has to be opened once to get into the recent list. The questions are
            // cleared in between, so the warning of that first opening is not counted for the
            // reopening.
            scripted.fileNames = {file};
            trigger(*main().Open1);
            scripted.asked.clear();
            trigger(*main().ReopenMenuLeaf[0]);
        } else {
            scripted.fileNames = {file};
            scripted.asked.clear();
            trigger(name == "toolbar Open" ? *main().LoadBtn : *main().Open1);
        }
        EXPECT_EQ(main().currentCharacter->Name, "From Later");
        EXPECT_EQ(main().currentFileName, file);
        std::vector<ScriptedDialogs::Asked> told;
        // Picks out the warning by its text, so other questions of the start do not disturb the
        // count. It must occur once, in the kind of box that belongs to this way of opening.
        for (const ScriptedDialogs::Asked& asked : scripted.asked)
            if (asked.text == newer) told.push_back(asked);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, way.kind);
        EXPECT_EQ(told[0].type, way.type);
    }
}

// Goes through the side windows as a chain: whoever opens one is disabled, and closing it enables
// the opener again. The postcard can be opened from two places, so its Opener tells which window
// gets control back.
TEST_F(MainFormTest, SideWindowsDisableTheMainWindowAndGiveItBack) {
    start();
    trigger(*main().Options1);
    EXPECT_FALSE(main().isEnabled());
    EXPECT_TRUE(windows->options->isVisible());
    windows->options->close();
    EXPECT_TRUE(main().isEnabled());
    EXPECT_FALSE(windows->options->isVisible());

    main().ViewLPBreakDown();
    EXPECT_FALSE(main().isEnabled());
    windows->breakdown->BitBtn1Click();
    EXPECT_TRUE(main().isEnabled());

    trigger(*main().About1);
    EXPECT_EQ(fromQString(windows->about->VersionLbl->text()), "Version 1.5.2.3");
    // The pictures are drawn at the first show, and the box is laid out around them at once.
    ASSERT_FALSE(windows->about->Image2->pixmap().isNull());
    EXPECT_GE(windows->about->Image2->height(), 150);
    EXPECT_FALSE(windows->about->Image1->pixmap().isNull());
    windows->about->Label1Click(); // the postcard from the about box returns to it
    const auto* card = windows->postcard->findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->pixmap().isNull());
    EXPECT_GE(card->height(), 220);
    EXPECT_FALSE(windows->about->isEnabled());
    EXPECT_EQ(windows->postcard->Opener, "About");
    windows->postcard->BitBtn1Click();
    EXPECT_TRUE(windows->about->isEnabled());
    // Closing the postcard gives control back to the about box alone; the main window stays
    // disabled until the about box is closed too.
    EXPECT_FALSE(main().isEnabled());
    windows->about->CloseBtnClick();
    EXPECT_TRUE(main().isEnabled());

    trigger(*main().TheVevovudoVerar1);
    EXPECT_EQ(windows->postcard->Opener, "Main");
    windows->postcard->BitBtn1Click();
    EXPECT_TRUE(main().isEnabled());

    windows->about->Image2Click();
    windows->about->Label16Click();
    // The website and the mail link go through the shell, so the recording shell must have seen
    // two calls. The second one is checked by its start, rfind at position 0, without fixing the
    // address.
    ASSERT_EQ(recording.calls.size(), 2u);
    EXPECT_EQ(recording.calls[1].target.rfind("mailto:", 0), 0u);
}

// The viewer is a separate program started through the shell. When the shell answers that it could
// not, one message has to name the program; a successful start says nothing.
TEST_F(MainFormTest, StepAndDiceTableStartsTheViewerOrSaysItCannot) {
    start();
    trigger(*main().StepandDiceTable1);
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0], (RecordingShell::Call{"start", "RankRoll"}));
    EXPECT_TRUE(scripted.messages().empty());
    recording.answer = false;
    trigger(*main().StepandDiceTable1);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(scripted.messages()[0].find("RankRoll"), std::string::npos);
}

TEST_F(MainFormTest, OptionsWindowEditsAndHides) {
    start();
    TOptionsForm& o = *windows->options;
    trigger(*main().Options1);
    // 141 is refused and the edit shows 66 in its place, while 140 is accepted, so 140 is the
    // highest value it takes.
    setText(*o.AttributePointsEdit, "141");
    EXPECT_EQ(text(*o.AttributePointsEdit), "66");
    setText(*o.AttributePointsEdit, "140");
    EXPECT_EQ(o.AttributePoints, 140);
    // Emptied to be typed anew: kept so while typing, the stored points back when it is left.
    setText(*o.AttributePointsEdit, "");
    EXPECT_EQ(text(*o.AttributePointsEdit), "");
    EXPECT_EQ(o.AttributePoints, 140);
    // The event is sent straight to the edit, so the result does not depend on the test's window
    // really holding the keyboard focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(o.AttributePointsEdit, &leave);
    EXPECT_EQ(text(*o.AttributePointsEdit), "140");
    // 16 is refused and leaves the circle at 5, while 1 below is taken as typed.
    setText(*o.SecondDisciplineAvailEdit, "16");
    EXPECT_EQ(o.SecondDisciplineCircle, 5);
    setText(*o.SecondDisciplineAvailEdit, "1");
    EXPECT_EQ(o.SecondDisciplineCircle, 1);
    o.FirstRankCostBox->setCurrentIndex(2);
    o.FirstRankCostBoxChange();
    EXPECT_EQ(o.FirstRankCost, "100");
    // Another page is chosen and the flag lowered first, so that the return to the character page
    // and the raised flag can be seen as effects of OK.
    setActivePage(*main().PageControl, *main().Skills);
    main().modified = false;
    o.OKBtnClick();
    EXPECT_TRUE(main().isEnabled());
    EXPECT_TRUE(main().modified);
    EXPECT_EQ(main().currentCharacter->AttributePoints, 140);
    EXPECT_EQ(main().currentCharacter->SecondDisciplineMinCircle, 1);
    EXPECT_EQ(main().currentCharacter->SecondDisciplineFirstRankCost, "100");
    EXPECT_EQ(main().PageControl->currentWidget(), main().CharacterTab);
    trigger(*main().Options1);
    EXPECT_EQ(o.FirstRankCostBox->currentIndex(), 2);
    o.close();
}

// However small the screen, the window opens wholly within its free area and centred there; the
// pages keep their own size and scroll, so that every control can be reached.
TEST_F(MainFormTest, TheWindowOpensWithinTheScreenAndThePagesScroll) {
    start();
    main().show();
    QCoreApplication::processEvents();
    const QRect free = main().screen()->availableGeometry();
    // Where the free area has room (the tests run on a small and on a desktop-sized screen), at
    // its opening size.
    if (free.width() >= 1288 && free.height() >= 836) {
        // The condition asks for 8 pixels more in width and 36 more in height than this size,
        // which leaves room for the window's frame.
        EXPECT_EQ(main().size(), QSize(1280, 800));
    }
    const QRect outer = main().frameGeometry();
    EXPECT_TRUE(free.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    // A difference of one pixel is allowed, since centring an even width in an odd one, or the
    // reverse, cannot come out exactly in whole pixels.
    EXPECT_LE(std::abs(outer.center().x() - free.center().x()), 1);
    EXPECT_LE(std::abs(outer.center().y() - free.center().y()), 1);
    auto* scroll = main().findChild<QScrollArea*>(QStringLiteral("CentralScroll"));
    ASSERT_NE(scroll, nullptr);
    QWidget& pages = *scroll->widget();
    EXPECT_GE(pages.width(), pages.minimumSizeHint().width());
    EXPECT_GE(pages.height(), pages.minimumSizeHint().height());
    // The scroll range must be just what does not fit. Pages 1200 wide in a view of 1000 need 200;
    // pages that fit need 0, which the max with 0 stands for.
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), std::max(0, pages.width() - scroll->viewport()->width()));
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, pages.height() - scroll->viewport()->height()));
    // Each page, once shown, as far as it needs.
    for (int i = 0; i < main().PageControl->count(); ++i) {
        // Choosing a page can build it and so raise the size needed, hence the sizes are measured
        // anew for each page after its events have run.
        main().PageControl->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QSize page = main().PageControl->widget(i)->layout()->totalMinimumSize();
        EXPECT_GE(pages.width(), page.width()) << fromQString(main().PageControl->widget(i)->objectName());
        EXPECT_GE(pages.height(), page.height()) << fromQString(main().PageControl->widget(i)->objectName());
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(0, pages.height() - scroll->viewport()->height()));
    }
    main().hide();
}

// The first activation's refreshes change texts, and so sizes, on the shown page; the window's
// first paint after them shows every control where it stays, not a frame that a later layout redoes.
TEST_F(MainFormTest, TheFirstPaintAfterTheFirstActivationShowsTheSettledLayout) {
    create();
    // The place of every visible control in the window.
    auto places = [this] {
        // Maps the name of each visible, named control to its place in window coordinates, so a
        // shift of a containing panel counts as a move of the controls inside it.
        std::map<std::string, QRect> at;
        for (QWidget* w : main().findChildren<QWidget*>())
            if (w->isVisible() && !w->objectName().isEmpty())
                at[fromQString(w->objectName())] = QRect(w->mapTo(&main(), QPoint(0, 0)), w->size());
        return at;
    };
    struct FirstPaint : QObject {
        std::function<std::map<std::string, QRect>()> places;
        bool activated = false;
        std::optional<std::map<std::string, QRect>> painted; // the places then
        bool eventFilter(QObject* watched, QEvent* event) override {
            // Takes the places at the first paint after the activation and no later one: `painted`
            // is empty until then, and once set it keeps the paints that follow from replacing it.
            if (event->type() == QEvent::Paint && activated && !painted) painted = places();
            return QObject::eventFilter(watched, event);
        }
    } first;
    first.places = places;
    // The observer is told the names of the window's calls; "FormActivate" arms the filter, so
    // paints before the activation are passed over.
    TMainForm::callObserver = [&first](const char* name) {
        if (std::string(name) == "FormActivate") first.activated = true;
    };
    struct Unobserve {
        ~Unobserve() { TMainForm::callObserver = nullptr; }
    } unobserve;
    main().PageControl->installEventFilter(&first);
    main().resize(1280, 800);
    main().show(); // the first activation follows the show
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.painted.has_value(); }));
    main().PageControl->removeEventFilter(&first);
    // Gives a late layout several rounds of events to move things before the final places are
    // taken. Stopping sooner could compare two states that are both unsettled.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const std::map<std::string, QRect> settled = places();
    // Requires one known label among the controls, because an empty list would let the loop below
    // pass without comparing anything.
    ASSERT_TRUE(settled.count("KarmaDiceLbl"));
    for (const auto& [name, place] : settled) {
        auto at = first.painted->find(name);
        EXPECT_TRUE(at != first.painted->end() && at->second == place) << name;
    }
    main().hide();
}

// A page fits when its smallest workable size is no larger than the space it has been given,
// checked after its events have run so that the layout is done. The pictures are a by-product,
// saved just when the environment variable names a folder.
TEST_F(MainFormTest, EveryPageFitsWholeAt1280x800) {
    start();
    main().resize(1280, 800);
    main().show();
    const QByteArray shots = qgetenv("AC_SCREENSHOT_DIR"); // pictures of every page when set
    for (int i = 0; i < main().PageControl->count(); ++i) {
        QWidget* page = main().PageControl->widget(i);
        main().PageControl->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_LE(page->minimumSizeHint().width(), page->width()) << fromQString(page->objectName());
        EXPECT_LE(page->minimumSizeHint().height(), page->height()) << fromQString(page->objectName());
        if (!shots.isEmpty())
            main().grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/page-%1.png").arg(page->objectName()));
    }
    if (!shots.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{windows->options.get(), windows->breakdown.get(),
                                                          windows->about.get(), windows->postcard.get(),
                                                          windows->splash.get()}) {
            w->show();
            QCoreApplication::processEvents();
            w->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/window-%1.png").arg(w->objectName()));
            w->hide();
        }
    }
    main().hide();
}

TEST_F(MainFormTest, FirstStartWithoutSettingsKeepsTheOptionDefaultsAndAFileDecides) {
    start(); // no Settings.dat yet
    const TOptionsForm& o = *windows->options;
    EXPECT_TRUE(o.AutoAssignTalents);
    EXPECT_TRUE(o.AutoAssignSkills);
    EXPECT_TRUE(o.AutoWearFirstArmor);
    EXPECT_TRUE(o.AutoAssignFamiliarLP);
    EXPECT_FALSE(o.ConsolidateCoins);

    // A settings file names the options that are on: one naming none switches them all off.
    windows.reset();
    // The file holds the heading and no option names, which differs from having no file: missing
    // settings keep the defaults, while settings that name nothing switch the options off.
    std::ofstream(folder.path() / "Settings.dat") << "Amber\xB7" "Cairn\xB7settings\xB7\n";
    start();
    EXPECT_FALSE(windows->options->AutoAssignTalents);
    EXPECT_FALSE(windows->options->AutoWearFirstArmor);
}

// Follows a typed value the whole way: 1200 goes into the edit, reaches the character, and stands
// in the breakdown window that the click opens. The main window is disabled for as long as that
// window is up.
TEST_F(MainFormTest, LegendPointsBreakdownButtonOpensTheBreakdown) {
    start();
    main().show();
    setText(*main().LPAwardsEdit, "1200");
    QTest::mouseClick(main().LPBreakDownBtn, Qt::LeftButton);
    EXPECT_TRUE(windows->breakdown->isVisible());
    EXPECT_FALSE(main().isEnabled());
    EXPECT_EQ(fromQString(windows->breakdown->edit(LPBreakDownEdit::AwardedEdit)->text()), "1200");
    windows->breakdown->BitBtn1Click();
    EXPECT_TRUE(main().isEnabled());
    main().hide();
}

TEST_F(MainFormTest, EveryQuotedHintIsOnItsControl) {
    start();
    // Texts that several controls share are put together from these parts, so the controls of a
    // group must carry the same words. The comparison is exact, down to spelling and double
    // blanks.
    const std::string circle = " Discipline Circle. To forget a Discipline, lower its Circle to 0";
    const std::string freeRanks = "At Character Creation, the Charater is awarded 8 free Talent ranks to distribute. ";
    const std::string threads = "Group Pattern threads";
    QWidget* const mainWindow = windows->main.get();
    QWidget* const options = windows->options.get();
    QWidget* const builder = windows->professionBuild.get();
    const struct {
        QWidget* window;
        const char* name;
        std::string hint;
    } cases[] = {
        {mainWindow, "PrintBtn", "Show a simple listing of the Character."},
        {mainWindow, "LPAwardedMainLbl", "Double click for Legend Point breakdown."},
        {mainWindow, "Panel2", "Double click for Legend Point breakdown."},
        {mainWindow, "NameGenBtn", "Click here to generate a name"},
        {mainWindow, "RaceCBox", "Select the Character's race"},
        {mainWindow, "PointsExclameImg", "You have spent too many Attribute Points. Decrease some Attirbutes"},
        {mainWindow, "IncreaseExclameImg", "You have made too many Circle Increases."},
        {mainWindow, "DisciplineListBox", "These are the Disciplines available. Click one to see the Talents and "
                                          "Abilities, double click to learn it"},
        {mainWindow, "FirstCircleLbl", "First" + circle},
        {mainWindow, "FirstCircleEdit", "First" + circle},
        {mainWindow, "FirstCircleUD", "First" + circle},
        {mainWindow, "SecondCircleLbl", "Second" + circle},
        {mainWindow, "SecondCircleEdit", "Second" + circle},
        {mainWindow, "SecondCircleUD", "Second" + circle},
        {mainWindow, "TalentGrid", "These are the Talents your Character has learned. Click one to change rank, "
                                   "double click to add a rank."},
        {mainWindow, "TalentNameLbl", "the name of the selected Talent ."},
        {mainWindow, "TalentRankEdit", "Use these contros to assign higher ranks to a Talent."},
        {mainWindow, "TalentRankUD", "Use these contros to assign higher ranks to a Talent."},
        {mainWindow, "VersatilityTalentBtn", "Learn a new Versatility Talent"},
        {mainWindow, "KillVersatilityTalentBtn", "Unlearn Versatility Talent"},
        {mainWindow, "FreeTalentRankEdit", freeRanks + "Use these controls to assign these free ranks."},
        {mainWindow, "FreeTalentsLeftEdit", freeRanks + "This is the number remaining."},
        {mainWindow, "Label119", freeRanks + "This is the number remaining."},
        {mainWindow, "GroupNameEdit", "Enter the name of the Group Pattern"},
        {mainWindow, "GroupBrokenBox", "Check here if the Group Pattern is broken"},
        {mainWindow, "GroupDescriptionMemo", "Describe the Group and the Pattern Item"},
        {mainWindow, "GroupTalentBox0", threads},
        {mainWindow, "GroupTalentEdit4", threads},
        {mainWindow, "SpellTree", "Available Spells. Click for description, double click to learn"},
        {mainWindow, "NewEquipmentTree", "This is all the Equipment available. Click an item for details, double "
                                         "click to get"},
        {mainWindow, "EqNameEdit", "Use this field to enter a name or description of the item"},
        {mainWindow, "InventoryGrid", "This is the Character's Inventory. Click an item for details, double click "
                                      "to scrap"},
        {windows->about.get(), "Image2", "Click to go to the Amber Cairn website"},
        {windows->about.get(), "Label16", "Click to send contact mail"},
        {options, "AttributePointsEdit", "Number of points available for Attributes"},
        {options, "RestrictRaceDiscipline", "Uncheck this box to allow all races acess to all Disciplines"},
        {options, "SecondDisciplineAvailEdit", "The minimum Circle the first Discipline must be at to allow a "
                                               "Second  Discipline. First Edition: 1, Second Edition: 5"},
        {options, "FirstRankCostBox", "The Legend Points cost of the first rank of a second Discipline Talent"},
        {options, "NextRankCostBox", "The Legend Points cost of all other ranks of a second Discipline Talent"},
        {options, "SheetLinesEdit", "Use this to make extra equipment lines on the html sheet"},
        {builder, "NameEdit", "Type the name of the Profession"},
        {builder, "MinSilverEdit", "This is the minimum amount of silver found on a random member of this "
                                   "profession on the street"},
        {builder, "MaxSilverEdit", "This is the maximum amount of silver found on a random member of this "
                                   "profession on the street"},
        {builder, "OKBtn", "Save Changes and go back to Profession Options window"},
        {builder, "CancelBtn", "Discard Changes and go back to Profession Options window"},
        {windows->versatility.get(), "OkBtn", "Use the selected Talent."},
        {windows->versatility.get(), "CancelBtn", "Return to Main."},
    };
    for (const auto& c : cases) {
        // The lookup below finds controls that exist, so whatever is made late has to be made
        // first; otherwise findChild would give null for a correct name.
        ensureBuilt(*c.window); // side windows make their controls at their first show
        if (c.window == &main()) main().buildEveryPage(); // and the main window's pages at their first need
        // Looked up as a plain object because the names include menu actions as well as widgets.
        // Both have a toolTip property, so one way of reading serves for the two kinds.
        const QObject* control = c.window->findChild<QObject*>(QString::fromLatin1(c.name)); // a widget or an action
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(fromQString(control->property("toolTip").toString()), c.hint) << c.name;
    }
}

// What the edit shows after typing must be what the file gives back. Characters that the program's
// one-byte text cannot hold are changed at once in the edit, so no surprise is left for the next
// load.
TEST_F(MainFormTest, TypedTextsShowWhatTheFileKeeps) {
    start();
    main().show();
    main().NameEdit->selectAll();
    typeText(*main().NameEdit, QStringLiteral("Zo\u00EB ") + QChar(0x03A9) + QStringLiteral("mega|") + QChar(0xB7));
    // Four things are typed and treated differently: the ë stays as the single byte EB, the Omega
    // becomes "?", and the "|" and the B7 character are dropped.
    const std::string kept = "Zo\xEB ?mega";
    EXPECT_EQ(text(*main().NameEdit), kept);
    EXPECT_EQ(fromQString(main().NameEdit->text()), kept);
    EXPECT_NE(title(main()).find(" - " + kept), std::string::npos);
    typeText(*main().DescriptionMemo, QStringLiteral("one|two ") + QChar(0x03A9));
    const std::string saved = (folder.path() / "typed.mo2").string();
    scripted.fileNames.push_back(saved);
    trigger(*main().SaveAs1);
    Character back;
    std::string warnings;
    ASSERT_TRUE(back.LoadFromFile(saved, warnings));
    EXPECT_EQ(back.Name, kept);
    EXPECT_EQ(back.Description, "one\ntwo ?"); // a multi-line text keeps its '|' as a line break
    // The memo goes on showing the "|" as typed; the line break appears in the loaded copy, so the
    // window itself is not changed by the save.
    EXPECT_EQ(fromQString(main().DescriptionMemo->toPlainText()), "one|two ?");
    main().hide();
}

TEST_F(MainFormTest, ValuesStandClearOfTheNextCaptionHoweverLong) {
    start();
    main().show();
    main().resize(1400, 860); // wider than the test screen: the opening size would fit that
    setActivePage(*main().PageControl, *main().Skills);
    // The texts are set directly on the labels, longer than the sample character would give, and
    // the events are run afterwards so that the layout can make room.
    setText(*main().SkillNameLbl, "Stone Carving and Very Long Masonry");
    setText(*main().LPAwardedMainLbl, "999999999");
    setText(*main().LPUsedMainLbl, "999999999");
    QCoreApplication::processEvents();
    const struct {
        const char* value;
        const char* next;
    } cases[] = {
        {"SkillNameLbl", "SkillRankEditCaption"},
        {"LPAwardedMainLbl", "Label22"},
        {"LPUsedMainLbl", "Label23"},
    };
    for (const auto& c : cases) {
        const auto* value = main().findChild<QLabel*>(QString::fromLatin1(c.value));
        const auto* next = main().findChild<QLabel*>(QString::fromLatin1(c.next));
        ASSERT_NE(value, nullptr) << c.value;
        ASSERT_NE(next, nullptr) << c.next;
        // The end of the text is worked out from its measured width, not from the label's edge, as
        // a label can be wider than its text or cut it off.
        const int textEnd = value->geometry().left() + value->fontMetrics().horizontalAdvance(value->text());
        // QRect's right() is one less than left plus width, hence the + 1. A label at 10 with
        // width 50 has right() 59, and its text may end at 60.
        EXPECT_LE(textEnd, value->geometry().right() + 1) << c.value; // the whole value is shown
        EXPECT_GE(next->geometry().left() - textEnd, 8) << c.value;
    }
    // The talents grid's base column holds a step with a base rank and a modifier whole.
    const StringGrid& talents = *main().TalentGrid;
    // The sample text is a step with base rank and modifier; the 8 pixels on top are for space
    // around it in the cell.
    EXPECT_GE(talents.colWidth(2), talents.fontMetrics().horizontalAdvance(QStringLiteral("12+15-3")) + 8);
    main().hide();
}

TEST_F(MainFormTest, EveryPageHasItsOwnTabPicture) {
    start();
    const QTabWidget& pages = *main().PageControl;
    std::vector<int> seen;
    for (int i = 0; i < pages.count(); ++i) {
        EXPECT_FALSE(pages.tabIcon(i).isNull()) << fromQString(pages.tabText(i));
        seen.push_back(tabPicture(pages, *pages.widget(i)));
    }
    // std::unique drops equal neighbours only, so the numbers are sorted first. If it returns the
    // end, nothing was dropped and no two pages have the same picture.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()); // no two pages share one
}
