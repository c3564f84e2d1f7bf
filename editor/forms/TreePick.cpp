/*
 * Runs one handler both for a selection change and for a click that changed nothing, using a flag
 * shared by the press filter and the two tree callbacks.
 */
#include "TreePick.h"

#include <QEvent>
#include <memory>

#include "TreeView.h"

namespace {

// Forgets, at each mouse press, whether the last selection change was already handled.
class PressWatcher : public QObject {
  public:
    PressWatcher(QObject* parent, std::shared_ptr<bool> handled) : QObject(parent), handled_(std::move(handled)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) *handled_ = false;
        return false;
    }

  private:
    std::shared_ptr<bool> handled_;
};

} // namespace

void onPick(TreeView& tree, std::function<void()> handler) {
    auto handled = std::make_shared<bool>(false);
    tree.viewport()->installEventFilter(new PressWatcher(&tree, handled));
    tree.onChange([handler, handled] {
        *handled = true;
        handler();
    });
    tree.onClick([handler, handled] {
        // An arrow key leaves the flag true; without the reset at the next press, a click on the
        // selected node would be swallowed here.
        if (!*handled) handler();
        *handled = false;
    });
}
