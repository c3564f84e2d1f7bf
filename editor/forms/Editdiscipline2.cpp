/*
 * Lets the user edit the disciplines of the shared lookup tables one at a time. Choosing a row
 * commits the working copy discipline_ to slot current_ of the table, loads the chosen slot and
 * shows it; the change handlers then write each edit into the copy, not into the table. While code
 * fills the controls, filling_ is true and their changes are ignored, so showing a record does not
 * edit it. A commit must come before the copy is replaced, except on deletion. Cancelling reloads
 * the tables, since earlier commits are already in them.
 */
#include "Editdiscipline2.h"

#include <QApplication>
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
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "Controls.h"
#include "Dialogs.h"
#include "DisabledClose.h"
#include "Edit.h"
#include "Editcircle.h"
#include "RecordFrame.h"
#include "EditorModel.h"
#include "EditorWindows.h"
#include "Filling.h"
#include "FirstShow.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Guard.h"
#include "Memo.h"
#include "ScreenFit.h"
#include "Text.h"
#include "UpDown.h"
#include "Windows.h"

namespace {

// Returns a reference to the lookup held by the entrance form, so a write through it changes the
// tables themselves. EditEntranceForm must exist before the first call.
Lookup& tables() {
    return EditEntranceForm->lookup();
}

// Callers keep the number in range first: a negative one would turn into a huge index here.
std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// Disciplines are numbered from 1, so the highest usable number is the capacity less one. The
// clamp keeps loops and hasCurrent inside the array even when the stored count is out of range: a
// count of -3 gives 0.
int disciplineCount(const Lookup& l) {
    return std::clamp(l.DisciplineCount, 0, Lookup::DisciplineCapacity - 1);
}

// ShowDiscipline uses the position as the row of OfficialBox and compares the first two texts
// only; other text falls to row 2, so No must stay last.
const char* const officialItems[] = {"Yes", "1ed", "No"};

void fillList(QListWidget& list, const std::vector<std::string>& items) {
    list.clear();
    for (const std::string& item : items)
        list.addItem(toQString(item));
}

std::vector<std::string> listItems(const QListWidget& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i)
        items.push_back(fromQString(list.item(i)->text()));
    return items;
}

} // namespace

// The controls are made by build just before the first show, so the pointers to them are null
// until then.
TDisciplineForm2::TDisciplineForm2() {
    setObjectName("DisciplineForm2");
    setWindowTitle("The Amber Cairn - Ledger Forge - Disciplines");
    setMinimumSize(800, 600);
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TDisciplineForm2::build() {
    auto* top = new QHBoxLayout(this);

    DisciplineList = named<QListWidget>(*this, "DisciplineList");
    QVBoxLayout* listSide =
        addListColumn(*top, *DisciplineList, "Disciplines:", "Click a Discipline to edit it.", 1);
    NewDisciplineBtn = makeButton(*this, "NewDisciplineBtn", "&New Discipline");
    KillDisciplineBtn = makeButton(*this, "KillDisciplineBtn", "&Delete Discipline");
    listSide->addWidget(NewDisciplineBtn);
    listSide->addWidget(KillDisciplineBtn);
    addOkCancel(*this, *addButtonRow(*listSide, {}), OkBtn, CancelBtn, false);

    // The field panel scrolls vertically when the window is low.
    auto* scroll = named<QScrollArea>(*this, "DataScroll");
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DataPanel = new QWidget;
    DataPanel->setObjectName("DataPanel");
    scroll->setWidget(DataPanel);
    auto* data = new QVBoxLayout(DataPanel);
    data->addWidget(new QLabel("Discipline Data:", DataPanel));
    NameEdit = named<QLineEdit>(*DataPanel, "NameEdit");
    OfficialBox = named<QComboBox>(*DataPanel, "OfficialBox");
    for (const char* item : officialItems)
        addItem(*OfficialBox, item);
    ReferenceEdit = named<QLineEdit>(*DataPanel, "ReferenceEdit");
    RuleSetBox = named<QComboBox>(*DataPanel, "RuleSetBox");
    RuleSetBox->hide();
    FieldGrid texts(*DataPanel);
    texts.at(0, 0, "Name:", NameEdit);
    texts.at(1, 0, "Official:", OfficialBox);
    texts.at(2, 0, "Reference:", ReferenceEdit);
    texts.layout()->setColumnStretch(1, 1);
    data->addLayout(texts.layout());
    addRenameNote(*data, *DataPanel,
                  {"Note: Changing the name of an existing Discipline",
                   "will cause character files that use that Discipline", "to load wrong or not at all."});
    auto* defined = new QHBoxLayout;
    defined->addWidget(new QLabel("Circles currently correctly defined:", DataPanel));
    CircleDefinedLbl = named<QLabel>(*DataPanel, "CircleDefinedLbl", "0");
    // Room for three digits keeps the layout still when the count goes from one digit to two.
    CircleDefinedLbl->setMinimumWidth(CircleDefinedLbl->fontMetrics().horizontalAdvance("000"));
    defined->addWidget(CircleDefinedLbl);
    defined->addStretch();
    data->addLayout(defined);

    auto* races = named<QGroupBox>(*DataPanel, "RacialRestrictionsGroup", "Racial Restrictions:");
    auto* raceGrid = new QGridLayout(races);
    raceGrid->addWidget(new QLabel("Races allowed\nin this Discipline:", races), 0, 0);
    raceGrid->addWidget(new QLabel("Races restricted \nfrom this Discipline:", races), 0, 2);
    RaceList = named<QListWidget>(*races, "RaceList");
    RestrictedList = named<QListWidget>(*races, "RestrictedList");
    // Room for eight races each; more scroll, and the details below take what is left.
    for (QListWidget* list : {RaceList, RestrictedList}) {
        list->setMinimumHeight(110);
        list->setMaximumHeight(8 * list->fontMetrics().lineSpacing() + 2 * list->frameWidth() + 4);
    }
    AddRestrictedRaceBtn = makeButton(*races, "AddRestrictedRaceBtn", ">>");
    AddRestrictedRaceBtn->setToolTip("Click to add the selected Race to the Restricted list.");
    CutRestrictedRaceBtn = makeButton(*races, "CutRestrictedRaceBtn", "<<");
    CutRestrictedRaceBtn->setToolTip("Click to remove the selected Race from the Restricted list.");
    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(AddRestrictedRaceBtn);
    moveButtons->addWidget(CutRestrictedRaceBtn);
    moveButtons->addStretch();
    raceGrid->addWidget(RaceList, 1, 0);
    raceGrid->addLayout(moveButtons, 1, 1);
    raceGrid->addWidget(RestrictedList, 1, 2);
    data->addWidget(races);

    auto* circles = new QGridLayout;
    for (int n = 1; n <= CircleButtons; ++n) {
        // The second space before a one-digit number brings the caption close to the width of the
        // two-digit ones.
        const std::string caption = n < 10 ? "Edit Circle  " + std::to_string(n) : "Edit Circle " + std::to_string(n);
        auto* button = named<QPushButton>(*DataPanel, QString("EdtCircle%1Btn").arg(n), toQString(caption));
        // Five buttons a row: circle 7 gives row 6 / 5 = 1 and column 6 % 5 = 1, circle 15 gives
        // row 2 and column 4.
        circles->addWidget(button, (n - 1) / 5, (n - 1) % 5);
        EdtCircleBtn[n] = button;
        // n is captured by value, so each button keeps its own circle number after the loop has
        // moved on. Slot 0 of the array stays null because circles count from 1.
        onClick(*button, [this, n] { EdtCircleBtnClick(n); });
    }
    data->addLayout(circles);

    auto* limit = named<QGroupBox>(*DataPanel, "LimitedSpellcastingGroup", "Limited Spellcasting");
    auto* limitGrid = new QGridLayout(limit);
    SpellLimitBox = named<QCheckBox>(*limit, "SpellLimitBox", "Limited number of spells");
    LimitLbl = named<QLabel>(*limit, "LimitLbl", "Limit:");
    SpellNumLimit = makeReadOnlySpinEdit(limit, "SpellNumLimit", 1, 100);
    SpellNumLimit.edit->setMaximumWidth(60);
    // Disabled at first to match the unticked box; showSpellLimit later switches label, edit and
    // arrows together.
    LimitLbl->setEnabled(false);
    SpellNumLimit.edit->setEnabled(false);
    SpellNumLimit.spinner->setEnabled(false);
    limitGrid->addWidget(SpellLimitBox, 0, 0);
    limitGrid->addWidget(LimitLbl, 0, 1);
    limitGrid->addLayout(editWithArrows(*SpellNumLimit.edit, *SpellNumLimit.spinner), 0, 2);
    limitGrid->addWidget(new QLabel("(Used officially only in the Wind-Dancer Discipline)", limit), 1, 0, 1, 3);
    limitGrid->setColumnStretch(3, 1);
    data->addWidget(limit);

    data->addWidget(new QLabel("Discipline Details:", DataPanel));
    DetailsMemo = named<Memo>(*DataPanel, "DetailsMemo");
    DetailsMemo->setReadOnly(true);
    DetailsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DetailsMemo->setMinimumHeight(160);
    data->addWidget(DetailsMemo, 1);
    top->addWidget(scroll, 2);

    // currentRowChanged also fires when code clears or refills the list; the filling_ test keeps
    // such changes from committing or loading a record.
    connect(DisciplineList, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) runGuarded([this] { DisciplineListClick(); });
    });
    onClick(*NewDisciplineBtn, [this] { NewDisciplineBtnClick(); });
    onClick(*KillDisciplineBtn, [this] { KillDisciplineBtnClick(); });
    onClick(*AddRestrictedRaceBtn, [this] { AddRestrictedRaceBtnClick(); });
    onClick(*CutRestrictedRaceBtn, [this] { CutRestrictedRaceBtnClick(); });
    onChange(*NameEdit, [this] { NameEditChange(); });
    onChange(*OfficialBox, [this] { OfficialBoxChange(); });
    onChange(*RuleSetBox, [this] { OfficialBoxChange(); });
    onChange(*ReferenceEdit, [this] { ReferenceEditChange(); });
    onClick(*SpellLimitBox, [this] { SpellLimitBoxClick(); });
    onChange(*SpellNumLimit.edit, [this] { SpellNumLimitEditChange(); });
    bindRecordFrame(*this, *OkBtn, *CancelBtn,
                    {[this] { OkBtnClick(); }, [this] { CancelBtnClick(); }, [this] { FormShow(); },
                     [this](QCloseEvent& event) { FormClose(event); }});
    // EdtCircleBtnClick disables this window while a circle is edited on its working copy, so it
    // has to stay open for that time.
    ignoreCloseWhileDisabled(*this);
    // As high as the field panel, so that it scrolls only where the screen has no room for it.
    const QMargins margins = top->contentsMargins();
    const int panelHeight = DataPanel->sizeHint().height() + 2 * scroll->frameWidth();
    // The height is what the panel asks for plus the margins, but at least 680: a panel of 700
    // with margins of 9 above and below gives 718, one of 500 gives 680.
    resizeWithinScreen(*this, QSize(960, std::max(680, panelHeight + margins.top() + margins.bottom())));
    centreOnScreen(*this);
}

// Reads the count from the table each time, so a number left over from a longer table is refused.
// Number 0 means there is no discipline; the handlers that write into the copy test this first.
bool TDisciplineForm2::hasCurrent() const {
    return current_ >= 1 && current_ <= disciplineCount(tables());
}

// Copies the whole record, with the changes the circle editor made to it. Without the test, an
// empty editor would write its blank copy into slot 0.
void TDisciplineForm2::commit() {
    if (hasCurrent()) tables().Disciplines[at(current_)] = discipline_;
}

// Refills the list and loads the first discipline without committing the copy, so pending edits
// are lost unless the caller commits first. KillDisciplineBtnClick relies on this, because its
// copy belongs to the deleted record. Row 0 stands for discipline 1.
void TDisciplineForm2::FillDisciplineList() {
    FillingGuard guard(filling_);
    const Lookup& l = tables();
    DisciplineList->clear();
    for (const Discipline& discipline : l.listedDisciplines())
        DisciplineList->addItem(toQString(discipline.Name));
    if (disciplineCount(l) >= 1) {
        DisciplineList->setCurrentRow(0);
        discipline_ = l.Disciplines[1];
        current_ = 1;
    } else {
        discipline_ = Discipline{};
        current_ = 0;
    }
}

void TDisciplineForm2::fillRaceLists() {
    const RaceLists lists = raceLists(tables(), discipline_.RacialRestrictions);
    fillList(*RaceList, lists.allowed);
    fillList(*RestrictedList, lists.restricted);
}

// Stores the count in the working copy as well as showing it, so the next commit carries a fresh
// NumberOfCircles into the table.
void TDisciplineForm2::CountDefinedCircles() {
    discipline_.NumberOfCircles = countDefinedCircles(discipline_);
    setText(*CircleDefinedLbl, std::to_string(discipline_.NumberOfCircles));
}

void TDisciplineForm2::showSpellLimit(bool limited) {
    LimitLbl->setEnabled(limited);
    SpellNumLimit.edit->setEnabled(limited);
    SpellNumLimit.spinner->setEnabled(limited);
    // A window's colour while a limit is set, a button face's while there is none.
    QPalette palette = SpellNumLimit.edit->palette();
    // The colours come from the application's palette because an earlier call may have replaced
    // the edit's own Base.
    const QPalette standard = QApplication::palette();
    palette.setColor(QPalette::Base, standard.color(limited ? QPalette::Base : QPalette::Button));
    SpellNumLimit.edit->setPalette(palette);
}

void TDisciplineForm2::ShowDiscipline() {
    FillingGuard guard(filling_);
    const bool any = hasCurrent();
    DataPanel->setEnabled(any);
    KillDisciplineBtn->setEnabled(any);
    if (!any) {
        // No discipline left: nothing to show and nothing that a handler could write into.
        NameEdit->clear();
        ReferenceEdit->clear();
        setItemIndex(*OfficialBox, -1);
        RaceList->clear();
        RestrictedList->clear();
        setText(*CircleDefinedLbl, "0");
        setChecked(*SpellLimitBox, false);
        showSpellLimit(false);
        DetailsMemo->setText("");
        return;
    }
    setText(*NameEdit, discipline_.Name);
    setText(*ReferenceEdit, discipline_.Reference);
    // Text other than Yes or 1ed is shown as No, but the copy keeps its own text until the box is
    // changed.
    int official = 2;
    for (int i = 0; i < 2; ++i)
        if (discipline_.Official == officialItems[i]) official = i;
    setItemIndex(*OfficialBox, official);
    fillRaceLists();
    CountDefinedCircles();
    // A SpellLimit of -1 stands for no limit; a limit of 3 gives a ticked box and position 3.
    const bool limited = discipline_.SpellLimit != -1;
    setChecked(*SpellLimitBox, limited);
    SpellNumLimit.spinner->setPosition(limited ? discipline_.SpellLimit : -1);
    showSpellLimit(limited);
    DetailsMemo->setText(discipline_.DescriptionText());
    lineUpTabbedValues(*DetailsMemo);
}

// Keeps the copy's name from becoming empty or equal to that of another discipline. Emptying the
// edit puts the old name back; that setText can call this handler again, and the equality test
// ends the second run.
void TDisciplineForm2::NameEditChange() {
    if (filling_ || !hasCurrent()) return;
    const std::string typed = text(*NameEdit);
    if (typed == discipline_.Name) return;
    if (typed.empty()) {
        setText(*NameEdit, discipline_.Name);
        return;
    }
    const Lookup& l = tables();
    for (int d = 1; d <= disciplineCount(l); ++d)
        if (d != current_ && l.Disciplines[at(d)].Name == typed) {
            dialogs().showMessage("Discipline Names must be unique.");
            return;
        }
    discipline_.Name = typed;
    // Identifier is derived from the name, so the two change together. The row text must follow as
    // well, because DisciplineListClick looks a record up by the text of its row.
    RemoveSpaces(discipline_.Identifier, discipline_.Name);
    if (QListWidgetItem* entry = DisciplineList->item(current_ - 1)) {
        FillingGuard guard(filling_);
        entry->setText(toQString(discipline_.Name));
    }
}

void TDisciplineForm2::OfficialBoxChange() {
    if (filling_ || !hasCurrent()) return;
    discipline_.Official = text(*OfficialBox);
}

void TDisciplineForm2::ReferenceEditChange() {
    if (filling_ || !hasCurrent()) return;
    discipline_.Reference = text(*ReferenceEdit);
}

void TDisciplineForm2::AddRestrictedRaceBtnClick() {
    QListWidgetItem* selected = RaceList->currentItem();
    if (!selected || !hasCurrent()) return;
    discipline_.RacialRestrictions =
        withRestriction(discipline_.RacialRestrictions, fromQString(selected->text()));
    // This clears RaceList and so deletes the item behind selected; the pointer must not be used
    // after this call.
    fillRaceLists();
}

void TDisciplineForm2::CutRestrictedRaceBtnClick() {
    const int cut = RestrictedList->currentRow();
    if (cut < 0 || !RestrictedList->currentItem() || !hasCurrent()) return;
    // The restrictions are built anew from the rows on show and the row to cut, so RestrictedList
    // must match the copy; fillRaceLists sees to that after each change.
    discipline_.RacialRestrictions = restrictionsWithout(listItems(*RestrictedList), cut);
    fillRaceLists();
}

// Ticking starts at 1 and unticking stores -1, so an earlier limit is not remembered: 7, unticked
// and ticked again, becomes 1. The guard keeps setPosition from writing back through
// SpellNumLimitEditChange.
void TDisciplineForm2::SpellLimitBoxClick() {
    if (filling_ || !hasCurrent()) return;
    FillingGuard guard(filling_);
    const bool limited = checked(*SpellLimitBox);
    discipline_.SpellLimit = limited ? 1 : -1;
    SpellNumLimit.spinner->setPosition(discipline_.SpellLimit);
    showSpellLimit(limited);
}

void TDisciplineForm2::SpellNumLimitEditChange() {
    if (filling_ || !hasCurrent()) return;
    discipline_.SpellLimit = SpellNumLimit.spinner->position();
}

void TDisciplineForm2::DisciplineListClick() {
    const int row = DisciplineList->currentRow();
    if (row < 0) return;
    // The commit comes first because the copy is about to be replaced, and because the search
    // below reads names from the table, which must hold a changed name before it can be found. If
    // no name matches, the present record is shown again.
    commit();
    if (QListWidgetItem* entry = hasCurrent() ? DisciplineList->item(current_ - 1) : nullptr) {
        FillingGuard guard(filling_);
        entry->setText(toQString(discipline_.Name));
    }
    const std::string wanted = fromQString(DisciplineList->item(row)->text());
    const Lookup& l = tables();
    for (int d = 1; d <= disciplineCount(l); ++d)
        if (l.Disciplines[at(d)].Name == wanted) {
            discipline_ = l.Disciplines[at(d)];
            current_ = d;
            break;
        }
    ShowDiscipline();
}

void TDisciplineForm2::NewDisciplineBtnClick() {
    Lookup& l = tables();
    const int count = disciplineCount(l);
    // Slots 1 to capacity less one can be used, so a capacity of 16 would take 15 disciplines.
    if (count >= Lookup::DisciplineCapacity - 1) {
        dialogs().showMessage(tableFullMessage("discipline", Lookup::DisciplineCapacity - 1, "disciplines"));
        return;
    }
    commit();
    discipline_ = newEditorDiscipline();
    current_ = count + 1;
    l.Disciplines[at(current_)] = discipline_;
    // The count must be raised before ShowDiscipline, whose hasCurrent would otherwise refuse the
    // new number.
    l.DisciplineCount = current_;
    {
        // Without the guard, setCurrentRow would run DisciplineListClick and look the record up by
        // name although it is already loaded.
        FillingGuard guard(filling_);
        DisciplineList->addItem(toQString(discipline_.Name));
        DisciplineList->setCurrentRow(DisciplineList->count() - 1);
    }
    ShowDiscipline();
}

void TDisciplineForm2::KillDisciplineBtnClick() {
    if (!hasCurrent()) return;
    if (dialogs().messageDlg("Delete the Discipline '" + discipline_.Name + "'?", MsgType::Confirmation,
                             MsgButtons::YesNo, MsgResult::No) != MsgResult::Yes)
        return;
    Lookup& l = tables();
    const int count = disciplineCount(l);
    // Later records move down to close the gap: deleting 2 of 5 copies 3, 4 and 5 into slots 2, 3
    // and 4, and the count becomes 4. Slot 5 keeps its old data but lies beyond the count.
    for (int d = current_; d < count; ++d)
        l.Disciplines[at(d)] = l.Disciplines[at(d + 1)];
    l.DisciplineCount = count - 1;
    FillDisciplineList();
    ShowDiscipline();
}

void TDisciplineForm2::EdtCircleBtnClick(int circle) {
    if (!hasCurrent() || circle < 1 || circle > CircleButtons) return;
    // The number is set before the window is shown, so that the circle editor can find its circle
    // as it opens. This window is then disabled, which stops the user from switching disciplines
    // under it.
    CircleForm->CircleNumber = circle;
    showWindow(*CircleForm);
    enableWindow(*this, false);
}

void TDisciplineForm2::FormShow() {
    {
        // filling_ starts true; the second argument leaves it false when the block ends, and from
        // then on the handlers accept the user's edits.
        FillingGuard guard(filling_, false);
        FillDisciplineList();
        ShowDiscipline();
    }
    DisciplineList->setFocus();
}

// Holds what the three ways out share: how to keep the edits, how to drop them and where to go
// next. Dropping loads the disciplines again, because moving between records has already committed
// changes to the table; load errors are shown in one message.
LeaveRules TDisciplineForm2::leaveRules() {
    return {[this] { commit(); },
            [] {
                std::string errors;
                tables().LoadDisciplines(errors);
                if (!errors.empty()) dialogs().showMessage(errors);
            },
            [this] { backToMenu(*this); }};
}

void TDisciplineForm2::OkBtnClick() {
    leaveKeeping(leaveRules());
}

void TDisciplineForm2::CancelBtnClick() {
    leaveCancelling(leaveRules());
}

void TDisciplineForm2::FormClose(QCloseEvent& event) {
    leaveClosing(leaveRules(), event);
}
