/*
 * Shows the description of the thread item that the opener has put into Item. Each show goes back
 * to the first choice and fills the memo from Item, so Item must be set before the window is
 * shown. The text is made with the main form's lookup, which therefore has to exist by then. The
 * control pointers have no value until build() has run.
 */
#include "ThreadDescriptionForm.h"

#include "Controls.h"
#include "FirstShow.h"
#include "MainFormServices.h"
#include "Memo.h"
#include "RadioGroup.h"
#include "Windows.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QPushButton>
#include <QVBoxLayout>

TThreadDescriptionForm* ThreadDescriptionForm = nullptr;

TThreadDescriptionForm::TThreadDescriptionForm()
    : SideWindow("ThreadDescriptionForm", "The Amber Cairn - Thread Item description") {
    setMinimumSize(217, 193);
    resize(460, 420);

    ThreadDescriptionForm = this;
    buildBeforeFirstShow(*this, [this] { build(); });
}

void TThreadDescriptionForm::build() {
    auto* layout = new QVBoxLayout(this);
    ShowGroup = new RadioGroup("Show", this);
    ShowGroup->setObjectName(QStringLiteral("ShowGroup"));
    ShowGroup->setItems({"Show only ranks already known", "Show full description"});
    layout->addWidget(ShowGroup);
    DescriptionMemo = new Memo(this);
    DescriptionMemo->setObjectName(QStringLiteral("DescriptionMemo"));
    DescriptionMemo->setReadOnly(true);
    DescriptionMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(DescriptionMemo, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    buttons->addWidget(OKBtn);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ShowGroup->onClick([this] { ShowGroupClick(); });
    onClick(*OKBtn, [this] { OKBtnClick(); });
    onShow(*this, [this] { FormShow(); });
    centreOnScreen(*this);
}

void TThreadDescriptionForm::FormShow() {
    DescriptionMemo->clear();
    ShowGroup->setItemIndex(0); // runs ShowGroupClick when the choice changes
    // Needed when the choice was already 0: setItemIndex then runs nothing, and the memo just
    // cleared would stay empty for the new item.
    ShowGroupClick();
}

void TThreadDescriptionForm::ShowGroupClick() {
    DescriptionMemo->setText(Item.DescriptionText(*MainForm->lookup, ShowGroup->itemIndex() == 1));
    // Puts the cursor at the start so that a long description is shown from its top.
    DescriptionMemo->moveCursor(QTextCursor::Start);
}

void TThreadDescriptionForm::OKBtnClick() {
    leave();
}
