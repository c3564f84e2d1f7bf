// The token format of every file: how one text field is written and read back.
#include "Functions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Kept apart from the text that follows it, because a hexadecimal escape takes in all hex digits
// after it: written as one literal, the mark and the c of "a|b" + dot + "c" would merge into one
// escape.
const std::string dot = "\xB7";

// Restores the decimal-point flag a test changed.
struct DecimalPointScope {
    // The initializer runs before the constructor's body, so this holds the old flag and not the
    // new one.
    bool saved = DecimalPointIsDot;
    explicit DecimalPointScope(bool isDot) { DecimalPointIsDot = isDot; }
    // The flag is global; left changed, it would alter how later tests read numbers.
    ~DecimalPointScope() { DecimalPointIsDot = saved; }
};

std::string written(const std::string& text, bool endOfRow, bool endMark = true) {
    std::ostringstream out;
    WriteField(text, out, endOfRow, endMark);
    return out.str();
}

// Splits bytes into fields until a read fails. A lone end mark is a field with empty text and is
// kept, so the end has to be told by fail() and not by an empty result.
std::vector<std::string> readAll(const std::string& bytes, bool numeric = false) {
    std::istringstream in(bytes);
    std::vector<std::string> fields;
    std::string field;
    for (;;) {
        ReadField(field, in, numeric);
        if (in.fail()) break;
        fields.push_back(field);
    }
    // The failing read must also have cleared the text of the field before it.
    EXPECT_EQ(field, "");
    return fields;
}

struct WriteCase {
    std::string text;
    bool endOfRow;
    bool endMark;
    std::string bytes;
};

// In "first\r\nsecond" the carriage return is dropped and the line feed becomes a bar. The mark
// and then the separator follow, a tab within a row or a line feed at its end. An empty text still
// writes its mark, otherwise the reader would skip the field and shift those after it.
TEST(WriteField, EncodesBlanksLineBreaksAndTheEndMark) {
    const std::vector<WriteCase> cases = {
        {"", false, true, dot + "\t"},
        {"", true, true, dot + "\n"},
        {"Amber Cairn settings", true, true, "Amber" + dot + "Cairn" + dot + "settings" + dot + "\n"},
        {"first\r\nsecond", false, true, "first|second" + dot + "\t"},
        {"  lead", false, true, dot + dot + "lead" + dot + "\t"},
        {"Version", false, false, "Version\t"},
        {"a|b" + dot + "c", false, true, "a|b" + dot + "c" + dot + "\t"},
        // Keyword lines carry their TAB on purpose: it splits the line into key and value.
        {"  Identifier\tWarrior", true, true, dot + dot + "Identifier\tWarrior" + dot + "\n"},
        {"\xE9t\xE9", false, true, "\xE9t\xE9" + dot + "\t"},
    };
    for (const WriteCase& c : cases)
        EXPECT_EQ(written(c.text, c.endOfRow, c.endMark), c.bytes) << "text: " << c.text;
}

TEST(WriteField, FailedStreamSwallowsTheWrite) {
    // The folder does not exist, so opening fails. The write has to pass without an exception,
    // leaving the failure in the stream's state for the caller to check.
    std::ofstream out("/nonexistent-folder/x.mo2data");
    WriteField("text", out, true, true);
    EXPECT_TRUE(out.fail());
}

struct RoundTrip {
    std::string text;
    // Differs from text where the encoding loses something: outer white space is trimmed, a bar
    // comes back as a line feed, and a 0xB7 inside the text comes back as a blank.
    std::string readBack;
};

TEST(ReadField, ReadsBackWhatWasWrittenTrimmed) {
    const std::vector<RoundTrip> cases = {
        {"", ""},
        {"Amber Cairn settings", "Amber Cairn settings"},
        {"  padded  ", "padded"},
        {"\nline\n", "line"},
        {"   ", ""},
        {"first\r\nsecond", "first\nsecond"},
        {"a|b", "a\nb"},
        {"a" + dot + "b", "a b"},
        {"\xB7\xE9\xB7", "\xE9"}, // bytes above 127 are kept, 0xB7 still decodes
        {"0.75", "0.75"},
    };
    for (const RoundTrip& c : cases) {
        // The second field shows that reading the first one takes no more than its own token, also
        // when its text is empty or all blanks.
        std::istringstream in(written(c.text, false) + written("next", true));
        std::string field;
        ReadField(field, in, false);
        EXPECT_EQ(field, c.readBack) << "text: " << c.text;
        ReadField(field, in, false);
        EXPECT_EQ(field, "next");
    }
}

// One written line comes back as two fields. The indent, encoded as marks, is trimmed from the
// key, and the end mark sits behind the value, so the key has none of its own.
TEST(ReadField, KeywordLineReadsAsKeyAndValue) {
    std::ostringstream out;
    WriteField("    Identifier\tWarrior", out, true, true);
    WriteField("  Name\tSword Master", out, true, true);
    EXPECT_EQ(readAll(out.str()),
              (std::vector<std::string>{"Identifier", "Warrior", "Name", "Sword Master"}));
}

TEST(ReadField, SplitsAtEveryWhiteSpaceAndAcceptsCarriageReturns) {
    EXPECT_EQ(readAll("a\tb\r\nc\vd\fe  f\n\n"), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(ReadField, NulInsideTokenEndsTheText) {
    // The explicit length 5 is needed because a plain literal would end at the NUL. The bytes
    // behind the NUL are dropped, but the token is still consumed up to the tab, so "next" is read
    // correctly.
    const std::string bytes = std::string("ab\0cd", 5) + "\tnext";
    EXPECT_EQ(readAll(bytes), (std::vector<std::string>{"ab", "next"}));
}

// The readers that own their file decode each token where it lies, in one pass (the character
// file) or token by token (the tables): both give exactly the texts ReadField reads.
TEST(ReadField, InPlaceDecodersReadWhatTheStreamReads) {
    const std::vector<std::string> files = {
        "Plain" + dot + "\tTwo" + dot + "words" + dot + "\n",
        dot + dot + "|Lead" + dot + "and" + dot + "trail|" + dot + "\t|" + dot + "|\t" + dot + "\n",
        "in|side" + dot + "\x01ctl\x02" + dot + "\t\x01\x1f\t\x80high\xff\n",
        std::string("ab\0c", 4) + dot + "d\tnext" + std::string("\0\tx\0", 4),
        "no" + dot + "line" + dot + "break",
        "a\tb\r\nc\vd\fe  f\n\n",
    };
    for (const std::string& file : files) {
        const std::vector<std::string> expected = readAll(file);
        // The decoders overwrite the bytes they work on, so each gets its own copy and file stays
        // intact for the failure message.
        std::string bytes = file, again = file;
        std::vector<std::string> onePass, byToken;
        for (char *at = bytes.data(), *end = at + bytes.size(); at != end;) {
            // White space is skipped here, so the decoder is called with at on the first byte of a
            // token. It moves at forward itself, which is what ends the loop.
            if (isFieldSpace(*at)) {
                ++at;
                continue;
            }
            onePass.emplace_back(takeFieldTextInPlace(at, end));
        }
        // In this form the caller finds the token's bounds and the decoder gets just that range.
        for (char *at = again.data(), *end = at + again.size(); at != end;) {
            char* start = at;
            while (at != end && !isFieldSpace(*at))
                ++at;
            if (at != start) byToken.emplace_back(decodeFieldTokenInPlace(start, at, false));
            // The last token may end with the buffer, and stepping on from there would pass end
            // and miss the loop's stop condition.
            if (at != end) ++at;
        }
        EXPECT_EQ(onePass, expected) << file;
        EXPECT_EQ(byToken, expected) << file;
    }
}

// The one-pass decoder takes sixteen bytes at a time where as many are left: tokens of every length
// up to three such pieces, starting at every place in a piece, with marks, bars, a NUL, control and
// high bytes at every place, read as the stream reads them, and so are the tokens after them.
TEST(ReadField, TheOnePassDecoderReadsLongTokensAsTheStreamReads) {
    const std::string kinds[] = {"a", dot, "|", std::string(1, '\0'), "\x01", "\x92", "Z"};
    // Leads of 0 to 16 blanks shift the token through every offset within sixteen bytes, and once
    // round to the start.
    for (std::size_t lead = 0; lead < 17; ++lead)
        for (std::size_t length = 1; length <= 48; ++length)
            for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
                std::string token;
                // Every fifth byte, from index 2 on, is a special one; the rest are letters from b
                // to u. With kind 0, index 2 gets a bar, index 7 an "a" and index 12 the byte
                // 0x92. As kind runs through its values, each of these places sees all the kinds.
                for (std::size_t i = 0; i < length; ++i)
                    token += i % 5 == 2 ? kinds[(kind + i) % std::size(kinds)] : std::string(1, 'b' + i % 20);
                // The token comes twice: first with more text behind it, then as the last bytes of
                // the buffer with no separator, where a read of a full piece could run past the
                // end.
                const std::string file = std::string(lead, ' ') + token + "\tnext" + dot + "|" + dot + "\n" + token;
                const std::vector<std::string> expected = readAll(file);
                std::string bytes = file;
                std::vector<std::string> onePass;
                for (char *at = bytes.data(), *end = at + bytes.size(); at != end;) {
                    if (isFieldSpace(*at)) {
                        ++at;
                        continue;
                    }
                    onePass.emplace_back(takeFieldTextInPlace(at, end));
                }
                // Stops at the first mismatch, since there are 17 * 48 * 7 = 5712 combinations to
                // fail.
                ASSERT_EQ(onePass, expected) << lead << " " << length << " " << kind;
            }
}

struct NumericCase {
    std::string token;
    bool numeric;
    // The value given to DecimalPointIsDot while the case runs.
    bool pointLocale;
    std::string result;
};

// Numeric mode turns either separator into the one the flag asks for: "0.75" becomes "0,75" with
// the flag false and stays with it true. It does not check that the text is a number, so "b.c"
// changes as well. Without numeric mode the flag has no effect.
TEST(ReadField, NumericModeSwapsTheDecimalSeparatorForTheLocale) {
    const std::vector<NumericCase> cases = {
        {"0.75", true, false, "0,75"},
        {"0,75", true, true, "0.75"},
        {"0.75", true, true, "0.75"},
        {"0,75", true, false, "0,75"},
        {"0.75", false, false, "0.75"},
        {"0,75", false, true, "0,75"},
        {"1" + dot + "2" + dot, true, false, "1 2"}, // 0xB7 decodes first, then the trim
        {"a|b.c", true, false, "a\nb,c"},
    };
    for (const NumericCase& c : cases) {
        DecimalPointScope scope(c.pointLocale);
        std::istringstream in(c.token);
        std::string field;
        ReadField(field, in, c.numeric);
        EXPECT_EQ(field, c.result) << c.token << " numeric " << c.numeric << " point " << c.pointLocale;
    }
}

TEST(ReadField, EndOfStreamGivesEmptyTextEveryTime) {
    std::istringstream in("only" + dot + "\n");
    std::string field;
    ReadField(field, in, false);
    EXPECT_EQ(field, "only");
    // The line break behind the token stopped the read, so the stream has not yet run out.
    EXPECT_FALSE(in.fail());
    for (int i = 0; i < 3; ++i) {
        // Refilled in each round, so that every failed read is seen to clear it.
        field = "stale";
        ReadField(field, in, false);
        EXPECT_EQ(field, "");
        EXPECT_TRUE(in.fail());
        EXPECT_TRUE(in.eof());
    }
}

// Reaching the end while taking a token sets eof but not fail. A loop that stopped on eof() would
// lose this field, so readers must test fail() after the read.
TEST(ReadField, LastTokenWithoutLineBreakIsReadAndSetsEof) {
    std::istringstream in("a\tlast");
    std::string field;
    ReadField(field, in, false);
    ReadField(field, in, false);
    EXPECT_EQ(field, "last");
    EXPECT_FALSE(in.fail());
    EXPECT_TRUE(in.eof());
}

TEST(ReadField, UnopenedFileGivesEmptyText) {
    std::ifstream in("/nonexistent-folder/Talents.mo2data");
    std::string field = "stale";
    ReadField(field, in, false);
    EXPECT_EQ(field, "");
    EXPECT_TRUE(in.fail());
}

// Extracting a number leaves the separator behind it in the stream. ReadField has to skip that tab
// before "two words", just as the extraction skips the one ReadField may leave.
TEST(ReadField, InterleavesWithNumberExtraction) {
    // Readers take numbers with the stream's own extraction between text fields.
    std::ostringstream out;
    WriteField("Version", out, false, false);
    out << 1.5023 << '\t' << -12 << '\t';
    WriteField("two words", out, true, true);
    out << 0 << '\n';
    EXPECT_EQ(out.str(), "Version\t1.5023\t-12\ttwo" + dot + "words" + dot + "\n0\n");

    std::istringstream in(out.str());
    std::string text;
    double version = 0;
    int number = 0;
    ReadField(text, in, false);
    EXPECT_EQ(text, "Version");
    in >> version >> number;
    EXPECT_DOUBLE_EQ(version, 1.5023);
    EXPECT_EQ(number, -12);
    ReadField(text, in, false);
    EXPECT_EQ(text, "two words");
    in >> number;
    EXPECT_EQ(number, 0);
    ReadField(text, in, false);
    // Just the final line break is left, which is no token, so the read fails.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(in.fail());
}

TEST(SafeFieldText, ReplacesTheBytesThatWouldSplitAField) {
    // Line feed and carriage return stay, because WriteField itself turns the one into a bar and
    // drops the other.
    EXPECT_EQ(safeFieldText("a\tb\vc\fd\ne\r"), "a b c d\ne\r");
    std::ostringstream out;
    // Without the replacement the tab would split this into two fields, as it does on purpose in
    // keyword lines.
    WriteField(safeFieldText("Sword\tof Fire"), out, true, true);
    EXPECT_EQ(readAll(out.str()), (std::vector<std::string>{"Sword of Fire"}));
}

} // namespace
