/*
 * Keeps the window alive while a save waits for another one. The waiting code calls keepWaiting
 * repeatedly with the time waited so far; each call handles pending events and returns whether to
 * go on. The first call sets a busy cursor, a later one creates the box, and false comes back once
 * the user has cancelled. waitEnded undoes both and may run twice.
 */
#include "SaveWaitBox.h"

#include "ShownPath.h"
#include "Text.h"
#include "Windows.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>

SaveWaitBox::SaveWaitBox(QWidget& window) : window_(window) {}

SaveWaitBox::~SaveWaitBox() {
    waitEnded();
}

bool SaveWaitBox::keepWaiting(const std::filesystem::path& file, std::chrono::milliseconds waited,
                              std::chrono::milliseconds limit) {
    if (!busyCursor_) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
    if (!box_ && waited >= shownAfter) {
        // Rounds up to whole seconds: a limit of 1500 ms gives (1500 + 999) / 1000 = 2.
        const std::string seconds = std::to_string((limit.count() + 999) / 1000);
        box_ = std::make_unique<QProgressDialog>(
            messageQString("Waiting for another AmberCairn (or another program) to finish saving '" +
                           shownPath(file) + "'; the save is given up after " + seconds +
                           " seconds.\n\nCancel: nothing is saved, the changes here are kept."),
            QStringLiteral("Cancel"), 0, static_cast<int>(limit.count()), &window_);
        // The text wraps at a width of its own; the bar shows the wait, without a percentage.
        auto* label = new QLabel(box_->labelText());
        label->setWordWrap(true);
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 60);
        box_->setLabel(label);
        auto* bar = new QProgressBar;
        bar->setTextVisible(false);
        box_->setBar(bar);
        // The range is set again because the bar put in above starts with its own default range.
        box_->setRange(0, static_cast<int>(limit.count()));
        box_->setObjectName(QStringLiteral("SaveWaitBox"));
        box_->setWindowTitle(QStringLiteral("Saving"));
        box_->setWindowModality(Qt::WindowModal);
        // Without these two calls the dialog would reset and hide itself on reaching its maximum.
        box_->setAutoClose(false);
        box_->setAutoReset(false);
        box_->setMinimumDuration(0);
        box_->show();
        placeWithinScreen(*box_, false);
    }
    if (!box_) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    box_->setValue(static_cast<int>(std::min(waited, limit).count()));
    QApplication::processEvents();
    return !box_->wasCanceled();
}

void SaveWaitBox::waitEnded() {
    box_.reset();
    // Override cursors form a stack, so exactly one restore must answer the one set.
    if (busyCursor_) QApplication::restoreOverrideCursor();
    busyCursor_ = false;
}
