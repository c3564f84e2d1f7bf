// The thread-item table: one keyword block per item, with its rank blocks inside.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Dialogs.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

using lookup_detail::TokenReader;

namespace {

struct InputEnded {};

struct IntProperty {
    std::string_view key;
    int ThreadItemRank::*field;
    const char* name; // in the number message
};

struct TextProperty {
    std::string_view key;
    std::string ThreadItemRank::*field;
};

const TextProperty textProperties[] = {
    {"Description", &ThreadItemRank::Description},
    {"Key Knowledge", &ThreadItemRank::KeyKnowledge},
    {"Deed", &ThreadItemRank::Deed},
    {"Short Range", &ThreadItemRank::ShortRange},
    {"Medium Range", &ThreadItemRank::MediumRange},
    {"Long Range", &ThreadItemRank::LongRange},
    {"Add Attribute", &ThreadItemRank::AddAttribute},
};

const IntProperty intProperties[] = {
    {"Deed Bonus", &ThreadItemRank::DeedBonus, "Deed Bonus"},
    {"Damage Step", &ThreadItemRank::DamageStep, "Damage Step"},
    {"Attack Bonus", &ThreadItemRank::AttackBonus, "Attack Step Modifier"},
    {"Size", &ThreadItemRank::Size, "Size"},
    {"Armor Rating", &ThreadItemRank::ArmorRating, "Armor Rating"},
    {"Mystic Armor Bonus", &ThreadItemRank::MysticArmorBonus, "Mystic Armor Bonus"},
    {"Dex Modifier", &ThreadItemRank::DexModifier, "Dex Modifier"},
    {"Str Modifier", &ThreadItemRank::StrModifier, "Str Modifier"},
    {"Tgh Modifier", &ThreadItemRank::TghModifier, "Tgh Modifier"},
    {"Per Modifier", &ThreadItemRank::PerModifier, "Per Modifier"},
    {"Wil Modifier", &ThreadItemRank::WilModifier, "Wil Modifier"},
    {"Cha Modifier", &ThreadItemRank::ChaModifier, "Cha Modifier"},
    {"Initiative Modifier", &ThreadItemRank::InitiativeModifier, "Initiative Modifier"},
    {"Physical Defense", &ThreadItemRank::PhysicalDefense, "Physical Defense"},
    {"Spell Defense", &ThreadItemRank::SpellDefense, "Spell Defense"},
    {"Social Defense", &ThreadItemRank::SocialDefense, "Social Defense"},
    {"Movement Dex", &ThreadItemRank::MovementDex, "Movement Dex"},
    {"Fly Dex", &ThreadItemRank::FlyDex, "Fly Dex"},
    {"Carrying Capacity", &ThreadItemRank::CarryingCapacity, "Carrying Capacity"},
    {"Wound Threshold", &ThreadItemRank::WoundThreshold, "Wound Threshold"},
    {"Knockdown", &ThreadItemRank::Knockdown, "Knockdown"},
    {"Recovery Tests", &ThreadItemRank::RecoveryTests, "Recovery Tests"},
    {"Recovery Step", &ThreadItemRank::RecoveryStep, "Recovery Step"},
    {"Depatterning Rating", &ThreadItemRank::DepatterningRating, "Depatterning Rating"},
    {"Blood Damage", &ThreadItemRank::BloodDamage, "Blood Damage"},
    {"Blood Wound", &ThreadItemRank::BloodWounds, "Blood Wound"},
    {"Max Karma", &ThreadItemRank::MaxKarma, "Max Karma"},
    {"Karma Step", &ThreadItemRank::KarmaStep, "Karma Step"},
};

// The rank properties by key, a text property's index or an int property's index plus
// intPropertyBase: a rank row is one of some forty keys, and comparing it with each in turn was
// most of the reader's own time.
constexpr int intPropertyBase = 100;

const std::unordered_map<std::string_view, int>& rankProperties() {
    static const std::unordered_map<std::string_view, int> byKey = [] {
        std::unordered_map<std::string_view, int> keys;
        for (std::size_t p = 0; p < std::size(textProperties); ++p)
            keys.emplace(textProperties[p].key, static_cast<int>(p));
        for (std::size_t p = 0; p < std::size(intProperties); ++p)
            keys.emplace(intProperties[p].key, intPropertyBase + static_cast<int>(p));
        return keys;
    }();
    return byKey;
}

class ThreadItemReader {
  public:
    ThreadItemReader(TokenReader& in, lookup_detail::FileMessages& messages) : in_(in), messages_(messages) {}

    // Ranks, talents, spells and items left out, named by item (and rank).
    lookup_detail::LeftOut leftOut;

    // Reads item number `number` (from 1) after its keyword; true when the keyword of the next item
    // came before the item's end line, and was taken.
    bool read(ThreadItem& item, int number) {
        item_ = &item;
        number_ = number;
        std::string_view key = next();
        if (key == "Item" || key == "Name")
            item.Name = next();
        else
            mismatch("'Item', not '", key);
        textRow("Weight", "'Weight', not '", item.Weight);
        key = next();
        if (key == "Cost") {
            std::string token;
            if (!in_.numeric(token)) throw InputEnded{};
            double cost = 0.0;
            if (lookup_detail::parseCost(token, cost))
                item.Cost = cost;
            else if (token.empty())
                messages_.note(finding("an empty cost is written as 0."));
            else
                messages_.note(finding("a cost '", Quoted{token}, "' is written as 0."));
        } else
            mismatch("'Cost', not '", key);
        textRow("Official", "' Official', not '", item.Official);
        textRow("Reference", "' Reference', not '", item.Reference);
        textRow("Desciption", "' Desciption', not '", item.Description);
        // The unique-item line is optional; the token in hand is then the next row's key.
        std::string_view hand = next();
        if (hand == "Unique Item") {
            item.UniqueItem = next();
            hand = next();
        }
        if (hand == "Race Requirement")
            item.RaceRequirement = next();
        else
            mismatch("' Race Requirement', not '", hand);
        intRow("LP Requirement", "' LP Requirement', not '", item.LPRequirement);
        intRow("Circle Requirement", "' Circle Requirement', not '", item.CircleRequirement);
        textRow("Discipline Requirement", "' Discipline Requirement', not '", item.DisciplineRequirement);
        intRow("Dex Requirement", "' Dex Requirement', not '", item.DexRequirement);
        intRow("Str Requirement", "' Str Requirement', not '", item.StrRequirement);
        intRow("Tgh Requirement", "' Tgh Requirement', not '", item.TghRequirement);
        intRow("Per Requirement", "' Per Requirement', not '", item.PerRequirement);
        intRow("Wil Requirement", "' Wil Requirement', not '", item.WilRequirement);
        intRow("Cha Requirement", "' Cha Requirement', not '", item.ChaRequirement);
        intRow("Spell Defense", "' Spell Defense', not '", item.SpellDefense);
        intRow("LP Cost Base", "' LP Cost Base', not '", item.LPCostBase);
        intRow("Max Rank", "'Max Rank', not '", item.MaxRank, ThreadItem::MaxRankLimit);
        intRow("Max Threads", "'Max Threads', not '", item.MaxThreads);
        hand = textRow("Item Type", "'Item Type', not '", item.ItemType);
        return readRanks(item, hand);
    }

    // A finding of the item, after "Thread item 'Gull Shield': ", or its number in the file while
    // it has no name; made in one piece (see appendMessage).
    template <class... Parts> const std::string& finding(const Parts&... parts) {
        std::string& text = message_; // kept from message to message: a damaged table gives one on most rows
        text.clear();
        if (item_ && !item_->Name.empty())
            appendMessage(text, "Thread item '", Quoted{item_->Name}, "': ");
        else
            appendMessage(text, "Thread item ", number_, ": ");
        appendMessage(text, parts...);
        return text;
    }
    template <class... Parts> void say(const Parts&... parts) { dialogs().showMessage(finding(parts...)); }

  private:
    bool readRanks(ThreadItem& item, std::string_view hand) {
        int rank = -1;
        ThreadItemRank spare;
        while (hand != "/ThreadItem") {
            hand = next();
            if (hand == "Rank") {
                ++rank;
                if (rank >= ThreadItem::RankCapacity) leftOut.add(item.Name, ", rank ", rank);
                hand = next();
            }
            // A lost or misspelt end line: the next item begins here and is read as an item.
            if (hand == "ThreadItem") {
                say("'/ThreadItem', not 'ThreadItem' expected; the next item begins there.");
                return true;
            }
            const bool fits = rank >= 0 && rank < ThreadItem::RankCapacity;
            ThreadItemRank& r = fits ? item.Ranks.edit()[static_cast<std::size_t>(rank)] : spare;
            property(r, rank, fits, hand);
        }
        return false;
    }

    void property(ThreadItemRank& r, int rank, bool fits, std::string_view key) {
        // Talents and spells make up most of a rank: they are looked for first.
        if (key == "Talent") {
            const std::string_view id = next();
            const std::string_view token = next();
            int32_t bonus = 0;
            if (!field_codec::strictNumber(token, bonus)) {
                say("(Rank ", rank, " Talent '", Quoted{id}, "' Modifier) '", Quoted{token},
                    "' is not a number.");
                return;
            }
            if (r.TalentCount >= ThreadItemRank::ListCapacity || r.TalentCount < 0) {
                leftOut.add(item_->Name, ", rank ", rank, ", talent ", id);
                return;
            }
            const auto at = static_cast<std::size_t>(r.TalentCount);
            r.TalentIds[at] = id;
            r.TalentBonuses[at] = bonus;
            ++r.TalentCount;
            noteOutside(fits);
            return;
        }
        if (key == "Spell") {
            const std::string_view name = next();
            const std::string_view list = next();
            if (r.SpellCount >= ThreadItemRank::ListCapacity || r.SpellCount < 0) {
                leftOut.add(item_->Name, ", rank ", rank, ", spell ", name);
                return;
            }
            const auto at = static_cast<std::size_t>(r.SpellCount);
            r.SpellNames[at] = name;
            r.SpellDisciplines[at] = list;
            ++r.SpellCount;
            noteOutside(fits);
            return;
        }
        const auto& properties = rankProperties();
        if (const auto found = properties.find(key); found != properties.end()) {
            if (found->second < intPropertyBase) {
                r.*textProperties[found->second].field = next();
            } else {
                const IntProperty& p = intProperties[found->second - intPropertyBase];
                const std::string_view token = next();
                int32_t value = 0;
                if (field_codec::strictNumber(token, value))
                    r.*p.field = value;
                else
                    say("(Rank ", rank, " ", p.name, ") '", Quoted{token}, "' is not a number.");
            }
            noteOutside(fits);
            return;
        }
        if (key == "/Rank" || key == "/ThreadItem") return;
        say("Unknown Property '", Quoted{key}, "' at rank ", rank, ".");
    }

    // A property outside the ranks the item holds (before the first rank, or beyond the last) is
    // read and left out.
    void noteOutside(bool fits) {
        if (!fits) leftOut.add(item_->Name, ", a property outside its ranks");
    }

    // Reads a key and, when it is the expected one, its text value; returns the key token.
    std::string_view textRow(std::string_view key, const char* mismatchMessage, std::string& field) {
        const std::string_view token = next();
        if (token == key)
            field = next();
        else
            mismatch(mismatchMessage, token);
        return token;
    }

    // A whole-number row; a value above limit is refused (the ranks are indexed by it).
    void intRow(std::string_view key, const char* mismatchMessage, int& field, int limit = INT32_MAX) {
        const std::string_view token = next();
        if (token != key) {
            mismatch(mismatchMessage, token);
            return;
        }
        const std::string_view value = next();
        int32_t number = 0;
        if (!field_codec::strictNumber(value, number))
            say("(", key, ") '", Quoted{value}, "' is not a number.");
        else if (limit != INT32_MAX && (number < 0 || number > limit))
            say("(", key, ") '", Quoted{value}, "' is out of range.");
        else
            field = number;
    }

    void mismatch(const char* message, std::string_view token) { say(message, Quoted{token}, "' expected."); }

    // A view of the next token, valid until the item is read.
    std::string_view next() {
        std::string_view token;
        if (!in_.text(token)) throw InputEnded{};
        return token;
    }

    TokenReader& in_;
    lookup_detail::FileMessages& messages_;
    const ThreadItem* item_ = nullptr;
    int number_ = 0;
    std::string message_;
};

} // namespace

void Lookup::LoadThreadItems() {
    const auto file = dataFile(rule_tables::ThreadItemTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    if (in.opened() && in.atEnd()) {
        // An empty table holds no items, without a box; its report still says it was empty.
        lookup_detail::noteReading(file, FileReading::Empty);
    } else if (lookup_detail::openTable(in, file, 1) == lookup_detail::Opening::Unreadable) {
        return; // the title skipped, unless it could not be read
    }
    // Each item starts from a fresh record as it is read, and the slots the previous table used
    // beyond the new count are cleared afterwards; slots past both counts are never read.
    const int previousCount = usedCount(ThreadItemCount, ThreadItems.size());
    ThreadItemCount = 0;

    ThreadItemReader reader(in, messages);
    const int capacity = threadItemCapacity();
    int index = 0;
    int number = 0;
    std::optional<ThreadItem> spare; // made only for an item beyond the capacity
    std::string_view keyword;
    bool begun = false; // the item's keyword was taken at the end of the one before
    while (begun || in.text(keyword)) {
        ++number;
        const bool fits = index < capacity;
        ThreadItem& item =
            fits ? ThreadItems[static_cast<std::size_t>(index)] : (spare ? *spare : spare.emplace());
        item = lookup_detail::blank<ThreadItem>();
        if (!begun && keyword != "ThreadItem")
            dialogs().showMessage("Thread item " + std::to_string(number) + ": 'ThreadItem', not '" +
                                  quotedToken(keyword) + "' expected.");
        try {
            begun = reader.read(item, number);
        } catch (const InputEnded&) {
            item = lookup_detail::blank<ThreadItem>();
            lookup_detail::reportEndsInside(file);
            break;
        }
        if (fits)
            ++index;
        else
            reader.leftOut.add(item.Name);
        in.letGo(); // the item's texts are copied: its part of the file may go
    }
    ThreadItemCount = index;
    for (int stale = index; stale < previousCount; ++stale)
        ThreadItems[static_cast<std::size_t>(stale)] = lookup_detail::blank<ThreadItem>();
    if (reader.leftOut.count() > 0) lookup_detail::reportLeftOut(file, reader.leftOut);
}
