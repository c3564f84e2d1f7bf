// The knacks page: the knacks the character may learn, those it knows, and the details of one.
#include "MainForm.h"

#include "Controls.h"
#include "Functions.h"
#include "Knacks.h"
#include "ListBox.h"
#include "PageBuilder.h"

#include <QGroupBox>
#include <QLabel>

#include <array>
#include <string>
#include <vector>

// Shows the knacks the character may learn beside those it knows, with the details of one of them.
// The texts are kept in knacksValues and copied into the controls only once the page is built, so
// the lists can be filled before that. A click stores the selection and shows its details, while a
// double click learns or forgets the knack, refills both lists and updates the status. The details
// travel as eight texts whose order must match KnackDetailLbl.
void TMainForm::setupKnacksPage() {
    PageBuilder b(*Knacks);
    KnacksAvailableGroupBox = b.group("KnacksAvailableGroupBox", "Available Knacks", 1);
    b.label("Label103", "Click Knack for details.");
    KnacksAvailableList = b.list("KnacksAvailableList");
    b.label("Label102", "Double click to learn");
    b.endGroup();
    b.column();
    KnacksKnownGroupBox = b.group("KnacksKnownGroupBox", "Knacks Learned", 1);
    b.label("Label138", "Click Knack for details.");
    KnacksKnownList = b.list("KnacksKnownList");
    b.label("Label104", "Double click to forget");
    b.endGroup();
    b.column();
    b.group("GroupBox32", "Knack Details");
    // Shown in the order of the details; kept in KnackDetailLbl in the order the entry refresh
    // empties them (name, cost, talent, discipline, rank, strain, official, reference).
    const std::pair<const char*, const char*> details[8] = {
        {"KnackNameLbl", "Name :"},         {"KnackCostLbl", "Legend Points Cost :"},
        {"KnackDisciplineLbl", "Discipline :"}, {"KnackTalentLbl", "Talent :"},
        {"KnackRankLbl", "Talent Rank Minimum :"}, {"KnackStrainLbl", "Additional Strain :"},
        {"KnackOfficialLbl", "Official :"}, {"KnackReferenceLbl", "Reference :"}};
    // Maps the position on the page to the index in KnackDetailLbl. Only two differ: the
    // discipline is shown third but kept at 3, and the talent is shown fourth but kept at 2.
    // ShowKnackDetails fills its array in the kept order, so a change here needs the same change
    // there.
    const int slot[8] = {0, 1, 3, 2, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        KnackDetailLbl[slot[i]] = b.value(details[i].first, details[i].second, details[i].first);
        KnackDetailLbl[slot[i]]->setWordWrap(true);
    }
    b.stretch();
    b.endGroup();
    b.stretch();

    KnacksAvailableList->onChange([this] { KnacksAvailableListClick(); });
    KnacksAvailableList->onDoubleClick([this] { KnacksAvailableListDblClick(); });
    // Activating an entry runs the same handler as a double click, so learning works both ways.
    KnacksAvailableList->onActivate([this] { KnacksAvailableListDblClick(); });
    KnacksKnownList->onChange([this] { KnacksKnownListClick(); });
    KnacksKnownList->onDoubleClick([this] { KnacksKnownListDblClick(); });
    KnacksKnownList->onActivate([this] { KnacksKnownListDblClick(); });
}

void TMainForm::KnacksEnter() {
    logCall("KnacksEnter");
    FillKnackLists();
    // Creates eight empty texts, which blanks the labels. That differs from having no details at
    // all, in which case showKnackDetailValues leaves the labels alone.
    knacksValues.details.emplace();
    showKnackDetailValues();
}

void TMainForm::buildKnacksPage() {
    setupKnacksPage();
    KnacksAvailableGroupBox->setMinimumHeight(454);
    KnacksKnownGroupBox->setMinimumHeight(454);
    // These two calls bring in values stored before the page existed. Both return at once unless
    // knacksPage.built() already answers true at this point.
    showKnackLists();
    showKnackDetailValues();
}

void TMainForm::showKnackLists() {
    if (!knacksPage.built()) return;
    // A list that has never been filled is skipped, so the control keeps its content instead of
    // being emptied.
    if (knacksValues.available) KnacksAvailableList->setItems(*knacksValues.available);
    if (knacksValues.known) KnacksKnownList->setItems(*knacksValues.known);
}

void TMainForm::showKnackDetailValues() {
    if (!knacksPage.built() || !knacksValues.details) return;
    for (std::size_t i = 0; i < knacksValues.details->size(); ++i)
        setText(*KnackDetailLbl[i], (*knacksValues.details)[i]);
}

void TMainForm::FillKnackLists() {
    logCall("FillKnackLists");
    FillAvailableKnacks();
    FillKnownKnacks();
}

// Turns the table indexes from availableKnacks into names. Only the names reach the list, so the
// click handlers have to look the knack up again by its text.
void TMainForm::FillAvailableKnacks() {
    std::vector<std::string> names;
    for (int k : Knacks::availableKnacks(*currentCharacter, *lookup))
        names.push_back(lookup->Knacks[static_cast<std::size_t>(k)]->Name);
    knacksValues.available = std::move(names);
    if (knacksPage.built()) KnacksAvailableList->setItems(*knacksValues.available);
}

// Takes the used part of the character's knacks in their stored order, with none left out. The
// handlers of this list use the row as the index into c.Knacks, so sorting or filtering here would
// make them pick the wrong knack.
void TMainForm::FillKnownKnacks() {
    const Character& c = *currentCharacter;
    std::vector<std::string> names;
    for (const Knack& knack : used(c.Knacks, c.KnackCount)) names.push_back(knack.Name);
    knacksValues.known = std::move(names);
    if (knacksPage.built()) KnacksKnownList->setItems(*knacksValues.known);
}

void TMainForm::ShowKnackDetails() {
    const Knack& k = selectedKnack;
    // In the order of KnackDetailLbl, with the talent before the discipline, not in the order seen
    // on the page.
    const std::array<std::string, 8> values = {k.Name,
                                   std::to_string(k.LPCost),
                                   Knacks::knackTalentName(*lookup, k),
                                   k.Discipline,
                                   std::to_string(k.TalentRank),
                                   k.AdditionalStrain,
                                   k.Official,
                                   Knacks::knackReferenceText(k)};
    knacksValues.details = values;
    showKnackDetailValues();
}

void TMainForm::KnacksAvailableListClick() {
    const int entry = KnacksAvailableList->itemIndex();
    if (entry < 0) return;
    const int k = Knacks::findTableKnack(*currentCharacter, *lookup, KnacksAvailableList->itemText(entry));
    if (k < 0) return; // the tables no longer hold it: the details stay as they were
    selectedKnack = lookup->Knacks[static_cast<std::size_t>(k)];
    // The meaning of this index depends on selectedKnackKnown: here, with false, it points into
    // the lookup tables, while KnacksKnownListClick stores a position among the character's own
    // knacks and sets the flag to true. The two must be set together.
    selectedKnackIndex = k;
    selectedKnackKnown = false;
    ShowKnackDetails();
}

void TMainForm::KnacksAvailableListDblClick() {
    const int entry = KnacksAvailableList->itemIndex();
    if (entry < 0) return;
    Character& c = *currentCharacter;
    const int k = Knacks::findTableKnack(c, *lookup, KnacksAvailableList->itemText(entry));
    if (k >= 0) {
        selectedKnack = lookup->Knacks[static_cast<std::size_t>(k)];
        const Knacks::LearnResult learned = Knacks::learnKnack(c, selectedKnack);
        // A message means the knack was not learned: it is shown as a warning, and the modified
        // flag and the selected index stay as they were.
        if (!learned.message.empty()) {
            dialogs().messageDlg(learned.message, MsgType::Warning, MsgButtons::OK);
        } else {
            modified = true;
            selectedKnackIndex = learned.index;
            selectedKnackKnown = true;
        }
    }
    // Runs after a refusal or a failed lookup too, so an entry the tables no longer offer
    // disappears from the list.
    FillAvailableKnacks();
    FillKnownKnacks();
    UpdateStatus();
}

void TMainForm::KnacksKnownListClick() {
    const int entry = KnacksKnownList->itemIndex();
    const Character& c = *currentCharacter;
    // The row is checked against the used count, not just the size of the array, because entries
    // past KnackCount are not the character's knacks.
    if (entry < 0 || entry >= usedCount(c.KnackCount, c.Knacks.size())) return;
    selectedKnack = c.Knacks[static_cast<std::size_t>(entry)];
    selectedKnackIndex = entry;
    selectedKnackKnown = true;
    ShowKnackDetails();
}

void TMainForm::KnacksKnownListDblClick() {
    const int entry = KnacksKnownList->itemIndex();
    Character& c = *currentCharacter;
    // The row is passed on as the position in the character's knacks. forgetKnack is called only
    // for a real row, and when it returns false nothing is marked as changed or refreshed.
    if (entry < 0 || !Knacks::forgetKnack(c, entry)) return;
    modified = true;
    // The forgotten knack is selected no more.
    selectedKnack = Knack{};
    // No position is -1, since 0 is the character's first knack.
    selectedKnackIndex = -1;
    selectedKnackKnown = false;
    for (QLabel* label : KnackDetailLbl) setText(*label, "");
    // Both lists change: the forgotten knack leaves the known ones, and what can be learned is
    // worked out again.
    FillAvailableKnacks();
    FillKnownKnacks();
    UpdateStatus();
}
