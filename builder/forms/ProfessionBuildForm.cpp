/*
 * Edits one profession in a working copy, the member Profession, and writes it into the
 * generator's table only on OK. Showing the window fills the controls from that copy; after that
 * each handler changes the copy, and the chosen-item trees are redrawn from it or trimmed to
 * match. Equipment and skills are kept as parallel lists of names and category codes with a count,
 * where a code is the position of a root in the "available" tree. OK and Cancel both finish in
 * leave, which wakes the opener and hides this window. The working copy, ProfessionIndex and
 * IsNewProfession must be set before the window is shown.
 */
#include "ProfessionBuildForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <set>

#include "Controls.h"
#include "Dialogs.h"
#include "FirstShow.h"
#include "Functions.h"
#include "ListBox.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Npc.h"
#include "PossessionKinds.h"
#include "ProfessionOptionForm.h"
#include "ScreenFit.h"
#include "Text.h"
#include "TopScrollArea.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

// The position in this array is the category code stored with each piece of equipment: "Shields"
// is 1, "Clothing" is 6. Reordering or inserting a name changes the meaning of stored codes, and
// the count of 15 passed in FillTrappingsTree has to follow the length.
const char* const EquipmentRoots[] = {"Armors",
                                      "Shields",
                                      "Throwing Weapons",
                                      "Melee Weapons",
                                      "Missile Weapons",
                                      "Missiles",
                                      "Clothing",
                                      "Provisions",
                                      "Adventuring Equipment",
                                      "Magical Equipment",
                                      "Potions",
                                      "Blood Charms",
                                      "Services",
                                      "Vehicles",
                                      "Animals"};
// Positions are the stored skill codes, as with the equipment: "Knowledge" is 1, "Groups" is 3.
// FillSkillTree also fills these roots by number.
const char* const SkillRoots[] = {"Artisan", "Knowledge", "General", "Groups"};
// Whole groups offered as if they were skills. They come from here rather than from the lookup, so
// they are listed even when no lookup is loaded.
const char* const SkillGroups[] = {"Artisan skillgroup", "Craft skillgroup", "Entertainer skillgroup"};

// The tree has no parent yet; the layout it is added to in build gives it one. In-place editing is
// off because a double click adds or cuts, and because node texts are read back as the names to
// store.
QTreeWidget* tree(const char* name, const char* header) {
    auto* t = new QTreeWidget;
    t->setObjectName(name);
    t->setHeaderLabel(header);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}

// The parent node owns the new one, so clearing the tree frees it.
QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const std::string& text) {
    return new QTreeWidgetItem(parent, QStringList{toQString(text)});
}

template <class T, std::size_t N>
void addNames(QTreeWidgetItem* root, const FixedList<T, N>& table, int count) {
    for (const T& entry : used(table, count)) addNode(root, entry.Name);
}

// A list's entries under the roots of their codes; entries with another code are not shown.
void fillList(QTreeWidget& tree, const char* const* roots, int rootCount,
              const Profession::List<std::string>& names, const Profession::List<int32_t>& codes, int count,
              bool sorted) {
    tree.clear();
    // Roots are held by pointer in code order. A tree sorted by an earlier fill may place new
    // roots elsewhere, so a row number could not stand for the code here.
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < rootCount; ++i)
        items.push_back(new QTreeWidgetItem(&tree, QStringList{roots[i]}));
    for (auto [k, name] : indexed(used(names, count))) {
        // Names and codes are parallel, so k picks the code of the same entry. An entry left out
        // of the tree because of its code still takes up a place in its list.
        const int code = codes[k];
        if (code >= 0 && code < rootCount) addNode(items[static_cast<std::size_t>(code)], name);
    }
    // Sorting covers the roots as well as their children: the skill roots end up as Artisan,
    // General, Groups, Knowledge. Root rows in a sorted tree are therefore not category codes.
    if (sorted) tree.sortItems(0, Qt::AscendingOrder);
    tree.setSortingEnabled(sorted);
    tree.expandAll();
}

// The selected node when it is an item (level 1), else none.
QTreeWidgetItem* selectedItem(const QTreeWidget& tree) {
    // Roots only serve as headings. Returning null for them is what keeps the add and cut handlers
    // from treating a category as an item.
    QTreeWidgetItem* node = tree.currentItem();
    return node && node->parent() && !node->parent()->parent() ? node : nullptr;
}

std::string trimmedName(const std::string& text) {
    return trimmedText(text);
}

} // namespace

// The generator is kept by reference and must outlive the window. The opener may be null, in which
// case leave only hides.
TProfessionBuildForm::TProfessionBuildForm(NPCGenerator& generator, TProfessionOptionForm* opener)
    : QWidget(nullptr), generator_(generator), opener_(opener) {
    setObjectName("ProfessionBuildForm");
    setWindowTitle("The Amber Cairn - Profession Builder");
    setUpSideWindow(*this, [this] { CancelBtnClick(); });
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Controls are created without parents and get them from the layouts. Limits and handlers come
// last, once every control they touch exists.
void TProfessionBuildForm::build() {
    NameEdit = new QLineEdit;
    NameEdit->setObjectName("NameEdit");
    NameEdit->setToolTip("Type the name of the Profession");
    DisciplineBox = new QComboBox;
    DisciplineBox->setObjectName("DisciplineBox");
    MinSilverEdit = new QLineEdit;
    MinSilverEdit->setObjectName("MinSilverEdit");
    MinSilverEdit->setToolTip(
        "This is the minimum amount of silver found on a random member of this profession on the street");
    MinSilverUD = new UpDown;
    MinSilverUD->setObjectName("MinSilverUD");
    MaxSilverEdit = new QLineEdit;
    MaxSilverEdit->setObjectName("MaxSilverEdit");
    MaxSilverEdit->setToolTip(
        "This is the maximum amount of silver found on a random member of this profession on the street");
    MaxSilverUD = new UpDown;
    MaxSilverUD->setObjectName("MaxSilverUD");
    StatOrderList = new ListBox;
    StatOrderList->setObjectName("StatOrderList");
    auto* statUp = new QPushButton(QString::fromUtf8("\u25B2"));
    statUp->setObjectName("StatOrderUpBtn");
    auto* statDown = new QPushButton(QString::fromUtf8("\u25BC"));
    statDown->setObjectName("StatOrderDownBtn");
    NewEquipmentTree = tree("NewEquipmentTree", "Avilable Equipment");
    MandEqTree = tree("MandEqTree", "Trappings");
    NewSkillTree = tree("NewSkillTree", "Avilable Skills");
    MandSkillTree = tree("MandSkillTree", "Primary Skills");
    SecSkillTree = tree("SecSkillTree", "Secondary Skills");
    auto button = [](const char* caption, const char* name) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        return b;
    };
    QPushButton* addEq = button("Add", "AddMandEqBtn");
    QPushButton* cutEq = button("Cut", "CutMandEqBtn");
    QPushButton* addMand = button("Add", "AddMandSkillBtn");
    QPushButton* cutMand = button("Cut", "CutMandSkillBtn");
    QPushButton* addSec = button("Add", "AddSecSkillBtn");
    QPushButton* cutSec = button("Cut", "CutSecSkillBtn");
    QPushButton* ok = button("OK", "OKBtn");
    ok->setToolTip("Save Changes and go back to Profession Options window");
    QPushButton* cancel = button("Cancel", "CancelBtn");
    cancel->setToolTip("Discard Changes and go back to Profession Options window");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Name"), 0, 0);
    top->addWidget(NameEdit, 0, 1);
    top->addWidget(new QLabel("Associated Discipline"), 0, 2);
    top->addWidget(DisciplineBox, 0, 3);
    top->addWidget(new QLabel("Minimum Silver"), 1, 0);
    auto* minRow = new QHBoxLayout;
    minRow->addWidget(MinSilverEdit);
    minRow->addWidget(MinSilverUD);
    top->addLayout(minRow, 1, 1);
    top->addWidget(new QLabel("Maximum Silver"), 1, 2);
    auto* maxRow = new QHBoxLayout;
    maxRow->addWidget(MaxSilverEdit);
    maxRow->addWidget(MaxSilverUD);
    top->addLayout(maxRow, 1, 3);
    top->addWidget(new QLabel("Stat Optimization"), 0, 4);
    // The list spans three rows, so the up and down buttons can sit beside it in the first two of
    // them.
    top->addWidget(StatOrderList, 1, 4, 3, 1);
    top->addWidget(statUp, 1, 5);
    top->addWidget(statDown, 2, 5);
    StatOrderList->setVisibleRows(6); // the six attributes

    auto* equipment = new QGroupBox("Equipment");
    auto* eqLayout = new QHBoxLayout(equipment);
    auto* eqButtons = new QVBoxLayout;
    eqButtons->addWidget(addEq);
    eqButtons->addWidget(cutEq);
    eqLayout->addWidget(NewEquipmentTree);
    eqLayout->addLayout(eqButtons);
    eqLayout->addWidget(MandEqTree);
    auto* skills = new QGroupBox("Skills");
    auto* skLayout = new QHBoxLayout(skills);
    auto* skButtons = new QVBoxLayout;
    for (QPushButton* b : {addMand, cutMand, addSec, cutSec})
        skButtons->addWidget(b);
    auto* chosen = new QVBoxLayout;
    chosen->addWidget(MandSkillTree);
    chosen->addWidget(SecSkillTree);
    skLayout->addWidget(NewSkillTree);
    skLayout->addLayout(skButtons);
    skLayout->addLayout(chosen);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    // The fields scroll on a screen with no room for the window's width (1024) or height; OK and
    // Cancel stay in view.
    auto* fields = new QWidget;
    fields->setObjectName("FieldPanel");
    auto* layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(equipment);
    layout->addWidget(skills);
    auto* window = new QVBoxLayout(this);
    window->addWidget(new TopScrollArea(fields, this));
    window->addLayout(bottom);
    // The width is fixed at what the screen allows, at most the 1024 asked for; the height is just
    // a starting value the user can change.
    const QSize size = sizeWithinScreen(*this, QSize(1024, 700));
    setFixedWidth(size.width());
    resize(size);
    ok->setDefault(true);

    MinSilverUD->associate(MinSilverEdit);
    MaxSilverUD->associate(MaxSilverEdit);
    makeWholeNumberEdit(*MinSilverEdit);
    makeWholeNumberEdit(*MaxSilverEdit);
    // Starting limits only. FormShow replaces both ranges with ones derived from the profession
    // each time the window is shown.
    MinSilverUD->setRange(0, 20);
    MaxSilverUD->setRange(5, 10000);
    // The stored name is trimmed while the text in the box is left alone, so a space typed between
    // two words does not vanish under the cursor.
    onChange(*NameEdit, [this] { Profession.Name = trimmedName(text(*NameEdit)); });
    onChange(*DisciplineBox, [this] { Profession.AssociatedDiscipline = text(*DisciplineBox); });
    onChange(*MinSilverEdit, [this] { MinSilverEditChange(); });
    onChange(*MaxSilverEdit, [this] { MaxSilverEditChange(); });
    onClick(*statUp, [this] { StatOrderUpBtnClick(); });
    onClick(*statDown, [this] { StatOrderDownBtnClick(); });
    onClick(*addEq, [this] { AddMandEqBtnClick(); });
    onClick(*cutEq, [this] { CutMandEqBtnClick(); });
    onClick(*addMand, [this] { AddMandSkillBtnClick(); });
    onClick(*cutMand, [this] { CutMandSkillBtnClick(); });
    onClick(*addSec, [this] { AddSecSkillBtnClick(); });
    onClick(*cutSec, [this] { CutSecSkillBtnClick(); });
    onClick(*ok, [this] { OKBtnClick(); });
    onClick(*cancel, [this] { CancelBtnClick(); });
    // A double click runs the same handler as the button, and does nothing on a root because
    // selectedItem rejects it. In the tree of available skills it adds to the primary list; the
    // secondary list is reached by its own button.
    connect(NewEquipmentTree, &QTreeWidget::itemDoubleClicked, this, [this] { AddMandEqBtnClick(); });
    connect(MandEqTree, &QTreeWidget::itemDoubleClicked, this, [this] { CutMandEqBtnClick(); });
    connect(NewSkillTree, &QTreeWidget::itemDoubleClicked, this, [this] { AddMandSkillBtnClick(); });
    connect(MandSkillTree, &QTreeWidget::itemDoubleClicked, this, [this] { CutMandSkillBtnClick(); });
    connect(SecSkillTree, &QTreeWidget::itemDoubleClicked, this, [this] { CutSecSkillBtnClick(); });
}

void TProfessionBuildForm::FillEquipmentTree() {
    NewEquipmentTree->clear();
    std::vector<QTreeWidgetItem*> roots;
    for (const char* root : EquipmentRoots)
        roots.push_back(new QTreeWidgetItem(NewEquipmentTree, QStringList{root}));
    // The roots are already in place, so without a lookup the tree shows empty categories.
    if (!MainForm || !MainForm->lookup) return;
    const Lookup& r = *MainForm->lookup;
    // Valuables and thread items are no profession's equipment.
    forEachPossessionKind([&](const auto& kind) {
        // The kind's number is used directly as an index into roots. Kinds numbered below
        // ValuableKind must therefore follow the order of EquipmentRoots and stay within its
        // length.
        if (kind.texts.number < ValuableKind.texts.number)
            for (const auto& entry : kind.tableEntries(r))
                addNode(roots[static_cast<std::size_t>(kind.texts.number)], entry.Name);
    });
}

void TProfessionBuildForm::FillSkillTree() {
    NewSkillTree->clear();
    std::vector<QTreeWidgetItem*> roots;
    for (const char* root : SkillRoots)
        roots.push_back(new QTreeWidgetItem(NewSkillTree, QStringList{root}));
    // Root 3 is "Groups". It is filled before the lookup test because its entries do not depend on
    // it.
    for (const char* group : SkillGroups)
        addNode(roots[3], group);
    if (!MainForm || !MainForm->lookup) return;
    const Lookup& r = *MainForm->lookup;
    addNames(roots[0], r.ArtisanSkills, r.ArtisanSkillCount);
    addNames(roots[1], r.KnowledgeSkills, r.KnowledgeSkillCount);
    addNames(roots[2], r.GeneralSkills, r.GeneralSkillCount);
}

// Not sorted, so within each category the items appear in the order in which they were added.
void TProfessionBuildForm::FillTrappingsTree() {
    fillList(*MandEqTree, EquipmentRoots, 15, Profession.MandatoryEquipment,
             Profession.MandatoryEquipmentCategory, Profession.NumMandatoryEq, false);
}

// Sorted by name, so the order on screen can differ from the order in the list; cut looks entries
// up by name for that reason.
void TProfessionBuildForm::FillPrimarySkillTree() {
    fillList(*MandSkillTree, SkillRoots, 4, Profession.MandatorySkills, Profession.MandatorySkillCategory,
             Profession.NumMandatorySkills, true);
}

void TProfessionBuildForm::FillSecondarySkillTree() {
    fillList(*SecSkillTree, SkillRoots, 4, Profession.SecondarySkills, Profession.SecondarySkillCategory,
             Profession.NumSecondarySkills, true);
}

// Runs on every show. It reloads the choices from the lookup first, then puts the working copy
// into the controls, so lookup changes made since the last show are picked up.
void TProfessionBuildForm::FormShow() {
    FillEquipmentTree();
    FillSkillTree();
    // "Non-Adept" leads the list and is also put in the set, so neither it nor a discipline listed
    // twice in the lookup appears a second time.
    std::vector<std::string> disciplines{"Non-Adept"};
    if (MainForm && MainForm->lookup) {
        const Lookup& r = *MainForm->lookup;
        std::set<std::string> seen{"Non-Adept"};
        for (const Discipline& discipline : r.listedDisciplines())
            if (seen.insert(discipline.Name).second) disciplines.push_back(discipline.Name);
    }
    const ::Profession copy = Profession; // the handlers below write the working copy
    setItems(*DisciplineBox, disciplines);
    setText(*NameEdit, copy.Name);
    // Set directly as well, because a box that already holds the same text reports no change and
    // its handler would not run.
    Profession.Name = trimmedName(copy.Name);
    const int index = DisciplineBox->findText(toQString(copy.AssociatedDiscipline));
    if (index >= 0) setItemIndex(*DisciplineBox, index);
    // Filling the box or choosing an entry can make its handler overwrite this field. Restoring it
    // also keeps a discipline the box does not list: OK then saves the old name unless the user
    // picks another.
    Profession.AssociatedDiscipline = copy.AssociatedDiscipline;
    FillTrappingsTree();
    FillPrimarySkillTree();
    FillSecondarySkillTree();
    // Whole numbers, shown whatever limits the spinners still hold from the profession before.
    const double minimum = std::trunc(copy.MinimumSilver);
    const double maximum = std::trunc(copy.MaximumSilver);
    // Each spinner is bounded by the other's value: 12.7 and 80.5 become 12 and 80, giving 0 to 80
    // for the minimum and 12 to 10000 for the maximum. Values are clamped before the cast because
    // converting a double too large for int is undefined.
    MinSilverUD->setRange(0, std::max(0, static_cast<int>(std::clamp(maximum, 0.0, 2e9))));
    MaxSilverUD->setRange(static_cast<int>(std::clamp(minimum, 0.0, 2e9)), 10000);
    setText(*MinSilverEdit, std::to_string(static_cast<long long>(minimum)));
    setText(*MaxSilverEdit, std::to_string(static_cast<long long>(maximum)));
    // Written after the texts because the handlers may not have run, or may have found no readable
    // number. Without this a stored 12.7 could stay in the record while the box shows 12.
    Profession.MinimumSilver = minimum;
    Profession.MaximumSilver = maximum;
    StatOrderList->setItems({Profession.StatOrder.begin(), Profession.StatOrder.end()});
}

// Keeps the maximum's spinner from going below the minimum: typing 15 makes its range start at 15.
// Text that is no whole number, such as an empty box during typing, leaves the last good value and
// the range as they were.
void TProfessionBuildForm::MinSilverEditChange() {
    if (const std::optional<int> value = wholeNumber(*MinSilverEdit)) {
        Profession.MinimumSilver = *value;
        MaxSilverUD->setRange(*value, MaxSilverUD->maximum());
    }
}

// The mirror of MinSilverEditChange: a maximum of 50 stops the minimum's spinner at 50.
void TProfessionBuildForm::MaxSilverEditChange() {
    if (const std::optional<int> value = wholeNumber(*MaxSilverEdit)) {
        Profession.MaximumSilver = *value;
        MinSilverUD->setRange(MinSilverUD->minimum(), *value);
    }
}

// Unlike addSkill this does not look for the name in the list, so the same item can be added more
// than once.
void TProfessionBuildForm::AddMandEqBtnClick() {
    QTreeWidgetItem* node = selectedItem(*NewEquipmentTree);
    if (!node) return;
    if (Profession.NumMandatoryEq >= Profession::ListCapacity) {
        dialogs().showMessage("Sorry; no more than 20 mandatory Items allowed.");
        return;
    }
    // A negative count is taken as an empty list, so the first item goes to index 0 and the count
    // becomes 1.
    const auto k = static_cast<std::size_t>(std::max(0, Profession.NumMandatoryEq));
    Profession.MandatoryEquipment[k] = fromQString(node->text(0));
    // The available tree is never sorted, so the root's row equals its position in EquipmentRoots:
    // an item under "Clothing" is stored with 6.
    Profession.MandatoryEquipmentCategory[k] = NewEquipmentTree->indexOfTopLevelItem(node->parent());
    Profession.NumMandatoryEq = static_cast<int32_t>(k) + 1;
    FillTrappingsTree();
}

// Shared by both skill lists. The references point into the working copy and must belong to the
// same list, and refill must redraw the tree that shows it.
void TProfessionBuildForm::addSkill(Profession::List<std::string>& names, Profession::List<int32_t>& codes,
                                    int32_t& count, const char* fullMessage,
                                    void (TProfessionBuildForm::*refill)()) {
    QTreeWidgetItem* node = selectedItem(*NewSkillTree);
    if (!node) return;
    const std::string name = fromQString(node->text(0));
    // Only the target list is searched, so a skill may be both primary and secondary. A repeat is
    // ignored without a message, and this comes before the capacity test so that a full list does
    // not complain about a skill it already has.
    for (const std::string& taken : used(names, count))
        if (taken == name) return;
    const int filled = usedCount(count, names.size());
    if (filled >= Profession::ListCapacity) {
        dialogs().showMessage(fullMessage);
        return;
    }
    names[static_cast<std::size_t>(filled)] = name;
    // Taken from the unsorted available tree, where the row is the code: a skill under "Knowledge"
    // gets 1.
    codes[static_cast<std::size_t>(filled)] = NewSkillTree->indexOfTopLevelItem(node->parent());
    count = filled + 1;
    (this->*refill)();
}

void TProfessionBuildForm::AddMandSkillBtnClick() {
    addSkill(Profession.MandatorySkills, Profession.MandatorySkillCategory, Profession.NumMandatorySkills,
             "Sorry; no more than 20 mandatory Skills allowed.", &TProfessionBuildForm::FillPrimarySkillTree);
}

void TProfessionBuildForm::AddSecSkillBtnClick() {
    addSkill(Profession.SecondarySkills, Profession.SecondarySkillCategory, Profession.NumSecondarySkills,
             "Sorry; no more than 20 Secondary Skills allowed.",
             &TProfessionBuildForm::FillSecondarySkillTree);
}

// Removes the selected node's entry from both parallel lists and then from the tree. The three
// references have to describe the list that the given tree shows.
void TProfessionBuildForm::cut(QTreeWidget& tree, Profession::List<std::string>& names,
                               Profession::List<int32_t>& codes, int32_t& count) {
    QTreeWidgetItem* node = selectedItem(tree);
    if (!node) return;
    const std::string name = fromQString(node->text(0));
    const int used = usedCount(count, names.size());
    // The first entry with the node's name is removed. With 4 entries and a match at 1, entries 2
    // and 3 move to 1 and 2 and the count becomes 3; the last slot keeps its old content, now past
    // the count.
    for (int k = 0; k < used; ++k) {
        if (names[static_cast<std::size_t>(k)] != name) continue;
        // Name and code move together; shifting only one list would put the later items under the
        // wrong categories.
        for (int j = k; j + 1 < used; ++j) {
            names[static_cast<std::size_t>(j)] = names[static_cast<std::size_t>(j + 1)];
            codes[static_cast<std::size_t>(j)] = codes[static_cast<std::size_t>(j + 1)];
        }
        count = used - 1;
        // Deleting a node also takes it out of its tree, so no refill is needed. The loop ends
        // here because node is no longer valid.
        delete node;
        break;
    }
    tree.expandAll();
}

void TProfessionBuildForm::CutMandEqBtnClick() {
    cut(*MandEqTree, Profession.MandatoryEquipment, Profession.MandatoryEquipmentCategory,
        Profession.NumMandatoryEq);
}

void TProfessionBuildForm::CutMandSkillBtnClick() {
    cut(*MandSkillTree, Profession.MandatorySkills, Profession.MandatorySkillCategory,
        Profession.NumMandatorySkills);
}

void TProfessionBuildForm::CutSecSkillBtnClick() {
    cut(*SecSkillTree, Profession.SecondarySkills, Profession.SecondarySkillCategory,
        Profession.NumSecondarySkills);
}

void TProfessionBuildForm::StatOrderUpBtnClick() {
    const int i = StatOrderList->itemIndex();
    // Row 0 has nothing above it, no selection gives a negative index, and 5 is the last of the
    // six attributes.
    if (i <= 0 || i > 5) return;
    std::swap(Profession.StatOrder[static_cast<std::size_t>(i)],
              Profession.StatOrder[static_cast<std::size_t>(i - 1)]);
    StatOrderList->setItems({Profession.StatOrder.begin(), Profession.StatOrder.end()});
    // The selection follows the moved attribute, so repeated clicks carry it further: from row 3
    // it goes to 2, then 1.
    StatOrderList->setItemIndex(i - 1);
}

void TProfessionBuildForm::StatOrderDownBtnClick() {
    const int i = StatOrderList->itemIndex();
    // The last row, 5, has nothing below it, so 4 is the highest row that can move down.
    if (i < 0 || i >= 5) return;
    std::swap(Profession.StatOrder[static_cast<std::size_t>(i)],
              Profession.StatOrder[static_cast<std::size_t>(i + 1)]);
    StatOrderList->setItems({Profession.StatOrder.begin(), Profession.StatOrder.end()});
    StatOrderList->setItemIndex(i + 1);
}

// Called after OK has stored the copy or Cancel has adjusted the count, so the opener's FormShow
// sees the final state. The opener is enabled before this window hides, so it can take over as the
// active one.
void TProfessionBuildForm::leave() {
    if (opener_) {
        opener_->setEnabled(true);
        opener_->FormShow();
    }
    hide();
}

void TProfessionBuildForm::OKBtnClick() {
    // An index outside the table stores nothing, yet the window still closes.
    if (ProfessionIndex >= 0 && ProfessionIndex < ProfessionCapacity)
        generator_.Professions[static_cast<std::size_t>(ProfessionIndex)] = Profession;
    // Cleared so that a later Cancel on an existing profession does not lower the count.
    IsNewProfession = false;
    leave();
}

void TProfessionBuildForm::CancelBtnClick() {
    // Cancelling a new profession takes the last slot out of use, for example from 8 professions
    // to 7; the slot's content is not erased. For an existing one nothing needs undoing, since
    // edits went to the working copy alone.
    if (IsNewProfession && generator_.ProfessionCount > 0) --generator_.ProfessionCount;
    IsNewProfession = false;
    leave();
}

// Loading happens here, so a caller has to set the working copy before showing the window. A
// repeated show event, such as after minimising, reloads from that same copy and so keeps the
// edits made so far.
void TProfessionBuildForm::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TProfessionBuildForm::closeEvent(QCloseEvent* event) {
    // Closing a visible window counts as Cancel. If it is already hidden, leave has run, and
    // cancelling again would refresh and enable the opener a second time.
    if (isVisible()) CancelBtnClick();
    event->accept();
}
