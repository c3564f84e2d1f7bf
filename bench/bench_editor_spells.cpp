// The spell editor on the full-capacity rule set (20 lists of 250 spells): the grid rows in each
// order without a window, and the window's grid fill in each order, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Editspells.h"
#include "FullEditor.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "SpellLists.h"
#include "StringGrid.h"
#include "TempDir.h"

namespace {


int spellTotal(const Lookup& l) {
    int n = 0;
    for (int list = 0; list < l.SpellListCount; ++list)
        n += l.SpellCount[static_cast<std::size_t>(list)];
    return n;
}

void rows(benchmark::State& state, SpellOrder order) {
    fullEditor();
    Lookup& l = EditEntranceForm->lookup();
    for (auto _ : state) {
        sortWithinLists(l);
        benchmark::DoNotOptimize(spellGridRows(l, order));
    }
    state.counters["spells"] = spellTotal(l);
}
void BM_SpellRowsByDiscipline(benchmark::State& state) {
    rows(state, SpellOrder::ByDiscipline);
}
void BM_SpellRowsByName(benchmark::State& state) {
    rows(state, SpellOrder::ByName);
}
BENCHMARK(BM_SpellRowsByDiscipline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpellRowsByName)->Unit(benchmark::kMillisecond);

// The sort command: the window's grid refilled in that order (sort within the lists, rows, cells).
void fill(benchmark::State& state, bool byName) {
    fullEditor();
    TSpellForm& form = *SpellForm;
    form.show();
    for (auto _ : state) {
        if (byName)
            form.SortbyName1Click();
        else
            form.SortbyDiscipline1Click();
    }
    state.counters["rows"] = form.SpellGrid->gridRows() - 1;
    form.hide();
}
void BM_SpellGridFillByDiscipline(benchmark::State& state) {
    fill(state, false);
}
void BM_SpellGridFillByName(benchmark::State& state) {
    fill(state, true);
}
BENCHMARK(BM_SpellGridFillByDiscipline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpellGridFillByName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
