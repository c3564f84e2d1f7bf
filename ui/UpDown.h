#pragma once
// A spinner bound to an edit: a range, a position that never wraps, the edit showing the position.
// Setting the position writes the edit; typing a number into the edit moves the position (kept in
// the range); the click handler runs after an arrow has rewritten the edit.
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);

    // The edit shows the position from now on; Up and Down in the edit work the arrows.
    void associate(QLineEdit* edit);
    // The same, but the edit keeps its text until the position is next set: for an owner that sets
    // every position before the edit is first shown.
    void associateUnwritten(QLineEdit* edit);
    QLineEdit* associate() const { return edit_; }

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setIncrement(int increment) { increment_ = increment > 0 ? increment : 1; }
    // A number typed outside the range keeps the previous position instead of taking the bound.
    void setKeepOutOfRange(bool keep) { keepOutOfRange_ = keep; }

    int position() const { return position_; }
    void setPosition(int position);
    // The whole number an edit's text holds for its spinner to follow, blanks around it allowed.
    static std::optional<int> numberIn(const std::string& text);
    // The edit shows the value, also one beyond the range; the position takes the nearest step.
    void showValue(int value);

    // up: true for the upper arrow. It runs also when the position stayed at a bound.
    void onClick(std::function<void(bool up)> handler) { clicked_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return bool(clicked_); }
    // Works an arrow as a click of the user does.
    void click(bool up);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void writeEdit();
    void followEdit();

    QLineEdit* edit_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int position_ = 0;
    bool writing_ = false;
    bool keepOutOfRange_ = false;
    std::function<void(bool)> clicked_;
};
