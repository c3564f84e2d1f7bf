#include "DataFolderNotice.h"

namespace fs = std::filesystem;

std::string missingDataFolderText(const fs::path& dataFolder) {
    return "The rule tables folder '" + dataFolder.string() +
           "' was not found; the program starts with empty tables.";
}

MissingDataFolderNotice::MissingDataFolderNotice(const fs::path& dataFolder) {
    std::error_code error;
    if (fs::is_directory(dataFolder, error)) return;
    dialogs().showMessage(missingDataFolderText(dataFolder));
    outer_ = &dialogs();
    setDialogs(this);
}

MissingDataFolderNotice::~MissingDataFolderNotice() {
    if (outer_) setDialogs(outer_);
}

void MissingDataFolderNotice::showMessage(const std::string&) {}

MsgResult MissingDataFolderNotice::messageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    return outer_->messageDlg(text, type, buttons);
}

bool MissingDataFolderNotice::inputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    return outer_->inputQuery(caption, prompt, value);
}

bool MissingDataFolderNotice::openFile(const FileDialogRequest& request, std::string& fileName) {
    return outer_->openFile(request, fileName);
}

bool MissingDataFolderNotice::saveFile(const FileDialogRequest& request, std::string& fileName) {
    return outer_->saveFile(request, fileName);
}

bool MissingDataFolderNotice::openPicture(const FileDialogRequest& request, std::string& fileName) {
    return outer_->openPicture(request, fileName);
}

bool MissingDataFolderNotice::chooseFont(FontChoice& font) { return outer_->chooseFont(font); }

bool MissingDataFolderNotice::choosePrinter() { return outer_->choosePrinter(); }
