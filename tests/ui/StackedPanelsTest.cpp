// Detail panels stacked in one place: one visible at most, the background otherwise.
#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "QtTestApp.h"
#include "StackedPanels.h"

namespace {
// The panels that show, as the user sees them, in panel order; -1 stands for the background.
std::vector<int> shown(const StackedPanels& panels) {
    std::vector<int> visible;
    if (panels.background().isVisible()) visible.push_back(-1);
    for (int i = 0; i < panels.panelCount(); ++i)
        if (panels.panel(i)->isVisible()) visible.push_back(i);
    return visible;
}
} // namespace

TEST(StackedPanels, AtMostOnePanelShowsAndTheBackgroundWhileNoneDoes) {
    testApp();
    StackedPanels panels;
    new QLabel(QStringLiteral("Click an item"), &panels.background());
    QWidget* first = panels.addPanel(QStringLiteral("FirstPanel"));
    QWidget* second = panels.addPanel(QStringLiteral("SecondPanel"));
    QWidget* third = panels.addPanel(QStringLiteral("ThirdPanel"));
    auto* tall = new QVBoxLayout(third);
    auto* big = new QLabel(QStringLiteral("tall"), third);
    big->setMinimumHeight(300);
    tall->addWidget(big);
    panels.show();

    EXPECT_EQ(panels.findChild<QWidget*>(QStringLiteral("SecondPanel")), second);
    EXPECT_EQ(shown(panels), (std::vector<int>{-1}));
    EXPECT_EQ(panels.visiblePanel(), nullptr);

    const struct {
        QWidget* show; // nullptr: hidePanels
        std::vector<int> visible;
    } steps[] = {
        {second, {1}}, {second, {1}}, {first, {0}}, {nullptr, {-1}}, {nullptr, {-1}}, {third, {2}},
    };
    for (const auto& step : steps) {
        if (step.show) panels.showPanel(step.show);
        else panels.hidePanels();
        EXPECT_EQ(shown(panels), step.visible);
        EXPECT_EQ(panels.visiblePanel(), step.visible[0] < 0 ? nullptr : panels.panel(step.visible[0]));
    }

    QWidget stranger;
    panels.showPanel(&stranger); // not one of the panels
    panels.showPanel(nullptr);
    EXPECT_EQ(panels.visiblePanel(), third);
    EXPECT_EQ(panels.panel(3), nullptr);
    EXPECT_EQ(panels.panel(-1), nullptr);

    // The place is as tall as the tallest panel whichever shows.
    panels.showPanel(first);
    EXPECT_GE(panels.sizeHint().height(), 300);
}
