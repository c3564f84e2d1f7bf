#pragma once
// The new custom skill window: asks for the name of a new artisan or knowledge skill, adds it to
// the rule tables, rewrites the user skill tables and refills the main window's skill tree. OK
// (or Return) adds; Cancel, Escape and the close box only return to the main window.
#include "SideWindow.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TNewSkillForm : public SideWindow {
    Q_OBJECT
  public:
    TNewSkillForm();
    ~TNewSkillForm() override;

    // What the opener puts in place before showing the window; the edit's text comes selected.
    void prepare(const std::string& prompt, const std::string& name, const std::string& kind);

    void BitBtn1Click(); // OK
    void BitBtn2Click(); // Cancel

    // "Artisan" or "Knowledge"; any other kind adds nothing.
    std::string SkillKind;
    QLabel* Label1;
    QLineEdit* NewSkillEdit;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

  private:
    void build(); // the controls, made before the first show
    std::string preset_; // the opener's text in the edit
};

extern TNewSkillForm* NewSkillForm;
