/*
 * Builds the random-character dialog and keeps its controls in step with the selection fields it
 * inherits from NPCGenerator. A handler copies the control it belongs to into those fields and
 * then runs the generator's step; controlsChanged and fillBoxes carry the fields back to the
 * controls. While they do so filling_ is set, so that changes made by code are not taken for the
 * user's. The controls are made late, so the methods that the generator may call early run
 * ensureBuilt first.
 */
#include "NPCForm.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Controls.h"
#include "Filling.h"
#include "FirstShow.h"
#include "ListBox.h"
#include "ProfessionOptionForm.h"
#include "Text.h"
#include "UpDown.h"
#include "Windows.h"

namespace {

// Hands the same pointer back with its own type, so a control can be made, named and stored in one
// expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The label has no parent yet; the layout that takes it gives it one.
QLabel* label(const char* caption, QWidget* buddy) {
    auto* l = new QLabel(caption);
    l->setBuddy(buddy);
    return l;
}

// Selects the item that shows the text; none when no item does.
void selectText(QComboBox& box, const std::string& value) {
    // findText compares the whole text and its case: "3d6 Optimized" selects item 2 of
    // AttributeBox, "3d6 optimized" gives -1 and so clears the selection.
    box.setCurrentIndex(box.findText(toQString(value)));
}

// Three radio buttons in a row inside the group box, named "<group>_<index>", ids 0..2.
QButtonGroup* radioGroup(QGroupBox& box, const std::array<const char*, 3>& captions,
                         std::array<QRadioButton*, 3>& buttons) {
    // The layout and the button group are children of the box and are deleted with it.
    auto* layout = new QHBoxLayout(&box);
    auto* group = new QButtonGroup(&box);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = new QRadioButton(captions[i]);
        // The box must have its object name before this call: "LPLimitGroup" gives
        // "LPLimitGroup_0" to "LPLimitGroup_2".
        buttons[i]->setObjectName(box.objectName() + "_" + QString::number(i));
        group->addButton(buttons[i], static_cast<int>(i));
        layout->addWidget(buttons[i]);
    }
    return group;
}

} // namespace

// The dialog has no parent, so no other widget deletes it. The widget pointers without an
// initialiser hold nothing usable until build has run.
TNPCForm::TNPCForm(NPCMainWindow* mainWindow, std::filesystem::path professionsFile,
                   std::function<ProfessionsFileRead()> readAhead)
    : QDialog(nullptr), NPCGenerator(mainWindow, std::move(professionsFile), std::move(readAhead)) {
    setObjectName("NPCForm");
    setWindowTitle("The Amber Cairn - Generate Character");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    buildBeforeFirstShow(*this, [this] { build(); });
}

// Makes the controls and layouts first, then connects the handlers, then shows the generator's
// state. The race and profession lists stay empty here; fillBoxes fills them.
void TNPCForm::build() {
    ProfessionsBox = named(new QComboBox, "ProfessionsBox");
    ProfessionModeGroup = named(new QGroupBox("Profession Generation Mode"), "ProfessionModeGroup");
    QButtonGroup* modes = radioGroup(*ProfessionModeGroup, {"Urban", "Rural", "Linear"}, modeButtons_);
    modeButtons_[0]->setChecked(true);
    // idClicked comes from a click and not from setChecked, so controlsChanged can check a button
    // without coming back here. The id is the button's place in the row: Rural stores 1.
    connect(modes, &QButtonGroup::idClicked, this, [this](int id) { ProfessionModeIndex = id; });

    GenderBox = named(new QComboBox, "GenderBox");
    for (const char* item : {"Random", "Male", "Female"})
        addItem(*GenderBox, item);
    AttributeBox = named(new QComboBox, "AttributeBox");
    for (const char* item : {"Don't Generate", "3d6 In order", "3d6 Optimized", "4d6 In order",
                             "4d6 Optimized", "6-5-4-4-3-3 Optimized"})
        addItem(*AttributeBox, item);
    RaceBox = named(new QComboBox, "RaceBox");

    LPLimitGroup = named(new QGroupBox("Legend Point Limitation"), "LPLimitGroup");
    QButtonGroup* limits = radioGroup(*LPLimitGroup, {"Legend Points", "Random", "Circle"}, limitButtons_);
    // The index is stored before the handler runs, as the handler has no other way to learn which
    // button was clicked.
    connect(limits, &QButtonGroup::idClicked, this, [this](int id) {
        if (filling_) return;
        LPLimitIndex = id;
        LPLimitGroupClick();
    });
    LimitLabel = named(new QLabel("Legend Point Limit"), "LimitLabel");
    LimitEdit = named(new QLineEdit("0"), "LimitEdit");
    LimitUD = named(new UpDown, "LimitUD");
    LimitUD->associate(LimitEdit);
    // A starting range; controlsChanged at the end of build replaces it with Limit.Minimum and
    // Limit.Maximum.
    LimitUD->setRange(0, 32000);
    LimitLbl = named(new QLabel("x 100 legend Points"), "LimitLbl");

    OptimizeGroup = named(new QGroupBox("Attribute Optimising"), "OptimizeGroup");
    OptimizeLbl = named(new QLabel("Mode"), "OptimizeLbl");
    OptimizeBox = named(new QComboBox, "OptimizeBox");
    addItem(*OptimizeBox, "By Profession");
    addItem(*OptimizeBox, "Custom");
    Label1 = named(new QLabel("Custom Stat order"), "Label1");
    StatOrderList = named(new ListBox, "StatOrderList");
    StatOrderList->setItems({CustomStatOrder.begin(), CustomStatOrder.end()});
    StatOrderUpBtn = named(new QPushButton(QString::fromUtf8("\u25B2")), "StatOrderUpBtn");
    StatOrderDownBtn = named(new QPushButton(QString::fromUtf8("\u25BC")), "StatOrderDownBtn");
    auto* optimizeLayout = new QGridLayout(OptimizeGroup);
    optimizeLayout->addWidget(OptimizeLbl, 0, 0);
    optimizeLayout->addWidget(OptimizeBox, 0, 1);
    optimizeLayout->addWidget(Label1, 1, 0, 1, 2);
    optimizeLayout->addWidget(StatOrderList, 2, 0, 2, 1);
    optimizeLayout->addWidget(StatOrderUpBtn, 2, 1);
    optimizeLayout->addWidget(StatOrderDownBtn, 3, 1);
    StatOrderList->setMaximumHeight(110);

    GenerateBtn = named(new QPushButton("&Generate"), "GenerateBtn");
    GenerateBtn->setDefault(true);
    centreOnEveryShow(*this);
    GenerateBtn->setAutoDefault(true);
    CancelBtn = named(new QPushButton("&Cancel"), "CancelBtn");
    // An auto-default button takes over Return when it has the focus. With this off here and on
    // Advanced, Return there still goes to Generate.
    CancelBtn->setAutoDefault(false);
    AdvancedBtn = named(new QPushButton("&Advanced"), "AdvancedBtn");
    AdvancedBtn->setAutoDefault(false);

    // Top down, in the tab order.
    auto* form = new QGridLayout;
    form->addWidget(label("Profession", ProfessionsBox), 0, 0);
    form->addWidget(ProfessionsBox, 0, 1);
    form->addWidget(ProfessionModeGroup, 1, 0, 1, 2);
    form->addWidget(label("Gender", GenderBox), 2, 0);
    form->addWidget(GenderBox, 2, 1);
    form->addWidget(label("Attribute Generation", AttributeBox), 3, 0);
    form->addWidget(AttributeBox, 3, 1);
    form->addWidget(label("Race", RaceBox), 4, 0);
    form->addWidget(RaceBox, 4, 1);
    form->addWidget(LPLimitGroup, 5, 0, 1, 2);
    auto* limitRow = new QHBoxLayout;
    limitRow->addWidget(LimitLabel);
    limitRow->addWidget(LimitEdit);
    limitRow->addWidget(LimitUD);
    limitRow->addWidget(LimitLbl);
    form->addLayout(limitRow, 6, 0, 1, 2);
    form->addWidget(OptimizeGroup, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AdvancedBtn);
    buttons->addStretch();
    buttons->addWidget(GenerateBtn);
    buttons->addWidget(CancelBtn);
    // Installing this layout on the dialog and adding the others to it makes the dialog the parent
    // of all the controls placed so far. setTabOrder below needs that, since both of its widgets
    // must be in the same window.
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);
    const std::initializer_list<QWidget*> tabOrder{
        ProfessionsBox,   modeButtons_[0], GenderBox,   AttributeBox,  RaceBox,
        limitButtons_[0], LimitEdit,       OptimizeBox, StatOrderList, StatOrderUpBtn,
        StatOrderDownBtn, AdvancedBtn,     GenerateBtn, CancelBtn};
    // Links neighbours pairwise: 14 entries give 13 links. The loop stops one short of the end
    // because it also reads the next entry. A radio group is entered through its first button.
    for (auto it = tabOrder.begin(); it + 1 != tabOrder.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));

    // The field gets the new text before the handler runs, because the generator's steps work on
    // the fields and not on the controls. The handlers below follow the same order.
    onChange(*ProfessionsBox, [this] {
        if (filling_) return;
        ProfessionsText = text(*ProfessionsBox);
        ProfessionsBoxChange();
    });
    onChange(*AttributeBox, [this] {
        if (filling_) return;
        AttributeText = text(*AttributeBox);
        AttributeBoxChange();
    });
    onChange(*OptimizeBox, [this] {
        if (filling_) return;
        OptimizeText = text(*OptimizeBox);
        OptimizeBoxChange();
    });
    onExit(*LimitEdit, [this] {
        if (filling_) return;
        Limit.EditText = text(*LimitEdit);
        LimitEditChange();
    });
    LimitUD->onClick([this](bool) {
        Limit.EditText = text(*LimitEdit);
        LimitUDClick();
    });
    StatOrderList->onChange([this] { StatOrderIndex = StatOrderList->itemIndex(); });
    // The selected row is read again at the click, so that the move applies to the row now
    // highlighted.
    onClick(*StatOrderUpBtn, [this] {
        StatOrderIndex = StatOrderList->itemIndex();
        StatOrderUpBtnClick();
    });
    onClick(*StatOrderDownBtn, [this] {
        StatOrderIndex = StatOrderList->itemIndex();
        StatOrderDownBtnClick();
    });
    // Gender and race have no change handler of their own, so their choice has to be collected
    // here before generating.
    onClick(*GenerateBtn, [this] {
        readControls();
        GenerateBtnClick();
    });
    onClick(*CancelBtn, [this] { CancelBtnClick(); });
    onClick(*AdvancedBtn, [this] { AdvancedBtnClick(); });
    // Comes before the size is taken, so that hidden limit buttons and the current captions count
    // in the size hint. It calls ensureBuilt while build is still running and relies on that not
    // starting a second build.
    controlsChanged();
    adjustSize();
    setFixedSize(sizeHint());
}

// Leaves out the profession mode and the limit kind: their click handlers already keep
// ProfessionModeIndex and LPLimitIndex up to date.
void TNPCForm::readControls() {
    ensureBuilt(*this); // the generator may call before the first show
    ProfessionsText = text(*ProfessionsBox);
    GenderIndex = itemIndex(*GenderBox);
    AttributeText = text(*AttributeBox);
    RaceText = text(*RaceBox);
    OptimizeText = text(*OptimizeBox);
    Limit.EditText = text(*LimitEdit);
    StatOrderIndex = StatOrderList->itemIndex();
}

void TNPCForm::fillBoxes() {
    ensureBuilt(*this); // the generator may call before the first show
    // Replacing the items can change the current text and raise the change handlers; without the
    // guard they would overwrite the very fields that are read below.
    FillingGuard guard(filling_);
    // The lists go in before the selections, since selectText can find a text only among the items
    // present.
    setItems(*RaceBox, RaceItems);
    setItems(*ProfessionsBox, ProfessionItems);
    selectText(*RaceBox, RaceText);
    setItemIndex(*GenderBox, GenderIndex);
    selectText(*ProfessionsBox, ProfessionsText);
    selectText(*AttributeBox, AttributeText);
    selectText(*OptimizeBox, OptimizeText);
}

// FormShow comes first, so that the boxes show the fields as it leaves them.
void TNPCForm::showEvent(QShowEvent* event) {
    FormShow();
    fillBoxes();
    QDialog::showEvent(event);
}

// Shows the generator's control state. The guard keeps the text and selection changes made here
// from running the handlers that could lead back to this method.
void TNPCForm::controlsChanged() {
    ensureBuilt(*this); // the generator may call before the first show
    FillingGuard guard(filling_);
    ProfessionModeGroup->setEnabled(ProfessionModeEnabled);
    // An index out of range is brought to the nearest button: -1 checks Urban, 7 checks Linear.
    modeButtons_[static_cast<std::size_t>(std::clamp(ProfessionModeIndex, 0, 2))]->setChecked(true);
    // With two entries in LPLimitItems the first two buttons show and the third is hidden. The
    // list may have three entries at most, one for each button.
    for (std::size_t i = 0; i < limitButtons_.size(); ++i)
        limitButtons_[i]->setVisible(i < LPLimitItems.size());
    if (LPLimitIndex >= 0 && LPLimitIndex < static_cast<int>(LPLimitItems.size()))
        limitButtons_[static_cast<std::size_t>(LPLimitIndex)]->setChecked(true);
    // The range is set before the position, so the position is set against the new limits. The
    // text follows, so the edit ends up showing Limit.EditText.
    LimitUD->setRange(Limit.Minimum, Limit.Maximum);
    LimitUD->setPosition(Limit.Position);
    setText(*LimitEdit, Limit.EditText);
    setText(*LimitLabel, Limit.LabelCaption);
    setText(*LimitLbl, Limit.UnitCaption);
    for (QWidget* w : std::initializer_list<QWidget*>{LimitLabel, LimitEdit, LimitUD, LimitLbl})
        w->setEnabled(Limit.Enabled);
    OptimizeGroup->setEnabled(OptimizeEnabled);
    OptimizeLbl->setEnabled(OptimizeEnabled);
    OptimizeBox->setEnabled(OptimizeEnabled);
    for (QWidget* w :
         std::initializer_list<QWidget*>{StatOrderList, StatOrderUpBtn, StatOrderDownBtn, Label1})
        w->setEnabled(StatOrderEnabled);
    StatOrderList->setItems({CustomStatOrder.begin(), CustomStatOrder.end()});
    // The list has just been refilled, so the selection is set again; after a move the highlight
    // is on the row that StatOrderIndex names.
    StatOrderList->setItemIndex(StatOrderIndex);
}

// The order matters: the user's present choices go into the fields, the generator takes in the new
// list, and the boxes are refilled from the fields. A profession text that the new list lacks
// leaves its box without a selection.
void TNPCForm::professionsChanged() {
    readControls(); // the choices stay
    NPCGenerator::professionsChanged();
    fillBoxes();
}

// hide() sends no close event, so this way out does not pass through closeEvent and its FormClose.
void TNPCForm::hideWindow() {
    QDialog::hide();
}

// QDialog calls this for Escape; sending it to the Cancel handler gives both the same result.
void TNPCForm::reject() {
    CancelBtnClick();
}

// QDialog's own closeEvent would call reject; it is not called here, so closing the window runs
// FormClose and not the Cancel handler.
void TNPCForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

// Does nothing until setProfessionOptionForm has supplied the window. This dialog stays disabled
// while that window is open; nothing in this method enables it again, so whatever ends the other
// window must.
void TNPCForm::AdvancedBtnClick() {
    if (!optionForm_) return;
    showWindow(*optionForm_);
    setEnabled(false);
}
