// The editor's menu: its buttons, its endings and its disabled state while an editor is open.
#include <QCloseEvent>
#include <QPushButton>

#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "Editraces.h"

namespace {

class Menu : public EditorForms {
  protected:
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer(); // loads the sample
        EditEntranceForm->show();
        racesBefore = readFileBytes(data() / "Races.mo2data");
    }
    // Makes the tables differ from the files, so that a save shows.
    void edit() {
        Lookup& l = EditEntranceForm->lookup();
        l.Races[1].Name = "Zzz last";
    }
    bool saved() const { return readFileBytes(data() / "Races.mo2data") != racesBefore; }

    std::string racesBefore;
};

} // namespace

TEST_F(Menu, ButtonsCaptionsAndTabOrder) {
    struct Case {
        QPushButton* button;
        const char* caption;
    } cases[] = {{EditEntranceForm->RacesBtn, "&Races"},
                 {EditEntranceForm->TalentsBtn, "&Talents"},
                 {EditEntranceForm->SpellsBtn, "S&pells"},
                 {EditEntranceForm->DisBtn, "&Disciplines"},
                 {EditEntranceForm->KnacksBtn, "&Knacks"},
                 {EditEntranceForm->EqBtn, "&Equipment"},
                 {EditEntranceForm->AbilityBtn, "&Circle Abilities"},
                 {EditEntranceForm->SkillsBtn, "&Skills"},
                 {EditEntranceForm->ThreadBtn, "Thread &Items"},
                 {EditEntranceForm->OkBtn, "OK"},
                 {EditEntranceForm->CancelBtn, "Cancel"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.button->text().toStdString(), c.caption);
    EXPECT_EQ(EditEntranceForm->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge");
    EXPECT_TRUE(EditEntranceForm->OkBtn->isDefault());
    const char* order[] = {"RacesBtn", "DisBtn",    "TalentsBtn", "KnacksBtn", "SkillsBtn", "SpellsBtn",
                           "EqBtn",    "ThreadBtn", "OkBtn",      "CancelBtn", "AbilityBtn"};
    QWidget* w = EditEntranceForm->RacesBtn;
    for (const char* name : order) {
        EXPECT_EQ(w->objectName().toStdString(), name);
        w = w->nextInFocusChain();
        while (!qobject_cast<QPushButton*>(w))
            w = w->nextInFocusChain();
    }
    picture(*EditEntranceForm, "menu");
}

TEST_F(Menu, OkSortsSavesAndEnds) {
    edit();
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(saved());
    // Sorted: the renamed race is now the last one.
    const Lookup& l = EditEntranceForm->lookup();
    EXPECT_EQ(l.Races[static_cast<std::size_t>(l.RaceCount - 1)].Name, "Zzz last");
}

TEST_F(Menu, AFailedSaveKeepsTheProgramOpenForARetry) {
    edit();
    std::filesystem::remove(data() / "GeneralSkills.mo2data");
    std::filesystem::create_directory(data() / "GeneralSkills.mo2data");
    EditEntranceForm->OkBtn->click();
    EXPECT_FALSE(ended);
    EXPECT_FALSE(saved());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("GeneralSkills.mo2data"), std::string::npos);
    std::filesystem::remove(data() / "GeneralSkills.mo2data");
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(saved());
}

TEST_F(Menu, CancelAsksAndWritesNothing) {
    edit();
    dialogs.answers = {MsgResult::No};
    EditEntranceForm->CancelBtn->click();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(EditEntranceForm->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].text, "Discard Changes?");
    EXPECT_EQ(dialogs.asked[0].buttons, MsgButtons::YesNo);
    dialogs.answers = {MsgResult::Yes};
    key(*EditEntranceForm, Qt::Key_Escape);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(saved());
}

TEST_F(Menu, CloseBoxWritesUnlessTheAnswerIsYes) {
    struct Case {
        MsgResult answer;
        bool writes;
    } cases[] = {{MsgResult::No, true}, {MsgResult::Cancel, true}, {MsgResult::Yes, false}};
    for (const Case& c : cases) {
        dir.write("Data/Races.mo2data", racesBefore);
        ended.reset();
        edit();
        dialogs.answers = {c.answer};
        EditEntranceForm->show();
        EditEntranceForm->close();
        EXPECT_EQ(ended, 0);
        EXPECT_EQ(saved(), c.writes) << static_cast<int>(c.answer);
    }
}

TEST_F(Menu, AnOpenEditorDisablesTheMenuUntilItEnablesItAgain) {
    // Every button has its editor window.
    for (QPushButton* button : {EditEntranceForm->RacesBtn, EditEntranceForm->TalentsBtn, EditEntranceForm->SpellsBtn,
                                EditEntranceForm->DisBtn, EditEntranceForm->KnacksBtn, EditEntranceForm->EqBtn,
                                EditEntranceForm->AbilityBtn, EditEntranceForm->SkillsBtn, EditEntranceForm->ThreadBtn})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EditEntranceForm->show();
    EditEntranceForm->RacesBtn->click();
    EXPECT_TRUE(RaceForm->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    // No click, key or close reaches it.
    mouseClick(*EditEntranceForm->OkBtn);
    key(*EditEntranceForm, Qt::Key_Escape);
    EXPECT_FALSE(EditEntranceForm->close());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(saved());
    // The editor's OK enables it again.
    RaceForm->OkBtn->click();
    EXPECT_FALSE(RaceForm->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EditEntranceForm->OkBtn->click();
    EXPECT_EQ(ended, 0);
}
