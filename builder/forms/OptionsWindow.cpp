/*
 * Shows the program's options and writes a change back as soon as it is made. build creates the
 * controls and connects them; FormShow fills them from the options with Filling set, which the
 * handlers test so that they don't take the filling for user input. There is no step that applies
 * or discards: OK just leaves the window. When the window is hidden, FormHide copies the four
 * options that belong to the character into the current one and marks it as modified if they
 * differ.
 */
#include "OptionsWindow.h"

#include "Character.h"
#include "Controls.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "MainForm.h"
#include "PageBuilder.h"
#include "RadioGroup.h"
#include "ScreenFit.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TOptionsForm* OptionsWindow = nullptr;

namespace {
// The captions double as the stored values, including the dot in "14.400". The exception is row 2,
// which is stored as "100". Changing a caption means that a value stored under the old one no
// longer finds its row, and moving row 2 means changing the index in fillControls and
// FirstRankCostBoxChange too.
const std::vector<std::string> firstRankCostItems = {
    "Second Edition", "First Edition", "As First Discipline (100 LP)", "200", "300", "500", "800",
    "1300", "2100", "3400", "5500", "8900", "14.400", "23.300", "37.700", "61.000", "98.700",
    "159.700", "258.400", "418.100"};
const std::vector<std::string> nextRankCostItems = {"Second Edition", "First Edition"};
} // namespace

TOptionsForm::TOptionsForm() : SideWindow("OptionsForm", "The Amber Cairn - Options") {
    setMinimumHeight(491);
    // Two global pointers lead to this window; the destructor has to clear both.
    OptionsWindow = this;
    OptionsForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Lays out the two columns, connects the handlers and then settles the size. The numbers and texts
// given to the controls here are starting values that fillControls replaces with the options.
void TOptionsForm::build() {
    PageBuilder b(*this);

    b.group("AttributePointsGroup", "Attribute Points");
    b.row();
    AttributePointsEdit = b.edit("AttributePointsEdit", {}, "66", "Number of points available for Attributes");
    AttributePtsUD = b.spinner("AttributePtsUD", *AttributePointsEdit, 0, 140, 66);
    makeWholeNumberEdit(*AttributePointsEdit, *AttributePtsUD); // a number out of range is refused
    b.label("AttributePointsLbl", "These are the points used to buy Attributes");
    b.endRow();
    b.endGroup();

    b.group("AutoAssignGroup", "Automatically Assign Free Ranks");
    b.row();
    TalentAutoAssign = b.check("TalentAutoAssign", "Talents");
    SkillAutoAssign = b.check("SkillAutoAssign", "Skills");
    b.endRow();
    b.label("AutoAssignLbl1", "Check these boxes to auto-assign ");
    b.label("AutoAssignLbl2", "the free talent and/or skill ranks ");
    b.endGroup();

    b.group("RacialRestrictionsGroup", "Racial Restrictions");
    RestrictRaceDiscipline = b.check("RestrictRaceDiscipline", "Restrict Discipline Access",
                                     "Uncheck this box to allow all races acess to all Disciplines");
    b.label("RestrictLbl1", "Uncheck this box to allow all");
    b.label("RestrictLbl2", "character races access to all Disciplines");
    b.endGroup();

    b.group("SecondDisciplineGroup", "Second Discipline");
    b.row();
    SecondDisciplineAvailEdit =
        b.edit("SecondDisciplineAvailEdit", "Available at first Discipline Circle:", "5",
               "The minimum Circle the first Discipline must be at to allow a Second  Discipline. First "
               "Edition: 1, Second Edition: 5");
    // The lowest circle is 1 and the highest 15; the edit's starting text and the spinner's
    // starting position are both 5 and should be changed together.
    SecondDisciplineAvailUD = b.spinner("SecondDisciplineAvailUD", *SecondDisciplineAvailEdit, 1, 15, 5);
    makeWholeNumberEdit(*SecondDisciplineAvailEdit, *SecondDisciplineAvailUD);
    b.endRow();
    FirstRankCostBox = b.combo("FirstRankCostBox", "New Talents first rank cost:", firstRankCostItems, false,
                               "The Legend Points cost of the first rank of a second Discipline Talent");
    NextRankCostBox = b.combo("NextRankCostBox", "Following ranks cost:", nextRankCostItems, false,
                              "The Legend Points cost of all other ranks of a second Discipline Talent");
    b.endGroup();

    b.group("FamiliarGroup", "Familiar");
    FamiliarAutoGainBox = b.check("FamiliarAutoGainBox", "Automatically gain 10% of LP Awarded");
    b.label("FamiliarLbl1", "When this box is checked, 10% of the legend points awarded ");
    b.label("FamiliarLbl2", "to the character, is also awarded to the Familiar, if the character has any");
    b.endGroup();
    b.stretch();

    // The groups from here on stand in the second column.
    b.column();
    b.group("EquipmentGroup", "Equipment");
    AutoWearCheck = b.check("AutoWearCheck", "Automatically wear the first armor and shield bought");
    AutoPayDebtBox = b.check("AutoPayDebtBox", "Automatically pay out debts when money is earned");
    ConsolidateCoinsBox = b.check("ConsolidateCoinsBox", "Consolidate coin types");
    b.endGroup();
    // The order of the captions is part of the stored data: the row index, 0 to 2, is what goes
    // into ThreadItemTalents. The two groups below work the same way, so a new choice belongs at
    // the end.
    ThreadTalentGroup = b.radioGroup("ThreadTalentGroup", "Thread Items and Talents",
                                     {"Apply Talent modifiers from all Thread Items to Talents",
                                      "Apply Talent modifiers from non-weapon Thread Items to Talents",
                                      "Apply no Talent modifiers from Thread Items to Talents"});
    ThreadItemListingGroup = b.radioGroup("ThreadItemListingGroup", "Thread Item listing options",
                                          {"List full Thread Item description",
                                           "List Thread Item description for the current rank only",
                                           "Don't List Thread Item description"});
    ThreadCountGroup = b.radioGroup("ThreadCountGroup", "Multiple Thread Weaving talents and number of threads",
                                    {"Count First Discipline rank only", "Count highest Rank", "Add ranks"});
    b.group("SheetLinesGroup", "Extra eq lines on sheet");
    b.row();
    SheetLinesEdit = b.edit("SheetLinesEdit", {}, "10", "Use this to make extra equipment lines on the html sheet");
    SheetLinesUD = b.spinner("SheetLinesUD", *SheetLinesEdit, 0, 100, 10);
    makeWholeNumberEdit(*SheetLinesEdit, *SheetLinesUD);
    b.endRow();
    b.endGroup();
    b.group("PrinterFriendlyGroup", "Printer friendly files");
    SplitFileCheck = b.check("SplitFileCheck", "Add printer-friendly version when saving as html");
    b.endGroup();
    b.row();
    OKBtn = b.button("OKBtn", "OK");
    b.endRow();
    b.stretch();
    OKBtn->setDefault(true);

    // Connected after the controls have their starting values, so that setting those does not
    // overwrite the options.
    onChange(*AttributePointsEdit, [this] { AttributePointsEditChange(); });
    onChange(*SecondDisciplineAvailEdit, [this] { SecondDisciplineAvailEditChange(); });
    onChange(*SheetLinesEdit, [this] { SheetLinesEditChange(); });
    onChange(*FirstRankCostBox, [this] { FirstRankCostBoxChange(); });
    onChange(*NextRankCostBox, [this] { NextRankCostBoxChange(); });
    // The check boxes need no method of their own: the box's state goes straight into its option,
    // unless the boxes are just being filled.
    onClick(*TalentAutoAssign, [this] { if (!Filling) AutoAssignTalents = checked(*TalentAutoAssign); });
    onClick(*SkillAutoAssign, [this] { if (!Filling) AutoAssignSkills = checked(*SkillAutoAssign); });
    onClick(*RestrictRaceDiscipline,
            [this] { if (!Filling) RestrictDisciplinesByRace = checked(*RestrictRaceDiscipline); });
    onClick(*AutoWearCheck, [this] { if (!Filling) AutoWearFirstArmor = checked(*AutoWearCheck); });
    onClick(*AutoPayDebtBox, [this] { if (!Filling) AutoPayDebts = checked(*AutoPayDebtBox); });
    onClick(*ConsolidateCoinsBox, [this] { if (!Filling) ConsolidateCoins = checked(*ConsolidateCoinsBox); });
    onClick(*FamiliarAutoGainBox, [this] { if (!Filling) AutoAssignFamiliarLP = checked(*FamiliarAutoGainBox); });
    onClick(*SplitFileCheck, [this] { if (!Filling) PrinterFriendlyHtml = checked(*SplitFileCheck); });
    ThreadTalentGroup->onClick([this] {
        // The cast loses nothing, as the group has three rows.
        if (!Filling) ThreadItemTalents = static_cast<int16_t>(ThreadTalentGroup->itemIndex());
    });
    ThreadItemListingGroup->onClick([this] {
        if (!Filling) ThreadItemListing = static_cast<int16_t>(ThreadItemListingGroup->itemIndex());
    });
    ThreadCountGroup->onClick([this] {
        if (!Filling) ThreadCountMethod = static_cast<int16_t>(ThreadCountGroup->itemIndex());
    });
    onClick(*OKBtn, [this] { OKBtnClick(); });
    // Filling on show, and not here in build, lets the window pick up options that were changed
    // while it was hidden.
    onShow(*this, [this] { FormShow(); });

    // A fixed width of 649 pixels at the least, wider where the texts of the two columns need it:
    // no caption is cut off.
    setFixedWidth(std::max(649, sizeHint().width()));
    // As high as the controls ask (at least 491) where the screen has room: no caption is squeezed.
    resizeWithinScreen(*this, QSize(width(), std::max(491, sizeHint().height())));
    // Centring needs the final size, so it comes after the width and height are set.
    centreOnScreen(*this);
}

// Each pointer is tested by itself, so that one which already names another window is left alone.
TOptionsForm::~TOptionsForm() {
    if (OptionsForm == this) OptionsForm = nullptr;
    if (OptionsWindow == this) OptionsWindow = nullptr;
}

// Filling is set for the block around fillControls alone, so the handlers respond again once the
// controls are filled.
void TOptionsForm::FormShow() {
    {
        FillingGuard guard(Filling, false);
        fillControls();
    }
    shownOnce_ = true;
}

// The reverse of the change handlers: each option goes into its control. An option added to the
// window needs a line here as well as a handler, or the control would not show the stored value.
void TOptionsForm::fillControls() {
    AttributePtsUD->setPosition(AttributePoints);
    setChecked(*TalentAutoAssign, AutoAssignTalents);
    setChecked(*SkillAutoAssign, AutoAssignSkills);
    setChecked(*RestrictRaceDiscipline, RestrictDisciplinesByRace);
    SecondDisciplineAvailUD->setPosition(SecondDisciplineCircle);
    for (int i = 0; i < FirstRankCostBox->count(); ++i) {
        if (itemText(*FirstRankCostBox, i) == FirstRankCost) {
            setItemIndex(*FirstRankCostBox, i);
            break;
        }
    }
    // No caption reads "100", so the loop above can't find it. Row 2, "As First Discipline (100
    // LP)", stands for it, just as FirstRankCostBoxChange stores "100" for that row.
    if (FirstRankCost == "100") setItemIndex(*FirstRankCostBox, 2);
    if (itemIndex(*FirstRankCostBox) < 0) setItemIndex(*FirstRankCostBox, 0);
    // The row is looked up first and set once: "First Edition" gives row 1, and a value without a
    // row leaves -1, which becomes row 0, "Second Edition".
    int next = -1;
    for (int i = 0; i < NextRankCostBox->count(); ++i) {
        if (itemText(*NextRankCostBox, i) == NextRankCost) {
            next = i;
            break;
        }
    }
    setItemIndex(*NextRankCostBox, next < 0 ? 0 : next);
    setChecked(*AutoWearCheck, AutoWearFirstArmor);
    setChecked(*AutoPayDebtBox, AutoPayDebts);
    setChecked(*ConsolidateCoinsBox, ConsolidateCoins);
    // The stored number is used as the row index as it is; a 1 in ThreadItemTalents selects the
    // choice for non-weapon items.
    ThreadTalentGroup->setItemIndex(ThreadItemTalents);
    ThreadItemListingGroup->setItemIndex(ThreadItemListing);
    ThreadCountGroup->setItemIndex(ThreadCountMethod);
    setChecked(*FamiliarAutoGainBox, AutoAssignFamiliarLP);
    SheetLinesUD->setPosition(ExtraSheetLines);
    setChecked(*SplitFileCheck, PrinterFriendlyHtml);
}

// When the text yields no number, as while the edit is empty, the option keeps its last value
// instead of falling to 0.
void TOptionsForm::AttributePointsEditChange() {
    if (Filling) return;
    if (const std::optional<int> n = wholeNumber(*AttributePointsEdit)) AttributePoints = *n;
}

// Follows the same rule as the attribute points. The new circle reaches the character and the main
// window's spinner when FormHide runs.
void TOptionsForm::SecondDisciplineAvailEditChange() {
    if (Filling) return;
    if (const std::optional<int> n = wholeNumber(*SecondDisciplineAvailEdit)) SecondDisciplineCircle = *n;
}

void TOptionsForm::SheetLinesEditChange() {
    if (Filling) return;
    // Read from the spinner and not from the text. Its range of 0 to 100 fits int16_t.
    ExtraSheetLines = static_cast<int16_t>(SheetLinesUD->position());
}

void TOptionsForm::FirstRankCostBoxChange() {
    if (Filling) return;
    const int index = itemIndex(*FirstRankCostBox);
    // With no row selected the stored cost stays as it is.
    if (index < 0) return;
    // Row 2 is stored as the bare amount: choosing it gives "100", while row 4 gives its caption,
    // "300".
    FirstRankCost = index == 2 ? std::string("100") : itemText(*FirstRankCostBox, index);
}

// Both rows are stored under their captions, so no row needs translating here.
void TOptionsForm::NextRankCostBoxChange() {
    if (Filling) return;
    const int index = itemIndex(*NextRankCostBox);
    if (index >= 0) NextRankCost = itemText(*NextRankCostBox, index);
}

// There is nothing to save at this point: the handlers have already written the options, and
// hiding the window passes the character's share on.
void TOptionsForm::OKBtnClick() {
    leave();
}

// A spontaneous hide comes from the window system, as when the window is minimised. The user has
// not finished with the options then, so FormHide waits for a hide made by the program.
void TOptionsForm::hideEvent(QHideEvent* event) {
    SideWindow::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

// Hands the character's share of the options over. Without a main window or a current character it
// stops at once: the options keep their values, and the main window's page does not change.
void TOptionsForm::FormHide() {
    TMainForm* main = MainFormWindow;
    if (!main || !main->currentCharacter) return;
    Character& character = *main->currentCharacter;
    // Only the character's share of the options travels with it: a change there is a change of
    // the character; a look at the window, or a change of any other option, is none.
    if (character.AttributePoints != AttributePoints ||
        character.SecondDisciplineMinCircle != SecondDisciplineCircle ||
        character.SecondDisciplineFirstRankCost != FirstRankCost ||
        character.SecondDisciplineNextRankCost != NextRankCost)
        main->modified = true;
    character.AttributePoints = AttributePoints;
    character.SecondDisciplineMinCircle = SecondDisciplineCircle;
    // Moves the lower limit alone: with the option at 5 the spinner starts at 5 and keeps its
    // present maximum.
    main->CircleStartedAtUD->setRange(SecondDisciplineCircle, main->CircleStartedAtUD->maximum());
    character.SecondDisciplineFirstRankCost = FirstRankCost;
    character.SecondDisciplineNextRankCost = NextRankCost;
    // Runs after modified and the character's values are set, so that the status is worked out
    // from the new state.
    main->UpdateStatus();
    setActivePage(*main->PageControl, *main->CharacterTab);
}
