// The equipment editor driven through its controls.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "Controls.h"
#include "Editequipment.h"
#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "FieldCodec.h"
#include "Text.h"
#include "TreeView.h"
#include "UnreadTables.h"
#include "UpDown.h"

namespace {

namespace el = equipment_lists;

// Fixture that opens the equipment editor through the menu window and drives its controls. A test
// can compare three places: the controls, the form's working copies, and the entrance form's
// tables behind l. An edit lands in the working copy first and reaches the table when another item
// is clicked or OK is pressed, so tests click away before they read the table.
class EquipmentEditor : public EditorForms {
  protected:
    // Borrowed from the program's global form and valid only after SetUp(); the fixture never
    // deletes it.
    TEquipmentForm* form = nullptr;
    // Points at the entrance form's own tables, not at a copy, so a test sees commits here at once
    // and can plant values before the editor loads them.
    Lookup* l = nullptr;

    // The splash timer's handler is called directly, so no test waits for a timer. Both pointers
    // are taken before the button is pressed, and every test begins with the editor open on the
    // first armour.
    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = EquipmentForm;
        l = &EditEntranceForm->lookup();
        EditEntranceForm->EqBtn->click();
    }
    // Selects item i of category c in the tree, as the user's click does.
    void clickItem(int c, int i) {
        // A failed ASSERT leaves only this helper, not the calling test. The selection is set
        // before the handler runs because the handler gets no argument that names the node.
        TreeView::Node* node = TreeView::child(form->EquipmentTree->root(c), i);
        ASSERT_NE(node, nullptr);
        form->EquipmentTree->setSelectedNode(node);
        form->EquipmentTreeClick();
    }
    // Replaces the whole text in one step, so the form sees a single change, where retype() gives
    // it one for each key.
    void type(QLineEdit& edit, const std::string& text) { edit.setText(toQString(text)); }
    // The edit's text selected and typed over, key by key.
    static void retype(QLineEdit& edit, const std::string& text) {
        edit.selectAll();
        typeKeys(edit, text);
    }
    std::string shown(QLineEdit& edit) { return fromQString(edit.text()); }
    // Looks the edit up in the form's own Numbers table, so the enum order and the table order
    // must agree.
    QLineEdit& number(TEquipmentForm::Number n) { return *form->Numbers[n].edit; }
};

TEST_F(EquipmentEditor, ShowSortsFillsSixteenRootsAndStartsOnTheFirstArmor) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Equipment");
    EXPECT_EQ(form->width(), 761);
    ASSERT_EQ(form->EquipmentTree->rootCount(), 16);
    // Root c stands for category c and child i for item i of that list. clickItem() depends on
    // both orders being the same.
    for (int c = 0; c < 16; ++c) {
        TreeView::Node* root = form->EquipmentTree->root(c);
        EXPECT_EQ(TreeView::text(root), el::texts(c).root);
        ASSERT_EQ(TreeView::childCount(root), el::itemCount(*l, c)) << c;
        for (int i = 0; i < el::itemCount(*l, c); ++i)
            EXPECT_EQ(TreeView::text(TreeView::child(root, i)), el::itemName(*l, c, i));
        // Compares neighbours, so i starts at 1 and a list of one item passes. Valuables are
        // exempt from the order.
        for (int i = 1; i < el::itemCount(*l, c) && c != el::Valuables; ++i)
            EXPECT_LE(el::itemName(*l, c, i - 1), el::itemName(*l, c, i)) << c; // sorted
    }
    // The first armour is loaded without a tree selection, so the form must track its current item
    // apart from the selected node.
    EXPECT_EQ(form->EquipmentTree->selectedNode(), nullptr);
    EXPECT_EQ(form->currentCategory(), 0);
    EXPECT_EQ(shown(*form->NameEdit), l->Armors[0].Name);
    EXPECT_TRUE(form->ArmorGroupBox->isEnabled());
    // Which number edits are enabled depends on the category: an armour has a blood field but no
    // shatter field.
    EXPECT_TRUE(number(TEquipmentForm::Blood).isEnabled());
    EXPECT_FALSE(number(TEquipmentForm::Shatter).isEnabled());
    EXPECT_FALSE(form->WeaponGroupBox->isEnabled());
    EXPECT_EQ(fromQString(form->NewTypeBox->currentText()), "Armor");
    picture(*form, "equipment");
}

TEST_F(EquipmentEditor, FieldsGoIntoTheCurrentCategorysCopyAndCommitOnAClick) {
    clickItem(el::Shields, 1);
    const std::string shieldName = l->Shields[1].Name;
    // The keys give "1", "15" and "150" in turn, and each text runs the form's handlers; the last
    // one is what must remain.
    retype(number(TEquipmentForm::Shatter), "150"); // beyond the spinner, stored
    EXPECT_EQ(form->workingCopies().shield.ShatterThreshold, 150);
    retype(number(TEquipmentForm::Armor), "x"); // refused: the stored value comes back
    // The armour rating has not been edited, so the working copy still equals the table and the
    // table's value can serve as the expected text.
    EXPECT_EQ(shown(number(TEquipmentForm::Armor)), std::to_string(l->Shields[1].ArmorRating));
    retype(number(TEquipmentForm::Mystic), "-3");
    type(*form->NameEdit, "Renamed Shield");
    EXPECT_EQ(l->Shields[1].Name, shieldName); // not committed yet
    // Moving to an item of another category is what commits the shield; the three checks below
    // read the table only after that.
    clickItem(el::MeleeWeapons, 0);
    EXPECT_EQ(l->Shields[1].ShatterThreshold, 150);
    EXPECT_EQ(l->Shields[1].MysticArmorBonus, -3);
    EXPECT_EQ(l->Shields[1].Name, "Renamed Shield");
    // The commit also relabels the existing node, here child 1 of root 1, the shields.
    EXPECT_EQ(TreeView::text(TreeView::child(form->EquipmentTree->root(1), 1)), "Renamed Shield");
    // Shown again as stored, beyond the spinner's steps.
    clickItem(el::Shields, 1);
    EXPECT_EQ(shown(number(TEquipmentForm::Shatter)), "150");
    // Leaving the shield commits it a second time, now from fields that were filled from the
    // table. If showing 150 had pulled it to the spinner's limit, the smaller value would be
    // stored here.
    clickItem(el::Shields, 0);
    EXPECT_EQ(l->Shields[1].ShatterThreshold, 150);

    // From a melee weapon to a potion: the damage edit keeps its text, disabled.
    clickItem(el::MeleeWeapons, 0);
    const std::string damage = shown(number(TEquipmentForm::Damage));
    // A potion has neither damage nor blood field, so both edits are disabled, and the old damage
    // text must not be taken for the potion's.
    clickItem(el::Potions, 0);
    EXPECT_EQ(shown(number(TEquipmentForm::Damage)), damage);
    EXPECT_FALSE(number(TEquipmentForm::Damage).isEnabled());
    EXPECT_FALSE(number(TEquipmentForm::Blood).isEnabled());
    clickItem(el::BloodCharms, 0);
    EXPECT_TRUE(number(TEquipmentForm::Blood).isEnabled());
    type(number(TEquipmentForm::Blood), "4");
    // OK commits the item on show without another click, closes the editor and gives the menu
    // window back.
    form->OkBtn->click();
    EXPECT_EQ(l->BloodCharms[0].BloodDamage, 4);
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EquipmentEditor, CostThatDoesNotConvertIsReportedAndKept) {
    clickItem(el::Clothing, 0);
    // Kept only for the last check, which proves that 12.5 differs from the sample's cost and that
    // the commit really changed something.
    const double cost = l->ClothingItems[0].Cost;
    form->CostEdit->clear();
    EXPECT_EQ(dialogs.messages().back(), "'' is not a valid floating point value.");
    EXPECT_EQ(dialogs.asked.back().type, MsgType::Error);
    // Set in one step, so one message quotes the whole text. Unlike the number edits, the cost
    // edit keeps what it could not convert.
    type(*form->CostEdit, "12x");
    EXPECT_EQ(dialogs.messages().back(), "'12x' is not a valid floating point value.");
    EXPECT_EQ(shown(*form->CostEdit), "12x");
    type(*form->CostEdit, "12.5");
    clickItem(el::Clothing, 1);
    EXPECT_DOUBLE_EQ(l->ClothingItems[0].Cost, 12.5);
    EXPECT_NE(cost, 12.5);
}

// A typed cost is kept to the tenth, within what the tables read back: 1e308, which the table would
// hold as "1e+308" and the next start read as no number, is refused as it is typed.
TEST_F(EquipmentEditor, TypedCostsAreKeptToTheTenthWithinWhatTheTablesHold) {
    clickItem(el::Armors, 0);
    const std::string armour = l->Armors[0].Name;
    // Messages are counted from here, so earlier ones cannot disturb the comparison.
    const std::size_t before = dialogs.messages().size();
    form->CostEdit->selectAll();
    // Five keys, three messages: "1" and "1e3" are taken, while "1e", "1e30" and "1e308" are
    // refused. A refusal leaves the last accepted cost in the working copy.
    typeKeys(*form->CostEdit, "1e308");
    const std::vector<std::string> all = dialogs.messages();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(said, (std::vector<std::string>{"'1e' is not a valid floating point value.",
                                              "'1e30' is not a valid floating point value.",
                                              "'1e308' is not a valid floating point value."}));
    EXPECT_EQ(shown(*form->CostEdit), "1e308");
    EXPECT_EQ(form->workingCopies().armor.Cost, 1000); // "1e3" was the last text taken
    form->CostEdit->selectAll();
    // The separator must be the one the program reads on this system. 12.34 is kept as 12.3.
    typeKeys(*form->CostEdit, DecimalPointIsDot ? "12.34" : "12,34");
    EXPECT_EQ(form->workingCopies().armor.Cost, 12.3);
    form->CostEdit->selectAll();
    typeKeys(*form->CostEdit, DecimalPointIsDot ? "99999999999999.9" : "99999999999999,9");
    EXPECT_EQ(form->workingCopies().armor.Cost, field_codec::maxCost);
    // Still only the three refusals from above, so half-typed texts such as "12" followed by the
    // separator passed without a message.
    EXPECT_EQ(dialogs.messages().size(), before + 3);

    // Written by OK and read back as typed, without a note.
    form->OkBtn->click();
    const auto back = savedAndReadBack([](Lookup& tables) { tables.LoadEquipment(); });
    EXPECT_EQ(back->tableReport("EqArmor").reading, FileReading::Whole);
    // Looked up by name, so the check does not depend on where the armour stands in the table that
    // was read back.
    const Armor* read = entryNamed(back->Armors, back->ArmorCount, armour);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Cost, field_codec::maxCost);
}

TEST_F(EquipmentEditor, MissileKeepsASizeThatNamesNoMissileWeapon) {
    // Planted in the table before the click, because the click is what loads the missile.
    l->Missiles[0].Size = "No Such Bow";
    clickItem(el::Missiles, 0);
    EXPECT_TRUE(form->MissileWpnBox->isEnabled());
    EXPECT_EQ(form->MissileWpnBox->count(), l->MissileWeaponCount);
    // The box falls back to its first entry for display only. Leaving the missile must write the
    // old size back, not the text of that entry.
    EXPECT_EQ(form->MissileWpnBox->currentIndex(), 0);
    clickItem(el::Missiles, 1);
    EXPECT_EQ(l->Missiles[0].Size, "No Such Bow");
}

TEST_F(EquipmentEditor, NewDeleteAndTheNameRule) {
    clickItem(el::Shields, 0);
    // The kind of the new item comes from this box, not from the category on show, which is still
    // the shields.
    setItemIndex(*form->NewTypeBox, el::Potions);
    // The old count is also the zero-based index of the item that New appends.
    const int potions = l->PotionCount;
    form->NewItemBtn->click();
    ASSERT_EQ(l->PotionCount, potions + 1);
    EXPECT_EQ(l->Potions[potions].Name, "New Potion");
    EXPECT_EQ(l->Potions[potions].Category, "Magic, Potions");
    EXPECT_EQ(form->currentCategory(), el::Potions);
    EXPECT_EQ(form->currentIndex(), potions);
    EXPECT_EQ(TreeView::text(TreeView::child(form->EquipmentTree->root(el::Potions), potions)), "New Potion");
    // The name rule: a clash with another potion, not with an item of another list.
    type(*form->NameEdit, l->Potions[0].Name);
    EXPECT_EQ(dialogs.messages().back(), "Potion Names must be unique.");
    // The potion on show is edited in misc[4]. The clashing name was reported but not stored, so
    // the copy keeps the old one.
    EXPECT_EQ(form->workingCopies().misc[4].Name, "New Potion");
    type(*form->NameEdit, l->Shields[0].Name);
    EXPECT_EQ(form->workingCopies().misc[4].Name, l->Shields[0].Name);
    // An empty name is refused without being stored, and the edit goes back to the last accepted
    // name.
    form->NameEdit->clear();
    EXPECT_EQ(shown(*form->NameEdit), l->Shields[0].Name);

    // Delete answered No keeps the item and its edits.
    dialogs.answers = {MsgResult::No};
    form->KillItemBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "Delete the Potion '" + l->Shields[0].Name + "'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->PotionCount, potions + 1);
    EXPECT_EQ(form->currentCategory(), el::Potions);
    EXPECT_EQ(shown(*form->NameEdit), l->Shields[0].Name);
    // After a Yes the editor returns to the first armour instead of a neighbouring potion.
    dialogs.answers = {MsgResult::Yes};
    form->KillItemBtn->click();
    EXPECT_EQ(l->PotionCount, potions);
    EXPECT_EQ(form->currentCategory(), el::Armors);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(TreeView::childCount(form->EquipmentTree->root(el::Potions)), potions);

    // A full list refuses New with one message.
    setItemIndex(*form->NewTypeBox, el::Valuables);
    // Only the count is raised; the entries behind it are not filled, since New has to refuse on
    // the count alone.
    l->ValuableCount = Lookup::ValuableCapacity;
    form->NewItemBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "The valuable table is full (30 items); nothing was added.");
    EXPECT_EQ(l->ValuableCount, Lookup::ValuableCapacity);
}

TEST_F(EquipmentEditor, NewShowsNoneOfThePreviousItemsValues) {
    // From an armour with values in every armour and blood field, and from a missile with its
    // weapon and ranges: the new item's fields show its own values or nothing.
    struct Case {
        // The category shown first and the category New creates. A number missing from zeros must
        // be both blank and disabled.
        int from, kind;
        std::vector<TEquipmentForm::Number> zeros; // the new item's enabled numbers, all 0
    } cases[] = {
        {el::Armors, el::Clothing, {}},
        {el::Armors, el::Shields,
         {TEquipmentForm::Armor, TEquipmentForm::Mystic, TEquipmentForm::Initiative, TEquipmentForm::Shatter}},
        {el::Missiles, el::Potions, {}},
        {el::ThrowingWeapons, el::BloodCharms,
         {TEquipmentForm::Blood, TEquipmentForm::BloodWound, TEquipmentForm::Depatterning}},
    };
    // Makes the throwing weapon show a ticked strength box; otherwise the unticked box checked
    // below could pass without New having cleared it.
    l->ThrowingWeapons[0].AddStrength = "Yes";
    for (const Case& c : cases) {
        clickNode(*form->EquipmentTree, TreeView::child(form->EquipmentTree->root(c.from), 0));
        ASSERT_EQ(form->currentCategory(), c.from);
        setItemIndex(*form->NewTypeBox, c.kind);
        mouseClick(*form->NewItemBtn);
        ASSERT_EQ(form->currentCategory(), c.kind);
        // One flag decides both checks. For a new shield, armour, mystic, initiative and shatter
        // show "0" and are enabled, and the other numbers are empty and disabled.
        for (int n = 0; n < TEquipmentForm::NumberCount; ++n) {
            const auto number = static_cast<TEquipmentForm::Number>(n);
            const bool zero = std::find(c.zeros.begin(), c.zeros.end(), number) != c.zeros.end();
            EXPECT_EQ(shown(*form->Numbers[n].edit), zero ? "0" : "") << c.from << " to " << c.kind << ", " << n;
            EXPECT_EQ(form->Numbers[n].edit->isEnabled(), zero) << c.kind << ", " << n;
        }
        for (QLineEdit* range : form->RangeEdits)
            EXPECT_EQ(shown(*range), "") << c.from << " to " << c.kind;
        EXPECT_FALSE(form->AddStrengthBox->isChecked()) << c.from;
        EXPECT_EQ(form->MissileWpnBox->currentText(), "") << c.from;
    }
}

TEST_F(EquipmentEditor, LongTextsShowTheirStartAndTheNoteRunsOnAsOneSentence) {
    for (int i = 0; i < l->ArmorCount; ++i) {
        l->Armors[static_cast<std::size_t>(i)].Reference = "Ashenmoor Sample Rules, second printing, p304";
        // The number at the end keeps the names distinct.
        l->Armors[static_cast<std::size_t>(i)].Name = "Mail of the Far Marches and the Ashen Hills " + std::to_string(i);
    }
    form->close(); // opened again, the window shows the first armour anew
    EditEntranceForm->EqBtn->click();
    // Lets pending layout and paint events run, so that the widths and cursor positions measured
    // below are the final ones.
    QApplication::processEvents();
    for (QLineEdit* edit : {form->ReferenceEdit, form->NameEdit}) {
        // Guards the test itself: a text that fits its edit would show its start in any case.
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width())
            << fromQString(edit->objectName()); // longer than its edit
        EXPECT_EQ(edit->cursorPosition(), 0) << fromQString(edit->objectName());
        // The cursor's rectangle shows how far the edit has scrolled. With the cursor at 0 it must
        // lie within 8 pixels of the left edge.
        EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->contentsRect().left() + 8) << fromQString(edit->objectName());
    }
    auto* note = form->findChild<QLabel*>("RenameNoteLbl");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(fromQString(note->text()), "Note: Changing the name of an existing piece of Equipment will cause "
                                         "character files that use that item to load wrong or not at all.");
    EXPECT_LE(note->height(), 2 * note->fontMetrics().lineSpacing() + 4); // two lines in the window's width
    picture(*form, "equipment-long-texts");
}

TEST_F(EquipmentEditor, AnEmptyArmorListShowsNothingAndCommitsNothing) {
    // i is copied from the count once, so the loop presses Delete once per armour although the
    // count shrinks meanwhile. Each Yes brings up the first remaining armour for the next pass.
    for (int i = l->ArmorCount; i > 0; --i) {
        dialogs.answers = {MsgResult::Yes};
        form->KillItemBtn->click();
    }
    EXPECT_EQ(l->ArmorCount, 0);
    EXPECT_EQ(TreeView::childCount(form->EquipmentTree->root(0)), 0);
    EXPECT_FALSE(form->NameEdit->isEnabled());
    EXPECT_EQ(shown(*form->NameEdit), "");
    const std::size_t asked = dialogs.asked.size();
    form->KillItemBtn->click(); // nothing to remove, nothing asked
    EXPECT_EQ(dialogs.asked.size(), asked);
    // Leaving the empty list and pressing OK are the two moments that commit. Neither may write a
    // leftover working copy back as an armour.
    clickItem(el::Shields, 0);
    form->OkBtn->click();
    EXPECT_EQ(l->ArmorCount, 0);
}

TEST_F(EquipmentEditor, CancelRereadsTheCloseBoxNeitherAsksNorCommits) {
    const std::string name = l->Armors[0].Name;
    type(*form->NameEdit, "Uncommitted");
    // Closing the window drops the working copy without a question; only Cancel and Escape ask.
    form->close();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    EXPECT_EQ(l->Armors[0].Name, name);

    EditEntranceForm->EqBtn->click();
    EXPECT_EQ(shown(*form->NameEdit), name);
    type(*form->NameEdit, "Committed");
    form->OkBtn->click();
    EXPECT_EQ(l->Armors[0].Name, "Committed");
    EditEntranceForm->EqBtn->click();
    dialogs.answers = {MsgResult::No};
    // Answering No to the question keeps the editor open.
    form->CancelBtn->click();
    EXPECT_TRUE(form->isVisible());
    dialogs.answers = {MsgResult::Yes};
    key(*form, Qt::Key_Escape);
    EXPECT_EQ(dialogs.messages().back(), "Discard Changes?");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    // The tables as read at start (in file order): the OK earlier is dropped as well.
    bool found = false;
    // Searches the whole list, because after the tables are read again the armour need not be at
    // index 0.
    for (int i = 0; i < l->ArmorCount; ++i) {
        EXPECT_NE(l->Armors[static_cast<std::size_t>(i)].Name, "Committed");
        found = found || l->Armors[static_cast<std::size_t>(i)].Name == name;
    }
    EXPECT_TRUE(found);
}

} // namespace
