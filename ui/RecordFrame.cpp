/*
 * Builds the buttons and labels that record windows share and routes each way of leaving a window
 * through one helper. A window makes its buttons first, then binds them to its handlers; those can
 * call the leave functions, which settle the edits by commit or discard before running leave.
 */
#include "RecordFrame.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "Controls.h"
#include "Dialogs.h"
#include "Windows.h"

QPushButton* makeButton(QWidget& parent, const char* name, const char* caption) {
    auto* button = new QPushButton(caption, &parent);
    button->setObjectName(name);
    return button;
}

std::vector<QLabel*> makeRenameNote(QWidget& parent, std::initializer_list<const char*> lines, bool wrap) {
    std::vector<QLabel*> labels;
    for (const char* line : lines) {
        auto* label = new QLabel(line, &parent);
        // The size is read before the push, so numbering starts at 1.
        label->setObjectName(QStringLiteral("RenameNoteLbl%1").arg(labels.size() + 1));
        label->setWordWrap(wrap);
        labels.push_back(label);
    }
    // The count is known only after the loop, so a lone label is first named RenameNoteLbl1 and
    // renamed here.
    if (labels.size() == 1) labels[0]->setObjectName(QStringLiteral("RenameNoteLbl"));
    return labels;
}

void addRenameNote(QBoxLayout& into, QWidget& parent, std::initializer_list<const char*> lines, bool wrap) {
    for (QLabel* label : makeRenameNote(parent, lines, wrap))
        into.addWidget(label);
}

void makeOkCancel(QWidget& window, QPushButton*& ok, QPushButton*& cancel) {
    ok = makeButton(window, "OkBtn", "OK");
    ok->setDefault(true);
    cancel = makeButton(window, "CancelBtn", "Cancel");
}

void addOkCancel(QWidget& window, QHBoxLayout& row, QPushButton*& ok, QPushButton*& cancel, bool pushRight) {
    makeOkCancel(window, ok, cancel);
    if (pushRight) row.addStretch();
    row.addWidget(ok);
    row.addWidget(cancel);
}

void bindRecordFrame(QWidget& window, QPushButton& ok, QPushButton& cancel, RecordFrameHandlers handlers) {
    onClick(ok, handlers.ok);
    // Passed unmoved because the next line needs the same handler again.
    onClick(cancel, handlers.cancel);
    setUpSideWindow(window, handlers.cancel); // Return presses OK, the default button
    onShow(window, std::move(handlers.show));
    onClose(window, std::move(handlers.close));
}

bool askDiscardChanges() {
    return dialogs().messageDlg("Discard Changes?", MsgType::Confirmation, MsgButtons::YesNo,
                                MsgResult::No) == MsgResult::Yes;
}

namespace {

// The callbacks run unchecked, and calling an empty std::function throws, so a window must set
// each one its paths can reach.
void leaveWith(const LeaveRules& rules, bool discard) {
    if (discard)
        rules.discard();
    else
        rules.commit();
    rules.leave();
}

} // namespace

void leaveKeeping(const LeaveRules& rules) {
    leaveWith(rules, false);
}

void leaveCancelling(const LeaveRules& rules) {
    const bool discard = askDiscardChanges();
    // With cancelStaysOnNo false, No falls through with discard false: commit runs, then leave.
    if (!discard && rules.cancelStaysOnNo) return;
    leaveWith(rules, discard);
}

void leaveClosing(const LeaveRules& rules, QCloseEvent& event) {
    // Accepted before the question, so neither answer keeps the window open. Without closeAsks,
    // neither commit nor discard runs.
    event.accept();
    if (rules.closeAsks)
        leaveWith(rules, askDiscardChanges());
    else
        rules.leave();
}
