// The magic page: blood oaths, peaces and promises, the single bonds, pattern items, the blood
// totals and the details panel of the selected entry.
#include "MainForm.h"

#include "Controls.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {
void spinRow(PageBuilder& b, const char* edit, const char* ud, const char* caption, int minimum, int maximum,
             const std::string& text = "0", const std::string& hint = {}) {
    b.row();
    QLineEdit* e = b.edit(edit, caption, text, hint);
    e->setMaximumWidth(60);
    b.spinner(ud, *e, minimum, maximum, minimum);
    if (!text.empty()) setText(*e, text);
    b.endRow();
}

QLabel* bigLabel(PageBuilder& b, const char* name, const std::string& text) {
    QLabel* l = b.label(name, text);
    QFont font = l->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    l->setFont(font);
    return l;
}
} // namespace

void TMainForm::setupMagicPage() {
    PageBuilder b(*MagicTab);
    b.group("BloodMagicGroupBox", "Blood Magic");
    b.row();
    const std::array<std::array<const char*, 4>, 3> lists = {{
        {"Blood Oathes", "BloodOathList", "AddBloodOathBtn", "KillBloodOathBtn"},
        {"Blood Peaces", "BloodPeaceList", "AddBloodPeaceBtn", "KillBloodPeaceBtn"},
        {"Blood Promises", "BloodPromiseList", "AddBloodPromiseBtn", "KillBloodPromiseBtn"},
    }};
    b.endRow();
    for (const auto& l : lists) {
        b.label((std::string(l[1]) + "Heading").c_str(), l[0]);
        ListBox* list = b.list(l[1], {}, {}, 0);
        list->setMaximumHeight(80);
        b.row();
        b.button(l[2], "Add");
        b.button(l[3], "Remove");
        b.endRow();
    }
    const std::array<std::array<const char*, 3>, 3> bonds = {{
        {"Blood Sworn", "BloodSwornCheck", "BloodSwornList"},
        {"Group Pattern", "GroupPatternCheck", "GroupPatternList"},
        {"Familiar", "FamiliarCheck", "FamiliarList"},
    }};
    for (const auto& bond : bonds) {
        b.row();
        b.check(bond[1], bond[0]);
        ListBox* one = b.list(bond[2], {}, {}, 0);
        b.endRow();
        one->setItems({"(None)"});
        one->setMaximumHeight(22);
        one->setEnabled(false);
    }
    b.endGroup();

    b.group("PatternItemsGroupBox", "Pattern Items");
    b.list("PatternItemsList", {}, {}, 0)->setMaximumHeight(80);
    b.row();
    b.button("AddPatternItemBtn", "Add Pattern Item");
    b.button("KillPatternItemBtn", "Remove Pattern Item");
    b.endRow();
    b.endGroup();

    b.stretch();

    b.column();
    MagicDetailsGroupBox = b.group("MagicDetailsGroupBox", "Details", 1);
    bigLabel(b, "MagicDetailsLbl1", "Blood Magic details");
    bigLabel(b, "MagicDetailsLbl2", "Click an item");
    const std::vector<std::string> attributes = {"Dexterity", "Strength", "Perception", "Willpower", "Charisma"};

    QWidget* oath = b.panel("BloodOathPanel", "Blood Oath");
    b.edit("BloodOathTargetEdit", "Name of the other Character in the Blood Oath");
    spinRow(b, "BloodOathDamageEdit", "BloodOathDamageUD", "Damage", 0, 100);
    spinRow(b, "BloodOathWoundsEdit", "BloodOathWoundsUD", "Wounds", 0, 100);
    spinRow(b, "BloodOathDepatterningEdit", "BloodOathDepatterningUD", "Depatterning", 0, 100);
    b.memo("BloodOathDescription", "Description");
    b.endGroup();

    QWidget* peace = b.panel("BloodPeacePanel", "Blood Peace");
    b.edit("BloodPeaceTargetEdit", "Name of the other Character in the Blood Peace");
    b.check("BloodPeaceUpheldBox", "Upheld for a year and a day");
    b.check("BloodPeaceBrokenBox", "Broken");
    b.memo("BloodPeaceDescription", "Description");
    b.endGroup();

    QWidget* promise = b.panel("BloodPromisePanel", "Blood Promise");
    b.edit("BloodPromiseTargetEdit", "Name of the other Character in the Blood Promise");
    b.check("BloodPromisePermanentBox", "Permanent");
    b.check("BloodPromiseBrokenBox", "Broken");
    b.combo("BloodPromiseTalentBox", "Talent or Skill", {});
    b.memo("BloodPromiseDescription", "Description");
    b.endGroup();

    QWidget* sworn = b.panel("BloodSwornPanel", "Blood Sworn");
    b.edit("BloodSwornTargetEdit", "Name of the other Character in the Blood Sworn oath");
    b.check("BloodSwornBrokenBox", "Broken");
    b.row();
    b.combo("BloodSwornMajorBox", "+2 Attribute", attributes);
    QComboBox* minor = b.combo("BloodSwornMinorBox", "+1 Attribute", attributes);
    setItemIndex(*minor, 1);
    b.endRow();
    spinRow(b, "BloodSwornBloodShareRankEdit", "BloodSwornBloodShareRankUD", "Blood Share Rank", 1, 15, "1");
    spinRow(b, "BloodSwornRevivesEdit", "BloodSwornRevivesUD", "Number of revives", 0, 200);
    b.memo("BloodSwornDescription", "Description");
    b.endGroup();

    QWidget* group = b.panel("GroupPatternPanel", "Group Pattern");
    b.edit("GroupNameEdit", "Group Name", {}, "Enter the name of the Group Pattern");
    b.check("GroupBrokenBox", "Broken", "Check here if the Group Pattern is broken");
    b.label("GroupTalentsLbl", "Talents");
    for (int k = 0; k < 5; ++k) {
        const std::string n = std::to_string(k);
        b.row();
        b.combo(("GroupTalentBox" + n).c_str(), {}, {}, false, "Group Pattern threads")->setMinimumWidth(160);
        QLineEdit* e = b.edit(("GroupTalentEdit" + n).c_str(), {}, "0", "Group Pattern threads");
        e->setMaximumWidth(50);
        b.spinner(("GroupTalentUD" + n).c_str(), *e, 0, 5, 0);
        b.endRow();
    }
    spinRow(b, "GroupPhysDefEdit", "GroupPhysDefUD", "Physical Defense", 0, 5, "0", "Group Pattern threads");
    spinRow(b, "GroupSpellDefEdit", "GroupSpellDefUD", "Spell Defense", 0, 5, "0", "Group Pattern threads");
    spinRow(b, "GroupSocialDefEdit", "GroupSocialDefUD", "Social Defense", 0, 5, "0", "Group Pattern threads");
    spinRow(b, "GroupWoundThrEdit", "GroupWoundThrUD", "Wound Threashold", 0, 5, "0", "Group Pattern threads");
    spinRow(b, "GroupMystArmorEdit", "GroupMystArmorUD", "Mystical Armor", 0, 5, "0", "Group Pattern threads");
    b.memo("GroupDescriptionMemo", "Description")->setToolTip(QStringLiteral("Describe the Group and the Pattern Item"));
    b.endGroup();

    QWidget* item = b.panel("PatternItemPanel", "Pattern Item");
    b.edit("ItemNameEdit", "Name");
    b.combo("ItemMagnitudeBox", "Magnitude", {"Minor", "Major", "Core"});
    b.row();
    b.combo("ItemTalentBox", "Talent", {})->setMinimumWidth(160);
    QLineEdit* talent = b.edit("ItemTalentEdit", {}, "0");
    talent->setMaximumWidth(50);
    b.spinner("ItemTalentUD", *talent, 0, 15, 0);
    b.endRow();
    spinRow(b, "ItemPhysDefEdit", "ItemPhysDefUD", "Physical Defense", 0, 15);
    spinRow(b, "ItemSpellDefEdit", "ItemSpellDefUD", "Spell Defense", 0, 15);
    spinRow(b, "ItemSocialDefEdit", "ItemSocialDefUD", "Social Def", 0, 15);
    spinRow(b, "ItemWoundThresholdEdit", "ItemWoundThresholdUD", "Wound Threashold", 0, 15);
    spinRow(b, "ItemMysticArmorEdit", "ItemMysticArmorUD", "Mystical Armor", 0, 15);
    b.memo("ItemDescriptionMemo", "Description");
    b.endGroup();

    QWidget* familiar = b.panel("FamiliarPanel", "Familiar");
    b.memo("FamiliarDescriptionMemo", "Description", true);
    b.button("FamiliarEditBtn", "Edit");
    b.endGroup();
    b.stretch();
    b.endGroup();
    b.group("BloodMagicDamageGroupBox", "Blood Magic Damage");
    b.row();
    BloodCharmDamLbl = b.value("BloodCharmDamLbl", "Base Blood Damage :", "0");
    BloodMagicEdit = b.edit("BloodMagicEdit", "Extra Damage :", "0");
    BloodMagicEdit->setMaximumWidth(50);
    BloodMagicUD = b.spinner("BloodMagicUD", *BloodMagicEdit, 0, 32767, 0);
    BloodDamageLbl = b.value("BloodDamageLbl", "Total Blood Damage :", "0");
    b.endRow();
    b.row();
    BloodCharmWoundsLbl = b.value("BloodCharmWoundsLbl", "Base Blood Wounds :", "0");
    BloodWoundEdit = b.edit("BloodWoundEdit", "Extra Wounds :", "0");
    BloodWoundEdit->setMaximumWidth(50);
    BloodWoundUD = b.spinner("BloodWoundUD", *BloodWoundEdit, 0, 32767, 0);
    BloodWoundsLbl = b.value("BloodWoundsLbl", "Total Blood Wounds :", "0");
    b.endRow();
    b.row();
    BloodCharmDepatterningLbl = b.value("BloodCharmDepatterningLbl", "Base Depatterning :", "0");
    DepatterningEdit = b.edit("DepatterningEdit", "Extra Depatterning :", "0");
    DepatterningEdit->setMaximumWidth(50);
    DepatterningUD = b.spinner("DepatterningUD", *DepatterningEdit, 0, 32767, 0);
    DepatternngLbl = b.value("DepatternngLbl", "Total Depatternng :", "0");
    b.endRow();
    b.endGroup();
    for (QWidget* panel : {oath, peace, promise, sworn, group, item, familiar}) panel->hide();
}

// The magic page's lists and details come with their own work.
void TMainForm::MagicTabEnter() {
    logCall("MagicTabEnter");
}
