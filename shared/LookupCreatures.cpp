// The creature files: one keyword record per file in Data/Creatures, sorted by species afterwards.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "Dialogs.h"
#include "Lookup.h"
#include "LookupReader.h"
#include "ReadableFile.h"
#include "ShownPath.h"

using lookup_detail::TokenReader;

namespace {

struct InputEnded {};

// Keys whose mismatch message has a blank between the first quote and the key.
bool blankBeforeKey(std::string_view key) {
    static constexpr std::string_view keys[] = {
        "Cha",
        "Physical Defense",
        "Spell Defense",
        "Social Defense",
        "Physical Armor",
        "Mystical Armor",
        "Combat Move",
        "Full Move",
        "Wound Threshold",
        "Knockdown",
        "Number of Recovery Tests",
        "Recovery Step",
        "Unconsciousness Rating",
        "Death Rating",
        "Karma Points",
        "Karma Step",
        "Minimum Durability",
        "Maximum Durability",
        "Number of Attacks",
        "Number of Attack Types",
        "Attack",
        "/Attack",
        "Number of Spells",
        "SpellCasting Step",
        "Spell Effect Step",
        "Number of Powers",
        "Power",
        "/Power",
        "Number of Equipment",
        "/Equipment",
        "Legend Points",
        "Cost",
        "/Creature",
    };
    for (std::string_view k : keys)
        if (key == k) return true;
    return false;
}

class CreatureReader {
  public:
    // file names the creature's file in the messages.
    CreatureReader(TokenReader& in, const std::filesystem::path& file) : in_(in), file_(file) {}

    long long leftOut = 0;
    long long problems = 0;   // findings of this file, blocks left out not counted
    std::string firstProblem; // the first of them, without the file's name

    // A finding, after the file and (once read) the creature it is about; made in one piece (see
    // appendMessage).
    template <class... Parts> void say(const Parts&... parts) {
        message_.assign(where());
        const std::size_t at = message_.size();
        appendMessage(message_, parts...);
        note(std::string_view(message_).substr(at));
        dialogs().showMessage(message_);
    }

    // Reads the record after its keyword.
    void read(Creature& c) {
        if (text("Identifier", c.Identifier)) named(c.Identifier);
        if (text("Species", c.Species)) named(c.Species);
        text("Size", c.Size);
        text("Type", c.Type);
        text("Reference", c.Reference);
        text("official", c.Official);
        text("Rule Set", c.RuleSet);
        number("Dex", c.Dexterity);
        number("Str", c.Strength);
        number("Tgh", c.Toughness);
        number("Per", c.Perception);
        number("Wil", c.Willpower);
        number("Cha", c.Charisma);
        stat("Initiative", c.Initiative);
        stat("Physical Defense", c.PhysicalDefense);
        stat("Spell Defense", c.SpellDefense);
        stat("Social Defense", c.SocialDefense);
        stat("Physical Armor", c.PhysicalArmor);
        stat("Mystical Armor", c.MysticalArmor);
        stat("Combat Move", c.CombatMove);
        stat("Full Move", c.FullMove);
        stat("Wound Threshold", c.WoundThreshold);
        stat("Knockdown", c.Knockdown);
        stat("Number of Recovery Tests", c.RecoveryTests);
        stat("Recovery Step", c.RecoveryStep);
        stat("Unconsciousness Rating", c.UnconsciousnessRating);
        stat("Death Rating", c.DeathRating);
        stat("Karma Points", c.KarmaPoints);
        stat("Karma Step", c.KarmaStep);
        stat("Minimum Durability", c.MinimumDurability);
        stat("Maximum Durability", c.MaximumDurability);
        number("Number of Attacks", c.AttackCount);

        int attacks = c.AttackTypeCount;
        number("Number of Attack Types", attacks);
        c.AttackTypeCount = std::clamp(attacks, 0, Creature::AttackCapacity);
        for (int i = 0; i < attacks; ++i) {
            std::string type;
            int attackStep = 0;
            int damageStep = 0;
            const bool fits = i < Creature::AttackCapacity;
            if (fits) {
                type = c.AttackTypes[i];
                attackStep = c.AttackSteps[i];
                damageStep = c.DamageSteps[i];
            }
            marker("Attack");
            text("Attack Type", type);
            number("Attack Step", attackStep);
            number("Damage Step", damageStep);
            marker("/Attack");
            if (fits) {
                c.AttackTypes[i] = std::move(type);
                c.AttackSteps[i] = attackStep;
                c.DamageSteps[i] = damageStep;
            } else
                ++leftOut;
        }

        number("Number of Spells", c.SpellCount);
        number("SpellCasting Step", c.SpellcastingStep);
        number("Spell Effect Step", c.SpellEffectStep);
        c.MustGiveUpAttacksForSpells = flag("Must give up attacks for spells", "Spells are in addition to attacks");
        c.VariableEffectStep = flag("Variable Effect Step", "Fixed Effect Step");

        int powers = c.PowerCount;
        number("Number of Powers", powers);
        c.PowerCount = std::clamp(powers, 0, Creature::PowerCapacity);
        for (int i = 0; i < powers; ++i) {
            std::string name;
            int step = 0;
            const bool fits = i < Creature::PowerCapacity;
            if (fits) {
                name = c.PowerNames[i];
                step = c.PowerSteps[i];
            }
            marker("Power");
            text("Power Name", name);
            number("Power Step", step);
            marker("/Power");
            if (fits) {
                c.PowerNames[i] = std::move(name);
                c.PowerSteps[i] = step;
            } else
                ++leftOut;
        }

        int equipment = c.EquipmentCount;
        number("Number of Equipment", equipment);
        c.EquipmentCount = std::clamp(equipment, 0, Creature::EquipmentCapacity);
        for (int i = 0; i < equipment; ++i) {
            std::string name;
            std::string type;
            const bool fits = i < Creature::EquipmentCapacity;
            if (fits) {
                name = c.EquipmentNames[i];
                type = c.EquipmentTypes[i];
            }
            marker("Equipment");
            text("Equipment Name", name);
            text("Equipment Type", type);
            marker("/Equipment");
            if (fits) {
                c.EquipmentNames[i] = std::move(name);
                c.EquipmentTypes[i] = std::move(type);
            } else
                ++leftOut;
        }

        text("Habitat", c.Habitat);
        text("Loot", c.Loot);
        text("Special Rules", c.SpecialRules);
        text("Description", c.Description);
        text("Adventure Hook", c.AdventureHook);
        number("Legend Points", c.LegendPoints);
        number("Cost", c.Cost);
        marker("/Creature");
        if (!in_.atEnd()) say("'", Quoted{in_.peekText()}, "' follows the end mark; the rest is not read.");
    }

    // Counts a finding that was shown in a message of its own.
    void note(std::string_view problem) {
        if (problems++ > 0) return;
        if (problem.ends_with('.')) problem.remove_suffix(1);
        firstProblem = problem;
    }

  private:
    // A flag line: set by its text, clear by any other. A third text gives no box; it is noted, as
    // writing the creature puts the clearing text in its place.
    bool flag(std::string_view set, std::string_view clear) {
        const std::string_view token = next();
        if (token != set && token != clear) {
            message_.clear();
            appendMessage(message_, "the flag line '", Quoted{token}, "' is written as '", clear, "'");
            note(message_);
        }
        return token == set;
    }

    void named(const std::string& creature) {
        if (creature.empty()) return;
        creature_ = &creature;
        where_.clear();
    }

    // Made once per file and creature: a damaged file gives a message on most keys.
    const std::string& where() {
        if (!where_.empty()) return where_;
        const std::string& path = file_.native();
        appendMessage(where_, std::string_view(path).substr(path.find_last_of('/') + 1));
        if (creature_) appendMessage(where_, " (", Quoted{*creature_}, ")");
        where_ += ": ";
        return where_;
    }

    bool key(std::string_view expected) {
        const std::string_view token = next();
        if (token == expected) return true;
        say(blankBeforeKey(expected) ? "' " : "'", expected, "', not '", Quoted{token}, "' expected.");
        return false;
    }

    void marker(std::string_view expected) { key(expected); }

    // True when the key was there and its value read.
    bool text(std::string_view k, std::string& field) {
        if (!key(k)) return false;
        field = next();
        return true;
    }

    void number(std::string_view k, int& field) {
        if (!key(k)) return;
        const std::string_view token = next();
        int32_t value = 0;
        if (field_codec::strictNumber(token, value))
            field = value;
        else
            say("(", k, ") '", Quoted{token}, "' is not a number.");
    }

    void stat(std::string_view k, CreatureStat& field) {
        int value = field.Value;
        number(k, value);
        field = value;
    }

    // A view of the next token, valid while the reader lives.
    std::string_view next() {
        std::string_view token;
        if (!in_.text(token)) throw InputEnded{};
        return token;
    }

    TokenReader& in_;
    const std::filesystem::path& file_;
    const std::string* creature_ = nullptr; // the identifier or species once read
    std::string where_;                     // the start of its messages, once one was made
    std::string message_; // kept from message to message: a damaged file gives one on most keys
};

// A name starting with a dot is read too: saves of earlier versions gave such names to species
// that begin with a dot (or hold nothing a file name keeps), and the user would miss those creatures.
bool isCreatureFile(const std::filesystem::path& path) {
    return path.native().ends_with(".mo2creature"); // the end of the name: no entry ends in a separator
}

struct FolderEntry {
    std::filesystem::path path;
    bool regular = true; // a file (or a link to one), not a folder or another kind of entry
};

// The creature files of the folder (or of the memory files when there are some), by name, so that
// the order does not depend on the file system.
std::vector<FolderEntry> creatureFiles(const std::filesystem::path& folder, const MemoryFiles* memory) {
    std::vector<FolderEntry> files;
    if (memory) {
        for (std::filesystem::path& path : memory->filesIn(folder))
            if (isCreatureFile(path)) files.push_back({std::move(path)});
    } else {
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        if (error) return files;
        for (const auto& entry : it) {
            const std::filesystem::path& path = entry.path();
            if (!isCreatureFile(path)) continue;
            std::error_code kindError;
            files.push_back({path, entry.is_regular_file(kindError)});
        }
    }
    // All in one folder: their texts compare as their names do, without splitting each path.
    std::sort(files.begin(), files.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.path.native() < b.path.native(); });
    return files;
}

// "a.mo2creature, b.mo2creature and 3 more": the first few names of a list that may be long.
std::string firstNames(const std::vector<std::string>& names) {
    constexpr std::size_t shown = 5;
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < shown; ++i)
        text += (i == 0 ? "" : ", ") + shownPath(names[i]);
    if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
    return text;
}

} // namespace

void Lookup::LoadCreatures() {
    const auto folder = BasePath / "Data" / "Creatures";
    GatheredMessages messages(lookup_detail::tableSubject(folder, "creature folder"));
    CreatureFiles.clear();
    int index = 0;
    long long leftOut = 0;
    std::vector<std::string> filesLeftOut;
    for (const FolderEntry& entry : creatureFiles(folder, MemoryData)) {
        const std::filesystem::path& file = entry.path;
        CreatureFileReading& reading = CreatureFiles.emplace_back();
        reading.File = file.filename().string();
        auto notWhole = [&reading](std::string problem) {
            reading.Whole = false;
            reading.Problem = std::move(problem);
        };
        if (!entry.regular) {
            const ReadableFile probe(file); // only says what it is: no FIFO or device is opened
            const std::string notRegular =
                probe.state() == ReadableFile::State::NotRegular ? probe.reason() : std::string();
            lookup_detail::reportUnreadable(file, "creature file", notRegular);
            reading.Removable = false;
            notWhole(notRegular.empty() ? "cannot be read" : notRegular);
            continue;
        }
        if (index >= CreatureCapacity) {
            ++leftOut;
            filesLeftOut.push_back(reading.File);
            notWhole("was left out: the table holds " + std::to_string(CreatureCapacity) + " creatures");
            continue;
        }
        TokenReader in(file, MemoryData, "creature file");
        if (!in.opened()) {
            lookup_detail::reportUnreadable(file, "creature file", in.notRegular());
            if (!in.notRegular().empty()) reading.Removable = false; // it became one after the scan
            notWhole(in.notRegular().empty() ? "cannot be read" : in.notRegular());
            continue;
        }
        std::string_view title;
        std::string_view keyword;
        // An empty file, or one of a title alone, holds no creature: no box, and the files after it
        // are still read; the save asks before it removes such a file.
        if (in.atEnd()) {
            notWhole("is empty");
            continue;
        }
        if (!in.text(title) || !in.text(keyword)) {
            notWhole("holds no creature");
            continue;
        }
        Creature& creature = Creatures[static_cast<std::size_t>(index)];
        creature = lookup_detail::blank<Creature>();
        CreatureReader reader(in, file);
        if (keyword != "Creature") reader.say("'Creature', not '", Quoted{keyword}, "' expected.");
        try {
            reader.read(creature);
        } catch (const InputEnded&) {
            reader.note("ends before its end mark");
            dialogs().showMessage("The creature file '" + shownPath(file) +
                                  "' ends before its end mark; what it holds is kept.");
        }
        creature.FileName = reading.File;
        if (reader.problems > 0 || reader.leftOut > 0 || in.readFailed()) {
            if (reader.problems == 0)
                notWhole(in.readFailed() ? "cannot be read to its end" : "holds more blocks than fit");
            else if (reader.problems == 1)
                notWhole("was not read whole: " + reader.firstProblem);
            else
                notWhole("was not read whole (" + std::to_string(reader.problems) +
                         " problems, the first: " + reader.firstProblem + ")");
            reading.AsRead = std::make_shared<const Creature>(creature);
        }
        leftOut += reader.leftOut;
        ++index;
    }
    CreatureCount = index;
    if (leftOut > 0) lookup_detail::reportLeftOut(folder, leftOut, "creature folder");
    if (!filesLeftOut.empty()) dialogs().showMessage("Creature files left out: " + firstNames(filesLeftOut) + ".");
    SortCreatures();
}

void Lookup::SortCreatures() {
    lookup_detail::exchangeSort(Creatures, CreatureCount,
                                [](const Creature& c) -> const std::string& { return c.Species; });
}
