#pragma once
// What the record windows share around their own fields: the New and Delete buttons of the record
// list, the note that renaming a record breaks the files that use it, and the OK / Cancel group
// with Return and Escape for them, the window's show and close box, and how the window is left.
#include <functional>
#include <initializer_list>
#include <vector>

class QBoxLayout;
class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A push button with its object name, as the record buttons (New ..., Delete ...) are made.
QPushButton* makeButton(QWidget& parent, const char* name, const char* caption);

// The note's labels, one per line, named RenameNoteLbl1, RenameNoteLbl2, ...; a note of one line is
// named RenameNoteLbl and, when asked, wraps where its room ends.
std::vector<QLabel*> makeRenameNote(QWidget& parent, std::initializer_list<const char*> lines, bool wrap = false);
// The same labels, added under each other.
void addRenameNote(QBoxLayout& into, QWidget& parent, std::initializer_list<const char*> lines, bool wrap = false);

// Makes OkBtn (the default button) and CancelBtn as children of window.
void makeOkCancel(QWidget& window, QPushButton*& ok, QPushButton*& cancel);
// Makes them and adds them to the end of the row, after a stretch that pushes them right when asked.
void addOkCancel(QWidget& window, QHBoxLayout& row, QPushButton*& ok, QPushButton*& cancel, bool pushRight);

struct RecordFrameHandlers {
    std::function<void()> ok;
    std::function<void()> cancel;
    std::function<void()> show;
    std::function<void(QCloseEvent&)> close;
};
// Binds the buttons' clicks, Return to OK and Escape to Cancel, and the window's show and close box.
void bindRecordFrame(QWidget& window, QPushButton& ok, QPushButton& cancel, RecordFrameHandlers handlers);

// "Discard Changes?" answered Yes; Enter, Escape and the close box answer No, which keeps them.
bool askDiscardChanges();

// How a record window is left.
struct LeaveRules {
    std::function<void()> commit;  // keeps the edits
    std::function<void()> discard; // reads back what was saved
    std::function<void()> leave;   // gives the owner window back and hides this one
    bool cancelStaysOnNo = true;   // Cancel answered No: stays open, or keeps the edits and leaves
    bool closeAsks = true;         // the close box asks as Cancel does, or leaves the edits as they stand
};
// OK: keeps the edits and leaves.
void leaveKeeping(const LeaveRules& rules);
// Cancel: Yes discards and leaves; No stays or keeps the edits and leaves.
void leaveCancelling(const LeaveRules& rules);
// The close box: the window closes in any case; Yes discards, No keeps the edits.
void leaveClosing(const LeaveRules& rules, QCloseEvent& event);
