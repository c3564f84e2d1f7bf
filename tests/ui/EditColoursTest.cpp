// The background of edits that are in use and of those that are not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "EditColours.h"
#include "QtTestApp.h"

TEST(EditColours, DisabledEditsTakeTheButtonFaceAndEnabledOnesTheWindowColourAgain) {
    testApp();
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setReadOnly(true);
    const QPalette standard = QApplication::palette(edit);
    const QColor base = standard.color(QPalette::Active, QPalette::Base);
    const QColor face = standard.color(QPalette::Active, QPalette::Button);
    ASSERT_NE(base, face); // the test means nothing on a palette where they agree

    setEditEnabled(*edit, false);
    EXPECT_FALSE(edit->isEnabled());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit->palette().color(group, QPalette::Base), face);
    setEditEnabled(*edit, false); // twice: the same colour, not one built on the last
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), face);

    setEditEnabled(*edit, true);
    EXPECT_TRUE(edit->isEnabled());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(edit->palette().color(group, QPalette::Base), base);

    // Painting alone leaves the enabled state to the caller.
    paintEditBackground(*edit, false);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), face);
}
