#pragma once
// The program's questions and messages as Qt dialogs. The message boxes carry the application's
// title; each dialog is modal over the active window.
#include "Dialogs.h"

#include <QFont>

class QPrinter;
class QWidget;

class QtDialogs final : public Dialogs {
  public:
    void showMessage(const std::string& text) override;
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) override;
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                         MsgResult keeping) override;
    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool openFile(const FileDialogRequest& request, std::string& fileName) override;
    bool saveFile(const FileDialogRequest& request, std::string& fileName) override;
    bool openPicture(const FileDialogRequest& request, std::string& fileName) override;
    bool chooseFont(FontChoice& font) override;
    bool choosePrinter() override;
};

// The one printer of the program: the print dialog sets it up, the print commands print on it.
QPrinter& programPrinter();

QFont toQFont(const FontChoice& choice);
FontChoice toFontChoice(const QFont& font);

// The window that dialogs are shown over: the active one, else none.
QWidget* dialogParent();
