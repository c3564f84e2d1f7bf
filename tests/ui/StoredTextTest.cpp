// Edits keep only what the files can store, as the user types, pastes or drops.
#include "Memo.h"
#include "RichTextBox.h"
#include "StoredText.h"
#include "StringGrid.h"
#include "Text.h"

#include "QtTestApp.h"
#include "Typing.h"

#include <QClipboard>
#include <QFileDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// Checks that text is reduced to what can be stored, first on plain strings through storableText
// and then in widgets that receive simulated keys or a paste. A character the code page lacks
// becomes a question mark; single-line text also loses the bar and the middle dot and gets spaces
// for tabs and line breaks. The widget tests attach nothing to their edits: they run testApp() in
// the fixture and then build the widgets. The later tests cover fields that must keep other rules,
// such as number edits and file names.
const QString omega = QString(QChar(0x03A9));
// Unlike omega, this one is in the code page: multi-line text keeps it and single-line text drops
// it.
const QString middleDot = QString(QChar(0xB7));

TEST(StoredText, KeepsWhatAFieldReadsBackAs) {
    const struct {
        QString typed;
        TextLines lines;
        QString kept;
    } cases[] = {
        {QStringLiteral("Zo\u00EB ") + omega + QStringLiteral("mega"), TextLines::Single, QStringLiteral("Zo\u00EB ?mega")},
        {QStringLiteral("Zo\u00EB ") + omega + QStringLiteral("mega"), TextLines::Multi, QStringLiteral("Zo\u00EB ?mega")},
        {QStringLiteral("a|b") + middleDot + QStringLiteral("c"), TextLines::Single, QStringLiteral("abc")},
        {QStringLiteral("a|b") + middleDot + QStringLiteral("c"), TextLines::Multi, QStringLiteral("a|b") + middleDot + QStringLiteral("c")},
        {QStringLiteral("a\tb\nc"), TextLines::Single, QStringLiteral("a b c")},
        {QStringLiteral("a\tb\nc"), TextLines::Multi, QStringLiteral("a\tb\nc")},
        {QString::fromUcs4(U"x\U0001F600y"), TextLines::Single, QStringLiteral("x?y")}, // beyond 16 bits
        {QStringLiteral("\u20AC 5 \u2013 \u0160"), TextLines::Single, QStringLiteral("\u20AC 5 \u2013 \u0160")}, // in the code page
    };
    for (const auto& c : cases) {
        // The character beyond 16 bits takes two QString units but must give one question mark,
        // not two.
        EXPECT_EQ(storableText(c.typed, c.lines), c.kept) << c.typed.toStdString();
        // What is kept goes into the file unchanged and comes back the same.
        EXPECT_EQ(toQString(fromQString(c.kept)), c.kept);
    }
}

class StoredTextEdits : public ::testing::Test {
  protected:
    // Runs before each test body, so the application exists before the first widget is built.
    void SetUp() override { testApp(); }
};

TEST_F(StoredTextEdits, ALineEditKeepsTheTextAsItIsTyped) {
    QLineEdit edit;
    typeText(edit, QStringLiteral("Zo\u00EB ") + omega + QStringLiteral("mega|") + middleDot);
    EXPECT_EQ(edit.text(), QStringLiteral("Zo\u00EB ?mega"));
    // Nine characters remain, because the bar and the dot are dropped without leaving a gap.
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    // Typed in the middle, the cursor stays behind what was typed.
    edit.setCursorPosition(2);
    typeText(edit, QStringLiteral("|x"));
    // The bar typed at position 2 vanishes and x goes in there, so the cursor ends at 3 and does
    // not jump to the end.
    EXPECT_EQ(edit.text(), QStringLiteral("Zox\u00EB ?mega"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

TEST_F(StoredTextEdits, APasteIsKeptLikeTyping) {
    QLineEdit edit;
    QApplication::clipboard()->setText(QStringLiteral("one|two\nthree ") + omega);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // The bar goes, the line break becomes a space and omega a question mark, all in one
    // insertion.
    EXPECT_EQ(edit.text(), QStringLiteral("onetwo three ?"));
}

TEST_F(StoredTextEdits, TextBoxesReplaceOnlyWhatTheCodePageLacks) {
    Memo memo;
    QTextEdit rich;
    // Both boxes are multi-line, so the bar and the middle dot stay and only omega is replaced.
    for (QWidget* box : {static_cast<QWidget*>(&memo), static_cast<QWidget*>(&rich)}) {
        typeText(*box, QStringLiteral("a|b") + middleDot + omega);
        QTest::keyClick(box, Qt::Key_Return);
        typeText(*box, omega + QStringLiteral("c"));
        const QString now = box == &memo ? memo.toPlainText() : rich.toPlainText();
        EXPECT_EQ(now, QStringLiteral("a|b") + middleDot + QStringLiteral("?\n?c"));
    }
    // One undo takes back the typed character with its replacement.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("a|b") + middleDot + QStringLiteral("?\n?"));
}

TEST_F(StoredTextEdits, NumberEditsListingsAndFileNamesAreLeftAlone) {
    QSpinBox spin;
    spin.setRange(-100, 100);
    // With the initial 0 selected, the typed text replaces it instead of being added to it.
    spin.findChild<QLineEdit*>()->selectAll();
    typeText(*spin.findChild<QLineEdit*>(), QStringLiteral("-42"));
    EXPECT_EQ(spin.value(), -42);

    QLineEdit number;
    auto* digits = new QIntValidator(0, 99, &number);
    number.setValidator(digits);
    typeText(number, QStringLiteral("7"));
    // A line edit holds one validator at a time, so the edit's own must still be in place after
    // typing.
    EXPECT_EQ(number.validator(), digits);

    RichTextBox listing; // printed and saved as rich text, which holds any character
    typeText(listing, omega);
    EXPECT_EQ(listing.toPlainText(), omega);

    QFileDialog dialog(nullptr, {}, {});
    // Only Qt's own dialog is built from widgets, so the name field can be found and typed into.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QLineEdit* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    typeText(*name, omega + QStringLiteral("|x"));
    // Neither character is changed here, since the name must match a file on disk.
    EXPECT_EQ(name->text(), omega + QStringLiteral("|x"));
    dialog.hide();
}

TEST_F(StoredTextEdits, AGridCellEditorKeepsItsText) {
    StringGrid grid;
    grid.setGridCols(1);
    grid.setGridRows(1);
    grid.setEditable(true);
    grid.setCell(0, 0, "");
    grid.show();
    grid.setFocus();
    grid.setCurrentGridCell(0, 0);
    typeText(grid, QStringLiteral("a")); // opens the cell's editor
    // The editor exists only once the first key has opened it, so it is looked up after that key.
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    typeText(*editor, QStringLiteral("|") + omega);
    // The a that opened the editor is still there; the bar is dropped and omega replaced, as in
    // any single-line edit.
    EXPECT_EQ(editor->text(), QStringLiteral("a?"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view commits the editor's text queued
    EXPECT_EQ(grid.cell(0, 0), "a?");
    grid.hide();
}

} // namespace
