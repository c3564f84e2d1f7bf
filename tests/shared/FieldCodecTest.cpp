// The field codec's own parts: the encoder every writer shares, the number rules the readers
// follow, and how a cut-off file is found.
#include "FieldCodec.h"
#include "Functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The same byte stands for an encoded blank and for the mark at the end of a text. It is a string,
// not a char, so that + joins it to the literals below.
const std::string dot = "\xB7";

// The encoding as WriteField gives it, without the end mark and the separator.
std::string plainEncoding(const std::string& text) {
    std::ostringstream out;
    WriteField(text, out, false, false);
    std::string bytes = out.str();
    // Even an empty text is followed by its separator, so there is a last byte to drop.
    bytes.pop_back();
    return bytes;
}

TEST(FieldCodec, EncodesAlikeInPlaceIntoAnotherBufferAndAppended) {
    // Lengths around the eight-byte words the encoder works in, with a carriage return (which is
    // dropped and shortens the text) at every place.
    const std::string pattern = "ab\ncd efgh\tij\vkl\fmn opqrstu";
    // Sizes 0 to 20 give no full word, one and two full words, and each possible remainder from 0
    // to 7 bytes.
    for (std::size_t size = 0; size <= 20; ++size) {
        // When cr equals size no byte is replaced, so each size also runs once without a carriage
        // return.
        for (std::size_t cr = 0; cr <= size; ++cr) {
            std::string text = pattern.substr(0, size);
            if (cr < size) text[cr] = '\r';
            SCOPED_TRACE(testing::Message() << "size " << size << ", carriage return at " << cr);
            // The two expectations differ in tab, vertical tab and form feed: the plain form keeps
            // them, the safe form turns them into 0xB7 like a blank. A line feed becomes a bar in
            // both.
            std::string expectedPlain, expectedSafe;
            for (char c : text) {
                if (c == '\r') continue;
                const bool blank = c == ' ' || c == '\t' || c == '\v' || c == '\f';
                expectedPlain += c == ' ' ? '\xB7' : c == '\n' ? '|' : c;
                expectedSafe += blank ? '\xB7' : c == '\n' ? '|' : c;
            }
            EXPECT_EQ(plainEncoding(text), expectedPlain);

            std::string into(text.size() + 8, '#');
            // The buffer starts eight bytes longer than the text and filled with '#'. The returned
            // length cuts it, so a length that is too large would show as stray '#' bytes.
            into.resize(field_codec::encodeInto(into.data(), text, true));
            EXPECT_EQ(into, expectedSafe);

            std::string inPlace = text;
            // Working in place is possible because a byte becomes one byte or none, so the output
            // cannot overtake the input.
            inPlace.resize(field_codec::encodeInPlace(inPlace.data(), inPlace.size(), true));
            EXPECT_EQ(inPlace, expectedSafe);

            // Starting from "x" shows that the field goes behind what the buffer already holds.
            // The second call starts empty and leaves out both the safe form and the end mark.
            std::string appended = "x";
            field_codec::appendField(appended, text, true, true, '\n');
            EXPECT_EQ(appended, "x" + expectedSafe + dot + "\n");
            appended = "";
            field_codec::appendField(appended, text, false, false, '\t');
            EXPECT_EQ(appended, expectedPlain + "\t");
        }
    }
}

// One token through the whole-number rules. next: bytes the stream-like scan takes (when ok).
struct WholeCase {
    std::string token;
    // Empty when the scan must fail, either because no digits come first or because the value does
    // not fit in 32 bits.
    std::optional<long long> scanned; // Stream and Sticky
    std::size_t next;
    // This rule needs the whole token to be a number: "12abc" scans as 12 but is refused here.
    std::optional<int32_t> strict;
    std::optional<int> checked;
};

// Each token goes through three rules that differ in strictness. For "0x10" the scan takes the 0
// and stops at the x after one byte, the strict rule refuses the token, and the checked rule reads
// 16.
TEST(FieldCodec, WholeNumbersByEachRule) {
    const std::vector<WholeCase> cases = {
        {"42", 42, 2, 42, 42},
        {"-7", -7, 2, -7, -7},
        {"+7", 7, 2, 7, 7},
        {"007", 7, 3, 7, 7},
        // The scan stops at the first other byte, which stays; the whole token is no number.
        {"12abc", 12, 2, std::nullopt, std::nullopt},
        {"3" + dot, 3, 1, std::nullopt, std::nullopt},
        {"1.5", 1, 1, std::nullopt, std::nullopt},
        {"123456789", 123456789, 9, 123456789, 123456789},
        {"-123456789", -123456789, 10, -123456789, -123456789},
        {"1234567890", 1234567890, 10, 1234567890, 1234567890},
        {"2147483647", 2147483647, 10, 2147483647, 2147483647},
        {"-2147483648", -2147483648LL, 11, std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt, 0, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, 0, std::nullopt, std::nullopt},
        {"+-1", std::nullopt, 0, std::nullopt, std::nullopt},
        {"-", std::nullopt, 0, std::nullopt, std::nullopt},
        {"", std::nullopt, 0, std::nullopt, std::nullopt},
        {"five", std::nullopt, 0, std::nullopt, std::nullopt},
        // Only the checked rule, which takes a user's entry, reads hexadecimal and trims.
        {"$1F", std::nullopt, 0, std::nullopt, 31},
        {"0x10", 0, 1, std::nullopt, 16},
        {" 5 ", std::nullopt, 0, std::nullopt, 5},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.token);
        const char* begin = c.token.data();
        const field_codec::ScannedWhole scanned =
            field_codec::scanWhole(begin, begin + c.token.size(), std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max());
        EXPECT_EQ(scanned.ok, c.scanned.has_value());
        if (c.scanned) {
            EXPECT_EQ(scanned.value, *c.scanned);
            EXPECT_EQ(static_cast<std::size_t>(scanned.next - begin), c.next);
        } else {
            EXPECT_EQ(scanned.value, 0); // a failed read gives 0, as the sticky reader returns
        }
        // No case has -99 as its value, so finding it afterwards proves that a refused token wrote
        // nothing.
        int32_t strict = -99;
        EXPECT_EQ(field_codec::strictNumber(c.token, strict), c.strict.has_value());
        EXPECT_EQ(strict, c.strict.value_or(-99)); // untouched when refused
        EXPECT_EQ(field_codec::checkedWhole(c.token, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()),
                  c.checked);
    }
}

// Both limits belong to the range: 32768 fails against an upper limit of 32767 and passes against
// 32768. For strictNumber the range comes from the type of the target, so 40000 does not fit an
// int16_t.
TEST(FieldCodec, NarrowerRangesRefuseWhatLiesOutside) {
    const char* token = "32768";
    EXPECT_FALSE(field_codec::scanWhole(token, token + 5, -32768, 32767).ok);
    EXPECT_TRUE(field_codec::scanWhole(token, token + 5, -32768, 32768).ok);
    EXPECT_EQ(field_codec::checkedWhole("3", 0, 2), std::nullopt);
    EXPECT_EQ(field_codec::checkedWhole("2", 0, 2), 2);
    int16_t small = 0;
    EXPECT_FALSE(field_codec::strictNumber("40000", small));
}

struct RealCase {
    std::string token;
    std::optional<double> value;
    // Bytes consumed, counted from the start of the token; 0 when the read fails.
    std::size_t next;
};

// The scan takes the longest prefix that is a number. In "4e+" the exponent has no digits, so the
// position goes back to just behind the 4. A comma ends the number, so "1,5" gives 1. A value too
// large for a double, as in "1e999", is refused and not turned into infinity.
TEST(FieldCodec, RealNumbersByTheStreamLikeRule) {
    const std::vector<RealCase> cases = {
        {"1.5", 1.5, 3},
        {"-0.25x", -0.25, 5},
        {"+2", 2.0, 2},
        {".5", 0.5, 2},
        {"3.", 3.0, 2},
        {"1.5e3|", 1500.0, 5},
        {"2E-1", 0.2, 4},
        // An exponent without digits is not part of the number.
        {"4e", 4.0, 1},
        {"4e+", 4.0, 1},
        {"1,5", 1.0, 1},
        {"-.", std::nullopt, 0},
        {"e5", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"1e999", std::nullopt, 0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.token);
        const char* p = c.token.data();
        // No case expects -1, so it shows that a failed scan leaves the target as it was.
        double value = -1.0;
        EXPECT_EQ(field_codec::scanReal(p, c.token.data() + c.token.size(), value), c.value.has_value());
        EXPECT_DOUBLE_EQ(value, c.value.value_or(-1.0));
        EXPECT_EQ(static_cast<std::size_t>(p - c.token.data()), c.next);
    }
}

struct CutCase {
    const char* name;
    std::string bytes;
    int cutToken; // index of the token found cut, -1 for none
};

// The token before the last one decides. "Riv" at the very end follows "Ash" with its mark, so
// index 2 is reported as cut. In "12\t5" the 12 has no mark, so the 5 passes as a bare number,
// while a 5 right after a marked text counts as cut.
TEST(FieldCodec, ACutTextIsTheLastTokenWithoutTheMarkAfterOneThatHadIt) {
    const std::vector<CutCase> cases = {
        {"whole", "Head" + dot + "\nAsh" + dot + "\tRiver" + dot + "\n", -1},
        {"cut inside the last text", "Head" + dot + "\nAsh" + dot + "\tRiv", 2},
        {"cut right after the mark", "Head" + dot + "\nAsh" + dot + "\tRiver" + dot, -1},
        {"white space after the last token", "Head" + dot + "\nAsh" + dot + "\tRiv\n", -1},
        {"a bare number last", "Head" + dot + "\n12\t5", -1},
        {"a number cut after a text", "Head" + dot + "\nAsh" + dot + "\t5", 2},
        {"one token", "Head", -1},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One watch per text, fed with each token in order, because its verdict on a token depends
        // on the one before.
        field_codec::MarkWatch marks;
        std::size_t pos = 0;
        std::string_view raw;
        int cut = -1;
        for (int index = 0; field_codec::nextToken(c.bytes, pos, raw); ++index)
            if (marks.take(raw, pos == c.bytes.size())) cut = index;
        EXPECT_EQ(cut, c.cutToken);
    }
}

// Unlike the watch above, this check looks at a single token. A missing mark counts when the token
// touches the end of the file and the caller expects a mark there; with either flag false the
// result is false.
TEST(FieldCodec, AReaderThatExpectsAMarkOnEveryTextFindsItMissingAtTheEnd) {
    EXPECT_TRUE(field_codec::cutOff("River", true, true));
    EXPECT_FALSE(field_codec::cutOff("River" + dot, true, true));
    EXPECT_FALSE(field_codec::cutOff("River", false, true)); // white space followed it
    EXPECT_FALSE(field_codec::cutOff("5", true, false));
    EXPECT_FALSE(field_codec::cutOff("", true, false));
}

// A lone carriage return is accepted as a line break. A tab or an end mark in last place means the
// row was not finished, and an empty file has no whole line either.
TEST(FieldCodec, AFileWholeToItsLastLineEndsWithALineBreak) {
    EXPECT_TRUE(field_codec::lastLineWhole("a" + dot + "\n"));
    EXPECT_TRUE(field_codec::lastLineWhole("a\r"));
    EXPECT_FALSE(field_codec::lastLineWhole("a" + dot + "\t"));
    EXPECT_FALSE(field_codec::lastLineWhole("a" + dot));
    EXPECT_FALSE(field_codec::lastLineWhole(""));
}

TEST(FieldCodec, TokensAreTheRunsBetweenWhiteSpace) {
    // Leading, repeated and trailing white space must give no empty tokens. The control byte 0x01
    // is not white space and stays in its token.
    const std::string bytes = " \tone\v\ftwo\r\n" + dot + "\x01 ";
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    std::string_view raw;
    while (field_codec::nextToken(bytes, pos, raw))
        tokens.emplace_back(raw);
    EXPECT_EQ(tokens, (std::vector<std::string>{"one", "two", dot + "\x01"}));
    // The last call finds no token but still moves pos over the trailing blank, so a caller can
    // tell that all bytes were used.
    EXPECT_EQ(pos, bytes.size());
}

} // namespace
