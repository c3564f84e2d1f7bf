#pragma once
// The postcard notice: the author's request for a postcard. Its OK returns to the window that
// opened it ("About": the about box, otherwise the main window).
#include "SideWindow.h"

#include <string>

class QPushButton;

class TPostcardForm : public SideWindow {
    Q_OBJECT
  public:
    TPostcardForm();

    void BitBtn1Click();

    std::string Opener;
    QPushButton* BitBtn1;

  private:
    void build(); // the controls, made before the first show

  protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TPostcardForm* PostcardForm;
