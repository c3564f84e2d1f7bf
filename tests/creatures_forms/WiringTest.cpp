// Every control of every window of the creature builder that the user can work answers: a control
// created and never connected fails here.
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "TempDir.h"

#include "../ui/QtTestApp.h"
#include "../ui/Wiring.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Controls that show and take no action of their own, by object name, with the reason.
const std::map<std::string, std::string> Inert = {
    {"SuggestMethodBox", "read by the Suggest button"},
};

} // namespace

TEST(CritterWiring, EveryControlOfEveryWindowIsWired) {
    testApp();
    initStartupValues("1.5.2.2");
    TempDir dir;
    fs::copy(fs::path(AC_SAMPLE_DATA), dir.path() / "Data", fs::copy_options::recursive);
    beastwright::TCritterForm critter(dir.path());
    beastwright::TDumpForm dump;
    beastwright::TSplashForm splash;
    critter.setSideWindows(&dump, &splash);
    critter.show();
    const std::pair<const char*, QWidget*> all[] = {{"creatures", &critter}, {"dump", &dump}, {"splash", &splash}};
    for (const auto& [name, window] : all) {
        SCOPED_TRACE(name);
        for (const std::string& control : wiring::unwiredControls(*window, Inert))
            ADD_FAILURE() << "not wired: " << control;
    }
}
