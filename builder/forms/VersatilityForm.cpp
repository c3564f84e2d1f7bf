/*
 * Offers the versatility talents open to the current character and adds the chosen one. Each show
 * and each activation recomputes the candidates and refills the list in the same order. OK and a
 * double click share TakeSelectedTalent, which changes the character, refreshes the main form's
 * talent grid and leaves; Cancel leaves without a change.
 */
#include "VersatilityForm.h"

#include "Controls.h"
#include "Dialogs.h"
#include "FirstShow.h"
#include "ListBox.h"
#include "MainForm.h"
#include "Windows.h"
#include "WindowQuery.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TVersatilityForm* VersatilityForm = nullptr;

TVersatilityForm::TVersatilityForm() : SideWindow("VersatilityForm", "The Amber Cairn - Versatility") {
    VersatilityForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TVersatilityForm::build() {
    auto* layout = new QVBoxLayout(this);
    PromptLbl = new QLabel(QStringLiteral("Select your next Versatility Talent:"), this);
    PromptLbl->setObjectName(QStringLiteral("PromptLbl"));
    layout->addWidget(PromptLbl);
    TalentCandidateLBox = new ListBox(this);
    TalentCandidateLBox->setObjectName(QStringLiteral("TalentCandidateLBox"));
    layout->addWidget(TalentCandidateLBox, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setToolTip(QStringLiteral("Use the selected Talent."));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setToolTip(QStringLiteral("Return to Main."));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    onClick(*OkBtn, [this] { OkBtnClick(); });
    onClick(*CancelBtn, [this] { CancelBtnClick(); });
    TalentCandidateLBox->onDoubleClick([this] { TakeSelectedTalent(); });
    onActivate(*this, [this] { FormActivate(); });
    resize(320, 380);
    centreOnScreen(*this);
}

void TVersatilityForm::showEvent(QShowEvent* event) {
    // Without a window manager no activation may follow the show; the list is built here too.
    FormActivate();
    SideWindow::showEvent(event);
}

// May run twice for one opening, from the show and from the activation, so it starts from an empty
// candidate list each time. Without a main form the list box is emptied as well.
void TVersatilityForm::FormActivate() {
    candidates.clear();
    std::vector<std::string> names;
    if (MainFormWindow) {
        const Lookup& lookup = *MainFormWindow->lookup;
        candidates = Versatility::versatilityCandidates(*MainFormWindow->currentCharacter, lookup);
        // The candidate holds an index into the lookup's talents; the list shows the name found
        // there.
        for (const Versatility::Candidate& c : candidates)
            names.push_back(lookup.Talents[static_cast<std::size_t>(c.talent)].Name);
    }
    TalentCandidateLBox->setItems(names);
}

void TVersatilityForm::TakeSelectedTalent() {
    const int entry = TalentCandidateLBox->itemIndex();
    // The index is negative when nothing is selected, and OK then does nothing.
    if (entry < 0 || !MainFormWindow) return;
    TMainForm& main = *MainFormWindow;
    const Versatility::TakeResult taken = Versatility::takeVersatilityTalent(
        *main.currentCharacter, *main.lookup, TalentCandidateLBox->itemText(entry), candidates);
    // A refused talent leaves the window open for another choice, and the character is not marked
    // as modified.
    if (!taken.added) {
        dialogs().messageDlg(taken.message, MsgType::Error, MsgButtons::OK);
        return;
    }
    main.modified = true;
    main.FillTalentGrid();
    leave();
}
