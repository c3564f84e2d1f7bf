// The start-up of the character builder to its first shown main window, beside a minimal Qt window
// started the same way (in this process, and as a whole new process: Qt's own start counted in);
// the rule-table editor and the creature builder started as whole processes; the start-up limit:
// AmberCairn and Beastwright as whole processes on their full-capacity sets against the floor
// (startup/floor_window.cpp) on the same folder, pinned to two cores (bench/startup_ratios.sh runs
// these on the two screen sizes); and the status refresh on a character whose lists are full.
#include "Application.h"
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "Profession.h"
#include "Splash.h"
#include "SplashForm.h"
#include "TempDir.h"
#include "Windows.h"

#include <QApplication>
#include <QProgressBar>
#include <QWidget>

#include "BenchApp.h"
#include "StartupChild.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sched.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {
QApplication& app() {
    QApplication& application = benchApp();
    initStartupValues(BuilderVersionText);
    return application;
}

const TempDir& sampleFolder() {
    static TempDir dir;
    static bool copied = false;
    if (!copied) {
        std::filesystem::copy(AC_SAMPLE_DATA, dir.path() / "Data", std::filesystem::copy_options::recursive);
        copied = true;
    }
    return dir;
}

// The random-character generator's professions file, which the character builder reads at start:
// every profession with every list full, named after the entries of the rule tables in folder.
void writeFullProfessions(const std::filesystem::path& folder) {
    SilentDialogs silent;
    DialogsScope scope(silent);
    Lookup tables(folder);
    std::string errors;
    tables.LoadAll(errors, nullptr);
    auto table = std::make_unique<ProfessionTable>();
    for (int p = 0; p < ProfessionCapacity; ++p) {
        Profession& profession = (*table)[static_cast<std::size_t>(p)];
        profession.Name = "Profession " + std::to_string(p);
        if (p % 2 == 0 && tables.DisciplineCount > 0)
            profession.AssociatedDiscipline = tables.Disciplines[static_cast<std::size_t>(1 + p % tables.DisciplineCount)].Name;
        for (int k = 0; k < Profession::ListCapacity; ++k) {
            const auto at = static_cast<std::size_t>(k);
            profession.MandatoryEquipment[at] = tables.Armors[static_cast<std::size_t>((p + k) % tables.ArmorCount)].Name;
            profession.MandatorySkills[at] = tables.ArtisanSkills[static_cast<std::size_t>((p + k) % tables.ArtisanSkillCount)].Name;
            profession.MandatorySkillCategory[at] = 0;
            profession.SecondarySkills[at] = tables.KnowledgeSkills[static_cast<std::size_t>((p + k) % tables.KnowledgeSkillCount)].Name;
            profession.SecondarySkillCategory[at] = 1;
        }
        profession.NumMandatoryEq = profession.NumMandatorySkills = profession.NumSecondarySkills = Profession::ListCapacity;
    }
    std::ofstream(professionsFilePath(folder), std::ios::binary) << professionsFileText(*table, ProfessionCapacity);
}

// Every table at its full capacity for the character builder, its professions file too.
void writeBuilderFullSet(const std::filesystem::path& folder) {
    writeFullRuleSet(folder);
    writeFullProfessions(folder);
}

const TempDir& fullFolder() {
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeBuilderFullSet(dir.path());
        written = true;
    }
    return dir;
}

// The same, with the 200 thread items the rule-table editor and the creature builder hold.
const TempDir& editorFullFolder() {
    static TempDir dir;
    static bool written = false;
    if (!written) {
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        written = true;
    }
    return dir;
}

using startup_child::residentMegabytes;

void startUp(benchmark::State& state, const std::filesystem::path& folder) {
    app();
    SilentDialogs silent;
    DialogsScope scope(silent);
    for (auto _ : state) {
        BuilderWindows windows(folder, "");
        windows.main->show(); // the first show loads the tables
        windows.main->FormActivate();
        QCoreApplication::processEvents();
        state.counters["rss_MB"] = residentMegabytes();
    }
}
} // namespace

void BM_MinimalWindow(benchmark::State& state) {
    app();
    for (auto _ : state) {
        QWidget window;
        window.resize(1280, 800);
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_MinimalWindow)->Unit(benchmark::kMillisecond);

void BM_StartupSampleRules(benchmark::State& state) {
    startUp(state, sampleFolder().path());
}
BENCHMARK(BM_StartupSampleRules)->Unit(benchmark::kMillisecond);

void BM_StartupFullRules(benchmark::State& state) {
    startUp(state, fullFolder().path());
}
BENCHMARK(BM_StartupFullRules)->Unit(benchmark::kMillisecond)->Iterations(3);

// Creating the windows alone, without loading or showing.
void BM_WindowCreation(benchmark::State& state) {
    app();
    for (auto _ : state) BuilderWindows windows(sampleFolder().path(), "");
}
BENCHMARK(BM_WindowCreation)->Unit(benchmark::kMillisecond);

void BM_LoadAllSampleRules(benchmark::State& state) {
    SilentDialogs silent;
    DialogsScope scope(silent);
    for (auto _ : state) {
        auto lookup = std::make_unique<Lookup>(sampleFolder().path());
        std::string errors;
        lookup->LoadAll(errors, nullptr);
    }
}
BENCHMARK(BM_LoadAllSampleRules)->Unit(benchmark::kMillisecond);

void BM_LoadAllFullRules(benchmark::State& state) {
    SilentDialogs silent;
    DialogsScope scope(silent);
    for (auto _ : state) {
        auto lookup = std::make_unique<Lookup>(fullFolder().path());
        std::string errors;
        lookup->LoadAll(errors, nullptr);
    }
}
BENCHMARK(BM_LoadAllFullRules)->Unit(benchmark::kMillisecond)->Iterations(3);

namespace {
// A splash window shown and painted, as the first show of the main window leaves it.
std::unique_ptr<TSplashForm> shownSplash() {
    app();
    auto splash = std::make_unique<TSplashForm>();
    splash->show();
    repaintNow(*splash);
    return splash;
}
} // namespace

// The splash bar moved through the loader's fifteen positions, as LoadAll moves it; beside it the
// same steps repainting the whole splash window each time.
void BM_SplashProgressSteps(benchmark::State& state) {
    const auto splash = shownSplash();
    for (auto _ : state) {
        splash->Progress->setValue(0);
        ProgressBarLoadProgress progress(*splash->Progress);
        for (int position = 0; position < 100; position += 7) progress.setPosition(position);
        progress.setPosition(100);
    }
}
BENCHMARK(BM_SplashProgressSteps)->Unit(benchmark::kMillisecond);

void BM_SplashWholeWindowRepaints(benchmark::State& state) {
    const auto splash = shownSplash();
    for (auto _ : state) {
        for (int position = 0; position <= 105; position += 7) {
            splash->Progress->setValue(std::min(position, 100));
            repaintNow(*splash);
        }
    }
}
BENCHMARK(BM_SplashWholeWindowRepaints)->Unit(benchmark::kMillisecond);

// Every list of the character at capacity, copied from the full rule tables.
void BM_UpdateStatusFullCharacter(benchmark::State& state) {
    app();
    SilentDialogs silent;
    DialogsScope scope(silent);
    BuilderWindows windows(fullFolder().path(), "");
    windows.main->show();
    windows.main->FormActivate();
    Character& c = *windows.main->currentCharacter;
    const Lookup& l = *windows.main->lookup;
    for (int i = 0; i < Character::KnackCapacity; ++i) c.Knacks[static_cast<std::size_t>(i)] = l.Knacks[static_cast<std::size_t>(i % l.KnackCount)];
    c.KnackCount = Character::KnackCapacity;
    for (int i = 0; i < Character::SkillCapacity; ++i) {
        c.ArtisanSkills[static_cast<std::size_t>(i)] = l.ArtisanSkills[static_cast<std::size_t>(i)];
        c.KnowledgeSkills[static_cast<std::size_t>(i)] = l.KnowledgeSkills[static_cast<std::size_t>(i)];
        c.GeneralSkills[static_cast<std::size_t>(i)] = l.GeneralSkills[static_cast<std::size_t>(i)];
        c.AdventuringEquipment[static_cast<std::size_t>(i)] = l.AdventuringItems[static_cast<std::size_t>(i % l.AdventuringItemCount)];
        c.MeleeWeapons[static_cast<std::size_t>(i)] = l.MeleeWeapons[static_cast<std::size_t>(i % l.MeleeWeaponCount)];
    }
    c.ArtisanSkillCount = c.KnowledgeSkillCount = c.GeneralSkillCount = Character::SkillCapacity;
    c.AdventuringEquipmentCount = c.MeleeWeaponCount = Character::EquipmentCapacity;
    for (int i = 0; i < Character::ThreadItemCapacity; ++i) c.ThreadItems[static_cast<std::size_t>(i)] = l.ThreadItems[static_cast<std::size_t>(i)];
    c.ThreadItemCount = Character::ThreadItemCapacity;
    for (int list = 0; list < Character::SpellListCapacity && list < l.SpellListCount; ++list) {
        for (int i = 0; i < Character::SpellCapacity; ++i)
            c.Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)] = l.Spells[static_cast<std::size_t>(list)][static_cast<std::size_t>(i)];
        c.SpellCounts[static_cast<std::size_t>(list)] = Character::SpellCapacity;
    }
    c.SetRace(l.Races[1]);
    c.FirstDiscipline = l.Disciplines[1];
    c.FirstDiscipline.CircleReached = 15;
    for (auto _ : state) windows.main->UpdateStatus();
}
BENCHMARK(BM_UpdateStatusFullCharacter)->Unit(benchmark::kMillisecond);

// ---- Whole processes: each program started as a child process that shows its window and ends ----

namespace {
using startup_child::Clock;

// For runs by hand: "--child loadall FOLDER [--times]" loads the tables alone, without Qt, and ends.
int runChild(int argc, char** argv) {
    const bool times = std::strcmp(argv[argc - 1], "--times") == 0;
    if (times) --argc;
    const char* folder = argc > 3 ? argv[3] : ".";
    const Clock::time_point start = Clock::now();
    if (std::strcmp(argv[2], "loadall") != 0) return 2;
    SilentDialogs silent;
    DialogsScope scope(silent);
    auto lookup = std::make_unique<Lookup>(folder);
    std::string errors;
    lookup->LoadAll(errors, nullptr);
    startup_child::end(times, start, "loadall");
}

// The environment the benchmark was started with: the in-process benchmarks switch this process to
// offscreen, while the children use the display the benchmark runs on, if any.
std::vector<std::string>& childEnvironment() {
    static std::vector<std::string> variables;
    return variables;
}

void keepChildEnvironment() {
    for (char** v = environ; *v; ++v) childEnvironment().emplace_back(*v);
}

// Starts the child and waits for its end: the milliseconds from before its start to its end, none
// when it could not be started or failed.
std::optional<double> runChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& v : childEnvironment()) envp.push_back(v.data());
    envp.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return startup_child::millisecondsSince(start);
}

void spawnChild(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        if (!runChild(args)) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
}

} // namespace

void BM_ProcessMinimalWindow(benchmark::State& state) {
    spawnChild(state, {AC_MINIMAL_WINDOW, "--first-paint"});
}
BENCHMARK(BM_ProcessMinimalWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessStartupSampleRules(benchmark::State& state) {
    spawnChild(state, {AC_AMBERCAIRN_START, sampleFolder().path().string()});
}
BENCHMARK(BM_ProcessStartupSampleRules)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rule-table editor to its warning window and the creature builder to its main window, on the
// sample set and at their full capacity.
void BM_ProcessLedgerforgeSampleRules(benchmark::State& state) {
    spawnChild(state, {AC_LEDGERFORGE_START, sampleFolder().path().string()});
}
BENCHMARK(BM_ProcessLedgerforgeSampleRules)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessLedgerforgeFullRules(benchmark::State& state) {
    spawnChild(state, {AC_LEDGERFORGE_START, editorFullFolder().path().string()});
}
BENCHMARK(BM_ProcessLedgerforgeFullRules)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ProcessBeastwrightSampleRules(benchmark::State& state) {
    spawnChild(state, {AC_BEASTWRIGHT_START, sampleFolder().path().string()});
}
BENCHMARK(BM_ProcessBeastwrightSampleRules)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The start-up limit: each program's whole process to its first paint against the floor ----

namespace {
// This process, and so every child it starts, kept to two of the cores it may use (the two that
// were the least busy over a fifth of a second) while it lives; the cores it had come back after.
class TwoCores {
  public:
    TwoCores() {
        sched_getaffinity(0, sizeof before_, &before_);
        const std::vector<long> first = idleTicks();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<long> second = idleTicks();
        std::vector<std::pair<long, int>> idle; // idle ticks over the pause, core
        for (int core = 0; core < CPU_SETSIZE && static_cast<std::size_t>(core) < second.size(); ++core)
            if (CPU_ISSET(core, &before_))
                idle.emplace_back(
                    second[static_cast<std::size_t>(core)] - first[static_cast<std::size_t>(core)], core);
        std::sort(idle.begin(), idle.end(), std::greater<>());
        CPU_ZERO(&pinned_);
        for (std::size_t i = 0; i < idle.size() && i < 2; ++i) {
            CPU_SET(idle[i].second, &pinned_);
            if (i > 0) cores_ += ',';
            cores_ += std::to_string(idle[i].second);
        }
        if (idle.size() < 2 || sched_setaffinity(0, sizeof pinned_, &pinned_) != 0) cores_.clear();
    }
    ~TwoCores() { sched_setaffinity(0, sizeof before_, &before_); }
    TwoCores(const TwoCores&) = delete;
    TwoCores& operator=(const TwoCores&) = delete;

    // The two cores ("3,7"); empty when this process could not be kept to two.
    const std::string& cores() const { return cores_; }

  private:
    // Per core, its idle time so far in clock ticks (/proc/stat), by core number.
    static std::vector<long> idleTicks() {
        std::vector<long> ticks;
        std::ifstream stat("/proc/stat");
        for (std::string line; std::getline(stat, line);) {
            if (line.rfind("cpu", 0) != 0 || line.size() < 4 ||
                !std::isdigit(static_cast<unsigned char>(line[3])))
                continue;
            std::istringstream fields(line.substr(3));
            long core = 0, user = 0, nice = 0, system = 0, idle = 0;
            fields >> core >> user >> nice >> system >> idle;
            if (core >= 0 && core < CPU_SETSIZE) {
                if (ticks.size() <= static_cast<std::size_t>(core))
                    ticks.resize(static_cast<std::size_t>(core) + 1, 0);
                ticks[static_cast<std::size_t>(core)] = idle;
            }
        }
        return ticks;
    }

    cpu_set_t before_{};
    cpu_set_t pinned_{};
    std::string cores_;
};

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The ratios measured, printed once more at the end of the run.
std::vector<std::string>& ratioLines() {
    static std::vector<std::string> lines;
    return lines;
}

// The program started as a whole process, its time from the start of the process to the end after
// its first paint, in rounds with the floor on the same folder: floor, program, floor, program ...,
// so that a change of the machine's load falls on both; both pinned to the same two cores. The
// benchmark's time is the program's; the counters are the medians and their ratio.
void startAgainstFloor(benchmark::State& state, const char* name, const char* program,
                       const std::filesystem::path& folder) {
    const TwoCores pinned;
    if (pinned.cores().empty()) {
        state.SkipWithError("cannot keep the process to two cores");
        return;
    }
    std::vector<double> programs, floors;
    for (auto _ : state) {
        const std::optional<double> floorTime = runChild({AC_FLOOR_WINDOW, folder.string()});
        const std::optional<double> programTime = runChild({program, folder.string()});
        if (!floorTime || !programTime) {
            state.SkipWithError("a child process failed");
            return;
        }
        floors.push_back(*floorTime);
        programs.push_back(*programTime);
        state.SetIterationTime(*programTime / 1000.0);
    }
    const double ratio = median(programs) / median(floors);
    state.counters["program_ms"] = median(programs);
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = ratio;
    state.SetLabel("cores " + pinned.cores());
    char line[200];
    std::snprintf(line, sizeof line,
                  "%s start-up median %.1f ms, floor median %.1f ms (%zu rounds, cores %s): ratio %.2f "
                  "(target: within 2)",
                  name, median(programs), median(floors), programs.size(), pinned.cores().c_str(), ratio);
    ratioLines().emplace_back(line);
}
} // namespace

// AmberCairn on its full-capacity set (the professions file too) and Beastwright on the set of the
// 200-item programs, each against the floor on the same folder.
void BM_StartupRatioAmberCairn(benchmark::State& state) {
    startAgainstFloor(state, "AmberCairn", AC_AMBERCAIRN_START, fullFolder().path());
}
BENCHMARK(BM_StartupRatioAmberCairn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_StartupRatioBeastwright(benchmark::State& state) {
    startAgainstFloor(state, "Beastwright", AC_BEASTWRIGHT_START, editorFullFolder().path());
}
BENCHMARK(BM_StartupRatioBeastwright)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--child") == 0) return runChild(argc, argv);
    // For runs by hand: writes the character builder's full-capacity set into FOLDER/Data ("...
    // FOLDER 200": the rule tables alone, with the editor's 200 thread items).
    if (argc > 2 && std::strcmp(argv[1], "--write-full-rules") == 0) {
        if (argc > 3)
            writeFullRuleSet(argv[2], std::atoi(argv[3]));
        else
            writeBuilderFullSet(argv[2]);
        return 0;
    }
    keepChildEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const std::string& line : ratioLines())
        std::printf("%s\n", line.c_str());
    return 0;
}
