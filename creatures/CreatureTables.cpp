// The creature builder's start-up tables and its CreatureLP reader.
#include <array>
#include <cstdint>

#include "Lookup.h"
#include "LookupReader.h"

void Lookup::LoadCreatureTables(LoadProgress* progress) {
    auto step = [progress](int position) {
        if (progress) progress->setPosition(position);
    };
    LoadAttributes();
    step(20);
    LoadStepToDice();
    step(40);
    LoadEquipment();
    step(60);
    LoadCreatures(); // sorts by species too
    step(80);
    LoadCreatureLP();
    step(100);
}

void Lookup::LoadCreatureLP() {
    using lookup_detail::TokenReader;
    // Whatever the file does not give is 0; row 40 stands for 40 and above and takes row 39.
    for (auto& row : CreatureLP)
        row = {0, 0, 0};
    const auto file = dataFile("CreatureLP");
    GatheredMessages messages(lookup_detail::tableSubject(file));
    TokenReader in(file, MemoryData);
    if (lookup_detail::startTable(in, file, 4)) {
        // Cell by cell: every cell read before a problem is kept; the reading ends there, with one
        // message naming the row (counted from 1 after the header, as the table's rows are).
        TokenReader::Number result = TokenReader::Number::Ok;
        std::size_t r = 1;
        for (; r < CreatureLPCapacity - 1 && result == TokenReader::Number::Ok; ++r)
            for (std::size_t c = 0; c < 3 && result == TokenReader::Number::Ok; ++c) {
                int32_t cell = 0;
                result = in.integer(cell);
                if (result == TokenReader::Number::Ok) CreatureLP[r][c] = cell;
            }
        if (result == TokenReader::Number::Ok) lookup_detail::reportRowsBeyond(in, file, 3);
        if (result == TokenReader::Number::End) lookup_detail::reportEndsEarly(file);
        if (result == TokenReader::Number::NotANumber)
            lookup_detail::reportNotANumber(file, in.peekText(), "rule table",
                                            lookup_detail::rowAndEntry(static_cast<long long>(r - 1), {}));
    }
    CreatureLP[CreatureLPCapacity - 1] = CreatureLP[CreatureLPCapacity - 2];
}
