// Every control of every window of the creature builder that the user can work answers, and every
// control has an object name: a control created and never connected, or left nameless, fails here.
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "TempDir.h"

#include "../ui/QtTestApp.h"
#include "../ui/Naming.h"
#include "../ui/Wiring.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Controls that show and take no action of their own, by object name, with the reason.
const std::map<std::string, std::string> Inert = {
    {"SuggestMethodBox", "read by the Suggest button"},
};

// Labels without letters that are captions, not values, by kind and text, with the reason.
const std::map<std::string, std::string> Captions = {
    {"value label 1:", "the number in front of an attack row"}, {"value label 2:", "the number in front of an attack row"},
    {"value label 3:", "the number in front of an attack row"}, {"value label 4:", "the number in front of an attack row"},
    {"value label 5:", "the number in front of an attack row"},
};

} // namespace

// The three windows over a copy of the sample rule set, the creature window shown.
struct CritterWindows {
    TempDir dir;
    bool copied = [this] {
        testApp();
        initStartupValues("1.5.2.2");
        fs::copy(fs::path(AC_SAMPLE_DATA), dir.path() / "Data", fs::copy_options::recursive);
        return true;
    }();
    beastwright::TCritterForm critter{dir.path()};
    beastwright::TDumpForm dump;
    beastwright::TSplashForm splash;
    naming::LabelTexts captions;
    CritterWindows() {
        critter.setSideWindows(&dump, &splash);
        captions = naming::labelTexts(critter);
        critter.show();
    }
    std::vector<std::pair<const char*, QWidget*>> all() {
        return {{"creatures", &critter}, {"dump", &dump}, {"splash", &splash}};
    }
};

TEST(CritterWiring, EveryControlOfEveryWindowIsWired) {
    CritterWindows windows;
    for (const auto& [name, window] : windows.all()) {
        SCOPED_TRACE(name);
        for (const std::string& control : wiring::unwiredControls(*window, Inert))
            ADD_FAILURE() << "not wired: " << control;
    }
}

TEST(CritterWiring, EveryControlOfEveryWindowHasAName) {
    CritterWindows windows;
    for (const auto& [name, window] : windows.all()) {
        SCOPED_TRACE(name);
        // The side windows as the user first sees them, shown (the creature window is already).
        const naming::LabelTexts captions =
            window == &windows.critter ? windows.captions : naming::labelTexts(*window);
        window->show();
        for (const std::string& control : naming::unnamedControls(*window, captions, Captions))
            ADD_FAILURE() << "no name: " << control;
    }
}
