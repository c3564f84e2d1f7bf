// The discipline table: keyword records of disciplines, their circles and circle talents; the
// circle talents and abilities are then resolved against the talent and circle-ability tables.
#include <algorithm>
#include <optional>

#include "Dialogs.h"
#include "Functions.h"
#include "KeyIndex.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "RuleTables.h"

using lookup_detail::TokenReader;

namespace {

// The file ended inside a record.
struct InputEnded {};
// A count that must be a whole number is not one.
struct NotANumber {
    std::string token;
};

class DisciplineReader {
  public:
    explicit DisciplineReader(TokenReader& in) : in_(in) {}

    // Circles and circle talents beyond the slots, named by discipline and circle.
    lookup_detail::LeftOut leftOut;

    // Reads one record; record is its number in the file, for the messages.
    void read(Discipline& d, int record) {
        const std::string n = std::to_string(record);
        check("Discipline",
              [&](const std::string& g) { return "(" + n + ")'Discipline', not '" + g + "' expected."; });
        if (check("Name",
                  [&](const std::string& g) { return "(" + n + ")'Name', not '" + g + "' expected."; }))
            value(d.Name);
        auto head = [&](const char* key) {
            return check(key, [&](const std::string& g) {
                return "(" + quotedToken(d.Name) + ") '" + key + "', not '" + g + "' expected.";
            });
        };
        if (head("Identifier")) value(d.Identifier);
        if (head("Official")) value(d.Official);
        if (head("Reference")) value(d.Reference);
        if (head("Racial Restrictions")) value(d.RacialRestrictions);
        if (head("Rule Set")) value(d.RuleSet);
        if (head("Counterpart")) value(d.Counterpart);
        if (head("Spell Limit")) d.SpellLimit = number();
        int circles = d.NumberOfCircles;
        if (head("Number of Circles")) circles = number();
        d.NumberOfCircles = std::clamp(circles, 0, Discipline::circleSlots - 1);

        for (int c = 1; c <= circles; ++c) {
            std::optional<Circle> spare;
            const bool fits = c < Discipline::circleSlots;
            readCircle(d, c, fits ? nullptr : &spare.emplace());
            if (!fits) leftOut.add(d.Name + ", circle " + std::to_string(c));
        }
        head("/Discipline");
    }

  private:
    // Reads circle c into the discipline, or into spare for a circle beyond the slots.
    void readCircle(Discipline& d, int c, Circle* spare) {
        // The discipline's circle list is made its own only when the file gives a circle something:
        // a damaged record whose circles are only read past copies no list.
        auto current = [&]() -> const Circle& {
            return spare ? *spare : d.Circles[static_cast<std::size_t>(c)];
        };
        auto circle = [&]() -> Circle& {
            return spare ? *spare : d.Circles.edit()[static_cast<std::size_t>(c)];
        };
        // The start of the circle's messages, made only for a message (most circles give none).
        auto circleName = [&] { return "(" + quotedToken(d.Name) + ", circle " + std::to_string(c); };
        auto key = [&](const char* k) {
            return check(k, [&](const std::string& g) {
                return circleName() + ") '" + k + "', not '" + g + "' expected.";
            });
        };
        key("Circle");
        int talents = current().NumberOfTalents;
        if (key("Number of Talents")) talents = number();
        if (const int kept = std::clamp(talents, 0, Circle::talentSlots - 1);
            kept != current().NumberOfTalents)
            circle().NumberOfTalents = kept;
        for (int t = 1; t <= talents; ++t) {
            TalentRules spareTalent;
            bool spareFlag = false;
            const bool fits = t < Circle::talentSlots;
            TalentRules& talent = fits ? circle().Talents[static_cast<std::size_t>(t)] : spareTalent;
            bool flag = fits ? circle().Disciplinary[static_cast<std::size_t>(t)] : spareFlag;
            key("Talent");
            if (key("Identifier")) value(talent.Identifier);
            if (check("Is Disciplinary", [&](const std::string& g) {
                    return circleName() + ", " + quotedToken(talent.Identifier) +
                           ") 'Is Disciplinary', not '" + g + "' expected.";
                })) {
                std::string yesNo;
                value(yesNo);
                if (yesNo == "Yes")
                    flag = true;
                else if (yesNo == "No")
                    flag = false;
                else
                    dialogs().showMessage(circleName() + ", " + quotedToken(talent.Identifier) +
                                          ") Disciplinary: 'Yes' or 'No' expected.");
            }
            check("/Talent", [&](const std::string& g) {
                return circleName() + ", " + quotedToken(talent.Identifier) + ") '/Talent', not '" + g +
                       "' expected.";
            });
            if (fits)
                circle().Disciplinary[static_cast<std::size_t>(t)] = flag;
            else
                leftOut.add(d.Name + ", circle " + std::to_string(c) + ", " + talent.Identifier);
        }
        if (key("Ability")) value(circle().Ability.Identifier);
        key("/Circle");
    }

    template <class Message> bool check(const char* keyword, Message message) {
        std::string_view token;
        if (!in_.text(token)) throw InputEnded{};
        if (token == keyword) return true;
        dialogs().showMessage(message(quotedToken(token)));
        return false;
    }

    void value(std::string& out) {
        if (!in_.text(out)) throw InputEnded{};
    }

    int number() {
        std::string token;
        value(token);
        std::optional<int> result = toInteger(token);
        if (!result) throw NotANumber{token};
        return *result;
    }

    TokenReader& in_;
};

bool abilityNeedsResolving(const std::string& id) {
    return !id.empty() && id != "(New Circle Ability)" && id != "(Not Defined)";
}

} // namespace

void Lookup::LoadDisciplines(std::string& errorText) {
    const auto file = dataFile(rule_tables::DisciplineTable.texts.file);
    lookup_detail::FileMessages messages(file);
    TokenReader in(file, MemoryData);
    if (lookup_detail::openTable(in, file, 1) == lookup_detail::Opening::Unreadable) return; // the title
    // Each record starts from a fresh discipline as it is read, and the slots the previous table
    // used beyond the new count are cleared afterwards; slots past both counts are never read, so a
    // load does not rebuild all of them.
    const int previousCount = std::clamp(DisciplineCount, 0, DisciplineCapacity - 1);
    Disciplines[0] = lookup_detail::blank<Discipline>();
    DisciplineCount = 0;

    DisciplineReader reader(in);
    int index = 1;
    int record = 1;
    std::optional<Discipline> spare; // made only for a record beyond the capacity
    for (; !in.atEnd(); ++record) {
        const bool fits = index < DisciplineCapacity;
        Discipline& d =
            fits ? Disciplines[static_cast<std::size_t>(index)] : (spare ? *spare : spare.emplace());
        d = lookup_detail::blank<Discipline>();
        try {
            reader.read(d, record);
        } catch (const InputEnded&) {
            d = lookup_detail::blank<Discipline>();
            lookup_detail::reportEndsInside(file);
            break;
        } catch (const NotANumber& bad) {
            const std::string where = "record " + std::to_string(record) + ", '" + quotedToken(d.Name) + "'";
            d = lookup_detail::blank<Discipline>();
            lookup_detail::reportNotANumber(file, bad.token, "rule table", where);
            break;
        }
        if (fits)
            ++index;
        else
            reader.leftOut.add(d.Name);
        in.letGo(); // the record's texts are copied: its part of the file may go
    }
    DisciplineCount = index - 1;
    for (int stale = index; stale <= previousCount; ++stale)
        Disciplines[static_cast<std::size_t>(stale)] = lookup_detail::blank<Discipline>();
    if (reader.leftOut.count() > 0) lookup_detail::reportLeftOut(file, reader.leftOut);

    // What cannot be resolved goes to the error text, one line each, the first few in full.
    ProblemList unresolved;
    // Circle talents: the whole record of the first talent with the same identifier.
    KeyIndex talentsById;
    for (Discipline& d : listedDisciplines()) {
        // Read through the shared list: the list is made the discipline's own where a talent goes in.
        for (int c = 1; c <= d.NumberOfCircles; ++c) {
            const auto circle = static_cast<std::size_t>(c);
            for (int t = 1; t <= d.Circles[circle].NumberOfTalents; ++t) {
                const auto talent = static_cast<std::size_t>(t);
                const std::string& id = d.Circles[circle].Talents[talent].Identifier;
                const int found = talentsById.first(Talents, TalentCount, &Talent::Identifier, id);
                if (found >= 0)
                    d.Circles.edit()[circle].Talents[talent] =
                        static_cast<const TalentRules&>(Talents[static_cast<std::size_t>(found)]);
                else
                    unresolved.add("Unidentified Talent: " + quotedToken(d.Name) + " Circle " +
                                   std::to_string(c) + " : " + quotedToken(id));
            }
        }
    }
    // Circle abilities, after every talent.
    KeyIndex abilitiesById;
    for (Discipline& d : listedDisciplines()) {
        for (int c = 1; c <= d.NumberOfCircles; ++c) {
            const auto circle = static_cast<std::size_t>(c);
            const std::string& id = d.Circles[circle].Ability.Identifier;
            if (!abilityNeedsResolving(id)) continue;
            const int found =
                abilitiesById.first(CircleAbilities, CircleAbilityCount, &CircleAbility::Identifier, id);
            if (found >= 0)
                d.Circles.edit()[circle].Ability = CircleAbilities[static_cast<std::size_t>(found)];
            else
                unresolved.add("Unknown " + quotedToken(d.Name) + " Circle " + std::to_string(c) +
                               " Ability '" + quotedToken(id) + "'");
        }
    }
    if (!unresolved.empty()) errorText += unresolved.lines() + "\n";
}
