#pragma once
// A Dialogs that records every message and question and answers from a script.
#include "Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedDialogs final : public Dialogs {
  public:
    struct Asked {
        std::string kind; // "message", "dlg", "input", "open", "save", "picture", "font", "print"
        std::string text;
        MsgType type = MsgType::Information;
        MsgButtons buttons = MsgButtons::OK;
        // The answer that keeps data, which Enter, Escape and the close box give; none for a
        // question that has none.
        std::optional<MsgResult> keeping = std::nullopt;
    };

    // An answer that presses Enter: the question's keeping answer, else Yes or OK as the box's
    // default button.
    static constexpr std::nullopt_t byDefault = std::nullopt;

    // Answers used in order; when the queue is empty a question is answered with its keeping
    // answer, or as cancelled when it has none.
    std::deque<std::optional<MsgResult>> answers;
    std::deque<std::string> fileNames; // open, save and picture dialogs, and input queries
    std::deque<FontChoice> fonts;
    std::deque<bool> printers;

    std::vector<Asked> asked;

    // Only the texts of plain messages and message dialogs, in order.
    std::vector<std::string> messages() const;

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

  private:
    MsgResult answer(MsgButtons buttons, std::optional<MsgResult> keeping);
    bool nextFile(const std::string& kind, const FileDialogRequest& request, std::string& fileName);
};
