// Every click of the character builder's windows, on the full-capacity rule set with the
// full-capacity character open (bench/ClickWalker.h).
#include "BuilderWindows.h"
#include "CharacterFile.h"
#include "ClickWalker.h"
#include "Dump.h"
#include "FullCapacityCharacter.h"
#include "MainForm.h"

#include <QDir>
#include <QFile>

namespace {
// The walk runs on a screen of a common desktop's size, where the main window opens at its full
// size and makes each page at its first show, as it does for most users: on the offscreen
// platform's own 800x600 screen every page would be made at the window's first show, and the
// first click on each tab would not be timed as users meet it.
void useDesktopSizedScreen() {
    const QString config = QDir::temp().filePath(QStringLiteral("bench_clicks_builder_screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1400, "height": 900,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    benchApp(("offscreen:configfile=" + config.toStdString()).c_str());
    QFile::remove(config); // read by the application object
}
} // namespace

int main() {
    useDesktopSizedScreen();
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
