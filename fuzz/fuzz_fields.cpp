// Arbitrary bytes through the field reader in both modes, through the in-memory token decoder that
// the rule-table and character-file readers use (which must give the same fields), and through the
// number checks.
#include "Functions.h"
#include "FuzzSupport.h"
#include "LookupReader.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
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

// The same through the raw tokens and the in-memory decoder.
std::vector<std::string> tokenFields(const std::string& bytes, bool numeric) {
    std::vector<std::string> fields;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    for (;;) {
        while (p != end && isFieldSpace(static_cast<unsigned char>(*p)))
            ++p;
        if (p == end) break;
        const char* start = p;
        while (p != end && !isFieldSpace(static_cast<unsigned char>(*p)))
            ++p;
        fields.push_back(decodeFieldToken(start, p, numeric));
    }
    return fields;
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
    int32_t decimal = 0;
    if (lookup_detail::parseDecimal(bytes, decimal)) check(toInteger(bytes) == decimal);
    double cost = 0;
    (void)lookup_detail::parseCost(bytes, cost);
    (void)htmlEscape(bytes);
    (void)HandBlockHtml(bytes);
    return 0;
}
