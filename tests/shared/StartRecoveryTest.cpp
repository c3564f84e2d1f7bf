// A program's start before it reads: what killed group saves left in Data and Data/Creatures is
// completed or undone, planted journals change nothing, and only this program's temporary files go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ContentSum.h"
#include "Dialogs.h"
#include "GroupSave.h"
#include "Lookup.h"
#include "ScriptedDialogs.h"
#include "StartRecovery.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// A checksum as a journal writes it: 16 hexadecimal digits, padded with zeros, so the buffer needs
// 17 places with the closing zero. A sum of 0x1f becomes fourteen zeros and "1f".
std::string sumOf(const std::string& bytes) {
    ContentSum sum;
    sum.add(bytes);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(sum.value()));
    return text;
}

// Sizes are written as decimal text, counted in bytes: the notes below give "20".
std::string sizeOf(const std::string& bytes) {
    return std::to_string(bytes.size());
}

// A journal's bytes from its fields.
std::string journalOf(const std::vector<std::string>& fields) {
    // Every field, the heading and the closing "end" included, is followed by a zero byte. The
    // zero is added as a character, because a string built from a literal would stop before it. A
    // journal with one removal thus has six fields: heading, "remove", name, size, sum and "end".
    std::string bytes = std::string("group save 2") + '\0';
    for (const std::string& field : fields)
        bytes += field + '\0';
    return bytes + "end" + '\0';
}

std::vector<std::string> renameOf(const std::string& name, const std::string& temporary,
                                  const std::string& bytes) {
    // Size and sum describe the new content that the temporary file should hold, not the file that
    // gets replaced.
    return {"rename", name, temporary, sizeOf(bytes), sumOf(bytes)};
}

std::vector<std::string> removeOf(const std::string& name, const std::string& bytes) {
    // Here size and sum describe the file to be removed, so a case can pass other bytes to make
    // the entry disagree with the disk.
    return {"remove", name, sizeOf(bytes), sumOf(bytes)};
}

// Joins the entries of several steps into the fields of one journal, in the order written. The
// left side is taken by value, so neither operand is changed.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every entry below a folder, by its path relative to it: a file's bytes, a link's target, a folder.
std::map<std::string, std::string> everything(const fs::path& root) {
    std::map<std::string, std::string> found;
    // The iterator does not enter linked folders by default, so a link to Home is listed as a link
    // and the files in Home appear only under their own path.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        // Asked first, because is_directory and the reading of a file both follow a link and would
        // hide that the entry is one.
        if (it->is_symlink())
            found[name] = "link to " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            found[name] = "folder";
        else
            found[name] = readFileBytes(it->path());
    }
    return found;
}

constexpr const char* races = "Ashenmoor 2 Race datafile\nthe sample races\n";
constexpr const char* talents = "Ashenmoor 2 Talent datafile\nthe sample talents\n";
// Differs from the text of races, so the bytes found afterwards tell whether the old or the new
// version is in place.
constexpr const char* newRaces = "Ashenmoor 2 Race datafile\nthe races as saved\n";
constexpr const char* notes = "the user's own notes";
constexpr const char* creature = "a creature of the sample set";

// The program folder "Program" (its Data with two tables and Creatures with one creature) beside
// the user's own folder "Home".
struct Planted {
    // Only a reference to the folder is kept, so the TempDir must outlive this object.
    explicit Planted(const TempDir& dir) : dir(dir) {
        dir.write("Program/Data/Races.mo2data", races);
        dir.write("Program/Data/Talents.mo2data", talents);
        dir.write("Program/Data/Creatures/AshHound.mo2creature", creature);
        dir.write("Program/Settings.dat", "settings");
        dir.write("Home/notes.txt", notes);
    }
    // Paths start at the temporary folder, not at the program folder, so a case can also plant
    // files in Home.
    void write(const std::string& relative, const std::string& bytes) const { dir.write(relative, bytes); }
    void link(const std::string& relative, const fs::path& target) const {
        fs::create_symlink(target, dir.path() / relative);
    }
    // The name fills the middle of the file name: "Jrnl01" gives ".groupsave.Jrnl01.journal". The
    // entries need not match files that exist.
    void journal(const std::string& folder, const std::string& name,
                 const std::vector<std::string>& fields) const {
        dir.write(folder + "/.groupsave." + name + ".journal", journalOf(fields));
    }
    const TempDir& dir;
};

constexpr const char* data = "Program/Data";
constexpr const char* creatures = "Program/Data/Creatures";
// The form of a save's temporary file: a dot, the name of the file to replace, a dot, six
// characters and ".saving".
const std::string racesTemporary = ".Races.mo2data.AbC123.saving";

} // namespace

TEST(StartRecovery, CompletesWhatItsSavesBeganAndChangesNothingElse) {
    // One planted state and what the recovery should make of it. Whatever is not named in changes
    // must stay byte for byte as it was planted.
    struct Case {
        const char* what;
        std::function<void(const Planted&)> plant;
        // What the recovery changes: a path to its bytes after, or to "" when it is gone.
        std::map<std::string, std::string> changes;
        // The number of parts is also the number of lines expected, so an empty list means that
        // the recovery says nothing.
        std::vector<std::string> says; // parts of the one message, one line each
    };
    const std::string jd = std::string(data) + "/.groupsave.Jrnl01.journal";
    const std::vector<Case> cases = {
        {"a killed save of a table and a stale one is completed",
         [](const Planted& p) {
             // The temporary file and the journal agree in size and sum, and the stale table
             // matches its entry, so both steps can be carried out.
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.journal(data, "Jrnl01",
                       renameOf("Races.mo2data", racesTemporary, newRaces) +
                           removeOf("Talents.mo2data", talents));
         },
         {{"Program/Data/Races.mo2data", newRaces},
          {"Program/Data/" + racesTemporary, ""},
          {"Program/Data/Talents.mo2data", ""},
          {jd, ""}},
         {"was completed: 1 file replaced, 1 removed."}},
        {"removals through a folder link to the user's folder",
         [](const Planted& p) {
             // The entry stays below Data by its name but would reach Home through the link. The
             // rename beside it is in order, yet it is not made either: one refused entry holds
             // back the whole journal.
             p.link("Program/Data/extras", p.dir.path() / "Home");
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.journal(data, "Jrnl01",
                       renameOf("Races.mo2data", racesTemporary, newRaces) +
                           removeOf("extras/notes.txt", notes));
         },
         {},
         {"was not followed, and nothing was changed: 'extras' is not a folder of its own. It is left as it "
          "is."}},
        {"a rename through a folder link over the user's file",
         [](const Planted& p) {
             // The temporary file lies in Home with the right bytes, so the linked folder is the
             // only thing against this rename.
             p.link("Program/Data/extras", p.dir.path() / "Home");
             p.write("Home/.notes.txt.AbC123.saving", "planted");
             p.journal(data, "Jrnl01", renameOf("extras/notes.txt", ".notes.txt.AbC123.saving", "planted"));
         },
         {},
         {"'extras' is not a folder of its own"}},
        {"a rename over a table that links to the user's file",
         [](const Planted& p) {
             // The real table has to go first, since a link cannot be made under a name that is
             // taken.
             fs::remove(p.dir.path() / data / "Races.mo2data");
             p.link("Program/Data/Races.mo2data", p.dir.path() / "Home" / "notes.txt");
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.journal(data, "Jrnl01", renameOf("Races.mo2data", racesTemporary, newRaces));
         },
         {},
         {"'Races.mo2data' is a symbolic link"}},
        {"a name with a link's folder outside its own",
         [](const Planted& p) {
             // No temporary file is planted, because the path leading out of the folder already
             // makes the journal unreadable as one.
             p.journal(data, "Jrnl01", renameOf("../../Home/notes.txt", ".notes.txt.AbC123.saving", "x"));
         },
         {},
         {"cannot be read as the journal of a save; it is left as it is."}},
        {"a journal of removals alone deletes no table",
         [](const Planted& p) {
             // Both entries match the tables on disk exactly. The removals are dropped only
             // because nothing replaces them, and here the journal itself goes too.
             p.journal(data, "Jrnl01",
                       removeOf("Races.mo2data", races) + removeOf("Talents.mo2data", talents));
         },
         {{jd, ""}},
         {"named 2 files to remove and none to replace; it was undone, and the files are kept."}},
        {"a journal of removals alone deletes no creature",
         [](const Planted& p) { p.journal(creatures, "Jrnl02", removeOf("AshHound.mo2creature", creature)); },
         {{std::string(creatures) + "/.groupsave.Jrnl02.journal", ""}},
         {"named 1 file to remove and none to replace; it was undone"}},
        {"an empty temporary with its checksum installs no empty table",
         [](const Planted& p) {
             // Size 0 and the sum of no bytes are correct, so comparing them alone would let the
             // empty file through.
             p.write(std::string(data) + "/" + racesTemporary, "");
             p.journal(data, "Jrnl01", renameOf("Races.mo2data", racesTemporary, ""));
         },
         {},
         {"the new version of 'Races.mo2data' is empty, and no save writes an empty file"}},
        {"a temporary that is a link to the user's file",
         [](const Planted& p) {
             // Read through the link, the content has the size and sum given in the journal; only
             // the check for a link tells it apart.
             p.link(std::string(data) + "/" + racesTemporary, p.dir.path() / "Home" / "notes.txt");
             p.journal(data, "Jrnl01", renameOf("Races.mo2data", racesTemporary, notes));
         },
         {},
         {"is not the one the save wrote"}},
        {"a rename whose target is the creature folder: nothing is renamed first",
         [](const Planted& p) {
             // The first rename is in order and the second is impossible. The races must stay old,
             // which shows that all entries are checked before the first one is carried out.
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.write(std::string(data) + "/.Creatures.AbC123.saving", "planted");
             p.journal(data, "Jrnl01",
                       renameOf("Races.mo2data", racesTemporary, newRaces) +
                           renameOf("Creatures", ".Creatures.AbC123.saving", "planted"));
         },
         {},
         {"'Creatures' is a folder"}},
        {"a journal whose removal is refused is kept, its renames not made",
         [](const Planted& p) {
             // The entry carries size and sum of other bytes than the table has, as if the table
             // had changed since the save.
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.journal(data, "Jrnl01",
                       renameOf("Races.mo2data", racesTemporary, newRaces) +
                           removeOf("Talents.mo2data", "other talents"));
         },
         {},
         {"'Talents.mo2data' is not the file the save removes"}},
        {"two journals naming one table: neither is followed",
         [](const Planted& p) {
             // Each journal could be completed on its own, but the result would depend on which
             // came first, so both journals and both temporary files stay.
             p.write(std::string(data) + "/" + racesTemporary, newRaces);
             p.write(std::string(data) + "/.Races.mo2data.XyZ789.saving", "the other races");
             p.journal(data, "Jrnl01", renameOf("Races.mo2data", racesTemporary, newRaces));
             p.journal(data, "Jrnl02",
                       renameOf("Races.mo2data", ".Races.mo2data.XyZ789.saving", "the other races"));
         },
         {},
         {"name the same file 'Races.mo2data'; none of them was followed"}},
        {"the sweep takes only the temporary files of this program's saves",
         [](const Planted& p) {
             // Names that only resemble a save's: foreign file types, a missing middle part, and
             // "AbC12" with five characters instead of six.
             for (const char* other :
                  {".thesis.tex.draft1.saving", ".holiday.jpg.backup.saving",
                   ".house-rules.txt.draft2.saving", ".Races.mo2data.saving", ".Races.mo2data.AbC12.saving"})
                 p.write(std::string(data) + "/" + other, "the user's own");
             p.write(std::string(creatures) + "/.thesis.tex.draft1.saving", "the user's own");
             p.write("Program/.holiday.jpg.backup.saving", "the user's own");
             // A link is kept although its name has the right form.
             p.link(std::string(data) + "/.Talents.mo2data.Link00.saving",
                    p.dir.path() / "Home" / "notes.txt");
             // These four go: one for a table, one for an existing creature, one for a creature
             // that has no file yet, and one for the settings in the program folder itself.
             p.write(std::string(data) + "/.Races.mo2data.Zz9999.saving", "a killed save's");
             p.write(std::string(creatures) + "/.AshHound.mo2creature.Zz9999.saving", "a killed save's");
             p.write(std::string(creatures) + "/.NewOne.mo2creature.Zz9999.saving", "a killed save's");
             p.write("Program/.Settings.dat.Zz9999.saving", "a killed close's");
         },
         {{"Program/Data/.Races.mo2data.Zz9999.saving", ""},
          {"Program/Data/Creatures/.AshHound.mo2creature.Zz9999.saving", ""},
          {"Program/Data/Creatures/.NewOne.mo2creature.Zz9999.saving", ""},
          {"Program/.Settings.dat.Zz9999.saving", ""}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so nothing planted by one is seen by the next.
        TempDir dir;
        const Planted planted(dir);
        c.plant(planted);
        // The expectation is the state after planting with the listed changes applied. An unlisted
        // change, a new file or a touched file in Home therefore fails the comparison.
        std::map<std::string, std::string> expected = everything(dir.path());
        for (const auto& [name, bytes] : c.changes) {
            // A path with new bytes must already be there and a path to be gone must be erased
            // exactly once, so a mistyped path in the table fails here.
            ASSERT_TRUE(bytes.empty() || expected.contains(name)) << name;
            if (bytes.empty())
                ASSERT_EQ(expected.erase(name), 1u) << name;
            else
                expected[name] = bytes;
        }

        const std::string said = recoverSavesBeforeReading(dir.path() / "Program");
        EXPECT_EQ(everything(dir.path()), expected);
        // Lines are counted as line breaks plus one, and an empty text as none: "a\nb" gives 2.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n') + (said.empty() ? 0 : 1),
                  static_cast<std::ptrdiff_t>(c.says.size()))
            << said;
        for (const std::string& part : c.says)
            EXPECT_NE(said.find(part), std::string::npos) << said;
        EXPECT_EQ(takeRecoveredSaves(dir.path()), "");               // for its own program folder only
        EXPECT_EQ(takeRecoveredSaves(dir.path() / "Program"), said); // kept for the start to show, once
        EXPECT_EQ(takeRecoveredSaves(dir.path() / "Program"), "");
        // A second start changes nothing more.
        recoverSavesBeforeReading(dir.path() / "Program");
        // Takes away whatever the second start may have kept for this folder before the next case
        // begins.
        takeRecoveredSaves(dir.path() / "Program");
        EXPECT_EQ(everything(dir.path()), expected);
    }
}

// Reading the tables renames and removes nothing: the start's recovery does, before.
TEST(StartRecovery, NoReaderWrites) {
    TempDir dir;
    const Planted planted(dir);
    // A save that could be completed and a leftover that could be swept are planted, so that a
    // reader that recovered on its own would be noticed.
    planted.write(std::string(data) + "/" + racesTemporary, newRaces);
    planted.journal(data, "Jrnl01", renameOf("Races.mo2data", racesTemporary, newRaces));
    planted.write(std::string(creatures) + "/.AshHound.mo2creature.Zz9999.saving", "a killed save's");
    const std::map<std::string, std::string> before = everything(dir.path());
    // Declared before the scope and so destroyed after it; questions asked by the load go to these
    // dialogs.
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    auto lookup = std::make_unique<Lookup>(dir.path() / "Program");
    std::string errors;
    lookup->LoadAll(errors, nullptr);
    // The whole temporary folder is compared, so a renamed table, a removed journal or a new file
    // would all show.
    EXPECT_EQ(everything(dir.path()), before);

    // The recovery then completes the same journal. This shows that it was valid, and that the
    // load really had something to leave alone.
    EXPECT_NE(recoverSavesBeforeReading(dir.path() / "Program").find("was completed"), std::string::npos);
    EXPECT_EQ(readFileBytes(dir.path() / data / "Races.mo2data"), newRaces);
    EXPECT_FALSE(fs::exists(dir.path() / creatures / ".AshHound.mo2creature.Zz9999.saving"));
}
