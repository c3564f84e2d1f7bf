/*
 * Shows a frameless notice with a picture, a text and an OK button, then hands control back to the
 * window it was opened from. The controls are made in build, which the constructor registers to
 * run ahead of the first show. OK and a window close both end in BitBtn1Click, which reads Opener,
 * enables the window to return to and hides this one. Opener therefore has to be set before the
 * user can leave.
 */
#include "PostcardForm.h"

#include "AboutForm.h"
#include "Artwork.h"
#include "Controls.h"
#include "FirstShow.h"
#include "Windows.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TPostcardForm* PostcardForm = nullptr;

TPostcardForm::TPostcardForm() : SideWindow("PostcardForm", "The Vevovudo Verar") {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(648, 540);
    PostcardForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TPostcardForm::build() {
    auto* outer = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // A child widget does not paint its own window colour by default, so the white set below would
    // not show without this.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    setPictureOnFirstShow(*picture, [] { return cairnPicture(QSize(600, 220)); });
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* notice = new QLabel(panel);
    notice->setObjectName(QStringLiteral("NoticeLbl"));
    notice->setWordWrap(true);
    notice->setText(QStringLiteral(
        "The Vevovudo Verar\n\n"
        "The Amber Cairn is free. It costs nothing to use and nothing to pass on.\n\n"
        "If it helps you build your characters, the author asks only one thing in return: send a "
        "postcard from where you live, with a line about your group and the characters you play. "
        "Every card is pinned to the wall beside the desk where the next version is written.\n\n"
        "The address is on the project's web site."));
    // Stretch 1 gives the notice the spare height, while the picture and the button keep theirs.
    layout->addWidget(notice, 1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    outer->addWidget(panel);
    ::onClick(*static_cast<QAbstractButton*>(BitBtn1), [this] { BitBtn1Click(); });
    centreOnScreen(*this);
}

void TPostcardForm::BitBtn1Click() {
    // Opener "About" with no about box made yet falls through to the main window, which may itself
    // be null, hence the test below.
    QWidget* back = Opener == "About" && AboutForm ? static_cast<QWidget*>(AboutForm) : mainWindowWidget();
    if (back) enableWindow(*back, true);
    hideWindow(*this);
}

// A frameless window can still be closed from the keyboard or the system, and the window behind
// must be enabled then too.
void TPostcardForm::closeEvent(QCloseEvent* event) {
    BitBtn1Click();
    event->accept();
}
