// Pages of a tab widget that count towards its size from their first show (or a request) on: a
// scroll area around the tab widget scrolls as far as the pages seen so far need.
#include "LateMeasuredPage.h"
#include "TopScrollArea.h"

#include "QtTestApp.h"

#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Two pages in a tab widget in a scroll area of 300 x 200: a small first page and a second one
// whose contents need 600 x 400.
struct TwoPages {
    QTabWidget* tabs = new QTabWidget;
    TopScrollArea area{tabs};
    LateMeasuredPage* small = new LateMeasuredPage;
    LateMeasuredPage* large = new LateMeasuredPage;

    TwoPages() {
        auto* smallLayout = new QVBoxLayout(small);
        smallLayout->addWidget(new QLabel(QStringLiteral("Small"), small));
        auto* largeLayout = new QVBoxLayout(large);
        auto* wide = new QLabel(QStringLiteral("Large"), large);
        wide->setMinimumSize(600, 400);
        largeLayout->addWidget(wide);
        tabs->addTab(small, QStringLiteral("Small"));
        tabs->addTab(large, QStringLiteral("Large"));
        area.resize(300, 200);
        area.show();
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    void clickTab(int index) {
        QTabBar& bar = *tabs->tabBar();
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, bar.tabRect(index).center());
        settle();
    }
    // How far the area scrolls sideways and down.
    QSize scrollRange() const {
        return {area.horizontalScrollBar()->maximum(), area.verticalScrollBar()->maximum()};
    }
};

} // namespace

TEST(LateMeasuredPage, APageCountsFromItsFirstShowOnAndTheAreaScrollsToIt) {
    testApp();
    const struct {
        const char* way;
        std::function<void(TwoPages&)> reach; // makes the large page count
    } ways[] = {
        {"its tab clicked", [](TwoPages& p) { p.clickTab(1); }},
        {"measured on request", [](TwoPages& p) {
             p.large->measure();
             p.settle();
         }},
    };
    for (const auto& way : ways) {
        TwoPages pages;
        // The page not shown yet takes no room: the area fits the small page and does not scroll.
        EXPECT_TRUE(pages.small->measured()) << way.way;
        EXPECT_FALSE(pages.large->measured()) << way.way;
        EXPECT_LT(pages.tabs->minimumSizeHint().width(), 300) << way.way;
        EXPECT_EQ(pages.scrollRange(), QSize(0, 0)) << way.way;

        way.reach(pages);
        EXPECT_TRUE(pages.large->measured()) << way.way;
        EXPECT_GE(pages.tabs->minimumSizeHint().width(), 600) << way.way;
        EXPECT_GE(pages.tabs->minimumSizeHint().height(), 400) << way.way;
        EXPECT_EQ(pages.scrollRange(), pages.tabs->size() - pages.area.viewport()->size()) << way.way;
        EXPECT_GT(pages.scrollRange().width(), 0) << way.way;

        // Back on the small page, the area still scrolls as far as the large one needs.
        pages.clickTab(0);
        EXPECT_EQ(pages.tabs->currentWidget(), pages.small) << way.way;
        EXPECT_GE(pages.tabs->width(), 600) << way.way;
        EXPECT_GT(pages.scrollRange().height(), 0) << way.way;
    }
}
