// Where a program finds its own folder: from the system's link to its file, else from the name it
// was started by, always as the bytes the system gave, whatever the working folder.
#include "ProgramFolder.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsFoundFromTheRunningFileOrTheNameItWasStartedBy) {
    TempDir dir;
    const fs::path base = fs::canonical(dir.path()); // links followed, as the folder found has them
    const fs::path folder = base / "caf\xFF" / "bin";
    const fs::path program = dir.write("caf\xFF/bin/AmberCairn", "");
    ::chmod(program.c_str(), 0755);
    const fs::path work = base / "elsewhere";
    fs::create_directories(work);
    fs::create_symlink(program, work / "link");

    struct Case {
        const char* what;
        ProgramStart start;
        fs::path folder;
    };
    const Case cases[] = {
        {"the system's link", {program, "AmberCairn", work, ""}, folder},
        {"the system's link, through a symbolic link", {work / "link", "link", work, ""}, folder},
        {"an absolute name", {{}, program.string(), work, ""}, folder},
        {"a name relative to the working folder", {{}, "../caf\xFF/bin/AmberCairn", work, ""}, folder},
        {"a symbolic link in the working folder", {{}, "./link", work, ""}, folder},
        {"a name on the search path", {{}, "AmberCairn", work, "/no/such/folder:" + folder.string()}, folder},
        {"a search path relative to the working folder", {{}, "AmberCairn", work, "../caf\xFF/bin"}, folder},
        {"a name found nowhere", {{}, "AmberCairn", work, "/no/such/folder"}, work},
        {"no name at all", {{}, "", work, ""}, work},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programFolderOf(c.start), c.folder) << c.what;
        EXPECT_TRUE(programFolderOf(c.start).is_absolute()) << c.what;
    }
}

// This test program's own folder: absolute, holding the program file, and the same at every call.
TEST(ProgramFolder, OfThisProgramHoldsItsFile) {
    const fs::path& folder = programFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::exists(folder / "test_shared"));
    EXPECT_EQ(&programFolder(), &folder);
}

} // namespace
