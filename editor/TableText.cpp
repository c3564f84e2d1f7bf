#include "TableText.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "Functions.h"

namespace table_text {

Row& Row::text(const std::string& value) {
    WriteField(safeFieldText(value), line_, false, true);
    return *this;
}

Row& Row::number(long long value) {
    line_ << value << '\t';
    return *this;
}

Row& Row::cost(double value) {
    return text(generalNumberText(value));
}

void Row::end() {
    std::string line = line_.str();
    // Every field was followed by a TAB; the last one ends the line instead.
    if (!line.empty()) line.back() = '\n';
    out_ << line;
}

void KeywordLines::raw(int indent, const std::string& key, const std::string& value) {
    std::string line(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    line += key;
    line += '\t';
    line += value;
    WriteField(line, out_, true, true);
}

void KeywordLines::key(int indent, const std::string& key) {
    WriteField(std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + key, out_, true, true);
}

void KeywordLines::text(int indent, const std::string& key, const std::string& value) {
    raw(indent, key, safeFieldText(value));
}

void KeywordLines::number(int indent, const std::string& key, long long value) {
    raw(indent, key, std::to_string(value));
}

const RankField rankFields[rankFieldCount] = {
    {"Description", &ThreadItemRank::Description},
    {"Key Knowledge", &ThreadItemRank::KeyKnowledge},
    {"Deed", &ThreadItemRank::Deed},
    {"Deed Bonus", nullptr, &ThreadItemRank::DeedBonus},
    {"Damage Step", nullptr, &ThreadItemRank::DamageStep},
    {"Attack Bonus", nullptr, &ThreadItemRank::AttackBonus, "Attack Step Modifier"},
    {"Size", nullptr, &ThreadItemRank::Size},
    {"Short Range", &ThreadItemRank::ShortRange},
    {"Medium Range", &ThreadItemRank::MediumRange},
    {"Long Range", &ThreadItemRank::LongRange},
    {"Add Attribute", &ThreadItemRank::AddAttribute},
    {"Armor Rating", nullptr, &ThreadItemRank::ArmorRating},
    {"Mystic Armor Bonus", nullptr, &ThreadItemRank::MysticArmorBonus},
    {"Dex Modifier", nullptr, &ThreadItemRank::DexModifier},
    {"Str Modifier", nullptr, &ThreadItemRank::StrModifier},
    {"Tgh Modifier", nullptr, &ThreadItemRank::TghModifier},
    {"Per Modifier", nullptr, &ThreadItemRank::PerModifier},
    {"Wil Modifier", nullptr, &ThreadItemRank::WilModifier},
    {"Cha Modifier", nullptr, &ThreadItemRank::ChaModifier},
    {"Initiative Modifier", nullptr, &ThreadItemRank::InitiativeModifier},
    {"Physical Defense", nullptr, &ThreadItemRank::PhysicalDefense},
    {"Spell Defense", nullptr, &ThreadItemRank::SpellDefense},
    {"Social Defense", nullptr, &ThreadItemRank::SocialDefense},
    {"Movement Dex", nullptr, &ThreadItemRank::MovementDex},
    {"Fly Dex", nullptr, &ThreadItemRank::FlyDex},
    {"Carrying Capacity", nullptr, &ThreadItemRank::CarryingCapacity},
    {"Wound Threshold", nullptr, &ThreadItemRank::WoundThreshold},
    {"Knockdown", nullptr, &ThreadItemRank::Knockdown},
    {"Recovery Tests", nullptr, &ThreadItemRank::RecoveryTests},
    {"Recovery Step", nullptr, &ThreadItemRank::RecoveryStep},
    {"Depatterning Rating", nullptr, &ThreadItemRank::DepatterningRating},
    {"Blood Damage", nullptr, &ThreadItemRank::BloodDamage},
    {"Blood Wound", nullptr, &ThreadItemRank::BloodWounds},
    {"Max Karma", nullptr, &ThreadItemRank::MaxKarma},
    {"Karma Step", nullptr, &ThreadItemRank::KarmaStep},
};

namespace {

void writeRank(KeywordLines& lines, const ThreadItemRank& rank) {
    // A line is left out when its value is the one the reader gives a rank without that line: empty,
    // 0, or for the added attribute "Nothing".
    static const ThreadItemRank unset;
    lines.key(1, "Rank");
    for (const RankField& line : rankFields) {
        if (line.text && !(rank.*line.text).empty() && rank.*line.text != unset.*line.text)
            lines.text(2, line.key, rank.*line.text);
        if (line.number && rank.*line.number != 0) lines.number(2, line.key, rank.*line.number);
    }
    // An entry without its identifier or name would read back as one token short, so it is left out.
    for (int t = 0; t < usedCount(rank.TalentCount, ThreadItemRank::ListCapacity); ++t) {
        const auto k = static_cast<std::size_t>(t);
        const std::string id = safeFieldText(rank.TalentIds[k]);
        if (trimmedText(id).empty()) continue;
        lines.raw(2, "Talent", id + '\t' + std::to_string(rank.TalentBonuses[k]));
    }
    for (int s = 0; s < usedCount(rank.SpellCount, ThreadItemRank::ListCapacity); ++s) {
        const auto k = static_cast<std::size_t>(s);
        const std::string name = safeFieldText(rank.SpellNames[k]);
        if (trimmedText(name).empty()) continue;
        lines.raw(2, "Spell", name + '\t' + safeFieldText(rank.SpellDisciplines[k]));
    }
    lines.key(1, "/Rank");
}

} // namespace

void writeThreadItem(std::ostream& out, const ThreadItem& item) {
    KeywordLines lines(out);
    lines.key(0, "ThreadItem");
    lines.text(1, "Item", item.Name);
    lines.text(1, "Weight", item.Weight);
    lines.raw(1, "Cost", generalNumberText(item.Cost));
    lines.text(1, "Official", item.Official);
    lines.text(1, "Reference", item.Reference);
    lines.text(1, "Desciption", item.Description);
    lines.text(1, "Unique Item", item.UniqueItem);
    lines.text(1, "Race Requirement", item.RaceRequirement);
    lines.number(1, "LP Requirement", item.LPRequirement);
    lines.number(1, "Circle Requirement", item.CircleRequirement);
    lines.text(1, "Discipline Requirement", item.DisciplineRequirement);
    lines.number(1, "Dex Requirement", item.DexRequirement);
    lines.number(1, "Str Requirement", item.StrRequirement);
    lines.number(1, "Tgh Requirement", item.TghRequirement);
    lines.number(1, "Per Requirement", item.PerRequirement);
    lines.number(1, "Wil Requirement", item.WilRequirement);
    lines.number(1, "Cha Requirement", item.ChaRequirement);
    lines.number(1, "Spell Defense", item.SpellDefense);
    lines.number(1, "LP Cost Base", item.LPCostBase);
    const int maxRank = std::clamp(item.MaxRank, 0, ThreadItem::MaxRankLimit);
    lines.number(1, "Max Rank", maxRank);
    lines.number(1, "Max Threads", item.MaxThreads);
    lines.text(1, "Item Type", item.ItemType);
    for (int r = 0; r <= maxRank; ++r)
        writeRank(lines, item.Ranks[static_cast<std::size_t>(r)]);
    lines.key(0, "/ThreadItem");
}

} // namespace table_text
