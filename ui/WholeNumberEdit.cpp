#include "WholeNumberEdit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "Controls.h"
#include "Functions.h"
#include "Guard.h"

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

// Lives on the edit: keeps the text to put back and corrects what the user types.
class Keeper : public QObject {
  public:
    Keeper(QLineEdit& edit, QWidget& left, WholeNumberRange range)
        : QObject(&edit), edit_(edit), range_(range), kept_(edit.text()) {
        setObjectName(keeperName);
        // Connected before any change handler of the window, so that one sees the corrected text.
        connect(&edit, &QLineEdit::textEdited, this, [this] { runGuarded([this] { typed(); }); });
        connect(&edit, &QLineEdit::textChanged, this, [this] { changed(); });
        left.installEventFilter(this);
    }

    void setRange(WholeNumberRange range) { range_ = range; }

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
    // The user changed the text (textEdited comes before textChanged).
    void typed() {
        userChange_ = true;
        const Reading r = read(text(edit_));
        switch (r.kind) {
        case Kind::Unfinished:
            return;
        case Kind::NoNumber:
            write(kept_);
            return;
        case Kind::Number:
            if (r.value >= range_.minimum && r.value <= range_.maximum) {
                kept_ = edit_.text();
                return;
            }
            break;
        case Kind::Beyond:
            break;
        }
        const bool below = r.kind == Kind::Beyond ? r.value < 0 : r.value < range_.minimum;
        if (range_.beyond == WholeNumberRange::Refused) write(kept_);
        else write(QString::number(below ? range_.minimum : range_.maximum));
    }

    // Any change, the user's or the code's: what code writes is what the field holds.
    void changed() {
        if (writing_) return;
        if (userChange_) {
            userChange_ = false;
            return;
        }
        kept_ = edit_.text();
    }

    void write(const QString& value) {
        kept_ = value;
        if (edit_.text() == value) return;
        writing_ = true;
        edit_.setText(value); // the change handler runs and stores it
        writing_ = false;
    }

    QLineEdit& edit_;
    WholeNumberRange range_;
    QString kept_;
    bool writing_ = false;
    bool userChange_ = false;
};

void attach(QLineEdit& edit, QWidget& left, WholeNumberRange range) {
    if (auto* keeper = edit.findChild<QObject*>(keeperName, Qt::FindDirectChildrenOnly))
        static_cast<Keeper*>(keeper)->setRange(range);
    else
        new Keeper(edit, left, range); // owned by the edit
}

std::optional<int> numberOf(const QLineEdit& edit) {
    const Reading r = read(text(edit));
    if (r.kind != Kind::Number) return std::nullopt;
    return static_cast<int>(r.value);
}

} // namespace

void makeWholeNumberEdit(QLineEdit& edit, WholeNumberRange range) {
    attach(edit, edit, range);
}

void makeWholeNumberEdit(QComboBox& box, WholeNumberRange range) {
    // The list passes its focus and keys on to its edit past any filter of the edit.
    if (QLineEdit* edit = box.lineEdit()) attach(*edit, box, range);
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
