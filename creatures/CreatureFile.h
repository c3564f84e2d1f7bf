#pragma once
// The creature file: one creature per file in Data/Creatures, one keyword line per field, written
// with the shared field encoding. Lookup::SaveCreatures (CreatureFile.cpp) writes the whole table.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Creature.h"
#include "Lookup.h"

// The file's bytes: 50 + 5 A + 4 P + 4 E lines (A attack types, P powers, E equipment lines),
// every line one field with the end mark and a line feed. Texts go through safeFieldText, so that
// no TAB, vertical tab or form feed of the user splits a value into two tokens.
std::string creatureFileText(const Creature& creature);

// The file name of a species: the species without ! & : \ / | * ? " < > and blank, and without
// control bytes and leading and trailing dots, then ".mo2creature". A reserved device name (CON,
// PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, in any case, also before a dot) gets "_" in front; a name
// that is left empty becomes "Creature".
std::string creatureFileName(const std::string& species);

// The file names of a table of species, in the same order: where two names match ignoring case,
// the later ones get "_2", "_3", ... before the extension ("CaveBear", "CaveBear_2"), so that no
// creature's file replaces another's, also on a file system that ignores case. Names in `taken`
// (upper-cased) are given to none.
std::vector<std::string> creatureFileNames(const std::vector<std::string>& species, std::set<std::string> taken = {});

// The removable files of the creature folder that the last scan did not read whole (see
// Lookup::CreatureFiles), in folder order.
std::vector<const CreatureFileReading*> creatureFilesNotReadWhole(const Lookup& lookup);

// The one question before a save that would write or remove them: names each file and says what
// writing or removing it loses; Yes writes or removes them, No leaves them as they are.
std::string unreadCreaturesQuestion(const Lookup& lookup, const std::vector<const CreatureFileReading*>& files);
