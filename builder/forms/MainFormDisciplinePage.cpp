// The disciplines page: the discipline list and description, the circles of the first and second
// discipline and the circle at which the second was begun.
#include "MainForm.h"

#include "Controls.h"
#include "ListBox.h"
#include "PageBuilder.h"
#include "UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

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
    setText(*CircleStartedAtEdit, "0");
    b.endRow();
    b.endGroup();
    for (QWidget* w : std::initializer_list<QWidget*>{FirstCircleLbl, FirstCircleEdit, FirstCircleUD, SecondCircleLbl,
                                                      SecondCircleEdit, SecondCircleUD})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Label69, Label72, CircleStartedAtLbl, CircleStartedAtLbl2,
                                                      CircleStartedAtEdit, CircleStartedAtUD})
        w->hide();

    b.column(2);
    DisciplineDescriptionGroupBox = b.group("DisciplineDescriptionGroupBox", "Discipline Details", 1);
    DisciplineDescriptionMemo = b.memo("DisciplineDescriptionMemo", {}, true);
    b.endGroup();
}

void TMainForm::DisciplineEnter() {
    logCall("DisciplineEnter");
    const Character& c = *currentCharacter;
    const int c1 = c.FirstDiscipline.CircleReached;
    const int c2 = c.SecondDiscipline.CircleReached;
    const int s = c.SecondDisciplineMinCircle;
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

// The discipline choice comes with its own work.
void TMainForm::DisciplineListBoxClick() {
    logCall("DisciplineListBoxClick");
}
