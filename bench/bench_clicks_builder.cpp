// Every click of the character builder's windows, on the full-capacity rule set with the
// full-capacity character open (bench/ClickWalker.h).
#include "BuilderWindows.h"
#include "CharacterFile.h"
#include "ClickWalker.h"
#include "Dump.h"
#include "FullCapacityCharacter.h"
#include "MainForm.h"

int main() {
    return clicks::run([](clicks::ClickDialogs& answers) {
        // The full character, written once through the builder's own writer; the program opens it.
        auto& full = fullcharacter::fixture();
        DialogsScope clickAnswers(answers); // over the fixture's silent ones
        clicks::effects.files.watch(full.folder.path());
        full.character->Name = "Full Capacity";
        const std::string file = (full.folder.path() / "Full.mo2").string();
        if (!saveCharacterFile(*full.character, file, *full.lookup)) std::fprintf(stderr, "not written: %s\n", file.c_str());
        initStartupValues(BuilderVersionText);
        BuilderWindows windows(full.folder.path(), file);
        windows.main->show();
        clicks::waitFor([&] { return windows.main->isVisible(); });
        answers.openAnswer = file;
        clicks::effects.listingWindows.push_back(windows.dump.get());
        clicks::Walker walker("AmberCairn");
        // Each page starts from the full character again: the clicks on earlier pages removed some.
        walker.beforePage = [&] { windows.main->Open1Click(); };
        walker.walk(*windows.main);
    });
}
