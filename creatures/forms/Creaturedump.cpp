/*
 * Shows a creature's card as read-only text and prints it on request. The constructor builds the
 * controls and wires both ways out to one handler, done_, through which the creature window
 * becomes usable again. The OK button goes through finish(), which hides the window itself; the
 * close box only runs the handler and leaves the hiding to the close event.
 */
#include "Creaturedump.h"

#include "Dialogs.h"
#include "Guard.h"
#include "PageBuilder.h"
#include "QtDialogs.h"
#include "RichTextBox.h"
#include "Windows.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace beastwright {

TDumpForm::TDumpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DumpForm"));
    setWindowTitle(QStringLiteral("Beast Wright - Dump"));
    setMinimumSize(800, 575);
    resize(800, 575);

    auto* layout = new QVBoxLayout(this);
    DumpRich = named<RichTextBox>(*this, QStringLiteral("DumpRich"));
    DumpRich->setReadOnly(true);
    DumpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The card lines its values up with blanks: in a fixed-pitch face.
    DumpRich->setBoxFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(DumpRich, 1);

    auto* buttons = new QHBoxLayout();
    PrintBtn = named<QPushButton>(*this, QStringLiteral("PrintBtn"), QStringLiteral("&Print"));
    OKBtn = named<QPushButton>(*this, QStringLiteral("OKBtn"), QStringLiteral("OK"));
    OKBtn->setDefault(true);
    buttons->addWidget(PrintBtn);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { runGuarded([this] { OKBtnClick(); }); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { runGuarded([this] { PrintBtnClick(); }); });
    setUpSideWindow(*this, [this] { finish(); });
    onClose(*this, [this](QCloseEvent&) {
        if (done_) done_(); // the window hides itself after the close
    });
}

// Hides before it calls the handler, so that this window is gone from view by the time the
// creature window is enabled again. An empty handler is allowed: the window then just hides.
void TDumpForm::finish() {
    hideWindow(*this);
    if (done_) done_();
}

void TDumpForm::OKBtnClick() {
    finish();
}

void TDumpForm::PrintBtnClick() {
    // When no printer is chosen nothing is printed, and the window stays open.
    if (!dialogs().choosePrinter()) return;
    DumpRich->printTo(programPrinter());
}

} // namespace beastwright
