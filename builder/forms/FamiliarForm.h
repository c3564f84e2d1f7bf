#pragma once
// The familiar window: edits a working copy of the current character's familiar (name, the broken
// oath, legend points and circle, circle bonuses, talent ranks, its pattern item, notes and base
// creature). OK and the close box copy it back into the character and refresh the main window;
// Cancel and Escape drop it.
#include "Bloodmagic.h"
#include "FamiliarLimits.h"
#include "SideWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class UpDown;

class TFamiliarForm : public SideWindow {
    Q_OBJECT
  public:
    TFamiliarForm();

    // The working copy; the main window's Edit button sets it before showing the window.
    ::Familiar Familiar;
    // Set from construction and while the window is being filled: the change handlers do nothing.
    bool Filling = true;

    void FormShow();
    void NameEditChange();
    void BrokenBoxClick();
    void LPEditChange();
    void AutoGainBoxClick();
    void BonusEditChange(int bonus); // DexBonusEditChange and its eleven twins
    void DexBonusEditChange() { BonusEditChange(FamiliarLimits::Dexterity); }
    void PlayerDurabilityBoxClick();
    void BindingsBoxClick();
    void TalentRankEditChange(int talent); // 0 Blood Share, 1 Thought Link, 2 Animal Possession, 3 Spell Matrix
    void BloodShareRankEditChange() { TalentRankEditChange(0); }
    void MagnitudeBoxChange();
    void CharTalentBoxChange();
    void CharTalentEditChange();
    void DefenseThreadEditChange(int thread); // CharPhysDefEditChange and its four twins
    void CharPhysDefEditChange() { DefenseThreadEditChange(0); }
    void NotesMemoChange();
    void CreatureBoxChange();
    void OKBtnClick();
    void CancelBtnClick();
    // The upper limits of the twelve bonus spinners for the familiar's circle.
    void UpdateBonusLimits();

    QLineEdit* NameEdit;
    QCheckBox* BrokenBox;
    QLineEdit* LPEdit;
    QLabel* CircleLbl;
    QCheckBox* AutoGainBox;
    std::array<QLineEdit*, FamiliarLimits::BonusCount> BonusEdit{};
    std::array<UpDown*, FamiliarLimits::BonusCount> BonusUD{};
    QCheckBox* PlayerDurabilityBox;
    QCheckBox* BindingsBox;
    std::array<QLineEdit*, 4> TalentRankEdit{};
    std::array<UpDown*, 4> TalentRankUD{};
    QComboBox* MagnitudeBox;
    QComboBox* CharTalentBox;
    QLineEdit* CharTalentEdit;
    UpDown* CharTalentUD;
    std::array<QLineEdit*, 5> DefenseThreadEdit{}; // CharPhysDefEdit .. CharMystArmorEdit
    std::array<UpDown*, 5> DefenseThreadUD{};
    QTextEdit* NotesMemo;
    QComboBox* CreatureBox;
    QTextEdit* DescriptionMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build(); // the controls, made before the first show
    int32_t& bonusField(int bonus);
    int32_t& talentRankField(int talent);
    void copyBack();
    void fill(); // the show steps, with Filling set
    bool changed_ = false; // a handler stored a value since the window was shown
};

extern TFamiliarForm* FamiliarForm;
