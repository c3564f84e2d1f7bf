/*
 * Checks how file names travel inside messages. A name of plain ASCII goes in unchanged; one with
 * other bytes or with a marker byte is wrapped between 0x0E and 0x0F, and 0x10 is put before each
 * marker byte inside it. shownPath does the wrapping, withPlainPaths turns a whole message back,
 * and forEachShownPiece splits a message into texts and names.
 */
#include "ShownPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

TEST(ShownPath, APlainNameStaysAsItIsAndAnyOtherIsWrapped) {
    const struct {
        std::string name, shown;
    } cases[] = {
        {"/tmp/Data/Skills.dat", "/tmp/Data/Skills.dat"},
        {"", ""},
        {"a b|c\td", "a b|c\td"},
        {"/tmp/\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0/x.mo2",
         "\x0E/tmp/\xD0\xB7\xD0\xB8\xD0\xBC\xD0\xB0/x.mo2\x0F"},
        {"a\xC2\xB7"
         "b",
         "\x0E"
         "a\xC2\xB7"
         "b\x0F"},
        {"bad\xFF", "\x0E"
                    "bad\xFF\x0F"},
        // The marker bytes of a name are its own: escaped, so that they cannot end the wrap.
        {"x\x0Fy", "\x0Ex\x10\x0Fy\x0F"},
        {"\x0E\x10\xE9", "\x0E\x10\x0E\x10\x10\xE9\x0F"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.name));
        EXPECT_EQ(std::string() + shownPath(k.name), k.shown);
        EXPECT_EQ(std::string() + shownPath(std::filesystem::path(k.name)), k.shown);
        // The 0xB7 after the name belongs to the message and must survive untouched. The name x,
        // 0x0F, y is wrapped to six bytes and comes back as its own three.
        EXPECT_EQ(withPlainPaths("'" + shownPath(k.name) + "' \xB7"), "'" + k.name + "' \xB7");
    }
}

TEST(ShownPath, AMessageIsTakenApartIntoItsTextsAndItsNames) {
    using Pieces = std::vector<std::pair<std::string, bool>>;
    auto pieces = [](const std::string& text) {
        Pieces out;
        // Each piece is copied into a string as it arrives, with its escapes already removed; the
        // flag tells a name from text.
        forEachShownPiece(text,
                          [&out](std::string_view piece, bool isName) { out.emplace_back(piece, isName); });
        return out;
    };
    const struct {
        std::string text;
        Pieces pieces;
    } cases[] = {
        {"The rule table 'x' \xB7", {{"The rule table 'x' \xB7", false}}},
        {"'" +
             shownPath("a\xC2\xB7"
                       "b") +
             "' and '" + shownPath("x\x0F\xFF") + "'",
         {{"'", false},
          {"a\xC2\xB7"
           "b",
           true},
          {"' and '", false},
          {"x\x0F\xFF", true},
          {"'", false}}},
        {std::string() + shownPath("\xD0\xB7"), {{"\xD0\xB7", true}}},
        // A message cut inside a name: the name runs to the end.
        {"'\x0E"
         "ab\xD0",
         {{"'", false}, {"ab\xD0", true}}},
        {"'\x0E"
         "ab\x10",
         {{"'", false}, {"ab\x10", true}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.text));
        EXPECT_EQ(pieces(k.text), k.pieces);
    }
}
