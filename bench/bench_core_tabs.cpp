// The core pages on the full-capacity rule set: the talent-grid refill (status refresh included)
// with both disciplines at circle 15 and fifteen versatility talents, and one attribute change from
// the edit's exit to the finished status refresh.
#include "BuilderWindows.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "MainForm.h"
#include "StringGrid.h"
#include "TempDir.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {
// One application object, offscreen, never destroyed (Qt's own exit handlers run after ours).
QApplication& benchApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}

const TempDir& fullFolder() {
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeFullRuleSet(dir.path());
        written = true;
    }
    return dir;
}

struct Window {
    SilentDialogs silent;
    DialogsScope scope{silent};
    BuilderWindows windows{fullFolder().path(), ""};
    Window() {
        windows.main->show();
        windows.main->FormActivate();
        Character& c = *windows.main->currentCharacter;
        const Lookup& l = *windows.main->lookup;
        Race race = l.Races[1];
        race.RacialAbilities = "Versatility";
        c.SetRace(race);
        c.FirstDiscipline = l.Disciplines[1];
        c.FirstDiscipline.CircleReached = 15;
        c.SecondDiscipline = l.Disciplines[2];
        c.SecondDiscipline.CircleReached = 15;
        for (int i = 0; i < Character::VersatilityTalentCapacity; ++i) {
            c.VersatilityTalents[static_cast<std::size_t>(i)] = l.Talents[static_cast<std::size_t>(400 + i)];
            c.VersatilityTalentCircles[static_cast<std::size_t>(i)] = 1;
        }
        c.VersatilityTalentCount = Character::VersatilityTalentCapacity;
        windows.main->FillTalentGrid();
    }
};
} // namespace

void BM_FillTalentGridFull(benchmark::State& state) {
    benchApp();
    initStartupValues(BuilderVersionText);
    Window w;
    for (auto _ : state) w.windows.main->FillTalentGrid();
    state.counters["rows"] = w.windows.main->TalentGrid->gridRows();
}
BENCHMARK(BM_FillTalentGridFull)->Unit(benchmark::kMillisecond);

void BM_AttributeChangeFull(benchmark::State& state) {
    benchApp();
    initStartupValues(BuilderVersionText);
    Window w;
    TMainForm& main = *w.windows.main;
    int base = 10;
    for (auto _ : state) {
        base = base == 10 ? 11 : 10;
        setText(*main.BaseEdit[0], std::to_string(base));
        main.DexChange(); // what leaving the edit runs
    }
}
BENCHMARK(BM_AttributeChangeFull)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
