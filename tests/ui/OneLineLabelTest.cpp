// The caption label with one measure for its size hints gives the hints a plain QLabel gives, for
// the labels it measures itself and for those it leaves to QLabel, also after its text, font or
// margins change.
#include "OneLineLabel.h"

#include "QtTestApp.h"

#include <QFont>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each case pairs a starting text with a step that is run on a plain QLabel and on a OneLineLabel
// alike, after which the two must report equal size hints. The first test builds a new pair of
// labels for every case. The second keeps one pair and lets the changes pile up on it, so there
// the order of the table matters.
struct Case {
    std::string name;
    QString text;
    std::function<void(QLabel&)> setUp;
};

// The plain label is the reference, so no pixel numbers are written down and the check holds for
// whatever style and font the machine uses.
void expectSameHints(QLabel& plain, OneLineLabel& label, const std::string& what) {
    EXPECT_EQ(label.sizeHint(), plain.sizeHint()) << what;
    EXPECT_EQ(label.minimumSizeHint(), plain.minimumSizeHint()) << what;
}

TEST(OneLineLabel, GivesTheHintsOfAPlainLabel) {
    testApp();
    QFont bold;
    bold.setBold(true);
    bold.setPixelSize(21);
    const std::vector<Case> cases = {
        {"caption", QStringLiteral("Legend Points Value"), [](QLabel&) {}},
        {"blanks and signs", QStringLiteral("  (-1: Immune  -2: N/A) "), [](QLabel&) {}},
        {"two lines", QStringLiteral("Number of\nAttack types"), [](QLabel&) {}},
        {"ampersand", QStringLiteral("Save && Exit &x"), [](QLabel&) {}},
        {"bold font", QStringLiteral("Species Name"), [bold](QLabel& l) { l.setFont(bold); }},
        {"fixed minimum", QStringLiteral("Step"), [](QLabel& l) { l.setMinimumSize(120, 30); }},
        {"contents margins", QStringLiteral("Dice"), [](QLabel& l) { l.setContentsMargins(3, 1, 7, 2); }},
        {"top aligned", QStringLiteral("Loot"), [](QLabel& l) { l.setAlignment(Qt::AlignLeft | Qt::AlignTop); }},
        // Left to QLabel:
        {"empty", QString(), [](QLabel&) {}},
        {"right aligned", QStringLiteral("From"), [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"centred", QStringLiteral("Version 1.5"), [](QLabel& l) { l.setAlignment(Qt::AlignCenter); }},
        {"wrapping", QStringLiteral("Must give up attack to cast spell, and more words to wrap"),
         [](QLabel& l) { l.setWordWrap(true); }},
        {"rich text", QStringLiteral("<b>Bold</b> caption"), [](QLabel&) {}},
        {"margin", QStringLiteral("Karma Step"), [](QLabel& l) { l.setMargin(4); }},
        {"indent", QStringLiteral("Durability"), [](QLabel& l) { l.setIndent(9); }},
        {"frame", QStringLiteral("Armor"), [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
    };
    for (const Case& c : cases) {
        QLabel plain(c.text);
        OneLineLabel label(c.text);
        // The step sees both labels as QLabel&, and setters such as setText and setFont are not
        // virtual, so OneLineLabel must give the right hints although QLabel's own setters were
        // called.
        c.setUp(plain);
        c.setUp(label);
        expectSameHints(plain, label, c.name);
    }
}

TEST(OneLineLabel, MeasuresAgainAfterItsTextFontOrMarginsChange) {
    testApp();
    QLabel plain(QStringLiteral("Dice"));
    OneLineLabel label(QStringLiteral("Dice"));
    // Hints are asked for before the first change, so a measure kept from here would show as a
    // wrong hint below.
    expectSameHints(plain, label, "first");
    const std::vector<Case> changes = {
        {"longer text", QString(), [](QLabel& l) { l.setText(QStringLiteral("Unconsciousness Rating")); }},
        {"number", QString(), [](QLabel& l) { l.setNum(12345); }},
        {"larger font", QString(), [](QLabel& l) {
             QFont font = l.font();
             font.setPixelSize(30);
             l.setFont(font);
         }},
        {"margins", QString(), [](QLabel& l) { l.setContentsMargins(5, 5, 5, 5); }},
        {"wrapping", QString(), [](QLabel& l) { l.setWordWrap(true); }},
        {"no wrapping", QString(), [](QLabel& l) { l.setWordWrap(false); }},
        {"emptied", QString(), [](QLabel& l) { l.setText(QString()); }},
    };
    // The state carries over from row to row: at "margins" the labels hold 12345 in a 30 pixel
    // font, and wrapping is then turned on and off again with that text, font and margins.
    for (const Case& c : changes) {
        c.setUp(plain);
        c.setUp(label);
        expectSameHints(plain, label, c.name);
    }
}

} // namespace
