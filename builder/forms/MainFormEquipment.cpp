// The equipment page's handlers: the purchase tree and buying, the inventory grid and selling, the
// details panel and its edits (own name, count, forging, worn box, thread ranks), custom items.
// The rules are in EquipmentSelection and Inventory; these handlers move values and refresh.
#include "MainForm.h"

#include "Clickable.h"
#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "Inventory.h"
#include "OptionsWindow.h"
#include "RadioGroup.h"
#include "StringGrid.h"
#include "ThreadDescriptionForm.h"
#include "TreeView.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
// An empty message shows nothing, so callers can pass on a result's message without testing it.
void showRefusal(const std::string& message) {
    if (!message.empty()) dialogs().messageDlg(message, MsgType::Warning, MsgButtons::OK);
}
} // namespace

// The purchase tree and the inventory grid share one details panel. A click in either fills
// equipmentSelection, and its itemFromTree flag tells the edit handlers whether the panel shows a
// catalogue item or an owned one; the name, count, forging and custom item code acts on owned ones
// only.
void TMainForm::connectEquipmentTab() {
    NewEquipmentTree->onClick([this] { NewEquipmentTreeClick(); });
    NewEquipmentTree->onChange([this] { NewEquipmentTreeChange(); });
    // A branch collapsed over the selected item leaves the selection on the branch.
    connect(NewEquipmentTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* branch) {
        TreeView::Node* node = NewEquipmentTree->selectedNode();
        // Nothing needs doing if no node is selected, if the selected one lies in another branch,
        // or if the branch itself is selected.
        if (!node || TreeView::rootOf(node) != branch || node == branch) return;
        NewEquipmentTree->setSelectedNode(branch);
        // Called directly, so that the details of the hidden item go whether or not setting the
        // selection reports a change.
        NewEquipmentTreeChange();
    });
    NewEquipmentTree->onDoubleClick([this] { NewEquipmentTreeDblClick(); });
    NewEquipmentTree->onReturn([this] { NewEquipmentTreeDblClick(); });
    InventoryGrid->onClick([this] { InventoryGridClick(); });
    InventoryGrid->onDoubleClick([this] { InventoryGridDblClick(); });
    onChange(*EqNameEdit, [this] { EqNameEditChange(); });
    onChange(*EqCountEdit, [this] { EqCountChange(); });
    onClick(*ArmorShieldWornBox, [this] { ArmorShieldWornBoxClick(); });
    onChange(*ForgeCBox, [this] { ForgeCBoxChange(); });
    onChange(*ThreadRankEdit, [this] { ThreadRankEditChange(); });
    onChange(*ThreadRanksKnownEdit, [this] { ThreadRanksKnownEditChange(); });
    onClick(*ThreadItemPropertiesBtn, [this] { ThreadItemPropertiesBtnClick(); });
    onClick(*AddCustomItemBtn, [this] { AddCustomItemBtnClick(); });
    onChange(*PricePercentageCBox, [this] { PricePercentageCBoxChange(); });
    onClick(*Panel4, [this] { SelectBuyAt(); });
    onClick(*PercentLbl, [this] { SelectBuyAt(); });
    onClick(*EarnBtn, [this] { EarnBtnClick(); });
    setTabOrder(NewEquipmentTree, InventoryGrid);
    setTabOrder(InventoryGrid, EqNameEdit);
}

// ---- Purchase tree ----

void TMainForm::FillEquipmentTree() {
    logCall("FillEquipmentTree");
    // The item names as the tables hold them now, for a tree that may be made later.
    std::array<std::vector<std::string>, EquipmentTab::KindCount> names;
    // The names are gathered in table order and copied, so the tree can be filled from them at any
    // later time.
    for (int k = 0; k < EquipmentTab::KindCount; ++k) {
        const int count = EquipmentTab::tableCount(*lookup, k);
        for (int i = 0; i < count; ++i)
            names[static_cast<std::size_t>(k)].push_back(EquipmentTab::tableItemName(*lookup, k, i));
    }
    equipmentValues.tree = std::move(names);
    showEquipmentTree();
}

void TMainForm::buildEquipmentPage() {
    setupEquipmentPage();
    EquipmentAvailableGroupBox->setMinimumHeight(454);
    EquipmentInventoryGroupBox->setMinimumHeight(270);
    // The price controls are followed, however they change.
    for (int i = 0; i < PriceAction->itemCount(); ++i)
        QObject::connect(PriceAction->button(i), &QRadioButton::toggled, this,
                         [this] { equipmentValues.priceMode = PriceAction->itemIndex(); });
    QObject::connect(PricePercentageCBox, &QComboBox::currentTextChanged, this,
                     [this](const QString& text) { equipmentValues.pricePercentage = fromQString(text); });
    // The signals above report only later changes, so the starting mode and percentage are read
    // once by hand.
    equipmentValues.priceMode = PriceAction->itemIndex();
    equipmentValues.pricePercentage = fromQString(PricePercentageCBox->currentText());
    showEquipmentTree();
    showCurrencies();
    showEquipmentDetailValues();
    showInventory();
    showFundsText();
    showTotalWeight();
}

// Fills the tree from the stored names. Order is part of the contract: IdentifyTreeEquipment takes
// a root's position as the kind and a child's position as the row in that kind's table, so sorting
// or leaving out nodes here would select the wrong equipment.
void TMainForm::showEquipmentTree() {
    if (!equipmentPage.built() || !equipmentValues.tree) return;
    const std::array<std::vector<std::string>, EquipmentTab::KindCount>& names = *equipmentValues.tree;
    NewEquipmentTree->beginUpdate();
    NewEquipmentTree->clearNodes();
    // Each kind's branch is built outside the tree and all of them put in at once.
    QList<TreeView::Node*> branches;
    for (int k = 0; k < EquipmentTab::KindCount; ++k) {
        TreeView::Node* root = NewEquipmentTree->newBranch(EquipmentTab::kinds()[static_cast<std::size_t>(k)].root);
        branches.append(root);
        for (const std::string& name : names[static_cast<std::size_t>(k)]) NewEquipmentTree->addChild(root, name);
    }
    NewEquipmentTree->addBranches(branches);
    NewEquipmentTree->endUpdate();
}

void TMainForm::showInventory() {
    if (!equipmentPage.built() || !equipmentValues.inventory) return;
    const std::vector<Inventory::Row>& rows = *equipmentValues.inventory;
    InventoryGrid->setUpdatesEnabled(false);
    // One row goes to the header, and at least one row stays below it: no entries give 2 rows,
    // three entries give 4.
    InventoryGrid->setGridRows(std::max<int>(static_cast<int>(rows.size()) + 1, 2));
    const std::vector<std::string> header = Inventory::headerRow();
    for (int col = 0; col < 4; ++col) {
        InventoryGrid->setCell(col, 0, header[static_cast<std::size_t>(col)]);
        // Row 1 is blanked because an empty inventory writes nothing over it, and a sold last item
        // would otherwise stay visible.
        InventoryGrid->setCell(col, 1, {});
    }
    int r = 1;
    for (const Inventory::Row& row : rows) {
        InventoryGrid->setCell(0, r, row.count);
        InventoryGrid->setCell(1, r, row.name);
        InventoryGrid->setCell(2, r, row.category);
        // Column 3 carries the entry's index within its own kind. IdentifyInventoryEquipment reads
        // it back together with the category, so the grid row itself is not an index into the
        // character's lists.
        InventoryGrid->setCell(3, r, std::to_string(row.index));
        ++r;
    }
    InventoryGrid->setUpdatesEnabled(true);
}

void TMainForm::showTotalWeight() {
    if (equipmentPage.built() && equipmentValues.weight) setText(*TotalWeightLbl, *equipmentValues.weight);
}

void TMainForm::showFundsText() {
    if (!equipmentPage.built() || !equipmentValues.funds) return;
    setText(*MoneyLbl, equipmentValues.funds->text);
    // An empty style sheet removes the maroon again and gives the label back its normal colour.
    MoneyLbl->setStyleSheet(equipmentValues.funds->maroon ? QStringLiteral("color: #800000;") : QString());
}

void TMainForm::showEquipmentDetailValues() {
    // The details are an optional inside an optional. An empty outer one means nothing has been
    // set yet and the panel is left alone; an empty inner one means that no item is selected and
    // the panel is hidden.
    if (!equipmentPage.built() || !equipmentValues.details) return;
    if (*equipmentValues.details) {
        showEquipmentDetails(**equipmentValues.details);
        return;
    }
    // Without the guard, blanking the edits would run the name and count handlers as if the user
    // had cleared them.
    FillingGuard guard(filling);
    EquipmentDetailsGroupBox->hide();
    ClickEqPanel->show();
    setText(*EqNameEdit, {});
    setText(*EqCountEdit, {});
    EqNameEdit->setEnabled(false);
    EqCountEdit->setEnabled(false);
    ForgeCBox->setEnabled(false);
}

void TMainForm::showCurrencies() {
    if (!equipmentPage.built() || !equipmentValues.currencies) return;
    EarnCurrencyCBox->clear();
    for (const std::string& name : *equipmentValues.currencies) addItem(*EarnCurrencyCBox, name);
    // The second currency is preselected when there is one. With three names index 1 is chosen;
    // with one name or none, nothing is.
    setItemIndex(*EarnCurrencyCBox, EarnCurrencyCBox->count() > 1 ? 1 : -1);
}

// Turns the selected tree node into equipmentSelection. Level 0 is a category and level 1 an item,
// so a category returns false before anything is changed.
bool TMainForm::IdentifyTreeEquipment() {
    TreeView::Node* node = NewEquipmentTree->selectedNode();
    if (!node || TreeView::level(node) != 1) return false;
    equipmentSelection.itemFromTree = true;
    // The details and spinners now belong to the tree's item: the inventory shows no selection.
    InventoryGrid->setCurrentGridCell(-1, -1);
    // The positions of the branch and of the item inside it lead straight to the table row, which
    // relies on the order kept by showEquipmentTree.
    const int kind = TreeView::indexOf(TreeView::rootOf(node));
    return EquipmentTab::takeFromTable(*lookup, kind, TreeView::indexOf(node), equipmentSelection);
}

void TMainForm::NewEquipmentTreeClick() {
    TreeView::Node* node = NewEquipmentTree->selectedNode();
    if (!node || TreeView::level(node) != 1) return;
    if (IdentifyTreeEquipment())
        ShowEquipmentDetails();
    else
        dialogs().messageDlg("Internal Error in NewEquipmentTreeClick() : Equipment not found : " + TreeView::text(node),
                             MsgType::Error, MsgButtons::OK);
}

void TMainForm::NewEquipmentTreeChange() {
    // The details of a catalogue item go when the tree's selection leaves it (a branch collapsed
    // over it, a category chosen); those of an inventory item stay.
    TreeView::Node* node = NewEquipmentTree->selectedNode();
    // The itemFromTree test matters because InventoryGridClick also deselects the tree, and the
    // owned item just chosen must survive that.
    if ((!node || TreeView::level(node) != 1) && equipmentSelection.itemFromTree && !equipmentSelection.empty())
        ClearEquipmentSelection();
    NewEquipmentTreeClick();
}

void TMainForm::NewEquipmentTreeDblClick() {
    TreeView::Node* node = NewEquipmentTree->selectedNode();
    if (!node || TreeView::level(node) != 1) return;
    // The item is taken from the table afresh, since equipmentSelection may still hold something
    // chosen in the inventory.
    if (!IdentifyTreeEquipment()) {
        dialogs().messageDlg("Internal Error in NewEquipmentTreeDblClick() : Equipment not found : " +
                                 TreeView::text(node),
                             MsgType::Error, MsgButtons::OK);
        return;
    }
    // Without an options window the first armour is put on automatically.
    const bool autoWear = OptionsForm ? OptionsForm->AutoWearFirstArmor : true;
    const Inventory::PurchaseResult bought =
        EquipmentTab::buySelected(*currentCharacter, *lookup, equipmentSelection, moneySettings(), autoWear);
    if (bought.index < 0) { // a full list or a payment that cannot be booked: nothing bought
        showRefusal(bought.message);
        return;
    }
    modified = true;
    // This also refreshes the funds and the total weight, both of which a purchase can change.
    FillInventoryGrid();
    ShowEquipmentDetails();
    UpdateStatus();
}

// ---- Inventory grid ----

void TMainForm::FillInventoryGrid() {
    logCall("FillInventoryGrid");
    Character& c = *currentCharacter;
    // Sorting comes before the rows are made, because each row stores its entry's index. It can
    // also move entries under an index held in equipmentSelection, so a caller that keeps an owned
    // item selected has to find it again.
    c.SortEquipment();
    equipmentValues.inventory = Inventory::inventoryRows(c);
    showInventory();
    ShowFunds();
    equipmentValues.weight = Inventory::totalWeightText(c);
    showTotalWeight();
}

bool TMainForm::IdentifyInventoryEquipment() {
    const int row = InventoryGrid->currentGridRow();
    // Row 0 is the header, and a negative row means no selection. An empty index cell below marks
    // the blank row of an empty inventory.
    if (row < 1) return false;
    const std::string indexText = InventoryGrid->cell(3, row);
    if (indexText.empty()) return false;
    const std::string category = InventoryGrid->cell(2, row);
    const std::string key = Inventory::kindKeyOfCategory(category);
    // A category without a key is reported only if the row has a name, so a row that is merely
    // blank stays silent.
    if (key.empty()) {
        if (!InventoryGrid->cell(1, row).empty())
            dialogs().messageDlg("Internal error in IdentifyInventoryEquipment :\nUnidentified Equipment type: " + category,
                                 MsgType::Error, MsgButtons::OK);
        return false;
    }
    // An index cell that does not hold a number becomes -1, which is no entry's index.
    return EquipmentTab::takeFromInventory(*currentCharacter, key, toInteger(indexText).value_or(-1),
                                           equipmentSelection);
}

void TMainForm::InventoryGridClick() {
    if (!IdentifyInventoryEquipment()) return;
    // Set before the tree is deselected: NewEquipmentTreeChange clears a selection that is still
    // marked as coming from the tree when no item node is selected.
    equipmentSelection.itemFromTree = false;
    NewEquipmentTree->setSelectedNode(nullptr); // one selection: the inventory's
    ShowEquipmentDetails();
}

// Sells the entry under the cursor. A refusal shows its message and changes nothing on the form;
// only a Removed result clears the selection and refreshes the page.
void TMainForm::InventoryGridDblClick() {
    const int row = InventoryGrid->currentGridRow();
    if (row < 1 || trimmedText(InventoryGrid->cell(0, row)).empty()) return;
    if (!IdentifyInventoryEquipment()) return;
    const EquipmentSelection& s = equipmentSelection;
    const Inventory::ChangeResult sold =
        Inventory::sellEntry(*currentCharacter, *lookup, s.selectedItemKind, s.selectedItemIndex, moneySettings());
    if (sold.change == Inventory::Change::Refused) {
        showRefusal(sold.message);
        return;
    }
    if (sold.change != Inventory::Change::Removed) return;
    modified = true;
    // The sold entry is gone: nothing stays selected or editable.
    ClearEquipmentSelection();
    FillInventoryGrid();
    // The refilled grid could otherwise leave the cursor on whichever entry moved into the sold
    // one's row.
    InventoryGrid->setCurrentGridCell(-1, -1);
    UpdateStatus();
}

// ---- Details panel ----

void TMainForm::ShowEquipmentDetails() {
    // Three steps with similar names: this one gathers the details and stores them,
    // showEquipmentDetailValues decides between the panel and its empty state, and
    // showEquipmentDetails writes the controls. Storing first lets a page built later show the
    // same item.
    equipmentValues.details = EquipmentTab::details(equipmentSelection, *currentCharacter);
    showEquipmentDetailValues();
}

void TMainForm::showEquipmentDetails(const EquipmentTab::ItemDetails& d) {
    // Keeps the name, count and thread rank handlers from treating the values written below as
    // edits by the user.
    FillingGuard guard(filling);
    ClickEqPanel->hide();
    EquipmentDetailsGroupBox->show();
    EqNameEdit->setEnabled(d.nameEnabled);
    ForgeCBox->setEnabled(d.forgeEnabled);
    EqCountEdit->setEnabled(d.countEnabled);

    setText(*EqNameEdit, d.ownName);
    const std::pair<QLabel*, const std::string*> labels[] = {
        {EqItemLbl, &d.item},         {EqCategoryLbl, &d.category}, {EqWeightLbl, &d.weight},
        {EqCostLbl, &d.cost},         {EqOfficialLbl, &d.official}, {EqReferenceLbl, &d.reference}};
    for (const auto& [label, value] : labels) setText(*label, *value);
    if (!d.custom) setText(*EqCountEdit, d.count);
    // Row i goes to the i-th pair of labels, so there must be at least as many label pairs as
    // rows. A shown row can still hide its value and keep only its caption.
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const EquipmentTab::DetailRow& row = d.rows[i];
        setText(*EqName[i], row.caption);
        setText(*EqValue[i], row.value);
        EqName[i]->setVisible(row.shown);
        EqValue[i]->setVisible(row.shown && row.valueShown);
    }

    ForgeLbl->setVisible(d.forgeShown);
    ForgeCBox->setVisible(d.forgeShown);
    // The stored number is the list index, held inside the list: with 5 choices, 7 times forged
    // selects index 4.
    if (d.forgeShown) setItemIndex(*ForgeCBox, std::clamp(d.timesForged, 0, ForgeCBox->count() - 1));

    {
        // The worn box has its own flag because ArmorShieldWornBoxClick tests this one and not the
        // general filling flag.
        FillingGuard guard(wornBoxGuard);
        ArmorShieldWornBox->setVisible(d.wornShown);
        setCaption(*ArmorShieldWornBox, d.wornCaption);
        setChecked(*ArmorShieldWornBox, d.wornChecked);
    }

    if (d.threadShown) {
        // The ranges come before the positions, so that the ranks are measured against this item's
        // maximum and not the last item's.
        ThreadRankUD->setRange(0, d.maxRank);
        ThreadRanksKnownUD->setRange(0, d.maxRank);
        ThreadRankUD->setPosition(d.currentRank);
        ThreadRanksKnownUD->setPosition(d.knownRank);
        setText(*ThreadRankEdit, std::to_string(d.currentRank));
        setText(*ThreadRanksKnownEdit, std::to_string(d.knownRank));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ThreadRankLbl, ThreadRankEdit, ThreadRankUD, ThreadRanksKnownLbl,
                                                      ThreadRanksKnownEdit, ThreadRanksKnownUD, ThreadItemPropertiesBtn})
        w->setVisible(d.threadShown);
}

// Drops the selected item and hides its details. The tree and the grid keep their own highlight,
// so callers that need those cleared do it themselves.
void TMainForm::ClearEquipmentSelection() {
    equipmentSelection.clear();
    equipmentValues.details.emplace(); // none selected
    showEquipmentDetailValues();
}

void TMainForm::EqNameEditChange() {
    // A catalogue item has no name of its own to change; only an owned one is renamed.
    if (filling || equipmentSelection.itemFromTree) return;
    if (EquipmentTab::renameSelected(*currentCharacter, equipmentSelection, text(*EqNameEdit))) modified = true;
}

// Lets the inventory rules judge the typed count and then acts on their answer. The None, Rewrite
// and Refused results leave the modified flag as it was.
void TMainForm::EqCountChange() {
    if (filling) return;
    EquipmentSelection& s = equipmentSelection;
    if (s.empty() || s.itemFromTree) return;
    // The count of a custom item is not taken from the edit; the grid is only filled again.
    if (s.selectedItemKind == "Custom") {
        FillInventoryGrid();
        return;
    }
    const Inventory::ChangeResult r = Inventory::changeCount(*currentCharacter, *lookup, s.selectedItemKind,
                                                             s.selectedItemIndex, text(*EqCountEdit), moneySettings());
    switch (r.change) {
    case Inventory::Change::None:
        return;
    case Inventory::Change::Rewrite:
        setText(*EqCountEdit, r.text); // runs this handler again with the stored count, which changes nothing
        return;
    case Inventory::Change::Refused: {
        showRefusal(r.message);
        const Equipment* entry = Inventory::entryAt(*currentCharacter, s.selectedItemKind, s.selectedItemIndex);
        // After a refusal the edit returns to the count still stored. The entry is looked up again
        // and may be null, in which case the text stays.
        if (entry) setText(*EqCountEdit, std::to_string(entry->Count));
        return;
    }
    case Inventory::Change::Removed:
        modified = true;
        // The selection is cleared before the refill, since its index no longer belongs to the
        // removed entry.
        ClearEquipmentSelection();
        FillInventoryGrid();
        UpdateStatus();
        return;
    case Inventory::Change::Changed:
        modified = true;
        FillInventoryGrid();
        // Refilling sorts the equipment, so a valuable may have a new index that the selection
        // must follow.
        if (s.selectedItemKind == "Valuable") followValuableSelection();
        UpdateStatus();
        return;
    }
}

void TMainForm::ArmorShieldWornBoxClick() {
    // The code sets this box as well as the user, and such a change must neither buy nor wear
    // anything.
    if (wornBoxGuard) return;
    const EquipmentTab::WearResult r = EquipmentTab::wearSelected(*currentCharacter, *lookup, equipmentSelection,
                                                                  checked(*ArmorShieldWornBox), moneySettings());
    if (!r.message.empty()) {
        showRefusal(r.message);
        // A refused item is not worn, so the tick is taken out again, under the guard to keep this
        // handler from running a second time.
        FillingGuard guard(wornBoxGuard);
        setChecked(*ArmorShieldWornBox, false);
        return;
    }
    if (r.changed) modified = true;
    // Wearing can also buy the item, and only then does the inventory have a new row to show.
    if (r.bought) FillInventoryGrid();
    if (r.changed || r.bought) UpdateStatus(); // the worn armour counts for the blood totals
}

void TMainForm::ForgeCBoxChange() {
    EquipmentSelection& s = equipmentSelection;
    if (s.empty() || s.itemFromTree) return;
    const int chosen = itemIndex(*ForgeCBox);
    if (chosen < 0) return;
    // The result is the number actually stored, which may differ from the choice; a negative one
    // means nothing was stored and the form stays as it was.
    const int stored = Inventory::forge(*currentCharacter, s.selectedItemKind, s.selectedItemIndex, chosen);
    if (stored < 0) return;
    if (stored != chosen) setItemIndex(*ForgeCBox, stored);
    // The selection keeps its own data about the item, so it is read again from the character to
    // match the new forging.
    EquipmentTab::takeFromInventory(*currentCharacter, s.selectedItemKind, s.selectedItemIndex, s);
    modified = true;
}

namespace {
// One of the two thread-rank edits changed: store it, let the other rank follow through its
// spinner (whose edit's handler then runs), or put "0" back.
void threadRankChange(TMainForm& form, EquipmentTab::ThreadRank which, QLineEdit& edit, UpDown& other,
                      QLineEdit& otherEdit) {
    if (form.filling) return;
    const EquipmentTab::RankResult r =
        EquipmentTab::setThreadRank(*form.currentCharacter, form.equipmentSelection, which, text(edit));
    if (r.rewrite) {
        setText(edit, "0");
    } else if (r.stored) {
        form.modified = true;
        // The edited rank is "own" and the other one is "follow". If the current rank is edited
        // and the result is 4 for both while the known edit reads 2, own is 4 and the other
        // spinner is moved to 4.
        const int follow = which == EquipmentTab::ThreadRank::Current ? r.knownRank : r.currentRank;
        const int own = which == EquipmentTab::ThreadRank::Current ? r.currentRank : r.knownRank;
        // Texts are written only when they differ. Each write can run a handler again, and these
        // tests end the exchange between the two edits once both show the stored ranks.
        if (text(edit) != std::to_string(own)) setText(edit, std::to_string(own));
        if (text(otherEdit) != std::to_string(follow)) other.setPosition(follow);
    }
    form.UpdateStatus();
}
} // namespace

void TMainForm::ThreadRankEditChange() {
    threadRankChange(*this, EquipmentTab::ThreadRank::Current, *ThreadRankEdit, *ThreadRanksKnownUD,
                     *ThreadRanksKnownEdit);
}

void TMainForm::ThreadRanksKnownEditChange() {
    // The mirror of the handler above: the known rank is the edited one, and the current rank's
    // spinner follows.
    threadRankChange(*this, EquipmentTab::ThreadRank::Known, *ThreadRanksKnownEdit, *ThreadRankUD, *ThreadRankEdit);
}

void TMainForm::ThreadItemPropertiesBtnClick() {
    // The button has an effect only for thread items, and only if the description window exists.
    if (!ThreadDescriptionForm || equipmentSelection.selectedItemKind != "Thread") return;
    // The item is handed over before the window is shown, so that it opens on the selected one.
    ThreadDescriptionForm->Item = equipmentSelection.selectedThreadItem;
    showSideWindow(*this, *ThreadDescriptionForm);
}

void TMainForm::AddCustomItemBtnClick() {
    std::string answer;
    // Cancelling the question adds nothing and shows no message.
    if (!dialogs().inputQuery("Custom item", "Type name and/or description", answer)) return;
    const EquipmentTab::CustomResult r = EquipmentTab::addCustomItem(*currentCharacter, answer);
    if (!r.added) {
        showRefusal(r.message);
        return;
    }
    modified = true;
    FillInventoryGrid();
    // The sort may have moved a selected custom item: follow it by its text.
    EquipmentSelection& s = equipmentSelection;
    // Only an owned custom item needs this; a catalogue item's index does not refer to the sorted
    // inventory.
    if (s.selectedItemKind == "Custom" && !s.itemFromTree) {
        const Character& c = *currentCharacter;
        for (auto [i, item] : indexed(used(c.CustomItems, c.CustomItemCount)))
            if (item == s.selectedCustomItem) {
                // The search stops at the first equal text, so of two custom items with the same
                // text the earlier one becomes the selected one.
                s.selectedItemIndex = i;
                break;
            }
    }
}
