// Ledgerforge started from a program folder whose name is no UTF-8, is in UTF-8 or is long, and
// from another working folder or its own: its messages name the tables by their full paths, and
// OK writes the tables into the program folder and nowhere else.
#include "StartedElsewhere.h"
#include "AheadTableLoad.h"
#include "DataFolderNotice.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Editorsplash.h"
#include "Functions.h"
#include "ProgramFolder.h"
#include "ScriptedDialogs.h"
#include "ShownPath.h"
#include "Warning.h"

#include "../ui/QtTestApp.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// As the program's main starts it; then OK on the warning, and OK on the menu.
std::vector<std::string> startAndConfirmLedgerforge() {
    testApp();
    initStartupValues("1.5.2.2");
    ScriptedDialogs scripted;
    DialogsScope dialogsScope(scripted);
    const fs::path& folder = programFolder();
    startRuleTableEditor(folder, readRuleTablesAhead(folder));
    EditEntranceForm->endProgram = [](int) {};
    processEventsUntil([] { return WarningForm->isVisible(); });
    WarningForm->OkBtn->click();
    EditEntranceForm->OkBtn->click();
    return scripted.messages();
}

const bool registered = registerElsewhereStart("Ledgerforge", startAndConfirmLedgerforge);

TEST(StartedElsewhere, LedgerforgeNamesItsTablesAndWritesOnlyIntoItsFolder) {
    ASSERT_TRUE(registered);
    startInAwkwardFolders("Ledgerforge", {"Talents.mo2data"}, [](const StartedElsewhere& run, bool withData) {
        const fs::path data = run.programFolder / "Data";
        ASSERT_FALSE(run.messages.empty());
        if (withData)
            EXPECT_NE(
                run.messages.front().find("'" + shownPath(data / "Talents.mo2data") + "' cannot be read."),
                std::string::npos)
                << testing::PrintToString(run.messages);
        else
            EXPECT_EQ(run.messages.front(), missingDataFolderText(data));
    });
}

} // namespace
