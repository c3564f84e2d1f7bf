#pragma once
// The spell editor: every spell of every spell list in one grid, by discipline or by name, and the
// data of one spell, edited as a working copy and written back when the user moves on, makes a new
// spell, copies spells or ends by OK; ranges of rows can be deleted or copied to a discipline.
#include <QWidget>

#include <vector>

#include "SpellLists.h"

struct LeaveRules;
class QAction;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class StringGrid;

class TSpellForm : public QWidget {
  public:
    TSpellForm();

    StringGrid* SpellGrid = nullptr;
    QMenu* SpellPopup = nullptr;
    QAction* SortbyDiscipline1 = nullptr;
    QAction* SortbyName1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* KillSpellBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QComboBox* DestinationBox = nullptr;
    QPushButton* CopySpellsBtn = nullptr;
    QGroupBox* SpellDataPanel = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* DisciplineBox = nullptr;
    QComboBox* CircleBox = nullptr;
    QComboBox* ThreadsBox = nullptr;
    QComboBox* WeaveBox = nullptr;
    QComboBox* RangeBox = nullptr;
    QComboBox* DurationBox = nullptr;
    QComboBox* EffectBox = nullptr;
    QComboBox* ReattuneBox = nullptr;
    QComboBox* CastingBox = nullptr;
    QComboBox* OfficialBox = nullptr;
    QLineEdit* ReferenceEdit = nullptr;

    void FormShow();
    void FormClose(QCloseEvent& event);
    void OkBtnClick();
    void CancelBtnClick();
    void NewBtnClick();
    void KillSpellBtnClick();
    void CopySpellsBtnClick();
    void SpellGridClick();
    void SortbyDiscipline1Click();
    void SortbyName1Click();
    void NameEditChange();
    void DisciplineBoxChange();
    void OfficialBoxChange();
    void ReferenceEditChange();
    void CircleBoxChange();

    const Spell& workingSpell() const { return spell_; }
    SpellPlace currentPlace() const { return place_; }
    int currentRow() const { return currentRow_; }
    SpellOrder order() const { return order_; }

    // Refills the grid in the current order (public for the benchmark).
    void FillGrid();

  private:
    void build(); // the controls, made before the first show
    void SortWithinLists();
    void SortListsByName();
    void ShowSpell();
    void CommitSpell();
    // Runs a reordering of the lists and finds the current spell's slot again afterwards.
    template <class Reorder> void keepingPlace(Reorder reorder);
    // The grid row that shows the working spell (the last one, if several) becomes current.
    void markCurrentRow();
    SpellCells cellsOf(const Spell& spell) const;
    SpellCells rowCells(int row) const;
    void writeRow(int row, const SpellCells& cells);
    std::vector<SpellCells> selectedRows() const;
    void fieldChange(QComboBox& box, std::string Spell::*field);
    LeaveRules leaveRules();

    Spell spell_;
    SpellPlace place_;
    int currentRow_ = 1;
    std::vector<SpellPlace> rowPlaces_; // of the last fill, for markCurrentRow
    bool filling_ = true;               // until the first show
    bool disciplineChanged_ = false;
    SpellOrder order_ = SpellOrder::ByDiscipline;
};
