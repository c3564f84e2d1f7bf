#pragma once
// The thread-item editor: the list of thread items, the fields of one item with its race and
// discipline restrictions, a preview of the whole item, the rank buttons that open the rank
// editor, Consolidate, and Export and Import of a single item. Edits go into a working copy that
// is committed into its table slot on a list click, New, Import and OK.
#include <QWidget>

#include "SpinEdit.h"
#include "ThreadItem.h"

struct LeaveRules;
class ListBox;
class Memo;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SortedListBox;
class TopScrollArea;

class TThreadItemForm : public QWidget {
  public:
    TThreadItemForm();

    static constexpr int RankButtonCount = 13; // basic properties and ranks 1 to 12

    ListBox* ItemList = nullptr;
    QPushButton* NewItemBtn = nullptr;
    QPushButton* KillItemBtn = nullptr;
    TopScrollArea* FieldArea = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;
    Memo* DescriptionMemo = nullptr;
    QCheckBox* UniqueItemBox = nullptr;
    QComboBox* ItemTypeBox = nullptr;
    QLineEdit* WeightEdit = nullptr;
    QLineEdit* CostEdit = nullptr;
    SpinEdit MaxThreads, SpellDefense, DexMin, StrMin, TghMin, PerMin, WilMin, ChaMin, LPMin, CircleMin;
    QComboBox* BaseCostBox = nullptr;
    ListBox* RaceList = nullptr;
    SortedListBox* RaceRestrictionList = nullptr;
    QPushButton* AddRestrictedRaceBtn = nullptr;
    QPushButton* CutRestrictedRaceBtn = nullptr;
    QRadioButton* RaceRestrictedRadio = nullptr;
    QRadioButton* RaceAllowedRadio = nullptr;
    ListBox* DisciplineList = nullptr;
    SortedListBox* DisciplineRestrictionList = nullptr;
    QPushButton* AddRestrictedDisBtn = nullptr;
    QPushButton* CutRestrictedDisBtn = nullptr;
    QRadioButton* DisRestrictedRadio = nullptr;
    QRadioButton* DisAllowedRadio = nullptr;
    QLabel* MaxRankDefinedLbl = nullptr;
    Memo* FullDescriptionMemo = nullptr;
    QPushButton* RankBtns[RankButtonCount] = {}; // BasicBtn, Rank1Btn .. Rank12Btn
    QPushButton* ConsolidateBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* ImportBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void ItemListClick();
    void NewItemBtnClick();
    void KillItemBtnClick();
    void NameEditChange();
    void CostEditChange();
    void AddRestrictedRace();
    void CutRestrictedRace();
    void UpdateRaceRestrictionString();
    void AddRestrictedDis();
    void CutRestrictedDis();
    void UpdateDisRestrictionString();
    void RankBtnClick(int rank);
    void ConsolidateBtnClick();
    void ExportBtnClick();
    void ImportBtnClick();

    // Copies the working copy into every control (the rank editor calls it too).
    void ShowItem();
    void FillItemList();
    // The preview of the working copy.
    void Preview();

    ThreadItem& workingCopy() { return item_; }
    int currentIndex() const { return current_; }

  private:
    void build(); // the controls, made before the first show
    bool onItem() const;
    void commit();
    void commitWithRow();
    void numberChange(const SpinEdit& spin, int& field, int factor = 1);
    void textChange(std::string& field, std::string value);
    // The controls and the field of the race (true) or the discipline restriction.
    struct Restriction {
        ListBox* all;
        SortedListBox* chosen;
        QRadioButton* restricted;
        std::string ThreadItem::*requirement;
        const char* unknownMessage;
    };
    Restriction restriction(bool races);
    void addRestricted(bool races);
    void cutRestricted(bool races);
    void buildRestriction(bool races);
    void showRestriction(bool races, const std::string& requirement, bool on);
    void BuildRaceRestrictionString();
    void BuildDisRestrictionString();
    LeaveRules leaveRules();

    ThreadItem item_;
    int current_ = 0;
    bool filling_ = true; // until the end of the first show
};
