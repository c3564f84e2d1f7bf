#pragma once
// A tree of text nodes, each with a whole number of data. Handlers run only for what the user
// does (clicks, keys, label edits), never for code that fills the tree or sets its selection.
#include "UserChange.h"

#include <QTreeWidget>

#include <functional>
#include <string>

class TreeView : public QTreeWidget {
    Q_OBJECT
  public:
    using Node = QTreeWidgetItem;

    explicit TreeView(QWidget* parent = nullptr);

    // Filling. Between beginUpdate and endUpdate the tree is not drawn (for bulk fills).
    void beginUpdate();
    void endUpdate();
    void clearNodes();
    Node* addRoot(const std::string& text, int data = 0);
    Node* addChild(Node* parent, const std::string& text, int data = 0);
    void deleteNode(Node* node);
    // Bulk filling: newBranch makes a root that is not in the tree yet, addChild under it costs
    // the tree nothing, and addBranches appends such roots to the tree in one step.
    Node* newBranch(const std::string& text, int data = 0) const;
    void addBranches(const QList<Node*>& branches);

    // Structure. A root has level 0 and no parent; index is the position under the parent (for
    // a root, among the roots).
    int rootCount() const { return topLevelItemCount(); }
    Node* root(int index) const { return topLevelItem(index); }
    static int childCount(const Node* node) { return node ? node->childCount() : 0; }
    static Node* child(const Node* node, int index) { return node ? node->child(index) : nullptr; }
    static Node* parentNode(const Node* node) { return node ? node->parent() : nullptr; }
    static int level(const Node* node);
    static int indexOf(const Node* node);
    // The root above a node (the node itself for a root).
    static Node* rootOf(Node* node);
    int nodeCount() const;

    static std::string text(const Node* node);
    void setText(Node* node, const std::string& text);
    static int data(const Node* node);
    void setData(Node* node, int data);

    // Selection. setSelectedNode runs no handler; nullptr clears the selection.
    Node* selectedNode() const;
    void setSelectedNode(Node* node);

    // Expanded state.
    void expandNode(Node* node, bool recursive = false);
    void collapseNode(Node* node, bool recursive = false);
    void expandAll();
    void collapseAll();
    static bool isExpanded(const Node* node) { return node && node->isExpanded(); }

    // In-place label editing: off by default (read-only). With it on, a click on the selected
    // node or F2 opens the editor; the edited handler gets the node and its new text.
    void setLabelEditing(bool on);
    bool labelEditing() const { return labelEditing_; }
    void editLabel(Node* node);

    // Click: a mouse click on a node (after the selection moved there).
    void onClick(std::function<void()> handler) { clicked_ = std::move(handler); }
    // Change: the selection moved by the user, by mouse or keyboard.
    void onChange(std::function<void()> handler) { changed_ = std::move(handler); }
    void onDoubleClick(std::function<void()> handler) { doubleClicked_ = std::move(handler); }
    void onEdited(std::function<void(Node*, const std::string&)> handler) { edited_ = std::move(handler); }
    // Return or Enter with a node selected (not while a label is being edited); without a handler
    // the keys do what the tree does with them.
    void onReturn(std::function<void()> handler) { returned_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return clicked_ || changed_ || doubleClicked_ || edited_ || returned_; }
    bool hasDoubleClick() const { return static_cast<bool>(doubleClicked_); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void()> clicked_;
    std::function<void()> changed_;
    std::function<void()> doubleClicked_;
    std::function<void(Node*, const std::string&)> edited_;
    std::function<void()> returned_;
    UserChange userChange_;
    bool settingByCode_ = false;
    bool labelEditing_ = false;
    int updateDepth_ = 0;
};
