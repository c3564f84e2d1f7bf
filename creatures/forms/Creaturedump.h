#pragma once
// The creature builder's dump window: the card of the current creature in a read-only box, to read
// and print. Its OK button and its close box hand the creature window back.
#include <QWidget>

#include <functional>

class QPushButton;
class RichTextBox;

namespace beastwright {

class TDumpForm : public QWidget {
    Q_OBJECT
  public:
    explicit TDumpForm(QWidget* parent = nullptr);

    // Runs on every way out (OK, the close box), after the window is hidden.
    void onDone(std::function<void()> handler) { done_ = std::move(handler); }

    RichTextBox* DumpRich;
    QPushButton* OKBtn;
    QPushButton* PrintBtn;

    void OKBtnClick();
    void PrintBtnClick();

  private:
    void finish();
    std::function<void()> done_;
};

} // namespace beastwright
