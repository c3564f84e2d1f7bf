// The creature window's numbers: attributes with step and dice, the statistic groups and the attack
// rows (value = base + bonus), the Get buttons and the free fields.
#include "Crittermain.h"

#include "Controls.h"
#include "Functions.h"
#include "Lookup.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace beastwright {

using namespace creature_rules;

namespace {

// What a statistic row shows: its base column, its field and the range of its value.
struct RowRule {
    Attr attribute;
    Column column;
    // Both limits are inclusive and are handed to valueFromBonus, which keeps base plus bonus
    // within them.
    int valueMin;
    int valueMax;
};

// Rows are numbered in three blocks: the statistic groups first, then AttackRows attack steps,
// then AttackRows damage steps. rowField splits them the same way, and the two must stay in
// agreement.
RowRule rowRule(int row) {
    if (row < TCritterForm::GroupRows) {
        const GroupRule& r = rule(static_cast<Group>(row));
        return {r.attribute, r.column, r.valueMin, r.valueMax};
    }
    // Attack steps take their base from Dexterity and damage steps from Strength. Both use the
    // step column and the range 0..100.
    const bool damage = row >= TCritterForm::GroupRows + TCritterForm::AttackRows;
    return {damage ? Attr::Strength : Attr::Dexterity, Column::Step, 0, 100};
}

// Returns a reference into the creature itself, so an assignment to the result stores the value.
// The row must lie within the three blocks, as only the group part is checked by a rule.
int& rowField(Creature& c, int row) {
    if (row < TCritterForm::GroupRows) return statisticField(c, static_cast<Group>(row));
    const int r = row - TCritterForm::GroupRows;
    if (r < TCritterForm::AttackRows) return c.AttackSteps[static_cast<std::size_t>(r)];
    return c.DamageSteps[static_cast<std::size_t>(r - TCritterForm::AttackRows)];
}

} // namespace

// ---- Attributes ---------------------------------------------------------------------------------

void TCritterForm::attributeValueChange(Attr attr) {
    if (updating_) return;
    AttributeControls& c = attributes[static_cast<std::size_t>(attr)];
    const std::optional<int> number = wholeNumber(*c.value.edit);
    // Text that is not a whole number, such as an emptied field, leaves the creature as it is
    // until a number can be read.
    if (!number) return;
    // A value above the table's last row is held there, so that every base has a row.
    const int value = showing_ ? *number : heldAttribute(*number);
    // The text is rewritten only when the number was held back. While a creature is being shown
    // the number is taken unchanged, so a stored value is not altered by looking at it.
    if (value != *number) setQuietText(c.value.edit, std::to_string(value));
    creature_rules::setAttribute(creature_, attr, value);
    {
        // The guard lives only in this block. It must be gone before refreshBase, because the
        // rowBonusChange calls made there return at once while updating_ is set.
        Updating guard(*this);
        const int step = stepForAttribute(*lookup_, value);
        c.step.ud->setPosition(step);
        // The attribute's dice box is indexed by the step itself, so step 5 selects item 5. The
        // statistic rows use value - 1 instead.
        selectDice(c.dice, step);
    }
    refreshBase(attr);
}

void TCritterForm::attributeStepChange(Attr attr) {
    if (updating_) return;
    AttributeControls& c = attributes[static_cast<std::size_t>(attr)];
    const std::optional<int> number = wholeNumber(*c.step.edit);
    if (!number) return;
    const int step = heldStep(*number);
    if (step != *number) setQuietText(c.step.edit, std::to_string(step));
    // The creature stores the attribute value and not the step, so a typed step is first turned
    // into a value, which is then shown in the value spinner.
    creature_rules::setAttribute(creature_, attr, attributeForStep(step));
    {
        Updating guard(*this);
        c.value.ud->setPosition(attribute(creature_, attr));
        selectDice(c.dice, step);
    }
    refreshBase(attr);
}

void TCritterForm::attributeDiceChange(Attr attr) {
    if (updating_) return;
    AttributeControls& c = attributes[static_cast<std::size_t>(attr)];
    const int step = itemIndex(*c.dice);
    if (step < 0) return;
    // The item index already is the step here, so no 1 is added as in rowDiceChange.
    creature_rules::setAttribute(creature_, attr, attributeForStep(step));
    {
        Updating guard(*this);
        c.value.ud->setPosition(attribute(creature_, attr));
        c.step.ud->setPosition(step);
    }
    refreshBase(attr);
}

// Called after an attribute has been stored. It collects the rows whose base comes from that
// attribute, shows their new bases, and then lets rowBonusChange work out their values.
void TCritterForm::refreshBase(Attr attr) {
    const int value = attribute(creature_, attr);
    std::vector<int> fed;
    if (attr == Attr::Dexterity || attr == Attr::Strength)
        for (int r = 0; r < AttackRows; ++r)
            fed.push_back(attr == Attr::Dexterity ? attackRow(r) : damageRow(r));
    for (int g = 0; g < GroupRows; ++g)
        if (rule(static_cast<Group>(g)).attribute == attr) fed.push_back(g);
    for (int row : fed) {
        const RowRule r = rowRule(row);
        setText(*stats[static_cast<std::size_t>(row)].base, baseText(base(*lookup_, value, r.column)));
    }
    // While a creature is being shown its stored values stand. Recomputing them from bonus
    // spinners that may not be set yet would overwrite them.
    if (showing_) return;
    // The bonus is kept and the value follows the base: with bonus 2, a base going from 6 to 7
    // moves the value from 8 to 9.
    for (int row : fed)
        rowBonusChange(row);
}

// ---- Statistic rows -----------------------------------------------------------------------------

void TCritterForm::rowBonusChange(int row) {
    if (updating_) return;
    const RowRule r = rowRule(row);
    StatControls& c = stats[static_cast<std::size_t>(row)];
    // When basesFrom_ is set, the attributes are read from that creature, while the result is
    // still stored in creature_. The three row handlers must choose the same source, or bonus and
    // value would disagree.
    const auto b = base(*lookup_, attribute(basesFrom_ ? *basesFrom_ : creature_, r.attribute), r.column);
    // A sum outside the value spinner's range is stored as the spinner holds it.
    const int value = valueFromBonus(b, c.bonus.ud->position(), r.valueMin, r.valueMax);
    rowField(creature_, row) = value;
    // From here the handlers are held off. Otherwise moving the value spinner would run
    // rowValueChange, which would work the bonus out again.
    Updating guard(*this);
    c.value.ud->setPosition(value);
    // Value 1 is item 0. A value of 0 gives -1, the index makePowerCurrent uses for no dice.
    selectDice(c.dice, value - 1);
}

void TCritterForm::rowValueChange(int row) {
    if (updating_) return;
    const RowRule r = rowRule(row);
    StatControls& c = stats[static_cast<std::size_t>(row)];
    const int value = c.value.ud->position();
    rowField(creature_, row) = value;
    const auto b = base(*lookup_, attribute(basesFrom_ ? *basesFrom_ : creature_, r.attribute), r.column);
    Updating guard(*this);
    // The reverse of rowBonusChange: the value is what the user fixed, so the bonus gives way.
    // Value 9 on base 6 shows bonus 3.
    c.bonus.ud->setPosition(bonusFromValue(b, value));
    selectDice(c.dice, value - 1);
}

void TCritterForm::rowDiceChange(int row) {
    if (updating_) return;
    const RowRule r = rowRule(row);
    StatControls& c = stats[static_cast<std::size_t>(row)];
    const int index = itemIndex(*c.dice);
    if (index < 0) return;
    // The box begins at step 1, so item 0 stores 1. A row's 0 can be entered only through the
    // spinners.
    const int value = index + 1;
    rowField(creature_, row) = value;
    const auto b = base(*lookup_, attribute(basesFrom_ ? *basesFrom_ : creature_, r.attribute), r.column);
    Updating guard(*this);
    c.bonus.ud->setPosition(bonusFromValue(b, value));
    c.value.ud->setPosition(value);
}

// ---- Get buttons --------------------------------------------------------------------------------

void TCritterForm::GetCBatMoveClick() {
    // Whole-number division drops the half: a full move of 75 gives a combat move of 37.
    // rowValueChange then reads the spinner back, stores the value and works out the bonus.
    setQuiet(stats[static_cast<std::size_t>(Group::CombatMove)].value, creature_.FullMove.Value / 2);
    rowValueChange(groupRow(Group::CombatMove));
}

void TCritterForm::GetFullMoveClick() {
    // Doubled in 64 bits, because twice a large int overflows: 1,500,000,000 becomes 3,000,000,000
    // and is then held at 2,147,483,647.
    const long long doubled = 2LL * creature_.CombatMove.Value;
    setQuiet(stats[static_cast<std::size_t>(Group::FullMove)].value,
             static_cast<int>(std::clamp<long long>(doubled, INT32_MIN, INT32_MAX)));
    rowValueChange(groupRow(Group::FullMove));
}

void TCritterForm::GetUncBtnClick() {
    // The bonus is copied and not the value, so each of the two rows still adds its own base.
    setQuiet(stats[static_cast<std::size_t>(Group::Unconsciousness)].bonus,
             stats[static_cast<std::size_t>(Group::Death)].bonus.ud->position());
    rowBonusChange(groupRow(Group::Unconsciousness));
}

void TCritterForm::GetDeathBtnClick() {
    setQuiet(stats[static_cast<std::size_t>(Group::Death)].bonus,
             stats[static_cast<std::size_t>(Group::Unconsciousness)].bonus.ud->position());
    rowBonusChange(groupRow(Group::Death));
}

// ---- Free fields --------------------------------------------------------------------------------

void TCritterForm::ArmorEditChange() {
    if (!updating_) creature_.PhysicalArmor = Armor.ud->position();
}
void TCritterForm::KarmaEditChange() {
    if (!updating_) creature_.KarmaPoints = Karma.ud->position();
}
void TCritterForm::KarmaStepEditChange() {
    if (updating_) return;
    creature_.KarmaStep = KarmaStep.ud->position();
    // KarmaStep has just been assigned, so the dice follow the stored step; step 4 selects item 3.
    selectDice(KarmaStepDiceBox, creature_.KarmaStep.Value - 1);
}
void TCritterForm::KarmaStepDiceBoxChange() {
    if (updating_) return;
    const int index = itemIndex(*KarmaStepDiceBox);
    if (index < 0) return;
    creature_.KarmaStep = index + 1;
    setQuiet(KarmaStep, index + 1);
}
void TCritterForm::MinDurEditChange() {
    if (!updating_) creature_.MinimumDurability = MinDur.ud->position();
}
void TCritterForm::MaxDurEditChange() {
    if (!updating_) creature_.MaximumDurability = MaxDur.ud->position();
}
void TCritterForm::SpellsNumberEditChange() {
    if (!updating_) creature_.SpellCount = SpellsNumber.ud->position();
}
void TCritterForm::AttcksForSpellsCheckClick() {
    if (!updating_) creature_.MustGiveUpAttacksForSpells = checked(*AttcksForSpellsCheck);
}
void TCritterForm::VariableEffeckCheckClick() {
    if (updating_) return;
    creature_.VariableEffectStep = checked(*VariableEffeckCheck);
    const StatControls& c = stats[static_cast<std::size_t>(Group::SpellEffect)];
    // Only the controls are switched off. The spell effect's stored value stays and shows again
    // when the box is cleared.
    for (QWidget* w : std::initializer_list<QWidget*>{c.base, c.bonus.edit, c.bonus.ud, c.value.edit, c.value.ud, c.dice})
        w->setEnabled(!creature_.VariableEffectStep);
}

// ---- Attacks ------------------------------------------------------------------------------------

void TCritterForm::AttackNumberEditChange() {
    if (updating_) return;
    if (!wholeNumber(*AttackNumber.edit)) return; // a number out of 0..50 is refused by the edit
    creature_.AttackCount = AttackNumber.ud->position();
    // Changing a spinner's range can move its position and run its handler, so the handlers are
    // held off for the rest of this method.
    Updating guard(*this);
    if (creature_.AttackCount > 0) {
        // Showing keeps a stored creature's own number of attack types, also 0.
        if (showing_ && creature_.AttackTypeCount == 0) {
            NumAttackTypes.ud->setRange(0, AttackRows);
            return;
        }
        // A creature with attacks needs at least one attack type, so going from no attacks to some
        // raises 0 to 1.
        if (NumAttackTypes.ud->position() == 0) {
            NumAttackTypes.ud->setPosition(1);
            // NumAttackTypesEditChange returns while updating_ is set, so the flag is lifted just
            // for this call, which stores the count and enables the rows. It is set again before
            // the range changes.
            updating_ = false;
            NumAttackTypesEditChange();
            updating_ = true;
        }
        // The lower limit is raised only now, when the position is already at least 1, so the
        // range change does not have to move it.
        NumAttackTypes.ud->setRange(1, AttackRows);
    } else {
        NumAttackTypes.ud->setRange(0, AttackRows);
    }
}

void TCritterForm::NumAttackTypesEditChange() {
    if (updating_) return;
    creature_.AttackTypeCount = NumAttackTypes.ud->position();
    enableAttackRows();
}

void TCritterForm::enableAttackRows() {
    for (int r = 0; r < AttackRows; ++r) {
        // With 2 attack types, rows 0 and 1 are enabled together with their damage rows, and the
        // others are disabled. Disabled rows keep their stored type and steps.
        const bool on = r < creature_.AttackTypeCount;
        AttackTypeBoxes[static_cast<std::size_t>(r)]->setEnabled(on);
        for (int row : {attackRow(r), damageRow(r)}) {
            const StatControls& c = stats[static_cast<std::size_t>(row)];
            for (QWidget* w :
                 std::initializer_list<QWidget*>{c.base, c.bonus.edit, c.bonus.ud, c.value.edit, c.value.ud, c.dice})
                w->setEnabled(on);
        }
    }
}

void TCritterForm::attackTypeChange(int r) {
    if (updating_) return;
    creature_.AttackTypes[static_cast<std::size_t>(r)] = text(*AttackTypeBoxes[static_cast<std::size_t>(r)]);
}

} // namespace beastwright
