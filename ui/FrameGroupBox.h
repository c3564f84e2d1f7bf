#pragma once
// A group box whose own area takes a click: its frame, its caption and the room between its
// controls. A click on one of its controls stays that control's; the handler runs for the left
// button, only while the box is enabled.
#include <QGroupBox>

#include <functional>
#include <string>

class FrameGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit FrameGroupBox(const std::string& caption, QWidget* parent = nullptr);

    void onFrameClick(std::function<void()> handler) { clicked_ = std::move(handler); }
    bool hasFrameClick() const { return static_cast<bool>(clicked_); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<void()> clicked_;
    bool pressed_ = false;
};
