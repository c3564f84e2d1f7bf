// The attributes page: base values and circle increases, racial modifiers, steps and the derived
// characteristics, the attribute points and the generation method.
#include "MainForm.h"

#include "Artwork.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "UpDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char* const attributeNames[6] = {"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"};
const char* const attributeKeys[6] = {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"};

QLabel* gridLabel(QWidget* parent, QGridLayout* grid, const QString& name, const QString& text, int row, int col) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    grid->addWidget(l, row, col);
    return l;
}
} // namespace

void TMainForm::setupAttributesPage() {
    PageBuilder b(*Attributes);
    b.value("RaceLbl", "Race :");
    QGroupBox* group = b.group("AttributeGroupBox", "Attributes");
    auto* holder = new QWidget(group);
    holder->setObjectName(QStringLiteral("AttributeGridPanel"));
    auto* grid = new QGridLayout(holder);
    grid->setHorizontalSpacing(8);
    const char* headings[] = {"Base", "Racial", "Circle", "Sum", "Step", "Dice"};
    for (int c = 0; c < 6; ++c)
        gridLabel(holder, grid, QStringLiteral("AttributeHeading%1").arg(c), QString::fromLatin1(headings[c]), 0,
                  c == 1 ? 2 : (c == 0 ? 1 : c + 2));
    for (int a = 0; a < 6; ++a) {
        const QString key = QString::fromLatin1(attributeKeys[a]);
        const int row = a + 1;
        gridLabel(holder, grid, key + QStringLiteral("NameLbl"), QString::fromLatin1(attributeNames[a]), row, 0);
        auto* baseRow = new QHBoxLayout();
        BaseEdit[a] = new QLineEdit(QStringLiteral("5"), holder);
        BaseEdit[a]->setObjectName(key + QStringLiteral("BaseEdit"));
        BaseEdit[a]->setFixedWidth(40);
        BaseUD[a] = new UpDown(holder);
        BaseUD[a]->setObjectName(QStringLiteral("UpDown%1").arg(2 * a + 1));
        BaseUD[a]->setRange(a == 0 ? 3 : 2, 18);
        BaseUD[a]->associate(BaseEdit[a]);
        BaseUD[a]->setPosition(5);
        BaseUD[a]->setFixedHeight(BaseEdit[a]->sizeHint().height());
        baseRow->addWidget(BaseEdit[a]);
        baseRow->addWidget(BaseUD[a]);
        grid->addLayout(baseRow, row, 1);
        auto* racial = new QHBoxLayout();
        auto* sign = new QLabel(QStringLiteral("+"), holder);
        sign->setObjectName(key + QStringLiteral("RaceSignLbl"));
        auto* mod = new QLabel(QStringLiteral("0"), holder);
        mod->setObjectName(key + QStringLiteral("RacialLbl"));
        racial->addWidget(sign);
        racial->addWidget(mod);
        grid->addLayout(racial, row, 2);
        auto* circleRow = new QHBoxLayout();
        CircleEdit[a] = new QLineEdit(QStringLiteral("0"), holder);
        CircleEdit[a]->setObjectName(key + QStringLiteral("CircleEdit"));
        CircleEdit[a]->setFixedWidth(40);
        CircleUD[a] = new UpDown(holder);
        CircleUD[a]->setObjectName(QStringLiteral("UpDown%1").arg(2 * a + 2));
        CircleUD[a]->setRange(0, 5);
        CircleUD[a]->associate(CircleEdit[a]);
        CircleUD[a]->setPosition(0);
        CircleUD[a]->setFixedHeight(CircleEdit[a]->sizeHint().height());
        circleRow->addWidget(CircleEdit[a]);
        circleRow->addWidget(CircleUD[a]);
        grid->addLayout(circleRow, row, 4);
        gridLabel(holder, grid, key + QStringLiteral("FinalLbl"), QStringLiteral("5"), row, 5);
        gridLabel(holder, grid, key + QStringLiteral("StepLbl"), QStringLiteral("3"), row, 6);
        gridLabel(holder, grid, key + QStringLiteral("DiceLbl"), QString(), row, 7);
    }
    grid->setColumnStretch(8, 1);
    b.add(holder);
    b.endGroup();

    b.group("AttributePointsGroupBox", "Attribute Points");
    b.row();
    PointsEdit = b.edit("PointsEdit", "Points left", "66");
    PointsEdit->setReadOnly(true);
    QLabel* pointsWarning = b.label("PointsExclameImg", {},
                                    "You have spent too many Attribute Points. Decrease some Attirbutes");
    pointsWarning->setPixmap(warningPicture(18));
    pointsWarning->hide();
    b.endRow();
    b.edit("AttributePVEdit", "Points Value")->setReadOnly(true);
    b.row();
    b.edit("AtrCirclePtsEdit", "Circle increases left")->setReadOnly(true);
    QLabel* increaseWarning = b.label("IncreaseExclameImg", {}, "You have made too many Circle Increases.");
    increaseWarning->setPixmap(warningPicture(18));
    increaseWarning->hide();
    b.endRow();
    b.endGroup();

    b.group("GenerationGroupBox", "Attribute Generation");
    AttributeMethodBox = b.combo("AttributeMethodBox", "Attribute Generation Method",
                                 {"Points Buy", "3d6 In order", "3d6 Optimized", "4d6 In order", "4d6 Optimized",
                                  "6-5-4-4-3-3 Optimized"});
    RollAttributesBtn = b.button("RollAttributesBtn", "Roll");
    RollAttributesBtn->setEnabled(false);
    b.label("Label131", "Stat optimize order");
    b.row();
    StatOrderList = b.list("StatOrderList");
    b.endRow();
    StatOrderList->setItems({"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"});
    StatOrderList->setEnabled(false);
    StatOrderList->setFocusPolicy(Qt::NoFocus);
    StatOrderList->setMaximumHeight(110);
    b.row();
    StatOrderUpBtn = b.button("StatOrderUpBtn", "\xE2\x86\x91");
    StatOrderDownBtn = b.button("StatOrderDownBtn", "\xE2\x86\x93");
    StatOrderUpBtn->setText(QString(QChar(0x2191)));
    StatOrderDownBtn->setText(QString(QChar(0x2193)));
    b.endRow();
    StatOrderUpBtn->setEnabled(false);
    StatOrderDownBtn->setEnabled(false);
    b.endGroup();
    b.stretch();

    b.column();
    b.label("BaseNoteLbl", "Base values include race modifiers only.");
    struct Row {
        const char* caption;
        const char* base;
        const char* final;
    };
    const auto characteristic = [&](const char* groupName, const char* caption, std::initializer_list<Row> rows) {
        b.group(groupName, caption);
        for (const Row& r : rows) {
            b.row();
            if (r.base) b.value(r.base, r.caption);
            else b.label((std::string(r.final) + "Caption").c_str(), r.caption);
            b.value(r.final, "Final");
            b.endRow();
        }
        b.endGroup();
    };
    characteristic("InitiativeGroupBox", "Initiative",
                   {{"Step :", "IniStepLbl", "FinalIniLbl"}, {"Dice :", "IniDiceLbl", "FinalIniDiceLbl"}});
    characteristic("DefensesGroupBox", "Defenses",
                   {{"Physical :", "PhysicalDefLbl", "FinalPDefLbl"},
                    {"Spell :", "SpellDefLbl", "FinalSpDefLbl"},
                    {"Social :", "SocialDefLbl", "FinalSoDefLbl"}});
    characteristic("DamageGroupBox", "Damage",
                   {{"Death :", "DthLbl", "FinalDthLbl"},
                    {"Unconsciousness :", "UncLbl", "FinalUncLbl"},
                    {"Wound Threshold :", "WndLbl", "FinalWThrLbl"},
                    {"Recovery Tests :", "NumRecoveryLbl", "FinalNRecLbl"},
                    {"Recovery Dice :", "RecoveryStepLbl", "FinalRDiceLbl"}});
    characteristic("ArmorGroupBox", "Armor",
                   {{"Physical :", "PhysicalArmLbl", "FinalPArmorLbl"}, {"Mystic :", "MysticalArmLbl", "FinalMArmorLbl"}});
    characteristic("MovementGroupBox", "Movement",
                   {{"Ground :", "GdMovLbl", "FinalGndLbl"}, {"Air :", "AirMovLbl", "FinalFlyLbl"}});
    characteristic("CarryingGroupBox", "Carrying Capacity",
                   {{"Carrying :", "CarryLbl", "FinalCarryLbl"}, {"Lifting :", "LiftLbl", "FinalLiftLbl"}});
    b.stretch();
}

void TMainForm::AttributesEnter() {
    logCall("AttributesEnter");
    RecalcAllAttributes();
    UpdateAttributePoints();
}

// The attribute handlers and the point recount come with their own work.
void TMainForm::RecalcAllAttributes() {
    logCall("RecalcAllAttributes");
}

void TMainForm::UpdateAttributePoints() {
    logCall("UpdateAttributePoints");
}
