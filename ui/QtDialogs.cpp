/*
 * Turns the program's toolkit-free questions into Qt dialogs and their results back again. Message
 * boxes map type and buttons to Qt's values, run, and map the pressed button back to a MsgResult.
 * The file, input and font dialogs start from the caller's values and write the answer back only
 * when accepted, so a cancelled dialog leaves the caller's variable as it was. The print dialog
 * instead works on the one shared printer, which is created on first use and keeps its setup
 * between calls.
 */
#include "QtDialogs.h"

#include "MessageBox.h"
#include "Text.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include <memory>

namespace {

QMessageBox::Icon iconOf(MsgType type) {
    switch (type) {
    case MsgType::Information:
        return QMessageBox::Information;
    case MsgType::Warning:
        return QMessageBox::Warning;
    case MsgType::Error:
        return QMessageBox::Critical;
    case MsgType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QDialogButtonBox::StandardButtons buttonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return QDialogButtonBox::Ok;
    case MsgButtons::OKCancel:
        return QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    case MsgButtons::YesNo:
        return QDialogButtonBox::Yes | QDialogButtonBox::No;
    case MsgButtons::YesNoCancel:
        return QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel;
    }
    return QDialogButtonBox::Ok;
}

QDialogButtonBox::StandardButton buttonOf(MsgResult answer) {
    switch (answer) {
    case MsgResult::OK:
        return QDialogButtonBox::Ok;
    case MsgResult::Yes:
        return QDialogButtonBox::Yes;
    case MsgResult::No:
        return QDialogButtonBox::No;
    case MsgResult::Cancel:
        return QDialogButtonBox::Cancel;
    }
    return QDialogButtonBox::NoButton;
}

// Whatever is not Ok, Yes or No, NoButton included, counts as Cancel, even for a box that offered
// no Cancel button.
MsgResult answerOf(QDialogButtonBox::StandardButton button) {
    switch (button) {
    case QDialogButtonBox::Ok:
        return MsgResult::OK;
    case QDialogButtonBox::Yes:
        return MsgResult::Yes;
    case QDialogButtonBox::No:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

// Shared by the open, save and picture dialogs. Returns false and leaves fileName alone when the
// user cancels or nothing is selected. fallbackFilter counts only when the request brings no
// filter; if both are empty, no name filter is set.
bool runFileDialog(QFileDialog::AcceptMode mode, const FileDialogRequest& request,
                   const QString& fallbackFilter, std::string& fileName) {
    QFileDialog dialog(dialogParent(), toQString(request.title), fromPathString(request.initialFolder));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString filter = request.filter.empty() ? fallbackFilter : toQString(request.filter);
    // One string holds several filters separated by two semicolons: "Pictures (*.png);;All files
    // (*)" becomes two entries in the dialog's list.
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // The suffix is added to a name typed without an extension.
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQString(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(fromPathString(request.fileName));
    if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = toPathString(dialog.selectedFiles().first()).native();
    return true;
}

} // namespace

// A modal window comes first, so that a dialog opened from another dialog lies over that one and
// not over the window behind it. The result is null when the program has no active window.
QWidget* dialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

namespace {
std::unique_ptr<QPrinter> printerInstance;
}

// Needs a running application object. The clean-up routine is registered together with the
// creation, and Qt calls it while the application object is being destroyed, earlier than the
// static pointer's own destructor would run.
QPrinter& programPrinter() {
    if (!printerInstance) {
        printerInstance = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The printer must go before the application object does.
        qAddPostRoutine([] { printerInstance.reset(); });
    }
    return *printerInstance;
}

QFont toQFont(const FontChoice& choice) {
    QFont font(toQString(choice.family));
    // Qt accepts only sizes above zero; otherwise the font keeps its default size.
    if (choice.pointSize > 0) font.setPointSize(choice.pointSize);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    return font;
}

FontChoice toFontChoice(const QFont& font) {
    FontChoice choice;
    choice.family = fromQString(font.family());
    // A font set in pixels reports a point size of -1. Its size is then converted at 96 pixels and
    // 72 points to the inch, where adding 48, half the divisor, rounds to the nearest point: 13
    // pixels give (936 + 48) / 96 = 10. With neither size set, the choice keeps its initial
    // pointSize.
    if (font.pointSize() > 0)
        choice.pointSize = font.pointSize();
    else if (font.pixelSize() > 0)
        choice.pointSize = (font.pixelSize() * 72 + 48) / 96;
    choice.bold = font.bold();
    choice.italic = font.italic();
    return choice;
}

void QtDialogs::showMessage(const std::string& text) {
    runMessageBox(QMessageBox::NoIcon, messageQString(text), QDialogButtonBox::Ok);
}

MsgResult QtDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    return answerOf(runMessageBox(iconOf(type), messageQString(text), buttonsOf(buttons)));
}

MsgResult QtDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                                MsgResult keeping) {
    return answerOf(runMessageBox(iconOf(type), messageQString(text), buttonsOf(buttons),
                                  buttonOf(keepingAnswer(buttons, keeping))));
}

// value is both the text first shown and the answer. An empty text that is accepted still returns
// true, so callers tell cancelling apart by the result alone.
bool QtDialogs::inputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(messageQString(caption));
    dialog.setLabelText(messageQString(prompt));
    dialog.setTextValue(toQString(value));
    // Wide enough for the whole caption beside the frame's icon and buttons, as far as the screen goes.
    QFont titleFont = dialog.font();
    titleFont.setBold(true);
    const int titleBar = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Five title bar heights stand for the icon, the buttons and some air: a caption 200 pixels
    // wide under a bar of 30 asks for 350.
    int width = QFontMetrics(titleFont).horizontalAdvance(dialog.windowTitle()) + 5 * titleBar;
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    // The dialog's layout sizes it from its contents: the edit takes the width.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
        // The layout adds its margins around the edit, so they are taken off first: 350 with
        // margins of 10 on both sides leaves 330 for the edit.
        edit->setMinimumWidth(width - margins.left() - margins.right());
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    value = fromQString(dialog.textValue());
    return true;
}

bool QtDialogs::openFile(const FileDialogRequest& request, std::string& fileName) {
    return runFileDialog(QFileDialog::AcceptOpen, request, QString(), fileName);
}

bool QtDialogs::saveFile(const FileDialogRequest& request, std::string& fileName) {
    return runFileDialog(QFileDialog::AcceptSave, request, QString(), fileName);
}

bool QtDialogs::openPicture(const FileDialogRequest& request, std::string& fileName) {
    return runFileDialog(QFileDialog::AcceptOpen, request,
                         QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)"),
                         fileName);
}

// The font passes through FontChoice both ways, so only family, size, bold and italic survive;
// other attributes picked in the dialog are dropped.
bool QtDialogs::chooseFont(FontChoice& font) {
    QFontDialog dialog(toQFont(font), dialogParent());
    if (dialog.exec() != QDialog::Accepted) return false;
    font = toFontChoice(dialog.selectedFont());
    return true;
}

// Accepting stores the settings in the shared printer; nothing is printed here.
bool QtDialogs::choosePrinter() {
    QPrintDialog dialog(&programPrinter(), dialogParent());
    return dialog.exec() == QDialog::Accepted;
}
