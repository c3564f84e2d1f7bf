// The rule-table editor on the full-capacity rule set: sorting and saving every table, beside
// plain stream writing of the same bytes, and its parts; the knack tree's click and the skill
// tree's fill.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <fstream>
#include <memory>

#include "Dialogs.h"
#include "Edit.h"
#include "EditorWindows.h"
#include "Editknacks.h"
#include "Editskills.h"
#include "FullEditor.h"
#include "FullRuleSet.h"
#include "Lookup.h"
#include "TableFileCommit.h"
#include "TempDir.h"
#include "TreeView.h"

namespace {

const Lookup& fullSet() {
    static TempDir dir;
    static std::unique_ptr<Lookup> lookup = [] {
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        SilentDialogs silent;
        DialogsScope scope(silent);
        auto l = std::make_unique<Lookup>(dir.path(), Lookup::EditorThreadItemCapacity);
        std::string errors;
        l->LoadAll(errors, nullptr, LoadSequence::RuleTableEditor);
        return l;
    }();
    return *lookup;
}

// Every table's file as SaveAll builds it, in memory.
Lookup::TableFiles tableFiles(Lookup& lookup) {
    Lookup::TableFiles files;
    lookup.SaveRaces(files);
    lookup.SaveTalents(files);
    lookup.SaveSkills(files);
    lookup.SaveDisciplines(files);
    lookup.SaveCircleAbilities(files);
    lookup.SaveSpells(files);
    lookup.SaveEquipment(files);
    lookup.SaveKnacks(files);
    return files;
}

void BM_SortAllAndSaveAll(benchmark::State& state) {
    TempDir out;
    auto lookup = std::make_unique<Lookup>(fullSet());
    lookup->BasePath = out.path();
    for (auto _ : state) {
        lookup->SortAll();
        benchmark::DoNotOptimize(lookup->SaveAll(UnreadTables::Write));
    }
}
BENCHMARK(BM_SortAllAndSaveAll)->Unit(benchmark::kMillisecond);

// The same seventeen files written with plain streams, for comparison.
void BM_PlainStreamWritingOfTheSameBytes(benchmark::State& state) {
    TempDir out;
    auto lookup = std::make_unique<Lookup>(fullSet());
    const Lookup::TableFiles files = tableFiles(*lookup);
    std::filesystem::create_directories(out.path() / "Data");
    for (auto _ : state)
        for (const auto& [table, bytes] : files) {
            std::ofstream file(out.path() / "Data" / (table + ".mo2data"),
                               std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
}
BENCHMARK(BM_PlainStreamWritingOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The parts of the sort and save, to see where its time goes: the sorts alone, the writers building
// the files' bytes in memory, and the safe commit of ready bytes (temporary files, then renames).
void BM_SortAllAlone(benchmark::State& state) {
    auto lookup = std::make_unique<Lookup>(fullSet());
    for (auto _ : state)
        lookup->SortAll();
}
BENCHMARK(BM_SortAllAlone)->Unit(benchmark::kMillisecond);

void BM_TableWritersAlone(benchmark::State& state) {
    auto lookup = std::make_unique<Lookup>(fullSet());
    lookup->SortAll();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Lookup::TableFiles files = tableFiles(*lookup);
        bytes = 0;
        for (const auto& file : files)
            bytes += file.second.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TableWritersAlone)->Unit(benchmark::kMillisecond);

void BM_SafeCommitOfTheSameBytes(benchmark::State& state) {
    TempDir out;
    auto lookup = std::make_unique<Lookup>(fullSet());
    const Lookup::TableFiles files = tableFiles(*lookup);
    for (auto _ : state)
        benchmark::DoNotOptimize(commitTableFiles(out.path() / "Data", files));
}
BENCHMARK(BM_SafeCommitOfTheSameBytes)->Unit(benchmark::kMillisecond);

// A click on a knack of another discipline: commit, load, show and rebuild the whole tree.
void BM_KnackTreeClick(benchmark::State& state) {
    fullEditor();
    TKnackForm& form = *KnackForm;
    form.show();
    TreeView& tree = *form.KnackTree;
    int root = 0;
    for (auto _ : state) {
        root = (root + 37) % tree.rootCount();
        TreeView::Node* node = TreeView::child(tree.root(root), 0);
        if (!node) node = TreeView::child(tree.root(0), 0);
        tree.setSelectedNode(node);
        form.KnackTreeClick();
    }
    state.counters["disciplines"] = tree.rootCount();
    state.counters["knacks"] = tree.nodeCount() - tree.rootCount();
    form.hide();
}
BENCHMARK(BM_KnackTreeClick)->Unit(benchmark::kMillisecond);

// The skill editor's show: the tree of the three skill tables filled and the first skill shown.
void BM_SkillTreeFill(benchmark::State& state) {
    fullEditor();
    TSkillForm& form = *SkillForm;
    form.show();
    for (auto _ : state)
        form.FormShow();
    state.counters["skills"] = form.SkillTree->nodeCount() - form.SkillTree->rootCount();
    form.hide();
}
BENCHMARK(BM_SkillTreeFill)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
