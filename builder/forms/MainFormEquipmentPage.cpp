// The equipment page's layout: the purchase tree, the inventory with the weight and the funds, the
// prices and the earn controls, and the selected item's details. Its handlers are in
// MainFormEquipment.cpp (tree, grid, details) and MainFormMoney.cpp (money).
#include "MainForm.h"

#include "Controls.h"
#include "Inventory.h"
#include "PageBuilder.h"
#include "RadioGroup.h"
#include "StringGrid.h"
#include "TreeView.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Finds the label beside a control by name and renames it: for a control named ForgeCBox it
// searches the parent for a QLabel named ForgeCBoxCaption. The control must already have a parent,
// since that pointer is used unchecked. The result is null when no such label exists, and a second
// call for the same control finds nothing, because the first has renamed the label.
QLabel* captionOf(QWidget& control, const char* newName) {
    auto* caption = control.parentWidget()->findChild<QLabel*>(control.objectName() + QStringLiteral("Caption"));
    if (caption) caption->setObjectName(QString::fromLatin1(newName));
    return caption;
}
} // namespace

// Builds the page from left to right in three columns, split by the b.column calls: the tree, then
// the inventory with the money group under it, then the item details. The builder puts each
// control into the group or row opened last, so the order of the calls is the layout, and each
// group or row has to be closed before the next part starts.
void TMainForm::setupEquipmentPage() {
    PageBuilder b(*EquipmentTab);
    EquipmentAvailableGroupBox = b.group("EquipmentAvailableGroupBox", "Available Equipment", 1);
    NewEquipmentTree = b.tree("NewEquipmentTree",
                              "This is all the Equipment available. Click an item for details, double click to get");
    b.endGroup();

    b.column(1);
    EquipmentInventoryGroupBox = b.group("EquipmentInventoryGroupBox", "Character Inventory", 1);
    InventoryGrid = b.grid("InventoryGrid", 4, 1,
                           "This is the Character's Inventory. Click an item for details, double click to scrap");
    // Comes before the widths are set: a Qt header does not size a section below its minimum, so
    // the widths 5 and 2 need this lower limit.
    InventoryGrid->horizontalHeader()->setMinimumSectionSize(1);
    const std::vector<std::string> titles = Inventory::headerRow();
    const int widths[] = {40, 250, 5, 2}; // category and index identify a row; they are not for reading
    for (int c = 0; c < 4; ++c) {
        // Row 0 of the grid holds the titles. The index is unchecked, so headerRow must give at
        // least four of them, in the column order of widths.
        InventoryGrid->setCell(c, 0, titles[static_cast<std::size_t>(c)]);
        InventoryGrid->setColWidth(c, widths[c]);
    }
    InventoryGrid->horizontalHeader()->setStretchLastSection(false);
    // This form of the call sets the mode of all columns at once, so it has to precede the Stretch
    // given to column 1, which it would otherwise overwrite.
    InventoryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The item column fills the grid (no empty strip beside it); the two key columns keep their cells
    // but take no room.
    InventoryGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    InventoryGrid->setColumnHidden(2, true);
    InventoryGrid->setColumnHidden(3, true);
    InventoryGrid->setRowSelect(false);
    b.row();
    AddCustomItemBtn = b.button("AddCustomItemBtn", "Add custom item");
    b.endRow();
    b.row();
    TotalWeightLbl = b.value("TotalWeightLbl", "Total Weight :", "0");
    b.label("TotalWeightUnitLbl", "lbs");
    b.endRow();
    b.row();
    MoneyLbl = b.value("MoneyLbl", "Money : ", "0 silver");
    MoneyHeadLbl = captionOf(*MoneyLbl, "MoneyHeadLbl");
    b.endRow();
    b.endGroup();

    b.group("MoneyGroupBox", "Money");
    // The third choice has an empty caption because the percentage box is moved next to its button
    // below and takes the caption's place.
    PriceAction = b.radioGroup("PriceAction", "Prices", {"Free", "Standard", ""});
    PriceAction->setItemIndex(OpeningPriceMode);
    Panel4 = new QWidget(PriceAction);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* panelRow = new QHBoxLayout(Panel4);
    panelRow->setContentsMargins(0, 0, 0, 0);
    PricePercentageCBox = new QComboBox(Panel4);
    PricePercentageCBox->setObjectName(QStringLiteral("PricePercentageCBox"));
    PricePercentageCBox->setEditable(true);
    // A percentage typed by the user stays in the edit line and is not added to the list on Enter.
    PricePercentageCBox->setInsertPolicy(QComboBox::NoInsert);
    for (const char* p : {"500", "200", "150", "125", "110", "90", "50"}) addItem(*PricePercentageCBox, p);
    // Set after the list is filled, because a combo box makes the first item it receives the
    // current one and would open with 500.
    PricePercentageCBox->setEditText(QString::fromLatin1(OpeningPricePercentage));
    PricePercentageCBox->setMinimumWidth(70);
    PercentLbl = new QLabel(QStringLiteral("%"), Panel4);
    PercentLbl->setObjectName(QStringLiteral("PercentLbl"));
    panelRow->addWidget(PricePercentageCBox);
    panelRow->addWidget(PercentLbl);
    panelRow->addStretch(1);
    // Button 2 is the third choice, counted from 0. It is taken out of the group's own layout and
    // put into a horizontal line with Panel4, whose stretch of 1 gives it the remaining width. The
    // cast is unchecked and relies on the radio group using a box layout.
    if (QRadioButton* third = PriceAction->button(2)) {
        auto* line = new QHBoxLayout();
        PriceAction->layout()->removeWidget(third);
        line->addWidget(third);
        line->addWidget(Panel4, 1);
        static_cast<QBoxLayout*>(PriceAction->layout())->addLayout(line);
    }
    b.row();
    EarnEdit = b.edit("EarnEdit", {}, "120");
    EarnEdit->setMaximumWidth(70);
    EarnCurrencyCBox = b.combo("EarnCurrencyCBox", {}, {});
    EarnCurrencyCBox->setMinimumWidth(140);
    EarnBtn = b.button("EarnBtn", "Earn");
    b.endRow();
    b.endGroup();

    b.column(1);
    ClickEqPanel = b.panel("ClickEqPanel");
    b.label("ClickEqLbl", "Click an item for details");
    b.endGroup();
    EquipmentDetailsGroupBox = b.group("EquipmentDetailsGroupBox", "Item Details");
    // The page opens with the hint panel visible and the details hidden, as no item has been
    // clicked yet.
    EquipmentDetailsGroupBox->hide();
    EqNameEdit = b.edit("EqNameEdit", "Name :", {}, "Use this field to enter a name or description of the item");
    EqNameEdit->setEnabled(false);
    // Each entry pairs the address of a member with its caption, so that the loop below can both
    // create the label and store it in the form. commonNames runs parallel to this table: a new or
    // moved entry needs the same change there and in the loop's count of 6.
    const std::pair<LateControl<QLabel>*, const char*> common[] = {
        {&EqItemLbl, "Item :"},       {&EqCategoryLbl, "Category :"}, {&EqWeightLbl, "Weight :"},
        {&EqCostLbl, "Cost :"},       {&EqOfficialLbl, "Official :"}, {&EqReferenceLbl, "Reference :"}};
    const char* commonNames[] = {"EqItemLbl", "EqCategoryLbl", "EqWeightLbl", "EqCostLbl", "EqOfficialLbl",
                                 "EqReferenceLbl"};
    for (int i = 0; i < 6; ++i) {
        b.row();
        *common[i].first = b.value(commonNames[i], common[i].second);
        b.endRow();
    }
    // Seven spare name and value pairs, created empty and hidden. The array counts from 0 and the
    // object names from 1, so EqName[0] is the object EqName1 and EqName[6] is EqName7.
    for (int i = 0; i < 7; ++i) {
        b.row();
        EqName[i] = b.label(("EqName" + std::to_string(i + 1)).c_str(), "");
        EqValue[i] = b.label(("EqValue" + std::to_string(i + 1)).c_str(), "");
        EqName[i]->hide();
        EqValue[i]->hide();
        b.endRow();
    }
    b.row();
    EqCountEdit = b.edit("EqCountEdit", "Count :", "0");
    EqCountEdit->setMaximumWidth(60);
    EqCountEdit->setEnabled(false);
    b.endRow();
    b.row();
    ForgeCBox = b.combo("ForgeCBox", "Forged :", Inventory::forgeChoices());
    ForgeLbl = captionOf(*ForgeCBox, "ForgeLbl");
    ForgeCBox->hide();
    // The caption is a separate label and would stay visible if only the combo box were hidden.
    // The test covers captionOf finding none.
    if (ForgeLbl) ForgeLbl->hide();
    b.endRow();
    b.row();
    ArmorShieldWornBox = b.check("ArmorShieldWornBox", "Armor Worn :");
    ArmorShieldWornBox->setLayoutDirection(Qt::RightToLeft); // the box after its caption
    ArmorShieldWornBox->hide();
    b.endRow();
    b.row();
    ThreadRankEdit = b.edit("ThreadRankEdit", "Rank :", "0");
    // The rank cannot be typed; the spinner created below is given this edit to work on.
    ThreadRankEdit->setReadOnly(true);
    ThreadRankEdit->setMaximumWidth(50);
    ThreadRankLbl = captionOf(*ThreadRankEdit, "ThreadRankLbl");
    ThreadRankUD = b.spinner("ThreadRankUD", *ThreadRankEdit, 0, 0, 0);
    ThreadRanksKnownEdit = b.edit("ThreadRanksKnownEdit", "Ranks known :", "0");
    ThreadRanksKnownEdit->setReadOnly(true);
    ThreadRanksKnownEdit->setMaximumWidth(50);
    ThreadRanksKnownLbl = captionOf(*ThreadRanksKnownEdit, "ThreadRanksKnownLbl");
    ThreadRanksKnownUD = b.spinner("ThreadRanksKnownUD", *ThreadRanksKnownEdit, 0, 0, 0);
    b.endRow();
    b.row();
    ThreadItemPropertiesBtn = b.button("ThreadItemPropertiesBtn", "Display Properties");
    b.endRow();
    // The thread controls start hidden as a set, captions included. The null test is needed for
    // the two labels, which come from captionOf.
    for (QWidget* w : std::initializer_list<QWidget*>{ThreadRankLbl, ThreadRankEdit, ThreadRankUD, ThreadRanksKnownLbl,
                                                      ThreadRanksKnownEdit, ThreadRanksKnownUD, ThreadItemPropertiesBtn})
        if (w) w->hide();
    b.endGroup();
    b.stretch();

    // Kept last, when all the controls of the page exist.
    connectEquipmentTab();
}
