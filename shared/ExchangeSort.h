#pragma once
// The exchange sort of Functions.h run on whole-number ranks instead of the entries: each entry's
// key is computed once, the keys are ranked (equal keys, equal ranks), and the exchanges are made
// on the ranks. Since rank(j) < rank(i) exactly when key(j) < key(i), every exchange is the one
// the plain sort makes, so the resulting order is the same, equal keys included.
#include <algorithm>
#include <numeric>
#include <span>
#include <type_traits>
#include <vector>

#include "Functions.h"

namespace exchange_detail {

// order[k] is the entry that the exchange sort over these ranks puts at place k.
inline std::vector<int> orderOfRanks(std::vector<int> ranks) {
    const int count = static_cast<int>(ranks.size());
    std::vector<int> order(ranks.size());
    std::iota(order.begin(), order.end(), 0);
    int* rank = ranks.data();
    int* at = order.data();
    ::exchangeSort(
        count, [&](int j, int i) { return rank[j] < rank[i]; },
        [&](int i, int j) {
            std::swap(rank[i], rank[j]);
            std::swap(at[i], at[j]);
        });
    return order;
}

} // namespace exchange_detail

// The order in which the exchange sort by key(entry) (compared with <) leaves the entries:
// order[k] is the index of the entry that ends at place k. The key is computed once per entry;
// a key returned by reference is not copied.
template <class T, class Key> std::vector<int> exchangeSortOrder(const T* entries, int count, Key&& key) {
    if (count < 1) return {};
    using Result = std::invoke_result_t<Key&, const T&>;
    constexpr bool byReference = std::is_reference_v<Result>;
    using Stored = std::conditional_t<byReference, const std::remove_reference_t<Result>*, Result>;
    std::vector<Stored> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (const T& entry : std::span(entries, static_cast<std::size_t>(count))) {
        if constexpr (byReference)
            keys.push_back(&key(entry));
        else
            keys.push_back(key(entry));
    }
    auto value = [&](int i) -> const auto& {
        if constexpr (byReference)
            return *keys[i];
        else
            return keys[i];
    };
    std::vector<int> byKey(static_cast<std::size_t>(count));
    std::iota(byKey.begin(), byKey.end(), 0);
    // Keys already in order (no entry before its predecessor) are never exchanged: a table saved in
    // order and loaded again costs one pass.
    bool inOrder = true;
    for (int i = 1; i < count && inOrder; ++i)
        inOrder = !(value(i) < value(i - 1));
    if (inOrder) return byKey;
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return value(a) < value(b); });
    std::vector<int> ranks(static_cast<std::size_t>(count));
    int rank = 0;
    for (std::size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && value(byKey[k - 1]) < value(byKey[k])) ++rank;
        ranks[static_cast<std::size_t>(byKey[k])] = rank;
    }
    // With every key different there is one order that sorts them, and the exchanges end in it.
    if (rank == count - 1) return byKey;
    return exchange_detail::orderOfRanks(std::move(ranks));
}

// Puts the entries in the order exchangeSortOrder gives, moving each record once; nothing moves
// when the entries are in order already. Returns the order (empty for fewer than two entries).
template <class T, class Key> std::vector<int> exchangeSortByKey(T* entries, int count, Key&& key) {
    if (count < 2) return {};
    std::vector<int> order = exchangeSortOrder(static_cast<const T*>(entries), count, key);
    bool moved = false;
    for (auto [place, from] : indexed(std::span(order)))
        if (from != place) moved = true;
    if (!moved) return order;
    // The records move along the cycles of the order with one of them aside at a time: a copy of
    // the whole table (megabytes for the creatures) would be left as freed memory afterwards.
    std::vector<bool> placed(static_cast<std::size_t>(count));
    for (int start = 0; start < count; ++start) {
        if (placed[static_cast<std::size_t>(start)] || order[static_cast<std::size_t>(start)] == start) continue;
        T aside = std::move(entries[start]);
        int place = start;
        for (int from = order[static_cast<std::size_t>(place)]; from != start;
             from = order[static_cast<std::size_t>(place)]) {
            entries[place] = std::move(entries[from]);
            placed[static_cast<std::size_t>(place)] = true;
            place = from;
        }
        entries[place] = std::move(aside);
        placed[static_cast<std::size_t>(place)] = true;
    }
    return order;
}
