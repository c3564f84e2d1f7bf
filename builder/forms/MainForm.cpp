/*
 * Builds the character editor's main window and carries it from construction to the end of the
 * process. The constructor makes the menus, the ten tab pages, the status panel and the event
 * hooks, but leaves the window disabled and the rule tables unread. FormShow loads the tables and
 * enables the window; FormActivate then does its work once, filling the lists from the tables,
 * loading the settings, refreshing the pages and opening a file named on the command line. On the
 * way out FormCloseQuery can hold the window open, and FormClose stores the settings and exits.
 * These steps share `lookup`, `currentCharacter`, `currentFileName` and `modified`.
 */
#include "MainForm.h"

#include "AheadTableLoad.h"
#include "Artwork.h"
#include "Clickable.h"
#include "Controls.h"
#include "Functions.h"
#include "Guard.h"
#include "LatePage.h"
#include "LPBreakDownForm.h"
#include "ListBox.h"
#include "Menus.h"
#include "OptionsWindow.h"
#include "Splash.h"
#include "SplashForm.h"
#include "StringGrid.h"
#include "TabPictures.h"
#include "Text.h"
#include "TopScrollArea.h"
#include "UpDown.h"
#include "WindowQuery.h"
#include "Windows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <ctime>
#include <optional>

TMainForm* MainFormWindow = nullptr;

namespace {
// The size the window opens with where the screen has room; every page fits whole in it.
constexpr QSize OpeningSize(1280, 800);
} // namespace

// The command line is only stored here. Its file is opened in the first FormActivate, because the
// tables are not loaded before FormShow.
TMainForm::TMainForm(const std::filesystem::path& folder, const std::string& commandLine)
    : QMainWindow(nullptr), commandLineFile(commandLine) {
    setObjectName(QStringLiteral("MainForm"));
    // The window is disabled until its first show has loaded the tables.
    setEnabled(false);
    programFolder = folder;
    // An empty character is put in place before any page is made, so the code that reads
    // `currentCharacter` has one even if no file is ever opened.
    replaceCharacter(std::make_unique<Character>());
    lookupOwner = std::make_unique<Lookup>(folder);
    // A plain pointer into what `lookupOwner` holds. Whoever replaces the owner's store must set
    // this again, as FormShow does.
    lookup = lookupOwner.get();
    // Held as a function so that it can be replaced; FormClose ends the program through it.
    exitProgram = [](int status) { std::exit(status); };
    MainForm = this;
    MainFormWindow = this;
    setMainWindowWidget(this);

    SaveDialog = {"Save Character", "Ashenmoor 2 Character File (*.mo2)", "mo2", {}, "Unnamed"};
    OpenDialog = {"Open Character", "Ashenmoor 2 Character File (*.mo2)", "mo2", {}, {}};
    HTMLSaveDialog = {"Save As HTML", "Web Page (*.html)", "HTML", {}, "Unnamed"};
    RTFSaveDialog = {"Save As Rich Text", "Rich Text File (*.rtf)", "rtf", {}, "Unnamed"};
    OpenPortraitDialog = {"Select Portrait",
                          "Pictures (*.jpg *.jpeg *.bmp *.png *.gif *.ico *.emf *.wmf *.tif *.tiff);;All files (*)",
                          {}, {}, {}};

    setWindowTitle(toQString("The Amber Cairn " + ProgramVersionText + " - (Unnamed)"));
    createMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("CentralPanel"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    PageControl = new QTabWidget(central);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setIconSize(QSize(16, 16));
    // On a screen too small for the pages they scroll, so that every control can be reached; the
    // status panel below them stays in view.
    auto* scroll = new TopScrollArea(PageControl, central);
    scroll->setObjectName(QStringLiteral("CentralScroll"));
    layout->addWidget(scroll, 1);
    // Holds the addresses of the page members, so that the loop below can fill them. This list,
    // `captions` and `late` are read in step by `at`: a page added, removed or moved in one must
    // be changed in all three.
    const std::pair<QWidget**, const char*> pages[] = {
        {&CharacterTab, "CharacterTab"}, {&Attributes, "Attributes"}, {&Discipline, "Discipline"},
        {&Talents, "Talents"},           {&Knacks, "Knacks"},         {&Skills, "Skills"},
        {&EquipmentTab, "EquipmentTab"}, {&Spells, "Spells"},         {&MagicTab, "MagicTab"},
        {&Validation, "Validation"},
    };
    const char* captions[] = {"Character", "Attributes", "Disciplines", "Talents", "Knacks",
                              "Skills",    "Equipment",  "Spells",      "Magic",   "Validation"};
    int at = 0;
    // A page counts towards the pages' size once it has been shown, on every screen: the first
    // show measures the character page alone, and on a screen too small for a page the pages
    // scroll as far as it needs from its first show on.
    // The pages after the character page but the last are built at their first need; the
    // validation page is small and always in use.
    LatePage* const late[] = {nullptr,      &attributesPage, &disciplinePage, &talentsPage, &knacksPage,
                              &skillsPage,  &equipmentPage,  &spellsPage,     &magicPage,   nullptr};
    for (const auto& [page, name] : pages) {
        *page = late[at] ? new LateBuiltPage(*late[at], PageControl) : new LateMeasuredPage(PageControl);
        (*page)->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(*page, QString::fromLatin1(captions[at]));
        // The first eight pages, Character to Spells, use their own index as picture number. After
        // that the numbers part: Magic, at index 8, has a picture constant of its own, and
        // Validation, at index 9, takes picture 8. Both are set after the loop.
        if (at < 8) setTabPicture(*PageControl, **page, tabImages(), at);
        ++at;
    }
    setTabPicture(*PageControl, *MagicTab, tabImages(), MagicTabPicture);
    setTabPicture(*PageControl, *Validation, tabImages(), 8);

    // The character and validation pages have a null entry in `late`, so their controls are made
    // directly in this constructor. The others only get a build function here, which runs when the
    // page is first needed.
    setupCharacterPage();
    attributesPage.setBuild([this] { buildAttributesPage(); });
    disciplinePage.setBuild([this] { buildDisciplinesPage(); });
    talentsPage.setBuild([this] { buildTalentsPage(); });
    knacksPage.setBuild([this] { buildKnacksPage(); });
    skillsPage.setBuild([this] { buildSkillsPage(); });
    followSkillTables();
    equipmentPage.setBuild([this] { buildEquipmentPage(); });
    spellsPage.setBuild([this] { buildSpellsPage(); });
    magicPage.setBuild([this] { buildMagicPage(); });
    // Has to follow the setBuild calls above, since it runs the functions they hand over.
    if (everyPageAtOnce) buildEveryPage();
    setupValidationPage();
    connectCoreTabs();
    createStatusPanel(*central);
    // createStatusPanel has just made Panel2. Added after the scroll area and without a stretch
    // factor, it sits at the bottom while the scroll area takes the spare height.
    layout->addWidget(Panel2);
    setCentralWidget(central);

    // Hooked up only after all tabs are added and the pages are set up, so the tab widget's choice
    // of a first current page during addTab reaches none of these handlers. The equipment page
    // gets no handler here.
    onPageEnter(*PageControl, *CharacterTab, [this] { CharacterTabEnter(); });
    onPageEnter(*PageControl, *Attributes, [this] { AttributesEnter(); });
    onPageEnter(*PageControl, *Discipline, [this] { DisciplineEnter(); });
    onPageEnter(*PageControl, *Talents, [this] { TalentsEnter(); });
    onPageEnter(*PageControl, *Knacks, [this] { KnacksEnter(); });
    onPageEnter(*PageControl, *Skills, [this] { SkillsEnter(); });
    onPageEnter(*PageControl, *Spells, [this] { SpellsEnter(); });
    onPageEnter(*PageControl, *MagicTab, [this] { MagicTabEnter(); });
    onPageEnter(*PageControl, *Validation, [this] { ValidationEnter(); });

    // The window events come last for the same reason: their handlers use the menus, pages and
    // labels made above.
    onShow(*this, [this] { FormShow(); });
    onActivate(*this, [this] { FormActivate(); });
    onClose(*this, [this](QCloseEvent&) { FormClose(); });
    onCloseQuery(*this, [this] { return FormCloseQuery(); });
    keepShortcutsInEdits(*this);

    // Opened at this size where the screen has room, else at the room there is, centred.
    resize(OpeningSize);
    setMinimumSize(640, 480);
    centreOnEveryShow(*this);
}

// Clears each global only while it still names this window, so that a window made later keeps its
// own entry.
TMainForm::~TMainForm() {
    if (MainForm == this) MainForm = nullptr;
    if (MainFormWindow == this) MainFormWindow = nullptr;
    if (mainWindowWidget() == this) setMainWindowWidget(nullptr);
}

// Covers the eight pages that have a LatePage. Character and Validation are missing because the
// constructor sets them up itself.
void TMainForm::buildEveryPage() {
    for (LatePage* page : {&attributesPage, &disciplinePage, &talentsPage, &knacksPage, &skillsPage, &equipmentPage,
                           &spellsPage, &magicPage})
        page->ensureBuilt();
}

// In the menu calls the first string is the object name and the second the caption, where & marks
// the keyboard letter. Each action calls a member function through a lambda on `this`, so the
// window must outlive its menus, which it does as their parent.
void TMainForm::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    FileMenu = addMenu(*bar, "File1", "&File");
    New1 = addMenuItem(*FileMenu, "New1", "&New", [this] { New1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_N));
    NPC1 = addMenuItem(*FileMenu, "NPC1", "Generate Random Character ...", [this] { NPC1Click(); },
                       QKeySequence(Qt::CTRL | Qt::Key_G));
    addSeparator(*FileMenu);
    Open1 = addMenuItem(*FileMenu, "Open1", "&Open...", [this] { Open1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    Reopen1 = addSubmenu(*FileMenu, "Reopen1", "&Reopen");
    // One handler for each recent-file slot. If RecentFiles::Count is raised, a handler must be
    // added here, as the missing entries would be empty functions; if it is lowered below the
    // number listed, this no longer compiles.
    const std::function<void()> leaves[RecentFiles::Count] = {
        [this] { ReopenMenuLeaf0Click(); }, [this] { ReopenMenuLeaf1Click(); }, [this] { ReopenMenuLeaf2Click(); },
        [this] { ReopenMenuLeaf3Click(); }, [this] { ReopenMenuLeaf4Click(); }};
    for (int i = 0; i < RecentFiles::Count; ++i) {
        const std::string name = "ReopenMenuLeaf" + std::to_string(i);
        ReopenMenuLeaf[i] = addMenuItem(*Reopen1, name.c_str(), "", leaves[i]);
        // The slots start without text and hidden, and the Reopen entry itself starts disabled, so
        // an empty list offers nothing to click.
        ReopenMenuLeaf[i]->setVisible(false);
    }
    Reopen1->menuAction()->setEnabled(false);
    addSeparator(*FileMenu);
    Save1 = addMenuItem(*FileMenu, "Save1", "&Save", [this] { Save1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    // Off until the character has a file to write to; FormActivate turns it on after opening a
    // command-line file.
    Save1->setEnabled(false);
    SaveAs1 = addMenuItem(*FileMenu, "SaveAs1", "Save &As...", [this] { SaveAs1Click(); },
                          QKeySequence(Qt::CTRL | Qt::Key_A));
    SaveAsHTML1 = addMenuItem(*FileMenu, "SaveAsHTML1", "Save As &HTML", [this] { SaveAsHTML1Click(); });
    SaveAsText1 = addMenuItem(*FileMenu, "SaveAsText1", "Save As Rich &Text", [this] { SaveAsText1Click(); });
    addSeparator(*FileMenu);
    PrintCharacterListing1 = addMenuItem(*FileMenu, "PrintCharacterListing1", "Print Character Listing",
                                         [this] { PrintCharacterListing1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    addSeparator(*FileMenu);
    Exit1 = addMenuItem(*FileMenu, "Exit1", "E&xit", [this] { Exit1Click(); });

    ViewMenu = addMenu(*bar, "View1", "&View");
    Print1 = addMenuItem(*ViewMenu, "Print1", "Character &Listing ...", [this] { Print1Click(); },
                         QKeySequence(Qt::CTRL | Qt::Key_L));
    ViewShortListing = addMenuItem(*ViewMenu, "ViewShortListing", "Short &Description ...",
                                   [this] { ViewShortListingClick(); }, QKeySequence(Qt::CTRL | Qt::Key_D));
    HTML1 = addMenuItem(*ViewMenu, "HTML1", "HTML Sheet ... ", [this] { HTML1Click(); },
                        QKeySequence(Qt::CTRL | Qt::Key_H));
    addSeparator(*ViewMenu);
    StepandDiceTable1 = addMenuItem(*ViewMenu, "StepandDiceTable1", "Step and Dice Table ...",
                                    [this] { StepandDiceTable1Click(); });
    addSeparator(*ViewMenu);
    Options1 = addMenuItem(*ViewMenu, "Options1", "&Options", [this] { Options1Click(); });

    HelpMenu = addMenu(*bar, "Help1", "&Help");
    TheVevovudoVerar1 = addMenuItem(*HelpMenu, "TheVevovudoVerar1", "The Vevovudo Verar...",
                                    [this] { TheVevovudoVerar1Click(); });
    About1 = addMenuItem(*HelpMenu, "About1", "&About...", [this] { About1Click(); });

    ToolBar1 = addToolBar(QStringLiteral("Tools"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    NewBtn = addToolButton(*ToolBar1, "NewBtn", "New", "New Character", [this] { NewBtnClick(); });
    LoadBtn = addToolButton(*ToolBar1, "LoadBtn", "Open", "Load Character", [this] { LoadBtnClick(); });
    SaveBtn = addToolButton(*ToolBar1, "SaveBtn", "Save", "Save Character As", [this] { SaveBtnClick(); });
    ToolBar1->addSeparator();
    PrintBtn = addToolButton(*ToolBar1, "PrintBtn", "Dump", "Show a simple listing of the Character.",
                             [this] { PrintBtnClick(); });
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
}

// Lays out one row of captions and figures. Both helpers append to the row as they create a label,
// so the order of the calls is the order on screen.
void TMainForm::createStatusPanel(QWidget& parent) {
    Panel2 = new QWidget(&parent);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* row = new QHBoxLayout(Panel2);
    row->setContentsMargins(8, 2, 8, 2);
    const QString hint = QStringLiteral("Double click for Legend Point breakdown.");
    auto value = [&](const char* name) {
        auto* label = new QLabel(QStringLiteral("0"), Panel2);
        label->setObjectName(QString::fromLatin1(name));
        row->addWidget(label);
        return label;
    };
    auto caption = [&](const char* name, const char* text) {
        if (row->count() > 0) row->addSpacing(12); // clear of the value before, however long it is
        QLabel* label = value(name);
        label->setText(QString::fromLatin1(text));
        return label;
    };
    QLabel* title = caption("Label20", "Legend Points:");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The calls in a braced list run from left to right, so the labels enter the row in the order
    // written here, and the three figure members are assigned along the way. Moving an entry moves
    // its label in the window.
    QLabel* labels[] = {title,
                        caption("Label21", "Awarded :"), LPAwardedMainLbl = value("LPAwardedMainLbl"),
                        caption("Label22", "Used :"), LPUsedMainLbl = value("LPUsedMainLbl"),
                        caption("Label23", "Unused :"), LPLeftMainLbl = value("LPLeftMainLbl")};
    row->addStretch(1);
    // Labels and panel all get the hint and the handler, so a double click on a figure or in the
    // gaps between them opens the breakdown.
    for (QWidget* w : labels) {
        w->setToolTip(hint);
        onDoubleClick(*w, [this] { ViewLPBreakDown(); });
    }
    // Room for several digits, so that the captions to the right do not shift each time a short
    // figure changes.
    for (QLabel* value : {LPAwardedMainLbl, LPUsedMainLbl, LPLeftMainLbl}) value->setMinimumWidth(60);
    Panel2->setToolTip(hint);
    onDoubleClick(*Panel2, [this] { ViewLPBreakDown(); });
}

// Takes ownership of a table load started elsewhere. It must be handed over before the window is
// first shown, because FormShow is where it is used; without one, FormShow reads the tables
// itself.
void TMainForm::takeTablesReadAhead(std::unique_ptr<AheadTableLoad> load) {
    tablesReadAhead = std::move(load);
}

// The order matters: splash painted, tables loaded, errors reported, window enabled, splash
// hidden. The first activation is then queued, so it finds the tables loaded.
void TMainForm::FormShow() {
    if (SplashForm) showSplashPainted(*SplashForm);
    std::string errors;
    // Without a splash window there is no bar to move, and the load gets a null progress pointer.
    // The object lives until the function ends, so the pointer stays valid through either way of
    // loading.
    std::optional<ProgressBarLoadProgress> bar;
    if (SplashForm) bar.emplace(*SplashForm->Progress);
    LoadProgress* progress = bar ? &*bar : nullptr;
    // The tables read ahead stand in for the window's own store while that is still the one it
    // was made with, on the same folder.
    const std::unique_ptr<AheadTableLoad> ahead = std::move(tablesReadAhead);
    // Used only if a load was handed over, `lookup` still points at the window's own store, that
    // store has no data yet and both have the same folder. If one of these fails, the tables are
    // read here instead. The load was moved out of the member, so it is gone after this call in
    // both cases.
    if (ahead && lookup == lookupOwner.get() && !lookup->MemoryData && ahead->folder() == lookup->BasePath) {
        // Assigning the owner destroys the old store, so `lookup` dangles until the next line
        // points it at the new one.
        lookupOwner = ahead->finish(errors, progress);
        lookup = lookupOwner.get();
    } else {
        lookup->LoadAll(errors, progress);
    }
    // Both ways of loading collect their errors in one text. They are reported but do not stop the
    // start: the window is enabled all the same.
    if (!errors.empty()) dialogs().messageDlg(errors, MsgType::Error, MsgButtons::OK);
    enableWindow(*this, true);
    if (SplashForm) hideWindow(*SplashForm);
    CharacterDescriptionGroupBox->setMinimumHeight(325);
    ValidationGroupBox->setMinimumHeight(454);
    // Some desktops never make a new window the active one; the first activation must run anyway
    // (a later activation does nothing).
    QTimer::singleShot(0, this, [this] { runGuarded([this] { FormActivate(); }); });
}

// Does the start-up work that needs loaded tables. Both the activation hook and the timer in
// FormShow call it, and whichever comes first does the work.
void TMainForm::FormActivate() {
    if (!firstActivation) return;
    // Cleared before the work and not after it: a message box closed during the load below can
    // activate the window again, and that call must return at once.
    firstActivation = false;
    logCall("FormActivate");
    selectedSkillIndex = -1;
    setItemIndex(*SexCBox, 0);

    RaceCBox->clear();
    for (const Race& race : lookup->listedRaces()) addItem(*RaceCBox, race.Name);
    // An empty race list selects nothing (-1), otherwise the first race is chosen. RaceChange is
    // then called directly, so the choice takes effect without a click from the user.
    setItemIndex(*RaceCBox, RaceCBox->count() > 0 ? 0 : -1);
    RaceChange();

    // The pattern repeated below: the state goes into a Values member first and the matching show
    // function follows. Those functions take no arguments, so the order cannot be swapped.
    attributeValues.methodChosen = true;
    showAttributeMethod();

    std::vector<std::string> disciplines;
    for (const ::Discipline& discipline : lookup->listedDisciplines()) disciplines.push_back(discipline.Name);
    disciplinesValues.names = std::move(disciplines);
    showDisciplineNames();
    DisciplineListBoxClick();

    talentsValues.titled = true;
    showTalentTitles();
    skillsValues.titled = true;
    showSkillTitles();
    FillSkillTree(); // the spell tree is filled by the spell page's refresh below
    spellsValues.titled = true;
    showSpellTitles();
    FillEquipmentTree();

    std::vector<std::string> currencies;
    for (const Equipment& valuable : used(lookup->Valuables, lookup->ValuableCount))
        currencies.push_back(valuable.Name);
    equipmentValues.currencies = std::move(currencies);
    showCurrencies();

    // Seeds the C random generator from the clock in whole seconds; two starts within the same
    // second get the same sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Empty means that no file belongs to the character. Only a successful command-line load below
    // sets it, and the test after ShowCharacter relies on that.
    currentFileName.clear();
    LoadSettings();

    // Each page's refresh runs as a visit to every page would run it, ending on the character
    // page; the other pages are laid out when they are first seen.
    enterPagesAndBack(*PageControl, {MagicTab, Validation, EquipmentTab, Spells, Skills, Talents, Discipline, Attributes});
    setActivePage(*PageControl, *CharacterTab);

    if (!commandLineFile.empty()) {
        // A failed load gives back nothing, so the empty character stays and the window starts as
        // if no file had been named.
        if (auto loaded = loadSecond(commandLineFile, LoadWarnings::WarningDialog)) {
            replaceCharacter(std::move(loaded));
            currentFileName = trimmedText(commandLineFile);
            diskStamp_.file = currentFileName; // the name a save compares with
            AddToRecentFiles(currentFileName);
        }
    }
    ShowCharacter();
    if (!currentFileName.empty()) { // opened from the command line: Save writes to it again
        // The save dialog proposes the file just opened, the HTML dialog the character's name.
        SaveDialog.fileName = currentFileName;
        HTMLSaveDialog.fileName = currentCharacter->Name;
        setSaveEnabled(true);
    }
    UpdateStatus();
    // Must come after the refreshes and ShowCharacter, which fill the controls and may set the
    // flag on the way. Cleared earlier, closing an untouched character could ask whether to save
    // it.
    modified = false;
    // The refreshes have changed texts, and so sizes, on the shown page: its layouts settle now, so
    // that the window's first paint shows every control where it stays, not a frame to be redone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// True lets the window close. With unsaved changes, No closes without saving, while Yes closes
// only after a file name was chosen and the file written.
bool TMainForm::FormCloseQuery() {
    if (!modified) return true;
    const MsgResult answer =
        dialogs().messageDlg("Save Character '" + currentCharacter->Name + "' before closing?",
                             MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::Cancel);
    if (answer == MsgResult::No) return true;
    // Whatever is neither No nor Yes counts as Cancel and keeps the window open.
    if (answer != MsgResult::Yes) return false;
    // Yes asks for a file name even if the character already has one; the dialog's stored name is
    // the starting value.
    std::string fileName = SaveDialog.fileName;
    if (!dialogs().saveFile(SaveDialog, fileName)) return false;
    if (!writeCharacter(fileName)) return false; // a failed save keeps the window open
    // Reached only after a successful write, so a failed save adds nothing to the recent files.
    AddToRecentFiles(fileName);
    return true;
}

// The settings are written first because `exitProgram` is std::exit unless it was replaced, and
// that does not return. It also unwinds no stack, so work left to the destructors of local objects
// further up would not run.
void TMainForm::FormClose() {
    SaveSettings();
    exitProgram(0);
}
