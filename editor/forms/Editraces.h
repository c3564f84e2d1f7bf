#pragma once
// The race editor: a list of the race names and the data of one race, edited as a working copy
// and written back into the race table when the user moves on, makes a new race or ends by OK.
#include <QWidget>

#include "EditorModel.h"
#include "Race.h"
#include "SpinEdit.h"

struct LeaveRules;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TRaceForm : public QWidget {
  public:
    TRaceForm();

    // The six attributes in their row order: Dex, Str, Tgh, Per, Wil, Cha.
    static constexpr int AttributeCount = 6;

    QListWidget* RaceList = nullptr;
    QLineEdit* NameEdit = nullptr;
    QLineEdit* AbilitiesEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    SpinEdit Mod[AttributeCount], Min[AttributeCount], Max[AttributeCount];
    SpinEdit Move, Fly, PhysDef, SpellDef, SocialDef, MinSize, MaxSize, MaxMissileSize;
    SpinEdit StartingKarma, MaxKarma, KarmaStep, KarmaCost, PhysicalArmor, MysticalArmor,
        WoundThreshold;
    QCheckBox* FlyBox = nullptr;
    QLabel* KarmaDiceLbl = nullptr;
    QPushButton* NewRaceBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void NewRaceBtnClick();
    void DeleteBtnClick();
    void RaceListClick();
    void NameEditChange();
    void AbilitiesEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void FlyBoxClick();
    void KarmaStepEditChange();

    const Race& workingCopy() const { return race_; }
    int currentIndex() const { return current_; }

  private:
    void build(); // the controls, made before the first show
    enum class Limit { Modifier, Minimum, Maximum };

    void FillRaceList();
    void ShowRace();
    void attributeChange(int attribute, Limit which);
    AttributeLimits limits(int attribute) const;
    void commit();
    LeaveRules leaveRules();

    Race race_;
    int current_ = 1;
    bool filling_ = true; // until the first show
};
