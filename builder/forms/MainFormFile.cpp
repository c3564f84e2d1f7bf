// The file commands, the save and close questions, the settings file and the recent files.
#include "MainForm.h"
#include "ShownPath.h"

#include "CharacterFile.h"
#include "Filling.h"
#include "Menus.h"
#include "SaveLock.h"
#include "SaveWaitBox.h"
#include "Text.h"
#include "UpDown.h"
#include "Windows.h"

#include <QAction>
#include <QMenu>

namespace {
// Gives the fields of the options window itself, not a copy, so what LoadSettings reads lands
// there directly. The fallback is static, so values put into it last from one call to the next.
OptionsFormFields& options() {
    static OptionsFormFields fallback; // only when no options window exists (tests of the refreshes)
    return OptionsForm ? *OptionsForm : fallback;
}
} // namespace

// ---- Settings and recent files ------------------------------------------------------------------

void TMainForm::LoadSettings() {
    // Emptied first, so that a failed or missing settings file leaves no paths from an earlier
    // load.
    recentFiles.clear();
    FillingGuard guard(filling, false);
    {
        std::string bytes;
        SecondDisciplineSettings second;
        // Without a settings file (the first start) the options keep their defaults; a file's
        // flags are "on when named", so reading an empty one would switch every option off.
        std::string problem;
        // The text is parsed only after a successful read. A false result with an empty problem
        // leaves the options alone and still lets SaveSettings write; a problem text also sets
        // settingsKept, which blocks the writing.
        if (readSettingsFile(settingsFilePath(programFolder), bytes, problem))
            readSettingsText(bytes, options(), recentFiles, second);
        // A file in the way that was not read stays as it is: no save at the close replaces it.
        settingsKept = !problem.empty();
        if (settingsKept) dialogs().showMessage(problem);
        // Without these settings in the file, the character and the page keep the values they had.
        // With them, the circle goes to two places, the character and the page's stored values,
        // which have to agree.
        if (second.found) {
            currentCharacter->SecondDisciplineMinCircle = second.circle;
            currentCharacter->SecondDisciplineFirstRankCost = second.firstRankCost;
            currentCharacter->SecondDisciplineNextRankCost = second.nextRankCost;
            disciplinesValues.secondFrom = second.circle;
            showSecondDisciplineFrom();
        }
        if (!recentFiles.paths[0].empty()) refreshReopenMenu();
    }
}

void TMainForm::SaveSettings() {
    // LoadSettings met a file it could not read; writing now would replace the user's settings
    // with defaults.
    if (settingsKept) return;
    const std::filesystem::path file = settingsFilePath(programFolder);
    const std::string reason = writeSettingsFile(file, settingsFileText(options(), recentFiles));
    if (!reason.empty())
        dialogs().messageDlg("The settings could not be written to " + shownPath(file) + ": " + reason,
                             MsgType::Error, MsgButtons::OK);
}

// Puts a path into the recent list and brings the menu up to date; an empty name is ignored. The
// path is added even if the settings file cannot hold it, so it can still be reopened during this
// session.
void TMainForm::AddToRecentFiles(const std::string& name) {
    if (name.empty()) return;
    recentFiles.add(name);
    refreshReopenMenu();
    // The settings file leaves out what it cannot give back as it was; the user hears of each such
    // path once.
    if (!recentPathKeepable(name) && unkeptRecentPathsTold.insert(name).second)
        dialogs().showMessage(
            "'" + shownPath(name) +
            "' stays in the Reopen menu only until AmberCairn closes: the settings file cannot "
            "hold a path with \"|\", a TAB, a line break, a blank at either end or a letter whose "
            "bytes include 0xB7 (\"\xB7\" and some Cyrillic and Latvian letters).");
}

// The first path decides whether the submenu is enabled, so the list has to be filled from the
// front. Entries without a path are hidden, not removed, which keeps each menu entry at the index
// of its path.
void TMainForm::refreshReopenMenu() {
    Reopen1->menuAction()->setEnabled(!recentFiles.paths[0].empty());
    for (int i = 0; i < RecentFiles::Count; ++i) {
        const std::string& path = recentFiles.paths[static_cast<std::size_t>(i)];
        setCaption(*ReopenMenuLeaf[i], shownPath(path));
        ReopenMenuLeaf[i]->setVisible(!path.empty());
    }
}

void TMainForm::setSaveEnabled(bool enabled) {
    Save1->setEnabled(enabled);
}

// ---- Loading and saving -------------------------------------------------------------------------

bool TMainForm::writeCharacter(std::string& fileName) {
    const auto ask = [this](std::string& name, const FileStamp&) {
        const MsgResult answer = dialogs().messageDlg(
            "'" + shownPath(name) +
                "' was changed on disk since it was opened or last saved here, by another program or another "
                "AmberCairn.\n\nYes: save this character under another name.\nNo: overwrite the file; the other "
                "change is lost.\nCancel: keep the other change; nothing is saved.",
            MsgType::Warning, MsgButtons::YesNoCancel, MsgResult::Cancel);
        if (answer == MsgResult::No) return OtherVersion::Overwrite;
        // Cancel counts as Keep, and so does leaving the file dialog without a choice below: in
        // both cases nothing is written.
        if (answer != MsgResult::Yes) return OtherVersion::Keep;
        std::string elsewhere = name;
        if (!dialogs().saveFile(SaveDialog, elsewhere)) return OtherVersion::Keep;
        name = elsewhere;
        return OtherVersion::SaveElsewhere;
    };
    const auto write = [this](const std::string& name) {
        settleCharacter(); // the file holds what the windows show, whichever page was refreshed last
        FileStamp written;
        // The stamp is taken over only after a successful write. A failed one leaves diskStamp_
        // describing the version seen before, so the next save still compares against that.
        if (!saveCharacterFile(*currentCharacter, name, *lookup, &written)) return false;
        diskStamp_ = {name, written};
        return true;
    };
    SaveWaitBox waiting(*this);
    return saveOverSeenVersion(fileName, diskStamp_, ask, write, &waiting);
}

// Works on a copy of the name, so a failed or refused save leaves currentFileName and the modified
// flag untouched.
bool TMainForm::saveToCurrentFile() {
    std::string fileName = currentFileName;
    if (!writeCharacter(fileName)) return false;
    if (fileName != currentFileName) { // saved elsewhere: that file is the character's now
        currentFileName = fileName;
        SaveDialog.fileName = fileName;
        AddToRecentFiles(fileName);
    }
    modified = false;
    return true;
}

// Asks for a file and makes it the character's own. The names, the Save command and the modified
// flag change only after the write succeeds; a cancelled dialog or a failed write leaves them all
// as they were.
bool TMainForm::saveThroughDialog() {
    std::string fileName = SaveDialog.fileName;
    if (!dialogs().saveFile(SaveDialog, fileName)) return false;
    if (!writeCharacter(fileName)) return false; // the writer named the file and the reason
    currentFileName = fileName;
    setSaveEnabled(true);
    AddToRecentFiles(fileName);
    modified = false;
    return true;
}

// True means the caller may go on and replace the character: nothing was modified, the user
// answered No, or the save succeeded. Cancel and a failed save give false. The rule decides what
// Yes does: CurrentFileFirst writes to the known file without a dialog, while AlwaysDialog, or a
// character without a file, asks for a name.
bool TMainForm::saveQuestion(SaveRule rule) {
    if (!modified) return true;
    const MsgResult answer =
        dialogs().messageDlg("Save changes to Character '" + currentCharacter->Name + "'?",
                             MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::Cancel);
    if (answer == MsgResult::No) return true;
    if (answer != MsgResult::Yes) return false;
    if (rule == SaveRule::CurrentFileFirst && !currentFileName.empty()) return saveToCurrentFile();
    std::string fileName = SaveDialog.fileName;
    if (!dialogs().saveFile(SaveDialog, fileName)) return false; // Yes, then no file: as Cancel
    if (!writeCharacter(fileName)) return false;
    AddToRecentFiles(fileName);
    return true;
}

// Loads a character without touching the current one, and returns null on failure. Warnings are
// shown even when the load fails, so the user learns the reason before the null is returned.
std::unique_ptr<Character> TMainForm::loadSecond(const std::string& fileName, LoadWarnings shown) {
    // Taken before the file is read: a change while it is read is then taken for a later one.
    const FileStamp read = stampOfFile(fileName);
    std::string warnings;
    auto second = loadCharacter(fileName, warnings, *lookup);
    if (!warnings.empty()) {
        if (shown == LoadWarnings::WarningDialog)
            dialogs().messageDlg(warnings, MsgType::Warning, MsgButtons::OK);
        else
            dialogs().showMessage(warnings);
    }
    if (!second) return nullptr;
    // Reached only on success: after a failed load the current character stays, and the stamp must
    // still belong to its file.
    diskStamp_ = {fileName, read};
    return second;
}

// Swaps in the new character and hands the old one back; a caller that ignores the result destroys
// it. currentCharacter is a plain pointer into characterOwner, so the two must change together,
// and references to the old character end here.
std::unique_ptr<Character> TMainForm::replaceCharacter(std::unique_ptr<Character> next) {
    std::swap(characterOwner, next);
    currentCharacter = characterOwner.get();
    return next;
}

void TMainForm::newCharacter() {
    replaceCharacter(nullptr); // the old one goes before the new one is made
    // Between these two calls currentCharacter is null, so nothing that reads the character may
    // run there.
    replaceCharacter(std::make_unique<Character>());
    Character& c = *currentCharacter;
    // The race is set before the values below, which are worked out from its data: a modifier of 2
    // gives an attribute of 7. With fewer than two races in the tables, the character keeps the
    // race it was made with.
    if (lookup->RaceCount > 1) c.SetRace(lookup->Races[1]);
    SaveDialog.fileName = HTMLSaveDialog.fileName = RTFSaveDialog.fileName = "Unnamed";
    currentFileName.clear();
    setSaveEnabled(false);
    const Race& r = c.RaceData;
    c.DexterityValue = r.DexterityModifier + 5;
    c.StrengthValue = r.StrengthModifier + 5;
    c.ToughnessValue = r.ToughnessModifier + 5;
    c.PerceptionValue = r.PerceptionModifier + 5;
    c.WillpowerValue = r.WillpowerModifier + 5;
    c.CharismaValue = r.CharismaModifier + 5;
    c.CurrentKarma = r.StartingKarma;
    ShowCharacter();
    // Cleared last, so that filling the windows does not leave the new character marked as
    // changed.
    modified = false;
}

// ---- Commands -----------------------------------------------------------------------------------

void TMainForm::NewBtnClick() {
    if (saveQuestion(SaveRule::AlwaysDialog)) newCharacter();
}

void TMainForm::New1Click() {
    if (saveQuestion(SaveRule::AlwaysDialog)) newCharacter();
}

void TMainForm::LoadBtnClick() {
    // The question comes before the file dialog, and the load before the replacement: a cancel or
    // a failure at any step leaves the current character in place.
    if (!saveQuestion(SaveRule::AlwaysDialog)) return;
    std::string fileName;
    if (!dialogs().openFile(OpenDialog, fileName)) return;
    auto loaded = loadSecond(fileName);
    if (!loaded) return;
    replaceCharacter(std::move(loaded));
    ShowCharacter(); // first: showing a character clears the file names and disables Save
    SaveDialog.fileName = fileName;
    HTMLSaveDialog.fileName = RTFSaveDialog.fileName = currentCharacter->Name;
    currentFileName = fileName;
    setSaveEnabled(true);
    AddToRecentFiles(fileName);
    modified = false;
}

void TMainForm::Open1Click() {
    if (!saveQuestion(SaveRule::CurrentFileFirst)) return;
    std::string fileName;
    if (!dialogs().openFile(OpenDialog, fileName)) return;
    auto loaded = loadSecond(fileName);
    if (!loaded) return;
    replaceCharacter(std::move(loaded));
    ShowCharacter();
    SaveDialog.fileName = fileName;
    HTMLSaveDialog.fileName = currentCharacter->Name;
    currentFileName = fileName;
    setSaveEnabled(true);
    AddToRecentFiles(fileName);
    modified = false;
}

void TMainForm::OpenRecentFile(int index) {
    if (index < 0 || index >= RecentFiles::Count) return;
    // A copy, not a reference: the save question can add a path to the recent list, and the same
    // index could then name another file.
    const std::string fileName = recentFiles.paths[static_cast<std::size_t>(index)];
    if (fileName.empty()) return;
    if (!saveQuestion(SaveRule::CurrentFileFirst)) return;
    auto loaded = loadSecond(fileName);
    if (!loaded) return;
    replaceCharacter(std::move(loaded));
    AddToRecentFiles(fileName);
    ShowCharacter();
    SaveDialog.fileName = fileName;
    HTMLSaveDialog.fileName = currentCharacter->Name;
    currentFileName = fileName;
    setSaveEnabled(true);
    modified = false;
}

void TMainForm::SaveBtnClick() {
    // An unmodified character goes to the dialog even if it has a file, unlike in Save1Click,
    // which writes to the known file at once.
    if (modified && !currentFileName.empty()) {
        saveToCurrentFile();
        return;
    }
    saveThroughDialog();
}

void TMainForm::Save1Click() {
    if (!currentFileName.empty()) {
        saveToCurrentFile();
        return;
    }
    saveThroughDialog();
}

void TMainForm::SaveAs1Click() {
    saveThroughDialog();
}

void TMainForm::NPC1Click() {
    if (!saveQuestion(SaveRule::AlwaysDialog)) return;
    // The starter is optional; when none is set, the command ends after the save question.
    if (startRandomCharacter) startRandomCharacter();
}

void TMainForm::Exit1Click() {
    close();
}
