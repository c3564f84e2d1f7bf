// The random-character generator on the sample rule set: 1,000 generations of each sample
// profession in each limit mode (Random, Legend Points 5,000, Circle 5 for adepts), the way
// Generate runs them, with the skills tab's free-rank assignment and without a legend-point
// breakdown window. The counters give the slowest character (processor time of this thread, so
// that other programs on the machine do not count, and wall time) and how often each bounded loop
// gave up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "Character.h"
#include "Dialogs.h"
#include "Functions.h"
#include "Lookup.h"
#include "MainFormServices.h"
#include "Npc.h"
#include "Options.h"
#include "SkillRanks.h"

namespace {

// The main window's part as a plain stand-in: showing books the pending money away; the free
// skill ranks are assigned by the skills tab's rule.
class PlainMainWindow : public NPCMainWindow {
  public:
    void ShowCharacter() override {
        if (MainForm->currentCharacter) MainForm->currentCharacter->PendingMoney = 0.0;
    }
    void AssignFreeSkillRanks() override {
        SkillRanks::AssignFreeSkillRanks(*MainForm->currentCharacter, *MainForm->lookup);
    }
    void setNameEditText(const std::string& text) override { MainForm->currentCharacter->Name = text; }
    void setMainWindowEnabled(bool) override {}
    std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next) override {
        std::swap(owned, next);
        MainForm->currentCharacter = owned.get();
        return next;
    }
    std::unique_ptr<Character> owned;
    const Lookup* ruleTables() const override { return MainForm->lookup; }
    const Character* currentCharacter() const override { return MainForm->currentCharacter; }
};

struct Sample {
    std::unique_ptr<Lookup> lookup;
    MainFormServices mainForm;
    OptionsFormFields options;
    SilentDialogs silent;
    PlainMainWindow window;
    std::unique_ptr<NPCGenerator> generator;

    Sample() {
        const std::filesystem::path data(AC_SAMPLE_DATA);
        lookup = std::make_unique<Lookup>(data.parent_path());
        setDialogs(&silent);
        std::string errors;
        lookup->LoadAll(errors, nullptr);
        mainForm.lookup = lookup.get();
        MainForm = &mainForm;
        OptionsForm = &options;
        generator = std::make_unique<NPCGenerator>(&window, data / "Professions.mo2data");
    }
};

Sample& sample() {
    static Sample s;
    return s;
}

double threadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_GenerateProfession(benchmark::State& state) {
    Sample& s = sample();
    NPCGenerator& g = *s.generator;
    const int index = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const Profession& p = g.Professions[static_cast<std::size_t>(index)];
    if (mode == NPCGenerator::CircleLimitMode && p.isNonAdept()) {
        state.SkipWithError("Circle is for adepts only");
        return;
    }
    state.SetLabel(p.Name);
    seedRandom(42);
    g.FormShow();
    g.ProfessionsText = NPCGenerator::professionItem(p);
    g.ProfessionsBoxChange();
    g.LPLimitIndex = mode;
    g.LPLimitGroupClick();
    g.Limit.EditText = mode == NPCGenerator::CircleLimitMode ? "5" : "50";
    g.Stops = {};
    double slowest = 0.0;
    double slowestWall = 0.0;
    double total = 0.0;
    long generations = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto character = std::make_unique<Character>();
            s.mainForm.currentCharacter = character.get();
            g.NewCharacter = character.get();
            const auto start = std::chrono::steady_clock::now();
            const double startCpu = threadMilliseconds();
            g.GenerateBtnClick();
            const double cpu = threadMilliseconds() - startCpu;
            slowest = std::max(slowest, cpu);
            total += cpu;
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowestWall = std::max(slowestWall, took.count());
            character.reset();
            ++generations;
        }
    }
    s.mainForm.currentCharacter = nullptr;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_wall_ms"] = slowestWall;
    // Generate alone; per_char_ms below also counts making and freeing the character.
    state.counters["average_ms"] = generations > 0 ? total / static_cast<double>(generations) : 0.0;
    state.counters["bounds_hit"] = g.BoundsHit();
    state.counters["growth_stalled"] = g.Stops.growthStalled;
    state.counters["nothing_to_give_back"] = g.Stops.nothingToGiveBack;
    state.counters["draw_bound"] = g.Stops.reductionDrawBound;
    state.counters["pass_bound"] = g.Stops.randomPassBound;
    state.counters["per_char_ms"] =
        benchmark::Counter(static_cast<double>(generations),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void professionArguments(benchmark::internal::Benchmark* b) {
    for (int profession = 0; profession < 11; ++profession)
        for (int mode :
             {NPCGenerator::RandomLimit, NPCGenerator::LegendPointsLimit, NPCGenerator::CircleLimitMode})
            if (mode != NPCGenerator::CircleLimitMode || profession < 5) b->Args({profession, mode});
}

BENCHMARK(BM_GenerateProfession)->Apply(professionArguments)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
