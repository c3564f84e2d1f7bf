/*
 * Finds a kind's texts by key or number. The address returned points into the constexpr table, so
 * it stays valid; no match gives nullptr.
 */
#include "PossessionKinds.h"

const PossessionTexts* possessionKind(std::string_view key) {
    const PossessionTexts* result = nullptr;
    visitPossessionKind(key, [&](const auto& kind) { result = &kind.texts; });
    return result;
}

const PossessionTexts* possessionKind(int number) {
    const PossessionTexts* result = nullptr;
    visitPossessionKind(number, [&](const auto& kind) { result = &kind.texts; });
    return result;
}
