#pragma once
// Helpers for plain Qt controls, with the event behaviour the windows rely on:
// - an edit's change handler runs whenever its text really changes, also when code sets it;
//   its exit handler runs when the focus leaves it or Return is pressed in it;
// - a check box's click handler runs whenever it changes, also when code changes it;
// - a combo box's change handler runs only for the user's choice or typing, never for code;
// - a page's entry handler runs whenever the page becomes the active one, also by code.
// Texts go through the code-page boundary of Text.h.
#include "ShownPath.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QCoreApplication;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QWidget;

std::string text(const QLineEdit& edit);
void setText(QLineEdit& edit, const std::string& value);
void setText(QLabel& label, const std::string& value);
void setCaption(QAbstractButton& button, const std::string& value);
// A label names a file through shownPath and messageQString: a path itself would show as code-page text.
template <class P, RefusedPath<P> = 0> void setText(QLabel&, const P&) = delete;
template <class P, RefusedPath<P> = 0> void setCaption(QAbstractButton&, const P&) = delete;

void onChange(QLineEdit& edit, std::function<void()> handler);
void onExit(QLineEdit& edit, std::function<void()> handler);

void onClick(QCheckBox& box, std::function<void()> handler);
void onClick(QAbstractButton& button, std::function<void()> handler);
bool checked(const QCheckBox& box);
void setChecked(QCheckBox& box, bool value);

void onChange(QComboBox& box, std::function<void()> handler);
int itemIndex(const QComboBox& box); // -1: none
void setItemIndex(QComboBox& box, int index);
void addItem(QComboBox& box, const std::string& item);
void setItems(QComboBox& box, const std::vector<std::string>& items); // keeps no selection
// The same from texts made once for many boxes: the boxes share the texts instead of each making its own.
void setSharedItems(QComboBox& box, const QStringList& items);
std::string itemText(const QComboBox& box, int index);
std::string text(const QComboBox& box);

// While a drop-down list is open, Return, Enter and Escape only close it (taking the highlighted
// item, or not): no shortcut of the window under it answers them. Installed once for the program.
void keepOpenListKeys(QCoreApplication& application);

// A spin box or drop-down list inside a scrolled area changes its value by the wheel only while it
// has the focus; otherwise the wheel scrolls the area, as it does over the rest of the area, and
// does not give the control the focus. Installed once for the program.
void keepWheelForScrolling(QCoreApplication& application);

// The handler runs each time the page becomes the active page, by the user or by code.
void onPageEnter(QTabWidget& pages, QWidget& page, std::function<void()> handler);
void setActivePage(QTabWidget& pages, QWidget& page);
// Runs the entry handlers as making each page of `order` active in turn and then the active page
// again would, but shows none of the pages: a page is laid out and painted only when it is seen.
void enterPagesAndBack(QTabWidget& pages, const std::vector<QWidget*>& order);

void setPosition(QProgressBar& bar, int position);
void stepBy(QProgressBar& bar, int delta);

namespace ui_detail {
class ExitWatcher : public QObject {
    Q_OBJECT
  public:
    ExitWatcher(QLineEdit& edit, std::function<void()> handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> handler_;
};
} // namespace ui_detail
