#pragma once
// The editor's own pictures, drawn at run time: the splash banners and the menu buttons' icons.
#include <QPixmap>
#include <QString>

QPixmap editorBanner(int width, int height, const QString& title);
// A small square icon in one colour with a letter on it.
QPixmap editorButtonIcon(const QColor& colour, QChar letter);
