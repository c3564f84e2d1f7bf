#pragma once
// The equipment editor: the sixteen equipment lists in one tree, the fields of the current item on
// the right, only those of its category enabled. One working copy per category; the current item
// is committed into its slot when another is chosen, on New and on OK.
#include <QWidget>

#include "EquipmentLists.h"
#include "SpinEdit.h"

struct LeaveRules;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TreeView;

class TEquipmentForm : public QWidget {
  public:
    TEquipmentForm();

    // The whole-number fields, in the order of their handlers.
    enum Number { Armor, Mystic, Initiative, Shatter, Blood, BloodWound, Depatterning, StrMin, DexMin, Damage,
                  Size, NumberCount };
    enum Range { Short, Medium, Long, RangeCount };

    TreeView* EquipmentTree = nullptr;
    QComboBox* NewTypeBox = nullptr;
    QPushButton* NewItemBtn = nullptr;
    QPushButton* KillItemBtn = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    QLineEdit* WeightEdit = nullptr;
    QLineEdit* CostEdit = nullptr;
    SpinEdit Numbers[NumberCount];
    QLabel* NumberLabels[NumberCount] = {};
    QLineEdit* RangeEdits[RangeCount] = {};
    QLabel* RangeLabels[RangeCount] = {};
    QCheckBox* AddStrengthBox = nullptr;
    QComboBox* MissileWpnBox = nullptr;
    QLabel* MissileWpnLbl = nullptr;
    QGroupBox* ArmorGroupBox = nullptr;
    QGroupBox* BloodGroupBox = nullptr;
    QGroupBox* AttributeGroupBox = nullptr;
    QGroupBox* WeaponGroupBox = nullptr;
    QGroupBox* RangeGroupBox = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void EquipmentTreeClick();
    void NewItemBtnClick();
    void KillItemBtnClick();
    void NameEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void WeightEditChange();
    void CostEditChange();
    void NumberEditChange(Number n);
    void RangeEditChange(Range r);
    void AddStrengthBoxClick();
    void MissileWpnBoxChange();

    void FillEquipmentTree();
    void ShowItem();

    int currentCategory() const { return editing_.category; }
    int currentIndex() const { return editing_.index; }
    equipment_lists::WorkingCopies& workingCopies() { return editing_.copies; }

  private:
    void build(); // the controls, made before the first show
    // The field of the current category that a control edits, or none.
    int* numberField(Number n);
    std::string* rangeField(Range r);
    void applyFieldSet(bool onItem);
    // Empties the fields of every kind, so that a new item shows none of the previous item's values.
    void clearKindFields();
    // The committed item's node takes its name.
    void commitWithNode();
    LeaveRules leaveRules();

    equipment_lists::Editing editing_;
    bool filling_ = true;
};
