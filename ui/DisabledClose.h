#pragma once
// A window that ignores its close box while it is disabled, as while a window it opened is in
// charge: the close request is refused and no close handler runs.
class QWidget;

// Install after the window's onClose handler (a later filter sees the event first).
void ignoreCloseWhileDisabled(QWidget& window);
