// The equipment tab on the full-capacity rule set (offscreen): filling the purchase tree, filling
// the inventory grid of a character whose every possession list is full, and a purchase by the
// tree's double click followed by its sale by the grid's double click (each refills the grid).
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "FullCapacityCharacter.h"
#include "Functions.h"
#include "MainForm.h"
#include "OptionsWindow.h"
#include "StringGrid.h"
#include "TreeView.h"

#include <QApplication>

#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {

struct Tab {
    SilentDialogs silent;
    DialogsScope scope{silent};
    TempDir folder;
    std::unique_ptr<BuilderWindows> windows;

    Tab() {
        benchApp();
        initStartupValues(BuilderVersionText);
        writeFullRuleSet(folder.path());
        windows = std::make_unique<BuilderWindows>(folder.path(), "");
        main().show();
        main().FormActivate();
        QCoreApplication::processEvents();
    }
    TMainForm& main() { return *windows->main; }

    // Every possession list at capacity; the armours one short, so that one can be bought.
    void fillCharacter() {
        Character& c = *main().currentCharacter;
        fullcharacter::fillPossessions(c, *main().lookup);
        c.ArmorCount = Character::EquipmentCapacity - 1;
        c.Debt = 0;
        main().FillInventoryGrid();
    }
};

Tab& tab() {
    static Tab instance;
    return instance;
}

void BM_FillEquipmentTree(benchmark::State& state) {
    Tab& t = tab();
    for (auto _ : state) t.main().FillEquipmentTree();
}
BENCHMARK(BM_FillEquipmentTree)->Unit(benchmark::kMillisecond);

void BM_FillInventoryGridAtCapacity(benchmark::State& state) {
    Tab& t = tab();
    t.fillCharacter();
    state.counters["rows"] = t.main().InventoryGrid->gridRows() - 1;
    for (auto _ : state) t.main().FillInventoryGrid();
}
BENCHMARK(BM_FillInventoryGridAtCapacity)->Unit(benchmark::kMillisecond);

void BM_BuyAndSellAtCapacity(benchmark::State& state) {
    Tab& t = tab();
    t.fillCharacter();
    TMainForm& m = t.main();
    TreeView& tree = *m.NewEquipmentTree;
    for (auto _ : state) {
        tree.setSelectedNode(TreeView::child(tree.root(0), 0));
        m.NewEquipmentTreeDblClick(); // the 50th armour
        int row = 1;
        while (row < m.InventoryGrid->gridRows() && m.InventoryGrid->cell(2, row) != "Armor") ++row;
        m.InventoryGrid->selectGridRow(row);
        m.InventoryGridDblClick(); // and an armour sold again
    }
    if (m.currentCharacter->ArmorCount != Character::EquipmentCapacity - 1) state.SkipWithError("the deal did not happen");
}
BENCHMARK(BM_BuyAndSellAtCapacity)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
