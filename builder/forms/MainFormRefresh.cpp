// The whole-form refresh and the status refresh.
#include "MainForm.h"

#include "Artwork.h"
#include "Controls.h"
#include "CoreTabRules.h"
#include "Filling.h"
#include "Functions.h"
#include "LPBreakDown.h"
#include "OptionsWindow.h"
#include "Picture.h"
#include "ShownPath.h"
#include "TabPictures.h"
#include "Text.h"
#include "UpDown.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Values beyond 16 bits wrap: 40000 becomes -25536, which the clamp in ShowCharacter then turns
// into 0.
int16_t position16(long long value) {
    return static_cast<int16_t>(value); // the spinners hold 16-bit positions
}
} // namespace

// Fills the pages from the current character with the filling flag up, so that handlers testing it
// do not take the new contents for edits. The flag is lowered in two places where the reactions
// are wanted. The status and a portrait warning wait until the block has ended.
void TMainForm::ShowCharacter() {
    logCall("ShowCharacter");
    Character& c = *currentCharacter;
    std::string portraitFailed;
    {
        FillingGuard guard(filling, false);
        setActivePage(*PageControl, *CharacterTab);
        setCaptionFromName();

        DescriptionMemo->clear();
        DescriptionMemo->setPlainText(toQString(c.Description));
        setText(*NameEdit, c.Name);
        // Anything other than "Female" selects row 0.
        setItemIndex(*SexCBox, c.Sex == "Female" ? 1 : 0);
        setText(*AgeEdit, c.Age);
        setText(*HeightEdit, c.Height);
        setText(*WeightEdit, c.Weight);
        setText(*HairEdit, c.Hair);
        setText(*EyesEdit, c.Eyes);
        setText(*PlayerEdit, c.Player);

        // An extra is what the stored amount has beyond the computed total: 7 stored against a
        // total of 5 gives 2. The order, damage, wounds, depatterning, is the one settleCharacter
        // unpacks.
        const std::array<int, 3> extras = {
            position16(static_cast<long long>(c.StoredBloodDamage) - c.TotalBloodDamage()),
            position16(static_cast<long long>(c.StoredBloodWounds) - c.TotalBloodWounds()),
            position16(static_cast<long long>(c.StoredDepatterning) - c.TotalDepatterning())};
        // The spinners hold them within their range, and their edits the same numbers.
        for (std::size_t i = 0; i < extras.size(); ++i) {
            // A stored amount below the total gives a negative difference, which becomes 0 here.
            const int position = std::clamp(extras[i], 0, BloodExtraMost);
            magicValues.extras[i] = {std::to_string(position), position};
        }
        showBloodExtras();

        // Lowered so that setting the two legend point edits counts as input, then raised again
        // for the rest of the page.
        filling = false;
        setText(*LPAwardsEdit, std::to_string(c.LegendPoints));
        setText(*MiscLPEdit, std::to_string(c.MiscLegendPoints));
        filling = true;

        // Fields 0 to 5 hold the base values and 6 to 11 the increases, so attribute 2 fills
        // fields 8 and 2.
        for (int a = 0; a < 6; ++a) {
            setAttributeText(6 + a, std::to_string(c.attributeIncreases(a)));
            setAttributeText(a, std::to_string(c.attributeBase(a)));
        }
        UpdateAttributePoints();

        if (!c.PortraitFile.empty()) {
            // An empty reason means that the picture was loaded.
            const std::string reason = PortraitImg->loadFromFile(c.PortraitFile);
            if (reason.empty()) {
                PortraitImg->show();
                PortraitPanel->setText({});
            } else {
                // The picture cannot be shown: the path stays with the character, the reason
                // is told once the refresh is done.
                PortraitImg->clearPicture();
                PortraitImg->hide();
                setText(*PortraitPanel, "(No portrait selected)");
                portraitFailed = reason;
            }
        } else {
            setText(*PortraitPanel, "(No portrait selected)");
            PortraitImg->hide();
        }

        setKarmaDisplay();
        enableKarmaControls();

        int raceItem = -1;
        for (int i = 0; i < RaceCBox->count(); ++i) {
            // Item texts are trimmed before comparing, so padding in the box does not hide a race.
            // The first match is taken, and -1 stays when there is none.
            if (trimmedText(itemText(*RaceCBox, i)) == c.RaceData.Name) {
                raceItem = i;
                break;
            }
        }
        // Without any race (the race table missing or empty, which its reader has said) there is
        // nothing to look for.
        if (raceItem < 0 && RaceCBox->count() > 0) {
            dialogs().messageDlg("Internal load Error:\nRace " + c.RaceData.Name + " not found", MsgType::Error,
                                 MsgButtons::OK);
        }
        setItemIndex(*RaceCBox, raceItem);
        // The box was set with the flag up; RaceChange is then called directly with it down, so
        // that it does its work once for the new race.
        filling = false;
        RaceChange();
        filling = true;

        // A negative circle is raised to 0 before the disciplines are shown.
        if (c.FirstDiscipline.CircleReached <= 0) c.FirstDiscipline.CircleReached = 0;
        showDisciplines();

        FillTalentGrid();
        UpdateFreeSkillRanks();
        FillSkillGrids();
        FillSpellTree();
        FillSpellGrid();

        ClearEquipmentSelection(); // it named an entry of the character shown before
        // Booked before the grid is filled, so that the grid and the funds it ends with already
        // include the money.
        BookPendingMoney();
        FillInventoryGrid();

        if (OptionsForm) {
            // The options window takes over this character's own rules, replacing those of the one
            // shown before.
            OptionsForm->AttributePoints = c.AttributePoints;
            OptionsForm->SecondDisciplineCircle = c.SecondDisciplineMinCircle;
            OptionsForm->FirstRankCost = c.SecondDisciplineFirstRankCost;
            OptionsForm->NextRankCost = c.SecondDisciplineNextRankCost;
        }

        // The file names belonged to the previous character; clearing them keeps this one from
        // being offered the same files.
        SaveDialog.fileName.clear();
        HTMLSaveDialog.fileName.clear();
        RTFSaveDialog.fileName.clear();
        setSaveEnabled(false);
    }
    UpdateStatus();
    if (!portraitFailed.empty()) {
        dialogs().messageDlg("The portrait " + shownPath(c.PortraitFile) +
                                 " cannot be shown: " + portraitFailed,
                             MsgType::Warning, MsgButtons::OK);
    }
}

// Hands the extras to SettleDerived, which brings the character's derived values up to date; the
// result is used by UpdateStatus as the legend points spent.
int TMainForm::settleCharacter() {
    // An extra edit that holds no number keeps the extra its spinner last had.
    const auto extra = [](const MagicPageValues::Extra& e) { return toInteger(e.text).value_or(e.position); };
    const auto& [magic, wounds, depatterning] = magicValues.extras;
    // The damage and wound extras are read from their texts first, the depatterning extra from its
    // position alone.
    const Character::BloodExtras extras{extra(magic), extra(wounds), depatterning.position};
    return currentCharacter->SettleDerived(*lookup, extras, LPBreakDownForm);
}

// The index runs from 0 to 2 in the order ShowCharacter fills the extras and is not checked here.
int TMainForm::bloodExtraPosition(int extra) const {
    return magicValues.extras[static_cast<std::size_t>(extra)].position;
}

std::string TMainForm::bloodExtraText(int extra) const {
    return magicValues.extras[static_cast<std::size_t>(extra)].text;
}

void TMainForm::UpdateStatus() {
    // Until the first activation is over nothing is settled, validated or shown.
    if (firstActivation) return;
    Character& c = *currentCharacter;
    // Settling comes first, since the labels, the validation and the blood amounts below all read
    // the character afterwards.
    const int used = settleCharacter();
    setText(*LPUsedMainLbl, std::to_string(used));
    // With 5000 points awarded and 4200 used this shows 800; spending more than was awarded shows
    // a negative number.
    setText(*LPLeftMainLbl, std::to_string(c.LegendPoints - used));
    setText(*LPAwardedMainLbl, std::to_string(c.LegendPoints));
    setText(*LPSpentLbl, std::to_string(used));
    setText(*LPAvailableLbl, std::to_string(static_cast<long long>(c.LegendPoints) - used));
    setText(*LegendLbl, CoreTabRules::legendaryStatus(c.LegendPoints));

    std::string findings;
    const int errors = c.Validate(findings);
    const int tab = PageControl->indexOf(Validation);
    // Errors take precedence: one or more give picture 10, findings without an error give 9, and
    // an empty text gives 8.
    const auto [caption, picture] = errors > 0        ? std::pair(QStringLiteral("Validation !"), 10)
                                    : !findings.empty() ? std::pair(QStringLiteral("Validation (!)"), 9)
                                                        : std::pair(QStringLiteral("Validation"), 8);
    // The tab bar lays out every tab again on each new caption, even the same one.
    if (PageControl->tabText(tab) != caption) PageControl->setTabText(tab, caption);
    setTabPicture(*PageControl, *Validation, tabImages(), picture);

    // Each pair is the computed total followed by the stored amount, for damage, wounds and
    // depatterning in turn.
    magicValues.blood = {std::to_string(static_cast<int16_t>(c.TotalBloodDamage())),
                         std::to_string(c.StoredBloodDamage),
                         std::to_string(c.TotalBloodWounds()),
                         std::to_string(c.StoredBloodWounds),
                         std::to_string(c.TotalDepatterning()),
                         std::to_string(c.StoredDepatterning)};
    showBloodAmounts();
}
