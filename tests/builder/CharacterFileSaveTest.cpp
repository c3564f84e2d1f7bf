// Saving a character file and its portrait copy: what lies beside them is never written through,
// the file keeps its mode and links, and a failed save keeps the old file and says why.
#include <sys/stat.h>

#include "CharacterFileTestSupport.h"
#include "SaveTraps.h"

namespace fs = std::filesystem;
using namespace charfiletest;

// Each trap kind gets a fresh folder, so the second run meets nothing from the first. The traps
// are planted beside both targets before the save; afterwards the targets hold the new bytes, the
// traps are as they were and no saving file is left.
TEST_F(CharacterFileTest, TheSaveAndThePortraitCopyLeaveWhatLiesAtTheirOldTemporaryNames) {
    for (const Trap kind : {Trap::File, Trap::Link}) {
        SCOPED_TRACE(kind == Trap::File ? "files" : "links");
        TempDir folder;
        const fs::path file = folder.write("Hero.mo2", "old character");
        const fs::path portrait = folder.write("Hero.jpg", "old picture");
        const PlantedTraps fileTraps(file, kind);
        const PlantedTraps portraitTraps(portrait, kind);
        auto c = full();
        ASSERT_TRUE(c->SaveToFile(file.string()));
        EXPECT_EQ(readFileBytes(file), text(*c));
        EXPECT_EQ(readFileBytes(portrait), readFileBytes(picture()));
        fileTraps.expectUntouched();
        portraitTraps.expectUntouched();
        EXPECT_EQ(savingFilesIn(folder.path()), std::vector<std::string>{});
    }
}

// The link is relative and resolves against the folder it lies in. Saving through it must change
// real/Hero.mo2; putting a new file in the link's place would fail the is_symlink check and leave
// the old text in the real file.
TEST_F(CharacterFileTest, ASaveKeepsTheFileModeAndTheLinkToIt) {
    TempDir folder;
    const fs::path real = folder.write("real/Hero.mo2", "old character");
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    const fs::path link = folder.path() / "Hero.mo2";
    fs::create_symlink("real/Hero.mo2", link);
    Character c;
    c.SetRace(lookup->Races[1]);
    ASSERT_TRUE(c.SaveToFile(link.string()));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), fs::path("real/Hero.mo2"));
    EXPECT_EQ(readFileBytes(real), text(c));
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds. A file newly created with 0666
    // under the common umask 022 would show 0644 here, so 0600 proves that the mode was carried
    // over.
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(CharacterFileTest, AFailedSaveKeepsTheOldFileAndGivesTheReason) {
    const fs::path file = dir.write("Hero.mo2", "old character");
    auto c = full();
    {
        // The inner block ends the simulated failure before the files are read back.
        FailingWrites diskFull("Hero.mo2", 100);
        EXPECT_FALSE(c->SaveToFile(file.string()));
    }
    EXPECT_EQ(dialogs_.messages().back(),
              "Error writing file '" + file.string() + "': No space left on device");
    EXPECT_EQ(readFileBytes(file), "old character");
    EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});

    // The portrait copy the same way: the older picture stays, the character is still saved.
    const fs::path olderPicture = dir.write("Hero.jpg", "older picture");
    auto again = full();
    {
        FailingWrites diskFull("Hero.jpg", 3, EIO);
        // A failed portrait copy is reported but still lets SaveToFile return true, unlike a
        // failed write of the character itself. Passing EIO gives the other reason text.
        EXPECT_TRUE(again->SaveToFile(file.string()));
    }
    EXPECT_EQ(dialogs_.messages().back(),
              "The portrait could not be copied to '" + olderPicture.string() + "': Input/output error");
    EXPECT_EQ(readFileBytes(olderPicture), "older picture");
    EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(CharacterFileTest, SaveTakesWhatOpenTakesAndRefusesOneByteMore) {
    // The portrait's copy beside the file is in the text already: its path counts too.
    const fs::path file = dir.write("Hero.mo2", "old character");
    for (const std::uintmax_t over : {0, 1}) {
        SCOPED_TRACE(over);
        auto c = full();
        c->Description.clear();
        const std::size_t rest = characterFileText(*c, *lookup, (dir.path() / "Hero.jpg").string()).size();
        // Each 'x' adds one byte to the size measured with an empty description, so the text comes
        // out at exactly the limit for 0 and one byte above it for 1.
        c->Description.assign(characterFileLimit - rest + over, 'x');
        dialogs_.asked.clear();
        if (over == 0) {
            ASSERT_TRUE(c->SaveToFile(file.string()));
            EXPECT_EQ(fs::file_size(file), characterFileLimit);
            std::string warnings;
            Character back;
            EXPECT_TRUE(loadCharacterFile(back, file.string(), warnings, *lookup));
            EXPECT_EQ(back.Description, c->Description);
            // Puts the folder back for the refused round, which expects the old text and no
            // Hero.jpg.
            dir.write("Hero.mo2", "old character");
            fs::remove(dir.path() / "Hero.jpg");
            continue;
        }
        EXPECT_FALSE(c->SaveToFile(file.string()));
        EXPECT_EQ(dialogs_.messages(),
                  std::vector<std::string>{"The character was not saved to '" + file.string() +
                                           "': the file would be larger than a character file can be (more than 1 "
                                           "MB), so it could not be opened again. The file on disk is unchanged."});
        EXPECT_EQ(readFileBytes(file), "old character");
        EXPECT_FALSE(fs::exists(dir.path() / "Hero.jpg")) << "nothing is copied for a save that is refused";
        EXPECT_EQ(c->PortraitFile, picture());
        EXPECT_EQ(savingFilesIn(dir.path()), std::vector<std::string>{});
    }
}
