// The listing, sheet and window commands.
#include "MainForm.h"

#include "AboutForm.h"
#include "LPBreakDownForm.h"
#include "OptionsWindow.h"
#include "PostcardForm.h"
#include "QtDialogs.h"
#include "RichTextBox.h"
#include "Shell.h"

#include <QPrinter>

void TMainForm::setListingWindow(QWidget* window, RichTextBox* box) {
    listingWindow_ = window;
    listingBox_ = box;
}

// The full listing and the short description come with the listings' own work.
void TMainForm::MakeCharacterListing() {
    logCall("MakeCharacterListing");
}

void TMainForm::ViewShortListingClick() {
    logCall("ViewShortListingClick");
}

void TMainForm::PrintBtnClick() {
    MakeCharacterListing();
    if (!listingWindow_) return;
    setEnabled(false);
    listingWindow_->show();
    listingWindow_->raise();
}

void TMainForm::Print1Click() {
    PrintBtnClick();
}

void TMainForm::SaveAsText1Click() {
    std::string fileName = RTFSaveDialog.fileName;
    if (!dialogs().saveFile(RTFSaveDialog, fileName)) return;
    MakeCharacterListing();
    if (!listingBox_) return;
    const std::string reason = listingBox_->saveAsRtf(fileName);
    if (!reason.empty())
        dialogs().messageDlg("The listing could not be saved to " + fileName + ": " + reason, MsgType::Error,
                             MsgButtons::OK);
}

void TMainForm::PrintCharacterListing1Click() {
    MakeCharacterListing();
    if (!listingBox_ || !dialogs().choosePrinter()) return;
    QPrinter& printer = programPrinter();
    if (!printer.isValid()) {
        dialogs().messageDlg("The listing could not be printed: no printer is available.", MsgType::Error,
                             MsgButtons::OK);
        return;
    }
    listingBox_->printTo(printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        dialogs().messageDlg("The listing could not be printed: the printer reported an error.", MsgType::Error,
                             MsgButtons::OK);
}

// The HTML sheet comes with the sheet's own work.
void TMainForm::SaveHtmlSheet(const std::string&) {
    logCall("SaveHtmlSheet");
}

void TMainForm::SaveAsHTML1Click() {
    logCall("SaveAsHTML1Click");
}

void TMainForm::HTML1Click() {
    logCall("HTML1Click");
}

void TMainForm::StepandDiceTable1Click() {
    if (!shell().startProgram("RankRoll"))
        dialogs().messageDlg("The step and dice table viewer RankRoll could not be started.", MsgType::Error,
                             MsgButtons::OK);
}

void TMainForm::Options1Click() {
    if (OptionsWindow) showSideWindow(*this, *OptionsWindow);
}

void TMainForm::ViewLPBreakDown() {
    if (LPBreakDownWindow) showSideWindow(*this, *LPBreakDownWindow);
}

void TMainForm::TheVevovudoVerar1Click() {
    if (!PostcardForm) return;
    PostcardForm->Opener = "Main";
    showSideWindow(*this, *PostcardForm);
}

void TMainForm::About1Click() {
    if (AboutForm) showSideWindow(*this, *AboutForm);
}
