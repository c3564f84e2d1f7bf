#pragma once
// What the rule records and the character model need of the character builder's main window: the
// one rule-table store and the current character. The main window derives from this; the other
// programs and the tests install a plain instance. Read at each use, never kept.
class Lookup;
class Character;

struct MainFormServices {
    Lookup* lookup = nullptr;
    Character* currentCharacter = nullptr;
};

extern MainFormServices* MainForm;
