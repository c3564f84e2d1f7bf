#include "EditColours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

void paintEditBackground(QWidget& edit, bool enabled) {
    // The application's palette for this kind of widget, so that a second call never builds on
    // the colour the first one set.
    const QPalette standard = QApplication::palette(&edit);
    QPalette palette = edit.palette();
    const QColor colour = enabled ? standard.color(QPalette::Active, QPalette::Base)
                                  : standard.color(QPalette::Active, QPalette::Button);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    edit.setPalette(palette);
}

void setEditEnabled(QWidget& edit, bool enabled) {
    edit.setEnabled(enabled);
    paintEditBackground(edit, enabled);
}
