/*
 * Edits the knack table through a working copy, knack_, which belongs to slot current_ of the
 * shared tables. Control handlers write only to that copy, and commit() puts it back into its slot
 * before another knack is chosen or added, and as part of the leave rules. ShowKnack() carries the
 * copy to the controls and settles discipline_, and FillKnackTree() then rebuilds the tree and
 * opens that discipline's branch, so the two are called in that order. Both fill under filling_,
 * which makes the change handlers return at once, so that filling a control is not taken for an
 * edit.
 */
#include "Editknacks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "DetailControls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorFields.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Text.h"
#include "TreePick.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

Lookup& tables() {
    return editorTables();
}

// Gives the bound that slot checks here use. Valid slots run from 0 to one below the result, so
// with no knacks even slot 0 is out of range.
int usedKnacks(const Lookup& l) {
    return usedCount(l.KnackCount, Lookup::KnackCapacity);
}

} // namespace

TKnackForm::TKnackForm() {
    setObjectName("KnackForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Knacks");
    resize(760, 500);
    // The controls are made by build() only before the first show, so the widget pointers are
    // still null after construction.
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TKnackForm::build() {
    auto* top = new QHBoxLayout(this);

    KnackTree = named<TreeView>(*this, "KnackTree");
    KnackTree->setLabelEditing(true); // edits only the tree
    addListColumn(*top, *KnackTree, "Knacks:", "Click a Knack to edit it.", 1);

    QVBoxLayout* dataSide = addColumn(*top, *this, "Knack Data:", 1);
    NameEdit = named<QLineEdit>(*this, "NameEdit");
    ReferenceEdit = named<QLineEdit>(*this, "ReferenceEdit");
    StrainEdit = named<QLineEdit>(*this, "StrainEdit");
    OfficialBox = makeOfficialBox(*this);
    DisciplineBox = named<QComboBox>(*this, "DisciplineBox");
    TalentBox = named<QComboBox>(*this, "TalentBox");
    LPBox = named<QComboBox>(*this, "LPBox");
    // The cost can be typed as well as picked. NoInsert keeps a typed cost from joining the list
    // of choices.
    LPBox->setEditable(true);
    LPBox->setInsertPolicy(QComboBox::NoInsert);
    makeWholeNumberEdit(*LPBox);
    MinRank = makeReadOnlySpinEdit(this, "MinRank", -10, 25);
    fitSpinEdit(MinRank);
    FieldGrid fields(*this);
    fields.fields({
        {"Name:", NameEdit},
        {"Official:", OfficialBox},
        {"Reference:", ReferenceEdit},
        {"Discipline:", DisciplineBox},
        {"Talent:", TalentBox},
        {"Min. Rank:", MinRank.edit, MinRank.spinner},
        {"Additional Strain:", StrainEdit},
        {"Legend Point Cost:", LPBox},
    });
    fields.layout()->setColumnStretch(3, 1);
    dataSide->addLayout(fields.layout());
    addRenameNote(*dataSide, *this,
                  {"Note: Changing the name of an existing Knack", "will cause character files that use that Knack to ",
                   "load wrong or not at all, and may make it ", "impossible to start The Amber Cairn."});
    dataSide->addStretch();
    NewKnackBtn = makeButton(*this, "NewKnackBtn", "&New Knack");
    KillKnackBtn = makeButton(*this, "KillKnackBtn", "&Delete Knack");
    addOkCancel(*this, *addButtonRow(*dataSide, {NewKnackBtn, KillKnackBtn}), OkBtn, CancelBtn, true);

    // The handlers are connected after all the controls exist, since a handler may reach controls
    // other than its own.
    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*StrainEdit, [this] { StrainEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*DisciplineBox, [this] { DisciplineBoxChange(); });
    onChange(*TalentBox, [this] { TalentBoxChange(); });
    onChange(*LPBox, [this] { LPBoxChange(); });
    onChange(*MinRank.edit, [this] { MinRankEditChange(); });
    onPick(*KnackTree, [this] { KnackTreeClick(); });
    onClick(*NewKnackBtn, [this] { NewKnackBtnClick(); });
    onClick(*KillKnackBtn, [this] { KillKnackBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
}

// Starts each showing at slot 0, or with a blank knack if the table is empty. The cost and
// discipline lists are filled anew here, before ShowKnack() selects entries in them.
void TKnackForm::FormShow() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    setItems(*LPBox, knackCostItems(l));
    std::vector<std::string> disciplines;
    for (const Discipline& discipline : l.listedDisciplines()) disciplines.push_back(discipline.Name);
    setItems(*DisciplineBox, disciplines);
    // Zero stands for no discipline, as disciplines are numbered from 1. ShowKnack() replaces it
    // if the knack's discipline is found.
    discipline_ = 0;
    knack_ = usedKnacks(l) > 0 ? *l.Knacks[0] : Knack{};
    current_ = 0;
    ShowKnack();
    FillKnackTree();
    // From now on the tree holds branches whose open state a later rebuild should carry over.
    firstFill_ = false;
}

// Copies knack_ to the controls and rebuilds the talent list for its discipline. It changes
// discipline_ but leaves knack_ as it is, so it can be called again after any change to the copy.
void TKnackForm::ShowKnack() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    const DetailControls details(*this, current_ >= 0 && current_ < usedKnacks(l),
                                 {KnackTree, NewKnackBtn, OkBtn, CancelBtn});
    setText(*NameEdit, knack_.Name);
    setText(*ReferenceEdit, knack_.Reference);
    setText(*StrainEdit, knack_.AdditionalStrain);
    setItemIndex(*OfficialBox, officialIndex(knack_.Official));
    MinRank.spinner->setPosition(knack_.TalentRank);
    LPBox->setEditText(QString::number(knack_.LPCost));
    // Discipline numbers start at 1 and combo box positions at 0, so discipline 3 is selected as
    // item 2. If the knack's discipline is not found, discipline_ keeps its value and the talents
    // listed are still those of that discipline.
    if (const int d = findDiscipline(l, knack_.Discipline); d > 0) {
        discipline_ = d;
        setItemIndex(*DisciplineBox, d - 1);
    }
    TalentBox->hide();
    const std::vector<CircleTalent> talents = circleTalents(l, discipline_);
    std::vector<std::string> names;
    int selected = -1;
    for (const CircleTalent& t : talents) {
        // The first talent with a matching identifier wins. The size is read before the name is
        // added, so it is the position that name will get: the third talent gives 2. Without a
        // match, selected stays -1.
        if (selected < 0 && t.identifier == knack_.Talent) selected = static_cast<int>(names.size());
        names.push_back(t.name);
    }
    setItems(*TalentBox, names);
    setItemIndex(*TalentBox, selected);
    TalentBox->show();
}

// Rebuilds the whole tree from the tables, not from knack_, so a name still being edited appears
// only after a commit.
void TKnackForm::FillKnackTree() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    // Which discipline nodes the user had opened, by discipline number.
    std::vector<bool> opened;
    if (!firstFill_)
        for (int r = 0; r < KnackTree->rootCount(); ++r) {
            const auto number = static_cast<std::size_t>(TreeView::data(KnackTree->root(r)));
            // Discipline numbers serve directly as indexes, so the vector is one longer than the
            // highest number: roots 1 and 2 need size 3, with entry 0 unused.
            if (opened.size() <= number) opened.resize(number + 1, false);
            opened[number] = TreeView::isExpanded(KnackTree->root(r));
        }
    KnackTree->beginUpdate();
    KnackTree->clearNodes();
    // Clearing the tree removes the node this pointed to. The loop below sets it again when it
    // reaches the slot of the current knack.
    currentNode_ = nullptr;
    const std::vector<std::vector<int>> branches = knackBranches(l);
    for (std::size_t b = 0; b < branches.size(); ++b) {
        // Branch 0 belongs to discipline 1. The number is stored as the root's data, and the next
        // rebuild reads it back to restore the open branches.
        const int number = static_cast<int>(b) + 1;
        TreeView::Node* root =
            KnackTree->addRoot(l.Disciplines[static_cast<std::size_t>(number)].Name, number);
        for (int slot : branches[b]) {
            TreeView::Node* node =
                KnackTree->addChild(root, l.Knacks[static_cast<std::size_t>(slot)]->Name, slot);
            if (slot == current_) currentNode_ = node;
        }
        // The size check covers the first fill, when opened is empty, and disciplines that had no
        // node before the rebuild.
        if (number < static_cast<int>(opened.size()) && opened[static_cast<std::size_t>(number)])
            KnackTree->expandNode(root);
    }
    // The current discipline is opened even if the user had closed it, so the current knack's
    // branch is in view. Root positions are one below discipline numbers.
    if (discipline_ > 0 && discipline_ <= KnackTree->rootCount()) KnackTree->expandNode(KnackTree->root(discipline_ - 1));
    KnackTree->endUpdate();
}

// Writes the working copy to its slot. It does nothing if current_ is not a used slot, as with an
// empty table.
void TKnackForm::commit() {
    Lookup& l = tables();
    if (current_ >= 0 && current_ < usedKnacks(l)) l.Knacks[static_cast<std::size_t>(current_)] = knack_;
}

// Switches to the knack clicked on. Discipline nodes and the node of the current knack are
// ignored, so clicking the latter does not reload it over unsaved edits.
void TKnackForm::KnackTreeClick() {
    if (filling_) return;
    TreeView::Node* node = KnackTree->selectedNode();
    if (!node || TreeView::level(node) == 0 || node == currentNode_) return;
    // Name and discipline are taken from the node first, because FillKnackTree() below replaces
    // the nodes.
    const std::string clicked = TreeView::text(node);
    const int number = TreeView::indexOf(TreeView::rootOf(node)) + 1;
    commit();
    Lookup& l = tables();
    // The lookup goes by name within the branch's discipline, since knacks of different
    // disciplines may share a name. If it fails, the current knack stays in place.
    const int found = findKnack(l, clicked, l.Disciplines[static_cast<std::size_t>(number)].Identifier);
    if (found >= 0) {
        knack_ = l.Knacks[static_cast<std::size_t>(found)];
        current_ = found;
    } else {
        dialogs().showMessage("Knack not found");
    }
    ShowKnack();
    FillKnackTree();
}

void TKnackForm::NameEditChange() {
    if (filling_) return;
    const std::string typed = text(*NameEdit);
    const QString lower = toQString(typed).toLower();
    const Lookup& l = tables();
    // Compares without regard to case and skips the knack's own slot, which may still hold its old
    // name. A clash brings a message, but the name is accepted all the same.
    for (auto [k, other] : indexed(used(l.Knacks, l.KnackCount))) {
        if (k != current_ && other->Discipline == knack_.Discipline &&
            toQString(other->Name).toLower() == lower)
            dialogs().showMessage("Making two Knacks for the same discipline with the same name will prove "
                                  "impractical.");
    }
    knack_.Name = typed;
    // The identifier is made from the copy, so the new name has to be stored first.
    knack_.Identifier = knackIdentifier(knack_);
}

void TKnackForm::OfficialBoxChange() {
    if (filling_) return;
    knack_.Official = text(*OfficialBox);
}

void TKnackForm::ReferenceEditChange() {
    if (filling_) return;
    knack_.Reference = text(*ReferenceEdit);
}

void TKnackForm::StrainEditChange() {
    if (filling_) return;
    knack_.AdditionalStrain = text(*StrainEdit);
}

void TKnackForm::MinRankEditChange() {
    if (filling_) return;
    knack_.TalentRank = MinRank.spinner->position();
}

void TKnackForm::DisciplineBoxChange() {
    if (filling_) return;
    const std::string chosen = text(*DisciplineBox);
    const Lookup& l = tables();
    // Slot 0 is not a listed discipline, so the search starts at 1 and the highest index is one
    // below the capacity.
    for (int d = 1; d <= std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1); ++d) {
        const Discipline& discipline = l.Disciplines[static_cast<std::size_t>(d)];
        if (discipline.Name != chosen) continue;
        knack_.Discipline = discipline.Identifier;
        discipline_ = d;
        knack_.Identifier = knackIdentifier(knack_);
        // Refills the talent box for the new discipline. The knack's talent is left alone, and
        // nothing is selected if the new list lacks it.
        ShowKnack();
        return;
    }
}

void TKnackForm::TalentBoxChange() {
    if (filling_) return;
    const std::string chosen = text(*TalentBox);
    const Lookup& l = tables();
    for (const Talent& talent : used(l.Talents, l.TalentCount))
        if (talent.Name == chosen) {
            knack_.Talent = talent.Identifier;
            return;
        }
}

void TKnackForm::LPBoxChange() {
    if (filling_) return;
    // Text that does not give a whole number leaves the last cost in place, so a half-typed entry
    // does no harm to the copy.
    if (const std::optional<int> cost = wholeNumber(*LPBox)) knack_.LPCost = *cost;
}

void TKnackForm::NewKnackBtnClick() {
    Lookup& l = tables();
    if (usedKnacks(l) >= Lookup::KnackCapacity) {
        dialogs().showMessage(tableFullMessage("knack", Lookup::KnackCapacity, "knacks"));
        return;
    }
    // Edits to the previous knack must be stored before knack_ and current_ are replaced.
    commit();
    knack_ = Knack{};
    // The count before appending is the new slot: with 5 knacks in slots 0 to 4, the new one gets
    // slot 5.
    current_ = l.KnackCount;
    appendBounded(l.Knacks, l.KnackCount, knack_);
    ShowKnack();
    FillKnackTree();
}

void TKnackForm::KillKnackBtnClick() {
    Lookup& l = tables();
    if (current_ < 0 || current_ >= usedKnacks(l)) return;
    if (dialogs().messageDlg("Delete the Knack '" + knack_.Name + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    // There is no commit first, as the edits belong to the knack being removed. The editor then
    // goes back to slot 0.
    removeUsed(l.Knacks, l.KnackCount, current_);
    current_ = 0;
    knack_ = l.Knacks[0];
    ShowKnack();
    FillKnackTree();
}

// Bundles what the three ways of leaving need: storing the copy, loading the knacks again and
// returning to the menu.
LeaveRules TKnackForm::leaveRules() {
    return {[this] { commit(); }, [this] { tables().LoadKnacks(); }, [this] { backToMenu(*this); }, false, true};
}

void TKnackForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TKnackForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TKnackForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
