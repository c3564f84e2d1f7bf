/*
 * Wraps QTreeWidget as a one-column tree whose nodes carry a text and an int, and keeps changes
 * made by code apart from those made by the user. Methods that change texts, data or flags in the
 * tree raise settingByCode_ meanwhile, and the itemChanged handler stays silent while it is up.
 * Selection changes are noted in userChange_, through which the mouse and key overrides run the
 * base class's handling together with changed_. Texts are converted by toQString on the way in and
 * fromQString on the way out.
 */
#include "TreeView.h"

#include "Guard.h"
#include "Text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {
constexpr int DataRole = Qt::UserRole;
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setExpandsOnDoubleClick(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        userChange_.noteChange();
    });
    // Qt emits itemChanged for data and flag changes as well as for texts, so without the
    // settingByCode_ test setData or setLabelEditing would look like a label edit.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (settingByCode_ || !edited_) return;
        const std::string text = fromQString(item->text(0));
        runGuarded([&] { edited_(item, text); });
    });
}

// Calls nest: only the step from depth 0 to 1 stops the drawing, and only the step back to 0
// resumes it.
void TreeView::beginUpdate() {
    if (updateDepth_++ == 0) setUpdatesEnabled(false);
}

void TreeView::endUpdate() {
    // A surplus endUpdate is ignored, so the depth never falls below zero.
    if (updateDepth_ > 0 && --updateDepth_ == 0) setUpdatesEnabled(true);
}

// settingByCode_ is a plain flag, not a depth: a method that raises it must not call another that
// lowers it before its own changes are done.
void TreeView::clearNodes() {
    settingByCode_ = true;
    clear();
    settingByCode_ = false;
}

namespace {
// The node belongs to no tree while it is filled, so no itemChanged is emitted here.
QTreeWidgetItem* makeNode(const std::string& text, int data, bool editable) {
    auto* node = new QTreeWidgetItem;
    node->setText(0, toQString(text));
    node->setData(0, DataRole, data);
    if (editable) node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}
} // namespace

TreeView::Node* TreeView::addRoot(const std::string& text, int data) {
    return addChild(nullptr, text, data);
}

// A null parent makes a root, which is how addRoot works. The parent or the tree owns the new
// node.
TreeView::Node* TreeView::addChild(Node* parent, const std::string& text, int data) {
    settingByCode_ = true;
    Node* node = makeNode(text, data, labelEditing_);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    settingByCode_ = false;
    return node;
}

// The caller owns the branch until addBranches hands it to the tree.
TreeView::Node* TreeView::newBranch(const std::string& text, int data) const {
    return makeNode(text, data, labelEditing_);
}

void TreeView::addBranches(const QList<Node*>& branches) {
    settingByCode_ = true;
    addTopLevelItems(branches);
    settingByCode_ = false;
}

// The node's whole subtree goes with it, so pointers to its descendants are invalid afterwards
// too.
void TreeView::deleteNode(Node* node) {
    if (!node) return;
    settingByCode_ = true;
    delete node; // detaches itself from its parent or the tree
    settingByCode_ = false;
}

// Starting at -1 gives -1 for null, 0 for a root and 1 for its child.
int TreeView::level(const Node* node) {
    int depth = -1;
    for (; node; node = node->parent())
        ++depth;
    return depth;
}

int TreeView::indexOf(const Node* node) {
    if (!node) return -1;
    if (node->parent()) return node->parent()->indexOfChild(const_cast<Node*>(node));
    // A root is indexed by its tree, so one from newBranch that has not been added yet gives -1.
    QTreeWidget* tree = node->treeWidget();
    return tree ? tree->indexOfTopLevelItem(const_cast<Node*>(node)) : -1;
}

TreeView::Node* TreeView::rootOf(Node* node) {
    while (node && node->parent())
        node = node->parent();
    return node;
}

// Walks the whole tree, children of collapsed nodes included, so the cost grows with its size.
int TreeView::nodeCount() const {
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<TreeView*>(this)); *it; ++it)
        ++count;
    return count;
}

std::string TreeView::text(const Node* node) {
    return node ? fromQString(node->text(0)) : std::string();
}

void TreeView::setText(Node* node, const std::string& text) {
    if (!node) return;
    settingByCode_ = true;
    node->setText(0, toQString(text));
    settingByCode_ = false;
}

// Null gives 0, which can't be told from a stored 0.
int TreeView::data(const Node* node) {
    return node ? node->data(0, DataRole).toInt() : 0;
}

void TreeView::setData(Node* node, int data) {
    if (!node) return;
    settingByCode_ = true;
    node->setData(0, DataRole, data);
    settingByCode_ = false;
}

TreeView::Node* TreeView::selectedNode() const {
    QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

void TreeView::setSelectedNode(Node* node) {
    settingByCode_ = true;
    if (!node) {
        clearSelection();
        // Clearing the selection leaves the current item in place, so that is reset separately.
        setCurrentItem(nullptr);
    } else {
        setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        scrollToItem(node);
    }
    settingByCode_ = false;
}

void TreeView::expandNode(Node* node, bool recursive) {
    if (!node) return;
    node->setExpanded(true);
    if (recursive)
        for (int i = 0; i < node->childCount(); ++i)
            expandNode(node->child(i), true);
}

void TreeView::collapseNode(Node* node, bool recursive) {
    if (!node) return;
    node->setExpanded(false);
    if (recursive)
        for (int i = 0; i < node->childCount(); ++i)
            collapseNode(node->child(i), true);
}

void TreeView::expandAll() {
    QTreeWidget::expandAll();
}

void TreeView::collapseAll() {
    QTreeWidget::collapseAll();
}

// Qt opens an editor by click or key only when the item is editable and the trigger is enabled, so
// both are switched. Nodes made later take their flag from labelEditing_ in makeNode.
void TreeView::setLabelEditing(bool on) {
    labelEditing_ = on;
    settingByCode_ = true;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        Qt::ItemFlags flags = (*it)->flags();
        (*it)->setFlags(on ? flags | Qt::ItemIsEditable : flags & ~Qt::ItemIsEditable);
    }
    settingByCode_ = false;
    setEditTriggers(on ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TreeView::editLabel(Node* node) {
    if (labelEditing_ && node) editItem(node, 0);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QTreeWidget::mousePressEvent(event); }, changed_);
}

void TreeView::mouseReleaseEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QTreeWidget::mouseReleaseEvent(event); }, changed_);
    // Runs after the base class has handled the release. A release over empty space finds no item
    // and is no click.
    if (event->button() == Qt::LeftButton && clicked_ && itemAt(event->position().toPoint()))
        runGuarded(clicked_);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    userChange_.byUser([&] { QTreeWidget::mouseDoubleClickEvent(event); }, changed_);
    if (doubleClicked_ && itemAt(event->position().toPoint())) runGuarded(doubleClicked_);
}

void TreeView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a label is being edited, Enter must reach the base class. Otherwise returned_ takes
    // the key, and the early return keeps the tree from acting on it as well.
    if (enter && returned_ && selectedNode() && state() != QAbstractItemView::EditingState) {
        event->accept();
        runGuarded(returned_);
        return;
    }
    userChange_.byUser([&] { QTreeWidget::keyPressEvent(event); }, changed_);
}
