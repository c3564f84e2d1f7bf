#pragma once
// The about box: product, version and credits, our own links, and the way to the postcard.
#include "SideWindow.h"

class QLabel;
class QPushButton;
class QTextEdit;

class TAboutForm : public SideWindow {
    Q_OBJECT
  public:
    TAboutForm();

    void FormShow();
    void CloseBtnClick();
    void Image2Click();
    void Image1Click();
    void Label16Click();
    void Label6Click();
    void Label1Click();

    QLabel* Image2;
    QLabel* VersionLbl;
    QLabel* Label2;
    QLabel* Image1;
    QLabel* Label3;
    QTextEdit* CreditsMemo;
    QLabel* Label16;
    QLabel* Label1;
    QLabel* Label6;
    QPushButton* CloseBtn;
  private:
    void build(); // the controls, made before the first show
};

extern TAboutForm* AboutForm;
