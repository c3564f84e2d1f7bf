// The skill editor driven through its tree and controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "EditorFormsFixture.h"
#include "EditorModel.h"
#include "Editorsplash.h"
#include "Editskills.h"
#include "UpDown.h"

namespace {

// Drives the skill editor through its tree and controls over three separate tables: artisan,
// knowledge and general skills. The kind number picks both the tree root and the table, and within
// a kind node i stands for slot i, counted from 0. Edits land in a working copy and reach the
// table when another node is clicked or the form is closed with OK; general skills add an
// attribute, a modifier and a strain, whose controls are hidden for the other kinds. A clicked
// skill is found by its node's text, so tree and table have to agree on names.
class SkillEditor : public EditorForms {
  protected:
    TSkillForm* form = nullptr;
    Lookup* l = nullptr;

    // The tests use slots 0 to 2 of the tables, hence at least three skills of each kind; a failed
    // assertion keeps the test body from running. The last click opens the form at the first
    // artisan skill.
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = SkillForm;
        l = &EditEntranceForm->lookup();
        ASSERT_GE(l->ArtisanSkillCount, 3);
        ASSERT_GE(l->KnowledgeSkillCount, 3);
        ASSERT_GE(l->GeneralSkillCount, 3);
        EditEntranceForm->SkillsBtn->click();
    }
    // Looks the node up afresh on each call, so it stays usable after skills were added to or
    // removed from the tree.
    TreeView::Node* node(int kind, int slot) const { return TreeView::child(form->SkillTree->root(kind), slot); }
    void click(int kind, int slot) { clickNode(*form->SkillTree, node(kind, slot)); }
    bool generalControlsShown() const { return form->AttributeBox->isVisible() && form->StrainEdit->isVisible(); }
};

} // namespace

TEST_F(SkillEditor, ShowFillsTheThreeBranchesAndStartsAtTheFirstArtisanSkill) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Skills");
    ASSERT_EQ(form->SkillTree->rootCount(), 3);
    const char* roots[] = {"Artisan Skills", "Knowledge Skills", "General Skills"};
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(TreeView::text(form->SkillTree->root(kind)), roots[kind]);
        ASSERT_EQ(TreeView::childCount(form->SkillTree->root(kind)), skillCount(*l, kind));
        for (int i = 0; i < skillCount(*l, kind); ++i)
            EXPECT_EQ(TreeView::text(node(kind, i)), skillAt(*l, kind, i).Name);
    }
    // The first artisan skill is loaded although no node is selected, so the current skill cannot
    // be read from the tree's selection.
    EXPECT_EQ(form->SkillTree->selectedNode(), nullptr);
    EXPECT_EQ(form->currentKind(), ArtisanKind);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(fromQString(form->NameEdit->text()), l->ArtisanSkills[0].Name);
    EXPECT_FALSE(generalControlsShown());
    picture(*form, "skills");

    // A general skill shows its own controls and values.
    click(GeneralKind, 1);
    EXPECT_EQ(form->currentKind(), GeneralKind);
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_TRUE(generalControlsShown());
    const GeneralSkill& g = l->GeneralSkills[1];
    EXPECT_EQ(fromQString(form->NameEdit->text()), g.Name);
    EXPECT_EQ(fromQString(form->StrainEdit->text()), g.Strain);
    EXPECT_EQ(form->AttributeBox->currentIndex(), g.AttributeKey);
    EXPECT_EQ(form->Mod.spinner->position(), g.AttributeModifier);
    picture(*form, "skills-general");

    // Its fields go into the general working copy and reach the table at the next click.
    form->AttributeBox->setCurrentIndex(5);
    // Setting the index from code does not emit activated, which QComboBox reserves for the user's
    // choice.
    emit form->AttributeBox->activated(5);
    form->Mod.spinner->setPosition(-4);
    form->StrainEdit->setText("2");
    form->ReferenceEdit->setText("Ledger 3");
    EXPECT_EQ(form->generalCopy().AttributeKey, 5);
    // Copied after the edits but before the commit, to show below that the commit carries over the
    // specialisations, which this test does not edit.
    const GeneralSkill before = l->GeneralSkills[1];
    // The click commits the general skill to its own table before the form changes kind.
    click(KnowledgeKind, 0);
    EXPECT_EQ(l->GeneralSkills[1].AttributeKey, 5);
    EXPECT_EQ(l->GeneralSkills[1].AttributeModifier, -4);
    EXPECT_EQ(l->GeneralSkills[1].Strain, "2");
    EXPECT_EQ(l->GeneralSkills[1].Reference, "Ledger 3");
    EXPECT_EQ(l->GeneralSkills[1].SkillSpecialisations, before.SkillSpecialisations);
    EXPECT_EQ(form->currentKind(), KnowledgeKind);
    EXPECT_FALSE(generalControlsShown());

    // The arrow keys select as a click does.
    treeKey(*form->SkillTree, Qt::Key_Down);
    EXPECT_EQ(form->currentKind(), KnowledgeKind);
    EXPECT_EQ(form->currentIndex(), 1);
    // A click on a root does nothing.
    clickNode(*form->SkillTree, form->SkillTree->root(ArtisanKind));
    // A root stands for no skill, so the knowledge skill at slot 1 stays loaded.
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SkillEditor, NameRuleWithinTheKindOnEveryKeystroke) {
    const std::string other = l->ArtisanSkills[2].Name;
    const std::string original = l->ArtisanSkills[0].Name;
    form->NameEdit->clear();
    EXPECT_EQ(fromQString(form->NameEdit->text()), original); // emptying restores
    form->NameEdit->selectAll();
    typeKeys(*form->NameEdit, other);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Skill Names must be unique within each type."});
    // The last letter completes the clash and is not stored, so the copy holds the name without
    // it, while typing on from the refused text makes it unique again.
    EXPECT_EQ(form->workingCopy().Name, other.substr(0, other.size() - 1));
    typeKeys(*form->NameEdit, " Two");
    EXPECT_EQ(form->workingCopy().Name, other + " Two");
    std::string identifier;
    RemoveSpaces(identifier, other + " Two");
    EXPECT_EQ(form->workingCopy().Identifier, identifier);
    // Unlike the race list, which follows each accepted keystroke, the tree keeps the old name.
    EXPECT_EQ(TreeView::text(node(ArtisanKind, 0)), original); // the tree waits for the commit

    // A knowledge skill may take an artisan skill's name; the first of its own kind it may not.
    click(KnowledgeKind, 1);
    form->NameEdit->setText(toQString(original));
    // Uniqueness is checked per kind, so the artisan name raises no new message and the count
    // stays at 1.
    EXPECT_EQ(form->workingCopy().Name, original);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    form->NameEdit->setText(toQString(l->KnowledgeSkills[0].Name));
    EXPECT_EQ(dialogs.messages().size(), 2u);
    // The refused text came in one piece, so the copy keeps the whole last accepted name, not a
    // shortened one.
    EXPECT_EQ(form->workingCopy().Name, original);
}

TEST_F(SkillEditor, ARenamedSkillsOwnNodeTakesTheNewNameAndIsNotFound) {
    click(ArtisanKind, 1);
    const std::string old = l->ArtisanSkills[1].Name;
    form->NameEdit->setText("Fresh Craft");
    click(ArtisanKind, 1); // the node still shows the old name
    // The commit comes first and renames the table entry; the search then uses the text the node
    // had when it was clicked, which no skill bears any more. The message is expected here, and
    // the renamed skill stays loaded.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Skill '" + old + "' not found"});
    EXPECT_EQ(TreeView::text(node(ArtisanKind, 1)), "Fresh Craft");
    EXPECT_EQ(l->ArtisanSkills[1].Name, "Fresh Craft");
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(form->workingCopy().Name, "Fresh Craft");
}

TEST_F(SkillEditor, NewAddsToTheButtonsKindAndKeepsTheCurrentSkill) {
    struct Case {
        // A pointer to member lets one loop press each of the three buttons on the same form.
        QPushButton* TSkillForm::*button;
        int kind;
        const char* name;
    } cases[] = {{&TSkillForm::NewArtisanBtn, ArtisanKind, "New Artisan Skill"},
                 {&TSkillForm::NewKnowledgeBtn, KnowledgeKind, "New Knowledge Skill"},
                 {&TSkillForm::NewGeneralBtn, GeneralKind, "New General Skill"}};
    form->ReferenceEdit->setText("Unsaved edit");
    for (const Case& c : cases) {
        const int count = skillCount(*l, c.kind);
        (form->*c.button)->click();
        EXPECT_EQ(skillCount(*l, c.kind), count + 1) << c.name;
        // The new skill is appended, so its slot is the count from before the click: with 5 skills
        // it lands in slot 5.
        EXPECT_EQ(skillAt(*l, c.kind, count).Name, c.name);
        EXPECT_EQ(TreeView::childCount(form->SkillTree->root(c.kind)), count + 1);
        EXPECT_EQ(TreeView::text(node(c.kind, count)), c.name);
        // Adding a skill does not load it. The artisan skill stays current with its unsaved text,
        // even when the new one is of another kind.
        EXPECT_EQ(form->currentKind(), ArtisanKind);
        EXPECT_EQ(form->currentIndex(), 0);
        EXPECT_EQ(form->workingCopy().Reference, "Unsaved edit");
    }
    // The new skill is edited after a click on its node.
    click(GeneralKind, l->GeneralSkillCount - 1);
    // Only this click commits the pending reference; three uses of the New buttons did not.
    EXPECT_EQ(l->ArtisanSkills[0].Reference, "Unsaved edit");
    EXPECT_EQ(form->workingCopy().Name, "New General Skill");
    EXPECT_TRUE(generalControlsShown());

    // A full table refuses with a message.
    l->KnowledgeSkillCount = Lookup::KnowledgeSkillCapacity;
    form->NewKnowledgeBtn->click();
    EXPECT_EQ(l->KnowledgeSkillCount, Lookup::KnowledgeSkillCapacity);
    EXPECT_EQ(dialogs.messages().back(), tableFullMessage("knowledge-skill", 200, "skills"));
}

TEST_F(SkillEditor, DeleteAsksByTheLoadedNameAndNoKeepsTheSkill) {
    click(KnowledgeKind, 1);
    const std::string name = l->KnowledgeSkills[1].Name;
    const std::string next = l->KnowledgeSkills[2].Name;
    const int count = l->KnowledgeSkillCount;
    form->NameEdit->setText("Renamed Meanwhile");
    dialogs.answers = {MsgResult::No};
    form->KillSkillBtn->click();
    // The question names the skill as the table has it, not the uncommitted "Renamed Meanwhile".
    EXPECT_EQ(dialogs.asked.back().text, "Delete the Skill '" + name + "'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->KnowledgeSkillCount, count);
    EXPECT_EQ(form->currentKind(), KnowledgeKind);
    EXPECT_EQ(form->currentIndex(), 1);
    EXPECT_EQ(form->workingCopy().Name, "Renamed Meanwhile");

    dialogs.answers = {MsgResult::Yes};
    form->KillSkillBtn->click();
    EXPECT_EQ(l->KnowledgeSkillCount, count - 1);
    // The skills behind the deleted one move down a slot, so the former slot 2 is now slot 1, in
    // the table and in the tree.
    EXPECT_EQ(l->KnowledgeSkills[1].Name, next);
    EXPECT_EQ(TreeView::text(node(KnowledgeKind, 1)), next);
    // After a deletion the form returns to the first artisan skill, whatever kind was deleted.
    EXPECT_EQ(form->currentKind(), ArtisanKind);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_FALSE(generalControlsShown());

    // An empty table: Delete does nothing and asks nothing.
    l->ArtisanSkillCount = 0;
    const std::size_t asked = dialogs.asked.size();
    form->KillSkillBtn->click();
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(l->ArtisanSkillCount, 0);
}

TEST_F(SkillEditor, DiscardAfterAnEarlierOkReReadsAllThreeTables) {
    const std::string artisan = l->ArtisanSkills[0].Name;
    const int generals = l->GeneralSkillCount;
    form->NameEdit->setText("Kept by OK");
    form->NewGeneralBtn->click();
    form->OkBtn->click();
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_EQ(l->ArtisanSkills[0].Name, "Kept by OK");

    EditEntranceForm->SkillsBtn->click();
    dialogs.answers = {MsgResult::No};
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    dialogs.answers = {MsgResult::Yes};
    key(*form, Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    // OK had put the new name and the added general skill into memory only, so the re-read undoes
    // both, across two tables.
    EXPECT_EQ(l->ArtisanSkills[0].Name, artisan);
    EXPECT_EQ(l->GeneralSkillCount, generals);

    // The close box: No commits by kind, Yes re-reads; it closes either way.
    for (auto [answer, expected] : {std::pair{MsgResult::No, std::string("Closed")},
                                    std::pair{MsgResult::Yes, l->GeneralSkills[0].Name}}) {
        EditEntranceForm->SkillsBtn->click();
        // Showing the form always starts at an artisan skill, so the general one has to be clicked
        // before it is renamed.
        click(GeneralKind, 0);
        form->NameEdit->setText("Closed");
        dialogs.answers = {answer};
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(EditEntranceForm->isEnabled());
        EXPECT_EQ(l->GeneralSkills[0].Name, expected);
    }
    // Return is OK.
    EditEntranceForm->SkillsBtn->click();
    form->ReferenceEdit->setText("By Return");
    key(*form, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(l->ArtisanSkills[0].Reference, "By Return");
}
