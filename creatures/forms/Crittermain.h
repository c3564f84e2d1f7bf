/*
 * A single window class edits one creature at a time: creature_ is the working copy, current_ the
 * index that goes with it, and updating_ a flag raised while code rather than the user is writing
 * to the controls. The many small handlers named after controls hold no logic; each passes an
 * attribute, a statistic row or an attack number to a shared routine, so behaviour is changed
 * there and not in the wrappers. The same row number selects a handler's target and its entry in
 * stats, which makes the row arithmetic the central rule of the class. Tables and list texts are
 * read on another thread while the window is being made and are taken over at the first show. The
 * side windows are handed in afterwards through setSideWindows.
 */
#pragma once
// The creature builder's window: the creature list, the details of the current creature (its
// working copy), the statistics with their bases, bonuses and dice, the attack rows, the powers and
// equipment lines, the legend-point suggestion, and the save and exit commands.
#include <QMainWindow>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Creature.h"
#include "CreatureRules.h"

// Forward declarations are enough here because the header uses these types only through pointers,
// references and smart pointers. A source file that calls into them needs their full headers.
class AheadTableLoad;
class ItemTextSizes;
class QString;
class Lookup;
class ListBox;
class Memo;
class SortedListBox;
class StringGrid;
class UpDown;
class QAction;
class QHBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace beastwright {

class TDumpForm;
class TSplashForm;

// An edit joined to its spinner.
struct SpinField {
    // Both pointers start null and own nothing. Copying a SpinField gives a second handle to the
    // same two controls, not a new pair.
    QLineEdit* edit = nullptr;
    UpDown* ud = nullptr;
};

// The controls of one attribute.
struct AttributeControls {
    // The range starts below zero, so code that uses the value as a table index or stores it
    // unsigned has to deal with -1 first.
    SpinField value; // -1..150
    SpinField step;  // 0..51
    QComboBox* dice = nullptr;
};

// The controls of one statistic group or of one attack or damage step.
struct StatControls {
    // The row handlers cover bonus, value and dice, and there is none for the base, because the
    // user can't edit it.
    QLineEdit* base = nullptr; // display only
    SpinField bonus;
    SpinField value;
    // Code that walks over all rows has to test this pointer before using it. The group wrappers
    // in the form offer a dice handler for only some of the groups.
    QComboBox* dice = nullptr; // may be null
};

// The public part holds the handlers and the controls, so code outside the class can call a
// handler or read a control directly. The private part holds the builders, the working copy and
// the flags that the handlers share. The class uses Q_OBJECT, so the header has to go through Qt's
// moc.
class TCritterForm : public QMainWindow {
    Q_OBJECT
  public:
    // Taken from Creature so that the window and the stored creature agree on the number of
    // attacks. The row arithmetic follows a change of the capacity, but the numbered wrappers
    // further down are written out for five rows and would have to be extended by hand.
    static constexpr int AttackRows = Creature::AttackCapacity;
    // The statistic rows: the fifteen groups, then the attack steps and the damage steps of rows 1..5.
    static constexpr int GroupRows = creature_rules::GroupCount;
    // Each attack takes two rows, one for its attack step and one for its damage step: 15 + 2 * 5
    // = 25 rows, numbered 0 to 24.
    static constexpr int StatRows = GroupRows + 2 * AttackRows;

    // With no parent given, Qt has no owner that deletes the window, so its creator must manage
    // its lifetime.
    explicit TCritterForm(std::filesystem::path programFolder, QWidget* parent = nullptr);
    // Declared here and defined in a source file because the unique_ptr members point to types
    // that are incomplete in this header. Deleting them requires the full definitions of Lookup
    // and AheadTableLoad.
    ~TCritterForm() override;

    // The side windows, created after this one.
    void setSideWindows(TDumpForm* dump, TSplashForm* splash);
    // How the program ends (exit code); the default quits the application's event loop.
    void setExitHandler(std::function<void(int)> handler) { exit_ = std::move(handler); }

    // The window keeps ownership. The pointer is null while lookup_ is empty, and it must not be
    // deleted or kept beyond the life of the window.
    Lookup* lookup() const { return lookup_.get(); }
    // This is a live reference, not a snapshot: later edits show through it. A caller that wants
    // to compare before and after has to make its own copy.
    const Creature& workingCopy() const { return creature_; }
    int currentIndex() const { return current_; }
    // True from construction on, and also while any Updating guard is alive.
    bool updating() const { return updating_; }

    // Life cycle.
    void FormShow();
    void CreatureListClick();
    void ShowCreature();
    void New1Click();
    void RemoveCreature1Click();
    void Savechanges1Click();
    void Exit1Click();
    void DiscardChanges1Click();
    void N4Click();

    // Text handlers.
    void SpeciesEditChange();
    void SizeBoxChange();
    void TypeBoxChange();
    void ReferenceEditChange();
    void OfficialBoxChange();
    void RuleSetBoxChange();
    void HabitatBoxChange();
    void LootEditChange();
    void RulesEditChange();
    void DescriptionEditChange();
    void HookEditChange();
    void CostEditChange();
    void LPValueEditChange();

    // Attributes (value edited, step edited, dice picked) and the base refresh of each.
    void attributeValueChange(creature_rules::Attr attribute);
    // The attribute handlers come in one set for all six attributes. The attribute argument
    // selects the controls, so a rule changed here applies to Dexterity and Charisma alike.
    void attributeStepChange(creature_rules::Attr attribute);
    void attributeDiceChange(creature_rules::Attr attribute);
    void refreshBase(creature_rules::Attr attribute);
    // These wrappers bind one attribute to a call without arguments, which is the form a control's
    // change signal needs.
    void DexEditChange() { attributeValueChange(creature_rules::Attr::Dexterity); }
    void StrEditChange() { attributeValueChange(creature_rules::Attr::Strength); }
    void TghEditChange() { attributeValueChange(creature_rules::Attr::Toughness); }
    void PerEditChange() { attributeValueChange(creature_rules::Attr::Perception); }
    void WilEditChange() { attributeValueChange(creature_rules::Attr::Willpower); }
    void ChaEditChange() { attributeValueChange(creature_rules::Attr::Charisma); }
    void DexStepEditChange() { attributeStepChange(creature_rules::Attr::Dexterity); }
    void StrStepEditChange() { attributeStepChange(creature_rules::Attr::Strength); }
    void TghStepEditChange() { attributeStepChange(creature_rules::Attr::Toughness); }
    void PerStepEditChange() { attributeStepChange(creature_rules::Attr::Perception); }
    void WilStepEditChange() { attributeStepChange(creature_rules::Attr::Willpower); }
    void ChaStepEditChange() { attributeStepChange(creature_rules::Attr::Charisma); }
    void DexDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Dexterity); }
    void StrDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Strength); }
    void TghDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Toughness); }
    void PerDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Perception); }
    void WilDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Willpower); }
    void ChaDiceBoxChange() { attributeDiceChange(creature_rules::Attr::Charisma); }
    void RefreshDexterityBase() { refreshBase(creature_rules::Attr::Dexterity); }
    void RefreshStrengthBase() { refreshBase(creature_rules::Attr::Strength); }
    void RefreshToughnessBase() { refreshBase(creature_rules::Attr::Toughness); }
    void RefreshPerceptionBase() { refreshBase(creature_rules::Attr::Perception); }
    void RefreshWillpowerBase() { refreshBase(creature_rules::Attr::Willpower); }
    void RefreshCharismaBase() { refreshBase(creature_rules::Attr::Charisma); }

    // Statistic rows (groups 0..14, attack rows 15..19, damage rows 20..24): bonus, value, dice.
    void rowBonusChange(int row);
    // The row number spans groups, attack steps and damage steps alike. A rule meant for only one
    // kind has to test the range: below 15 is a group, 15 to 19 an attack step, 20 to 24 a damage
    // step.
    void rowValueChange(int row);
    void rowDiceChange(int row);
    // The argument counts from 0 and isn't checked. For the third attack r is 2, giving row 15 + 2
    // = 17. An r of 5 would give 20, which is already the damage row of the first attack.
    static int attackRow(int r) { return GroupRows + r; }              // r = 0..4
    // Damage rows follow all the attack rows instead of alternating with them, so an attack and
    // its damage lie AttackRows apart: for r = 2 the rows are 17 and 15 + 5 + 2 = 22.
    static int damageRow(int r) { return GroupRows + AttackRows + r; } // r = 0..4
    // The enumerator's number is the row itself. The enumeration therefore has to run from 0
    // without gaps up to GroupCount - 1; a larger value would land in the attack rows.
    static int groupRow(creature_rules::Group g) { return static_cast<int>(g); }
    // The statistic rows' handlers by control.
    void InitiativeBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::Initiative)); }
    void InitiativeValueEditChange() { rowValueChange(groupRow(creature_rules::Group::Initiative)); }
    void PDefBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::PhysicalDefense)); }
    void PDefValueEditChange() { rowValueChange(groupRow(creature_rules::Group::PhysicalDefense)); }
    void SpDefBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::SpellDefense)); }
    void SpDefValueEditChange() { rowValueChange(groupRow(creature_rules::Group::SpellDefense)); }
    void SoDefBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::SocialDefense)); }
    void SoDefValueEditChange() { rowValueChange(groupRow(creature_rules::Group::SocialDefense)); }
    void MystArmorBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::MysticalArmor)); }
    void MystArmorValueEditChange() { rowValueChange(groupRow(creature_rules::Group::MysticalArmor)); }
    void CbatMoveBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::CombatMove)); }
    void CbatMoveValueEditChange() { rowValueChange(groupRow(creature_rules::Group::CombatMove)); }
    void FullMoveBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::FullMove)); }
    void FullMoveValueEditChange() { rowValueChange(groupRow(creature_rules::Group::FullMove)); }
    void WoundThrBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::WoundThreshold)); }
    void WoundThrValueEditChange() { rowValueChange(groupRow(creature_rules::Group::WoundThreshold)); }
    void KnockDownBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::Knockdown)); }
    void KnockDownValueEditChange() { rowValueChange(groupRow(creature_rules::Group::Knockdown)); }
    void NumRecoveryBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::RecoveryTests)); }
    void NumRecoveryValueEditChange() { rowValueChange(groupRow(creature_rules::Group::RecoveryTests)); }
    void RecoveryStepBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::RecoveryStep)); }
    void RecoveryStepValueEditChange() { rowValueChange(groupRow(creature_rules::Group::RecoveryStep)); }
    void UncBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::Unconsciousness)); }
    void UncValueEditChange() { rowValueChange(groupRow(creature_rules::Group::Unconsciousness)); }
    void DeathBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::Death)); }
    void DeathValueEditChange() { rowValueChange(groupRow(creature_rules::Group::Death)); }
    void SpellCastingBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::SpellCasting)); }
    void SpellCastingValueEditChange() { rowValueChange(groupRow(creature_rules::Group::SpellCasting)); }
    void SpellEffectBonusEditChange() { rowBonusChange(groupRow(creature_rules::Group::SpellEffect)); }
    void SpellEffectValueEditChange() { rowValueChange(groupRow(creature_rules::Group::SpellEffect)); }
    void InitiativeDiceBoxChange() { rowDiceChange(groupRow(creature_rules::Group::Initiative)); }
    void KnockdownDiceBoxChange() { rowDiceChange(groupRow(creature_rules::Group::Knockdown)); }
    void RecoveryDiceBoxChange() { rowDiceChange(groupRow(creature_rules::Group::RecoveryTests)); }
    void SpellCastingDiceBoxChange() { rowDiceChange(groupRow(creature_rules::Group::SpellCasting)); }
    void SpellEffectDiceBoxChange() { rowDiceChange(groupRow(creature_rules::Group::SpellEffect)); }

    // Get buttons.
    void GetCBatMoveClick();
    void GetFullMoveClick();
    void GetUncBtnClick();
    void GetDeathBtnClick();

    // Free fields.
    void ArmorEditChange();
    void KarmaEditChange();
    void KarmaStepEditChange();
    void KarmaStepDiceBoxChange();
    void MinDurEditChange();
    void MaxDurEditChange();
    void SpellsNumberEditChange();
    void AttcksForSpellsCheckClick();
    void VariableEffeckCheckClick();

    // Attacks.
    void AttackNumberEditChange();
    void NumAttackTypesEditChange();
    // Takes the attack number 0 to 4, not a statistic row. The third attack is passed as 2;
    // attackRow(2) is 17 and would lie outside the five entries of AttackTypeBoxes.
    void attackTypeChange(int r);
    // The attack rows' handlers by control (r = 1..5).
    void AttackTypeBox1Change() { attackTypeChange(0); }
    // The number in a wrapper's name counts from 1 while the argument counts from 0, so box 1 goes
    // to attackRow(0), row 15, and damage box 1 to damageRow(0), row 20.
    void AttackBonusBox1Change() { rowBonusChange(attackRow(0)); }
    void AttackValueEdit1Change() { rowValueChange(attackRow(0)); }
    void AttackDiceBox1Change() { rowDiceChange(attackRow(0)); }
    void DamageBonusBox1Change() { rowBonusChange(damageRow(0)); }
    void DamageValueEdit1Change() { rowValueChange(damageRow(0)); }
    void DamageDiceBox1Change() { rowDiceChange(damageRow(0)); }
    void AttackTypeBox2Change() { attackTypeChange(1); }
    void AttackBonusBox2Change() { rowBonusChange(attackRow(1)); }
    void AttackValueEdit2Change() { rowValueChange(attackRow(1)); }
    void AttackDiceBox2Change() { rowDiceChange(attackRow(1)); }
    void DamageBonusBox2Change() { rowBonusChange(damageRow(1)); }
    void DamageValueEdit2Change() { rowValueChange(damageRow(1)); }
    void DamageDiceBox2Change() { rowDiceChange(damageRow(1)); }
    void AttackTypeBox3Change() { attackTypeChange(2); }
    void AttackBonusBox3Change() { rowBonusChange(attackRow(2)); }
    void AttackValueEdit3Change() { rowValueChange(attackRow(2)); }
    void AttackDiceBox3Change() { rowDiceChange(attackRow(2)); }
    void DamageBonusBox3Change() { rowBonusChange(damageRow(2)); }
    void DamageValueEdit3Change() { rowValueChange(damageRow(2)); }
    void DamageDiceBox3Change() { rowDiceChange(damageRow(2)); }
    void AttackTypeBox4Change() { attackTypeChange(3); }
    void AttackBonusBox4Change() { rowBonusChange(attackRow(3)); }
    void AttackValueEdit4Change() { rowValueChange(attackRow(3)); }
    void AttackDiceBox4Change() { rowDiceChange(attackRow(3)); }
    void DamageBonusBox4Change() { rowBonusChange(damageRow(3)); }
    void DamageValueEdit4Change() { rowValueChange(damageRow(3)); }
    void DamageDiceBox4Change() { rowDiceChange(damageRow(3)); }
    void AttackTypeBox5Change() { attackTypeChange(4); }
    void AttackBonusBox5Change() { rowBonusChange(attackRow(4)); }
    void AttackValueEdit5Change() { rowValueChange(attackRow(4)); }
    void AttackDiceBox5Change() { rowDiceChange(attackRow(4)); }
    void DamageBonusBox5Change() { rowBonusChange(damageRow(4)); }
    void DamageValueEdit5Change() { rowValueChange(damageRow(4)); }
    void DamageDiceBox5Change() { rowDiceChange(damageRow(4)); }

    // Powers and equipment.
    void PowersAvailableListDblClick();
    void PowerGridClick(int gridRow);
    void PowerGridDblClick();
    void PowerStepEditChange();
    void PowerDiceBoxChange();
    void NewPowerBtnClick();
    void EquipmentAvailableListDblClick();
    void EquipmentListDblClick();
    void NewEqBtnClick();

    // Legend points.
    int32_t SuggestLPOfficial() const;
    // Both suggestions are const: they can read the working copy but not change it, and they hand
    // the number back to the caller.
    int32_t SuggestLPFibonacci() const;
    // Not const, unlike the two calculations, so the step that puts a suggestion to use belongs
    // here and not in them.
    void SuggestBtnClick();

    // Controls (objectNames as their members).
    ListBox* CreatureList = nullptr;
    QScrollArea* DetailsScrollBox = nullptr;
    QLineEdit* SpeciesEdit = nullptr;
    QComboBox* SizeBox = nullptr;
    QComboBox* TypeBox = nullptr;
    QLineEdit* CostEdit = nullptr;
    QLineEdit* LPValueEdit = nullptr;
    QPushButton* SuggestBtn = nullptr;
    QComboBox* SuggestMethodBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QComboBox* RuleSetBox = nullptr;
    QComboBox* HabitatBox = nullptr;
    Memo* LootEdit = nullptr;
    Memo* RulesEdit = nullptr;
    Memo* DescriptionEdit = nullptr;
    Memo* HookEdit = nullptr;

    // One entry for each of the six attributes that the handlers name.
    std::array<AttributeControls, 6> attributes{};
    // Indexed by statistic row: groupRow, attackRow and damageRow give the valid indexes 0 to 24.
    // The array does no range check through its [] operator.
    std::array<StatControls, StatRows> stats{};
    SpinField Armor, Karma, KarmaStep, MinDur, MaxDur, SpellsNumber;
    QComboBox* KarmaStepDiceBox = nullptr;
    QCheckBox* AttcksForSpellsCheck = nullptr;
    QCheckBox* VariableEffeckCheck = nullptr;
    QPushButton* GetCBatMove = nullptr;
    QPushButton* GetFullMove = nullptr;
    QPushButton* GetUncBtn = nullptr;
    QPushButton* GetDeathBtn = nullptr;

    SpinField AttackNumber, NumAttackTypes;
    std::array<QComboBox*, AttackRows> AttackTypeBoxes{};

    // A SortedListBox, as EquipmentAvailableList is, so newAvailableName can add to either one.
    // EquipmentList is declared as a plain ListBox because it holds the creature's own lines.
    SortedListBox* PowersAvailableList = nullptr;
    StringGrid* PowerGrid = nullptr;
    QLabel* PowerLabel = nullptr;
    SpinField PowerStep;
    QComboBox* PowerDiceBox = nullptr;
    QPushButton* NewPowerBtn = nullptr;
    SortedListBox* EquipmentAvailableList = nullptr;
    ListBox* EquipmentList = nullptr;
    QPushButton* NewEqBtn = nullptr;

    QAction* Savechanges1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* DiscardChanges1 = nullptr;
    QAction* New1 = nullptr;
    QAction* RemoveCreature1 = nullptr;
    QAction* N4 = nullptr;

  protected:
    // Qt calls this for every request to close the window, including the one from the title bar.
    // Ignoring the event keeps the window open; accepting it lets the window close.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Sets the updating flag for a scope and puts the previous state back after.
    class Updating {
      public:
        // The old state is read in the initializer list, before the body raises the flag. Swapping
        // the two would save true each time and leave the flag raised for good.
        explicit Updating(TCritterForm& form) : form_(form), previous_(form.updating_) { form_.updating_ = true; }
        // Restoring instead of clearing makes guards nestable. If the flag is false, the outer
        // guard saves false and an inner one saves true; the end of the inner leaves the flag up,
        // and only the end of the outer lowers it. Being a destructor, it also runs on an early
        // return or an exception.
        ~Updating() { form_.updating_ = previous_; }
        // A copy would put the state back a second time, possibly after other code had changed the
        // flag, so copying is ruled out.
        Updating(const Updating&) = delete;
        Updating& operator=(const Updating&) = delete;

      private:
        // A reference, so the form has to outlive the guard. As a local variable in a member
        // function it does.
        TCritterForm& form_;
        bool previous_;
    };

    void build();
    QWidget* buildTopRows();
    QHBoxLayout* topLine_ = nullptr; // size to suggestion, one row where there is room
    QWidget* buildAttributes();
    QWidget* buildStatistics();
    QWidget* buildAttacks();
    QWidget* buildPowers();
    QWidget* buildEquipment();
    QWidget* buildDescription();
    void buildMenus();
    void connectHandlers();

    // The slot the working copy belongs to, or -1 (an empty table).
    bool hasSlot() const;
    // Takes no argument, so what it works on comes from the form's own state; creature_ and
    // current_ have to belong together when it is called.
    void commit();
    void load(int index);
    // Writes a number into a spinner without running the edit's handler.
    void setQuiet(const SpinField& field, int value);
    // The counterpart of setQuiet for edits without a spinner, such as the species or the cost.
    void setQuietText(QLineEdit* edit, const std::string& text);
    void selectDice(QComboBox* box, int index);
    void fillPowerGrid();
    void makePowerCurrent(int index);
    void fillEquipmentList();
    void enableAttackRows();
    // Asks for a new name and adds it to the list unless it is there in any case.
    void newAvailableName(SortedListBox& list, const std::string& caption, const std::string& prompt,
                          const std::string& kind);
    bool save();
    void endProgram();

    std::filesystem::path programFolder_;
    std::unique_ptr<Lookup> lookup_;
    // The window's lists, made by the reading thread once it has read the tables.
    struct AheadLists {
        // Plain strings rather than widgets, because Qt widgets may be touched only on the GUI
        // thread and these are filled on the reading thread.
        std::vector<std::string> types, attackTypes, powers, habitats, equipment, species;
        // Shared so that the sizes can outlive this struct once a list holds them, and const so
        // that no holder can alter them for the others.
        std::shared_ptr<const ItemTextSizes> sizes;
        void make(Lookup& tables, const QString& font);
    };
    // Members are destroyed in reverse order of declaration, so tablesAhead_ goes first and the
    // lists it writes to still exist at that moment. Moving this line below tablesAhead_ would
    // break that.
    std::unique_ptr<AheadLists> lists_; // before the reading that writes it
    std::unique_ptr<AheadTableLoad> tablesAhead_; // read while the window is made, taken by the first show
    // One creature held by value, so switching to another creature overwrites what is here.
    Creature creature_;
    int current_ = 0;
    int currentPower_ = 0;
    int32_t savedLegendPoints_ = 0;
    // Starts raised, so the state counts as updating while the controls are being made. A guard
    // can't lower it, since it would only restore true; it has to be set to false explicitly once.
    bool updating_ = true;
    bool showing_ = false;
    bool shownOnce_ = false;
    bool ending_ = false;
    // Null until setSideWindows has been called, since the side windows are made after this one.
    // The plain pointers don't own them.
    TDumpForm* dump_ = nullptr;
    TSplashForm* splash_ = nullptr;
    // Replaced as a whole by setExitHandler, so only the last handler set is in force.
    std::function<void(int)> exit_;
    // While New sets the bonuses: the creature whose bases are on display.
    const Creature* basesFrom_ = nullptr;
};

} // namespace beastwright
