// Every click of the step-to-dice table viewer (bench/ClickWalker.h).
#include "ClickWalker.h"
#include "FullRuleSet.h"
#include "Rankrollmain.h"
#include "TempDir.h"

// Opens the viewer's form on a rule set in a temporary folder and walks it once visible; the
// folder is declared first and so outlives the form.
int main() {
    return clicks::run([](clicks::ClickDialogs&) {
        TempDir dir;
        writeFullRuleSet(dir.path());
        clicks::effects.files.watch(dir.path());
        rankroll::initialiseViewer();
        TRankRollForm form(dir.path());
        form.show();
        clicks::waitFor([&] { return form.isVisible(); });
        clicks::Walker("RankRoll").walk(form);
    });
}
