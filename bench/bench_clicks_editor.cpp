// Every click of the rule-table editor's windows, on the full-capacity rule set
// (bench/ClickWalker.h).
#include "ClickWalker.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Editorsplash.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "Lookup.h"
#include "TempDir.h"
#include "Warning.h"

#include <QPushButton>

int main() {
    return clicks::run([](clicks::ClickDialogs&) {
        TempDir dir;
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        clicks::effects.files.watch(dir.path());
        initStartupValues("1.5.2.2");
        createEditorWindows(dir.path());
        SplashForm->show();
        clicks::waitFor([] { return WarningForm->isVisible(); });
        clicks::timed("Ledgerforge / Warning", "click OkBtn \"OK\"",
                      [] { QTest::mouseClick(WarningForm->OkBtn, Qt::LeftButton); });
        // The menu's OK writes every table and ends the program: here it only writes them.
        EditEntranceForm->endProgram = nullptr;
        clicks::Walker("Ledgerforge").walk(*EditEntranceForm);
    });
}
