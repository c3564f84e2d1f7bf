// The spells page: the spell lists the character may use, the spells it knows and one spell's
// description. The rules live in SpellTree; the handlers move values between it and the controls.
#include "MainForm.h"

#include "Controls.h"
#include "Functions.h"
#include "Links.h"
#include "PageBuilder.h"
#include "SpellTree.h"
#include "StringGrid.h"
#include "TreeView.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

// Makes the tree of available spells, the grid of known ones and the detail labels, then attaches
// the handlers. Both the tree and the grid set selectedSpell, and the labels show it through
// ShowSpellDetails. Inside these methods SpellTree followed by an arrow is the control, while
// SpellTree followed by two colons is the namespace with the rules: C++ ignores a data member when
// it looks up a name before the colons.
void TMainForm::setupSpellsPage() {
    PageBuilder b(*Spells);
    AvailableSpellsGBox = b.group("AvailableSpellsGBox", "Available Spells", 1);
    SpellTree = b.tree("SpellTree", "Available Spells. Click for description, double click to learn");
    b.endGroup();
    b.column(2);
    SpellsKnownGroupBox = b.group("SpellsKnownGroupBox", "Known Spells", 1);
    SpellGrid = b.grid("SpellGrid", 3, 1, "Click for description, double click to forget");
    SpellGrid->setRowSelect(false);
    SpellGrid->setColWidth(0, 260);
    SpellGrid->setColWidth(1, 180);
    SpellGrid->horizontalHeader()->setStretchLastSection(true);
    b.endGroup();
    SpellDetailsGroupBox = b.group("SpellDetailsGroupBox", "Spell Description", 1);
    // Pairs the address of each label member with its control name and caption, so that the loop
    // can assign the member itself. A new detail needs a row here and a line in both branches of
    // showSpellDetailValues.
    const std::pair<LateControl<QLabel>*, std::pair<const char*, const char*>> rows[] = {
        {&SpellNameLabel, {"SpellNameLabel", "Name :"}},
        {&SpellReferenceLabel, {"SpellReferenceLabel", "Reference :"}},
        {&SpellThreadsLabel, {"SpellThreadsLabel", "Threads :"}},
        {&SpellWeaveLabel, {"SpellWeaveLabel", "Weaving Difficulty :"}},
        {&SpellReattuneLabel, {"SpellReattuneLabel", "Reattune Difficulty :"}},
        {&SpellCastingLabel, {"SpellCastingLabel", "Casting Difficulty :"}},
        {&SpellRangeLabel, {"SpellRangeLabel", "Range :"}},
        {&SpellDurationLabel, {"SpellDurationLabel", "Duration :"}},
        {&SpellEffectLabel, {"SpellEffectLabel", "Effect :"}},
    };
    for (const auto& [member, label] : rows) {
        *member = b.value(label.first, label.second);
        (*member)->setWordWrap(true);
    }
    setText(*SpellNameLabel, "(No spell selected)");
    b.stretch();
    b.endGroup();

    SpellTree->onClick([this] { SpellTreeClick(); });
    SpellTree->onChange([this] { SpellTreeChange(); });
    SpellTree->onDoubleClick([this] { SpellTreeDblClick(); });
    SpellTree->onReturn([this] { SpellTreeDblClick(); });
    SpellGrid->onClick([this] { SpellGridClick(); });
    SpellGrid->onDoubleClick([this] { SpellGridDblClick(); });
    setTabOrder(SpellTree, SpellGrid);
}

// Both are filled from the current data on each entry, so changes made on other pages show up
// here.
void TMainForm::SpellsEnter() {
    logCall("SpellsEnter");
    FillSpellTree();
    FillSpellGrid();
}

// Turns the layout from SpellTree into plain texts and positions that showSpellTree can draw now
// or when the page is built. On the way it notes which lists are usable and gathers the errors not
// reported before.
void TMainForm::FillSpellTree() {
    logCall("FillSpellTree");
    // Must come before the layout is made: the circles hold positions in lookup->Spells, and
    // sorting afterwards would make them point at other spells.
    lookup->SortSpells();
    const SpellTree::Layout layout = SpellTree::spellTreeLayout(*currentCharacter, *lookup);
    // Clears the marks of the previous fill, so that a list beyond the end of this layout does not
    // stay usable.
    usableSpellLists.fill(false);
    using Branch = SpellsPageValues::Branch;
    std::vector<Branch> branchTexts;
    for (int list = 0; list < static_cast<int>(layout.lists.size()); ++list) {
        const SpellTree::ListNode& entry = layout.lists[static_cast<std::size_t>(list)];
        // The marks have a fixed size; a list past their end still gets its branch but no mark.
        if (list < static_cast<int>(usableSpellLists.size()))
            usableSpellLists[static_cast<std::size_t>(list)] = entry.usable;
        const auto& spells = lookup->Spells[static_cast<std::size_t>(list)];
        Branch& branch = branchTexts.emplace_back(Branch{entry.name, {}});
        // The place of a circle in this vector is its number less one: the first entry is circle
        // 1, and empty circles must keep their place.
        for (const std::vector<int>& circle : entry.circles) {
            auto& named = branch.circles.emplace_back();
            for (int position : circle) named.emplace_back(position, spells[static_cast<std::size_t>(position)]->Name);
        }
    }
    spellsValues.tree = std::move(branchTexts);
    showSpellTree();
    // Spells whose circle is no whole number from 1 to 16 are left out; each is reported once.
    std::string report;
    for (const std::string& error : layout.errors)
        if (reportedSpellErrors.insert(error).second) report += (report.empty() ? "" : "\n") + error;
    if (!report.empty()) dialogs().showMessage(report);
}

// Makes the spell under the tree's current node the selected one. On failure it returns false
// before it touches the selection, so the earlier spell stays selected.
bool TMainForm::FindTreeSpell() {
    TreeView::Node* node = SpellTree->selectedNode();
    // Level 0 is a spell list, level 1 a circle and level 2 a spell.
    if (!node || TreeView::level(node) != 2) return false;
    const int list = TreeView::indexOf(TreeView::rootOf(node));
    const int index = SpellTree::findTreeSpell(*lookup, list, TreeView::text(node));
    if (index < 0) return false;
    selectedSpell = lookup->Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(index)];
    // From here the index counts in lookup->Spells. FindLearnedSpell stores an index into the
    // character's own spells in the same field, so the two must not be mixed.
    selectedSpellIndex = index;
    selectedSpellList = list;
    return true;
}

// Clicks on lists and circles are passed over without a message; a spell node whose name is not in
// its list is reported.
void TMainForm::SpellTreeClick() {
    TreeView::Node* node = SpellTree->selectedNode();
    if (!node || TreeView::level(node) != 2) return;
    if (FindTreeSpell()) {
        // Refilled so that the grid marks the clicked spell if the character knows it, or drops
        // its mark if not.
        FillSpellGrid();
        ShowSpellDetails();
    } else {
        dialogs().showMessage("Internal Error in SpellTreeClick() : Spell not found : " + TreeView::text(node));
    }
}

// Selects the spell first, because learnSpell works on selectedSpellList and selectedSpell.
void TMainForm::SpellTreeDblClick() {
    TreeView::Node* node = SpellTree->selectedNode();
    if (!node || TreeView::level(node) != 2) return;
    if (!FindTreeSpell()) {
        dialogs().showMessage("Internal Error in SpellTreeClick() : Spell not found : " + TreeView::text(node));
        return;
    }
    const SpellTree::LearnResult learned =
        SpellTree::learnSpell(*currentCharacter, *lookup, selectedSpellList, selectedSpell);
    if (learned.outcome == SpellTree::LearnOutcome::Refused) {
        // A refusal without a message ends quietly; in both cases the character is not marked as
        // modified.
        if (!learned.message.empty()) dialogs().showMessage(learned.message);
        return;
    }
    modified = true;
    FillSpellGrid();
    ShowSpellDetails();
    UpdateStatus();
}

// Sorts the character's spells, makes the rows and finds the one that shows the selected spell, so
// the mark follows the spell when sorting or learning moves it.
void TMainForm::FillSpellGrid() {
    logCall("FillSpellGrid");
    // Must precede spellGridRows, whose rows carry the list and index of a spell in the sorted
    // order.
    currentCharacter->SortSpells();
    std::vector<SpellTree::GridRow> rows = SpellTree::spellGridRows(*currentCharacter, *lookup);
    int current = -1;
    for (int r = 0; r < static_cast<int>(rows.size()) && current < 0; ++r) {
        const SpellTree::GridRow& row = rows[static_cast<std::size_t>(r)];
        const Spell& spell = currentCharacter->Spells[static_cast<std::size_t>(row.list)]
                                                     [static_cast<std::size_t>(row.index)];
        // Compared by discipline, name and circle, not by index, because selectedSpell may come
        // from the lookup tables, where the index means something else. An empty name means
        // nothing is selected and matches no row.
        if (!selectedSpell.Name.empty() && spell.Discipline == selectedSpell.Discipline &&
            spell.Name == selectedSpell.Name && spell.Circle == selectedSpell.Circle)
            current = r + 1;
    }
    spellsValues.grid = {std::move(rows), current};
    showSpellGrid();
}

// The way back from a grid row to the character's spell: the discipline in column 1 gives the
// list, then name and circle give the index in it.
bool TMainForm::FindLearnedSpell() {
    // Reset first, so that a failed search leaves no list selected, though selectedSpell and its
    // index keep their old values.
    selectedSpellList = -1;
    const int row = SpellGrid->currentGridRow();
    // Row 0 holds the titles, and -1 means no current cell.
    if (row < 1) return false;
    const std::string discipline = SpellGrid->cell(1, row);
    // The blank row shown for a character without spells has no discipline.
    if (discipline.empty()) return false;
    selectedSpellList = SpellTree::spellListNamed(*lookup, discipline);
    if (selectedSpellList < 0) {
        dialogs().showMessage("Discipline '" + discipline + "' not found.");
        return false;
    }
    const int index = SpellTree::findLearnedSpell(*currentCharacter, selectedSpellList, SpellGrid->cell(0, row),
                                                  SpellGrid->cell(2, row));
    if (index < 0) return false;
    selectedSpell = currentCharacter->Spells[static_cast<std::size_t>(selectedSpellList)][static_cast<std::size_t>(index)];
    // An index into the character's spells, as forgetSpell needs it.
    selectedSpellIndex = index;
    return true;
}

void TMainForm::ShowSpellDetails() {
    // With no spell selected, the details shown so far stay; clearSpellDetails is the way to empty
    // them.
    if (selectedSpell.Name.empty()) return;
    spellsValues.details = selectedSpell;
    showSpellDetailValues();
}

// The empty name is the mark for no spell that FillSpellGrid, ShowSpellDetails and
// showSpellDetailValues test. The kept details are replaced too, so a page built later starts
// without a spell.
void TMainForm::clearSpellDetails() {
    selectedSpell = Spell{.Name = {}};
    selectedSpellIndex = -1;
    selectedSpellList = -1;
    spellsValues.details = Spell{.Name = {}};
    showSpellDetailValues();
}

// Makes the controls first and then draws what spellsValues holds. A part that was not filled yet
// is passed over by its show method.
void TMainForm::buildSpellsPage() {
    setupSpellsPage();
    AvailableSpellsGBox->setMinimumHeight(454);
    SpellsKnownGroupBox->setMinimumHeight(281);
    showSpellTitles();
    showSpellTree();
    showSpellGrid();
    showSpellDetailValues();
}

void TMainForm::showSpellTitles() {
    if (!spellsPage.built() || !spellsValues.titled) return;
    const char* spellTitles[] = {"Name", "Discipline", "Circle"};
    for (int c = 0; c < 3; ++c) SpellGrid->setCell(c, 0, spellTitles[c]);
}

void TMainForm::showSpellTree() {
    if (!spellsPage.built() || !spellsValues.tree) return;
    const std::vector<SpellsPageValues::Branch>& branchTexts = *spellsValues.tree;
    using Branch = SpellsPageValues::Branch;
    SpellTree->beginUpdate();
    SpellTree->collapseAll();
    SpellTree->clearNodes();
    // Each list's branch is built outside the tree and all of them put in at once.
    QList<TreeView::Node*> branches;
    for (int list = 0; list < static_cast<int>(branchTexts.size()); ++list) {
        const Branch& entry = branchTexts[static_cast<std::size_t>(list)];
        // The root's index is the list number, which FindTreeSpell reads back to search the right
        // list.
        TreeView::Node* root = SpellTree->newBranch(entry.name, list);
        branches.append(root);
        for (int c = 0; c < static_cast<int>(entry.circles.size()); ++c) {
            // Circles are numbered from 1, so entry 0 becomes the node of circle 1, both in its
            // text and in its index.
            TreeView::Node* circle = SpellTree->addChild(root, SpellTree::circleNodeText(c + 1), c + 1);
            for (const auto& [position, name] : entry.circles[static_cast<std::size_t>(c)])
                SpellTree->addChild(circle, name, position);
        }
    }
    SpellTree->addBranches(branches);
    SpellTree->endUpdate();
}

// Draws the kept rows below the title row and then moves the current cell to the selected spell or
// away from the grid.
void TMainForm::showSpellGrid() {
    if (!spellsPage.built() || !spellsValues.grid) return;
    const std::vector<SpellTree::GridRow>& rows = spellsValues.grid->rows;
    const int current = spellsValues.grid->current;
    // At least one data row stays below the titles: no spells give 2 grid rows, three spells give
    // 4.
    const int dataRows = std::max<int>(1, static_cast<int>(rows.size()));
    SpellGrid->setGridRows(dataRows + 1);
    for (int r = 0; r < dataRows; ++r) {
        const int gridRow = r + 1;
        // Reached just for that spare row, which is blanked so that a forgotten spell does not
        // linger in it.
        if (r >= static_cast<int>(rows.size())) {
            for (int c = 0; c < 3; ++c) SpellGrid->setCell(c, gridRow, {});
            continue;
        }
        const SpellTree::GridRow& row = rows[static_cast<std::size_t>(r)];
        SpellGrid->setCell(0, gridRow, row.name);
        SpellGrid->setCell(1, gridRow, row.discipline);
        SpellGrid->setCell(2, gridRow, row.circle);
    }
    // The kept number already counts the title row, so 1 is the first spell, and -1 means the
    // selected spell is not among the known ones.
    if (current > 0)
        SpellGrid->selectGridRow(current); // selects it as a click does
    else
        SpellGrid->setCurrentGridCell(-1, -1);
}

void TMainForm::showSpellDetailValues() {
    if (!spellsPage.built() || !spellsValues.details) return;
    const Spell& spell = *spellsValues.details;
    // A kept spell with an empty name comes from clearSpellDetails and blanks the labels, while no
    // kept details at all leave the page as set up.
    if (spell.Name.empty()) {
        setText(*SpellNameLabel, "(No spell selected)");
        for (QLabel* label : std::initializer_list<QLabel*>{SpellReferenceLabel, SpellThreadsLabel, SpellWeaveLabel,
                                                            SpellReattuneLabel, SpellCastingLabel, SpellRangeLabel,
                                                            SpellDurationLabel, SpellEffectLabel})
            setText(*label, "");
        return;
    }
    setText(*SpellNameLabel, spell.Name);
    setText(*SpellThreadsLabel, spell.Threads);
    setText(*SpellWeaveLabel, spell.WeavingDifficulty);
    setText(*SpellRangeLabel, spell.Range);
    setText(*SpellDurationLabel, spell.Duration);
    setText(*SpellEffectLabel, spell.Effect);
    setText(*SpellReattuneLabel, spell.ReattunementDifficulty);
    setText(*SpellCastingLabel, spell.CastingDifficulty);
    setText(*SpellReferenceLabel, spell.Reference + " " + spell.Page);
}

// The result is not needed: if the row holds no spell, selectedSpell is unchanged and the same
// details are shown again.
void TMainForm::SpellGridClick() {
    FindLearnedSpell();
    ShowSpellDetails();
}

void TMainForm::SpellGridDblClick() {
    // Also sets the list and index used below, so a selection made in the tree cannot reach
    // forgetSpell with an index into the lookup tables.
    if (!FindLearnedSpell()) {
        dialogs().showMessage(SpellTree::forgetRefusalMessage(links::BugReports));
        return;
    }
    if (!SpellTree::forgetSpell(*currentCharacter, selectedSpellList, selectedSpellIndex)) return;
    modified = true;
    // Cleared before the grid is refilled; FillSpellGrid then finds no selected spell and leaves
    // no row current.
    clearSpellDetails();
    FillSpellGrid();
    UpdateStatus();
}
