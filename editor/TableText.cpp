/*
 * Turns records into the text of table files, either as rows of TAB-separated fields or as
 * indented keyword lines. Sink receives the bytes and has two modes: when writing it fills a
 * buffer, otherwise it only adds up a size. Row and KeywordLines reserve room for the longest
 * possible result, write straight into it and report the real end with done. writeThreadItem uses
 * KeywordLines to write an item's own lines first and then a block for each rank.
 */
#include "TableText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#include "FieldCodec.h"
#include "Functions.h"

namespace table_text {

namespace {

using field_codec::encodeInto;
using field_codec::endMark;

// Whether the text would be empty once trimmed of the bytes <= 32 (as trimmedText trims).
bool blankText(std::string_view text) {
    // The cast matters where char is signed: bytes from 128 up would be negative and count as
    // blank. An empty text counts as blank too.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The indentation of a keyword line: blanks as written.
inline char* indentation(char* p, int indent) {
    for (int i = 0; i < indent; ++i)
        *p++ = endMark;
    return p;
}

// The longest whole number written, "-9223372036854775808".
constexpr std::size_t maxDigits = 20;

// Cannot run out of room, since 20 characters hold any 64-bit value with its sign. The caller must
// have reserved that many.
inline char* numberInto(char* p, long long value) {
    return std::to_chars(p, p + maxDigits, value).ptr;
}

} // namespace

// Reserves 8 bytes more than the text has; done then counts only what encodeInto reports as
// written.
void Sink::encode(std::string_view text, bool safe) {
    char* const to = reserve(text.size() + 8);
    done(to + encodeInto(to, text, safe));
}

void Sink::field(std::string_view text, bool endOfRow, bool endMark) {
    encoded(text, false);
    // The parameter hides the constant of the same name, so the constant needs its namespace here.
    if (endMark) put(field_codec::endMark);
    put(endOfRow ? '\n' : '\t');
}

void Sink::number(long long value) {
    if (writing_) {
        done(numberInto(reserve(maxDigits), value));
        return;
    }
    char digits[maxDigits];
    // When only measuring, the digits go to a local array and just their number is added, so the
    // size is exact: -15 adds 3.
    used_ += static_cast<std::size_t>(numberInto(digits, value) - digits);
}

void Sink::grow(std::size_t count) {
    // Doubling keeps repeated growth rare, and the second value covers one large request. With 100
    // bytes, 90 used and 200 wanted, the new size is 290.
    buffer_.resize(std::max(buffer_.size() * 2, used_ + count));
    // resize can move the buffer, so the pointer is fetched again; pointers from an earlier
    // reserve are no longer valid.
    data_ = buffer_.data();
}

// Ends the use of the Sink, as the buffer is moved out. After a measuring run the result is empty.
std::string Sink::bytes() && {
    if (!writing_) return {};
    // The buffer is larger than its content while writing; this cuts the unused tail off.
    buffer_.resize(used_);
    return std::move(buffer_);
}

Row& Row::text(std::string_view value) {
    if (!out_.writing()) {
        // Counts the unencoded length plus the end mark and the TAB.
        out_.skip(value.size() + 2);
        return *this;
    }
    char* p = out_.reserve(value.size() + 10);
    p += encodeInto(p, value, true);
    *p++ = endMark;
    *p++ = '\t';
    out_.done(p);
    return *this;
}

// Unlike text, a number gets no end mark, only the TAB.
Row& Row::number(long long value) {
    out_.number(value);
    out_.put('\t');
    return *this;
}

// Goes through text, so a cost does carry the end mark.
Row& Row::cost(double value) {
    return text(generalNumberText(value));
}

// A row without fields is left alone; otherwise replaceLast would overwrite the last byte of
// whatever came before it.
void Row::end() {
    // Every field was followed by a TAB; the last one ends the line instead.
    if (out_.size() > start_) out_.replaceLast('\n');
}

// Each line is put together in place: its indentation, its key, the values each after a TAB, the
// end mark and the line feed.
char* KeywordLines::start(std::size_t values, int indent, std::string_view key) {
    // A negative indent would become a huge size in the conversion below.
    indent = std::max(indent, 0);
    const std::size_t most = static_cast<std::size_t>(indent) + key.size() + values + 2;
    if (!out_.writing()) {
        // Counts the upper limit, not the exact length. For indent 2, key "Size" and a number that
        // is 2 + 4 + 21 + 2 = 29 bytes, even if the number has one digit.
        out_.skip(most);
        return nullptr;
    }
    char* p = out_.reserve(most + 8);
    p = indentation(p, indent);
    return p + encodeInto(p, key, false);
}

void KeywordLines::finish(char* p) {
    // Null means start has already counted the line.
    if (!p) return;
    *p++ = endMark;
    *p++ = '\n';
    out_.done(p);
}

void KeywordLines::key(int indent, std::string_view key) {
    finish(start(0, indent, key));
}

// Differs from text only in the flag passed to encodeInto, false instead of true.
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
    // Room for the longest number and the TAB; finish gives back what a shorter number leaves
    // over.
    char* p = start(maxDigits + 1, indent, key);
    if (p) {
        *p++ = '\t';
        p = numberInto(p, value);
    }
    finish(p);
}

void KeywordLines::pair(int indent, std::string_view key, std::string_view first, std::string_view second) {
    // The 2 stands for the TABs before each of the two values.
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

// Each entry names either a text member or a number member and leaves the other null; writeRank
// relies on that to choose the form of the line. The order here is the order of the lines in a
// rank. writeRank writes the first text as the key and does not use the extra one of "Attack
// Bonus".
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
        // The null test comes first because most entries have no text member to follow.
        if (line.text && !(rank.*line.text).empty() && rank.*line.text != unset.*line.text)
            lines.text(2, line.key, rank.*line.text);
        // Only 0 is left out; a negative modifier such as -1 is written.
        if (line.number && rank.*line.number != 0) lines.number(2, line.key, rank.*line.number);
    }
    // An entry without its identifier or name would read back as one token short, so it is left out.
    for (auto [t, id] : indexed(used(rank.TalentIds, rank.TalentCount))) {
        if (blankText(id)) continue;
        // The bonus has the same index as the identifier. Skipped entries do not shift t, so the
        // pairs stay matched.
        lines.pair(2, "Talent", id, rank.TalentBonuses[t]);
    }
    for (auto [s, name] : indexed(used(rank.SpellNames, rank.SpellCount))) {
        if (blankText(name)) continue;
        // Writes the discipline at the same index, so equal spell names of different disciplines
        // stay apart.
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
    // Already formatted as a number by generalNumberText, hence raw.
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
    // Limits the rank to the slots of Ranks that may be read. The limited value is also the one
    // written, so "Max Rank" agrees with the blocks that follow.
    const int maxRank = std::clamp(item.MaxRank, 0, ThreadItem::MaxRankLimit);
    lines.number(1, "Max Rank", maxRank);
    lines.number(1, "Max Threads", item.MaxThreads);
    lines.text(1, "Item Type", item.ItemType);
    // Rank 0 is included, so a highest rank of 3 gives 4 blocks, and 0 still gives one.
    for (int r = 0; r <= maxRank; ++r)
        writeRank(lines, item.Ranks[static_cast<std::size_t>(r)]);
    lines.key(0, "/ThreadItem");
}

} // namespace table_text
