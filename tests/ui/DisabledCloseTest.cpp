// A window that ignores its close box while disabled.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWidget>

#include "DisabledClose.h"
#include "QtTestApp.h"
#include "Windows.h"

TEST(DisabledClose, RefusedWhileDisabledAndTheHandlerDoesNotRun) {
    testApp();
    QWidget window;
    int handled = 0;
    onClose(window, [&](QCloseEvent&) { ++handled; });
    ignoreCloseWhileDisabled(window);
    window.show();
    window.setEnabled(false);
    // The refusal shows in three ways: close() returns false, the window stays visible and the
    // handler has not run.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(handled, 0);
    window.setEnabled(true);
    // Once enabled, the same window closes normally and the count goes from 0 to 1.
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(handled, 1);
}
