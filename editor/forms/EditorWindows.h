#pragma once
// The editor's windows: each created once at start, in a fixed order, and held in a global named
// after it; none is destroyed while the program runs.
#include <filesystem>
#include <memory>

class AheadTableLoad;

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
// The tables below basePath read on a thread of their own from now on, as the editor reads them;
// the program's main starts this before Qt, once the decimal point is the user's (see main.cpp).
std::unique_ptr<AheadTableLoad> readRuleTablesAhead(const std::filesystem::path& basePath);
// The program's start as its main runs it: every window made, and the splash shown; the splash
// takes the tables read ahead when the event loop starts and gives way to the warning window.
void startRuleTableEditor(const std::filesystem::path& basePath, std::unique_ptr<AheadTableLoad> ahead);
// The same with the tables read from here on.
void startRuleTableEditor(const std::filesystem::path& basePath);
// Destroys them again (tests only; the program keeps them to its end).
void destroyEditorWindows();
// Leaves a table window: the menu takes input again and the window hides.
void backToMenu(QWidget& window);
