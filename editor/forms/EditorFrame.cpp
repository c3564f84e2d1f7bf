/*
 * Supplies the buttons and event wiring that table editor windows have in common. A window first
 * makes its buttons with makeOkCancel(), then passes them to bindEditorFrame() with its handlers.
 */
#include "EditorFrame.h"

#include <QCloseEvent>
#include <QPushButton>

#include "Controls.h"
#include "Guard.h"
#include "Windows.h"

// The window is the parent of both buttons and so deletes them.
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
    // The cancel handler is used twice and is therefore copied, while show and close have one use
    // each and can be moved.
    setUpSideWindow(window, handlers.cancel); // Return presses OK, the default button
    onShow(window, std::move(handlers.show));
    onClose(window, std::move(handlers.close));
}
