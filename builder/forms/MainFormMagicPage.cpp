// The magic page: its layout, the entry refresh and the switching of the detail panels. The
// handlers of the bonds are in MainFormMagicBonds.cpp, those of the group pattern, the pattern
// items and the familiar in MainFormMagicPatterns.cpp.
#include "MainForm.h"

#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "StackedPanels.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
// Builds one captioned number row and returns its spinner; the edit goes back through made, when
// given. The spinner needs the edit to exist first, and starts at the minimum. The text is written
// after the two are linked, so the edit ends up showing what the caller asked for. An empty text
// skips that step.
UpDown* spinRow(PageBuilder& b, const char* edit, const char* ud, const char* caption, int minimum, int maximum,
                const std::string& text = "0", const std::string& hint = {}, LateControl<QLineEdit>* made = nullptr) {
    b.row();
    QLineEdit* e = b.edit(edit, caption, text, hint);
    e->setMaximumWidth(60);
    UpDown* spinner = b.spinner(ud, *e, minimum, maximum, minimum);
    makeWholeNumberEdit(*e, *spinner); // the field is the position: the edit shows it
    if (!text.empty()) setText(*e, text);
    b.endRow();
    if (made) *made = e;
    return spinner;
}

QLabel* bigLabel(PageBuilder& b, const char* name, const std::string& text, double scale) {
    QLabel* l = b.label(name, text);
    QFont font = l->font();
    font.setBold(true);
    // Scales the label's own size, so 10 points at 1.4 become 14. This needs a font sized in
    // points, because Qt reports -1 for one sized in pixels.
    font.setPointSizeF(font.pointSizeF() * scale);
    l->setFont(font);
    return l;
}

// Finds a control by the name it was built with. Qt returns nullptr when the name or the type does
// not match, so a name changed in the tables of setupMagicPage has to be changed in its lookup as
// well.
template <class T> T* child(QWidget& page, const char* name) {
    return page.findChild<T*>(objectNameOf(name));
}

// A panel of the Details group, laid out by a builder of its own and headed by the bond's name.
struct DetailPanel {
    // Adds the panel to the stack and puts the heading at its top, before the caller adds any
    // field. The heading gets a name derived from the panel's, such as BloodOathPanelHeading. The
    // object itself lives only for the block that fills the panel; the widget pointer is copied to
    // the form.
    DetailPanel(StackedPanels& panels, const char* name, const char* heading)
        : widget(panels.addPanel(objectNameOf(name))), builder(*widget) {
        bigLabel(builder, (std::string(name) + "Heading").c_str(), heading, 1.4);
    }
    // Must stay declared before builder: members are initialised in the order of declaration, and
    // builder is constructed from this pointer.
    QWidget* widget;
    PageBuilder builder;
};
} // namespace

// Builds the controls from top to bottom, then looks up those made in loops, and connects the
// handlers last. With that order the values set during the building, such as the first attribute
// choice, reach no handler and change no character.
void TMainForm::setupMagicPage() {
    PageBuilder b(*MagicTab);
    b.group("BloodMagicGroupBox", "Blood Magic");
    struct BondList {
        const char* heading;
        const char* list;
        const char* add;
        const char* kill;
        const char* hint;
    };
    // One row for each bond that can occur several times. The list and button names are used again
    // in the lookups further down, so both places must agree.
    const BondList lists[] = {
        {"Blood Oathes", "BloodOathList", "AddBloodOathBtn", "KillBloodOathBtn", "Blood Oaths (Companion, page 112)"},
        {"Blood Peaces", "BloodPeaceList", "AddBloodPeaceBtn", "KillBloodPeaceBtn", "Blood Peace (Companion, page 113)"},
        {"Blood Promises", "BloodPromiseList", "AddBloodPromiseBtn", "KillBloodPromiseBtn",
         "Blood Promise (Companion, page 114)"},
    };
    b.row();
    b.endRow();
    for (const BondList& l : lists) {
        // The heading's name is the list's name with a suffix, for example BloodOathListHeading,
        // which keeps it apart from the list in a search by name.
        b.label((std::string(l.list) + "Heading").c_str(), l.heading);
        ListBox* list = b.list(l.list, {}, l.hint, 0);
        list->setMaximumHeight(80);
        b.row();
        b.button(l.add, "Add", l.hint);
        b.button(l.kill, "Remove", l.hint);
        b.endRow();
    }
    struct SingleBond {
        const char* heading;
        const char* check;
        const char* list;
        const char* hint;
    };
    // Bonds a character has at most once: a check box switches the bond on, and a list of one row
    // opens its panel.
    const SingleBond bonds[] = {
        {"Blood Sworn", "BloodSwornCheck", "BloodSwornList", "Blood Sworn (Companion, page 115)"},
        {"Group Pattern", "GroupPatternCheck", "GroupPatternList", "Group Pattern (Companion, page 117)"},
        {"Familiar", "FamiliarCheck", "FamiliarList", "Familiar (Companion, page 120)"},
    };
    for (const SingleBond& bond : bonds) {
        b.row();
        b.check(bond.check, bond.heading, bond.hint);
        ListBox* one = b.list(bond.list, {}, bond.hint, 0);
        b.endRow();
        // Gives the list its single row from the start; showMagicEntry later replaces the text
        // with the bond's name. singleBondCheckClick selects row 0 and relies on it being there.
        one->setItems({"(None)"});
        one->setMaximumHeight(22);
        // Enabled by the bond's check box, or by showMagicEntry for a bond that is active.
        one->setEnabled(false);
    }
    b.endGroup();

    b.group("PatternItemsGroupBox", "Pattern Items");
    b.list("PatternItemsList", {}, "Pattern Items (Companion, page 118)", 0)->setMaximumHeight(80);
    b.row();
    b.button("AddPatternItemBtn", "Add Pattern Item", "Pattern Items (Companion, page 118)");
    b.button("KillPatternItemBtn", "Remove Pattern Item", "Pattern Items (Companion, page 118)");
    b.endRow();
    b.endGroup();

    b.stretch();

    // From here on the controls go into a second column: the details first, the blood damage group
    // below them.
    b.column();
    MagicDetailsGroupBox = b.group("MagicDetailsGroupBox", "Details", 1);
    MagicDetailsPanels = new StackedPanels();
    MagicDetailsPanels->setObjectName(QStringLiteral("MagicDetailsPanels"));
    b.add(MagicDetailsPanels, {}, 1);
    {
        // The hint is laid out on the stack's background and not in a panel of its own, so it has
        // no list and takes no part in showMagicPanel.
        PageBuilder hint(MagicDetailsPanels->background());
        hint.stretch();
        bigLabel(hint, "MagicDetailsLbl1", "Blood Magic details", 1.6)->setAlignment(Qt::AlignCenter);
        bigLabel(hint, "MagicDetailsLbl2", "Click an item", 1.6)->setAlignment(Qt::AlignCenter);
        hint.stretch();
    }
    // The order is part of the stored data: the Blood Sworn handlers keep the row number as the
    // attribute, so Dexterity is 0 and Charisma 4. Moving an entry would change the meaning of
    // numbers already stored.
    const std::vector<std::string> attributes = {"Dexterity", "Strength", "Perception", "Willpower", "Charisma"};

    {
        // Each panel is filled in a block of its own, so the name p can be used again and no field
        // can land in the panel before it.
        DetailPanel p(*MagicDetailsPanels, "BloodOathPanel", "Blood Oath");
        BloodOathPanel = p.widget;
        BloodOathTargetEdit = p.builder.edit("BloodOathTargetEdit", "Name of the other Character in the Blood Oath");
        // The spinner is the return value and the edit comes through the last argument; both are
        // kept, since the handler is connected to the edit but reads the spinner.
        BloodOathDamageUD =
            spinRow(p.builder, "BloodOathDamageEdit", "BloodOathDamageUD", "Damage", 0, 100, "0", {}, &BloodOathDamageEdit);
        BloodOathWoundsUD =
            spinRow(p.builder, "BloodOathWoundsEdit", "BloodOathWoundsUD", "Wounds", 0, 100, "0", {}, &BloodOathWoundsEdit);
        BloodOathDepatterningUD = spinRow(p.builder, "BloodOathDepatterningEdit", "BloodOathDepatterningUD",
                                          "Depatterning", 0, 100, "0", {}, &BloodOathDepatterningEdit);
        alignCaptions({BloodOathDamageEdit, BloodOathWoundsEdit, BloodOathDepatterningEdit});
        BloodOathDescription = p.builder.memo("BloodOathDescription", "Description");
    }
    {
        DetailPanel p(*MagicDetailsPanels, "BloodPeacePanel", "Blood Peace");
        BloodPeacePanel = p.widget;
        BloodPeaceTargetEdit = p.builder.edit("BloodPeaceTargetEdit", "Name of the other Character in the Blood Peace");
        // Upheld and Broken are two independent boxes to Qt; their click handlers are what keeps
        // them from being ticked together.
        BloodPeaceUpheldBox = p.builder.check("BloodPeaceUpheldBox", "Upheld for a year and a day");
        BloodPeaceBrokenBox = p.builder.check("BloodPeaceBrokenBox", "Broken");
        BloodPeaceDescription = p.builder.memo("BloodPeaceDescription", "Description");
    }
    {
        DetailPanel p(*MagicDetailsPanels, "BloodPromisePanel", "Blood Promise");
        BloodPromisePanel = p.widget;
        BloodPromiseTargetEdit =
            p.builder.edit("BloodPromiseTargetEdit", "Name of the other Character in the Blood Promise");
        BloodPromisePermanentBox = p.builder.check("BloodPromisePermanentBox", "Permanent");
        BloodPromiseBrokenBox = p.builder.check("BloodPromiseBrokenBox", "Broken");
        // Left empty here because the choices depend on the character; BloodPromiseListClick fills
        // the box whenever a promise is selected. The minimum width keeps the empty box from being
        // laid out too narrow for the names.
        BloodPromiseTalentBox = p.builder.combo("BloodPromiseTalentBox", "Talent or Skill", {});
        BloodPromiseTalentBox->setMinimumWidth(200);
        BloodPromiseDescription = p.builder.memo("BloodPromiseDescription", "Description");
    }
    {
        DetailPanel p(*MagicDetailsPanels, "BloodSwornPanel", "Blood Sworn");
        BloodSwornPanel = p.widget;
        BloodSwornTargetEdit =
            p.builder.edit("BloodSwornTargetEdit", "Name of the other Character in the Blood Sworn oath");
        BloodSwornBrokenBox = p.builder.check("BloodSwornBrokenBox", "Broken");
        p.builder.row();
        BloodSwornMajorBox = p.builder.combo("BloodSwornMajorBox", "+2 Attribute", attributes);
        BloodSwornMinorBox = p.builder.combo("BloodSwornMinorBox", "+1 Attribute", attributes);
        // Shows Strength, row 1, at first. This is not stored, as no handler is connected yet, and
        // BloodSwornListClick sets the row from the bond.
        setItemIndex(*BloodSwornMinorBox, 1);
        p.builder.endRow();
        // The lowest rank is 1, so the text is given as 1 too; the default text of 0 would lie
        // below the spinner's range.
        BloodSwornBloodShareRankUD = spinRow(p.builder, "BloodSwornBloodShareRankEdit", "BloodSwornBloodShareRankUD",
                                             "Blood Share Rank", 1, 15, "1", {}, &BloodSwornBloodShareRankEdit);
        BloodSwornRevivesUD = spinRow(p.builder, "BloodSwornRevivesEdit", "BloodSwornRevivesUD", "Number of revives",
                                      0, 200, "0", {}, &BloodSwornRevivesEdit);
        alignCaptions({BloodSwornBloodShareRankEdit, BloodSwornRevivesEdit});
        BloodSwornDescription = p.builder.memo("BloodSwornDescription", "Description");
    }
    const char* const threads = "Group Pattern threads";
    {
        DetailPanel p(*MagicDetailsPanels, "GroupPatternPanel", "Group Pattern");
        GroupPatternPanel = p.widget;
        GroupNameEdit = p.builder.edit("GroupNameEdit", "Group Name", {}, "Enter the name of the Group Pattern");
        GroupBrokenBox = p.builder.check("GroupBrokenBox", "Broken", "Check here if the Group Pattern is broken");
        p.builder.label("GroupTalentsLbl", "Talents");
        // The row number k becomes the suffix of the names, as in GroupTalentBox0 to
        // GroupTalentBox4, and is also what connectMagicHandlers passes to the handlers. The rows
        // are built by hand because spinRow has no place for a combo box in front of the edit.
        for (int k = 0; k < 5; ++k) {
            const std::string n = std::to_string(k);
            p.builder.row();
            GroupTalentBox[k] = p.builder.combo(("GroupTalentBox" + n).c_str(), {}, {}, false, threads);
            GroupTalentBox[k]->setMinimumWidth(160);
            GroupTalentEdit[k] = p.builder.edit(("GroupTalentEdit" + n).c_str(), {}, "0", threads);
            GroupTalentEdit[k]->setMaximumWidth(50);
            // A group talent goes up to 5, while the pattern item's talent below goes up to 15.
            GroupTalentUD[k] = p.builder.spinner(("GroupTalentUD" + n).c_str(), *GroupTalentEdit[k], 0, 5, 0);
            makeWholeNumberEdit(*GroupTalentEdit[k], *GroupTalentUD[k]);
            p.builder.endRow();
        }
        // The position in this table is the index the defense handlers receive: 0 for Physical
        // Defense up to 4 for Mystical Armor. Reordering the rows would attach the edits to other
        // indexes.
        const std::array<std::array<const char*, 3>, 5> defenses = {{
            {"GroupPhysDefEdit", "GroupPhysDefUD", "Physical Defense"},
            {"GroupSpellDefEdit", "GroupSpellDefUD", "Spell Defense"},
            {"GroupSocialDefEdit", "GroupSocialDefUD", "Social Defense"},
            {"GroupWoundThrEdit", "GroupWoundThrUD", "Wound Threashold"},
            {"GroupMystArmorEdit", "GroupMystArmorUD", "Mystical Armor"},
        }};
        for (std::size_t t = 0; t < defenses.size(); ++t)
            GroupDefenseUD[t] = spinRow(p.builder, defenses[t][0], defenses[t][1], defenses[t][2], 0, 5, "0", threads,
                                        &GroupDefenseEdit[t]);
        // Run after the loop, since it needs the edits of all five rows to exist.
        alignCaptions({std::begin(GroupDefenseEdit), std::end(GroupDefenseEdit)});
        GroupDescriptionMemo = p.builder.memo("GroupDescriptionMemo", "Description");
        GroupDescriptionMemo->setToolTip(QStringLiteral("Describe the Group and the Pattern Item"));
    }
    {
        DetailPanel p(*MagicDetailsPanels, "PatternItemPanel", "Pattern Item");
        PatternItemPanel = p.widget;
        ItemNameEdit = p.builder.edit("ItemNameEdit", "Name");
        ItemMagnitudeBox = p.builder.combo("ItemMagnitudeBox", "Magnitude", {"Minor", "Major", "Core"});
        p.builder.row();
        // Filled later, like the promise's box; only the control and its width are settled here.
        ItemTalentBox = p.builder.combo("ItemTalentBox", "Talent", {});
        ItemTalentBox->setMinimumWidth(160);
        ItemTalentEdit = p.builder.edit("ItemTalentEdit", {}, "0");
        ItemTalentEdit->setMaximumWidth(50);
        ItemTalentUD = p.builder.spinner("ItemTalentUD", *ItemTalentEdit, 0, 15, 0);
        makeWholeNumberEdit(*ItemTalentEdit, *ItemTalentUD);
        p.builder.endRow();
        // Keeps the order of the group pattern's table, so an index names the same kind of value
        // in both, with a limit of 15 instead of 5.
        const std::array<std::array<const char*, 3>, 5> defenses = {{
            {"ItemPhysDefEdit", "ItemPhysDefUD", "Physical Defense"},
            {"ItemSpellDefEdit", "ItemSpellDefUD", "Spell Defense"},
            {"ItemSocialDefEdit", "ItemSocialDefUD", "Social Def"},
            {"ItemWoundThresholdEdit", "ItemWoundThresholdUD", "Wound Threashold"},
            {"ItemMysticArmorEdit", "ItemMysticArmorUD", "Mystical Armor"},
        }};
        for (std::size_t t = 0; t < defenses.size(); ++t)
            ItemDefenseUD[t] = spinRow(p.builder, defenses[t][0], defenses[t][1], defenses[t][2], 0, 15, "0", {},
                                       &ItemDefenseEdit[t]);
        alignCaptions({std::begin(ItemDefenseEdit), std::end(ItemDefenseEdit)});
        ItemDescriptionMemo = p.builder.memo("ItemDescriptionMemo", "Description");
    }
    {
        DetailPanel p(*MagicDetailsPanels, "FamiliarPanel", "Familiar");
        FamiliarPanel = p.widget;
        // connectMagicHandlers gives this memo no change handler; of the familiar's controls here,
        // only the Edit button gets one.
        FamiliarDescriptionMemo = p.builder.memo("FamiliarDescriptionMemo", "Description", true);
        FamiliarEditBtn = p.builder.button("FamiliarEditBtn", "Edit");
    }
    b.endGroup();

    b.group("BloodMagicDamageGroupBox", "Blood Magic Damage");
    b.row();
    BloodCharmDamLbl = b.value("BloodCharmDamLbl", "Base Blood Damage :", "0");
    BloodMagicEdit = b.edit("BloodMagicEdit", "Extra Damage :", "0");
    BloodMagicEdit->setMaximumWidth(50);
    // The limit BloodExtraMost binds the spinner's steps, not what can be typed, because the edit
    // is linked to no position in the next line.
    BloodMagicUD = b.spinner("BloodMagicUD", *BloodMagicEdit, 0, BloodExtraMost, 0);
    makeWholeNumberEdit(*BloodMagicEdit); // a typed extra is stored beyond the spinner's steps
    BloodDamageLbl = b.value("BloodDamageLbl", "Total Blood Damage :", "0");
    b.endRow();
    b.row();
    BloodCharmWoundsLbl = b.value("BloodCharmWoundsLbl", "Base Blood Wounds :", "0");
    BloodWoundEdit = b.edit("BloodWoundEdit", "Extra Wounds :", "0");
    BloodWoundEdit->setMaximumWidth(50);
    BloodWoundUD = b.spinner("BloodWoundUD", *BloodWoundEdit, 0, BloodExtraMost, 0);
    makeWholeNumberEdit(*BloodWoundEdit);
    BloodWoundsLbl = b.value("BloodWoundsLbl", "Total Blood Wounds :", "0");
    b.endRow();
    b.row();
    BloodCharmDepatterningLbl = b.value("BloodCharmDepatterningLbl", "Base Depatterning :", "0");
    DepatterningEdit = b.edit("DepatterningEdit", "Extra Depatterning :", "0");
    DepatterningEdit->setMaximumWidth(50);
    DepatterningUD = b.spinner("DepatterningUD", *DepatterningEdit, 0, BloodExtraMost, 0);
    // Unlike the two extras above, this edit is tied to its spinner, so the position and the shown
    // number are one value.
    makeWholeNumberEdit(*DepatterningEdit, *DepatterningUD); // stored from the position
    DepatternngLbl = b.value("DepatternngLbl", "Total Depatternng :", "0");
    b.endRow();
    b.endGroup();

    QWidget& page = *MagicTab;
    // These controls were made in loops or without keeping the pointer, so they are fetched by
    // name now that the page contains them. The handlers and magicLists use the members set here.
    BloodOathList = child<ListBox>(page, "BloodOathList");
    BloodPeaceList = child<ListBox>(page, "BloodPeaceList");
    BloodPromiseList = child<ListBox>(page, "BloodPromiseList");
    BloodSwornList = child<ListBox>(page, "BloodSwornList");
    GroupPatternList = child<ListBox>(page, "GroupPatternList");
    FamiliarList = child<ListBox>(page, "FamiliarList");
    PatternItemsList = child<ListBox>(page, "PatternItemsList");
    AddBloodOathBtn = child<QPushButton>(page, "AddBloodOathBtn");
    KillBloodOathBtn = child<QPushButton>(page, "KillBloodOathBtn");
    AddBloodPeaceBtn = child<QPushButton>(page, "AddBloodPeaceBtn");
    KillBloodPeaceBtn = child<QPushButton>(page, "KillBloodPeaceBtn");
    AddBloodPromiseBtn = child<QPushButton>(page, "AddBloodPromiseBtn");
    KillBloodPromiseBtn = child<QPushButton>(page, "KillBloodPromiseBtn");
    AddPatternItemBtn = child<QPushButton>(page, "AddPatternItemBtn");
    KillPatternItemBtn = child<QPushButton>(page, "KillPatternItemBtn");
    BloodSwornCheck = child<QCheckBox>(page, "BloodSwornCheck");
    GroupPatternCheck = child<QCheckBox>(page, "GroupPatternCheck");
    FamiliarCheck = child<QCheckBox>(page, "FamiliarCheck");
    // No entries are shown yet, so there is nothing to select. fillList or addEntry enables a list
    // once it has an entry.
    for (ListBox* list :
         std::initializer_list<ListBox*>{BloodOathList, BloodPeaceList, BloodPromiseList, PatternItemsList})
        list->setEnabled(false);

    // Must come after the lookups, because it uses the pointers they set.
    connectMagicHandlers();
}

// Turns member functions into callbacks, with one small helper for each kind of control. The
// callbacks capture the form and the handler by value, as the helpers and their parameters are
// gone when an event arrives.
void TMainForm::connectMagicHandlers() {
    auto click = [this](QAbstractButton* button, void (TMainForm::*handler)()) {
        onClick(*button, [this, handler] { (this->*handler)(); });
    };
    // Used for check boxes, whose handlers also run when code changes the box. Handlers that must
    // not react to that test the filling flag.
    auto box = [this](QCheckBox* check, void (TMainForm::*handler)()) {
        onClick(*check, [this, handler] { (this->*handler)(); });
    };
    auto list = [this](ListBox* l, void (TMainForm::*handler)()) { l->onChange([this, handler] { (this->*handler)(); }); };
    auto edit = [this](QLineEdit* e, void (TMainForm::*handler)()) {
        onChange(*e, [this, handler] { (this->*handler)(); });
    };
    auto combo = [this](QComboBox* c, void (TMainForm::*handler)()) {
        onChange(*c, [this, handler] { (this->*handler)(); });
    };
    auto memo = [this](QTextEdit* m, void (TMainForm::*handler)()) {
        // Qt emits textChanged for changes made by code as well as by the user, which is why the
        // memo handlers begin with the filling test. With the form as context, the connection ends
        // when the form is destroyed.
        QObject::connect(m, &QTextEdit::textChanged, this, [this, handler] { (this->*handler)(); });
    };

    list(BloodOathList, &TMainForm::BloodOathListClick);
    list(BloodPeaceList, &TMainForm::BloodPeaceListClick);
    list(BloodPromiseList, &TMainForm::BloodPromiseListClick);
    list(BloodSwornList, &TMainForm::BloodSwornListClick);
    list(GroupPatternList, &TMainForm::GroupPatternListClick);
    list(FamiliarList, &TMainForm::FamiliarListClick);
    list(PatternItemsList, &TMainForm::PatternItemsListClick);
    click(AddBloodOathBtn, &TMainForm::AddBloodOathBtnClick);
    click(KillBloodOathBtn, &TMainForm::KillBloodOathBtnClick);
    click(AddBloodPeaceBtn, &TMainForm::AddBloodPeaceBtnClick);
    click(KillBloodPeaceBtn, &TMainForm::KillBloodPeaceBtnClick);
    click(AddBloodPromiseBtn, &TMainForm::AddBloodPromiseBtnClick);
    click(KillBloodPromiseBtn, &TMainForm::KillBloodPromiseBtnClick);
    click(AddPatternItemBtn, &TMainForm::AddPatternItemBtnClick);
    click(KillPatternItemBtn, &TMainForm::KillPatternItemBtnClick);
    click(FamiliarEditBtn, &TMainForm::FamiliarEditBtnClick);
    box(BloodSwornCheck, &TMainForm::BloodSwornCheckClick);
    box(GroupPatternCheck, &TMainForm::GroupPatternCheckClick);
    box(FamiliarCheck, &TMainForm::FamiliarCheckClick);

    edit(BloodOathTargetEdit, &TMainForm::BloodOathTargetEditChange);
    // The edit is the source of the event, though the handler takes the number from the spinner
    // linked to it.
    edit(BloodOathDamageEdit, &TMainForm::BloodOathDamageEditChange);
    edit(BloodOathWoundsEdit, &TMainForm::BloodOathWoundsEditChange);
    edit(BloodOathDepatterningEdit, &TMainForm::BloodOathDepatterningEditChange);
    memo(BloodOathDescription, &TMainForm::BloodOathDescriptionChange);
    edit(BloodPeaceTargetEdit, &TMainForm::BloodPeaceTargetEditChange);
    box(BloodPeaceUpheldBox, &TMainForm::BloodPeaceUpheldBoxClick);
    box(BloodPeaceBrokenBox, &TMainForm::BloodPeaceBrokenBoxClick);
    memo(BloodPeaceDescription, &TMainForm::BloodPeaceDescriptionChange);
    edit(BloodPromiseTargetEdit, &TMainForm::BloodPromiseTargetEditChange);
    box(BloodPromisePermanentBox, &TMainForm::BloodPromisePermanentBoxClick);
    box(BloodPromiseBrokenBox, &TMainForm::BloodPromiseBrokenBoxClick);
    combo(BloodPromiseTalentBox, &TMainForm::BloodPromiseTalentBoxChange);
    memo(BloodPromiseDescription, &TMainForm::BloodPromiseDescriptionChange);
    edit(BloodSwornTargetEdit, &TMainForm::BloodSwornTargetEditChange);
    box(BloodSwornBrokenBox, &TMainForm::BloodSwornBrokenBoxClick);
    combo(BloodSwornMajorBox, &TMainForm::BloodSwornMajorBoxChange);
    combo(BloodSwornMinorBox, &TMainForm::BloodSwornMinorBoxChange);
    edit(BloodSwornBloodShareRankEdit, &TMainForm::BloodSwornBloodShareRankEditChange);
    edit(BloodSwornRevivesEdit, &TMainForm::BloodSwornRevivesEditChange);
    memo(BloodSwornDescription, &TMainForm::BloodSwornDescriptionChange);

    edit(GroupNameEdit, &TMainForm::GroupNameEditChange);
    box(GroupBrokenBox, &TMainForm::GroupBrokenBoxClick);
    // Talents, group defenses and item defenses have five rows each and so share the loop. Each
    // callback captures its own copy of k; a reference would be left dangling after the loop.
    for (int k = 0; k < 5; ++k) {
        onChange(*GroupTalentBox[k], [this, k] { GroupTalentBoxChange(k); });
        onChange(*GroupTalentEdit[k], [this, k] { GroupTalentEditChange(k); });
        onChange(*GroupDefenseEdit[k], [this, k] { GroupDefenseEditChange(k); });
        onChange(*ItemDefenseEdit[k], [this, k] { ItemDefenseEditChange(k); });
    }
    memo(GroupDescriptionMemo, &TMainForm::GroupDescriptionMemoChange);
    edit(ItemNameEdit, &TMainForm::ItemNameEditChange);
    combo(ItemMagnitudeBox, &TMainForm::ItemMagnitudeBoxChange);
    combo(ItemTalentBox, &TMainForm::ItemTalentBoxChange);
    edit(ItemTalentEdit, &TMainForm::ItemTalentEditChange);
    memo(ItemDescriptionMemo, &TMainForm::ItemDescriptionMemoChange);

    // Change and exit both run the extra blood amounts' handlers.
    const std::pair<QLineEdit*, void (TMainForm::*)()> extras[] = {{BloodMagicEdit, &TMainForm::BloodMagicChange},
                                                                    {BloodWoundEdit, &TMainForm::BloodWoundEditChange},
                                                                    {DepatterningEdit, &TMainForm::DepatterningEditChange}};
    for (const auto& [e, handler] : extras) {
        // The handler is copied into h because a structured binding cannot be captured by its own
        // name before C++20.
        onChange(*e, [this, h = handler] { (this->*h)(); });
        // Leaving the field runs the handler once more, even when the text did not change since
        // the last run, so these handlers must bear being called twice with the same value.
        onExit(*e, [this, h = handler] { (this->*h)(); });
    }
}

// Keeps to one selection across the seven lists, so the marked row is the one whose details are
// open. The list passed as keep retains its row; with any other pointer every list would be
// cleared. The bond handlers call this under a FillingGuard.
void TMainForm::showMagicPanel(QWidget* panel, ListBox* keep) {
    MagicDetailsPanels->showPanel(panel);
    for (ListBox* list : magicLists())
        if (list != keep) list->setItemIndex(-1);
}

// Clears every selection, so a click on any entry afterwards is a new choice and a Remove button
// finds no row to act on.
void TMainForm::hideMagicPanels() {
    MagicDetailsPanels->hidePanels();
    for (ListBox* list : magicLists()) list->setItemIndex(-1);
}

namespace {
template <class Bonds> std::vector<std::string> targetsOf(const Bonds& bonds, int count) {
    std::vector<std::string> targets;
    // Copies the names of the entries in use, in record order, so that a row number in the list is
    // also the index of the record. An empty name still takes a row.
    for (const auto& bond : used(bonds, count)) targets.push_back(bond.Target);
    return targets;
}
void fillList(ListBox& list, const std::vector<std::string>& entries) {
    list.setItems(entries);
    // An empty list is disabled, the same state removeEntry leaves behind after the last entry.
    list.setEnabled(!entries.empty());
}
} // namespace

// Every list that can open a detail panel has to be named here; one left out would keep its
// selection while another list's panel is shown. The pointers are valid only after setupMagicPage
// has set them.
std::array<ListBox*, 7> TMainForm::magicLists() const {
    return {BloodOathList, BloodPeaceList, BloodPromiseList, BloodSwornList, GroupPatternList, FamiliarList,
            PatternItemsList};
}

// Copies what the page shows from the character into magicValues, then displays it. The values are
// gathered whether or not the controls exist: the show methods return while the page is not built,
// and buildMagicPage calls them again from the kept copy.
void TMainForm::MagicTabEnter() {
    logCall("MagicTabEnter");
    const Character& c = *currentCharacter;
    // The values are matched by position, so their order must be that of the fields of Entry:
    // three flags, three names, three lists of targets and the pattern items.
    MagicPageValues::Entry entry{c.BloodSwornBond.Active,
                                 c.GroupPatternBond.Active,
                                 c.FamiliarData.Active,
                                 c.BloodSwornBond.Target,
                                 c.GroupPatternBond.GroupName,
                                 c.FamiliarData.Name,
                                 targetsOf(c.BloodOaths, c.BloodOathCount),
                                 targetsOf(c.BloodPeaces, c.BloodPeaceCount),
                                 targetsOf(c.BloodPromises, c.BloodPromiseCount),
                                 {}};
    // The pattern items are added separately, since they are labelled by Name and targetsOf reads
    // Target.
    for (const PatternItem& item : used(c.PatternItems, c.PatternItemCount)) entry.items.push_back(item.Name);
    magicValues.entry = std::move(entry);
    showMagicEntry(); // its check boxes' handlers may refresh the blood amounts, which these follow
    // An extra edit that holds no number counts 0.
    const auto plus = [this](int extra, int32_t base) {
        // The typed text is used and not the spinner's position, so a number beyond the spinner's
        // limit counts in full. With a base of 3, the text 2 gives 5, and a text that is no number
        // gives 3. The sum is made in long long, so large values do not overflow.
        const std::string& text = magicValues.extras[static_cast<std::size_t>(extra)].text;
        return std::to_string(static_cast<long long>(toInteger(text).value_or(0)) + base);
    };
    // Three pairs of base and total: damage, wounds, depatterning. The last total comes from
    // StoredDepatterning and not from the third extra edit.
    magicValues.blood = {std::to_string(c.TotalBloodDamage()),  plus(0, c.TotalBloodDamage()),
                         std::to_string(c.TotalBloodWounds()),  plus(1, c.TotalBloodWounds()),
                         std::to_string(c.TotalDepatterning()), std::to_string(c.StoredDepatterning)};
    showBloodAmounts();
}

// Builds the controls, starts recording the extras, and then shows the values already gathered in
// magicValues, which may have been set before the page existed.
void TMainForm::buildMagicPage() {
    setupMagicPage();
    MagicDetailsGroupBox->setMinimumHeight(454);
    // The extras follow the edits (each spinner follows its edit, and writes it when it moves).
    const std::pair<QLineEdit*, UpDown*> extras[] = {
        {BloodMagicEdit, BloodMagicUD}, {BloodWoundEdit, BloodWoundUD}, {DepatterningEdit, DepatterningUD}};
    // The index fixes the meaning of each extra: 0 damage, 1 wounds, 2 depatterning. MagicTabEnter
    // and showBloodExtras use the same numbers.
    for (std::size_t i = 0; i < 3; ++i)
        QObject::connect(extras[i].first, &QLineEdit::textChanged, this,
                         [this, i, edit = extras[i].first, spinner = extras[i].second] {
                             // Keeps both, because they can differ: the text may hold a number the
                             // spinner cannot reach, or none at all. MagicTabEnter adds the text,
                             // showBloodExtras restores the position.
                             magicValues.extras[i] = {text(*edit), spinner->position()};
                         });
    showMagicEntry();
    showBloodExtras();
    showBloodAmounts();
}

void TMainForm::showMagicEntry() {
    // Needs both the controls and a gathered entry; without either the call does nothing, and it
    // can be repeated at any time.
    if (!magicPage.built() || !magicValues.entry) return;
    const MagicPageValues::Entry& s = *magicValues.entry;
    // Stops the handlers that test the flag, among them BloodSwornListClick, which a ticked check
    // box calls through singleBondCheckClick. Without it, showing the entry would open a detail
    // panel.
    FillingGuard guard(filling);
    // Code that changes a check box runs its click handler; these do not look at the filling flag.
    setChecked(*BloodSwornCheck, s.sworn);
    // Set here as well as in the check box's handler, because a box that already has the right
    // state is not changed and its handler does not run.
    BloodSwornList->setEnabled(s.sworn);
    setChecked(*GroupPatternCheck, s.group);
    GroupPatternList->setEnabled(s.group);
    setChecked(*FamiliarCheck, s.familiar);
    FamiliarList->setEnabled(s.familiar);

    // Each of these lists always gets one row, even for an inactive bond or an empty name, so that
    // ticking the box later finds row 0.
    BloodSwornList->setItems({s.swornTarget});
    GroupPatternList->setItems({s.groupName});
    FamiliarList->setItems({s.familiarName});

    fillList(*BloodOathList, s.oaths);
    fillList(*BloodPeaceList, s.peaces);
    fillList(*BloodPromiseList, s.promises);
    fillList(*PatternItemsList, s.items);

    // Comes last, so it also clears the row that a check box's handler selected above. The page
    // then opens with no panel and no selected entry.
    hideMagicPanels();
}

void TMainForm::showBloodExtras() {
    if (!magicPage.built()) return;
    // Moving a spinner writes its edit, and the edit reports the change. The flag tells the
    // handlers that test it that the change came from code; the recording set up in buildMagicPage
    // does not test it and notes the new text and position.
    FillingGuard filled(filling);
    BloodMagicUD->setPosition(magicValues.extras[0].position);
    BloodWoundUD->setPosition(magicValues.extras[1].position);
    DepatterningUD->setPosition(magicValues.extras[2].position);
}

void TMainForm::showBloodAmounts() {
    // Without gathered amounts the labels keep the zeros they were built with.
    if (!magicPage.built() || !magicValues.blood) return;
    const std::array<std::string, 6>& blood = *magicValues.blood;
    // Even places hold the base amounts and odd ones the totals, in the order set by
    // MagicTabEnter. Only labels are written, so no guard is needed.
    setText(*BloodCharmDamLbl, blood[0]);
    setText(*BloodDamageLbl, blood[1]);
    setText(*BloodCharmWoundsLbl, blood[2]);
    setText(*BloodWoundsLbl, blood[3]);
    setText(*BloodCharmDepatterningLbl, blood[4]);
    setText(*DepatternngLbl, blood[5]);
}
