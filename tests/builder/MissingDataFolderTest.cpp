// A program started where its Data folder is missing says so once, naming the folder, instead of
// one box per table; what is not about that folder still reaches the user.
#include "DataFolderNotice.h"
#include "Lookup.h"
#include "Profession.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// What each program reads at start: the whole store and the professions (the character builder),
// the editor's sequence, and the creature folder again on its own (the creature builder).
void loadAsEveryProgramDoes(const fs::path& programFolder) {
    std::string errors;
    auto builder = std::make_unique<Lookup>(programFolder);
    builder->LoadAll(errors, nullptr);
    if (!errors.empty()) dialogs().messageDlg(errors, MsgType::Error, MsgButtons::OK);
    auto professions = std::make_unique<ProfessionTable>();
    loadProfessionsFile(professionsFilePath(programFolder), *professions);
    std::string editorErrors;
    auto editor = std::make_unique<Lookup>(programFolder, Lookup::EditorThreadItemCapacity);
    editor->LoadAll(editorErrors, nullptr, LoadSequence::RuleTableEditor);
    if (!editorErrors.empty()) dialogs().showMessage(editorErrors);
    auto creatures = std::make_unique<Lookup>(programFolder, Lookup::EditorThreadItemCapacity);
    creatures->LoadCreatures();
}

TEST(MissingDataFolder, IsSaidOnceNamingTheFolderAndTheTablesStayEmpty) {
    TempDir program;
    ScriptedDialogs scripted;
    DialogsScope scope(scripted);
    {
        MissingDataFolderNotice notice(program.path() / "Data");
        EXPECT_TRUE(notice.missing());
        loadAsEveryProgramDoes(program.path());
    }
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], "The rule tables folder '" + (program.path() / "Data").string() +
                                          "' was not found; the program starts with empty tables.");
    // Once the start-up is over, a message about the folder is shown again.
    dialogs().showMessage("The rule table '" + (program.path() / "Data" / "Talents.mo2data").string() +
                          "' cannot be read.");
    EXPECT_EQ(scripted.messages().size(), 2u);
}

TEST(MissingDataFolder, HoldsBackPlainMessagesButNotQuestions) {
    TempDir program;
    ScriptedDialogs scripted;
    scripted.answers = {MsgResult::Yes};
    DialogsScope scope(scripted);
    {
        MissingDataFolderNotice notice(program.path() / "Data");
        dialogs().showMessage("The valuables table holds no coin of any worth: the money cannot be booked.");
        EXPECT_EQ(dialogs().messageDlg("Some error.", MsgType::Error, MsgButtons::OK), MsgResult::OK);
        EXPECT_EQ(dialogs().messageDlg("Save changes?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
    }
    ASSERT_EQ(scripted.messages().size(), 2u);
    EXPECT_EQ(scripted.messages()[1], "Save changes?");
}

TEST(MissingDataFolder, APresentFolderChangesNothing) {
    TempDir program;
    fs::create_directories(program.path() / "Data");
    ScriptedDialogs scripted;
    DialogsScope scope(scripted);
    {
        MissingDataFolderNotice notice(program.path() / "Data");
        EXPECT_FALSE(notice.missing());
        loadAsEveryProgramDoes(program.path());
    }
    // Each missing table says so on its own, as before.
    EXPECT_GT(scripted.messages().size(), 5u);
}

} // namespace
