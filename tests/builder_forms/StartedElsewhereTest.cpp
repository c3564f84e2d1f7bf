// AmberCairn started as a user may start it: from a program folder whose name is no UTF-8, is in
// UTF-8 or is long, and from another working folder or its own. Its messages name the files of
// its folder by their full paths, and what it writes (the settings at its close, the HTML sheet
// it shows) goes into that folder and nowhere else.
#include "StartedElsewhere.h"
#include "../ui/QtTestApp.h"
#include "AheadTableLoad.h"
#include "BuilderWindows.h"
#include "DataFolderNotice.h"
#include "Functions.h"
#include "MainForm.h"
#include "Menus.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "ShownPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As the program's main starts it, on the folder it finds itself in; then View HTML Sheet, and
// Exit. The shell's calls follow the messages, each as "open <target>".
std::vector<std::string> startAndCloseAmberCairn() {
    testApp();
    initStartupValues(BuilderVersionText);
    ScriptedDialogs scripted;
    DialogsScope dialogsScope(scripted);
    RecordingShell recording;
    ShellScope shellScope(recording);
    bool activated = false;
    TMainForm::callObserver = [&activated](const char* name) {
        if (std::string(name) == "FormActivate") activated = true;
    };
    const fs::path& folder = programFolder();
    BuilderWindows& windows = startCharacterBuilder(folder, {}, std::make_unique<AheadTableLoad>(folder));
    windows.main->exitProgram = [](int) {};
    processEventsUntil([&activated] { return activated; });
    QCoreApplication::processEvents(); // the start's last queued step: the notice ends
    trigger(*windows.main->HTML1);
    windows.main->close();
    std::vector<std::string> shown = scripted.messages();
    for (const RecordingShell::Call& call : recording.calls)
        shown.push_back(call.kind + " " + call.target);
    return shown;
}

const bool registered = registerElsewhereStart("AmberCairn", startAndCloseAmberCairn);

TEST(StartedElsewhere, AmberCairnNamesItsOwnFilesAndWritesOnlyIntoItsFolder) {
    ASSERT_TRUE(registered);
    startInAwkwardFolders("AmberCairn", {"Talents.mo2data"}, [](const StartedElsewhere& run, bool withData) {
        const fs::path data = run.programFolder / "Data";
        ASSERT_FALSE(run.messages.empty());
        if (withData) {
            const std::string named = "'" + shownPath(data / "Talents.mo2data") + "' cannot be read.";
            EXPECT_TRUE(std::any_of(
                run.messages.begin(), run.messages.end(),
                [&named](const std::string& text) { return text.find(named) != std::string::npos; }))
                << testing::PrintToString(run.messages);
        } else {
            EXPECT_EQ(run.messages.front(), missingDataFolderText(data));
        }
        EXPECT_EQ(run.messages.back(), "open " + (run.programFolder / "~Temp.html").string());
        EXPECT_TRUE(fs::is_regular_file(run.programFolder / "Settings.dat"));
        EXPECT_TRUE(fs::is_regular_file(run.programFolder / "~Temp.html"));
    });
}

} // namespace
