// The listing window: its layout, every way out enabling the main window, Font and Print
// cancelled and confirmed (printing into a PDF file), the rich-text save after a user edit and a
// font change, and the messages for folders that cannot be written.
#include <cstdlib>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "../builder/ListingFixture.h"
#include "../ui/QtTestApp.h"
#include "Dump.h"
#include "QtDialogs.h"
#include "TempDir.h"

namespace {

class DumpFormTest : public listingtest::ListingTest {
  public:
    QApplication& app = testApp();
    QWidget mainWindow;
    std::unique_ptr<TDumpForm> form;
    TempDir folder;

    void SetUp() override {
        ListingTest::SetUp();
        use(samplecharacter::build(lookup()));
        form = std::make_unique<TDumpForm>(&mainWindow);
        mainWindow.show();
    }
    void TearDown() override {
        form.reset();
        ListingTest::TearDown();
    }
    QPushButton& button(const char* name) { return *form->findChild<QPushButton*>(name); }
    void listing() {
        MakeCharacterListing(*form->DumpRich, input());
        form->showListing();
    }
};

TEST_F(DumpFormTest, Layout) {
    EXPECT_EQ(form->windowTitle(), "The Amber Cairn - Character Listing");
    EXPECT_EQ(form->minimumSize(), QSize(800, 575));
    EXPECT_EQ(form->size(), QSize(800, 575));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->findChild<QWidget*>("Panel1")->height(), 40);
    EXPECT_EQ(button("BtnClose").text(), "&Return");
    EXPECT_EQ(button("PrintBtn").text(), "&Print");
    EXPECT_EQ(button("BitBtn1").text(), "&Font");
    EXPECT_EQ(form->DumpRich->boxFont().pixelSize(), 13);
    EXPECT_FALSE(form->DumpRich->isReadOnly());
    listing();
    EXPECT_EQ(form->focusWidget(), &button("BtnClose"));
    EXPECT_FALSE(form->DumpRich->toPlainText().isEmpty());
}

TEST_F(DumpFormTest, EveryWayOutEnablesTheMainWindow) {
    listing();
    EXPECT_FALSE(mainWindow.isEnabled());
    EXPECT_TRUE(form->isVisible());
    button("BtnClose").click();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());

    listing();
    form->close();
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());

    listing();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &escape);
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DumpFormTest, FontCancelledKeepsTheFontAndAChoiceLasts) {
    listing();
    const QFont before = form->DumpRich->boxFont();
    button("BitBtn1").click(); // no answer scripted: cancelled
    EXPECT_EQ(form->DumpRich->boxFont(), before);
    dialogs.fonts.push_back(FontChoice{"Courier New", 14, true, false});
    button("BitBtn1").click();
    EXPECT_EQ(form->DumpRich->boxFont().pointSize(), 14);
    EXPECT_TRUE(form->DumpRich->boxFont().bold());
    listing(); // the next listing keeps the chosen font
    EXPECT_EQ(form->DumpRich->boxFont().pointSize(), 14);
}

TEST_F(DumpFormTest, PrintIntoAPdfFile) {
    listing();
    QPrinter& printer = programPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto pdf = folder.path() / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    button("PrintBtn").click(); // cancelled
    EXPECT_FALSE(std::filesystem::exists(pdf));
    dialogs.printers.push_back(true);
    button("PrintBtn").click();
    EXPECT_EQ(readFileBytes(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(dialogs.messages().empty());

    const auto unwritable = folder.path() / "missing" / "listing.pdf";
    printer.setOutputFileName(QString::fromStdString(unwritable.string()));
    dialogs.printers.push_back(true);
    EXPECT_FALSE(form->printListing());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(unwritable.string()), std::string::npos);
    printer.setOutputFileName(QString());
}

TEST_F(DumpFormTest, RichTextSaveKeepsTheUserEditAndFont) {
    listing();
    QTextCursor cursor(form->DumpRich->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText("Typed by the player");
    dialogs.fonts.push_back(FontChoice{"Courier New", 11, false, false});
    button("BitBtn1").click();
    const auto rtf = folder.path() / "listing.rtf";
    EXPECT_TRUE(form->saveListing("  " + rtf.string() + " \t"));
    const std::string bytes = readFileBytes(rtf);
    EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(bytes.find("Typed by the player"), std::string::npos);
    EXPECT_NE(bytes.find("Courier New"), std::string::npos);
    EXPECT_NE(bytes.find("VALIDATION :"), std::string::npos);

    const auto unwritable = folder.path() / "missing" / "listing.rtf";
    EXPECT_FALSE(form->saveListing(unwritable.string()));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(unwritable.string()), std::string::npos);

    // The next listing replaces what the user typed.
    MakeShortDescription(*form->DumpRich, input());
    EXPECT_FALSE(form->DumpRich->toPlainText().contains("Typed by the player"));
}

// Pictures of both listings for a look by eye: AC_SCREENSHOT_DIR=folder.
TEST_F(DumpFormTest, Pictures) {
    const char* out = std::getenv("AC_SCREENSHOT_DIR");
    if (!out) GTEST_SKIP() << "AC_SCREENSHOT_DIR not set";
    listing();
    form->DumpRich->moveCursor(QTextCursor::Start);
    form->DumpRich->ensureCursorVisible();
    form->grab().save(QString(out) + "/listing-full.png");
    form->DumpRich->verticalScrollBar()->setValue(form->DumpRich->verticalScrollBar()->maximum() / 3);
    form->grab().save(QString(out) + "/listing-full-tables.png");
    MakeShortDescription(*form->DumpRich, input());
    form->grab().save(QString(out) + "/listing-short.png");
}

} // namespace
