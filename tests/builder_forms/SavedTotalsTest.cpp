// What the main window shows of the character's totals, and what Save writes, after an edit on any
// page: both must be what a fresh load of the saved file shows. The sample character is opened
// through the File menu, edited through the page's own controls, saved, and opened again.
#include "../ui/Typing.h"
#include "BuilderWindows.h"
#include "CharacterFile.h"
#include "Controls.h"
#include "LPBreakDown.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "MainWindowFixture.h"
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
        keep([](Character&) {});
        open();
    }
    // The sample character, changed by prepare, as the file to open.
    void keep(const std::function<void(Character&)>& prepare) {
        auto sample = samplecharacter::build(*main().lookup);
        prepare(*sample);
        ASSERT_TRUE(saveCharacterFile(*sample, file.string(), *main().lookup));
    }
    void open() {
        scripted.fileNames = {file.string()};
        ASSERT_TRUE(main().Open1->isEnabled());
        main().Open1->trigger();
        ASSERT_EQ(main().currentFileName, file.string());
    }
    void save() {
        ASSERT_TRUE(main().Save1->isEnabled());
        main().Save1->trigger();
        ASSERT_FALSE(main().modified);
    }
    void page(QWidget* tab) { main().PageControl->setCurrentWidget(tab); }

    // Every total the main window and the breakdown window show.
    std::map<std::string, std::string> shown() {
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
        for (int r = 1; r < grid.gridRows(); ++r)
            if (grid.cell(1, r) == name) {
                const QPoint at = grid.visualRect(grid.model()->index(r, 1)).center();
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
                doubleClick(*grid.viewport(), at);
                return;
            }
        FAIL() << "no inventory row " << name;
    }
    void arrowDown(UpDown& spinner) {
        for (QToolButton* button : spinner.findChildren<QToolButton*>())
            if (button->arrowType() == Qt::DownArrow) button->click();
    }
    // Moves the closed drop-down list to the entry with the keyboard, as the user does.
    void chooseByKeys(QComboBox& box, const std::string& entry) {
        const int wanted = box.findText(toQString(entry));
        ASSERT_GE(wanted, 0) << entry;
        box.setFocus();
        while (box.currentIndex() != wanted)
            QTest::keyClick(&box, box.currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }

    std::filesystem::path file = folder.path() / "Keeper.mo2";
};

TEST_F(SavedTotalsTest, EveryEditShowsAndSavesWhatAFreshLoadShows) {
    const Character& c = *main().currentCharacter;
    const std::string threadItem = c.ThreadItems[0].Name;
    const std::string armour = c.Armors[static_cast<std::size_t>(c.WornArmor)].Name;
    const auto asSampled = [](Character&) {};
    const struct {
        const char* edit;
        std::function<void(Character&)> prepare;
        std::function<void()> drive;
    } cases[] = {
        {"nothing", asSampled, [] {}},
        {"forget the second discipline", asSampled,
         [&] {
             page(main().Discipline);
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
        if (std::string(edit.edit) != "nothing") {
            ASSERT_TRUE(main().modified);
            EXPECT_NE(shown(), before) << "the edit changes a total";
        }
        const std::map<std::string, std::string> edited = shown();
        save();
        const std::string saved = fileBytes(file);
        open();
        EXPECT_EQ(shown(), edited);
        save();
        EXPECT_EQ(fileBytes(file), saved);
    }
}

} // namespace
