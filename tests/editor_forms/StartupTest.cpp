// Start-up of the rule-table editor: the splash loads the tables on its first tick, then the
// warning shows, and its OK opens the menu.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "Functions.h"
#include "Warning.h"

using Startup = EditorForms;

// The timer's handler is called directly rather than through the event loop, so the whole load
// runs inside that one call and the checks before it still see the waiting splash.
TEST_F(Startup, FirstTickLoadsInTheEditorsSequenceAndShowsTheWarning) {
    EXPECT_EQ(SplashForm->VersionLbl->text().toStdString(), "Version 1.5.2.2");
    EXPECT_TRUE(SplashForm->Timer1->isActive());
    EXPECT_EQ(SplashForm->Timer1->interval(), 1);
    // The connection has to stand before the tick, because the load is over when the handler
    // returns. The bar signals only a changed value, so a position set twice would appear once.
    std::vector<int> positions;
    QObject::connect(SplashForm->Progress, &QProgressBar::valueChanged,
                     [&](int v) { positions.push_back(v); });
    SplashForm->show();
    SplashForm->Timer1Timer();
    // Twelve steps of 7 reach 84, and the thirteenth value jumps to 100.
    EXPECT_EQ(positions, (std::vector<int>{7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 77, 84, 100}));
    EXPECT_FALSE(SplashForm->Timer1->isActive());
    EXPECT_FALSE(SplashForm->isVisible());
    EXPECT_TRUE(WarningForm->isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_GT(EditEntranceForm->lookup().RaceCount, 1);
    picture(*WarningForm, "warning");

    // A second tick does nothing.
    const int races = EditEntranceForm->lookup().RaceCount;
    // The count of 1 is a marker: a second load would put the real count back, so a 1 that
    // survives the tick proves the tables were left alone. The real count returns before the menu
    // opens on the same lookup.
    EditEntranceForm->lookup().RaceCount = 1;
    SplashForm->Timer1Timer();
    EXPECT_EQ(EditEntranceForm->lookup().RaceCount, 1);
    EditEntranceForm->lookup().RaceCount = races;

    WarningForm->OkBtn->click();
    EXPECT_TRUE(EditEntranceForm->isVisible());
    EXPECT_FALSE(WarningForm->isVisible());
    EXPECT_FALSE(ended);
    // The menu shows each button with its picture.
    for (const QPushButton* button :
         {EditEntranceForm->RacesBtn, EditEntranceForm->TalentsBtn, EditEntranceForm->SpellsBtn,
          EditEntranceForm->DisBtn, EditEntranceForm->KnacksBtn, EditEntranceForm->EqBtn,
          EditEntranceForm->AbilityBtn, EditEntranceForm->SkillsBtn, EditEntranceForm->ThreadBtn})
        EXPECT_EQ(button->icon().actualSize(QSize(24, 24)), QSize(24, 24)) << button->objectName().toStdString();
}

TEST_F(Startup, DisciplineErrorsShowInOneMessage) {
    std::string text = readFileBytes(data() / "Disciplines2.mo2data");
    const std::string from = "Identifier\tMeleeWeapons";
    std::string encoded = from;
    for (char& c : encoded)
        if (c == ' ') c = '\xB7';
    const auto at = text.find(encoded);
    // Without this stop, a missing text would give replace a position past the end, and it would
    // throw.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, encoded.size(), "Identifier\tNoSuchTalent");
    dir.write("Data/Disciplines2.mo2data", text);
    SplashForm->show();
    SplashForm->Timer1Timer();
    // The unknown talent does not stop the start-up: one message names it, and the warning shows
    // all the same.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("NoSuchTalent"), std::string::npos);
    EXPECT_TRUE(WarningForm->isVisible());
}

TEST_F(Startup, WarningTextAndItsCloseBox) {
    const char* expected[] = {"WARNING",
                              "These are the Houses of the Holy!",
                              "Tresspassers may cause damage,",
                              "and might want to back up the system ",
                              "tables (.mo2data files) before moving on.",
                              "If the Amber Cairn is running,",
                              "you should close it before moving on.",
                              "Changing names or deleting things might",
                              "make the Amber Cairn unstartable,",
                              "and will make character files using ",
                              "those things unloadable"};
    // The labels are found by object names counted from 1: i = 0 looks for Line1 and i = 10 for
    // Line11.
    for (int i = 0; i < 11; ++i) {
        auto* label = WarningForm->findChild<QLabel*>(QString("Line%1").arg(i + 1));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text().toStdString(), expected[i]);
    }
    EXPECT_EQ(WarningForm->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Warning");
    EXPECT_TRUE(WarningForm->OkBtn->isDefault());
    // Read before the window shows, to compare byte for byte once the close box has been used in
    // place of OK.
    const std::string before = readFileBytes(data() / "Races.mo2data");
    WarningForm->show();
    WarningForm->close();
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(EditEntranceForm->isVisible());
    EXPECT_EQ(readFileBytes(data() / "Races.mo2data"), before);
}

TEST_F(Startup, SplashPicture) {
    // Set by hand, without a tick, so the picture has the bar at a fixed position.
    SplashForm->Progress->setValue(42);
    picture(*SplashForm, "splash");
    EXPECT_EQ(SplashForm->size(), QSize(657, 324));
}
