// The attributes page: base values and circle increases, racial modifiers, steps and the derived
// characteristics, the attribute points and the generation method.
#include "MainForm.h"

#include "Artwork.h"
#include "AttributeGeneration.h"
#include "Controls.h"
#include "CoreTabRules.h"
#include "Functions.h"
#include "Text.h"
#include "Options.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "UpDown.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {
// The position in this array is the attribute index used all through the page: 0 is Dexterity, 5
// is Charisma. The switch in attributeChange depends on this order.
const char* const attributeNames[6] = {"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"};
// Prefixes for object names, such as "DexBaseEdit" or "ChaFinalLbl". The labels are created and
// later looked up through the same entries, in the same index order as attributeNames.
const char* const attributeKeys[6] = {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"};

// The object name matters more than the returned pointer: setupAttributesPage finds the sum, step
// and dice labels again by that name.
QLabel* gridLabel(QWidget* parent, QGridLayout* grid, const QString& name, const QString& text, int row, int col) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    grid->addWidget(l, row, col);
    return l;
}
} // namespace

// Builds the left column, then the right one, then finds the labels by object name and connects
// the handlers last. Because of that order, filling the controls here cannot run the page's own
// handlers.
void TMainForm::setupAttributesPage() {
    PageBuilder b(*Attributes);
    b.value("RaceLbl", "Race :");
    QGroupBox* group = b.group("AttributeGroupBox", "Attributes");
    auto* holder = new QWidget(group);
    holder->setObjectName(QStringLiteral("AttributeGridPanel"));
    auto* grid = new QGridLayout(holder);
    grid->setHorizontalSpacing(8);
    // The edits and spinners open as the refreshes of the start have left them.
    const std::array<AttributesPageValues::SpunEdit, 12>& now = attributeValues.edits;
    const char* headings[] = {"Base", "Racial", "Circle", "Sum", "Step", "Dice"};
    // Maps the six headings to grid columns 1, 2, 4, 5, 6 and 7. Column 0 holds the attribute
    // names and column 3 stays empty, so the columns used for the rows below must match this
    // mapping.
    for (int c = 0; c < 6; ++c)
        gridLabel(holder, grid, QStringLiteral("AttributeHeading%1").arg(c), QString::fromLatin1(headings[c]), 0,
                  c == 1 ? 2 : (c == 0 ? 1 : c + 2));
    for (int a = 0; a < 6; ++a) {
        const QString key = QString::fromLatin1(attributeKeys[a]);
        const int row = a + 1;
        gridLabel(holder, grid, key + QStringLiteral("NameLbl"), QString::fromLatin1(attributeNames[a]), row, 0);
        auto* baseRow = new QHBoxLayout();
        // The twelve stored edits hold the base values at 0 to 5 and the circle increases at 6 to
        // 11, so Toughness (2) has its base at 2 and its increases at 8.
        const AttributesPageValues::SpunEdit& base = now[static_cast<std::size_t>(a)];
        const AttributesPageValues::SpunEdit& circle = now[static_cast<std::size_t>(6 + a)];
        BaseEdit[a] = new QLineEdit(toQString(base.text), holder);
        BaseEdit[a]->setObjectName(key + QStringLiteral("BaseEdit"));
        BaseEdit[a]->setFixedWidth(40);
        BaseUD[a] = new UpDown(holder);
        // Base spinners get odd numbers and circle spinners even ones: Toughness (2) has UpDown5
        // and UpDown6. The same numbers go to UpDownClick at the end of this method.
        BaseUD[a]->setObjectName(QStringLiteral("UpDown%1").arg(2 * a + 1));
        BaseUD[a]->setRange(base.minimum, base.maximum);
        BaseUD[a]->setPosition(base.position);
        BaseUD[a]->associateUnwritten(BaseEdit[a]); // the edit keeps its text, as it would have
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
        CircleEdit[a] = new QLineEdit(toQString(circle.text), holder);
        CircleEdit[a]->setObjectName(key + QStringLiteral("CircleEdit"));
        CircleEdit[a]->setFixedWidth(40);
        CircleUD[a] = new UpDown(holder);
        CircleUD[a]->setObjectName(QStringLiteral("UpDown%1").arg(2 * a + 2));
        CircleUD[a]->setRange(circle.minimum, circle.maximum);
        CircleUD[a]->setPosition(circle.position);
        CircleUD[a]->associateUnwritten(CircleEdit[a]); // the edit keeps its text, as it would have
        CircleUD[a]->setFixedHeight(CircleEdit[a]->sizeHint().height());
        circleRow->addWidget(CircleEdit[a]);
        circleRow->addWidget(CircleUD[a]);
        grid->addLayout(circleRow, row, 4);
        // The sum and step texts here are starting values. buildAttributesPage replaces them with
        // any texts showAttribute has already stored for these labels.
        gridLabel(holder, grid, key + QStringLiteral("FinalLbl"), QStringLiteral("5"), row, 5);
        gridLabel(holder, grid, key + QStringLiteral("StepLbl"), QStringLiteral("3"), row, 6);
        gridLabel(holder, grid, key + QStringLiteral("DiceLbl"), QString(), row, 7);
    }
    // The unused column 8 takes the spare width, which keeps the real columns packed to the left.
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
    // Hidden until showAttributePoints sets its visibility from the points warning of the last
    // budget.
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
    // These texts are also keys: methodControls and rollAttributes receive the chosen text, and it
    // is stored in the character's GenerationMethod. Rewording an entry therefore changes more
    // than the display.
    AttributeMethodBox = b.combo("AttributeMethodBox", "Attribute Generation Method",
                                 {"Points Buy", "3d6 In order", "3d6 Optimized", "4d6 In order", "4d6 Optimized",
                                  "6-5-4-4-3-3 Optimized"});
    RollAttributesBtn = b.button("RollAttributesBtn", "Roll");
    // Points Buy is the first entry and needs no roll, so the button starts disabled.
    // AttributeMethodBoxChange decides about it afterwards.
    RollAttributesBtn->setEnabled(false);
    b.label("Label131", "Stat optimize order");
    b.row();
    StatOrderList = b.list("StatOrderList");
    b.endRow();
    // priorityOrder recognises these rows by comparing them with
    // AttributeGeneration::AttributeNames, so the spelling has to agree with that table.
    StatOrderList->setItems({"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"});
    StatOrderList->setEnabled(false);
    StatOrderList->setFocusPolicy(Qt::NoFocus);
    StatOrderList->setMaximumHeight(110);
    b.row();
    StatOrderUpBtn = b.button("StatOrderUpBtn", "\xE2\x86\x91");
    StatOrderDownBtn = b.button("StatOrderDownBtn", "\xE2\x86\x93");
    // Sets the arrow from its code point, so the caption does not depend on how the builder
    // converts the narrow string passed above.
    StatOrderUpBtn->setText(QString(QChar(0x2191)));
    StatOrderDownBtn->setText(QString(QChar(0x2193)));
    b.endRow();
    StatOrderUpBtn->setEnabled(false);
    StatOrderDownBtn->setEnabled(false);
    b.endGroup();
    b.stretch();

    b.column();
    b.label("BaseNoteLbl", "Base values include race modifiers only.");
    // Object names for the two value labels of a line. The same strings must appear in the labels
    // table further down, or the member there is not found.
    struct Row {
        const char* caption;
        const char* base;
        const char* final;
    };
    // Makes one group with a line for each row: the base value under its caption, then the "Final"
    // value. A row with a null base gets a plain caption label instead, named after the final
    // label plus "Caption".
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

    // Searches all descendants of the page, so nesting in groups does not matter, but the widgets
    // must exist already. A name without a match gives a null pointer.
    const auto named = [this](const QString& name) { return Attributes->findChild<QLabel*>(name); };
    RaceLbl = named(QStringLiteral("RaceLbl"));
    for (int a = 0; a < 6; ++a) {
        const QString key = QString::fromLatin1(attributeKeys[a]);
        RacialLbl[a] = named(key + QStringLiteral("RacialLbl"));
        RaceSignLbl[a] = named(key + QStringLiteral("RaceSignLbl"));
        FinalLbl[a] = named(key + QStringLiteral("FinalLbl"));
        StepLbl[a] = named(key + QStringLiteral("StepLbl"));
        DiceLbl[a] = named(key + QStringLiteral("DiceLbl"));
    }
    AttributePVEdit = Attributes->findChild<QLineEdit*>(QStringLiteral("AttributePVEdit"));
    AtrCirclePtsEdit = Attributes->findChild<QLineEdit*>(QStringLiteral("AtrCirclePtsEdit"));
    PointsExclameImg = pointsWarning;
    IncreaseExclameImg = increaseWarning;
    Label131 = named(QStringLiteral("Label131"));
    Label131->setEnabled(false);
    // Pairs the members with the object names given to characteristic above. The addresses taken
    // here are those of the same members that showAttribute uses as keys for the stored texts.
    const std::pair<LateControl<QLabel>*, const char*> labels[] = {
        {&IniStepLbl, "IniStepLbl"},         {&IniDiceLbl, "IniDiceLbl"},       {&FinalIniLbl, "FinalIniLbl"},
        {&FinalIniDiceLbl, "FinalIniDiceLbl"}, {&PhysicalDefLbl, "PhysicalDefLbl"}, {&FinalPDefLbl, "FinalPDefLbl"},
        {&SpellDefLbl, "SpellDefLbl"},       {&FinalSpDefLbl, "FinalSpDefLbl"}, {&SocialDefLbl, "SocialDefLbl"},
        {&FinalSoDefLbl, "FinalSoDefLbl"},   {&DthLbl, "DthLbl"},               {&FinalDthLbl, "FinalDthLbl"},
        {&UncLbl, "UncLbl"},                 {&FinalUncLbl, "FinalUncLbl"},     {&WndLbl, "WndLbl"},
        {&FinalWThrLbl, "FinalWThrLbl"},     {&NumRecoveryLbl, "NumRecoveryLbl"}, {&FinalNRecLbl, "FinalNRecLbl"},
        {&RecoveryStepLbl, "RecoveryStepLbl"}, {&FinalRDiceLbl, "FinalRDiceLbl"}, {&PhysicalArmLbl, "PhysicalArmLbl"},
        {&FinalPArmorLbl, "FinalPArmorLbl"}, {&MysticalArmLbl, "MysticalArmLbl"}, {&FinalMArmorLbl, "FinalMArmorLbl"},
        {&GdMovLbl, "GdMovLbl"},             {&FinalGndLbl, "FinalGndLbl"},     {&AirMovLbl, "AirMovLbl"},
        {&FinalFlyLbl, "FinalFlyLbl"},       {&CarryLbl, "CarryLbl"},           {&FinalCarryLbl, "FinalCarryLbl"},
        {&LiftLbl, "LiftLbl"},               {&FinalLiftLbl, "FinalLiftLbl"}};
    for (const auto& [member, name] : labels) *member = named(QString::fromLatin1(name));

    for (int a = 0; a < 6; ++a) {
        // The checks run on leaving the edit, not on each keystroke, so a half-typed number is not
        // clamped. The index is captured by value because the handler outlives the loop.
        onExit(*BaseEdit[a], [this, a] { attributeChange(a); });
        onExit(*CircleEdit[a], [this, a] { attributeChange(a); });
        // The direction of the click is ignored; the handler is told which spinner it was by the
        // number in its object name.
        BaseUD[a]->onClick([this, a](bool) { UpDownClick(2 * a + 1); });
        CircleUD[a]->onClick([this, a](bool) { UpDownClick(2 * a + 2); });
    }
    // Connected after the box has been filled, so filling it does not count as a choice of the
    // user.
    onChange(*AttributeMethodBox, [this] { AttributeMethodBoxChange(); });
    onClick(*StatOrderUpBtn, [this] { StatOrderUpBtnClick(); });
    onClick(*StatOrderDownBtn, [this] { StatOrderDownBtnClick(); });
    onClick(*RollAttributesBtn, [this] { RollAttributesBtnClick(); });
}

// Opening state in the order text, position, minimum, maximum. The bases start at 5 with a maximum
// of 18, and a minimum of 3 for Dexterity and 2 for the others; the circle increases start at 0
// and may go to 5.
std::array<TMainForm::AttributesPageValues::SpunEdit, 12> TMainForm::AttributesPageValues::openingEdits() {
    std::array<SpunEdit, 12> edits;
    for (std::size_t a = 0; a < 6; ++a) {
        edits[a] = {"5", 5, a == 0 ? 3 : 2, 18};
        edits[6 + a] = {"0", 0, 0, 5};
    }
    return edits;
}

// Makes the controls and then brings them up to what was computed before they existed: label
// texts, budgets and the method choice. setupAttributesPage has to come first, since everything
// after it uses the controls.
void TMainForm::buildAttributesPage() {
    setupAttributesPage();
    for (int field = 0; field < 12; ++field) {
        QLineEdit* edit = field < 6 ? BaseEdit[field] : CircleEdit[field - 6];
        // Qt sends textChanged for changes made by code as well as by typing, which is how
        // setAttributeText on a built page reaches attributeValues. Connecting after the setup
        // keeps the opening texts from being copied back.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this, field] { followAttributeEdit(field); });
    }
    // The key is the address of a member, so the first star gives the LateControl and the second
    // the label itself. A label with no stored text keeps what the setup gave it.
    for (const auto& [label, value] : attributeValues.labels) setText(**label, value);
    showAttributePoints();
    showAttributeMethod();
}

// The edit and its spinner as the page holds them (the spinner has followed the edit already).
void TMainForm::followAttributeEdit(int field) {
    const QLineEdit& edit = field < 6 ? *BaseEdit[field] : *CircleEdit[field - 6];
    const UpDown& spinner = field < 6 ? *BaseUD[field] : *CircleUD[field - 6];
    // Copies the position and limits along with the text, so that setBaseRange can use this method
    // too after changing just the range.
    attributeValues.edits[static_cast<std::size_t>(field)] = {text(edit), spinner.position(), spinner.minimum(),
                                                              spinner.maximum()};
}

// Reads the stored copy and not the control, so the calculations work the same before the page is
// made. This holds as long as every change of an edit passes through followAttributeEdit.
std::string TMainForm::attributeText(int field) const {
    return attributeValues.edits[static_cast<std::size_t>(field)].text;
}

// A page not made yet takes the write as its spinner would.
void TMainForm::setAttributeText(int field, const std::string& value) {
    if (attributesPage.built()) {
        // Writes the edit alone; its textChanged signal then updates the stored copy.
        setText(field < 6 ? *BaseEdit[field] : *CircleEdit[field - 6], value);
        return;
    }
    AttributesPageValues::SpunEdit& e = attributeValues.edits[static_cast<std::size_t>(field)];
    e.text = value;
    // The text is kept as given, while the position moves to the nearest limit. Writing "25" to a
    // base with range 2 to 18 leaves the text "25" and the position 18; a text without a number
    // leaves the position alone.
    if (const std::optional<int> n = UpDown::numberIn(value)) e.position = std::clamp(*n, e.minimum, e.maximum);
}

void TMainForm::setBaseRange(int a, int minimum, int maximum) {
    if (attributesPage.built()) {
        BaseUD[a]->setRange(minimum, maximum);
        // A new range need not change the text, and then no textChanged arrives, so the stored
        // copy is refreshed by hand.
        followAttributeEdit(a);
        return;
    }
    AttributesPageValues::SpunEdit& e = attributeValues.edits[static_cast<std::size_t>(a)];
    e.minimum = minimum;
    // Keeps the maximum from falling below the minimum, which std::clamp requires here and in
    // setAttributeText. A call with 10 and 4 gives the range 10 to 10.
    e.maximum = std::max(minimum, maximum);
    // A position outside the new range moves into it and is written into the edit.
    const int kept = std::clamp(e.position, e.minimum, e.maximum);
    // A position of 5 under a new minimum of 8 becomes 8 with the text "8". A position still
    // inside the range leaves the text untouched, even if it differs from the position.
    if (kept != e.position) {
        e.position = kept;
        e.text = std::to_string(kept);
    }
}

// Stores the text first and writes the label only if the page exists; buildAttributesPage catches
// up on the rest. The member's address is the key, so callers must pass the member itself and not
// a copy.
void TMainForm::showAttribute(LateControl<QLabel>& label, const std::string& value) {
    attributeValues.labels[&label] = value;
    if (attributesPage.built()) setText(*label, value);
}

void TMainForm::showAttributePoints() {
    // Needs both the page and a computed budget. UpdateAttributePoints and buildAttributesPage
    // both call this, so whichever of the two is ready last brings the numbers onto the page.
    if (!attributesPage.built() || !attributeValues.points) return;
    const AttributesPageValues::Points& p = *attributeValues.points;
    setText(*PointsEdit, std::to_string(p.left));
    PointsExclameImg->setVisible(p.pointsWarning);
    setText(*AttributePVEdit, std::to_string(p.spent));
    setText(*AtrCirclePtsEdit, std::to_string(p.increasesLeft));
    IncreaseExclameImg->setVisible(p.increasesWarning);
}

void TMainForm::showAttributeMethod() {
    if (!attributesPage.built() || !attributeValues.methodChosen) return;
    // Selects "Points Buy" and the first row of the order list, which gives the up and down
    // buttons a row to work on.
    setItemIndex(*AttributeMethodBox, 0);
    StatOrderList->setItemIndex(0);
}

void TMainForm::AttributesEnter() {
    logCall("AttributesEnter");
    RecalcAllAttributes();
    // attributeChange ends with this update too, but not when it returns early on an unreadable
    // text. The call here refreshes the budgets in that case as well.
    UpdateAttributePoints();
}

// Checks an edit against its limits: a text that is no number gets `stored` back (false), a
// number outside is written back at the nearest limit.
bool TMainForm::checkAttributeEdit(int field, int low, int high, int stored) {
    // With limits 3 to 18 and a stored 12, "abc" becomes "12" and gives false, while "25" becomes
    // "18" and gives true. After true the caller must read the text again, as it may have been
    // rewritten.
    const std::optional<int> n = toInteger(attributeText(field));
    if (!n) {
        setAttributeText(field, std::to_string(stored));
        return false;
    }
    if (*n > high) setAttributeText(field, std::to_string(high));
    else if (*n < low) setAttributeText(field, std::to_string(low));
    return true;
}

// The handler of both edits of an attribute (exit, spinner click, race box, all six at once).
void TMainForm::attributeChange(int a) {
    if (filling) return;
    Character& c = *currentCharacter;
    // Both edits are checked before either result is tested, so two bad texts are both put right
    // in one pass.
    const bool baseOk = checkAttributeEdit(a, 3, 18, c.attributeBase(a));
    const bool circleOk = checkAttributeEdit(6 + a, 0, 5, c.attributeIncreases(a));
    // A text that was reset ends the run with the character and the labels unchanged.
    if (!baseOk || !circleOk) return;
    const Race& race = c.RaceData;
    const int increases = toInteger(attributeText(6 + a)).value_or(0);
    // The total of the three parts: a base of 12 with a racial modifier of 2 and 1 increase gives
    // 15. The base edit therefore holds the value before the race is applied. Both texts are
    // numbers by now, so the fallbacks just unwrap the optionals.
    const int value = toInteger(attributeText(a)).value_or(3) + AttributeGeneration::raceModifier(race, a) + increases;
    const Attribute& row = lookup->attributeRow(value);
    const int step = row.Step;
    // Showing the page runs this for all six: only a value that differs marks the character.
    if (c.attributeIncreases(a) != increases || c.attributeValue(a) != value || c.attributeStep(a) != step)
        modified = true;
    // The character takes the new numbers before the switch below asks it for its final figures.
    c.attributeIncreases(a) = increases;
    c.attributeValue(a) = value;
    c.attributeStep(a) = step;
    showAttribute(FinalLbl[a], std::to_string(value));
    showAttribute(StepLbl[a], std::to_string(step));
    showAttribute(DiceLbl[a], lookup->diceText(step));
    const auto number = [](long long n) { return std::to_string(n); };
    // Refreshes the figures that hang on this attribute. Base labels come from the table row plus
    // the race's modifier, final labels mostly from the character's own methods.
    switch (a) {
    case 0: {
        showAttribute(IniStepLbl, number(step));
        showAttribute(IniDiceLbl, lookup->diceText(step));
        const int initiative = c.Initiative(1);
        showAttribute(FinalIniLbl, number(initiative));
        showAttribute(FinalIniDiceLbl, lookup->diceText(initiative));
        // The cast widens the sum to long long before the addition, so it cannot overflow an int.
        // The other race modifiers added to row values below do the same.
        showAttribute(PhysicalDefLbl, number(static_cast<long long>(row.Defense) + race.PhysicalDefenseModifier));
        showAttribute(FinalPDefLbl, number(c.PhysicalDefense()));
        // The race modifier shifts the attribute value that is passed on, not the resulting
        // movement. Flying hands its modifier over separately.
        showAttribute(GdMovLbl, CoreTabRules::movementText(*lookup, value + race.MovementModifier));
        showAttribute(FinalGndLbl, c.MovementText());
        showAttribute(AirMovLbl, CoreTabRules::flyingText(*lookup, value, race.FlyingModifier));
        showAttribute(FinalFlyLbl, c.FlyingMovementText());
        break;
    }
    case 1: {
        showAttribute(CarryLbl, number(row.CarryingCapacity));
        showAttribute(LiftLbl, number(row.LiftingCapacity));
        // The final capacities come from the row for CarryingStrength, which need not be the row
        // of the attribute value used just above.
        const Attribute& carried = lookup->attributeRow(c.CarryingStrength());
        showAttribute(FinalCarryLbl, number(carried.CarryingCapacity));
        showAttribute(FinalLiftLbl, number(carried.LiftingCapacity));
        break;
    }
    case 2:
        showAttribute(DthLbl, number(row.DeathRating));
        showAttribute(WndLbl, number(static_cast<long long>(row.WoundThreshold) + race.WoundThresholdModifier));
        showAttribute(UncLbl, number(row.UnconsciousnessRating));
        showAttribute(NumRecoveryLbl, CoreTabRules::recoveryTestsText(row.RecoveryTestsPerDay));
        showAttribute(RecoveryStepLbl, lookup->diceText(step));
        showAttribute(FinalUncLbl, number(c.UnconsciousnessRating()));
        showAttribute(FinalDthLbl, number(c.DeathRating()));
        showAttribute(FinalWThrLbl, number(c.WoundThreshold()));
        showAttribute(FinalNRecLbl, c.RecoveryTestsText());
        showAttribute(FinalRDiceLbl, lookup->diceText(c.RecoveryStep()));
        break;
    case 3:
        showAttribute(SpellDefLbl, number(static_cast<long long>(row.Defense) + race.SpellDefenseModifier));
        showAttribute(FinalSpDefLbl, number(c.SpellDefense()));
        break;
    case 4:
        showAttribute(MysticalArmLbl, number(static_cast<long long>(row.MysticArmor) + race.NaturalMysticalArmor));
        // The final physical armor is refreshed together with the mystic figures, so a change of
        // Willpower updates both final labels of the Armor group.
        showAttribute(FinalPArmorLbl, number(c.PhysicalArmor(2)));
        showAttribute(FinalMArmorLbl, number(c.MysticArmor(2)));
        break;
    // Charisma, the one index left, as the callers on this page pass 0 to 5.
    default:
        showAttribute(SocialDefLbl, number(static_cast<long long>(row.Defense) + race.SocialDefenseModifier));
        showAttribute(FinalSoDefLbl, number(c.SocialDefense()));
        break;
    }
    // The budgets depend on all six attributes together, so a change to one means computing them
    // again.
    UpdateAttributePoints();
}

void TMainForm::RecalcAllAttributes() {
    logCall("RecalcAllAttributes");
    for (int a = 0; a < 6; ++a) attributeChange(a);
}

// Both budgets from the edits as they stand; an edit that holds no number counts its stored value.
void TMainForm::UpdateAttributePoints() {
    logCall("UpdateAttributePoints");
    Character& c = *currentCharacter;
    int bases[6];
    int increases[6];
    for (int a = 0; a < 6; ++a) {
        bases[a] = toInteger(attributeText(a)).value_or(c.attributeBase(a));
        increases[a] = toInteger(attributeText(6 + a)).value_or(c.attributeIncreases(a));
    }
    const CoreTabRules::AttributeBudgets budgets = CoreTabRules::attributeBudgets(
        *lookup, bases, increases, c.AttributePoints, c.FirstDiscipline.CircleReached);
    // The spent points go into the character, while the remaining figures are kept for display
    // only. The modified flag is not set here, so a mere refresh does not mark the character.
    c.AttributePointsSpent = budgets.pointsSpent;
    // The values are listed in the order of the fields of Points, and the two warning flags come
    // last.
    attributeValues.points = {budgets.pointsLeft, budgets.pointsSpent, budgets.increasesLeft, budgets.pointsWarning,
                              budgets.increasesWarning};
    showAttributePoints();
    UpdateStatus();
}

// ---- Generation method ----

namespace {
// Turns the rows into attribute indices, highest priority first: with Strength above Dexterity and
// the rest as at the start, the result is 1, 0, 2, 3, 4, 5. A row that is absent or matches no
// name keeps its default index.
AttributeGeneration::Six priorityOrder(const ListBox& list) {
    AttributeGeneration::Six order{0, 1, 2, 3, 4, 5};
    for (int k = 0; k < 6 && k < list.itemCount(); ++k)
        for (int a = 0; a < 6; ++a)
            if (list.itemText(k) == AttributeGeneration::AttributeNames[static_cast<std::size_t>(a)])
                order[static_cast<std::size_t>(k)] = a;
    return order;
}
// The reverse of priorityOrder. The selection is set after the items because the list has just
// been refilled.
void showPriorityOrder(ListBox& list, const AttributeGeneration::Six& order, int selected) {
    std::vector<std::string> items;
    for (int a : order) items.emplace_back(AttributeGeneration::AttributeNames[static_cast<std::size_t>(a)]);
    list.setItems(items);
    list.setItemIndex(selected);
}
} // namespace

void TMainForm::AttributeMethodBoxChange() {
    const AttributeGeneration::MethodControls controls = AttributeGeneration::methodControls(text(*AttributeMethodBox));
    for (QWidget* w : std::initializer_list<QWidget*>{StatOrderList, Label131, StatOrderUpBtn, StatOrderDownBtn})
        w->setEnabled(controls.priorityListEnabled);
    if (controls.pointsBuy) {
        Character& c = *currentCharacter;
        // The budget comes from the options form if there is one; otherwise the character keeps
        // its current points.
        const int budget = OptionsForm ? OptionsForm->AttributePoints : c.AttributePoints;
        // Compared before the assignments below overwrite the old values. Choosing Points Buy
        // again with the same budget leaves the flag as it was.
        if (c.GenerationMethod != "Points Buy" || c.AttributePoints != budget) modified = true;
        c.GenerationMethod = "Points Buy";
        RollAttributesBtn->setEnabled(false);
        // Puts all six bases back to 5; the circle increases stay as they are.
        for (QLineEdit* edit : BaseEdit) setText(*edit, "5");
        c.AttributePoints = budget;
    } else {
        // Choosing a rolling method changes nothing in the character yet. RollAttributesBtnClick
        // stores the method when the roll is made.
        RollAttributesBtn->setEnabled(controls.rollEnabled);
    }
}

void TMainForm::StatOrderUpBtnClick() {
    AttributeGeneration::Six order = priorityOrder(*StatOrderList);
    int selected = StatOrderList->itemIndex();
    // The list is rewritten only if moveUp reports a move, using the order and selection as that
    // call leaves them.
    if (AttributeGeneration::moveUp(order, selected)) showPriorityOrder(*StatOrderList, order, selected);
}

void TMainForm::StatOrderDownBtnClick() {
    AttributeGeneration::Six order = priorityOrder(*StatOrderList);
    int selected = StatOrderList->itemIndex();
    // The same steps as for the up button, with moveDown deciding whether there is anything to
    // redraw.
    if (AttributeGeneration::moveDown(order, selected)) showPriorityOrder(*StatOrderList, order, selected);
}

void TMainForm::RollAttributesBtnClick() {
    Character& c = *currentCharacter;
    const std::string method = text(*AttributeMethodBox);
    c.GenerationMethod = method;
    const AttributeGeneration::Roll roll =
        AttributeGeneration::rollAttributes(method, priorityOrder(*StatOrderList), *lookup);
    if (roll.rolled) {
        // The budget of the roll replaces the character's points before the recalculation at the
        // end, which works out the points left from it.
        c.AttributePoints = roll.budget;
        for (int a = 0; a < 6; ++a) setText(*BaseEdit[a], std::to_string(roll.bases[static_cast<std::size_t>(a)]));
    }
    // Checks the new bases against the limits, adds race and increases, and refreshes labels and
    // budgets. It runs even if nothing was rolled.
    RecalcAllAttributes();
}
