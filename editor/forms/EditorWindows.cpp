/*
 * Creates, starts and destroys the windows of the rule table editor, which are held in global
 * pointers. Starting begins the table load, makes the windows, then hands the load to the splash
 * window and shows it. The menu window stands at the centre: editors are attached to its buttons,
 * the shared tables are reached through it, and it is enabled again when an editor closes to the
 * menu.
 */
#include "EditorWindows.h"

#include "AheadTableLoad.h"
#include "Edit.h"
#include "Editcircleabilities.h"
#include "Editknacks.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "Editspells.h"
#include "Editdiscipline2.h"
#include "Editcircle.h"
#include "Editthreaditem.h"
#include "Editthreadrank.h"
#include "Editskills.h"
#include "Edittalents.h"
#include "Editequipment.h"
#include "Warning.h"
#include "Windows.h"

// These are null until createEditorWindows() runs and again after destroyEditorWindows(), so code
// that uses them must run between the two.
TSplashForm* SplashForm = nullptr;
TWarningForm* WarningForm = nullptr;
TEditEntranceForm* EditEntranceForm = nullptr;
TCircleAbilityForm* CircleAbilityForm = nullptr;
TRaceForm* RaceForm = nullptr;
TSpellForm* SpellForm = nullptr;
TDisciplineForm2* DisciplineForm2 = nullptr;
TCircleForm* CircleForm = nullptr;
TSkillForm* SkillForm = nullptr;
TTalentForm* TalentForm = nullptr;
TKnackForm* KnackForm = nullptr;
TEquipmentForm* EquipmentForm = nullptr;
TThreadItemForm* ThreadItemForm = nullptr;
TThreadRankForm* ThreadRankForm = nullptr;

// Makes the windows without showing them. The menu window has to come before the editors, because
// each setEditor() call needs both the menu's button and the finished editor.
void createEditorWindows(const std::filesystem::path& basePath) {
    SplashForm = new TSplashForm;
    WarningForm = new TWarningForm;
    // The editor windows come here, before the menu, as they are built.
    EditEntranceForm = new TEditEntranceForm(basePath);
    CircleAbilityForm = new TCircleAbilityForm;
    EditEntranceForm->setEditor(*EditEntranceForm->AbilityBtn, *CircleAbilityForm);
    RaceForm = new TRaceForm;
    EditEntranceForm->setEditor(*EditEntranceForm->RacesBtn, *RaceForm);
    SpellForm = new TSpellForm;
    EditEntranceForm->setEditor(*EditEntranceForm->SpellsBtn, *SpellForm);
    DisciplineForm2 = new TDisciplineForm2;
    EditEntranceForm->setEditor(*EditEntranceForm->DisBtn, *DisciplineForm2);
    // This window gets no menu button, and neither does ThreadRankForm below.
    CircleForm = new TCircleForm;
    SkillForm = new TSkillForm;
    EditEntranceForm->setEditor(*EditEntranceForm->SkillsBtn, *SkillForm);
    TalentForm = new TTalentForm;
    EditEntranceForm->setEditor(*EditEntranceForm->TalentsBtn, *TalentForm);
    KnackForm = new TKnackForm;
    EditEntranceForm->setEditor(*EditEntranceForm->KnacksBtn, *KnackForm);
    EquipmentForm = new TEquipmentForm;
    EditEntranceForm->setEditor(*EditEntranceForm->EqBtn, *EquipmentForm);
    ThreadItemForm = new TThreadItemForm;
    EditEntranceForm->setEditor(*EditEntranceForm->ThreadBtn, *ThreadItemForm);
    ThreadRankForm = new TThreadRankForm;
}

// Prepares a table set with the editor's own thread item capacity and the function that loads it.
// The caller owns the result and passes it on to startRuleTableEditor().
std::unique_ptr<AheadTableLoad> readRuleTablesAhead(const std::filesystem::path& basePath) {
    return std::make_unique<AheadTableLoad>(
        std::make_unique<Lookup>(basePath, Lookup::EditorThreadItemCapacity),
        [](Lookup& tables, std::string& errors, LoadProgress& progress) {
            tables.LoadAll(errors, &progress, LoadSequence::RuleTableEditor);
        });
}

// Takes ownership of a load that may already be running, so a caller can begin reading before it
// is ready to make windows.
void startRuleTableEditor(const std::filesystem::path& basePath, std::unique_ptr<AheadTableLoad> ahead) {
    // The tables are read on a thread of their own while the windows are made and the splash
    // shows; its first timer tick waits for what is left.
    createEditorWindows(basePath);
    // The splash window must have the load before it is shown, since its timer tick waits for it.
    SplashForm->takeTablesReadAhead(std::move(ahead));
    SplashForm->show();
}

// The argument is evaluated before the call, so the load is set up before the first window is
// made.
void startRuleTableEditor(const std::filesystem::path& basePath) {
    startRuleTableEditor(basePath, readRuleTablesAhead(basePath));
}

// Deletes the editors before the menu window, whose tables they edit, and the splash window last.
// Deleting a null pointer does nothing and each pointer is cleared, so a second call, or one
// before any window was made, is harmless.
void destroyEditorWindows() {
    delete CircleAbilityForm;
    CircleAbilityForm = nullptr;
    delete RaceForm;
    RaceForm = nullptr;
    delete SpellForm;
    SpellForm = nullptr;
    delete CircleForm;
    CircleForm = nullptr;
    delete DisciplineForm2;
    DisciplineForm2 = nullptr;
    delete SkillForm;
    SkillForm = nullptr;
    delete TalentForm;
    TalentForm = nullptr;
    delete KnackForm;
    KnackForm = nullptr;
    delete EquipmentForm;
    EquipmentForm = nullptr;
    delete ThreadRankForm;
    ThreadRankForm = nullptr;
    delete ThreadItemForm;
    ThreadItemForm = nullptr;
    delete EditEntranceForm;
    delete WarningForm;
    delete SplashForm;
    EditEntranceForm = nullptr;
    WarningForm = nullptr;
    SplashForm = nullptr;
}

// The menu is enabled before the editor is hidden, so that there is an enabled window to take over
// the activation. The editor is only hidden, not deleted, and can be shown again.
void backToMenu(QWidget& window) {
    enableWindow(*EditEntranceForm, true);
    hideWindow(window);
}
