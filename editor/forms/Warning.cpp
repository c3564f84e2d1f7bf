/*
 * Builds a fixed-size window from a table of text lines and lets the user go on or quit. The
 * constructor lays out the labels and the button, then wires both ways out: OK shows the entrance
 * form and hides this window, while closing it calls that form's endProgram with 0. The entrance
 * form is looked up only when either happens, so it may be created after this window.
 */
#include "Warning.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Controls.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "PageBuilder.h"
#include "Windows.h"

const char* const TWarningForm::Lines[11] = {
    "WARNING",
    "These are the Houses of the Holy!",
    "Tresspassers may cause damage,",
    "and might want to back up the system ",
    "tables (.mo2data files) before moving on.",
    "If the Amber Cairn is running,",
    "you should close it before moving on.",
    "Changing names or deleting things might",
    "make the Amber Cairn unstartable,",
    "and will make character files using ",
    "those things unloadable",
};

TWarningForm::TWarningForm() {
    setObjectName("WarningForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Warning");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(513, 494);
    auto* layout = new QVBoxLayout(this);
    auto* icon = named<QLabel>(*this, "WarningIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    layout->addWidget(icon, 0, Qt::AlignLeft);
    QFont body("Sans", 12);
    for (int line = 0; line < 11; ++line) {
        // Indices count from 0, so the gaps come before Line2, Line6 and Line8: the title stands
        // apart from blocks of four, two and four lines.
        if (line == 1 || line == 5 || line == 7) layout->addSpacing(14); // the three groups
        auto* label = named<QLabel>(*this, QString("Line%1").arg(line + 1), QString::fromLatin1(Lines[line]));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(line == 0 ? QFont("Serif", 22, QFont::Bold) : body);
        layout->addWidget(label);
    }
    layout->addStretch();
    OkBtn = named<QPushButton>(*this, "OkBtn", "OK");
    OkBtn->setDefault(true);
    layout->addWidget(OkBtn, 0, Qt::AlignHCenter);
    onClick(*OkBtn, [this] { OkBtnClick(); });
    setUpSideWindow(*this, [] {}); // Return presses OK; Escape does not end the program
    // Closing the warning ends the program without writing anything.
    onClose(*this, [](QCloseEvent&) {
        if (EditEntranceForm && EditEntranceForm->endProgram) EditEntranceForm->endProgram(0);
    });
    centreOnScreen(*this);
}

void TWarningForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    OkBtn->setFocus();
}

void TWarningForm::OkBtnClick() {
    showWindow(*EditEntranceForm);
    // Hidden rather than closed, because the close handler set in the constructor would end the
    // program.
    hideWindow(*this);
}
