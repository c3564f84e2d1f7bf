#pragma once
// Every click a user can make in a program's windows: each button, menu command, pop-up menu item,
// tab, list row (a tree's first, second and last leaf too), choice, spinner step, clickable label
// and Return in an edit, and every double click that does something, timed once from the press
// to the moment the event queue is empty again (a window it opens shown and painted). Leaving the
// program is left out: its floor is the program's end. A click that writes a file, asks for a
// printer or shows a listing window is marked a save, a print or a listing (their floor is the
// disk, the printer or the listing's layout); the dialogs answer a save with a file in the walk's
// temporary folder and a printer with a PDF file there. One program per benchmark program (two of
// the programs have windows of the same name); bench/clicks.sh runs all four and prints the
// slowest clicks of them all and the saves, prints and listings apart.
#include "BenchApp.h"
#include "Clickable.h"
#include "Dialogs.h"
#include "FrameGroupBox.h"
#include "ListBox.h"
#include "QtDialogs.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "TreeView.h"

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
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace clicks {

struct Click {
    std::string where; // program, window and page
    std::string what;  // the control and what was done to it
    double ms = 0;    // wall clock: what the user waits
    double cpuMs = 0; // this thread's processor time: the same on a loaded machine
    const char* kind = "click"; // or "save", "print", "listing"
};
inline std::vector<Click> timings;

// Tells whether files were written below the watched folders since it was last asked.
class FileWrites {
  public:
    FileWrites() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    void watch(const std::filesystem::path& folder) {
        roots_.push_back(folder.string());
        add(folder);
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_directory(error)) add(it->path());
    }
    bool any() {
        bool written = false;
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                written = true;
                if ((event->mask & IN_CREATE) && (event->mask & IN_ISDIR) && event->len > 0)
                    add(folders_[event->wd] / event->name);
                at += sizeof(inotify_event) + event->len;
            }
        }
        return written;
    }
    // The text with the watched folders, which differ from run to run, written as "<folder>".
    std::string shown(std::string text) const {
        for (const std::string& root : roots_)
            for (std::size_t at; (at = text.find(root)) != std::string::npos;) text.replace(at, root.size(), "<folder>");
        return text;
    }

  private:
    void add(const std::filesystem::path& folder) {
        const int wd = inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE);
        if (wd >= 0) folders_[wd] = folder;
    }
    int fd_;
    std::map<int, std::filesystem::path> folders_;
    std::vector<std::string> roots_;
};

// What a click did beyond its windows, which makes it a save, a print or a listing.
struct Effects {
    FileWrites files;                           // a file written below the watched folders: a save
    std::vector<const QWidget*> listingWindows; // one of them shown: a listing
    int printersAsked = 0;
    int filesAsked = 0; // save dialogs answered
};
inline Effects effects;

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
    effects.files.any(); // what was written before the click
    const int printers = effects.printersAsked, asked = effects.filesAsked;
    std::vector<bool> shown;
    for (const QWidget* w : effects.listingWindows) shown.push_back(w->isVisible());
    const double cpu = threadCpuMs();
    QElapsedTimer timer;
    timer.start();
    act();
    settle();
    Click click{where, what, static_cast<double>(timer.nsecsElapsed()) / 1e6, threadCpuMs() - cpu};
    bool listed = false;
    for (std::size_t i = 0; i < shown.size(); ++i)
        listed = listed || (!shown[i] && effects.listingWindows[i]->isVisible());
    if (effects.printersAsked != printers) click.kind = "print";
    else if (effects.filesAsked != asked || effects.files.any()) click.kind = "save";
    else if (listed) click.kind = "listing";
    timings.push_back(click);
}

inline std::string nameOf(const QObject& o) {
    std::string name = o.objectName().toStdString();
    if (name.empty()) name = std::string("(") + o.metaObject()->className() + ")";
    if (auto* b = qobject_cast<const QAbstractButton*>(&o); b && !b->text().isEmpty())
        name += " \"" + b->text().toStdString() + "\"";
    if (auto* a = qobject_cast<const QAction*>(&o); a && !a->text().isEmpty())
        name += " \"" + a->text().toStdString() + "\"";
    return effects.files.shown(name);
}

// What a click must not do here: end the program.
inline bool leaves(const QString& text) {
    static const QRegularExpression words(QStringLiteral("exit|quit"), QRegularExpression::CaseInsensitiveOption);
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
    static const QRegularExpression words(QStringLiteral("^(ok|cancel|close|done|return)$"),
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

// Whether a double click on the row does something: a handler of the program's own views, a
// branch that opens or closes, or an editor that opens. The handlers of Qt's plain views hang on
// their signals, which cannot be asked: those are always double-clicked.
inline bool doubleClickDoes(const QAbstractItemView& view, const QModelIndex& index) {
    if (auto* tree = qobject_cast<const QTreeView*>(&view);
        tree && tree->expandsOnDoubleClick() && tree->itemsExpandable() && view.model()->hasChildren(index))
        return true;
    if ((view.editTriggers() & QAbstractItemView::DoubleClicked) && (index.flags() & Qt::ItemIsEditable))
        return true;
    if (auto* list = qobject_cast<const ListBox*>(&view)) return list->hasDoubleClick();
    if (auto* tree = qobject_cast<const TreeView*>(&view)) return tree->hasDoubleClick();
    if (auto* grid = qobject_cast<const StringGrid*>(&view)) return grid->hasDoubleClick();
    return true;
}

// The rows a walk clicks: the first, the second and the last; with which = 0, 1 or 2.
inline QModelIndex pickRow(const QAbstractItemModel& model, int which) {
    const int count = model.rowCount();
    if (count == 0 || which >= count) return {};
    return model.index(which == 2 ? count - 1 : which, 0);
}

// The same among a tree's leaves below its top level, in the order shown.
inline QModelIndex pickLeaf(const QAbstractItemModel& model, int which) {
    std::vector<QModelIndex> leaves;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            if (model.rowCount(index) == 0) {
                if (parent.isValid()) leaves.push_back(index);
            } else {
                collect(index);
            }
        }
    };
    collect({});
    if (leaves.empty() || which >= static_cast<int>(leaves.size())) return {};
    return leaves[which == 2 ? leaves.size() - 1 : static_cast<std::size_t>(which)];
}

inline std::string rowName(QModelIndex index) {
    std::string name = std::to_string(index.row());
    for (index = index.parent(); index.isValid(); index = index.parent())
        name = std::to_string(index.row()) + "." + name;
    return name;
}

class Walker {
  public:
    explicit Walker(std::string program) : program_(std::move(program)) {}

    // Runs before each page of a window with page tabs (to start it from the same state), and
    // after the double clicks of the first window, which add and remove entries.
    std::function<void()> beforePage;
    // Controls not to click (beyond leaving the program, which is never clicked).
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
        auto restore = [&] {
            if (beforePage && depth == 0) beforePage();
            settle();
        };
        walkControls(window, where, depth, onNoPage, restore);
        for (QTabWidget* pages : pageControls) {
            QTabBar* bar = pages->tabBar();
            for (int i = 0; i < bar->count(); ++i) {
                if (!usable(*bar) || !bar->isTabEnabled(i)) continue;
                if (beforePage && depth == 0) beforePage();
                const std::string tab = bar->tabText(i).remove('&').toStdString();
                timed(where, "tab \"" + tab + "\"",
                      [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center()); });
                QWidget* page = pages->widget(i);
                walkControls(
                    window, where + " / " + tab, depth, [&](const QWidget& w) { return page->isAncestorOf(&w); },
                    [&] {
                        restore();
                        pages->setCurrentIndex(i);
                        settle();
                    });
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

    template <class Act> void clickAndFollow(const std::string& where, const std::string& what, int depth, Act act) {
        const auto before = visibleTopLevels();
        timed(where, what, act);
        afterClick(before, depth);
    }

    void triggerAll(const std::vector<QAction*>& actions, QWidget& window, const std::string& where,
                    const std::string& how, int depth) {
        for (QAction* a : actions) {
            if (!window.isVisible()) return;
            if (!a->isEnabled() || !a->isVisible() || leaves(a->text()) || leaves(a->objectName()) || skip(*a))
                continue;
            clickAndFollow(where, how + nameOf(*a), depth, [&] { a->trigger(); });
        }
    }

    static std::vector<QAction*> commands(QMenu& menu) {
        std::vector<QAction*> actions;
        for (QAction* a : menu.actions()) {
            if (a->menu()) {
                const auto sub = commands(*a->menu());
                actions.insert(actions.end(), sub.begin(), sub.end());
            } else if (!a->isSeparator()) {
                actions.push_back(a);
            }
        }
        return actions;
    }

    void walkMenus(QWidget& window, const std::string& where, int depth) {
        auto* main = qobject_cast<QMainWindow*>(&window);
        if (!main || !main->menuWidget()) return;
        std::vector<QAction*> actions;
        for (QAction* top : main->menuBar()->actions())
            if (top->menu()) {
                const auto some = commands(*top->menu());
                actions.insert(actions.end(), some.begin(), some.end());
            }
        triggerAll(actions, window, where, "menu ", depth);
    }

    // The control's own click: false for a control that has none.
    bool clickControl(QWidget& w, const std::string& where, int depth) {
        if (auto* b = qobject_cast<QAbstractButton*>(&w)) {
            if (leaves(b->text()) || leaves(b->objectName()) || leaves(b->toolTip())) return false;
            clickAndFollow(where, "click " + nameOf(*b), depth, [&] { QTest::mouseClick(b, Qt::LeftButton); });
        } else if (auto* c = qobject_cast<QComboBox*>(&w)) {
            if (c->count() < 2) return false;
            clickAndFollow(where, "next choice " + nameOf(*c), depth, [&] { QTest::keyClick(c, Qt::Key_Down); });
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(&w)) {
            clickAndFollow(where, "step up " + nameOf(*s), depth, [&] { QTest::keyClick(s, Qt::Key_Up); });
        } else if (auto* e = qobject_cast<QLineEdit*>(&w)) {
            if (e->isReadOnly()) return false;
            // Leaving the edit runs its exit handler; Return would press the window's default button.
            e->setFocus();
            settle();
            clickAndFollow(where, "leave " + nameOf(*e), depth, [&] { QTest::keyClick(e, Qt::Key_Tab); });
        } else if (answersClick(w)) {
            clickAndFollow(where, "click " + nameOf(w), depth, [&] { QTest::mouseClick(&w, Qt::LeftButton); });
        } else if (auto* box = qobject_cast<FrameGroupBox*>(&w); box && box->hasFrameClick()) {
            // On the frame, off the box's controls.
            clickAndFollow(where, "click the frame of " + nameOf(w), depth,
                           [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(1, box->height() / 2)); });
        } else {
            return false;
        }
        return true;
    }

    void walkControls(QWidget& window, const std::string& where, int depth,
                      const std::function<bool(const QWidget&)>& taken, const std::function<void()>& restore) {
        std::vector<QWidget*> found;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->window() == &window && !insideComposite(*w, window) && taken(*w)) found.push_back(w);
        std::stable_partition(found.begin(), found.end(), [](QWidget* w) {
            auto* b = qobject_cast<QAbstractButton*>(w);
            return !(b && closes(*b));
        });
        // Held weakly: putting the state back may rebuild some of them.
        const std::vector<QPointer<QWidget>> controls(found.begin(), found.end());
        for (const QPointer<QWidget>& w : controls) {
            if (!window.isVisible()) return;
            if (!w || !usable(*w) || skip(*w)) continue;
            if (auto* v = qobject_cast<QAbstractItemView*>(w.data())) {
                clickRows(*v, where, depth, false);
                if (w && usable(*w) && clickRows(*v, where, depth, true) && depth == 0) restore();
            } else {
                clickControl(*w, where, depth);
                if (w && usable(*w) && answersDoubleClick(*w)) {
                    clickAndFollow(where, "double-click " + nameOf(*w), depth,
                                   [&] { QTest::mouseDClick(w.data(), Qt::LeftButton); });
                    if (depth == 0) restore();
                }
            }
            // A pop-up menu of the control: its items as the user picks them after a right click.
            if (!w || !usable(*w) || qobject_cast<QMenuBar*>(w.data())) continue;
            for (QMenu* popup : w->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
                triggerAll(commands(*popup), window, where, "pop-up " + popup->objectName().toStdString() + " ",
                           depth);
        }
    }

    // The first, the second and the last row of the view, and of a tree's leaves; clicked, or
    // double-clicked where that does something. Whether any double click was made.
    bool clickRows(QAbstractItemView& view, const std::string& where, int depth, bool twice) {
        bool any = false;
        QPointer<QAbstractItemView> alive(&view);
        for (bool leaf : {false, true}) {
            std::set<std::string> done; // a list of one or two has no other last row
            for (int which = 0; which < 3; ++which) {
                if (!alive || !usable(view) || !view.model()) return any;
                const QAbstractItemModel& model = *view.model();
                const QModelIndex index = leaf ? pickLeaf(model, which) : pickRow(model, which);
                if (!index.isValid() || !done.insert(rowName(index)).second) continue;
                if (twice && !doubleClickDoes(view, index)) continue;
                view.scrollTo(index);
                settle();
                const QRect rect = view.visualRect(index);
                if (!rect.isValid() || !usable(view)) continue;
                const std::string row = "row " + rowName(index) + " of " + nameOf(view);
                if (!twice) {
                    clickAndFollow(where, row, depth,
                                   [&] { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center()); });
                    continue;
                }
                any = true;
                clickAndFollow(where, "double-click " + row, depth,
                               [&] { QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rect.center()); });
                // A cell editor the double click opened closes without a change.
                QWidget* focus = QApplication::focusWidget();
                if (alive && focus && view.viewport()->isAncestorOf(focus)) {
                    QTest::keyClick(focus, Qt::Key_Escape);
                    settle();
                }
            }
        }
        return any;
    }

    std::string program_;
    std::set<QWidget*> walking_;
};

// Answers "No" to a question (so that a save question lets the command go on and a delete question
// keeps the entry), cancels every other dialog, gives the prepared file when one is asked for, a
// file in the walk's folder to save to, and a PDF file there to print to.
class ClickDialogs : public SilentDialogs {
  public:
    std::string openAnswer;
    std::filesystem::path folder; // where saves and prints go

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
    bool saveFile(const FileDialogRequest& request, std::string& fileName) override {
        ++effects.filesAsked;
        std::filesystem::path name = std::filesystem::path(request.fileName).filename();
        if (name.empty()) name = "saved";
        if (!name.has_extension() && !request.defaultExtension.empty()) name += "." + request.defaultExtension;
        fileName = (folder / name).string();
        return true;
    }
    bool choosePrinter() override {
        ++effects.printersAsked;
        QPrinter& printer = programPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        const std::string file = "printed-" + std::to_string(effects.printersAsked) + ".pdf";
        printer.setOutputFileName(QString::fromStdString((folder / file).string()));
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
// milliseconds, the kind (click, save, print or listing), where and what, separated by tabs.
template <class Program> int run(Program program) {
    benchApp();
    TempDir out;
    ClickDialogs answers;
    answers.folder = out.path();
    effects.files.watch(out.path());
    DialogsScope scope(answers);
    RecordingShell shell;
    ShellScope shellScope(shell);
    program(answers);
    for (const Click& c : timings)
        std::printf("%.2f\t%.2f\t%s\t%s\t%s\n", c.ms, c.cpuMs, c.kind, c.where.c_str(), c.what.c_str());
    std::fflush(stdout);
    std::_Exit(0); // the windows' globals outlive the walk; the process ends here as the programs do
}

} // namespace clicks
