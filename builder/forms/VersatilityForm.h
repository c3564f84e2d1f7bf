#pragma once
// The versatility window: created once at start-up, a captioned frame whose controls come with its own work.
#include "SideWindow.h"

class TVersatilityForm : public SideWindow {
    Q_OBJECT
  public:
    TVersatilityForm();
};

extern TVersatilityForm* VersatilityForm;
