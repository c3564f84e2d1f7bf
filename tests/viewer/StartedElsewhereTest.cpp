// RankRoll started from a program folder whose name is no UTF-8, is in UTF-8 or is long, and from
// another working folder or its own: the message about its missing table names the table by its
// full path, and it writes nothing.
#include "StartedElsewhere.h"
#include "ProgramFolder.h"
#include "Rankrollmain.h"
#include "ScriptedDialogs.h"
#include "ShownPath.h"

#include "../ui/QtTestApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As the program's main starts it, until its message is shown; then its close.
std::vector<std::string> startAndCloseRankRoll() {
    testApp();
    ScriptedDialogs scripted;
    DialogsScope dialogsScope(scripted);
    rankroll::initialiseViewer();
    TRankRollForm form(programFolder());
    form.show();
    processEventsUntil([&scripted] { return !scripted.messages().empty(); });
    form.close();
    return scripted.messages();
}

const bool registered = registerElsewhereStart("RankRoll", startAndCloseRankRoll);

TEST(StartedElsewhere, RankRollNamesItsMissingTableByItsFullPath) {
    ASSERT_TRUE(registered);
    startInAwkwardFolders("RankRoll", {"RankRoll.mo2data"}, [](const StartedElsewhere& run, bool) {
        EXPECT_EQ(run.messages,
                  std::vector<std::string>{"The step-to-dice table '" +
                                           shownPath(run.programFolder / "Data" / "RankRoll.mo2data") +
                                           "' cannot be read; the dice stay empty."});
    });
}

} // namespace
