// The frame of the record windows: OK keeps the edits and leaves, Cancel and the close box ask
// "Discard Changes?" and discard, keep or stay as the window's rules say; Return and Escape work
// the buttons; the note and the buttons carry their names.
#include "RecordFrame.h"
#include "ScriptedDialogs.h"
#include "Windows.h"

#include "QtTestApp.h"
#include "MouseDrive.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A record window with an edit, the note, New and Delete, and OK / Cancel, counting what its
// leave rules were asked to do.
struct FramedWindow {
    // Declared ahead of the edit, whose initialiser already takes its address as parent. The edit
    // belongs to this window, which deletes it as its child.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QPushButton* add = nullptr;
    QPushButton* kill = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    // Each counter goes up in a callback set by the constructor, so a test can tell a rule that
    // ran twice from one that ran once.
    int commits = 0, discards = 0, leaves = 0, shows = 0;
    LeaveRules rules;

    FramedWindow(bool cancelStaysOnNo, bool closeAsks) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        addRenameNote(*layout, window, {"Note: Changing the name", "breaks the files."});
        auto* row = new QHBoxLayout;
        add = makeButton(window, "NewRecordBtn", "&New Record");
        kill = makeButton(window, "KillRecordBtn", "&Delete Record");
        row->addWidget(add);
        row->addWidget(kill);
        // Fills in ok and cancel, which are null until here, so this has to come before
        // bindRecordFrame dereferences them.
        addOkCancel(window, *row, ok, cancel, true);
        layout->addLayout(row);
        // The leave callback really hides the window, so visibility can be checked along with the
        // count. Commit and discard only count.
        rules = {[this] { ++commits; }, [this] { ++discards; },
                 [this] {
                     ++leaves;
                     hideWindow(window);
                 },
                 cancelStaysOnNo, closeAsks};
        // These callbacks reach the rules through this when they run, so the object must stay
        // where it is while the window is bound.
        bindRecordFrame(window, *ok, *cancel,
                        {[this] { leaveKeeping(rules); }, [this] { leaveCancelling(rules); }, [this] { ++shows; },
                         [this](QCloseEvent& event) { leaveClosing(rules, event); }});
        showWindow(window);
        // A widget gets keyboard focus only in an active window, so activation comes before
        // setFocus.
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
};

void clickWithMouse(QWidget& widget) {
    mousedrive::clickMiddle(widget);
}

// Sends the key straight to the target, with no window system involved. Qt offers a key event that
// the target leaves unaccepted to its parent widgets.
void pressOnFrame(QWidget& target, Qt::Key key) {
    const QString typed = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(&target, &down);
    QApplication::sendEvent(&target, &up);
}

enum class Act { OkClick, ReturnKey, CancelClick, EscapeKey, CloseBox };

void act(FramedWindow& w, Act what) {
    switch (what) {
    case Act::OkClick: clickWithMouse(*w.ok); break;
    case Act::ReturnKey: pressOnFrame(*w.edit, Qt::Key_Return); break;
    case Act::CancelClick: clickWithMouse(*w.cancel); break;
    case Act::EscapeKey: pressOnFrame(*w.edit, Qt::Key_Escape); break;
    // close() delivers a close event as the title bar's box would, which leads to leaveClosing
    // instead of leaveCancelling.
    case Act::CloseBox: w.window.close(); break;
    }
}

} // namespace

TEST(RecordFrame, LeavesKeepingDiscardingOrStayingAsTheAnswerAndTheRulesSay) {
    // The application has to exist before the first widget is constructed.
    testApp();
    struct Case {
        const char* what;
        Act act;
        // Empty means that no question may appear at all, which the loop checks as well.
        std::optional<MsgResult> answer; // the answer to "Discard Changes?", when asked
        // The two "Cancel, No" rows differ only in cancelStaysOnNo: true expects 0 commits and 0
        // leaves, false expects 1 and 1.
        bool cancelStaysOnNo, closeAsks;
        int commits, discards, leaves;
    };
    const Case cases[] = {
        {"OK keeps and leaves without asking", Act::OkClick, {}, true, true, 1, 0, 1},
        {"Return presses OK", Act::ReturnKey, {}, true, true, 1, 0, 1},
        {"Cancel, Yes: discards and leaves", Act::CancelClick, MsgResult::Yes, true, true, 0, 1, 1},
        {"Cancel, No: stays", Act::CancelClick, MsgResult::No, true, true, 0, 0, 0},
        {"Cancel, No: keeps and leaves where the rules say so", Act::CancelClick, MsgResult::No, false, true, 1, 0, 1},
        {"Escape presses Cancel, Yes", Act::EscapeKey, MsgResult::Yes, true, true, 0, 1, 1},
        {"Escape presses Cancel, No: stays", Act::EscapeKey, MsgResult::No, true, true, 0, 0, 0},
        {"close box, Yes: discards and leaves", Act::CloseBox, MsgResult::Yes, true, true, 0, 1, 1},
        {"close box, No: keeps and leaves", Act::CloseBox, MsgResult::No, true, true, 1, 0, 1},
        {"close box that does not ask leaves the edits as they stand", Act::CloseBox, {}, true, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case so that no answer or recorded question carries over. Destruction
        // runs in reverse, so the window goes first and the script outlives both it and the scope.
        ScriptedDialogs dialogs;
        DialogsScope scope(dialogs);
        if (c.answer) dialogs.answers.push_back(*c.answer);
        FramedWindow w(c.cancelStaysOnNo, c.closeAsks);
        // A failed ASSERT returns from the test body, so the remaining cases are skipped too.
        ASSERT_EQ(w.shows, 1);
        act(w, c.act);
        EXPECT_EQ(w.commits, c.commits);
        EXPECT_EQ(w.discards, c.discards);
        EXPECT_EQ(w.leaves, c.leaves);
        // Only a case that expects no leave may end with the window still showing.
        EXPECT_EQ(w.window.isVisible(), c.leaves == 0);
        if (c.answer) {
            // Stops here when nothing was asked, since the lines below index the first entry.
            ASSERT_EQ(dialogs.asked.size(), 1u);
            EXPECT_EQ(dialogs.asked[0].text, "Discard Changes?");
            EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(dialogs.asked[0].keeping, MsgResult::No); // Enter, Escape and the close box keep
        } else {
            EXPECT_TRUE(dialogs.asked.empty());
        }
    }
}

TEST(RecordFrame, ItsButtonsAndNoteCarryTheirNamesAndOkIsTheDefault) {
    testApp();
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    FramedWindow w(true, true);
    EXPECT_EQ(w.ok->objectName(), "OkBtn");
    EXPECT_EQ(w.cancel->objectName(), "CancelBtn");
    EXPECT_TRUE(w.ok->isDefault());
    EXPECT_FALSE(w.cancel->isDefault());
    EXPECT_EQ(w.add->objectName(), "NewRecordBtn");
    EXPECT_EQ(w.kill->text(), "&Delete Record");
    // The labels of a two-line note are numbered from 1, while a single-line note has the bare
    // name "RenameNoteLbl", as checked further down.
    auto* first = w.window.findChild<QLabel*>("RenameNoteLbl1");
    auto* second = w.window.findChild<QLabel*>("RenameNoteLbl2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text(), "Note: Changing the name");
    EXPECT_EQ(second->text(), "breaks the files.");
    EXPECT_FALSE(first->wordWrap());
    EXPECT_GT(second->y(), first->y());
    // The group sits at the right end of the row, OK before Cancel.
    EXPECT_LT(w.ok->x(), w.cancel->x());
    // The right edge of Delete is its x plus its width, and OK must start beyond it.
    EXPECT_GT(w.ok->x(), w.kill->x() + w.kill->width());

    QWidget other;
    const std::vector<QLabel*> one = makeRenameNote(other, {"Note: one line that wraps."}, true);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->objectName(), "RenameNoteLbl");
    EXPECT_TRUE(one[0]->wordWrap());
    // Without the third argument the label does not wrap.
    EXPECT_FALSE(makeRenameNote(other, {"Note: one line that runs on."})[0]->wordWrap());
}
