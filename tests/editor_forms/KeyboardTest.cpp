// The keyboard through the table editor's windows: Escape leaves every editor as Cancel does,
// Return presses OK, Return and Escape in an open drop-down list only close the list, and Tab
// leaves every list, grid and memo.
#include "Controls.h"
#include "Editcircle.h"
#include "Editcircleabilities.h"
#include "Editdiscipline2.h"
#include "Editequipment.h"
#include "Editknacks.h"
#include "Editorsplash.h"
#include "Editraces.h"
#include "Editskills.h"
#include "Editspells.h"
#include "Edittalents.h"
#include "Editthreaditem.h"
#include "Editthreadrank.h"
#include "FirstShow.h"

#include "EditorFormsFixture.h"
#include "../ui/KeyDrive.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Fixture that stops at the menu window with no editor open; each test opens the windows it needs
// by their buttons. Key presses go to real windows, and the fixture's dialogs answer the questions
// these raise.
class EditorKeys : public EditorForms {
  protected:
    void SetUp() override {
        EditorForms::SetUp();
        keepOpenListKeys(*QApplication::instance()); // as the program's application object does
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
    }
    // Every editor with the menu button that opens it.
    std::vector<std::tuple<const char*, QWidget*, QPushButton*>> editors() const {
        // The form pointers are read when this is called, so it may be used only after SetUp().
        TEditEntranceForm& m = *EditEntranceForm;
        return {{"races", RaceForm, m.RacesBtn},          {"talents", TalentForm, m.TalentsBtn},
                {"spells", SpellForm, m.SpellsBtn},       {"disciplines", DisciplineForm2, m.DisBtn},
                {"knacks", KnackForm, m.KnacksBtn},       {"equipment", EquipmentForm, m.EqBtn},
                {"circle abilities", CircleAbilityForm, m.AbilityBtn}, {"skills", SkillForm, m.SkillsBtn},
                {"thread items", ThreadItemForm, m.ThreadBtn}};
    }
};

} // namespace

TEST_F(EditorKeys, EscapeLeavesEveryEditorAndReturnPressesOK) {
    for (const auto& [name, window, opener] : editors()) {
        SCOPED_TRACE(name);
        // Answers are queued afresh for each window, and the list of questions is cleared after
        // it, so no window inherits anything from the one before.
        dialogs.answers = {MsgResult::Yes, MsgResult::Yes}; // Cancel's "Discard Changes?"
        // The helper gets a callable that opens the window. The button is copied into a capture of
        // its own, since C++17 does not let a lambda capture a structured binding.
        keydrive::escapeAndReturn(*window, [button = opener] { button->click(); });
        dialogs.asked.clear();
    }
}

TEST_F(EditorKeys, ReturnAndEscapeInAnOpenListOnlyCloseTheList) {
    struct Case {
        const char* what;
        QPushButton* opener;
        QComboBox* box;
        Qt::Key key;
        bool taken; // Return takes the highlighted entry, Escape keeps the old one
    };
    // The table names the boxes before their windows are first opened.
    ensureBuilt(*TalentForm);
    ensureBuilt(*SpellForm);
    const Case cases[] = {
        {"talent Official, Return", EditEntranceForm->TalentsBtn, TalentForm->OfficialBox, Qt::Key_Return, true},
        {"talent Official, Escape", EditEntranceForm->TalentsBtn, TalentForm->OfficialBox, Qt::Key_Escape, false},
        {"spell Circle, Return", EditEntranceForm->SpellsBtn, SpellForm->CircleBox, Qt::Key_Return, true},
        {"spell Circle, Escape", EditEntranceForm->SpellsBtn, SpellForm->CircleBox, Qt::Key_Escape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.opener->click();
        // Taken from the box rather than listed in the table, so the box and its window cannot
        // disagree.
        QWidget& window = *c.box->window();
        ASSERT_TRUE(window.isVisible());
        c.box->setFocus();
        const int before = c.box->currentIndex();
        c.box->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Keys in an open list belong to the popup's focus widget; the box's view stands in when
        // the popup has none.
        QWidget& list = popup->focusWidget() ? *popup->focusWidget() : *c.box->view();
        // Down first moves the highlight off the current entry, so that Return has something
        // different to take and Escape something to drop. This needs an entry below the current
        // one.
        for (Qt::Key k : {Qt::Key_Down, c.key}) {
            QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier);
            QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier);
            QApplication::sendEvent(&list, &down);
            QApplication::sendEvent(&list, &up);
        }
        // The key must have been used up by the list: the popup is gone, the window is still open
        // and no question was asked.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(dialogs.asked.empty());
        // The index has to change for Return and stay for Escape, so the comparison is checked
        // against the case's flag.
        EXPECT_EQ(c.box->currentIndex() != before, c.taken);
        // Closed, the same key is the window's again.
        dialogs.answers = {MsgResult::Yes};
        // Checks the other side of the rule: once the list is closed, Return and Escape reach the
        // window and close it. The queued Yes is there for Cancel's question.
        keydrive::press(window, c.key);
        EXPECT_FALSE(window.isVisible());
        dialogs.asked.clear();
    }
}

// Qt's text edits and item views can use Tab themselves, to insert a tab or to move between cells,
// which would trap a keyboard user in them.
TEST_F(EditorKeys, TabLeavesEveryListGridAndMemo) {
    for (const auto& [name, window, opener] : editors()) {
        SCOPED_TRACE(name);
        opener->click();
        std::vector<QWidget*> controls;
        // Drop-down lists of combo boxes are item views too. They are left out by their parent or
        // by living in a window of their own.
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
            if (!qobject_cast<QComboBox*>(view->parentWidget()) && view->window() == window) controls.push_back(view);
        for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
            if (!memo->isReadOnly()) controls.push_back(memo);
        // Tab can only leave what it can reach, so hidden, disabled and non-Tab controls are
        // skipped.
        for (QWidget* control : controls)
            if (control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
                keydrive::tabLeaves(*control);
        dialogs.answers = {MsgResult::Yes};
        keydrive::press(*window, Qt::Key_Escape);
        dialogs.asked.clear();
    }
}
