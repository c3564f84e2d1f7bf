#pragma once
// Taking an entry out of the used entries of a fixed-capacity list.
#include <algorithm>
#include <utility>

#include "Functions.h"

// Removes used entry `index`: the later entries move up one place, the freed last entry is reset
// and the count (held within the capacity) drops by one. False, with nothing changed, when index
// names no used entry.
template <class List> bool removeUsed(List& list, int& count, int index) {
    const auto entries = used(list, count);
    if (index < 0 || index >= static_cast<int>(entries.size())) return false;
    std::move(entries.begin() + index + 1, entries.end(), entries.begin() + index);
    entries.back() = typename List::value_type{};
    count = static_cast<int>(entries.size()) - 1;
    return true;
}
