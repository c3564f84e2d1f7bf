#include "EditorFrame.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

#include "Controls.h"
#include "Guard.h"
#include "Windows.h"

void makeOkCancel(QWidget& window, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton("OK", &window);
    ok->setObjectName("OkBtn");
    ok->setDefault(true);
    cancel = new QPushButton("Cancel", &window);
    cancel->setObjectName("CancelBtn");
}

void bindEditorFrame(QWidget& window, QPushButton& ok, QPushButton& cancel, EditorFrameHandlers handlers) {
    onClick(ok, handlers.ok);
    onClick(cancel, handlers.cancel);
    auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), &window);
    QObject::connect(enter, &QShortcut::activated, &window, [f = handlers.ok] { runGuarded(f); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, [f = handlers.cancel] { runGuarded(f); });
    onShow(window, std::move(handlers.show));
    onClose(window, std::move(handlers.close));
}
