// The Qt dialogs answer as the Dialogs interface promises; the dialogs are worked by a timer
// while they run.
#include "QtDialogs.h"
#include "Lookup.h"
#include "MessageBox.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"
#include "Text.h"

#include "ForeignFolders.h"
#include "MouseDrive.h"
#include "QtTestApp.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPrintDialog>
#include <QMouseEvent>
#include <QPrinter>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Works real modal dialogs from the inside. A test first hands whenModal a function, then makes
// the call on qt that blocks until the dialog closes; meanwhile the function notes what the dialog
// shows and answers it. The notes go into the test's local variables, which must outlive the call,
// and the checks come after it returns. Code that asks through dialogs() reaches either qt or a
// script, whichever a DialogsScope has put in place. The last two tests open no windows and take
// their answers from ScriptedDialogs and SilentDialogs.
class QtDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { testApp(); }
    QtDialogs qt;
};

// Holds copies of what the box showed, because the checks run after the box has been answered and
// closed.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QDialogButtonBox::StandardButtons buttons;
};

// The two keys borrow values of StandardButton so that one field of a case can name either a
// button to click or a key to press.
constexpr auto Escape = QDialogButtonBox::NoButton;
constexpr auto Return = QDialogButtonBox::Help; // no button of these boxes

// Presses a standard button, or the key Escape or Return.
void answerBox(Seen& seen, QDialogButtonBox::StandardButton press) {
    // This only arranges the answer, so it has to come before the call that opens the box. The
    // captured seen is a reference and must live until that call returns.
    whenModal<MessageBox>([&seen, press](MessageBox& box) {
        seen = {box.windowTitle(), box.text(), box.icon(), box.standardButtons()};
        if (press == Escape || press == Return) {
            QKeyEvent key(QEvent::KeyPress, press == Escape ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
            // The key goes where the keyboard would send it, to the widget with the focus; a key
            // that widget does not accept passes on to its parents and so reaches the box. Without
            // a focus widget, as when no window is active, the box gets it directly.
            QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &box, &key);
        } else {
            // The button must be one the box has, since button() gives null for the others.
            box.button(press)->click();
        }
    });
}

} // namespace

TEST_F(QtDialogsTest, MessageBoxesShowTheirButtonsAndGiveThePressedOne) {
    // The rows with a key follow one pattern when the question names no keeping answer. Escape
    // gives Cancel if the box has it, else No, and OK when that is the only button. Return gives
    // the accepting button, Yes or OK.
    struct Case {
        MsgType type;
        MsgButtons buttons;
        QDialogButtonBox::StandardButton press;
        QDialogButtonBox::StandardButtons shown;
        QMessageBox::Icon icon;
        MsgResult answer;
    } cases[] = {
        {MsgType::Confirmation, MsgButtons::YesNo, QDialogButtonBox::Yes, QDialogButtonBox::Yes | QDialogButtonBox::No,
         QMessageBox::Question, MsgResult::Yes},
        {MsgType::Confirmation, MsgButtons::YesNo, QDialogButtonBox::No, QDialogButtonBox::Yes | QDialogButtonBox::No,
         QMessageBox::Question, MsgResult::No},
        {MsgType::Warning, MsgButtons::YesNoCancel, QDialogButtonBox::Cancel,
         QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QMessageBox::Warning, MsgResult::Cancel},
        {MsgType::Warning, MsgButtons::YesNoCancel, Escape,
         QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QMessageBox::Warning, MsgResult::Cancel},
        {MsgType::Error, MsgButtons::OKCancel, QDialogButtonBox::Ok, QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
         QMessageBox::Critical, MsgResult::OK},
        {MsgType::Information, MsgButtons::OKCancel, Escape,
         QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QMessageBox::Information, MsgResult::Cancel},
        {MsgType::Information, MsgButtons::OK, QDialogButtonBox::Ok, QDialogButtonBox::Ok, QMessageBox::Information,
         MsgResult::OK},
        {MsgType::Confirmation, MsgButtons::YesNo, Escape, QDialogButtonBox::Yes | QDialogButtonBox::No,
         QMessageBox::Question, MsgResult::No},
        {MsgType::Confirmation, MsgButtons::YesNoCancel, Return,
         QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QMessageBox::Question,
         MsgResult::Yes},
        {MsgType::Error, MsgButtons::OK, Escape, QDialogButtonBox::Ok, QMessageBox::Critical, MsgResult::OK},
        {MsgType::Error, MsgButtons::OKCancel, Return, QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
         QMessageBox::Critical, MsgResult::OK},
    };
    for (const Case& c : cases) {
        Seen seen;
        answerBox(seen, c.press);
        // \x93 and \x94 are the curly quotes in Windows-1252, one byte each. The box has to show
        // them as U+201C and U+201D, so the text must be converted and not taken as UTF-8.
        EXPECT_EQ(qt.messageDlg("Save changes to \x93Thorn\x94?", c.type, c.buttons), c.answer);
        EXPECT_EQ(seen.title, "Test Program");
        EXPECT_EQ(seen.text, QString::fromUtf8("Save changes to \u201CThorn\u201D?"));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.shown);
    }
}

// A question that can throw away data: Enter, Escape and the close box give the keeping answer,
// which is Cancel wherever the box offers it, whichever answer the question names; a click still
// gives the button clicked.
TEST_F(QtDialogsTest, AQuestionsKeepingAnswerIsTheAnswerOfEnterEscapeAndTheCloseBox) {
    // It must differ from Escape and Return too, because the function below tells the ways of
    // answering apart by comparing the press with all three.
    constexpr auto CloseBox = QDialogButtonBox::LastButton; // no button of a box
    struct Case {
        MsgButtons buttons;
        MsgResult keeping;
        QDialogButtonBox::StandardButton press;
        MsgResult answer;
    } cases[] = {
        {MsgButtons::YesNo, MsgResult::No, Return, MsgResult::No},
        {MsgButtons::YesNo, MsgResult::No, Escape, MsgResult::No},
        {MsgButtons::YesNo, MsgResult::No, CloseBox, MsgResult::No},
        {MsgButtons::YesNo, MsgResult::No, QDialogButtonBox::Yes, MsgResult::Yes},
        {MsgButtons::YesNoCancel, MsgResult::No, Return, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::No, Escape, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::No, CloseBox, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::No, QDialogButtonBox::No, MsgResult::No},
        {MsgButtons::YesNoCancel, MsgResult::Yes, Escape, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, Return, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, Escape, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, CloseBox, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, MsgResult::Cancel, QDialogButtonBox::Yes, MsgResult::Yes},
        {MsgButtons::OKCancel, MsgResult::OK, Return, MsgResult::Cancel},
        {MsgButtons::OKCancel, MsgResult::OK, Escape, MsgResult::Cancel},
        {MsgButtons::OKCancel, MsgResult::OK, CloseBox, MsgResult::Cancel},
        {MsgButtons::OKCancel, MsgResult::Cancel, QDialogButtonBox::Ok, MsgResult::OK},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the row's number, which is what a failure
        // then shows; it works because c refers to the element itself and is no copy.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        // Starts as false, so that a box which was never examined fails the check at the end.
        bool keepingIsDefault = false;
        whenModal<MessageBox>([&c, &keepingIsDefault](MessageBox& box) {
            // The expected button is worked out from what the box offers and not from c.keeping:
            // with Yes, No and Cancel it is Cancel even where the question named No or Yes.
            const auto keeping =
                box.button(QDialogButtonBox::Cancel) ? QDialogButtonBox::Cancel : QDialogButtonBox::No;
            // Both are asked for, because Return goes to the focused button first and otherwise to
            // the default one; if they differed, the answer would depend on where the focus lies.
            keepingIsDefault = box.button(keeping)->isDefault() && box.focusWidget() == box.button(keeping);
            if (c.press == CloseBox) {
                // close() sends the box a close event, as the close button of its frame does.
                box.close();
            } else if (c.press == Escape || c.press == Return) {
                QKeyEvent key(QEvent::KeyPress, c.press == Escape ? Qt::Key_Escape : Qt::Key_Return,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &box,
                                            &key);
            } else {
                box.button(c.press)->click();
            }
        });
        // The keeping answer is the fourth argument; the boxes in the test above are opened
        // without one.
        EXPECT_EQ(qt.messageDlg("Discard Changes?", MsgType::Confirmation, c.buttons, c.keeping), c.answer);
        EXPECT_TRUE(keepingIsDefault);
    }
}

TEST_F(QtDialogsTest, PlainMessageHasOnlyOK) {
    Seen seen;
    answerBox(seen, QDialogButtonBox::Ok);
    qt.showMessage("Talent not found Thread Weaving.");
    EXPECT_EQ(seen.text, "Talent not found Thread Weaving.");
    EXPECT_EQ(seen.buttons, QDialogButtonBox::Ok);
    // NoIcon is also what Seen starts with, so it is the text check above that proves the box was
    // really looked at.
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
}

// What a shown box looked like, measured while it was open.
struct Shown {
    QRect screen, box;
    // buttonsOnBox and textWhole start at the failing value, so a box that was never measured does
    // not pass.
    bool buttonsOnBox = false, scrolls = false, textWhole = false;
    QString text;
};

static void clickButton(QWidget& widget) {
    // The mouse helper is used instead of QAbstractButton::click(), which would also work on a
    // button the user cannot see.
    mousedrive::clickMiddle(widget);
}

void measureAndPressOK(Shown& shown) {
    whenModal<MessageBox>([&shown](MessageBox& box) {
        // The available geometry leaves out panels and docks, and the frame geometry takes in the
        // title bar and borders, so comparing them tells whether the user can reach the whole
        // window.
        shown.screen = box.screen()->availableGeometry();
        shown.box = box.frameGeometry();
        shown.text = box.text();
        QPushButton* ok = box.button(QDialogButtonBox::Ok);
        // The button's rectangle is brought into the box's coordinates first, as the button may
        // sit inside another widget of the box. Visible alone is not enough: a button pushed past
        // the edge still counts as visible in Qt.
        shown.buttonsOnBox = ok && ok->isVisible() && box.rect().contains(QRect(ok->mapTo(&box, QPoint()), ok->size()));
        QScrollArea* area = box.textArea();
        shown.scrolls = area->verticalScrollBar()->isVisible();
        // The text is whole when the view is at least as high as the widget inside it. For the
        // width, half the size hint is enough, since wrapped text can be narrower than its hint.
        shown.textWhole = area->viewport()->height() >= area->widget()->height() &&
                          area->viewport()->width() >= area->widget()->sizeHint().width() / 2;
        // The click comes last because it closes the box, and nothing could be measured after
        // that.
        clickButton(*ok);
    });
}

TEST_F(QtDialogsTest, AMessageBoxStaysOnTheScreenWithItsButtons) {
    QString talents, line;
    // 300 lines are meant to be higher than the screen, so this text has to scroll while the
    // button stays in view.
    for (int i = 1; i <= 300; ++i)
        talents += QStringLiteral("Unidentified Talent Rank %1\n").arg(i);
    // 60 times 24 characters make 1440 without a line break, so the box must wrap them instead of
    // growing past the screen's edge.
    for (int i = 0; i < 60; ++i)
        line += QStringLiteral("Circle talent not found ");
    // Higher than two thirds of the screen, lower than the screen with the buttons.
    QString tall = QStringLiteral("Write these tables anyway?");
    // The height is built from the real font and screen, so that the case means the same on any
    // machine.
    const int lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    for (int i = 0; (i + 2) * lineHeight < screenHeight * 3 / 4; ++i)
        tall += QStringLiteral("\n    Talent not found Thread Weaving %1").arg(i);
    tall += QStringLiteral("\nCancel writes nothing.");
    struct Case {
        const char* what;
        QString text;
        bool scrolls;
    } cases[] = {
        {"short", "Discard Changes?", false},
        {"a line a talent", talents, true},
        {"one long line", line, false},
        {"most of the screen's height", tall, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown;
        measureAndPressOK(shown);
        qt.showMessage(fromQString(c.text));
        // The text is turned into the program's own encoding for the call and must come back from
        // the box unchanged.
        EXPECT_EQ(shown.text, c.text);
        EXPECT_TRUE(shown.screen.contains(shown.box)) << shown.box.height() << " high on " << shown.screen.height();
        EXPECT_TRUE(shown.buttonsOnBox);
        EXPECT_EQ(shown.scrolls, c.scrolls);
        // A text that scrolls is higher than its view by nature, so wholeness is asked of the
        // others only.
        if (!c.scrolls) {
            EXPECT_TRUE(shown.textWhole);
        }
    }
}

// A reader's message about a cut table in a program folder whose name is one long word: the word
// is broken at the box's edge, so that the box needs no horizontal scroll bar, and every line,
// the last one too, is drawn inside the text's area, with no scrolling.
TEST_F(QtDialogsTest, AMessageBoxBreaksAWordTooLongForItAndShowsEveryLine) {
    const QString folder = "/tmp/" + QString(210, QLatin1Char('k'));
    const QString text = QStringLiteral("The rule table '%1/Data/Talents.mo2data' ends inside an entry; that "
                                        "entry is left out.\nThe rule table '%1/Data/Talents.mo2data' has 2 "
                                        "problems.\nTalent not found Thread Weaving.")
                             .arg(folder);
    // The same text goes through both calls, the plain message and the question with three
    // buttons, as each has to lay out its box correctly.
    for (const bool question : {false, true}) {
        SCOPED_TRACE(question ? "question" : "message");
        QRect screen, box;
        // Every flag starts at its failing value, so the checks below also fail if the box never
        // opened.
        bool sideways = true, textFits = false, lastLineDrawn = false;
        int lines = 0;
        whenModal<MessageBox>([&](MessageBox& shown) {
            screen = shown.screen()->availableGeometry();
            box = shown.frameGeometry();
            QScrollArea* area = shown.textArea();
            QWidget* label = area->widget();
            const int lineHeight = label->fontMetrics().lineSpacing();
            // The height the label needs at the width it really got, after wrapping; divided by
            // the line spacing it gives the number of lines, for example 90 / 15 = 6.
            const int needed = label->heightForWidth(label->width());
            lines = needed / lineHeight;
            // Despite its name this is true when either scroll bar shows, the vertical one
            // included.
            sideways = area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible();
            // The rectangle uses the height the text needs and not the label's own, since a label
            // too low for its text would otherwise seem to fit. The label lies directly in the
            // viewport, so its position is already in the viewport's coordinates.
            const QRect textRect(label->pos(), QSize(label->width(), needed));
            textFits =
                area->viewport()->rect().contains(textRect) && label->width() <= area->viewport()->width();
            // Ink in the last line's band of what the viewport shows.
            const QImage seen = area->viewport()->grab().toImage();
            // The bottom right pixel is taken as the background, and any other colour in the band
            // of the last line counts as drawn text.
            const QRgb paper = seen.pixel(seen.width() - 1, seen.height() - 1);
            for (int y = textRect.bottom() - lineHeight + 1; y <= textRect.bottom() && y < seen.height(); ++y)
                for (int x = 0; x < seen.width(); ++x)
                    lastLineDrawn = lastLineDrawn || seen.pixel(x, y) != paper;
            clickButton(*shown.button(question ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok));
        });
        if (question) {
            // The question names No as its keeping answer, but the Cancel button was clicked, and
            // the clicked button decides.
            EXPECT_EQ(
                qt.messageDlg(fromQString(text), MsgType::Warning, MsgButtons::YesNoCancel, MsgResult::No),
                MsgResult::Cancel);
        } else {
            qt.showMessage(fromQString(text));
        }
        EXPECT_TRUE(screen.contains(box)) << box.width() << " wide on " << screen.width();
        // The box must also stay within three quarters of the screen's width, for example 960 of
        // 1280.
        EXPECT_LE(box.width(), screen.width() * 3 / 4);
        EXPECT_FALSE(sideways);
        EXPECT_TRUE(textFits);
        EXPECT_GT(lines, 3); // the long words take more than one line each
        EXPECT_TRUE(lastLineDrawn);
    }
}

TEST_F(QtDialogsTest, AMessageBoxIsWideEnoughForItsTitle) {
    // The boxes take their title from the application's name, which is shared by the whole test
    // program, so it is put back at the end for the tests that expect "Test Program".
    const QString name = QApplication::applicationName();
    QApplication::setApplicationName("Ledger Forge of the Seven Vaults, Second Edition");
    Shown shown;
    measureAndPressOK(shown);
    qt.messageDlg("Discard Changes?", MsgType::Confirmation, MsgButtons::OK);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title is measured in bold, as a frame may draw it, with 100 pixels more for the icon and
    // buttons of the title bar.
    EXPECT_GE(shown.box.width(), QFontMetrics(bold).horizontalAdvance(QApplication::applicationName()) + 100);
    EXPECT_TRUE(shown.screen.contains(shown.box));
    QApplication::setApplicationName(name);
}

// The readers put the path of a damaged table into their message; the box shows the folder names
// as the system names them, the rest of the text as before.
TEST_F(QtDialogsTest, AReadersMessageShowsTheFoldersNameAsTheSystemNamesIt) {
    TempDir dir;
    for (const ForeignFolder& k : foreignFolders()) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        const std::filesystem::path data = dir.path() / k.name / "Data";
        std::filesystem::create_directories(data);
        // The table is cut in a copy, so the sample data stays whole for the other tests and for
        // the next folder name.
        std::filesystem::copy(AC_SAMPLE_DATA, data, std::filesystem::copy_options::recursive);
        const std::filesystem::path talents = data / "Talents.mo2data";
        const std::string bytes = readFileBytes(talents);
        // The cut falls two bytes before the first "\xB7\n" in the second half of the file, which
        // leaves the last entry without its end. The sample must contain that sequence there:
        // otherwise find gives npos, substr keeps all the bytes and no message about a cut table
        // appears.
        dir.write((std::filesystem::path(k.name) / "Data" / "Talents.mo2data").string(),
                  bytes.substr(0, bytes.find("\xB7\n", bytes.size() / 2) - 2));
        QStringList labels;
        // The search takes in nested labels, as the text's label lies inside a scroll area. All
        // texts are collected and one of them has to be the whole message.
        whenModal<MessageBox>([&labels](MessageBox& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                labels.append(label->text());
            clickButton(*box.button(QDialogButtonBox::Ok));
        });
        // From here until the end of the round dialogs() answers with qt, so the message of the
        // loading code opens a real box. It has to be in place before LoadAll.
        DialogsScope scope(qt);
        Lookup lookup(dir.path() / k.name);
        std::string errors;
        lookup.LoadAll(errors, nullptr);
        // The folder is created under k.name, the name on disk, but expected in the message as
        // k.shown, its readable form.
        const QString folder = QString::fromUtf8(dir.path().string()) + "/" + k.shown;
        EXPECT_TRUE(labels.contains("The rule table '" + folder +
                                    "/Data/Talents.mo2data' ends inside an entry; that entry is left out."))
            << labels.join(QLatin1Char('|')).toStdString();
    }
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
    // The accented letter was typed as U+00E9 and comes back as the single byte \xE9, so the
    // answer is in the program's encoding and not in UTF-8, where it would take two bytes.
    EXPECT_EQ(value, "Caf\xE9 Lore");

    whenModal<QInputDialog>([](QInputDialog& dialog) {
        dialog.setTextValue("thrown away");
        dialog.reject();
    });
    // The new text was already in the dialog when it was rejected, so this shows that value is
    // written on confirmation only.
    EXPECT_FALSE(qt.inputQuery("New Skill", "Name of the skill", value));
    EXPECT_EQ(value, "Caf\xE9 Lore");
}

TEST_F(QtDialogsTest, InputQueryIsWideEnoughForItsCaption) {
    const std::string caption = "There already is an item with this name";
    int width = 0, captionWidth = 0;
    whenModal<QInputDialog>([&](QInputDialog& dialog) {
        QFont bold = dialog.font();
        bold.setBold(true);
        // Measured from the title the dialog really has, in bold because a frame may draw it so.
        captionWidth = QFontMetrics(bold).horizontalAdvance(dialog.windowTitle());
        width = dialog.width();
        dialog.reject();
    });
    std::string value = "Ember Blade";
    EXPECT_FALSE(qt.inputQuery(caption, "Please enter a new name, or press 'cancel' to abort.", value));
    // Rules out an empty title, for which the width check below would say little.
    EXPECT_GT(captionWidth, 0);
    // A centred caption with the frame's icon on one side and its three buttons on the other.
    EXPECT_GE(width, captionWidth + 100) << width;
}

TEST_F(QtDialogsTest, SaveDialogGivesTheChosenFileWithItsExtension) {
    FileDialogRequest request{"Save Character", "Character files (*.mo2);;All files (*)", "mo2", "/tmp",
                              "Unnamed"};
    QString suffix, selected;
    whenModal<QFileDialog>([&](QFileDialog& dialog) {
        // The suffix has no dot and is added to names without an extension: "Unnamed" is offered
        // as "/tmp/Unnamed.mo2", and the chosen "/tmp/Thorn" comes back as "/tmp/Thorn.mo2".
        suffix = dialog.defaultSuffix();
        selected = dialog.selectedFiles().value(0);
        dialog.selectFile("/tmp/Thorn");
        // QFileDialog makes accept() protected, while it is public in QDialog. The call through
        // the base still runs the file dialog's own version, as the function is virtual.
        static_cast<QDialog&>(dialog).accept(); // as the Save button does
    });
    std::string fileName;
    EXPECT_TRUE(qt.saveFile(request, fileName));
    EXPECT_EQ(suffix, "mo2");
    EXPECT_EQ(selected, "/tmp/Unnamed.mo2");
    EXPECT_EQ(fileName, "/tmp/Thorn.mo2");

    whenModal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // A value set beforehand shows that a cancelled dialog leaves the file name alone.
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
    // Compared with the family the dialog opened with and not with "DejaVu Sans", since a machine
    // without that font may show another one.
    EXPECT_EQ(font.family, fromQString(startFamily));

    whenModal<QFontDialog>([](QFontDialog& dialog) { dialog.reject(); });
    FontChoice kept = font;
    EXPECT_FALSE(qt.chooseFont(font));
    EXPECT_EQ(font.pointSize, kept.pointSize);
}

TEST_F(QtDialogsTest, PrintDialogAnswersWhetherToPrint) {
    // Each of the two calls opens a dialog of its own, so its answer is arranged just before it.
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
    // A font sized in pixels has no point size of its own (pointSize() gives -1), so it has to be
    // worked out: 16 * 72 / 96 = 12 at 96 dots per inch.
    EXPECT_EQ(toFontChoice(pixels).pointSize, 12);
}

// The model's questions go through dialogs(); a test answers them from a script.
TEST(ScriptedAnswers, ModelCodeGetsTheScriptedAnswersInOrder) {
    ScriptedDialogs script;
    script.answers = {MsgResult::No, MsgResult::Yes};
    script.fileNames = {"/tmp/listing.rtf"};
    // Declared after the script and therefore destroyed before it, so dialogs() does not refer to
    // a script that is gone.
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
    // Each question leaves one entry, the unanswered one too: two messages, the file and the
    // printer.
    ASSERT_EQ(script.asked.size(), 4u);
    EXPECT_EQ(script.asked[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(script.asked[3].kind, "print");
}

// The script records a question's keeping answer; answered by default, or not at all, the
// question gets it, and a question without one gets its default button or is cancelled.
TEST(ScriptedAnswers, ByDefaultIsTheKeepingAnswerWhereAQuestionHasOne) {
    ScriptedDialogs script;
    DialogsScope scope(script);
    // Three answers for five questions: the first two leave the choice to the script, the third
    // overrides the keeping answer No with Yes, and the last two questions find the list used up.
    script.answers = {ScriptedDialogs::byDefault, ScriptedDialogs::byDefault, MsgResult::Yes};
    EXPECT_EQ(
        dialogs().messageDlg("Discard Changes?", MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No),
        MsgResult::No);
    // No keeping answer is named here, so byDefault means the default button of the box, Yes.
    EXPECT_EQ(dialogs().messageDlg("Save changes?", MsgType::Confirmation, MsgButtons::YesNo),
              MsgResult::Yes);
    EXPECT_EQ(dialogs().messageDlg("Delete?", MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No),
              MsgResult::Yes);
    // Nothing is scripted any more. The question names No, but the box offers Cancel, and that
    // takes its place as in the real box.
    EXPECT_EQ(dialogs().messageDlg("Write?", MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::No),
              MsgResult::Cancel);
    EXPECT_EQ(dialogs().messageDlg("Write?", MsgType::Confirmation, MsgButtons::YesNoCancel),
              MsgResult::Cancel);
    ASSERT_EQ(script.asked.size(), 5u);
    EXPECT_EQ(script.asked[0].keeping, MsgResult::No);
    EXPECT_EQ(script.asked[1].keeping, std::nullopt);
    EXPECT_EQ(script.asked[3].keeping, MsgResult::Cancel); // as the box gives it
    // So do the silent answers.
    SilentDialogs silent;
    // Asked directly and not through dialogs(), where the script is still in place.
    EXPECT_EQ(silent.messageDlg("Write?", MsgType::Confirmation, MsgButtons::YesNoCancel, MsgResult::No),
              MsgResult::Cancel);
    EXPECT_EQ(silent.messageDlg("Discard?", MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No),
              MsgResult::No);
}
