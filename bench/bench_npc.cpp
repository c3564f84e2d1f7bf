// The random-character generator on the sample rule set: 1,000 generations of each sample
// profession in each limit mode (Random, Legend Points 5,000, Circle 5 for adepts), the way
// Generate runs them, without a legend-point breakdown window. The counters give the slowest
// character and how often a bounded loop gave up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

namespace {

// The main window's part as a plain stand-in: showing books the pending money away.
class PlainMainWindow : public NPCMainWindow {
  public:
    void ShowCharacter() override {
        if (MainForm->currentCharacter) MainForm->currentCharacter->PendingMoney = 0.0;
    }
    void AssignFreeSkillRanks() override {}
    void setNameEditText(const std::string& text) override { MainForm->currentCharacter->Name = text; }
    void setMainWindowEnabled(bool) override {}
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
    g.BoundsHit = 0;
    double slowest = 0.0;
    long generations = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            auto* character = new Character();
            s.mainForm.currentCharacter = character;
            g.NewCharacter = character;
            const auto start = std::chrono::steady_clock::now();
            g.GenerateBtnClick();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            delete character;
            ++generations;
        }
    }
    s.mainForm.currentCharacter = nullptr;
    state.counters["slowest_ms"] = slowest;
    state.counters["bounds_hit"] = g.BoundsHit;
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
