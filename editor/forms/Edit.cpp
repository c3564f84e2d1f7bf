/*
 * Runs the editor's main menu, which opens one editor window at a time and decides how the program
 * ends. The constructor makes every category button disabled, and setEditor pairs a button with
 * its window and enables it. Opening an editor disables the menu, and OK and Cancel do nothing
 * while it is disabled. The ways out meet in end(), reached after a successful save or once the
 * user agrees to discard the changes.
 */
#include "Edit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "Controls.h"
#include "Dialogs.h"
#include "DisabledClose.h"
#include "EditorArtwork.h"
#include "FirstShow.h"
#include "PageBuilder.h"
#include "RecordFrame.h"
#include "UnreadTables.h"
#include "Windows.h"

TEditEntranceForm::TEditEntranceForm(const std::filesystem::path& basePath)
    : lookup_(std::make_unique<Lookup>(basePath, Lookup::EditorThreadItemCapacity)) {
    setObjectName("EditEntranceForm");
    setWindowTitle("The Amber Cairn - Ledger Forge");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(513, 305);
    // Kept in a replaceable function object, so ending can be observed without stopping the
    // process. Hiding the windows first clears the screen while the event loop is still unwinding.
    endProgram = [](int status) {
        // Every window goes away at once; the message loop then returns the status.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        QCoreApplication::exit(status);
    };

    auto* layout = new QVBoxLayout(this);
    auto* heading = named<QLabel>(*this, "HeadingLbl", "Click a category to edit.");
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // The button field points at the form's own pointer member, so the loop below can both create
    // the button and fill in the public member that other code uses.
    struct ButtonDef {
        QPushButton** button;
        const char* name;
        const char* caption;
        int row, column;
        QColor colour;
    };
    const ButtonDef defs[] = {
        {&RacesBtn, "RacesBtn", "&Races", 0, 0, QColor(150, 90, 40)},
        {&TalentsBtn, "TalentsBtn", "&Talents", 0, 1, QColor(40, 110, 160)},
        {&SpellsBtn, "SpellsBtn", "S&pells", 0, 2, QColor(120, 60, 160)},
        {&DisBtn, "DisBtn", "&Disciplines", 1, 0, QColor(160, 40, 40)},
        {&KnacksBtn, "KnacksBtn", "&Knacks", 1, 1, QColor(40, 140, 90)},
        {&EqBtn, "EqBtn", "&Equipment", 1, 2, QColor(110, 110, 110)},
        {&AbilityBtn, "AbilityBtn", "&Circle Abilities", 2, 0, QColor(180, 140, 20)},
        {&SkillsBtn, "SkillsBtn", "&Skills", 2, 1, QColor(30, 130, 130)},
        {&ThreadBtn, "ThreadBtn", "Thread &Items", 2, 2, QColor(170, 70, 120)},
    };
    std::vector<std::pair<QPushButton*, QColor>> icons;
    for (const ButtonDef& def : defs) {
        auto* button = named<QPushButton>(*this, def.name, def.caption);
        icons.emplace_back(button, def.colour);
        button->setIconSize(QSize(24, 24));
        button->setMinimumHeight(52);
        button->setEnabled(false); // until its editor window is there
        grid->addWidget(button, def.row, def.column);
        *def.button = button;
        // The button pointer is captured by value because the loop variable is gone by the time a
        // click arrives.
        onClick(*button, [this, button] { openEditor(*button); });
    }
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    addOkCancel(*this, *buttons, OkBtn, CancelBtn, true);
    buttons->addStretch();
    onClick(*OkBtn, [this] { OkBtnClick(); });
    onClick(*CancelBtn, [this] { CancelBtnClick(); });
    setUpSideWindow(*this, [this] { CancelBtnClick(); });

    // Keyboard order, which differs from the grid: it starts down the first column with Races and
    // Disciplines, and Circle Abilities comes last, after Cancel. The loop links neighbours, so
    // eleven widgets need ten calls, and the bound i + 1 keeps order[i + 1] inside the array.
    QWidget* order[] = {RacesBtn, DisBtn,    TalentsBtn, KnacksBtn, SkillsBtn, SpellsBtn,
                        EqBtn,    ThreadBtn, OkBtn,      CancelBtn, AbilityBtn};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    onClose(*this, [this](QCloseEvent& event) { FormClose(event); });
    ignoreCloseWhileDisabled(*this);
    centreOnScreen(*this);
    // The pictures are drawn when the menu is first shown, after the warning: until then the
    // program's start does not wait for them.
    buildBeforeFirstShow(*this, [icons = std::move(icons)] {
        // The icon letter is the caption's first character once the shortcut mark is removed:
        // "S&pells" becomes "Spells" and gives S, although its shortcut key is P.
        for (const auto& [button, colour] : icons)
            button->setIcon(QIcon(editorButtonIcon(colour, button->text().remove('&').at(0))));
    });
}

TEditEntranceForm::~TEditEntranceForm() = default;

// Stores plain addresses and takes no ownership, so the button and the editor must live as long as
// the menu can open them. If a button is registered twice, openEditor uses the first entry.
void TEditEntranceForm::setEditor(QPushButton& button, QWidget& editor) {
    editors_.emplace_back(&button, &editor);
    button.setEnabled(true);
}

// Shows the editor before disabling the menu. The menu then stays disabled until something enables
// it again, which keeps a second editor from being opened from here. A button without an entry
// does nothing.
void TEditEntranceForm::openEditor(QPushButton& button) {
    for (const auto& [b, editor] : editors_)
        if (b == &button) {
            showWindow(*editor);
            enableWindow(*this, false);
            return;
        }
}

void TEditEntranceForm::end() {
    if (endProgram) endProgram(0);
}

// Sorts first, so the tables are saved in sorted order; the sorting remains in memory even if the
// save is then cancelled. The callback fills unread, othersWritten and choice by reference because
// the outcome message needs them after SaveAll has returned. Cancel leaves choice empty, which
// tells SaveAll to stop.
bool TEditEntranceForm::saveAll() {
    std::vector<UnreadTable> unread;
    bool othersWritten = false;
    std::optional<UnreadTables> choice;
    lookup_->SortAll();
    // Asked about the tables the save would write though they were not read whole; Enter, Escape
    // and the close box cancel, writing nothing.
    const bool saved =
        lookup_->SaveAll([&](const std::vector<std::string>& tables, const std::vector<std::string>& whole) {
            unread = unreadTables(*lookup_, tables);
            othersWritten = !whole.empty();
            switch (dialogs().messageDlg(unreadTablesQuestion(*lookup_, unread, othersWritten),
                                         MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::Cancel)) {
            case MsgResult::Yes:
                choice = UnreadTables::Write;
                break;
            case MsgResult::No:
                choice = UnreadTables::Keep;
                break;
            default:
                break;
            }
            return choice;
        });
    if (!saved) return false;
    // A choice exists only if the question was asked and answered Yes or No, so a save without
    // unread tables ends without this message.
    if (choice) dialogs().showMessage(unreadTablesOutcome(unread, *choice, othersWritten));
    return true;
}

void TEditEntranceForm::OkBtnClick() {
    if (!isEnabled()) return;
    // Otherwise the program stays open with its edits, to retry or cancel.
    if (saveAll()) end();
}

// Refusing to discard simply returns to the menu here, whereas in FormClose the same refusal means
// saving.
void TEditEntranceForm::CancelBtnClick() {
    if (!isEnabled()) return;
    if (askDiscardChanges()) end();
}

// Agreeing to discard ends at once without saving. Declining saves first, and only a save that
// fails or is cancelled keeps the window open.
void TEditEntranceForm::FormClose(QCloseEvent& event) {
    if (!askDiscardChanges()) {
        if (!saveAll()) {
            event.ignore(); // stays open with the edits
            return;
        }
    }
    end();
}
