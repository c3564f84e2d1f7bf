#include "StoredText.h"

#include "Cp1252.h"
#include "FieldCodec.h"
#include "RichTextBox.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>

namespace {

// The field codec's end mark, which also stands for a blank: byte 0xB7 is the same code point in
// the stored character set.
constexpr char32_t encodedBlank = static_cast<unsigned char>(field_codec::endMark);

// The replacement of one character: itself, another one, or nothing (0).
char32_t storable(char32_t ch, TextLines lines) {
    if (unicodeToCp1252(ch) < 0) return U'?';
    if (lines == TextLines::Multi) return ch;
    if (ch == U'|' || ch == encodedBlank) return 0;
    if (ch < 0x20 || ch == 0x7F) return U' ';
    return ch;
}

class StoredLineValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        const QString kept = storableText(input, TextLines::Single);
        if (kept != input) {
            pos = static_cast<int>(storableText(input.left(pos), TextLines::Single).size());
            input = kept;
        }
        return Acceptable;
    }
};

const char* const keptProperty = "storedTextKept";

bool inStandardDialog(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->inherits("QFileDialog") || w->inherits("QFontDialog") || w->inherits("QColorDialog") ||
            w->inherits("QAbstractPrintDialog") || w->inherits("QPageSetupDialog") ||
            w->inherits("QPrintPreviewDialog"))
            return true;
    return false;
}

void keepLine(QLineEdit& edit) {
    if (edit.validator() || !edit.inputMask().isEmpty() || qobject_cast<QAbstractSpinBox*>(edit.parentWidget()))
        return;
    edit.setValidator(new StoredLineValidator(&edit));
}

// Replaces what the code page cannot hold after each change of an editable box; one undo step
// with the typing.
void keepLines(QWidget& box, QTextDocument& document) {
    auto fix = [&box, &document] {
        if (box.property("readOnly").toBool()) return;
        const QString now = document.toPlainText(); // positions as in the document
        QTextCursor cursor(&document);
        bool editing = false;
        for (qsizetype i = now.size(); i-- > 0;) {
            qsizetype first = i;
            char32_t ch = now[i].unicode();
            if (now[i].isLowSurrogate() && i > 0 && now[i - 1].isHighSurrogate())
                ch = QChar::surrogateToUcs4(now[--first], now[i]);
            else if (now[i].isSurrogate())
                ch = 0xFFFD;
            const char32_t kept = storable(ch, TextLines::Multi);
            if (kept != ch) {
                if (!editing) cursor.joinPreviousEditBlock();
                editing = true;
                cursor.setPosition(static_cast<int>(first));
                cursor.setPosition(static_cast<int>(i + 1), QTextCursor::KeepAnchor);
                cursor.insertText(QString(QChar(static_cast<char16_t>(kept))));
            }
            i = first;
        }
        if (editing) cursor.endEditBlock();
    };
    QObject::connect(&document, &QTextDocument::contentsChanged, &document, fix);
    fix();
}

// True the first time an edit is met: the mark keeps it from being taken twice.
bool firstMeeting(QObject& edit) {
    if (edit.property(keptProperty).toBool()) return false;
    edit.setProperty(keptProperty, true);
    return true;
}

void keep(QObject* target) {
    // Only edits are taken; the type is tested before the mark, as looking a property up by name is
    // dearer and every widget's polish passes here.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        if (firstMeeting(*edit) && !inStandardDialog(edit)) keepLine(*edit);
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(target)) {
        if (firstMeeting(*box) && !inStandardDialog(box)) keepLines(*box, *box->document());
    } else if (auto* rich = qobject_cast<QTextEdit*>(target)) {
        if (firstMeeting(*rich) && !qobject_cast<RichTextBox*>(rich) && !inStandardDialog(rich))
            keepLines(*rich, *rich->document());
    }
}

// Takes each edit the first time it is shown or can take input: the keys and the input method
// reach the edit itself, the mouse and drops the viewport of a text box.
class StoredTextWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            keep(watched);
            if (QObject* parent = watched->parent(); parent && qobject_cast<QAbstractScrollArea*>(parent))
                keep(parent);
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

QString storableText(const QString& text, TextLines lines) {
    QString out;
    out.reserve(text.size());
    for (char32_t ch : text.toUcs4())
        if (const char32_t kept = storable(ch, lines)) out.append(QString::fromUcs4(&kept, 1));
    return out;
}

void keepTypedTextsStorable(QApplication& application) {
    const QString name = QStringLiteral("storedTextWatcher");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new StoredTextWatcher(&application);
    watcher->setObjectName(name);
    application.installEventFilter(watcher);
}
