// The skills and spells tabs of the real main window (offscreen) on the full-capacity rule set:
// the skill tree (900 skills), the three skill grids of a character with 50 skills in each list,
// and the spells tab's entry (Lookup::SortSpells, the tree of 20 usable lists of 250 spells, the
// grid of 2,500 learned spells).
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "MainForm.h"
#include "StringGrid.h"
#include "TreeView.h"
#include "TempDir.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

struct Tabs {
    SilentDialogs silent;
    DialogsScope scope{silent};
    TempDir folder;
    std::unique_ptr<BuilderWindows> windows;

    Tabs() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_skills_spells";
        static char* argv[] = {name, nullptr};
        static auto* app = new QApplication(argc, argv); // never destroyed: Qt's exit handlers run later
        (void)app;
        initStartupValues(BuilderVersionText);
        writeFullRuleSet(folder.path());
        windows = std::make_unique<BuilderWindows>(folder.path(), "");
        windows->main->show();
        windows->main->FormActivate();
        fillCharacter(*windows->main->currentCharacter, *windows->main->lookup);
    }

    // Every skill list full, both disciplines at circle 15 and versatility talents opening the
    // other lists, so that every spell list is usable; 125 spells learned in each.
    static void fillCharacter(Character& c, const Lookup& l) {
        const auto at = [](int i) { return static_cast<std::size_t>(i); };
        for (int i = 0; i < Character::SkillCapacity; ++i) {
            c.ArtisanSkills[at(i)] = l.ArtisanSkills[at(i)];
            c.KnowledgeSkills[at(i)] = l.KnowledgeSkills[at(i)];
            c.GeneralSkills[at(i)] = l.GeneralSkills[at(i)];
            c.ArtisanSkills[at(i)].Rank = c.KnowledgeSkills[at(i)].Rank = c.GeneralSkills[at(i)].Rank = 1 + i % 10;
        }
        c.ArtisanSkillCount = c.KnowledgeSkillCount = c.GeneralSkillCount = Character::SkillCapacity;
        c.FirstDiscipline = l.Disciplines[1];
        c.FirstDiscipline.Identifier = l.SpellListKey[0];
        c.FirstDiscipline.CircleReached = 15;
        c.SecondDiscipline = l.Disciplines[2];
        c.SecondDiscipline.Identifier = l.SpellListKey[1];
        c.SecondDiscipline.CircleReached = 15;
        c.HasVersatility = true;
        c.VersatilityTalentCount = 0;
        for (int list = 2; list < l.SpellListCount && c.VersatilityTalentCount < Character::VersatilityTalentCapacity; ++list)
            c.VersatilityTalents[at(c.VersatilityTalentCount++)].Identifier = l.SpellListThreadWeaving[at(list)];
        for (int list = 0; list < l.SpellListCount && list < Character::SpellListCapacity; ++list) {
            for (int i = 0; i < Character::SpellCapacity; ++i) c.Spells[at(list)][at(i)] = l.Spells[at(list)][at(i)];
            c.SpellCounts[at(list)] = Character::SpellCapacity;
        }
    }
    TMainForm& main() { return *windows->main; }
};

Tabs& tabs() {
    static Tabs instance;
    return instance;
}

void BM_FillSkillTree(benchmark::State& state) {
    TMainForm& m = tabs().main();
    for (auto _ : state) m.FillSkillTree();
    state.counters["nodes"] = m.SkillTree->nodeCount();
}
BENCHMARK(BM_FillSkillTree)->Unit(benchmark::kMillisecond);

void BM_FillSkillGrids(benchmark::State& state) {
    TMainForm& m = tabs().main();
    for (auto _ : state) m.FillSkillGrids();
}
BENCHMARK(BM_FillSkillGrids)->Unit(benchmark::kMillisecond);

void BM_FillSpellTree(benchmark::State& state) {
    TMainForm& m = tabs().main();
    for (auto _ : state) m.FillSpellTree();
    state.counters["nodes"] = m.SpellTree->nodeCount();
}
BENCHMARK(BM_FillSpellTree)->Unit(benchmark::kMillisecond);

void BM_FillSpellGrid(benchmark::State& state) {
    TMainForm& m = tabs().main();
    for (auto _ : state) m.FillSpellGrid();
    state.counters["rows"] = m.SpellGrid->gridRows();
}
BENCHMARK(BM_FillSpellGrid)->Unit(benchmark::kMillisecond);

// What entering the spells tab costs: the tree (with the sort) and then the grid.
void BM_SpellsEnter(benchmark::State& state) {
    TMainForm& m = tabs().main();
    for (auto _ : state) m.SpellsEnter();
}
BENCHMARK(BM_SpellsEnter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
