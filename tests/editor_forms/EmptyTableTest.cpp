// Every editor started on an empty table: nothing can be typed until New makes an entry, and what
// is typed into that entry is saved.
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <vector>

#include "Editcircleabilities.h"
#include "Editdiscipline2.h"
#include "Editequipment.h"
#include "Editknacks.h"
#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "Editskills.h"
#include "Editspells.h"
#include "Edittalents.h"
#include "Editthreaditem.h"

namespace {

// One editor's row in the test below. The widgets are given as functions, not pointers, because
// the rows are built once while the windows are destroyed and created again between rows; a stored
// pointer would dangle from the second row on.
struct Case {
    const char* name;
    std::vector<const char*> tables; // written empty before the start
    std::function<QPushButton*()> menuButton;
    std::function<QWidget*()> window;
    // The edit the test types into, which need not be a name: the circle abilities row gives its
    // DescriptionEdit.
    std::function<QLineEdit*()> nameEdit;
    // One button is enough even where a row empties several tables: skills empties three and adds
    // only through NewArtisanBtn.
    std::function<QPushButton*()> newButton;
    std::function<QPushButton*()> okButton;
};

// Captures the form variable by reference and reads it at each call, so the result belongs to the
// windows that exist then. The variable must outlive the returned function, which the global form
// pointers do.
template <class Form> auto field(Form*& form, QLineEdit* Form::*edit) {
    return [&form, edit] { return form->*edit; };
}
template <class Form> auto button(Form*& form, QPushButton* Form::*b) {
    return [&form, b] { return form->*b; };
}
// Needs no reference to a form, as EditEntranceForm is itself looked up at each call.
auto menu(QPushButton* TEditEntranceForm::*b) {
    return [b] { return EditEntranceForm->*b; };
}

class EmptyTable : public EditorForms {
  protected:
    static const std::vector<Case>& cases() {
        static const std::vector<Case> all = {
            {"races",
             {"Races"},
             menu(&TEditEntranceForm::RacesBtn),
             [] { return (QWidget*)RaceForm; },
             field(RaceForm, &TRaceForm::NameEdit),
             button(RaceForm, &TRaceForm::NewRaceBtn),
             button(RaceForm, &TRaceForm::OkBtn)},
            {"talents",
             {"Talents"},
             menu(&TEditEntranceForm::TalentsBtn),
             [] { return (QWidget*)TalentForm; },
             field(TalentForm, &TTalentForm::NameEdit),
             button(TalentForm, &TTalentForm::NewTalentBtn),
             button(TalentForm, &TTalentForm::OkBtn)},
            {"skills",
             {"ArtisanSkills", "KnowledgeSkills", "GeneralSkills"},
             menu(&TEditEntranceForm::SkillsBtn),
             [] { return (QWidget*)SkillForm; },
             field(SkillForm, &TSkillForm::NameEdit),
             button(SkillForm, &TSkillForm::NewArtisanBtn),
             button(SkillForm, &TSkillForm::OkBtn)},
            {"knacks",
             {"Knacks"},
             menu(&TEditEntranceForm::KnacksBtn),
             [] { return (QWidget*)KnackForm; },
             field(KnackForm, &TKnackForm::NameEdit),
             button(KnackForm, &TKnackForm::NewKnackBtn),
             button(KnackForm, &TKnackForm::OkBtn)},
            {"circle abilities",
             {"CircleAbilities"},
             menu(&TEditEntranceForm::AbilityBtn),
             [] { return (QWidget*)CircleAbilityForm; },
             field(CircleAbilityForm, &TCircleAbilityForm::DescriptionEdit),
             button(CircleAbilityForm, &TCircleAbilityForm::NewAbilityBtn),
             button(CircleAbilityForm, &TCircleAbilityForm::OkBtn)},
            {"spells",
             {"Spells"},
             menu(&TEditEntranceForm::SpellsBtn),
             [] { return (QWidget*)SpellForm; },
             field(SpellForm, &TSpellForm::NameEdit),
             button(SpellForm, &TSpellForm::NewBtn),
             button(SpellForm, &TSpellForm::OkBtn)},
            {"disciplines",
             {"Disciplines2"},
             menu(&TEditEntranceForm::DisBtn),
             [] { return (QWidget*)DisciplineForm2; },
             field(DisciplineForm2, &TDisciplineForm2::NameEdit),
             button(DisciplineForm2, &TDisciplineForm2::NewDisciplineBtn),
             button(DisciplineForm2, &TDisciplineForm2::OkBtn)},
            {"equipment",
             {"EqMissileWpn", "EqMissile", "EqMelee", "EqThrowing", "EqArmor", "EqShields", "Equipment"},
             menu(&TEditEntranceForm::EqBtn),
             [] { return (QWidget*)EquipmentForm; },
             field(EquipmentForm, &TEquipmentForm::NameEdit),
             button(EquipmentForm, &TEquipmentForm::NewItemBtn),
             button(EquipmentForm, &TEquipmentForm::OkBtn)},
            {"thread items",
             {"EqThread"},
             menu(&TEditEntranceForm::ThreadBtn),
             [] { return (QWidget*)ThreadItemForm; },
             field(ThreadItemForm, &TThreadItemForm::NameEdit),
             button(ThreadItemForm, &TThreadItemForm::NewItemBtn),
             button(ThreadItemForm, &TThreadItemForm::OkBtn)},
        };
        return all;
    }

    // The table files as the writers make them from an empty store: title and labels only.
    void writeEmpty(const std::vector<const char*>& tables) {
        // Nothing is read into this store, so the savers have no entries to write. All of them
        // run, and the row's table names then pick from the results.
        auto none = std::make_unique<Lookup>(dir.path(), 0);
        Lookup::TableFiles files;
        none->SaveRaces(files);
        none->SaveTalents(files);
        none->SaveSkills(files);
        none->SaveDisciplines(files);
        none->SaveCircleAbilities(files);
        none->SaveSpells(files);
        none->SaveEquipment(files);
        none->SaveKnacks(files);
        // Names must match the savers' exactly: "EqThread" replaces Data/EqThread.mo2data, while a
        // name no saver produces writes nothing and leaves the sample table in place.
        for (const char* table : tables)
            for (const auto& [name, bytes] : files)
                if (name == table) dir.write("Data/" + name + ".mo2data", bytes);
    }
    // Whether a table file holds the text.
    bool savedSomewhere(const std::string& text) const {
        // Searches the raw bytes of every file directly in the data folder, not just the row's
        // tables, so the text looked for must be one the sample data does not contain.
        for (const auto& entry : std::filesystem::directory_iterator(data()))
            if (readFileBytes(entry.path()).find(text) != std::string::npos) return true;
        return false;
    }
};

} // namespace

// Takes each row through a whole session: start, open the editor from the menu, try to type, press
// New, type again, then OK in the editor and in the menu.
TEST_F(EmptyTable, DetailsTakeNoTypingUntilNewMakesAnEntry) {
    bool first = true;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp for the first row. Later rows need the old data
        // folder gone, since the copy in SetUp fails on files that exist, and ended emptied, or
        // the previous row's 0 would pass for this one's.
        if (!first) {
            destroyEditorWindows();
            std::filesystem::remove_all(data());
            ended.reset();
            SetUp();
        }
        first = false;
        writeEmpty(c.tables);
        // The splash timer's handler is called directly instead of waiting for the timer, and only
        // after the empty tables are in place.
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        mouseClick(*c.menuButton());
        QWidget& window = *c.window();
        ASSERT_TRUE(window.isVisible());
        QLineEdit& name = *c.nameEdit();
        // The edit may show some text even without an entry, so the check is for no change, not
        // for emptiness.
        const QString shown = name.text();
        EXPECT_FALSE(name.isEnabled());
        // The keys are sent straight to the edit whether or not it has focus, so being disabled is
        // what keeps them out.
        typeKeys(name, "Lost");
        EXPECT_EQ(name.text(), shown);
        // The search goes through nested children too, so edits inside panels or pages are
        // covered.
        for (QLineEdit* edit : window.findChildren<QLineEdit*>())
            EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();

        mouseClick(*c.newButton());
        ASSERT_TRUE(name.isEnabled());
        // Whatever text New put there is selected, so the first key replaces it.
        name.selectAll();
        typeKeys(name, "Kept");
        mouseClick(*c.okButton());
        EXPECT_FALSE(window.isVisible());
        dialogs.answers.clear();
        mouseClick(*EditEntranceForm->OkBtn);
        // An empty optional is not equal to 0, so this also fails if the program's end was never
        // reached.
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(savedSomewhere("Kept"));
        EXPECT_FALSE(savedSomewhere("Lost"));
    }
}
