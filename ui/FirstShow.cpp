#include "FirstShow.h"

#include <QEvent>
#include <QWidget>

namespace {

class DeferredBuild : public QObject {
  public:
    DeferredBuild(QWidget& window, std::function<void()> build) : QObject(&window), build_(std::move(build)) {
        setObjectName(QStringLiteral("DeferredBuild"));
        window.installEventFilter(this);
    }

    // Runs once: the filter and this object go as the build starts, so that a build which itself
    // polishes the window does not run again.
    void run() {
        std::function<void()> build = std::move(build_);
        parent()->removeEventFilter(this);
        deleteLater();
        setObjectName(QString());
        if (build) build();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Polish && build_) run();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> build_;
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
