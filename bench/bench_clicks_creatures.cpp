// Every click of the creature builder's windows, on the full-capacity rule set (500 creatures)
// (bench/ClickWalker.h).
#include "ClickWalker.h"
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "FullRuleSet.h"
#include "Functions.h"
#include "Lookup.h"
#include "TempDir.h"

// Writes the rule set to a temporary folder, opens the creature form with its dump and splash
// windows, and lets a Walker click through it inside the callback given to clicks::run.
int main() {
    return clicks::run([](clicks::ClickDialogs&) {
        // Declared before the windows, so the folder is destroyed after them.
        TempDir dir;
        writeFullRuleSet(dir.path(), Lookup::EditorThreadItemCapacity);
        initStartupValues("1.5.2.2");
        beastwright::TCritterForm critter(dir.path());
        beastwright::TDumpForm dump;
        beastwright::TSplashForm splash;
        critter.setSideWindows(&dump, &splash);
        clicks::effects.files.watch(dir.path());
        clicks::effects.listingWindows.push_back(&dump);
        critter.show();
        // The walk waits until the splash is gone as well.
        clicks::waitFor([&] { return critter.isVisible() && !splash.isVisible(); });
        clicks::Walker("Beastwright").walk(critter);
    });
}
