// The thread-item and thread-rank editors driven through their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <functional>

#include "Controls.h"
#include "EditorFormsFixture.h"
#include "Editorsplash.h"
#include "Editthreaditem.h"
#include "Editthreadrank.h"
#include "FieldCodec.h"
#include "FrameGroupBox.h"
#include "ListBox.h"
#include "Memo.h"
#include "SortedListBox.h"
#include "StringGrid.h"
#include "Text.h"
#include "ThreadItemFile.h"
#include "UpDown.h"

#include "../ui/KeyScript.h"

namespace {

// Drives the thread-item window, and through it the rank window, against the loaded tables. SetUp
// runs the splash's tick and then opens the window from the menu, so a test starts with item 0 in
// the form's working copy. An edit passes from the working copy to the item's slot in the lookup,
// and from there to the table file at the menu's OK; the tests look at each of these stages. The
// messages and questions on the way are answered by the scripted dialogs.
class ThreadItemEditor : public EditorForms {
  protected:
    TThreadItemForm* form = nullptr;
    TThreadRankForm* ranks = nullptr;
    Lookup* l = nullptr;

    void SetUp() override {
        EditorForms::SetUp();
        SplashForm->Timer1Timer();
        EditEntranceForm->show();
        form = ThreadItemForm;
        ranks = ThreadRankForm;
        l = &EditEntranceForm->lookup();
        // The tests address items up to slot 4, so a shorter table stops them here.
        ASSERT_GE(l->ThreadItemCount, 5);
        EditEntranceForm->ThreadBtn->click();
    }
    const ThreadItem& slot(int i) const { return l->ThreadItems[static_cast<std::size_t>(i)]; }
    // Puts the whole text in at once, so the form sees one change. With retype it sees each text
    // on the way, such as 2 before 20.
    static void type(QLineEdit& edit, const std::string& text) { edit.setText(toQString(text)); }
    // The edit's text selected and typed over, key by key.
    static void retype(QLineEdit& edit, const std::string& text) {
        edit.selectAll();
        typeKeys(edit, text);
    }
    static std::string shown(const QLineEdit& edit) { return fromQString(edit.text()); }
    // The row is set first, because the click handler moves the form to whichever row is current
    // by then.
    void clickRow(int row) {
        form->ItemList->setItemIndex(row);
        form->ItemListClick();
    }
    std::string preview() const { return form->FullDescriptionMemo->text(); }
    // The item's text as the preview should show it.
    std::string expectedText(const ThreadItem& item) { return item.DescriptionText(*l, true); }
};

TEST_F(ThreadItemEditor, ShowStartsOnItemZeroWithEveryListRebuilt) {
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(EditEntranceForm->isEnabled());
    EXPECT_EQ(form->windowTitle().toStdString(), "The Amber Cairn - Ledger Forge - Thread Items");
    EXPECT_EQ(form->ItemList->itemCount(), l->ThreadItemCount);
    // Race slot 0 is not offered for choice, so the list is one shorter than the table.
    EXPECT_EQ(form->RaceList->itemCount(), l->RaceCount - 1);
    EXPECT_EQ(form->DisciplineList->itemCount(), l->DisciplineCount);
    ASSERT_EQ(form->BaseCostBox->count(), 35);
    EXPECT_EQ(fromQString(form->BaseCostBox->itemText(0)), "0");
    EXPECT_EQ(fromQString(form->BaseCostBox->itemText(5)), "800");
    EXPECT_EQ(shown(*form->NameEdit), slot(0).Name);
    EXPECT_EQ(preview(), expectedText(slot(0)));
    picture(*form, "thread-items");
    clickRow(3);
    EXPECT_EQ(form->currentIndex(), 3);
    // Row 3 was current at the OK, yet the window opened again must start on item 0, in the form
    // as well as in the list.
    form->OkBtn->click();
    EditEntranceForm->ThreadBtn->click();
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(form->ItemList->itemIndex(), 0);
}

// Typed through the keys: what each number edit shows is what the item holds and the table file
// gets, emptied and typed anew, typed over, with letters, and beyond what the field can hold.
TEST_F(ThreadItemEditor, WholeNumbersTypedAnewShowWhatIsStoredAndSaved) {
    // The two member pointers let one loop cover several controls: spin picks the control on the
    // form, and field the number it fills in the item. The field is set to start before the keys
    // are typed.
    struct Case {
        const char* what;
        SpinEdit TThreadItemForm::*spin;
        int ThreadItem::*field;
        int start;
        const char* keys;
        const char* shown;
        int stored;
    };
    // Legend Points are shown in hundreds: 12000 shows as 120, three backspaces empty it, and 200
    // stores 20000. The largest text kept is 21474836, stored as 2147483600; one more would make
    // 2147483700, beyond the 2147483647 an int can hold. An edit left empty, or given a character
    // that is no digit, shows the stored number again.
    const Case cases[] = {
        {"Max Threads, backspace and 5", &TThreadItemForm::MaxThreads, &ThreadItem::MaxThreads, 1, "<End><BS>5", "5", 5},
        {"Max Threads beyond 32 bits", &TThreadItemForm::MaxThreads, &ThreadItem::MaxThreads, 1, "<All>99999999999",
         "2147483647", INT_MAX},
        {"Max Threads left empty", &TThreadItemForm::MaxThreads, &ThreadItem::MaxThreads, 7, "<All><Del><Out>", "7", 7},
        {"Dex beyond 32 bits", &TThreadItemForm::DexMin, &ThreadItem::DexRequirement, 0, "<All>12345678901",
         "2147483647", INT_MAX},
        {"Dex, a letter", &TThreadItemForm::DexMin, &ThreadItem::DexRequirement, 12, "<End>q", "12", 12},
        {"Dex, Return on the emptied edit", &TThreadItemForm::DexMin, &ThreadItem::DexRequirement, 12, "<All><BS><Ret>",
         "12", 12},
        {"Dex beyond the spinner", &TThreadItemForm::DexMin, &ThreadItem::DexRequirement, 12, "<All>45", "45", 45},
        {"Legend Points, three backspaces and 200", &TThreadItemForm::LPMin, &ThreadItem::LPRequirement, 12000,
         "<End><BS><BS><BS>200", "200", 20000},
        {"Legend Points beyond 32 bits", &TThreadItemForm::LPMin, &ThreadItem::LPRequirement, 0, "<All>21474837",
         "21474836", 2147483600},
        {"Spell Defense, a fraction", &TThreadItemForm::SpellDefense, &ThreadItem::SpellDefense, 13, "<End>.",
         "13", 13},
        {"Spell Defense beyond the spinner", &TThreadItemForm::SpellDefense, &ThreadItem::SpellDefense, 13,
         "<All>250", "250", 250},
    };
    for (const Case& k : cases) {
        // Only the case's own field is reset, so each field ends with the result of its last case:
        // 7, 45, 2147483600 and 250, the values checked after the loop.
        form->workingCopy().*k.field = k.start;
        form->ShowItem();
        // The member pointer picks the control on this form, and its edit then receives the keys.
        QLineEdit& edit = *(form->*k.spin).edit;
        typeScript(edit, *form->WeightEdit, k.keys);
        EXPECT_EQ(shown(edit), k.shown) << k.what;
        EXPECT_EQ(form->workingCopy().*k.field, k.stored) << k.what;
    }
    // The last value of each field, shown again as stored and written to the table file.
    const ThreadItem typed = form->workingCopy();
    form->ShowItem();
    EXPECT_EQ(shown(*form->MaxThreads.edit), "7");
    EXPECT_EQ(shown(*form->DexMin.edit), "45");
    EXPECT_EQ(shown(*form->LPMin.edit), "21474836");
    EXPECT_EQ(shown(*form->SpellDefense.edit), "250");
    // Two steps are needed to reach the file: this OK moves the working copy into the table in
    // memory, and the menu's OK writes the tables.
    form->OkBtn->click();
    EditEntranceForm->OkBtn->click();
    ASSERT_EQ(ended, 0);
    // A new lookup on the same folder reads the file itself, so the checks below do not rest on
    // what the editor still holds in memory.
    Lookup saved(dir.path(), Lookup::EditorThreadItemCapacity);
    saved.LoadThreadItems();
    const ThreadItem* back = nullptr;
    for (const ThreadItem& item : used(saved.ThreadItems, saved.ThreadItemCount))
        if (item.Name == typed.Name) back = &item;
    // Without a match the pointer stays null, and the checks below would read through it.
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->MaxThreads, 7);
    EXPECT_EQ(back->DexRequirement, 45);
    EXPECT_EQ(back->LPRequirement, 2147483600);
    EXPECT_EQ(back->SpellDefense, 250);
}

TEST_F(ThreadItemEditor, FieldsStoreTypedNumbersAndRefreshThePreview) {
    retype(*form->LPMin.edit, "20");
    EXPECT_EQ(form->workingCopy().LPRequirement, 2000);
    retype(*form->LPMin.edit, "50000"); // beyond the spinner, stored
    EXPECT_EQ(form->workingCopy().LPRequirement, 5000000);
    EXPECT_EQ(shown(*form->LPMin.edit), "50000");
    retype(*form->LPMin.edit, "30000000"); // a hundredfold beyond 32 bits: the most that fits
    EXPECT_EQ(form->workingCopy().LPRequirement, 2147483600);
    EXPECT_EQ(shown(*form->LPMin.edit), "21474836");
    form->workingCopy().LPRequirement = 2050;
    // Showing a value must not write it back: 2050 is shown as 20, and storing that again would
    // turn it into 2000.
    form->ShowItem();
    EXPECT_EQ(shown(*form->LPMin.edit), "20");
    EXPECT_EQ(form->workingCopy().LPRequirement, 2050);

    retype(*form->CircleMin.edit, "x");
    // The x is typed over the selected number, and the edit returns to the stored one instead of
    // staying empty.
    EXPECT_EQ(shown(*form->CircleMin.edit), std::to_string(slot(0).CircleRequirement));
    setItemIndex(*form->ItemTypeBox, 1);
    // Written straight into the working copy, past the controls. The preview can match only if the
    // weight edit below rebuilds it from the whole working copy.
    form->workingCopy().ItemType = "Miscellaneous";
    type(*form->WeightEdit, "7");
    EXPECT_EQ(preview(), expectedText(form->workingCopy()));

    const double cost = form->workingCopy().Cost;
    form->CostEdit->clear();
    EXPECT_EQ(dialogs.messages().back(), "'' is not a valid floating point value.");
    // The emptied edit brings a message, and the last valid cost stays in the item.
    EXPECT_EQ(form->workingCopy().Cost, cost);
}

// A typed cost is kept to the tenth, within what the table reads back; 1e308 is refused as typed.
TEST_F(ThreadItemEditor, TypedCostsAreKeptToTheTenthWithinWhatTheTableHolds) {
    // Kept to find the item again in the file that is read back at the end.
    const std::string name = form->workingCopy().Name;
    const std::size_t before = dialogs.messages().size();
    form->CostEdit->selectAll();
    typeKeys(*form->CostEdit, "1e308");
    ASSERT_EQ(dialogs.messages().size(), before + 3); // at "1e", "1e30" and "1e308"
    EXPECT_EQ(dialogs.messages().back(), "'1e308' is not a valid floating point value.");
    EXPECT_EQ(form->workingCopy().Cost, 1000); // "1e3" was the last text taken
    form->CostEdit->selectAll();
    typeKeys(*form->CostEdit, DecimalPointIsDot ? "-0.04" : "-0,04");
    // Of the texts on the way to the full number, only the lone minus sign is refused; from -0 on
    // each one is a number.
    EXPECT_EQ(dialogs.messages().back(), "'-' is not a valid floating point value.");
    // Rounded to the tenth, -0.04 gives a zero with a minus sign, which must be gone before the
    // cost is turned into text.
    EXPECT_EQ(generalNumberText(form->workingCopy().Cost), "0"); // not "-0"
    form->CostEdit->selectAll();
    typeKeys(*form->CostEdit, DecimalPointIsDot ? "99999999999999.9" : "99999999999999,9");
    // Fourteen nines and a tenth are exactly the greatest cost, so it is stored as typed.
    EXPECT_EQ(form->workingCopy().Cost, field_codec::maxCost);
    EXPECT_NE(preview().find("Cost : " + generalNumberText(field_codec::maxCost)), std::string::npos);
    // Three messages came from 1e308 and one from the lone minus sign; the greatest cost adds
    // none.
    EXPECT_EQ(dialogs.messages().size(), before + 4);

    form->OkBtn->click();
    const auto back = savedAndReadBack([](Lookup& tables) { tables.LoadThreadItems(); });
    // The table must read back whole, so a cost at the limit is one the reader accepts too.
    EXPECT_EQ(back->tableReport("EqThread").reading, FileReading::Whole);
    const ThreadItem* read = entryNamed(back->ThreadItems, back->ThreadItemCount, name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Cost, field_codec::maxCost);
}

TEST_F(ThreadItemEditor, RestrictionsBuildTheirTexts) {
    form->RaceAllowedRadio->click();
    EXPECT_EQ(form->workingCopy().RaceRequirement.substr(0, 5), "Only ");
    // Cutting row 0 moves the rest up, so the loop empties the list whatever the item held before.
    // The word Only stays, since it comes from the radio button and not from the races.
    while (form->RaceRestrictionList->itemCount() > 0) {
        form->RaceRestrictionList->setItemIndex(0);
        form->CutRestrictedRaceBtn->click();
    }
    EXPECT_EQ(form->workingCopy().RaceRequirement, "Only ");
    form->RaceList->setItemIndex(0);
    form->AddRestrictedRaceBtn->click();
    form->AddRestrictedRaceBtn->click(); // the same race twice: one entry
    form->RaceList->setItemIndex(1);
    form->AddRestrictedRaceBtn->click();
    EXPECT_EQ(form->RaceRestrictionList->itemCount(), 2);
    // The text follows the order of the shown list, not the order of adding. Each shown name is
    // looked up among the races from slot 1 on, and its identifier is added with a space after it.
    std::string expected = "Only ";
    for (const std::string& name : form->RaceRestrictionList->items())
        for (int i = 1; i < l->RaceCount; ++i)
            if (l->Races[static_cast<std::size_t>(i)].Name == name)
                expected += l->Races[static_cast<std::size_t>(i)].Identifier + " ";
    EXPECT_EQ(form->workingCopy().RaceRequirement, expected);
    form->RaceRestrictedRadio->click();
    // The two radio buttons share one list: the restricted text is the same identifiers without
    // the five characters of the leading Only and its space.
    EXPECT_EQ(form->workingCopy().RaceRequirement, expected.substr(5));
    EXPECT_EQ(preview(), expectedText(form->workingCopy()));
}

TEST_F(ThreadItemEditor, NameRuleNewDeleteAndConsolidate) {
    type(*form->NameEdit, slot(1).Name);
    EXPECT_EQ(dialogs.messages().back(), "Thread Item names must be unique.");
    // The taken name never reaches the working copy, which still has the name of item 0.
    EXPECT_EQ(form->workingCopy().Name, slot(0).Name);
    const int count = l->ThreadItemCount;
    form->NewItemBtn->click();
    EXPECT_EQ(l->ThreadItemCount, count + 1);
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(shown(*form->NameEdit), "New Thread Item");
    form->NewItemBtn->click();
    // New does not apply the rule for unique names: a second click gives a second entry with the
    // same name.
    EXPECT_EQ(slot(count + 1).Name, "New Thread Item");

    // Consolidate: empty ranks go, a damage step alone stays.
    ThreadItem& item = form->workingCopy();
    item.MaxRank = 4;
    item.Ranks.edit()[1].Description = "one";
    item.Ranks.edit()[4].DamageStep = 2;
    form->ConsolidateBtn->click();
    // Of ranks 1 to 4, only 1 and 4 hold anything. Ranks 2 and 3 go, old rank 4 becomes rank 2
    // with its damage step of 2, and the highest rank drops from 4 to 2.
    EXPECT_EQ(item.MaxRank, 2);
    EXPECT_EQ(item.Ranks[2].DamageStep, 2);
    EXPECT_EQ(fromQString(form->MaxRankDefinedLbl->text()), "2");

    dialogs.answers = {MsgResult::No};
    form->KillItemBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "Delete the Thread Item 'New Thread Item'?");
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(l->ThreadItemCount, count + 2);
    clickRow(3);
    // Read before the deletion, which moves item 4 down into slot 3.
    const std::string fourth = slot(4).Name;
    dialogs.answers = {MsgResult::Yes};
    form->KillItemBtn->click();
    EXPECT_EQ(l->ThreadItemCount, count + 1);
    EXPECT_EQ(slot(3).Name, fourth);
    EXPECT_EQ(form->currentIndex(), 0);
    EXPECT_EQ(form->ItemList->itemIndex(), 0);

    // A full table refuses New.
    l->ThreadItemCount = Lookup::EditorThreadItemCapacity;
    form->NewItemBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "The thread item table is full (200 items); nothing was added.");
    EXPECT_EQ(l->ThreadItemCount, Lookup::EditorThreadItemCapacity);
}

TEST_F(ThreadItemEditor, WithoutItemsTheFieldsAreEmptyAndDisabled) {
    const int count = l->ThreadItemCount;
    for (int i = 0; i < count; ++i) {
        // The answer is given anew for each deletion. After each one the form is back on item 0,
        // so the loop needs no row change.
        dialogs.answers = {MsgResult::Yes};
        form->KillItemBtn->click();
    }
    EXPECT_EQ(l->ThreadItemCount, 0);
    EXPECT_FALSE(form->NameEdit->isEnabled());
    EXPECT_EQ(shown(*form->NameEdit), "");
    // With no item left, Delete must not even ask, so the number of questions stays the same.
    const std::size_t asked = dialogs.asked.size();
    form->KillItemBtn->click();
    EXPECT_EQ(dialogs.asked.size(), asked);
    form->OkBtn->click();
    // The OK has no item to commit, and must not bring one back into the table.
    EXPECT_EQ(l->ThreadItemCount, 0);
}

TEST_F(ThreadItemEditor, ExportThenImportAddsTheItemUnderANewName) {
    ThreadItem& item = form->workingCopy();
    item.MaxRank = 1;
    item.Ranks.edit()[1].MaxKarma = 3;
    item.Ranks.edit()[1].KarmaStep = 1;
    const std::string file = (dir.path() / "export.mo2thd").string();
    // The scripted names serve both the file dialogs and the name question, and are used up in
    // order.
    dialogs.fileNames = {file};
    form->ExportBtn->click();
    ASSERT_EQ(dialogs.asked.back().kind, "save");
    // The edits above were made in the working copy only, so equal bytes show that the export
    // writes what is being edited, not the slot.
    EXPECT_EQ(readFileBytes(file), thread_item_file::text(item));

    const int count = l->ThreadItemCount;
    // The first answer is the file and the other two are names: the name of item 1 is taken and
    // asked for again, and Imported Copy is accepted.
    dialogs.fileNames = {file, slot(1).Name, "Imported Copy"};
    form->ImportBtn->click();
    ASSERT_EQ(l->ThreadItemCount, count + 1);
    EXPECT_EQ(slot(count).Name, "Imported Copy");
    EXPECT_EQ(slot(count).Ranks[1].MaxKarma, 3);
    EXPECT_EQ(form->currentIndex(), count);
    EXPECT_EQ(form->ItemList->itemIndex(), count);
    EXPECT_EQ(form->ItemList->itemText(count), "Imported Copy");
    EXPECT_EQ(slot(0).Ranks[1].MaxKarma, 3); // the working copy was committed first

    // Cancel in the name question adds nothing.
    dialogs.fileNames = {file};
    form->ImportBtn->click();
    EXPECT_EQ(l->ThreadItemCount, count + 1);
    // The last question was the one for the name, so the import got past the file and was given up
    // there.
    EXPECT_EQ(dialogs.asked.back().kind, "input");

    // A missing file and a file with problems add nothing; one message each.
    dialogs.fileNames = {(dir.path() / "none.mo2thd").string()};
    form->ImportBtn->click();
    EXPECT_EQ(dialogs.messages().back(), "File not found '" + (dir.path() / "none.mo2thd").string() + "'");
    // A file that exists but is of another kind: it gets the message for a file with problems, not
    // the one for a missing file.
    const std::string table = (data() / "EqThread.mo2data").string();
    dialogs.fileNames = {table};
    form->ImportBtn->click();
    EXPECT_EQ(dialogs.messages().back(), thread_item_file::problemMessage(table, {"This is not a thread item file."}));
    EXPECT_EQ(l->ThreadItemCount, count + 1);

    // A failed export names the file.
    const std::string bad = (dir.path() / "no" / "x.mo2thd").string();
    // The folder no does not exist in the test folder, so the file cannot be created.
    dialogs.fileNames = {bad};
    form->ExportBtn->click();
    // rfind from position 0 compares the start of the message only; the reason after the colon is
    // left open, as it comes from the failed write.
    EXPECT_EQ(dialogs.messages().back().rfind("The thread item file '" + bad + "' could not be written: ", 0), 0u);
}

TEST_F(ThreadItemEditor, CancelAndCloseBoxRules) {
    type(*form->NameEdit, "Changed Name");
    dialogs.answers = {MsgResult::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(slot(0).Name, "Changed Name"); // No commits
    EditEntranceForm->ThreadBtn->click();
    dialogs.answers = {MsgResult::Yes};
    form->CancelBtn->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(EditEntranceForm->isEnabled());
    // The name was in slot 0 in memory, but not in the file. Yes at Cancel reads the items again,
    // and the whole table is searched so that the name is left nowhere.
    for (int i = 0; i < l->ThreadItemCount; ++i)
        EXPECT_NE(slot(i).Name, "Changed Name");
}

// Adds the rank window to the open item window. That window edits a copy of its own, and its OK,
// its Previous and Next buttons, and No at its close box hand the rank over to the item's working
// copy. Tests set ranks directly through working() before they open one.
class ThreadRankEditor : public ThreadItemEditor {
  protected:
    void openRank(int n) { form->RankBtns[n]->click(); }
    ThreadItem& working() { return form->workingCopy(); }
};

TEST_F(ThreadRankEditor, ARankAboveMaxRankStartsFromTheOneBelowAndOkRaisesMaxRank) {
    working().MaxRank = 1;
    working().Ranks.edit()[2].Description = "old";
    working().Ranks.edit()[2].KeyKnowledge = "key";
    working().Ranks.edit()[2].DeedBonus = 300;
    working().Ranks.edit()[2].DamageStep = 9;
    // Ranks 1 and 2 get different damage steps to show where rank 3 starts from: 9 means the rank
    // just below it, 5 would mean the highest defined rank. Key knowledge and deed bonus are set
    // too, because they must not be carried over.
    working().Ranks.edit()[1].DamageStep = 5;
    openRank(3);
    EXPECT_TRUE(ranks->isVisible());
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(fromQString(ranks->HeaderLbl->text()), "Rank 3 Properties");
    EXPECT_EQ(fromQString(ranks->NextBtn->text()), "Add Rank");
    EXPECT_EQ(ranks->ownCopy().Ranks[3].DamageStep, working().Ranks[2].DamageStep);
    EXPECT_EQ(ranks->ownCopy().Ranks[3].KeyKnowledge, "");
    EXPECT_EQ(ranks->ownCopy().Ranks[3].DeedBonus, 0);
    picture(*ranks, "thread-rank");
    ranks->OKBtn->click();
    // Rank 3 was opened with a highest rank of 1, and OK raises that to the rank shown.
    EXPECT_EQ(working().MaxRank, 3);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(ranks->isVisible());
    EXPECT_EQ(fromQString(form->MaxRankDefinedLbl->text()), "3");
}

TEST_F(ThreadRankEditor, NextCommitsWithoutRaisingLastRankAndCloseYesKeepsTheItem) {
    working().MaxRank = 1;
    openRank(2);
    ranks->NextBtnClick();
    EXPECT_EQ(ranks->rank(), 3);
    EXPECT_EQ(working().MaxRank, 1); // Next does not raise it
    // Cancel on rank 3 leaves the highest rank at 1, although the window has moved up from rank 2
    // by then.
    ranks->CancelBtn->click();
    EXPECT_EQ(working().MaxRank, 1);

    // Rank 0 holds the basic properties and has nothing before it; rank 12 is the last and has
    // nothing after it. The button leading beyond either end is disabled.
    openRank(0);
    EXPECT_FALSE(ranks->PrevBtn->isEnabled());
    EXPECT_EQ(fromQString(ranks->HeaderLbl->text()), "Basic Properties");
    ranks->close();
    openRank(12);
    EXPECT_FALSE(ranks->NextBtn->isEnabled());
    ranks->PrevBtnClick();
    EXPECT_EQ(working().MaxRank, 12); // Last Rank raises it

    // The item's file text stands for the whole item, so one comparison covers every field the
    // file holds.
    const std::string before = thread_item_file::text(working());
    openRank(5);
    ranks->DescriptionMemo->setText("changed");
    // Yes throws the edit away, and the item keeps its old text.
    dialogs.answers = {MsgResult::Yes};
    ranks->close();
    EXPECT_EQ(thread_item_file::text(working()), before);
    EXPECT_TRUE(form->isEnabled());

    // Answered by default (Enter, Escape or its close box), the question keeps the edit.
    openRank(5);
    ranks->DescriptionMemo->setText("changed");
    dialogs.answers = {ScriptedDialogs::byDefault};
    ranks->close();
    EXPECT_EQ(dialogs.asked.back().keeping, MsgResult::No);
    EXPECT_EQ(working().Ranks[5].Description, "changed");
}

TEST_F(ThreadRankEditor, TalentsAndSpells) {
    working().MaxRank = 1;
    // An empty rank, so the counts below start from 0 whatever the table holds.
    working().Ranks.edit()[1] = ThreadItemRank();
    openRank(1);
    ranks->TalentList->setItemIndex(0);
    ranks->AddTalentBtn->click();
    ranks->AddTalentBtn->click(); // a duplicate: one bonus
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentCount, 1);
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentIds[0], l->Talents[0].Identifier);
    // Cells are addressed by column, then row. The first talent is in row 1 of this grid, and a
    // newly added one starts with a bonus of 1.
    EXPECT_EQ(ranks->TalentBonusGrid->cell(1, 1), "1");
    const std::size_t messages = dialogs.messages().size();
    ranks->TalentBonusEdit->selectAll();
    typeKeys(*ranks->TalentBonusEdit, "5");
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentBonuses[0], 5);
    EXPECT_EQ(ranks->TalentBonusGrid->cell(1, 1), "5");
    // A lone minus sign is the start of a number: kept without a message, the bonus unchanged.
    ranks->TalentBonusEdit->selectAll();
    typeKeys(*ranks->TalentBonusEdit, "-");
    EXPECT_EQ(fromQString(ranks->TalentBonusEdit->text()), "-");
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentBonuses[0], 5);
    typeKeys(*ranks->TalentBonusEdit, "2");
    // The 2 goes after the minus sign that was kept, and the two together make -2.
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentBonuses[0], -2);
    typeKeys(*ranks->TalentBonusEdit, "x"); // a letter: the stored bonus back at once
    EXPECT_EQ(fromQString(ranks->TalentBonusEdit->text()), "-2");
    // None of the refused or unfinished texts above may bring up a message box.
    EXPECT_EQ(dialogs.messages().size(), messages);

    // The deed bonus box takes any whole number of at least 0, listed or not.
    ranks->DeedBonusBox->lineEdit()->selectAll();
    typeKeys(*ranks->DeedBonusBox, "250");
    EXPECT_EQ(ranks->ownCopy().Ranks[1].DeedBonus, 250);
    typeKeys(*ranks->DeedBonusBox, "x");
    EXPECT_EQ(fromQString(ranks->DeedBonusBox->currentText()), "250");
    ranks->DeedBonusBox->lineEdit()->selectAll();
    typeKeys(*ranks->DeedBonusBox, "-5"); // below 0: the stored bonus back
    // A talent bonus may be negative, as the -2 above; a deed bonus may not, so 250 stays.
    EXPECT_EQ(ranks->ownCopy().Ranks[1].DeedBonus, 250);
    EXPECT_EQ(fromQString(ranks->DeedBonusBox->currentText()), "250");
    ranks->SpellGrid->selectGridRow(0);
    ranks->AddSpellBtn->click();
    ranks->AddSpellBtn->click();
    // Adding the same spell twice gives one entry, as with the talents.
    EXPECT_EQ(ranks->ownCopy().Ranks[1].SpellCount, 1);
    ranks->SpellAbilitiesGrid->setCurrentGridCell(0, 0);
    // A click on the frame of "Spell Abilities:" cuts the selected spell.
    const QPointF at(2, ranks->SpellAbilitiesBox->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, ranks->SpellAbilitiesBox->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, ranks->SpellAbilitiesBox->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A click is a press and a release, so both are sent, straight to the frame, where no child
    // widget can take them first.
    QApplication::sendEvent(ranks->SpellAbilitiesBox, &press);
    QApplication::sendEvent(ranks->SpellAbilitiesBox, &release);
    EXPECT_EQ(ranks->ownCopy().Ranks[1].SpellCount, 0);
    ranks->CutSpellBtn->click(); // nothing left: nothing happens
    EXPECT_EQ(ranks->ownCopy().Ranks[1].SpellCount, 0);
    // Row 1 is the first talent, as above. The second cut, with the list empty, must leave the
    // count at 0 and not take it below.
    ranks->TalentBonusGrid->setCurrentGridCell(0, 1);
    ranks->CutTalentBtn->click();
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentCount, 0);
    ranks->CutTalentBtn->click();
    EXPECT_EQ(ranks->ownCopy().Ranks[1].TalentCount, 0);
    ranks->OKBtn->click();
    EXPECT_EQ(working().Ranks[1].TalentCount, 0);
}

// Opened again, the window shows the tables as they are then, and its talent list starts at the
// top with the first talent chosen, whatever was scrolled or chosen before.
TEST_F(ThreadRankEditor, OpenedAgainShowsTheTablesAsTheyAreThen) {
    working().MaxRank = 1;
    openRank(1);
    // With more than one talent, the last one chosen below differs from the first, so the return
    // to the first can be seen.
    ASSERT_GT(l->TalentCount, 1);
    const int spells = ranks->SpellGrid->gridRows();
    ASSERT_GT(spells, 1);
    ranks->TalentList->setItemIndex(l->TalentCount - 1);
    ranks->TalentList->scrollToBottom();
    ranks->CancelBtn->click();

    // The changes add up, since the tables are not restored between cases. After the talent is
    // renamed, the later cases expect its new name as well, so their order cannot be changed
    // freely.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string talent;       // the first talent shown
        std::string spell;        // the first spell shown
        int spellRows;
    };
    // Copied before the cases rename both entries.
    const std::string firstTalent = l->Talents[0].Name;
    const std::string firstSpell = l->Spells[0][0]->Name;
    const Case cases[] = {
        {"tables unchanged", [] {}, firstTalent, firstSpell, spells},
        {"a talent renamed", [&] { l->Talents[0].Name = "Ashwake Listening"; }, "Ashwake Listening", firstSpell,
         spells},
        {"a spell renamed", [&] { l->Spells[0][0].edit().Name = "Cinder Hush"; }, "Ashwake Listening",
         "Cinder Hush", spells},
        {"a spell list shortened", [&] { --l->SpellCount[0]; }, "Ashwake Listening", "Cinder Hush", spells - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made while the rank window is closed, so only opening it again can bring the change into
        // its lists.
        c.change();
        openRank(1);
        EXPECT_EQ(ranks->TalentList->itemCount(), l->TalentCount);
        EXPECT_EQ(ranks->TalentList->itemText(0), c.talent);
        EXPECT_EQ(ranks->TalentList->itemIndex(), 0);
        EXPECT_EQ(ranks->TalentList->verticalScrollBar()->value(), 0);
        EXPECT_EQ(ranks->SpellGrid->gridRows(), c.spellRows);
        EXPECT_EQ(ranks->SpellGrid->cell(1, 0), c.spell);
        ranks->TalentList->setItemIndex(0);
        // Scrolled down at the end of each round, so the next opening has something to undo. The
        // check after it makes sure the list did scroll; on a list too short for that, the zero
        // position above would prove nothing.
        ranks->TalentList->scrollToBottom();
        ASSERT_GT(ranks->TalentList->verticalScrollBar()->value(), 0);
        ranks->CancelBtn->click();
    }
}

} // namespace

namespace {

// Return in a memo is a line break there, not the window's OK.
TEST_F(ThreadRankEditor, ReturnInAMemoBreaksTheLine) {
    openRank(1);
    // The window is made active first, so that the memo can hold the keyboard focus.
    ranks->activateWindow();
    QApplication::setActiveWindow(ranks);
    ranks->DescriptionMemo->setFocus();
    // Before Qt treats a key as a shortcut, it offers it to the focused widget as a
    // ShortcutOverride. Accepting it means the memo wants the key for itself, so Return goes to
    // the text and does not set off the default button.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(ranks->DescriptionMemo, &press);
    EXPECT_TRUE(press.isAccepted());
}

} // namespace
