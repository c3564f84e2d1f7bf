/*
 * Edits one circle of the discipline editor's working discipline through a private copy, circle_.
 * FormShow fills the choice lists from the rule tables, and loadAndShow copies the circle and
 * selects the matching entries. The change handlers then alter only the copy, and stay silent
 * while filling_ is set. writeCircle puts the copy back, before a step to another circle or on
 * leaving with the changes kept. Leaving re-enables and refreshes the discipline editor, whose
 * window must exist throughout.
 */
#include "Editcircle.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "Editdiscipline2.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "ListCombo.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Text.h"
#include "Windows.h"

namespace {

// Asks the menu each time instead of keeping a reference, because takeTables can replace the whole
// store.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// Converts an index for the containers. The caller must have ruled out negative values, which
// would turn into huge ones.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Entry 0 of every choice list here, so table entry i stands at list index i + 1. It is also the
// identifier and name stored in a talent slot that is cleared.
const char* const notDefined = "(Not Defined)";

// Circles are counted from 1 and slot 0 is never shown, so the highest circle number is one less
// than the number of slots.
int lastCircle() {
    return Discipline::circleSlots - 1;
}

} // namespace

TCircleForm::TCircleForm() {
    setObjectName("CircleForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Discipline Circle");
    setFixedHeight(400);
    setMinimumWidth(480);
    resize(520, 400);
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TCircleForm::build() {
    auto* top = new QVBoxLayout(this);
    HeaderLbl = named<QLabel>(*this, "HeaderLbl");
    QFont large = HeaderLbl->font();
    large.setPointSize(large.pointSize() + 6);
    large.setBold(true);
    HeaderLbl->setFont(large);
    DisciplineLbl = named<QLabel>(*this, "DisciplineLbl");
    QFont bold = DisciplineLbl->font();
    bold.setPointSize(bold.pointSize() + 2);
    bold.setBold(true);
    DisciplineLbl->setFont(bold);
    top->addWidget(HeaderLbl);
    top->addWidget(DisciplineLbl);

    FieldGrid fields(*this);
    QGridLayout* grid = fields.layout();
    grid->addWidget(new QLabel("Disc.", this), 0, 2);
    // Slots run from 1, matching both the control names and the grid rows; row 0 holds the "Disc."
    // heading, and the ability follows the seven talents on row 8.
    for (int s = 1; s <= Slots; ++s) {
        // The slots list the same talents: the first measures them for all.
        TalentBox[s] = s == 1 ? named<QComboBox>(*this, QString("Talent%1Box").arg(s))
                              : named<ListCombo>(*this, QString("Talent%1Box").arg(s), *TalentBox[1]);
        TalentDiscCheck[s] = named<QCheckBox>(*this, QString("Talent%1DiscCheck").arg(s));
        fields.at(s, 0, QString("Talent %1:").arg(s), TalentBox[s]);
        grid->addWidget(TalentDiscCheck[s], s, 2);
        onChange(*TalentBox[s], [this, s] { TalentBoxChange(s); });
        onClick(*TalentDiscCheck[s], [this, s] { TalentDiscCheckClick(s); });
    }
    AbilityBox = named<QComboBox>(*this, "AbilityBox");
    fields.at(Slots + 1, 0, "Ability", AbilityBox);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    top->addStretch();

    PrevBtn = makeButton(*this, "PrevBtn", "Last Circle");
    NextBtn = makeButton(*this, "NextBtn", "Next Circle");
    addOkCancel(*this, *addButtonRow(*top, {PrevBtn, NextBtn}), OKBtn, CancelBtn, true);
    OKBtn->setObjectName("OKBtn");

    onChange(*AbilityBox, [this] { AbilityBoxChange(); });
    onClick(*PrevBtn, [this] { PrevBtnClick(); });
    onClick(*NextBtn, [this] { NextBtnClick(); });
    bindRecordFrame(*this, *OKBtn, *CancelBtn,
                    {[this] { OKBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    centreOnScreen(*this);
}

void TCircleForm::FormShow() {
    {
        // filling_ starts out true, so the guard is told to leave false behind; putting the old
        // value back would keep the change handlers silent after the first show.
        FillingGuard guard(filling_, false);
        // The number comes from another window, so it is brought into range before it is used as
        // an index: 0 becomes 1.
        CircleNumber = std::clamp(CircleNumber, 1, lastCircle());
        const Lookup& l = tables();
        std::vector<std::string> talents{notDefined};
        for (const Talent& talent : used(l.Talents, l.TalentCount)) talents.push_back(talent.Name);
        std::vector<std::string> abilities{notDefined};
        for (const CircleAbility& ability : used(l.CircleAbilities, l.CircleAbilityCount))
            abilities.push_back(ability.Description);
        for (int s = 1; s <= Slots; ++s)
            setItems(*TalentBox[s], talents);
        setItems(*AbilityBox, abilities);
        loadAndShow();
    }
}

// Replaces circle_ with the discipline's version, so edits that must survive have to be written
// first. Talents and abilities are matched by identifier, and one without a match shows "(Not
// Defined)".
void TCircleForm::loadAndShow() {
    FillingGuard guard(filling_);
    const Discipline& discipline = DisciplineForm2->workingDiscipline();
    setText(*DisciplineLbl, discipline.Name);
    setText(*HeaderLbl, "Circle " + std::to_string(CircleNumber) + " Talents and Abilities");
    circle_ = discipline.Circles[at(CircleNumber)];
    const Lookup& l = tables();
    for (int s = 1; s <= Slots; ++s) {
        int item = 0;
        // The search has no break, so among talents sharing an identifier the last wins: matches
        // at table positions 2 and 5 select list index 6. The ability search below stops at its
        // first match instead.
        for (auto [t, talent] : indexed(used(l.Talents, l.TalentCount)))
            if (talent.Identifier == circle_.Talents[at(s)].Identifier) item = t + 1; // the last match
        setItemIndex(*TalentBox[s], item);
        setChecked(*TalentDiscCheck[s], circle_.Disciplinary[at(s)]);
    }
    int ability = 0;
    for (auto [a, entry] : indexed(used(l.CircleAbilities, l.CircleAbilityCount)))
        if (entry.Identifier == circle_.Ability.Identifier) {
            ability = a + 1;
            break;
        }
    setItemIndex(*AbilityBox, ability);
    PrevBtn->setEnabled(CircleNumber > 1);
    NextBtn->setEnabled(CircleNumber < lastCircle());
    TalentBox[1]->setFocus();
}

// Finds the chosen talent by its displayed name and takes the first entry that bears it. The "(Not
// Defined)" entry marks the slot's identifier and name and leaves its other values alone.
void TCircleForm::TalentBoxChange(int slot) {
    if (filling_ || slot < 1 || slot > Slots) return;
    TalentRules& talent = circle_.Talents[at(slot)];
    const int index = itemIndex(*TalentBox[slot]);
    if (index == 0) {
        talent.Identifier = notDefined;
        talent.Name = notDefined;
        return;
    }
    const std::string name = text(*TalentBox[slot]);
    const Lookup& l = tables();
    for (const Talent& entry : used(l.Talents, l.TalentCount))
        if (entry.Name == name) {
            // Only the TalentRules part of the table entry goes into the circle; whatever else
            // Talent holds stays behind.
            talent = static_cast<const TalentRules&>(entry);
            return;
        }
}

// Looks the ability up by its description, first match first. Unlike a talent slot, an undefined
// ability is stored with an empty identifier and description.
void TCircleForm::AbilityBoxChange() {
    if (filling_) return;
    if (itemIndex(*AbilityBox) == 0) {
        circle_.Ability.Identifier.clear();
        circle_.Ability.Description.clear();
        return;
    }
    const std::string description = text(*AbilityBox);
    const Lookup& l = tables();
    for (const CircleAbility& ability : used(l.CircleAbilities, l.CircleAbilityCount))
        if (ability.Description == description) {
            circle_.Ability = ability;
            return;
        }
}

void TCircleForm::TalentDiscCheckClick(int slot) {
    if (filling_ || slot < 1 || slot > Slots) return;
    circle_.Disciplinary[at(slot)] = checked(*TalentDiscCheck[slot]);
}

void TCircleForm::NormalizeTalents() {
    normalizeCircleTalents(circle_);
}

// Stores circle_ under the current CircleNumber, so it must run before that number changes.
// Normalizing comes first so that the discipline receives the tidied slots.
void TCircleForm::writeCircle() {
    NormalizeTalents();
    DisciplineForm2->workingDiscipline().Circles.edit()[at(CircleNumber)] = circle_;
}

// Writes the old circle, then moves, then loads; changing the number first would store the edits
// in the wrong circle. From circle 1, a step of -1 gives 0 and returns before anything is written.
void TCircleForm::step(int by) {
    const int to = CircleNumber + by;
    if (to < 1 || to > lastCircle()) return;
    FillingGuard guard(filling_);
    writeCircle();
    CircleNumber = to;
    loadAndShow();
}

void TCircleForm::PrevBtnClick() {
    step(-1);
}

void TCircleForm::NextBtnClick() {
    step(1);
}

// The write precedes ShowDiscipline so that the refreshed editor shows the new circle. That editor
// is enabled before this window hides, so that it can take over as the active window.
void TCircleForm::giveBack(bool write) {
    if (write) writeCircle();
    enableWindow(*DisciplineForm2, true);
    DisciplineForm2->ShowDiscipline();
    hideWindow(*this);
}

void TCircleForm::OKBtnClick() {
    giveBack(true);
}

// Drops only the edits to the circle on display. Circles already left through Previous or Next
// were written by step and stay changed in the working discipline.
void TCircleForm::CancelBtnClick() {
    giveBack(false);
}

// Closing always goes through; the answer only decides the write. Agreeing to discard passes
// false, declining passes true.
void TCircleForm::FormClose(QCloseEvent& event) {
    event.accept();
    giveBack(!askDiscardChanges());
}
