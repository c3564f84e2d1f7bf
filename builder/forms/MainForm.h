#pragma once
// The character builder's main window: owner of the rule tables and the current character, with
// the ten pages, the menus, the tool bar and the legend-point status panel. One class; its set-up
// and handlers are split by page (MainForm<Page>Page.cpp), the life cycle (MainForm.cpp), the
// whole-form and status refreshes (MainFormRefresh.cpp), the file commands and settings
// (MainFormFile.cpp) and the listing and window commands (MainFormCommands.cpp).
#include "Character.h"
#include "Dialogs.h"
#include "EquipmentSelection.h"
#include "FileStamp.h"
#include "Inventory.h"
#include "LatePage.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Settings.h"
#include "SkillRanks.h"
#include "SpellTree.h"
#include "TalentGrid.h"

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
class AheadTableLoad;
class StackedPanels;
class StringGrid;
class TreeView;
class UpDown;
namespace SkillRanks {
struct FreeSkillPools;
}

class TMainForm : public QMainWindow, public MainFormServices {
    Q_OBJECT
  public:
    // programFolder holds Data/ and Settings.dat; commandLineFile is the program's first argument.
    explicit TMainForm(const std::filesystem::path& programFolder, const std::string& commandLineFile = {});
    ~TMainForm() override;

    // The hidden pages' controls are made at each page's first need (see LatePage); set, the
    // windows made from then on make every page's controls at once, in the page order.
    static inline bool everyPageAtOnce = false;
    // Makes the controls of every page not built yet, in the page order.
    void buildEveryPage();
    LatePage attributesPage;
    LatePage disciplinePage;
    LatePage talentsPage;
    LatePage knacksPage;
    LatePage skillsPage;
    LatePage equipmentPage;
    LatePage spellsPage;
    LatePage magicPage;

    // ---- Life cycle (MainForm.cpp) ----
    // The tables being read ahead from this window's program folder: the first show waits for
    // them in place of reading them itself.
    void takeTablesReadAhead(std::unique_ptr<AheadTableLoad> load);
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // ---- Refreshes (MainFormRefresh.cpp) ----
    void ShowCharacter();
    void UpdateStatus();
    void ValidationEnter();

    // ---- File commands (MainFormFile.cpp) ----
    void NewBtnClick();
    void New1Click();
    void Open1Click();
    void Exit1Click();

    // ---- Listing, sheet and window commands (MainFormCommands.cpp) ----
    void PrintBtnClick();
    void Options1Click();
    void ViewLPBreakDown();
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
    void RecalcAllAttributes();
    void DisciplineListBoxClick();
    void FillTalentGrid();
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
    bool filling = false;
    bool modified = false;
    std::string currentFileName;
    RecentFiles recentFiles;
    std::filesystem::path programFolder;
    std::string commandLineFile;
    int selectedSkillIndex = -1;
    // Runs the generator after the save question of Generate Random Character (set where the
    // generator's window is created).
    std::function<void()> startRandomCharacter;
    // Ends the process after the close; tests replace it.
    std::function<void(int)> exitProgram;

    // The save and open dialogs' settings and proposed names.
    FileDialogRequest SaveDialog;
    FileDialogRequest HTMLSaveDialog;
    FileDialogRequest RTFSaveDialog;

    // ---- Menus and tool bar ----
    QMenu* FileMenu;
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
    QComboBox* RaceCBox;
    QLabel* RaceReferenceLbl;
    QLabel* RaceABModLbl;
    QGroupBox* LegendPointsGroupBox;
    QLineEdit* LPAwardsEdit;
    QLabel* LPSpentLbl;
    QLabel* LPAvailableLbl;
    QLabel* LegendLbl;
    QLineEdit* MiscLPEdit;
    QLineEdit* AwardLPsEdit;
    QLineEdit* SpendEdit;
    QPushButton* LPBreakDownBtn;
    QLineEdit* KarmaBoughtEdit;
    UpDown* KarmaBoughtUD;
    UpDown* KarmaSpentUD;
    QLabel* CurrentKarmaLbl;
    QLabel* KarmaExclameImg;
    QLabel* RacialStartingKarmaLbl;
    QLabel* KarmaDiceLbl;
    QLabel* PortraitPanel;
    PictureBox* PortraitImg;

    // ---- Attributes page ----
    LateControls<QLineEdit, 6> BaseEdit{attributesPage};   // DexBaseEdit .. ChaBaseEdit
    LateControls<QLineEdit, 6> CircleEdit{attributesPage}; // DexCircleEdit .. ChaCircleEdit
    LateControls<UpDown, 6> BaseUD{attributesPage};        // UpDown1, 3, 5, 7, 9, 11
    LateControl<QLineEdit> PointsEdit{attributesPage};
    LateControl<QComboBox> AttributeMethodBox{attributesPage};
    LateControl<ListBox> StatOrderList{attributesPage};
    LateControl<QPushButton> RollAttributesBtn{attributesPage};
    LateControl<QPushButton> StatOrderUpBtn{attributesPage};
    LateControl<QPushButton> StatOrderDownBtn{attributesPage};

    // ---- Disciplines page ----
    LateControl<ListBox> DisciplineListBox{disciplinePage};
    LateControl<QTextEdit> DisciplineDescriptionMemo{disciplinePage};
    LateControl<QLabel> FirstCircleLbl{disciplinePage};
    LateControl<QLineEdit> FirstCircleEdit{disciplinePage};
    LateControl<UpDown> FirstCircleUD{disciplinePage};
    LateControl<QLabel> Label69{disciplinePage};
    LateControl<QLabel> SecondCircleLbl{disciplinePage};
    LateControl<QLineEdit> SecondCircleEdit{disciplinePage};
    LateControl<UpDown> SecondCircleUD{disciplinePage};
    LateControl<QLineEdit> CircleStartedAtEdit{disciplinePage};
    LateControl<UpDown> CircleStartedAtUD{disciplinePage};

    // ---- Talents page ----
    LateControl<StringGrid> TalentGrid{talentsPage};
    LateControl<QLabel> TalentNameLbl{talentsPage};
    LateControl<QLineEdit> TalentRankEdit{talentsPage};
    LateControl<UpDown> TalentRankUD{talentsPage};

    // ---- Knacks page ----
    LateControl<ListBox> KnacksAvailableList{knacksPage};
    LateControl<ListBox> KnacksKnownList{knacksPage};
    LateControls<QLabel, 8> KnackDetailLbl{knacksPage}; // KnackNameLbl .. KnackReferenceLbl
    // What the knacks page shows, written by every refresh whether the page is made or not; the
    // page is made from it, and once made each write is shown at once.
    struct KnacksPageValues {
        std::optional<std::vector<std::string>> available, known; // the two lists' entries
        std::optional<std::array<std::string, 8>> details;        // the details, empty when cleared
    } knacksValues;
    void buildKnacksPage();
    void showKnackLists();
    void showKnackDetailValues();

    // ---- core tabs (MainFormCharacterPage.cpp, MainFormAttributesPage.cpp, MainFormDisciplinePage.cpp,
    //      MainFormTalentsPage.cpp, MainFormKnacksPage.cpp) ----
    void NameEditChange();
    void SexCBoxChange();
    void WeightEditChange();
    void NameGenBtnClick();
    void AwardBtnClick();
    void SpendBtnClick();
    void SelectPortraitBtnClick();
    void RemovePortraitBtnClick();
    // Attributes page (a = 0..5, Dexterity .. Charisma).
    void DexChange() { attributeChange(0); }
    void StrChange() { attributeChange(1); }
    void TghChange() { attributeChange(2); }
    void WilChange() { attributeChange(4); }
    void ChaChange() { attributeChange(5); }
    void attributeChange(int a);
    void AttributeMethodBoxChange();
    void StatOrderUpBtnClick();
    void StatOrderDownBtnClick();
    void RollAttributesBtnClick();
    LateControl<QLabel> RaceLbl{attributesPage};
    LateControl<QLineEdit> AttributePVEdit{attributesPage};
    LateControl<QLineEdit> AtrCirclePtsEdit{attributesPage};
    LateControl<QLabel> PointsExclameImg{attributesPage};
    LateControl<QLabel> IncreaseExclameImg{attributesPage};
    LateControl<QLabel> IniStepLbl{attributesPage}; LateControl<QLabel> IniDiceLbl{attributesPage};
    LateControl<QLabel> FinalIniLbl{attributesPage}; LateControl<QLabel> FinalIniDiceLbl{attributesPage};
    LateControl<QLabel> NumRecoveryLbl{attributesPage}; LateControl<QLabel> FinalNRecLbl{attributesPage};
    LateControl<QLabel> RecoveryStepLbl{attributesPage}; LateControl<QLabel> FinalRDiceLbl{attributesPage};
    LateControl<QLabel> GdMovLbl{attributesPage}; LateControl<QLabel> FinalGndLbl{attributesPage};
    LateControl<QLabel> AirMovLbl{attributesPage}; LateControl<QLabel> FinalFlyLbl{attributesPage};
    // Disciplines page.
    void DisciplineListBoxDblClick();
    void FirstCircleChange();
    void SecondCircleChange();
    void ForgetFirstDiscipline();
    void ForgetSecondDiscipline();
    void CircleStartedAtChange();
    // Talents page.
    void TalentGridDblClick();
    void TalentRankEditChange();
    void VersatilityTalentBtnClick();
    void KillVersatilityTalentBtnClick();
    LateControl<QLineEdit> FreeTalentRankEdit{talentsPage};
    LateControl<UpDown> FreeTalentUpDown{talentsPage};
    LateControl<QLabel> Label119{talentsPage};
    LateControl<QLineEdit> FreeTalentsLeftEdit{talentsPage};
    LateControl<QPushButton> VersatilityTalentBtn{talentsPage};
    LateControl<QPushButton> KillVersatilityTalentBtn{talentsPage};
    int selectedTalentCircle = 0;
    int selectedTalentSlot = 0;
    int selectedSecondTalentCircle = 0;
    int selectedSecondTalentSlot = 0;
    void KnacksAvailableListClick();
    void KnacksAvailableListDblClick();
    void KnacksKnownListClick();
    void KnacksKnownListDblClick();
    Knack selectedKnack;
    int selectedKnackIndex = -1;
    bool selectedKnackKnown = false;

    // ---- Skills page ----
    LateControl<TreeView> SkillTree{skillsPage};
    LateControl<StringGrid> SkillHeaderGrid{skillsPage};

    // ---- equipment tab and money (MainFormEquipmentPage.cpp, MainFormEquipment.cpp, MainFormMoney.cpp) ----
    LateControl<QGroupBox> EquipmentDetailsGroupBox{equipmentPage};
    LateControl<TreeView> NewEquipmentTree{equipmentPage};
    LateControl<StringGrid> InventoryGrid{equipmentPage};
    LateControl<QLabel> TotalWeightLbl{equipmentPage};
    LateControl<QLabel> MoneyLbl{equipmentPage};
    LateControl<QLineEdit> EqNameEdit{equipmentPage};
    LateControl<QLabel> EqItemLbl{equipmentPage};
    LateControl<QLabel> EqCostLbl{equipmentPage};
    LateControls<QLabel, 7> EqName{equipmentPage};  // EqName1 .. EqName7
    LateControls<QLabel, 7> EqValue{equipmentPage}; // EqValue1 .. EqValue7
    LateControl<QLineEdit> EqCountEdit{equipmentPage};
    LateControl<QComboBox> ForgeCBox{equipmentPage};
    LateControl<QCheckBox> ArmorShieldWornBox{equipmentPage};
    LateControl<QLineEdit> ThreadRankEdit{equipmentPage};
    LateControl<UpDown> ThreadRankUD{equipmentPage};
    LateControl<QLineEdit> ThreadRanksKnownEdit{equipmentPage};
    LateControl<UpDown> ThreadRanksKnownUD{equipmentPage};
    LateControl<RadioGroup> PriceAction{equipmentPage};
    LateControl<QComboBox> PricePercentageCBox{equipmentPage};
    LateControl<QLineEdit> EarnEdit{equipmentPage};
    LateControl<QComboBox> EarnCurrencyCBox{equipmentPage};
    // The selected item: working records, kind key, position and origin.
    EquipmentSelection equipmentSelection;
    int lastPricePercentage = 0;

    void NewEquipmentTreeClick();
    void NewEquipmentTreeDblClick();
    void InventoryGridDblClick();
    void ThreadItemPropertiesBtnClick();
    void AddCustomItemBtnClick();
    Money::Result PayMoney(double amount);
    void ConsolidateCoins();
    void PayDebt();
    void SelectBuyAt();
    void EarnBtnClick();

    // ---- Spells page ----
    LateControl<TreeView> SpellTree{spellsPage};
    LateControl<StringGrid> SpellGrid{spellsPage};
    // What the spells page shows, written by every refresh whether the page is made or not; the
    // page is made from it, and once made each write is shown at once.
    struct SpellsPageValues {
        bool titled = false; // the grid's column titles written
        // The tree's texts: per list its name and per circle the spells' positions and names.
        struct Branch {
            std::string name;
            std::vector<std::vector<std::pair<int, std::string>>> circles;
        };
        std::optional<std::vector<Branch>> tree;
        struct Grid {
            std::vector<SpellTree::GridRow> rows;
            int current; // the grid row of the spell selected, or -1
        };
        std::optional<Grid> grid;
        std::optional<Spell> details; // the spell shown; one without a name: none
    } spellsValues;
    void buildSpellsPage();
    void showSpellTitles();
    void showSpellTree();
    void showSpellGrid();
    void showSpellDetailValues();

    // ---- skills and spells tabs (MainFormSkillsPage.cpp, MainFormSpellsPage.cpp) ----
    LateControl<StringGrid> ArtisanSkillGrid{skillsPage};
    LateControl<StringGrid> KnowledgeSkillGrid{skillsPage};
    LateControl<StringGrid> GeneralSkillGrid{skillsPage};
    LateControl<QLabel> SkillNameLbl{skillsPage};
    LateControl<QLineEdit> SkillRankEdit{skillsPage};
    LateControl<QLineEdit> FreeSkillRankEdit{skillsPage};
    LateControl<UpDown> FreeSkillRankUpDown{skillsPage};
    LateControl<QLabel> FreeArtisanSkillRanksLbl{skillsPage};
    LateControl<QLabel> FreeKnowledgeSkillRanksLbl{skillsPage};
    LateControl<QLineEdit> FreeSkillPointsLeftEdit{skillsPage};
    LateControl<QPushButton> NewArtisanSkillBtn{skillsPage};
    LateControl<QPushButton> NewKnowledgeSkillBtn{skillsPage};
    // What the skills page shows, written by every refresh whether the page is made or not; the
    // page is made from it, and once made each write is shown at once.
    struct SkillsPageValues {
        bool titled = false;                                    // the header grid's titles written
        std::optional<std::array<std::vector<std::string>, 3>> tree; // each kind's skill names
        std::optional<std::array<std::vector<SkillRanks::SkillRow>, 3>> grids; // the character's
        struct Selection {
            int kind, index; // index -1: none selected
            std::string name;
            int rank, freeRanks, most;
        };
        std::optional<Selection> selection;
        std::optional<SkillRanks::FreeSkillPools> pools;
    } skillsValues;
    void buildSkillsPage();
    void showSkillTitles();
    void showSkillTree();
    void showSkillGrids();
    void showSkillSelection();
    void showSkillPools();
    void AssignFreeSkillRanks();
    void SkillTreeDblClick();
    void ArtisanSkillGridDblClick() { skillGridDblClick(0); }
    StringGrid* skillGrid(int kind) const;

    LateControl<QLabel> SpellNameLabel{spellsPage};
    LateControl<QLabel> SpellReferenceLabel{spellsPage};
    LateControl<QLabel> SpellThreadsLabel{spellsPage};
    int selectedSpellIndex = -1;
    std::array<bool, Lookup::SpellListCapacity> usableSpellLists{};
    void SpellTreeClick();
    void SpellTreeDblClick();
    void SpellGridClick();
    void SpellGridDblClick();

    // ---- Magic page ----
    LateControl<QLineEdit> BloodMagicEdit{magicPage};
    LateControl<UpDown> BloodMagicUD{magicPage};
    LateControl<QLineEdit> BloodWoundEdit{magicPage};
    LateControl<UpDown> BloodWoundUD{magicPage};
    LateControl<QLineEdit> DepatterningEdit{magicPage};
    LateControl<UpDown> DepatterningUD{magicPage};
    LateControl<QLabel> BloodCharmDamLbl{magicPage};
    LateControl<QLabel> BloodDamageLbl{magicPage};
    LateControl<QLabel> BloodWoundsLbl{magicPage};
    LateControl<QLabel> DepatternngLbl{magicPage};

    // ---- magic tab (MainFormMagicPage.cpp) ----
    // Lists, buttons and single bonds (MainFormMagicPage.cpp, MainFormMagicBonds.cpp).
    LateControl<ListBox> BloodOathList{magicPage};
    LateControl<ListBox> BloodPeaceList{magicPage};
    LateControl<ListBox> BloodPromiseList{magicPage};
    LateControl<ListBox> BloodSwornList{magicPage};
    LateControl<ListBox> GroupPatternList{magicPage};
    LateControl<ListBox> FamiliarList{magicPage};
    LateControl<ListBox> PatternItemsList{magicPage};
    LateControl<QPushButton> AddBloodOathBtn{magicPage};
    LateControl<QPushButton> KillBloodOathBtn{magicPage};
    LateControl<QPushButton> AddBloodPeaceBtn{magicPage};
    LateControl<QPushButton> AddBloodPromiseBtn{magicPage};
    LateControl<QPushButton> KillBloodPromiseBtn{magicPage};
    LateControl<QPushButton> AddPatternItemBtn{magicPage};
    LateControl<QPushButton> KillPatternItemBtn{magicPage};
    LateControl<QCheckBox> BloodSwornCheck{magicPage};
    LateControl<QCheckBox> GroupPatternCheck{magicPage};
    LateControl<QCheckBox> FamiliarCheck{magicPage};
    // The seven detail panels in one place of the Details group.
    LateControl<StackedPanels> MagicDetailsPanels{magicPage};
    LateControl<QWidget> BloodPeacePanel{magicPage};
    LateControl<QWidget> BloodPromisePanel{magicPage};
    LateControl<QWidget> BloodSwornPanel{magicPage};
    LateControl<QWidget> GroupPatternPanel{magicPage};
    LateControl<QWidget> FamiliarPanel{magicPage};
    LateControl<QLineEdit> BloodOathTargetEdit{magicPage};
    LateControl<QLineEdit> BloodOathDamageEdit{magicPage};
    LateControl<UpDown> BloodOathDamageUD{magicPage};
    LateControl<QLineEdit> BloodPeaceTargetEdit{magicPage};
    LateControl<QCheckBox> BloodPeaceUpheldBox{magicPage};
    LateControl<QCheckBox> BloodPeaceBrokenBox{magicPage};
    LateControl<QLineEdit> BloodPromiseTargetEdit{magicPage};
    LateControl<QCheckBox> BloodPromisePermanentBox{magicPage};
    LateControl<QCheckBox> BloodPromiseBrokenBox{magicPage};
    LateControl<QComboBox> BloodPromiseTalentBox{magicPage};
    LateControl<QLineEdit> BloodSwornTargetEdit{magicPage};
    LateControl<QComboBox> BloodSwornMinorBox{magicPage};
    LateControl<UpDown> BloodSwornBloodShareRankUD{magicPage};
    LateControl<QLineEdit> BloodSwornRevivesEdit{magicPage};
    LateControl<UpDown> BloodSwornRevivesUD{magicPage};
    LateControl<QLineEdit> GroupNameEdit{magicPage};
    LateControl<QCheckBox> GroupBrokenBox{magicPage};
    LateControls<QComboBox, 5> GroupTalentBox{magicPage};
    LateControls<UpDown, 5> GroupTalentUD{magicPage};
    LateControls<UpDown, 5> GroupDefenseUD{magicPage};      // GroupPhysDefUD .. GroupMystArmorUD
    LateControl<QTextEdit> GroupDescriptionMemo{magicPage};
    LateControl<QLineEdit> ItemNameEdit{magicPage};
    LateControl<QComboBox> ItemMagnitudeBox{magicPage};
    LateControl<QComboBox> ItemTalentBox{magicPage};
    LateControl<UpDown> ItemTalentUD{magicPage};
    LateControls<UpDown, 5> ItemDefenseUD{magicPage};      // ItemPhysDefUD .. ItemMysticArmorUD
    LateControl<QTextEdit> FamiliarDescriptionMemo{magicPage};
    LateControl<QPushButton> FamiliarEditBtn{magicPage};
    // The entry whose details the panel shows.
    int16_t selectedBloodOath = 0;

    // Blood oaths, peaces and promises (MainFormMagicBonds.cpp).
    void BloodOathListClick();
    void BloodPeaceListClick();
    void BloodPromiseListClick();
    void BloodSwornListClick();
    void GroupPatternListClick();
    void PatternItemsListClick();
    void FamiliarListClick();
    void FamiliarEditBtnClick();
    // After the familiar window's OK or close box: the description box and the list entry.
    void showFamiliarDetails();

    // ---- Validation page ----
    QTextEdit* ValidationReportMemo;

    // ---- The current character ----
    // The extra blood amounts (0 damage, 1 wounds, 2 depatterning): the spinner's position and the
    // edit's text, also while the magic page is not made.
    int bloodExtraPosition(int extra) const;
    std::string bloodExtraText(int extra) const;

    // Makes `next` the current character and gives back the one it replaces. The window is the
    // only owner of its current character; `currentCharacter` is the services' view of it.
    std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next);

    // Told the name of every entry refresh and page-level call of any main window, in the order
    // run, from its construction on; empty in the program. The tests' one look into that order.
    static inline std::function<void(const char*)> callObserver;

  private:
    // ---- Refreshes (MainFormRefresh.cpp) ----
    // Brings the character's derived values up to date (Character::SettleDerived) with the extra
    // blood amounts of the magic page; returns the legend points used.
    int settleCharacter();

    // ---- Settings and recent files (MainFormFile.cpp) ----
    void LoadSettings();
    void SaveSettings();
    void AddToRecentFiles(const std::string& name);
    void OpenRecentFile(int index);

    // ---- File commands (MainFormFile.cpp) ----
    void LoadBtnClick();
    void SaveBtnClick();
    void Save1Click();
    void SaveAs1Click();
    void NPC1Click();
    void ReopenMenuLeaf0Click() { OpenRecentFile(0); }
    void ReopenMenuLeaf1Click() { OpenRecentFile(1); }
    void ReopenMenuLeaf2Click() { OpenRecentFile(2); }
    void ReopenMenuLeaf3Click() { OpenRecentFile(3); }
    void ReopenMenuLeaf4Click() { OpenRecentFile(4); }

    // ---- Listing, sheet and window commands (MainFormCommands.cpp) ----
    void Print1Click();
    void ViewShortListingClick();
    void HTML1Click();
    void StepandDiceTable1Click();
    void SaveAsHTML1Click();
    void SaveAsText1Click();
    void PrintCharacterListing1Click();
    void TheVevovudoVerar1Click();
    void About1Click();
    void SaveHtmlSheet(const std::string& fileName);

    // ---- Entry refreshes and the calls of the pages' later work (one file per page) ----
    void UpdateAttributePoints();
    void TalentGridClick();

    // ---- State ----
    bool firstActivation = true;
    std::set<std::string> unkeptRecentPathsTold; // recent paths the settings file cannot hold, said once
    bool settingsKept = false; // the settings file was there but not read: it is not written over
    bool wornBoxGuard = false;
    std::unique_ptr<Lookup> lookupOwner;
    std::unique_ptr<AheadTableLoad> tablesReadAhead;
    FileDialogRequest OpenDialog;
    FileDialogRequest OpenPortraitDialog;

    // ---- Menus and tool bar ----
    QMenu* ViewMenu;
    QMenu* HelpMenu;
    QToolBar* ToolBar1;

    // ---- Character page ----
    QGroupBox* CharacterDescriptionGroupBox;
    QGroupBox* RaceGroupBox;
    QLabel* RacialAbilityLbl;
    QLabel* RaceOfficialLbl;
    QPushButton* AwardBtn;
    QPushButton* SpendBtn;
    QGroupBox* KarmaGroupBox;
    QLineEdit* KarmaSpentEdit;
    QLabel* KarmaCostLbl;
    QLabel* KarmaMaxLbl;
    QGroupBox* PortraitGroupBox;
    QPushButton* SelectPortraitBtn;
    QPushButton* RemovePortraitBtn;

    // ---- Attributes page ----
    LateControls<UpDown, 6> CircleUD{attributesPage};      // UpDown2, 4, ..., 12

    // What the attributes page shows, written by every refresh whether the page is made or not;
    // the page is made from it, and once made each write is shown at once and the edits are
    // followed here, so that the refreshes read them from here alone.
    struct AttributesPageValues {
        // An attribute edit (base values 0..5, circle increases 6..11) and its spinner: the
        // spinner follows a number written into its edit and, held to a narrower range, writes
        // its position back.
        struct SpunEdit {
            std::string text;
            int position, minimum, maximum;
        };
        std::array<SpunEdit, 12> edits = openingEdits();
        std::map<const LateControl<QLabel>*, std::string> labels; // the texts written to them
        struct Points {
            int left, spent, increasesLeft;
            bool pointsWarning, increasesWarning;
        };
        std::optional<Points> points;
        bool methodChosen = false; // the first activation chose the first method and stat
        static std::array<SpunEdit, 12> openingEdits();
    } attributeValues;
    void buildAttributesPage();
    void followAttributeEdit(int field);
    void showAttributePoints();
    void showAttributeMethod();
    std::string attributeText(int field) const;
    void setAttributeText(int field, const std::string& value);
    void setBaseRange(int a, int minimum, int maximum);
    bool checkAttributeEdit(int field, int low, int high, int stored);
    void showAttribute(LateControl<QLabel>& label, const std::string& value);

    // ---- Disciplines page ----
    LateControl<QGroupBox> DisciplineSelectionGroupBox{disciplinePage};
    LateControl<QGroupBox> DisciplineDescriptionGroupBox{disciplinePage};
    LateControl<QLabel> Label72{disciplinePage};
    LateControl<QLabel> CircleStartedAtLbl{disciplinePage};
    LateControl<QLabel> CircleStartedAtLbl2{disciplinePage};
    // What the disciplines page shows, written by every refresh whether the page is made or not;
    // the page is made from it, and once made each write is shown at once.
    struct DisciplinesPageValues {
        std::optional<std::vector<std::string>> names; // the disciplines listed, the first chosen
        bool described = false;            // the chosen discipline's description shown
        std::optional<int> secondFrom;     // the settings' lowest circle for a second discipline
        struct Entry {
            int first, second, secondFrom; // the circles reached, the lowest for a second discipline
        };
        std::optional<Entry> entry; // the page's entry, for the second discipline's caption
        struct Circles {
            std::string first, second;
            int firstCircles, firstCircle, secondCircles, secondCircle, startCircle, minCircle;
        };
        std::optional<Circles> circles; // the whole-form refresh's circles
    } disciplinesValues;
    void buildDisciplinesPage();
    void showDisciplineNames();
    void showDisciplineDescription();
    void showSecondDisciplineFrom();
    void showDisciplineEntry();
    void showDisciplineCircles();

    // ---- Talents page ----
    LateControl<QGroupBox> TalentGroupBox{talentsPage};
    // What the talents page shows, written by every refresh whether the page is made or not; the
    // page is made from it, and once made each write is shown at once.
    struct TalentsPageValues {
        bool titled = false;                 // the grid's column titles written
        std::optional<TalentGrid::Grid> grid; // the last fill
        bool firstCellChosen = false;        // the page's entry chose the first talent's cell
        std::optional<int> unselected;       // the free ranks left, nothing selected (no discipline)
        std::optional<bool> adept;           // the rank controls as the discipline refresh left them
    } talentsValues;
    void buildTalentsPage();
    void showTalentTitles();
    void showTalentGrid();
    void showFirstTalentCell();
    void showNoTalentSelected();
    void showTalentDiscipline();

    // ---- Knacks page ----
    LateControl<QGroupBox> KnacksAvailableGroupBox{knacksPage};
    LateControl<QGroupBox> KnacksKnownGroupBox{knacksPage};

    // ---- core tabs (MainFormCharacterPage.cpp, MainFormAttributesPage.cpp, MainFormDisciplinePage.cpp,
    //      MainFormTalentsPage.cpp, MainFormKnacksPage.cpp) ----
    // Wires the handlers of the core pages and of the blood extras of the magic page.
    void connectCoreTabs();
    // Character page.
    void PlayerEditChange();
    void AgeEditChange();
    void HeightEditChange();
    void HairEditChange();
    void EyesEditChange();
    void DescriptionMemoChange();
    void LPAwardedChange();
    void MiscLPEditChange();
    void KarmaChange();
    void BloodMagicChange();
    void BloodWoundEditChange();
    void DepatterningEditChange();
    void PerChange() { attributeChange(3); }
    void UpDownClick(int spinner) { attributeChange((spinner - 1) / 2); } // UpDown1Click .. UpDown12Click
    LateControls<QLabel, 6> RacialLbl{attributesPage};
    LateControls<QLabel, 6> RaceSignLbl{attributesPage};
    LateControls<QLabel, 6> FinalLbl{attributesPage};
    LateControls<QLabel, 6> StepLbl{attributesPage};
    LateControls<QLabel, 6> DiceLbl{attributesPage};
    LateControl<QLabel> Label131{attributesPage};
    LateControl<QLabel> PhysicalDefLbl{attributesPage}; LateControl<QLabel> FinalPDefLbl{attributesPage};
    LateControl<QLabel> SpellDefLbl{attributesPage}; LateControl<QLabel> FinalSpDefLbl{attributesPage};
    LateControl<QLabel> SocialDefLbl{attributesPage}; LateControl<QLabel> FinalSoDefLbl{attributesPage};
    LateControl<QLabel> DthLbl{attributesPage}; LateControl<QLabel> FinalDthLbl{attributesPage};
    LateControl<QLabel> UncLbl{attributesPage}; LateControl<QLabel> FinalUncLbl{attributesPage};
    LateControl<QLabel> WndLbl{attributesPage}; LateControl<QLabel> FinalWThrLbl{attributesPage};
    LateControl<QLabel> PhysicalArmLbl{attributesPage}; LateControl<QLabel> FinalPArmorLbl{attributesPage};
    LateControl<QLabel> MysticalArmLbl{attributesPage}; LateControl<QLabel> FinalMArmorLbl{attributesPage};
    LateControl<QLabel> CarryLbl{attributesPage}; LateControl<QLabel> FinalCarryLbl{attributesPage};
    LateControl<QLabel> LiftLbl{attributesPage}; LateControl<QLabel> FinalLiftLbl{attributesPage};
    void FirstCircleUDClick() { FirstCircleChange(); }
    void SecondCircleUDClick() { SecondCircleChange(); }
    void CircleStartedAtUDClick() { CircleStartedAtChange(); }
    void AutoAssignFreeTalentRanks();
    void applySecondLabelRule();
    void showDisciplines();
    void showFirstDisciplineControls();
    void showFirstForgotten();
    void showSecondForgotten();
    void showStartedAt(bool visible);
    void forgetFirstShown();
    void FreeTalentRankEditChange();
    LateControl<QLabel> TalentRankLbl{talentsPage};
    LateControl<QLabel> Label118{talentsPage};
    // Knacks page.
    void FillAvailableKnacks();
    void FillKnownKnacks();
    void ShowKnackDetails();

    // ---- Skills page ----
    LateControl<QGroupBox> SkillsAvailableGroupBox{skillsPage};
    LateControl<QGroupBox> SkillsSelectedGroupBox{skillsPage};

    // ---- equipment tab and money (MainFormEquipmentPage.cpp, MainFormEquipment.cpp, MainFormMoney.cpp) ----
    LateControl<QGroupBox> EquipmentAvailableGroupBox{equipmentPage};
    LateControl<QGroupBox> EquipmentInventoryGroupBox{equipmentPage};
    LateControl<QWidget> ClickEqPanel{equipmentPage};
    LateControl<QPushButton> AddCustomItemBtn{equipmentPage};
    LateControl<QLabel> MoneyHeadLbl{equipmentPage};
    LateControl<QLabel> EqCategoryLbl{equipmentPage};
    LateControl<QLabel> EqWeightLbl{equipmentPage};
    LateControl<QLabel> EqOfficialLbl{equipmentPage};
    LateControl<QLabel> EqReferenceLbl{equipmentPage};
    LateControl<QLabel> ForgeLbl{equipmentPage};
    LateControl<QLabel> ThreadRankLbl{equipmentPage};
    LateControl<QLabel> ThreadRanksKnownLbl{equipmentPage};
    LateControl<QPushButton> ThreadItemPropertiesBtn{equipmentPage};
    LateControl<QWidget> Panel4{equipmentPage};
    LateControl<QLabel> PercentLbl{equipmentPage};
    LateControl<QPushButton> EarnBtn{equipmentPage};
    void connectEquipmentTab();
    bool IdentifyTreeEquipment();
    bool IdentifyInventoryEquipment();
    void ShowEquipmentDetails();
    void showEquipmentDetails(const EquipmentTab::ItemDetails& details);
    // What the price controls open with.
    static constexpr int OpeningPriceMode = 1; // standard prices
    static constexpr const char* OpeningPricePercentage = "110";
    // What the equipment page shows, written by every refresh whether the page is made or not;
    // the page is made from it, and once made each write is shown at once. The price controls
    // are followed here, so that the purchases read them from here alone.
    struct EquipmentPageValues {
        std::optional<std::array<std::vector<std::string>, EquipmentTab::KindCount>> tree; // the items
        std::optional<std::vector<Inventory::Row>> inventory;
        std::optional<std::string> weight;
        struct Funds {
            std::string text;
            bool maroon;
        };
        std::optional<Funds> funds;
        std::optional<std::optional<EquipmentTab::ItemDetails>> details; // an empty one: none selected
        std::optional<std::vector<std::string>> currencies;
        int priceMode = OpeningPriceMode;
        std::string pricePercentage = OpeningPricePercentage;
    } equipmentValues;
    void buildEquipmentPage();
    void showEquipmentTree();
    void showInventory();
    void showTotalWeight();
    void showFundsText();
    void showEquipmentDetailValues();
    void showCurrencies();
    // No item selected: the details are hidden (after a removal, or for another character).
    void ClearEquipmentSelection();
    void NewEquipmentTreeChange();
    void InventoryGridClick();
    void EqNameEditChange();
    void EqCountChange();
    void ArmorShieldWornBoxClick();
    void ForgeCBoxChange();
    void ThreadRankEditChange();
    void ThreadRanksKnownEditChange();
    // Money: each books through the price mode and refreshes what the booking changed; a refused
    // booking shows its message. The result tells the caller what happened.
    Money::Settings moneySettings() const;
    Money::Result bookReceipt(double amount); // ReceiveMoney with its result
    // The whole-form refresh's pending money: silver is received, a negative amount is the debt.
    void BookPendingMoney();
    // After the valuables were rewritten: a selected valuable of the inventory is taken again by
    // its item name (none left: no selection) and shown.
    void followValuableSelection();
    // Refreshes after a money operation and shows a refusal.
    void afterBooking(const Money::Result& result);
    void PricePercentageCBoxChange();

    // ---- Spells page ----
    LateControl<QGroupBox> AvailableSpellsGBox{spellsPage};
    LateControl<QGroupBox> SpellsKnownGroupBox{spellsPage};
    LateControl<QGroupBox> SpellDetailsGroupBox{spellsPage};

    // ---- skills and spells tabs (MainFormSkillsPage.cpp, MainFormSpellsPage.cpp) ----
    LateControl<UpDown> SkillRankUD{skillsPage};
    int selectedSkillKind = 0; // 0 artisan, 1 knowledge, 2 general
    void ArtisanSkillGridClick() { skillGridClick(0); }
    void KnowledgeSkillGridClick() { skillGridClick(1); }
    void GeneralSkillGridClick() { skillGridClick(2); }
    void KnowledgeSkillGridDblClick() { skillGridDblClick(1); }
    void GeneralSkillGridDblClick() { skillGridDblClick(2); }
    void SkillRankEditChange();
    void FreeSkillRankEditChange();
    void NewArtisanSkillBtnClick() { newSkillClick("Artisan"); }
    void NewKnowledgeSkillBtnClick() { newSkillClick("Knowledge"); }
    void skillGridClick(int kind);
    void skillGridDblClick(int kind);
    void newSkillClick(const std::string& kind);
    // Shows the selected skill in the name label and the two edits, or clears the selection and
    // empties them when it names no skill of the current character.
    void showSelectedSkill();
    void clearSkillSelection();
    void showFreeSkillPools(const SkillRanks::FreeSkillPools& pools);
    // The skill tree is filled again whenever a character file changes the skill tables.
    void followSkillTables();
    LateControl<QLabel> SpellWeaveLabel{spellsPage};
    LateControl<QLabel> SpellReattuneLabel{spellsPage};
    LateControl<QLabel> SpellCastingLabel{spellsPage};
    LateControl<QLabel> SpellRangeLabel{spellsPage};
    LateControl<QLabel> SpellDurationLabel{spellsPage};
    LateControl<QLabel> SpellEffectLabel{spellsPage};
    Spell selectedSpell{.Name = {}};
    int selectedSpellList = -1;
    // Spells with a bad circle already reported ("list key" + TAB + name): each is reported once.
    std::set<std::string> reportedSpellErrors;
    bool FindTreeSpell();
    bool FindLearnedSpell();
    void ShowSpellDetails();
    void SpellTreeChange() { SpellTreeClick(); }
    void clearSpellDetails();

    // ---- Magic page ----
    LateControl<QGroupBox> MagicDetailsGroupBox{magicPage};
    LateControl<QLabel> BloodCharmWoundsLbl{magicPage};
    LateControl<QLabel> BloodCharmDepatterningLbl{magicPage};

    // ---- magic tab (MainFormMagicPage.cpp) ----
    LateControl<QPushButton> KillBloodPeaceBtn{magicPage};
    LateControl<QWidget> BloodOathPanel{magicPage};
    LateControl<QWidget> PatternItemPanel{magicPage};
    LateControl<QLineEdit> BloodOathWoundsEdit{magicPage};
    LateControl<UpDown> BloodOathWoundsUD{magicPage};
    LateControl<QLineEdit> BloodOathDepatterningEdit{magicPage};
    LateControl<UpDown> BloodOathDepatterningUD{magicPage};
    LateControl<QTextEdit> BloodOathDescription{magicPage};
    LateControl<QTextEdit> BloodPeaceDescription{magicPage};
    LateControl<QTextEdit> BloodPromiseDescription{magicPage};
    LateControl<QCheckBox> BloodSwornBrokenBox{magicPage};
    LateControl<QComboBox> BloodSwornMajorBox{magicPage};
    LateControl<QLineEdit> BloodSwornBloodShareRankEdit{magicPage};
    LateControl<QTextEdit> BloodSwornDescription{magicPage};
    LateControls<QLineEdit, 5> GroupTalentEdit{magicPage};
    // Physical defense, spell defense, social defense, wound threshold, mystic armor threads.
    LateControls<QLineEdit, 5> GroupDefenseEdit{magicPage}; // GroupPhysDefEdit .. GroupMystArmorEdit
    LateControl<QLineEdit> ItemTalentEdit{magicPage};
    LateControls<QLineEdit, 5> ItemDefenseEdit{magicPage}; // ItemPhysDefEdit .. ItemMysticArmorEdit
    LateControl<QTextEdit> ItemDescriptionMemo{magicPage};
    int16_t selectedBloodPeace = 0;
    int16_t selectedBloodPromise = 0;
    int16_t selectedPatternItem = 0;
    // The seven lists of bonds and pattern items.
    std::array<ListBox*, 7> magicLists() const;
    // Shows the panel, hides the other six and leaves no entry selected in the lists but `keep`.
    void showMagicPanel(QWidget* panel, ListBox* keep);
    // No panel and no selected entry in any of the seven lists.
    void hideMagicPanels();
    // A single bond's check box: checked shows the bond, unchecked hides every panel.
    void singleBondCheckClick(QCheckBox& box, ListBox& list, bool& active, void (TMainForm::*listClick)());
    void connectMagicHandlers();
    void AddBloodOathBtnClick();
    void KillBloodOathBtnClick();
    void AddBloodPeaceBtnClick();
    void KillBloodPeaceBtnClick();
    void AddBloodPromiseBtnClick();
    void KillBloodPromiseBtnClick();
    void BloodOathTargetEditChange();
    void BloodOathDamageEditChange();
    void BloodOathWoundsEditChange();
    void BloodOathDepatterningEditChange();
    void BloodOathDescriptionChange();
    void BloodPeaceTargetEditChange();
    void BloodPeaceUpheldBoxClick();
    void BloodPeaceBrokenBoxClick();
    void BloodPeaceDescriptionChange();
    void BloodPromiseTargetEditChange();
    void BloodPromisePermanentBoxClick();
    void BloodPromiseBrokenBoxClick();
    void BloodPromiseTalentBoxChange();
    void BloodPromiseDescriptionChange();
    void BloodSwornCheckClick();
    void BloodSwornTargetEditChange();
    void BloodSwornBrokenBoxClick();
    void BloodSwornMajorBoxChange();
    void BloodSwornMinorBoxChange();
    void BloodSwornBloodShareRankEditChange();
    void BloodSwornRevivesEditChange();
    void BloodSwornDescriptionChange();
    // Group pattern, pattern items and familiar (MainFormMagicPatterns.cpp).
    void GroupPatternCheckClick();
    void GroupNameEditChange();
    void GroupBrokenBoxClick();
    void GroupTalentBoxChange(int k);
    void GroupTalentBox0Change() { GroupTalentBoxChange(0); }
    void GroupTalentBox1Change() { GroupTalentBoxChange(1); }
    void GroupTalentBox2Change() { GroupTalentBoxChange(2); }
    void GroupTalentBox3Change() { GroupTalentBoxChange(3); }
    void GroupTalentBox4Change() { GroupTalentBoxChange(4); }
    void GroupTalentEditChange(int k);
    void GroupTalentEdit0Change() { GroupTalentEditChange(0); }
    void GroupTalentEdit1Change() { GroupTalentEditChange(1); }
    void GroupTalentEdit2Change() { GroupTalentEditChange(2); }
    void GroupTalentEdit3Change() { GroupTalentEditChange(3); }
    void GroupTalentEdit4Change() { GroupTalentEditChange(4); }
    void GroupDefenseEditChange(int thread);
    void GroupPhysDefEditChange() { GroupDefenseEditChange(0); }
    void GroupSpellDefEditChange() { GroupDefenseEditChange(1); }
    void GroupSocialDefEditChange() { GroupDefenseEditChange(2); }
    void GroupWoundThrEditChange() { GroupDefenseEditChange(3); }
    void GroupMystArmorEditChange() { GroupDefenseEditChange(4); }
    void GroupDescriptionMemoChange();
    void AddPatternItemBtnClick();
    void KillPatternItemBtnClick();
    void ItemNameEditChange();
    void ItemMagnitudeBoxChange();
    void ItemTalentBoxChange();
    void ItemTalentEditChange();
    void ItemDefenseEditChange(int thread);
    void ItemPhysDefEditChange() { ItemDefenseEditChange(0); }
    void ItemSpellDefEditChange() { ItemDefenseEditChange(1); }
    void ItemSocialDefEditChange() { ItemDefenseEditChange(2); }
    void ItemWoundThresholdEditChange() { ItemDefenseEditChange(3); }
    void ItemMysticArmorEditChange() { ItemDefenseEditChange(4); }
    void ItemDescriptionMemoChange();
    void FamiliarCheckClick();

    // What the magic page shows, written by every refresh whether the page is made or not; the
    // page is made from it, and once made each write is shown at once. The extra blood amounts
    // follow the page's edits and spinners from then on, so that they are read from here alone.
    struct MagicPageValues {
        struct Extra {
            std::string text = "0"; // the edit's text
            int position = 0;       // the spinner's position
        };
        std::array<Extra, 3> extras;
        // The lists and single bonds as the page's last entry found them.
        struct Entry {
            bool sworn, group, familiar;
            std::string swornTarget, groupName, familiarName;
            std::vector<std::string> oaths, peaces, promises, items;
        };
        std::optional<Entry> entry;
        std::optional<std::array<std::string, 6>> blood; // the six blood amounts' labels
    } magicValues;
    static constexpr int BloodExtraMost = 32767;
    void buildMagicPage();
    void showMagicEntry();
    void showBloodExtras();
    void showBloodAmounts();

    // ---- Validation page ----
    QGroupBox* ValidationGroupBox;

    // ---- listings and sheet (MainFormCommands.cpp) ----
    // Disables the main window and shows the listing window over its box.
    void showListingWindow();
    // The HTML sheet as SaveHtmlSheet writes it; false when a file could not be written (reported).
    bool writeHtmlSheet(const std::string& fileName);

    // ---- the window's own helpers ----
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
    static void logCall(const char* name) {
        if (callObserver) callObserver(name);
    }

    // File command helpers (MainFormFile.cpp).
    enum class SaveRule { AlwaysDialog, CurrentFileFirst };
    bool saveQuestion(SaveRule rule);
    // Writes the character to fileName; when the file changed on disk since this window read or
    // wrote it, asks first and may write elsewhere (fileName then names where it went).
    bool writeCharacter(std::string& fileName);
    bool saveToCurrentFile();
    bool saveThroughDialog();
    // How the warnings of a load are shown: a plain message, or a warning box (the file named on
    // the command line, read before the window is shown).
    enum class LoadWarnings { Message, WarningDialog };
    // The one way a file becomes a character: read into a fresh one, its warnings shown, the
    // file's stamp kept on success; null after a fatal error. The caller installs it.
    std::unique_ptr<Character> loadSecond(const std::string& fileName, LoadWarnings shown = LoadWarnings::Message);
    void newCharacter();

    QWidget* listingWindow_ = nullptr;
    RichTextBox* listingBox_ = nullptr;
    std::unique_ptr<Character> characterOwner; // set only by replaceCharacter
    // The file this window last read or wrote, with what it held then.
    SeenFile diskStamp_;
};

extern TMainForm* MainFormWindow;
