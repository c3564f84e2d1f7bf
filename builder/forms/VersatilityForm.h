#pragma once
// The versatility window: the talents the character may take through the racial ability
// Versatility, rebuilt on every activation; OK or a double click takes the selected one.
#include "SideWindow.h"
#include "Versatility.h"

#include <vector>

class ListBox;
class QLabel;
class QPushButton;

class TVersatilityForm : public SideWindow {
    Q_OBJECT
  public:
    TVersatilityForm();

    // Rebuilds the candidates and the list from the current character.
    void FormActivate();
    void OkBtnClick() { TakeSelectedTalent(); }
    void CancelBtnClick() { leave(); }
    void TakeSelectedTalent();

    ListBox* TalentCandidateLBox;
    QLabel* PromptLbl;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    // The candidates of the last activation, in the list's order.
    std::vector<Versatility::Candidate> candidates;

  private:
    void build(); // the controls, made before the first show

  protected:
    void showEvent(QShowEvent* event) override;
};

extern TVersatilityForm* VersatilityForm;
