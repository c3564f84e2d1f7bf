#include "BuilderWindows.h"

#include "AboutForm.h"
#include "FamiliarForm.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "NewSkillForm.h"
#include "OptionsWindow.h"
#include "PostcardForm.h"
#include "SplashForm.h"
#include "ThreadDescriptionForm.h"
#include "VersatilityForm.h"

BuilderWindows::BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile) {
    main = std::make_unique<TMainForm>(programFolder, commandLineFile);
    about = std::make_unique<TAboutForm>();
    familiar = std::make_unique<TFamiliarForm>();
    breakdown = std::make_unique<TLPBreakDownForm>();
    newSkill = std::make_unique<TNewSkillForm>();
    options = std::make_unique<TOptionsForm>();
    postcard = std::make_unique<TPostcardForm>();
    splash = std::make_unique<TSplashForm>();
    splash->show(); // visible from its creation until the tables are loaded
    threadDescription = std::make_unique<TThreadDescriptionForm>();
    versatility = std::make_unique<TVersatilityForm>();
}

// Side windows first: they point back at the main window.
BuilderWindows::~BuilderWindows() {
    versatility.reset();
    threadDescription.reset();
    splash.reset();
    postcard.reset();
    options.reset();
    newSkill.reset();
    breakdown.reset();
    familiar.reset();
    about.reset();
    main.reset();
}
