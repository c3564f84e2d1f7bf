// The character page: description, race, legend points, karma and portrait.
#include "MainForm.h"
#include "ShownPath.h"

#include "Artwork.h"
#include "AttributeGeneration.h"
#include "CharacterFile.h"
#include "CoreTabRules.h"
#include "EditColours.h"
#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Picture.h"
#include "Text.h"
#include "UpDown.h"
#include "OptionsWindow.h"
#include "WholeNumberEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

// Builds the character page and carries edits made on it into currentCharacter. The change
// handlers return at once while filling is set, so that writing stored values into the widgets is
// not taken for typing; otherwise they read their widget, store the value and refresh what depends
// on it. Buttons such as Generate, Award and Spend write into an edit and leave the storing to
// that edit's handler. A race change reworks attributes, armour and karma, and needs figures from
// the old race first. The last handlers serve the magic page, keeping blood totals as a computed
// base plus an extra amount.
void TMainForm::setupCharacterPage() {
    PageBuilder b(*CharacterTab);
    CharacterDescriptionGroupBox = b.group("CharacterDescriptionGroupBox", "Character Description");
    PlayerEdit = b.edit("PlayerEdit", "Player");
    b.row();
    NameEdit = b.edit("NameEdit", "Name", "(Unnamed)");
    NameEdit->setMinimumWidth(200);
    NameGenBtn = b.button("NameGenBtn", "Generate", "Click here to generate a name");
    b.endRow();
    SexCBox = b.combo("SexCBox", "Gender", {"Male", "Female"});
    b.row();
    AgeEdit = b.edit("AgeEdit", "Age");
    HeightEdit = b.edit("HeightEdit", "Height");
    WeightEdit = b.edit("WeightEdit", "Weight");
    b.endRow();
    b.row();
    HairEdit = b.edit("HairEdit", "Hair");
    EyesEdit = b.edit("EyesEdit", "Eyes");
    b.endRow();
    DescriptionMemo = b.memo("DescriptionMemo", "Description");
    b.endGroup();

    RaceGroupBox = b.group("RaceGroupBox", "Race", 1);
    RaceCBox = b.combo("RaceCBox", "Race", {}, false, "Select the Character's race");
    RaceCBox->setMinimumWidth(180);
    RacialAbilityLbl = b.value("RacialAbilityLbl", "Racial Abilities :");
    RacialAbilityLbl->setWordWrap(true);
    RaceOfficialLbl = b.value("RaceOfficialLbl", "Official :");
    RaceReferenceLbl = b.value("RaceReferenceLbl", "Reference :");
    RaceABModLbl = b.value("RaceABModLbl", "Attribute Modifiers :");
    b.stretch();
    b.endGroup();

    // Builder calls nest: what is added after group or row belongs to it until the matching
    // endGroup or endRow, so the order of these calls is the layout. Legend points, karma and
    // portrait start a new column here.
    b.column();
    LegendPointsGroupBox = b.group("LegendPointsGroupBox", "Legend Points");
    LPAwardsEdit = b.edit("LPAwardsEdit", "Total Awarded :", "0");
    // Negative totals are refused by the edit itself, which leaves LPAwardedChange with just two
    // cases: a number from 0 up, or no number yet.
    makeWholeNumberEdit(*LPAwardsEdit, {0, INT_MAX, WholeNumberRange::Refused});
    LPSpentLbl = b.value("LPSpentLbl", "Total Spent :", "0");
    LPAvailableLbl = b.value("LPAvailableLbl", "Available :", "0");
    LegendLbl = b.value("LegendLbl", "Legendary Status", "None");
    MiscLPEdit = b.edit("MiscLPEdit", "Misc. Spent :", "0");
    makeWholeNumberEdit(*MiscLPEdit);
    b.row();
    AwardLPsEdit = b.edit("AwardLPsEdit", "Award Legend Points :");
    AwardBtn = b.button("AwardBtn", "Award");
    b.endRow();
    b.row();
    SpendEdit = b.edit("SpendEdit", "Spend extra LP");
    SpendBtn = b.button("SpendBtn", "Spend");
    b.endRow();
    LPBreakDownBtn = b.button("LPBreakDownBtn", "View Legend Points breakdown");
    b.endGroup();

    KarmaGroupBox = b.group("KarmaGroupBox", "Karma");
    b.row();
    KarmaBoughtEdit = b.edit("KarmaBoughtEdit", "Bought :", "0");
    KarmaBoughtUD = b.spinner("KarmaBoughtUD", *KarmaBoughtEdit, 0, 32767, 0);
    KarmaSpentEdit = b.edit("KarmaSpentEdit", "Spent   :", "0");
    KarmaSpentUD = b.spinner("KarmaSpentUD", *KarmaSpentEdit, 0, 32767, 0);
    b.endRow();
    b.row();
    CurrentKarmaLbl = b.value("CurrentKarmaLbl", "Current");
    KarmaExclameImg = b.label("KarmaExclameImg", {});
    KarmaExclameImg->setPixmap(warningPicture(18));
    KarmaExclameImg->hide();
    b.endRow();
    b.row();
    KarmaCostLbl = b.value("KarmaCostLbl", "Cost");
    KarmaMaxLbl = b.value("KarmaMaxLbl", "Max");
    RacialStartingKarmaLbl = b.value("RacialStartingKarmaLbl", "Base");
    KarmaDiceLbl = b.value("KarmaDiceLbl", "Dice");
    b.endRow();
    b.endGroup();
    // The karma edits cannot be typed into. Their numbers move through the spinners, and
    // KarmaChange reads the spinner positions rather than the text.
    KarmaBoughtEdit->setReadOnly(true);
    KarmaSpentEdit->setReadOnly(true);
    // Disabled until enableKarmaControls finds a first discipline whose circle is not 0.
    KarmaGroupBox->setEnabled(false);

    PortraitGroupBox = b.group("PortraitGroupBox", "Portrait", 1);
    b.row();
    SelectPortraitBtn = b.button("SelectPortraitBtn", "Select");
    RemovePortraitBtn = b.button("RemovePortraitBtn", "Remove");
    b.endRow();
    PortraitPanel = new QLabel(QStringLiteral("(No portrait selected)"));
    PortraitPanel->setObjectName(QStringLiteral("PortraitPanel"));
    PortraitPanel->setAlignment(Qt::AlignCenter);
    PortraitPanel->setFrameShape(QFrame::StyledPanel);
    PortraitPanel->setMinimumSize(220, 260);
    b.add(PortraitPanel, {}, 1);
    // The picture box lies in a layout inside the label, whose own text is the placeholder. Code
    // that shows the picture must also empty the text, and code that hides it must put the text
    // back.
    auto* inner = new QVBoxLayout(PortraitPanel);
    inner->setContentsMargins(2, 2, 2, 2);
    PortraitImg = new PictureBox(PortraitPanel);
    PortraitImg->setObjectName(QStringLiteral("PortraitImg"));
    inner->addWidget(PortraitImg);
    PortraitImg->hide();
    b.endGroup();
}

// Reads the stored name, not the edit, so a caller has to update currentCharacter->Name before
// calling this.
void TMainForm::setCaptionFromName() {
    const std::string& name = currentCharacter->Name;
    setWindowTitle(toQString(name.empty() ? "The Amber Cairn" + ProgramVersionText
                                          : "The Amber Cairn " + ProgramVersionText + " - " + name));
}

// Writes the karma figures from the character into the page. It touches the bought and spent edits
// too, so it should run with filling set, as CharacterTabEnter does.
void TMainForm::setKarmaDisplay() {
    Character& c = *currentCharacter;
    setText(*KarmaCostLbl, std::to_string(c.RaceData.KarmaCost));
    setText(*KarmaMaxLbl, std::to_string(c.MaximumKarma()));
    setText(*RacialStartingKarmaLbl, std::to_string(c.RaceData.StartingKarma));
    // Only the table index is clamped; the label still shows the step as computed. A step of -1
    // would read "-1 / " followed by the dice text of step 0.
    const int step = std::clamp<int>(c.KarmaStep(), 0, Lookup::MaxStep);
    setText(*KarmaDiceLbl, std::to_string(c.KarmaStep()) + " / " + lookup->DiceTexts[static_cast<std::size_t>(step)]);
    setText(*CurrentKarmaLbl, std::to_string(c.CurrentKarma));
    setText(*KarmaBoughtEdit, std::to_string(c.KarmaBought));
    // Spent karma is not stored but derived from the other three figures: 10 bought, 5 starting
    // and 8 current give 10 + 5 - 8 = 7 spent. KarmaChange turns the same sum round to get the
    // current karma.
    setText(*KarmaSpentEdit, std::to_string(c.KarmaBought + c.RaceData.StartingKarma - c.CurrentKarma));
}

// The warning picture depends on the karma figures alone: it shows when current karma is below 0
// or above the maximum, whether or not the controls are enabled.
void TMainForm::enableKarmaControls() {
    Character& c = *currentCharacter;
    KarmaExclameImg->setVisible(c.CurrentKarma < 0 || c.CurrentKarma > c.MaximumKarma());
    const bool on = c.FirstDiscipline.CircleReached != 0;
    // Qt keeps a child that was disabled explicitly disabled even after its parent is enabled, so
    // the labels and spinners are switched along with the group box.
    for (QWidget* w : std::initializer_list<QWidget*>{KarmaGroupBox, KarmaCostLbl, KarmaMaxLbl, KarmaDiceLbl,
                                                      RacialStartingKarmaLbl, CurrentKarmaLbl, KarmaBoughtUD,
                                                      KarmaSpentUD})
        w->setEnabled(on);
    setEditEnabled(*KarmaBoughtEdit, on);
    setEditEnabled(*KarmaSpentEdit, on);
}

// Brings the page up to date with the character when it is entered, since figures it shows may
// have changed on other pages.
void TMainForm::CharacterTabEnter() {
    logCall("CharacterTabEnter");
    Character& c = *currentCharacter;
    setText(*LPAwardsEdit, std::to_string(c.LegendPoints));
    const int used = settleCharacter();
    setText(*LPSpentLbl, std::to_string(used));
    // Subtracted as long long because the difference of two ints may not fit an int. It may be
    // negative: 1000 awarded and 1500 spent shows -500.
    setText(*LPAvailableLbl, std::to_string(static_cast<long long>(c.LegendPoints) - used));
    {
        // Keeps KarmaChange from running while the two karma edits are written one after the
        // other. Between the writes it would combine the new bought figure with the old spent one
        // and store a wrong current karma.
        FillingGuard guard(filling);
        setKarmaDisplay();
    }
    enableKarmaControls();
}

namespace {
// The six stored base values: value less racial modifier and increase.
std::array<int, 6> storedBases(const Character& c) {
    const int values[6] = {c.DexterityValue, c.StrengthValue, c.ToughnessValue,
                           c.PerceptionValue, c.WillpowerValue, c.CharismaValue};
    const int increases[6] = {c.DexterityIncreases, c.StrengthIncreases, c.ToughnessIncreases,
                              c.PerceptionIncreases, c.WillpowerIncreases, c.CharismaIncreases};
    std::array<int, 6> bases{};
    // For example, a value of 15 with a racial modifier of +2 and 1 increase has a base of 12. The
    // order of the six attributes must match the index that raceModifier takes.
    for (int a = 0; a < 6; ++a)
        bases[static_cast<std::size_t>(a)] = values[a] - AttributeGeneration::raceModifier(c.RaceData, a) - increases[a];
    return bases;
}
} // namespace

// Race selection: the race, its modifiers and limits on the attributes page, the attributes
// recomputed, the natural armour, the karma figures and the race's description.
void TMainForm::RaceChange() {
    logCall("RaceChange");
    if (filling) return;
    modified = true;
    Character& c = *currentCharacter;
    // Edits that hold no number are read as what is stored, taken before the new race changes
    // the modifiers that the stored values were built with.
    const std::array<int, 6> bases = storedBases(c);
    // Also has to come before SetRace, because the spent figure is built with the old race's
    // starting karma.
    const int storedSpent = c.KarmaBought + c.RaceData.StartingKarma - c.CurrentKarma;
    const int item = itemIndex(*RaceCBox);
    // The combo box leaves out entry 0 of the race table, so item 0 is Races[1]. No selection
    // (-1), or an item past the count or the capacity, falls back to Races[0], which keeps the
    // index within the table.
    const bool listed = item >= 0 && item + 1 < lookup->RaceCount && item + 1 < Lookup::RaceCapacity;
    c.SetRace(lookup->Races[static_cast<std::size_t>(listed ? item + 1 : 0)]);
    const Race& race = c.RaceData;
    showAttribute(RaceLbl, race.Name);
    for (int a = 0; a < 6; ++a) {
        const int modifier = AttributeGeneration::raceModifier(race, a);
        // The sign goes into a label of its own, so the number is shown without it: -2 appears as
        // "-" and "2", while 0 gets a "+".
        showAttribute(RacialLbl[a], std::to_string(std::abs(modifier)));
        showAttribute(RaceSignLbl[a], modifier < 0 ? "-" : "+");
        const int minimum = AttributeGeneration::raceMinimum(race, a);
        const int maximum = AttributeGeneration::raceMaximum(race, a);
        // What the edit shows wins over the stored base, and the stored one steps in only when the
        // text is no number.
        const int base = toInteger(attributeText(a)).value_or(bases[static_cast<std::size_t>(a)]);
        // The new limits are set before the text is corrected, so that the corrected number is
        // checked against the new race's range and not the old one's. With limits of 4 and 18, a
        // base of 2 becomes 4 and a base of 20 becomes 18.
        setBaseRange(a, minimum, maximum);
        if (base < minimum) setAttributeText(a, std::to_string(minimum));
        else if (base > maximum) setAttributeText(a, std::to_string(maximum));
        // Called for every attribute, even when the base text stays as it was, because the
        // modifier behind the value may have changed.
        attributeChange(a);
    }
    showAttribute(PhysicalArmLbl, std::to_string(race.NaturalPhysicalArmor));
    setText(*KarmaCostLbl, std::to_string(race.KarmaCost));
    setText(*KarmaMaxLbl, std::to_string(c.MaximumKarma()));
    setText(*RacialStartingKarmaLbl, std::to_string(race.StartingKarma));
    setText(*KarmaDiceLbl, std::to_string(c.KarmaStep()) + " / " + lookup->diceText(c.KarmaStep()));
    // Bought and spent karma carry over to the new race, and only the starting karma differs. With
    // 10 bought and 7 spent, moving from a starting karma of 5 to one of 3 takes current karma
    // from 8 to 6. The sum is made in long long and then clamped, so extreme figures cannot
    // overflow.
    const long long karma = static_cast<long long>(toInteger(text(*KarmaBoughtEdit)).value_or(c.KarmaBought)) +
                            race.StartingKarma - toInteger(text(*KarmaSpentEdit)).value_or(storedSpent);
    c.CurrentKarma = static_cast<int>(std::clamp<long long>(karma, INT_MIN, INT_MAX));
    setText(*CurrentKarmaLbl, std::to_string(c.CurrentKarma));
    KarmaExclameImg->setVisible(c.CurrentKarma < 0 || c.CurrentKarma > c.MaximumKarma());
    setText(*RacialAbilityLbl, race.RacialAbilities);
    setText(*RaceOfficialLbl, race.Official);
    setText(*RaceReferenceLbl, race.Reference + ", p" + race.Page);
    setText(*RaceABModLbl, AttributeGeneration::raceModifierSummary(race));
    UpdateStatus();
}

// ---- Description texts ----

void TMainForm::PlayerEditChange() {
    // The text handlers that follow share this pattern: stop while the page is being filled, mark
    // the character modified, then store the widget's text. Without the first step, loading a
    // character would mark it as modified.
    if (filling) return;
    modified = true;
    currentCharacter->Player = text(*PlayerEdit);
}
void TMainForm::SexCBoxChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Sex = text(*SexCBox);
}
// Age is kept as the text typed, as are height and weight, so entries such as "about 30" are
// accepted and nothing may assume a number here.
void TMainForm::AgeEditChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Age = text(*AgeEdit);
}
void TMainForm::HeightEditChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Height = text(*HeightEdit);
}
void TMainForm::WeightEditChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Weight = text(*WeightEdit);
}
void TMainForm::HairEditChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Hair = text(*HairEdit);
}
void TMainForm::EyesEditChange() {
    if (filling) return;
    modified = true;
    currentCharacter->Eyes = text(*EyesEdit);
}
void TMainForm::DescriptionMemoChange() {
    if (filling) return;
    modified = true;
    // Plain text is taken, so line breaks survive but any formatting pasted into the memo is
    // dropped.
    currentCharacter->Description = fromQString(DescriptionMemo->toPlainText());
}

// The name also becomes the proposed file name in the three save dialogs, replacing whatever name
// they held before. It is stored before setCaptionFromName runs, which reads it from the
// character.
void TMainForm::NameEditChange() {
    if (filling) return;
    modified = true;
    const std::string name = text(*NameEdit);
    currentCharacter->Name = name;
    SaveDialog.fileName = name;
    HTMLSaveDialog.fileName = name;
    RTFSaveDialog.fileName = name;
    setCaptionFromName();
}

void TMainForm::NameGenBtnClick() {
    modified = true;
    // The count is limited to the size of the name table, so an index below it cannot run past the
    // end.
    const int count = std::clamp<int>(lookup->NameCount, 0, Lookup::NameCapacity);
    const int index = CoreTabRules::nameIndex(randomNumber(), count);
    // Writing the edit is what stores the name, through NameEditChange. With no names loaded the
    // edit is emptied and the computed index is not used.
    setText(*NameEdit, count > 0 ? lookup->Names[static_cast<std::size_t>(index)] : std::string());
}

// ---- Legend points ----

void TMainForm::LPAwardedChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const std::optional<int> awarded = wholeNumber(*LPAwardsEdit);
    if (!awarded) return; // emptied to be typed anew; a negative number is refused by the edit
    // Compared before storing, so that writing the same total back, as CharacterTabEnter does,
    // does not mark the character modified.
    if (*awarded != c.LegendPoints) modified = true;
    c.LegendPoints = *awarded;
    setText(*LegendLbl, CoreTabRules::legendaryStatus(c.LegendPoints));
    UpdateStatus();
}

void TMainForm::MiscLPEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const std::optional<int> misc = wholeNumber(*MiscLPEdit);
    if (!misc) return; // emptied to be typed anew
    // As with the awarded total, only a different number counts as a modification.
    if (*misc != c.MiscLegendPoints) modified = true;
    c.MiscLegendPoints = *misc;
    UpdateStatus();
}

namespace {
// Adds the amount edit's number to the target edit's, which runs the target's change handler.
// False (nothing changed) when the amount is no number or the sum does not fit.
bool addToEdit(QLineEdit& amountEdit, QLineEdit& target, int stored, int& added) {
    // An empty amount counts as 0 and is shown as such, so pressing the button on an empty edit
    // gives no error.
    if (text(amountEdit).empty()) setText(amountEdit, "0");
    const std::string amountText = text(amountEdit);
    const std::optional<int> amount = toInteger(amountText);
    if (!amount) {
        dialogs().messageDlg("'" + amountText + "' is not an integer. Please enter an integer", MsgType::Error,
                             MsgButtons::OK);
        return false;
    }
    // If the target edit has been emptied, the stored figure is the starting point: an empty edit
    // with 500 stored and an amount of 200 gives 700.
    const int current = toInteger(text(target)).value_or(stored);
    const std::optional<int> sum = CoreTabRules::addPoints(current, *amount);
    if (!sum) {
        dialogs().messageDlg("'" + amountText + "' cannot be added to " + std::to_string(current) +
                                 ": the total would be too large. Nothing was added.",
                             MsgType::Error, MsgButtons::OK);
        return false;
    }
    // Set only on success, and before the target is written, whose handler then stores the new
    // total.
    added = *amount;
    setText(target, std::to_string(*sum));
    return true;
}
} // namespace

void TMainForm::AwardBtnClick() {
    Character& c = *currentCharacter;
    int amount = 0;
    if (!addToEdit(*AwardLPsEdit, *LPAwardsEdit, c.LegendPoints, amount)) return;
    // A tenth of every award goes to an active familiar, as the options window offers.
    if (OptionsForm && OptionsForm->AutoAssignFamiliarLP && c.FamiliarData.Active && c.LegendPoints >= 0) {
        // The character already holds the new total here, as addToEdit ran LPAwardedChange. If the
        // familiar's sum does not fit, its investment stays as it was while the award itself
        // stands.
        const std::optional<int> invested =
            CoreTabRules::addPoints(c.FamiliarData.InvestedLegendPoints, CoreTabRules::familiarShare(amount));
        if (invested && *invested != c.FamiliarData.InvestedLegendPoints) {
            c.FamiliarData.InvestedLegendPoints = *invested;
            modified = true;
            UpdateStatus();
        }
    }
}

// The result needs no check, since addToEdit has already told the user about a failure and nothing
// else follows a success.
void TMainForm::SpendBtnClick() {
    int amount = 0;
    addToEdit(*SpendEdit, *MiscLPEdit, currentCharacter->MiscLegendPoints, amount);
}

// ---- Karma ----

void TMainForm::KarmaChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int bought = KarmaBoughtUD->position();
    // With 10 bought, 5 starting and 7 spent, current karma is 8. It may go below 0, which is
    // allowed and only brings up the warning.
    const int current = bought + c.RaceData.StartingKarma - KarmaSpentUD->position();
    // A click on the warning only works the numbers out again: the same numbers are no change.
    if (bought != c.KarmaBought || current != c.CurrentKarma) modified = true;
    c.KarmaBought = bought;
    c.CurrentKarma = current;
    setText(*CurrentKarmaLbl, std::to_string(c.CurrentKarma));
    KarmaExclameImg->setVisible(c.CurrentKarma < 0 || c.CurrentKarma > c.RaceData.MaximumKarma);
    UpdateStatus();
}

// ---- Portrait ----

void TMainForm::SelectPortraitBtnClick() {
    // The dialog starts from its last file name. Cancelling, or choosing nothing, leaves the
    // character untouched.
    std::string file = OpenPortraitDialog.fileName;
    if (!dialogs().openPicture(OpenPortraitDialog, file) || file.empty()) return;
    if (!isPictureFile(file)) {
        dialogs().messageDlg("The file " + shownPath(file) + " is not a picture file.", MsgType::Error,
                             MsgButtons::OK);
        return;
    }
    // A picture that cannot be read changes nothing: the old portrait and its file stay.
    const std::string reason = PortraitImg->loadFromFile(file);
    if (!reason.empty()) {
        dialogs().messageDlg("The picture " + shownPath(file) + " cannot be read: " + reason, MsgType::Error,
                             MsgButtons::OK);
        return;
    }
    // The path is what the character stores, not the picture itself. It is set only after the
    // picture has loaded, so the two stay in step.
    currentCharacter->PortraitFile = file;
    PortraitImg->show();
    PortraitPanel->setText({});
    modified = true;
}

// Drops the stored path together with the picture and brings the placeholder text back.
void TMainForm::RemovePortraitBtnClick() {
    currentCharacter->PortraitFile.clear();
    PortraitImg->clearPicture();
    PortraitImg->hide();
    setText(*PortraitPanel, "(No portrait selected)");
    modified = true;
}

// ---- Extra blood amounts (magic page) ----

namespace {
// Stores base + the edit's extra amount; an edit that holds no number gets the stored extra back.
// True when the stored total changed.
bool storeBloodExtra(QLineEdit& edit, int& stored, int base, const UpDown* positionFrom) {
    const std::optional<int> extra = wholeNumber(edit);
    if (!extra) return false; // emptied to be typed anew
    // With a spinner given, its position supplies the extra, though the edit must still hold a
    // number to get this far. The sum is made in long long so that the range check sees the true
    // total.
    const long long total = static_cast<long long>(base) + (positionFrom ? positionFrom->position() : *extra);
    if (total > INT_MAX || total < INT_MIN) {
        // Puts back the extra that matches the stored total: with 5 stored and a base of 3 the
        // edit shows 2 again. Should this run the handler once more, it arrives at the same total
        // and changes nothing.
        setText(edit, std::to_string(static_cast<long long>(stored) - base));
        return false;
    }
    const bool changed = stored != static_cast<int>(total);
    stored = static_cast<int>(total);
    return changed;
}
} // namespace

// The base is worked out afresh on each call, so the stored total follows a changed base even when
// the extra stays the same. The labels are written even if the edit is empty, and then show the
// total stored last.
void TMainForm::BloodMagicChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int base = c.TotalBloodDamage();
    if (storeBloodExtra(*BloodMagicEdit, c.StoredBloodDamage, base, nullptr)) modified = true;
    setText(*BloodCharmDamLbl, std::to_string(base));
    setText(*BloodDamageLbl, std::to_string(c.StoredBloodDamage));
}

void TMainForm::BloodWoundEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int base = c.TotalBloodWounds();
    if (storeBloodExtra(*BloodWoundEdit, c.StoredBloodWounds, base, nullptr)) modified = true;
    setText(*BloodCharmWoundsLbl, std::to_string(base));
    setText(*BloodWoundsLbl, std::to_string(c.StoredBloodWounds));
}

void TMainForm::DepatterningEditChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const int base = c.TotalDepatterning();
    // Unlike the other two, the depatterning extra is taken from the spinner's position.
    if (storeBloodExtra(*DepatterningEdit, c.StoredDepatterning, base, DepatterningUD)) modified = true;
    setText(*BloodCharmDepatterningLbl, std::to_string(base));
    setText(*DepatternngLbl, std::to_string(c.StoredDepatterning));
}
