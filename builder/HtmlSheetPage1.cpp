// The HTML sheet's page 1, upper half: general info, disciplines, attributes, secondary
// characteristics, the portrait, karma and the talents.
#include <algorithm>

#include "Functions.h"
#include "HtmlSheet.h"

namespace htmlsheet {

namespace {
using listing::at;
using listing::num;

// The order is the attribute index used throughout this file: 0 to 2 are the physical attributes,
// 3 to 5 the mental ones. The arrays in generalBlock, x.EffectiveValues and step() are read with
// the same index, so reordering one list alone would print values beside the wrong name.
const char* const attributeNames[6] = {"Dexterity", "Strength", "Toughness", "Perception", "Willpower", "Charisma"};
const char* const attributeLetters[6] = {"D", "S", "T", "P", "W", "C"};

// Turns a talent's attribute key into its letter, for example 3 into "P". A key outside 0 to 5
// gives "-" and never reaches the array.
const char* letter(int key) {
    return key >= 0 && key < 6 ? attributeLetters[key] : "-";
}
} // namespace

// Writes three columns side by side, then the portrait cell and the karma table. It reads x,
// portrait and portraitCopyName as they stand, so these must be filled before the call. Everything
// is appended to out in page order, and a table opened here is closed by a later put, so moving a
// block can unbalance the markup.
void SheetWriter::generalBlock() {
    // One flag decides both the opening of the outer table here and its closing after column 3.
    // Both places must test the same condition, or the page is left with an unmatched table.
    const bool portraitShown = !c.PortraitFile.empty();
    if (portraitShown)
        put("    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible><TR height=180px><TD "
            "valign=top>\n");
    put("    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible>\n"
        "        <TR><TD width=\"33%\" valign=top>\n");

    // Column 1: general info and disciplines.
    put("            <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                <TR>\n"
        "                    <TD width=\"100%\" align=center class=header>General Info</TD>\n"
        "                </TR>\n"
        "            </TABLE>\n"
        "            <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n");
    const std::string cellIndent(20, ' ');
    // The label and the opening tag go out as markup, unescaped, while the value passes through
    // text(). "&nbsp" is added outside text(), because escaping its ampersand would show the
    // characters instead of a blank. With blankWhenEmpty false an empty value leaves the cell
    // empty.
    auto cell = [&](const char* label, const char* opening, const std::string& value, bool blankWhenEmpty) {
        put(cellIndent + label + "\n");
        put(cellIndent + opening + (value.empty() && blankWhenEmpty ? std::string("&nbsp") : text(value)) + "</TD>\n");
    };
    const char* row = "                <TR>\n";
    const char* rowEnd = "                </TR>\n";
    put(row);
    // The name row doesn't use the cell helper, because name() already supplies "Unnamed" for an
    // empty name and so no blank is needed.
    put(cellIndent + "<TD width=\"20%\">Name</TD>\n");
    put(cellIndent + "<TD colspan=3 width=\"80%\" class=hand>" + name() + "</TD>\n");
    put(rowEnd);
    put(row);
    cell("<TD width=\"20%\">Player</TD>", "<TD colspan=3 width=\"80%\" class=hand>", c.Player, true);
    put(rowEnd);
    put(row);
    cell("<TD width=\"20%\">Race</TD>", "<TD colspan=3 class=hand>", c.RaceData.Name, false);
    put(rowEnd);
    put(row);
    cell("<TD width=\"20%\">Gender</TD>", "<TD width=\"30%\" class=hand>", c.Sex, false);
    cell("<TD width=\"20%\">Age</TD>", "<TD width=\"30%\" class=hand>", c.Age, true);
    put(rowEnd);
    put(row);
    cell("<TD>Height</TD>", "<TD class=hand>", c.Height, true);
    cell("<TD>Weight</TD>", "<TD class=hand>", c.Weight, true);
    put(rowEnd);
    put(row);
    cell("<TD>Hair</TD>", "<TD class=hand>", c.Hair, true);
    cell("<TD>Eyes</TD>", "<TD class=hand>", c.Eyes, true);
    put(rowEnd);
    put("            </TABLE>\n");

    const listing::Circles circles(c);
    put("            <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n");
    put(row);
    put("                    <TD width=\"75%\" align=center class=header>Discipline</TD>\n"
        "                    <TD width=\"25%\" align=center class=header>Circle</TD>\n");
    put(rowEnd);
    // The circle, not the discipline's name, decides what is shown: at 0 or below the stored name
    // is ignored and the replacement text is printed with a blank circle. The replacement is
    // written unescaped so that "&nbsp" works as markup.
    auto disciplineRow = [&](const Discipline& d, int circle, const char* none) {
        put(row);
        if (circle > 0) {
            put(cellIndent + "<TD class=hand>" + text(d.Name) + "</TD>\n");
            put(cellIndent + "<TD align=center class=hand>" + num(circle) + "</TD>\n");
        } else {
            put(cellIndent + "<TD class=hand>" + none + "</TD>\n");
            put(cellIndent + "<TD align=center class=hand>&nbsp</TD>\n");
        }
        put(rowEnd);
    };
    // Both rows are printed in every case, so the table keeps its height. A character with first
    // circle 0 reads "(non-adept)"; one without a second circle gets an empty second row.
    disciplineRow(c.FirstDiscipline, circles.first, "(non-adept)");
    disciplineRow(c.SecondDiscipline, circles.second, "&nbsp");
    put("            </TABLE>\n");
    put("        </TD>\n"
        "        <TD width=\"34%\" valign=top>\n");

    // Column 2: attributes.
    put("            <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "                <TR>\n"
        "                    <TD align=center class=header>Attributes</TD>\n"
        "                </TR>\n"
        "            </TABLE>\n"
        "            <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n");
    // Both arrays copy the character's separate fields into the index order of attributeNames, so
    // that attributeRow can handle all six attributes with one index.
    const int values[6] = {c.DexterityValue, c.StrengthValue, c.ToughnessValue,
                           c.PerceptionValue, c.WillpowerValue, c.CharismaValue};
    const int increases[6] = {c.DexterityIncreases, c.StrengthIncreases, c.ToughnessIncreases,
                              c.PerceptionIncreases, c.WillpowerIncreases, c.CharismaIncreases};
    const std::string valueIndent(32, ' ');
    // Writes one attribute as a nested table of four cells: effective value, step, dice and the
    // "Org" value. The value and step come from x, while "Org" is worked out from the character's
    // own fields.
    auto attributeRow = [&](int k) {
        put(row);
        put(cellIndent + "<TD width=\"30%\">" + attributeNames[k] + "</TD>\n");
        put("                    <TD width=\"65%\">          \n"
            "                        <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
            "                            <TR>\n");
        const int effective = x.EffectiveValues[at(k)];
        const int s = step(k);
        put(valueIndent + "<TD width=\"20%\" align=center class=hand>" + num(effective) + "</TD>\n");
        put(valueIndent + "<TD width=\"15%\" align=center class=hand>" + num(s) + "</TD>\n");
        put(valueIndent + "<TD width=\"50%\" align=center class=hand>" + text(dice(s)) + "</TD>\n");
        // "Org" is the value before the increases, and it appears only when it can differ from
        // what is shown. A value of 16 with 2 increases prints 14; a value of 16 without increases
        // but with an effective value of 18 prints 16; if all agree, the cell stays blank.
        if (increases[k] > 0 || effective != values[k])
            put(valueIndent + "<TD width=\"15%\" align=center class=hand>" + num(values[k] - increases[k]) + "</TD>\n");
        else
            put(valueIndent + "<TD width=\"15%\" align=center class=hand>&nbsp</TD>\n");
        put("                            </TR>\n"
            "                        </TABLE>\n"
            "                    </TD>\n");
        put(k == 5 ? "                    <TD width=\"5%\" align=center> &nbsp</TD>\n"
                   : "                    <TD width=\"5%\" align=center>&nbsp</TD>\n");
        put(rowEnd);
    };
    put(row);
    put("                    <TD width=\"30%\">Physical</TD>\n"
        "                    <TD width=\"65%\">          \n"
        "                        <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible>\n"
        "                            <TR>\n"
        "                                <TD width=\"20%\" align=center>Value</TD>\n"
        "                                <TD width=\"65%\" align=center>Step&Dice</TD>\n"
        "                                <TD width=\"15%\" align=center>Org</TD>\n"
        "                            </TR>\n"
        "                        </TABLE>\n"
        "                    </TD>\n"
        "                    <TD width=\"5%\" align=center>&nbsp</TD>\n");
    put(rowEnd);
    for (int k = 0; k < 3; ++k)
        attributeRow(k);
    put(row);
    put("                    <TD width=\"30%\">Mental</TD>\n"
        "                    <TD width=\"65%\" align=center>\n"
        "                        <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible>\n"
        "                            <TR><TD>&nbsp</TD></TR>\n"
        "                        </TABLE>\n"
        "                    </TD>\n"
        "                    <TD width=\"5%\" align=center>&nbsp</TD>\n");
    put(rowEnd);
    for (int k = 3; k < 6; ++k)
        attributeRow(k);
    put(row);
    put("                    <TD colspan=3 align=center>&nbsp</TD>\n");
    put(rowEnd);
    put("            </TABLE>\n"
        "        </TD>\n"
        "        <TD width=\"34%\" valign=top>\n");

    // Column 3: secondary characteristics.
    const listing::Characteristics ch(c, lookup, x);
    put("            <TABLE WIDTH=\"100%\" ALIGN=center class=header cellspacing=0 cellpadding=0>\n"
        "                <TR>\n"
        "                    <TD align=center class=header>Secondary Characteristics</TD>\n"
        "                </TR>\n"
        "            </TABLE>\n"
        "            <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0><TR><TD>\n"
        "                <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0 class=invisible>\n");
    // The value is inserted as given, so callers must escape anything that comes from the tables,
    // as the initiative lines do with text(). lowerAlign only changes the letter case of one HTML
    // attribute name, which browsers ignore.
    auto characteristic = [&](const char* label, const std::string& value, const char* attributeLetter,
                              bool lowerAlign = false) {
        put("                    <TR>\n");
        put("                        <TD width=\"60%\">" + std::string(label) + "</TD>\n");
        put("                        <TD width=\"35%\">\n");
        put(lowerAlign ? "                            <TABLE WIDTH=\"100%\" align=center cellspacing=0 cellpadding=0>\n"
                       : "                            <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n");
        put("                                <TR><TD align=center width=\"100%\" class=hand>" + value + "</TD></TR>\n");
        put("                            </TABLE>\n"
            "                        </TD>\n");
        put("                        <TD width=\"60%\" align=center>" + std::string(attributeLetter) + "</TD>\n");
        put("                    </TR>\n");
    };
    // Reads both movement figures from one row of the attribute table. The callers test that the
    // row is above 0 before they call it. The parameter hides the outer row string, which holds
    // markup, inside this lambda.
    auto moves = [&](int row) {
        const Attribute& a = lookup.attributeRow(row);
        return num(a.FullMovement) + " / " + num(a.CombatMovement);
    };
    characteristic("Physical Defense", num(ch.physicalDefense), "D", true);
    characteristic("Spell Defense", num(ch.spellDefense), "P");
    characteristic("Social Defense", num(ch.socialDefense), "C");
    characteristic("Normal/Mystic Armor", num(c.PhysicalArmor(2)) + " / " + num(c.MysticArmor(lookup, 2)), "W");
    // A movement row of 0 or less prints "0 / 0" without a table lookup.
    characteristic("Move Normal/Combat", ch.movementRow > 0 ? moves(ch.movementRow) : std::string("0 / 0"), "D");
    // Unlike normal movement, flying has no zero form: the line is left out altogether when the
    // race's modifier is -255 or the flying row isn't above 0.
    if (c.RaceData.FlyingModifier != -255 && ch.flyingRow > 0) characteristic("Fly", moves(ch.flyingRow), "D");
    {
        // Index 1 is Strength. The carrying bonus is added to the row number, not to the result,
        // so a Strength of 15 with a bonus of 2 reads both capacities from row 17. The Strength
        // shown in column 2 doesn't include this bonus.
        const Attribute& a = lookup.attributeRow(x.EffectiveValues[1] + x.CarryingBonus);
        characteristic("Max Carry/Lift", num(a.CarryingCapacity) + " / " + num(a.LiftingCapacity), "S");
    }
    // Initiative returns a step, which is printed as a number and also used to look up the dice.
    // The second argument separates the plain figure (0) from the one with armor (1).
    const int initiative = c.Initiative(lookup, 0);
    characteristic("Initiative", num(initiative) + " / " + text(dice(initiative)), "D");
    const int armoured = c.Initiative(lookup, 1);
    characteristic("Initiative with armor", num(armoured) + " / " + text(dice(armoured)), "D");
    put("                </TABLE>\n"
        "            </TD></TR></TABLE>\n"
        "        </TD>\n"
        "        </TR>\n"
        "    </TABLE>\n");

    // Adds the portrait as the second cell of the outer row, as wide as the picture, and then
    // closes the table opened at the start of the method.
    if (portraitShown) {
        put("    <TD width=" + num(portrait.width) + "px align=center>\n");
        // urlPathSegment comes first and text() last: the finished address is what has to be
        // escaped for the quoted attribute. In the other order, the characters added by escaping
        // would be treated as part of the file name.
        put("        <img src=\"" + text(urlPathSegment(portraitCopyName)) + "\" valign=center align=center width=" +
            num(portrait.width) + "px height=" + num(portrait.height) + "px border=1></img>\n");
        put("    </TD></TR></TABLE>\n");
    }

    // Karma.
    if (circles.first > 0) {
        // Karma depends on the first discipline's circle alone, so a character shown as
        // "(non-adept)" gets no karma table.
        put("    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
            "        <TR><TD align=center width=\"100%\" class=header>Karma</TD></TR>\n"
            "    </TABLE>\n"
            "    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0><TR>\n");
        // Each call fills a quarter of the row with its own small table. The value is written
        // unescaped, so the dice text is passed through text() by the caller.
        auto karma = [&](const char* label, const std::string& value) {
            put("        <TD align=center width=\"25%\">\n"
                "            <TABLE WIDTH=\"100%\" border=1 cellspacing=0 cellpadding=0><TR>\n");
            put("                <TD align=left  width=\"30%\">" + std::string(label) + "</TD>\n");
            put("                <TD align=right width=\"70%\" class=hand>" + value + "</TD>\n");
            put("            </TABLE>\n"
                "        </TD>\n");
        };
        karma("Current", num(c.CurrentKarma));
        karma("Maximum", num(ch.maxKarma));
        karma("Cost", num(c.RaceData.KarmaCost));
        karma("Dice", text(dice(ch.karmaStep)));
        put("    </TR></TABLE>\n");
    }
}

// Writes one table from four sources in a fixed order: the discipline talents, the high circle
// talents, versatility, and the thread item talents not yet marked as used. Evaluation goes
// through x.EvaluateTalent with the source and the index of the entry.
void SheetWriter::talents() {
    // An empty talent list leaves out the whole table, including the high circle, versatility and
    // thread item rows below.
    if (x.TalentListCount <= 0) return;
    put("    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "        <TR><TD align=center width=\"100%\" class=header>Talents</TD></TR>\n"
        "    </TABLE>\n"
        "    <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "        <TR>\n"
        "            <TD align=left width=\"30%\">Name</TD>\n"
        "            <TD align=center width=\"5%\">Rank</TD>\n"
        "            <TD align=center width=\"6%\">Base</TD>\n"
        "            <TD align=center width=\"5%\">Step</TD>\n"
        "            <TD align=center width=\"11%\">Dice</TD>\n"
        "            <TD align=center width=\"5%\">Disc</TD>\n"
        "            <TD align=center width=\"5%\">Karma</TD>\n"
        "            <TD align=center width=\"5%\">Strain</TD>\n"
        "            <TD align=center width=\"10%\">Action</TD>\n"
        "            <TD align=center width=\"15%\">Discipline</TD>\n"
        "            <TD align=center width=\"3%\">&nbsp</TD>\n"
        "        </TR>\n");
    auto cell = [&](const std::string& value) { put("            <TD align=center class=hand>" + value + "</TD>\n"); };
    // Writes eleven cells, one for each heading above; a new column has to be added in both places
    // and in the rows written by hand. Strings are inserted as given, so callers escape them
    // first.
    auto row = [&](const std::string& name, const std::string& rank, const std::string& base, int s, bool numberAtZero,
                   const char* disc, const std::string& karma, const std::string& strain, const std::string& action,
                   const std::string& discipline, const char* attributeLetter) {
        put("        <TR>\n");
        put("            <TD align=left class=hand>" + name + "</TD>\n");
        cell(rank);
        cell(base);
        // Step 0 normally means there is nothing to roll, so step and dice both become "-". With
        // numberAtZero the number and its dice text are printed even at 0, as the high circle rows
        // ask for.
        if (s == 0 && !numberAtZero) {
            cell("-");
            cell("-");
        } else {
            cell(num(s));
            cell(text(dice(s)));
        }
        cell(disc);
        cell(karma);
        cell(strain);
        cell(action);
        cell(discipline);
        cell(attributeLetter);
        put("        </TR>\n");
    };
    // Spells out the parts of the step as a sum. An attribute step of 6, a found base rank of 3, a
    // thread bonus of 1 and a modifier of -2 give "6+3+1-2". A base talent that was looked for but
    // not found shows as "+0", and a talent without an attribute starts with "-".
    auto baseText = [](const Talent& t, const TalentValues& v, bool withThreadBonus) {
        std::string base = v.HasAttribute ? num(v.AttributeStep) : "-";
        if (v.BaseTalentResult == TalentValues::Base::Found) base += "+" + num(v.BaseRank);
        if (v.BaseTalentResult == TalentValues::Base::NotFound) base += "+0";
        if (withThreadBonus && v.ThreadBonus > 0) base += "+" + num(v.ThreadBonus);
        if (t.AttributeModifier > 0) base += "+" + num(t.AttributeModifier);
        // The minus sign is written by hand, so the number must be made positive. Widening it
        // first keeps the negation from overflowing at the lowest int.
        if (t.AttributeModifier < 0) base += "-" + num(-static_cast<long long>(t.AttributeModifier));
        return base;
    };

    for (auto [i, e] : indexed(used(x.TalentList, x.TalentListCount))) {
        const Talent& t = e.TalentData;
        const TalentValues v = x.EvaluateTalent(t, TalentSource::DisciplineList, i);
        row(text(t.Name), num(t.Rank), baseText(t, v, true), v.Step, false, e.Disciplinary ? "Yes" : "No",
            text(t.RequiresKarma), text(t.Strain), text(t.Action), text(e.Label), letter(t.AttributeKey));
    }
    const listing::Circles circles(c);
    // The higher of the two circles counts, so circles 5 and 8 are enough for Leadership.
    const int high = std::max(circles.first, circles.second);
    if (high >= 8) {
        const int cha = step(5);
        // These talents have no evaluated values, so the step is added up here: rank 3 with a
        // Charisma step of 6 gives step 9, and the dice follow from that sum.
        row("Leadership", num(c.LeadershipTalent.Rank), num(cha), c.LeadershipTalent.Rank + cha, true, "Yes", "Yes",
            "0", "No", "High Circle", "-");
        const int per = step(3);
        // The limits are nested, so a higher circle keeps the rows of the lower ones: circle 14
        // prints Leadership and Talent Pattern, circle 15 adds Attribute Pattern. Both pattern
        // talents build on the Perception step.
        if (high >= 13) {
            row("Talent Pattern", num(c.TalentPatternTalent.Rank), num(per), c.TalentPatternTalent.Rank + per, true,
                "Yes", "Yes", "3", "Yes", "High Circle", "-");
            if (high >= 15)
                row("Attribute Pattern", num(c.AttributePatternTalent.Rank), num(per),
                    c.AttributePatternTalent.Rank + per, true, "Yes", "Yes", "3", "Yes", "High Circle", "-");
        }
    }
    if (c.HasVersatility) {
        put("        <TR>\n");
        put("            <TD align=left class=hand>Versatility</TD>\n");
        cell(num(c.VersatilityTalent.Rank));
        // Versatility has a rank but no step or dice, so its row bypasses the helper. These nine
        // cells follow the name and rank and make up the eleven columns.
        for (const char* v : {"-", "-", "-", "No", "-", "0", "-", "Human Ability", "-"})
            cell(v);
        put("        </TR>\n");
        // The index counts from 0 and is passed on as such, while the label adds 1, so the first
        // entry reads "Versatility Talent 1".
        for (auto [k, t] : indexed(used(c.VersatilityTalents, c.VersatilityTalentCount))) {
            const TalentValues v = x.EvaluateTalent(t, TalentSource::Versatility, k);
            row(text(t.Name), num(t.Rank), baseText(t, v, true), v.Step, false, "No", text(t.RequiresKarma),
                text(t.Strain), text(t.Action), "Versatility Talent " + num(k + 1), letter(t.AttributeKey));
        }
    }
    for (auto [k, entry] : indexed(used(x.ThreadTalents, x.ThreadTalentCount))) {
        // Entries marked as used get no row of their own. The check comes after the discipline and
        // versatility talents have been evaluated.
        if (entry.Used) continue;
        // Works on a copy, so the identifier and bonus stay the same through the loop while
        // EvaluateTalent runs on the x that holds the entry.
        const ThreadTalentEntry e = entry;
        bool known = false;
        // The entry holds only an identifier and a bonus; the rest comes from the talent table.
        // The search doesn't stop at the first match, so each table talent with this identifier
        // gets a row.
        for (const Talent& t : used(lookup.Talents, lookup.TalentCount)) {
            if (t.Identifier != e.Identifier) continue;
            known = true;
            const TalentValues v = x.EvaluateTalent(t, TalentSource::ThreadItem, k);
            // The bonus stands in the rank column, which is why baseText is told to leave it out
            // of the sum.
            row(text(t.Name), num(e.Bonus), baseText(t, v, false), v.Step, false, "No", text(t.RequiresKarma),
                text(t.Strain), text(t.Action), "Thread Item talent", letter(t.AttributeKey));
        }
        if (!known) {
            // An identifier that the talent table doesn't know still gets a line with its bonus,
            // so the entry doesn't vanish from the sheet.
            put("        <TR>\n");
            put("            <TD align=left class=hand colspan=10>Unknown Thread Item Talent " + text(e.Identifier) +
                ", Bonus " + num(e.Bonus) + "</TD>\n");
            put("        </TR>\n");
        }
    }
    put("    </TABLE>\n");
}

} // namespace htmlsheet
