// Beastwright started from a program folder whose name is no UTF-8, is in UTF-8 or is long, and
// from another working folder or its own: a missing Data folder is named by its full path, and
// Save and Exit writes the creatures into the program folder and nowhere else.
#include "StartedElsewhere.h"
#include "BeastwrightWindows.h"
#include "DataFolderNotice.h"
#include "Functions.h"
#include "Menus.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"

#include "../ui/QtTestApp.h"

#include <QAction>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As the program's main starts it; then Save and Exit.
std::vector<std::string> startAndExitBeastwright() {
    testApp();
    initStartupValues("1.5.2.2");
    ScriptedDialogs scripted;
    DialogsScope dialogsScope(scripted);
    beastwright::BeastwrightWindows windows(programFolder());
    windows.critter.setExitHandler([](int) {});
    processEventsUntil([&windows] { return windows.critter.lookup() != nullptr; });
    trigger(*windows.critter.findChild<QAction*>(QStringLiteral("Exit1")));
    return scripted.messages();
}

const bool registered = registerElsewhereStart("Beastwright", startAndExitBeastwright);

TEST(StartedElsewhere, BeastwrightNamesItsFolderAndWritesOnlyIntoIt) {
    ASSERT_TRUE(registered);
    startInAwkwardFolders("Beastwright", {}, [](const StartedElsewhere& run, bool withData) {
        if (withData) {
            EXPECT_EQ(run.messages, std::vector<std::string>{});
            EXPECT_FALSE(fs::is_empty(run.programFolder / "Data" / "Creatures"));
        } else {
            ASSERT_FALSE(run.messages.empty());
            EXPECT_EQ(run.messages.front(), missingDataFolderText(run.programFolder / "Data"));
        }
    });
}

} // namespace
