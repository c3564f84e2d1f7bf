#pragma once
// The thread-rank editor: one rank of the thread-item editor's working copy at a time (rank 0 is
// the basic properties). It edits its own copy of the item and commits a rank only into that
// working copy, on OK, Last Rank, Next and the close box's No; it never touches the table.
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "SpinEdit.h"
#include "ThreadItem.h"

class FrameGroupBox;
class ListBox;
class Memo;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class TopScrollArea;

class TThreadRankForm : public QWidget {
  public:
    TThreadRankForm();

    static constexpr int LastRank = 12;

    // The spinner fields, in the order of their handlers.
    enum Spin { DexMod, StrMod, TghMod, PerMod, WilMod, ChaMod, Initiative, PhysDef, SpellDef, SocialDef,
                MaxKarma, KarmaStep, Move, Fly, Carry, WoundThr, KnockD, NumRecovery, RecoveryStep, Damage,
                Attack, Size, Armor, Mystic, Depatterning, Blood, BloodWound, SpinCount };

    QLabel* ItemNameLbl = nullptr;
    QLabel* HeaderLbl = nullptr;
    TopScrollArea* FieldArea = nullptr;
    Memo* DescriptionMemo = nullptr;
    Memo* KeyMemo = nullptr;
    Memo* DeedMemo = nullptr;
    QComboBox* DeedBonusBox = nullptr;
    SpinEdit Spins[SpinCount];
    QLineEdit* ShortEdit = nullptr;
    QLineEdit* MediumEdit = nullptr;
    QLineEdit* LongEdit = nullptr;
    QComboBox* AddAttributeBox = nullptr;
    StringGrid* TalentBonusGrid = nullptr;
    ListBox* TalentList = nullptr;
    QLineEdit* TalentBonusEdit = nullptr;
    class UpDown* TalentBonusUD = nullptr;
    QLabel* TalentNameLbl = nullptr;
    QLabel* BonusLbl = nullptr;
    QLabel* TalentLbl = nullptr;
    QPushButton* AddTalentBtn = nullptr;
    QPushButton* CutTalentBtn = nullptr;
    FrameGroupBox* SpellAbilitiesBox = nullptr;
    StringGrid* SpellAbilitiesGrid = nullptr;
    StringGrid* SpellGrid = nullptr;
    QPushButton* AddSpellBtn = nullptr;
    QPushButton* CutSpellBtn = nullptr;
    QPushButton* PrevBtn = nullptr;
    QPushButton* NextBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Set by the opener before the window is shown.
    void setRank(int n) { rank_ = n < 0 ? 0 : n > LastRank ? LastRank : n; }
    int rank() const { return rank_; }
    const ThreadItem& ownCopy() const { return own_; }

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OKBtnClick();
    void CancelBtnClick();
    void PrevBtnClick();
    void NextBtnClick();
    void AddTalent();
    void CutTalent();
    void TalentBonusGridClick();
    void TalentBonusEditChange();
    void AddSpell();
    void CutSpell();
    void ShowSelectedBonus();

  private:
    void build(); // the controls, made before the first show
    // The rank shown, for reading; for writing, taken anew at each change (own_ may hold its ranks
    // with the working copy until the first change).
    const ThreadItemRank& shown() const { return own_.Ranks[static_cast<std::size_t>(rank_)]; }
    ThreadItemRank& current() { return own_.Ranks.edit()[static_cast<std::size_t>(rank_)]; }
    int* spinField(Spin s);
    void spinChange(Spin s);
    void DeedBonusBoxChange();
    void textChange(std::string ThreadItemRank::*field, std::string value);
    void showRank();
    void commit();
    void raiseMaxRank();
    void back(); // the thread-item window shows its item again and is enabled; this one hides

    ThreadItem own_;
    int rank_ = 0;
    int openingMaxRank_ = 0;
    int selected_ = -1;
    bool filling_ = true;
    // The spell grid's rows as last written: list key and spell name.
    std::vector<std::pair<std::string, std::string>> spellRows_;
};
