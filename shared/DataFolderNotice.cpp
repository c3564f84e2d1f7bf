/*
 * One folder check in the constructor settles whether OK-only messages are dropped or passed
 * outward for as long as the object lives.
 */
#include "DataFolderNotice.h"

#include "ShownPath.h"

namespace fs = std::filesystem;

std::string missingDataFolderText(const fs::path& dataFolder) {
    return "The rule tables folder '" + shownPath(dataFolder) +
           "' was not found; the program starts with empty tables.";
}

MissingDataFolderNotice::MissingDataFolderNotice(const fs::path& dataFolder) {
    std::error_code error;
    if (fs::is_directory(dataFolder, error)) return;
    missing_ = true;
    // Sent through outer() because missing_ is already set, so this object's own showMessage would
    // drop the text.
    outer().showMessage(missingDataFolderText(dataFolder));
}

void MissingDataFolderNotice::showMessage(const std::string& text) {
    if (!missing_) outer().showMessage(text);
}

MsgResult MissingDataFolderNotice::messageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    if (missing_ && buttons == MsgButtons::OK) return MsgResult::OK;
    return outer().messageDlg(text, type, buttons);
}
