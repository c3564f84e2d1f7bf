/*
 * Builds the splash window completely in its constructor: a picture as background, the title lines
 * at the top, the notice and loading progress at the bottom. The constructor finally puts the
 * window into the global SplashForm, through which other code can reach the public labels and the
 * progress bar.
 */
#include "SplashForm.h"

#include "Artwork.h"
#include "Functions.h"
#include "Splash.h"
#include "Text.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TSplashForm* SplashForm = nullptr;

namespace {
// The font size is in pixels, so the lines keep their proportion to the window's fixed pixel size.
// The transparent background lets the picture show behind the text.
QLabel* line(QWidget* parent, const char* name, const QString& text, int pixels, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #f4e6c8; background: transparent;"));
    return label;
}
} // namespace

TSplashForm::TSplashForm() : QWidget(nullptr) {
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(670, 439);
    setSplashStyle(*this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // size() must be read after setFixedSize, since the picture is made for exactly that size. The
    // brush is painted because autoFillBackground is on.
    palette.setBrush(QPalette::Window, QBrush(cairnPicture(size())));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(line(this, "TitleLbl", QStringLiteral("The Amber Cairn"), 40, true));
    VersionLbl = line(this, "VersionLbl", QString(), 16);
    layout->addWidget(VersionLbl);
    layout->addWidget(line(this, "CreatorLbl", QStringLiteral("Character Creator for"), 16));
    layout->addWidget(line(this, "EditionLbl", QStringLiteral("Second Edition"), 18, true));
    // The credit goes above the cairn: below the title lines it would cover the cairn's lowest stone.
    layout->addWidget(line(this, "CreditLbl", QStringLiteral("Written by the Amber Cairn makers"), 12));
    // The stretch takes the spare height and so pushes the notice and the progress bar to the
    // lower edge.
    layout->addStretch(1);
    layout->addWidget(line(this, "NoticeLbl",
                           QStringLiteral("This program is free.\nIf you like it, the author asks you for a postcard."),
                           12));
    LoadingLbl = line(this, "LoadingLbl", QStringLiteral("Loading Tables ..."), 13);
    layout->addWidget(LoadingLbl);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    Progress->setFixedHeight(14);
    layout->addWidget(Progress);

    VersionLbl->setText(toQString("Version " + ProgramVersionText));
    Progress->setValue(0);
    SplashForm = this;
}
