// Arbitrary bytes through the field reader in both modes, through the in-memory token decoder that
// the rule-table and character-file readers use (which must give the same fields), and through the
// number rules of the field codec and the number checks.
#include "FieldCodec.h"
#include "Functions.h"
#include "FuzzSupport.h"
#include "LookupReader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz::check;

// The fields of the bytes as the stream reader gives them.
std::vector<std::string> streamFields(const std::string& bytes, bool numeric) {
    std::vector<std::string> fields;
    std::istringstream in(bytes);
    std::string field;
    for (;;) {
        ReadField(field, in, numeric);
        if (in.fail()) break;
        fields.push_back(field);
        check(fields.size() <= bytes.size()); // every field consumes at least one byte
    }
    check(field.empty());
    return fields;
}

// The same through the codec's raw tokens and the in-memory decoder.
std::vector<std::string> tokenFields(const std::string& bytes, bool numeric) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    std::string_view raw;
    while (field_codec::nextToken(bytes, pos, raw))
        fields.push_back(decodeFieldToken(raw.data(), raw.data() + raw.size(), numeric));
    return fields;
}

// The number rules agree where they overlap: a token the strict rule takes whole is scanned whole,
// to the same value, by the stream-like rule; the checked rule is the user-entry check.
void checkNumberRules(const std::string& bytes) {
    constexpr long long low = INT32_MIN;
    constexpr long long high = INT32_MAX;
    const char* begin = bytes.data();
    const char* end = begin + bytes.size();
    const field_codec::ScannedWhole scanned = field_codec::scanWhole(begin, end, low, high);
    check(scanned.next >= begin && scanned.next <= end);
    check(scanned.ok || scanned.value == 0);
    int32_t strict = 0;
    if (field_codec::strictNumber(bytes, strict)) check(scanned.ok && scanned.value == strict && scanned.next == end);
    check(field_codec::checkedWhole(bytes, low, high) == toInteger(bytes));
    const char* p = begin;
    double real = 0.0;
    if (field_codec::scanReal(p, end, real)) check(p > begin && p <= end);
    else check(p == begin);
}

// The same through the rule-table reader's token reader.
std::vector<std::string> readerFields(const std::string& bytes, bool numeric) {
    std::vector<std::string> fields;
    auto reader = lookup_detail::TokenReader::fromBytes(bytes);
    std::string field;
    while (numeric ? reader.numeric(field) : reader.text(field))
        fields.push_back(field);
    check(field.empty() && reader.atEnd());
    return fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the locale flag; the rest is the stream.
    DecimalPointIsDot = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    for (bool numeric : {false, true}) {
        const std::vector<std::string> fields = streamFields(bytes, numeric);
        check(fields == tokenFields(bytes, numeric));
        check(fields == readerFields(bytes, numeric));
        std::ostringstream out;
        for (const std::string& field : fields) {
            // A decoded field is trimmed and never longer than its token.
            check(field.empty() || (static_cast<unsigned char>(field.front()) > 32 &&
                                    static_cast<unsigned char>(field.back()) > 32));
            check(field.size() <= bytes.size());
            WriteField(field, out, false, true);
            (void)IsInteger(field);
            (void)IsFloat(field);
        }
        // Writing the text fields and reading them back gives the same texts.
        if (!numeric) check(streamFields(out.str(), false) == fields);
    }
    const bool integer = IsInteger(bytes);
    check(integer == toInteger(bytes).has_value());
    check(!IsFloat(bytes) || toFloat(bytes).has_value());
    checkNumberRules(bytes);
    int32_t decimal = 0;
    if (field_codec::strictNumber(bytes, decimal)) check(toInteger(bytes) == decimal);
    double cost = 0;
    (void)lookup_detail::parseCost(bytes, cost);
    (void)htmlEscape(bytes);
    (void)HandBlockHtml(bytes);
    return 0;
}
