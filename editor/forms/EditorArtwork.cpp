/*
 * Paints the editor's pictures in code, so that no image files are needed. Both functions draw on
 * a new pixmap and return it by value, keeping no state between calls.
 */
#include "EditorArtwork.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap editorBanner(int width, int height, const QString& title) {
    QPixmap picture(width, height);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(60, 40, 20));
    sky.setColorAt(1, QColor(190, 130, 50));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QColor(250, 235, 200));
    // The point size follows the height, so a banner 90 pixels high gets 30 point text.
    QFont font("Serif", height / 3, QFont::Bold);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, title);
    return picture;
}

QPixmap editorButtonIcon(const QColor& colour, QChar letter) {
    QPixmap picture(24, 24);
    // A new pixmap has undefined content, and the corners outside the rounded square must stay
    // see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(160));
    // The one-pixel margin leaves room for the outline, which is drawn centred on the edge.
    painter.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(QFont("Sans", 11, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QString(letter));
    return picture;
}
