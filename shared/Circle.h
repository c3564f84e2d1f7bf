#pragma once
// One circle of a discipline: up to seven talents (slots 1..7), their disciplinary flags and the
// circle's ability. A character's ranks in its talents are kept by the discipline.
#include <array>

#include "CircleAbility.h"
#include "Talent.h"

struct Circle {
    static constexpr int talentSlots = 8; // slot 0 is never used

    int NumberOfTalents = 2; // slots 1..NumberOfTalents are used
    std::array<TalentRules, talentSlots> Talents{};
    std::array<bool, talentSlots> Disciplinary{};
    CircleAbility Ability{};
};
