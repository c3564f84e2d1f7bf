#pragma once
// Every click a user can make in a program's windows: each button, menu command, tab, list row,
// choice, spinner step and Return in an edit, timed once from the press to the moment the event
// queue is empty again (a window it opens shown and painted). Saves, printing and leaving the
// program are left out: their floor is the disk or the program's end. One program per benchmark
// program (two of the programs have windows of the same name); bench/clicks.sh runs all four and
// prints the slowest clicks of them all.
#include "BenchApp.h"
#include "Dialogs.h"
#include "Shell.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace clicks {

struct Click {
    std::string where; // program, window and page
    std::string what;  // the control and what was done to it
    double ms = 0;    // wall clock: what the user waits
    double cpuMs = 0; // this thread's processor time: the same on a loaded machine
};
inline std::vector<Click> timings;

// Runs everything the click left queued: posted events, layout and the paint of shown windows.
inline void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Act> void timed(const std::string& where, const std::string& what, Act act) {
    settle();
    const double cpu = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    act();
    settle();
    timings.push_back({where, what, static_cast<double>(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu});
}

inline std::string nameOf(const QObject& o) {
    std::string name = o.objectName().toStdString();
    if (name.empty()) name = std::string("(") + o.metaObject()->className() + ")";
    if (auto* b = qobject_cast<const QAbstractButton*>(&o); b && !b->text().isEmpty())
        name += " \"" + b->text().toStdString() + "\"";
    if (auto* a = qobject_cast<const QAction*>(&o); a && !a->text().isEmpty())
        name += " \"" + a->text().toStdString() + "\"";
    return name;
}

// What a click must not do here: write a file, print, or end the program.
inline bool leftOut(const QString& text) {
    static const QRegularExpression words(QStringLiteral("save|exit|quit|print|write"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(QString(text).remove('&')).hasMatch();
}

// A part of one of Qt's composite controls (a spinner's edit, a combo's list, a view's scroll bar).
inline bool insideComposite(const QWidget& w, const QWidget& window) {
    if (w.objectName().startsWith(QLatin1String("qt_"))) return true;
    for (const QWidget* p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

inline bool usable(const QWidget& w) {
    return w.isVisible() && w.isEnabled();
}

// Closers last, so that the rest of the window is clicked while it is open.
inline bool closes(const QAbstractButton& b) {
    static const QRegularExpression words(QStringLiteral("^(ok|cancel|close|done)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return words.match(QString(b.text()).remove('&')).hasMatch();
}

inline std::vector<QWidget*> visibleTopLevels() {
    std::vector<QWidget*> all;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && !w->inherits("QComboBoxPrivateContainer"))
            all.push_back(w);
    return all;
}

class Walker {
  public:
    explicit Walker(std::string program) : program_(std::move(program)) {}

    // Runs before each page of a window with page tabs (to start it from the same state).
    std::function<void()> beforePage;
    // Controls not to click (beyond saving, printing and leaving, which are never clicked).
    std::function<bool(const QObject&)> skip = [](const QObject&) { return false; };

    // Every usable control of the window, then the windows its clicks opened, depth first.
    void walk(QWidget& window, int depth = 0) {
        if (!walking_.insert(&window).second) return;
        const std::string where = program_ + " / " + windowName(window);
        walkMenus(window, where, depth);
        // Controls outside the pages once; then page by page, each page's own controls.
        const auto pageControls = window.findChildren<QTabWidget*>();
        auto onNoPage = [&](const QWidget& w) {
            return std::none_of(pageControls.begin(), pageControls.end(),
                                [&](const QTabWidget* pages) { return pages->isAncestorOf(&w); });
        };
        walkControls(window, where, depth, onNoPage);
        for (QTabWidget* pages : pageControls) {
            QTabBar* bar = pages->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                if (!usable(*bar) || !bar->isTabEnabled(i)) continue;
                if (beforePage && depth == 0) beforePage();
                const std::string tab = bar->tabText(i).remove('&').toStdString();
                timed(where, "tab \"" + tab + "\"",
                      [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center()); });
                QWidget* page = pages->widget(i);
                walkControls(window, where + " / " + tab, depth,
                             [&](const QWidget& w) { return page->isAncestorOf(&w); });
            }
        }
        walking_.erase(&window);
    }

  private:
    static std::string windowName(const QWidget& w) {
        const std::string title = w.windowTitle().toStdString();
        return title.empty() ? w.objectName().toStdString() : title;
    }

    // Walks the windows the click opened, then closes them as the user would.
    void afterClick(const std::vector<QWidget*>& before, int depth) {
        for (QWidget* w : visibleTopLevels()) {
            if (std::find(before.begin(), before.end(), w) != before.end()) continue;
            if (depth < 2) walk(*w, depth + 1);
            if (w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
            if (w->isVisible()) w->close();
            settle();
        }
    }

    void walkMenus(QWidget& window, const std::string& where, int depth) {
        auto* main = qobject_cast<QMainWindow*>(&window);
        if (!main || !main->menuWidget()) return;
        std::vector<QAction*> actions;
        std::function<void(QMenu&)> collect = [&](QMenu& menu) {
            for (QAction* a : menu.actions()) {
                if (a->menu()) collect(*a->menu());
                else if (!a->isSeparator()) actions.push_back(a);
            }
        };
        for (QAction* top : main->menuBar()->actions())
            if (top->menu()) collect(*top->menu());
        for (QAction* a : actions) {
            if (!window.isVisible()) return;
            if (!a->isEnabled() || leftOut(a->text()) || leftOut(a->objectName()) || skip(*a)) continue;
            const auto before = visibleTopLevels();
            timed(where, "menu " + nameOf(*a), [&] { a->trigger(); });
            afterClick(before, depth);
        }
    }

    void walkControls(QWidget& window, const std::string& where, int depth,
                      const std::function<bool(const QWidget&)>& taken) {
        std::vector<QWidget*> controls;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->window() == &window && !insideComposite(*w, window) && taken(*w)) controls.push_back(w);
        std::stable_partition(controls.begin(), controls.end(), [](QWidget* w) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            return !(b && closes(*b));
        });
        for (QWidget* w : controls) {
            if (!window.isVisible()) return;
            if (!usable(*w) || skip(*w)) continue;
            const auto before = visibleTopLevels();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                if (leftOut(b->text()) || leftOut(b->objectName()) || leftOut(b->toolTip())) continue;
                timed(where, "click " + nameOf(*b), [&] { QTest::mouseClick(b, Qt::LeftButton); });
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                if (c->count() < 2) continue;
                timed(where, "next choice " + nameOf(*c), [&] { QTest::keyClick(c, Qt::Key_Down); });
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                timed(where, "step up " + nameOf(*s), [&] { QTest::keyClick(s, Qt::Key_Up); });
            } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
                clickRows(*v, where);
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                if (e->isReadOnly()) continue;
                // Leaving the edit runs its exit handler; Return would press the window's default button.
                e->setFocus();
                settle();
                timed(where, "leave " + nameOf(*e), [&] { QTest::keyClick(e, Qt::Key_Tab); });
            } else {
                continue;
            }
            afterClick(before, depth);
        }
    }

    // The first, the second and the last row of the view.
    void clickRows(QAbstractItemView& view, const std::string& where) {
        QAbstractItemModel* model = view.model();
        if (!model || model->rowCount() == 0) return;
        const std::set<int> rows{0, std::min(1, model->rowCount() - 1), model->rowCount() - 1};
        for (int row : rows) {
            const QModelIndex index = model->index(row, 0);
            view.scrollTo(index);
            settle();
            const QRect rect = view.visualRect(index);
            if (!rect.isValid() || !usable(view)) continue;
            timed(where, "row " + std::to_string(row) + " of " + nameOf(view),
                  [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center()); });
        }
    }

    std::string program_;
    std::set<QWidget*> walking_;
};

// Answers "No" to a question (so that a save question lets the command go on and a delete question
// keeps the entry), cancels every other dialog, and gives the prepared file when one is asked for.
class ClickDialogs : public SilentDialogs {
  public:
    std::string openAnswer;
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) override {
        if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) return MsgResult::No;
        return SilentDialogs::messageDlg(text, type, buttons);
    }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons, MsgResult) override {
        return messageDlg(text, type, buttons);
    }
    bool openFile(const FileDialogRequest&, std::string& fileName) override {
        if (openAnswer.empty()) return false;
        fileName = openAnswer;
        return true;
    }
};

inline void waitFor(const std::function<bool()>& ready) {
    QElapsedTimer timer;
    timer.start();
    while (!ready() && timer.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    settle();
}

// Runs the program's walk and prints its clicks, one per line: wall-clock and processor
// milliseconds, where and what, separated by tabs.
template <class Program> int run(Program program) {
    benchApp();
    ClickDialogs answers;
    DialogsScope scope(answers);
    RecordingShell shell;
    ShellScope shellScope(shell);
    program(answers);
    for (const Click& c : timings)
        std::printf("%.2f\t%.2f\t%s\t%s\n", c.ms, c.cpuMs, c.where.c_str(), c.what.c_str());
    std::fflush(stdout);
    std::_Exit(0); // the windows' globals outlive the walk; the process ends here as the programs do
}

} // namespace clicks
