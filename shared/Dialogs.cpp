#include "Dialogs.h"

#include <iostream>

namespace {

class ConsoleDialogs final : public Dialogs {
  public:
    void showMessage(const std::string& text) override { std::cerr << text << '\n'; }
    MsgResult messageDlg(const std::string& text, MsgType, MsgButtons buttons) override {
        std::cerr << text << '\n';
        return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
    bool inputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool openFile(const FileDialogRequest&, std::string&) override { return false; }
    bool saveFile(const FileDialogRequest&, std::string&) override { return false; }
    bool openPicture(const FileDialogRequest&, std::string&) override { return false; }
    bool chooseFont(FontChoice&) override { return false; }
    bool choosePrinter() override { return false; }
};

ConsoleDialogs consoleDialogs;
Dialogs* current = &consoleDialogs;

} // namespace

Dialogs& dialogs() { return *current; }

void setDialogs(Dialogs* instance) { current = instance ? instance : &consoleDialogs; }

DialogsScope::DialogsScope(Dialogs& instance) : previous_(current) { current = &instance; }

DialogsScope::~DialogsScope() { current = previous_; }
