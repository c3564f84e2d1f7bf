#include "EditableCombo.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Gives the completer the box's entries before the first event that could complete a text.
class CompleterModel : public QObject {
  public:
    CompleterModel(QComboBox& box, QCompleter& completer) : QObject(&completer), box_(&box), completer_(&completer) {
        box.installEventFilter(this);
        if (QLineEdit* edit = box.lineEdit()) edit->installEventFilter(this);
    }

    void attach() {
        if (box_ && completer_ && box_->completer() == completer_ && !completer_->model())
            completer_->setModel(box_->model());
        if (box_) box_->removeEventFilter(this);
        if (box_ && box_->lineEdit()) box_->lineEdit()->removeEventFilter(this);
        deleteLater();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::FocusIn:
            attach();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QComboBox> box_;
    QPointer<QCompleter> completer_;
};

} // namespace

void makeEditable(QComboBox& box) {
    if (box.isEditable()) return;
    auto* edit = new QLineEdit(&box);
    edit->setPalette(box.palette());
    // The completer the box would make for itself, waiting for its entries.
    auto* completer = new QCompleter(edit);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    completer->setCompletionColumn(box.modelColumn());
    edit->setCompleter(completer); // the box keeps a completer its edit brings
    box.setLineEdit(edit);
    box.setCompleter(completer);
    new CompleterModel(box, *completer);
}
