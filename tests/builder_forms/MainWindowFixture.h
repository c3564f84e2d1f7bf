#pragma once
// The character builder's windows built for real on a temporary program folder that holds the
// sample rule set, started as the program starts them, with scripted dialogs and a recording shell.
#include "BuilderWindows.h"
#include "Functions.h"
#include "MainForm.h"
#include "../ui/QtTestApp.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testApp();
        initStartupValues("1.5.2.3");
        std::filesystem::copy(AC_SAMPLE_DATA, folder.path() / "Data", std::filesystem::copy_options::recursive);
    }
    // Creates the windows, then the first show (loading the tables) and the first activation.
    void start(const std::string& commandLine = {}) {
        create(commandLine);
        showFirst();
    }
    // The two steps of start, for a test that looks at the windows between them.
    void create(const std::string& commandLine = {}) {
        windows = std::make_unique<BuilderWindows>(folder.path(), commandLine);
        main().exitProgram = [this](int status) { exitStatus = status; };
    }
    void showFirst() {
        main().FormShow();
        main().FormActivate();
    }
    TMainForm& main() { return *windows->main; }

    TempDir folder;
    ScriptedDialogs scripted;
    DialogsScope dialogsScope{scripted};
    RecordingShell recording;
    ShellScope shellScope{recording};
    std::unique_ptr<BuilderWindows> windows;
    int exitStatus = -1;
};
