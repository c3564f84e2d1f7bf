#include "Dialogs.h"

#include <iostream>

void SilentDialogs::showMessage(const std::string&) {}

MsgResult SilentDialogs::messageDlg(const std::string&, MsgType, MsgButtons buttons) {
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

MsgResult SilentDialogs::messageDlg(const std::string&, MsgType, MsgButtons, MsgResult keeping) {
    return keeping;
}

bool SilentDialogs::inputQuery(const std::string&, const std::string&, std::string&) {
    return false;
}

bool SilentDialogs::openFile(const FileDialogRequest&, std::string&) {
    return false;
}

bool SilentDialogs::saveFile(const FileDialogRequest&, std::string&) {
    return false;
}

bool SilentDialogs::openPicture(const FileDialogRequest&, std::string&) {
    return false;
}

bool SilentDialogs::chooseFont(FontChoice&) {
    return false;
}

bool SilentDialogs::choosePrinter() {
    return false;
}

namespace {

// The silent answers, with every message written to standard error.
class ConsoleDialogs final : public SilentDialogs {
  public:
    void showMessage(const std::string& text) override { std::cerr << text << '\n'; }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) override {
        std::cerr << text << '\n';
        return SilentDialogs::messageDlg(text, type, buttons);
    }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                         MsgResult keeping) override {
        std::cerr << text << '\n';
        return SilentDialogs::messageDlg(text, type, buttons, keeping);
    }
};

ConsoleDialogs consoleDialogs;
Dialogs* current = &consoleDialogs;

} // namespace

Dialogs& dialogs() { return *current; }

void setDialogs(Dialogs* instance) { current = instance ? instance : &consoleDialogs; }

DialogsScope::DialogsScope(Dialogs& instance) : previous_(current) { current = &instance; }

DialogsScope::~DialogsScope() { current = previous_; }
