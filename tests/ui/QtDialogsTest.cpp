// The Qt dialogs answer as the Dialogs interface promises; the dialogs are worked by a timer
// while they run.
#include "QtDialogs.h"
#include "ScriptedDialogs.h"
#include "Text.h"

#include "QtTestApp.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

class QtDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
    QtDialogs qt;
};

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

// Presses a standard button, or Escape when none is given.
void answerBox(Seen& seen, QMessageBox::StandardButton press) {
    whenModal<QMessageBox>([&seen, press](QMessageBox& box) {
        seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
        if (press == QMessageBox::NoButton) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&box, &escape);
        } else {
            box.button(press)->click();
        }
    });
}

} // namespace

TEST_F(QtDialogsTest, MessageBoxesShowTheirButtonsAndGiveThePressedOne) {
    struct Case {
        MsgType type;
        MsgButtons buttons;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon;
        MsgResult answer;
    } cases[] = {
        {MsgType::Confirmation, MsgButtons::YesNo, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, MsgResult::Yes},
        {MsgType::Confirmation, MsgButtons::YesNo, QMessageBox::No, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, MsgResult::No},
        {MsgType::Warning, MsgButtons::YesNoCancel, QMessageBox::Cancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, MsgResult::Cancel},
        {MsgType::Warning, MsgButtons::YesNoCancel, QMessageBox::NoButton,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, MsgResult::Cancel},
        {MsgType::Error, MsgButtons::OKCancel, QMessageBox::Ok, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Critical, MsgResult::OK},
        {MsgType::Information, MsgButtons::OKCancel, QMessageBox::NoButton,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information, MsgResult::Cancel},
        {MsgType::Information, MsgButtons::OK, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information,
         MsgResult::OK},
    };
    for (const Case& c : cases) {
        Seen seen;
        answerBox(seen, c.press);
        EXPECT_EQ(qt.messageDlg("Save changes to \x93Thorn\x94?", c.type, c.buttons), c.answer);
        EXPECT_EQ(seen.title, "Test Program");
        EXPECT_EQ(seen.text, QString::fromUtf8("Save changes to \u201CThorn\u201D?"));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.shown);
    }
}

TEST_F(QtDialogsTest, PlainMessageHasOnlyOK) {
    Seen seen;
    answerBox(seen, QMessageBox::Ok);
    qt.showMessage("Talent not found Thread Weaving.");
    EXPECT_EQ(seen.text, "Talent not found Thread Weaving.");
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

TEST_F(QtDialogsTest, InputQueryGivesTheTextOnlyWhenConfirmed) {
    std::string value = "Skill Name";
    QString prompt, shownValue;
    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        prompt = dialog.labelText();
        shownValue = dialog.textValue();
        dialog.setTextValue(QString::fromUtf8("Caf\u00E9 Lore"));
        dialog.accept();
    });
    EXPECT_TRUE(qt.inputQuery("New Skill", "Name of the skill", value));
    EXPECT_EQ(prompt, "Name of the skill");
    EXPECT_EQ(shownValue, "Skill Name");
    EXPECT_EQ(value, "Caf\xE9 Lore");

    whenModal<QInputDialog>([](QInputDialog& dialog) {
        dialog.setTextValue("thrown away");
        dialog.reject();
    });
    EXPECT_FALSE(qt.inputQuery("New Skill", "Name of the skill", value));
    EXPECT_EQ(value, "Caf\xE9 Lore");
}

TEST_F(QtDialogsTest, InputQueryIsWideEnoughForItsCaption) {
    const std::string caption = "There already is an item with this name";
    int width = 0, captionWidth = 0;
    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        QFont bold = dialog.font();
        bold.setBold(true);
        captionWidth = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
        width = dialog.width();
        dialog.reject();
    });
    std::string value = "Ember Blade";
    EXPECT_FALSE(qt.inputQuery(caption, "Please enter a new name, or press 'cancel' to abort.", value));
    EXPECT_GT(captionWidth, 0);
    // A centred caption with the frame's icon on one side and its three buttons on the other.
    EXPECT_GE(width, captionWidth + 100) << width;
}

TEST_F(QtDialogsTest, SaveDialogGivesTheChosenFileWithItsExtension) {
    FileDialogRequest request{"Save Character", "Character files (*.mo2);;All files (*)", "mo2", "/tmp",
                              "Unnamed"};
    QString suffix, selected;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        suffix = dialog.defaultSuffix();
        selected = dialog.selectedFiles().value(0);
        dialog.selectFile("/tmp/Thorn");
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    std::string fileName;
    EXPECT_TRUE(qt.saveFile(request, fileName));
    EXPECT_EQ(suffix, "mo2");
    EXPECT_EQ(selected, "/tmp/Unnamed.mo2");
    EXPECT_EQ(fileName, "/tmp/Thorn.mo2");

    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    fileName = "kept";
    FileDialogRequest portrait;
    portrait.title = "Portrait";
    EXPECT_FALSE(qt.openPicture(portrait, fileName));
    EXPECT_EQ(fileName, "kept");
}

TEST_F(QtDialogsTest, FontDialogStartsFromTheGivenFontAndGivesTheChosenOne) {
    FontChoice font{"DejaVu Sans", 11, false, false};
    QString startFamily;
    whenModal<QFontDialog>([&](QFontDialog& dialog) {
        startFamily = dialog.currentFont().family();
        QFont chosen = dialog.currentFont();
        chosen.setPointSize(14);
        dialog.setCurrentFont(chosen);
        dialog.accept();
    });
    ASSERT_TRUE(qt.chooseFont(font));
    EXPECT_EQ(font.pointSize, 14);
    EXPECT_EQ(font.family, fromQString(startFamily));

    whenModal<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    FontChoice kept = font;
    EXPECT_FALSE(qt.chooseFont(font));
    EXPECT_EQ(font.pointSize, kept.pointSize);
}

TEST_F(QtDialogsTest, PrintDialogAnswersWhetherToPrint) {
    whenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(qt.choosePrinter());
    whenModal<QPrintDialog>([](QPrintDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(qt.choosePrinter());
}

TEST_F(QtDialogsTest, FontChoiceAndQFontConvertBothWays) {
    QFont font = toQFont({"Courier New", 12, true, true});
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    QFont pixels("Arial");
    pixels.setPixelSize(16);
    EXPECT_EQ(toFontChoice(pixels).pointSize, 12);
}

// The model's questions go through dialogs(); a test answers them from a script.
TEST(ScriptedAnswers, ModelCodeGetsTheScriptedAnswersInOrder) {
    ScriptedDialogs script;
    script.answers = {MsgResult::No, MsgResult::Yes};
    script.fileNames = {"/tmp/listing.rtf"};
    DialogsScope scope(script);
    EXPECT_EQ(dialogs().messageDlg("Discard Changes?", MsgType::Confirmation, MsgButtons::YesNo),
              MsgResult::No);
    EXPECT_EQ(dialogs().messageDlg("Save changes?", MsgType::Confirmation, MsgButtons::YesNoCancel),
              MsgResult::Yes);
    std::string file;
    FileDialogRequest request;
    request.title = "Save As Rich Text";
    EXPECT_TRUE(dialogs().saveFile(request, file));
    EXPECT_EQ(file, "/tmp/listing.rtf");
    EXPECT_FALSE(dialogs().choosePrinter()); // nothing scripted: cancelled
    ASSERT_EQ(script.asked.size(), 4u);
    EXPECT_EQ(script.asked[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(script.asked[3].kind, "print");
}
