#pragma once
// The circle-ability editor: a list of the abilities' descriptions and the data of one ability,
// edited as a working copy; every change is carried at once into the circles that hold it.
#include <QWidget>

#include "CircleAbility.h"
#include "EditorModel.h"
#include "SpinEdit.h"

struct LeaveRules;
class QCloseEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

class TCircleAbilityForm : public QWidget {
  public:
    TCircleAbilityForm();

    QListWidget* AbilityList = nullptr;
    QLineEdit* DescriptionEdit = nullptr;
    SpinEdit PhDef, SpDef, SoDef, Initiative, RecoveryTests, MaxKarma;
    QPushButton* NewAbilityBtn = nullptr;
    QPushButton* KillAbilityBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void NewAbilityBtnClick();
    void KillAbilityBtnClick();
    void AbilityListClick();
    void DescriptionEditChange();

    const CircleAbility& workingCopy() const { return ability_; }
    int currentIndex() const { return current_; }

  private:
    void build(); // the controls, made before the first show
    void FillAbilityList();
    void ShowAbility();
    void AbilitySummary();
    void modifierChange(const SpinEdit& spin, int CircleAbility::*field);
    void commit();
    LeaveRules leaveRules();

    CircleAbility ability_;
    int current_ = 0;
    bool filling_ = false;
    CircleCarryJournal carried_;
};
