// The HTML character sheet: the files and folder it writes, the portrait copy, the document head
// and the frame of every page. The pages themselves are in HtmlSheetPage1*.cpp and
// HtmlSheetPages.cpp.
#include "HtmlSheet.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Dialogs.h"
#include "Functions.h"
#include "ReplaceFile.h"
#include "ShownPath.h"

namespace htmlsheet {

// Builds the HTML character sheet in memory and then saves it as one group of files. makeSheet
// drives a SheetWriter: prepare() first, then head, titles and page blocks appended to one buffer,
// which is kept whole for a single file or cut into one buffer per page. Its result holds only
// paths and bytes, and saveSheet stages all of them before it replaces a target. The Character
// methods at the end join the two steps and show a failure as a message. The small helpers at the
// start turn raw values into HTML text, so what they return must not be escaped again.
std::string text(const std::string& raw) {
    return htmlEscape(raw);
}

// Escaping comes first, because the other order would turn the added BR tags into visible text.
// The text a<b, a line break and c becomes a&lt;b<BR>c.
std::string lines(const std::string& raw) {
    const std::string escaped = htmlEscape(raw);
    std::string result;
    result.reserve(escaped.size());
    for (char ch : escaped) {
        if (ch == '\n')
            result += "<BR>";
        else
            result += ch;
    }
    return result;
}

std::string number(double value) {
    if (value == 0.0) value = 0.0; // no "-0"
    char buffer[64];
    // Six significant digits in general form, with a point as the decimal sign whatever the
    // locale: 2.50 gives 2.5 and 1234567 gives 1.23457e+06.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string forgingMark(int times) {
    switch (times) {
    case 0: return "";
    case 1: return " (forged)";
    case 2: return " (forged twice)";
    case 3: return " (forged thrice)";
    default: return " (forged " + std::to_string(times) + " times)";
    }
}

std::string displayName(const Equipment& e) {
    return e.Identifier.empty() ? text(e.Name) : text(e.Identifier) + " (" + text(e.Name) + ")";
}

// Text that is not a whole number counts as 0, so an empty entry adds nothing to a sum.
int wholeNumber(const std::string& raw) {
    return toInteger(raw).value_or(0);
}

// Scales the longer side to 180 and keeps the proportions. A picture of 400 by 600 sets the width
// to 400 * 180 / 600 = 120 and leaves the height at its default; a square one sets the height to
// 180. Unknown sizes of 0 or less return the defaults, which also avoids a division by zero. The
// product is taken in long long so that large sizes do not overflow.
PortraitSize portraitSize(int w, int h) {
    PortraitSize size;
    if (w <= 0 || h <= 0) return size;
    if (h > w)
        size.width = static_cast<int>(static_cast<long long>(w) * 180 / h);
    else
        size.height = static_cast<int>(static_cast<long long>(h) * 180 / w);
    return size;
}

SheetWriter::SheetWriter(Character& character, const Lookup& l, const OptionsFormFields& o, const ListingWindow& w)
    : c(character), lookup(l), options(o), window(w) {}

// Has to run before any page is written, since the pages read x, the stored totals and the
// portrait size. The lists are sorted before Prepare reads them.
void SheetWriter::prepare() {
    listing::sortLists(c, lookup);
    x.Prepare(c, lookup, options, TalentLabels::Sheet);
    // What stands in the window is added to what the character's own entries come to: a 2 typed
    // there and a total of 3 store 5. The fields are overwritten, not added to, so an earlier
    // sheet's sum is not carried on.
    c.StoredBloodDamage = wholeNumber(window.bloodMagicText()) + c.TotalBloodDamage();
    c.StoredBloodWounds = wholeNumber(window.bloodWoundText()) + c.TotalBloodWounds();
    c.StoredDepatterning = wholeNumber(window.depatterningText()) + c.TotalDepatterning();
    // The returned total is not needed here; the call is made for the breakdown handed to it.
    c.LegendPointsSpent(lookup, window.breakdown());
    if (!c.PortraitFile.empty()) portrait = portraitSize(window.portraitWidth(), window.portraitHeight());
}

// A description of blanks alone does not bring up the page.
bool SheetWriter::hasPage3() const {
    return !trimmedText(c.Description).empty() || c.BloodPeaceCount > 0 || c.BloodPromiseCount > 0 ||
           c.BloodSwornBond.Active || c.FamiliarData.Active || c.GroupPatternBond.Active || c.PatternItemCount > 0;
}

bool SheetWriter::hasSpells() const {
    for (const int count : used(c.SpellCounts, lookup.SpellListCount))
        if (count > 0) return true;

    return false;
}

// The value 2 of the thread item option turns this page off even when there are thread items.
bool SheetWriter::hasThreadPage() const {
    return c.ThreadItemCount > 0 && options.ThreadItemListing != 2;
}

// Two pages are fixed and the others depend on the same three tests that makeSheet uses to start
// them. Keep both in step, or top() would link to pages that do not exist. A description and
// spells without thread items make 4.
int SheetWriter::pageCount() const {
    return 2 + (hasPage3() ? 1 : 0) + (hasSpells() ? 1 : 0) + (hasThreadPage() ? 1 : 0);
}

std::string SheetWriter::name() const {
    return c.Name.empty() ? std::string("Unnamed") : text(c.Name);
}

void SheetWriter::head() {
    put("<HTML>\n    <HEAD>\n");
    if (c.Name.empty() || trimmedText(c.Name) == "(Unnamed)")
        put("        <TITLE>Unnamed</TITLE>\n");
    else
        put("        <TITLE>" + text(c.Name) + "</TITLE>\n");
    put("        <STYLE type=\"text/css\">\n"
        "            td        {font-family:Souvenir Lt BT; font-size:12px;}\n"
        "            td.header {font-family:Souvenir Lt BT; font-size:12px;font-weight:bold;}\n"
        "            td.creds  {font-family:Souvenir Lt BT; font-size:10px;}\n"
        "            td.bread  {font-family:Souvenir Lt BT; font-size:12px;}\n"
        "            td.hand   {font-family:Arial; font-size:12px;}\n"
        "            td.title  {font-family:Willow; font-size:40px;font-weight:bold;}\n"
        "            table           {border: solid black 1px; padding: 0px; margin: 0px;}\n"
        "            table.invisible {border: solid 0px; padding:0px; margin:0px;}\n"
        "        </STYLE>\n"
        "    </HEAD>\n"
        "\n"
        "<BODY>\n");
}

void SheetWriter::top(bool links, const std::string& linkBase) {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n");
    if (links) {
        put("        <TR><TD>Printer-friendly version here:");
        const int pages = pageCount();
        for (int p = 1; p <= pages; ++p) {
            const std::string n = std::to_string(p);
            put("<A HRef=\"" + linkBase + "/p" + n + ".html\">p" + n + "</A> &nbsp");
        }
        put("</TD></TR>\n");
    }
    put("<TR><TD>\n"
        "    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "        <TR><TD WIDTH=\"50%\" ALIGN=center class=creds>The Amber Cairn - version 1.5.2.3 </TD></TR>\n");
    put("        <TR><TD WIDTH=\"50%\" ALIGN=center class=title>" + name() + "</TD></TR>\n");
    put("    </TABLE>    \n");
}

void SheetWriter::page2Title() {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR><TD WIDTH=\"100%\" ALIGN=center class=creds>The Amber Cairn</TD></TR>\n");
    put("   <TR><TD class=header align=center>" + name() + " - Page 2</TD></TR>\n");
    put("</TABLE>\n");
}

// The number is passed in because it depends on which optional pages come before. The outer cell
// stays open here as well, for the page's content.
void SheetWriter::page3Title(int number) {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0><TR><TD WIDTH=\"100%\">\n"
        "    <TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "        <TR><TD WIDTH=\"100%\" ALIGN=center class=creds>The Amber Cairn</TD></TR>\n");
    put("   <TR><TD class=header align=center>" + name() + " - Page " + std::to_string(number) + "</TD></TR>\n");
    put("    </TABLE>\n");
}

void SheetWriter::listPageTitle(int number) {
    put("<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0><TR><TD WIDTH=\"100%\">\n"
        "<TABLE WIDTH=\"100%\" ALIGN=center cellspacing=0 cellpadding=0>\n"
        "    <TR><TD WIDTH=\"100%\" ALIGN=center class=creds>The Amber Cairn</TD></TR>\n");
    put("   <TR><TD class=header align=center>" + name() + " - Page " + std::to_string(number) + "</TD></TR>\n");
    put("</TABLE>\n");
}

void SheetWriter::ending() {
    put("</BODY>\n</HTML>\n");
}

} // namespace htmlsheet

namespace {

namespace fs = std::filesystem;

// The ending is lowered for A to Z only, so .JPG passes as .jpg independent of the locale. The
// file must also exist as a regular file: a folder named like a picture is refused.
bool isPictureFile(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch); });
    static const char* const pictures[] = {".jpg", ".jpeg", ".png", ".bmp", ".gif"};
    if (std::none_of(std::begin(pictures), std::end(pictures), [&](const char* p) { return extension == p; }))
        return false;
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// Nothing to copy when the portrait already is the file it would be copied to.
bool isItself(const fs::path& source, const fs::path& target) {
    std::error_code error;
    // Existence is asked first because a target that is not there yet cannot be compared. An error
    // gives false, so the copy is then attempted.
    return fs::exists(target, error) && fs::equivalent(source, target, error);
}

} // namespace

namespace htmlsheet {

// Writes nothing to disk; it returns the files to be saved. With printerFriendly each page becomes
// its own document in the page folder, otherwise all pages go into the one named file. The
// character's lists are sorted and its blood totals stored on the way.
SheetFiles makeSheet(Character& c, const Lookup& lookup, const OptionsFormFields& options,
                     const std::string& fileName, bool printerFriendly, bool links,
                     const ListingWindow& window) {
    SheetWriter w(c, lookup, options, window);
    w.prepare();

    const fs::path file(fileName);
    // For out/Kara.html the folder is out, the base is Kara, and the separate pages become
    // out/Kara/p1.html and so on.
    const fs::path folder = file.parent_path();
    const std::string base = file.stem().string();
    // The page folder carries the base name as it is, so the links name it byte for byte.
    const std::string linkBase = text(urlPathSegment(base));
    const fs::path pageFolder = folder / base;

    SheetFiles sheet;
    if (printerFriendly) sheet.pageFolder = pageFolder;
    const fs::path portrait(c.PortraitFile);
    const bool hasPortrait = !c.PortraitFile.empty() && isPictureFile(portrait);
    if (hasPortrait) {
        // In the page folder the picture keeps its own name. Beside a single file it takes the
        // sheet's name, so out/Kara.html goes with out/Kara.png.
        w.portraitCopyName =
            printerFriendly ? portrait.filename().string() : base + portrait.extension().string();
        sheet.portrait = portrait;
        sheet.portraitCopy = (printerFriendly ? pageFolder : folder) / w.portraitCopyName;
    }
    // The page shows the portrait only when it is there to show.
    const std::string keptPortrait = c.PortraitFile;
    // The pages test this field to decide about the picture, so it is emptied while they are
    // written and put back at the end.
    if (!hasPortrait) c.PortraitFile.clear();

    auto pageFile = [&](int page) { return pageFolder / ("p" + std::to_string(page) + ".html"); };
    fs::path current = printerFriendly ? pageFile(1) : file;
    // Separate pages: close the current document, store it under its path and open the next with a
    // head of its own. Single file: only a spacer goes between the pages, and the document stays
    // open.
    auto startPage = [&](int page) {
        if (printerFriendly) {
            w.ending();
            // The next page starts with the room of this one, as one buffer kept for all would.
            std::string next;
            next.reserve(w.out.capacity());
            // The path is stored before current moves on to the next page, and the exchange leaves
            // the writer with the empty, reserved buffer.
            sheet.pages.emplace_back(current, std::exchange(w.out, std::move(next)));
            current = pageFile(page);
            w.head();
        } else {
            w.out += "&nbsp\n";
        }
    };

    w.head();
    w.top(links, linkBase);
    w.generalBlock();
    w.talents();
    w.knacksAndSkills();
    w.weaponsAndDamage();
    w.rightColumn();
    startPage(2);
    w.page2Title();
    w.page2();
    // Counts only pages that are really started, so the numbers have no gaps: without the optional
    // third page, the spells become page 3.
    int page = 3;
    if (w.hasPage3()) {
        startPage(page);
        w.page3Title(page);
        ++page;
        w.page3();
    }
    if (w.hasSpells()) {
        startPage(page);
        w.listPageTitle(page);
        ++page;
        w.spellPage();
    }
    if (w.hasThreadPage()) {
        startPage(page);
        w.listPageTitle(page);
        ++page;
        w.threadItemPage();
    }
    // startPage stores a page only when another follows, so the last one is closed and stored
    // here. For a single file this is the one entry in pages.
    w.ending();
    sheet.pages.emplace_back(current, std::move(w.out));
    c.PortraitFile = keptPortrait;
    return sheet;
}

// Returns an empty string on success, otherwise the message to show. The page folders are made
// first, then older saves are recovered, then all files are staged, and only after that are
// targets replaced.
std::string saveSheet(std::span<const SheetFiles> sheets) {
    for (const SheetFiles& sheet : sheets) {
        if (sheet.pageFolder.empty()) continue;
        std::error_code error;
        fs::create_directories(sheet.pageFolder, error);
        // The second test catches a path that exists without being a folder. Such a case may come
        // without a system error, hence the text of its own.
        if (error || !fs::is_directory(sheet.pageFolder, error))
            return "The HTML sheet's page folder " + shownPath(sheet.pageFolder) + " could not be made: " +
                   (error ? error.message() : std::string("a file of that name is in the way"));
    }
    // A sheet saved here before and stopped by a kill is completed first, and its files are then
    // replaced by this one's; no start knows every folder a sheet was saved in. What was completed
    // or undone is said, and what cannot be completed is left to its journal.
    std::vector<fs::path> folders;
    for (const SheetFiles& sheet : sheets) {
        // Each sheet must hold at least one page, which makeSheet ensures by storing the last page
        // in every case.
        const fs::path folder = sheet.pages.front().first.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        folders.push_back(folder);
        // A bare file name has no parent path, so the current folder is named explicitly.
        const GroupSaveRecovery recovered = recoverGroupSaves(folder.empty() ? fs::path(".") : folder);
        if (const std::string said = recovered.text(); !said.empty()) dialogs().showMessage(said);
    }

    std::vector<StagedFile> files;
    // Kept in step with files: one entry is added for each staged file, so the same index finds
    // the message for a failed one.
    std::vector<std::string> failures; // per file, what its failure message starts with
    std::size_t count = 0;
    // One more than the pages, to leave room for a portrait.
    for (const SheetFiles& sheet : sheets)
        count += sheet.pages.size() + 1;
    files.reserve(count);
    for (const SheetFiles& sheet : sheets) {
        if (!sheet.portrait.empty() && !isItself(sheet.portrait, sheet.portraitCopy)) {
            const std::string says =
                "The portrait could not be copied to " + shownPath(sheet.portraitCopy) + ": ";
            files.emplace_back(sheet.portraitCopy);
            // The copy can fail in two ways, through the reason returned and through the staged
            // file's own state, so both are asked. Returning here comes before any target has been
            // replaced.
            const std::string reason = writeCopy(files.back(), sheet.portrait);
            if (!reason.empty()) return says + reason;
            if (files.back().failed()) return says + files.back().failure();
            failures.push_back(says);
        }
        for (const auto& [file, bytes] : sheet.pages) {
            const std::string says = "The HTML sheet could not be written to " + shownPath(file) + ": ";
            files.emplace_back(file);
            files.back().write(bytes);
            if (files.back().failed()) return says + files.back().failure();
            failures.push_back(says);
        }
    }
    // One file alone needs no journal: its rename replaces it whole.
    if (files.size() == 1) {
        files.front().replace();
        return files.front().failed() ? failures.front() + files.front().failure() : std::string();
    }
    // Succeeds only when the number replaced equals the number staged; otherwise the first file
    // marked as failed supplies the message.
    if (replaceTogether(files) == files.size()) return {};
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].failed()) return failures[i] + files[i].failure();
    return {};
}

std::string saveSheet(const SheetFiles& sheet) {
    // Views the one sheet as a list of length 1, without copying its pages.
    return saveSheet(std::span(&sheet, 1));
}

} // namespace htmlsheet

namespace {

// Turns saveSheet's text into the result of the public methods: empty means true, anything else is
// shown and gives false.
bool reported(const std::string& failure) {
    if (failure.empty()) return true;
    dialogs().showMessage(failure);
    return false;
}

} // namespace

bool Character::WriteHtmlSheet(const Lookup& lookup, const OptionsFormFields& options,
                               const std::string& fileName, bool printerFriendly, bool links,
                               const ListingWindow* window) {
    // Stands in when the caller has no window, and is declared here so that it outlives the whole
    // call below.
    PlainListingWindow noWindow(*this);
    return reported(htmlsheet::saveSheet(htmlsheet::makeSheet(*this, lookup, options, fileName, printerFriendly,
                                                              links, window ? *window : noWindow)));
}

// Makes the single sheet with links and the separate pages it links to. Both go through one
// saveSheet call, so they are staged together and replaced as one group.
bool Character::WriteHtmlSheetWithPages(const Lookup& lookup, const OptionsFormFields& options,
                                        const std::string& fileName, const ListingWindow* window) {
    PlainListingWindow noWindow(*this);
    const ListingWindow& shown = window ? *window : noWindow;
    // The linked file first: the save's journal then lies beside it, and the pages in its sub-folder.
    const htmlsheet::SheetFiles sheets[] = {
        htmlsheet::makeSheet(*this, lookup, options, fileName, false, true, shown),
        htmlsheet::makeSheet(*this, lookup, options, fileName, true, false, shown),
    };
    return reported(htmlsheet::saveSheet(sheets));
}
