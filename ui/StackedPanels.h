#pragma once
// Detail panels stacked in one place, at most one of them visible. While none is, a background
// shows instead (a hint such as "Click an item"). Showing a panel hides the others; the place
// keeps the size of the largest panel, so the window does not jump when the panel changes.
#include <QWidget>

#include <vector>

class QStackedLayout;

class StackedPanels : public QWidget {
    Q_OBJECT
  public:
    explicit StackedPanels(QWidget* parent = nullptr);

    // Shown while no panel is; its contents are the caller's.
    QWidget& background() const { return *background_; }
    // A new empty panel with the given objectName, hidden until shown.
    QWidget* addPanel(const QString& objectName);

    // Makes the panel the visible one; a widget that is not one of the panels changes nothing.
    void showPanel(QWidget* panel);
    // No panel visible: the background shows.
    void hidePanels();
    // The visible panel, or nullptr while the background shows.
    QWidget* visiblePanel() const;

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QWidget* panel(int index) const;

  private:
    QStackedLayout* stack_;
    QWidget* background_;
    std::vector<QWidget*> panels_;
};
