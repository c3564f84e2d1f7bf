// Generate Random Character from the main window: the hand-over of the current character to the
// generator and back, with the real windows on the sample rule set.
#include "MainWindowFixture.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "MainForm.h"
#include "Menus.h"
#include "NPCForm.h"
#include "ProfessionBuildForm.h"
#include "ProfessionOptionForm.h"
#include "../ui/QtTestApp.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "SkillRanks.h"
#include "TempDir.h"
#include "Text.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class GeneratorWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        saved = (folder.path() / "kept.mo2").string();
        scripted.fileNames.push_back(saved);
        ASSERT_TRUE(trigger(*main().SaveAs1)); // the kept character has a file of its own
        ASSERT_EQ(main().currentFileName, saved);
    }
    TNPCForm& npc() { return *windows->npc; }
    QPushButton& button(const char* name) { return *npc().findChild<QPushButton*>(QString::fromLatin1(name)); }
    template <class T> T& control(const char* name) { return *npc().findChild<T*>(QString::fromLatin1(name)); }
    // The character the main window owns, taken out and put straight back.
    const Character* owned() {
        std::unique_ptr<Character> character = main().replaceCharacter(nullptr);
        const Character* held = character.get();
        main().replaceCharacter(std::move(character));
        return held;
    }

    std::string saved;
};
} // namespace

TEST_F(GeneratorWindowTest, GenerateReplacesTheCharacterWhichBelongsToNoFile) {
    Character* kept = main().currentCharacter;
    ASSERT_TRUE(trigger(*main().NPC1));
    EXPECT_TRUE(npc().isVisible());
    EXPECT_FALSE(main().isEnabled());
    EXPECT_NE(main().currentCharacter, kept);

    button("GenerateBtn").click();
    EXPECT_FALSE(npc().isVisible());
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(owned(), main().currentCharacter);
    EXPECT_FALSE(main().currentCharacter->Name.empty());
    EXPECT_EQ(fromQString(main().NameEdit->text()), main().currentCharacter->Name);
    // Save after a generation asks for a name instead of overwriting the kept character's file.
    EXPECT_TRUE(main().currentFileName.empty());
}

TEST_F(GeneratorWindowTest, GeneratedSkillsGetTheirFreeRanksByTheSkillsTabsRule) {
    seedRandom(5);
    Character* generated = nullptr;
    // A "Random" build makes no skill pass one time in twenty: generate until Smithing is learned.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) scripted.answers.push_back(MsgResult::No); // the generated one is not saved
        ASSERT_TRUE(trigger(*main().NPC1));
        ASSERT_TRUE(npc().isVisible());
        auto& professions = control<QComboBox>("ProfessionsBox");
        const int smith = professions.findText(QString::fromLatin1("\xB7 Village Smith"));
        ASSERT_GE(smith, 0);
        professions.setCurrentIndex(smith);
        emit professions.activated(smith);
        control<QRadioButton>("LPLimitGroup_1").click(); // "Random"
        button("GenerateBtn").click();
        generated = main().currentCharacter;
        if (SkillRanks::findSkill(*generated, SkillRanks::Artisan, "Smithing") >= 0) break;
    }
    Character& c = *generated;
    const int smithing = SkillRanks::findSkill(c, SkillRanks::Artisan, "Smithing");
    ASSERT_GE(smithing, 0);
    // The one free artisan rank went to the skill, and the window shows the pools left.
    EXPECT_EQ(c.ArtisanSkills[static_cast<std::size_t>(smithing)].FreeRanks, 1);
    EXPECT_EQ(fromQString(main().FreeArtisanSkillRanksLbl->text()), "0");
    EXPECT_EQ(fromQString(main().FreeSkillPointsLeftEdit->text()), std::to_string(c.FreeGeneralRanks));
    // The rule run afresh on the same skills hands out the very same free ranks.
    Character fresh = c;
    for (auto* list : {&fresh.ArtisanSkills, &fresh.KnowledgeSkills})
        for (Skill& skill : *list)
            skill.FreeRanks = 0;
    for (int i = 2; i < fresh.GeneralSkillCount; ++i)
        fresh.GeneralSkills[static_cast<std::size_t>(i)].FreeRanks = 0;
    SkillRanks::AssignFreeSkillRanks(fresh, *main().lookup);
    for (int i = 0; i < c.ArtisanSkillCount; ++i)
        EXPECT_EQ(c.ArtisanSkills[static_cast<std::size_t>(i)].FreeRanks,
                  fresh.ArtisanSkills[static_cast<std::size_t>(i)].FreeRanks);
    for (int i = 0; i < c.GeneralSkillCount; ++i)
        EXPECT_EQ(c.GeneralSkills[static_cast<std::size_t>(i)].FreeRanks,
                  fresh.GeneralSkills[static_cast<std::size_t>(i)].FreeRanks)
            << c.GeneralSkills[static_cast<std::size_t>(i)].Name;
    // "Random" leaves no legend points over, the free ranks being paid by the pools.
    EXPECT_EQ(c.LegendPoints, c.LegendPointsSpent());
}

TEST_F(GeneratorWindowTest, CancelAndEscapePutTheVeryCharacterBack) {
    Character* kept = main().currentCharacter;
    ASSERT_TRUE(trigger(*main().NPC1));
    button("CancelBtn").click();
    EXPECT_EQ(main().currentCharacter, kept);
    EXPECT_EQ(owned(), kept);
    EXPECT_TRUE(main().isEnabled());
    EXPECT_EQ(main().currentFileName, saved);

    ASSERT_TRUE(trigger(*main().NPC1));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&npc(), &escape);
    EXPECT_EQ(main().currentCharacter, kept);
    EXPECT_EQ(owned(), kept);
    EXPECT_TRUE(main().isEnabled());
}

TEST_F(GeneratorWindowTest, ClosingTheProgramWithTheGeneratorOpenFreesBothCharacters) {
    ASSERT_TRUE(trigger(*main().NPC1));
    windows.reset(); // the sanitizer build reports a leak or a double free here
}

TEST_F(GeneratorWindowTest, EveryWayThroughTheGeneratorLeavesTheMainWindowItsOneOwner) {
    // A character owned twice, or by nobody, is reported at its free by the sanitizer build.
    Character* kept = main().currentCharacter;
    scripted.asked.clear();
    ASSERT_TRUE(trigger(*main().NPC1));
    EXPECT_NE(owned(), kept); // the fresh one is the window's; the generator holds the kept one
    EXPECT_EQ(owned(), main().currentCharacter);
    button("CancelBtn").click();
    EXPECT_EQ(owned(), kept);
    ASSERT_TRUE(trigger(*main().New1)); // unchanged: no question
    EXPECT_EQ(owned(), main().currentCharacter);

    ASSERT_TRUE(trigger(*main().NPC1));
    button("GenerateBtn").click();
    const Character* generated = main().currentCharacter;
    const std::string question = "Save changes to Character '" + generated->Name + "'?";
    EXPECT_EQ(owned(), generated);
    EXPECT_TRUE(main().modified);
    scripted.answers.push_back(MsgResult::No);
    ASSERT_TRUE(trigger(*main().NPC1));
    npc().close();
    EXPECT_EQ(owned(), generated);
    EXPECT_TRUE(main().modified); // given back as it was
    scripted.answers.push_back(MsgResult::No);
    ASSERT_TRUE(trigger(*main().New1));
    EXPECT_EQ(owned(), main().currentCharacter);
    EXPECT_EQ(scripted.messages(), (std::vector<std::string>{question, question}));

    ASSERT_TRUE(trigger(*main().NPC1));
    windows.reset(); // closed with the generator open: both characters go once
}

TEST_F(GeneratorWindowTest, CancelOnAnUnchangedCharacterLeavesItUnchanged) {
    ASSERT_FALSE(main().modified);
    ASSERT_TRUE(trigger(*main().NPC1));
    button("CancelBtn").click();
    EXPECT_FALSE(main().modified);
    ASSERT_TRUE(trigger(*main().NPC1));
    npc().close();
    EXPECT_FALSE(main().modified);
}

TEST_F(GeneratorWindowTest, AProfessionJustMadeIsOfferedAtOnce) {
    ASSERT_TRUE(trigger(*main().NPC1));
    button("AdvancedBtn").click();
    QWidget& options = *windows->professionOption;
    QWidget& builder = *windows->professionBuild;
    options.findChild<QPushButton*>(QStringLiteral("NewProfessionBtn"))->click();
    ASSERT_TRUE(builder.isVisible());
    auto* name = builder.findChild<QLineEdit*>(QStringLiteral("NameEdit"));
    name->selectAll();
    QTest::keyClicks(name, "Lantern Keeper");
    builder.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    options.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); // "Done"
    ASSERT_TRUE(npc().isEnabled());
    const auto& box = control<QComboBox>("ProfessionsBox");
    bool offered = false;
    for (int i = 0; i < box.count(); ++i)
        offered = offered || fromQString(box.itemText(i)).find("Lantern Keeper") != std::string::npos;
    EXPECT_TRUE(offered);
    button("CancelBtn").click();
}
