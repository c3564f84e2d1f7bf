#pragma once
// Rows of a scrolled panel that go one under the other where the panel's view is too narrow for
// them side by side, so that a small screen scrolls the panel only up and down.
class QBoxLayout;
class QScrollArea;

// Lays the row's items side by side while the view of the area has room for all of them at their
// smallest, else one under the other; the row follows each change of the view's width. The row
// belongs to the area's panel.
void stackWhenNarrow(QBoxLayout& row, QScrollArea& area);
