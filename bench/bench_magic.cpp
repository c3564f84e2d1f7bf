// The magic page for a character whose bond and pattern-item lists are full: the entry refresh and
// a click on a blood promise (talent chooser and panel).
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "Functions.h"
#include "ListBox.h"
#include "MainForm.h"
#include "SampleCharacter.h"
#include "TempDir.h"

#include <QApplication>

#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {
// Members are set up in declaration order before the constructor body runs, so silent exists when
// scope is built from it. They go in reverse order: the windows first, while the dialogs and the
// folder are still there.
struct MagicPage {
    MagicPage() {
        benchApp();
        initStartupValues(BuilderVersionText);
        std::filesystem::copy(AC_SAMPLE_DATA, folder.path() / "Data", std::filesystem::copy_options::recursive);
        windows = std::make_unique<BuilderWindows>(folder.path(), "");
        TMainForm& main = *windows->main;
        // Set before the form is shown, so that an exit asked for through this hook does not end
        // the benchmark run.
        main.exitProgram = [](int) {};
        main.FormShow();
        main.FormActivate();
        main.replaceCharacter(samplecharacter::build(*main.lookup));
        // Taken after replaceCharacter, so that the entries below go into the character now in
        // use.
        Character& c = *main.currentCharacter;
        for (int i = 0; i < Character::BloodMagicCapacity; ++i) {
            const std::string n = std::to_string(i);
            c.BloodOaths[static_cast<std::size_t>(i)].Target = "Oath " + n;
            c.BloodPeaces[static_cast<std::size_t>(i)].Target = "Peace " + n;
            c.BloodPromises[static_cast<std::size_t>(i)].Target = "Promise " + n;
            // Each promise names the same ability, the sample character's first general skill.
            c.BloodPromises[static_cast<std::size_t>(i)].Ability = c.GeneralSkills[0].Identifier;
        }
        c.BloodOathCount = c.BloodPeaceCount = c.BloodPromiseCount = Character::BloodMagicCapacity;
        for (int i = 0; i < Character::PatternItemCapacity; ++i)
            c.PatternItems[static_cast<std::size_t>(i)].Name = "Item " + std::to_string(i);
        c.PatternItemCount = Character::PatternItemCapacity;
    }
    TMainForm& main() { return *windows->main; }
    TempDir folder;
    SilentDialogs silent;
    DialogsScope scope{silent};
    std::unique_ptr<BuilderWindows> windows;
};

// Made on first use and shared by both benchmarks, so the list selection left by one is still
// there for the next.
MagicPage& page() {
    static MagicPage p;
    return p;
}

void MagicTabEnterAtCapacity(benchmark::State& state) {
    TMainForm& main = page().main();
    for (auto _ : state) main.MagicTabEnter();
}
BENCHMARK(MagicTabEnterAtCapacity)->Unit(benchmark::kMillisecond);

void PromiseClickAtCapacity(benchmark::State& state) {
    TMainForm& main = page().main();
    // Entered once before the clock starts, so the loop times only the selection and its click.
    main.MagicTabEnter();
    int at = 0;
    for (auto _ : state) {
        main.BloodPromiseList->setItemIndex(at);
        main.BloodPromiseListClick();
        // Steps of 17 select 0, 17, 34 and so on, and the modulo keeps the index below the
        // capacity.
        at = (at + 17) % Character::BloodMagicCapacity;
    }
}
BENCHMARK(PromiseClickAtCapacity)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
