#pragma once
// The listing window: the rich-text box that the full listing and the short description fill,
// with Return, Print and Font. Created once without a parent, so that it stays usable while the
// main window is disabled; shown and hidden, never destroyed.
#include <QWidget>

#include <string>

#include "RichTextBox.h"

class QPushButton;

class TDumpForm : public QWidget {
    Q_OBJECT
  public:
    explicit TDumpForm(QWidget* mainWindow = nullptr);

    QWidget* Panel1 = nullptr;
    QPushButton* BtnClose = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    RichTextBox* DumpRich = nullptr;

    // The window enabled again on every way out.
    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    // Disables the main window and shows the listing (after a listing has filled DumpRich).
    void showListing();
    // The print dialog, then one print job of the whole box; false when cancelled or failed
    // (a failure is reported).
    bool printListing();
    // The print job alone, on the printer the dialog set up.
    bool printChosen();
    // Saves the whole box as rich text under the name trimmed of blanks and control characters;
    // a failure is reported with the file and the reason.
    bool saveListing(const std::string& fileName);

    void BtnCloseClick();
    void PrintBtnClick();
    void BitBtn1Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormClose();
    QWidget* mainWindow_ = nullptr;
};

// The one listing window of the program; set at start-up.
extern TDumpForm* DumpForm;
