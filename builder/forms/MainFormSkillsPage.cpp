// The skills page: the skill tree, the character's artisan, knowledge and general skills and the
// free ranks. The rules live in SkillRanks; the handlers move values between it and the controls.
#include "MainForm.h"

#include "CharacterFile.h"
#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "NewSkillForm.h"
#include "Options.h"
#include "PageBuilder.h"
#include "SideWindow.h"
#include "SkillRanks.h"
#include "StringGrid.h"
#include "TreeView.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// While OptionsForm is null, the answer is the default value of AutoAssignSkills in a fresh
// OptionsFormFields, so callers need no null check of their own.
bool autoAssignSkills() {
    return OptionsForm ? OptionsForm->AutoAssignSkills : OptionsFormFields{}.AutoAssignSkills;
}

// Writes an edit only when its text differs, so that a value the user is typing keeps its cursor.
void showInEdit(QLineEdit& edit, const std::string& value) {
    if (text(edit) != value) setText(edit, value);
}

// showSkillTree indexes these titles by kind, so their order must follow the values of
// SkillRanks::Artisan, Knowledge and General.
const char* const SkillRoots[] = {"Artisan Skills", "Knowledge Skills", "General Skills"};

} // namespace

// Makes the controls from top to bottom and attaches the handlers last. The starting texts are
// thus in place before a change handler listens, and building the page stores nothing in the
// character. buildSkillsPage then replaces the starting texts with the kept values.
void TMainForm::setupSkillsPage() {
    PageBuilder b(*Skills);
    SkillsAvailableGroupBox = b.group("SkillsAvailableGroupBox", "Available Skills", 1);
    SkillTree = b.tree("SkillTree", "Available skills. Double click to learn");
    NewArtisanSkillBtn = b.button("NewArtisanSkillBtn", "Create new Artisan Skill");
    NewKnowledgeSkillBtn = b.button("NewKnowledgeSkillBtn", "Create new Knowledge Skill");
    b.endGroup();
    b.column(2);
    SkillsSelectedGroupBox = b.group("SkillsSelectedGroupBox", "Selected Skills", 1);
    // One title row serves the three skill grids below it, whose own headers are hidden. It lines
    // up with them because the loop further down gives the four grids the same column widths.
    SkillHeaderGrid = b.grid("SkillHeaderGrid", 4, 1, {}, 0);
    SkillHeaderGrid->setGridRows(1);
    SkillHeaderGrid->setMaximumHeight(24);
    const int widths[] = {220, 50, 50, 50};
    b.label("ArtisanSkillsLbl", "Artisan Skills");
    ArtisanSkillGrid = b.grid("ArtisanSkillGrid", 4, 0, "Click to select, double click to forget");
    b.label("KnowledgeSkillsLbl", "Knowledge Skills");
    KnowledgeSkillGrid = b.grid("KnowledgeSkillGrid", 4, 0, "Click to select, double click to forget");
    b.label("GeneralSkillsLbl", "General Skills");
    GeneralSkillGrid = b.grid("GeneralSkillGrid", 4, 0, "Click to select, double click to forget", 2);
    for (StringGrid* g : std::initializer_list<StringGrid*>{SkillHeaderGrid, ArtisanSkillGrid, KnowledgeSkillGrid,
                                                             GeneralSkillGrid}) {
        for (int c = 0; c < 4; ++c) g->setColWidth(c, widths[c]);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    // One row from the start, as showSkillGrids also keeps for a kind without skills.
    for (StringGrid* g : std::initializer_list<StringGrid*>{ArtisanSkillGrid, KnowledgeSkillGrid, GeneralSkillGrid}) {
        g->setRowSelect(false);
        g->setGridRows(1);
        g->horizontalHeader()->hide();
    }
    b.row();
    SkillNameLbl = b.value("SkillNameLbl", "Skill :", "(No skill selected)");
    SkillRankEdit = b.edit("SkillRankEdit", "Rank :", "0");
    SkillRankEdit->setMaximumWidth(50);
    SkillRankUD = b.spinner("SkillRankUD", *SkillRankEdit, 0, 10, 0);
    makeWholeNumberEdit(*SkillRankEdit);
    FreeSkillRankEdit = b.edit("FreeSkillRankEdit", "Free Ranks :", "0");
    FreeSkillRankEdit->setMaximumWidth(50);
    // The range 0 to 0 allows no free ranks until a skill is selected; showSkillSelection then
    // sets the upper bound for that skill.
    FreeSkillRankUpDown = b.spinner("FreeSkillRankUpDown", *FreeSkillRankEdit, 0, 0, 0);
    makeWholeNumberEdit(*FreeSkillRankEdit);
    b.endRow();
    b.row();
    FreeArtisanSkillRanksLbl = b.value("FreeArtisanSkillRanksLbl", "Free Artisan Ranks :", "1");
    FreeKnowledgeSkillRanksLbl = b.value("FreeKnowledgeSkillRanksLbl", "Free Knowledge Ranks :", "2");
    FreeSkillPointsLeftEdit = b.edit("FreeSkillPointsLeftEdit", "Free Skill Points :", "3");
    FreeSkillPointsLeftEdit->setReadOnly(true);
    b.endRow();
    b.endGroup();

    SkillTree->onDoubleClick([this] { SkillTreeDblClick(); });
    SkillTree->onReturn([this] { SkillTreeDblClick(); });
    ArtisanSkillGrid->onClick([this] { ArtisanSkillGridClick(); });
    KnowledgeSkillGrid->onClick([this] { KnowledgeSkillGridClick(); });
    GeneralSkillGrid->onClick([this] { GeneralSkillGridClick(); });
    ArtisanSkillGrid->onDoubleClick([this] { ArtisanSkillGridDblClick(); });
    KnowledgeSkillGrid->onDoubleClick([this] { KnowledgeSkillGridDblClick(); });
    GeneralSkillGrid->onDoubleClick([this] { GeneralSkillGridDblClick(); });
    onChange(*SkillRankEdit, [this] { SkillRankEditChange(); });
    onChange(*FreeSkillRankEdit, [this] { FreeSkillRankEditChange(); });
    onClick(*NewArtisanSkillBtn, [this] { NewArtisanSkillBtnClick(); });
    onClick(*NewKnowledgeSkillBtn, [this] { NewKnowledgeSkillBtnClick(); });

    setTabOrder(SkillTree, ArtisanSkillGrid);
    setTabOrder(ArtisanSkillGrid, KnowledgeSkillGrid);
    setTabOrder(KnowledgeSkillGrid, GeneralSkillGrid);
    setTabOrder(GeneralSkillGrid, SkillRankEdit);
    setTabOrder(SkillRankEdit, FreeSkillRankEdit);
    setTabOrder(FreeSkillRankEdit, NewArtisanSkillBtn);
    setTabOrder(NewArtisanSkillBtn, NewKnowledgeSkillBtn);
}

// The handler may outlast this window. QPointer turns null when the window is destroyed, so a
// later table change finds nothing to fill instead of a dangling pointer.
void TMainForm::followSkillTables() {
    // A character file that imports custom skills rewrites the tables: the tree follows.
    setSkillTablesChangedHandler([window = QPointer<TMainForm>(this)] {
        if (window) window->FillSkillTree();
    });
}

// A kind other than Artisan or Knowledge yields the general grid, so the result is one of the
// three grids whatever number comes in.
StringGrid* TMainForm::skillGrid(int kind) const {
    switch (kind) {
    case SkillRanks::Artisan:
        return ArtisanSkillGrid;
    case SkillRanks::Knowledge:
        return KnowledgeSkillGrid;
    default:
        return GeneralSkillGrid;
    }
}

// With the option on, entering the page hands out the free ranks, which also refills the grids and
// the pools. With it off, entering changes nothing.
void TMainForm::SkillsEnter() {
    logCall("SkillsEnter");
    if (autoAssignSkills()) AssignFreeSkillRanks();
}

// Keeps a copy of the names in skillsValues and lets showSkillTree draw them. The copy is needed
// because the page may not be built yet; buildSkillsPage draws it later.
void TMainForm::FillSkillTree() {
    logCall("FillSkillTree");
    // The names as the tables hold them now, for a tree that may be made later.
    std::array<std::vector<std::string>, 3> names;
    const auto take = [&](int kind, const auto& table, int count) {
        // The order of the names matters: a name's place in its vector becomes the index of its
        // tree node, and SkillTreeDblClick hands that index to learnSkill as the position.
        for (const auto& skill : used(table, count)) names[static_cast<std::size_t>(kind)].push_back(skill.Name);
    };
    take(SkillRanks::Artisan, lookup->ArtisanSkills, lookup->ArtisanSkillCount);
    take(SkillRanks::Knowledge, lookup->KnowledgeSkills, lookup->KnowledgeSkillCount);
    take(SkillRanks::General, lookup->GeneralSkills, lookup->GeneralSkillCount);
    skillsValues.tree = std::move(names);
    showSkillTree();
}

// setupSkillsPage must come first, as the show methods write to the controls it makes. Each of
// them draws one part of skillsValues and returns at once if that part was not filled yet, so
// values that arrived before the page existed appear now.
void TMainForm::buildSkillsPage() {
    setupSkillsPage();
    SkillsAvailableGroupBox->setMinimumHeight(454);
    SkillsSelectedGroupBox->setMinimumHeight(454);
    showSkillTitles();
    showSkillTree();
    showSkillGrids();
    showSkillSelection();
    showSkillPools();
}

void TMainForm::showSkillTitles() {
    // The pattern of the show methods on this page: without controls or without a value there is
    // nothing to draw. A value that comes before the page waits in skillsValues until
    // buildSkillsPage calls again.
    if (!skillsPage.built() || !skillsValues.titled) return;
    const char* skillTitles[] = {"Name", "Rank", "Base", "Step"};
    for (int c = 0; c < 4; ++c) SkillHeaderGrid->setCell(c, 0, skillTitles[c]);
}

void TMainForm::showSkillTree() {
    if (!skillsPage.built() || !skillsValues.tree) return;
    const std::array<std::vector<std::string>, 3>& names = *skillsValues.tree;
    // Pairs with endUpdate at the end; the clearing and the new branches lie between the two, so
    // an early return added here would leave the update open.
    SkillTree->beginUpdate();
    SkillTree->clearNodes();
    // Each kind's branch is built outside the tree and all of them put in at once.
    QList<TreeView::Node*> branches;
    for (int kind : {SkillRanks::Artisan, SkillRanks::Knowledge, SkillRanks::General}) {
        // The root carries its kind as index. SkillTreeDblClick reads it back through rootOf to
        // learn which table a skill node belongs to.
        TreeView::Node* root = SkillTree->newBranch(SkillRoots[kind], kind);
        branches.append(root);
        for (auto [i, name] : indexed(std::span(names[static_cast<std::size_t>(kind)])))
            SkillTree->addChild(root, name, i);
    }
    SkillTree->addBranches(branches);
    SkillTree->endUpdate();
}

// Draws the kept rows of the three kinds. These grids have no title row, so row r of the data is
// row r of the grid, unlike the spell and talent grids, where the data starts at row 1.
void TMainForm::showSkillGrids() {
    if (!skillsPage.built() || !skillsValues.grids) return;
    // While the guard lives, the change handlers of the rank edits see filling set and return, so
    // drawing is not taken for typing.
    FillingGuard guard(filling);
    for (int kind : {SkillRanks::Artisan, SkillRanks::Knowledge, SkillRanks::General}) {
        StringGrid& grid = *skillGrid(kind);
        const std::vector<SkillRanks::SkillRow>& kindRows = (*skillsValues.grids)[static_cast<std::size_t>(kind)];
        // A kind with no skills still gets one row, left blank: 0 skills give 1 row, 5 skills give
        // 5.
        grid.setGridRows(std::max<int>(1, static_cast<int>(kindRows.size())));
        // Without this the single row kept for an empty kind could still show the name of a skill
        // just forgotten.
        grid.clearCells();
        for (int r = 0; r < static_cast<int>(kindRows.size()); ++r) {
            const SkillRanks::SkillRow& row = kindRows[static_cast<std::size_t>(r)];
            grid.setCell(0, r, row.name);
            grid.setCell(1, r, row.rank);
            grid.setCell(2, r, row.base);
            grid.setCell(3, r, row.step);
        }
    }
}

// Shows the kept selection in the name, the two rank edits and the grids. It also runs while the
// user types a rank, by way of SkillRankEditChange and FillSkillGrids, which is why the edits are
// written through showInEdit.
void TMainForm::showSkillSelection() {
    if (!skillsPage.built() || !skillsValues.selection) return;
    const SkillsPageValues::Selection& s = *skillsValues.selection;
    // The texts below would otherwise run SkillRankEditChange and FreeSkillRankEditChange and
    // store the shown values as if typed.
    FillingGuard guard(filling);
    // A negative index stands for no selection; the kind means nothing then, so the current cell
    // is taken from the three grids alike.
    if (s.index < 0) {
        setText(*SkillNameLbl, "(No skill selected)");
        showInEdit(*SkillRankEdit, "0");
        FreeSkillRankUpDown->setRange(0, 0);
        showInEdit(*FreeSkillRankEdit, "0");
        for (int kind : {SkillRanks::Artisan, SkillRanks::Knowledge, SkillRanks::General})
            skillGrid(kind)->setCurrentGridCell(-1, -1);
        return;
    }
    setText(*SkillNameLbl, s.name);
    showInEdit(*SkillRankEdit, std::to_string(s.rank));
    // The bound depends on the selected skill and its kind, so it has to change along with the
    // selection, ahead of the free ranks shown next.
    FreeSkillRankUpDown->setRange(0, s.most);
    showInEdit(*FreeSkillRankEdit, std::to_string(s.freeRanks));
    // The three grids share one selection: the two of the other kinds lose their current cell.
    for (int other : {SkillRanks::Artisan, SkillRanks::Knowledge, SkillRanks::General})
        if (other != s.kind) skillGrid(other)->setCurrentGridCell(-1, -1);
    StringGrid& grid = *skillGrid(s.kind);
    // The index of a skill doubles as its grid row, so skillRows must deliver the rows in the
    // order of the character's skills. A cell already in the right row is left alone, which keeps
    // the column the user clicked.
    if (grid.currentGridRow() != s.index) grid.setCurrentGridCell(0, s.index);
}

void TMainForm::showSkillPools() {
    if (!skillsPage.built() || !skillsValues.pools) return;
    FillingGuard guard(filling);
    setText(*FreeArtisanSkillRanksLbl, std::to_string(skillsValues.pools->artisan));
    setText(*FreeKnowledgeSkillRanksLbl, std::to_string(skillsValues.pools->knowledge));
    setText(*FreeSkillPointsLeftEdit, std::to_string(skillsValues.pools->points));
}

// Computes the rows anew from the character and then shows the selection again, since a change
// that alters a row can also alter the selected skill's rank, free ranks or spinner bound.
void TMainForm::FillSkillGrids() {
    logCall("FillSkillGrids");
    std::array<std::vector<SkillRanks::SkillRow>, 3> rows;
    for (int kind : {SkillRanks::Artisan, SkillRanks::Knowledge, SkillRanks::General})
        rows[static_cast<std::size_t>(kind)] = SkillRanks::skillRows(*currentCharacter, *lookup, kind);
    skillsValues.grids = std::move(rows);
    showSkillGrids();
    showSelectedSkill();
}

// Looks the selected skill up afresh by kind and index. When skillAt finds none, as after
// clearSkillSelection set the index to -1, the display falls back to no selection.
void TMainForm::showSelectedSkill() {
    const Skill* skill = SkillRanks::skillAt(*currentCharacter, selectedSkillKind, selectedSkillIndex);
    if (!skill) {
        clearSkillSelection();
        return;
    }
    skillsValues.selection = {selectedSkillKind, selectedSkillIndex, skill->Name, skill->Rank, skill->FreeRanks,
                              SkillRanks::freeRankSpinnerMaximum(*skill, selectedSkillKind)};
    showSkillSelection();
}

// The index -1 alone marks the empty selection. The Artisan kind stored here is filler, because
// showSkillSelection tests the index before it looks at the kind.
void TMainForm::clearSkillSelection() {
    selectedSkillIndex = -1;
    skillsValues.selection = {SkillRanks::Artisan, -1, {}, 0, 0, 0};
    showSkillSelection();
}

// Keeps the counts first, so that they survive when the page is not built yet.
void TMainForm::showFreeSkillPools(const SkillRanks::FreeSkillPools& pools) {
    skillsValues.pools = pools;
    showSkillPools();
}

void TMainForm::UpdateFreeSkillRanks() {
    logCall("UpdateFreeSkillRanks");
    showFreeSkillPools(SkillRanks::UpdateFreeSkillRanks(*currentCharacter, *lookup));
}

// Brings the pools up to date, assigns, redraws the grids with the changed ranks and shows the
// pools last. The counts on the page at the end are thus those after the assignment, not the ones
// UpdateFreeSkillRanks showed at the start.
void TMainForm::AssignFreeSkillRanks() {
    UpdateFreeSkillRanks();
    const SkillRanks::FreeSkillPools pools = SkillRanks::AssignFreeSkillRanks(*currentCharacter, *lookup);
    FillSkillGrids();
    showFreeSkillPools(pools);
}

void TMainForm::skillGridClick(int kind) {
    // A kind without skills still shows one blank row that can be clicked; such a click leaves the
    // selection as it is.
    if (SkillRanks::skillCount(*currentCharacter, kind) == 0) return;
    StringGrid& grid = *skillGrid(kind);
    // The skill is found by the name in column 0. A name the character does not have gives a
    // negative index and clears the selection.
    const int index = SkillRanks::findSkill(*currentCharacter, kind, grid.cell(0, grid.currentGridRow()));
    if (index < 0) {
        clearSkillSelection();
        return;
    }
    selectedSkillKind = kind;
    selectedSkillIndex = index;
    showSelectedSkill();
}

void TMainForm::SkillTreeDblClick() {
    TreeView::Node* node = SkillTree->selectedNode();
    // Level 0 holds the three kind titles and level 1 the skills; a double click on a title learns
    // nothing.
    if (!node || TreeView::level(node) != 1) return;
    const int kind = TreeView::indexOf(TreeView::rootOf(node));
    const int position = TreeView::indexOf(node);
    const int held = SkillRanks::findSkill(*currentCharacter, kind, TreeView::text(node));
    // A skill the character already has is selected in its grid, not learned a second time.
    if (held >= 0) {
        modified = true;
        selectedSkillKind = kind;
        selectedSkillIndex = held;
    } else {
        const SkillRanks::LearnResult learned = SkillRanks::learnSkill(*currentCharacter, *lookup, kind, position);
        // A message means the skill was refused; the character's selection and the modified mark
        // stay as they were.
        if (!learned.message.empty()) {
            dialogs().showMessage(learned.message);
            return;
        }
        if (learned.index < 0) return; // the tree no longer matches the tables
        modified = true;
        selectedSkillKind = kind;
        selectedSkillIndex = learned.index;
    }
    if (autoAssignSkills())
        AssignFreeSkillRanks();
    else
        UpdateFreeSkillRanks();
    // Comes after the selection was set above, so the refill also shows the learned skill as the
    // selected one.
    FillSkillGrids();
    UpdateStatus();
}

void TMainForm::skillGridDblClick(int kind) {
    if (SkillRanks::skillCount(*currentCharacter, kind) == 0) return;
    StringGrid& grid = *skillGrid(kind);
    // The name is copied before the dialog opens, and the skill is looked up by it again after the
    // answer, so no index has to stay valid while the user decides.
    const std::string name = grid.cell(0, grid.currentGridRow());
    if (dialogs().messageDlg("Forget skill '" + name + "'?", MsgType::Confirmation, MsgButtons::YesNo,
                             MsgResult::No) != MsgResult::Yes)
        return;
    const int index = SkillRanks::findSkill(*currentCharacter, kind, name);
    if (index >= 0 && SkillRanks::forgetSkill(*currentCharacter, kind, index)) {
        modified = true;
        // Forgetting a skill can move the ones after it, so the old index could name a different
        // skill. It is dropped before FillSkillGrids shows the selection again.
        clearSkillSelection();
    }
    FillSkillGrids();
    UpdateFreeSkillRanks();
    UpdateStatus();
}

// Runs on each change of the rank edit. skillRankEdit either accepts the text or gives a
// replacement; an accepted rank is stored, the free ranks are assigned or counted again, and the
// grids are redrawn. That redraw writes to this same edit, but under the filling guard, so it does
// not come back here.
void TMainForm::SkillRankEditChange() {
    if (filling) return;
    const Skill* skill = SkillRanks::skillAt(*currentCharacter, selectedSkillKind, selectedSkillIndex);
    if (!skill || !wholeNumber(*SkillRankEdit)) return; // emptied to be typed anew: nothing stored
    const SkillRanks::EditDecision decision = SkillRanks::skillRankEdit(text(*SkillRankEdit), skill->Rank);
    if (!decision.accept) {
        setText(*SkillRankEdit, decision.rewrite); // runs this handler again with the bounded text
        return;
    }
    modified = true;
    // The skill pointer must not be used from here on: a rank of 0 takes the skill out of the
    // character.
    SkillRanks::setSkillRank(*currentCharacter, selectedSkillKind, selectedSkillIndex, decision.value);
    // Must precede the refill, which would otherwise look up the old index and could show the next
    // skill as selected.
    if (decision.value == 0) clearSkillSelection(); // the skill is forgotten
    if (autoAssignSkills())
        AssignFreeSkillRanks();
    else
        UpdateFreeSkillRanks();
    FillSkillGrids();
    UpdateStatus();
}

// Works like SkillRankEditChange, with one difference: after storing, the pools are counted but
// the automatic assignment is not run, whatever the option says.
void TMainForm::FreeSkillRankEditChange() {
    if (filling) return;
    const Skill* skill = SkillRanks::skillAt(*currentCharacter, selectedSkillKind, selectedSkillIndex);
    if (!skill || !wholeNumber(*FreeSkillRankEdit)) return;
    const SkillRanks::EditDecision decision =
        SkillRanks::freeRankEdit(text(*FreeSkillRankEdit), selectedSkillKind, skill->FreeRanks);
    if (!decision.accept) {
        // Setting the text runs this handler again with the replacement, and that inner run does
        // the storing; the outer one ends here.
        setText(*FreeSkillRankEdit, decision.rewrite);
        return;
    }
    modified = true;
    SkillRanks::setSkillFreeRanks(*currentCharacter, selectedSkillKind, selectedSkillIndex, decision.value);
    UpdateFreeSkillRanks();
    FillSkillGrids(); // a rank raised to the free ranks shows in its row and the rank edit
    UpdateStatus();
}

void TMainForm::newSkillClick(const std::string& kind) {
    modified = true;
    // Without the side window there is nothing to prepare or show.
    if (!NewSkillForm) return;
    // The kind goes into the prompt and is also passed on by itself. With "Artisan" the prompt
    // reads "Type the Name of your new Artisan Skill".
    NewSkillForm->prepare("Type the Name of your new " + kind + " Skill", "Skill Name", kind);
    showSideWindow(*this, *NewSkillForm);
}
