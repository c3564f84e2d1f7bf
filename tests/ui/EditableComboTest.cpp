// A combo box made editable without its drop-down list and completion entries made up front types,
// completes and drops down as one made so by QComboBox::setEditable.
#include "EditableCombo.h"

#include "QtTestApp.h"
#include "Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The two boxes side by side in one window, with the same entries.
struct EditableBoxes {
    QWidget window;
    QComboBox* made = new QComboBox(&window);     // by setEditable
    QComboBox* deferred = new QComboBox(&window); // by makeEditable

    EditableBoxes() {
        auto* layout = new QVBoxLayout(&window);
        made->setEditable(true);
        makeEditable(*deferred);
        for (QComboBox* box : {made, deferred}) {
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setFixedWidth(140);
            box->addItems({"Animal", "Ant", "Bear", "Beast of burden", "bee", "Cinder wing"});
            layout->addWidget(box);
        }
        window.show();
        QApplication::setActiveWindow(&window); // typed keys complete only in the focused box
    }
};

// What the box shows after the keys: its text, the part completed (selected) and its entry.
struct Typed {
    QString text, selected;
    int index;
    bool operator==(const Typed&) const = default;
};

Typed typedInto(QComboBox& box, const QString& keys, Qt::Key last) {
    box.setFocus();
    box.lineEdit()->clear();
    typeText(box, keys);
    if (last != Qt::Key_unknown) QTest::keyClick(&box, last);
    return {box.lineEdit()->text(), box.lineEdit()->selectedText(), box.currentIndex()};
}

std::ostream& operator<<(std::ostream& out, const Typed& t) {
    return out << '"' << t.text.toStdString() << "\" [" << t.selected.toStdString() << "] " << t.index;
}

} // namespace

TEST(EditableComboTest, TypedTextCompletesAsInABoxMadeEditableBySetEditable) {
    testApp();
    EditableBoxes boxes;
    ASSERT_TRUE(boxes.deferred->isEditable());
    struct Case {
        const char* keys;
        Qt::Key last;
    } cases[] = {{"be", Qt::Key_unknown}, {"BEA", Qt::Key_unknown}, {"an", Qt::Key_Down},
                 {"cin", Qt::Key_Return},  {"zz", Qt::Key_Return},   {"Bear", Qt::Key_Backspace}};
    for (const Case& c : cases) {
        const Typed expected = typedInto(*boxes.made, QString::fromLatin1(c.keys), c.last);
        EXPECT_EQ(typedInto(*boxes.deferred, QString::fromLatin1(c.keys), c.last), expected) << c.keys;
    }
    EXPECT_EQ(typedInto(*boxes.deferred, "be", Qt::Key_unknown).selected, "ar"); // completed in place
}

TEST(EditableComboTest, DropsDownTheListOfABoxMadeEditableBySetEditable) {
    testApp();
    EditableBoxes boxes;
    QImage popups[2], closed[2];
    int at = 0;
    for (QComboBox* box : {boxes.made, boxes.deferred}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4); // drops the list down
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(view->isVisible());
        popups[at++] = view->window()->grab().toImage();
        QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return); // takes the entry under the current one
        EXPECT_FALSE(view->isVisible());
        closed[at - 1] = box->grab().toImage(); // while it has the focus
    }
    EXPECT_EQ(boxes.deferred->currentIndex(), boxes.made->currentIndex());
    EXPECT_EQ(boxes.deferred->currentText(), boxes.made->currentText());
    EXPECT_EQ(popups[1], popups[0]);
    QAbstractItemView& made = *boxes.made->view();
    QAbstractItemView& deferred = *boxes.deferred->view();
    EXPECT_EQ(deferred.verticalScrollBarPolicy(), made.verticalScrollBarPolicy());
    EXPECT_EQ(deferred.hasMouseTracking(), made.hasMouseTracking());
    EXPECT_STREQ(deferred.itemDelegate()->metaObject()->className(), made.itemDelegate()->metaObject()->className());
    EXPECT_EQ(boxes.deferred->sizeHint(), boxes.made->sizeHint());
    EXPECT_EQ(closed[1], closed[0]);
}
