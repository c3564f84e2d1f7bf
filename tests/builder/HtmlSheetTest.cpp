// The HTML character sheet: whole sheets of three characters compared byte for byte with the
// files in fixtures/sheets/ (both variants), the files and folder it writes, the portrait copy,
// escaping, and the small cases of its blocks. Set AC_UPDATE_GOLDEN=1 to rewrite the golden files
// from the program's output, then read the change.
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "ContentSum.h"
#include "Functions.h"
#include "HtmlSheet.h"
#include "ListingFixture.h"
#include "ReplaceFile.h"
#include "SaveTraps.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using listingtest::ListingTest;

const fs::path goldenFolder = fs::path(AC_TEST_FIXTURES) / "sheets";

// Every file below the folder, by its path relative to it.
std::map<std::string, std::string> filesBelow(const fs::path& folder) {
    // Only regular files enter the map, so an empty folder leaves no trace. The keys use forward
    // slashes, as in Hero/p1.html, and the map sorts them.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).generic_string()] = readFileBytes(entry.path());
    return files;
}

// With AC_UPDATE_GOLDEN set, nothing is compared: the output becomes the golden file and the
// function returns. Otherwise the two texts are walked line by line, so that a difference in a
// large page is reported with its line number before the whole pages are compared. A failing
// ASSERT leaves only this function, so the caller's loop goes on to the next file.
void compareGolden(const fs::path& golden, const std::string& actual) {
    if (std::getenv("AC_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << "missing " << golden;
    const std::string expected = readFileBytes(golden);
    std::istringstream e(expected), a(actual);
    std::string el, al;
    int number = 0;
    while (std::getline(e, el)) {
        ++number;
        ASSERT_TRUE(std::getline(a, al)) << golden << ": output ends before line " << number;
        ASSERT_EQ(al, el) << golden << " line " << number;
    }
    // getline drops the line ends and the loop stops with the golden text, so this last check
    // finds extra output after it and a missing final newline.
    EXPECT_EQ(actual, expected) << golden;
}

// A default character comes out as a non-adept. Emptying the name, the skills and the pending
// money leaves a sheet with the fallback name Unnamed, no weapon table and 0 silver, on which a
// test can put just what it needs.
std::unique_ptr<Character> namelessNonAdept() {
    auto c = std::make_unique<Character>();
    c->Name.clear();
    c->GeneralSkillCount = 0;
    c->PendingMoney = 0;
    return c;
}

class HtmlSheetTest : public ListingTest {
  protected:
    TempDir folder;

    // The base runs first, so that its setup cannot undo the ten extra lines, which the golden
    // pages and the row count of the nameless character rely on.
    void SetUp() override {
        ListingTest::SetUp();
        options.ExtraSheetLines = 10;
    }
    // As the main window saves: with the option, the linked file and the page folder in one save.
    std::map<std::string, std::string> save(const std::string& name, bool printerFriendly) {
        const fs::path out = folder.path() / (printerFriendly ? "friendly" : "single");
        fs::create_directories(out);
        const std::string file = (out / name).string();
        if (printerFriendly) {
            // EXPECT and not ASSERT: the function returns a value, and ASSERT can only be used
            // where nothing is returned.
            EXPECT_TRUE(ch().WriteHtmlSheetWithPages(file, window.get()));
        } else {
            EXPECT_TRUE(ch().WriteHtmlSheet(file, false, false, window.get()));
        }
        return filesBelow(out);
    }
    // Both variants against fixtures/sheets/<golden>/{single,friendly}/...
    void golden(const std::string& goldenName, const std::string& fileName) {
        for (bool friendly : {false, true}) {
            // The loop follows the files written, not the golden ones, so the tests check for
            // themselves which pages exist.
            const auto files = save(fileName, friendly);
            for (const auto& [path, bytes] : files) {
                if (path.ends_with(".jpg")) continue;
                compareGolden(goldenFolder / goldenName / (friendly ? "friendly" : "single") / path, bytes);
            }
        }
    }
    // The sample character with a square portrait pictures/Face.jpg of these bytes.
    void sampleWithPortrait(const std::string& bytes) {
        // The character must be in use before ch() is asked for it. The size comes from the
        // window, not from the file, so the bytes need not be a real picture.
        use(samplecharacter::build(lookup()));
        window->pictureWidth = 100;
        window->pictureHeight = 100;
        ch().PortraitFile = folder.write("pictures/Face.jpg", bytes).string();
    }
    std::string single() {
        const std::string file = (folder.path() / "one.html").string();
        EXPECT_TRUE(ch().WriteHtmlSheet(file, false, false, window.get()));
        return readFileBytes(file);
    }
    static int count(const std::string& text, const std::string& part) {
        int n = 0;
        // Each search starts behind the last match, so matches do not overlap. The part must not
        // be empty, or the position would never move on.
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
            ++n;
        return n;
    }
};

TEST_F(HtmlSheetTest, SampleCharacterWithPortrait) {
    use(samplecharacter::build(lookup()));
    const fs::path face = folder.write("pictures/face.jpg", "picture bytes");
    ch().PortraitFile = face.string();
    window->pictureWidth = 400;
    window->pictureHeight = 300;
    golden("sample", "Hero.html");
    // Beside the sheet the copy takes the sheet's name, Hero.jpg; in the page folder it keeps its
    // own, face.jpg. A printer-friendly save makes both copies, so the picture links in Hero.html
    // and p1.html differ as well.
    EXPECT_EQ(readFileBytes(folder.path() / "single" / "Hero.jpg"), "picture bytes");
    EXPECT_EQ(readFileBytes(folder.path() / "friendly" / "Hero" / "face.jpg"), "picture bytes");
    const auto files = filesBelow(folder.path() / "friendly");
    for (const char* page : {"Hero/p1.html", "Hero/p2.html", "Hero/p3.html", "Hero/p4.html", "Hero/p5.html"})
        EXPECT_TRUE(files.count(page)) << page;
    EXPECT_FALSE(files.count("Hero/p6.html"));
    // Hero.html is the whole sheet plus a row of links to the pages; a page has no such row.
    // Though it holds five pages, it is one document, with one HTML tag and a separator between
    // neighbours, 5 - 1 = 4.
    const std::string& linked = files.at("Hero.html");
    EXPECT_NE(linked.find("Printer-friendly version here:<A HRef=\"Hero/p1.html\">p1</A> &nbsp"), std::string::npos);
    EXPECT_NE(linked.find("<A HRef=\"Hero/p5.html\">p5</A> &nbsp</TD></TR>\n"), std::string::npos);
    EXPECT_EQ(files.at("Hero/p1.html").find("Printer-friendly"), std::string::npos);
    EXPECT_EQ(count(files.at("Hero/p2.html"), "<HTML>"), 1);
    EXPECT_EQ(count(linked, "<HTML>"), 1);
    EXPECT_EQ(count(linked, "&nbsp\n<TABLE"), 4); // four page separators
    // The longer side becomes 180: 400 by 300 gives 180 by 300 * 180 / 400 = 135.
    EXPECT_NE(linked.find("<img src=\"Hero.jpg\" valign=center align=center width=180px height=135px"),
              std::string::npos);
    EXPECT_NE(files.at("Hero/p1.html").find("<img src=\"face.jpg\""), std::string::npos);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(HtmlSheetTest, NamelessNonAdeptHasTwoPages) {
    use(namelessNonAdept());
    golden("non-adept", "Nobody.html");
    const std::string sheet = single();
    EXPECT_NE(sheet.find("<TITLE>Unnamed</TITLE>"), std::string::npos);
    EXPECT_NE(sheet.find("class=title>Unnamed</TD>"), std::string::npos);
    EXPECT_NE(sheet.find("Unnamed - Page 2"), std::string::npos);
    // Page 3 needs a reason, such as a description, a bond or a pattern item, and this character
    // has none.
    EXPECT_EQ(sheet.find("Page 3"), std::string::npos);
    EXPECT_NE(sheet.find("            <TD width=\"75%\" valign=top>\n                &nbsp\n"), std::string::npos);
    EXPECT_EQ(sheet.find("Weapons"), std::string::npos);
    EXPECT_EQ(sheet.find("Karma</TD>"), std::string::npos);
    EXPECT_EQ(sheet.find(">Talents<"), std::string::npos);
    EXPECT_EQ(count(sheet, "       <TD ALIGN=left   class=hand>&nbsp</TD>\n"), 10);
    EXPECT_NE(sheet.find(">0 lbs</TD>"), std::string::npos);
    EXPECT_NE(sheet.find(">0 Silver or equivalent</TD>"), std::string::npos);
    EXPECT_NE(sheet.find("<TD class=hand>(non-adept)</TD>"), std::string::npos);
}

TEST_F(HtmlSheetTest, SpellsWithoutPage3ReasonMakeTheSpellPagePage3) {
    auto c = samplecharacter::build(lookup());
    // A description of blanks and line ends counts as none. The settings below take away the other
    // reasons for page 3; one left in place would keep that page and push the spells behind it.
    c->Description = "  \n ";
    c->BloodPeaceCount = c->BloodPromiseCount = c->PatternItemCount = 0;
    c->BloodSwornBond.Active = c->FamiliarData.Active = c->GroupPatternBond.Active = false;
    c->ThreadItemCount = 0;
    c->WornThreadArmor = c->WornThreadShield = -1;
    use(std::move(c));
    golden("spells", "Caster.html");
    const auto files = filesBelow(folder.path() / "friendly");
    EXPECT_TRUE(files.count("Caster/p3.html"));
    EXPECT_FALSE(files.count("Caster/p4.html"));
    EXPECT_NE(files.at("Caster/p3.html").find(" - Page 3</TD>"), std::string::npos);
    EXPECT_NE(files.at("Caster/p3.html").find("class=header>Spells</TD>"), std::string::npos);
}

TEST_F(HtmlSheetTest, NumbersAreWrittenWithAPointWhateverTheLocale) {
    // Numbers keep six significant digits, as a stream writes them by default: 1234567.5 becomes
    // 1.23457e+06 and 0.00001 becomes 1e-05. A negative zero must lose its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{25, "25"}, {2.5, "2.5"}, {0.3, "0.3"}, {12.3, "12.3"}, {1234567.5, "1.23457e+06"}, {-0.0, "0"},
                 {0.00001, "1e-05"}, {-3.5, "-3.5"}};
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text setlocale returns may be overwritten by the next call. The
    // locale belongs to the whole process, so it is put back below for the tests that follow.
    const std::string kept = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases)
        EXPECT_EQ(htmlsheet::number(c.value), c.text) << c.value;
    std::setlocale(LC_NUMERIC, kept.c_str());
}

TEST_F(HtmlSheetTest, PortraitSizes) {
    // The longer side is scaled to 180 and the other in proportion: 1 by 1000 gives 180 / 1000 =
    // 0.18, which ends as 0. A side of 0 allows no proportion, so the portrait falls back to a
    // square of 180.
    const struct {
        int w, h, width, height;
    } cases[] = {{400, 300, 180, 135}, {300, 400, 135, 180}, {200, 200, 180, 180}, {0, 300, 180, 180},
                 {300, 0, 180, 180}, {1, 1000, 0, 180}};
    for (const auto& c : cases) {
        const auto size = htmlsheet::portraitSize(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
}

TEST_F(HtmlSheetTest, PortraitUsedOnlyWhenItIsAPictureFileAndNeverCopiedOntoItself) {
    use(samplecharacter::build(lookup()));
    window->pictureWidth = 100;
    window->pictureHeight = 100;
    // Saved beside its own portrait under the same name: nothing to copy, nothing lost.
    const fs::path own = folder.write("Hero.jpg", "own picture");
    // The sheet Hero.html would copy its portrait to Hero.jpg, which is the source itself; opening
    // it for writing could empty it before it is read.
    ch().PortraitFile = own.string();
    EXPECT_TRUE(ch().WriteHtmlSheet((folder.path() / "Hero.html").string(), false, false, window.get()));
    EXPECT_EQ(readFileBytes(own), "own picture");
    EXPECT_NE(readFileBytes(folder.path() / "Hero.html").find("<img src=\"Hero.jpg\""), std::string::npos);

    // A missing file, a file that is no picture by its name, and a folder. Face.jpg in other tests
    // holds plain text as well and is accepted, so the content is not what decides.
    for (const std::string& bad : {(folder.path() / "missing.jpg").string(),
                                   folder.write("notes.txt", "text").string(), folder.path().string()}) {
        ch().PortraitFile = bad;
        const std::string sheet = single();
        EXPECT_EQ(sheet.find("<img"), std::string::npos) << bad;
        EXPECT_EQ(sheet.find("height=180px"), std::string::npos) << bad;
        EXPECT_EQ(ch().PortraitFile, bad);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// Every value of attribute="..." in the page, with the character references undone.
std::vector<std::string> attributeValues(const std::string& page, const std::string& attribute) {
    std::vector<std::string> values;
    const std::string start = attribute + "=\"";
    for (auto at = page.find(start); at != std::string::npos; at = page.find(start, at + 1)) {
        // The value ends at the next quote, which holds because a quote inside a value is written
        // as a character reference.
        std::string value = page.substr(at + start.size(), page.find('"', at + start.size()) - at - start.size());
        // The ampersand comes last: undone first, it would turn an escaped text that itself reads
        // like a reference into a real one, and that would be undone too.
        for (const auto& [reference, ch] : {std::pair{"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
            for (auto r = value.find(reference); r != std::string::npos; r = value.find(reference, r + 1))
                value.replace(r, std::string(reference).size(), ch);
        values.push_back(value);
    }
    return values;
}

// The file a relative link of the page names, as a browser finds it: only plain bytes and "%XX"
// in the link, decoded beside the page. Empty when the link holds a byte a browser reads otherwise.
fs::path linkedFile(const fs::path& page, const std::string& link) {
    std::string name;
    for (std::size_t i = 0; i < link.size(); ++i) {
        const char c = link[i];
        // A percent sign needs two hex digits behind it: %41 gives the byte 0x41, and i skips the
        // digits. A lone percent sign falls through to the refusal below, as do a colon, a
        // question mark or a raw space.
        if (c == '%' && i + 2 < link.size() && std::isxdigit(static_cast<unsigned char>(link[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(link[i + 2]))) {
            name.push_back(static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-._~/").find(c) != std::string::npos) {
            name.push_back(c);
        } else {
            return {};
        }
    }
    return page.parent_path() / name;
}

TEST_F(HtmlSheetTest, LinksAndPictureReachTheirFilesWhateverTheirNames) {
    use(samplecharacter::build(lookup()));
    window->pictureWidth = 100;
    window->pictureHeight = 100;
    const struct {
        std::string sheet, portrait;
    } cases[] = {
        {"he\"r#o%41 \xC3\xA4?.html", "fa ce#1%2\"?\xC3\xA4.jpg"},
        {"a&b<c>'d.html", "x'y&z.png"},
        {"c:hero.html", "d:face.jpg"},       // a colon would start a scheme
        {"back\\slash.html", "100%.jpg"},    // a backslash is a byte of the name here
        {"\xE9t\xE9+;=.html", "\xFF\x01.gif"}, // bytes that are no UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        const fs::path out = folder.path() / "out";
        // Files of the previous case are removed, so that a link cannot reach one of them. The
        // folder is then made again, because saving a sheet does not create the folder it goes
        // into.
        fs::remove_all(out);
        ch().PortraitFile = folder.write("pictures/" + c.portrait, "picture of " + c.portrait).string();
        const fs::path sheet = out / c.sheet;
        fs::create_directories(out);
        ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), false, true, window.get()));
        const auto single = attributeValues(readFileBytes(sheet), "src");
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(readFileBytes(linkedFile(sheet, single[0])), "picture of " + c.portrait) << single[0];

        ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
        const auto pages = attributeValues(readFileBytes(sheet), "HRef");
        ASSERT_EQ(pages.size(), 5u);
        for (std::size_t p = 0; p < pages.size(); ++p)
            EXPECT_EQ(linkedFile(sheet, pages[p]), sheet.parent_path() / sheet.stem() / ("p" + std::to_string(p + 1) + ".html"))
                << pages[p];
        const fs::path first = linkedFile(sheet, pages[0]);
        EXPECT_TRUE(fs::is_regular_file(first));
        // A page lies one folder deeper than the sheet and has its own copy of the portrait, so
        // its link is followed from the page.
        const auto friendly = attributeValues(readFileBytes(first), "src");
        ASSERT_EQ(friendly.size(), 1u);
        EXPECT_EQ(readFileBytes(linkedFile(first, friendly[0])), "picture of " + c.portrait) << friendly[0];
    }
    // As the pages write them.
    const std::string page1 = readFileBytes(folder.path() / "out" / "\xE9t\xE9+;=" / "p1.html");
    EXPECT_NE(page1.find("<img src=\"%FF%01.gif\""), std::string::npos);
    // The percent sign is encoded too: a name that holds %41 becomes %2541, which decodes to %41
    // again and not to the letter A.
    EXPECT_EQ(urlPathSegment("he\"r#o%41 \xC3\xA4?.jpg"), "he%22r%23o%2541%20%C3%A4%3F.jpg");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(HtmlSheetTest, FailuresAreReportedOnceWithTheFile) {
    use(samplecharacter::build(lookup()));
    // A file where the page folder should go.
    folder.write("Blocked", "not a folder");
    EXPECT_FALSE(ch().WriteHtmlSheet((folder.path() / "Blocked.html").string(), true, false, window.get()));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("Blocked"), std::string::npos);
    // A folder that does not exist.
    const std::string nowhere = (folder.path() / "no" / "such" / "Hero.html").string();
    EXPECT_FALSE(ch().WriteHtmlSheet(nowhere, false, false, window.get()));
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_NE(dialogs.messages()[1].find(nowhere), std::string::npos);
    EXPECT_FALSE(fs::exists(nowhere));
}

// The pages and the portrait copy of one sheet are one save: a file that cannot be written
// replaces none of them, and is named with the system's reason.
TEST_F(HtmlSheetTest, AFileThatCannotBeWrittenReplacesNoneOfTheSheet) {
    sampleWithPortrait("old face");
    const fs::path sheet = folder.path() / "Hero.html";
    const fs::path pages = folder.path() / "Hero";
    ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
    // visibleFiles gives the files with their bytes; the waiting .saving files and the journals
    // are looked for separately, by savingFilesIn and journalsIn.
    const auto oldFiles = visibleFiles(pages);
    ASSERT_EQ(oldFiles.size(), 6u); // five pages and the portrait
    ASSERT_TRUE(oldFiles.contains("p5.html"));

    // Portrait and name both change, so every file of the new save differs from its old version
    // and a single replaced one would show.
    folder.write("pictures/Face.jpg", "new face");
    ch().Name = "Renamed Hero";
    const std::string page = "The HTML sheet could not be written to ";
    const std::string portrait = "The portrait could not be copied to ";
    const struct {
        std::string file, says;
        std::size_t after; // bytes written before the disk is full
    } cases[] = {
        {"p5.html", page, 100},
        {"p3.html", page, 0},
        {"p1.html", page, 5000},
        {"Face.jpg", portrait, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t before = dialogs.messages().size();
        {
            // While this object lives, writing the named file fails as on a full disk after the
            // given number of bytes; the block ends it before the checks and the next case.
            FailingWrites full(c.file, c.after);
            EXPECT_FALSE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
        }
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().back(),
                  c.says + (pages / c.file).string() + ": " + std::generic_category().message(ENOSPC));
        EXPECT_EQ(visibleFiles(pages), oldFiles);
        EXPECT_EQ(savingFilesIn(pages), std::vector<std::string>{});
        EXPECT_EQ(journalsIn(pages), std::vector<std::string>{});
    }
    ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
    const auto newFiles = visibleFiles(pages);
    EXPECT_EQ(newFiles.at("Face.jpg"), "new face");
    for (int p = 1; p <= 5; ++p)
        EXPECT_NE(newFiles.at("p" + std::to_string(p) + ".html").find("Renamed Hero"), std::string::npos)
            << p;
}

// A sheet save stopped by a kill leaves its journal beside the pages; the next sheet saved there
// completes it before its own save, so that no journal or waiting file stays behind.
TEST_F(HtmlSheetTest, TheNextSheetSavedThereCompletesAKilledOne) {
    use(samplecharacter::build(lookup()));
    // Step 2 is right after the journal is written, and each later step follows one more rename,
    // so step 4 has two files in place.
    const struct {
        std::size_t stop;
        const char* what;
    } cases[] = {
        {2, "journal written, nothing renamed"},
        {4, "two pages renamed"},
    };
    TempDir elsewhere;
    ch().Name = "Renamed Hero";
    ASSERT_TRUE(ch().WriteHtmlSheet((elsewhere.path() / "Hero.html").string(), true, false, window.get()));
    const auto newFiles = visibleFiles(elsewhere.path() / "Hero");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir out;
        const fs::path sheet = out.path() / "Hero.html";
        // The old version is saved whole first, so that the stopped save has files to replace and
        // a mix of both names could be told from the new sheet.
        ch().Name = "Old Hero";
        ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
        ch().Name = "Renamed Hero";
        ASSERT_TRUE(
            stoppedAtSeam(c.stop, [&] { ch().WriteHtmlSheet(sheet.string(), true, false, window.get()); }));
        ASSERT_EQ(journalsIn(out.path() / "Hero").size(), 1u);

        // This call first completes the journal found in the page folder and then saves the same
        // sheet once more. The files would look alike either way, so the messages counted below
        // are what shows that the first part happened.
        ASSERT_TRUE(ch().WriteHtmlSheet(sheet.string(), true, false, window.get()));
        EXPECT_EQ(visibleFiles(out.path() / "Hero"), newFiles);
        EXPECT_EQ(journalsIn(out.path() / "Hero"), std::vector<std::string>{});
        EXPECT_EQ(savingFilesIn(out.path() / "Hero"), std::vector<std::string>{});
    }
    // Said once for each: the save completed before this one.
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (const std::string& said : dialogs.messages())
        EXPECT_NE(said.find("' was completed: "), std::string::npos) << said;
}

namespace {

// The linked file and the portrait copy beside it, and the pages and the portrait in its folder.
struct SheetFolder {
    std::map<std::string, std::string> beside, pages;
    // Equality covers both folders, names and bytes, so one comparison shows whether a whole sheet
    // is old or new.
    bool operator==(const SheetFolder&) const = default;
};

// The folder name Hero is fixed here, so the sheets of the tests below have to be called
// Hero.html.
SheetFolder filesOfSheet(const fs::path& folder) {
    return {visibleFiles(folder), visibleFiles(folder / "Hero")};
}

// Waiting files lie beside the file each will replace, so both folders are searched, though the
// journal of a sheet saved with its pages is only beside the linked file.
void expectNoLeftovers(const fs::path& folder) {
    for (const fs::path& f : {folder, folder / "Hero"}) {
        EXPECT_EQ(savingFilesIn(f), std::vector<std::string>{}) << f;
        EXPECT_EQ(journalsIn(f), std::vector<std::string>{}) << f;
    }
}

} // namespace

// With its pages, the linked file, the pages and both portrait copies are one save: a file that
// cannot be written replaces none of them, the linked file included.
TEST_F(HtmlSheetTest, APageThatCannotBeWrittenLeavesTheLinkedFileOld) {
    sampleWithPortrait("old face");
    const fs::path out = folder.path() / "Sheets";
    fs::create_directories(out);
    const fs::path sheet = out / "Hero.html";
    ASSERT_TRUE(ch().WriteHtmlSheetWithPages(sheet.string(), window.get()));
    const SheetFolder oldFiles = filesOfSheet(out);
    ASSERT_EQ(oldFiles.beside.size(), 2u); // the linked file and its portrait
    ASSERT_EQ(oldFiles.pages.size(), 6u);  // five pages and the portrait

    folder.write("pictures/Face.jpg", "new face");
    ch().Name = "Renamed Hero";
    const std::string page = "The HTML sheet could not be written to ";
    const std::string portrait = "The portrait could not be copied to ";
    const struct {
        fs::path file;
        std::string says;
        std::size_t after; // bytes written before the disk is full
    } cases[] = {
        {out / "Hero" / "p5.html", page, 100},
        {out / "Hero" / "p1.html", page, 0},
        {out / "Hero" / "Face.jpg", portrait, 3},
        {out / "Hero.html", page, 5000},
        {out / "Hero.jpg", portrait, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::size_t before = dialogs.messages().size();
        {
            // The trap is given only the bare file name. That is enough because the portrait is
            // called Hero.jpg beside the sheet and Face.jpg in the page folder.
            FailingWrites full(c.file.filename().string(), c.after);
            EXPECT_FALSE(ch().WriteHtmlSheetWithPages(sheet.string(), window.get()));
        }
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_EQ(dialogs.messages().back(), c.says + c.file.string() + ": " + std::generic_category().message(ENOSPC));
        // Also when the failing file is a page, the linked file must stay old: otherwise its links
        // would lead to pages of another version.
        EXPECT_TRUE(filesOfSheet(out) == oldFiles);
        expectNoLeftovers(out);
    }
    ASSERT_TRUE(ch().WriteHtmlSheetWithPages(sheet.string(), window.get()));
    const SheetFolder newFiles = filesOfSheet(out);
    EXPECT_EQ(newFiles.beside.at("Hero.jpg"), "new face");
    EXPECT_EQ(newFiles.pages.at("Face.jpg"), "new face");
    EXPECT_NE(newFiles.beside.at("Hero.html").find("Renamed Hero"), std::string::npos);
    for (int p = 1; p <= 5; ++p)
        EXPECT_NE(newFiles.pages.at("p" + std::to_string(p) + ".html").find("Renamed Hero"), std::string::npos) << p;
}

// One journal beside the linked file holds the whole save: stopped at any point after it, the
// recovery of that folder gives the whole new sheet; stopped before it, the old one stays.
TEST_F(HtmlSheetTest, AKilledSheetWithPagesComesBackAllOldOrAllNew) {
    sampleWithPortrait("face");
    TempDir elsewhere;
    ch().Name = "Renamed Hero";
    ASSERT_TRUE(ch().WriteHtmlSheetWithPages((elsewhere.path() / "Hero.html").string(), window.get()));
    const SheetFolder newFiles = filesOfSheet(elsewhere.path());
    // The save holds eight files: the linked file, two portraits and five pages. Step 2 + n comes
    // after n renames, so step 3 has one file in place, step 5 three and step 9 seven of the
    // eight.
    const struct {
        std::size_t stop;
        const char* what;
        bool journal; // the save was made: recovery completes it
    } cases[] = {
        {1, "files on the disk, no journal yet", false},
        {2, "journal written, nothing renamed", true},
        {3, "the linked file's portrait renamed", true},
        {5, "the linked file and both portraits renamed", true},
        {9, "all but the last page renamed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir out;
        const fs::path sheet = out.path() / "Hero.html";
        ch().Name = "Old Hero";
        ASSERT_TRUE(ch().WriteHtmlSheetWithPages(sheet.string(), window.get()));
        const SheetFolder oldFiles = filesOfSheet(out.path());
        ch().Name = "Renamed Hero";
        ASSERT_TRUE(stoppedAtSeam(c.stop, [&] { ch().WriteHtmlSheetWithPages(sheet.string(), window.get()); }));
        EXPECT_EQ(journalsIn(out.path()).size(), c.journal ? 1u : 0u);
        // The journal has to lie beside the linked file even for the pages, so that recovering
        // that one folder finds the whole save.
        EXPECT_EQ(journalsIn(out.path() / "Hero"), std::vector<std::string>{});
        // Only at this step do a journal and an untouched old sheet exist together; from step 3
        // on, at least one file is new already.
        if (c.stop == 2) {
            EXPECT_TRUE(filesOfSheet(out.path()) == oldFiles);
        }

        EXPECT_EQ(recoverGroupSaves(out.path()).problems, "");
        EXPECT_TRUE(filesOfSheet(out.path()) == (c.journal ? newFiles : oldFiles));
        // Leftovers are not checked after step 1, where no journal lists the waiting files.
        if (c.journal) expectNoLeftovers(out.path());
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// A journal planted in a sheet's folder that would remove a file of the user's through a folder
// link: the next sheet saved there follows none of it and says so.
TEST_F(HtmlSheetTest, APlantedJournalInTheSheetsFolderReachesNothingThroughALink) {
    use(samplecharacter::build(lookup()));
    // home stands for a folder of the user outside the sheet's own; the link extras makes it look
    // like a part of it.
    TempDir out, home;
    home.write("notes.txt", "the user's notes");
    fs::create_symlink(home.path(), out.path() / "extras");
    out.write("Hero.html", "the old sheet");
    out.write(".Hero.html.AbC123.saving", "planted");
    auto sum = [](const std::string& bytes) {
        ContentSum s;
        s.add(bytes);
        std::ostringstream text;
        text << std::hex << std::setw(16) << std::setfill('0') << s.value();
        return text.str();
    };
    std::string journal;
    // A rename takes target, waiting file, size and sum, a remove takes path, size and sum, and
    // each field is ended by a zero byte. The sizes 7 and 16 are the lengths of the two texts, and
    // the sums are right too, so that the link is what gets the journal refused.
    for (const std::string& field : {std::string("group save 2"), std::string("rename"), std::string("Hero.html"),
                                    std::string(".Hero.html.AbC123.saving"), std::string("7"), sum("planted"),
                                    std::string("remove"), std::string("extras/notes.txt"), std::string("16"),
                                    sum("the user's notes"), std::string("end")})
        journal += field + '\0';
    out.write(".groupsave.Plant1.journal", journal);

    ASSERT_TRUE(ch().WriteHtmlSheet((out.path() / "Other.html").string(), false, true, window.get()));
    EXPECT_EQ(readFileBytes(home.path() / "notes.txt"), "the user's notes");
    // The rename stands before the remove and names nothing outside the folder, yet it is not done
    // either: the journal is refused as a whole.
    EXPECT_EQ(readFileBytes(out.path() / "Hero.html"), "the old sheet");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find("'extras' is not a folder of its own"), std::string::npos)
        << dialogs.messages()[0];
}

// No start knows the folders sheets were saved in: the next sheet saved into one completes a killed
// sheet there, or says why it does not, before it writes its own.
TEST_F(HtmlSheetTest, TheNextSheetInAFolderSaysWhatItsRecoveryDid) {
    sampleWithPortrait("face");
    const struct {
        const char* what;
        bool spoiled; // a page's new version cut after the kill
        const char* says;
    } cases[] = {
        {"a killed sheet completed", false, "was completed: 8 files replaced."},
        {"a journal that does not hold", true, "was not followed, and nothing was changed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = dialogs.messages().size();
        TempDir out;
        const fs::path sheet = out.path() / "Hero.html";
        ch().Name = "Old Hero";
        ASSERT_TRUE(ch().WriteHtmlSheetWithPages(sheet.string(), window.get()));
        ch().Name = "Renamed Hero";
        // Stopped with the journal written and nothing renamed, all eight new versions still wait
        // under their .saving names.
        ASSERT_TRUE(stoppedAtSeam(2, [&] { ch().WriteHtmlSheetWithPages(sheet.string(), window.get()); }));
        // Cut to 10 bytes, the waiting version of page 2 no longer matches the size and sum the
        // journal holds for it.
        if (c.spoiled)
            for (const std::string& saving : savingFilesIn(out.path() / "Hero"))
                if (saving.starts_with(".p2.html.")) fs::resize_file(out.path() / "Hero" / saving, 10);
        ASSERT_EQ(dialogs.messages().size(), before);

        // Saving Other.html must start the recovery of Hero.html: it depends on the folder, not on
        // the sheet's name.
        ASSERT_TRUE(ch().WriteHtmlSheet((out.path() / "Other.html").string(), false, true, window.get()));
        ASSERT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_NE(dialogs.messages().back().find(c.says), std::string::npos) << dialogs.messages().back();
        EXPECT_EQ(journalsIn(out.path()).size(), c.spoiled ? 1u : 0u);
        if (!c.spoiled) {
            EXPECT_NE(readFileBytes(sheet).find("Renamed Hero"), std::string::npos);
            EXPECT_NE(readFileBytes(out.path() / "Hero" / "p1.html").find("Renamed Hero"), std::string::npos);
        }
    }
}

TEST_F(HtmlSheetTest, EveryTextIsEscapedExactlyOnce) {
    auto c = samplecharacter::build(lookup());
    // The text holds a tag, a quote and a bare ampersand, so that both mistakes leave a trace:
    // unescaped it shows as a raw tag, and escaped twice it shows an escaped ampersand in front of
    // another reference's name.
    const std::string nasty = "<b>\"&x";
    for (std::string* t : {&c->Name, &c->Player, &c->Height, &c->Hair, &c->Age, &c->Weight, &c->Eyes,
                           &c->Description, &c->Sex})
        *t = nasty;
    c->RaceData.Name = c->RaceData.RacialAbilities = nasty;
    c->FirstDiscipline.Name = nasty;
    c->Knacks[0].edit().Name = nasty;
    c->MeleeWeapons[0].Identifier = nasty;
    c->CustomItems[0] = nasty;
    // At least one entry has to count, or the text set at index 0 would not reach the sheet.
    c->CustomItemCount = std::max(c->CustomItemCount, 1);
    c->ThreadItems[0].Identifier = nasty;
    c->Spells[0][0].edit().Name = nasty;
    c->SpellCounts[0] = std::max(c->SpellCounts[0], 1);
    use(std::move(c));
    const std::string sheet = single();
    EXPECT_EQ(sheet.find("<b>"), std::string::npos);
    EXPECT_EQ(sheet.find("\"&x"), std::string::npos);
    EXPECT_EQ(sheet.find("&amp;amp;"), std::string::npos);
    EXPECT_EQ(sheet.find("&amp;lt;"), std::string::npos);
    EXPECT_NE(sheet.find("&lt;b&gt;&quot;&amp;x"), std::string::npos);
    EXPECT_GT(count(sheet, "&lt;b&gt;&quot;&amp;x"), 10);
}

TEST_F(HtmlSheetTest, LegendaryStatusLevels) {
    // The bounds belong to the lower side: 10000 points give no level and 10001 the first, 2560000
    // still the fourth and 2560001 the fifth.
    const struct {
        int points;
        const char* level;
    } cases[] = {{10000, nullptr},       {10001, "Level 1"},   {40001, "Level 2"},
                 {2560000, "Level 4"}, {2560001, "Level 5"}};
    for (const auto& c : cases) {
        use(namelessNonAdept());
        ch().LegendPoints = c.points;
        const std::string sheet = single();
        if (!c.level) {
            EXPECT_EQ(sheet.find("Legendary Status"), std::string::npos) << c.points;
        } else {
            EXPECT_NE(sheet.find("Legendary Status</TD></TR>\n                    <TR><TD align=center class=hand>" +
                                 std::string(c.level) + "</TD></TR>\n"),
                      std::string::npos)
                << c.points;
        }
    }
}

TEST_F(HtmlSheetTest, ExtraLinesWeightMoneyAndBloodEdits) {
    use(namelessNonAdept());
    const std::string emptyRow = "       <TD ALIGN=left   class=hand>&nbsp</TD>\n";
    options.ExtraSheetLines = 0;
    EXPECT_EQ(count(single(), emptyRow), 0);
    options.ExtraSheetLines = 25;
    EXPECT_EQ(count(single(), emptyRow), 25);

    Equipment gold = lookup().Valuables[0]; // the owned valuables follow the table
    // A weight is a text: the row repeats it as 12.34, while the total gives 12.3, with one
    // decimal.
    gold.Weight = "12.34";
    gold.Count = 1;
    gold.Cost = 1234567.5;
    ch().Valuables[0] = gold;
    ch().ValuableCount = 1;
    std::string sheet = single();
    EXPECT_NE(sheet.find(">12.3 lbs</TD>"), std::string::npos);
    EXPECT_NE(sheet.find(">12.34</TD>"), std::string::npos); // the valuable's own row
    EXPECT_NE(sheet.find(">1.23457e+06 Silver or equivalent</TD>"), std::string::npos);

    // A weight that is no number keeps its text in the row and adds 0 to the total.
    ch().Valuables[0].Weight = "heavy";
    sheet = single();
    EXPECT_NE(sheet.find(">heavy</TD>"), std::string::npos);
    EXPECT_NE(sheet.find(">0 lbs</TD>"), std::string::npos);

    // Writing the sheet reads these fields and sets the Stored values of the character: 2 is added
    // to the computed blood damage, while a word and an empty field add 0.
    window->bloodMagicEdit = "2";
    window->bloodWoundEdit = "seven";
    window->depatterningEdit = "";
    sheet = single();
    EXPECT_EQ(ch().StoredBloodDamage, 2 + ch().TotalBloodDamage());
    EXPECT_EQ(ch().StoredBloodWounds, ch().TotalBloodWounds());
    EXPECT_EQ(ch().StoredDepatterning, ch().TotalDepatterning());
}

// The number in the first attack-step cell after a weapon's name cell.
int attackStep(const std::string& sheet, const std::string& nameCell) {
    const auto at = sheet.find(nameCell + "</TD>\n");
    if (at == std::string::npos) return -1000;
    const std::string cell = "class=hand>";
    // The 6 is the length of the closing TD tag and its newline, which follow the name.
    const auto value = sheet.find(cell, at + nameCell.size() + 6);
    // stoi stops at the first character that is no digit, so the rest of the sheet may follow.
    return std::stoi(sheet.substr(value + cell.size()));
}

TEST_F(HtmlSheetTest, AttackStepsFromTalentsPromisesAndSkills) {
    // Each call starts from a new non-adept with one blade and adds a talent, a promise or a skill
    // on request; a skill rank of 0 adds no skill.
    auto build = [&](bool adept, int rank, bool promise, int skillRank) {
        auto c = namelessNonAdept();
        MeleeWeapon blade;
        blade.Name = "Test blade";
        c->MeleeWeapons[0] = blade;
        c->MeleeWeaponCount = 1;
        if (adept) {
            c->FirstDiscipline.CircleReached = 1;
            // Circles and talents count from 1 here, and ranks(1, 1) is the same talent of the
            // same circle. The promise below names the talent by its Identifier, MeleeWeapons,
            // while the skill goes by the Name with a blank.
            Circle& first = c->FirstDiscipline.Circles.edit()[1];
            first.NumberOfTalents = 1;
            first.Talents[1].Name = "Melee Weapons";
            first.Talents[1].Identifier = "MeleeWeapons";
            c->FirstDiscipline.ranks(1, 1).Rank = rank;
        }
        if (promise) {
            c->BloodPromises[0].Ability = "MeleeWeapons";
            c->BloodPromises[0].AbilityType = 1;
            c->BloodPromiseCount = 1;
        }
        if (skillRank > 0) {
            c->GeneralSkills[0].Name = "Melee Weapons";
            c->GeneralSkills[0].Rank = skillRank;
            c->GeneralSkillCount = 1;
        }
        use(std::move(c));
    };
    // The Dexterity step is asked of the program instead of being written down, so the cases hold
    // whatever value a default character has.
    ListingContext x;
    use(namelessNonAdept());
    x.Prepare(ch(), lookup(), options);
    const int D = x.EffectiveSteps[0];
    // The promise adds 1 to the rank, 4 + 1 = 5. Talent and skill do not add up, the greater
    // counts: 4 against 2 stays 4.
    const struct {
        bool adept;
        int rank;
        bool promise;
        int skill;
        int expected;
    } cases[] = {
        {false, 0, false, 0, D},         // nothing: the Dexterity step
        {true, 4, false, 0, 4 + D},      // the talent
        {true, 4, true, 0, 5 + D},       // an unbroken promise on it
        {false, 0, true, 3, 3 + D},      // the skill replaces the promise-raised value when greater
        {true, 4, false, 2, 4 + D},      // a lower skill changes nothing
    };
    for (const auto& c : cases) {
        build(c.adept, c.rank, c.promise, c.skill);
        const std::string sheet = single();
        // The cell is searched with its 30% width, which marks the weapon table; page 2 lists the
        // blade in a cell of another form.
        EXPECT_EQ(attackStep(sheet, "<TD align=left   width=\"30%\" class=hand>Test blade"), c.expected)
            << c.adept << c.rank << c.promise << c.skill;
    }
}

TEST_F(HtmlSheetTest, WeaponRows) {
    auto c = namelessNonAdept();
    MeleeWeapon dagger;
    dagger.Name = "Plain dagger";
    for (int i = 0; i < 3; ++i)
        c->MeleeWeapons[static_cast<std::size_t>(i)] = dagger;
    dagger.TimesForged = 1;
    c->MeleeWeapons[3] = dagger;
    c->MeleeWeaponCount = 4;
    MissileWeapon bow;
    bow.Name = "Reed bow";
    bow.DamageStep = 3;
    c->MissileWeapons[0] = bow;
    c->MissileWeaponCount = 1;
    ThreadItem fist;
    fist.Name = "Knuckle ring";
    fist.ItemType = "'Unarmed' weapon";
    fist.Ranks.edit()[0].DamageStep = 5;
    fist.Ranks.edit()[0].AddAttribute = "Strength";
    c->ThreadItems[0] = fist;
    fist.Name = "Thorn blade";
    fist.ItemType = "Melee Weapon";
    c->ThreadItems[1] = fist;
    c->ThreadItemCount = 2;
    use(std::move(c));
    const std::string sheet = single();
    // One weapon row for the three alike, one for the forged one; page 2 lists every entry.
    EXPECT_EQ(count(sheet, "width=\"30%\" class=hand>Plain dagger</TD>"), 1);
    EXPECT_EQ(count(sheet, "width=\"30%\" class=hand>Plain dagger (forged)</TD>"), 1);
    EXPECT_EQ(count(sheet, "       <TD ALIGN=left   class=hand>Plain dagger</TD>"), 3);
    EXPECT_NE(sheet.find("class=hand>Reed bow (Out of ammo)</TD>"), std::string::npos);
    EXPECT_NE(sheet.find("class=hand>Knuckle ring ('Unarmed')</TD>"), std::string::npos);
    EXPECT_NE(sheet.find("class=hand>Thorn blade (Melee)</TD>"), std::string::npos);
    EXPECT_GE(count(sheet, "class=hand>5 + Strength</TD>"), 2);
}

TEST_F(HtmlSheetTest, OrgCellAndPage3Widths) {
    use(namelessNonAdept());
    // The cell shows the value before increases, once for each of the six attributes, and stays
    // blank as long as there are none.
    const std::string org = "<TD width=\"15%\" align=center class=hand>";
    EXPECT_EQ(count(single(), org + "&nbsp</TD>"), 6);
    ch().DexterityIncreases = 1;
    EXPECT_NE(single().find(org + std::to_string(ch().DexterityValue - 1) + "</TD>"), std::string::npos);

    ch().Description = "Tall and quiet.";
    // With the bonds off, the description is the only block of page 3 and takes the full width. A
    // pattern item makes two columns of 50%, a blood peace three of 33%.
    ch().BloodSwornBond.Active = ch().FamiliarData.Active = ch().GroupPatternBond.Active = false;
    EXPECT_NE(single().find("<TD valign=top width=\"100%\" align=left>"), std::string::npos);
    ch().PatternItemCount = 1;
    EXPECT_EQ(count(single(), "<TD valign=top width=\"50%\" align=left>"), 2);
    ch().BloodPeaceCount = 1;
    EXPECT_EQ(count(single(), "<TD valign=top width=\"33%\" align=left>"), 3);
}

// The strict parser's messages on every golden page. Only those the sheet's own fixed literals
// cause are allowed, each with the literal on the line it names.
TEST(HtmlSheetMarkup, GoldenPagesPassTheStrictParserButForTheirOwnLiterals) {
    if (std::system("xmllint --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    const struct {
        const char* message;
        const char* literal;
    } allowed[] = {
        {"htmlParseEntityRef: expecting ';'", "&nbsp"},              // "&nbsp" without semicolon
        {"htmlParseEntityRef: expecting ';'", "Step&Dice"},          // the attribute and weapon captions
        {"htmlParseEntityRef: no name", "Step & Dice table"},        // page 2's table heading
        {"Unexpected end tag : td", "</TD></TR></TABLE>"},           // page 2's closing line
        {"Unexpected end tag : tr", "</TD></TR></TABLE>"},
        {"Unexpected end tag : table", "</TD></TR></TABLE>"},
        {"Unexpected end tag : img", "></img"},                       // the portrait's end tag
    };
    int pages = 0;
    for (const auto& entry : fs::recursive_directory_iterator(goldenFolder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        // xmllint writes its messages to the error stream, and popen reads only the normal output,
        // hence the redirection.
        const std::string command = "xmllint --html --noout '" + entry.path().string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const auto at = line.find(": HTML parser error : ");
            if (at == std::string::npos) continue;
            // 22 is the length of the marker searched for, so the message begins right behind it.
            const std::string message = line.substr(at + 22);
            std::string source;
            // xmllint prints the offending line below its message. Reading it here also keeps the
            // outer loop from taking page text for a message.
            std::getline(in, source);
            bool known = false;
            for (const auto& a : allowed)
                known = known || (message == a.message && source.find(a.literal) != std::string::npos);
            EXPECT_TRUE(known) << entry.path() << ": " << message << "\n" << source;
        }
    }
    // The golden sets hold 7, 4 and 5 files: a single sheet, a linked one, and 5, 2 or 3 pages.
    // With fewer, a set was not found, and the loop alone would pass without having parsed it.
    EXPECT_GE(pages, 16);
}

} // namespace
