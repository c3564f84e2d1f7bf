// The tree view's structure queries and which of its handlers run for the user and for code.
#include "Text.h"
#include "TreeView.h"

#include "QtTestApp.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Sends synthetic key and mouse events to a TreeView and checks which handlers ran and how its
// nodes stand afterwards. The fixture's SetUp builds one small tree and registers handlers that
// only record into a shared Counts. Events go through sendEvent, which delivers before it returns,
// so the counters can be read on the next line. Changes made by code are expected to leave the
// counters alone, while user input must raise them by exact numbers.
void pressInTree(QWidget& widget, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &down);
}

// The point is local to the given widget, so callers pass the tree's viewport, the widget whose
// coordinates visualItemRect uses. The second button argument is the state after the event: a
// release has nothing held any more, while a press or double click still holds the left button.
void mouse(QWidget& widget, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

struct Counts {
    int clicks = 0, changes = 0, doubleClicks = 0;
    std::vector<std::pair<std::string, std::string>> edits;
};

// The tree has two roots and six nodes: Artisan (7) over Carving and Weaving, and Knowledge over
// Circle 1 over Old Roads (42). The tests' counts, levels and positions rest on this shape, so a
// node added here changes their expected numbers.
class Tree : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tall enough to show the six rows and still leave an empty spot at (10, 390) for the
        // click that hits nothing.
        tree.resize(300, 400);
        a = tree.addRoot("Artisan", 7);
        tree.addChild(a, "Carving", 0);
        tree.addChild(a, "Weaving", 1);
        k = tree.addRoot("Knowledge");
        circle = tree.addChild(k, "Circle 1");
        leaf = tree.addChild(circle, "Old Roads", 42);
        // Must follow the last addChild: a node under a closed parent has no visible rectangle to
        // click, and the Down key would skip it.
        tree.expandAll();
        tree.onClick([this] { ++counts.clicks; });
        tree.onChange([this] { ++counts.changes; });
        tree.onDoubleClick([this] { ++counts.doubleClicks; });
        // Keeps the node's own text at the time of the call beside the text handed to the handler.
        tree.onEdited([this](TreeView::Node* node, const std::string& text) {
            counts.edits.emplace_back(TreeView::text(node), text);
        });
        tree.show();
    }
    QPoint centre(TreeView::Node* node) { return tree.visualItemRect(node).center(); }

    // Members are constructed in the order they are declared, so this line has to stay above tree:
    // a QWidget needs the application object to exist first.
    QApplication& app = testApp(); // before any widget
    TreeView tree;
    TreeView::Node *a = nullptr, *k = nullptr, *circle = nullptr, *leaf = nullptr;
    Counts counts;
};

} // namespace

TEST_F(Tree, StructureLevelsPositionsAndData) {
    EXPECT_EQ(tree.rootCount(), 2);
    EXPECT_EQ(tree.nodeCount(), 6);
    EXPECT_EQ(TreeView::level(a), 0);
    EXPECT_EQ(TreeView::level(leaf), 2);
    EXPECT_EQ(TreeView::level(nullptr), -1);
    EXPECT_EQ(TreeView::indexOf(k), 1);
    EXPECT_EQ(TreeView::indexOf(TreeView::child(a, 1)), 1);
    EXPECT_EQ(TreeView::rootOf(leaf), k);
    EXPECT_EQ(TreeView::parentNode(leaf), circle);
    EXPECT_EQ(TreeView::data(a), 7);
    EXPECT_EQ(TreeView::data(leaf), 42);
    EXPECT_EQ(TreeView::text(TreeView::child(a, 0)), "Carving");
    tree.setData(leaf, 5);
    EXPECT_EQ(TreeView::data(leaf), 5);
    // With true the nodes below close too. Opening k again afterwards opens that one level only,
    // which is why circle is still closed.
    tree.collapseNode(k, true);
    EXPECT_FALSE(TreeView::isExpanded(k));
    EXPECT_FALSE(TreeView::isExpanded(circle));
    tree.expandNode(k);
    EXPECT_TRUE(TreeView::isExpanded(k));
    EXPECT_FALSE(TreeView::isExpanded(circle));
    tree.deleteNode(TreeView::child(a, 0));
    EXPECT_EQ(TreeView::childCount(a), 1);
    // After this a, k, circle and leaf are no longer nodes of the tree, so only questions to the
    // tree as a whole may follow.
    tree.clearNodes();
    EXPECT_EQ(tree.rootCount(), 0);
    EXPECT_EQ(tree.selectedNode(), nullptr);
    EXPECT_TRUE(counts.edits.empty()); // no code change counts as an edit
}

TEST_F(Tree, BranchesBuiltOutsideAreAddedBehindTheRootsAtOnce) {
    TreeView::Node* general = tree.newBranch("General", 3);
    EXPECT_EQ(tree.rootCount(), 2); // not in the tree before addBranches
    TreeView::Node* circle2 = tree.addChild(general, "Circle 2", 2);
    tree.addChild(circle2, "Far Sight", 11);
    TreeView::Node* empty = tree.newBranch("Empty");
    // Selected before the branches go in, so that the later check can tell whether adding them
    // moves the selection.
    tree.setSelectedNode(leaf);
    tree.addBranches({general, empty});
    EXPECT_EQ(tree.rootCount(), 4);
    // Six nodes from SetUp plus General, Circle 2, Far Sight and Empty make ten.
    EXPECT_EQ(tree.nodeCount(), 10);
    EXPECT_EQ(TreeView::indexOf(general), 2);
    EXPECT_EQ(TreeView::level(TreeView::child(circle2, 0)), 2);
    EXPECT_EQ(TreeView::data(TreeView::child(circle2, 0)), 11);
    EXPECT_EQ(tree.selectedNode(), leaf);
    EXPECT_EQ(counts.clicks + counts.changes + counts.doubleClicks, 0);
}

TEST_F(Tree, CodeRunsNoHandler) {
    tree.setSelectedNode(leaf);
    EXPECT_EQ(tree.selectedNode(), leaf);
    tree.setText(leaf, "New Roads");
    tree.setSelectedNode(nullptr);
    EXPECT_EQ(tree.selectedNode(), nullptr);
    EXPECT_EQ(counts.clicks + counts.changes + counts.doubleClicks, 0);
    EXPECT_TRUE(counts.edits.empty());
}

TEST_F(Tree, MouseClickChangesThenClicksAndDoubleClickRuns) {
    mouse(*tree.viewport(), QEvent::MouseButtonPress, centre(leaf));
    mouse(*tree.viewport(), QEvent::MouseButtonRelease, centre(leaf));
    EXPECT_EQ(tree.selectedNode(), leaf);
    EXPECT_EQ(counts.changes, 1);
    EXPECT_EQ(counts.clicks, 1);
    // A second click on the same node is a click, not a change.
    mouse(*tree.viewport(), QEvent::MouseButtonPress, centre(leaf));
    mouse(*tree.viewport(), QEvent::MouseButtonRelease, centre(leaf));
    EXPECT_EQ(counts.changes, 1);
    EXPECT_EQ(counts.clicks, 2);
    // Sent alone, without a press and release before it, so it raises only the double-click count
    // and clicks stays at 2.
    mouse(*tree.viewport(), QEvent::MouseButtonDblClick, centre(leaf));
    EXPECT_EQ(counts.doubleClicks, 1);
    // A click below the last node hits nothing.
    mouse(*tree.viewport(), QEvent::MouseButtonPress, QPoint(10, 390));
    mouse(*tree.viewport(), QEvent::MouseButtonRelease, QPoint(10, 390));
    mouse(*tree.viewport(), QEvent::MouseButtonDblClick, QPoint(10, 390));
    EXPECT_EQ(counts.clicks, 2);
    EXPECT_EQ(counts.doubleClicks, 1);
}

TEST_F(Tree, KeyboardMovesTheSelectionWithAChangeButNoClick) {
    // Selecting by code is not counted, so the single change expected below comes from the Down
    // key alone.
    tree.setSelectedNode(circle);
    tree.setFocus();
    pressInTree(tree, Qt::Key_Down);
    EXPECT_EQ(tree.selectedNode(), leaf);
    EXPECT_EQ(counts.changes, 1);
    EXPECT_EQ(counts.clicks, 0);
    pressInTree(tree, Qt::Key_Down); // the last node: nothing moves
    EXPECT_EQ(counts.changes, 1);
}

TEST_F(Tree, ReturnRunsItsHandlerOnlyWithANodeSelected) {
    int returns = 0;
    tree.setFocus();
    pressInTree(tree, Qt::Key_Return); // no handler yet, no node: the tree's own handling
    tree.onReturn([&] { ++returns; });
    // The handler is set now but no node is selected, so it must not run.
    pressInTree(tree, Qt::Key_Return);
    EXPECT_EQ(returns, 0);
    tree.setSelectedNode(leaf);
    pressInTree(tree, Qt::Key_Return);
    pressInTree(tree, Qt::Key_Enter);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(counts.doubleClicks, 0);
    EXPECT_EQ(counts.changes, 0);
}

TEST_F(Tree, LabelEditingOnlyWhenSwitchedOn) {
    tree.setSelectedNode(leaf);
    tree.editLabel(leaf);
    // The label's editor is a QLineEdit below the tree, so finding none means that no edit was
    // opened.
    EXPECT_EQ(tree.findChild<QLineEdit*>(), nullptr);
    tree.setLabelEditing(true);
    tree.editLabel(leaf);
    auto* editor = tree.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("Hidden Paths");
    pressInTree(*editor, Qt::Key_Return);
    // Qt's standard item delegate commits on Return through a queued call, so the event loop has
    // to run before the new text reaches the node and the handler.
    QCoreApplication::processEvents();
    EXPECT_EQ(TreeView::text(leaf), "Hidden Paths");
    // Stops the test here if nothing was recorded, since the next line reads the first entry.
    ASSERT_EQ(counts.edits.size(), 1u);
    EXPECT_EQ(counts.edits[0].second, "Hidden Paths");
}
