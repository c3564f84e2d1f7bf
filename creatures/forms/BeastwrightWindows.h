#pragma once
// The creature builder's three windows, made once in their fixed order (the creature window first,
// then the dump and splash windows) and kept to the end of the program; making them shows the
// creature window, whose first show reads the tables under the splash.
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"

#include <filesystem>

namespace beastwright {

struct BeastwrightWindows {
    explicit BeastwrightWindows(const std::filesystem::path& programFolder)
        : critter(programFolder), splash(nullptr, &splashPictures) {
        critter.setSideWindows(&dump, &splash);
        critter.show();
    }
    BeastwrightWindows(const BeastwrightWindows&) = delete;
    BeastwrightWindows& operator=(const BeastwrightWindows&) = delete;

    SplashPicturesAhead splashPictures; // drawn while the creature window is made
    TCritterForm critter; // the windows are made in this order
    TDumpForm dump;
    TSplashForm splash;
};

} // namespace beastwright
