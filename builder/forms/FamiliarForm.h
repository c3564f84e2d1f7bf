#pragma once
// The familiar window: created once at start-up, a captioned frame whose controls come with its own work.
#include "SideWindow.h"

class TFamiliarForm : public SideWindow {
    Q_OBJECT
  public:
    TFamiliarForm();
};

extern TFamiliarForm* FamiliarForm;
