#pragma once
// The blood promise's talent chooser on the magic tab: the talents the character holds, then its
// artisan, knowledge and general skills, and the mapping of a chosen position back to the
// identifier and the kind stored in the promise (-1 talent, 3 artisan, 4 knowledge, 5 general).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Character;

namespace Promises {

constexpr int16_t TalentKind = -1;
constexpr int16_t ArtisanKind = 3;
constexpr int16_t KnowledgeKind = 4;
constexpr int16_t GeneralKind = 5;

struct Entry {
    std::string name;
    std::string identifier;
    int16_t kind = TalentKind;
};

// Rebuilds the character's talent list (Character::BuildTalentList), then lists its talents,
// artisan, knowledge and general skills in that order.
std::vector<Entry> chooserEntries(Character& character);

// The identifier and kind of the entry at a position of the chooser, from the lists as they stand;
// none for a position outside them (nothing is then stored).
std::optional<Entry> chosenEntry(const Character& character, int position);

// The position to select for a promise's identifier: the first entry with it, -1 for none.
int chooserPosition(const std::vector<Entry>& entries, const std::string& identifier);

} // namespace Promises
