#pragma once
// The editor's windows over the full-capacity rule set (99 disciplines, 20 spell lists of 250
// spells, 300 knacks, 900 skills), offscreen, made once per benchmark program.
#include <QApplication>

#include <string>

#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "TempDir.h"

struct FullEditor {
    TempDir dir;
    SilentDialogs silent;
    FullEditor() {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication application(argc, argv);
        setDialogs(&silent);
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        createEditorWindows(dir.path());
        std::string errors;
        EditEntranceForm->lookup().LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
    }
};
inline FullEditor& fullEditor() {
    static FullEditor editor;
    return editor;
}
