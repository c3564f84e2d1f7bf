#pragma once
// The random-character generator's view of the main window. The main window stays the only owner
// of its current character: the generator swaps characters through `replaceCharacter`. Its first
// call is the hand-over; when the generator enables the main window again, a character given back
// keeps its modified flag, and a generated one belongs to no file.
#include "Npc.h"

class TMainForm;

class GeneratorLink : public NPCMainWindow {
  public:
    explicit GeneratorLink(TMainForm& main) : main_(main) {}

    void ShowCharacter() override;
    void AssignFreeSkillRanks() override;
    void setNameEditText(const std::string& text) override;
    void setMainWindowEnabled(bool enabled) override;
    std::unique_ptr<Character> replaceCharacter(std::unique_ptr<Character> next) override;
    const Lookup* ruleTables() const override;
    const Character* currentCharacter() const override;

  private:
    TMainForm& main_;
    bool handedOver_ = false;              // the generator holds the character below
    const Character* previous_ = nullptr; // the character handed over, to tell a fresh one on return
    bool previousModified_ = false;        // its modified flag, which a return of it keeps
};
