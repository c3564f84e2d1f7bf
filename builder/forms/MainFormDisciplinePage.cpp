// The disciplines page: the discipline list and description, the circles of the first and second
// discipline and the circle at which the second was begun.
#include "MainForm.h"

#include "Clickable.h"
#include "Controls.h"
#include "DisciplineChoice.h"
#include "Filling.h"
#include "Functions.h"
#include "Options.h"
#include "Text.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <optional>

// Builds the disciplines page and keeps it in step with the current character. Refreshes store
// what is to be shown in disciplinesValues, and the show functions behind them do nothing until
// the page is built and their value is present, so buildDisciplinesPage can call them again for
// values that came earlier. User input runs the other way: a handler checks the text or the list
// choice, changes the character, mostly through DisciplineChoice, then updates the controls and
// the status. A reached circle of 0 stands for "no such discipline" throughout, and the filling
// flag keeps the circle handlers quiet while code writes to the controls.
void TMainForm::setupDisciplinePage() {
    PageBuilder b(*Discipline);
    DisciplineSelectionGroupBox = b.group("DisciplineSelectionGroupBox", "Available Disciplines", 1);
    DisciplineListBox = b.list("DisciplineListBox", {},
                               "These are the Disciplines available. Click one to see the Talents and Abilities, "
                               "double click to learn it");
    b.label("Label101", "Click Discipline for talents and abilities");
    b.label("Label100", "Double click a Discipline to learn it");
    b.row();
    FirstCircleLbl = b.label("FirstCircleLbl", "(Non Adept)");
    FirstCircleLbl->setMinimumWidth(150);
    Label69 = b.label("Label69", "Circle");
    FirstCircleEdit = b.edit("FirstCircleEdit", {}, "0");
    FirstCircleEdit->setMaximumWidth(50);
    FirstCircleUD = b.spinner("FirstCircleUD", *FirstCircleEdit, 0, 8, 0);
    b.endRow();
    b.row();
    SecondCircleLbl = b.label("SecondCircleLbl", "(No Second Discipline)");
    SecondCircleLbl->setMinimumWidth(150);
    Label72 = b.label("Label72", "Circle");
    SecondCircleEdit = b.edit("SecondCircleEdit", {}, "0");
    SecondCircleEdit->setMaximumWidth(50);
    SecondCircleUD = b.spinner("SecondCircleUD", *SecondCircleEdit, 0, 8, 0);
    b.endRow();
    b.row();
    CircleStartedAtLbl = b.label("CircleStartedAtLbl", "Second Discipline started ");
    CircleStartedAtLbl2 = b.label("CircleStartedAtLbl2", "while the first was at Circle");
    CircleStartedAtEdit = b.edit("CircleStartedAtEdit", {}, "0");
    CircleStartedAtEdit->setMaximumWidth(50);
    CircleStartedAtUD = b.spinner("CircleStartedAtUD", *CircleStartedAtEdit, 5, 15, 5);
    // Written after the spinner is attached, so that the edit reads 0 although the spinner's range
    // begins at 5.
    setText(*CircleStartedAtEdit, "0");
    b.endRow();
    b.endGroup();
    // The page starts in the non-adept state; showDisciplineCircles or a learned discipline
    // enables these controls later.
    for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD, SecondCircleLbl,
                                                      SecondCircleEdit, SecondCircleUD})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label69, Label72, CircleStartedAtLbl, CircleStartedAtLbl2,
                                                      CircleStartedAtEdit, CircleStartedAtUD})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD})
        w->setToolTip(QStringLiteral("First Discipline Circle. To forget a Discipline, lower its Circle to 0"));
    for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
        w->setToolTip(QStringLiteral("Second Discipline Circle. To forget a Discipline, lower its Circle to 0"));

    b.column(2);
    DisciplineDescriptionGroupBox = b.group("DisciplineDescriptionGroupBox", "Discipline Details", 1);
    DisciplineDescriptionMemo = b.memo("DisciplineDescriptionMemo", {}, true);
    b.endGroup();

    // A single click only describes a discipline. Learning it takes a double click or the list's
    // activation, which share one handler.
    DisciplineListBox->onChange([this] { DisciplineListBoxClick(); });
    DisciplineListBox->onDoubleClick([this] { DisciplineListBoxDblClick(); });
    DisciplineListBox->onActivate([this] { DisciplineListBoxDblClick(); });
    // The circle edits are read on exit and not on each key, so a half-typed or briefly empty
    // number is not put back while the user is still typing.
    onExit(*FirstCircleEdit, [this] { FirstCircleChange(); });
    FirstCircleUD->onClick([this](bool) { FirstCircleUDClick(); });
    onExit(*SecondCircleEdit, [this] { SecondCircleChange(); });
    SecondCircleUD->onClick([this](bool) { SecondCircleUDClick(); });
    onExit(*CircleStartedAtEdit, [this] { CircleStartedAtChange(); });
    CircleStartedAtUD->onClick([this](bool) { CircleStartedAtUDClick(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Label69, FirstCircleLbl, FirstCircleEdit})
        onDoubleClick(*w, [this] { ForgetFirstDiscipline(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Label72, SecondCircleLbl, SecondCircleEdit})
        onDoubleClick(*w, [this] { ForgetSecondDiscipline(); });
}

void TMainForm::DisciplineEnter() {
    logCall("DisciplineEnter");
    const Character& c = *currentCharacter;
    // The order matters: showDisciplineEntry unpacks these three by position as the first circle,
    // the second circle and the lowest first circle that allows a second discipline.
    disciplinesValues.entry = {c.FirstDiscipline.CircleReached, c.SecondDiscipline.CircleReached,
                               c.SecondDisciplineMinCircle};
    showDisciplineEntry();
}

// The whole-form refresh's part of this page, and the talent rank controls it leaves unselected.
void TMainForm::showDisciplines() {
    const Character& c = *currentCharacter;
    // The adept flag is set before showTalentDiscipline is called, so that the call finds the new
    // value.
    talentsValues.adept = c.FirstDiscipline.CircleReached > 0;
    showTalentDiscipline();
    // The values go in by position. For each discipline the number of circles it has comes before
    // the circle reached, and swapping the two would give the spinner a wrong range.
    disciplinesValues.circles = {c.FirstDiscipline.Name,           c.SecondDiscipline.Name,
                                 c.FirstDiscipline.NumberOfCircles, c.FirstDiscipline.CircleReached,
                                 c.SecondDiscipline.NumberOfCircles, c.SecondDiscipline.CircleReached,
                                 c.SecondDisciplineStartCircle,      c.SecondDisciplineMinCircle};
    showDisciplineCircles();
}

void TMainForm::DisciplineListBoxClick() {
    logCall("DisciplineListBoxClick");
    // The description is held back until this flag is set. Setting it before the call also lets a
    // page built later show the description.
    disciplinesValues.described = true;
    showDisciplineDescription();
}

// The controls must be set up first, since the show functions write to them. The names come before
// the description, which reads the list's selected index. The entry label comes before the
// circles, because showDisciplineCircles replaces it with the second discipline's name when one is
// held and otherwise leaves it alone.
void TMainForm::buildDisciplinesPage() {
    setupDisciplinePage();
    DisciplineSelectionGroupBox->setMinimumHeight(454);
    DisciplineDescriptionGroupBox->setMinimumHeight(454);
    showDisciplineNames();
    showDisciplineDescription();
    showSecondDisciplineFrom();
    showDisciplineEntry();
    showDisciplineCircles();
}

void TMainForm::showDisciplineNames() {
    if (!disciplinePage.built() || !disciplinesValues.names) return;
    DisciplineListBox->clear();
    for (const std::string& name : *disciplinesValues.names) DisciplineListBox->addItem(name);
    // The first discipline is selected after a refill; an empty list gets -1, no selection, which
    // the description and learning code both reject.
    DisciplineListBox->setItemIndex(DisciplineListBox->itemCount() > 0 ? 0 : -1);
}

void TMainForm::showDisciplineDescription() {
    if (!disciplinePage.built() || !disciplinesValues.described) return;
    const int i = DisciplineListBox->itemIndex();
    // Table entries are used from 1 while the list counts from 0, so row 0 reads entry 1. With a
    // DisciplineCount of 15, row 14 reads entry 15 and row 15 is refused. The capacity test keeps
    // the index inside the array even if the count is too large.
    if (i < 0 || i + 1 > lookup->DisciplineCount || i + 1 >= Lookup::DisciplineCapacity) return;
    DisciplineDescriptionMemo->setPlainText(
        toQString(lookup->Disciplines[static_cast<std::size_t>(i + 1)].DescriptionText()));
}

void TMainForm::showSecondDisciplineFrom() {
    if (!disciplinePage.built() || !disciplinesValues.secondFrom) return;
    // Only the lower bound changes here; the upper one follows the first discipline's circle and
    // is set elsewhere.
    CircleStartedAtUD->setRange(*disciplinesValues.secondFrom, CircleStartedAtUD->maximum());
}

// Chooses the second discipline's label while none is held. With a minimum circle of 5, a first
// circle of 3 gives the disabled "(No Second Discipline)", and a first circle of 5 gives the
// enabled "(Second Discipline)". When both disciplines are held no case matches, and the label
// keeps the name it shows.
void TMainForm::showDisciplineEntry() {
    if (!disciplinePage.built() || !disciplinesValues.entry) return;
    const auto [c1, c2, s] = *disciplinesValues.entry;
    if (c1 == 0) {
        setText(*SecondCircleLbl, "(Non-Adept)");
        SecondCircleLbl->setEnabled(false);
    } else if (c2 == 0 && c1 >= s) {
        setText(*SecondCircleLbl, "(Second Discipline)");
        SecondCircleLbl->setEnabled(true);
    } else if (c2 == 0) {
        setText(*SecondCircleLbl, "(No Second Discipline)");
        SecondCircleLbl->setEnabled(false);
    }
}

void TMainForm::showDisciplineCircles() {
    if (!disciplinePage.built() || !disciplinesValues.circles) return;
    const DisciplinesPageValues::Circles& s = *disciplinesValues.circles;
    // Held to the end of the function: FirstCircleChange, SecondCircleChange and
    // CircleStartedAtChange return at once while it is set, so values written here are not taken
    // for user edits.
    FillingGuard guard(filling);
    if (s.firstCircle > 0) {
        setText(*FirstCircleLbl, s.first);
        // The range is set before the position, so that the circle is measured against this
        // discipline's own maximum and not the one left by the character shown before.
        FirstCircleUD->setRange(FirstCircleUD->minimum(), s.firstCircles);
        FirstCircleUD->setPosition(s.firstCircle);
        setText(*FirstCircleEdit, std::to_string(s.firstCircle));
        for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD})
            w->setEnabled(true);
        Label69->show();
        if (s.secondCircle > 0) {
            setText(*SecondCircleLbl, s.second);
            SecondCircleUD->setRange(SecondCircleUD->minimum(), s.secondCircles);
            SecondCircleUD->setPosition(s.secondCircle);
            setText(*SecondCircleEdit, std::to_string(s.secondCircle));
            for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
                w->setEnabled(true);
            Label72->show();
        } else {
            // The label's text is left alone here, since showDisciplineEntry or
            // applySecondLabelRule decides what it says while no second discipline is held.
            setText(*SecondCircleEdit, "0");
            SecondCircleEdit->setEnabled(false);
            SecondCircleUD->setEnabled(false);
            Label72->hide();
        }
    } else {
        setText(*FirstCircleLbl, "(Non Adept)");
        setText(*FirstCircleEdit, "0");
        for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD})
            w->setEnabled(false);
        Label69->hide();
        setText(*SecondCircleEdit, "0");
        for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
            w->setEnabled(false);
    }
    // The starting circle has a meaning only with a second discipline, so its four controls are
    // shown and hidden together.
    const bool second = s.secondCircle != 0;
    if (second) CircleStartedAtUD->setPosition(s.startCircle);
    for (QWidget* w : std::initializer_list<QWidget*>{CircleStartedAtLbl, CircleStartedAtLbl2, CircleStartedAtEdit,
                                                      CircleStartedAtUD})
        w->setVisible(second);
    CircleStartedAtUD->setRange(s.minCircle, s.firstCircle);
}

// Asks DisciplineChoice for the label that suits the character as it is now, so it must run after
// the character has been changed. An empty text means no change: the label and its enabled state
// stay as they are.
void TMainForm::applySecondLabelRule() {
    const DisciplineChoice::SecondLabel label = DisciplineChoice::secondLabel(*currentCharacter);
    if (label.text.empty()) return;
    setText(*SecondCircleLbl, label.text);
    SecondCircleLbl->setEnabled(label.enabled);
}

void TMainForm::showStartedAt(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{CircleStartedAtLbl, CircleStartedAtLbl2, CircleStartedAtEdit,
                                                      CircleStartedAtUD})
        w->setVisible(visible);
}

// The first discipline's name, circle and spinner range, the controls enabled.
void TMainForm::showFirstDisciplineControls() {
    // The leading :: picks the global type, because plain Discipline inside the form is the member
    // that the page is built on.
    const ::Discipline& first = currentCharacter->FirstDiscipline;
    setText(*FirstCircleLbl, first.Name);
    // The range reaches down to 0 because lowering the circle to 0 is one way to forget the
    // discipline.
    FirstCircleUD->setRange(0, first.NumberOfCircles);
    setText(*FirstCircleEdit, std::to_string(first.CircleReached));
    for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD})
        w->setEnabled(true);
    Label69->show();
}

// No second discipline any more (forgotten, or promoted to the first).
void TMainForm::showSecondForgotten() {
    // Only the controls change here. The caller must already have updated the character through
    // forgetSecond or promoteSecond.
    setText(*SecondCircleLbl, "(No Second Discipline)");
    setText(*SecondCircleEdit, "0");
    for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
        w->setEnabled(false);
    Label72->hide();
    showStartedAt(false);
}

// Neither discipline: a non-adept.
void TMainForm::showFirstForgotten() {
    setText(*FirstCircleLbl, "(Non Adept)");
    setText(*FirstCircleEdit, "0");
    for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD})
        w->setEnabled(false);
    Label69->hide();
    setText(*SecondCircleLbl, "(Non Adept)");
    setText(*SecondCircleEdit, "0");
    for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
        w->setEnabled(false);
    // The talents page follows too: without a discipline there is no talent to name or to give
    // ranks to.
    setText(*TalentNameLbl, "(Non Adept)");
    TalentRankUD->setEnabled(false);
}

// Forgets the first discipline: the second moves up when one is held, else a non-adept remains.
void TMainForm::forgetFirstShown() {
    Character& c = *currentCharacter;
    // The character changes first in both branches. After a promotion showFirstDisciplineControls
    // reads the name, the range and the circle back from FirstDiscipline, which by then must hold
    // the former second discipline.
    if (c.SecondDiscipline.CircleReached != 0) {
        DisciplineChoice::promoteSecond(c);
        showFirstDisciplineControls();
        showSecondForgotten();
    } else {
        DisciplineChoice::forgetFirst(c);
        showFirstForgotten();
    }
}

// Learns the selected discipline: as the first when none is held, else as the second when
// canAddSecond allows it. The character is changed before the controls, and the talent grid and
// status are refreshed at the end even if nothing was learned.
void TMainForm::DisciplineListBoxDblClick() {
    const int i = DisciplineListBox->itemIndex();
    if (i < 0 || i + 1 > lookup->DisciplineCount || i + 1 >= Lookup::DisciplineCapacity) return;
    const ::Discipline& d = lookup->Disciplines[static_cast<std::size_t>(i + 1)];
    Character& c = *currentCharacter;
    // Without an options window the restriction by race applies.
    const bool restrict = OptionsForm ? OptionsForm->RestrictDisciplinesByRace : true;
    // Shows the refusal itself and returns true when there is one. It is called only where the
    // discipline could otherwise be added, so a choice ruled out by canAddSecond brings no race
    // message.
    const auto refused = [&] {
        const std::string message = DisciplineChoice::raceRefusal(c, d, restrict);
        if (message.empty()) return false;
        dialogs().messageDlg(message, MsgType::Information, MsgButtons::OK);
        return true;
    };
    if (c.FirstDiscipline.CircleReached == 0) {
        if (!refused()) {
            modified = true;
            DisciplineChoice::adoptFirst(c, d);
            showFirstDisciplineControls();
            setText(*SecondCircleEdit, "0");
            SecondCircleEdit->setEnabled(false);
            SecondCircleUD->setEnabled(false);
            Label72->hide();
            setText(*TalentNameLbl, "(No talent selected)");
            showStartedAt(false);
            // The ranks are assigned after adoptFirst, since they are worked out from the
            // character. Without an options window they are assigned as well.
            if (!OptionsForm || OptionsForm->AutoAssignTalents) AutoAssignFreeTalentRanks();
            applySecondLabelRule();
        }
    } else if (DisciplineChoice::canAddSecond(c, d) && !refused()) {
        modified = true;
        DisciplineChoice::adoptSecond(c, d);
        const ::Discipline& second = c.SecondDiscipline;
        setText(*SecondCircleLbl, second.Name);
        SecondCircleUD->setRange(0, second.NumberOfCircles);
        setText(*SecondCircleEdit, "1");
        for (QWidget* w : std::initializer_list<QWidget*>{SecondCircleLbl, SecondCircleEdit, SecondCircleUD})
            w->setEnabled(true);
        Label72->show();
        // The second discipline starts at the first one's present circle by default. With a
        // minimum of 5 and a first circle of 7, the spinner runs from 5 to 7 and stands at 7; the
        // user can lower it afterwards.
        c.SecondDisciplineStartCircle = c.FirstDiscipline.CircleReached;
        CircleStartedAtUD->setRange(c.SecondDisciplineMinCircle, c.FirstDiscipline.CircleReached);
        CircleStartedAtUD->setPosition(c.SecondDisciplineStartCircle);
        showStartedAt(true);
    }
    FillTalentGrid();
    UpdateStatus();
}

void TMainForm::FirstCircleChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const std::optional<int> n = toInteger(text(*FirstCircleEdit));
    // Text that is no number, is negative or exceeds the discipline's circles leaves the character
    // alone and puts the stored circle back. With 8 circles, "9" is rejected and "8" is taken.
    if (!n || *n < 0 || *n > c.FirstDiscipline.NumberOfCircles) {
        setText(*FirstCircleEdit, std::to_string(c.FirstDiscipline.CircleReached));
        return;
    }
    if (*n != c.FirstDiscipline.CircleReached) modified = true; // leaving the edit as it was is no change
    // Circle 0 forgets the discipline. If a second one moves up, FirstDiscipline is a different
    // discipline from here on, and the lines below use its circle.
    if (*n == 0) forgetFirstShown();
    else c.FirstDiscipline.CircleReached = *n;
    // The second discipline cannot have started at a higher circle than the first has reached, so
    // the upper bound follows the first. The spinner is enabled once there is more than one circle
    // to choose from.
    CircleStartedAtUD->setRange(CircleStartedAtUD->minimum(), c.FirstDiscipline.CircleReached);
    if (CircleStartedAtUD->maximum() > CircleStartedAtUD->minimum()) CircleStartedAtUD->setEnabled(true);
    applySecondLabelRule();
    FillTalentGrid();
    UpdateStatus();
}

void TMainForm::SecondCircleChange() {
    if (filling) return;
    Character& c = *currentCharacter;
    const std::optional<int> n = toInteger(text(*SecondCircleEdit));
    if (!n || *n < 0 || *n > c.SecondDiscipline.NumberOfCircles) {
        setText(*SecondCircleEdit, std::to_string(c.SecondDiscipline.CircleReached));
        return;
    }
    // Compared before anything is stored, since afterwards the old circle is no longer there to
    // compare with.
    if (*n != c.SecondDiscipline.CircleReached) modified = true;
    if (*n == 0) {
        DisciplineChoice::forgetSecond(c);
        showSecondForgotten();
    } else {
        c.SecondDiscipline.CircleReached = *n;
    }
    FillTalentGrid();
    UpdateStatus();
}

// Asks before forgetting, with No as the preset answer. Lowering the circle to 0 in the edit does
// the same without a question. The status is refreshed whatever the answer.
void TMainForm::ForgetFirstDiscipline() {
    Character& c = *currentCharacter;
    if (c.FirstDiscipline.CircleReached == 0) return;
    if (dialogs().messageDlg("Forget the discipline " + c.FirstDiscipline.Name + "?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) == MsgResult::Yes) {
        modified = true;
        forgetFirstShown();
        showStartedAt(false);
    }
    UpdateStatus();
}

void TMainForm::ForgetSecondDiscipline() {
    Character& c = *currentCharacter;
    // With no second discipline there is nothing to forget, so a double click on the label asks
    // nothing.
    if (c.SecondDiscipline.CircleReached == 0) return;
    if (dialogs().messageDlg("Forget the second discipline " + c.SecondDiscipline.Name + "?",
                             MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No) == MsgResult::Yes) {
        modified = true;
        DisciplineChoice::forgetSecond(c);
        showSecondForgotten();
    }
    UpdateStatus();
}

void TMainForm::CircleStartedAtChange() {
    Character& c = *currentCharacter;
    // The starting circle means nothing without a second discipline, so the edit is ignored then.
    if (filling || c.SecondDiscipline.CircleReached == 0) return;
    const std::optional<int> n = toInteger(text(*CircleStartedAtEdit));
    // Both bounds are allowed. With a minimum of 5 and the first discipline at circle 8, 5 to 8
    // are stored, while 4 or 9 bring back the stored circle.
    if (!n || *n < c.SecondDisciplineMinCircle || *n > c.FirstDiscipline.CircleReached) {
        setText(*CircleStartedAtEdit, std::to_string(c.SecondDisciplineStartCircle));
        return;
    }
    if (*n != c.SecondDisciplineStartCircle) modified = true;
    c.SecondDisciplineStartCircle = *n;
    UpdateStatus();
}

void TMainForm::AutoAssignFreeTalentRanks() {
    DisciplineChoice::autoAssignFreeTalentRanks(*currentCharacter);
}
