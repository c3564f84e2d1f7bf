#include "Controls.h"

#include "Guard.h"
#include "Text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

std::string text(const QLineEdit& edit) {
    return fromQString(edit.text());
}

void setText(QLineEdit& edit, const std::string& value) {
    edit.setText(toQString(value));
}

void setText(QLabel& label, const std::string& value) {
    label.setText(toQString(value));
}

void setCaption(QAbstractButton& button, const std::string& value) {
    button.setText(toQString(value));
}

void onChange(QLineEdit& edit, std::function<void()> handler) {
    // textChanged comes for the user's typing and for setText, but only when the text differs.
    QObject::connect(&edit, &QLineEdit::textChanged, &edit,
                     [handler = std::move(handler)] { runGuarded(handler); });
}

namespace ui_detail {

ExitWatcher::ExitWatcher(QLineEdit& edit, std::function<void()> handler)
    : QObject(&edit), handler_(std::move(handler)) {
    edit.installEventFilter(this);
}

bool ExitWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::FocusOut) {
            // The focus stays in the edit while another program or a menu is in front.
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) runGuarded(handler_);
        } else if (event->type() == QEvent::KeyPress) {
            int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) runGuarded(handler_);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui_detail

void onExit(QLineEdit& edit, std::function<void()> handler) {
    new ui_detail::ExitWatcher(edit, std::move(handler)); // owned by the edit
}

void onClick(QCheckBox& box, std::function<void()> handler) {
    QObject::connect(&box, &QCheckBox::toggled, &box,
                     [handler = std::move(handler)] { runGuarded(handler); });
}

void onClick(QAbstractButton& button, std::function<void()> handler) {
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [handler = std::move(handler)] { runGuarded(handler); });
}

bool checked(const QCheckBox& box) {
    return box.isChecked();
}

void setChecked(QCheckBox& box, bool value) {
    box.setChecked(value);
}

void onChange(QComboBox& box, std::function<void()> handler) {
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    // activated and textEdited come only from the user.
    QObject::connect(&box, &QComboBox::activated, &box, [shared] { runGuarded(*shared); });
    if (QLineEdit* edit = box.lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, &box, [shared] { runGuarded(*shared); });
}

int itemIndex(const QComboBox& box) {
    return box.currentIndex();
}

void setItemIndex(QComboBox& box, int index) {
    box.setCurrentIndex(index < box.count() ? index : -1);
}

void addItem(QComboBox& box, const std::string& item) {
    box.addItem(toQString(item));
}

void setItems(QComboBox& box, const std::vector<std::string>& items) {
    setSharedItems(box, toQStrings(items));
}

void setSharedItems(QComboBox& box, const QStringList& items) {
    box.clear();
    box.addItems(items); // in one go: one insertion for the box's model, not one per entry
    box.setCurrentIndex(-1);
}

std::string itemText(const QComboBox& box, int index) {
    return fromQString(box.itemText(index));
}

std::string text(const QComboBox& box) {
    return fromQString(box.currentText());
}

namespace {

class OpenListKeys final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // The open list answers Return and Escape while they are offered as shortcuts, closing
    // itself; the window under it then must neither take them as shortcuts nor get the key press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
        if (type == QEvent::ShortcutOverride) {
            if (!listOpen()) return false;
            listKey_ = key;
            event->accept(); // no shortcut; the list's own handling still sees the event
            return QObject::eventFilter(watched, event);
        }
        if (listKey_ != key) return false;
        listKey_ = 0;
        return !listOpen(); // the list closed on this key: its press goes nowhere else
    }

  private:
    // The list of a combo box is a popup of its own whose parent is the box.
    static bool listOpen() {
        QWidget* popup = QApplication::activePopupWidget();
        return popup && qobject_cast<QComboBox*>(popup->parentWidget());
    }
    int listKey_ = 0;
};

// One filter of the kind for the application, owned by it.
template <class Filter> void installOnce(QCoreApplication& application, const QString& name) {
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* filter = new Filter(&application);
    filter->setObjectName(name);
    application.installEventFilter(filter);
}

} // namespace

void keepOpenListKeys(QCoreApplication& application) {
    installOnce<OpenListKeys>(application, QStringLiteral("OpenListKeys"));
}

namespace {

bool changesByWheel(const QObject* object) {
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}

// The scrolled area whose contents hold the control, if any.
QAbstractScrollArea* scrolledAreaAround(const QWidget& control) {
    for (QWidget* inside = control.parentWidget(); inside && !inside->isWindow(); inside = inside->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(inside->parentWidget());
        if (area && area->viewport() == inside) return area;
    }
    return nullptr;
}

class WheelForScrolling final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && changesByWheel(watched)) {
            // The wheel would give it the focus first, and with it the next notches.
            auto* control = static_cast<QWidget*>(watched);
            if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (event->type() != QEvent::Wheel || !changesByWheel(watched)) return false;
        auto* control = static_cast<QWidget*>(watched);
        QAbstractScrollArea* area = control->hasFocus() ? nullptr : scrolledAreaAround(*control);
        if (!area) return false;
        // Over the area's own background the wheel scrolls it: the same event goes there.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QWidget* viewport = area->viewport();
        QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                           wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                           wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        QCoreApplication::sendEvent(viewport, &scroll);
        return true;
    }
};

} // namespace

void keepWheelForScrolling(QCoreApplication& application) {
    installOnce<WheelForScrolling>(application, QStringLiteral("WheelForScrolling"));
}

namespace {
// A page's entry handler, kept on the page, so that it can run without the page being shown.
class PageEntry : public QObject {
  public:
    PageEntry(QWidget& page, std::function<void()> handler) : QObject(&page), handler_(std::move(handler)) {
        setObjectName(QStringLiteral("PageEntry"));
    }
    void run() const { runGuarded(handler_); }

  private:
    std::function<void()> handler_;
};
} // namespace

void onPageEnter(QTabWidget& pages, QWidget& page, std::function<void()> handler) {
    auto* entry = new PageEntry(page, std::move(handler));
    QWidget* target = &page;
    QObject::connect(&pages, &QTabWidget::currentChanged, entry, [&pages, target, entry](int index) {
        if (pages.widget(index) == target) entry->run();
    });
}

void enterPagesAndBack(QTabWidget& pages, const std::vector<QWidget*>& order) {
    QWidget* const start = pages.currentWidget();
    QWidget* active = start;
    const auto enter = [&active](QWidget* page) {
        if (page == active) return;
        active = page;
        for (const PageEntry* entry :
             page->findChildren<PageEntry*>(QStringLiteral("PageEntry"), Qt::FindDirectChildrenOnly))
            entry->run();
    };
    for (QWidget* page : order) enter(page);
    if (start) enter(start);
}

void setActivePage(QTabWidget& pages, QWidget& page) {
    pages.setCurrentWidget(&page);
}

void setPosition(QProgressBar& bar, int position) {
    bar.setValue(std::clamp(position, bar.minimum(), bar.maximum()));
}

void stepBy(QProgressBar& bar, int delta) {
    setPosition(bar, bar.value() + delta);
}
