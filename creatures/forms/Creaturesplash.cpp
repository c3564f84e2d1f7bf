/*
 * Draws two pictures in code and lays out the window shown while the tables load.
 * SplashPicturesAhead draws both pictures on its own thread from the moment it is constructed; the
 * form's constructor collects them with take(), which waits for that thread, and turns them into
 * pixmaps. Without such an object, or when its pictures were already taken, the form draws them
 * itself.
 */
#include "Creaturesplash.h"

#include "Functions.h"
#include "PageBuilder.h"
#include "Splash.h"
#include "Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace beastwright {

namespace {

// A drawn picture of our own: a beast's head (left) or a scroll of notes (right). An image, not a
// pixmap, so that it may be drawn away from the window's thread.
QImage picture(bool beast) {
    QImage image(300, 250, QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so that the window's own background shows around the rounded
    // frame.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, beast ? QColor(70, 40, 30) : QColor(60, 60, 40));
    sky.setColorAt(1, QColor(20, 15, 10));
    p.setBrush(sky);
    p.setPen(QPen(QColor(200, 160, 90), 3));
    p.drawRoundedRect(QRectF(4, 4, 292, 242), 14, 14);
    if (beast) {
        QPainterPath head;
        // The three curves run from the lower left over the top to the lower right and back to
        // (90, 190), which closes the outline.
        head.moveTo(90, 190);
        head.cubicTo(60, 120, 100, 60, 150, 60);
        head.cubicTo(200, 60, 240, 120, 210, 190);
        head.cubicTo(180, 210, 120, 210, 90, 190);
        p.setBrush(QColor(120, 80, 50));
        p.drawPath(head);
        p.setBrush(QColor(230, 200, 90));
        p.drawEllipse(QPointF(125, 120), 10, 7);
        p.drawEllipse(QPointF(175, 120), 10, 7);
        p.setBrush(QColor(240, 235, 220));
        p.drawPolygon(QPolygonF({QPointF(95, 70), QPointF(80, 20), QPointF(115, 62)}));
        p.drawPolygon(QPolygonF({QPointF(205, 70), QPointF(220, 20), QPointF(185, 62)}));
    } else {
        p.setBrush(QColor(225, 205, 160));
        p.drawRect(QRectF(60, 40, 180, 170));
        p.setPen(QPen(QColor(90, 70, 40), 2));
        // Eight rows of writing, at y = 65, 83 and so on to 191, which stay inside the sheet's 40
        // to 210.
        for (int y = 65; y < 200; y += 18)
            p.drawLine(80, y, 220 - (y % 3) * 15, y);
    }
    return image;
}

} // namespace

// The thread writes straight into beast_ and notes_. They are declared before drawing_ and so
// exist before the thread starts; with drawing_ declared first it could write to images not yet
// constructed.
SplashPicturesAhead::SplashPicturesAhead()
    : drawing_([this] {
          beast_ = picture(true);
          notes_ = picture(false);
      }) {}

// Destroying a std::thread that is still joinable ends the program, so the join is made here when
// take() was never called.
SplashPicturesAhead::~SplashPicturesAhead() {
    if (drawing_.joinable()) drawing_.join();
}

std::pair<QImage, QImage> SplashPicturesAhead::take() {
    // The images may be read only after the join. On a second call the thread is no longer
    // joinable and the wait is skipped.
    if (drawing_.joinable()) drawing_.join();
    return {std::move(beast_), std::move(notes_)};
}

TSplashForm::TSplashForm(QWidget* parent, SplashPicturesAhead* ahead) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(670, 439);
    setSplashStyle(*this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(35, 25, 18));
    palette.setColor(QPalette::WindowText, QColor(235, 215, 170));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    auto* title = new QLabel(QStringLiteral("Beast Wright"), this);
    QFont big = title->font();
    big.setPixelSize(30);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* pictures = new QHBoxLayout();
    auto [beastImage, notesImage] = ahead ? ahead->take() : std::pair<QImage, QImage>();
    for (bool beast : {true, false}) {
        auto* label =
            named<QLabel>(*this, beast ? QStringLiteral("BeastImage") : QStringLiteral("NotesImage"));
        QImage& drawn = beast ? beastImage : notesImage;
        // A null image means that nothing was drawn ahead, so the picture is drawn now. The pixmap
        // is made here because QPixmap belongs to the window's thread.
        label->setPixmap(QPixmap::fromImage(drawn.isNull() ? picture(beast) : std::move(drawn)));
        pictures->addWidget(label);
    }
    layout->addLayout(pictures);

    LoadingLbl = named<QLabel>(*this, QStringLiteral("LoadingLbl"), QStringLiteral("Loading Tables ..."));
    VersionLbl =
        named<QLabel>(*this, QStringLiteral("VersionLbl"), toQString("Version " + ProgramVersionText));
    auto* texts = new QHBoxLayout();
    texts->addWidget(LoadingLbl);
    texts->addStretch(1);
    texts->addWidget(VersionLbl);
    layout->addLayout(texts);
    auto* notice = new QLabel(QStringLiteral("A creature builder for the game master of Ashenmoor."), this);
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);

    Progress = named<QProgressBar>(*this, QStringLiteral("Progress"));
    // Matches LoadCreatureTables, which reports 20, 40, 60, 80 and 100 after its five steps.
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);
    layout->addWidget(Progress);
}

} // namespace beastwright
