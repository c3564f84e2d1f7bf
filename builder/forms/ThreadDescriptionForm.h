#pragma once
// The thread-item description window: created once at start-up, a captioned frame whose controls come with its own work.
#include "SideWindow.h"

class TThreadDescriptionForm : public SideWindow {
    Q_OBJECT
  public:
    TThreadDescriptionForm();
};

extern TThreadDescriptionForm* ThreadDescriptionForm;
