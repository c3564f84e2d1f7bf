#include "WholeNumberEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <string>

#include "Controls.h"
#include "Functions.h"
#include "Guard.h"
#include "UpDown.h"

namespace {

const char* const keeperName = "wholeNumberKeeper";

enum class Kind { Number, Unfinished, Beyond, NoNumber };

struct Reading {
    Kind kind;
    long long value; // a Beyond number: only its sign counts
};

// What a typed text says, with the test every number field of the programs uses.
Reading read(const std::string& typed) {
    const std::string s = trimmedText(typed);
    if (s.empty() || s == "+" || s == "-") return {Kind::Unfinished, 0};
    if (const std::optional<int> number = toInteger(s)) return {Kind::Number, *number};
    // Decimal digits too many for 32 bits: a number beyond every range, not a refused text.
    const std::size_t digits = s[0] == '+' || s[0] == '-' ? 1 : 0;
    if (std::all_of(s.begin() + static_cast<std::ptrdiff_t>(digits), s.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        return {Kind::Beyond, s[0] == '-' ? -1 : 1};
    return {Kind::NoNumber, 0};
}

// Lives on the edit: keeps the text to put back and corrects what is typed or written.
class Keeper : public QObject {
  public:
    Keeper(QLineEdit& edit, QWidget& left, std::function<WholeNumberRange()> range)
        : QObject(&edit), edit_(edit), range_(std::move(range)), kept_(edit.text()) {
        setObjectName(keeperName);
        // Connected before any change handler of the window, so that one sees the corrected text;
        // an editable list's handler answers textEdited, which comes before textChanged.
        connect(&edit, &QLineEdit::textEdited, this, [this] { runGuarded([this] { check(); }); });
        connect(&edit, &QLineEdit::textChanged, this, [this] { runGuarded([this] { check(); }); });
        left.installEventFilter(this);
    }

    void setRange(std::function<WholeNumberRange()> range) { range_ = std::move(range); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        bool leaving = false;
        if (event->type() == QEvent::FocusOut) {
            // The focus stays in the edit while another program or a menu is in front.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaving = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (leaving && read(text(edit_)).kind == Kind::Unfinished) runGuarded([this] { write(kept_); });
        return QObject::eventFilter(watched, event);
    }

  private:
    // The text changed, by the user or by code: both follow the same rules.
    void check() {
        if (writing_) return;
        const Reading r = read(text(edit_));
        const WholeNumberRange range = range_();
        switch (r.kind) {
        case Kind::Unfinished:
            return;
        case Kind::NoNumber:
            write(kept_);
            return;
        case Kind::Number:
            if (r.value >= range.minimum && r.value <= range.maximum) {
                kept_ = QString::number(r.value);
                return;
            }
            break;
        case Kind::Beyond:
            break;
        }
        const bool below = r.kind == Kind::Beyond ? r.value < 0 : r.value < range.minimum;
        if (range.beyond == WholeNumberRange::Refused) write(kept_);
        else write(QString::number(below ? range.minimum : range.maximum));
    }

    void write(const QString& value) {
        kept_ = value;
        if (edit_.text() == value) return;
        writing_ = true;
        edit_.setText(value); // the change handler runs and stores it
        writing_ = false;
    }

    QLineEdit& edit_;
    std::function<WholeNumberRange()> range_;
    QString kept_;
    bool writing_ = false;
};

void attach(QLineEdit& edit, QWidget& left, std::function<WholeNumberRange()> range) {
    if (auto* keeper = edit.findChild<QObject*>(keeperName, Qt::FindDirectChildrenOnly))
        static_cast<Keeper*>(keeper)->setRange(std::move(range));
    else
        new Keeper(edit, left, std::move(range)); // owned by the edit
}

std::function<WholeNumberRange()> fixed(WholeNumberRange range) {
    return [range] { return range; };
}

std::optional<int> numberOf(const QLineEdit& edit) {
    const Reading r = read(text(edit));
    if (r.kind != Kind::Number) return std::nullopt;
    return static_cast<int>(r.value);
}

} // namespace

void makeWholeNumberEdit(QLineEdit& edit, WholeNumberRange range) {
    attach(edit, edit, fixed(range));
}

void makeWholeNumberEdit(QLineEdit& edit, const UpDown& steps) {
    attach(edit, edit, [&steps] { return WholeNumberRange{steps.minimum(), steps.maximum(), WholeNumberRange::Refused}; });
}

void makeWholeNumberEdit(QComboBox& box, WholeNumberRange range) {
    // The list passes its focus and keys on to its edit past any filter of the edit.
    if (QLineEdit* edit = box.lineEdit()) attach(*edit, box, fixed(range));
}

std::optional<int> wholeNumber(const QLineEdit& edit) {
    return numberOf(edit);
}

std::optional<int> wholeNumber(const QComboBox& box) {
    return box.lineEdit() ? numberOf(*box.lineEdit()) : toInteger(text(box));
}

bool storeWholeNumber(const QLineEdit& edit, int& field, int factor) {
    const std::optional<int> number = numberOf(edit);
    if (!number) return false;
    field = static_cast<int>(static_cast<long long>(*number) * factor);
    return true;
}
