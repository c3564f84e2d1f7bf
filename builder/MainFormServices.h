#pragma once
// What the character builder's no-argument wrappers (CharacterWindowReads.cpp) read of its main
// window: the one rule-table store and the current character. The main window derives from this
// and installs itself while it lives; tests install a plain instance. Read at each use, never kept.
class Lookup;
class Character;

struct MainFormServices {
    Lookup* lookup = nullptr;
    Character* currentCharacter = nullptr;
};

extern MainFormServices* MainForm;
