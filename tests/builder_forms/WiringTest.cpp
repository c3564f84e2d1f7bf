// Every control of every window of the character builder that the user can work answers, and
// every control has an object name: a control created and never connected, or left nameless, fails
// here. Each window is looked at as the user first sees it: built, and for the names also shown.
#include "AboutForm.h"
#include "Dump.h"
#include "FamiliarForm.h"
#include "LPBreakDownForm.h"
#include "NPCForm.h"
#include "NewSkillForm.h"
#include "OptionsWindow.h"
#include "PostcardForm.h"
#include "ProfessionBuildForm.h"
#include "ProfessionOptionForm.h"
#include "SplashForm.h"
#include "ThreadDescriptionForm.h"
#include "VersatilityForm.h"

#include "FirstShow.h"
#include "MainWindowFixture.h"
#include "../ui/Naming.h"
#include "../ui/Wiring.h"

namespace {

// Controls that show and take no action of their own, by object name, with the reason.
const std::map<std::string, std::string> Inert = {
    {"EarnEdit", "read by the Earn button"},
    {"EarnCurrencyCBox", "read by the Earn button"},
    {"AwardLPsEdit", "read by the Award button"},
    {"SpendEdit", "read by the Spend button"},
    {"NewSkillEdit", "read by OK"},
    {"GenderBox", "read by Generate"},
    {"RaceBox", "read by Generate"},
    {"StatOrderList", "its selection is moved by the arrow buttons beside it"},
    {"SkillHeaderGrid", "column titles only"},
    {"TalentsGrid", "the breakdown's figures, shown only"},
    {"SkillsGrid", "the breakdown's figures, shown only"},
    {"KnacksGrid", "the breakdown's figures, shown only"},
    {"DumpRich", "what is typed into the listing is printed and saved as it stands"},
};

std::vector<std::pair<const char*, QWidget*>> allWindows(BuilderWindows& w) {
    return {
        {"main", w.main.get()},         {"about", w.about.get()},
        {"listing", w.dump.get()},      {"familiar", w.familiar.get()},
        {"breakdown", w.breakdown.get()}, {"new skill", w.newSkill.get()},
        {"generator", w.npc.get()},     {"options", w.options.get()},
        {"postcard", w.postcard.get()}, {"profession builder", w.professionBuild.get()},
        {"profession options", w.professionOption.get()}, {"splash", w.splash.get()},
        {"thread description", w.threadDescription.get()}, {"versatility", w.versatility.get()},
    };
}

} // namespace

TEST_F(MainWindowTest, EveryControlOfEveryWindowIsWired) {
    start();
    for (const auto& [name, window] : allWindows(*windows)) {
        SCOPED_TRACE(name);
        ensureBuilt(*window);
        for (const std::string& control : wiring::unwiredControls(*window, Inert))
            ADD_FAILURE() << "not wired: " << control;
    }
}

TEST_F(MainWindowTest, EveryControlOfEveryWindowHasAName) {
    create();
    // The labels' texts as built, before the program's first show fills any window.
    std::map<const QWidget*, naming::LabelTexts> captions;
    for (const auto& [name, window] : allWindows(*windows)) {
        ensureBuilt(*window);
        captions[window] = naming::labelTexts(*window);
    }
    showFirst();
    for (const auto& [name, window] : allWindows(*windows)) {
        SCOPED_TRACE(name);
        window->show(); // filled as the user first sees it
        for (const std::string& control : naming::unnamedControls(*window, captions[window]))
            ADD_FAILURE() << "no name: " << control;
        window->hide();
    }
}
