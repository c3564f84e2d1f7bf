// Every control of every window of the table editor that the user can work answers: a control
// created and never connected fails here.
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
#include "../ui/Wiring.h"

namespace {

// Controls that show and take no action of their own, by object name, with the reason.
const std::map<std::string, std::string> Inert = {
    {"DestinationBox", "read by the Copy button"},
    {"SkillBox", "read when the talent is committed"},
    {"NewTypeBox", "read by the New button"},
};

} // namespace

TEST_F(EditorForms, EveryControlOfEveryWindowIsWired) {
    const std::pair<const char*, QWidget*> all[] = {
        {"splash", SplashForm},          {"warning", WarningForm},        {"menu", EditEntranceForm},
        {"circle abilities", CircleAbilityForm}, {"races", RaceForm},     {"spells", SpellForm},
        {"disciplines", DisciplineForm2}, {"circles", CircleForm},        {"skills", SkillForm},
        {"talents", TalentForm},         {"knacks", KnackForm},           {"equipment", EquipmentForm},
        {"thread items", ThreadItemForm}, {"thread ranks", ThreadRankForm},
    };
    for (const auto& [name, window] : all) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        for (const std::string& control : wiring::unwiredControls(*window, Inert))
            ADD_FAILURE() << "not wired: " << control;
    }
}
