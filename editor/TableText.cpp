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

// Eight bytes of a text (none a carriage return) as they are written.
inline std::uint64_t encodedWord(std::uint64_t word, bool safe) {
    constexpr std::uint64_t blanks = 0x0101010101010101ULL * static_cast<unsigned char>(encodedBlank);
    constexpr std::uint64_t bars = 0x0101010101010101ULL * '|';
    std::uint64_t blank = bytesEqual(word, ' ');
    if (safe) blank |= bytesEqual(word, '\t') | bytesEqual(word, '\v') | bytesEqual(word, '\f');
    const std::uint64_t lineFeed = bytesEqual(word, '\n');
    const std::uint64_t blankMask = (blank >> 7) * 0xFF;
    const std::uint64_t barMask = (lineFeed >> 7) * 0xFF;
    return (word & ~(blankMask | barMask)) | (blanks & blankMask) | (bars & barMask);
}

// The n bytes at p (n at most 8) in the low bytes of a word, zeros above; built in registers from
// overlapping loads, since a word assembled in memory byte by byte stalls its load.
inline std::uint64_t shortWord(const char* p, std::size_t n) {
    std::uint64_t word = 0;
    if (n >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, p, 4);
        std::memcpy(&high, p + n - 4, 4);
        word = low | static_cast<std::uint64_t>(high) << ((n - 4) * 8); // equal bytes where they overlap
    } else if (n > 0) {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
        };
        word = byte(0) | byte(n / 2) << (n / 2 * 8) | byte(n - 1) << ((n - 1) * 8);
    }
    return word;
}

// Encodes whole eight-byte words of from into to, up to the first word holding a carriage return
// or the last whole word; returns how many bytes it encoded.
std::size_t encodeWords(const char* from, std::size_t size, char* to, bool safe) {
    std::size_t done = 0;
    for (; size - done >= 8; done += 8) {
        std::uint64_t word;
        std::memcpy(&word, from + done, 8);
        if (bytesEqual(word, '\r')) break;
        word = encodedWord(word, safe);
        std::memcpy(to + done, &word, 8);
    }
    return done;
}

// Whether the text would be empty once trimmed of the bytes <= 32 (as trimmedText trims).
bool blankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// Writes text encoded at to, which has room for text.size() + 8 bytes; returns how many it keeps.
// The last part of a text, or a text shorter than a word, goes as one more word; the bytes that
// this writes beyond the text are written over next.
std::size_t encodeInto(char* to, std::string_view text, bool safe) {
    const std::size_t size = text.size();
    const std::size_t done = encodeWords(text.data(), size, to, safe);
    if (done == size) return size;
    if (done + 8 > size) {
        const std::size_t from = size >= 8 ? size - 8 : 0;
        std::uint64_t word = shortWord(text.data() + from, std::min<std::size_t>(size, 8));
        if (!bytesEqual(word, '\r')) {
            word = encodedWord(word, safe);
            std::memcpy(to + from, &word, 8);
            return size;
        }
    }
    // A carriage return: dropped, byte by byte from the word that holds it.
    const EncodedBytes& table = safe ? safeBytes : plainBytes;
    std::size_t length = done;
    for (std::size_t i = done; i < size; ++i)
        if (text[i] != '\r') to[length++] = table.byte[static_cast<unsigned char>(text[i])];
    return length;
}

// The indentation of a keyword line: blanks as written.
inline char* indentation(char* p, int indent) {
    for (int i = 0; i < indent; ++i)
        *p++ = encodedBlank;
    return p;
}

// The longest whole number written, "-9223372036854775808".
constexpr std::size_t maxDigits = 20;

inline char* numberInto(char* p, long long value) {
    return std::to_chars(p, p + maxDigits, value).ptr;
}

} // namespace

void Sink::encode(std::string_view text, bool safe) {
    char* const to = reserve(text.size() + 8);
    done(to + encodeInto(to, text, safe));
}

void Sink::field(std::string_view text, bool endOfRow, bool endMark) {
    encoded(text, false);
    if (endMark) put(encodedBlank);
    put(endOfRow ? '\n' : '\t');
}

void Sink::number(long long value) {
    if (writing_) {
        done(numberInto(reserve(maxDigits), value));
        return;
    }
    char digits[maxDigits];
    used_ += static_cast<std::size_t>(numberInto(digits, value) - digits);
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
    if (!out_.writing()) {
        out_.skip(value.size() + 2);
        return *this;
    }
    char* p = out_.reserve(value.size() + 10);
    p += encodeInto(p, value, true);
    *p++ = encodedBlank;
    *p++ = '\t';
    out_.done(p);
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

// Each line is put together in place: its indentation, its key, the values each after a TAB, the
// end mark and the line feed.
char* KeywordLines::start(std::size_t values, int indent, std::string_view key) {
    indent = std::max(indent, 0);
    const std::size_t most = static_cast<std::size_t>(indent) + key.size() + values + 2;
    if (!out_.writing()) {
        out_.skip(most);
        return nullptr;
    }
    char* p = out_.reserve(most + 8);
    p = indentation(p, indent);
    return p + encodeInto(p, key, false);
}

void KeywordLines::finish(char* p) {
    if (!p) return;
    *p++ = encodedBlank;
    *p++ = '\n';
    out_.done(p);
}

void KeywordLines::key(int indent, std::string_view key) {
    finish(start(0, indent, key));
}

void KeywordLines::raw(int indent, std::string_view key, std::string_view value) {
    char* p = start(value.size() + 1, indent, key);
    if (p) {
        *p++ = '\t';
        p += encodeInto(p, value, false);
    }
    finish(p);
}

void KeywordLines::text(int indent, std::string_view key, std::string_view value) {
    char* p = start(value.size() + 1, indent, key);
    if (p) {
        *p++ = '\t';
        p += encodeInto(p, value, true);
    }
    finish(p);
}

void KeywordLines::number(int indent, std::string_view key, long long value) {
    char* p = start(maxDigits + 1, indent, key);
    if (p) {
        *p++ = '\t';
        p = numberInto(p, value);
    }
    finish(p);
}

void KeywordLines::pair(int indent, std::string_view key, std::string_view first, std::string_view second) {
    char* p = start(first.size() + second.size() + 2, indent, key);
    if (p) {
        *p++ = '\t';
        p += encodeInto(p, first, true);
        *p++ = '\t';
        p += encodeInto(p, second, true);
    }
    finish(p);
}

void KeywordLines::pair(int indent, std::string_view key, std::string_view first, long long second) {
    char* p = start(first.size() + maxDigits + 2, indent, key);
    if (p) {
        *p++ = '\t';
        p += encodeInto(p, first, true);
        *p++ = '\t';
        p = numberInto(p, second);
    }
    finish(p);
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
    for (auto [t, id] : indexed(used(rank.TalentIds, rank.TalentCount))) {
        if (blankText(id)) continue;
        lines.pair(2, "Talent", id, rank.TalentBonuses[t]);
    }
    for (auto [s, name] : indexed(used(rank.SpellNames, rank.SpellCount))) {
        if (blankText(name)) continue;
        lines.pair(2, "Spell", name, rank.SpellDisciplines[s]);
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
