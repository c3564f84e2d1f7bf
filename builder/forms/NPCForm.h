#pragma once
// The random-character window: the generator's selections as controls. The steps and their state
// live in NPCGenerator; this window copies its controls into the selection fields before each
// handler and shows the control state the handler leaves.
#include <QDialog>

#include <array>
#include <filesystem>

#include "Npc.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ListBox;
class UpDown;
class TProfessionOptionForm;

class TNPCForm : public QDialog, public NPCGenerator {
    Q_OBJECT
  public:
    // readAhead: the professions file read on another thread (see NPCGenerator).
    explicit TNPCForm(NPCMainWindow* mainWindow, std::filesystem::path professionsFile = {},
                      std::function<ProfessionsFileRead()> readAhead = {});

    // The profession list window that Advanced opens (created beside this one).
    void setProfessionOptionForm(TProfessionOptionForm* form) { optionForm_ = form; }

    void AdvancedBtnClick();
    // Escape and the close box put the kept character back.
    void reject() override;

  protected:
    void controlsChanged() override;
    void hideWindow() override;
    void professionsChanged() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build(); // the controls, made before the first show
    void readControls();
    void fillBoxes();

    QComboBox* ProfessionsBox;
    QGroupBox* ProfessionModeGroup;
    std::array<QRadioButton*, 3> modeButtons_{};
    QComboBox* GenderBox;
    QComboBox* AttributeBox;
    QComboBox* RaceBox;
    QGroupBox* LPLimitGroup;
    std::array<QRadioButton*, 3> limitButtons_{};
    QLabel* LimitLabel;
    QLineEdit* LimitEdit;
    UpDown* LimitUD;
    QLabel* LimitLbl;
    QGroupBox* OptimizeGroup;
    QLabel* OptimizeLbl;
    QComboBox* OptimizeBox;
    QLabel* Label1;
    ListBox* StatOrderList;
    QPushButton* StatOrderUpBtn;
    QPushButton* StatOrderDownBtn;
    QPushButton* GenerateBtn;
    QPushButton* CancelBtn;
    QPushButton* AdvancedBtn;
    TProfessionOptionForm* optionForm_ = nullptr;
    bool filling_ = false;
};
