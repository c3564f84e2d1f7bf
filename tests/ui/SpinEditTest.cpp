// The read-only edit with its spinner.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "Controls.h"
#include "QtTestApp.h"
#include "SpinEdit.h"
#include "UpDown.h"

// Moves a read-only edit through its spinner, from code and by simulated clicks, and counts the
// edit's change handler.
TEST(SpinEdit, OnlyTheSpinnerChangesItAndCodeRunsTheChangeHandler) {
    testApp();
    QWidget window;
    SpinEdit spin = makeReadOnlySpinEdit(&window, "Karma", 0, 25);
    EXPECT_EQ(spin.edit->objectName(), "KarmaEdit");
    EXPECT_EQ(spin.spinner->objectName(), "KarmaUD");
    EXPECT_TRUE(spin.edit->isReadOnly());
    EXPECT_EQ(spin.edit->text(), "0");
    int changes = 0;
    onChange(*spin.edit, [&] { ++changes; });
    // The jump from 0 to 25 counts as one change, not one per step.
    spin.spinner->setPosition(30); // clamped to the range
    EXPECT_EQ(spin.edit->text(), "25");
    EXPECT_EQ(changes, 1);
    spin.spinner->click(true); // at the bound: no change
    EXPECT_EQ(changes, 1);
    // false steps down, from 25 to 24.
    spin.spinner->click(false);
    EXPECT_EQ(spin.edit->text(), "24");
    EXPECT_EQ(changes, 2);
}
