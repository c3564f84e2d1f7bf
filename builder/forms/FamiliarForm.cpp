/*
 * Edits one familiar in a window that works on its own copy, the member Familiar. Each show fills
 * the controls from that copy, and each change handler writes its control's value back into it.
 * The handlers do nothing while Filling is set, so filling does not count as editing. The
 * experience invested sets the familiar's rank, and rank, bonuses and two check boxes together set
 * the upper limits of the bonus spinners. OK and the close box hand the copy to the current
 * character and refresh the main window; Cancel and Escape skip that step.
 */
#include "FamiliarForm.h"

#include "Character.h"
#include "Controls.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "Lookup.h"
#include "MainForm.h"
#include "MainFormServices.h"
#include "Options.h"
#include "PageBuilder.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

TFamiliarForm* FamiliarForm = nullptr;

namespace {
// Describes one captioned edit with its spinner: the two object names, the caption and the range.
// The minimum is also the starting value.
struct SpinnerRow {
    const char* edit;
    const char* spinner;
    const char* caption;
    int minimum;
    int maximum;
};

// The position in this table is the bonus number used throughout: bonusField, BonusUD, BonusEdit
// and the limits all take the same index. Reordering the rows alone would store Strength under
// Dexterity, for instance.
constexpr SpinnerRow BonusRows[FamiliarLimits::BonusCount] = {
    {"DexBonusEdit", "DexBonusUD", "Dexterity", 0, 15},
    {"StrBonusEdit", "StrBonusUD", "Strength", 0, 15},
    {"TouBonusEdit", "TouBonusUD", "Toughness", 0, 15},
    {"PerBonusEdit", "PerBonusUD", "Perception", 0, 15},
    {"WilBonusEdit", "WilBonusUD", "Willpower", 0, 15},
    {"ChaBonusEdit", "ChaBonusUD", "Charisma", 0, 15},
    {"DurBonusEdit", "DurBonusUD", "Durability", 0, 15},
    {"PhysDefBonusEdit", "PhysDefBonusUD", "Physical Defense", 0, 15},
    {"SpellDefBonusEdit", "SpellDefBonusUD", "Spell Defense", 0, 15},
    {"SocialDefBonusEdit", "SocialDefBonusUD", "Social Defense", 0, 15},
    {"PhysArmorBonusEdit", "PhysArmorBonusUD", "Physical Armor", 0, 15},
    {"MystArmorBonusEdit", "MystArmorBonusUD", "Mystical Armor", 0, 15},
};

// Same order as talentRankField. The first two talents start at rank 1, the other two may be 0.
constexpr SpinnerRow TalentRows[4] = {
    {"BloodShareRankEdit", "BloodShareRankUD", "Blood Share", 1, 15},
    {"ThoughtLinkRankEdit", "ThoughtLinkRankUD", "Thought Link", 1, 15},
    {"AnimalPossessionRankEdit", "AnimalPossessionRankUD", "Animal Posession", 0, 15},
    {"SpellMatrixRankEdit", "SpellMatrixRankUD", "Spell Matrix", 0, 15},
};

// Row t shows and stores Pattern.DefenseThreadRanks[t], so the order here is also the order of the
// stored ranks.
constexpr SpinnerRow DefenseRows[5] = {
    {"CharPhysDefEdit", "CharPhysDefUD", "Physical Defense", 0, 15},
    {"CharSpellDefEdit", "CharSpellDefUD", "Spell Defense", 0, 15},
    {"CharSocialDefEdit", "CharSocialDefUD", "Social Defense", 0, 15},
    {"CharWoundThrEdit", "CharWoundThrUD", "Wound Threashold", 0, 15},
    {"CharMystArmorEdit", "CharMystArmorUD", "Mystical Armor", 0, 15},
};

// Returns the spinner and hands the edit back through the reference, as the callers keep both: the
// edit for its change signal, the spinner for the number.
UpDown* spinnerRow(PageBuilder& b, const SpinnerRow& row, QLineEdit*& edit) {
    b.row();
    edit = b.edit(row.edit, row.caption, std::to_string(row.minimum));
    edit->setMaximumWidth(50);
    UpDown* spinner = b.spinner(row.spinner, *edit, row.minimum, row.maximum, row.minimum);
    makeWholeNumberEdit(*edit, *spinner); // the field is the position: the edit shows it
    b.endRow();
    return spinner;
}

// Shows a stored value unchanged, whatever range the spinner held before.
void showValue(UpDown& spinner, int value, int maximum) {
    // The range is widened before the position is set, or a stored value could fall outside it.
    // With a maximum of 15, a stored 9 gives a range up to 15 and a stored 18 a range up to 18.
    // This also undoes a tighter limit left by the previous filling.
    spinner.setRange(spinner.minimum(), std::max(maximum, value));
    spinner.setPosition(value);
}

// Null while there is no main form, so callers must test the result. The same holds for
// character() below.
const Lookup* rules() {
    return MainForm ? MainForm->lookup : nullptr;
}

Character* character() {
    return MainForm ? MainForm->currentCharacter : nullptr;
}
} // namespace

TFamiliarForm::TFamiliarForm() : SideWindow("FamiliarForm", "The Amber Cairn - Familiar") {
    FamiliarForm = this;
    // The constructor makes no controls: the pointers to them are good only after build has run.
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Makes the controls column by column, then connects the handlers, and last sets the fixed size
// and centres the window. The handlers read other controls as well as their own, so they are
// connected once all of them exist.
void TFamiliarForm::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 4);
    auto* content = new QWidget(this);
    outer->addWidget(content, 1);
    PageBuilder b(*content);

    b.group("NameGroupBox", {});
    NameEdit = b.edit("NameEdit", "Name of the Familiar");
    BrokenBox = b.check("BrokenBox", "Broken");
    b.endGroup();
    b.group("LegendPointsGroupBox", "Legend Points");
    b.row();
    LPEdit = b.edit("LPEdit", {}, "0");
    LPEdit->setMaximumWidth(90);
    makeWholeNumberEdit(*LPEdit);
    CircleLbl = b.value("CircleLbl", "Circle :", "0");
    b.endRow();
    AutoGainBox = b.check("AutoGainBox", "Automatically gain 10% of LP Awarded");
    b.endGroup();
    b.group("TalentRanksGroupBox", "Talent Ranks");
    for (int t = 0; t < 4; ++t)
        TalentRankUD[static_cast<std::size_t>(t)] =
            spinnerRow(b, TalentRows[t], TalentRankEdit[static_cast<std::size_t>(t)]);
    // Needs the whole group's edits, so it follows the loop that makes them.
    alignCaptions({TalentRankEdit.begin(), TalentRankEdit.end()});
    b.endGroup();
    b.group("NotesGroupBox", "Notes", 1);
    NotesMemo = b.memo("NotesMemo");
    b.endGroup();

    b.column();
    b.group("CircleBonusesGroupBox", "Circle Bonuses");
    for (int k = 0; k < FamiliarLimits::BonusCount; ++k)
        BonusUD[static_cast<std::size_t>(k)] = spinnerRow(b, BonusRows[k], BonusEdit[static_cast<std::size_t>(k)]);
    alignCaptions({BonusEdit.begin(), BonusEdit.end()});
    PlayerDurabilityBox = b.check("PlayerDurabilityBox", "First rank bought by character");
    BindingsBox = b.check("BindingsBox", "Bindings");
    // Ticked once here and not touched by fill: the familiar has no field for it, so the box keeps
    // the user's last setting from one show to the next.
    setChecked(*BindingsBox, true);
    b.endGroup();
    b.stretch();

    b.column();
    b.group("ThreadMagicGroupBox", "Thread Magic");
    MagnitudeBox = b.combo("MagnitudeBox", "Magnitude", {"Minor", "Major", "Core"});
    b.label("ThreadAndRankLbl", "Thread and rank");
    b.row();
    CharTalentBox = b.combo("CharTalentBox", "Talent", {});
    CharTalentBox->setMinimumWidth(150);
    CharTalentEdit = b.edit("CharTalentEdit", {}, "0");
    CharTalentEdit->setMaximumWidth(50);
    CharTalentUD = b.spinner("CharTalentUD", *CharTalentEdit, 0, 15, 0);
    makeWholeNumberEdit(*CharTalentEdit, *CharTalentUD);
    b.endRow();
    for (int t = 0; t < 5; ++t)
        DefenseThreadUD[static_cast<std::size_t>(t)] =
            spinnerRow(b, DefenseRows[t], DefenseThreadEdit[static_cast<std::size_t>(t)]);
    alignCaptions({DefenseThreadEdit.begin(), DefenseThreadEdit.end()});
    b.endGroup();
    b.group("BaseCreatureGroupBox", "Base Creature", 1);
    CreatureBox = b.combo("CreatureBox", {}, {});
    CreatureBox->setMinimumWidth(200);
    b.label("DescriptionMemoLbl", "Base Creature Description");
    DescriptionMemo = b.memo("DescriptionMemo", {}, true);
    b.endGroup();

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton* button : {OKBtn, CancelBtn}) {
        // Keeps OK as the default button even when the focus moves to Cancel.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    OKBtn->setDefault(true); // Return anywhere but in the notes
    buttons->addSpacing(8);
    outer->addLayout(buttons);

    onChange(*NameEdit, [this] { NameEditChange(); });
    onClick(*BrokenBox, [this] { BrokenBoxClick(); });
    onChange(*LPEdit, [this] { LPEditChange(); });
    onClick(*AutoGainBox, [this] { AutoGainBoxClick(); });
    // k is captured by value, so each handler keeps its own bonus number after the loop has ended.
    for (int k = 0; k < FamiliarLimits::BonusCount; ++k)
        onChange(*BonusEdit[static_cast<std::size_t>(k)], [this, k] { BonusEditChange(k); });
    onClick(*PlayerDurabilityBox, [this] { PlayerDurabilityBoxClick(); });
    onClick(*BindingsBox, [this] { BindingsBoxClick(); });
    for (int t = 0; t < 4; ++t)
        onChange(*TalentRankEdit[static_cast<std::size_t>(t)], [this, t] { TalentRankEditChange(t); });
    onChange(*MagnitudeBox, [this] { MagnitudeBoxChange(); });
    onChange(*CharTalentBox, [this] { CharTalentBoxChange(); });
    onChange(*CharTalentEdit, [this] { CharTalentEditChange(); });
    for (int t = 0; t < 5; ++t)
        onChange(*DefenseThreadEdit[static_cast<std::size_t>(t)], [this, t] { DefenseThreadEditChange(t); });
    QObject::connect(NotesMemo, &QTextEdit::textChanged, this, [this] { NotesMemoChange(); });
    onChange(*CreatureBox, [this] { CreatureBoxChange(); });
    onClick(*OKBtn, [this] { OKBtnClick(); });
    onClick(*CancelBtn, [this] { CancelBtnClick(); });
    // Shows after the first one refill the controls too, so they follow whatever Familiar holds by
    // then.
    onShow(*this, [this] { FormShow(); });

    setFixedSize(800, 551);
    centreOnScreen(*this);
}

// Gives a reference into the window's copy, so the same function serves reading in fill and
// writing in BonusEditChange. The index is clamped: -1 gives DexterityBonus and one past the end
// gives the last field. The type is written ::Familiar because the member of the same name hides
// it inside the class.
int32_t& TFamiliarForm::bonusField(int bonus) {
    ::Familiar& f = Familiar;
    int32_t* fields[FamiliarLimits::BonusCount] = {
        &f.DexterityBonus,       &f.StrengthBonus,     &f.ToughnessBonus,      &f.PerceptionBonus,
        &f.WillpowerBonus,       &f.CharismaBonus,     &f.Durability,          &f.PhysicalDefenseBonus,
        &f.SpellDefenseBonus,    &f.SocialDefenseBonus, &f.PhysicalArmorBonus, &f.MysticArmorBonus};
    return *fields[std::clamp(bonus, 0, FamiliarLimits::BonusCount - 1)];
}

// Works like bonusField: a talent of 7 is clamped to 3 and gives SpellMatrixRank.
int32_t& TFamiliarForm::talentRankField(int talent) {
    int32_t* fields[4] = {&Familiar.BloodShareRank, &Familiar.ThoughtLinkRank, &Familiar.AnimalPossessionRank,
                          &Familiar.SpellMatrixRank};
    return *fields[std::clamp(talent, 0, 3)];
}

void TFamiliarForm::FormShow() {
    // While this is set the change handlers return at once. Without it, putting the stored name
    // into its edit would mark the familiar as changed, and handlers would run with half the
    // controls still showing old values.
    FillingGuard guard(Filling, false); // set from construction until the window is first filled
    fill();
}

// Copies Familiar into the controls. It does not fetch the familiar from the character, so the
// caller must have put the right one into Familiar before the show.
void TFamiliarForm::fill() {
    changed_ = false;
    ::Familiar& f = Familiar;
    setText(*NameEdit, f.Name);
    setChecked(*BrokenBox, f.Broken);
    setText(*LPEdit, std::to_string(f.InvestedLegendPoints));
    // This tick belongs to the program's options and not to the familiar; with no options window
    // it shows unticked.
    setChecked(*AutoGainBox, OptionsForm ? OptionsForm->AutoAssignFamiliarLP : false);
    setText(*CircleLbl, std::to_string(f.RankFromLegendPoints()));

    // Goes through showValue because UpdateBonusLimits may have narrowed these ranges for the
    // familiar shown before.
    for (int k = 0; k < FamiliarLimits::BonusCount; ++k)
        showValue(*BonusUD[static_cast<std::size_t>(k)], bonusField(k), BonusRows[k].maximum);
    setChecked(*PlayerDurabilityBox, f.PlayerDurability);
    for (int t = 0; t < 4; ++t) TalentRankUD[static_cast<std::size_t>(t)]->setPosition(talentRankField(t));

    // Cleared first, so a magnitude that matches none of the three entries leaves the box without
    // a choice instead of showing the previous familiar's.
    setItemIndex(*MagnitudeBox, -1);
    for (int m = 0; m < MagnitudeBox->count(); ++m)
        if (itemText(*MagnitudeBox, m) == f.Pattern.Magnitude) setItemIndex(*MagnitudeBox, m);

    // The talent thread is slot 0 of the pattern item, as costs, checks and the file take it.
    std::vector<std::string> talents;
    // Stays -1, meaning no choice, when the thread has no talent, when the character lacks it or
    // when there is no character.
    int talentAt = -1;
    if (Character* c = character()) {
        // The list is rebuilt before it is read, so the box offers the character's present
        // talents.
        c->BuildTalentList();
        // Names are added in the order of AllTalents with none left out. CharTalentBoxChange
        // relies on that when it takes the box's row as an index into AllTalents. If an identifier
        // occurs twice, the first one is chosen.
        for (auto [i, t] : indexed(used(c->AllTalents, c->AllTalentCount))) {
            if (talentAt < 0 && !f.Pattern.ThreadTalents[0].empty() && t.Identifier == f.Pattern.ThreadTalents[0])
                talentAt = i;
            talents.push_back(t.Name);
        }
    }
    setItems(*CharTalentBox, talents);
    setItemIndex(*CharTalentBox, talentAt);

    CharTalentUD->setPosition(f.Pattern.ThreadRanks[0]);
    for (int t = 0; t < 5; ++t)
        DefenseThreadUD[static_cast<std::size_t>(t)]->setPosition(f.Pattern.DefenseThreadRanks[static_cast<std::size_t>(t)]);

    NotesMemo->clear();
    if (!f.Notes.empty()) NotesMemo->setPlainText(toQString(f.Notes));

    CreatureBox->clear();
    DescriptionMemo->clear();
    if (const Lookup* lookup = rules()) {
        // These are indexes into lookup->Creatures and may leave creatures out, so a row of the
        // box is not a creature number. CreatureBoxChange therefore searches by species name.
        const std::vector<int> offered = FamiliarLimits::offeredCreatures(*lookup);
        int chosen = -1;
        for (std::size_t i = 0; i < offered.size(); ++i) {
            const Creature& creature = lookup->Creatures[static_cast<std::size_t>(offered[i])];
            addItem(*CreatureBox, creature.Species);
            if (chosen < 0 && creature.Species == f.CreatureData.Species) chosen = static_cast<int>(i);
        }
        // Keeps the search inside the array: a negative count becomes 0 and one that is too large
        // becomes the capacity.
        const int count = std::clamp(lookup->CreatureCount, 0, Lookup::CreatureCapacity);
        // Looks through the whole table, not just the creatures on offer. A familiar whose species
        // is known but not offered thus still gets its description, with nothing chosen in the
        // box.
        const bool known = std::any_of(lookup->Creatures.begin(), lookup->Creatures.begin() + count,
                                       [&](const Creature& c) { return c.Species == f.CreatureData.Species; });
        if (known) DescriptionMemo->setPlainText(toQString(f.CreatureData.DescriptionText(*lookup)));
        setItemIndex(*CreatureBox, known ? chosen : -1);
    }
    // Comes last because it reads the spinner positions set above. Filling is still set, so a
    // computed durability is shown but not stored.
    UpdateBonusLimits();
}

// Collects the positions shown, asks FamiliarLimits for the upper limits at the present rank and
// applies them. A limit does not cut a value down: with a limit of 4 and a position of 6 the range
// becomes 0 to 6, and once the user steps down to 5 the next call makes it 0 to 5, so the value
// can fall to the limit but not climb back.
void TFamiliarForm::UpdateBonusLimits() {
    std::array<int, FamiliarLimits::BonusCount> values{};
    for (int k = 0; k < FamiliarLimits::BonusCount; ++k) values[static_cast<std::size_t>(k)] = BonusUD[static_cast<std::size_t>(k)]->position();
    const FamiliarLimits::Limits limits = FamiliarLimits::UpdateBonusLimits(
        Familiar.RankFromLegendPoints(), values, Familiar.PlayerDurability, checked(*BindingsBox));
    for (int k = 0; k < FamiliarLimits::BonusCount; ++k) {
        UpDown& spinner = *BonusUD[static_cast<std::size_t>(k)];
        const int limit = limits.upper[static_cast<std::size_t>(k)];
        // In this case durability follows from the rules and not from the user, so the spinner is
        // put on the limit itself, upwards as well as downwards.
        if (limits.setsDurability && k == FamiliarLimits::Durability) {
            spinner.setRange(0, limit);
            spinner.setPosition(limit);
            if (!Filling) Familiar.Durability = limit; // shown while the window fills, stored from the next change
        } else {
            // A value above its new limit stays, shown and stored, until the user changes it.
            spinner.setRange(0, std::max(limit, spinner.position()));
        }
    }
}

void TFamiliarForm::NameEditChange() {
    if (Filling) return;
    Familiar.Name = text(*NameEdit);
    changed_ = true;
}

void TFamiliarForm::BrokenBoxClick() {
    if (Filling) return;
    // Breaking and mending go through the familiar's own methods instead of setting the Broken
    // flag here.
    if (checked(*BrokenBox)) Familiar.Break();
    else Familiar.Mend();
    changed_ = true;
}

void TFamiliarForm::LPEditChange() {
    if (Filling) return;
    const std::optional<int> value = wholeNumber(*LPEdit);
    if (!value) return; // emptied to type anew: the stored points come back when the edit is left
    // Compared before the new value is stored. Retyping the same number does not mark the familiar
    // as changed.
    if (*value != Familiar.InvestedLegendPoints) changed_ = true;
    Familiar.InvestedLegendPoints = *value;
    // The rank is worked out from the points just stored, so the label and the limits must come
    // after the assignment.
    setText(*CircleLbl, std::to_string(Familiar.RankFromLegendPoints()));
    UpdateBonusLimits();
}

void TFamiliarForm::AutoGainBoxClick() {
    if (Filling) return;
    // Written straight to the options: it does not set changed_, and Cancel does not take it back.
    if (OptionsForm) OptionsForm->AutoAssignFamiliarLP = checked(*AutoGainBox);
}

void TFamiliarForm::BonusEditChange(int bonus) {
    // The index check matters although bonusField clamps, since BonusUD is indexed directly below.
    if (Filling || bonus < 0 || bonus >= FamiliarLimits::BonusCount) return;
    // The number comes from the spinner, so the edit's text need not be parsed here.
    const int value = BonusUD[static_cast<std::size_t>(bonus)]->position();
    int32_t& field = bonusField(bonus);
    if (field != value) changed_ = true;
    field = value;
    // One bonus can affect the limits of the others, so all of them are worked out again after
    // each change.
    UpdateBonusLimits();
}

void TFamiliarForm::PlayerDurabilityBoxClick() {
    if (Filling) return;
    // Stored first, because UpdateBonusLimits reads the flag from Familiar and not from the box.
    Familiar.PlayerDurability = checked(*PlayerDurabilityBox);
    changed_ = true;
    UpdateBonusLimits();
}

void TFamiliarForm::BindingsBoxClick() {
    if (Filling) return;
    // The box itself is not stored, so changed_ stays as it is; UpdateBonusLimits reads the tick
    // directly.
    UpdateBonusLimits();
}

// Talent ranks are no input to the bonus limits, so unlike BonusEditChange this ends without
// working them out again.
void TFamiliarForm::TalentRankEditChange(int talent) {
    if (Filling || talent < 0 || talent >= 4) return;
    const int value = TalentRankUD[static_cast<std::size_t>(talent)]->position();
    int32_t& field = talentRankField(talent);
    if (field != value) changed_ = true;
    field = value;
}

void TFamiliarForm::MagnitudeBoxChange() {
    // An index of -1 means that nothing is chosen; the stored magnitude then stays.
    if (Filling || itemIndex(*MagnitudeBox) < 0) return;
    Familiar.Pattern.SetMagnitude(text(*MagnitudeBox));
    changed_ = true;
}

void TFamiliarForm::CharTalentBoxChange() {
    if (Filling) return;
    const Character* c = character();
    const int at = itemIndex(*CharTalentBox);
    // The row is checked against the present talent count as well, in case the character's list
    // has become shorter since the box was filled.
    if (!c || at < 0 || at >= usedCount(c->AllTalentCount, c->AllTalents.size())) return;
    const Talent& talent = c->AllTalents[static_cast<std::size_t>(at)];
    // Slot 0 is the one fill reads back, and it matches on the identifier. The name is stored
    // beside it, so the two must be set together.
    Familiar.Pattern.ThreadTalents[0] = talent.Identifier;
    Familiar.Pattern.ThreadTalentNames[0] = talent.Name;
    changed_ = true;
}

void TFamiliarForm::CharTalentEditChange() {
    if (Filling) return;
    // The spinner runs from 0 to 15, so the narrowing to 16 bits loses nothing.
    Familiar.Pattern.ThreadRanks[0] = static_cast<int16_t>(CharTalentUD->position());
    changed_ = true;
}

void TFamiliarForm::DefenseThreadEditChange(int thread) {
    if (Filling || thread < 0 || thread >= 5) return;
    Familiar.Pattern.DefenseThreadRanks[static_cast<std::size_t>(thread)] =
        static_cast<int16_t>(DefenseThreadUD[static_cast<std::size_t>(thread)]->position());
    changed_ = true;
}

void TFamiliarForm::NotesMemoChange() {
    if (Filling) return;
    // The whole text is copied at every edit, so Familiar.Notes is up to date whenever copyBack
    // runs.
    Familiar.Notes = fromQString(NotesMemo->toPlainText());
    changed_ = true;
}

void TFamiliarForm::CreatureBoxChange() {
    if (Filling || itemIndex(*CreatureBox) < 0) return;
    const Lookup* lookup = rules();
    if (!lookup) return;
    const std::string species = text(*CreatureBox);
    const int count = std::clamp(lookup->CreatureCount, 0, Lookup::CreatureCapacity);
    const auto end = lookup->Creatures.begin() + count;
    const auto found = std::find_if(lookup->Creatures.begin(), end,
                                    [&](const Creature& c) { return c.Species == species; });
    // A species missing from the table leaves the familiar's creature and the description as they
    // were.
    if (found == end) return;
    // The complete creature entry goes into the familiar, not just its name; fill later finds the
    // row again by Species.
    Familiar.CreatureData = *found;
    changed_ = true;
    DescriptionMemo->clear();
    DescriptionMemo->setPlainText(toQString(found->DescriptionText(*lookup)));
}

// Hands the copy to the current character, if there is one, and refreshes the main window. The
// copy is made even when nothing changed, but modified is set only after a real change and is
// never cleared here.
void TFamiliarForm::copyBack() {
    if (Character* c = character()) c->FamiliarData = Familiar;
    if (TMainForm* main = MainFormWindow) {
        // Set before UpdateStatus, so that the status is refreshed with the new state.
        if (changed_) main->modified = true;
        main->UpdateStatus();
        main->showFamiliarDetails();
    }
    // The edits now belong to the character, so a second call without new changes does not mark it
    // as modified again.
    changed_ = false;
}

void TFamiliarForm::OKBtnClick() {
    copyBack();
    leave();
}

// Leaves without calling copyBack, so the edits made in the window's copy are not handed to the
// character here.
void TFamiliarForm::CancelBtnClick() {
    leave();
}

void TFamiliarForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CancelBtnClick(); // Escape is Cancel, not the close box
        return;
    }
    SideWindow::keyPressEvent(event);
}

void TFamiliarForm::closeEvent(QCloseEvent* event) {
    // The close box counts as OK: the edits are handed over before the base class deals with the
    // event.
    copyBack();
    SideWindow::closeEvent(event);
}
