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
