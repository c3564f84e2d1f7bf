#include "Memo.h"

#include "Guard.h"
#include "Text.h"

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        QString now = toPlainText();
        if (now == last_) return;
        last_ = std::move(now);
        if (changed_) runGuarded(changed_);
    });
}

std::string Memo::text() const {
    return fromQString(toPlainText());
}

void Memo::setText(const std::string& value) {
    QString text = toQString(value);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text == toPlainText()) return;
    setPlainText(text);
}
