// Every control of every window of the table editor that the user can work answers, and every
// control has an object name: a control created and never connected, or left nameless, fails here.
// Each window is looked at as the user first sees it: built, and for the names also shown.
#include "Edit.h"
#include "Editcircle.h"
#include "Editcircleabilities.h"
#include "Editdiscipline2.h"
#include "Editequipment.h"
#include "Editknacks.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "Editskills.h"
#include "Editspells.h"
#include "Edittalents.h"
#include "Editthreaditem.h"
#include "Editthreadrank.h"
#include "Warning.h"

#include "EditorFormsFixture.h"
#include "FirstShow.h"
#include "../ui/Naming.h"
#include "../ui/Wiring.h"

namespace {

// Controls that show and take no action of their own, by object name, with the reason.
const std::map<std::string, std::string> Inert = {
    {"DestinationBox", "read by the Copy button"},
    {"SkillBox", "read when the talent is committed"},
    {"NewTypeBox", "read by the New button"},
};

std::vector<std::pair<const char*, QWidget*>> allWindows() {
    return {
        {"splash", SplashForm},          {"warning", WarningForm},        {"menu", EditEntranceForm},
        {"circle abilities", CircleAbilityForm}, {"races", RaceForm},     {"spells", SpellForm},
        {"disciplines", DisciplineForm2}, {"circles", CircleForm},        {"skills", SkillForm},
        {"talents", TalentForm},         {"knacks", KnackForm},           {"equipment", EquipmentForm},
        {"thread items", ThreadItemForm}, {"thread ranks", ThreadRankForm},
    };
}

} // namespace

TEST_F(EditorForms, EveryControlOfEveryWindowIsWired) {
    for (const auto& [name, window] : allWindows()) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        ensureBuilt(*window);
        for (const std::string& control : wiring::unwiredControls(*window, Inert))
            ADD_FAILURE() << "not wired: " << control;
    }
}

TEST_F(EditorForms, EveryControlOfEveryWindowHasAName) {
    SplashForm->Timer1Timer();
    for (const auto& [name, window] : allWindows()) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        ensureBuilt(*window);
        const naming::LabelTexts captions = naming::labelTexts(*window);
        window->show(); // filled as the user first sees it
        for (const std::string& control : naming::unnamedControls(*window, captions))
            ADD_FAILURE() << "no name: " << control;
        window->hide();
    }
}
