// Every control of the step-to-dice viewer that the user can work answers and has an object name.
#include "Functions.h"
#include "Rankrollmain.h"
#include "TempDir.h"

#include "../ui/QtTestApp.h"
#include "../ui/Naming.h"
#include "../ui/Wiring.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(RankRollWiring, EveryControlIsWired) {
    testApp();
    TempDir dir;
    fs::copy(fs::path(AC_SAMPLE_DATA), dir.path() / "Data", fs::copy_options::recursive);
    TRankRollForm form(dir.path());
    form.show();
    for (const std::string& control : wiring::unwiredControls(form))
        ADD_FAILURE() << "not wired: " << control;
}

TEST(RankRollWiring, EveryControlHasAName) {
    testApp();
    TempDir dir;
    fs::copy(fs::path(AC_SAMPLE_DATA), dir.path() / "Data", fs::copy_options::recursive);
    TRankRollForm form(dir.path());
    const naming::LabelTexts captions = naming::labelTexts(form);
    form.show(); // filled as the user first sees it
    for (const std::string& control : naming::unnamedControls(form, captions))
        ADD_FAILURE() << "no name: " << control;
}
