#pragma once
// The circle editor: the talents (each with its disciplinary flag) and the circle ability of one
// circle of the discipline editor's working discipline, edited as a working circle of its own and
// written into that discipline by OK, by a step to the previous or next circle, or by the close
// box answered No.
#include <QWidget>

#include "DisciplineRules.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;

class TCircleForm : public QWidget {
  public:
    TCircleForm();

    static constexpr int Slots = 7;

    QLabel* HeaderLbl = nullptr;
    QLabel* DisciplineLbl = nullptr;
    QComboBox* TalentBox[Slots + 1] = {};         // Talent1Box..Talent7Box at 1..7
    QCheckBox* TalentDiscCheck[Slots + 1] = {};   // Talent1DiscCheck..Talent7DiscCheck
    QComboBox* AbilityBox = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrevBtn = nullptr;
    QPushButton* NextBtn = nullptr;

    // The circle shown, 1..15: set by the discipline editor before it shows this window.
    int CircleNumber = 1;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OKBtnClick();
    void CancelBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    void TalentBoxChange(int slot);
    void AbilityBoxChange();
    void TalentDiscCheckClick(int slot);
    void NormalizeTalents();

    const Circle& workingCircle() const { return circle_; }

  private:
    void build(); // the controls, made before the first show
    void loadAndShow();
    void writeCircle();
    void step(int by);
    void giveBack(bool write);

    Circle circle_;
    bool filling_ = true; // until the first show
};
