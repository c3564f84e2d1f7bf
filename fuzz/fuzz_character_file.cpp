// Arbitrary bytes to the character-file reader, against a small rule-table store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "../tests/builder/CharacterFileTables.h"
#include "Character.h"
#include "CharacterFile.h"
#include "Dialogs.h"

namespace {

Lookup& tables() {
    static std::unique_ptr<Lookup> lookup = [] {
        // Every import question is answered as cancelled, so no skill table is ever rewritten.
        static SilentDialogs silent;
        setDialogs(&silent);
        return charfiletables::makeLookup(std::filesystem::temp_directory_path() / "ac-fuzz-character-file");
    }();
    return *lookup;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Lookup& lookup = tables();
    auto character = std::make_unique<Character>();
    std::string warnings;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (loadCharacterBytes(*character, bytes, warnings, lookup)) {
        // A character that loaded writes and reads back without trouble.
        const std::string again = characterFileText(*character, lookup, character->PortraitFile);
        auto second = std::make_unique<Character>();
        std::string more;
        if (!loadCharacterBytes(*second, again, more, lookup)) __builtin_trap();
    }
    return 0;
}
