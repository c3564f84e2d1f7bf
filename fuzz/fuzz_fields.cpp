// Arbitrary bytes through the field reader in both modes and through the number checks.
#include "Functions.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the locale flag; the rest is the stream.
    DecimalPointIsDot = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    for (bool numeric : {false, true}) {
        std::istringstream in(bytes);
        std::string field;
        std::size_t fields = 0;
        for (;;) {
            ReadField(field, in, numeric);
            if (in.fail()) break;
            // A decoded field is trimmed and never longer than its token.
            if (!field.empty() && (static_cast<unsigned char>(field.front()) <= 32 ||
                                   static_cast<unsigned char>(field.back()) <= 32))
                __builtin_trap();
            if (field.size() > bytes.size()) __builtin_trap();
            // Writing the field and reading it back gives the same text.
            std::ostringstream out;
            WriteField(field, out, true, true);
            std::istringstream again(out.str());
            std::string back;
            ReadField(back, again, false);
            if (!numeric && field.find_first_of("\t\v\f") == std::string::npos && back != field)
                __builtin_trap();
            (void)IsInteger(field);
            (void)IsFloat(field);
            if (++fields > bytes.size()) __builtin_trap(); // every field consumes at least one byte
        }
        if (!field.empty()) __builtin_trap();
    }
    const bool integer = IsInteger(bytes);
    if (integer != toInteger(bytes).has_value()) __builtin_trap();
    (void)IsFloat(bytes);
    (void)HandBlockHtml(bytes);
    return 0;
}
