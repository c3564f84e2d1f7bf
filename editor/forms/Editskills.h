#pragma once
// The skill editor: the artisan, knowledge and general skills as three branches of one tree, and
// the data of one skill, edited as a working copy of its kind.
#include <QWidget>

#include "EditorModel.h"
#include "Skill.h"
#include "SpinEdit.h"

struct LeaveRules;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TreeView;

class TSkillForm : public QWidget {
  public:
    TSkillForm();

    TreeView* SkillTree = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    QLabel* AttributeLbl = nullptr;
    QComboBox* AttributeBox = nullptr;
    QLabel* ModLbl = nullptr;
    SpinEdit Mod;
    QLabel* StrainLbl = nullptr;
    QLineEdit* StrainEdit = nullptr;
    QPushButton* NewArtisanBtn = nullptr;
    QPushButton* NewKnowledgeBtn = nullptr;
    QPushButton* NewGeneralBtn = nullptr;
    QPushButton* KillSkillBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void SkillTreeClick();
    void NewArtisanBtnClick() { newSkill(ArtisanKind); }
    void NewKnowledgeBtnClick() { newSkill(KnowledgeKind); }
    void NewGeneralBtnClick() { newSkill(GeneralKind); }
    void KillSkillBtnClick();
    void NameEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void AttributeBoxChange();
    void ModEditChange();
    void StrainEditChange();

    int currentKind() const { return kind_; }
    int currentIndex() const { return current_; }
    // The working copy of the current kind (a general skill's own fields only in generalCopy).
    const Skill& workingCopy() const { return kind_ == GeneralKind ? general_ : skill_; }
    const GeneralSkill& generalCopy() const { return general_; }

  private:
    void build(); // the controls, made before the first show
    void FillSkillTree();
    void ShowSkill();
    Skill& working() { return kind_ == GeneralKind ? general_ : skill_; }
    void load(int kind, int slot);
    void newSkill(int kind);
    void commit();
    LeaveRules leaveRules();

    Skill skill_;
    GeneralSkill general_;
    int kind_ = ArtisanKind;
    int current_ = 0;
    std::string loadedName_;
    bool filling_ = true; // until the first show
};
