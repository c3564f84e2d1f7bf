#pragma once
// The detail controls of a list window are in use only while the list has an entry selected, so
// that nothing can be typed into a record that does not exist.
#include <initializer_list>
#include <vector>

class QWidget;

// Every control of the window (edits, boxes, buttons, spinners, lists, text boxes) but the kept
// ones and what lies inside them. Made at the start of a show step: with an entry it enables
// them, so that the step's own rules may disable some again; without one it disables them all
// when the step ends.
class DetailControls {
  public:
    DetailControls(QWidget& window, bool entry, std::initializer_list<const QWidget*> kept);
    ~DetailControls();
    DetailControls(const DetailControls&) = delete;
    DetailControls& operator=(const DetailControls&) = delete;

  private:
    void enable(bool enabled);

    QWidget& window_;
    bool entry_;
    std::vector<const QWidget*> kept_;
};
