// The character page: description, race, legend points, karma and portrait.
#include "MainForm.h"

#include "Artwork.h"
#include "Controls.h"
#include "Filling.h"
#include "Functions.h"
#include "PageBuilder.h"
#include "Picture.h"
#include "Text.h"
#include "UpDown.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

void TMainForm::setupCharacterPage() {
    PageBuilder b(*CharacterTab);
    CharacterDescriptionGroupBox = b.group("CharacterDescriptionGroupBox", "Character Description");
    PlayerEdit = b.edit("PlayerEdit", "Player");
    b.row();
    NameEdit = b.edit("NameEdit", "Name", "(Unnamed)");
    NameEdit->setMinimumWidth(200);
    NameGenBtn = b.button("NameGenBtn", "Generate", "Click here to generate a name");
    b.endRow();
    SexCBox = b.combo("SexCBox", "Gender", {"Male", "Female"});
    b.row();
    AgeEdit = b.edit("AgeEdit", "Age");
    HeightEdit = b.edit("HeightEdit", "Height");
    WeightEdit = b.edit("WeightEdit", "Weight");
    b.endRow();
    b.row();
    HairEdit = b.edit("HairEdit", "Hair");
    EyesEdit = b.edit("EyesEdit", "Eyes");
    b.endRow();
    DescriptionMemo = b.memo("DescriptionMemo", "Description");
    b.endGroup();

    RaceGroupBox = b.group("RaceGroupBox", "Race", 1);
    RaceCBox = b.combo("RaceCBox", "Race", {});
    RaceCBox->setMinimumWidth(180);
    RacialAbilityLbl = b.value("RacialAbilityLbl", "Racial Abilities :");
    RacialAbilityLbl->setWordWrap(true);
    RaceOfficialLbl = b.value("RaceOfficialLbl", "Official :");
    RaceReferenceLbl = b.value("RaceReferenceLbl", "Reference :");
    RaceABModLbl = b.value("RaceABModLbl", "Attribute Modifiers :");
    b.stretch();
    b.endGroup();

    b.column();
    LegendPointsGroupBox = b.group("LegendPointsGroupBox", "Legend Points");
    LPAwardsEdit = b.edit("LPAwardsEdit", "Total Awarded :", "0");
    LPSpentLbl = b.value("LPSpentLbl", "Total Spent :", "0");
    LPAvailableLbl = b.value("LPAvailableLbl", "Available :", "0");
    LegendLbl = b.value("LegendLbl", "Legendary Status", "None");
    MiscLPEdit = b.edit("MiscLPEdit", "Misc. Spent :", "0");
    b.row();
    AwardLPsEdit = b.edit("AwardLPsEdit", "Award Legend Points :");
    AwardBtn = b.button("AwardBtn", "Award");
    b.endRow();
    b.row();
    SpendEdit = b.edit("SpendEdit", "Spend extra LP");
    SpendBtn = b.button("SpendBtn", "Spend");
    b.endRow();
    LPBreakDownBtn = b.button("LPBreakDownBtn", "View Legend Points breakdown");
    b.endGroup();

    KarmaGroupBox = b.group("KarmaGroupBox", "Karma");
    b.row();
    KarmaBoughtEdit = b.edit("KarmaBoughtEdit", "Bought :", "0");
    KarmaBoughtUD = b.spinner("KarmaBoughtUD", *KarmaBoughtEdit, 0, 32767, 0);
    KarmaSpentEdit = b.edit("KarmaSpentEdit", "Spent   :", "0");
    KarmaSpentUD = b.spinner("KarmaSpentUD", *KarmaSpentEdit, 0, 32767, 0);
    b.endRow();
    b.row();
    CurrentKarmaLbl = b.value("CurrentKarmaLbl", "Current");
    KarmaExclameImg = b.label("KarmaExclameImg", {});
    KarmaExclameImg->setPixmap(warningPicture(18));
    KarmaExclameImg->hide();
    b.endRow();
    b.row();
    KarmaCostLbl = b.value("KarmaCostLbl", "Cost");
    KarmaMaxLbl = b.value("KarmaMaxLbl", "Max");
    RacialStartingKarmaLbl = b.value("RacialStartingKarmaLbl", "Base");
    KarmaDiceLbl = b.value("KarmaDiceLbl", "Dice");
    b.endRow();
    b.endGroup();
    KarmaBoughtEdit->setReadOnly(true);
    KarmaSpentEdit->setReadOnly(true);
    KarmaGroupBox->setEnabled(false);

    PortraitGroupBox = b.group("PortraitGroupBox", "Portrait", 1);
    b.row();
    SelectPortraitBtn = b.button("SelectPortraitBtn", "Select");
    RemovePortraitBtn = b.button("RemovePortraitBtn", "Remove");
    b.endRow();
    PortraitPanel = new QLabel(QStringLiteral("(No portrait selected)"));
    PortraitPanel->setObjectName(QStringLiteral("PortraitPanel"));
    PortraitPanel->setAlignment(Qt::AlignCenter);
    PortraitPanel->setFrameShape(QFrame::StyledPanel);
    PortraitPanel->setMinimumSize(220, 260);
    b.add(PortraitPanel, {}, 1);
    auto* inner = new QVBoxLayout(PortraitPanel);
    inner->setContentsMargins(2, 2, 2, 2);
    PortraitImg = new PictureBox(PortraitPanel);
    PortraitImg->setObjectName(QStringLiteral("PortraitImg"));
    inner->addWidget(PortraitImg);
    PortraitImg->hide();
    b.endGroup();
}

void TMainForm::setCaptionFromName() {
    const std::string& name = currentCharacter->Name;
    setWindowTitle(toQString(name.empty() ? "The Amber Cairn" + ProgramVersionText
                                          : "The Amber Cairn " + ProgramVersionText + " - " + name));
}

void TMainForm::setKarmaDisplay() {
    Character& c = *currentCharacter;
    setText(*KarmaCostLbl, std::to_string(c.RaceData.KarmaCost));
    setText(*KarmaMaxLbl, std::to_string(c.MaximumKarma()));
    setText(*RacialStartingKarmaLbl, std::to_string(c.RaceData.StartingKarma));
    const int step = std::clamp<int>(c.KarmaStep(), 0, Lookup::MaxStep);
    setText(*KarmaDiceLbl, std::to_string(c.KarmaStep()) + " / " + lookup->DiceTexts[static_cast<std::size_t>(step)]);
    setText(*CurrentKarmaLbl, std::to_string(c.CurrentKarma));
    setText(*KarmaBoughtEdit, std::to_string(c.KarmaBought));
    setText(*KarmaSpentEdit, std::to_string(c.KarmaBought + c.RaceData.StartingKarma - c.CurrentKarma));
}

void TMainForm::enableKarmaControls() {
    Character& c = *currentCharacter;
    KarmaExclameImg->setVisible(c.CurrentKarma < 0 || c.CurrentKarma > c.MaximumKarma());
    const bool on = c.FirstDiscipline.CircleReached != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{KarmaGroupBox, KarmaCostLbl, KarmaMaxLbl, KarmaDiceLbl,
                                                      KarmaBoughtEdit, KarmaSpentEdit, RacialStartingKarmaLbl,
                                                      CurrentKarmaLbl, KarmaBoughtUD, KarmaSpentUD})
        w->setEnabled(on);
    for (QLineEdit* e : {KarmaBoughtEdit, KarmaSpentEdit}) {
        QPalette palette = e->palette();
        palette.setColor(QPalette::Base, palette.color(on ? QPalette::Window : QPalette::Button));
        if (on) palette.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        e->setPalette(palette);
    }
}

void TMainForm::CharacterTabEnter() {
    logCall("CharacterTabEnter");
    Character& c = *currentCharacter;
    setText(*LPAwardsEdit, std::to_string(c.LegendPoints));
    setText(*LPSpentLbl, std::to_string(c.LegendPointsSpent()));
    setText(*LPAvailableLbl, std::to_string(c.LegendPoints - c.LegendPointsUsed));
    {
        FillingGuard guard(filling);
        setKarmaDisplay();
    }
    enableKarmaControls();
}

// Race selection: the race is taken over here; the racial labels, spinner ranges and karma
// follow with the race page's own work.
void TMainForm::RaceChange() {
    logCall("RaceChange");
    if (filling) return;
    modified = true;
    const int item = itemIndex(*RaceCBox);
    if (item < 0 || item + 1 >= lookup->RaceCount || item + 1 >= Lookup::RaceCapacity) return;
    currentCharacter->SetRace(lookup->Races[static_cast<std::size_t>(item + 1)]);
    if (auto* label = Attributes->findChild<QLabel*>(QStringLiteral("RaceLbl")))
        setText(*label, currentCharacter->RaceData.Name);
}
