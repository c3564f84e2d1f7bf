// The writer of the character file: the current layout, section by section, built in memory and
// then stored through a temporary file that replaces the target.
#include "CharacterFile.h"
#include "ShownPath.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "Character.h"
#include "Dialogs.h"
#include "FieldCodec.h"
#include "FileStamp.h"
#include "Functions.h"
#include "Lookup.h"
#include "PossessionKinds.h"
#include "ReadableFile.h"
#include "ReplaceFile.h"

namespace fs = std::filesystem;

namespace {

// Appends fields in the field encoding (FieldCodec.h). Every text is made one token: blanks, TAB,
// vertical tab and form feed become 0xB7, carriage returns are dropped, line feeds become "|", and
// the end mark follows.
class FieldWriter {
  public:
    // Holds the file's text as it grows. The methods below only append to it, so the order of the
    // calls is the order of the file, and characterFileText takes the finished text from here.
    std::string out;

    // The end mark is a TAB inside a row and a line feed after its last field. Callers pass true
    // for the last field of a row, or leave it false and close the row with endLine().
    void text(std::string_view value, bool endOfRow = false) {
        field_codec::appendField(out, value, true, true, endOfRow ? '\n' : '\t');
    }

    // The longest long long, with its sign, takes 20 characters, so to_chars cannot run out of the
    // 24 and its error code is not looked at. Digits need no encoding and go straight to out.
    void number(long long value, bool endOfRow = false) {
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
        out.push_back(endOfRow ? '\n' : '\t');
    }

    // The shortest text that reads back as the same double.
    void real(double value, bool endOfRow = false) {
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308, so 40 are enough. Unlike printf, to_chars ignores the locale,
        // so the decimal sign is a point on any machine.
        char buffer[40];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
        out.push_back(endOfRow ? '\n' : '\t');
    }

    // A 16-bit number written as a text (digits and end mark).
    void numberText(long long value, bool endOfRow = false) {
        // Unlike number(), the digits pass through text() and so through the field codec, as the
        // other texts do.
        char buffer[24];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), endOfRow);
    }

    void endLine() { out.push_back('\n'); }
    // Neither encodes nor adds an end mark: the caller supplies its own TAB or line feed within
    // the bytes.
    void raw(std::string_view bytes) { out.append(bytes); }
};

// Counts held within their lists, so that a damaged count in memory never reads past a list.
int held(int count, std::size_t capacity) {
    // With a capacity of 20, a count of -3 becomes 0, 7 stays 7 and 500 becomes 20.
    return std::clamp(count, 0, static_cast<int>(capacity));
}

// Takes the capacity from the list itself, be it an array or a container. The inner call passes a
// size, for which the compiler prefers the plain function above, so this does not call itself.
template <class List> int held(int count, const List& list) {
    return held(count, std::size(list));
}

// Talents are numbered from 1, so the highest usable number is one less than the number of slots.
int talentsOf(const Circle& circle) {
    return std::clamp(circle.NumberOfTalents, 0, Circle::talentSlots - 1);
}

// The fields within a row carry no labels, so their order is the format: moving, adding or
// dropping one shifts the meaning of those after it.
void writeDescription(FieldWriter& w, const Character& c) {
    w.text("Amber Cairn Character File", true);
    w.text("Version");
    // Written raw, so the line feed that ends the row has to be part of the literal.
    w.raw("1.5023\n");
    w.text("Description", true);
    // These eight share one row with the description, which closes it. The loop goes over pointers
    // because a list of the strings themselves would copy them.
    for (const std::string* field :
         {&c.Player, &c.Name, &c.Sex, &c.Height, &c.Hair, &c.Age, &c.Weight, &c.Eyes})
        w.text(*field);
    w.text(c.Description, true);
    w.text("Generation Method", true);
    w.text(c.GenerationMethod, true);
    w.text("Attribute Points", true);
    w.number(c.AttributePoints, true);
    w.text("Legend Points");
    w.number(c.LegendPoints, true);
    w.text("Misc. Legend Points");
    w.number(c.MiscLegendPoints, true);
    w.text("Blood Damage");
    w.number(c.StoredBloodDamage, true);
    w.text("Blood Wounds");
    w.number(c.StoredBloodWounds, true);
    w.text("Depatterning");
    w.number(c.StoredDepatterning, true);
    w.text("Race", true);
    w.text(c.RaceData.Identifier, true);
    w.text("Attributes", true);
    // Values and increases are two rows of six numbers, and both arrays must name the attributes
    // in the same order, since only the position tells which attribute a number belongs to.
    const int values[6] = {c.DexterityValue,  c.StrengthValue,  c.ToughnessValue,
                           c.PerceptionValue, c.WillpowerValue, c.CharismaValue};
    const int increases[6] = {c.DexterityIncreases,  c.StrengthIncreases,  c.ToughnessIncreases,
                              c.PerceptionIncreases, c.WillpowerIncreases, c.CharismaIncreases};
    // The sixth number, i == 5, takes the line feed; the five before it take a TAB.
    for (int i = 0; i < 6; ++i)
        w.number(values[i], i == 5);
    for (int i = 0; i < 6; ++i)
        w.number(increases[i], i == 5);
    w.text("Karma", true);
    w.number(c.CurrentKarma);
    w.number(c.KarmaBought, true);
}

// Writes one row: identifier, circle, then the numbers of each talent up to that circle. No talent
// count is stored, so the row can be split only by someone who knows the talents of the
// discipline's circles. With 5 talents in circle 1 and 2 in circle 2, the first discipline gets 5
// x 2 + 2 = 12 numbers and the second 7 x 3 = 21.
void writeDiscipline(FieldWriter& w, const Discipline& d, bool first) {
    // The clamped circle is both stored and used as the loop's bound, so the number in the file
    // agrees with the talents that follow it.
    const int circle = std::clamp(d.CircleReached, 0, Discipline::circleSlots - 1);
    w.text(d.Identifier);
    w.number(circle);
    for (int c = 1; c <= circle; ++c) {
        const Circle& record = d.Circles[static_cast<std::size_t>(c)];
        for (int t = 1; t <= talentsOf(record); ++t) {
            const TalentRanks& talent = d.ranks(c, t);
            w.number(talent.Rank);
            if (first) {
                // Free ranks are stored for circle 1 of the first discipline alone; its later
                // circles have one number per talent.
                if (c == 1) w.number(talent.FreeRanks);
            } else {
                // The link says which talent of the first discipline this one shares; a link
                // circle of 0 means none, and LegendPointsSpent then charges the ranks here.
                w.number(talent.LinkCircle);
                w.number(talent.LinkSlot);
            }
        }
    }
    // The last number already ended in a TAB, so the row closes with a TAB and a line feed.
    w.endLine();
}

// The keyword has a row of its own, and the count opens the next one, followed by three fields per
// skill. An empty list still writes its keyword and a 0, so the section keeps its place.
template <class List> void writeSkills(FieldWriter& w, const char* keyword, const List& skills, int count) {
    const int n = held(count, skills);
    w.text(keyword, true);
    w.number(n);
    // Entries are taken as Skill whatever list they come from, so these three fields are all that
    // is stored of a general skill too.
    for (const Skill& skill : used(skills, count)) {
        w.text(skill.Identifier);
        w.number(skill.Rank);
        w.number(skill.FreeRanks);
    }
    w.endLine();
}

void writeSpells(FieldWriter& w, const Character& c, const Lookup& lookup) {
    // The same index goes into the keys, the counts and the spells, so the shortest of the three
    // sets the bound.
    const int lists = std::min({held(lookup.SpellListCount, lookup.SpellListKey),
                                static_cast<int>(c.SpellCounts.size()), static_cast<int>(c.Spells.size())});
    // The number of blocks comes before the blocks, so it has to be counted in a pass of its own.
    // Counts of 3, 0 and 2 give 2, and two blocks follow.
    int typesUsed = 0;
    for (const int spells : used(c.SpellCounts, lists))
        if (spells > 0) ++typesUsed;
    w.text("Spells", true);
    w.text("Number of Spell Types");
    w.number(typesUsed, true);
    for (int i = 0; i < lists; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int n = held(c.SpellCounts[index], c.Spells[index]);
        // Must skip exactly the lists that the counting pass left out, those with a count of 0 or
        // less; otherwise the stored number of types would not match the blocks.
        if (c.SpellCounts[index] <= 0) continue;
        // A block is found by its key and not by its position, because the empty lists between are
        // missing from the file.
        w.text(lookup.SpellListKey[index]);
        w.number(n, true);
        for (const auto& spell : used(c.Spells[index], n))
            w.text(spell->Name);
        w.endLine();
    }
}

// A plain list, or shields: name, own name, count.
template <class List> void writePlain(FieldWriter& w, const char* keyword, const List& items, int count) {
    const int n = held(count, items);
    // Here the keyword shares its row with the count, unlike in the skill sections, and each item
    // then gets a row of its own.
    w.text(keyword);
    w.number(n, true);
    for (const Equipment& item : used(items, count)) {
        w.text(item.Name);
        w.text(item.Identifier);
        w.number(item.Count, true);
    }
}

// Weapons, missiles and armours: name, own name, times forged, count.
template <class List> void writeForged(FieldWriter& w, const char* keyword, const List& items, int count) {
    const int n = held(count, items);
    w.text(keyword);
    w.number(n, true);
    // The type is left to the compiler because TimesForged is not a member of every possession
    // kind; the caller checks for it before using this template.
    for (const auto& item : used(items, count)) {
        w.text(item.Name);
        w.text(item.Identifier);
        w.number(item.TimesForged);
        w.number(item.Count, true);
    }
}

// Thread items: name, own name, current rank, known rank, times forged, count.
template <class List> void writeThreadItems(FieldWriter& w, const char* keyword, const List& items, int count) {
    const int n = held(count, items);
    w.text(keyword);
    w.number(n, true);
    for (const auto& item : used(items, count)) {
        w.text(item.Name);
        w.text(item.Identifier);
        w.number(item.CurrentRank);
        w.number(item.KnownRank);
        w.number(item.TimesForged);
        w.number(item.Count, true);
    }
}

// The visiting function decides the order of the sections, and each kind brings its keyword,
// layout, list and count. A new layout needs a case in this switch, or its sections would be
// missing from the file.
void writePossessions(FieldWriter& w, const Character& c) {
    forEachPossessionKindInFileOrder([&](const auto& kind) {
        const char* keyword = kind.texts.keyword;
        switch (kind.texts.layout) {
        case PossessionLayout::Plain:
        case PossessionLayout::Shields:
        case PossessionLayout::Valuables: writePlain(w, keyword, kind.list(c), kind.count(c)); break;
        case PossessionLayout::Forged:
        case PossessionLayout::Missiles:
            // The lambda is compiled for each kind, whatever its layout, so a kind without
            // TimesForged would not compile here without the test. A kind given this layout must
            // have the member, since otherwise nothing is written for it. The thread case below
            // works the same way.
            if constexpr (requires { kind.list(c)[0].TimesForged; }) writeForged(w, keyword, kind.list(c), kind.count(c));
            break;
        case PossessionLayout::Thread:
            if constexpr (requires { kind.list(c)[0].KnownRank; }) writeThreadItems(w, keyword, kind.list(c), kind.count(c));
            break;
        }
        if (kind.texts.filePosition == 0) w.endLine(); // the first list is followed by an empty line
    });

    // The count ends the keyword's row, and all the item texts then share one row. With no items
    // that row is empty but still there.
    const int customItems = held(c.CustomItemCount, c.CustomItems);
    w.text("Custom Items");
    w.number(customItems, true);
    for (const auto& item : used(c.CustomItems, customItems))
        w.text(item);
    w.endLine();

    w.text("Armor Worn index", true);
    w.number(c.WornArmor);
    w.number(c.WornThreadArmor);
    w.number(c.WornShield);
    w.number(c.WornThreadShield, true);
}

void writeTalentsAndKnacks(FieldWriter& w, const Character& c) {
    // The count is held to the size of the talent list, and the circles are read with the same
    // index, so VersatilityTalentCircles must be at least as long.
    const int versatility = held(c.VersatilityTalentCount, c.VersatilityTalents);
    w.text("Versatility", true);
    // The rank of Versatility itself comes first, and the count of the talents gained through it
    // second.
    w.number(c.VersatilityTalent.Rank);
    w.number(versatility);
    for (auto [i, talent] : indexed(used(c.VersatilityTalents, versatility))) {
        w.text(talent.Name);
        w.number(talent.Rank);
        w.number(c.VersatilityTalentCircles[static_cast<std::size_t>(i)]);
    }
    w.endLine();

    // All three ranks are written whatever circle has been reached, so the row has a fixed length.
    w.text("High Circle Talents", true);
    w.number(c.LeadershipTalent.Rank);
    w.number(c.TalentPatternTalent.Rank);
    w.number(c.AttributePatternTalent.Rank);
    w.endLine();

    w.text("Debt", true);
    // The one value stored as a floating-point number; the other numbers in the file are whole.
    w.real(c.Debt, true);

    w.text("Second Discipline Settings", true);
    w.number(c.SecondDisciplineStartCircle);
    w.number(c.SecondDisciplineMinCircle);
    // Both cost rules are texts, as LegendPointsSpent compares them with fixed wordings such as
    // "Second Edition". The first may also be an amount: "14.400" loses its point there and counts
    // as 14400.
    w.text(c.SecondDisciplineFirstRankCost);
    w.text(c.SecondDisciplineNextRankCost, true);

    const int knacks = held(c.KnackCount, c.Knacks);
    w.text("Knacks", true);
    // Just the identifiers are stored, so a knack's name and cost have to be found again from them
    // on loading.
    w.number(knacks);
    for (const Knack& knack : used(c.Knacks, knacks))
        w.text(knack.Identifier);
    w.endLine();
}

// These words are part of the file format, shared by the peace, promise, sworn, group and familiar
// records, so they are not free to be reworded as display text.
const char* brokenWord(bool broken) {
    return broken ? "broken" : "intact";
}

// Four sections in fixed order. The three lists write keyword and count even when empty; the
// single bond at the end writes a state word instead of a count.
void writeBloodMagic(FieldWriter& w, const Character& c) {
    w.text("Blood Magic", true);

    const int oaths = held(c.BloodOathCount, c.BloodOaths);
    w.text("Blood Oathes", true);
    w.number(oaths, true);
    for (const BloodMagic& oath : used(c.BloodOaths, oaths)) {
        w.text(oath.Target);
        w.numberText(oath.BloodDamage);
        w.numberText(oath.BloodWounds);
        w.numberText(oath.DepatterningRating);
        w.text(oath.Description, true);
    }

    const int peaces = held(c.BloodPeaceCount, c.BloodPeaces);
    w.text("Blood Peace", true);
    w.number(peaces, true);
    for (const BloodPeace& peace : used(c.BloodPeaces, peaces)) {
        w.text(peace.Description);
        w.text(brokenWord(peace.Broken));
        w.text(peace.Upheld ? "upheld" : "running");
        w.text(peace.Target, true);
    }

    const int promises = held(c.BloodPromiseCount, c.BloodPromises);
    w.text("Blood Promises", true);
    w.number(promises, true);
    for (const BloodPromise& promise : used(c.BloodPromises, promises)) {
        w.text(promise.Description);
        w.text(brokenWord(promise.Broken));
        w.text(promise.Permanent ? "permanent" : "running");
        w.text(promise.Ability);
        w.number(promise.AbilityType);
        w.text(promise.Target, true);
    }

    const BloodSworn& sworn = c.BloodSwornBond;
    w.text("Blood Sworn", true);
    // An inactive bond leaves just the word "inactive", and its other fields are lost with the
    // save. LegendPointsSpent counts the bond only while active for the same reason.
    if (sworn.Active) {
        w.text("active");
        w.text(sworn.Description);
        w.text(brokenWord(sworn.Broken));
        w.number(sworn.PlusTwoAttribute);
        w.number(sworn.PlusOneAttribute);
        w.number(sworn.BloodShareRank);
        w.number(sworn.Revivals);
        w.text(sworn.Target, true);
    } else {
        w.text("inactive", true);
    }
}

// Ends the row with its last rank, so callers leave their own last field with a TAB. This relies
// on DefenseThreadRanks having at least one entry.
void writeDefenseThreads(FieldWriter& w, const PatternItem& item) {
    for (std::size_t i = 0; i < item.DefenseThreadRanks.size(); ++i)
        w.number(item.DefenseThreadRanks[i], i + 1 == item.DefenseThreadRanks.size());
}

void writePatterns(FieldWriter& w, const Character& c) {
    const GroupPattern& group = c.GroupPatternBond;
    w.text("Group Pattern", true);
    if (group.Active) {
        w.text("active");
        w.text(group.Description);
        w.text(brokenWord(group.Broken));
        w.text(group.GroupName, true);
        // Talents and ranks are parallel lists: the count is held to the talents, so ThreadRanks
        // must be at least as long. Each pair gets its own row, and the defense ranks follow in
        // one more.
        const int threads = held(group.Pattern.ThreadCount, group.Pattern.ThreadTalents);
        w.number(threads, true);
        for (auto [i, talent] : indexed(used(group.Pattern.ThreadTalents, threads))) {
            w.text(talent);
            w.number(group.Pattern.ThreadRanks[static_cast<std::size_t>(i)], true);
        }

        writeDefenseThreads(w, group.Pattern);
    } else {
        w.text("inactive", true);
    }

    const Familiar& f = c.FamiliarData;
    // Unlike "Group Pattern", this keyword ends in a TAB, so the state word stands in the same
    // row.
    w.text("Familiar");
    if (f.Active) {
        w.text("active");
        w.text(f.Notes);
        w.text(brokenWord(f.Broken));
        w.number(f.InvestedLegendPoints);
        w.text(f.CreatureData.Species);
        w.text(f.Name);
        // Twelve unlabelled numbers, known in the file by position alone, so this order must stay
        // as it is.
        for (int value : {f.SpellDefenseBonus, f.SocialDefenseBonus, f.PhysicalDefenseBonus, f.Durability,
                          f.DexterityBonus, f.StrengthBonus, f.ToughnessBonus, f.PerceptionBonus,
                          f.WillpowerBonus, f.CharismaBonus, f.PhysicalArmorBonus, f.MysticArmorBonus})
            w.number(value);
        w.text(f.PlayerDurability ? "Durability started by character" : "Buy own Durability");
        w.number(f.BloodShareRank);
        w.number(f.ThoughtLinkRank);
        w.number(f.AnimalPossessionRank);
        // Closes the long row. The first thread's talent and rank open the next one, which
        // writeDefenseThreads ends.
        w.number(f.SpellMatrixRank, true);
        w.text(f.Pattern.ThreadTalents[0]);
        w.number(f.Pattern.ThreadRanks[0]);
        writeDefenseThreads(w, f.Pattern);
    } else {
        w.text("inactive", true);
    }

    const int items = held(c.PatternItemCount, c.PatternItems);
    w.text("Pattern Items", true);
    w.number(items, true);
    // One row per item, with its first thread only, whereas the group pattern above stores its
    // whole thread list.
    for (const PatternItem& item : used(c.PatternItems, items)) {
        w.text(item.Name);
        w.text(item.Description);
        w.text(item.Magnitude);
        w.number(item.ItemValue);
        w.text(item.ThreadTalents[0]);
        w.number(item.ThreadRanks[0]);
        writeDefenseThreads(w, item);
    }
}

std::string lowerExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can have for letters outside ASCII.
    for (char& ch : extension)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension;
}

// equivalent() asks the file system, so it also sees through links, but it fails when a path does
// not exist, as with a copy not made yet. Then the spelled-out paths decide: "saves/./a.png" and
// "saves/a.png" come out equal.
bool samePlace(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (fs::equivalent(a, b, error)) return true;
    return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

// The copy of the portrait beside the character file: the file's base name with the portrait's
// extension.
fs::path portraitCopyPath(const std::string& portrait, const std::string& fileName) {
    // What a stored text cannot hold is left out of the copy's name, so that the file finds it again.
    fs::path target = fs::path(fileName).parent_path() / fieldKeepableName(fs::path(fileName).stem().string());
    // The extension is appended, not replaced: a stem such as "Ann.v2" gives "Ann.v2.png", where
    // replace_extension would cut it to "Ann.png".
    target += fs::path(portrait).extension();
    return target;
}

// What a save does with the portrait: nothing (no portrait), keep its path (not a picture, or a
// copy would replace the character file), store the copy's path as it is (it lies there already),
// or copy it beside the file and store the copy's path.
enum class PortraitStep { None, NotAPicture, AlreadyThere, WouldReplaceFile, Copy };

// Only decides and changes nothing, so the plan and the real copy can both ask it. The order
// matters: a portrait already at the target is recognised before the clash with the character file
// is tested. That clash arises when the character file is itself named "hero.png" and a portrait
// "face.png" would be copied to that name.
PortraitStep portraitStep(const std::string& portrait, const std::string& fileName, const fs::path& target) {
    if (portrait.empty()) return PortraitStep::None;
    if (!isPictureFile(portrait)) return PortraitStep::NotAPicture;
    if (samePlace(fs::path(portrait), target)) return PortraitStep::AlreadyThere;
    if (samePlace(target, fs::path(fileName))) return PortraitStep::WouldReplaceFile;
    return PortraitStep::Copy;
}

// The path the file will store when the portrait is copied as planned.
std::string plannedPortrait(const std::string& portrait, const std::string& fileName) {
    // Shows no message and copies nothing. Its cases must match the paths settlePortrait returns
    // when all goes well, or each save would have to build the text twice.
    const fs::path target = portraitCopyPath(portrait, fileName);
    switch (portraitStep(portrait, fileName, target)) {
    case PortraitStep::AlreadyThere:
    case PortraitStep::Copy:
        return target.string();
    default:
        return portrait;
    }
}

// Copies the portrait beside the character file under the file's base name. Returns the path to
// store: the copy, the portrait itself when it already lies there, or the portrait unchanged when
// it cannot be copied (reported).
std::string settlePortrait(const std::string& portrait, const std::string& fileName) {
    const fs::path target = portraitCopyPath(portrait, fileName);
    switch (portraitStep(portrait, fileName, target)) {
    case PortraitStep::None:
        return portrait;
    case PortraitStep::NotAPicture: {
        // The reason is worded to follow the file name, and "does not exist" is changed to fit the
        // rest of this sentence.
        const std::string why = notPictureReason(portrait);
        dialogs().showMessage("The portrait '" + shownPath(portrait) + "' " +
                              (why == "does not exist" ? "was not found" : why) +
                              "; it was not copied beside the character file.");
        return portrait;
    }
    case PortraitStep::AlreadyThere:
        return target.string();
    case PortraitStep::WouldReplaceFile:
        dialogs().showMessage("The portrait '" + shownPath(portrait) +
                              "' would replace the character file; it was not copied.");
        return portrait;
    case PortraitStep::Copy:
        break;
    }
    // An empty reason means the copy succeeded. A failure does not stop the save: the user is
    // told, and the original path is stored.
    const std::string reason = replaceFileWithCopy(target, fs::path(portrait));
    if (reason.empty()) return target.string();
    dialogs().showMessage("The portrait could not be copied to '" + shownPath(target) + "': " + reason);
    return portrait;
}

// Whether the text is more than the reader takes; then says so and the save stops.
bool refusedAsTooLarge(const std::string& bytes, const fs::path& fileName) {
    // A text of exactly the limit is still accepted.
    if (bytes.size() <= characterFileLimit) return false;
    // Shifting right by 20 divides by 1048576 and so turns bytes into megabytes for the message.
    dialogs().showMessage("The character was not saved to '" + shownPath(fileName) +
                          "': the file would be larger than a character file can be (more than " +
                          std::to_string(characterFileLimit >> 20) +
                          " MB), so it could not be opened again. The file on disk is unchanged.");
    return true;
}

} // namespace

// Judges by the extension, in any case, and does not look at the content. The path must also lead
// to an existing regular file; errors of the file system count as no, since the error_code
// overload does not throw.
bool isPictureFile(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    if (!fs::is_regular_file(fs::path(path), error)) return false;
    static const char* const extensions[] = {".jpg", ".jpeg", ".bmp", ".png", ".gif",
                                             ".ico", ".emf",  ".wmf", ".tif", ".tiff"};
    const std::string extension = lowerExtension(fs::path(path));
    return std::any_of(std::begin(extensions), std::end(extensions),
                       [&](const char* e) { return extension == e; });
}

// Returns an empty text for a picture, otherwise words that continue a sentence after the file
// name. If the file can be opened, its extension was the obstacle; if not, the reason comes from
// the attempt to open it.
std::string notPictureReason(const std::string& path) {
    if (isPictureFile(path)) return {};
    // Only a regular file is opened (and closed at once): what anything else is comes from its name.
    const ReadableFile file{fs::path(path)};
    return file.isOpen() ? "is not a picture file" : file.reason();
}

// Builds the whole text without touching the disk or the character. The portrait path is a
// parameter of its own, so that a save can build the text with a path the character does not hold
// yet.
std::string characterFileText(const Character& character, const Lookup& lookup,
                              const std::string& portraitPath) {
    FieldWriter w;
    // Room for a usual file, to spare repeated growing; it is no limit, and the string still grows
    // beyond it.
    w.out.reserve(64 * 1024);
    writeDescription(w, character);
    w.text("First Discipline", true);
    writeDiscipline(w, character.FirstDiscipline, true);
    w.text("Second Discipline", true);
    writeDiscipline(w, character.SecondDiscipline, false);
    writeSkills(w, "Artisan Skills", character.ArtisanSkills, character.ArtisanSkillCount);
    writeSkills(w, "Knowledge Skills", character.KnowledgeSkills, character.KnowledgeSkillCount);
    writeSkills(w, "General Skills", character.GeneralSkills, character.GeneralSkillCount);
    writeSpells(w, character, lookup);
    writePossessions(w, character);
    writeTalentsAndKnacks(w, character);
    writeBloodMagic(w, character);
    writePatterns(w, character);
    // One text holding keyword, TAB and path: it reads back as two tokens.
    w.raw("Portrait\t");
    // An empty path is stored as the word "None", so the field is not left blank.
    w.text(portraitPath.empty() ? std::string("None") : portraitPath, true);
    return w.out;
}

// Works in the order plan, build, check, copy, store, so that a character too large to save leaves
// no portrait copy behind. When it returns false, the user has already been told why. The
// character's PortraitFile is updated before the file is written and keeps that path if the
// writing fails.
bool saveCharacterFile(Character& character, const fs::path& fileName, const Lookup& lookup,
                       FileStamp* written) {
    // The size is checked before the portrait is copied, with the path the copy is to have.
    const std::string planned = plannedPortrait(character.PortraitFile, fileName);
    std::string bytes = characterFileText(character, lookup, planned);
    if (refusedAsTooLarge(bytes, fileName)) return false;
    character.PortraitFile = settlePortrait(character.PortraitFile, fileName);
    // Differs from the plan when, for example, the copy failed and the original path stays. The
    // text holds the planned path by then, so it is built again, and its size is checked again
    // because the path may be longer.
    if (character.PortraitFile != planned) {
        bytes = characterFileText(character, lookup, character.PortraitFile);
        if (refusedAsTooLarge(bytes, fileName)) return false;
    }

    // The calls are not checked one by one: failed() is asked once after replace(), and covers
    // opening, writing and replacing.
    StagedFile file{fileName};
    file.write(bytes);
    file.replace();
    if (!file.failed()) {
        // The stamp is made from the bytes in memory and not by reading the file back, so it
        // describes what this save wrote even if another program changes the file right after.
        // Callers that need no stamp pass null.
        if (written) *written = stampOfBytes(bytes);
        return true;
    }
    dialogs().showMessage((file.failedToOpen() ? "Error opening file '" : "Error writing file '") +
                          shownPath(fileName) + "': " + file.failure());
    return false;
}
