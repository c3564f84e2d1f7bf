// The equipment and thread-item editors on the full-capacity rule set: the equipment editor's show
// (sort and tree) and the thread-item preview after one keystroke on an item of 15 ranks with 10
// talents and 10 spells each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Editequipment.h"
#include "Editthreaditem.h"
#include "FirstShow.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "TempDir.h"

namespace {

SilentDialogs silent;

// The editor's windows over the full set, made once.
void editorOnFullSet() {
    static TempDir dir;
    static bool made = [] {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        setDialogs(&silent);
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        createEditorWindows(dir.path());
        std::string errors;
        EditEntranceForm->lookup().LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
        // Their controls are built before the first show, which the loops below stand in for.
        ensureBuilt(*EquipmentForm);
        ensureBuilt(*ThreadItemForm);
        return true;
    }();
    (void)made;
}

void BM_EquipmentEditorShow(benchmark::State& state) {
    editorOnFullSet();
    Lookup& l = EditEntranceForm->lookup();
    int items = 0;
    for (int c = 0; c < equipment_lists::CategoryCount; ++c)
        items += equipment_lists::itemCount(l, c);
    for (auto _ : state)
        EquipmentForm->FormShow();
    state.counters["items"] = items;
}
BENCHMARK(BM_EquipmentEditorShow)->Unit(benchmark::kMillisecond);

void BM_ThreadItemPreviewAfterAKeystroke(benchmark::State& state) {
    editorOnFullSet();
    ThreadItemForm->FormShow();
    const ThreadItem& item = ThreadItemForm->workingCopy();
    state.counters["ranks"] = item.MaxRank + 1;
    state.counters["talents"] = item.Ranks[1].TalentCount;
    state.counters["spells"] = item.Ranks[1].SpellCount;
    bool odd = false;
    for (auto _ : state) {
        ThreadItemForm->WeightEdit->setText(odd ? "12" : "1");
        odd = !odd;
    }
}
BENCHMARK(BM_ThreadItemPreviewAfterAKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
