#include "TableText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "Functions.h"

namespace table_text {

namespace {

constexpr char encodedBlank = '\xB7';

// The byte each byte of a text is written as; carriage returns, which are dropped, are not in it.
struct EncodedBytes {
    char byte[256];
};

constexpr EncodedBytes encodedBytes(bool safe) {
    EncodedBytes table{};
    for (int b = 0; b < 256; ++b)
        table.byte[b] = static_cast<char>(b);
    table.byte[static_cast<unsigned char>(' ')] = encodedBlank;
    table.byte[static_cast<unsigned char>('\n')] = '|';
    if (safe)
        for (char c : {'\t', '\v', '\f'})
            table.byte[static_cast<unsigned char>(c)] = encodedBlank;
    return table;
}

constexpr EncodedBytes plainBytes = encodedBytes(false);
constexpr EncodedBytes safeBytes = encodedBytes(true);

// The bytes of the word equal to b, as 0x80 in each (exact: no carry reaches another byte).
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char b) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * b);
    return ~(((x & low7) + low7) | x | low7);
}

// Encodes whole eight-byte words of from into to, up to the first word holding a carriage return
// or the last whole word; returns how many bytes it encoded.
std::size_t encodeWords(const char* from, std::size_t size, char* to, bool safe) {
    constexpr std::uint64_t blanks = 0x0101010101010101ULL * static_cast<unsigned char>(encodedBlank);
    constexpr std::uint64_t bars = 0x0101010101010101ULL * '|';
    std::size_t done = 0;
    for (; size - done >= 8; done += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + done, 8);
        if (bytesEqual(word, '\r')) break;
        std::uint64_t blank = bytesEqual(word, ' ');
        if (safe) blank |= bytesEqual(word, '\t') | bytesEqual(word, '\v') | bytesEqual(word, '\f');
        const std::uint64_t lineFeed = bytesEqual(word, '\n');
        const std::uint64_t blankMask = (blank >> 7) * 0xFF;
        const std::uint64_t barMask = (lineFeed >> 7) * 0xFF;
        word = (word & ~(blankMask | barMask)) | (blanks & blankMask) | (bars & barMask);
        std::memcpy(to + done, &word, 8);
    }
    return done;
}

// Whether the text would be empty once trimmed of the bytes <= 32 (as trimmedText trims).
bool blankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

} // namespace

void Sink::encode(std::string_view text, bool safe) {
    room(text.size());
    char* const to = data_ + used_;
    std::size_t done = encodeWords(text.data(), text.size(), to, safe);
    const EncodedBytes& table = safe ? safeBytes : plainBytes;
    std::size_t length = done;
    for (; done < text.size(); ++done)
        if (text[done] != '\r') to[length++] = table.byte[static_cast<unsigned char>(text[done])];
    used_ += length;
}

void Sink::field(std::string_view text, bool endOfRow, bool endMark) {
    encoded(text, false);
    if (endMark) put(encodedBlank);
    put(endOfRow ? '\n' : '\t');
}

void Sink::number(long long value) {
    char digits[24];
    const auto length = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    if (writing_) {
        room(length);
        std::memcpy(data_ + used_, digits, length);
    }
    used_ += length;
}

void Sink::put(std::size_t count, char c) {
    if (writing_) {
        room(count);
        std::memset(data_ + used_, c, count);
    }
    used_ += count;
}

void Sink::grow(std::size_t count) {
    buffer_.resize(std::max(buffer_.size() * 2, used_ + count));
    data_ = buffer_.data();
}

std::string Sink::bytes() && {
    if (!writing_) return {};
    buffer_.resize(used_);
    return std::move(buffer_);
}

Row& Row::text(std::string_view value) {
    out_.encoded(value, true);
    out_.put(encodedBlank);
    out_.put('\t');
    return *this;
}

Row& Row::number(long long value) {
    out_.number(value);
    out_.put('\t');
    return *this;
}

Row& Row::cost(double value) {
    return text(generalNumberText(value));
}

void Row::end() {
    // Every field was followed by a TAB; the last one ends the line instead.
    if (out_.size() > start_) out_.replaceLast('\n');
}

void KeywordLines::start(int indent, std::string_view key) {
    out_.put(static_cast<std::size_t>(std::max(indent, 0)), encodedBlank);
    out_.encoded(key, false);
}

void KeywordLines::finish() {
    out_.put(encodedBlank);
    out_.put('\n');
}

void KeywordLines::key(int indent, std::string_view key) {
    start(indent, key);
    finish();
}

void KeywordLines::raw(int indent, std::string_view key, std::string_view value) {
    start(indent, key);
    out_.put('\t');
    out_.encoded(value, false);
    finish();
}

void KeywordLines::text(int indent, std::string_view key, std::string_view value) {
    start(indent, key);
    out_.put('\t');
    out_.encoded(value, true);
    finish();
}

void KeywordLines::number(int indent, std::string_view key, long long value) {
    start(indent, key);
    out_.put('\t');
    out_.number(value);
    finish();
}

void KeywordLines::pair(int indent, std::string_view key, std::string_view first, std::string_view second) {
    start(indent, key);
    out_.put('\t');
    out_.encoded(first, true);
    out_.put('\t');
    out_.encoded(second, true);
    finish();
}

void KeywordLines::pair(int indent, std::string_view key, std::string_view first, long long second) {
    start(indent, key);
    out_.put('\t');
    out_.encoded(first, true);
    out_.put('\t');
    out_.number(second);
    finish();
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
        if (blankText(rank.TalentIds[k])) continue;
        lines.pair(2, "Talent", rank.TalentIds[k], rank.TalentBonuses[k]);
    }
    for (int s = 0; s < usedCount(rank.SpellCount, ThreadItemRank::ListCapacity); ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (blankText(rank.SpellNames[k])) continue;
        lines.pair(2, "Spell", rank.SpellNames[k], rank.SpellDisciplines[k]);
    }
    lines.key(1, "/Rank");
}

} // namespace

void writeThreadItem(Sink& out, const ThreadItem& item) {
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
