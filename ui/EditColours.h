#pragma once
// An edit that shows whether it is in use by its background: the button-face colour while it is
// disabled, the window colour while it is enabled. Read-only edits, which change only through a
// spinner or by code, otherwise look alike in both states on some styles.
class QWidget;

// Enables or disables the edit and paints its background to match.
void setEditEnabled(QWidget& edit, bool enabled);
// Only the background, for an edit whose enabled state is set elsewhere.
void paintEditBackground(QWidget& edit, bool enabled);
