/*
 * Shows a small fixed-size window with version, credits and clickable links. The constructor sets
 * only the frame and registers build, which creates the widgets before the first show, so the
 * widget members must not be used earlier. build also connects the clicks and FormShow, which
 * fills in the version. The link handlers hand fixed targets to the shell, and one opens the
 * postcard window instead.
 */
#include "AboutForm.h"

#include "Artwork.h"
#include "Clickable.h"
#include "Controls.h"
#include "FirstShow.h"
#include "Functions.h"
#include "Links.h"
#include "PostcardForm.h"
#include "Shell.h"
#include "Windows.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TAboutForm* AboutForm = nullptr;

namespace {
// The parent owns the label, so no caller deletes it. The name is read as Latin-1 and must stay
// within that character set.
QLabel* centred(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}
// Gives the label only the look of a link, a hand cursor and a tooltip. It does nothing when
// clicked until build connects a handler.
QLabel* link(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    QLabel* label = centred(parent, name, text);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(hint);
    return label;
}
} // namespace

TAboutForm::TAboutForm() : SideWindow("AboutForm", "About The Amber Cairn") {
    // Replaces all window flags, leaving a title bar with a close button. Qt hides a visible
    // window when its flags change, so this belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Without this Qt need not paint the background from the palette, and the white set below
    // might not appear.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // The layout has to fit this size, because the user cannot enlarge the window.
    setFixedSize(420, 560);

    // Set here, not in build, so other code can reach the window before its contents exist.
    AboutForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TAboutForm::build() {
    // Passing the form installs the layout on it. Widgets appear from top to bottom in the order
    // they are added below.
    auto* layout = new QVBoxLayout(this);
    Image2 = link(this, "Image2", {}, QStringLiteral("Click to go to the Amber Cairn website"));
    // The label starts empty, and the picture is made by the function given here rather than while
    // the window is being built.
    setPictureOnFirstShow(*Image2, [] { return cairnPicture(QSize(380, 150)); });
    layout->addWidget(Image2);
    VersionLbl = centred(this, "VersionLbl", {});
    layout->addWidget(VersionLbl);
    Label2 = centred(this, "Label2", QStringLiteral("Character Creator for "));
    layout->addWidget(Label2);
    Image1 = link(this, "Image1", {}, QStringLiteral("Click to go to the Ashenmoor website"));
    setPictureOnFirstShow(*Image1, [] { return wordMarkPicture(QSize(260, 40)); });
    layout->addWidget(Image1);
    Label3 = link(this, "Label3", QStringLiteral("Second Edition"), QStringLiteral("Click to go to the Ashenmoor website"));
    layout->addWidget(Label3);
    layout->addWidget(centred(this, "AuthorLbl", QStringLiteral("Written and kept by the Amber Cairn makers")));
    CreditsMemo = new QTextEdit(this);
    CreditsMemo->setObjectName(QStringLiteral("CreditsMemo"));
    CreditsMemo->setReadOnly(true);
    CreditsMemo->setPlainText(QStringLiteral(
        "Thanks to everyone who sent rule corrections, table entries and bug reports,\n"
        "and to the players who tried every new version at their tables."));
    // Keeps the credits from taking up the window's fixed height; longer text scrolls inside the
    // box.
    CreditsMemo->setFixedHeight(70);
    layout->addWidget(CreditsMemo);
    Label16 = link(this, "Label16", QStringLiteral("Contact: contact@ambercairn.example.org"),
                   QStringLiteral("Click to send contact mail"));
    layout->addWidget(Label16);
    // Starts with neither text nor tooltip, but is connected below like the other links.
    Label1 = link(this, "Label1", QString(), {});
    layout->addWidget(Label1);
    Label6 = link(this, "Label6", QStringLiteral("Name lists from the Amber Cairn name collection"),
                  QStringLiteral("Click to go to the Amber Cairn name collection"));
    layout->addWidget(Label6);
    auto* notice = centred(this, "NoticeLbl",
                           QStringLiteral("Ashenmoor is a trademark of its owners. This program is not an official product.\n"
                                          "This program is provided as is, without warranty of any kind."));
    // The window's width is fixed, so long lines of the notice have to wrap to stay readable.
    notice->setWordWrap(true);
    layout->addWidget(notice);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    // Lets the Enter key press Close.
    CloseBtn->setDefault(true);
    layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);

    ::onClick(*Image2, [this] { Image2Click(); });
    ::onClick(*Image1, [this] { Image1Click(); });
    ::onClick(*Label3, [this] { Image1Click(); });
    ::onClick(*Label16, [this] { Label16Click(); });
    ::onClick(*Label6, [this] { Label6Click(); });
    ::onClick(*Label1, [this] { Label1Click(); });
    ::onClick(*static_cast<QAbstractButton*>(CloseBtn), [this] { CloseBtnClick(); });
    // Connected after the widgets exist, because FormShow uses VersionLbl and CloseBtn.
    onShow(*this, [this] { FormShow(); });
    centreOnScreen(*this);
}

void TAboutForm::FormShow() {
    setText(*VersionLbl, "Version " + ProgramVersionText);
    // Puts the keyboard on Close, so it does not start in the credits box, which can also take
    // focus.
    CloseBtn->setFocus();
}

void TAboutForm::CloseBtnClick() {
    leave();
}

void TAboutForm::Image2Click() {
    shell().openDocument(links::ProductSite);
}

// Serves both the picture and the edition line below it, which lead to the same site.
void TAboutForm::Image1Click() {
    shell().openDocument(links::GameSite);
}

void TAboutForm::Label16Click() {
    // The mail link goes through the same call as the web links.
    shell().openDocument(links::ContactMail);
}

void TAboutForm::Label6Click() {
    shell().openDocument(links::NamesSite);
}

void TAboutForm::Label1Click() {
    // The postcard window may not have been created; the click then does nothing.
    if (!PostcardForm) return;
    // Set before the window is shown, so it already knows where it was opened from when it
    // appears.
    PostcardForm->Opener = "About";
    showSideWindow(*this, *PostcardForm);
}
