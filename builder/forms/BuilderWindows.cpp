#include "BuilderWindows.h"

#include "AboutForm.h"
#include "AheadTableLoad.h"
#include "DataFolderNotice.h"
#include "Dump.h"
#include "FamiliarForm.h"
#include "GeneratorLink.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "NPCForm.h"
#include "NewSkillForm.h"
#include "OptionsWindow.h"
#include "PostcardForm.h"
#include "ProfessionBuildForm.h"
#include "ProfessionOptionForm.h"
#include "SplashForm.h"
#include "ThreadDescriptionForm.h"
#include "VersatilityForm.h"

#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <future>
#include <memory>

BuilderWindows::BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile)
    : BuilderWindows(programFolder, commandLineFile, nullptr) {}

BuilderWindows::BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile,
                               std::unique_ptr<AheadTableLoad> ahead) {
    // The tables are read while the windows are made; the main window's first show waits for them.
    if (!ahead) ahead = std::make_unique<AheadTableLoad>(programFolder);
    // So is the generator's professions file, which the generator takes once the main window is made.
    std::future<ProfessionsFileRead> professionsAhead =
        std::async(std::launch::async, readProfessionsFile, professionsFilePath(programFolder));
    // Qt splits each large fill (a window's first paint, the splash picture) over its global
    // thread pool, which starts a thread per processor for the first ones. At start-up, when
    // every fill is a first one, starting those threads costs more than the split saves: two do.
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setMaxThreadCount(std::min(pool.maxThreadCount(), 2));
    main = std::make_unique<TMainForm>(programFolder, commandLineFile);
    main->takeTablesReadAhead(std::move(ahead));
    about = std::make_unique<TAboutForm>();
    dump = std::make_unique<TDumpForm>(main.get());
    DumpForm = dump.get();
    main->setListingWindow(dump.get(), dump->DumpRich);
    familiar = std::make_unique<TFamiliarForm>();
    breakdown = std::make_unique<TLPBreakDownForm>();
    newSkill = std::make_unique<TNewSkillForm>();
    generatorLink = std::make_unique<GeneratorLink>(*main);
    npc = std::make_unique<TNPCForm>(generatorLink.get(), std::filesystem::path(),
                                     [&professionsAhead] { return professionsAhead.get(); });
    options = std::make_unique<TOptionsForm>();
    postcard = std::make_unique<TPostcardForm>();
    professionOption = std::make_unique<TProfessionOptionForm>(*npc, npc.get());
    professionBuild = std::make_unique<TProfessionBuildForm>(*npc, professionOption.get());
    npc->setProfessionOptionForm(professionOption.get());
    professionOption->setProfessionBuildForm(professionBuild.get());
    splash = std::make_unique<TSplashForm>();
    splash->show(); // visible from its creation until the tables are loaded
    threadDescription = std::make_unique<TThreadDescriptionForm>();
    versatility = std::make_unique<TVersatilityForm>();

    main->startRandomCharacter = [this] {
        npc->TakeCharacter();
        npc->show();
        npc->raise();
    };
}

// Side windows first: they point back at the main window.
BuilderWindows::~BuilderWindows() {
    versatility.reset();
    threadDescription.reset();
    splash.reset();
    professionBuild.reset();
    professionOption.reset();
    postcard.reset();
    options.reset();
    newSkill.reset();
    npc.reset();
    generatorLink.reset();
    breakdown.reset();
    familiar.reset();
    if (DumpForm == dump.get()) DumpForm = nullptr;
    main->setListingWindow(nullptr, nullptr);
    dump.reset();
    about.reset();
    main.reset();
}

BuilderWindows& startCharacterBuilder(const std::filesystem::path& programFolder, const std::string& commandLineFile,
                                      std::unique_ptr<AheadTableLoad> tablesReadAhead) {
    // The notice lasts until the first activation, queued by the show, has filled the pages.
    auto notice = std::make_shared<MissingDataFolderNotice>(programFolder / "Data");
    auto* windows = new BuilderWindows(programFolder, commandLineFile, std::move(tablesReadAhead));
    windows->main->show();
    QTimer::singleShot(0, [notice]() mutable { notice.reset(); });
    return *windows;
}
