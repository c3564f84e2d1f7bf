// Arbitrary bytes to the single thread-item file's reader. It never writes past its 15 ranks or the
// 10 talents and spells of a rank; whatever it accepts exports and reads back to the same file.
// The first byte picks the decimal separator (bit 0), the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Functions.h"
#include "ThreadItemFile.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    DecimalPointIsDot = (data[0] & 1) == 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const thread_item_file::Reading reading = thread_item_file::read(bytes);
    const ThreadItem& item = reading.item;
    check(reading.found);
    for (const ThreadItemRank& rank : item.Ranks) {
        check(rank.TalentCount >= 0 && rank.TalentCount <= ThreadItemRank::ListCapacity);
        check(rank.SpellCount >= 0 && rank.SpellCount <= ThreadItemRank::ListCapacity);
    }
    if (!reading.ok()) return 0;
    check(item.MaxRank >= 0 && item.MaxRank <= ThreadItem::MaxRankLimit);
    check(item.LPCostBase >= 0 && item.LPCostBase <= 34);
    const std::string exported = thread_item_file::text(item);
    const thread_item_file::Reading again = thread_item_file::read(exported);
    check(again.ok());
    check(thread_item_file::text(again.item) == exported);
    return 0;
}
