/*
 * Edits the talents of the shared lookup tables through a working copy, talent_, whose slot is
 * current_. The change handlers write into the copy, and commit stores it in the table when the
 * user picks another talent, adds one or ends by OK. List rows follow the table order, so current_
 * serves as both table index and list row. While filling_ is set, the handlers ignore changes, so
 * the form can fill its own controls without altering the talent.
 */
#include "Edittalents.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "DetailControls.h"
#include "Dialogs.h"
#include "Edit.h"
#include "EditorFields.h"
#include "RecordFrame.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Guard.h"
#include "Text.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"
#include "Windows.h"

namespace {

Lookup& tables() {
    return editorTables();
}

// Loops and range checks use this bounded count, so a bad TalentCount cannot lead past the array.
int usedTalents(const Lookup& l) {
    return usedCount(l.TalentCount, Lookup::TalentCapacity);
}

// Both arrays must keep the order of the items that build puts into ActionBox and KarmaBox,
// because itemOf returns a position used as the box index.
const char* const actionItems[] = {"Yes", "No", "Sustained"};
const char* const karmaItems[] = {"Yes", "No"};

// The item of a stored text: the first items by their text, any other text the last item.
template <std::size_t N> int itemOf(const char* const (&items)[N], const std::string& stored) {
    // The last item is not compared, as it is the fallback. For actionItems "No" gives 1, while
    // "Sustained" and any unknown text give 2; for karmaItems everything but "Yes" gives 1.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (stored == items[i]) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

} // namespace

TTalentForm::TTalentForm() {
    setObjectName("TalentForm");
    setWindowTitle("The Amber Cairn - Ledger Forge - Talents");
    resize(760, 520);
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TTalentForm::build() {
    auto* top = new QHBoxLayout(this);

    TalentList = named<QListWidget>(*this, "TalentList");
    addListColumn(*top, *TalentList, "Talents:", "Click a Talent to edit it.", 1);

    QVBoxLayout* dataSide = addColumn(*top, *this, "Talent Data:", 2);
    auto box = [this](const char* name, std::initializer_list<const char*> items) {
        auto* b = named<QComboBox>(*this, name);
        for (const char* item : items)
            addItem(*b, item);
        return b;
    };
    NameEdit = named<QLineEdit>(*this, "NameEdit");
    ReferenceEdit = named<QLineEdit>(*this, "ReferenceEdit");
    StrainEdit = named<QLineEdit>(*this, "StrainEdit");
    OfficialBox = makeOfficialBox(*this);
    // The position carries meaning: the stored key is the index less one, so "None" is -1,
    // Dexterity 0 and Charisma 5.
    AttributeBox = box("AttributeBox",
                       {"None", "Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"});
    ActionBox = box("ActionBox", {"Yes", "No", "Sustained"});
    KarmaBox = box("KarmaBox", {"Yes", "No"});
    // Starts without items, since they depend on the talents; FillBaseTalentBox supplies them.
    BaseTalentBox = box("BaseTalentBox", {});
    BaseTalentBox->setToolTip("Some Talents use another Talent's ranks as a further modifier.");
    Mod = makeReadOnlySpinEdit(this, "Mod", -10, 25);
    fitSpinEdit(Mod);

    FieldGrid fields(*this);
    fields.fields({
        {"Name:", NameEdit},
        {"Official:", OfficialBox},
        {"Reference:", ReferenceEdit},
        {"Associated Attribute:", AttributeBox},
        {"Modifier:", Mod.edit, Mod.spinner},
        {"Strain:", StrainEdit},
        {"Action:", ActionBox},
        {"Requires Karma:", KarmaBox},
        {"Add other Talent Rank:", BaseTalentBox},
    });
    fields.layout()->setColumnStretch(3, 1);
    dataSide->addLayout(fields.layout());

    auto* ratings = new QGroupBox("Stat Modifiers (Durability)", this);
    FieldGrid ratingFields(*ratings, *new QGridLayout(ratings));
    // Ties a spin edit of the form to its texts and to the Talent member it changes, so one loop
    // can build and connect the three ratings.
    struct Rating {
        SpinEdit* spin;
        const char* name;
        const char* caption;
        const char* hint;
        int Talent::*field;
    };
    const Rating rows[] = {
        {&Unc, "Unc", "Unconscious:", "Unconsciousness Rating Increase per rank (as used in Durability).",
         &Talent::UnconsciousnessRatingModifier},
        {&Death, "Death", "Death:", "Death Rating Increase per rank (as used in Durability).",
         &Talent::DeathRatingModifier},
        {&Spell, "Spell", "Spell Defense:", "Spell Defense Increase per rank (as used in Earth Skin).",
         &Talent::SpellDefenseModifier},
    };
    for (const Rating& rating : rows) {
        *rating.spin = makeReadOnlySpinEdit(ratings, rating.name, 0, 25);
        fitSpinEdit(*rating.spin);
        rating.spin->edit->setToolTip(rating.hint);
        rating.spin->spinner->setToolTip(rating.hint);
        ratingFields.field(rating.caption, *rating.spin);
        // The handler outlives this method, but rating is a reference into a local array. It
        // therefore captures copies of the two pointers; spin points to a member of the form,
        // which stays valid.
        const SpinEdit* spin = rating.spin;
        auto field = rating.field;
        // The member pointer is applied when the handler runs, so the number goes into whatever
        // talent_ holds then, not into the talent shown when the form was built.
        onChange(*rating.spin->edit, [this, spin, field] { numberChange(*spin, talent_.*field); });
    }
    ratingFields.layout()->setColumnStretch(3, 1);
    dataSide->addWidget(ratings);
    SkillBox = named<QCheckBox>(*this, "SkillBox", "Add identical General Skill");
    dataSide->addWidget(SkillBox);
    addRenameNote(*dataSide, *this,
                  {"Note: Changing the name of an existing Talent", "will cause character files that use that Talent to ",
                   "load wrong or not at all, and may make it ", "impossible to start The Amber Cairn."});
    dataSide->addStretch();

    NewTalentBtn = makeButton(*this, "NewTalentBtn", "&New Talent");
    KillTalentBtn = makeButton(*this, "KillTalentBtn", "&Delete Talent");
    addOkCancel(*this, *addButtonRow(*dataSide, {NewTalentBtn, KillTalentBtn}), OkBtn, CancelBtn, true);

    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onChange(*StrainEdit, [this] { StrainEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*AttributeBox, [this] { AttributeBoxChange(); });
    onChange(*ActionBox, [this] { ActionBoxChange(); });
    onChange(*KarmaBox, [this] { KarmaBoxChange(); });
    onChange(*BaseTalentBox, [this] { BaseTalentBoxChange(); });
    onChange(*Mod.edit, [this] { numberChange(Mod, talent_.AttributeModifier); });
    // A click, or the arrow keys moving the selection, shows the entry's talent.
    connect(TalentList, &QListWidget::currentRowChanged, this, [this] {
        // TalentListClick does not test filling_ itself. Without this check, clearing or filling
        // the list would change the current row and commit the working copy in the middle of a
        // refill.
        if (!filling_) runGuarded([this] { TalentListClick(); });
    });
    onClick(*NewTalentBtn, [this] { NewTalentBtnClick(); });
    onClick(*KillTalentBtn, [this] { KillTalentBtnClick(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
}

void TTalentForm::FormShow() {
    FillingGuard guard(filling_, false);
    current_ = 0;
    const Lookup& l = tables();
    // With no talents the form starts from a blank one; current_ = 0 is then outside the used
    // range, so commit stores nothing.
    talent_ = usedTalents(l) > 0 ? l.Talents[0] : Talent{};
    FillTalentList();
    FillBaseTalentBox();
    ShowTalent();
}

void TTalentForm::FillTalentList() {
    FillingGuard guard(filling_);
    TalentList->clear();
    const Lookup& l = tables();
    for (const Talent& talent : used(l.Talents, l.TalentCount)) TalentList->addItem(toQString(talent.Name));
    // Selects the row again after the clear. An empty list has no row to select.
    if (current_ < TalentList->count()) TalentList->setCurrentRow(current_);
}

void TTalentForm::FillBaseTalentBox() {
    FillingGuard guard(filling_);
    // The extra first item shifts the talents by one: talent i is item i + 1. ShowTalent and
    // BaseTalentBoxChange count on that.
    std::vector<std::string> items{"(None)"};
    const Lookup& l = tables();
    for (const Talent& talent : used(l.Talents, l.TalentCount)) items.push_back(talent.Name);
    setItems(*BaseTalentBox, items);
}

void TTalentForm::ShowTalent() {
    FillingGuard guard(filling_);
    const DetailControls details(*this, current_ >= 0 && current_ < usedTalents(tables()),
                                 {TalentList, NewTalentBtn, OkBtn, CancelBtn});
    setText(*NameEdit, talent_.Name);
    setText(*ReferenceEdit, talent_.Reference);
    setText(*StrainEdit, talent_.Strain);
    setItemIndex(*OfficialBox, officialIndex(talent_.Official));
    setItemIndex(*ActionBox, itemOf(actionItems, talent_.Action));
    setItemIndex(*KarmaBox, itemOf(karmaItems, talent_.RequiresKarma));
    // The reverse of AttributeBoxChange: key 0 selects item 1, and a value that is no attribute
    // key selects "None".
    setItemIndex(*AttributeBox, hasAttributeKey(talent_.AttributeKey) ? talent_.AttributeKey + 1 : 0);
    Mod.spinner->setPosition(talent_.AttributeModifier);
    // Item 0, "(None)", stays selected if no talent has the stored identifier.
    int base = 0;
    const Lookup& l = tables();
    for (auto [i, talent] : indexed(used(l.Talents, l.TalentCount)))
        if (talent.Identifier == talent_.BaseTalent) base = i + 1; // the last match
    setItemIndex(*BaseTalentBox, base);
    Unc.spinner->setPosition(talent_.UnconsciousnessRatingModifier);
    Death.spinner->setPosition(talent_.DeathRatingModifier);
    Spell.spinner->setPosition(talent_.SpellDefenseModifier);
    // The check is a request for the talent being edited, not part of its data, so it must not
    // carry over to the next one.
    setChecked(*SkillBox, false);
}

// The shared handler of the four number fields. The caller passes the member of talent_ to store
// into.
void TTalentForm::numberChange(const SpinEdit& spin, int& field) {
    if (filling_) return;
    storeWholeNumber(*spin.edit, field);
}

void TTalentForm::NameEditChange() {
    if (filling_) return;
    const std::string typed = text(*NameEdit);
    const Lookup& l = tables();
    // current_ tells the check which slot is the talent's own. A name that is taken is reported
    // and not stored, so talent_ keeps the last accepted name and identifier.
    if (nameTakenElsewhere(l.Talents, l.TalentCount, current_, typed)) {
        dialogs().showMessage("Talent names must be unique.");
        return;
    }
    talent_.Name = typed;
    // The identifier is derived from the name at each accepted change. ShowTalent compares it with
    // BaseTalent to find a talent's base.
    RemoveSpaces(talent_.Identifier, talent_.Name);
}

void TTalentForm::OfficialBoxChange() {
    if (filling_) return;
    talent_.Official = text(*OfficialBox);
}

void TTalentForm::ActionBoxChange() {
    if (filling_) return;
    talent_.Action = text(*ActionBox);
}

void TTalentForm::KarmaBoxChange() {
    if (filling_) return;
    talent_.RequiresKarma = text(*KarmaBox);
}

void TTalentForm::ReferenceEditChange() {
    if (filling_) return;
    talent_.Reference = text(*ReferenceEdit);
}

void TTalentForm::StrainEditChange() {
    if (filling_) return;
    talent_.Strain = text(*StrainEdit);
}

void TTalentForm::AttributeBoxChange() {
    if (filling_) return;
    const int index = itemIndex(*AttributeBox);
    // No selection (-1) is ignored; otherwise it would be stored as -2. "None" is stored as -1.
    if (index >= 0) talent_.AttributeKey = index - 1;
}

void TTalentForm::BaseTalentBoxChange() {
    if (filling_) return;
    const int index = itemIndex(*BaseTalentBox);
    const Lookup& l = tables();
    // Item 0 stores the text "(None)" itself; item 3 stores the identifier of Talents[2]. An index
    // beyond the used talents changes nothing.
    if (index == 0)
        talent_.BaseTalent = "(None)";
    else if (index >= 1 && index <= usedTalents(l))
        talent_.BaseTalent = l.Talents[static_cast<std::size_t>(index - 1)].Identifier;
}

// Copies the working talent into its slot, which changes the shared table at once. An empty table
// has no such slot, and nothing is written.
void TTalentForm::commit() {
    Lookup& l = tables();
    if (current_ < 0 || current_ >= usedTalents(l)) return;
    l.Talents[static_cast<std::size_t>(current_)] = talent_;
    if (checked(*SkillBox)) {
        // Runs after the talent is stored, so a refused skill is reported without holding back the
        // talent's own changes.
        const std::string refused = addIdenticalGeneralSkill(l, talent_);
        if (!refused.empty()) dialogs().showMessage(refused);
        FillingGuard guard(filling_);
        setChecked(*SkillBox, false); // one check adds one skill
    }
}

// Shows a changed name in the list without filling it again. It reads talent_ and current_, so it
// has to run before either moves on to another talent; without an entry at current_ it does
// nothing.
void TTalentForm::refreshCurrentEntry() {
    if (QListWidgetItem* entry = TalentList->item(current_)) {
        FillingGuard guard(filling_);
        entry->setText(toQString(talent_.Name));
    }
}

void TTalentForm::TalentListClick() {
    const int row = TalentList->currentRow();
    // The current row is -1 when the list has no selection.
    if (row < 0) return;
    // The commit must come before talent_ and current_ are replaced below, or the edits to the
    // talent being left would be lost.
    commit();
    refreshCurrentEntry();
    // Read after the refresh, so that a click on the entry just renamed looks for the new name. If
    // no talent has that name, the committed one stays current.
    const std::string wanted = fromQString(TalentList->item(row)->text());
    const Lookup& l = tables();
    for (auto [i, talent] : indexed(used(l.Talents, l.TalentCount)))
        if (talent.Name == wanted) {
            talent_ = talent;
            current_ = i;
            break;
        }
    ShowTalent();
}

void TTalentForm::NewTalentBtnClick() {
    Lookup& l = tables();
    // Tested before the commit, so a full table leaves the working copy and the list as they are.
    if (usedTalents(l) >= Lookup::TalentCapacity) {
        dialogs().showMessage(tableFullMessage("talent", Lookup::TalentCapacity, "talents"));
        return;
    }
    commit();
    refreshCurrentEntry();
    talent_ = Talent{};
    // The count must be read before the append raises it: with 12 talents in use the new one gets
    // index 12.
    current_ = l.TalentCount;
    appendBounded(l.Talents, l.TalentCount, talent_);
    {
        // Selecting the new row would otherwise run TalentListClick, which commits and looks the
        // talent up by name.
        FillingGuard guard(filling_);
        TalentList->addItem(toQString(talent_.Name));
        TalentList->setCurrentRow(current_);
    }
    // The new talent can itself serve as a base, so the box needs an item for it.
    FillBaseTalentBox();
    ShowTalent();
}

void TTalentForm::KillTalentBtnClick() {
    Lookup& l = tables();
    QListWidgetItem* selected = TalentList->currentItem();
    // Needs both a selected entry and a valid slot, since the question takes its name from the
    // entry and the removal its index from current_.
    if (!selected || current_ < 0 || current_ >= usedTalents(l)) return;
    if (dialogs().messageDlg("Delete the Talent '" + fromQString(selected->text()) + "'?",
                             MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    // The working copy belongs to the removed talent, so it is replaced without a commit; storing
    // it now would write it into a slot that is no longer its own.
    removeUsed(l.Talents, l.TalentCount, current_);
    // Set before the list is filled, because FillTalentList selects the row current_.
    current_ = 0;
    talent_ = l.Talents[0];
    FillTalentList();
    FillBaseTalentBox();
    ShowTalent();
}

// The three actions shared by OK, Cancel and closing: store the working copy, drop the edits,
// return to the menu. Dropping has to load the talents again, since moving between talents, adding
// and deleting have already changed the table.
LeaveRules TTalentForm::leaveRules() {
    return {[this] { commit(); }, [this] { tables().LoadTalents(); }, [this] { backToMenu(*this); }};
}

void TTalentForm::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TTalentForm::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TTalentForm::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
