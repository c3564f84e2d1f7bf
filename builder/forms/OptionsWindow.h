#pragma once
// The options window: the one holder of every program option (the fields of OptionsFormFields)
// and the controls that edit them. Hiding it copies the character's share of the options into
// the current character.
#include "Options.h"
#include "SideWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class UpDown;

class TOptionsForm : public SideWindow, public OptionsFormFields {
    Q_OBJECT
  public:
    TOptionsForm();
    ~TOptionsForm() override;

    void FormShow();
    void FormHide();
    void OKBtnClick();
    void AttributePointsEditChange();
    void SecondDisciplineAvailEditChange();
    void SheetLinesEditChange();
    void FirstRankCostBoxChange();
    void NextRankCostBoxChange();

    QLineEdit* AttributePointsEdit;
    UpDown* AttributePtsUD;
    QCheckBox* TalentAutoAssign;
    QCheckBox* SkillAutoAssign;
    QCheckBox* RestrictRaceDiscipline;
    QLineEdit* SecondDisciplineAvailEdit;
    UpDown* SecondDisciplineAvailUD;
    QComboBox* FirstRankCostBox;
    QComboBox* NextRankCostBox;
    QCheckBox* AutoWearCheck;
    QCheckBox* AutoPayDebtBox;
    QCheckBox* ConsolidateCoinsBox;
    QCheckBox* FamiliarAutoGainBox;
    RadioGroup* ThreadTalentGroup;
    RadioGroup* ThreadItemListingGroup;
    RadioGroup* ThreadCountGroup;
    QLineEdit* SheetLinesEdit;
    UpDown* SheetLinesUD;
    QCheckBox* SplitFileCheck;
    QPushButton* OKBtn;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void build(); // the controls, made before the first show
    void fillControls(); // the controls from the fields
    bool shownOnce_ = false;
};

extern TOptionsForm* OptionsWindow;
