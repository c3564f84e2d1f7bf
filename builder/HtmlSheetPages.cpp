// The HTML sheet's page 2 (equipment, weight, money, step-to-dice table, validation), page 3
// (description, blood magic, pattern items), the spell page and the thread-item page.
#include <cmath>

#include "Functions.h"
#include "HtmlSheet.h"
#include "PossessionKinds.h"

namespace htmlsheet {

namespace {
using listing::at;
using listing::num;

// The row tags and the value cell are shared by the item, dice, spell and thread-item tables, so a
// change here reaches all of them.
const char* const rowOpen = "    <TR>\n";
const char* const rowClose = "    </TR>\n";
const char* const valueCell = "       <TD ALIGN=center class=hand>";
} // namespace

void SheetWriter::page2() {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR><TD WIDTH=\"100%\" ALIGN=center class=header>Equipment</TD></TR>\n"
        "</TABLE>\n"
        "<TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR>\n"
        "       <TD WIDTH=\"50%\" ALIGN=center class=header>Name</TD>\n"
        "       <TD WIDTH=\"10%\" ALIGN=center class=header>#</TD>\n"
        "       <TD WIDTH=\"20%\" ALIGN=center class=header>Weight</TD>\n"
        "       <TD WIDTH=\"20%\" ALIGN=center class=header>Reference</TD>\n"
        "    </TR>\n");
    // With a null weight the item's stored text is escaped and shown. A weight that is passed in
    // goes onto the page unescaped, because it may be markup such as a non-breaking space; the
    // caller must hand over finished text.
    auto itemRow = [&](const Equipment& e, const std::string& mark, const std::string* weight) {
        put(rowOpen);
        put("       <TD ALIGN=left   class=hand>" + displayName(e) + mark + "</TD>\n");
        put(valueCell + num(e.Count) + "</TD>\n");
        put(valueCell + (weight ? *weight : text(e.Weight)) + "</TD>\n");
        put(valueCell + text(e.Reference) + " " + text(e.Page) + "</TD>\n");
        put(rowClose);
    };
    // Going through Equipment is enough here, as these rows need only the common fields. The
    // variant below keeps the concrete type, since it also reads TimesForged.
    auto plain = [&](const auto& kind) {
        for (const Equipment& item : kind.entries(c))
            itemRow(item, std::string(), nullptr);
    };
    auto forged = [&](const auto& kind) {
        for (const auto& item : kind.entries(c))
            itemRow(item, forgingMark(item.TimesForged), nullptr);
    };
    // Weight times count, read as the total weight reads it; a text that is no number as stored.
    auto totalWeight = [&](const Equipment& e) {
        // A weight of 2.5 with a count of 4 shows 10. A text that cannot be read as a number is
        // shown unchanged, but escaped.
        const auto w = toFloat(e.Weight);
        return w ? number(*w * e.Count) : text(e.Weight);
    };
    // The order of these calls is the order of the rows on the page. The weight shown for these
    // kinds is the stored one, not multiplied by the count.
    forged(MeleeWeaponKind);
    forged(ThrowingWeaponKind);
    forged(MissileWeaponKind);
    forged(MissileKind);
    forged(ArmorKind);
    plain(ShieldKind);
    plain(ClothingKind);
    plain(ProvisionKind);
    plain(AdventuringEquipmentKind);
    plain(MagicEquipmentKind);
    plain(PotionKind);
    plain(BloodCharmKind);
    plain(ServiceKind);
    plain(VehicleKind);
    plain(AnimalKind);
    // With the value 2 the thread items get no rows in this table; every other value lists them.
    if (options.ThreadItemListing != 2)
        for (const ThreadItem& t : used(c.ThreadItems, c.ThreadItemCount)) {
            // An item without a weight gets a non-breaking space, so the cell is not left empty.
            const std::string weight = t.Weight.empty() ? std::string("&nbsp") : totalWeight(t);
            itemRow(t, std::string(), &weight);
        }
    // Custom items are bare texts without count, weight or reference, so one cell spans the four
    // columns.
    for (const std::string& item : used(c.CustomItems, c.CustomItemCount)) {
        put(rowOpen);
        put("       <TD ALIGN=left colspan=4 class=hand>" + text(item) + "</TD>\n");
        put(rowClose);
    }
    // Valuables show the weight of the whole stack, unlike the ordinary items above, whose rows
    // show the stored weight beside the count.
    for (const Equipment& v : used(c.Valuables, c.ValuableCount)) {
        const std::string weight = totalWeight(v);
        itemRow(v, std::string(), &weight);
    }
    // Adds blank rows before the totals. A setting of 0 or less adds none.
    for (int k = 0; k < options.ExtraSheetLines; ++k)
        put("    <TR>\n"
            "       <TD ALIGN=left   class=hand>&nbsp</TD>\n"
            "       <TD ALIGN=center class=hand>&nbsp</TD>\n"
            "       <TD ALIGN=center class=hand>&nbsp</TD>\n"
            "       <TD ALIGN=center class=hand>&nbsp</TD>\n"
            "    </TR>\n");

    // Rounds to tenths of a pound by counting whole tenths: 12.34 becomes 123 tenths and is shown
    // as 12.3.
    const double weight = std::nearbyint(c.EquipmentWeight() / 0.1) * 0.1;
    put("    <TR>\n"
        "       <TD ALIGN=left   class=header colspan=2>Total Weight</TD>\n");
    put(valueCell + number(weight) + " lbs</TD>\n");
    put("       <TD ALIGN=center>&nbsp</TD>\n"
        "    </TR>\n");
    const double money = c.MoneyLeft();
    put("    <TR>\n"
        "       <TD ALIGN=left   class=header colspan=3>Money</TD>\n");
    put(valueCell + number(money) + " Silver or equivalent</TD>\n");
    put("    </TR>\n"
        "</TABLE>\n");

    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR>\n"
        "       <TD WIDTH=\"100%\" ALIGN=center class=header>Step & Dice table</TD>\n"
        "    </TR>\n"
        "</TABLE>\n"
        "<TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR>\n");
    // Five pairs of 8 and 12 percent fill the width exactly, and the row loop below has to write
    // the same five pairs.
    for (int k = 0; k < 5; ++k)
        put("       <TD WIDTH=\"8%\"  ALIGN=center class=header>Step</TD>\n"
            "       <TD WIDTH=\"12%\" ALIGN=center class=header>Dice</TD>\n");
    put(rowClose);
    for (int r = 1; r <= 10; ++r) {
        put(rowOpen);
        for (int k = 0; k < 5; ++k) {
            // The steps run down the columns: the first row holds 1, 11, 21, 31 and 41, and the
            // tenth ends with 50.
            const int s = r + 10 * k;
            put("       <TD WIDTH=\"8%\"  ALIGN=center>" + num(s) + "</TD>\n");
            put("       <TD WIDTH=\"12%\" ALIGN=center>" + text(dice(s)) + "</TD>\n");
        }
        put(rowClose);
    }
    put("</TABLE>\n");

    // Validate reports through the string it is given. If that is still empty afterwards, no rule
    // was violated and the confirming sentence takes its place.
    std::string findings;
    c.Validate(findings, lookup, options);
    if (findings.empty()) findings = "This Character satisfies all defined validation rules.";
    put("   <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n");
    put("       <TR><TD WIDTH=\"100%\"ALIGN=center>" + lines(findings) + "</TD></TR>\n");
    put("   </TABLE>\n"
        "</TD></TR></TABLE>\n");
}

void SheetWriter::page3() {
    put("    <TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "        <TR>\n");
    const bool description = !c.Description.empty();
    const bool blood = listing::hasBloodMagic(c);
    const bool patterns = c.PatternItemCount > 0;
    // Only blocks with content get a cell, and the width is shared between them: one takes 100
    // percent, two take 50 each and three take 33 each. With no block the width is 33 too, but no
    // cell uses it and the row stays empty.
    const int blocks = (description ? 1 : 0) + (blood ? 1 : 0) + (patterns ? 1 : 0);
    const int width = blocks == 1 ? 100 : blocks == 2 ? 50 : 33;
    const std::string opening = "            <TD valign=top width=\"" + num(width) + "%\" align=left>";
    // The hand block escapes the text itself.
    if (description) put(opening + HandBlockHtml(c.Description) + "</TD>\n");
    if (blood) put(opening + HandBlockHtml(c.BloodMagicText(lookup)) + "</TD>\n");
    if (patterns) {
        put(opening + "\n");
        put("                " + HandBlockHtml(c.PatternItemsText()));
        put("            </TD>\n");
    }
    put("        </TR>\n"
        "    </TABLE>\n"
        "</TD></TR></TABLE>\n");
}

void SheetWriter::spellPage() {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR><TD WIDTH=\"100%\" ALIGN=center class=header>Spells</TD></TR>\n"
        "</TABLE>\n"
        "<TABLE WIDTH=\"100%\" border=1 ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR>\n"
        "       <TD WIDTH=\"18%\" ALIGN=center class=header>Spell</TD>\n"
        "       <TD WIDTH=\"5%\"  ALIGN=center class=header>Circle</TD>\n"
        "       <TD WIDTH=\"5%\"  ALIGN=center class=header>Threads</TD>\n"
        "       <TD WIDTH=\"5%\"  ALIGN=center class=header>Weave</TD>\n"
        "       <TD WIDTH=\"5%\"  ALIGN=center class=header>Reattune</TD>\n"
        "       <TD WIDTH=\"10%\" ALIGN=center class=header>Range</TD>\n"
        "       <TD WIDTH=\"13%\" ALIGN=center class=header>Duration</TD>\n"
        "       <TD WIDTH=\"13%\" ALIGN=center class=header>Casting</TD>\n"
        "       <TD WIDTH=\"13%\" ALIGN=center class=header>Effect</TD>\n"
        "       <TD WIDTH=\"13%\" ALIGN=center class=header>Reference</TD>\n"
        "    </TR>\n");
    // The index is used for the lookup's list names as well as for the character's own arrays. The
    // smaller bound protects the latter when the lookup knows more lists than a character can
    // hold.
    const int lists = std::min<int>(lookup.SpellListCount, Character::SpellListCapacity);
    for (int i = 0; i < lists; ++i) {
        const auto known = used(c.Spells[at(i)], c.SpellCounts[at(i)]);
        // A list without known spells is skipped before its heading is written, so no heading
        // stands alone.
        if (known.empty()) continue;
        put(rowOpen);
        put("       <TD Colspan=10 ALIGN=Center   class=header>" + text(lookup.SpellListName[at(i)]) +
            " Spells</TD>\n");
        put(rowClose);
        for (const Spell& s : known) {
            put(rowOpen);
            put("       <TD ALIGN=left   class=hand>" + text(s.Name) + "</TD>\n");
            // The order must follow the column headings. These eight cells, the name before them
            // and the reference after them make up the ten columns that the list heading spans.
            for (const std::string* v : {&s.Circle, &s.Threads, &s.WeavingDifficulty, &s.ReattunementDifficulty,
                                         &s.Range, &s.Duration, &s.CastingDifficulty, &s.Effect})
                put(valueCell + text(*v) + "</TD>\n");
            put(valueCell + text(s.Reference) + " " + text(s.Page) + "</TD>\n");
            put(rowClose);
        }
    }
    put("</TABLE>\n"
        "</TD></TR></TABLE>\n");
}

void SheetWriter::threadItemPage() {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n");
    // The index serves only to put a blank row between two items, so none stands before the first
    // or after the last.
    for (auto [i, item] : indexed(used(c.ThreadItems, c.ThreadItemCount))) {
        if (i > 0) put("    <TR><TD>&nbsp</TD></TR>\n");
        // Listing mode 0 uses the item's own description, and every other mode the one made for
        // the character. The text is built anew for each item and then passed through lines to
        // become the content of its single cell.
        const std::string description =
            options.ThreadItemListing == 0 ? item.DescriptionText(lookup, false) : item.CharacterDescriptionText(lookup);
        put(rowOpen);
        put("       <TD ALIGN=left   class=hand>" + lines(description) + "</TD>\n");
        put(rowClose);
    }
    put("</TABLE>\n"
        "</TD></TR></TABLE>\n");
}

} // namespace htmlsheet
