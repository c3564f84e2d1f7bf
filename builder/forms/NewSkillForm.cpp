/*
 * Asks for the name of a custom skill and has SkillRanks add it. The opener calls prepare, which
 * sets the prompt, the preset text and the skill kind, and then shows the window. OK either
 * refuses with a message and stays open, or refills the main window's skill tree and leaves;
 * Cancel just leaves.
 */
#include "NewSkillForm.h"

#include "Controls.h"
#include "Dialogs.h"
#include "FirstShow.h"
#include "MainForm.h"
#include "SkillRanks.h"
#include "Windows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TNewSkillForm* NewSkillForm = nullptr;

TNewSkillForm::TNewSkillForm() : SideWindow("NewSkillForm", "The Amber Cairn - New Skill") {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    NewSkillForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TNewSkillForm::build() {
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    NewSkillEdit = new QLineEdit(this);
    NewSkillEdit->setObjectName(QStringLiteral("NewSkillEdit"));
    layout->addWidget(NewSkillEdit);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true); // Return in the edit; Return on Cancel is Cancel
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    onClick(*BitBtn1, [this] { BitBtn1Click(); });
    onClick(*BitBtn2, [this] { BitBtn2Click(); });
    setTabOrder(NewSkillEdit, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    resize(360, 130);
    centreOnScreen(*this);
}

// The global pointer is cleared only while it still names this window, so a form created later
// keeps its place.
TNewSkillForm::~TNewSkillForm() {
    if (NewSkillForm == this) NewSkillForm = nullptr;
}

// Has to run before each use: preset_ and SkillKind stay as the last call set them, and
// BitBtn1Click relies on both.
void TNewSkillForm::prepare(const std::string& prompt, const std::string& name, const std::string& kind) {
    ensureBuilt(*this); // set before the window is shown
    setText(*Label1, prompt);
    setText(*NewSkillEdit, name);
    preset_ = name;
    // With the text selected, the first key typed replaces it.
    NewSkillEdit->selectAll();
    NewSkillEdit->setFocus();
    SkillKind = kind;
}

void TNewSkillForm::BitBtn1Click() {
    // The window stays open so that the name can be corrected.
    const auto refuse = [this](const std::string& message) {
        dialogs().showMessage(message);
        NewSkillEdit->selectAll();
        NewSkillEdit->setFocus();
    };
    // The text put in by the opener is a prompt, no name.
    if (!preset_.empty() && text(*NewSkillEdit) == preset_) return refuse("Please type the name of the new skill.");
    if (MainForm && MainForm->lookup) {
        const SkillRanks::CustomSkillResult result =
            SkillRanks::addCustomSkill(*MainForm->lookup, SkillKind, text(*NewSkillEdit));
        // A message means that the name was refused; an empty one means success.
        if (!result.message.empty()) return refuse(result.message);
    }
    // The tree is refilled after the tables have changed, so that it can show the new skill.
    if (MainFormWindow) MainFormWindow->FillSkillTree();
    leave();
}

void TNewSkillForm::BitBtn2Click() {
    leave();
}

