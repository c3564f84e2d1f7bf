#pragma once
// The editor's windows: each created once at start, in a fixed order, and held in a global named
// after it; none is destroyed while the program runs.
#include <filesystem>

class TSplashForm;
class TWarningForm;
class TEditEntranceForm;
class TCircleAbilityForm;
class TRaceForm;
class TSpellForm;
class TDisciplineForm2;
class TCircleForm;
class TSkillForm;
class TTalentForm;
class TKnackForm;
class TEquipmentForm;
class TThreadItemForm;
class TThreadRankForm;
class QWidget;

extern TSplashForm* SplashForm;
extern TWarningForm* WarningForm;
extern TEditEntranceForm* EditEntranceForm;
extern TCircleAbilityForm* CircleAbilityForm;
extern TRaceForm* RaceForm;
extern TSpellForm* SpellForm;
extern TDisciplineForm2* DisciplineForm2;
extern TCircleForm* CircleForm;
extern TSkillForm* SkillForm;
extern TTalentForm* TalentForm;
extern TKnackForm* KnackForm;
extern TEquipmentForm* EquipmentForm;
extern TThreadItemForm* ThreadItemForm;
extern TThreadRankForm* ThreadRankForm;

// Creates every window; the menu's Lookup reads its tables below basePath.
void createEditorWindows(const std::filesystem::path& basePath);
// The program's start as its main runs it: every window made, and the splash shown; the splash
// reads the tables when the event loop starts and gives way to the warning window.
void startRuleTableEditor(const std::filesystem::path& basePath);
// Destroys them again (tests only; the program keeps them to its end).
void destroyEditorWindows();
// Leaves a table window: the menu takes input again and the window hides.
void backToMenu(QWidget& window);
