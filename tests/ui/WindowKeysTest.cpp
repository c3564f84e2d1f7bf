// The keyboard and placement rules every window shares: Escape and Return of a side window, the
// keys of an open drop-down list, Tab out of grids and memos, and windows centred on the screen.
#include "Controls.h"
#include "Memo.h"
#include "StringGrid.h"
#include "Windows.h"

#include "QtTestApp.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A side window as the programs make them: an edit, a memo, a closed list, a grid, a plain button
// and the default OK button, with the shared keys; it counts what the keys did.
struct KeyWindow {
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    Memo* memo = new Memo(&window);
    QComboBox* box = new QComboBox(&window);
    StringGrid* grid = new StringGrid(&window);
    QPushButton* other = new QPushButton("Other", &window);
    QPushButton* ok = new QPushButton("OK", &window);
    int oks = 0, others = 0, escapes = 0;

    KeyWindow() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, box, grid, other, ok})
            layout->addWidget(w);
        box->addItem("First");
        box->addItem("Second");
        grid->setGridCols(2);
        grid->setGridRows(3);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        setUpSideWindow(window, [this] { ++escapes; });
        showWindow(window);
        activate();
    }
    void activate() { QApplication::setActiveWindow(&window); }
};

// A key pressed and released on the widget, as the user's keyboard does (shortcuts first).
void press(QWidget& target, Qt::Key key) {
    const QString typed = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(&target, &down);
    QApplication::sendEvent(&target, &up);
}

// The widget that gets the keys while a combo box's list is open.
QWidget& openList(QComboBox& box) {
    box.showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(popup, nullptr);
    return popup && popup->focusWidget() ? *popup->focusWidget() : *box.view();
}

} // namespace

TEST(SideWindowKeys, EscapeLeavesAndReturnPressesTheFocusedOrTheDefaultButton) {
    testApp();
    using Target = QWidget* (*)(KeyWindow&);
    const Target edit = [](KeyWindow& w) -> QWidget* { return w.edit; };
    const Target memo = [](KeyWindow& w) -> QWidget* { return w.memo; };
    const Target box = [](KeyWindow& w) -> QWidget* { return w.box; };
    const Target grid = [](KeyWindow& w) -> QWidget* { return w.grid; };
    const Target other = [](KeyWindow& w) -> QWidget* { return w.other; };
    struct Case {
        const char* what;
        Target focus;
        Qt::Key key;
        int oks, others, escapes;
    };
    const Case cases[] = {
        {"Return in an edit presses OK", edit, Qt::Key_Return, 1, 0, 0},
        {"Enter in an edit presses OK", edit, Qt::Key_Enter, 1, 0, 0},
        {"Escape in an edit leaves", edit, Qt::Key_Escape, 0, 0, 1},
        {"Return on another button presses it", other, Qt::Key_Return, 0, 1, 0},
        {"Return in the memo is its line break", memo, Qt::Key_Return, 0, 0, 0},
        {"Escape in the memo leaves", memo, Qt::Key_Escape, 0, 0, 1},
        {"Return on a closed list presses OK", box, Qt::Key_Return, 1, 0, 0},
        {"Escape on a closed list leaves", box, Qt::Key_Escape, 0, 0, 1},
        {"Return in the grid presses OK", grid, Qt::Key_Return, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyWindow w;
        QWidget& target = *c.focus(w);
        target.setFocus();
        press(target, c.key);
        EXPECT_EQ(w.oks, c.oks);
        EXPECT_EQ(w.others, c.others);
        EXPECT_EQ(w.escapes, c.escapes);
        if (&target == w.memo && c.key == Qt::Key_Return) {
            EXPECT_EQ(w.memo->text(), "\n");
        }
    }
}

TEST(SideWindowKeys, AWindowWithoutHandlerClosesOnEscapeAndWithoutDefaultIgnoresReturn) {
    testApp();
    QWidget window;
    auto* edit = new QLineEdit(&window);
    int closes = 0;
    onClose(window, [&](QCloseEvent&) { ++closes; });
    setUpSideWindow(window);
    showWindow(window);
    edit->setFocus();
    press(*edit, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    press(*edit, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window.isVisible());
}

TEST(OpenListKeys, ReturnAndEscapeInAnOpenListOnlyCloseTheList) {
    keepOpenListKeys(testApp());
    struct Case {
        Qt::Key key;
        int index; // the box's choice after the key: Return takes the highlighted item
    };
    for (const Case& c : {Case{Qt::Key_Return, 1}, Case{Qt::Key_Enter, 1}, Case{Qt::Key_Escape, 0}}) {
        SCOPED_TRACE(c.key);
        KeyWindow w;
        // A window shortcut on the same key, as menus and older windows have.
        int shortcuts = 0;
        auto* shortcut = new QShortcut(QKeySequence(c.key), &w.window);
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
        w.box->setFocus();
        w.box->setCurrentIndex(0);
        QWidget& list = openList(*w.box);
        press(list, Qt::Key_Down);
        press(list, c.key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(shortcuts, 0);
        EXPECT_EQ(w.oks, 0);
        EXPECT_EQ(w.escapes, 0);
        EXPECT_EQ(w.box->currentIndex(), c.index);
        EXPECT_TRUE(w.window.isVisible());
        // Closed again, the same key is the window's.
        w.activate();
        press(*w.box, c.key);
        EXPECT_EQ(shortcuts, 1);
    }
}

TEST(TabKey, LeavesGridsAndMemosForTheNextControl) {
    testApp();
    KeyWindow w;
    w.grid->setCurrentGridCell(0, 0);
    struct Case {
        QWidget* from;
        QWidget* next;
    };
    for (const Case& c : {Case{w.memo, w.box}, Case{w.grid, w.other}}) {
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        press(*c.from, Qt::Key_Tab);
        EXPECT_TRUE(c.next->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
    }
    EXPECT_EQ(w.memo->text(), "");
    EXPECT_EQ(w.grid->currentGridRow(), 0);
    EXPECT_EQ(w.grid->currentGridCol(), 0);
}

TEST(WindowPlacement, AWindowIsCentredAndShrunkToTheScreensAvailableArea) {
    testApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize size;
        QSize minimum;
        bool shrunk;
    };
    const Case cases[] = {
        {"fits", {300, 200}, {0, 0}, false},
        {"larger than the screen", area.size() + QSize(200, 300), {100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setMinimumSize(c.minimum);
        window.resize(c.size);
        centreOnEveryShow(window);
        window.move(area.topLeft() + QPoint(5, 5));
        showWindow(window);
        EXPECT_EQ(window.size() != c.size, c.shrunk);
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
        // Moved away and shown again, it opens centred again.
        window.hide();
        window.move(area.topLeft() + QPoint(5, 5));
        window.show();
        EXPECT_LE(std::abs(window.frameGeometry().center().x() - area.center().x()), 1);
    }
}
