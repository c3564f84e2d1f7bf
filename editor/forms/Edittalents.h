#pragma once
// The talent editor: a list of the talent names and the data of one talent, edited as a working
// copy; a commit may also add a general skill named like the talent.
#include <QWidget>

#include "EditorModel.h"
#include "SpinEdit.h"
#include "Talent.h"

struct LeaveRules;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TTalentForm : public QWidget {
  public:
    TTalentForm();

    QListWidget* TalentList = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    QComboBox* AttributeBox = nullptr;
    SpinEdit Mod;
    QLineEdit* StrainEdit = nullptr;
    QComboBox* ActionBox = nullptr;
    QComboBox* KarmaBox = nullptr;
    QComboBox* BaseTalentBox = nullptr;
    SpinEdit Unc, Death, Spell;
    QCheckBox* SkillBox = nullptr;
    QPushButton* NewTalentBtn = nullptr;
    QPushButton* KillTalentBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void NewTalentBtnClick();
    void KillTalentBtnClick();
    void TalentListClick();
    void NameEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void AttributeBoxChange();
    void BaseTalentBoxChange();
    void StrainEditChange();
    void ActionBoxChange();
    void KarmaBoxChange();

    const Talent& workingCopy() const { return talent_; }
    int currentIndex() const { return current_; }

  private:
    void build(); // the controls, made before the first show
    void FillTalentList();
    void FillBaseTalentBox();
    void ShowTalent();
    void numberChange(const SpinEdit& spin, int& field);
    void commit();
    void refreshCurrentEntry();
    LeaveRules leaveRules();

    Talent talent_;
    int current_ = 0;
    bool filling_ = true; // until the first show
};
