#include "MessageBox.h"

#include "QtDialogs.h"
#include "ScreenFit.h"
#include "Windows.h"
#include "WrappedText.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

namespace {

// Room the window manager takes beside the title (the window's icon and its buttons).
constexpr int TitleDecoration = 140;

QDialogButtonBox::StandardButton escapeOf(QDialogButtonBox::StandardButtons buttons) {
    if (buttons & QDialogButtonBox::Cancel) return QDialogButtonBox::Cancel;
    if (buttons & QDialogButtonBox::No) return QDialogButtonBox::No;
    return QDialogButtonBox::Ok;
}

QStyle::StandardPixmap pixmapOf(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Warning:
        return QStyle::SP_MessageBoxWarning;
    case QMessageBox::Critical:
        return QStyle::SP_MessageBoxCritical;
    case QMessageBox::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

MessageBox::MessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                       QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent), icon_(icon), escape_(escapeOf(buttons)) {
    setObjectName("MessageBox");
    setWindowTitle(title);
    setModal(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    grid->setHorizontalSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing) * 2);
    int column = 0;
    if (icon != QMessageBox::NoIcon) {
        auto* picture = new QLabel(this);
        picture->setObjectName("MessageIcon");
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(pixmapOf(icon), nullptr, this).pixmap(size, size));
        picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        grid->addWidget(picture, 0, column++, Qt::AlignTop);
        iconWidth_ = picture->sizeHint().width() + grid->horizontalSpacing();
    }

    label_ = new WrappedText(text);
    label_->setObjectName("MessageText");
    area_ = new QScrollArea(this);
    area_->setObjectName("MessageArea");
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // every line wraps
    area_->viewport()->setAutoFillBackground(false);
    area_->setWidget(label_);
    label_->setAutoFillBackground(false);
    grid->addWidget(area_, 0, column);
    grid->setColumnStretch(column, 1);

    buttons_ = new QDialogButtonBox(buttons, Qt::Horizontal, this);
    buttons_->setObjectName("MessageButtons");
    buttons_->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    grid->addWidget(buttons_, 1, 0, 1, column + 1);
    QPushButton* preferred =
        button(buttons & QDialogButtonBox::Yes ? QDialogButtonBox::Yes : QDialogButtonBox::Ok);
    if (preferred) {
        preferred->setDefault(true);
        preferred->setFocus();
    }
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* pressed) {
        answer_ = buttons_->standardButton(pressed);
        done(QDialog::Accepted);
    });
}

void MessageBox::setKeeping(QDialogButtonBox::StandardButton keeping) {
    QPushButton* chosen = button(keeping);
    if (!chosen) return;
    for (QAbstractButton* other : buttons_->buttons())
        if (auto* push = qobject_cast<QPushButton*>(other)) push->setDefault(false);
    chosen->setDefault(true);
    chosen->setFocus();
    // Cancel, where offered, changes nothing: Escape and the close box stay with it.
    if (!button(QDialogButtonBox::Cancel)) escape_ = keeping;
}

QString MessageBox::text() const {
    return label_->text();
}

QDialogButtonBox::StandardButtons MessageBox::standardButtons() const {
    return buttons_->standardButtons();
}

QPushButton* MessageBox::button(QDialogButtonBox::StandardButton which) const {
    return buttons_->button(which);
}

void MessageBox::reject() {
    answer_ = escape_;
    QDialog::reject();
}

void MessageBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(text());
        return;
    }
    QDialog::keyPressEvent(event);
}

void MessageBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event); // placed over its parent
    if (!event->spontaneous()) placeWithinScreen(*this, false);
}

void MessageBox::setVisible(bool visible) {
    if (visible && !isVisible()) fitToScreen();
    QDialog::setVisible(visible);
}

// A short text keeps one line per line; a wider one wraps at about half the screen's width, a word
// wider than that broken at the edge. The box grows to its text, up to the height of the screen's
// free area with the box's frame, and is wide enough for its title.
void MessageBox::fitToScreen() {
    QRect room = freeArea(parentWidget() ? *parentWidget() : *this);
    if (!room.isValid()) room = QRect(0, 0, 1024, 768);
    room = room.marginsRemoved(frameMargins(*this));
    const int maxHeight = room.height();
    const int maxWidth = room.width() * 9 / 10;
    const QMargins margins = layout()->contentsMargins();
    // The widest text beside the icon within the widest box.
    const int maxTextWidth =
        std::max(maxWidth - margins.left() - margins.right() - iconWidth_, label_->minimumSizeHint().width());
    const int wrapWidth = std::min({room.width() / 2, 500, maxTextWidth});

    const int textWidth = std::min(label_->naturalWidth(), wrapWidth);
    const int textHeight = label_->heightForWidth(textWidth);
    area_->setMinimumSize(textWidth, textHeight);
    area_->setMaximumHeight(textHeight);
    // Set, not left to the area: a bar shown while the box is still being laid out would narrow the
    // text, whose wrapped lines would then need the bar for good.
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout()->activate();
    QSize box = layout()->totalMinimumSize();
    if (box.height() > maxHeight) {
        // The text scrolls; the area keeps room for the scroll bar beside it.
        const int areaHeight = std::max(textHeight - (box.height() - maxHeight), fontMetrics().height() * 3);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
        area_->setMinimumSize(std::min(textWidth + bar, maxTextWidth), areaHeight);
        area_->setMaximumHeight(areaHeight);
        area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        layout()->activate();
        box = layout()->totalMinimumSize();
    }
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + TitleDecoration;
    setFixedSize(std::min(std::max(box.width(), titleWidth), maxWidth), std::min(box.height(), maxHeight));
}

QDialogButtonBox::StandardButton runMessageBox(QMessageBox::Icon icon, const QString& text,
                                               QDialogButtonBox::StandardButtons buttons,
                                               QDialogButtonBox::StandardButton keeping) {
    MessageBox box(icon, QApplication::applicationName(), text, buttons, dialogParent());
    if (keeping != QDialogButtonBox::NoButton) box.setKeeping(keeping);
    box.exec();
    return box.answer();
}
