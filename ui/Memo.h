#pragma once
// A plain multi-line text box whose change handler runs whenever its text really changes, by the
// user or by code; optionally read-only. Texts go through the code-page boundary of Text.h.
#include <QPlainTextEdit>

#include <functional>
#include <string>

class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr);

    void onChange(std::function<void()> handler) { changed_ = std::move(handler); }
    // Whether any handler is set: a control the user can work that answers nothing is a fault.
    bool hasHandler() const { return bool(changed_); }
    // Line breaks read back as line feeds.
    std::string text() const;
    void setText(const std::string& value);

  private:
    std::function<void()> changed_;
    QString last_;
};

// Sets the box's tab stops so that the values of its "label, tabs, value" lines start in one
// column, whatever the label widths in the box's font: a label followed by k tabs reaches the same
// last stop as one followed by a single tab, as the lines were written for. Lines without a tab
// keep their place. Runs on the text the box holds now.
void lineUpTabbedValues(QPlainTextEdit& box);
