#pragma once
// What the full listing, the short description and the HTML sheet work out before they write a
// line: effective attributes and steps, the thread items' bonus sums, the talents thread items
// grant, and one name-sorted list of both disciplines' talents with their labels. Lives for one
// call of one builder.
#include <array>
#include <cstdint>
#include <string>

#include "Talent.h"

class Character;
class Lookup;
struct OptionsFormFields;

struct ThreadTalentEntry {
    std::string Identifier;
    int32_t Bonus = 0;
    bool Used = false; // a discipline or versatility row took the bonus
};

struct TalentListEntry {
    Talent TalentData;   // the character's copy, with its rank
    std::string Label;   // "Swordmaster(3)", "Swordmaster(3), Elementalist (2)"
    bool Disciplinary = false;
};

enum class TalentSource { DisciplineList, Versatility, ThreadItem };

struct TalentValues {
    enum class Base { None, Found, NotFound };
    bool HasAttribute = false;
    int32_t AttributeStep = 0; // when HasAttribute
    Base BaseTalentResult = Base::None;
    int32_t BaseRank = 0;      // when Found
    int32_t Step = 0;
    int32_t ThreadBonus = 0;   // the thread-item bonus a discipline or versatility talent took
};

// How the second discipline's shared talents are labelled: the listings append the second
// discipline to the first entry; the HTML sheet relabels every such entry from the talent's
// first-discipline circle and never touches Durability talents.
enum class TalentLabels { Listing, Sheet };

class ListingContext {
  public:
    static constexpr int ThreadTalentCapacity = 200;
    static constexpr int TalentListCapacity = 500;

    std::array<int32_t, 6> EffectiveValues{};
    std::array<int32_t, 6> EffectiveSteps{};
    int32_t InitiativeBonus = 0;
    int32_t PhysicalDefenseBonus = 0;
    int32_t SpellDefenseBonus = 0;
    int32_t SocialDefenseBonus = 0;
    int32_t MovementDexBonus = 0;
    int32_t FlyingDexBonus = 0;
    int32_t CarryingBonus = 0;
    int32_t RecoveryTestsBonus = 0;
    int32_t RecoveryStepBonus = 0;
    int32_t MaxKarmaBonus = 0;
    int32_t KarmaStepBonus = 0;
    std::array<ThreadTalentEntry, ThreadTalentCapacity> ThreadTalents{};
    int ThreadTalentCount = 0;
    std::array<TalentListEntry, TalentListCapacity> TalentList{};
    int TalentListCount = 0;
    // Thread-item talents that found no room in ThreadTalents at the last Prepare.
    int DroppedThreadTalents = 0;

    // Fills everything from the character (whose thread items get their merged talent and spell
    // lists refreshed). Shows one message when thread-item talents had to be left out.
    void Prepare(Character& character, const Lookup& lookup, const OptionsFormFields& options,
                 TalentLabels labels = TalentLabels::Listing);

    // The attribute step, base-talent addition and step of a talent printed from `source`;
    // `ownIndex` is its index in that list (the thread-item list: its ThreadTalents entry).
    // Discipline and versatility talents take the first matching thread-item bonus and mark it used.
    TalentValues EvaluateTalent(const Talent& talent, TalentSource source, int ownIndex);

  private:
    const Character* character_ = nullptr;
};

// The text of the overflow message for `dropped` thread-item talents left out.
std::string threadTalentOverflowMessage(int dropped);
