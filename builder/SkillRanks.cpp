/*
 * Works out how many free ranks a character has left, hands them out, and serves the three skill
 * lists as grid rows and as targets for edits. A kind number picks the list; skillCount and
 * skillAt turn it and an index into the bounded access that the row builder and the setters share.
 * An edit takes two steps: skillRankEdit or freeRankEdit judges the text, then setSkillRank or
 * setSkillFreeRanks stores the value. Those setters leave the stored pools alone, so
 * UpdateFreeSkillRanks or AssignFreeSkillRanks has to run before the pools match the skills again.
 */
#include "SkillRanks.h"

#include <algorithm>
#include <cstdlib>

#include "Character.h"
#include "Functions.h"
#include "Lookup.h"

namespace SkillRanks {

namespace {

const std::string SpeakLanguage = "Speak Language";
const std::string ReadWriteLanguages = "Read/Write Languages";

// An empty list sums to 0, which UpdateFreeSkillRanks reads as a pool nobody has drawn on.
template <class T, std::size_t N> int freeRankSum(const FixedList<T, N>& list, int count) {
    int sum = 0;
    for (const T& skill : used(list, count)) sum += skill.FreeRanks;
    return sum;
}

// A key outside 0 to 5 gives 0. skillRows tests the range itself beforehand, because it shows such
// a skill as "-" and not as a step.
int attributeStep(const Character& c, int attribute) {
    switch (attribute) {
    case 0:
        return c.DexterityStep;
    case 1:
        return c.StrengthStep;
    case 2:
        return c.ToughnessStep;
    case 3:
        return c.PerceptionStep;
    case 4:
        return c.WillpowerStep;
    case 5:
        return c.CharismaStep;
    default:
        return 0;
    }
}

// Each skill of the list without free ranks takes one, from its own pool first, then the points.
template <class T, std::size_t N>
void assignOwnPool(FixedList<T, N>& list, int count, int& pool, int& points) {
    // List order decides who gets the pool: with a pool of 1, two points and three skills without
    // free ranks, the first takes the pool and the other two take the points. Once both are used
    // up, the remaining skills stay at 0.
    for (Skill& skill : used(list, count)) {
        if (skill.FreeRanks != 0) continue;
        if (pool > 0) {
            skill.FreeRanks = 1;
            --pool;
        } else if (points > 0) {
            skill.FreeRanks = 1;
            --points;
        }
    }
}

// The comparison is exact, so upper and lower case differ, and the first match wins if a name
// occurs twice.
template <class T, std::size_t N>
int findIn(const FixedList<T, N>& list, int count, const std::string& name) {
    for (auto [i, skill] : indexed(used(list, count)))
        if (skill.Name == name) return i;
    return -1;
}

const char* listName(int kind) {
    switch (kind) {
    case Artisan:
        return "artisan skills";
    case Knowledge:
        return "knowledge skills";
    default:
        return "general skills";
    }
}

template <class T, std::size_t N, class TableEntry>
LearnResult learnInto(Character& c, FixedList<T, N>& list, int& count, const TableEntry& entry, int kind) {
    LearnResult result;
    // Searching before appending means that a skill already held is reported with its position
    // even when the list is full.
    result.index = findIn(list, count, entry.Name);
    if (result.index >= 0) return result;
    // The table entry is const, so rank 1 is set on a copy and the table keeps its own value.
    T copy = entry;
    copy.Rank = 1;
    if (!appendBounded(list, count, copy)) {
        result.message = std::string("The list of ") + listName(kind) + " is full (" +
                         std::to_string(Character::SkillCapacity) + " skills): " + entry.Name +
                         " is not added.";
        return result;
    }
    c.SortSkills();
    result.added = true;
    // Sorting may have moved the new skill away from the end, so its position is looked up again
    // instead of being derived from count.
    result.index = findIn(list, count, entry.Name);
    return result;
}

} // namespace

// Free ranks beyond the artisan and knowledge pools become excess, and general free ranks are
// excess from the first one. With 2 artisan, 3 knowledge and 4 general free ranks, excess is 1 + 1
// + 4 = 6; a Charisma step of 6 then leaves 6 + 3 - 6 = 3 points. Earlier pool values are not
// read, so repeated calls give the same result.
FreeSkillPools UpdateFreeSkillRanks(Character& c, const Lookup& lookup) {
    FreeSkillPools pools;
    int excess = 0;
    const int artisan = freeRankSum(c.ArtisanSkills, c.ArtisanSkillCount);
    if (artisan == 0) {
        pools.artisan = 1;
    } else {
        pools.artisan = 0;
        excess = artisan - 1;
    }
    const int knowledge = freeRankSum(c.KnowledgeSkills, c.KnowledgeSkillCount);
    if (knowledge <= 1) {
        pools.knowledge = 2 - knowledge;
    } else {
        pools.knowledge = 0;
        excess += knowledge - 2;
    }
    excess += freeRankSum(c.GeneralSkills, c.GeneralSkillCount);
    // Raising the value and the increases together leaves this difference, and with it the points,
    // unchanged.
    const int charismaBefore = c.CharismaValue - c.CharismaIncreases;
    // The result is not clamped: a negative number tells how many free ranks are overspent, so
    // code that spends points must test for more than zero.
    pools.points = lookup.attributeRow(charismaBefore).Step + 3 - excess;
    c.FreeArtisanRanks = pools.artisan;
    c.FreeKnowledgeRanks = pools.knowledge;
    c.FreeGeneralRanks = pools.points;
    return pools;
}

FreeSkillPools AssignFreeSkillRanks(Character& c, const Lookup& lookup) {
    // The update comes first because free ranks already given are kept, and the pools have to be
    // reduced by them before more are spent.
    FreeSkillPools pools = UpdateFreeSkillRanks(c, lookup);
    const int speak = findIn(c.GeneralSkills, c.GeneralSkillCount, SpeakLanguage);
    if (speak >= 0) {
        GeneralSkill& skill = c.GeneralSkills[static_cast<std::size_t>(speak)];
        const int needed = 2 - skill.FreeRanks;
        // All or nothing: with no free ranks yet and one point left, needed is 2 and the skill
        // gets none, leaving the point for the skills below. A skill already above 2 makes needed
        // negative and gets no refund.
        if (needed > 0 && needed <= pools.points) {
            pools.points -= needed;
            skill.FreeRanks = 2;
            skill.Rank = std::max(skill.Rank, 2);
        }
    }
    const int readWrite = findIn(c.GeneralSkills, c.GeneralSkillCount, ReadWriteLanguages);
    if (readWrite >= 0) {
        GeneralSkill& skill = c.GeneralSkills[static_cast<std::size_t>(readWrite)];
        // This runs before the artisan and knowledge lists, which may also draw on the points once
        // their own pools are empty.
        if (skill.FreeRanks == 0 && pools.points > 0) {
            --pools.points;
            skill.FreeRanks = 1;
        }
    }
    assignOwnPool(c.ArtisanSkills, c.ArtisanSkillCount, pools.artisan, pools.points);
    assignOwnPool(c.KnowledgeSkills, c.KnowledgeSkillCount, pools.knowledge, pools.points);
    for (GeneralSkill& skill : used(c.GeneralSkills, c.GeneralSkillCount)) {
        if (pools.points <= 0) break;
        // "Speak Language" is passed over here, so it cannot end up with a single free rank after
        // failing to get its two above.
        if (skill.FreeRanks != 0 || skill.Name == SpeakLanguage) continue;
        skill.FreeRanks = 1;
        --pools.points;
    }
    // UpdateFreeSkillRanks stored the pools as they were before spending, so the reduced values
    // must replace them.
    c.FreeArtisanRanks = pools.artisan;
    c.FreeKnowledgeRanks = pools.knowledge;
    c.FreeGeneralRanks = pools.points;
    return pools;
}

std::vector<SkillRow> skillRows(const Character& c, const Lookup& lookup, int kind) {
    std::vector<SkillRow> rows;
    const int count = skillCount(c, kind);
    rows.reserve(static_cast<std::size_t>(count));
    auto stepText = [&](int step) { return std::to_string(step) + " / " + lookup.diceText(step); };
    for (int i = 0; i < count; ++i) {
        // The index stays below skillCount, so skillAt cannot return nullptr here; an unknown kind
        // has count 0 and never enters the loop.
        const Skill& skill = *skillAt(c, kind, i);
        SkillRow row{skill.Name, std::to_string(skill.Rank), {}, {}};
        if (kind != General) {
            const int base = kind == Artisan ? c.CharismaStep : c.PerceptionStep;
            row.base = std::to_string(base);
            row.step = stepText(skill.Rank + base);
        } else {
            // The downcast holds because skillAt takes its pointer from GeneralSkills for this
            // kind.
            const auto& general = static_cast<const GeneralSkill&>(skill);
            int step = 0;
            if (general.AttributeKey >= 0 && general.AttributeKey <= 5) {
                const int base = attributeStep(c, general.AttributeKey);
                row.base = std::to_string(base);
                step = skill.Rank + base + general.AttributeModifier;
            } else {
                row.base = "-";
            }
            // The sign is written apart from the number: base 6 with modifier -1 reads "6 - 1",
            // and at rank 3 the step is 3 + 6 - 1 = 8. Widening to long long keeps abs defined for
            // the smallest int.
            if (general.AttributeModifier != 0)
                row.base += (general.AttributeModifier > 0 ? " + " : " - ") +
                            std::to_string(std::abs(static_cast<long long>(general.AttributeModifier)));
            // Zero stands for a skill without an attribute, so a real sum of 0 is shown as "-"
            // too.
            row.step = step == 0 ? "-" : stepText(step);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

int skillCount(const Character& c, int kind) {
    switch (kind) {
    case Artisan:
        return usedCount(c.ArtisanSkillCount, c.ArtisanSkills.size());
    case Knowledge:
        return usedCount(c.KnowledgeSkillCount, c.KnowledgeSkills.size());
    case General:
        return usedCount(c.GeneralSkillCount, c.GeneralSkills.size());
    default:
        return 0;
    }
}

const Skill* skillAt(const Character& c, int kind, int index) {
    // The bound check also turns away unknown kinds, since their count is 0; the default branch
    // below therefore means General.
    if (index < 0 || index >= skillCount(c, kind)) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    switch (kind) {
    case Artisan:
        return &c.ArtisanSkills[i];
    case Knowledge:
        return &c.KnowledgeSkills[i];
    default:
        return &c.GeneralSkills[i];
    }
}

Skill* skillAt(Character& c, int kind, int index) {
    // Dropping const is allowed because the caller passed a Character it may change, and the
    // lookup rules stay in one place.
    return const_cast<Skill*>(skillAt(static_cast<const Character&>(c), kind, index));
}

int findSkill(const Character& c, int kind, const std::string& name) {
    for (int i = 0; i < skillCount(c, kind); ++i)
        if (skillAt(c, kind, i)->Name == name) return i;
    return -1;
}

LearnResult learnSkill(Character& c, const Lookup& lookup, int kind, int tablePosition) {
    // A negative position wraps to a huge value here, but the value is used only after the range
    // check of its case.
    const auto at = static_cast<std::size_t>(tablePosition);
    switch (kind) {
    case Artisan:
        if (tablePosition < 0 ||
            tablePosition >= usedCount(lookup.ArtisanSkillCount, lookup.ArtisanSkills.size()))
            return {};
        return learnInto(c, c.ArtisanSkills, c.ArtisanSkillCount, lookup.ArtisanSkills[at], kind);
    case Knowledge:
        if (tablePosition < 0 ||
            tablePosition >= usedCount(lookup.KnowledgeSkillCount, lookup.KnowledgeSkills.size()))
            return {};
        return learnInto(c, c.KnowledgeSkills, c.KnowledgeSkillCount, lookup.KnowledgeSkills[at], kind);
    case General:
        if (tablePosition < 0 ||
            tablePosition >= usedCount(lookup.GeneralSkillCount, lookup.GeneralSkills.size()))
            return {};
        return learnInto(c, c.GeneralSkills, c.GeneralSkillCount, lookup.GeneralSkills[at], kind);
    default:
        return {};
    }
}

// Later skills move up, so indexes and skillAt pointers taken before a removal may name a
// different skill afterwards.
bool forgetSkill(Character& c, int kind, int index) {
    switch (kind) {
    case Artisan:
        return removeUsed(c.ArtisanSkills, c.ArtisanSkillCount, index);
    case Knowledge:
        return removeUsed(c.KnowledgeSkills, c.KnowledgeSkillCount, index);
    case General:
        return removeUsed(c.GeneralSkills, c.GeneralSkillCount, index);
    default:
        return false;
    }
}

int freeRankLimit(int kind) {
    switch (kind) {
    case Artisan:
        return 1;
    case Knowledge:
        return 2;
    case General:
        return 4;
    default:
        return 0;
    }
}

int freeRankSpinnerMaximum(const Skill& skill, int kind) {
    if (kind == General && (skill.Name == ReadWriteLanguages || skill.Name == SpeakLanguage)) return 3;
    return 1;
}

// A refused text leads to another pass: "12" is rewritten to "10", which is then accepted as 10.
EditDecision skillRankEdit(const std::string& text, int storedRank) {
    const std::optional<int> value = toInteger(text);
    if (!value) return {false, 0, std::to_string(storedRank)};
    if (*value > MaximumRank) return {false, 0, std::to_string(MaximumRank)};
    if (*value < 0) return {false, 0, "0"};
    return {true, *value, {}};
}

EditDecision freeRankEdit(const std::string& text, int kind, int storedFreeRanks) {
    const std::optional<int> value = toInteger(text);
    if (!value || *value < 0 || *value > freeRankLimit(kind))
        return {false, 0, std::to_string(storedFreeRanks)};
    return {true, *value, {}};
}

// Rank 0 or less removes the skill, so the pointer found here must not be used after that branch.
// Otherwise free ranks never stay above the rank: rank 3 with 2 free ranks, set to 1, ends with 1
// free rank.
bool setSkillRank(Character& c, int kind, int index, int rank) {
    Skill* skill = skillAt(c, kind, index);
    if (skill == nullptr) return false;
    if (rank <= 0) return forgetSkill(c, kind, index);
    skill->Rank = std::min(rank, MaximumRank);
    skill->FreeRanks = std::min(skill->FreeRanks, skill->Rank);
    return true;
}

bool setSkillFreeRanks(Character& c, int kind, int index, int freeRanks) {
    Skill* skill = skillAt(c, kind, index);
    if (skill == nullptr) return false;
    // The value is stored as given; the limit for the kind is tested in freeRankEdit, not here.
    skill->FreeRanks = freeRanks;
    skill->Rank = std::max(skill->Rank, freeRanks);
    return true;
}

CustomSkillResult addCustomSkill(Lookup& lookup, const std::string& kind, const std::string& typedName) {
    CustomSkillResult result;
    const bool artisan = kind == "Artisan";
    if (!artisan && kind != "Knowledge") return result;
    std::string name = typedName;
    // Control blanks are replaced before trimming and before the duplicate search, so the name
    // that is compared is the one that gets stored.
    for (char& ch : name)
        if (ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f') ch = ' ';
    name = trimmedText(name);
    result.name = name;
    const auto& table = artisan ? lookup.ArtisanSkills : lookup.KnowledgeSkills;
    const int count = usedCount(artisan ? lookup.ArtisanSkillCount : lookup.KnowledgeSkillCount, table.size());
    const std::string tableName = kind + " skill table";
    if (name.empty()) {
        result.message = "Please type the name of the new skill.";
        return result;
    }
    if (findIn(table, count, name) >= 0) {
        result.message = "The " + tableName + " already holds a skill named '" + name + "'.";
        return result;
    }
    if (count >= static_cast<int>(table.size())) {
        result.message = "The " + tableName + " is full (" + std::to_string(table.size()) + " skills): '" +
                         name + "' is not added.";
        return result;
    }
    Skill skill;
    skill.Identifier = name;
    skill.Name = name;
    skill.TypeKey = artisan ? Artisan : Knowledge;
    skill.Official = "No";
    skill.Reference = "Amber Cairn Custom Skill";
    skill.Page = "-";
    skill.RuleSet = "All";
    skill.UserAdded = true;
    result.added = artisan ? lookup.appendArtisanSkill(skill) : lookup.appendKnowledgeSkill(skill);
    // The tables are written only after the append has succeeded, so a refused skill causes no
    // save.
    if (result.added) lookup.SaveSkillTables();
    return result;
}

} // namespace SkillRanks
