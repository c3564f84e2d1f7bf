/*
 * Shows a finished listing in a window of its own and lets the user print it, save it or change
 * its font. Other code fills DumpRich first and then calls showListing, which disables the main
 * window while the listing is up. Return, Escape and the close box must therefore each enable the
 * main window again. Printing and saving get a reason text back from the box, where empty means
 * success, and report a failure in a message.
 */
#include "Dump.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "Dialogs.h"
#include "Functions.h"
#include "QtDialogs.h"
#include "ShownPath.h"
#include "Text.h"
#include "Windows.h"

// The constructor leaves this alone; whoever creates the window sets it, and clears it before the
// window is destroyed.
TDumpForm* DumpForm = nullptr;

TDumpForm::TDumpForm(QWidget* mainWindow) : QWidget(nullptr), mainWindow_(mainWindow) {
    setObjectName("DumpForm");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("The Amber Cairn - Character Listing");
    setMinimumSize(800, 575);
    resize(800, 575);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(40);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(8, 6, 8, 6);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    BtnClose = button("BtnClose", "&Return");
    PrintBtn = button("PrintBtn", "&Print");
    BitBtn1 = button("BitBtn1", "&Font");
    buttons->addStretch();
    layout->addWidget(Panel1);

    DumpRich = new RichTextBox(this);
    DumpRich->setObjectName("DumpRich");
    DumpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font("Souvenir Lt BT"); // a substitute where it is missing
    font.setPixelSize(13);
    DumpRich->setBoxFont(font);
    DumpRich->setStopFont(font); // the listings' stops are given for this font
    layout->addWidget(DumpRich, 1);

    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    onClose(*this, [this](QCloseEvent&) { FormClose(); });
    // Comes after the resize above, so the size is settled before the window is first centred.
    centreOnEveryShow(*this);
    BtnClose->setFocus();
}

void TDumpForm::showListing() {
    if (mainWindow_) enableWindow(*mainWindow_, false);
    // The listing opens at the top, wherever the box's cursor was left.
    DumpRich->moveCursor(QTextCursor::Start);
    showWindow(*this);
    // The scroll bars are set after the show as well as the cursor before it, so the view itself
    // starts at the top left.
    DumpRich->verticalScrollBar()->setValue(0);
    DumpRich->horizontalScrollBar()->setValue(0);
    BtnClose->setFocus();
}

void TDumpForm::BtnCloseClick() {
    // The main window is enabled before this one hides, so that it can become the active window
    // again.
    if (mainWindow_) enableWindow(*mainWindow_, true);
    hideWindow(*this);
}

// Reached by closing the window itself, which does not pass through BtnCloseClick.
void TDumpForm::FormClose() {
    if (mainWindow_) enableWindow(*mainWindow_, true);
}

void TDumpForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        BtnCloseClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TDumpForm::printListing() {
    // A cancelled dialog stops here: nothing is printed and no message appears.
    return dialogs().choosePrinter() && printChosen();
}

bool TDumpForm::printChosen() {
    QPrinter& printer = programPrinter();
    const std::string reason = DumpRich->print(printer);
    if (reason.empty()) return true;
    dialogs().showMessage(RichTextBox::printFailure(printer, reason));
    return false;
}

void TDumpForm::PrintBtnClick() {
    printListing();
}

void TDumpForm::BitBtn1Click() {
    // The choice goes in with the present font and comes back with the new one; cancelling leaves
    // the box as it was. The stop font is not touched, so the tab stops stay those of the
    // constructor's font.
    FontChoice choice = toFontChoice(DumpRich->boxFont());
    if (!dialogs().chooseFont(choice)) return;
    DumpRich->setBoxFont(toQFont(choice));
}

bool TDumpForm::saveListing(const std::string& fileName) {
    // The trimmed name serves both the saving and the message, so the user reads the path that was
    // really tried.
    const std::filesystem::path name = trimmedText(fileName);
    const std::string reason = DumpRich->saveAsRtf(name);
    if (reason.empty()) return true;
    dialogs().showMessage("The listing could not be saved as " + shownPath(name) + ": " + reason);
    return false;
}
