// The creature-file writer and the file-name rule.
#include "CreatureFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <system_error>

#include "Functions.h"
#include "Lookup.h"
#include "ReplaceFile.h"
#include "ShownPath.h"

namespace fs = std::filesystem;

namespace {

// Collects the text of one creature file in memory. The indent is a number of leading spaces, and
// a tab separates a key from its value. Values from the creature's text fields pass through
// safeFieldText; keys and numbers are written as they are.
class LineWriter {
  public:
    void line(const char* text) { WriteField(text, out_, true, true); }
    void line(int indent, const char* key) { WriteField(std::string(static_cast<std::size_t>(indent), ' ') + key, out_, true, true); }
    void text(int indent, const char* key, const std::string& value) {
        WriteField(std::string(static_cast<std::size_t>(indent), ' ') + key + '\t' + safeFieldText(value), out_,
                   true, true);
    }
    void number(int indent, const char* key, long long value) {
        WriteField(std::string(static_cast<std::size_t>(indent), ' ') + key + '\t' + std::to_string(value), out_,
                   true, true);
    }
    std::string bytes() const { return out_.str(); }

  private:
    std::ostringstream out_;
};

// True for characters that must not enter a file name: control characters, DEL and those listed,
// the space among them, so "Cave Troll" becomes "CaveTroll". Bytes above 127 are kept, which
// leaves UTF-8 letters whole. The test for c < 32 also catches the zero byte, which strchr would
// find as the end of the list.
bool droppedFromFileName(unsigned char c) {
    static constexpr const char* dropped = "!&:\\/|*?\"<> ";
    return c < 32 || c == 127 || std::strchr(dropped, static_cast<char>(c)) != nullptr;
}

std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Recognises the device names that Windows reserves, in upper or lower case.
bool reservedDeviceName(const std::string& stem) {
    // The part before the first dot counts: "NUL.txt" is the device too.
    const std::string base = upper(stem.substr(0, stem.find('.')));
    static const char* const names[] = {"CON", "PRN", "AUX", "NUL"};
    for (const char* n : names)
        if (base == n) return true;
    // Covers COM1 to COM9 and LPT1 to LPT9; "COM10" has five characters and passes as an ordinary
    // name.
    if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
        base[3] <= '9')
        return true;
    return false;
}

const char* const extension = ".mo2creature";

// Turns a species into a file name without its extension. The order matters: characters are
// dropped first, then dots at the end and the start, and the result is tested last. " .Wolf?."
// becomes ".Wolf.", then ".Wolf", then "Wolf".
std::string stemOf(const std::string& species) {
    std::string stem;
    stem.reserve(species.size());
    for (char c : species)
        if (!droppedFromFileName(static_cast<unsigned char>(c))) stem.push_back(c);
    // After this loop the stem is empty or holds something other than a dot, so the erase below
    // removes leading dots and nothing more.
    while (!stem.empty() && stem.back() == '.')
        stem.pop_back();
    // A leading dot would hide the file.
    stem.erase(0, stem.find_first_not_of('.'));
    // A species made up of dropped characters or dots, or an empty one, still needs a name.
    if (stem.empty()) return "Creature";
    // Tested after the stripping, so a name that becomes reserved through it is caught too: "C?ON"
    // turns into "CON" and then "_CON".
    if (reservedDeviceName(stem)) stem.insert(stem.begin(), '_');
    return stem;
}

std::string cannotWrite(const fs::path& file, const std::string& reason) {
    return "The creature file '" + shownPath(file) + "' could not be written: " + reason + ".";
}

// What a rename that failed after k others leaves: the files replaced and those kept.
std::string renamedSoFar(const std::vector<std::string>& names, std::size_t k) {
    // The files are replaced in the order of names, so k splits the list: for A, B, C and k = 1, A
    // was replaced while B and C were kept.
    if (k == 0) return " No creature file was changed.";
    std::string replaced, kept;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& list = i < k ? replaced : kept;
        list += (list.empty() ? "" : ", ") + names[i];
    }
    return " Creature files replaced: " + replaced + ". Creature files kept as they were: " + kept + ".";
}

} // namespace

// Gives the complete text of a creature's file in a fixed order. asRead compares creatures by this
// same text, so a field added or left out here changes both what is saved and what counts as an
// edit.
std::string creatureFileText(const Creature& c) {
    LineWriter w;
    w.line("Ashenmoor 2 Creature datafile");
    w.line("Creature");
    w.text(1, "Identifier", c.Identifier);
    w.text(1, "Species", c.Species);
    w.text(1, "Size", c.Size);
    w.text(1, "Type", c.Type);
    w.text(1, "Reference", c.Reference);
    w.text(1, "official", c.Official);
    w.text(1, "Rule Set", c.RuleSet);
    w.number(1, "Dex", c.Dexterity);
    w.number(1, "Str", c.Strength);
    w.number(1, "Tgh", c.Toughness);
    w.number(1, "Per", c.Perception);
    w.number(1, "Wil", c.Willpower);
    w.number(1, "Cha", c.Charisma);
    // The order of this table is the order of the lines in the file. The pointers refer to members
    // of c and are used only within this call.
    const std::pair<const char*, const CreatureStat*> stats[] = {
        {"Initiative", &c.Initiative},
        {"Physical Defense", &c.PhysicalDefense},
        {"Spell Defense", &c.SpellDefense},
        {"Social Defense", &c.SocialDefense},
        {"Physical Armor", &c.PhysicalArmor},
        {"Mystical Armor", &c.MysticalArmor},
        {"Combat Move", &c.CombatMove},
        {"Full Move", &c.FullMove},
        {"Wound Threshold", &c.WoundThreshold},
        {"Knockdown", &c.Knockdown},
        {"Number of Recovery Tests", &c.RecoveryTests},
        {"Recovery Step", &c.RecoveryStep},
        {"Unconsciousness Rating", &c.UnconsciousnessRating},
        {"Death Rating", &c.DeathRating},
        {"Karma Points", &c.KarmaPoints},
        {"Karma Step", &c.KarmaStep},
        {"Minimum Durability", &c.MinimumDurability},
        {"Maximum Durability", &c.MaximumDurability},
    };
    for (const auto& [key, stat] : stats)
        w.number(1, key, stat->Value);
    // This number is written as it stands; the number of attack types below it is the one that
    // governs how many Attack blocks follow.
    w.number(1, "Number of Attacks", c.AttackCount);
    // The counts are held to the capacities, so that the file never promises more blocks than follow.
    const int attacks = std::clamp(c.AttackTypeCount, 0, Creature::AttackCapacity);
    w.number(1, "Number of Attack Types", attacks);
    // The clamp has turned a negative count into 0, so the cast cannot wrap to a huge number.
    for (std::size_t k = 0; k < static_cast<std::size_t>(attacks); ++k) {
        w.line(1, "Attack");
        w.text(2, "Attack Type", c.AttackTypes[k]);
        w.number(2, "Attack Step", c.AttackSteps[k]);
        w.number(2, "Damage Step", c.DamageSteps[k]);
        w.line(1, "/Attack");
    }
    w.number(1, "Number of Spells", c.SpellCount);
    w.number(1, "SpellCasting Step", c.SpellcastingStep);
    w.number(1, "Spell Effect Step", c.SpellEffectStep);
    // These two flags are written as bare phrases without a value; either state has its own line.
    w.line(1, c.MustGiveUpAttacksForSpells ? "Must give up attacks for spells" : "Spells are in addition to attacks");
    w.line(1, c.VariableEffectStep ? "Variable Effect Step" : "Fixed Effect Step");
    const int powers = std::clamp(c.PowerCount, 0, Creature::PowerCapacity);
    w.number(1, "Number of Powers", powers);
    for (std::size_t k = 0; k < static_cast<std::size_t>(powers); ++k) {
        w.line(1, "Power");
        w.text(2, "Power Name", c.PowerNames[k]);
        w.number(2, "Power Step", c.PowerSteps[k]);
        w.line(1, "/Power");
    }
    const int equipment = std::clamp(c.EquipmentCount, 0, Creature::EquipmentCapacity);
    w.number(1, "Number of Equipment", equipment);
    for (std::size_t k = 0; k < static_cast<std::size_t>(equipment); ++k) {
        w.line(1, "Equipment");
        w.text(2, "Equipment Name", c.EquipmentNames[k]);
        w.text(2, "Equipment Type", c.EquipmentTypes[k]);
        w.line(1, "/Equipment");
    }
    w.text(1, "Habitat", c.Habitat);
    w.text(1, "Loot", c.Loot);
    w.text(1, "Special Rules", c.SpecialRules);
    w.text(1, "Description", c.Description);
    w.text(1, "Adventure Hook", c.AdventureHook);
    w.number(1, "Legend Points", c.LegendPoints);
    w.number(1, "Cost", c.Cost);
    w.line("/Creature");
    return w.bytes();
}

// Looks at no other names, so two creatures of one species get the same result here;
// creatureFileNames tells them apart.
std::string creatureFileName(const std::string& species) {
    return stemOf(species) + extension;
}

// Gives each species a name of its own, in the order of the input. The names in taken must already
// be in upper case, because the comparison is made that way. "Wolf", "wolf", "Wolf" give the stems
// "Wolf", "wolf_2" and "Wolf_3": the third finds both earlier names taken and counts on.
std::vector<std::string> creatureFileNames(const std::vector<std::string>& species, std::set<std::string> taken) {
    std::vector<std::string> names;
    names.reserve(species.size());
    for (const std::string& s : species) {
        const std::string stem = stemOf(s);
        std::string name = stem + extension;
        for (int n = 2; taken.contains(upper(name)); ++n)
            name = stem + "_" + std::to_string(n) + extension;
        taken.insert(upper(name));
        names.push_back(std::move(name));
    }
    return names;
}

namespace {

// Names of a set as compared for a file system that may ignore case.
std::set<std::string> upperNames(const std::vector<std::string>& names) {
    std::set<std::string> upperCased;
    for (const std::string& name : names)
        upperCased.insert(upper(name));
    return upperCased;
}

// A file of the folder that a save leaves as it is: one not read whole, unless the user said to
// write it, and an entry that is not a file at all.
bool held(const CreatureFileReading& reading, UnreadTables unread) {
    // An entry that cannot be removed is held whatever the user answered. A removable file read
    // whole is never held, and one not read whole is held only under Keep.
    return !reading.Removable || (!reading.Whole && unread == UnreadTables::Keep);
}

const CreatureFileReading* readingOf(const std::vector<CreatureFileReading>& files, const std::string& name) {
    // A creature without a file name has no reading to look for. The pointer returned points into
    // files and is good only until that vector changes.
    if (name.empty()) return nullptr;
    const auto found =
        std::find_if(files.begin(), files.end(), [&](const CreatureFileReading& r) { return r.File == name; });
    return found == files.end() ? nullptr : &*found;
}

// The creature is the one its file gave, unchanged since.
bool asRead(const Creature& creature, const CreatureFileReading& reading) {
    // Without a stored copy the creature counts as changed. Only what the file text contains is
    // compared, so a different FileName alone is no change.
    return reading.AsRead && creatureFileText(*reading.AsRead) == creatureFileText(creature);
}

} // namespace

// Lists the files about which the user has a choice; entries that cannot be removed are left out
// because a save keeps them either way. The pointers go into lookup.CreatureFiles, which a
// successful SaveCreatures replaces, so they must not be used after it.
std::vector<const CreatureFileReading*> creatureFilesNotReadWhole(const Lookup& lookup) {
    std::vector<const CreatureFileReading*> files;
    for (const CreatureFileReading& reading : lookup.CreatureFiles)
        if (!reading.Whole && reading.Removable) files.push_back(&reading);
    return files;
}

std::string unreadCreaturesQuestion(const Lookup& lookup, const std::vector<const CreatureFileReading*>& files) {
    const fs::path folder = lookup.BasePath / "Data" / "Creatures";
    std::set<std::string> held; // the files that creatures of the table came from
    for (const Creature& creature : used(lookup.Creatures, lookup.CreatureCount))
        held.insert(creature.FileName);
    std::string text = "These creature files were not read whole when the program started:\n";
    // Keeps the message to a readable length: of 25 files, 20 are listed and the text ends the
    // list with "and 5 more."
    constexpr std::size_t shown = 20;
    for (std::size_t i = 0; i < files.size() && i < shown; ++i) {
        const CreatureFileReading& reading = *files[i];
        text += "\nThe creature file '" + shownPath(folder / reading.File) + "' " + reading.Problem + ". ";
        // A file whose creature is in the table would be rewritten from it; one without a creature
        // there would be deleted as stale.
        text += held.contains(reading.File)
                    ? "Saving writes its creature as this run holds it and loses what was not read."
                    : "Saving removes it.";
    }
    if (files.size() > shown) text += "\nand " + std::to_string(files.size() - shown) + " more.";
    text += "\n\nWrite or remove these files anyway?\nYes writes or removes them. No leaves them as they are "
            "and saves the other creatures (a creature of theirs that was changed is saved to a file of its own).";
    return text;
}

// Works in four steps: choose the creatures to write and their names, write them to staged files,
// replace the targets and remove stale files together, then bring the table's file records up to
// date. On failure it returns false with errorText set, and FileName and CreatureFiles stay as
// they were. A failure while replacing can still leave some files on disk already replaced, which
// the message lists.
bool Lookup::SaveCreatures(std::string& errorText, UnreadTables unread) {
    const fs::path folder = BasePath / "Data" / "Creatures";
    std::error_code error;
    // A folder that exists already is no error here.
    fs::create_directories(folder, error);
    if (error) {
        errorText = "The creature folder '" + shownPath(folder) + "' cannot be created: " + error.message() +
                    ". No creature file was changed.";
        return false;
    }

    // The files left as they are keep their names; so do the creatures that are not written.
    std::vector<std::string> keptNames;
    for (const CreatureFileReading& reading : CreatureFiles)
        if (held(reading, unread)) keptNames.push_back(reading.File);
    const auto creatures = used(Creatures, CreatureCount);
    std::vector<Creature*> written;
    std::vector<std::string> species;
    for (Creature& creature : creatures) {
        const CreatureFileReading* from = readingOf(CreatureFiles, creature.FileName);
        // An unchanged creature of a held file is skipped, since that file stays. A changed one is
        // written, but the held name is taken: if "Wolf.mo2creature" is held, the edited wolf goes
        // to "Wolf_2.mo2creature".
        if (from && held(*from, unread) && asRead(creature, *from)) continue;
        written.push_back(&creature);
        species.push_back(creature.Species);
    }
    // From here on written, species, names and staged share one index: names[i] and staged[i]
    // belong to written[i].
    const std::vector<std::string> names = creatureFileNames(species, upperNames(keptNames));

    // Every file is written beside its target first; nothing is replaced until all are written.
    std::vector<StagedFile> staged;
    staged.reserve(names.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const fs::path target = folder / names[i];
        staged.emplace_back(target);
        staged.back().write(creatureFileText(*written[i]));
        staged.back().finish(false);
        // No target has been touched at this point, so the save can stop without any creature file
        // having changed.
        if (staged.back().failed()) {
            errorText = cannotWrite(target, staged.back().failure()) + " No creature file was changed.";
            return false;
        }
    }
    // Stale files: those of creatures removed or renamed since they were read or saved; they go with
    // the renames. Nothing the scan did not find or a save did not write is touched, nor a file left
    // as it is.
    const std::set<std::string> writtenNames(names.begin(), names.end());
    std::vector<fs::path> stale;
    for (const CreatureFileReading& reading : CreatureFiles)
        if (!writtenNames.contains(reading.File) && !held(reading, unread)) stale.push_back(folder / reading.File);
    const std::size_t replaced = replaceTogether(staged, stale);
    // The result counts the targets replaced, so anything below the full number means that a
    // replacement failed.
    if (replaced < staged.size()) {
        const auto failed =
            std::find_if(staged.begin(), staged.end(), [](const StagedFile& f) { return f.failed(); });
        // The position of the first failed staged file is also its place in names.
        errorText = cannotWrite(folder / names[static_cast<std::size_t>(failed - staged.begin())], failed->failure()) +
                    renamedSoFar(names, replaced);
        return false;
    }

    // Set only after the whole replacement succeeded, so that a failed save leaves each creature
    // tied to its earlier file. Skipped creatures keep the name they had.
    for (std::size_t i = 0; i < written.size(); ++i)
        written[i]->FileName = names[i];
    std::vector<CreatureFileReading> files;
    for (CreatureFileReading& reading : CreatureFiles) {
        // The old record of a rewritten file is dropped, as a new one is added for it below.
        if (writtenNames.contains(reading.File)) continue;
        std::error_code gone;
        // A stale file that is gone loses its record. One still on disk keeps it, so the next save
        // tries to remove it again.
        if (!held(reading, unread) && !fs::exists(folder / reading.File, gone)) continue;
        files.push_back(std::move(reading));
    }
    for (const std::string& name : names)
        files.emplace_back().File = name;
    // The next save relies on these records to know which files it may replace or remove.
    CreatureFiles = std::move(files);
    return true;
}
