// The main window's listing and sheet commands, on the real windows with the sample character:
// View and Print fill the listing window, Save As Rich Text and Print Character Listing, Save As
// HTML through the scripted dialog and View HTML Sheet with the recording shell.
#include "MainWindowFixture.h"
#include "DesktopFakes.h"
#include "FirstShow.h"
#include "QtShell.h"
#include "BuilderWindows.h"
#include "Dump.h"
#include "Functions.h"
#include "LPBreakDownForm.h"
#include "MainForm.h"
#include "Menus.h"
#include "OptionsWindow.h"
#include "QtDialogs.h"
#include "../ui/QtTestApp.h"
#include "SampleCharacter.h"
#include "SaveTraps.h"
#include "ScriptedDialogs.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TempDir.h"
#include "Text.h"
#include "UpDown.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <system_error>
#include <fstream>

#include <unistd.h>

#include <QAction>
#include <QUrl>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

class MainFormListingsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        main().replaceCharacter(samplecharacter::build(*main().lookup));
        main().ShowCharacter();
        main().show();
        main().modified = false;
    }
    TDumpForm& dump() { return *windows->dump; }
    std::string boxText() { return fromQString(dump().DumpRich->toPlainText()); }
    bool found(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // Save As HTML, its dialog answered with this file.
    void saveAsHtml(const fs::path& file) {
        scripted.fileNames.push_back(file.string());
        ASSERT_TRUE(trigger(*main().SaveAsHTML1));
    }

};

TEST_F(MainFormListingsTest, ViewCommandsFillTheListingWindowFromTheCharacter) {
    const std::string name = main().currentCharacter->Name;
    const struct {
        QAction* action;
        const char* part;
    } commands[] = {{main().Print1, "VALIDATION :"}, {main().PrintBtn, "VALIDATION :"},
                    {main().ViewShortListing, "VALIDATION:"}};
    for (const auto& command : commands) {
        dump().DumpRich->clear();
        ASSERT_TRUE(trigger(*command.action)) << command.part;
        EXPECT_FALSE(main().isEnabled());
        EXPECT_TRUE(dump().isVisible());
        const std::string text = boxText();
        EXPECT_TRUE(found(text, name)) << command.part;
        EXPECT_TRUE(found(text, command.part)) << text.substr(0, 200);
        // It opens at its first line, also after the last showing was scrolled to the end.
        QCoreApplication::processEvents();
        EXPECT_EQ(dump().DumpRich->verticalScrollBar()->value(), 0) << command.part;
        EXPECT_EQ(dump().DumpRich->cursorForPosition(QPoint(4, 4)).blockNumber(), 0) << command.part;
        if (const char* out = std::getenv("AC_SCREENSHOT_DIR"))
            dump().grab().save(QString(out) + "/main-listing-" + command.action->objectName() + ".png");
        dump().DumpRich->verticalScrollBar()->setValue(dump().DumpRich->verticalScrollBar()->maximum());
        dump().BtnClose->click();
        EXPECT_TRUE(main().isEnabled());
        EXPECT_FALSE(dump().isVisible());
    }
    EXPECT_FALSE(main().modified);
}

TEST_F(MainFormListingsTest, ListingReadsTheBloodSpinners) {
    main().BloodMagicUD->setPosition(4);
    ASSERT_TRUE(trigger(*main().Print1));
    dump().BtnClose->click();
    EXPECT_EQ(main().currentCharacter->StoredBloodDamage, main().currentCharacter->TotalBloodDamage() + 4);
}

// The breakdown's controls are made at its first show: it shows then what the totals wrote while
// it was not made, as a refresh of the shown window writes it.
TEST_F(MainFormListingsTest, TheBreakdownShowsAtItsFirstShowWhatTheTotalsWroteBefore) {
    TLPBreakDownForm& breakdown = *windows->breakdown;
    ASSERT_FALSE(isBuilt(breakdown));
    auto shown = [&breakdown] {
        std::vector<std::string> texts;
        for (std::size_t e = 0; e < LPBreakDownEditCount; ++e)
            texts.push_back(fromQString(breakdown.edit(static_cast<LPBreakDownEdit>(e))->text()));
        for (std::size_t g = 0; g < LPBreakDownGridCount; ++g) {
            const StringGrid& grid = *breakdown.grid(static_cast<LPBreakDownGrid>(g));
            texts.push_back("rows " + std::to_string(grid.gridRows()));
            for (int row = 0; row < grid.gridRows(); ++row)
                texts.push_back(grid.cell(0, row) + " | " + grid.cell(1, row));
        }
        return texts;
    };
    main().LPBreakDownBtn->click();
    ASSERT_TRUE(breakdown.isVisible());
    const std::vector<std::string> first = shown();
    breakdown.BitBtn1->click();
    main().UpdateStatus(); // written into the made controls
    EXPECT_EQ(shown(), first);
    EXPECT_GE(breakdown.grid(LPBreakDownGrid::SkillsGrid)->gridRows(), 4);
    EXPECT_GE(breakdown.grid(LPBreakDownGrid::TalentsGrid)->gridRows(), 2);
    EXPECT_NE(breakdown.grid(LPBreakDownGrid::SkillsGrid)->cell(1, 1), "");
}

TEST_F(MainFormListingsTest, TheListingAndTheSheetRefreshTheBreakdownWithTheSortedSkills) {
    auto skillNames = [&] {
        std::vector<std::string> names;
        const StringGrid& grid = *windows->breakdown->grid(LPBreakDownGrid::SkillsGrid);
        for (int row = 1; row < grid.gridRows(); ++row)
            names.push_back(grid.cell(0, row));
        return names;
    };
    const std::vector<std::string> sorted = skillNames();
    ASSERT_GE(sorted.size(), 3u);
    const fs::path sheet = folder.path() / "Sorted.html";
    windows->options->PrinterFriendlyHtml = false;
    const std::function<void()> commands[] = {
        [&] {
            ASSERT_TRUE(trigger(*main().Print1));
            dump().BtnClose->click();
        },
        [&] {
            scripted.fileNames.push_back(sheet.string());
            ASSERT_TRUE(trigger(*main().SaveAsHTML1));
        },
    };
    for (const auto& command : commands) {
        Character& c = *main().currentCharacter;
        ASSERT_EQ(c.KnowledgeSkillCount, 2);
        std::swap(c.KnowledgeSkills[0], c.KnowledgeSkills[1]);
        main().ShowCharacter();
        main().LPBreakDownBtn->click();
        ASSERT_TRUE(windows->breakdown->isVisible());
        ASSERT_NE(skillNames(), sorted); // the window shows the skills as the character holds them
        windows->breakdown->BitBtn1->click();
        command();
        EXPECT_EQ(skillNames(), sorted);
    }
    EXPECT_TRUE(fs::exists(sheet));
    EXPECT_TRUE(scripted.messages().empty());
}

// Both ask first: cancelled, they build nothing.
TEST_F(MainFormListingsTest, SaveAsRichTextAndPrintWithoutShowingTheWindow) {
    ASSERT_TRUE(trigger(*main().SaveAsText1));
    ASSERT_TRUE(trigger(*main().PrintCharacterListing1));
    ASSERT_EQ(scripted.asked.size(), 2u);
    EXPECT_EQ(scripted.asked[1].kind, "print");
    EXPECT_TRUE(boxText().empty());
    const fs::path rtf = folder.path() / "listing.rtf";
    scripted.fileNames.push_back("  " + rtf.string() + " ");
    ASSERT_TRUE(trigger(*main().SaveAsText1));
    EXPECT_NE(readFileBytes(rtf).find("VALIDATION :"), std::string::npos);
    EXPECT_FALSE(dump().isVisible());

    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const fs::path pdf = folder.path() / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    scripted.printers.push_back(true);
    ASSERT_TRUE(trigger(*main().PrintCharacterListing1));
    EXPECT_EQ(readFileBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_FALSE(dump().isVisible());
    EXPECT_TRUE(main().isEnabled());
    printer.setOutputFileName(QString());
    EXPECT_TRUE(scripted.messages().empty());
}

TEST_F(MainFormListingsTest, SaveAsHtmlWithAndWithoutThePrinterFriendlyOption) {
    EXPECT_EQ(main().HTMLSaveDialog.defaultExtension, "HTML");
    ASSERT_TRUE(trigger(*main().SaveAsHTML1)); // cancelled
    ASSERT_FALSE(scripted.asked.empty());
    EXPECT_EQ(scripted.asked.back().kind, "save");
    EXPECT_TRUE(recording.calls.empty());

    const fs::path sheets = folder.path() / "Sheets";
    fs::create_directories(sheets);
    windows->options->PrinterFriendlyHtml = true;
    saveAsHtml(sheets / "Hero.html");
    const std::string linked = readFileBytes(sheets / "Hero.html");
    EXPECT_NE(linked.find("<A HRef=\"Hero/p1.html\">p1</A>"), std::string::npos);
    EXPECT_TRUE(fs::exists(sheets / "Hero" / "p1.html"));
    EXPECT_TRUE(fs::exists(sheets / "Hero" / "p2.html"));
    EXPECT_TRUE(recording.calls.empty()); // Save As HTML opens nothing

    windows->options->PrinterFriendlyHtml = false;
    saveAsHtml(sheets / "Plain.html");
    EXPECT_EQ(readFileBytes(sheets / "Plain.html").find("Printer-friendly"), std::string::npos);
    EXPECT_FALSE(fs::exists(sheets / "Plain"));
    EXPECT_TRUE(scripted.messages().empty());
    EXPECT_FALSE(main().modified);
}

// With the printer-friendly option, Save As HTML is one save: a page that cannot be written leaves
// the linked file and every page as they were, and says which file failed and why.
TEST_F(MainFormListingsTest, SaveAsHtmlWithPagesReplacesNothingWhenAPageCannotBeWritten) {
    const fs::path sheets = folder.path() / "Sheets";
    fs::create_directories(sheets);
    windows->options->PrinterFriendlyHtml = true;
    saveAsHtml(sheets / "Hero.html");
    const std::string linked = readFileBytes(sheets / "Hero.html");
    const std::string page1 = readFileBytes(sheets / "Hero" / "p1.html");
    ASSERT_NE(linked.find("Printer-friendly"), std::string::npos);

    main().currentCharacter->Name = "Renamed Hero";
    {
        FailingWrites full("p2.html", 10);
        saveAsHtml(sheets / "Hero.html");
    }
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0], "The HTML sheet could not be written to " + (sheets / "Hero" / "p2.html").string() +
                                          ": " + std::generic_category().message(ENOSPC));
    EXPECT_EQ(readFileBytes(sheets / "Hero.html"), linked);
    EXPECT_EQ(readFileBytes(sheets / "Hero" / "p1.html"), page1);

    saveAsHtml(sheets / "Hero.html");
    EXPECT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(readFileBytes(sheets / "Hero.html").find("Renamed Hero"), std::string::npos);
    EXPECT_NE(readFileBytes(sheets / "Hero" / "p2.html").find("Renamed Hero"), std::string::npos);
}

TEST_F(MainFormListingsTest, ViewHtmlSheetWritesTheTemporarySheetAndOpensIt) {
    main().BloodMagicEdit->setText("3");
    windows->options->PrinterFriendlyHtml = true;
    ASSERT_TRUE(trigger(*main().HTML1));
    const fs::path temp = folder.path() / "~Temp.html";
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0], (RecordingShell::Call{"open", temp.string()}));
    EXPECT_TRUE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(folder.path() / "~Temp" / "p1.html"));
    const Character& c = *main().currentCharacter;
    EXPECT_EQ(c.StoredBloodDamage, c.TotalBloodDamage() + 3);

    // A shell that cannot open it says so.
    recording.answer = false;
    ASSERT_TRUE(trigger(*main().HTML1));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(scripted.messages()[0].find(temp.string()), std::string::npos);

    // After a failed write nothing is opened.
    recording.calls.clear();
    recording.answer = true;
    fs::remove_all(folder.path() / "~Temp");
    std::ofstream(folder.path() / "~Temp") << "in the way";
    ASSERT_TRUE(trigger(*main().HTML1));
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(scripted.messages().size(), 2u);
}

TEST_F(MainFormListingsTest, ViewHtmlSheetSaysWhereTheSheetIsWhenTheDesktopFindsNothingToShowIt) {
    const fs::path temp = folder.path() / "~Temp.html";
    ASSERT_TRUE(main().HTML1->isEnabled());
    // The desktop took the page and says only later that it could not show it.
    ASSERT_TRUE(trigger(*main().HTML1));
    EXPECT_TRUE(scripted.messages().empty());
    ASSERT_TRUE(recording.lateFailure);
    recording.lateFailure();
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_NE(scripted.messages()[0].find(temp.string()), std::string::npos);
    EXPECT_TRUE(fs::exists(temp));

    // The desktop's own opener, with no program for the page.
    FakeOpener opener(3);
    QtShell desktop;
    ShellScope scope(desktop);
    ASSERT_TRUE(trigger(*main().HTML1));
    ASSERT_TRUE(processEventsUntil([&] { return scripted.messages().size() == 2; }));
    EXPECT_NE(scripted.messages()[1].find(temp.string()), std::string::npos);
    EXPECT_EQ(opener.askedFor(),
              QUrl::fromLocalFile(QString::fromStdString(temp.string())).toString(QUrl::FullyEncoded).toStdString());
}

} // namespace

// A command that writes into a folder that cannot be written names the file in its message as the
// system names the folder: a Cyrillic name, a byte that is no letter of the system's encoding (by
// its code), a long name whole. The rest of each message is the code page, as before.
TEST_F(MainFormListingsTest, AFailedWriteNamesTheFolderAsTheSystemNamesIt) {
    const struct {
        std::string folder;
        QString shown;
    } names[] = {
        {"\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0", QString::fromUtf8("\u0437\u0438\u043C\u0430")},
        {"bad\xFF", QStringLiteral("bad\\xFF")},
        {"\xD0\xB7" + std::string(209, 'x'), QString::fromUtf8("\u0437") + QString(209, QLatin1Char('x'))},
    };
    const struct {
        QAction* action;
        const char* file;
        const char* says; // the message's first words
    } commands[] = {
        {main().SaveAsText1, "listing.rtf", "The listing could not be saved as "},
        {main().SaveAsHTML1, "sheet.html", "The HTML sheet could not be written to "},
        // root opens the file, and the write is refused (see UnwritableFolder)
        {main().SaveAs1, "character.mo2", ::geteuid() == 0 ? "Error writing file '" : "Error opening file '"},
    };
    for (const auto& name : names) {
        for (const auto& command : commands) {
            SCOPED_TRACE(testing::PrintToString(name.folder) + " " + command.file);
            const fs::path file = folder.path() / name.folder / command.file;
            UnwritableFolder unwritable(file.parent_path(), command.file);
            scripted.fileNames.push_back(file.native());
            ASSERT_TRUE(trigger(*command.action));
            ASSERT_EQ(scripted.messages().size(), 1u);
            const std::string said = scripted.messages()[0];
            const std::string plain = withPlainPaths(said);
            EXPECT_EQ(plain.rfind(command.says, 0), 0u) << plain;
            const std::size_t at = plain.find(file.native());
            ASSERT_NE(at, std::string::npos) << plain;
            const QString shownFile = fromPathString(folder.path().native()) + "/" + name.shown + "/" +
                                      QString::fromLatin1(command.file);
            const QString shown = toQString(plain.substr(0, at)) + shownFile +
                                  toQString(plain.substr(at + file.native().size()));
            EXPECT_EQ(messageQString(said).toStdString(), shown.toStdString());
            scripted.asked.clear();
        }
    }
}
