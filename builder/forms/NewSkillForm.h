#pragma once
// The new custom skill window: created once at start-up, a captioned frame whose controls come with its own work.
#include "SideWindow.h"

class TNewSkillForm : public SideWindow {
    Q_OBJECT
  public:
    TNewSkillForm();
};

extern TNewSkillForm* NewSkillForm;
