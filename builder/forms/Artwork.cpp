/*
 * Paints the builder's pictures with QPainter, so no image files are loaded here. The picture
 * functions return a finished pixmap whose shapes are worked out from the size asked for. A label
 * can also be given its picture late: setPictureOnFirstShow hangs a small event filter on the
 * label's window, which draws at the first show, lays the window out again and then deletes
 * itself. The tab icons are made once and shared by later callers.
 */
#include "Artwork.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <utility>

QPixmap cairnPicture(QSize size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(40, 30, 60));
    sky.setColorAt(1, QColor(200, 120, 50));
    p.fillRect(pixmap.rect(), sky);
    p.setBrush(QColor(60, 45, 35));
    p.setPen(Qt::NoPen);
    // Both divisions round down, so one extra pixel closes the gap at the bottom: at height 99 the
    // ground starts at 79 and 99 / 5 is 19, which would end one row short.
    p.drawRect(0, size.height() * 4 / 5, size.width(), size.height() / 5 + 1);
    // Stones stacked from wide to narrow, amber lit.
    const int stones = 5;
    // The stack starts on the ground line and y moves up by one stone height before each stone is
    // drawn.
    int y = size.height() * 4 / 5;
    for (int i = 0; i < stones; ++i) {
        // At width 240 the stones are 60, 50, 40, 30 and 20 wide. Even ones sit a twelfth of their
        // width left of the middle, odd ones as much to the right.
        const int w = size.width() / 4 - i * size.width() / 24;
        const int h = size.height() / 12;
        const int x = size.width() / 2 - w / 2 + (i % 2 ? w / 12 : -w / 12);
        y -= h;
        QLinearGradient stone(x, y, x + w, y + h);
        stone.setColorAt(0, QColor(250, 190, 80));
        stone.setColorAt(1, QColor(150, 80, 20));
        p.setBrush(stone);
        p.drawRoundedRect(QRect(x, y, w, h), h / 2.0, h / 2.0);
    }
    return pixmap;
}

QPixmap wordMarkPicture(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Serif"));
    // Set in pixels, so the lettering follows the picture's height and not the screen's
    // resolution.
    font.setPixelSize(size.height() * 2 / 3);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    p.setFont(font);
    p.setPen(QColor(110, 40, 20));
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("ASHENMOOR"));
    return pixmap;
}

QPixmap warningPicture(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(side / 2.0, 1);
    triangle.lineTo(side - 1, side - 1);
    triangle.lineTo(1, side - 1);
    triangle.closeSubpath();
    p.fillPath(triangle, QColor(230, 180, 0));
    p.setPen(QPen(Qt::black, side / 10.0));
    p.drawLine(QPointF(side / 2.0, side * 0.35), QPointF(side / 2.0, side * 0.7));
    p.drawPoint(QPointF(side / 2.0, side * 0.85));
    return pixmap;
}

namespace {
// Draws the picture of its label when the label's window is first shown, then goes. The window
// is laid out again at once, before anything of it is painted: as it would have been laid out
// with the picture in place from the start.
class PictureOnShow final : public QObject {
  public:
    PictureOnShow(QLabel& label, std::function<QPixmap()> make)
        : QObject(&label), label_(label), make_(std::move(make)) {
        // The window is looked up now, so the label must already be inside the window it will be
        // shown in. As a child of the label, the filter goes with it if that window is never
        // shown.
        label.window()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && make_) {
            watched->removeEventFilter(this);
            // Emptying make_ also frees whatever the function captured and makes the test above
            // fail from then on.
            label_.setPixmap(std::exchange(make_, nullptr)());
            // Inner layouts first: each passes its new size on to the one around it.
            for (QWidget* w = label_.parentWidget(); w; w = w->parentWidget()) {
                if (QLayout* layout = w->layout()) layout->activate();
                if (w->isWindow()) break;
            }
            // Deletion has to wait for the event loop, as this object is still running its own
            // eventFilter.
            deleteLater();
        }
        return false;
    }

  private:
    QLabel& label_;
    std::function<QPixmap()> make_;
};
} // namespace

void setPictureOnFirstShow(QLabel& label, std::function<QPixmap()> make) {
    new PictureOnShow(label, std::move(make));
}

namespace {
// A null mark gives the plain disc that the page tabs use.
QIcon dot(QColor colour, QChar mark) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawEllipse(1, 1, 14, 14);
    if (!mark.isNull()) {
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(mark));
    }
    return QIcon(pixmap);
}
} // namespace

const ImageList& tabImages() {
    // Built at the first call, because a QPixmap needs the application object to exist. Position
    // is meaning here: eight pages take 0 to 7 and three states 8 to 10, so the last picture lands
    // on 11, the value of MagicTabPicture. A picture inserted earlier would shift the rest.
    static const ImageList images = [] {
        ImageList list;
        const QColor pages[8] = {QColor(170, 110, 40), QColor(120, 90, 60), QColor(80, 110, 150), QColor(90, 140, 90),
                                 QColor(140, 90, 140), QColor(100, 100, 100), QColor(150, 120, 40), QColor(60, 60, 140)};
        for (const QColor& c : pages) list.push_back(dot(c, QChar()));
        list.push_back(dot(QColor(40, 150, 60), QChar(0x2713)));
        list.push_back(dot(QColor(220, 160, 0), QLatin1Char('!')));
        list.push_back(dot(QColor(200, 40, 40), QLatin1Char('!')));
        list.push_back(dot(QColor(110, 60, 170), QChar(0x2736))); // the magic page
        return list;
    }();
    return images;
}
