#pragma once
// The character builder's windows, created once in their fixed order and kept for the life of the
// program (the tests build the same set on a program folder of their own).
#include <filesystem>
#include <memory>
#include <string>

class TAboutForm;
class TFamiliarForm;
class TLPBreakDownForm;
class TMainForm;
class TNewSkillForm;
class TOptionsForm;
class TPostcardForm;
class TSplashForm;
class TThreadDescriptionForm;
class TVersatilityForm;

struct BuilderWindows {
    BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile);
    ~BuilderWindows();
    BuilderWindows(const BuilderWindows&) = delete;
    BuilderWindows& operator=(const BuilderWindows&) = delete;

    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TAboutForm> about;
    // The listing window (TDumpForm) is third in the order; it is created with the listings.
    std::unique_ptr<TFamiliarForm> familiar;
    std::unique_ptr<TLPBreakDownForm> breakdown;
    std::unique_ptr<TNewSkillForm> newSkill;
    // The random-character window (TNPCForm) is seventh; it is created with the generator.
    std::unique_ptr<TOptionsForm> options;
    std::unique_ptr<TPostcardForm> postcard;
    // The profession builder and list (tenth and eleventh) come with the generator too.
    std::unique_ptr<TSplashForm> splash;
    std::unique_ptr<TThreadDescriptionForm> threadDescription;
    std::unique_ptr<TVersatilityForm> versatility;
};

// The program's version text and application title, set before any window is created.
inline constexpr const char* BuilderVersionText = "1.5.2.3";
inline constexpr const char* BuilderTitle = "The Amber Cairn";
