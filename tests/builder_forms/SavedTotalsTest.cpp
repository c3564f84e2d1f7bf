// What the main window shows of the character's totals, and what Save writes, after an edit on any
// page: both must be what a fresh load of the saved file shows. The sample character is opened
// through the File menu, edited through the page's own controls, saved, and opened again.
#include "../ui/KeyScript.h"
#include "../ui/Typing.h"
#include "BuilderWindows.h"
#include "CharacterFile.h"
#include "Controls.h"
#include "FamiliarForm.h"
#include "LPBreakDown.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "MainWindowFixture.h"
#include "OptionsWindow.h"
#include "SampleCharacter.h"
#include "StringGrid.h"
#include "Text.h"
#include "UpDown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>

namespace {

// Edits a character through the main window, the familiar window and the options window, and
// checks that screen, memory and saved file agree. SetUp writes the sample character to one file
// and opens it; the helpers keep, open and save then move that same file in and out of the
// program. The first test takes the shown totals as a map after each edit and compares them with
// those after reopening. The second types scripted keys into number edits and ends by loading the
// file into a separate Character.
std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavedTotalsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        main().show();
        // The file must exist before open() can name it, so an unchanged sample is written first.
        keep([](Character&) {});
        open();
    }
    // The sample character, changed by prepare, as the file to open.
    void keep(const std::function<void(Character&)>& prepare) {
        // Built anew on each call, so what one case's prepare changed does not reach the next
        // case.
        auto sample = samplecharacter::build(*main().lookup);
        prepare(*sample);
        ASSERT_TRUE(saveCharacterFile(*sample, file.string(), *main().lookup));
    }
    void open() {
        // The file name is queued before the action runs, because the scripted dialog hands it
        // over while Open1 is being triggered.
        scripted.fileNames = {file.string()};
        ASSERT_TRUE(main().Open1->isEnabled());
        main().Open1->trigger();
        ASSERT_EQ(main().currentFileName, file.string());
    }
    void save() {
        ASSERT_TRUE(main().Save1->isEnabled());
        main().Save1->trigger();
        // The cleared flag is the sign that the save went through; a save that failed or was
        // called off would leave it set.
        ASSERT_FALSE(main().modified);
    }
    void page(QWidget* tab) { main().PageControl->setCurrentWidget(tab); }

    // Every total the main window and the breakdown window show.
    std::map<std::string, std::string> shown() {
        // Keyed by control name, so two snapshots compare with == and a failed comparison prints
        // which total differs.
        std::map<std::string, std::string> values;
        for (QLabel* label : std::initializer_list<QLabel*>{main().LPUsedMainLbl, main().LPLeftMainLbl, main().LPSpentLbl, main().LPAvailableLbl,
              main().BloodDamageLbl, main().BloodWoundsLbl, main().DepatternngLbl, main().TotalWeightLbl})
            values[label->objectName().toStdString()] = fromQString(label->text());
        for (LPBreakDownEdit edit :
             {LPBreakDownEdit::SpellsEdit, LPBreakDownEdit::UsedEdit, LPBreakDownEdit::UnusedEdit,
              LPBreakDownEdit::ThreadLPEdit, LPBreakDownEdit::BloodMagicEdit, LPBreakDownEdit::KarmaEdit}) {
            values[lpBreakDownEditName(edit)] = fromQString(windows->breakdown->edit(edit)->text());
        }
        return values;
    }

    void doubleClick(QWidget& widget, QPoint at) { QTest::mouseDClick(&widget, Qt::LeftButton, {}, at); }
    void doubleClickInventory(const std::string& name) {
        StringGrid& grid = *main().InventoryGrid;
        // Row 0 holds no item, so the search starts at 1. The name stands in column 1, and the
        // first row that matches is used.
        for (int r = 1; r < grid.gridRows(); ++r)
            if (grid.cell(1, r) == name) {
                // visualRect gives viewport coordinates, which is why both mouse events go to the
                // viewport and not to the grid itself.
                const QPoint at = grid.visualRect(grid.model()->index(r, 1)).center();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
                doubleClick(*grid.viewport(), at);
                return;
            }
        FAIL() << "no inventory row " << name;
    }
    // The spinner's buttons are told apart by their arrow type; one call lowers the value by one
    // click.
    void arrowDown(UpDown& spinner) {
        for (QToolButton* button : spinner.findChildren<QToolButton*>())
            if (button->arrowType() == Qt::DownArrow) button->click();
    }
    // Moves the closed drop-down list to the entry with the keyboard, as the user does.
    void chooseByKeys(QComboBox& box, const std::string& entry) {
        // findText gives -1 for an entry that is not in the list. The assertion stops here then,
        // since the loop below could not reach -1 and would not end.
        const int wanted = box.findText(toQString(entry));
        ASSERT_GE(wanted, 0) << entry;
        box.setFocus();
        // The direction is chosen again before each key, and the loop relies on a key press moving
        // the index towards the entry.
        while (box.currentIndex() != wanted)
            QTest::keyClick(&box, box.currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }

    std::filesystem::path file = folder.path() / "Keeper.mo2";
};

TEST_F(SavedTotalsTest, EveryEditShowsAndSavesWhatAFreshLoadShows) {
    const Character& c = *main().currentCharacter;
    // The names are copied as strings, because the cases that remove these items still need them
    // while the character changes. They hold for later cases too, since each one starts from the
    // same sample.
    const std::string threadItem = c.ThreadItems[0].Name;
    const std::string armour = c.Armors[static_cast<std::size_t>(c.WornArmor)].Name;
    const auto asSampled = [](Character&) {};
    // prepare changes the character before it is written and opened; drive then makes the edit in
    // the open window. An edit that needs another starting state, such as a bond not yet active,
    // gets it from prepare.
    const struct {
        const char* edit;
        std::function<void(Character&)> prepare;
        std::function<void()> drive;
    } cases[] = {
        {"nothing", asSampled, [] {}},
        {"forget the second discipline", asSampled,
         [&] {
             page(main().Discipline);
             // The answer has to be queued before the double click, which asks its question at
             // once.
             scripted.answers = {MsgResult::Yes};
             doubleClick(*main().SecondCircleLbl, main().SecondCircleLbl->rect().center());
         }},
        {"lower the first circle", asSampled,
         [&] {
             page(main().Discipline);
             arrowDown(*main().FirstCircleUD);
         }},
        {"a race without versatility", asSampled,
         [&] {
             page(main().CharacterTab);
             chooseByKeys(*main().RaceCBox, "Dwarf");
         }},
        {"add a blood oath", asSampled,
         [&] {
             page(main().MagicTab);
             main().AddBloodOathBtn->click();
             main().BloodOathDamageEdit->setFocus();
             main().BloodOathDamageEdit->selectAll();
             typeText(*main().BloodOathDamageEdit, QStringLiteral("4"));
         }},
        {"take up Blood Sworn", [](Character& c) { c.BloodSwornBond.Active = false; },
         [&] {
             // prepare switched the bond off, so this click switches it on. In the next case the
             // sample's bond is still active and the same click ends it.
             page(main().MagicTab);
             main().BloodSwornCheck->click();
         }},
        {"leave Blood Sworn", asSampled,
         [&] {
             page(main().MagicTab);
             main().BloodSwornCheck->click();
         }},
        {"leave the group pattern", asSampled,
         [&] {
             page(main().MagicTab);
             main().GroupPatternCheck->click();
         }},
        {"remove a thread item", asSampled,
         [&] {
             page(main().EquipmentTab);
             doubleClickInventory(threadItem);
         }},
        {"sell the worn armour", asSampled,
         [&] {
             page(main().EquipmentTab);
             doubleClickInventory(armour);
         }},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.edit);
        keep(edit.prepare);
        open();
        const std::map<std::string, std::string> before = shown();
        edit.drive();
        // The first case makes no edit, so neither the flag nor the totals have to change. It
        // shows that loading and saving alone keep the totals and the bytes.
        if (std::string(edit.edit) != "nothing") {
            ASSERT_TRUE(main().modified);
            EXPECT_NE(shown(), before) << "the edit changes a total";
        }
        // Taken before saving, so that the reopened file is compared with what the user saw right
        // after the edit.
        const std::map<std::string, std::string> edited = shown();
        save();
        const std::string saved = fileBytes(file);
        open();
        EXPECT_EQ(shown(), edited);
        // Saving the reopened character must give the same bytes again; a value that is
        // recalculated or lost on loading would show up here even if no total shows it.
        save();
        EXPECT_EQ(fileBytes(file), saved);
    }
}

} // namespace

// Typed through the keys into the familiar's legend points, the options' attribute points and the
// legend points of the character page: each edit, emptied and typed anew, typed over, given a
// letter or a number beyond its range, shows what is stored, and the saved file holds it.
TEST_F(SavedTotalsTest, WholeNumbersTypedAnewShowWhatIsStoredAndSaved) {
    TFamiliarForm& familiar = *windows->familiar;
    TOptionsForm& options = *windows->options;
    // An empty shown means that the edit stays blank while the stored number remains the one in
    // start.
    struct Case {
        const char* what;
        QLineEdit* edit;
        const char* start;
        const char* keys;
        const char* shown;
        std::function<int()> stored;
    };
    const auto familiarPoints = [&] { return familiar.Familiar.InvestedLegendPoints; };
    const auto attributePoints = [&] { return options.AttributePoints; };
    const auto awarded = [&] { return main().currentCharacter->LegendPoints; };
    const auto inWindow = [&](QWidget& window, const std::vector<Case>& cases, QWidget& elsewhere) {
        ASSERT_TRUE(window.isVisible());
        for (const Case& k : cases) {
            // Each case sets its own starting text, so it does not depend on what the case before
            // it left in the edit.
            setText(*k.edit, k.start);
            typeScript(*k.edit, elsewhere, k.keys);
            EXPECT_EQ(text(*k.edit), k.shown) << k.what;
            // Example: 400 emptied and not left shows "", and the stored number must still be 400.
            // With 1200 typed over it, shown and stored are both 1200.
            EXPECT_EQ(std::to_string(k.stored()), k.shown[0] ? k.shown : k.start) << k.what;
        }
    };

    page(main().MagicTab);
    main().FamiliarList->setItemIndex(0);
    main().FamiliarListClick();
    main().FamiliarEditBtn->click();
    // The order matters for the last case: it leaves 1200, which is the number expected in the
    // file at the end.
    inWindow(familiar,
             {{"familiar 300, three backspaces, 400", familiar.LPEdit, "300", "<End><BS><BS><BS>400", "400", familiarPoints},
              {"familiar emptied, typing", familiar.LPEdit, "400", "<All><Del>", "", familiarPoints},
              {"familiar left empty", familiar.LPEdit, "400", "<All><Del><Out>", "400", familiarPoints},
              {"familiar, a letter", familiar.LPEdit, "400", "<End>k", "400", familiarPoints},
              {"familiar typed over", familiar.LPEdit, "400", "<All>1200", "1200", familiarPoints}},
             *familiar.NameEdit);
    familiar.OKBtn->click();

    main().Options1->trigger();
    // Digits arrive one at a time. For 141 the edit takes 1 and 14, then drops the last 1 because
    // 141 is over 140, so 14 stays. The next case therefore starts from 14.
    inWindow(options,
             {{"attribute points 66, two backspaces, 70", options.AttributePointsEdit, "66", "<End><BS><BS>70", "70",
               attributePoints},
              {"attribute points beyond 140: refused", options.AttributePointsEdit, "70", "<All>141", "14",
               attributePoints},
              {"attribute points typed over", options.AttributePointsEdit, "14", "<All>75", "75", attributePoints},
              // Return is also the window's OK, which hides it.
              {"attribute points, Return on the emptied edit", options.AttributePointsEdit, "75", "<All><BS><Ret>",
               "75", attributePoints}},
             *options.SheetLinesEdit);
    // The last case may already have closed the window with Return, so OK is clicked only if it is
    // still open.
    if (options.isVisible()) options.OKBtn->click();

    page(main().CharacterTab);
    // Of the eleven nines typed, nine are kept: 999999999 fits into 32 bits, and a tenth digit
    // would pass 2147483647.
    inWindow(main(),
             {{"awarded, a minus sign: refused", main().LPAwardsEdit, "9000", "<End>-", "9000", awarded},
              {"awarded left empty", main().LPAwardsEdit, "9000", "<All><Del><Out>", "9000", awarded},
              {"awarded beyond 32 bits: refused", main().LPAwardsEdit, "9000", "<All>99999999999", "999999999",
               awarded},
              {"awarded typed over", main().LPAwardsEdit, "9000", "<All>3000000", "3000000", awarded}},
             *main().NameEdit);
    save();

    // A separate Character is filled from the file, so these checks cannot be met by values that
    // exist only in the windows.
    Character back;
    std::string warnings;
    ASSERT_TRUE(loadCharacterFile(back, file.string(), warnings, *main().lookup)) << warnings;
    EXPECT_EQ(back.FamiliarData.InvestedLegendPoints, 1200);
    EXPECT_EQ(back.AttributePoints, 75);
    EXPECT_EQ(back.LegendPoints, 3000000);
}
