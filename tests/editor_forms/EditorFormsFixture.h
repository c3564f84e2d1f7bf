#pragma once
// The editor's windows over a copy of the sample rule set, with scripted dialogs and the program's
// end recorded instead of done.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "../ui/QtTestApp.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Text.h"
#include "TreeView.h"

class EditorForms : public ::testing::Test {
  protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    DialogsScope scope{dialogs};
    std::optional<int> ended;

    std::filesystem::path data() const { return dir.path() / "Data"; }

    void SetUp() override {
        testApp();
        std::filesystem::create_directories(data());
        std::filesystem::copy(AC_SAMPLE_DATA, data(), std::filesystem::copy_options::recursive);
        ProgramVersionText = "1.5.2.2"; // as the program's start-up sets it
        createEditorWindows(dir.path());
        EditEntranceForm->endProgram = [this](int status) { ended = status; };
    }
    void TearDown() override { destroyEditorWindows(); }

    // A key pressed and released in the window, as the user would.
    static void key(QWidget& window, Qt::Key k) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
    static void mouseClick(QWidget& widget) {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }

    // Types the text key by key where the edit's cursor is, as the user would.
    static void typeKeys(QWidget& edit, const std::string& text) {
        edit.setFocus();
        for (QChar c : toQString(text)) {
            const QString s(c);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
            QApplication::sendEvent(&edit, &press);
            QApplication::sendEvent(&edit, &release);
        }
    }
    // A mouse click on a tree node (its branch opened first), as the user would.
    static void clickNode(TreeView& tree, TreeView::Node* node) {
        if (TreeView::Node* parent = TreeView::parentNode(node)) tree.expandNode(parent);
        tree.scrollToItem(node);
        clickAt(*tree.viewport(), QPointF(tree.visualItemRect(node).center()));
    }
    // A left click at a point of the widget.
    static void clickAt(QWidget& widget, QPointF at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
    // An arrow key in the tree, which moves its selection.
    static void treeKey(TreeView& tree, Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&tree, &press);
    }

    // The menu's OK, then the tables it wrote read back by `read` as the next start reads them.
    template <class Read> std::unique_ptr<Lookup> savedAndReadBack(Read read) {
        EditEntranceForm->OkBtn->click();
        EXPECT_EQ(ended, 0);
        auto back = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
        read(*back);
        return back;
    }
    // The entry of that name among the first count of the list, or null.
    template <class List>
    static const auto* entryNamed(const List& list, int count, const std::string& name) {
        const auto entries = used(list, count);
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.Name == name; });
        return found == entries.end() ? nullptr : &*found;
    }

    // Saves a picture of the window when AC_SCREENSHOTS names a folder.
    static void picture(QWidget& window, const char* name) {
        const QByteArray folder = qgetenv("AC_SCREENSHOTS");
        if (!folder.isEmpty()) window.grab().save(QString(folder) + "/" + name + ".png");
    }
};
