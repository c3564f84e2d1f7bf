/*
 * Edits three skill tables, artisan, knowledge and general, shown as three branches of one tree.
 * The pair kind_ and current_ names the slot being edited; its data is held in general_ for a
 * general skill and in skill_ for the other two kinds. Handlers change that working copy, and
 * commit writes it to the table when another node is picked or through the leave rules. The tree
 * shows the names as last committed, and loadedName_ keeps the current one so that its node can be
 * found after a rename.
 */
#include "Editskills.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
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
#include "TreeView.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

Lookup& tables() {
    return editorTables();
}

// The position is the kind number: FillSkillTree passes it on as the index of the branch, and
// SkillTreeClick reads it back as the kind of the clicked skill.
const char* const kindRoots[] = {"Artisan Skills", "Knowledge Skills", "General Skills"};
// The position in the box is stored as the skill's AttributeKey, so a changed order would give the
// skills already stored another attribute.
const char* const attributeItems[] = {"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"};

} // namespace

TSkillForm::TSkillForm() {
    setObjectName("SkillForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Skills");
    resize(700, 480);
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TSkillForm::build() {
    auto* top = new QHBoxLayout(this);

    SkillTree = named<TreeView>(*this, "SkillTree");
    addListColumn(*top, *SkillTree, "Skills:", "Click a Skill to edit it.", 1);

    QVBoxLayout* dataSide = addColumn(*top, *this, "Skill Data:", 1);
    FieldGrid fields(*this);
    NameEdit = named<QLineEdit>(*this, "NameEdit");
    OfficialBox = makeOfficialBox(*this);
    ReferenceEdit = named<QLineEdit>(*this, "ReferenceEdit");
    AttributeLbl = named<QLabel>(*this, "AttributeLbl", "Associated Attribute:");
    AttributeBox = named<QComboBox>(*this, "AttributeBox");
    for (const char* item : attributeItems)
        addItem(*AttributeBox, item);
    ModLbl = named<QLabel>(*this, "ModLbl", "Modifier:");
    Mod = makeReadOnlySpinEdit(this, "Mod", -10, 10);
    fitSpinEdit(Mod);
    StrainLbl = named<QLabel>(*this, "StrainLbl", "Strain:");
    StrainEdit = named<QLineEdit>(*this, "StrainEdit");
    fields.fields({{"Name:", NameEdit}, {"Official:", OfficialBox}, {"Reference:", ReferenceEdit}});
    fields.field(*AttributeLbl, AttributeBox);
    fields.field(*ModLbl, Mod.edit, Mod.spinner);
    fields.field(*StrainLbl, StrainEdit);
    fields.layout()->setColumnStretch(3, 1);
    dataSide->addLayout(fields.layout());
    addRenameNote(*dataSide, *this,
                  {"Note: Changing the name of an existing Skill ", "will cause character files that use this skill to ",
                   "load wrong or not at all."});
    dataSide->addStretch();

    NewArtisanBtn = makeButton(*this, "NewArtisanBtn", "New &Artisan Skill");
    NewKnowledgeBtn = makeButton(*this, "NewKnowledgeBtn", "New &Knowledge Skill");
    NewGeneralBtn = makeButton(*this, "NewGeneralBtn", "New &General Skill");
    KillSkillBtn = makeButton(*this, "KillSkillBtn", "&Delete Skill");
    auto* recordButtons = new QGridLayout;
    recordButtons->addWidget(NewArtisanBtn, 0, 0);
    recordButtons->addWidget(NewKnowledgeBtn, 0, 1);
    recordButtons->addWidget(NewGeneralBtn, 1, 0);
    recordButtons->addWidget(KillSkillBtn, 1, 1);
    dataSide->addLayout(recordButtons);
    addOkCancel(*this, *addButtonRow(*dataSide, {}), OkBtn, CancelBtn, true);

    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*StrainEdit, [this] { StrainEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*AttributeBox, [this] { AttributeBoxChange(); });
    onChange(*Mod.edit, [this] { ModEditChange(); });
    onPick(*SkillTree, [this] { SkillTreeClick(); });
    onClick(*NewArtisanBtn, [this] { NewArtisanBtnClick(); });
    onClick(*NewKnowledgeBtn, [this] { NewKnowledgeBtnClick(); });
    onClick(*NewGeneralBtn, [this] { NewGeneralBtnClick(); });
    onClick(*KillSkillBtn, [this] { KillSkillBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
}

// Each show rebuilds the tree and starts at the first artisan skill. filling_ is cleared first,
// since the input handlers ignore everything while it is set.
void TSkillForm::FormShow() {
    filling_ = false;
    FillSkillTree();
    load(ArtisanKind, 0);
    ShowSkill();
}

// Rebuilds the tree from the tables alone. Uncommitted edits stay in the working copy, and the
// current node keeps the name in loadedName_.
void TSkillForm::FillSkillTree() {
    const Lookup& l = tables();
    SkillTree->beginUpdate();
    SkillTree->clearNodes();
    for (int kind = 0; kind < 3; ++kind) {
        TreeView::Node* root = SkillTree->addRoot(kindRoots[kind], kind);
        for (int i = 0; i < skillCount(l, kind); ++i)
            SkillTree->addChild(root, skillAt(l, kind, i).Name, i);
    }
    SkillTree->endUpdate();
}

// Makes a slot current and copies its skill. For a slot out of range, such as slot 0 of an empty
// table, the old copy stays, but current_ is then out of range as well and commit writes nothing.
void TSkillForm::load(int kind, int slot) {
    const Lookup& l = tables();
    kind_ = kind;
    current_ = slot;
    if (slot >= 0 && slot < skillCount(l, kind)) {
        // A general skill has an attribute, a modifier and strain besides the common data, so it
        // is copied into general_ to keep them.
        if (kind == GeneralKind)
            general_ = l.GeneralSkills[static_cast<std::size_t>(slot)];
        else
            skill_ = skillAt(l, kind, slot);
    }
    loadedName_ = working().Name;
}

// Shows the working copy with filling_ set, so that the handlers do not store what is being
// displayed.
void TSkillForm::ShowSkill() {
    FillingGuard guard(filling_);
    const DetailControls details(
        *this, current_ >= 0 && current_ < skillCount(tables(), kind_),
        {SkillTree, NewArtisanBtn, NewKnowledgeBtn, NewGeneralBtn, OkBtn, CancelBtn});
    const bool general = kind_ == GeneralKind;
    const Skill& shown = workingCopy();
    setText(*NameEdit, shown.Name);
    setText(*ReferenceEdit, shown.Reference);
    setItemIndex(*OfficialBox, officialIndex(shown.Official));
    if (general) {
        setText(*StrainEdit, general_.Strain);
        // A key without an attribute shows as no selection. AttributeBoxChange ignores a negative
        // index, so the stored key survives.
        setItemIndex(*AttributeBox, hasAttributeKey(general_.AttributeKey) ? general_.AttributeKey : -1);
        Mod.spinner->setPosition(general_.AttributeModifier);
    }
    // The attribute, modifier and strain controls are visible for general skills only. For the
    // other kinds they are hidden and not refilled.
    for (QWidget* w : std::initializer_list<QWidget*>{AttributeLbl, AttributeBox, ModLbl, Mod.edit, Mod.spinner,
                                                      StrainLbl, StrainEdit})
        w->setVisible(general);
}

// Writes the copy that belongs to kind_ into its slot; without a current skill it does nothing.
void TSkillForm::commit() {
    Lookup& l = tables();
    if (current_ < 0 || current_ >= skillCount(l, kind_)) return;
    const auto i = static_cast<std::size_t>(current_);
    switch (kind_) {
    case ArtisanKind: l.ArtisanSkills[i] = skill_; break;
    case KnowledgeKind: l.KnowledgeSkills[i] = skill_; break;
    default: l.GeneralSkills[i] = general_; break;
    }
}

// Leaves the current skill for the clicked one: commit, renew the old node's name, then find and
// load the new skill. The commit has to come before load, which overwrites the working copy.
void TSkillForm::SkillTreeClick() {
    if (filling_) return;
    TreeView::Node* node = SkillTree->selectedNode();
    // A click on one of the three branch captions picks no skill and leaves the current one in
    // place.
    if (!node || TreeView::level(node) == 0) return;
    const int clickedKind = TreeView::indexOf(TreeView::rootOf(node));
    const std::string clicked = TreeView::text(node);
    commit();
    // A name edit changes only the working copy, so the node still has the old name. If a skill
    // loaded as "Fishing" was renamed "Angling", the node "Fishing" in the branch of kind_ is
    // looked up and becomes "Angling".
    TreeView::Node* root = SkillTree->root(kind_);
    for (int i = 0; i < TreeView::childCount(root); ++i)
        if (TreeView::text(TreeView::child(root, i)) == loadedName_) {
            SkillTree->setText(TreeView::child(root, i), working().Name);
            break;
        }
    loadedName_ = working().Name; // the node and the table hold it now
    // The kind is part of the search because names are unique only within a kind; two branches may
    // each hold the same name.
    const int found = findSkill(tables(), clickedKind, clicked);
    if (found < 0) {
        dialogs().showMessage("Skill '" + clicked + "' not found");
        return;
    }
    load(clickedKind, found);
    ShowSkill();
}

// Appends a skill of the given kind. A skill already current stays so, with its edits still
// uncommitted; the new one then only appears in the tree.
void TSkillForm::newSkill(int kind) {
    // Has to be worked out before the append: with slot 0 current in an empty artisan table, a new
    // artisan skill raises the count from 0 to 1 and the same test would then find a current
    // skill.
    const bool none = current_ < 0 || current_ >= skillCount(tables(), kind_);
    const std::string full = appendNewSkill(tables(), kind);
    if (!full.empty()) {
        dialogs().showMessage(full);
        return;
    }
    FillSkillTree();
    // Without a current skill the new one becomes current, so that its fields can be edited.
    if (none) {
        // The new skill is the last of its kind, so with a count of 1 it is in slot 0.
        load(kind, skillCount(tables(), kind) - 1);
        ShowSkill();
    }
}

void TSkillForm::KillSkillBtnClick() {
    Lookup& l = tables();
    if (current_ < 0 || current_ >= skillCount(l, kind_)) return; // an empty table: nothing to delete
    // Asks with loadedName_, the name the tree shows, and not with a name edited since.
    if (dialogs().messageDlg("Delete the Skill '" + loadedName_ + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return; // the skill stays current with its edits
    switch (kind_) {
    case ArtisanKind: removeUsed(l.ArtisanSkills, l.ArtisanSkillCount, current_); break;
    case KnowledgeKind: removeUsed(l.KnowledgeSkills, l.KnowledgeSkillCount, current_); break;
    default: removeUsed(l.GeneralSkills, l.GeneralSkillCount, current_); break;
    }
    FillSkillTree();
    // Goes to the first artisan skill whatever kind was deleted. If there is none, no skill is
    // current and ShowSkill gets a false condition for the detail controls.
    load(ArtisanKind, 0);
    ShowSkill();
}

// Accepts a name that is not empty and not taken within the kind. An empty field gets the last
// accepted name back, and the call this causes ends at the comparison with w.Name.
void TSkillForm::NameEditChange() {
    if (filling_) return;
    const std::string typed = text(*NameEdit);
    Skill& w = working();
    if (typed == w.Name) return;
    if (typed.empty()) {
        setText(*NameEdit, w.Name);
        return;
    }
    if (skillNameTaken(tables(), kind_, current_, typed)) {
        dialogs().showMessage("Skill Names must be unique within each type.");
        return;
    }
    w.Name = typed;
    // Keeps the identifier in step with the name. The tree node is left alone here; SkillTreeClick
    // renews it after the commit.
    RemoveSpaces(w.Identifier, w.Name);
}

void TSkillForm::OfficialBoxChange() {
    if (filling_) return;
    const int index = itemIndex(*OfficialBox);
    if (index >= 0) working().Official = itemText(*OfficialBox, index);
}

void TSkillForm::ReferenceEditChange() {
    if (filling_) return;
    working().Reference = text(*ReferenceEdit);
}

// Writes to general_ directly, as the box is visible for general skills only.
void TSkillForm::AttributeBoxChange() {
    if (filling_) return;
    const int index = itemIndex(*AttributeBox);
    if (index >= 0) general_.AttributeKey = index;
}

void TSkillForm::ModEditChange() {
    if (filling_) return;
    storeWholeNumber(*Mod.edit, general_.AttributeModifier);
}

// Strain is kept as text just as typed, without the whole-number conversion used for the modifier.
void TSkillForm::StrainEditChange() {
    if (filling_) return;
    general_.Strain = text(*StrainEdit);
}

// Hands over the commit, the reading of the skills and the return to the menu. Edits to skills
// left earlier are in the tables already, so undoing them takes a new reading and not just a
// dropped working copy.
LeaveRules TSkillForm::leaveRules() {
    return {[this] { commit(); }, [this] { tables().LoadSkills(); }, [this] { backToMenu(*this); }};
}

void TSkillForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TSkillForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TSkillForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
