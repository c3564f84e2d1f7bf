#pragma once
// The character builder's windows, created once in their fixed order and kept for the life of the
// program (the tests build the same set on a program folder of their own).
#include <filesystem>
#include <memory>
#include <string>

class AheadTableLoad;
class TAboutForm;
class TDumpForm;
class GeneratorLink;
class TFamiliarForm;
class TLPBreakDownForm;
class TMainForm;
class TNewSkillForm;
class TNPCForm;
class TOptionsForm;
class TPostcardForm;
class TProfessionBuildForm;
class TProfessionOptionForm;
class TSplashForm;
class TThreadDescriptionForm;
class TVersatilityForm;

struct BuilderWindows {
    // The tables are read from here on, on a thread of their own, while the windows are made.
    BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile);
    // The same with the tables whose reading the caller has begun (null: read from here on).
    BuilderWindows(const std::filesystem::path& programFolder, const std::string& commandLineFile,
                   std::unique_ptr<AheadTableLoad> tablesReadAhead);
    ~BuilderWindows();
    BuilderWindows(const BuilderWindows&) = delete;
    BuilderWindows& operator=(const BuilderWindows&) = delete;

    std::unique_ptr<TMainForm> main;
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TDumpForm> dump; // the listing window
    std::unique_ptr<TFamiliarForm> familiar;
    std::unique_ptr<TLPBreakDownForm> breakdown;
    std::unique_ptr<TNewSkillForm> newSkill;
    std::unique_ptr<GeneratorLink> generatorLink;
    std::unique_ptr<TNPCForm> npc;
    std::unique_ptr<TOptionsForm> options;
    std::unique_ptr<TPostcardForm> postcard;
    std::unique_ptr<TProfessionBuildForm> professionBuild;
    std::unique_ptr<TProfessionOptionForm> professionOption;
    std::unique_ptr<TSplashForm> splash;
    std::unique_ptr<TThreadDescriptionForm> threadDescription;
    std::unique_ptr<TVersatilityForm> versatility;
};

// The program's start as its main runs it: a missing Data folder is said once, the windows are made
// on the program folder and the main window is shown (its first show reads the tables, and the
// activation it queues fills the pages). The windows live to the end of the process.
BuilderWindows& startCharacterBuilder(const std::filesystem::path& programFolder, const std::string& commandLineFile,
                                      std::unique_ptr<AheadTableLoad> tablesReadAhead = nullptr);

// The program's version text and application title, set before any window is created.
inline constexpr const char* BuilderVersionText = "1.5.2.3";
inline constexpr const char* BuilderTitle = "The Amber Cairn";
