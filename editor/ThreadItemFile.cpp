/*
 * Turns one thread item into the text of a file and back, and edits the ranks of an item in
 * memory. Writing builds the whole text first and then hands it to replaceFile. Reading runs a
 * token stream through a Reader: the header, then the fixed lines in their set order, then the
 * rank blocks, whose lines may come in any order. Bad values do not stop it; they are collected as
 * problems in the Reading beside the item, which may then be only partly filled. The rank
 * functions share the rankFields table with the Reader, so both see the same set of rank fields.
 */
#include "ThreadItemFile.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "FieldCodec.h"
#include "Functions.h"
#include "GatheredMessages.h"
#include "LookupReader.h"
#include "ReplaceFile.h"
#include "ShownPath.h"
#include "TableText.h"

namespace thread_item_file {

std::string text(const ThreadItem& item) {
    // The capacity is only a starting size: a single item is not measured first, and the sink
    // grows if the text is longer.
    table_text::Sink out(4096);
    // The header has to be the first token, because Reader::read turns away a file that starts
    // with anything else.
    table_text::KeywordLines(out).key(0, Header);
    table_text::writeThreadItem(out, item);
    return std::move(out).bytes();
}

std::string write(const std::filesystem::path& file, const ThreadItem& item) {
    return replaceFile(file, text(item));
}

namespace {

// The file ended before its item did.
struct Ended {};

// A token already read that the next step takes as its key.
using Hand = std::optional<std::string>;

// Reads one item from a token stream. item_ refers to the item inside the Reading, so values land
// there as they are read, and what was set before a problem stays set.
class Reader {
  public:
    Reader(lookup_detail::TokenReader& in, Reading& out) : in_(in), out_(out), item_(out.item) {}

    void read() {
        std::string token;
        // An empty file fails here too, and so is reported as not being a thread item file rather
        // than as one that ends too early.
        if (!in_.text(token) || token != Header) {
            problem("This is not a thread item file.");
            return;
        }
        try {
            fixedPart();
            rankPart();
        } catch (const Ended&) {
            problem("The file ends before '/ThreadItem'.");
        }
        // Added directly, because problem() would only count it once the list is full. With three
        // problems beyond the shown ones the last line reads "and 3 more."
        if (more_ > 0) out_.problems.push_back("and " + std::to_string(more_) + " more.");
    }

  private:
    // Throws when no token is left, so that no step has to check for the end; read() catches it
    // and reports it once.
    std::string next() {
        std::string token;
        if (!in_.text(token)) throw Ended{};
        return token;
    }

    // The first problems are listed, the others counted.
    void problem(std::string text) {
        if (out_.problems.size() < ProblemList::shownCount)
            out_.problems.push_back(std::move(text));
        else
            ++more_;
    }

    // A whole number as the file holds it; the problem names the value with the label.
    void wholeNumber(const std::string& value, const std::string& label, int& field) {
        // Two checks give two messages: text that is no number at all, and a number that toInteger
        // does not accept. The field keeps its old value in both cases.
        if (!IsFloat(value)) {
            problem("(" + label + ") '" + quotedToken(value) + "' is not a number.");
            return;
        }
        if (const std::optional<int> number = toInteger(value))
            field = *number;
        else
            problem("(" + label + ") '" + quotedToken(value) + "' is not a whole number.");
    }

    // Each step reads a key (or takes the token in hand); on another key its message is noted and
    // the next step reads on, so that the value of a missing line is taken for the next key.
    bool key(Hand& hand, std::initializer_list<std::string_view> keys, const char* message) {
        // The token is used up even when it does not match. If the Weight line is missing, the
        // Weight step takes "Cost" and the Cost step takes its value, which makes two problems;
        // the Official step then finds its own key again.
        const std::string token = hand ? *std::exchange(hand, std::nullopt) : next();
        for (std::string_view k : keys)
            if (token == k) return true;
        // The message opens a quotation that is closed here, so "'Weight', not '" and the token
        // Cost become "'Weight', not 'Cost' expected."
        problem(message + quotedToken(token) + "' expected.");
        return false;
    }
    void textStep(Hand& hand, const char* k, const char* message, std::string& field) {
        if (key(hand, {k}, message)) field = next();
    }
    void numberStep(Hand& hand, const char* k, const char* message, int& field) {
        if (key(hand, {k}, message)) wholeNumber(next(), k, field);
    }
    void limitStep(Hand& hand, const char* k, const char* message, int& field, int highest) {
        if (!key(hand, {k}, message)) return;
        const std::string value = next();
        // The value is read into a copy, so a number outside the range never reaches the item. For
        // LP Cost Base, 40 is reported as outside 0 to 34 and the field stays as it was.
        int number = field;
        const std::size_t before = out_.problems.size();
        wholeNumber(value, k, number);
        if (out_.problems.size() != before) return;
        if (number < 0 || number > highest)
            problem("(" + std::string(k) + ") '" + quotedToken(value) + "' is outside 0 to " +
                    std::to_string(highest) + ".");
        else
            field = number;
    }

    void fixedPart() {
        Hand hand;
        key(hand, {"ThreadItem"}, "'ThreadItem', not '");
        // Either key is accepted for the name, while a mismatch is reported with "Item" alone.
        if (key(hand, {"Item", "Name"}, "'Item', not '")) item_.Name = next();
        textStep(hand, "Weight", "'Weight', not '", item_.Weight);
        if (key(hand, {"Cost"}, "'Cost', not '")) {
            // Numeric mode: a point or a comma is read as this system's decimal separator.
            std::string value;
            if (!in_.numeric(value)) throw Ended{};
            // A value that costFromText refuses is looked at again only to choose the message: one
            // that IsFloat accepts is out of range, anything else is not a number.
            if (const std::optional<double> cost = field_codec::costFromText(value))
                item_.Cost = *cost;
            else if (IsFloat(value))
                problem("(Cost) '" + quotedToken(value) + "' is out of range.");
            else
                problem("(Cost) '" + quotedToken(value) + "' is not a number.");
        }
        textStep(hand, "Official", "' Official', not '", item_.Official);
        textStep(hand, "Reference", "' Reference', not '", item_.Reference);
        textStep(hand, "Desciption", "' Desciption', not '", item_.Description);
        // The unique-item line is optional: without it the token in hand serves the next step.
        hand = next();
        // The hand is emptied once the line is used. Otherwise the Race Requirement step would
        // take "Unique Item" as its key and report it.
        if (*hand == "Unique Item") {
            item_.UniqueItem = next();
            hand.reset();
        }
        textStep(hand, "Race Requirement", "' Race Requirement', not '", item_.RaceRequirement);
        numberStep(hand, "LP Requirement", "' LP Requirement', not '", item_.LPRequirement);
        numberStep(hand, "Circle Requirement", "' Circle Requirement', not '", item_.CircleRequirement);
        textStep(hand, "Discipline Requirement", "' Discipline Requirement', not '", item_.DisciplineRequirement);
        numberStep(hand, "Dex Requirement", "' Dex Requirement', not '", item_.DexRequirement);
        numberStep(hand, "Str Requirement", "' Str Requirement', not '", item_.StrRequirement);
        numberStep(hand, "Tgh Requirement", "' Tgh Requirement', not '", item_.TghRequirement);
        numberStep(hand, "Per Requirement", "' Per Requirement', not '", item_.PerRequirement);
        numberStep(hand, "Wil Requirement", "' Wil Requirement', not '", item_.WilRequirement);
        numberStep(hand, "Cha Requirement", "' Cha Requirement', not '", item_.ChaRequirement);
        numberStep(hand, "Spell Defense", "' Spell Defense', not '", item_.SpellDefense);
        limitStep(hand, "LP Cost Base", "' LP Cost Base', not '", item_.LPCostBase, 34);
        limitStep(hand, "Max Rank", "'Max Rank', not '", item_.MaxRank, ThreadItem::MaxRankLimit);
        numberStep(hand, "Max Threads", "'Max Threads', not '", item_.MaxThreads);
        textStep(hand, "Item Type", "'Item Type', not '", item_.ItemType);
    }

    void rankPart() {
        // Starts before the first block, so the first "Rank" opens rank 0 and fills Ranks[0].
        int rank = -1;
        ThreadItemRank outside; // takes what a rank the item cannot hold would
        std::string key;
        while (key != "/ThreadItem") {
            key = next();
            if (key == "Rank") {
                ++rank;
                // Compared for equality so that the message comes once, at the first block too
                // many; later blocks have higher numbers and pass silently.
                if (rank == ThreadItem::RankCapacity)
                    problem("More than " + std::to_string(ThreadItem::RankCapacity) + " rank blocks.");
                outside = ThreadItemRank{}; // each rank beyond the record's fills its lists anew
                key = next();
            }
            // Catches an end mark that directly follows "Rank", before property() would report it
            // as unknown.
            if (key == "/ThreadItem") break;
            const bool inside = rank >= 0 && rank < ThreadItem::RankCapacity;
            // Lines before the first block are reported once, yet still go to property() with the
            // outside rank. Their values are read that way, and the stream stays at the start of a
            // line.
            if (rank < 0 && !reportedBefore_) {
                problem("'" + quotedToken(key) + "' before the first 'Rank'.");
                reportedBefore_ = true;
            }
            property(inside ? item_.Ranks.edit()[static_cast<std::size_t>(rank)] : outside, rank, key);
        }
    }

    void property(ThreadItemRank& r, int rank, const std::string& key) {
        const std::string at = "(Rank " + std::to_string(rank) + " ";
        // Looks the key up in the shared table, so a field listed there needs no branch here. A
        // field without a text pointer is a whole number.
        for (const table_text::RankField& f : table_text::rankFields) {
            if (key != f.key) continue;
            if (f.text) {
                r.*f.text = next();
            } else {
                const std::string name = f.messageName ? f.messageName : f.key;
                const std::string value = next();
                if (!IsFloat(value))
                    problem(at + name + ") '" + quotedToken(value) + "' is not a number.");
                else if (const std::optional<int> number = toInteger(value))
                    r.*f.number = *number;
                else
                    problem(at + name + ") '" + quotedToken(value) + "' is not a whole number.");
            }
            return;
        }
        if (key == "Talent") {
            const std::string id = next();
            const std::string value = next();
            // Both tokens of the line are read before anything is checked, so a bad bonus or a
            // full list still leaves the stream at the next key.
            const std::optional<int> bonus = IsFloat(value) ? toInteger(value) : std::nullopt;
            if (!bonus) {
                problem(at + "Talent '" + quotedToken(id) + "' Modifier) '" + quotedToken(value) + "' is not " +
                        (IsFloat(value) ? "a whole number." : "a number."));
                return;
            }
            // Keeps the slot below within 0 to ListCapacity - 1; a negative count would become a
            // huge index in the cast.
            if (r.TalentCount >= ThreadItemRank::ListCapacity || r.TalentCount < 0) {
                listFull(rank, "talents", talentsFullAt_);
                return;
            }
            // The count before the increment is the free slot: with two talents held, the new one
            // goes to slot 2 and the count becomes 3.
            const auto slot = static_cast<std::size_t>(r.TalentCount++);
            r.TalentIds[slot] = id;
            r.TalentBonuses[slot] = *bonus;
            return;
        }
        if (key == "Spell") {
            // As with a talent, name and discipline are both read even if the list turns out to be
            // full.
            const std::string name = next();
            const std::string discipline = next();
            if (r.SpellCount >= ThreadItemRank::ListCapacity || r.SpellCount < 0) {
                listFull(rank, "spells", spellsFullAt_);
                return;
            }
            const auto slot = static_cast<std::size_t>(r.SpellCount++);
            r.SpellNames[slot] = name;
            r.SpellDisciplines[slot] = discipline;
            return;
        }
        // Nothing to do at the end of a block, since only the next "Rank" moves the rank on.
        if (key == "/Rank") return;
        // Only the key has been read, so the value of an unknown line comes back as the next key.
        // An unknown key with the value 5 therefore gives two problems.
        problem("Unknown Property '" + quotedToken(key) + "' at rank " + std::to_string(rank) + ".");
    }

    // Said once per rank and list, however many lines are left out.
    void listFull(int rank, const char* what, int& reportedAt) {
        // Rank numbers only rise while a file is read, so remembering the last reported one is
        // enough.
        if (reportedAt == rank) return;
        reportedAt = rank;
        problem("Rank " + std::to_string(rank) + " has more than " + std::to_string(ThreadItemRank::ListCapacity) +
                " " + what + ".");
    }

    lookup_detail::TokenReader& in_;
    Reading& out_;
    ThreadItem& item_;
    bool reportedBefore_ = false;
    long long more_ = 0;
    // Starts at -2 because -1 is a rank that can occur, for lines before the first block. Starting
    // at -1 would swallow the message for a list that fills up there.
    int talentsFullAt_ = -2; // the rank whose full talent list was reported last
    int spellsFullAt_ = -2;
};

} // namespace

Reading read(const std::string& bytes) {
    Reading reading;
    lookup_detail::TokenReader in = lookup_detail::TokenReader::fromBytes(bytes);
    Reader(in, reading).read();
    return reading;
}

Reading readFile(const std::filesystem::path& file) {
    lookup_detail::TokenReader in(file, nullptr, nullptr);
    Reading reading;
    if (!in.opened()) {
        // Only a file that is not there is not found; anything else in its place is a problem.
        if (in.openState() == ReadableFile::State::Missing)
            reading.found = false;
        else
            reading.problems.push_back("The file " + in.unopened() + ".");
        return reading;
    }
    Reader(in, reading).read();
    // Asked only after the Reader has taken its tokens, and added directly, so that it is shown
    // even when the list of problems is already full.
    if (in.readFailed()) reading.problems.push_back("The file cannot be read to its end.");
    return reading;
}

std::string problemMessage(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    // Each problem goes on a line of its own below the heading, with no line feed after the last.
    std::string message = "The thread item file '" + shownPath(file) + "' was not imported:";
    for (const std::string& p : problems)
        message += "\n" + p;
    return message;
}

} // namespace thread_item_file

namespace thread_ranks {

// Makes rank n a copy of the rank below it, talents and spells included, then clears its key
// knowledge, deed and deed bonus. Rank 0 has nothing below it, so it is left alone, as is a number
// past the last slot.
void initialise(ThreadItem& item, int n) {
    if (n < 1 || n >= ThreadItem::RankCapacity) return;
    ThreadItem::RankList& ranks = item.Ranks.edit();
    ThreadItemRank& rank = ranks[static_cast<std::size_t>(n)];
    rank = ranks[static_cast<std::size_t>(n - 1)];
    rank.KeyKnowledge.clear();
    rank.Deed.clear();
    rank.DeedBonus = 0;
}

// Goes through rankFields, so a field counts only if it is listed there: an empty text and a zero
// are unset, and AddAttribute is also unset when it says "Nothing".
bool isEmpty(const ThreadItemRank& rank) {
    for (const table_text::RankField& f : table_text::rankFields) {
        if (f.text == &ThreadItemRank::AddAttribute) {
            if (!rank.AddAttribute.empty() && rank.AddAttribute != "Nothing") return false;
        } else if (f.text ? !(rank.*f.text).empty() : rank.*f.number != 0) {
            return false;
        }
    }
    // The counts alone decide for the lists; texts left in slots beyond them do not matter.
    return rank.TalentCount <= 0 && rank.SpellCount <= 0;
}

// Removes empty ranks from 1 to MaxRank by moving the later ones down; rank 0 is never touched.
// With MaxRank 4 and ranks 2 and 3 empty, the old rank 4 ends up as rank 2 and MaxRank becomes 2.
void consolidate(ThreadItem& item) {
    int r = 1;
    while (r <= item.MaxRank && r < ThreadItem::RankCapacity) {
        if (!isEmpty(item.Ranks[static_cast<std::size_t>(r)])) {
            ++r;
            continue;
        }
        ThreadItem::RankList& ranks = item.Ranks.edit();
        for (int k = r; k + 1 <= item.MaxRank && k + 1 < ThreadItem::RankCapacity; ++k)
            ranks[static_cast<std::size_t>(k)] = ranks[static_cast<std::size_t>(k + 1)];
        // r stays where it is, because the rank moved into this slot may be empty as well. Each
        // pass either raises r or lowers MaxRank, so the loop ends.
        --item.MaxRank;
    }
}

} // namespace thread_ranks
