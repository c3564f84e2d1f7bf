#include "FirstShow.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

namespace {

class DeferredBuild : public QObject {
  public:
    DeferredBuild(QWidget& window, std::function<void()> build) : QObject(&window), build_(std::move(build)) {
        setObjectName(QStringLiteral("DeferredBuild"));
        window.installEventFilter(this);
    }

    // Runs once: the build is taken out first, so that a build which itself polishes the window
    // does not run again.
    void run() {
        auto& window = *static_cast<QWidget*>(parent());
        std::function<void()> build = std::move(build_);
        setObjectName(QString());
        const bool sized = window.testAttribute(Qt::WA_Resized);
        if (build) build();
        if (sized || !window.testAttribute(Qt::WA_Resized)) {
            window.removeEventFilter(this);
            deleteLater();
            return;
        }
        // A show that began before the build fits the window to its controls, over the size and
        // place the build gave it; those come back at the show, before the window's own handlers.
        kept_ = QRect(window.pos(), window.size());
        window.removeEventFilter(this);
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return QObject::eventFilter(watched, event);
        // Every new widget asks to be polished at the next pass of the event loop; a window that
        // waits for its show does not take that as its first polish.
        if (event->type() == QEvent::PolishRequest && build_) return true;
        if (event->type() == QEvent::Polish && build_) {
            run();
        } else if (event->type() == QEvent::Show && kept_.isValid()) {
            auto& window = *static_cast<QWidget*>(watched);
            if (!window.testAttribute(Qt::WA_Resized)) {
                window.resize(kept_.size());
                window.move(kept_.topLeft());
            }
            kept_ = QRect();
            window.removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> build_;
    QRect kept_; // the geometry the build gave, until the show
};

DeferredBuild* waiting(const QWidget& window) {
    return window.findChild<DeferredBuild*>(QStringLiteral("DeferredBuild"), Qt::FindDirectChildrenOnly);
}

} // namespace

void buildBeforeFirstShow(QWidget& window, std::function<void()> build) {
    if (window.testAttribute(Qt::WA_WState_Polished)) {
        build();
        return;
    }
    new DeferredBuild(window, std::move(build)); // owned by the window
}

void ensureBuilt(QWidget& window) {
    if (DeferredBuild* build = waiting(window)) build->run();
}

bool isBuilt(const QWidget& window) {
    return waiting(window) == nullptr;
}
