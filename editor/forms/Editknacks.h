#pragma once
// The knack editor: the knacks in a tree under their disciplines, and the data of one knack,
// edited as a working copy, with its discipline's circle talents and the costs of the cost table.
#include <QWidget>

#include <vector>

#include "EditorModel.h"
#include "Knack.h"
#include "SpinEdit.h"
#include "TreeView.h"

struct LeaveRules;
class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;

class TKnackForm : public QWidget {
  public:
    TKnackForm();

    TreeView* KnackTree = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    QComboBox* DisciplineBox = nullptr;
    QComboBox* TalentBox = nullptr;
    SpinEdit MinRank;
    QLineEdit* StrainEdit = nullptr;
    QComboBox* LPBox = nullptr;
    QPushButton* NewKnackBtn = nullptr;
    QPushButton* KillKnackBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void NewKnackBtnClick();
    void KillKnackBtnClick();
    void KnackTreeClick();
    void NameEditChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void DisciplineBoxChange();
    void TalentBoxChange();
    void MinRankEditChange();
    void StrainEditChange();
    void LPBoxChange();

    const Knack& workingCopy() const { return knack_; }
    int currentIndex() const { return current_; }
    int currentDiscipline() const { return discipline_; }

  private:
    void build(); // the controls, made before the first show
    void ShowKnack();
    void FillKnackTree();
    void commit();
    LeaveRules leaveRules();

    Knack knack_;
    int current_ = 0;
    int discipline_ = 0;
    bool filling_ = false;
    bool firstFill_ = true;
    TreeView::Node* currentNode_ = nullptr; // the node the last build made for the current knack
};
