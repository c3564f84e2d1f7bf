/*
 * Generates a set of rule data files with made-up contents, whose values are worked out from row
 * numbers, so the same sizes give the same bytes. Tables are built in a Grid, and the nested
 * records of disciplines, thread items and creatures line by line in a string; both encode their
 * texts with field and end in save. Cross references hold because a table and the files that refer
 * to it take their identifiers from the same functions. writeFullRuleSet calls the writers in
 * turn, and as each fills files of its own, their order doesn't matter.
 */
#include "FullRuleSet.h"

#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace fixture {

// Encodes one text: a blank becomes the byte B7, a line feed becomes '|', a carriage return is
// dropped and a closing B7 is added. The text "a b", CR, LF, "c" gives a, B7, b, '|', c, B7. Tabs
// pass unchanged, which lets one call encode a key and its value together, and an empty text still
// gives one byte.
std::string field(const std::string& text) {
    std::string out;
    // No character grows in the loop, so the closing byte is the only one to add.
    out.reserve(text.size() + 1);
    for (char c : text) {
        if (c == ' ')
            out += '\xB7';
        else if (c == '\n')
            out += '|';
        else if (c != '\r')
            out += c;
    }
    out += '\xB7';
    return out;
}

// A line feed inside the text turns into '|' in field, so the only real one is at the end and the
// entry stays on one line.
std::string line(const std::string& text) {
    return field(text) + "\n";
}

// The cells are joined as they are, so texts must have gone through field before. No cells give an
// empty string without a line feed.
std::string row(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += cells[i] + (i + 1 == cells.size() ? "\n" : "\t");
    return out;
}

// Numbers the titles from 0: two tokens give Title 0 and Title 1, encoded, in one row.
std::string header(int tokens) {
    std::vector<std::string> cells;
    for (int i = 0; i < tokens; ++i)
        cells.push_back(field("Title " + std::to_string(i)));
    return row(cells);
}

} // namespace fixture

namespace {

using fixture::field;
using fixture::line;

// Builds the rows of a grid table: text and number cells, TAB between, LF after each row.
class Grid {
  public:
    // Encodes through field, so the cell ends in B7 even for digits: text("1") and num(1) write
    // different bytes.
    Grid& text(const std::string& t) {
        cell(field(t));
        return *this;
    }
    Grid& num(long long n) {
        cell(std::to_string(n));
        return *this;
    }
    // For values that need neither encoding nor the closing byte, such as the decimal 1.5 in the
    // attribute table.
    Grid& raw(const std::string& r) {
        cell(r);
        return *this;
    }
    // Returns nothing, so it closes a chain of cells. Setting first_ again keeps the next row from
    // starting with a tab.
    void endRow() {
        out_ += '\n';
        first_ = true;
    }
    // The title takes a row of its own and the column names the next one. Tables that have both in
    // one row write them without this method.
    void header(const std::string& title, const std::vector<std::string>& columns) {
        text(title).endRow();
        for (const auto& c : columns)
            text(c);
        endRow();
    }
    const std::string& bytes() const { return out_; }

  private:
    // The tab goes in front of each cell but the first, so it never ends a row by itself. A flag
    // is needed because out_ holds the earlier rows as well and being empty would mark only the
    // very first cell.
    void cell(const std::string& c) {
        if (!first_) out_ += '\t';
        out_ += c;
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

// Creates the folder first, which the creature files rely on for theirs. Binary mode keeps a line
// feed a single byte on every platform.
void save(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Pads to four digits, so 7 gives 0007 and names with one stem sort by number up to 9999; longer
// numbers are kept whole.
std::string numbered(const std::string& stem, int n) {
    std::string digits = std::to_string(n);
    while (digits.size() < 4)
        digits.insert(digits.begin(), '0');
    return stem + digits;
}

// Index 50 gives ThreadWeaving0050, 51 gives Spellcasting0051 and 52 gives Talent0052. The talent
// table and the files that refer to talents must both use this function, or the references would
// name no row.
std::string talentId(int i) {
    // A few thread-weaving and spellcasting talents for the spell lists.
    if (i % 50 == 0) return numbered("ThreadWeaving", i);
    if (i % 50 == 1) return numbered("Spellcasting", i);
    return numbered("Talent", i);
}

// Disciplines count from 1, so callers with an index from 0 add 1 to it.
std::string disciplineId(int d) {
    return numbered("Discipline", d);
}

void writeAttributes(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    // The title shares its row with the 13 column names, so Grid::header doesn't fit here.
    g.text("Ashenmoor 2 Attribute datafile");
    for (int c = 0; c < 13; ++c)
        g.text("Column " + std::to_string(c));
    g.endRow();
    for (int v = 1; v <= s.attributes; ++v) {
        // Integer division rounds down: v = 10 gives 10, 20, 5, 6, 100, 50, 70, 140 here and 30,
        // 8, 20, 1.5, 2 below, 13 cells in all.
        g.num(v).num(v * 2).num(v / 3 + 2).num(v / 2 + 1).num(v * 10).num(v * 5).num(v * 7).num(v * 14);
        g.num(v + 20).num(v / 2 + 3).num(v + 10).raw(std::to_string(v / 6) + ".5").num(v / 5);
        g.endRow();
    }
    save(data / "Attributes.mo2data", g.bytes());
}

void writeDice(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.text("Ashenmoor 2 Step datafile").endRow();
    // Step 1 gives D5, step 19 gives D23 and step 20 falls back to D4, so the texts repeat every
    // 20 steps.
    for (int step = 1; step <= s.diceTexts; ++step)
        g.text("D" + std::to_string(step % 20 + 4) + " + D6").endRow();
    save(data / "RankRoll.mo2data", g.bytes());
}

void writeSuccessLevels(const fs::path& data) {
    Grid g;
    g.text("Ashenmoor 2 Success Level datafile").endRow();
    // Makes 49 rows whose cells lie 4 apart: the first is 2, 6, 10, 14, 18.
    for (int r = 2; r <= 50; ++r)
        g.num(r).num(r + 4).num(r + 8).num(r + 12).num(r + 16).endRow();
    save(data / "SuccessLevels.mo2data", g.bytes());
}

// Every row the creature builder reads: 39 of death rating, step and defense points.
void writeCreatureLP(const fs::path& data) {
    Grid g;
    g.header("Ashenmoor 2 Creature LP datafile", {"Death Rating", "Step LP", "Defense LP"});
    // The first row is 24, 6, 30 and the last 480, 1526, 790.
    for (int r = 1; r <= 39; ++r)
        g.num(12 + 12 * r).num(r * r + 5).num(r * 20 + 10).endRow();
    save(data / "CreatureLP.mo2data", g.bytes());
}

void writeNames(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.text("Ashenmoor 2 Name datafile").endRow();
    for (int i = 0; i < s.names; ++i)
        g.text("Name " + std::to_string(i)).endRow();
    save(data / "Names.mo2data", g.bytes());
}

void writeRaces(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.text("Ashenmoor 2 Race datafile");
    // The rows below have 38 cells to match: 2 texts, 6 numbers, 1 text, 10 numbers, 12 numbers
    // from the pairs, 5 numbers and 2 texts.
    for (int c = 0; c < 38; ++c)
        g.text("Race Column " + std::to_string(c));
    g.endRow();
    for (int r = 1; r <= s.races; ++r) {
        g.text(numbered("Race", r)).text("Race " + std::to_string(r));
        for (int m = 0; m < 6; ++m)
            g.num(m - 2);
        g.text("Versatility, Low-light Vision");
        // Odd races get -255 in the sixth of these cells and even ones 2, so the column holds both
        // signs.
        g.num(40).num(10).num(5).num(6).num(0).num(r % 2 ? -255 : 2).num(1).num(0).num(-1);
        g.num(r % 4); // wound threshold
        // Each pass writes a pair, 18, 19 or 20 followed by 3, hence 12 cells from 6 passes.
        for (int m = 0; m < 6; ++m)
            g.num(18 + m % 3).num(3);
        g.num(r % 3).num(1).num(1).num(6).num(5);
        g.text("Yes").text("Full Capacity Rules");
        g.endRow();
    }
    save(data / "Races.mo2data", g.bytes());
}

void writeTalents(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.header("Ashenmoor 2 Talent datafile",
             {"Identifier", "Name", "Attribute Key", "Attribute Modifier", "Action", "Requires Karma",
              "Strain", "Base Talent", "Death Rating Modifier", "Unconscious Rating Modifier",
              "Spell Defense Modifier", "Official", "Reference"});
    // The columns cycle at different lengths: talent 50 is ThreadWeaving0050 with attribute key 1,
    // modifier 2, action No and strain 2.
    for (int i = 0; i < s.talents; ++i) {
        g.text(talentId(i)).text("Talent Name " + std::to_string(i)).num(i % 7).num(i % 3);
        g.text(i % 2 ? "Yes" : "No").text("No").text(std::to_string(i % 3)).text("(None)");
        g.num(i % 2).num(i % 3).num(0).text("Yes").text("Full Capacity Rules").endRow();
    }
    save(data / "Talents.mo2data", g.bytes());
}

void writeKnacks(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.header("Ashenmoor 2 Knack datafile", {"Identifier", "Name", "Discipline", "Talent", "Talent Rank",
                                            "Additional Strain", "LP Cost", "Official", "Reference"});
    // Knack 99 refers to Discipline0001 and Talent0099 at rank 10 and costs 299. The talent index
    // isn't wrapped, so there must be no more knacks than talents for each reference to have its
    // row.
    for (int i = 0; i < s.knacks; ++i)
        g.text(numbered("Knack", i))
            .text("Knack " + std::to_string(i))
            .text(disciplineId(i % 99 + 1))
            .text(talentId(i))
            .num(i % 10 + 1)
            .text("1")
            .num(200 + i)
            .text("Yes")
            .text("Companion")
            .endRow();
    save(data / "Knacks.mo2data", g.bytes());
}

void writeCircleAbilities(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.header("Ashenmoor 2 Circle Ability datafile",
             {"Identifier", "Description", "Initiative Modifier", "PhysDef Modifier", "SpellDef Modifier",
              "SocialDef Modifier", "Recovery Modifier", "Max Karma Modifier"});
    // The cycles of 2, 3 and 5 line up again after 30 abilities.
    for (int i = 0; i < s.circleAbilities; ++i)
        g.text(numbered("Ability", i))
            .text("+1 to something " + std::to_string(i))
            .num(i % 2)
            .num(i % 3)
            .num(0)
            .num(1)
            .num(0)
            .num(i % 5)
            .endRow();
    save(data / "CircleAbilities.mo2data", g.bytes());
}

void writeDisciplines(const fs::path& data, const FullRuleSetSizes& s) {
    // The literal is split after each B7 because a hex escape takes in all hex digits that follow:
    // the 2 and the d of the next words would become part of it. This title has no closing B7, so
    // line isn't used for it.
    std::string out = "Ashenmoor\xB7"
                      "2\xB7"
                      "discipline\xB7"
                      "datafile\n";
    // Runs on through circles and disciplines, 105 talents for each discipline, and wraps at the
    // size of the talent table. The second discipline starts at index 105.
    int talent = 0;
    for (int d = 1; d <= s.disciplines; ++d) {
        out += line("Discipline");
        // Leading blanks give the depth of a key, one for each level, and field turns them into B7
        // as well.
        out += line(" Name\tDiscipline Name " + std::to_string(d));
        out += line(" Identifier\t" + disciplineId(d));
        out += line(" Official\tYes");
        out += line(" Reference\tFull Capacity Rules");
        out += line(" Racial Restrictions\t");
        out += line(" Rule Set\t2ed");
        out += line(" Counterpart\tNone");
        out += line(" Spell Limit\t-1");
        // Declares as many circles as the loop below writes; the two have to change together, as
        // do the 7 talents and their loop.
        out += line(" Number of Circles\t15");
        for (int c = 1; c <= 15; ++c) {
            out += line(" Circle");
            out += line("  Number of Talents\t7");
            for (int t = 1; t <= 7; ++t) {
                out += line("  Talent");
                out += line("   Identifier\t" + talentId(talent++ % s.talents));
                // Odd positions are disciplinary, which makes four of the seven talents in a
                // circle.
                out += line(std::string("   Is Disciplinary\t") + (t % 2 ? "Yes" : "No"));
                out += line("  /Talent");
            }
            // Circles 4, 8 and 12 have no ability. The others use d * 15 + c, so circle 1 of
            // discipline 1 asks for number 16, and no two circles share a number until it wraps at
            // the table size.
            out += line("  Ability\t" + (c % 4 == 0 ? std::string("(Not Defined)")
                                                    : numbered("Ability", (d * 15 + c) % s.circleAbilities)));
            out += line(" /Circle");
        }
        out += line("/Discipline");
    }
    save(data / "Disciplines2.mo2data", out);
}

void writeSkills(const fs::path& data, const FullRuleSetSizes& s) {
    // The names are std::string from the start, as a plain literal couldn't be joined with + or
    // compared by content below.
    for (const auto& [kind, count] : {std::pair{std::string("Artisan"), s.artisanSkills},
                                      std::pair{std::string("Knowledge"), s.knowledgeSkills}}) {
        Grid g;
        g.header("Ashenmoor 2 " + kind + " Skill datafile",
                 {"Identifier", "Name", "typeKey", "Official", "Reference"});
        for (int i = 0; i < count; ++i)
            g.text(numbered(kind, i))
                .text(kind + " Skill " + std::to_string(i))
                .num(kind == "Artisan" ? 0 : 1)
                .text("Yes")
                .text("Full Capacity Rules")
                .endRow();
        save(data / (kind + "Skills.mo2data"), g.bytes());
    }
    Grid g;
    g.header("Ashenmoor 2 General Skill datafile",
             {"Identifier", "Name", "typeKey", "Attribute Key", "Attribute Modifier", "Strain",
              "Skill Specialisations", "Official", "Reference"});
    // typeKey is 2 here, next to 0 for artisan and 1 for knowledge skills, and the attribute key
    // runs from 0 to 5.
    for (int i = 0; i < s.generalSkills; ++i)
        g.text(numbered("General", i))
            .text("General Skill " + std::to_string(i))
            .num(2)
            .num(i % 6)
            .num(0)
            .text("0")
            .text("Climbing, Swimming")
            .text("Yes")
            .text("Full Capacity Rules")
            .endRow();
    save(data / "GeneralSkills.mo2data", g.bytes());
}

void writeSpells(const fs::path& data, const FullRuleSetSizes& s) {
    Grid g;
    g.header("Ashenmoor 2 Spell datafile",
             {"Name", "Discipline", "Circle", "Threads", "Weaving Difficulty", "Range", "Duration", "Effect",
              "Reattunement Difficulty", "Casting Difficulty", "Official", "Page Reference"});
    // The name carries both indexes, so Spell 3-7 is the eighth spell of the list for
    // Discipline0004; the thread items refer to spells in this form. Circles run from 1 to 15 and
    // start again at the sixteenth spell.
    for (int l = 0; l < s.spellLists; ++l)
        for (int i = 0; i < s.spellsPerList; ++i)
            g.text("Spell " + std::to_string(l) + "-" + std::to_string(i))
                .text(disciplineId(l + 1))
                .text(std::to_string(i % 15 + 1))
                .text("1")
                .text("5/12")
                .text("10 yards")
                .text("10 rounds")
                .text("Willforce + 4")
                .text("10")
                .text("TMD")
                .text("Yes")
                .text("Full Capacity Rules 123")
                .endRow();
    save(data / "Spells.mo2data", g.bytes());
}

// The row counts are fixed here and don't come from the sizes. Each block has a Grid of its own,
// so no rows carry over from one file into the next.
void writeEquipment(const fs::path& data) {
    // Writes the four leading cells of the weapon, missile, armor and shield rows; the caller adds
    // the rest in the column order of its file. Item 10 has weight 1.5 and cost 30.25.
    auto common = [](Grid& g, const std::string& name, int i) {
        g.text(name + " " + std::to_string(i))
            .text("Weapon")
            .text(std::to_string(i % 9) + ".5")
            .text(std::to_string(i * 3) + ".25");
    };
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Missile Weapons datafile",
                 {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
                  "Strength Minimum", "Dexterity Minimum", "Size", "Short Range", "Medium Range",
                  "Long Range"});
        // Damage steps run from 2 to 6 and sizes from 1 to 6, so the first 30 bows cover each
        // pairing.
        for (int i = 0; i < 50; ++i) {
            common(g, "Bow", i);
            g.text("Yes")
                .text("Full Capacity Rules")
                .num(i % 5 + 2)
                .num(11)
                .num(12)
                .num(i % 6 + 1)
                .text("2-20")
                .text("21-40")
                .text("41-80")
                .endRow();
        }
        save(data / "EqMissileWpn.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Missile datafile",
                 {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Bonus", "Size",
                  "Short Range Modifier", "Medium Range Modifier", "Long Range Modifier"});
        for (int i = 0; i < 120; ++i) {
            common(g, "Arrow", i);
            g.text("Yes")
                .text("Full Capacity Rules")
                .num(i % 3)
                .text("Bow")
                .text("0")
                .text("-1")
                .text("-2")
                .endRow();
        }
        save(data / "EqMissile.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Melee Weapons datafile",
                 {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
                  "Strength Minimum", "Dexterity Minimum", "Size"});
        // Damage steps 3 to 9 and sizes 1 to 6 pair up in 42 ways, which the 120 rows all reach.
        for (int i = 0; i < 120; ++i) {
            common(g, "Sword", i);
            g.text("Yes").text("Full Capacity Rules").num(i % 7 + 3).num(12).num(11).num(i % 6 + 1).endRow();
        }
        save(data / "EqMelee.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Throwing Weapons datafile",
                 {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Damage Step",
                  "Strength Minimum", "Size", "Short Range", "Medium Range", "Long Range", "Add Strength"});
        for (int i = 0; i < 40; ++i) {
            common(g, "Dagger", i);
            g.text("Yes")
                .text("Full Capacity Rules")
                .num(2)
                .num(8)
                .num(1)
                .text("2-10")
                .text("11-20")
                .text("21-30")
                .text("Yes")
                .endRow();
        }
        save(data / "EqThrowing.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Armor datafile",
                 {"Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage", "Blood Wound",
                  "Official", "Reference", "Armor Rating", "Mystic Armor Bonus", "Initiative Penalty"});
        for (int i = 0; i < 120; ++i) {
            common(g, "Armor", i);
            // Armor has three cells between cost and Official that the weapon and shield tables
            // lack. Armor 10 gets 0, 1, 0 there and later rating 2, bonus 1 and penalty 2.
            g.num(i % 2)
                .num(i % 3)
                .num(0)
                .text("Yes")
                .text("Full Capacity Rules")
                .num(i % 9 + 1)
                .num(i % 3)
                .num(i % 4)
                .endRow();
        }
        save(data / "EqArmor.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Shield datafile",
                 {"Item", "Category", "Weight", "Cost", "Official", "Reference", "Armor Rating",
                  "Mystic Armor Bonus", "Initiative Penalty", "Shatter Threshold"});
        for (int i = 0; i < 60; ++i) {
            common(g, "Shield", i);
            g.text("Yes").text("Full Capacity Rules").num(i % 4 + 1).num(0).num(1).num(17).endRow();
        }
        save(data / "EqShields.mo2data", g.bytes());
    }
    {
        Grid g;
        g.header("Ashenmoor 2 Equipment/Misc datafile",
                 {"Item", "Category", "Weight", "Cost", "Depatterning Rating", "Blood Damage", "Blood Wound",
                  "Official", "Reference"});
        // All these categories go into one file, 630 rows together, each row carrying its category
        // in the second cell.
        const std::pair<const char*, int> categories[] = {{"Adventuring", 120},
                                                          {"Animal", 40},
                                                          {"Clothing", 120},
                                                          {"Magic", 60},
                                                          {"Magic, Blood Charms", 60},
                                                          {"Magic, Potions", 60},
                                                          {"Provisions", 60},
                                                          {"Service", 40},
                                                          {"Vehicle", 40},
                                                          {"Valuable", 30}};
        // Numbers start at 0 in each category: Clothing Item 7 weighs 3.5 and costs 7.1. Rows of
        // the blood charm category have 1 as blood damage, the rest 0.
        for (const auto& [category, count] : categories)
            for (int i = 0; i < count; ++i)
                g.text(std::string(category) + " Item " + std::to_string(i))
                    .text(category)
                    .text(std::to_string(i % 4) + ".5")
                    .text(std::to_string(i) + ".1")
                    .num(0)
                    .num(std::string(category) == "Magic, Blood Charms" ? 1 : 0)
                    .num(0)
                    .text("Yes")
                    .text("Full Capacity Rules")
                    .endRow();
        save(data / "Equipment.mo2data", g.bytes());
    }
}

void writeThreadItems(const fs::path& data, int items, int talents) {
    std::string out = fixture::line("Ashenmoor 2 Equipment/Thread Items datafile");
    for (int i = 0; i < items; ++i) {
        // Opens a record that the line with the slash closes; the rank blocks nest in it the same
        // way, one blank deeper.
        out += line("ThreadItem");
        out += line(" Item\tThread Item " + std::to_string(i));
        out += line(" Weight\t2.5");
        out += line(" Cost\t" + std::to_string(1000 + i) + ".25");
        out += line(" Official\tYes");
        out += line(" Reference\tGamemaster's Guide");
        // The line break in the value becomes '|', so the description still takes a single line.
        out += line(" Desciption\tA blade of old.\nIt hums.");
        out += line(" Unique Item\tNo");
        out += line(" Race Requirement\t");
        out += line(" LP Requirement\t" + std::to_string(i * 10));
        out += line(" Circle Requirement\t2");
        out += line(" Discipline Requirement\t");
        out += line(" Dex Requirement\t11");
        out += line(" Str Requirement\t12");
        out += line(" Tgh Requirement\t0");
        out += line(" Per Requirement\t0");
        out += line(" Wil Requirement\t0");
        out += line(" Cha Requirement\t0");
        out += line(" Spell Defense\t15");
        out += line(" LP Cost Base\t" + std::to_string(i % 5 + 1));
        out += line(" Max Rank\t14");
        out += line(" Max Threads\t2");
        out += line(" Item Type\tMelee Weapon");
        // Both ends count, so Max Rank 14 means 15 rank blocks, from 0 to 14.
        for (int r = 0; r <= 14; ++r) {
            out += line(" Rank");
            out += line("  Description\tRank " + std::to_string(r) + " of item " + std::to_string(i));
            out += line("  Key Knowledge\tThe name of the maker");
            out += line("  Deed\tSeek the forge");
            out += line("  Deed Bonus\t" + std::to_string(r * 100));
            out += line("  Damage Step\t" + std::to_string(r + 5));
            // The divisions round down, so these bonuses rise in steps: rank 14 has attack bonus
            // 4, armor rating 3 and physical defense 2.
            out += line("  Attack Bonus\t" + std::to_string(r / 3));
            out += line("  Size\t3");
            out += line("  Add Attribute\tStrength");
            out += line("  Armor Rating\t" + std::to_string(r / 4));
            out += line("  Physical Defense\t" + std::to_string(r / 5));
            // Each rank takes ten talents in a row from i + r on, wrapped to the table: item 3 at
            // rank 2 has indexes 5 to 14, with the numbers 1, 2, 3, 1 and so on after them.
            for (int t = 0; t < 10; ++t)
                out +=
                    line("  Talent\t" + talentId((i + r + t) % talents) + "\t" + std::to_string(t % 3 + 1));
            // Points at spell r of list sp as writeSpells names it, so the rule set needs 10 lists
            // of at least 15 spells for each reference to have its row.
            for (int sp = 0; sp < 10; ++sp)
                out += line("  Spell\tSpell " + std::to_string(sp) + "-" + std::to_string(r) + "\t" +
                            disciplineId(sp + 1));
            out += line(" /Rank");
        }
        out += line("/ThreadItem");
    }
    save(data / "EqThread.mo2data", out);
}

// Each creature gets a file of its own, so the string starts afresh with the title in every pass.
void writeCreatures(const fs::path& data, int creatures) {
    for (int i = 0; i < creatures; ++i) {
        std::string out = line("Ashenmoor 2 Creature datafile");
        out += line("Creature");
        out += line(" Identifier\t(Unnamed) the Beast " + std::to_string(i));
        // Species numbers fall while file numbers rise: with 3 creatures the files hold Beast 3,
        // Beast 2 and Beast 1, so file order and species order differ.
        out += line(" Species\tBeast " + std::to_string(creatures - i));
        out += line(" Size\tMedium");
        out += line(" Type\tAnimal");
        out += line(" Reference\tCreatures 12");
        out += line(" official\tYes");
        out += line(" Rule Set\t2ed");
        // All six attributes of a creature have the same value, 5 to 14 by its number.
        for (const char* a : {"Dex", "Str", "Tgh", "Per", "Wil", "Cha"})
            out += line(std::string(" ") + a + "\t" + std::to_string(i % 10 + 5));
        // One value serves the whole list, 8, 9 or 10: creature 1 gets 9 throughout.
        for (const char* st :
             {"Initiative", "Physical Defense", "Spell Defense", "Social Defense", "Physical Armor",
              "Mystical Armor", "Combat Move", "Full Move", "Wound Threshold", "Knockdown",
              "Number of Recovery Tests", "Recovery Step", "Unconsciousness Rating", "Death Rating",
              "Karma Points", "Karma Step", "Minimum Durability", "Maximum Durability"})
            out += line(std::string(" ") + st + "\t" + std::to_string(i % 3 - 2 + 10));
        out += line(" Number of Attacks\t2");
        // Matches the five blocks written below; the 2 above is a separate number and doesn't
        // limit them.
        out += line(" Number of Attack Types\t5");
        for (int a = 0; a < 5; ++a) {
            out += line(" Attack");
            out += line("  Attack Type\tBite " + std::to_string(a));
            out += line("  Attack Step\t" + std::to_string(a + 8));
            out += line("  Damage Step\t" + std::to_string(a + 9));
            out += line(" /Attack");
        }
        out += line(" Number of Spells\t0");
        out += line(" SpellCasting Step\t0");
        out += line(" Spell Effect Step\t0");
        // This key and the next stand alone, without a tab or a value.
        out += line(" Must give up attacks for spells");
        out += line(" Fixed Effect Step");
        // The declared 50 and the loop bound have to change together; the same goes for the
        // equipment below.
        out += line(" Number of Powers\t50");
        for (int p = 0; p < 50; ++p) {
            out += line(" Power");
            out += line("  Power Name\tPower " + std::to_string(p));
            out += line("  Power Step\t" + std::to_string(p % 12));
            out += line(" /Power");
        }
        out += line(" Number of Equipment\t50");
        for (int e = 0; e < 50; ++e) {
            out += line(" Equipment");
            out += line("  Equipment Name\tThing " + std::to_string(e));
            out += line("  Equipment Type\tTreasure");
            out += line(" /Equipment");
        }
        out += line(" Habitat\tForests");
        out += line(" Loot\tNone");
        out += line(" Special Rules\tNone");
        out += line(" Description\tA beast.\nIt bites.");
        out += line(" Adventure Hook\tNone");
        out += line(" Legend Points\t" + std::to_string(100 + i));
        out += line(" Cost\t" + std::to_string(i));
        out += line("/Creature");
        // The padded number makes the file names sort in the order of i.
        save(data / "Creatures" / (numbered("Beast", i) + ".mo2creature"), out);
    }
}

} // namespace

// The caller chooses only the number of thread items; the other sizes keep the defaults of
// FullRuleSetSizes. The returned sizes are the ones the writers used, though the equipment and
// success level rows have fixed counts that don't appear through them.
FullRuleSetSizes writeFullRuleSet(const fs::path& folder, int threadItems) {
    FullRuleSetSizes sizes;
    sizes.threadItems = threadItems;
    const fs::path data = folder / "Data";
    fs::create_directories(data);
    writeAttributes(data, sizes);
    writeDice(data, sizes);
    writeSuccessLevels(data);
    writeNames(data, sizes);
    writeRaces(data, sizes);
    writeTalents(data, sizes);
    writeKnacks(data, sizes);
    writeCircleAbilities(data, sizes);
    writeDisciplines(data, sizes);
    writeSkills(data, sizes);
    writeSpells(data, sizes);
    writeEquipment(data);
    writeThreadItems(data, sizes.threadItems, sizes.talents);
    writeCreatures(data, sizes.creatures);
    writeCreatureLP(data);
    return sizes;
}
