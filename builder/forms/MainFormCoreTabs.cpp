// The handlers of the character, attributes, disciplines, talents and knacks pages, and of the
// three extra blood amounts of the magic page, wired to their controls.
#include "MainForm.h"

#include "Clickable.h"
#include "Controls.h"
#include "ListBox.h"
#include "Picture.h"
#include "StringGrid.h"
#include "UpDown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

// Binds the character page's controls to the form's handlers, so that an edit, a click or a double
// click ends in one member function. Edits that need the same wiring go through small tables of
// control and member pointer, and several controls may share a handler. The controls are
// dereferenced here, so they must exist before this runs.
void TMainForm::connectCoreTabs() {
    const std::pair<QLineEdit*, void (TMainForm::*)()> texts[] = {
        {PlayerEdit, &TMainForm::PlayerEditChange}, {NameEdit, &TMainForm::NameEditChange},
        {AgeEdit, &TMainForm::AgeEditChange},       {HeightEdit, &TMainForm::HeightEditChange},
        {WeightEdit, &TMainForm::WeightEditChange}, {HairEdit, &TMainForm::HairEditChange},
        {EyesEdit, &TMainForm::EyesEditChange}};
    // The handler is copied into the lambda under its own name: C++17 does not let a lambda
    // capture a structured binding directly, and the loop variable is gone by the time the control
    // changes.
    for (const auto& [edit, handler] : texts) onChange(*edit, [this, h = handler] { (this->*h)(); });
    onChange(*SexCBox, [this] { SexCBoxChange(); });
    connect(DescriptionMemo, &QTextEdit::textChanged, this, [this] { DescriptionMemoChange(); });
    onClick(*NameGenBtn, [this] { NameGenBtnClick(); });
    // Change and exit both run these handlers.
    const std::pair<QLineEdit*, void (TMainForm::*)()> checked[] = {{LPAwardsEdit, &TMainForm::LPAwardedChange},
                                                                     {MiscLPEdit, &TMainForm::MiscLPEditChange}};
    for (const auto& [edit, handler] : checked) {
        onChange(*edit, [this, h = handler] { (this->*h)(); });
        onExit(*edit, [this, h = handler] { (this->*h)(); });
    }
    onClick(*AwardBtn, [this] { AwardBtnClick(); });
    onClick(*SpendBtn, [this] { SpendBtnClick(); });
    onClick(*LPBreakDownBtn, [this] { ViewLPBreakDown(); });
    // Both karma edits and the image lead to the same handler, which is not told which of them
    // fired.
    onChange(*KarmaBoughtEdit, [this] { KarmaChange(); });
    onChange(*KarmaSpentEdit, [this] { KarmaChange(); });
    onClick(*static_cast<QWidget*>(KarmaExclameImg), [this] { KarmaChange(); });
    onClick(*SelectPortraitBtn, [this] { SelectPortraitBtnClick(); });
    onClick(*RemovePortraitBtn, [this] { RemovePortraitBtnClick(); });
    // A double click can land on the picture or on the panel, so both are wired.
    onDoubleClick(*static_cast<QWidget*>(PortraitPanel), [this] { SelectPortraitBtnClick(); });
    onDoubleClick(*static_cast<QWidget*>(PortraitImg), [this] { SelectPortraitBtnClick(); });
    onChange(*RaceCBox, [this] { RaceChange(); });
}
