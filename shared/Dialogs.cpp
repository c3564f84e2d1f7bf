/*
 * Keeps one current Dialogs pointer per thread, which dialogs() hands out and the other functions
 * here replace. ForwardingDialogs and DialogsScope save that pointer when constructed and put it
 * back when they end, so nested ones must end in reverse order, on the thread that made them. With
 * nothing installed, a console instance writes the messages and takes its answers from
 * SilentDialogs.
 */
#include "Dialogs.h"

#include "ShownPath.h"

#include <iostream>

// With YesNoCancel and a keeping answer of No the result is Cancel; with YesNo it is No.
MsgResult keepingAnswer(MsgButtons buttons, MsgResult keeping) {
    const bool offersCancel = buttons == MsgButtons::OKCancel || buttons == MsgButtons::YesNoCancel;
    return offersCancel ? MsgResult::Cancel : keeping;
}

void SilentDialogs::showMessage(const std::string&) {}

MsgResult SilentDialogs::messageDlg(const std::string&, MsgType, MsgButtons buttons) {
    // YesNo also gives Cancel, though it has no such button, so a caller must not take "not No"
    // for Yes.
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

MsgResult SilentDialogs::messageDlg(const std::string&, MsgType, MsgButtons buttons, MsgResult keeping) {
    return keepingAnswer(buttons, keeping);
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

// The silent answers, with every message written to standard error, its names in their own bytes.
class ConsoleDialogs final : public SilentDialogs {
  public:
    void showMessage(const std::string& text) override { std::cerr << withPlainPaths(text) << '\n'; }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) override {
        std::cerr << withPlainPaths(text) << '\n';
        // The qualified name runs the base version directly; an unqualified call would come back
        // to this override without end.
        return SilentDialogs::messageDlg(text, type, buttons);
    }
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                         MsgResult keeping) override {
        std::cerr << withPlainPaths(text) << '\n';
        return SilentDialogs::messageDlg(text, type, buttons, keeping);
    }
};

ConsoleDialogs consoleDialogs;
// Per thread: a thread that reads tables ahead keeps its messages for the main thread to show.
thread_local Dialogs* current = &consoleDialogs;

} // namespace

Dialogs& dialogs() { return *current; }

// Null brings back the console instance. The pointer is not owned, so the instance must outlive
// its use here.
void setDialogs(Dialogs* instance) { current = instance ? instance : &consoleDialogs; }

DialogsScope::DialogsScope(Dialogs& instance) : previous_(current) { current = &instance; }

DialogsScope::~DialogsScope() { current = previous_; }

ForwardingDialogs::ForwardingDialogs() : outer_(current) { current = this; }

ForwardingDialogs::~ForwardingDialogs() { restore(); }

void ForwardingDialogs::restore() {
    // Once restored, a later call does nothing; otherwise the destructor, running after an early
    // restore, could overwrite an instance installed in between.
    if (restored_) return;
    restored_ = true;
    current = outer_;
}

void ForwardingDialogs::showMessage(const std::string& text) { outer_->showMessage(text); }

MsgResult ForwardingDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    return outer_->messageDlg(text, type, buttons);
}

// Passed on separately from the three-argument form, so a subclass that overrides only that one,
// as MissingDataFolderNotice does, still lets these questions through.
MsgResult ForwardingDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                                        MsgResult keeping) {
    return outer_->messageDlg(text, type, buttons, keeping);
}

bool ForwardingDialogs::inputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return outer_->inputQuery(caption, prompt, value);
}

bool ForwardingDialogs::openFile(const FileDialogRequest& request, std::string& fileName) {
    return outer_->openFile(request, fileName);
}

bool ForwardingDialogs::saveFile(const FileDialogRequest& request, std::string& fileName) {
    return outer_->saveFile(request, fileName);
}

bool ForwardingDialogs::openPicture(const FileDialogRequest& request, std::string& fileName) {
    return outer_->openPicture(request, fileName);
}

bool ForwardingDialogs::chooseFont(FontChoice& font) { return outer_->chooseFont(font); }

bool ForwardingDialogs::choosePrinter() { return outer_->choosePrinter(); }
