#pragma once
// The discipline editor: a list of the disciplines and the data of one, edited as a working copy
// and written back when the user moves on, makes a new discipline or ends by OK. Its fifteen
// circles are edited by the circle editor, on this window's working copy.
#include <QWidget>

#include "DisciplineRules.h"
#include "SpinEdit.h"

struct LeaveRules;
class Memo;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

class TDisciplineForm2 : public QWidget {
  public:
    TDisciplineForm2();

    static constexpr int CircleButtons = 15;

    QListWidget* DisciplineList = nullptr;
    QPushButton* NewDisciplineBtn = nullptr;
    QPushButton* KillDisciplineBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QWidget* DataPanel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QComboBox* RuleSetBox = nullptr; // never shown
    QLineEdit* ReferenceEdit = nullptr;
    QLabel* CircleDefinedLbl = nullptr;
    QListWidget* RaceList = nullptr;
    QListWidget* RestrictedList = nullptr;
    QPushButton* AddRestrictedRaceBtn = nullptr;
    QPushButton* CutRestrictedRaceBtn = nullptr;
    QPushButton* EdtCircleBtn[CircleButtons + 1] = {}; // 1..15
    QCheckBox* SpellLimitBox = nullptr;
    QLabel* LimitLbl = nullptr;
    SpinEdit SpellNumLimit; // SpellNumLimitEdit, SpellNumLimitUD
    Memo* DetailsMemo = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void DisciplineListClick();
    void NewDisciplineBtnClick();
    void KillDisciplineBtnClick();
    void AddRestrictedRaceBtnClick();
    void CutRestrictedRaceBtnClick();
    void EdtCircleBtnClick(int circle);
    void NameEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void SpellLimitBoxClick();
    void SpellNumLimitEditChange();

    // The circle editor reads and writes the working discipline, then refreshes this window.
    Discipline& workingDiscipline() { return discipline_; }
    void ShowDiscipline();
    int currentNumber() const { return current_; }

  private:
    void build(); // the controls, made before the first show
    void FillDisciplineList();
    void CountDefinedCircles();
    void fillRaceLists();
    void showSpellLimit(bool limited);
    bool hasCurrent() const;
    void commit();
    LeaveRules leaveRules();

    Discipline discipline_;
    int current_ = 0; // 1..count; 0 when there is no discipline
    bool filling_ = true; // until the first show
};
