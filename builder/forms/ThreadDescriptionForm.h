#pragma once
// The thread-item description window: the description of one thread item, up to the ranks the
// character knows or in full. Created once at start-up; the opener puts the item into Item.
#include "SideWindow.h"
#include "ThreadItem.h"

class Memo;
class QPushButton;
class RadioGroup;

class TThreadDescriptionForm : public SideWindow {
    Q_OBJECT
  public:
    TThreadDescriptionForm();

    ThreadItem Item;

    RadioGroup* ShowGroup;
    Memo* DescriptionMemo;
    QPushButton* OKBtn;

    // Opens on the known ranks.
    void FormShow();
    // Fills the memo for the chosen item of ShowGroup.
    void ShowGroupClick();
    void OKBtnClick();
  private:
    void build(); // the controls, made before the first show
};

extern TThreadDescriptionForm* ThreadDescriptionForm;
