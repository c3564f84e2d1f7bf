#pragma once
// The HTML character sheet's writer, shared by its page files: the working state of one sheet
// and one member per block. The pages are built in memory and then saved as one group.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Character.h"
#include "ListingContext.h"
#include "ListingParts.h"
#include "Listings.h"
#include "Lookup.h"
#include "Options.h"

namespace htmlsheet {

// A text from the character, the rule tables or a file name, markup characters escaped.
std::string text(const std::string& raw);
// Escaped, every line break written "<BR>".
std::string lines(const std::string& raw);
// General form, at most six significant digits, "." as decimal point; never "-0".
std::string number(double value);
// " (forged)", " (forged twice)", ...; nothing for 0.
std::string forgingMark(int times);
// Item, or "Given (Item)" (both escaped).
std::string displayName(const Equipment& e);
// A text that reads as a whole number, else 0.
int wholeNumber(const std::string& text);

// Display size of a picture W x H: the larger side at 180, the other in proportion; 180 x 180
// for a picture without size.
struct PortraitSize {
    int width = 180;
    int height = 180;
};
PortraitSize portraitSize(int pictureWidth, int pictureHeight);

class SheetWriter {
  public:
    SheetWriter(Character& character, const Lookup& lookup, const OptionsFormFields& options,
                const ListingWindow& window);

    // Sorts, prepares and refreshes what the sheet stores in the character (blood totals, spent
    // legend points).
    void prepare();
    int pageCount() const;
    bool hasPage3() const;
    bool hasSpells() const;
    bool hasThreadPage() const;

    // ---- Frame (HtmlSheet.cpp) ----
    void head();
    void top(bool links, const std::string& linkBase);
    void page2Title();
    void page3Title(int number);
    void listPageTitle(int number);
    void ending();

    // ---- Page 1 (HtmlSheetPage1.cpp, HtmlSheetPage1Lower.cpp) ----
    void generalBlock();
    void talents();
    void knacksAndSkills();  // returns with the left column open
    void weaponsAndDamage();
    void rightColumn();

    // ---- Further pages (HtmlSheetPages.cpp) ----
    void page2();
    void page3();
    void spellPage();
    void threadItemPage();

    std::string out;               // the file being built
    std::string portraitCopyName;  // the portrait as the page refers to it
    PortraitSize portrait;

    Character& c;
    const Lookup& lookup;
    const OptionsFormFields& options;
    const ListingWindow& window;
    ListingContext x;

  private:
    void put(std::string_view s) { out += s; }
    std::string name() const; // the character's name for headers, "Unnamed" when empty
    const std::string& dice(int step) const { return lookup.diceText(step); }
    int step(int attribute) const { return x.EffectiveSteps[static_cast<std::size_t>(attribute)]; }
    bool placeholder = false;
};

// One sheet made in memory, ready to be saved.
struct SheetFiles {
    std::filesystem::path pageFolder; // made before the save; empty for the one-file variant
    std::filesystem::path portrait;   // the picture copied beside the pages; empty for none
    std::filesystem::path portraitCopy;
    std::vector<std::pair<std::filesystem::path, std::string>> pages; // file, bytes; in page order
};

// Writes the sheet of Character::WriteHtmlSheet into memory, with what it changes in the character.
SheetFiles makeSheet(Character& character, const Lookup& lookup, const OptionsFormFields& options,
                     const std::string& fileName, bool printerFriendly, bool links,
                     const ListingWindow& window);

// Saves the portrait copies and the pages of these sheets as one group: every file written, put on
// the disk at once, then renamed together, so that a failure, or a kill, leaves the old set or the
// new one. Returns the message that names the first file that failed and the system's reason; empty
// on success.
std::string saveSheet(std::span<const SheetFiles> sheets);
std::string saveSheet(const SheetFiles& sheet);

} // namespace htmlsheet
