#pragma once
// Small helpers shared by the character's derived values, checks and summaries.
#include <algorithm>
#include <cstdint>
#include <string>

#include "Functions.h"
#include "Lookup.h"

namespace derived {

// 16-bit arithmetic: the sum wraps like the stored 16-bit values.
inline int16_t add16(int16_t a, int32_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

inline bool isArmourPiece(const std::string& itemType) {
    return itemType == "Armor" || itemType == "Shield";
}

// A talent identifier that stands for Durability ("DurabilityMount" does not).
inline bool isDurabilityIdentifier(const std::string& identifier) {
    return identifier.find("Durability") != std::string::npos && identifier != "DurabilityMount";
}

} // namespace derived
