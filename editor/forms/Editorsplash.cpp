/*
 * Builds the splash and puts the table load off to a one-millisecond timer, so that it runs from
 * the event loop and not inside the constructor. The tick fills the tables held by
 * EditEntranceForm, either from a load handed over beforehand or by reading them itself, and then
 * hides the splash. That hide leads through hideEvent and FormHide to the warning window. Both
 * EditEntranceForm and WarningForm must therefore exist before the event loop starts.
 */
#include "Editorsplash.h"

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "AheadTableLoad.h"
#include "DataFolderNotice.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorArtwork.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Guard.h"
#include "PageBuilder.h"
#include "Splash.h"
#include "Text.h"
#include "Warning.h"
#include "Windows.h"

TSplashForm::TSplashForm() {
    setObjectName("SplashForm");
    setFixedSize(657, 324);
    auto* panel = named<QFrame>(*this, "Panel");
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(rect());
    auto* layout = new QVBoxLayout(panel);
    auto* banner = named<QLabel>(*panel, "BannerImage");
    banner->setPixmap(editorBanner(571, 136, "Ledger Forge"));
    banner->setAlignment(Qt::AlignCenter);
    VersionLbl = named<QLabel>(*panel, "VersionLbl", toQString("Version " + ProgramVersionText));
    VersionLbl->setAlignment(Qt::AlignCenter);
    VersionLbl->setStyleSheet("background: white; font-weight: bold;");
    auto* second = named<QLabel>(*panel, "SubtitleImage");
    second->setPixmap(editorBanner(605, 68, "The rule tables of Ashenmoor"));
    second->setAlignment(Qt::AlignCenter);
    auto* loading = named<QLabel>(*panel, "LoadingLbl", "Loading Tables");
    loading->setAlignment(Qt::AlignCenter);
    Progress = named<QProgressBar>(*panel, "Progress");
    Progress->setRange(0, 100);
    Progress->setValue(0);
    layout->addWidget(banner);
    layout->addWidget(VersionLbl);
    layout->addWidget(second);
    layout->addWidget(loading);
    layout->addWidget(Progress);
    setSplashStyle(*this);

    Timer1 = named<QTimer>(*this, "Timer1");
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
    Timer1->start();
}

// Defined here because destroying the unique_ptr member needs the complete AheadTableLoad, which
// the header only declares.
TSplashForm::~TSplashForm() = default;

void TSplashForm::takeTablesReadAhead(std::unique_ptr<AheadTableLoad> load) {
    tablesReadAhead_ = std::move(load);
}

void TSplashForm::Timer1Timer() {
    // Flag and timer are settled before the long load, so a second tick or a direct call returns
    // at once.
    if (loaded_) return;
    loaded_ = true;
    Timer1->stop();
    std::string errorText;
    ProgressBarLoadProgress progress(*Progress);
    Lookup& lookup = EditEntranceForm->lookup();
    MissingDataFolderNotice notice(lookup.BasePath / "Data");
    const std::unique_ptr<AheadTableLoad> ahead = std::move(tablesReadAhead_);
    // The tables read ahead count only for the very folder the menu uses and not with MemoryData;
    // otherwise LoadAll reads here.
    if (ahead && ahead->folder() == lookup.BasePath && !lookup.MemoryData)
        EditEntranceForm->takeTables(ahead->finish(errorText, &progress));
    else
        lookup.LoadAll(errorText, &progress, LoadSequence::RuleTableEditor);
    if (!errorText.empty()) dialogs().showMessage(errorText);
    hideWindow(*this);
}

void TSplashForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and must not open the
    // warning.
    if (!event->spontaneous()) runGuarded([this] { FormHide(); });
}

void TSplashForm::FormHide() {
    showWindow(*WarningForm);
}
