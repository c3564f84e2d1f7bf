// The group box that takes a click on its frame and the scroll area that returns to its top.
#include "FrameGroupBox.h"
#include "TopScrollArea.h"

#include "QtTestApp.h"
#include "MouseDrive.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using mousedrive::clickAt;

TEST(FrameGroupBox, ItsFrameTakesTheClickItsControlsKeepTheirs) {
    testApp();
    FrameGroupBox box("Spell Abilities:");
    auto* layout = new QVBoxLayout(&box);
    auto* button = new QPushButton("Cut", &box);
    layout->addWidget(button);
    box.resize(200, 120);
    box.show();
    int frame = 0, buttonClicks = 0;
    // Separate counters show which widget took a click: one that reached both the button and the
    // frame would raise both.
    box.onFrameClick([&] { ++frame; });
    QObject::connect(button, &QPushButton::clicked, [&] { ++buttonClicks; });

    EXPECT_EQ(box.title(), "Spell Abilities:");
    // The event goes straight to the box with no hit test, so the point alone tells it where the
    // click fell: here (2, 60) in a box 120 high.
    clickAt(box, QPoint(2, box.height() / 2)); // the frame's left edge
    EXPECT_EQ(frame, 1);
    clickAt(box, QPoint(box.width() / 2, 4)); // the caption line
    EXPECT_EQ(frame, 2);
    // The button accepts the press, so Qt does not pass it on to the box, and the frame count
    // stays at 2.
    clickAt(*button, QPoint(button->width() / 2, button->height() / 2));
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(frame, 2);
    clickAt(box, QPoint(2, box.height() / 2), Qt::RightButton);
    EXPECT_EQ(frame, 2);
    box.setEnabled(false);
    clickAt(box, QPoint(2, box.height() / 2));
    EXPECT_EQ(frame, 2);
}

TEST(TopScrollArea, ReturnsToItsTop) {
    testApp();
    auto* panel = new QWidget;
    // Far larger than the 300 x 200 area, which leaves at least 1800 to scroll down and 300
    // sideways, enough for the 700 and 100 set below.
    panel->setMinimumSize(600, 2000);
    TopScrollArea area(panel);
    area.resize(300, 200);
    area.show();
    EXPECT_EQ(area.widget(), panel);
    area.verticalScrollBar()->setValue(700);
    area.horizontalScrollBar()->setValue(100);
    // A scroll bar clamps its value to its range; without room to scroll it would already stand at
    // 0 and the check after scrollToTop would prove nothing.
    ASSERT_EQ(area.verticalScrollBar()->value(), 700);
    area.scrollToTop();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
}

} // namespace
