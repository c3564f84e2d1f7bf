// Rows sized from texts measured ahead on another thread lay out exactly as rows the list measures.
#include "ItemTextSizes.h"
#include "ListBox.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class ItemTextSizesTest : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
};

// Kerning pairs, a trailing blank, letters beyond ASCII, a name wider than the list, and texts the
// style measures itself (none, two lines, a tab).
const std::vector<std::string> texts = {
    "Beast 1", "AVATAR Tower", "Fine ", "\xc3\x84rger \xc3\xa9p\xc3\xa9\x65", "W", "iiii",
    "An equipment name far wider than the list that shows it", "", "two\nlines", "tab\there"};

std::shared_ptr<const ItemTextSizes> measuredOnAThread(const QString& font, const std::vector<std::string>& names) {
    std::shared_ptr<ItemTextSizes> sizes;
    std::thread([&] {
        sizes = std::make_shared<ItemTextSizes>(font);
        sizes->measure({&names});
    }).join();
    return sizes;
}

struct Laid {
    std::vector<QRect> rows;
    int horizontal = 0, vertical = 0;
    bool operator==(const Laid&) const = default;
};

Laid layOut(ListBox& list) {
    list.resize(150, 90);
    list.show();
    QCoreApplication::processEvents();
    Laid laid;
    for (int row = 0; row < list.count(); ++row) laid.rows.push_back(list.visualItemRect(list.item(row)));
    laid.horizontal = list.horizontalScrollBar()->maximum();
    laid.vertical = list.verticalScrollBar()->maximum();
    return laid;
}

} // namespace

TEST_F(ItemTextSizesTest, RowsTakenFromTheAheadMeasureLayOutAsRowsMeasuredNow) {
    ListBox measuredNow;
    measuredNow.setItems(texts);
    const Laid expected = layOut(measuredNow);
    ASSERT_GT(expected.horizontal, 0); // the wide name needs the scroll bar

    const QString font = QApplication::font("QAbstractItemView").toString();
    ListBox ahead;
    ahead.useMeasuredSizes(measuredOnAThread(font, texts));
    ahead.setItems(texts);
    EXPECT_EQ(layOut(ahead), expected);
    const auto* delegate = dynamic_cast<const MeasuredItemDelegate*>(ahead.itemDelegate());
    ASSERT_NE(delegate, nullptr);
    EXPECT_GT(delegate->rowsTakenAhead(), 0);

    // A text changed after the measure, and a list in another font, are measured by the list.
    ahead.item(0)->setText(QStringLiteral("A new name wider than the list box and every other row"));
    measuredNow.item(0)->setText(ahead.item(0)->text());
    EXPECT_EQ(layOut(ahead), layOut(measuredNow));

    QFont larger = QApplication::font("QAbstractItemView");
    larger.setPointSize(larger.pointSize() + 6);
    ListBox otherFont, otherFontNow;
    for (ListBox* list : {&otherFont, &otherFontNow}) list->setFont(larger);
    otherFont.useMeasuredSizes(measuredOnAThread(font, texts));
    otherFont.setItems(texts);
    otherFontNow.setItems(texts);
    EXPECT_EQ(layOut(otherFont), layOut(otherFontNow));
    EXPECT_EQ(dynamic_cast<const MeasuredItemDelegate*>(otherFont.itemDelegate())->rowsTakenAhead(), 0);
}
