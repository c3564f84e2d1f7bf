// Generate Random Character from the main window: the hand-over of the current character to the
// generator and back, with the real windows on the sample rule set.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "MainForm.h"
#include "NPCForm.h"
#include "../ui/QtTestApp.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "TempDir.h"
#include "Text.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {
class GeneratorWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        saved = (folder.path() / "kept.mo2").string();
        scripted.fileNames.push_back(saved);
        main().SaveAs1->trigger(); // the kept character has a file of its own
        ASSERT_EQ(main().currentFileName, saved);
    }
    TNPCForm& npc() { return *windows->npc; }
    QPushButton& button(const char* name) { return *npc().findChild<QPushButton*>(QString::fromLatin1(name)); }

    std::string saved;
};
} // namespace

TEST_F(GeneratorWindowTest, GenerateReplacesTheCharacterWhichBelongsToNoFile) {
    Character* kept = main().currentCharacter;
    main().NPC1->trigger();
    EXPECT_TRUE(npc().isVisible());
    EXPECT_FALSE(main().isEnabled());
    EXPECT_NE(main().currentCharacter, kept);

    button("GenerateBtn").click();
    EXPECT_FALSE(npc().isVisible());
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(main().characterOwner.get(), main().currentCharacter);
    EXPECT_FALSE(main().currentCharacter->Name.empty());
    EXPECT_EQ(fromQString(main().NameEdit->text()), main().currentCharacter->Name);
    // Save after a generation asks for a name instead of overwriting the kept character's file.
    EXPECT_TRUE(main().currentFileName.empty());
}

TEST_F(GeneratorWindowTest, CancelAndEscapePutTheVeryCharacterBack) {
    Character* kept = main().currentCharacter;
    main().NPC1->trigger();
    button("CancelBtn").click();
    EXPECT_EQ(main().currentCharacter, kept);
    EXPECT_EQ(main().characterOwner.get(), kept);
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(main().currentFileName, saved);

    main().NPC1->trigger();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&npc(), &escape);
    EXPECT_EQ(main().currentCharacter, kept);
    EXPECT_EQ(main().characterOwner.get(), kept);
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(GeneratorWindowTest, ClosingTheProgramWithTheGeneratorOpenFreesBothCharacters) {
    main().NPC1->trigger();
    windows.reset(); // the sanitizer build reports a leak or a double free here
}
