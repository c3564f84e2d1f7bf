// The creature window: construction, layout, menus and the life cycle of the working copy.
#include "Crittermain.h"

#include "AheadTableLoad.h"
#include "Controls.h"
#include "CreatureFile.h"
#include "CreatureRules.h"
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "DetailControls.h"
#include "DataFolderNotice.h"
#include "Dialogs.h"
#include "EditableCombo.h"
#include "Functions.h"
#include "GridColumns.h"
#include "Guard.h"
#include "ItemTextSizes.h"
#include "ListBox.h"
#include "NarrowRows.h"
#include "OneLineLabel.h"
#include "Lookup.h"
#include "Memo.h"
#include "PageBuilder.h"
#include "RecordFrame.h"
#include "RichTextBox.h"
#include "SortedListBox.h"
#include "Splash.h"
#include "StringGrid.h"
#include "Text.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

namespace beastwright {

using namespace creature_rules;

namespace {

// Names of the controls of the fifteen groups: prefix of base, bonus and value, and the dice box.
struct GroupNames {
    // Start of the names of the group's controls: "PDef" gives PDefBaseEdit, PDefBonusEdit,
    // PDefBonusUD, PDefValueEdit and PDefValueUD.
    const char* prefix;
    // Full name of the dice box, as it does not always follow the prefix (KnockDown, but
    // KnockdownDiceBox). Null means that the group has no dice box, so code that goes over all
    // rows must test StatControls::dice first.
    const char* dice;
};
// Indexed by the number of the Group, so the entries must stand in the order of that enum. One out
// of place would give a group the control names of another, and a missing one would leave a null
// prefix, from which no std::string can be made.
constexpr GroupNames groupNames[GroupCount] = {
    {"Initiative", "InitiativeDiceBox"}, {"PDef", nullptr},           {"SpDef", nullptr},
    {"SoDef", nullptr},                  {"MystArmor", nullptr},      {"CbatMove", nullptr},
    {"FullMove", nullptr},               {"WoundThr", nullptr},       {"KnockDown", "KnockdownDiceBox"},
    {"NumRecovery", nullptr},            {"RecoveryStep", "RecoveryDiceBox"}, {"Unc", nullptr},
    {"Death", nullptr},                  {"SpellCasting", "SpellCastingDiceBox"},
    {"SpellEffect", "SpellEffectDiceBox"},
};

// In the order of Attr, because the index into this table, into attributeLabels and into
// attributes is cast to an Attr in connectHandlers and ShowCreature.
constexpr const char* attributeNames[6] = {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"};
constexpr const char* attributeLabels[6] = {"Dexterity", "Strength", "Toughness", "Perception", "Willpower",
                                            "Charisma"};

QString qs(const std::string& text) {
    return toQString(text);
}

// A width of 0 leaves the width of the edit to its layout.
QLineEdit* lineEdit(QWidget* parent, const std::string& name, int width = 0) {
    auto* edit = named<QLineEdit>(*parent, qs(name));
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}

// Makes an edit and its arrows and binds the two together, but places neither; the caller does
// that, mostly through joined(). With keepOutOfRange false the edit takes whole numbers beyond the
// range of the arrows, and the handlers then have to read the text and not the position.
SpinField spinField(QWidget* parent, const std::string& editName, const std::string& udName, int minimum,
                    int maximum, bool keepOutOfRange = true) {
    SpinField field;
    field.edit = lineEdit(parent, editName, 44);
    field.ud = named<UpDown>(*parent, qs(udName));
    field.ud->setRange(minimum, maximum);
    field.ud->setKeepOutOfRange(keepOutOfRange);
    // Before any handler, so that the position is current in it; the first show writes every
    // position, so the edit is not written here as well.
    field.ud->associateUnwritten(field.edit);
    // A field that keeps its number for text out of the range shows it kept; the others store any
    // whole number typed.
    if (keepOutOfRange) makeWholeNumberEdit(*field.edit, *field.ud);
    else makeWholeNumberEdit(*field.edit);
    return field;
}

// Puts the edit and its arrows into one grid cell. They were made as children of the parent, and
// adding them to the layout of the new box makes them children of that box; without margins or
// spacing they look like one control.
QWidget* joined(QWidget* parent, const SpinField& field) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(field.edit);
    layout->addWidget(field.ud);
    layout->addStretch(1); // the arrows stay beside their edit in a wide column
    box->setFixedHeight(24);
    return box;
}

// The edit is read-only but stays enabled, so the greyed look is made through the palette: the
// window's colour as ground and the text colour of a disabled control.
QLineEdit* baseEdit(QWidget* parent, const std::string& name) {
    QLineEdit* edit = lineEdit(parent, name, 44);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus); // display only: skipped by the tab key
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
    edit->setPalette(palette);
    return edit;
}

QComboBox* comboBox(QWidget* parent, const std::string& name, bool editable, int width = 0) {
    auto* box = named<QComboBox>(*parent, qs(name));
    if (editable) makeEditable(*box);
    if (width > 0) box->setFixedWidth(width);
    // Qt's default is to add a typed text to the list when Enter is pressed; with NoInsert the
    // list stays as setItems filled it, while the edit line still takes any text.
    if (editable) box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLabel* label(QWidget* parent, const char* text) {
    return new OneLineLabel(QString::fromLatin1(text), parent);
}

QGroupBox* groupBox(QWidget* parent, const char* title) {
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    return box;
}

Memo* memo(QWidget* parent, const char* name) {
    auto* box = named<Memo>(*parent, QString::fromLatin1(name));
    box->setMinimumHeight(70);
    return box;
}

} // namespace

// The order matters. The loading starts first, so that it runs while the controls are being made,
// and the handlers are connected last, when every control they use exists. No table data reaches
// the window here: that happens in FormShow, at the first show.
TCritterForm::TCritterForm(std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)) {
    setObjectName(QStringLiteral("CritterForm"));
    setWindowTitle(QStringLiteral("Beast Wright "));
    setMinimumSize(950, 575);
    resize(1280, 800); // the details box scrolls vertically only: its rows fit this width
    centreOnEveryShow(*this);
    exit_ = [](int code) { QApplication::exit(code); };
    // The tables are read on a thread of their own while the window is made; that thread also
    // makes the window's lists of names and measures them for the list boxes.
    lists_ = std::make_unique<AheadLists>();
    // The loader owns the new Lookup until FormShow takes it over. The task holds only a bare
    // pointer to the lists, so lists_ must stay alive until the loading has finished; FormShow
    // therefore moves it out after finish(). The font is read here, on the window's thread, and
    // handed over as text.
    tablesAhead_ = std::make_unique<AheadTableLoad>(
        std::make_unique<Lookup>(programFolder_, Lookup::EditorThreadItemCapacity),
        [lists = lists_.get(), font = QApplication::font("QAbstractItemView").toString()](
            Lookup& tables, std::string&, LoadProgress& progress) {
            // The tables come first, because make() collects its names from them.
            tables.LoadCreatureTables(&progress);
            lists->make(tables, font);
        });
    build();
    buildMenus();
    connectHandlers();
    // The handler runs at every show, but FormShow may run only once: it moves tablesAhead_ and
    // lists_ out of the window, and a second run would find both empty and would replace the
    // working copy.
    onShow(*this, [this] {
        if (shownOnce_) return;
        shownOnce_ = true;
        FormShow();
    });
}

// Defined in this file, where AheadTableLoad is a complete type, as the unique_ptr to it needs for
// its deletion.
TCritterForm::~TCritterForm() = default;

// Runs on the loading thread, so it may use only the tables and the members of this object, and no
// control of the window. FormShow reads the results after the loading is over.
void TCritterForm::AheadLists::make(Lookup& tables, const QString& font) {
    types = distinctTypes(tables);
    attackTypes = distinctAttackTypes(tables);
    powers = distinctPowerNames(tables);
    // Sorted here, with the list box's own order, so that FormShow can pass the names to
    // setSortedItems as they are. The same goes for the equipment below.
    SortedListBox::sortItems(powers);
    habitats = distinctHabitats(tables);
    equipment = distinctEquipmentNames(tables);
    SortedListBox::sortItems(equipment);
    // The species are collected after the sort and in the table's order, since a row of
    // CreatureList is used directly as an index into Creatures. If the two orders differed, a
    // click on one name would open another creature.
    tables.SortCreatures();
    for (const Creature& creature : used(tables.Creatures, tables.CreatureCount))
        species.push_back(creature.Species);
    auto measured = std::make_shared<ItemTextSizes>(font);
    // Comes after the last change to the three lists, so that what is measured is what the boxes
    // will show.
    measured->measure({&powers, &equipment, &species});
    sizes = std::move(measured);
}

// Must be called before the first show, which already uses the splash. Either pointer may be null:
// without a splash the tables load with no progress bar, and without a dump window the stat list
// command does nothing. The window keeps only the pointers, so both windows must outlive their use
// here.
void TCritterForm::setSideWindows(TDumpForm* dump, TSplashForm* splash) {
    dump_ = dump;
    splash_ = splash;
    // Undoes the disabling done in N4Click. Without it the creature window would stay locked after
    // the card is closed.
    if (dump_) dump_->onDone([this] { enableWindow(*this, true); });
}

// ---- Layout -------------------------------------------------------------------------------------

void TCritterForm::build() {
    // The window has two columns: the list of creatures at a fixed width and the details, whose
    // stretch of 1 gives them all the remaining room. The build functions make the groups and set
    // the member pointers to the controls, so all of them must have run before connectHandlers.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QHBoxLayout(central);

    auto* defined = groupBox(central, "Defined Creatures");
    auto* definedLayout = new QVBoxLayout(defined);
    CreatureList = named<ListBox>(*defined, QStringLiteral("CreatureList"));
    definedLayout->addWidget(CreatureList);
    defined->setFixedWidth(220);
    layout->addWidget(defined);

    auto* details = groupBox(central, "Creature details");
    auto* detailsLayout = new QVBoxLayout(details);
    DetailsScrollBox = named<QScrollArea>(*details, QStringLiteral("DetailsScrollBox"));
    DetailsScrollBox->setWidgetResizable(true);
    DetailsScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    detailsLayout->addWidget(DetailsScrollBox);
    layout->addWidget(details, 1);

    auto* content = new QWidget(DetailsScrollBox);
    auto* rows = new QVBoxLayout(content);
    rows->addWidget(buildTopRows());
    auto* middle = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(buildAttributes());
    left->addWidget(buildAttacks());
    // Takes the spare height under the attacks, so that the two groups on the left keep to the top
    // when the statistics beside them are taller.
    left->addStretch(1);
    middle->addLayout(left);
    middle->addWidget(buildStatistics());
    rows->addLayout(middle);
    auto* lists = new QHBoxLayout();
    // Powers and equipment share the width 3 to 2.
    lists->addWidget(buildPowers(), 3);
    lists->addWidget(buildEquipment(), 2);
    rows->addLayout(lists);
    rows->addWidget(buildDescription());
    // Sized by the box once it is shown: given a size now, the box does not lay out every row of
    // the unpolished contents only to size them, a pass the first show would throw away.
    content->resize(1, 1);
    // The scroll area becomes the owner of the contents. Their layout has to be in place before
    // this call, as Qt requires for a widget that is to be scrolled.
    DetailsScrollBox->setWidget(content);
    // On a narrow screen the groups go one under the other: the box scrolls only up and down.
    for (QBoxLayout* row : {static_cast<QBoxLayout*>(topLine_), static_cast<QBoxLayout*>(middle),
                            static_cast<QBoxLayout*>(lists)})
        stackWhenNarrow(*row, *DetailsScrollBox);
}

// One grid of three rows: the species, the line from size to suggestion, and the reference. The
// middle line is a layout of its own, kept in topLine_ so that build() can stack its two halves on
// a narrow screen.
QWidget* TCritterForm::buildTopRows() {
    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    FieldGrid fields(*top, *grid);
    SpeciesEdit = lineEdit(top, "SpeciesEdit");
    QFont bold = SpeciesEdit->font();
    bold.setBold(true);
    bold.setPixelSize(21);
    SpeciesEdit->setFont(bold);
    fields.at(0, 0, "Species Name", SpeciesEdit, 9);

    // The row of size, type, cost, legend points and the suggestion: its second half, from the
    // legend points on, goes under the first where the box is narrow.
    SizeBox = comboBox(top, "SizeBox", false, 110);
    // These texts are also the values stored in a creature. ShowCreature looks a stored size up
    // among them with matchingItem(), so a reworded entry would leave creatures saved with the old
    // word without a chosen size.
    setItems(*SizeBox, {"Fine ", "Diminutive", "Tiny", "Small", "Medium", "Large", "Huge", "Gargantuan", "Colossal"});
    grid->addWidget(label(top, "Size"), 1, 0);
    topLine_ = new QHBoxLayout();
    auto* first = new QHBoxLayout();
    first->addWidget(SizeBox);
    TypeBox = comboBox(top, "TypeBox", true, 130);
    first->addWidget(label(top, "Creature Type"));
    first->addWidget(TypeBox);
    CostEdit = lineEdit(top, "CostEdit", 60);
    makeWholeNumberEdit(*CostEdit);
    first->addWidget(label(top, "Cost"));
    first->addWidget(CostEdit);
    first->addStretch(1);
    auto* second = new QHBoxLayout();
    LPValueEdit = lineEdit(top, "LPValueEdit", 70);
    makeWholeNumberEdit(*LPValueEdit);
    second->addWidget(label(top, "Legend Points Value"));
    second->addWidget(LPValueEdit);
    SuggestBtn = makeButton(*top, "SuggestBtn", "Suggest");
    second->addWidget(SuggestBtn);
    second->addWidget(label(top, "Method"));
    SuggestMethodBox = comboBox(top, "SuggestMethodBox", false, 95);
    setItems(*SuggestMethodBox, {"Official", "Fibonacci"});
    setItemIndex(*SuggestMethodBox, 0); // a method is always chosen, so that Suggest always suggests
    second->addWidget(SuggestMethodBox);
    second->addStretch(1);
    topLine_->addLayout(first);
    topLine_->addLayout(second, 1);
    grid->addLayout(topLine_, 1, 1, 1, 9);

    ReferenceEdit = lineEdit(top, "ReferenceEdit");
    fields.at(2, 0, "Reference", ReferenceEdit, 5);
    OfficialBox = comboBox(top, "OfficialBox", false, 70);
    setItems(*OfficialBox, {"Yes", "1ed", "No"});
    fields.at(2, 6, "Official:", OfficialBox);
    RuleSetBox = comboBox(top, "RuleSetBox", false, 60);
    setItems(*RuleSetBox, {"1ed", "2ed"});
    // a creature keeps the rule set it was read or made with
    fields.at(2, 8, "Rule Set:", RuleSetBox)->hide();
    // Hidden but not idle: ShowCreature still selects the creature's rule set in it, and its
    // handler is connected like those of the other boxes.
    RuleSetBox->hide();
    grid->setColumnStretch(5, 1); // the reference takes the room its row leaves
    return top;
}

QWidget* TCritterForm::buildAttributes() {
    auto* box = groupBox(this, "Attributes");
    auto* grid = new QGridLayout(box);
    grid->addWidget(label(box, "Value"), 0, 1);
    grid->addWidget(label(box, "Step"), 0, 2);
    grid->addWidget(label(box, "Dice"), 0, 3);
    // Grid row 0 holds the headings, so attribute a goes into row a + 1: the first into row 1, the
    // sixth into row 6.
    for (int a = 0; a < 6; ++a) {
        const std::string n = attributeNames[a];
        AttributeControls& c = attributes[static_cast<std::size_t>(a)];
        grid->addWidget(label(box, attributeLabels[a]), a + 1, 0);
        // The value and step edits are read as text: any whole number passes to the handler.
        c.value = spinField(box, n + "Edit", n + "UD", -1, 150, false);
        c.step = spinField(box, n + "StepEdit", n + "StepUD", 0, 51, false);
        c.dice = comboBox(box, n + "DiceBox", false, 96);
        grid->addWidget(joined(box, c.value), a + 1, 1);
        grid->addWidget(joined(box, c.step), a + 1, 2);
        grid->addWidget(c.dice, a + 1, 3);
    }
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* TCritterForm::buildStatistics() {
    auto* box = groupBox(this, "Secondary Statistics");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(box, "(-1: Immune  -2: N/A)"), 0, 0);
    grid->addWidget(label(box, "Base"), 0, 1);
    grid->addWidget(label(box, "Bonus"), 0, 2);
    grid->addWidget(label(box, "Value"), 0, 3);
    grid->addWidget(label(box, "Dice"), 0, 4);
    int line = 1;
    // Makes the whole line of one group: label, base, bonus, value and, where the group has one,
    // the dice box. The ranges come from the group's rule. Parent and grid are arguments because
    // the two spell groups go through it as well, into the grid of the Magic box, with row numbers
    // of their own.
    auto groupLine = [&](QWidget* parent, QGridLayout* into, Group g, int at) {
        const GroupRule& r = rule(g);
        const GroupNames& names = groupNames[static_cast<int>(g)];
        const std::string p = names.prefix;
        StatControls& c = stats[static_cast<std::size_t>(g)];
        into->addWidget(label(parent, r.label), at, 0);
        c.base = baseEdit(parent, p + "BaseEdit");
        c.bonus = spinField(parent, p + "BonusEdit", p + "BonusUD", r.bonusMin, r.bonusMax);
        c.value = spinField(parent, p + "ValueEdit", p + "ValueUD", r.valueMin, r.valueMax);
        into->addWidget(c.base, at, 1);
        into->addWidget(joined(parent, c.bonus), at, 2);
        into->addWidget(joined(parent, c.value), at, 3);
        if (names.dice) {
            c.dice = comboBox(parent, names.dice, false, 96);
            into->addWidget(c.dice, at, 4);
        }
    };
    // For numbers that have neither base nor bonus; the field goes into the value column. It does
    // not advance line, so that the caller can still add to the same row, as Karma Step does with
    // its dice box.
    auto freeLine = [&](const char* text, SpinField& field, const std::string& name, int minimum, int maximum) {
        grid->addWidget(label(box, text), line, 0);
        field = spinField(box, name + "Edit", name + "UD", minimum, maximum);
        grid->addWidget(joined(box, field), line, 3);
    };
    for (Group g : {Group::Initiative, Group::PhysicalDefense, Group::SpellDefense, Group::SocialDefense})
        groupLine(box, grid, g, line++);
    // The lower end of -2 admits the two marks explained in the heading of the box, -1 for immune
    // and -2 for not applicable. The karma fields below do the same, while durability starts at 0.
    freeLine("Armor", Armor, "Armor", -2, 100);
    ++line;
    for (Group g : {Group::MysticalArmor, Group::CombatMove, Group::FullMove, Group::WoundThreshold,
                    Group::Knockdown, Group::RecoveryTests, Group::RecoveryStep, Group::Unconsciousness,
                    Group::Death}) {
        groupLine(box, grid, g, line);
        // This button and the three below go into column 4, the dice column. It is free in these
        // rows, because the four groups have a null dice name in groupNames; a group given a dice
        // box would need another place for its button.
        if (g == Group::CombatMove) grid->addWidget(GetCBatMove = makeButton(*box, "GetCBatMove", "Get from Full"), line, 4);
        if (g == Group::FullMove) grid->addWidget(GetFullMove = makeButton(*box, "GetFullMove", "Get from Combat"), line, 4);
        if (g == Group::Unconsciousness) grid->addWidget(GetUncBtn = makeButton(*box, "GetUncBtn", "Get from Death"), line, 4);
        if (g == Group::Death) grid->addWidget(GetDeathBtn = makeButton(*box, "GetDeathBtn", "Get from Unc."), line, 4);
        ++line;
    }
    freeLine("Karma Points", Karma, "Karma", -2, 1000);
    ++line;
    freeLine("Karma Step", KarmaStep, "KarmaStep", -2, 100);
    KarmaStepDiceBox = comboBox(box, "KarmaStepDiceBox", false, 110);
    grid->addWidget(KarmaStepDiceBox, line++, 4);
    grid->addWidget(label(box, "Durability"), line, 0);
    grid->addWidget(label(box, "From"), line, 1, Qt::AlignRight);
    MinDur = spinField(box, "MinDurEdit", "MinDurUD", 0, 100);
    MaxDur = spinField(box, "MaxDurEdit", "MaxDurUD", 0, 100);
    grid->addWidget(joined(box, MinDur), line, 2);
    // The word "to" and the second field share the value column, so that the whole span from
    // lowest to highest durability fits on one row.
    auto* to = new QHBoxLayout();
    to->addWidget(label(box, "to"));
    to->addWidget(joined(box, MaxDur));
    grid->addLayout(to, line++, 3);

    auto* magic = groupBox(box, "Magic");
    auto* magicGrid = new QGridLayout(magic);
    magicGrid->addWidget(label(magic, "Spells per round"), 0, 0);
    SpellsNumber = spinField(magic, "SpellsNumberEdit", "SpellsNumberUD", 0, 50);
    magicGrid->addWidget(joined(magic, SpellsNumber), 0, 3);
    AttcksForSpellsCheck = named<QCheckBox>(*magic, QStringLiteral("AttcksForSpellsCheck"),
                                            QStringLiteral("Must give up attack to cast spell"));
    magicGrid->addWidget(AttcksForSpellsCheck, 1, 0, 1, 5);
    groupLine(magic, magicGrid, Group::SpellCasting, 2);
    groupLine(magic, magicGrid, Group::SpellEffect, 3);
    VariableEffeckCheck =
        named<QCheckBox>(*magic, QStringLiteral("VariableEffeckCheck"), QStringLiteral("Variable"));
    magicGrid->addWidget(VariableEffeckCheck, 4, 3, 1, 2);
    grid->addWidget(magic, line, 0, 1, 5);
    return box;
}

QWidget* TCritterForm::buildAttacks() {
    auto* box = groupBox(this, "Attacks");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->addWidget(label(box, "Number of Attacks"), 0, 0, 1, 2);
    AttackNumber = spinField(box, "AttackNumberEdit", "AttackNumberUD", 0, 50);
    grid->addWidget(joined(box, AttackNumber), 0, 2);
    grid->addWidget(label(box, "Number of Attack types"), 1, 0, 1, 2);
    NumAttackTypes = spinField(box, "NumAttackTypesEdit", "NumAttackTypesUD", 0, 5);
    grid->addWidget(joined(box, NumAttackTypes), 1, 2);
    for (int r = 0; r < AttackRows; ++r) {
        const std::string n = std::to_string(r + 1);
        // Rows 0 and 1 hold the two counts, and each attack type then takes two rows, the attack
        // above its damage. For r = 2 the attack is in row 6 and the damage in row 7.
        const int line = 2 + 2 * r;
        grid->addWidget(new OneLineLabel(qs(n + ":"), box), line, 0);
        AttackTypeBoxes[static_cast<std::size_t>(r)] = comboBox(box, "AttackTypeBox" + n, true, 100);
        grid->addWidget(AttackTypeBoxes[static_cast<std::size_t>(r)], line, 1);
        for (bool damage : {false, true}) {
            const std::string kind = damage ? "Damage" : "Attack";
            // The attack and damage rows live in the same array as the groups, at the places that
            // attackRow() and damageRow() give. That is why one set of row handlers serves them
            // all. The control names count from 1, while r counts from 0.
            StatControls& c = stats[static_cast<std::size_t>(damage ? damageRow(r) : attackRow(r))];
            c.base = baseEdit(box, kind + "BaseBox" + n);
            c.bonus = spinField(box, kind + "BonusBox" + n, kind + "BonusUD" + n, -50, 50);
            c.value = spinField(box, kind + "ValueEdit" + n, kind + "ValueUD" + n, 0, 100);
            c.dice = comboBox(box, kind + "DiceBox" + n, false, 96);
            const int at = line + (damage ? 1 : 0);
            if (damage) grid->addWidget(label(box, "Damage"), at, 1, Qt::AlignRight);
            grid->addWidget(c.base, at, 2);
            grid->addWidget(joined(box, c.bonus), at, 3);
            grid->addWidget(joined(box, c.value), at, 4);
            grid->addWidget(c.dice, at, 5);
        }
    }
    grid->setColumnStretch(6, 1);
    return box;
}

QWidget* TCritterForm::buildPowers() {
    auto* box = groupBox(this, "Powers");
    auto* grid = new QGridLayout(box);
    grid->addWidget(label(box, "Available Powers"), 0, 0);
    grid->addWidget(label(box, "Current Powers"), 0, 1);
    PowersAvailableList = named<SortedListBox>(*box, QStringLiteral("PowersAvailableList"));
    // Spans rows 1 to 3, so that the list runs down beside both the grid in row 1 and the line of
    // the current power in row 2; the button follows in row 4.
    grid->addWidget(PowersAvailableList, 1, 0, 3, 1);
    PowerGrid = named<StringGrid>(*box, QStringLiteral("PowerGrid"));
    PowerGrid->setGridCols(2);
    // A heading row and one row below it. Row 0 is fixed and gets its titles in FormShow, so row 1
    // is the first that can hold a power.
    PowerGrid->setGridRows(2);
    PowerGrid->setFixedRows(1);
    PowerGrid->setRowSelect(false);
    PowerGrid->setEditable(false);
    shareGridWidth(*PowerGrid, {4, 1});
    PowerGrid->setMinimumHeight(150);
    grid->addWidget(PowerGrid, 1, 1);
    auto* current = new QHBoxLayout();
    PowerLabel = named<QLabel>(*box, QStringLiteral("PowerLabel"));
    PowerLabel->setMinimumWidth(120);
    current->addWidget(PowerLabel, 1);
    current->addWidget(label(box, "Step "));
    PowerStep = spinField(box, "PowerStepEdit", "PowerStepUD", 0, 100);
    current->addWidget(joined(box, PowerStep));
    current->addWidget(label(box, "Dice"));
    PowerDiceBox = comboBox(box, "PowerDiceBox", false, 110);
    current->addWidget(PowerDiceBox);
    grid->addLayout(current, 2, 1);
    NewPowerBtn = makeButton(*box, "NewPowerBtn", "New Power");
    grid->addWidget(NewPowerBtn, 4, 0);
    return box;
}

QWidget* TCritterForm::buildEquipment() {
    auto* box = groupBox(this, "Equipment");
    auto* grid = new QGridLayout(box);
    grid->addWidget(label(box, "Available Equipment"), 0, 0);
    grid->addWidget(label(box, "Current Equipment"), 0, 1);
    EquipmentAvailableList = named<SortedListBox>(*box, QStringLiteral("EquipmentAvailableList"));
    grid->addWidget(EquipmentAvailableList, 1, 0);
    EquipmentList = named<ListBox>(*box, QStringLiteral("EquipmentList"));
    grid->addWidget(EquipmentList, 1, 1);
    NewEqBtn = makeButton(*box, "NewEqBtn", "New Equipment");
    grid->addWidget(NewEqBtn, 2, 0);
    return box;
}

QWidget* TCritterForm::buildDescription() {
    auto* box = groupBox(this, "Creature Description");
    auto* grid = new QGridLayout(box);
    grid->addWidget(label(box, "Habitat"), 0, 0);
    HabitatBox = comboBox(box, "HabitatBox", true, 260);
    grid->addWidget(HabitatBox, 0, 1, Qt::AlignLeft);
    const std::pair<const char*, Memo**> boxes[] = {
        {"Loot", &LootEdit}, {"Special Rules", &RulesEdit}, {"Description", &DescriptionEdit}, {"Adventure Hook", &HookEdit}};
    const char* names[] = {"LootEdit", "RulesEdit", "DescriptionEdit", "HookEdit"};
    int line = 1;
    for (const auto& [text, target] : boxes) {
        grid->addWidget(label(box, text), line, 0, Qt::AlignTop);
        *target = memo(box, names[line - 1]);
        grid->addWidget(*target, line, 1);
        ++line;
    }
    return box;
}

void TCritterForm::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("CurtainMenu"));
    // Makes one menu entry and runs its handler through runGuarded. The handler is a pointer to a
    // member function without arguments, copied into the connection, and an empty key sequence
    // leaves the entry without a shortcut.
    auto action = [this](QMenu* menu, const char* name, const char* caption, QKeySequence key, auto handler) {
        auto* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    Savechanges1 = action(file, "Savechanges1", "&Save changes", {}, &TCritterForm::Savechanges1Click);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    Exit1 = action(file, "Exit1", "Save and E&xit", {}, &TCritterForm::Exit1Click);
    DiscardChanges1 = action(file, "DiscardChanges1", "&Discard and exit", {}, &TCritterForm::DiscardChanges1Click);
    QMenu* creature = bar->addMenu(QStringLiteral("&Creature"));
    New1 = action(creature, "New1", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), &TCritterForm::New1Click);
    RemoveCreature1 = action(creature, "RemoveCreature1", "&Remove", QKeySequence(Qt::CTRL | Qt::Key_R),
                             &TCritterForm::RemoveCreature1Click);
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    N4 = action(view, "N4", "Stat &List ...", QKeySequence(Qt::CTRL | Qt::Key_L), &TCritterForm::N4Click);
}

void TCritterForm::connectHandlers() {
    // Turns a member function without arguments into a callable bound to this window. Handlers
    // that need to know their attribute or row are written out as lambdas below.
    auto guarded = [this](auto handler) { return [this, handler] { (this->*handler)(); }; };
    CreatureList->onChange(guarded(&TCritterForm::CreatureListClick));
    onChange(*SpeciesEdit, guarded(&TCritterForm::SpeciesEditChange));
    onChange(*SizeBox, guarded(&TCritterForm::SizeBoxChange));
    onChange(*TypeBox, guarded(&TCritterForm::TypeBoxChange));
    onChange(*ReferenceEdit, guarded(&TCritterForm::ReferenceEditChange));
    onChange(*OfficialBox, guarded(&TCritterForm::OfficialBoxChange));
    onChange(*RuleSetBox, guarded(&TCritterForm::RuleSetBoxChange));
    onChange(*HabitatBox, guarded(&TCritterForm::HabitatBoxChange));
    LootEdit->onChange(guarded(&TCritterForm::LootEditChange));
    RulesEdit->onChange(guarded(&TCritterForm::RulesEditChange));
    DescriptionEdit->onChange(guarded(&TCritterForm::DescriptionEditChange));
    HookEdit->onChange(guarded(&TCritterForm::HookEditChange));
    onChange(*CostEdit, guarded(&TCritterForm::CostEditChange));
    onChange(*LPValueEdit, guarded(&TCritterForm::LPValueEditChange));
    onClick(*SuggestBtn, guarded(&TCritterForm::SuggestBtnClick));

    // attr is captured by value, so each connection keeps the attribute of its own turn; a
    // reference would point to a variable that is gone when the handler runs. The same holds for
    // row and r in the loops below.
    for (int a = 0; a < 6; ++a) {
        const auto attr = static_cast<Attr>(a);
        AttributeControls& c = attributes[static_cast<std::size_t>(a)];
        onChange(*c.value.edit, [this, attr] { attributeValueChange(attr); });
        onChange(*c.step.edit, [this, attr] { attributeStepChange(attr); });
        onChange(*c.dice, [this, attr] { attributeDiceChange(attr); });
    }
    // Runs over all rows of stats, the fifteen groups as well as the attack and damage rows, so a
    // row that is added needs no connection of its own here.
    for (int row = 0; row < StatRows; ++row) {
        StatControls& c = stats[static_cast<std::size_t>(row)];
        onChange(*c.bonus.edit, [this, row] { rowBonusChange(row); });
        onChange(*c.value.edit, [this, row] { rowValueChange(row); });
        if (c.dice) onChange(*c.dice, [this, row] { rowDiceChange(row); });
    }
    onClick(*GetCBatMove, guarded(&TCritterForm::GetCBatMoveClick));
    onClick(*GetFullMove, guarded(&TCritterForm::GetFullMoveClick));
    onClick(*GetUncBtn, guarded(&TCritterForm::GetUncBtnClick));
    onClick(*GetDeathBtn, guarded(&TCritterForm::GetDeathBtnClick));
    onChange(*Armor.edit, guarded(&TCritterForm::ArmorEditChange));
    onChange(*Karma.edit, guarded(&TCritterForm::KarmaEditChange));
    onChange(*KarmaStep.edit, guarded(&TCritterForm::KarmaStepEditChange));
    onChange(*KarmaStepDiceBox, guarded(&TCritterForm::KarmaStepDiceBoxChange));
    onChange(*MinDur.edit, guarded(&TCritterForm::MinDurEditChange));
    onChange(*MaxDur.edit, guarded(&TCritterForm::MaxDurEditChange));
    onChange(*SpellsNumber.edit, guarded(&TCritterForm::SpellsNumberEditChange));
    onClick(*AttcksForSpellsCheck, guarded(&TCritterForm::AttcksForSpellsCheckClick));
    onClick(*VariableEffeckCheck, guarded(&TCritterForm::VariableEffeckCheckClick));

    onChange(*AttackNumber.edit, guarded(&TCritterForm::AttackNumberEditChange));
    onChange(*NumAttackTypes.edit, guarded(&TCritterForm::NumAttackTypesEditChange));
    for (int r = 0; r < AttackRows; ++r)
        onChange(*AttackTypeBoxes[static_cast<std::size_t>(r)], [this, r] { attackTypeChange(r); });

    PowersAvailableList->onDoubleClick(guarded(&TCritterForm::PowersAvailableListDblClick));
    // Only the row matters, since a power fills a whole row; the column is dropped.
    PowerGrid->onCellClick([this](int, int row) { PowerGridClick(row); });
    PowerGrid->onDoubleClick([this] { PowerGridDblClick(); });
    onChange(*PowerStep.edit, guarded(&TCritterForm::PowerStepEditChange));
    onChange(*PowerDiceBox, guarded(&TCritterForm::PowerDiceBoxChange));
    onClick(*NewPowerBtn, guarded(&TCritterForm::NewPowerBtnClick));
    EquipmentAvailableList->onDoubleClick(guarded(&TCritterForm::EquipmentAvailableListDblClick));
    EquipmentList->onDoubleClick(guarded(&TCritterForm::EquipmentListDblClick));
    onClick(*NewEqBtn, guarded(&TCritterForm::NewEqBtnClick));
}

// ---- Life cycle ---------------------------------------------------------------------------------

void TCritterForm::FormShow() {
    // Set while the boxes are filled, because filling them can raise change events, and the text
    // handlers would then store list texts in the working copy.
    updating_ = true;
    // The window is already on screen but has no tables, so it takes no input until finish() has
    // delivered them.
    enableWindow(*this, false);
    if (splash_) showSplashPainted(*splash_);
    // The reading's messages are shown here, in their order, under the notice.
    MissingDataFolderNotice notice(programFolder_ / "Data");
    // Taken out of the member, so that the loader is destroyed when this function ends. lists_ is
    // treated in the same way below.
    const std::unique_ptr<AheadTableLoad> ahead = std::move(tablesAhead_);
    std::string errors; // the creature tables give none
    if (splash_) {
        ProgressBarLoadProgress progress(*splash_->Progress);
        lookup_ = ahead->finish(errors, &progress);
        hideWindow(*splash_);
    } else {
        lookup_ = ahead->finish(errors, nullptr);
    }
    enableWindow(*this, true);

    // Made once for all the dice boxes, which share the texts.
    QStringList fifty{QStringLiteral("N/A")};
    // This list has no entry for N/A, so its item i is step i + 1, while in fifty item i is step
    // i. Step 7 is therefore at index 6 here and at index 7 there; code that selects a dice text
    // must know which of the two lists its box holds.
    QStringList hundred;
    for (int step = 1; step <= Lookup::MaxStep; ++step) {
        hundred.push_back(qs(lookup_->diceText(step)));
        // fifty ends at step 50 and so holds at most 51 texts, N/A included. The attribute boxes
        // use it; the statistics, karma and power boxes take the longer list.
        if (step <= 50) fifty.push_back(hundred.back());
    }
    for (AttributeControls& a : attributes)
        setSharedItems(*a.dice, fifty);
    for (StatControls& s : stats)
        if (s.dice) setSharedItems(*s.dice, hundred);
    setSharedItems(*KarmaStepDiceBox, hundred);
    setSharedItems(*PowerDiceBox, hundred);

    const std::unique_ptr<AheadLists> lists = std::move(lists_);
    setItems(*TypeBox, lists->types);
    for (QComboBox* box : AttackTypeBoxes)
        setItems(*box, lists->attackTypes);
    // The three boxes share one set of sizes, measured on the loading thread, and get it before
    // their items arrive.
    for (ListBox* list : {static_cast<ListBox*>(PowersAvailableList), static_cast<ListBox*>(EquipmentAvailableList),
                          CreatureList})
        list->useMeasuredSizes(lists->sizes);
    PowersAvailableList->setSortedItems(lists->powers);
    PowerGrid->setCell(0, 0, "Power Name");
    PowerGrid->setCell(1, 0, "Step");
    PowerGrid->setGridRows(2);
    setItems(*HabitatBox, lists->habitats);
    EquipmentAvailableList->setSortedItems(lists->equipment);
    CreatureList->setItems(lists->species);

    // With an empty table the working copy belongs to no slot.
    current_ = lookup_->CreatureCount > 0 ? 0 : -1;
    // A copy and not a reference: the window edits creature_ alone, and the table sees the changes
    // only when commit() writes them back to slot current_.
    creature_ = lookup_->Creatures[0];
    ShowCreature();
    CreatureList->setItemIndex(current_);
    updating_ = false;
}

// False until the tables have arrived, and false with an empty table, where current_ is -1. Only
// when it is true may current_ be used as an index for writing.
bool TCritterForm::hasSlot() const {
    return lookup_ && current_ >= 0 && current_ < lookup_->CreatureCount;
}

// Writes the working copy back to its slot. CreatureListClick and New1Click call it before they
// replace creature_, and the saving commands before they write the tables; without it the latest
// edits would be lost. With no slot it does nothing.
void TCritterForm::commit() {
    if (!hasSlot()) return;
    lookup_->Creatures[static_cast<std::size_t>(current_)] = creature_;
    // Brings a changed species name into the list. The row stays where it is even if the new name
    // sorts elsewhere, because its number is also the slot number.
    if (QListWidgetItem* item = CreatureList->item(current_)) item->setText(qs(creature_.Species));
}

// Replaces the working copy without storing it, so a caller that wants to keep the edits must
// commit() first. The index is held to the array only for the copy, while current_ takes it as
// given: load(-1) copies slot 0 but leaves hasSlot() false.
void TCritterForm::load(int index) {
    current_ = index;
    creature_ = lookup_->Creatures[static_cast<std::size_t>(std::clamp(index, 0, Lookup::CreatureCapacity - 1))];
}

void TCritterForm::CreatureListClick() {
    if (updating_ || !lookup_) return;
    const int selected = CreatureList->itemIndex();
    if (selected < 0 || selected >= lookup_->CreatureCount) return;
    // commit() writes to the slot in current_, so it has to come before load() changes that
    // number. In the other order the edits would overwrite the creature just selected.
    commit();
    load(selected);
    ShowCreature();
}

// Sets a field from the program with updating_ raised, so that the change is not taken for the
// user's. What follows from the number is left to the caller, who as a rule calls the field's
// handler next, outside the guard.
void TCritterForm::setQuiet(const SpinField& field, int value) {
    Updating guard(*this);
    field.ud->setPosition(value);
}

void TCritterForm::setQuietText(QLineEdit* edit, const std::string& text) {
    Updating guard(*this);
    setText(*edit, text);
}

void TCritterForm::selectDice(QComboBox* box, int index) {
    // Rows without a dice box pass null here.
    if (!box) return;
    // An index outside the list clears the choice instead of leaving the old dice on display. In a
    // box of 51 texts index 50 is the last that can be chosen, and 51 gives -1.
    setItemIndex(*box, index >= 0 && index < box->count() ? index : -1);
}

namespace {
// The first item equal to the text (items compared without their trailing blanks), or -1.
int matchingItem(const QComboBox& box, const std::string& text) {
    // A stored "Fine" finds the entry "Fine " at index 0. With -1 the caller's box shows no
    // choice, so a stored text that is not in the list does not pass for another.
    for (int i = 0; i < box.count(); ++i)
        if (trimmedText(itemText(box, i)) == trimmedText(text)) return i;
    return -1;
}
} // namespace

// Brings every control in line with creature_. The texts are written in one guarded block; the
// numbers follow one by one, first set with setQuiet and then passed through their own handler,
// called by hand so that it runs once and after the number is in place.
void TCritterForm::ShowCreature() {
    // FormShow arrives here with updating_ set. The handlers in this file skip their work while it
    // is, and those called by hand below have to run.
    updating_ = false;
    const DetailControls details(*this, hasSlot(), {CreatureList});
    showing_ = true;
    {
        Updating guard(*this); // the text handlers would only copy the same texts back
        setText(*SpeciesEdit, creature_.Species);
        TypeBox->setEditText(qs(creature_.Type));
        setItemIndex(*SizeBox, matchingItem(*SizeBox, creature_.Size));
        setItemIndex(*OfficialBox, matchingItem(*OfficialBox, creature_.Official));
        setItemIndex(*RuleSetBox, matchingItem(*RuleSetBox, creature_.RuleSet));
        setText(*CostEdit, std::to_string(creature_.Cost));
        setText(*LPValueEdit, std::to_string(creature_.LegendPoints));
        setText(*ReferenceEdit, creature_.Reference);
        DescriptionEdit->setText(creature_.Description);
        HookEdit->setText(creature_.AdventureHook);
        RulesEdit->setText(creature_.SpecialRules);
        LootEdit->setText(creature_.Loot);
        HabitatBox->setEditText(qs(creature_.Habitat));
    }
    for (int a = 0; a < 6; ++a) {
        const auto attr = static_cast<Attr>(a);
        setQuiet(attributes[static_cast<std::size_t>(a)].value, attribute(creature_, attr));
        {
            // The spinner holds -1..150; the edit shows the stored number itself.
            Updating guard(*this);
            setText(*attributes[static_cast<std::size_t>(a)].value.edit, std::to_string(attribute(creature_, attr)));
        }
        // Called only after the edit shows the stored number. The attribute handlers go by the
        // text, so a value beyond the range of the arrows is taken as it is stored.
        attributeValueChange(attr);
    }
    // The number of attack types shown is the creature's own, whatever the spinner held before.
    {
        Updating guard(*this);
        NumAttackTypes.ud->setRange(0, AttackRows);
    }
    setQuiet(NumAttackTypes, creature_.AttackTypeCount);
    setQuiet(AttackNumber, creature_.AttackCount);
    AttackNumberEditChange();
    // Set a second time because AttackNumberEditChange has run in between: whatever that handler
    // does to the number of types, the creature's own count stands when the next handler starts.
    setQuiet(NumAttackTypes, creature_.AttackTypeCount);
    NumAttackTypesEditChange();
    // Fills all rows, also those beyond the creature's number of attack types; otherwise they
    // would still show the attacks of the creature displayed before.
    for (int r = 0; r < AttackRows; ++r) {
        const auto at = static_cast<std::size_t>(r);
        AttackTypeBoxes[at]->setEditText(qs(creature_.AttackTypes[at]));
        setQuiet(stats[static_cast<std::size_t>(attackRow(r))].value, creature_.AttackSteps[at]);
        rowValueChange(attackRow(r));
        setQuiet(stats[static_cast<std::size_t>(damageRow(r))].value, creature_.DamageSteps[at]);
        rowValueChange(damageRow(r));
    }
    setQuiet(SpellsNumber, creature_.SpellCount);
    SpellsNumberEditChange();
    setQuiet(stats[static_cast<std::size_t>(Group::SpellCasting)].value, creature_.SpellcastingStep);
    rowValueChange(groupRow(Group::SpellCasting));
    setQuiet(stats[static_cast<std::size_t>(Group::SpellEffect)].value, creature_.SpellEffectStep);
    rowValueChange(groupRow(Group::SpellEffect));
    {
        Updating guard(*this);
        setChecked(*AttcksForSpellsCheck, creature_.MustGiveUpAttacksForSpells);
        setChecked(*VariableEffeckCheck, creature_.VariableEffectStep);
    }
    AttcksForSpellsCheckClick();
    VariableEffeckCheckClick();
    for (Group g : {Group::Initiative, Group::PhysicalDefense, Group::SpellDefense, Group::SocialDefense}) {
        setQuiet(stats[static_cast<std::size_t>(g)].value, statistic(creature_, g));
        rowValueChange(groupRow(g));
    }
    setQuiet(Armor, creature_.PhysicalArmor.Value);
    ArmorEditChange();
    for (Group g : {Group::MysticalArmor, Group::Knockdown, Group::RecoveryTests, Group::RecoveryStep,
                    Group::Unconsciousness, Group::Death, Group::CombatMove, Group::FullMove, Group::WoundThreshold}) {
        setQuiet(stats[static_cast<std::size_t>(g)].value, statistic(creature_, g));
        rowValueChange(groupRow(g));
    }
    setQuiet(Karma, creature_.KarmaPoints.Value);
    KarmaEditChange();
    setQuiet(KarmaStep, creature_.KarmaStep.Value);
    KarmaStepEditChange();
    setQuiet(MinDur, creature_.MinimumDurability.Value);
    MinDurEditChange();
    setQuiet(MaxDur, creature_.MaximumDurability.Value);
    MaxDurEditChange();

    currentPower_ = 0;
    fillPowerGrid();
    // The first power becomes the current one; -1 stands for a creature without powers.
    makePowerCurrent(creature_.PowerCount > 0 ? 0 : -1);
    PowerStepEditChange();
    fillEquipmentList();

    showing_ = false;
    updating_ = false;
    setCaption(*SuggestBtn, "Suggest");
}

// Adds a creature at the end of the table and makes it the working copy. Its statistics are not
// left blank: every bonus is set to 0 and its handler run, while basesFrom_ still points to the
// creature shown before. ShowCreature at the end then displays the result.
void TCritterForm::New1Click() {
    if (!lookup_) return;
    // Tested before anything changes, so that a full table leaves both the table and the working
    // copy as they were. Past this test, slot CreatureCount is free to use.
    if (lookup_->CreatureCount >= Lookup::CreatureCapacity) {
        dialogs().showMessage("The creature table is full (" + std::to_string(Lookup::CreatureCapacity) +
                              " creatures): no new creature can be added.");
        return;
    }
    commit();
    // A copy is needed, since creature_ is blanked two lines below while the bases must still come
    // from the old creature.
    const Creature shown = creature_;
    basesFrom_ = &shown;
    creature_ = Creature{};
    // The old count is the new slot: with 12 creatures in the table the new one takes slot 12, and
    // the count becomes 13.
    current_ = lookup_->CreatureCount;
    ++lookup_->CreatureCount;
    // Clears whatever the slot held before. The statistics set below go into creature_ alone and
    // reach the table with the next commit().
    lookup_->Creatures[static_cast<std::size_t>(current_)] = creature_;
    // The bases of the creature shown before stay on display: its statistics become those bases.
    auto zero = [this](const SpinField& field, auto handler) {
        // The number is set quietly and the handler then called by hand, as in ShowCreature. The
        // handler must run even if the field already showed 0, when no change would be noticed.
        setQuiet(field, 0);
        handler();
    };
    // Gives back a callable that holds the row by value, in the form that zero() expects for its
    // handler.
    auto bonus = [this](int row) { return [this, row] { rowBonusChange(row); }; };
    auto& s = stats;
    auto at = [](Group g) { return static_cast<std::size_t>(g); };
    for (Group g : {Group::Initiative, Group::PhysicalDefense, Group::SpellDefense, Group::SocialDefense,
                    Group::MysticalArmor, Group::Knockdown, Group::RecoveryTests, Group::RecoveryStep})
        zero(s[at(g)].bonus, bonus(groupRow(g)));
    zero(AttackNumber, [this] { AttackNumberEditChange(); });
    for (int r = 0; r < AttackRows; ++r)
        zero(s[static_cast<std::size_t>(attackRow(r))].bonus, bonus(attackRow(r)));
    zero(NumAttackTypes, [this] { NumAttackTypesEditChange(); });
    for (int r = 0; r < AttackRows; ++r)
        zero(s[static_cast<std::size_t>(damageRow(r))].bonus, bonus(damageRow(r)));
    zero(s[at(Group::SpellEffect)].bonus, bonus(groupRow(Group::SpellEffect)));
    zero(s[at(Group::SpellCasting)].bonus, bonus(groupRow(Group::SpellCasting)));
    {
        Updating guard(*this);
        setChecked(*AttcksForSpellsCheck, true);
        setChecked(*VariableEffeckCheck, false);
    }
    AttcksForSpellsCheckClick();
    VariableEffeckCheckClick();
    for (Group g : {Group::Unconsciousness, Group::Death, Group::CombatMove, Group::FullMove, Group::WoundThreshold})
        zero(s[at(g)].bonus, bonus(groupRow(g)));
    // Points to a local variable of this function, so it must be cleared before the function
    // returns.
    basesFrom_ = nullptr;
    // Appended and not sorted in, so that the row of the new name equals its slot. The species is
    // still empty, so the row has no text until a later commit() writes the name there.
    CreatureList->addItem(creature_.Species);
    CreatureList->setItemIndex(current_);
    ShowCreature();
}

void TCritterForm::RemoveCreature1Click() {
    if (!hasSlot()) return;
    // The question names the working copy, so a species just retyped appears with its new name. No
    // is the preset answer, and anything but Yes leaves the creature in place.
    if (dialogs().messageDlg("Remove the creature '" + creature_.Species + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    auto& table = lookup_->Creatures;
    // Closes the gap by moving each later creature down one slot. With slot 2 of 5 removed, slots
    // 3 and 4 move to 2 and 3 and the count becomes 4. The order is kept, so the names collected
    // below match the slots again.
    for (int i = current_; i + 1 < lookup_->CreatureCount; ++i)
        table[static_cast<std::size_t>(i)] = std::move(table[static_cast<std::size_t>(i + 1)]);
    --lookup_->CreatureCount;
    // No commit() comes before this: the working copy belongs to the removed creature, and writing
    // it back would overwrite the one that has moved into its slot.
    load(0);
    // With no creature left there is no current slot, and setItemIndex below then gets -1 instead
    // of a row that does not exist.
    if (lookup_->CreatureCount == 0) current_ = -1;
    std::vector<std::string> species;
    for (const Creature& creature : used(table, lookup_->CreatureCount)) species.push_back(creature.Species);
    {
        // Replacing the items can raise a change of selection. CreatureListClick returns at once
        // while updating_ is set; otherwise it would commit and load in the middle of the refill.
        Updating guard(*this);
        CreatureList->setItems(species);
        CreatureList->setItemIndex(current_);
    }
    ShowCreature();
}

// Writes the table as it stands, so callers commit() first. The result is true only when the
// creatures were saved; on failure the message has already been shown, and the caller only has to
// decide whether the program may end.
bool TCritterForm::save() {
    // Files the start did not read whole are written or removed only when the user says so.
    UnreadTables unread = UnreadTables::Write;
    // The question comes up only when the list of such files is not empty. Answering No does not
    // cancel the save: it goes on with UnreadTables::Keep.
    if (const auto files = creatureFilesNotReadWhole(*lookup_); !files.empty())
        unread = dialogs().messageDlg(unreadCreaturesQuestion(*lookup_, files), MsgType::Warning,
                                      MsgButtons::YesNo, MsgResult::No) == MsgResult::Yes
                     ? UnreadTables::Write
                     : UnreadTables::Keep;
    std::string error;
    if (lookup_->SaveCreatures(error, unread)) return true;
    dialogs().showMessage(error);
    return false;
}

void TCritterForm::endProgram() {
    // Set before anything else, so that a close event arriving from here on is accepted without
    // asking about the changes again.
    ending_ = true;
    hide();
    if (exit_) exit_(0);
}

void TCritterForm::Savechanges1Click() {
    if (!lookup_) return;
    Updating guard(*this);
    commit();
    // The result is not needed: save() shows its own message on failure, and the window stays open
    // either way.
    save();
}

void TCritterForm::Exit1Click() {
    if (!lookup_) return;
    commit();
    if (save()) endProgram(); // a failed save keeps the program open with its edits
}

void TCritterForm::DiscardChanges1Click() {
    // Neither commit() nor save() runs on this path, so the edits end with the program. Any answer
    // but Yes goes back to the window.
    if (dialogs().messageDlg("Discard all changes and exit?", MsgType::Confirmation, MsgButtons::YesNo,
                             MsgResult::No) == MsgResult::Yes)
        endProgram();
}

void TCritterForm::closeEvent(QCloseEvent* event) {
    // Two cases need no question: the program is already ending, or the tables have not arrived
    // and there is nothing to save.
    if (ending_ || !lookup_) {
        event->accept();
        return;
    }
    runGuarded([&] {
        // Done before the question, so that a Yes saves the latest edits. It costs nothing if the
        // answer is Cancel, since the working copy stays as it is.
        commit();
        // Cancel (also Enter, Escape and the question's close box) keeps the program open with its
        // edits; No ends it without saving.
        const MsgResult answer =
            dialogs().messageDlg("Save changes?", MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::Cancel);
        if (answer == MsgResult::Cancel) {
            event->ignore();
            return;
        }
        // save() is tried only after a Yes. A No and a successful save both go on to the end of
        // the program below.
        if (answer == MsgResult::Yes && !save()) {
            event->ignore(); // the edits stay; the user may try again
            return;
        }
        event->accept();
        endProgram();
    });
}

void TCritterForm::N4Click() {
    if (!dump_ || !lookup_) return;
    dump_->DumpRich->clear();
    // Made from the working copy, so the card includes edits that have not yet been written back
    // to the table.
    std::string card = creature_.DescriptionText(*lookup_);
    std::size_t from = 0;
    // Cuts the card at each line feed and drops a carriage return before it. "A\r\nB\n" gives "A"
    // and "B": the third turn starts at the end of the text, finds an empty rest and adds nothing.
    // Empty lines inside the card are kept, because a line feed ends them. The turn at from ==
    // size is needed for the case of an empty rest only, and the step past the end then stops the
    // loop.
    while (from <= card.size()) {
        std::size_t end = card.find('\n', from);
        if (end == std::string::npos) end = card.size();
        std::string line = card.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (end < card.size() || !line.empty()) dump_->DumpRich->appendLine(line);
        from = end + 1;
    }
    dump_->DumpRich->moveCursor(QTextCursor::Start); // the card is read from its top
    // Keeps the creature from being changed while its card is open. The handler set in
    // setSideWindows enables the window again on every way out of the dump window.
    enableWindow(*this, false);
    showWindow(*dump_);
}

// ---- Text handlers ------------------------------------------------------------------------------

void TCritterForm::SpeciesEditChange() {
    // While updating_ is set the text comes from the program, not from the user, and must not be
    // written to the creature. The handlers below keep the same rule. What they store stays in the
    // working copy until commit().
    if (!updating_) creature_.Species = text(*SpeciesEdit);
}
void TCritterForm::SizeBoxChange() {
    // "Fine " is stored without its blank, so that the saved size matches again.
    if (!updating_) creature_.Size = trimmedText(text(*SizeBox));
}
void TCritterForm::TypeBoxChange() {
    if (!updating_) creature_.Type = text(*TypeBox);
}
void TCritterForm::ReferenceEditChange() {
    if (!updating_) creature_.Reference = text(*ReferenceEdit);
}
void TCritterForm::OfficialBoxChange() {
    if (!updating_) creature_.Official = text(*OfficialBox);
}
void TCritterForm::RuleSetBoxChange() {
    if (!updating_) creature_.RuleSet = text(*RuleSetBox);
}
void TCritterForm::HabitatBoxChange() {
    if (!updating_) creature_.Habitat = text(*HabitatBox);
}
void TCritterForm::LootEditChange() {
    if (!updating_) creature_.Loot = LootEdit->text();
}
void TCritterForm::RulesEditChange() {
    if (!updating_) creature_.SpecialRules = RulesEdit->text();
}
void TCritterForm::DescriptionEditChange() {
    if (!updating_) creature_.Description = DescriptionEdit->text();
}
void TCritterForm::HookEditChange() {
    if (!updating_) creature_.AdventureHook = HookEdit->text();
}

void TCritterForm::CostEditChange() {
    if (!updating_) storeWholeNumber(*CostEdit, creature_.Cost);
}

void TCritterForm::LPValueEditChange() {
    if (!updating_) storeWholeNumber(*LPValueEdit, creature_.LegendPoints);
}

} // namespace beastwright
