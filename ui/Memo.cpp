#include "Memo.h"

#include "Guard.h"
#include "Text.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <map>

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

void lineUpTabbedValues(QPlainTextEdit& box) {
    const QFontMetricsF metrics(box.font());
    std::map<int, double> widest; // by the number of tabs after the label, the widest label
    int most = 0;
    for (const QString& line : box.toPlainText().split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(QLatin1Char('\t'));
        if (at < 0) continue;
        int tabs = 0;
        while (at + tabs < line.size() && line[at + tabs] == QLatin1Char('\t'))
            ++tabs;
        double& width = widest[tabs];
        width = std::max(width, metrics.horizontalAdvance(line.left(at)));
        most = std::max(most, tabs);
    }
    if (most == 0) return;
    // Stop j is passed by the first tab of the labels followed by most - j + 1 tabs: just beyond
    // the widest of them, the last stop a little further, before the values.
    QList<QTextOption::Tab> stops;
    double stop = 0;
    for (int j = 1; j <= most; ++j) {
        const auto group = widest.find(most - j + 1);
        const double beyond = group == widest.end() ? 0 : group->second + 1;
        stop = std::max({stop + 1, beyond, j == most ? beyond + metrics.horizontalAdvance(QStringLiteral("  ")) : 0.0});
        stops.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    }
    QTextOption option = box.document()->defaultTextOption();
    option.setTabs(stops);
    box.document()->setDefaultTextOption(option);
}
