// The equipment page: the purchase tree, the inventory, the selected item's details, prices and
// money.
#include "MainForm.h"

#include "Controls.h"
#include "PageBuilder.h"
#include "RadioGroup.h"
#include "StringGrid.h"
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
#include <QTreeWidget>

void TMainForm::setupEquipmentPage() {
    PageBuilder b(*EquipmentTab);
    EquipmentAvailableGroupBox = b.group("EquipmentAvailableGroupBox", "Available Equipment", 1);
    NewEquipmentTree = b.tree("NewEquipmentTree", "Available equipment. Double click to buy");
    b.button("AddCustomItemBtn", "Add Custom Item");
    b.endGroup();

    b.column(2);
    EquipmentInventoryGroupBox = b.group("EquipmentInventoryGroupBox", "Character Inventory", 1);
    InventoryGrid = b.grid("InventoryGrid", 4, 1,
                           "This is the Character's Inventory. Click an item for details, double click to scrap");
    const char* titles[] = {"Count", "Item", "Category", "#"};
    const int widths[] = {50, 260, 160, 40};
    for (int c = 0; c < 4; ++c) {
        InventoryGrid->setCell(c, 0, titles[c]);
        InventoryGrid->setColWidth(c, widths[c]);
    }
    InventoryGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    InventoryGrid->setRowSelect(false);
    b.row();
    b.value("TotalWeightLbl", "Total Weight :", "0");
    b.label("TotalWeightUnitLbl", "lbs");
    b.value("MoneyLbl", "Money : ", "0 silver")->parentWidget()->findChild<QLabel*>(QStringLiteral("MoneyLblCaption"))
        ->setObjectName(QStringLiteral("MoneyHeadLbl"));
    b.endRow();
    b.endGroup();

    EquipmentDetailsGroupBox = b.group("EquipmentDetailsGroupBox", "Item Details", 1);
    ClickEqPanel = b.panel("ClickEqPanel");
    b.label("ClickEqLbl", "Click an item for details");
    b.endGroup();
    QLineEdit* name = b.edit("EqNameEdit", "Name :", {}, "Use this field to enter a name or description of the item");
    name->setEnabled(false);
    b.row();
    b.value("EqItemLbl", "Item :");
    b.value("EqCategoryLbl", "Category :");
    b.endRow();
    b.row();
    b.value("EqWeightLbl", "Weight :");
    b.value("EqCostLbl", "Cost :");
    b.value("EqOfficialLbl", "Official :");
    b.value("EqReferenceLbl", "Reference :");
    b.endRow();
    for (int i = 1; i <= 7; i += 1) {
        if (i == 1 || i == 5) b.row();
        QLabel* caption = b.label(("EqName" + std::to_string(i)).c_str(), "");
        QLabel* value = b.label(("EqValue" + std::to_string(i)).c_str(), "");
        caption->hide();
        value->hide();
        if (i == 4 || i == 7) b.endRow();
    }
    b.row();
    b.edit("EqCountEdit", "Count :", "0")->setMaximumWidth(60);
    std::vector<std::string> forged = {"No", "Once", "Twice"};
    for (int t = 3; t <= 20; ++t) forged.push_back(std::to_string(t) + " Times");
    QComboBox* forge = b.combo("ForgeCBox", "Forged :", forged);
    forge->hide();
    if (auto* caption = forge->parentWidget()->findChild<QLabel*>(QStringLiteral("ForgeCBoxCaption"))) {
        caption->setObjectName(QStringLiteral("ForgeLbl"));
        caption->hide();
    }
    b.check("ArmorShieldWornBox", "Worn")->hide();
    b.endRow();
    b.row();
    QLineEdit* rank = b.edit("ThreadRankEdit", "Rank :", "0");
    rank->setReadOnly(true);
    rank->setMaximumWidth(50);
    UpDown* rankUD = b.spinner("ThreadRankUD", *rank, 0, 15, 0);
    QLineEdit* known = b.edit("ThreadRanksKnownEdit", "Ranks known :", "0");
    known->setReadOnly(true);
    known->setMaximumWidth(50);
    UpDown* knownUD = b.spinner("ThreadRanksKnownUD", *known, 0, 15, 0);
    QPushButton* properties = b.button("ThreadItemPropertiesBtn", "Display Properties");
    b.endRow();
    for (QWidget* w : std::initializer_list<QWidget*>{rank, rankUD, known, knownUD, properties}) w->hide();
    for (const char* caption : {"ThreadRankEditCaption", "ThreadRanksKnownEditCaption"}) {
        if (auto* l = EquipmentDetailsGroupBox->findChild<QLabel*>(QString::fromLatin1(caption))) l->hide();
    }
    if (auto* l = EquipmentDetailsGroupBox->findChild<QLabel*>(QStringLiteral("ThreadRankEditCaption")))
        l->setObjectName(QStringLiteral("ThreadRankLbl"));
    if (auto* l = EquipmentDetailsGroupBox->findChild<QLabel*>(QStringLiteral("ThreadRanksKnownEditCaption")))
        l->setObjectName(QStringLiteral("ThreadRanksKnownLbl"));
    b.endGroup();

    b.group("MoneyGroupBox", "Money");
    b.row();
    RadioGroup* prices = b.radioGroup("PriceAction", "Prices", {"Free", "Standard", ""});
    prices->setItemIndex(1);
    auto* panel4 = new QWidget(prices);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* panelRow = new QHBoxLayout(panel4);
    panelRow->setContentsMargins(0, 0, 0, 0);
    auto* percentage = new QComboBox(panel4);
    percentage->setObjectName(QStringLiteral("PricePercentageCBox"));
    percentage->setEditable(true);
    for (const char* p : {"500", "200", "150", "125", "110", "90", "50"}) addItem(*percentage, p);
    percentage->setEditText(QStringLiteral("110"));
    auto* percent = new QLabel(QStringLiteral("%"), panel4);
    percent->setObjectName(QStringLiteral("PercentLbl"));
    panelRow->addWidget(percentage);
    panelRow->addWidget(percent);
    panelRow->addStretch(1);
    if (QRadioButton* third = prices->button(2)) {
        auto* line = new QHBoxLayout();
        prices->layout()->removeWidget(third);
        line->addWidget(third);
        line->addWidget(panel4, 1);
        static_cast<QBoxLayout*>(prices->layout())->addLayout(line);
    }
    b.endRow();
    b.row();
    b.edit("EarnEdit", {}, "120")->setMaximumWidth(70);
    EarnCurrencyCBox = b.combo("EarnCurrencyCBox", {}, {});
    EarnCurrencyCBox->setMinimumWidth(140);
    b.button("EarnBtn", "Earn");
    b.endRow();
    b.endGroup();
}

// Purchase tree, inventory and money come with their own work. Until the money booking exists,
// no pending money is booked.
void TMainForm::FillEquipmentTree() {
    logCall("FillEquipmentTree");
}

void TMainForm::FillInventoryGrid() {
    logCall("FillInventoryGrid");
}

void TMainForm::ReceiveMoney(double) {
    logCall("ReceiveMoney");
}

double TMainForm::ShowFunds() {
    logCall("ShowFunds");
    return 0.0;
}
