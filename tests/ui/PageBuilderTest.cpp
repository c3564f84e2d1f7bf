// The layout pieces of the page builder: every control they make carries its name, a caption
// stands in front of its control as its buddy, and the field grid puts each field in its cells.
#include "ListBox.h"
#include "PageBuilder.h"
#include "SpinEdit.h"
#include "StringGrid.h"
#include "UpDown.h"

#include "Naming.h"
#include "QtTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// Builds small pages with the builder's functions and reads the result back through Qt: object
// names, buddies, places in the window and cells of the grid. A Cell is read from the grid by
// cellOf, and its two operators let EXPECT_EQ compare it with the expected one and print it.
// Captions made by the builder are looked up by name, so a control needs its name before its
// caption is made. A test that compares places calls showAndSettle first, since layouts give
// widgets their final geometry once the window is shown; checks of cells and of layout order need
// no shown window.
struct Cell {
    int row, column, rows, columns;
    bool operator==(const Cell& other) const {
        return std::tie(row, column, rows, columns) ==
               std::tie(other.row, other.column, other.rows, other.columns);
    }
};

// gtest prints values through this operator, so a failed comparison reads like "row 1 column 0
// over 1x1" and not like raw bytes.
std::ostream& operator<<(std::ostream& out, const Cell& c) {
    return out << "row " << c.row << " column " << c.column << " over " << c.rows << "x" << c.columns;
}

Cell cellOf(QGridLayout& grid, QWidget* widget) {
    // A widget the grid does not hold keeps row and column -1 and an empty span, which matches no
    // expected cell, so a control that was never placed fails the comparison.
    Cell c{-1, -1, 0, 0};
    const int at = grid.indexOf(widget);
    if (at >= 0) grid.getItemPosition(at, &c.row, &c.column, &c.rows, &c.columns);
    return c;
}

QLabel* captionOfControl(QWidget& parent, QWidget& control) {
    // The caption of "NameEdit" is expected under the name "NameEditCaption". The search goes
    // through all levels below the parent and gives null when there is no such label.
    return parent.findChild<QLabel*>(control.objectName() + "Caption");
}

// Shown at a real size, so that the captions and controls have their places.
void showAndSettle(QWidget& window) {
    window.resize(500, 400);
    window.show();
    // Handling one round of events can post further ones, such as layout requests, so a few rounds
    // run before places are read.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(PageBuilder, EveryControlItMakesCarriesItsName) {
    testApp();
    QWidget page;
    PageBuilder b(page);
    b.group("StatsGroup", "Stats");
    QLineEdit* edit = b.edit("NameEdit", "Name:");
    // The edit is made ahead of the table because the spinner row needs it. Braced initialisers
    // run from left to right, so the other controls are added in the order of the rows.
    const std::pair<const char*, QWidget*> made[] = {
        {"NameEdit", edit},
        {"NameUD", b.spinner("NameUD", *edit, 0, 9, 1)},
        {"SumLbl", b.value("SumLbl", "Sum:")},
        {"GoBtn", b.button("GoBtn", "Go")},
        {"KeepCheck", b.check("KeepCheck", "Keep")},
        {"KindBox", b.combo("KindBox", "Kind:", {"one", "two"})},
        {"ItemList", b.list("ItemList", "Items:")},
        {"CellGrid", b.grid("CellGrid", 2, 1)},
        {"NodeTree", b.tree("NodeTree")},
        {"NotesMemo", b.memo("NotesMemo", "Notes:")},
    };
    b.endGroup();
    for (const auto& [name, control] : made) {
        EXPECT_EQ(control->objectName(), name);
        // isAncestorOf accepts any depth, so the containers the builder puts between the page and
        // a control do not matter.
        EXPECT_TRUE(page.isAncestorOf(control)) << name;
    }
    showAndSettle(page);
    EXPECT_TRUE(naming::unnamedControls(page).empty());
}

TEST(PageBuilder, NamedMakesTheControlAChildWithItsNameAndText) {
    testApp();
    QWidget window;
    auto* label = named<QLabel>(window, "TotalLbl", "Total:");
    // The name may also be a QString put together at run time: "Rank%1Btn" with 2 gives
    // "Rank2Btn".
    auto* button = named<QPushButton>(window, QString("Rank%1Btn").arg(2), "Rank 2");
    EXPECT_EQ(label->objectName(), "TotalLbl");
    EXPECT_EQ(label->text(), "Total:");
    EXPECT_EQ(label->parentWidget(), &window);
    EXPECT_EQ(button->objectName(), "Rank2Btn");
    EXPECT_EQ(button->text(), "Rank 2");
}

// A caption names its control and stands just left of it on its line, in the builder's rows as in
// the field grid.
TEST(PageBuilder, CaptionsStandLeftOfTheirControlsAsTheirBuddies) {
    testApp();
    QWidget window;
    auto* top = new QVBoxLayout(&window);
    auto* page = new QWidget(&window);
    top->addWidget(page);
    PageBuilder b(*page);
    QLineEdit* rowEdit = b.edit("RowEdit", "In a row:");
    QComboBox* rowBox = b.combo("RowBox", "Kind:", {"a"});

    FieldGrid fields(window);
    auto* fieldEdit = named<QLineEdit>(window, "FieldEdit");
    SpinEdit spin = makeReadOnlySpinEdit(&window, "Count", 0, 5);
    auto* atEdit = named<QLineEdit>(window, "AtEdit");
    fields.field("In the grid:", fieldEdit);
    fields.field("Count:", spin);
    fields.at(2, 2, "Placed:", atEdit);
    // The grid's layout has to join the window's layout before the window is shown, or its fields
    // would get no places to compare.
    top->addLayout(fields.layout());
    showAndSettle(window);

    // The spin edit takes part through its edit alone: the caption is named after the edit and has
    // it as buddy, not the arrows.
    for (QWidget* control : std::initializer_list<QWidget*>{rowEdit, rowBox, fieldEdit, spin.edit, atEdit}) {
        SCOPED_TRACE(control->objectName().toStdString());
        QLabel* caption = captionOfControl(window, *control);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->buddy(), control);
        // Both rectangles are mapped to the window, because a caption and its control may have
        // different parents and positions within those could not be compared.
        const QRect c(caption->mapTo(&window, QPoint()), caption->size());
        const QRect w(control->mapTo(&window, QPoint()), control->size());
        // QRect::right() is the last column inside the rectangle: a caption 50 wide at 0 ends at
        // 49.
        EXPECT_LE(c.right(), w.left());
        // The two share a line when each starts above the other's bottom, so they may differ in
        // height or be centred differently.
        EXPECT_TRUE(c.top() < w.bottom() && w.top() < c.bottom()) << "not on one line";
    }
}

TEST(PageBuilder, FieldGridPutsEachFieldInItsCells) {
    testApp();
    QWidget window;
    FieldGrid fields(window, *new QGridLayout(&window));
    QGridLayout& grid = *fields.layout();
    auto* wide = named<QLineEdit>(window, "WideEdit");
    auto* left = named<QComboBox>(window, "LeftBox");
    auto* right = named<QCheckBox>(window, "RightCheck");
    SpinEdit spin = makeReadOnlySpinEdit(&window, "Step", 0, 9);
    auto* placed = named<QLineEdit>(window, "PlacedEdit");
    auto* after = named<QLineEdit>(window, "AfterEdit");
    auto* ownCaption = named<QLabel>(window, "OwnLbl", "Own:");
    auto* own = named<QLineEdit>(window, "OwnEdit");

    // Each call goes on below the last row used: these two fields take rows 0 and 1, and "Step:"
    // takes row 2.
    fields.fields({{"Wide:", wide}, {"Pair:", left, right}});
    QLabel* wideCaption = captionOfControl(window, *wide);
    QLabel* pairCaption = captionOfControl(window, *left);
    QLabel* spinCaption = fields.field("Step:", spin);
    // The column given is the caption's; the control starts one further, in column 3, and the last
    // argument spreads it over columns 3 and 4.
    QLabel* placedCaption = fields.at(5, 2, "Placed:", placed, 2);
    QLabel* afterCaption = fields.field("After:", after);
    // A caption made beforehand is used as it stands: it comes back from the call, gets the
    // control as its buddy and keeps its own name instead of becoming "OwnEditCaption".
    EXPECT_EQ(fields.field(*ownCaption, own), ownCaption);
    EXPECT_EQ(ownCaption->buddy(), own);
    EXPECT_EQ(ownCaption->objectName(), "OwnLbl");

    const std::pair<QWidget*, Cell> cells[] = {
        {wideCaption, {0, 0, 1, 1}},   {wide, {0, 1, 1, 3}},        // one control over columns 1 to 3
        {pairCaption, {1, 0, 1, 1}},   {left, {1, 1, 1, 1}},        // two controls in 1 and 2
        {right, {1, 2, 1, 1}},         {spinCaption, {2, 0, 1, 1}}, // an edit and its arrows
        {spin.edit, {2, 1, 1, 1}},     {spin.spinner, {2, 2, 1, 1}},
        {placedCaption, {5, 2, 1, 1}}, {placed, {5, 3, 1, 2}}, // at a cell, over two columns
        {afterCaption, {6, 0, 1, 1}},  {after, {6, 1, 1, 3}},  // the next field below every row used
        {ownCaption, {7, 0, 1, 1}},    {own, {7, 1, 1, 3}},
    };
    for (const auto& [widget, cell] : cells)
        EXPECT_EQ(cellOf(grid, widget), cell) << widget->objectName().toStdString();
    // The jump to row 5 left rows 3 and 4 empty, and later fields do not go back to fill them, so
    // the next free row after 7 is 8.
    EXPECT_EQ(fields.row(), 8);
}

// A record window's columns: the list column holds its heading, the list taking the height and the
// hint under it; a button row holds its controls in order; the columns keep their stretch.
TEST(PageBuilder, ColumnsAndButtonRowsHoldTheirPiecesInOrder) {
    testApp();
    QWidget window;
    auto* columns = new QHBoxLayout(&window);
    auto* list = named<ListBox>(window, "RecordList");
    QVBoxLayout* listColumn = addListColumn(*columns, *list, "Records:", "Click a record.", 1);
    QVBoxLayout* dataColumn = addColumn(*columns, window, "Record Data:", 2);
    auto* newBtn = named<QPushButton>(window, "NewBtn", "New");
    auto* killBtn = named<QPushButton>(window, "KillBtn", "Delete");
    QHBoxLayout* buttons = addButtonRow(*dataColumn, {newBtn, killBtn});

    // Counts are asserted and not just expected, since itemAt gives null past the end and the
    // lines below would dereference it.
    ASSERT_EQ(columns->count(), 2);
    EXPECT_EQ(columns->itemAt(0)->layout(), listColumn);
    EXPECT_EQ(columns->itemAt(1)->layout(), dataColumn);
    EXPECT_EQ(columns->stretch(0), 1);
    EXPECT_EQ(columns->stretch(1), 2);

    ASSERT_EQ(listColumn->count(), 3);
    // An item that holds no widget, or one of another type, ends up as null here, and the
    // assertion below stops the test before either label is used.
    auto* heading = qobject_cast<QLabel*>(listColumn->itemAt(0)->widget());
    auto* hint = qobject_cast<QLabel*>(listColumn->itemAt(2)->widget());
    ASSERT_TRUE(heading && hint);
    EXPECT_EQ(heading->text(), "Records:");
    EXPECT_EQ(listColumn->itemAt(1)->widget(), list);
    EXPECT_EQ(listColumn->stretch(1), 1);
    EXPECT_EQ(hint->text(), "Click a record.");

    ASSERT_EQ(dataColumn->count(), 2);
    EXPECT_EQ(qobject_cast<QLabel*>(dataColumn->itemAt(0)->widget())->text(), "Record Data:");
    EXPECT_EQ(dataColumn->itemAt(1)->layout(), buttons);
    ASSERT_EQ(buttons->count(), 2);
    EXPECT_EQ(buttons->itemAt(0)->widget(), newBtn);
    EXPECT_EQ(buttons->itemAt(1)->widget(), killBtn);
}
