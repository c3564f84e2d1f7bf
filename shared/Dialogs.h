#pragma once
// Questions and messages that the model asks of the user. The programs install a Qt implementation,
// the tests a scripted one; the model never sees a widget.
#include "ShownPath.h"

#include <string>
#include <vector>

enum class MsgType { Information, Warning, Error, Confirmation };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgResult { OK, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    std::string filter;           // "Character files (*.mo2);;All files (*)"
    std::string defaultExtension; // without the dot
    std::string initialFolder;
    std::string fileName;         // proposed name
};

struct FontChoice {
    std::string family = "Courier New";
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // A plain message with an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // A message of a kind with a set of buttons; returns the button pressed (Cancel when closed).
    virtual MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons) = 0;
    // The same for a question whose answers can throw away data or edits: `keeping`, one of its
    // buttons, is the answer that keeps them, and Enter, Escape and the close box give it. Where
    // the buttons offer Cancel, Cancel keeps everything and is that answer (keepingAnswer).
    virtual MsgResult messageDlg(const std::string& text, MsgType type, MsgButtons buttons,
                                 MsgResult keeping) = 0;
    // A one-line text query; false when cancelled, value unchanged then.
    virtual bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;
    // File choosers; false when cancelled.
    virtual bool openFile(const FileDialogRequest& request, std::string& fileName) = 0;
    virtual bool saveFile(const FileDialogRequest& request, std::string& fileName) = 0;
    virtual bool openPicture(const FileDialogRequest& request, std::string& fileName) = 0;
    virtual bool chooseFont(FontChoice& font) = 0;
    // Asks for a printer; false when cancelled.
    virtual bool choosePrinter() = 0;

    // A message names a file through shownPath: a path itself would show as code-page text.
    template <class P, RefusedPath<P> = 0> void showMessage(const P&) = delete;
    template <class P, RefusedPath<P> = 0, class... Rest> MsgResult messageDlg(const P&, Rest...) = delete;
    template <class Caption, class Prompt,
              std::enable_if_t<isFilePath<Caption> || isFilePath<Prompt>, int> = 0>
    bool inputQuery(const Caption&, const Prompt&, std::string&) = delete;
};

// The answer of Enter, Escape and the close box of a question that names `keeping`: Cancel where
// the buttons offer it, whatever else is named, since Cancel changes nothing.
MsgResult keepingAnswer(MsgButtons buttons, MsgResult keeping);

// Shows nothing and answers as the program-wide default does: a plain message as OK, every
// question as cancelled, or with its keeping answer where it has one. For fuzz targets and
// benchmarks, where the messages would only be noise.
class SilentDialogs : public Dialogs {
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

// Installed over the instance in force for its lifetime and passing every call on to it; a
// subclass takes over the calls it changes (the plain messages, say). The instance before is put
// back when it ends.
class ForwardingDialogs : public Dialogs {
  public:
    ForwardingDialogs();
    ~ForwardingDialogs() override;
    ForwardingDialogs(const ForwardingDialogs&) = delete;
    ForwardingDialogs& operator=(const ForwardingDialogs&) = delete;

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

  protected:
    Dialogs& outer() const { return *outer_; }
    // Puts the instance before back already (once), for a subclass that shows something through it
    // as it ends.
    void restore();

  private:
    Dialogs* outer_;
    bool restored_ = false;
};

// The instance in force on the calling thread (each thread installs its own). Until one is
// installed, messages go to standard error and every question is answered as if cancelled.
Dialogs& dialogs();
void setDialogs(Dialogs* instance);

// Installs an instance for the lifetime of the guard and puts the previous one back after.
class DialogsScope {
  public:
    explicit DialogsScope(Dialogs& instance);
    ~DialogsScope();
    DialogsScope(const DialogsScope&) = delete;
    DialogsScope& operator=(const DialogsScope&) = delete;

  private:
    Dialogs* previous_;
};
