// The whole-number edit: what the user may type, what comes back and when.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "Controls.h"
#include "KeyScript.h"
#include "QtTestApp.h"
#include "UpDown.h"
#include "WholeNumberEdit.h"

namespace {

// Types key scripts into number edits and compares the text left in the edit with the number a
// program would have stored. NumberWindow joins the two: its change handler stores a number only
// when the edit holds one, so an empty or half-typed edit leaves the last number standing, and
// that number is shown again when the edit is left or Return is pressed. The same rules are tried
// on a plain edit, on a spinner's edit and on an editable combo box. testApp() has to run before a
// window is built.
constexpr WholeNumberRange anyNumber{};
// Refused drops the key that would leave the range. Typing 141 over 66 gives 1, then 14, and the
// last 1 is not taken, so 14 stays and is stored.
constexpr WholeNumberRange optionPoints{0, 140, WholeNumberRange::Refused};
// Bound puts the nearest end in place of a number beyond it: 21474837 becomes 21474836. The ends
// are divided by 100 so that the number times 100 still fits an int.
constexpr WholeNumberRange hundreds{INT_MIN / 100, INT_MAX / 100, WholeNumberRange::Bound};

// shown and stored are separate because they may differ: 80 emptied while typing shows nothing,
// yet 80 stays stored.
struct NumberCase {
    const char* what;
    WholeNumberRange range;
    const char* start;
    const char* keys;
    const char* shown;
    int stored;
};

// The edit's handler stores what the edit gives, as every window does.
struct NumberWindow {
    // Declared first because the widgets below take it as parent in their initializers. As their
    // parent it also deletes them.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    // Stays null in a window made from a range; only the other constructor sets it.
    UpDown* spinner = nullptr;
    int stored = 0;
    int changes = 0;

    // A plain edit of that range.
    explicit NumberWindow(WholeNumberRange range) {
        makeWholeNumberEdit(*edit, range);
        start();
    }
    // A spinner's edit of steps 0..maximum whose field is the spinner's position, or any number typed.
    NumberWindow(int maximum, bool fieldIsPosition) : spinner(new UpDown(&window)) {
        spinner->setRange(0, maximum);
        spinner->setKeepOutOfRange(fieldIsPosition);
        spinner->associate(edit);
        // Given the spinner itself, the edit follows the spinner's range as it changes later;
        // without it any int may be typed.
        if (fieldIsPosition) makeWholeNumberEdit(*edit, *spinner);
        else makeWholeNumberEdit(*edit);
        // Comes last, so whatever the spinner writes into the edit during set-up does not reach
        // the handler and stored is still 0.
        start();
    }

  private:
    void start() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        onChange(*edit, [this] {
            ++changes;
            // An empty edit or a lone sign gives no number, and stored then keeps its old one: 7
            // overtyped with "-" is still 7.
            if (const std::optional<int> n = wholeNumber(*edit)) stored = *n;
        });
        window.show();
    }
};

} // namespace

TEST(WholeNumberEdit, TypedAnewKeptWhileTypingAndTheStoredNumberBackWhenLeftEmptyOrRefused) {
    testApp();
    const NumberCase cases[] = {
        {"backspace and retype", anyNumber, "80", "<End><BS><BS>95", "95", 95},
        {"three backspaces and retype", anyNumber, "120", "<End><BS><BS><BS>200", "200", 200},
        {"select and retype", anyNumber, "1", "<All>5", "5", 5},
        {"emptied, typing", anyNumber, "80", "<All><Del>", "", 80},
        {"emptied and left", anyNumber, "80", "<All><Del><Out>", "80", 80},
        {"emptied and Return", anyNumber, "80", "<All><BS><Ret>", "80", 80},
        {"blanks only, left", anyNumber, "80", "<All>  <Out>", "80", 80},
        {"a lone sign, typing", anyNumber, "7", "<All>-", "-", 7},
        {"a negative typed anew", anyNumber, "7", "<All>-12", "-12", -12},
        {"a lone sign left", anyNumber, "7", "<All>-<Ret>", "7", 7},
        {"a letter at once", anyNumber, "12", "<End>a", "12", 12},
        {"a letter in the emptied edit", anyNumber, "12", "<All>x", "12", 12},
        {"a fraction at once", anyNumber, "3", "<End>.", "3", 3},
        {"past 32 bits: the largest", anyNumber, "0", "<All>12345678901", "2147483647", 2147483647},
        {"below 32 bits: the smallest", anyNumber, "0", "<All>-99999999999", "-2147483648", INT_MIN},
        {"hundreds beyond", hundreds, "0", "<All>21474837", "21474836", 21474836},
        {"refused out of range", optionPoints, "66", "<All>141", "14", 14},
        {"in range", optionPoints, "66", "<All>140", "140", 140},
        {"refused below", optionPoints, "66", "<All>-1", "66", 66},
        {"refused past 32 bits", optionPoints, "66", "<All>99999999999", "99", 99},
    };
    for (const NumberCase& k : cases) {
        // A new window for each case, so no number remembered from one script can come back in the
        // next.
        NumberWindow w(k.range);
        setText(*w.edit, k.start);
        // A start text that gives no number would leave -1, which no case expects.
        w.stored = wholeNumber(*w.edit).value_or(-1);
        typeScript(*w.edit, *w.other, k.keys);
        EXPECT_EQ(text(*w.edit), k.shown) << k.what;
        EXPECT_EQ(w.stored, k.stored) << k.what;
    }
}

TEST(WholeNumberEdit, TextWrittenByCodeFollowsTheSameRules) {
    testApp();
    NumberWindow w(optionPoints);
    const struct {
        const char* written;
        const char* shown;
        int stored;
    } writes[] = {{"120", "120", 120}, {"12a", "120", 120}, {"200", "120", 120}, {" 7 ", " 7 ", 7}, {"", "", 7}};
    // The rows share one window and build on each other: "12a" and "200" are turned down and leave
    // 120, " 7 " keeps its blanks but stores 7, and the empty text leaves 7 stored.
    for (const auto& k : writes) {
        setText(*w.edit, k.written);
        EXPECT_EQ(text(*w.edit), k.shown) << k.written;
        EXPECT_EQ(w.stored, k.stored) << k.written;
    }
    // The edit is empty at this point. Leaving it writes the stored number back as plain "7",
    // without the blanks it was written with.
    typeScript(*w.edit, *w.other, "<Out>");
    EXPECT_EQ(text(*w.edit), "7");
}

TEST(WholeNumberEdit, ASpinnersFieldRefusesWhatLiesOutsideTheSpinnersRangeOfTheMoment) {
    testApp();
    NumberWindow w(5, true);
    UpDown& spinner = *w.spinner;
    typeScript(*w.edit, *w.other, "<All>4");
    EXPECT_EQ(spinner.position(), 4);
    typeScript(*w.edit, *w.other, "<All>9");
    EXPECT_EQ(text(*w.edit), "4");
    // Widened after the edit was set up. The 9 refused under 0 to 5 is now taken, so the range is
    // looked up while typing and not copied at the start.
    spinner.setRange(0, 15);
    typeScript(*w.edit, *w.other, "<All>9");
    EXPECT_EQ(text(*w.edit), "9");
    EXPECT_EQ(spinner.position(), 9);
    typeScript(*w.edit, *w.other, "<All><BS><Ret>");
    EXPECT_EQ(text(*w.edit), "9");
}

TEST(WholeNumberEdit, ASpinnersEditShowsATypedNumberBeyondItsSteps) {
    testApp();
    NumberWindow w(30, false);
    UpDown& spinner = *w.spinner;
    typeScript(*w.edit, *w.other, "<All>2000");
    EXPECT_EQ(text(*w.edit), "2000");
    EXPECT_EQ(w.stored, 2000);
    // The position stops at the top step, 30, while the edit and stored keep the full 2000.
    EXPECT_EQ(spinner.position(), 30);
    spinner.showValue(12345); // shown by code as stored
    EXPECT_EQ(text(*w.edit), "12345");
    EXPECT_EQ(spinner.position(), 30);
    EXPECT_EQ(w.stored, 12345);
    // The number that returns is the last one shown, even though code wrote it: 12345, not the
    // 2000 typed before.
    typeScript(*w.edit, *w.other, "<All><Del><Out>");
    EXPECT_EQ(text(*w.edit), "12345");
    // Steps down from the position, 30, and not from the 12345 in the edit, so the result is 29.
    spinner.click(false); // the arrows step within their range
    EXPECT_EQ(text(*w.edit), "29");
    EXPECT_EQ(w.stored, 29);
}

TEST(WholeNumberEdit, AnEditableListsEditKeepsTheSameRules) {
    testApp();
    QWidget window;
    auto* box = new QComboBox(&window);
    box->setEditable(true);
    // Otherwise Return would add the typed number to the list as a new item.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({"100", "200", "300"});
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    makeWholeNumberEdit(*box);
    // Matches the first item, which the box selects when it is filled; the handler is connected
    // only afterwards and does not report it.
    int stored = 100;
    onChange(*box, [&] {
        if (const std::optional<int> n = wholeNumber(*box)) stored = *n;
    });
    window.show();
    const struct {
        const char* keys;
        const char* shown;
        int stored;
    } steps[] = {{"<All><Del>", "", 100}, {"250", "250", 250}, {"<End>a", "250", 250},
                 {"<All><Del><Out>", "250", 250}, {"<All><BS><Ret>", "250", 250}};
    // The steps run in order on one box: 250 goes into the edit emptied by the first step, and the
    // later steps must bring back that 250, though it is not in the list.
    for (const auto& s : steps) {
        typeScript(*box, *other, s.keys);
        EXPECT_EQ(text(*box), s.shown) << s.keys;
        EXPECT_EQ(stored, s.stored) << s.keys;
    }
}
