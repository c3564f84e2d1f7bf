/*
 * Stands in for the user in tests: each call is first recorded in asked, then answered from the
 * front of a queue. Message answers, file names, fonts and printer choices have separate queues,
 * filled by the test beforehand. File dialogs and input queries draw from the same queue of names,
 * so the script must list them in the order the code asks.
 */
#include "ScriptedDialogs.h"

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (const auto& a : asked)
        if (a.kind == "message" || a.kind == "dlg") out.push_back(a.text);
    return out;
}

void ScriptedDialogs::showMessage(const std::string& text) { asked.push_back({"message", text}); }

// An empty queue and a queued byDefault differ when there is no keeping answer: a YesNoCancel
// question gives Cancel for the first and Yes for the second. With a keeping answer both give that
// one.
MsgResult ScriptedDialogs::answer(MsgButtons buttons, std::optional<MsgResult> keeping) {
    if (answers.empty()) {
        if (keeping) return *keeping;
        return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
    const std::optional<MsgResult> given = answers.front();
    answers.pop_front();
    if (given) return *given;
    if (keeping) return *keeping;
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                              : MsgResult::OK;
}

MsgResult ScriptedDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons) {
    asked.push_back({"dlg", text, type, buttons});
    return answer(buttons, std::nullopt);
}

MsgResult ScriptedDialogs::messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                                      MsgResult keeping) {
    // The adjusted answer is both recorded and given, so a test sees what the box would really
    // use.
    keeping = keepingAnswer(buttons, keeping); // as the box gives it
    asked.push_back({"dlg", text, type, buttons, keeping});
    return answer(buttons, keeping);
}

bool ScriptedDialogs::inputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    asked.push_back({"input", caption + "|" + prompt});
    if (fileNames.empty()) return false;
    // An empty scripted text counts as entered here, whereas nextFile takes an empty name as a
    // cancelled dialog.
    value = fileNames.front();
    fileNames.pop_front();
    return true;
}

bool ScriptedDialogs::nextFile(const std::string& kind, const FileDialogRequest& request, std::string& fileName) {
    asked.push_back({kind, request.title});
    // With no name left, fileName keeps the caller's value; a scripted empty name overwrites it
    // and still returns false.
    if (fileNames.empty()) return false;
    fileName = fileNames.front();
    fileNames.pop_front();
    return !fileName.empty();
}

bool ScriptedDialogs::openFile(const FileDialogRequest& r, std::string& f) { return nextFile("open", r, f); }
bool ScriptedDialogs::saveFile(const FileDialogRequest& r, std::string& f) { return nextFile("save", r, f); }
bool ScriptedDialogs::openPicture(const FileDialogRequest& r, std::string& f) { return nextFile("picture", r, f); }

bool ScriptedDialogs::chooseFont(FontChoice& font) {
    asked.push_back({"font", font.family});
    if (fonts.empty()) return false;
    font = fonts.front();
    fonts.pop_front();
    return true;
}

bool ScriptedDialogs::choosePrinter() {
    asked.push_back({"print", ""});
    if (printers.empty()) return false;
    bool r = printers.front();
    printers.pop_front();
    return r;
}
