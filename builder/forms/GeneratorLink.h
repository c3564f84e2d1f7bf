#pragma once
// The random-character generator's view of the main window. The main window owns its character
// through `characterOwner`; while the generator holds the previous character (from the hand-over
// to Generate, Cancel or close), the main window owns nothing, and it takes over whatever
// character is current again when the generator enables it.
#include "Npc.h"

class TMainForm;

class GeneratorLink : public NPCMainWindow {
  public:
    explicit GeneratorLink(TMainForm& main) : main_(main) {}

    // Gives up the main window's ownership of its character; the generator's TakeCharacter
    // follows at once.
    void handOver();

    void ShowCharacter() override;
    void AssignFreeSkillRanks() override;
    void setNameEditText(const std::string& text) override;
    void setMainWindowEnabled(bool enabled) override;
    const Lookup* ruleTables() const override;

  private:
    TMainForm& main_;
    Character* previous_ = nullptr; // the character handed over, to tell a fresh one on return
    bool previousModified_ = false;  // its modified flag, which a return of it keeps
};
