// The listing, sheet and window commands.
#include "MainForm.h"
#include "ShownPath.h"

#include "AboutForm.h"
#include "Dump.h"
#include "Functions.h"
#include "Listings.h"
#include "LPBreakDownForm.h"
#include "OptionsWindow.h"
#include "Picture.h"
#include "Text.h"
#include "PostcardForm.h"
#include "QtDialogs.h"
#include "RichTextBox.h"
#include "Shell.h"
#include "UpDown.h"

#include <QLineEdit>
#include <QPrinter>

// Carries out the commands that list, print, save and export the character and open the side
// windows. The listing commands share one text box and its window, handed over here, and do
// nothing visible until that has happened. They fill the box first and then show, save or print
// it, leaving the work to a TDumpForm when the window is one and otherwise doing it directly. The
// HTML commands bypass the box and have the character write its own sheet.
void TMainForm::setListingWindow(QWidget* window, RichTextBox* box) {
    listingWindow_ = window;
    listingBox_ = box;
}

namespace {
// What the listings read of the main window: the blood spinners, the funds label and the
// legend-point breakdown window.
class MainListingWindow final : public ListingWindow {
  public:
    // Holds only a reference to the form, so it must not outlive it. The commands create one on
    // the stack for each listing or sheet.
    explicit MainListingWindow(TMainForm& form) : form_(form) {}
    // The numbers 0, 1 and 2 select blood magic, blood wounds and depatterning, and mean the same
    // for positions and texts.
    int bloodMagicPosition() const override { return form_.bloodExtraPosition(0); }
    int bloodWoundPosition() const override { return form_.bloodExtraPosition(1); }
    int depatterningPosition() const override { return form_.bloodExtraPosition(2); }
    double ShowFunds() override { return form_.ShowFunds(); }
    std::string bloodMagicText() const override { return form_.bloodExtraText(0); }
    std::string bloodWoundText() const override { return form_.bloodExtraText(1); }
    std::string depatterningText() const override { return form_.bloodExtraText(2); }
    int portraitWidth() const override { return form_.PortraitImg->picture().width(); }
    int portraitHeight() const override { return form_.PortraitImg->picture().height(); }
    LPBreakDownServices* breakdown() const override { return LPBreakDownForm; }

  private:
    TMainForm& form_;
};

const OptionsFormFields& currentOptions() {
    // Static, so the returned reference stays valid after the call when there is no options
    // window.
    static const OptionsFormFields defaults;
    return OptionsForm ? *OptionsForm : defaults;
}

TDumpForm* dumpForm(QWidget* window) {
    // Gives null for a null window as well as for one of another type, so callers need no check of
    // their own before using the fallback.
    return qobject_cast<TDumpForm*>(window);
}
} // namespace

void TMainForm::MakeCharacterListing() {
    // Returns silently when the box, the character or the lookup tables are absent, so callers go
    // on with the box as it was.
    if (!listingBox_ || !characterOwner || !lookupOwner) return;
    MainListingWindow window(*this);
    ::MakeCharacterListing(*listingBox_, ListingInput{*characterOwner, *lookupOwner, currentOptions(), window});
}

// Fills the same box as the full listing, so whichever was made last is what the window shows.
void TMainForm::ViewShortListingClick() {
    if (!listingBox_ || !characterOwner || !lookupOwner) return;
    MainListingWindow window(*this);
    MakeShortDescription(*listingBox_, ListingInput{*characterOwner, *lookupOwner, currentOptions(), window});
    showListingWindow();
}

void TMainForm::showListingWindow() {
    if (!listingWindow_) return;
    if (TDumpForm* dump = dumpForm(listingWindow_)) {
        dump->setMainWindow(this);
        dump->showListing();
        return;
    }
    // A window that is no TDumpForm is shown directly, with the main window disabled first so that
    // it takes no input meanwhile.
    setEnabled(false);
    listingWindow_->show();
    listingWindow_->raise();
}

void TMainForm::PrintBtnClick() {
    MakeCharacterListing();
    showListingWindow();
}

void TMainForm::Print1Click() {
    PrintBtnClick();
}

void TMainForm::SaveAsText1Click() {
    std::string fileName = RTFSaveDialog.fileName;
    if (!dialogs().saveFile(RTFSaveDialog, fileName)) return;
    // Built anew after the file name is chosen, so the file holds the character as it is now and a
    // cancelled dialog costs nothing.
    MakeCharacterListing();
    if (!listingBox_) return;
    if (TDumpForm* dump = dumpForm(listingWindow_)) {
        dump->saveListing(fileName);
        return;
    }
    const std::string reason = listingBox_->saveAsRtf(trimmedText(fileName));
    if (!reason.empty())
        dialogs().messageDlg("The listing could not be saved to " + shownPath(fileName) + ": " + reason,
                             MsgType::Error, MsgButtons::OK);
}

// The printer is asked for first, so that the dialog opens at once and a cancelled one builds
// nothing.
void TMainForm::PrintCharacterListing1Click() {
    // Checked before the dialog, so nobody is asked for a printer when there is no box to print.
    if (!listingBox_) return;
    if (!dialogs().choosePrinter()) return;
    MakeCharacterListing();
    if (TDumpForm* dump = dumpForm(listingWindow_)) {
        dump->printChosen();
        return;
    }
    QPrinter& printer = programPrinter();
    const std::string reason = listingBox_->print(printer);
    if (reason.empty()) return;
    dialogs().messageDlg(RichTextBox::printFailure(printer, reason), MsgType::Error, MsgButtons::OK);
}

// For callers that have no use for the result; HTML1Click needs it and calls writeHtmlSheet
// directly.
void TMainForm::SaveHtmlSheet(const std::string& fileName) {
    writeHtmlSheet(fileName);
}

bool TMainForm::writeHtmlSheet(const std::string& fileName) {
    if (!characterOwner) return false;
    MainListingWindow window(*this);
    Character& c = *characterOwner;
    // Without an options window the ordinary sheet is written, as if the printer-friendly option
    // were off.
    if (OptionsForm && OptionsForm->PrinterFriendlyHtml)
        return c.WriteHtmlSheetWithPages(fileName, &window);
    return c.WriteHtmlSheet(fileName, false, false, &window);
}

void TMainForm::SaveAsHTML1Click() {
    std::string fileName = HTMLSaveDialog.fileName;
    if (!dialogs().saveFile(HTMLSaveDialog, fileName)) return;
    SaveHtmlSheet(fileName);
}

void TMainForm::HTML1Click() {
    const std::string fileName = (programFolder / "~Temp.html").string();
    // After a failure nothing is opened: an older sheet under that name would mislead.
    if (!writeHtmlSheet(fileName)) return;
    // The desktop may say so at once or only once it has looked for a program to show the page.
    auto notOpened = [fileName] {
        dialogs().messageDlg("The HTML sheet " + shownPath(fileName) +
                                 " was written, but could not be opened in a browser.",
                             MsgType::Error, MsgButtons::OK);
    };
    // A false result means the failure is known at once, so the message is shown from here; a
    // later failure reaches it through the callback.
    if (!shell().openDocument(fileName, notOpened)) notOpened();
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
    // Set before the window is shown, so the value is in place when it appears.
    PostcardForm->Opener = "Main";
    showSideWindow(*this, *PostcardForm);
}

void TMainForm::About1Click() {
    if (AboutForm) showSideWindow(*this, *AboutForm);
}
