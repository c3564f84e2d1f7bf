#pragma once
// Start-up on a missing Data folder. Every table reader would say on its own that its file cannot
// be opened, and the empty tables bring more messages after them, a box each; instead the user is
// told once which folder was looked in, and the plain messages (an OK button alone) are held back
// while the scope lasts: the start-up, whose every message then follows from the missing tables.
// Questions still reach the user. With the folder present the scope changes nothing.
#include "Dialogs.h"

#include <filesystem>
#include <string>

// The one message for a Data folder that is not there.
std::string missingDataFolderText(const std::filesystem::path& dataFolder);

class MissingDataFolderNotice final : public ForwardingDialogs {
  public:
    explicit MissingDataFolderNotice(const std::filesystem::path& dataFolder);

    bool missing() const { return missing_; }

    void showMessage(const std::string& text) override;
    MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) override;
    using ForwardingDialogs::messageDlg;

  private:
    bool missing_ = false;
};
