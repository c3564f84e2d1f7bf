#include "Text.h"
#include "Controls.h"
#include "Cp1252.h"
#include "Dialogs.h"
#include "Menus.h"
#include "ShownPath.h"

#include "QtTestApp.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

// A file's name reaches a message, a menu or a label only through shownPath: a path itself is
// refused by the compiler wherever it would turn into code-page text.
namespace refused {

template <class Name>
concept Concatenated = requires(std::string text, const Name& name) {
    text + name;
    "x" + name;
    name + text;
    name + "x";
};
template <class Name>
concept Appended = requires(std::string text, const Name& name) {
    text += name;
};
template <class Name>
concept Told = requires(Dialogs& dialogs, const Name& name) {
    dialogs.showMessage(name);
};
template <class Name>
concept Asked = requires(Dialogs& dialogs, const Name& name) {
    dialogs.messageDlg(name, MsgType::Error, MsgButtons::OK);
    dialogs.messageDlg(name, MsgType::Confirmation, MsgButtons::YesNo, MsgResult::No);
};
template <class Name>
concept Queried = requires(Dialogs& dialogs, const Name& name, std::string value) {
    dialogs.inputQuery(name, "prompt", value);
    dialogs.inputQuery("caption", name, value);
};
template <class Name>
concept Shown = requires(const Name& name) {
    messageQString(name);
};
template <class Name>
concept WidgetText = requires(const Name& name) {
    toQString(name);
};
template <class Name>
concept MenuCaption = requires(QAction& action, QMenu& menu, const Name& name) {
    setCaption(action, name);
};
template <class Name>
concept MenuItem = requires(QMenu& menu, const Name& name) {
    addMenuItem(menu, "Item", name, [] {});
};
template <class Name>
concept LabelText = requires(QLabel& label, const Name& name) {
    setText(label, name);
};

using Path = std::filesystem::path;
static_assert(Concatenated<ShownPath> && !Concatenated<Path>);
static_assert(Appended<ShownPath> && Appended<std::string> && !Appended<Path>);
static_assert(Told<std::string> && !Told<Path>);
static_assert(Asked<std::string> && !Asked<Path>);
static_assert(Queried<std::string> && !Queried<Path>);
static_assert(Shown<std::string> && Shown<ShownPath> && !Shown<Path>);
static_assert(WidgetText<std::string> && !WidgetText<Path>);
static_assert(MenuCaption<std::string> && MenuCaption<ShownPath> && !MenuCaption<Path>);
static_assert(MenuItem<std::string> && !MenuItem<Path>);
static_assert(LabelText<std::string> && !LabelText<Path>);
// A file name from a widget is a path, refused as well.
static_assert(std::is_same_v<decltype(toPathString(QString())), Path>);
// Only shownPath makes a ShownPath, and a name alone is no message text.
static_assert(!std::is_constructible_v<ShownPath, std::string> &&
              !std::is_convertible_v<ShownPath, std::string>);

} // namespace refused

TEST(CodePage, MapsTheBytesOfTheHighRowToTheirCharacters) {
    struct Case {
        unsigned char byte;
        char32_t ch;
    } cases[] = {{0x41, U'A'},   {0x80, 0x20AC}, {0x92, 0x2019}, {0x93, 0x201C},
                 {0x96, 0x2013}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB7, 0x00B7},
                 {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x81, 0x0081}, {0x9D, 0x009D}};
    for (const Case& c : cases) {
        EXPECT_EQ(cp1252ToUnicode(c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(unicodeToCp1252(c.ch), c.byte) << int(c.byte);
    }
    EXPECT_EQ(unicodeToCp1252(0x0080), -1); // the control character has its byte taken by the euro sign
    EXPECT_EQ(unicodeToCp1252(0x4E2D), -1);
}

TEST(CodePage, EveryByteSurvivesTheWidgetBoundary) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(fromQString(toQString(all)), all);
}

TEST(CodePage, EveryByteBecomesItsOwnCharacterInPlace) {
    std::string all(1, '\0'); // a NUL inside a text is a character too
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    all += "end";
    const QString text = toQString(all);
    ASSERT_EQ(text.size(), static_cast<qsizetype>(all.size()));
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(text[static_cast<qsizetype>(i)].unicode(), cp1252ToUnicode(static_cast<unsigned char>(all[i]))) << i;
}

TEST(CodePage, TextsThroughAnEditKeepTheirBytes) {
    testApp();
    QLineEdit edit;
    edit.setText(toQString("Dwarf\x92s \xB7 caf\xE9"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("Dwarf\u2019s \u00B7 caf\u00E9"));
    EXPECT_EQ(fromQString(edit.text()), "Dwarf\x92s \xB7 caf\xE9");
    // What the code page cannot hold comes back as '?', one per character, also beyond 16 bits.
    EXPECT_EQ(fromQString(QString::fromUtf8("a\u4E2Db\U0001F600c")), "a?b?c");
}

TEST(CodePage, FileNamesKeepTheFileSystemEncoding) {
    testApp();
    const QString name = QString::fromUtf8("/tmp/caf\u00E9.mo2");
    EXPECT_EQ(fromPathString(toPathString(name)), name);
}

TEST(CodePage, AMessageShowsItsFileNamesAsTheSystemNamesThem) {
    const struct {
        std::string name;
        QString shown;
    } cases[] = {
        {"/tmp/\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0/x.mo2", QString::fromUtf8("/tmp/зима/x.mo2")},
        {"/tmp/a\xC2\xB7"
         "b/x.mo2",
         QString::fromUtf8("/tmp/a·b/x.mo2")},
        {"/tmp/bad\xFF/x.mo2", QStringLiteral("/tmp/bad\\xFF/x.mo2")},
        {"/tmp/cut\xD0", QStringLiteral("/tmp/cut\\xD0")},
        {"/tmp/\xC3(", QStringLiteral("/tmp/\\xC3(")},
        {"/tmp/\xE2\x82\xAC\xED\xA0\x80", QString::fromUtf8("/tmp/€\\xED\\xA0\\x80")},
        {"/tmp/Data", QStringLiteral("/tmp/Data")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        // The rest of the message stays the code page: 0xB7 and 0x80 are its letters.
        const std::string message = "File not found '" + shownPath(k.name) + "' \xB7 \x80";
        EXPECT_EQ(messageQString(message), "File not found '" + k.shown + QString::fromUtf8("' · €"));
    }
    // A text of the model keeps every byte, marker bytes too.
    const std::string text = "\x0E"
                             "a\x0F";
    EXPECT_EQ(toQString(text).size(), 3);
}
