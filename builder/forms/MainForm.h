#pragma once
// The character builder's main window: owner of the rule tables and the current character, with
// the ten pages, the menus, the tool bar and the legend-point status panel. One class; its set-up
// and handlers are split by page (MainForm<Page>Page.cpp), the life cycle (MainForm.cpp), the
// whole-form and status refreshes (MainFormRefresh.cpp), the file commands and settings
// (MainFormFile.cpp) and the listing and window commands (MainFormCommands.cpp).
#include "Character.h"
#include "Dialogs.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Settings.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ListBox;
class PictureBox;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class RadioGroup;
class RichTextBox;
class StringGrid;
class UpDown;

class TMainForm : public QMainWindow, public MainFormServices {
    Q_OBJECT
  public:
    // programFolder holds Data/ and Settings.dat; commandLineFile is the program's first argument.
    explicit TMainForm(const std::filesystem::path& programFolder, const std::string& commandLineFile = {});
    ~TMainForm() override;

    // ---- Life cycle (MainForm.cpp) ----
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // ---- Refreshes (MainFormRefresh.cpp) ----
    void ShowCharacter();
    void UpdateStatus();
    void ValidationEnter();

    // ---- Settings and recent files (MainFormFile.cpp) ----
    void LoadSettings();
    void SaveSettings();
    void AddToRecentFiles(const std::string& name);
    void OpenRecentFile(int index);

    // ---- File commands (MainFormFile.cpp) ----
    void NewBtnClick();
    void New1Click();
    void LoadBtnClick();
    void Open1Click();
    void SaveBtnClick();
    void Save1Click();
    void SaveAs1Click();
    void NPC1Click();
    void Exit1Click();
    void ReopenMenuLeaf0Click() { OpenRecentFile(0); }
    void ReopenMenuLeaf1Click() { OpenRecentFile(1); }
    void ReopenMenuLeaf2Click() { OpenRecentFile(2); }
    void ReopenMenuLeaf3Click() { OpenRecentFile(3); }
    void ReopenMenuLeaf4Click() { OpenRecentFile(4); }

    // ---- Listing, sheet and window commands (MainFormCommands.cpp) ----
    void PrintBtnClick();
    void Print1Click();
    void ViewShortListingClick();
    void HTML1Click();
    void StepandDiceTable1Click();
    void Options1Click();
    void SaveAsHTML1Click();
    void SaveAsText1Click();
    void PrintCharacterListing1Click();
    void ViewLPBreakDown();
    void TheVevovudoVerar1Click();
    void About1Click();
    void SaveHtmlSheet(const std::string& fileName);
    void MakeCharacterListing();
    // The listing window and its rich-text box, once that window exists.
    void setListingWindow(QWidget* window, RichTextBox* box);

    // ---- Entry refreshes and the calls of the pages' later work (one file per page) ----
    void CharacterTabEnter();
    void AttributesEnter();
    void DisciplineEnter();
    void TalentsEnter();
    void KnacksEnter();
    void SkillsEnter();
    void SpellsEnter();
    void MagicTabEnter();
    void RaceChange();
    void UpdateAttributePoints();
    void RecalcAllAttributes();
    void DisciplineListBoxClick();
    void FillTalentGrid();
    void TalentGridClick();
    void FillKnackLists();
    void FillSkillTree();
    void UpdateFreeSkillRanks();
    void FillSkillGrids();
    void FillSpellTree();
    void FillSpellGrid();
    void FillEquipmentTree();
    void FillInventoryGrid();
    void ReceiveMoney(double amount);
    double ShowFunds();

    // ---- State ----
    bool firstActivation = true;
    bool filling = false;
    bool modified = false;
    bool wornBoxGuard = false;
    std::string currentFileName;
    RecentFiles recentFiles;
    std::filesystem::path programFolder;
    std::string commandLineFile;
    std::unique_ptr<Character> characterOwner;
    std::unique_ptr<Lookup> lookupOwner;
    int selectedSkillIndex = -1;
    // Runs the generator after the save question of Generate Random Character (set where the
    // generator's window is created).
    std::function<void()> startRandomCharacter;
    // Ends the process after the close; tests replace it.
    std::function<void(int)> exitProgram;

    // The save and open dialogs' settings and proposed names.
    FileDialogRequest SaveDialog;
    FileDialogRequest OpenDialog;
    FileDialogRequest HTMLSaveDialog;
    FileDialogRequest RTFSaveDialog;
    FileDialogRequest OpenPortraitDialog;

    // ---- Menus and tool bar ----
    QMenu* FileMenu;
    QMenu* ViewMenu;
    QMenu* HelpMenu;
    QMenu* Reopen1;
    QAction* New1;
    QAction* NPC1;
    QAction* Open1;
    QAction* ReopenMenuLeaf[RecentFiles::Count];
    QAction* Save1;
    QAction* SaveAs1;
    QAction* SaveAsHTML1;
    QAction* SaveAsText1;
    QAction* PrintCharacterListing1;
    QAction* Exit1;
    QAction* Print1;
    QAction* ViewShortListing;
    QAction* HTML1;
    QAction* StepandDiceTable1;
    QAction* Options1;
    QAction* TheVevovudoVerar1;
    QAction* About1;
    QToolBar* ToolBar1;
    QAction* NewBtn;
    QAction* LoadBtn;
    QAction* SaveBtn;
    QAction* PrintBtn;

    // ---- Page control and status panel ----
    QTabWidget* PageControl;
    QWidget* CharacterTab;
    QWidget* Attributes;
    QWidget* Discipline;
    QWidget* Talents;
    QWidget* Knacks;
    QWidget* Skills;
    QWidget* EquipmentTab;
    QWidget* Spells;
    QWidget* MagicTab;
    QWidget* Validation;
    QWidget* Panel2;
    QLabel* LPAwardedMainLbl;
    QLabel* LPUsedMainLbl;
    QLabel* LPLeftMainLbl;

    // ---- Character page ----
    QGroupBox* CharacterDescriptionGroupBox;
    QLineEdit* PlayerEdit;
    QLineEdit* NameEdit;
    QPushButton* NameGenBtn;
    QComboBox* SexCBox;
    QLineEdit* AgeEdit;
    QLineEdit* HeightEdit;
    QLineEdit* WeightEdit;
    QLineEdit* HairEdit;
    QLineEdit* EyesEdit;
    QTextEdit* DescriptionMemo;
    QGroupBox* RaceGroupBox;
    QComboBox* RaceCBox;
    QLabel* RacialAbilityLbl;
    QLabel* RaceOfficialLbl;
    QLabel* RaceReferenceLbl;
    QLabel* RaceABModLbl;
    QGroupBox* LegendPointsGroupBox;
    QLineEdit* LPAwardsEdit;
    QLabel* LPSpentLbl;
    QLabel* LPAvailableLbl;
    QLabel* LegendLbl;
    QLineEdit* MiscLPEdit;
    QLineEdit* AwardLPsEdit;
    QPushButton* AwardBtn;
    QLineEdit* SpendEdit;
    QPushButton* SpendBtn;
    QPushButton* LPBreakDownBtn;
    QGroupBox* KarmaGroupBox;
    QLineEdit* KarmaBoughtEdit;
    UpDown* KarmaBoughtUD;
    QLineEdit* KarmaSpentEdit;
    UpDown* KarmaSpentUD;
    QLabel* CurrentKarmaLbl;
    QLabel* KarmaExclameImg;
    QLabel* KarmaCostLbl;
    QLabel* KarmaMaxLbl;
    QLabel* RacialStartingKarmaLbl;
    QLabel* KarmaDiceLbl;
    QGroupBox* PortraitGroupBox;
    QPushButton* SelectPortraitBtn;
    QPushButton* RemovePortraitBtn;
    QLabel* PortraitPanel;
    PictureBox* PortraitImg;

    // ---- Attributes page ----
    QLineEdit* BaseEdit[6];   // DexBaseEdit .. ChaBaseEdit
    QLineEdit* CircleEdit[6]; // DexCircleEdit .. ChaCircleEdit
    UpDown* BaseUD[6];        // UpDown1, 3, 5, 7, 9, 11
    UpDown* CircleUD[6];      // UpDown2, 4, ..., 12
    QLineEdit* PointsEdit;
    QComboBox* AttributeMethodBox;
    ListBox* StatOrderList;
    QPushButton* RollAttributesBtn;
    QPushButton* StatOrderUpBtn;
    QPushButton* StatOrderDownBtn;

    // ---- Disciplines page ----
    QGroupBox* DisciplineSelectionGroupBox;
    ListBox* DisciplineListBox;
    QGroupBox* DisciplineDescriptionGroupBox;
    QTextEdit* DisciplineDescriptionMemo;
    QLabel* FirstCircleLbl;
    QLineEdit* FirstCircleEdit;
    UpDown* FirstCircleUD;
    QLabel* Label69;
    QLabel* SecondCircleLbl;
    QLineEdit* SecondCircleEdit;
    UpDown* SecondCircleUD;
    QLabel* Label72;
    QLabel* CircleStartedAtLbl;
    QLabel* CircleStartedAtLbl2;
    QLineEdit* CircleStartedAtEdit;
    UpDown* CircleStartedAtUD;

    // ---- Talents page ----
    QGroupBox* TalentGroupBox;
    StringGrid* TalentGrid;
    QLabel* TalentNameLbl;
    QLineEdit* TalentRankEdit;
    UpDown* TalentRankUD;

    // ---- Knacks page ----
    QGroupBox* KnacksAvailableGroupBox;
    QGroupBox* KnacksKnownGroupBox;
    ListBox* KnacksAvailableList;
    ListBox* KnacksKnownList;
    QLabel* KnackDetailLbl[8]; // KnackNameLbl .. KnackReferenceLbl

    // ---- Skills page ----
    QGroupBox* SkillsAvailableGroupBox;
    QGroupBox* SkillsSelectedGroupBox;
    QTreeWidget* SkillTree;
    StringGrid* SkillHeaderGrid;

    // ---- Equipment page ----
    QGroupBox* EquipmentAvailableGroupBox;
    QGroupBox* EquipmentInventoryGroupBox;
    QGroupBox* EquipmentDetailsGroupBox;
    QWidget* ClickEqPanel;
    QTreeWidget* NewEquipmentTree;
    StringGrid* InventoryGrid;
    QComboBox* EarnCurrencyCBox;

    // ---- Spells page ----
    QGroupBox* AvailableSpellsGBox;
    QGroupBox* SpellsKnownGroupBox;
    QGroupBox* SpellDetailsGroupBox;
    QTreeWidget* SpellTree;
    StringGrid* SpellGrid;

    // ---- Magic page ----
    QGroupBox* MagicDetailsGroupBox;
    QLineEdit* BloodMagicEdit;
    UpDown* BloodMagicUD;
    QLineEdit* BloodWoundEdit;
    UpDown* BloodWoundUD;
    QLineEdit* DepatterningEdit;
    UpDown* DepatterningUD;
    QLabel* BloodCharmDamLbl;
    QLabel* BloodDamageLbl;
    QLabel* BloodCharmWoundsLbl;
    QLabel* BloodWoundsLbl;
    QLabel* BloodCharmDepatterningLbl;
    QLabel* DepatternngLbl;

    // ---- Validation page ----
    QGroupBox* ValidationGroupBox;
    QTextEdit* ValidationReportMemo;

    // ---- listings and sheet (MainFormCommands.cpp) ----
    // Disables the main window and shows the listing window over its box.
    void showListingWindow();
    // The HTML sheet as SaveHtmlSheet writes it; false when a file could not be written (reported).
    bool writeHtmlSheet(const std::string& fileName);

    // Every entry refresh and page-level call, in the order run; tests read it.
    std::vector<std::string> callLog;
    // The reason a portrait could not be shown during the last ShowCharacter, empty when it was.
    std::string portraitProblem;

  private:
    void createMenus();
    void createStatusPanel(QWidget& parent);
    void setupCharacterPage();
    void setupAttributesPage();
    void setupDisciplinePage();
    void setupTalentsPage();
    void setupKnacksPage();
    void setupSkillsPage();
    void setupEquipmentPage();
    void setupSpellsPage();
    void setupMagicPage();
    void setupValidationPage();
    void setSaveEnabled(bool enabled);
    void refreshReopenMenu();
    void setKarmaDisplay();
    void enableKarmaControls();
    void setCaptionFromName();
    void logCall(const char* name) { callLog.emplace_back(name); }

    // File command helpers (MainFormFile.cpp).
    enum class SaveRule { AlwaysDialog, CurrentFileFirst };
    bool saveQuestion(SaveRule rule);
    bool writeCharacter(const std::string& fileName);
    bool saveThroughDialog();
    std::unique_ptr<Character> loadSecond(const std::string& fileName);
    void installCharacter(std::unique_ptr<Character> character);
    void newCharacter();

    QWidget* listingWindow_ = nullptr;
    RichTextBox* listingBox_ = nullptr;
    bool closing_ = false;
};

extern TMainForm* MainFormWindow;
