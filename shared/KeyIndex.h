#pragma once
// A hash index of a table's entries by a text key, for readers that look up many entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "Functions.h"
#include "SharedRecord.h"

// Positions of a rule table's entries by a text key (name or identifier), so that a long list in
// the file costs one hash per entry instead of a scan of the whole table: an open-addressing hash
// table of the distinct keys, each with the first and the last position that holds it. Built on
// first use; it views the keys in the table, so it is reset whenever the table changes.
class KeyIndex {
  public:
    // The first or the last position of the key among the table's used entries; -1 when none has
    // it. Builds the index on the first call.
    template <class Table, class Key>
    int first(const Table& table, int count, Key key, std::string_view wanted) {
        const Slot* slot = find(table, count, key, wanted);
        return slot ? slot->first : -1;
    }
    // The same, trying the position `guess` before the index: when no two used entries share a key,
    // the entry there is the first with it whenever it has the key, so that a list read in the
    // table's order costs one comparison per entry.
    template <class Table, class Key>
    int first(const Table& table, int count, Key key, std::string_view wanted, int guess) {
        if (takesGuess(table, count, key, wanted, guess)) return guess;
        return first(table, count, key, wanted);
    }
    template <class Table, class Key>
    int last(const Table& table, int count, Key key, std::string_view wanted) {
        const Slot* slot = find(table, count, key, wanted);
        return slot ? slot->last : -1;
    }
    // The same, trying the position `guess` first: when no two used entries share a key, the entry
    // there is the only one with it whenever it has the key.
    template <class Table, class Key>
    int last(const Table& table, int count, Key key, std::string_view wanted, int guess) {
        if (takesGuess(table, count, key, wanted, guess)) return guess;
        return last(table, count, key, wanted);
    }

    void reset() {
        slots_.clear();
        built_ = false;
    }

  private:
    // Whether the entry at `guess` has the key and no other used entry can share it.
    template <class Table, class Key>
    [[gnu::always_inline]] bool takesGuess(const Table& table, int count, Key key, std::string_view wanted, int guess) {
        if (!built_) build(table, count, key);
        return distinct_ && guess >= 0 && guess < entries_ &&
               sameKey(std::invoke(key, table[static_cast<std::size_t>(guess)]), wanted);
    }

    struct Slot {
        std::string_view key;
        int first = -1; // -1: empty slot
        int last = -1;
    };

    template <class Table, class Key>
    const Slot* find(const Table& table, int count, Key key, std::string_view wanted) {
        if (!built_) build(table, count, key);
        Slot& slot = probe(wanted);
        return slot.first < 0 ? nullptr : &slot;
    }

    template <class Table, class Key> void build(const Table& table, int count, Key key) {
        const auto entries = used(table, count);
        std::size_t size = 16;
        while (size < 2 * entries.size()) // at most half full
            size *= 2;
        slots_.assign(size, Slot{});
        int keys = 0;
        for (auto [i, entry] : indexed(entries)) {
            const std::string_view k = std::invoke(key, entry);
            Slot& slot = probe(k);
            if (slot.first < 0) {
                slot.key = k;
                slot.first = i;
                ++keys;
            }
            slot.last = i;
        }
        entries_ = static_cast<int>(entries.size());
        distinct_ = keys == entries_;
        built_ = true;
    }

    // The slot that holds the key, or the empty slot where it belongs.
    Slot& probe(std::string_view key) {
        const std::size_t mask = slots_.size() - 1; // the size is a power of two
        for (std::size_t i = hashOf(key);; ++i) {
            Slot& slot = slots_[i & mask];
            if (slot.first < 0 || sameKey(slot.key, key)) return slot;
        }
    }

    // Keys are names of a few bytes: hashed and compared inline, since a library call for each
    // would cost more than the work. The hash takes eight bytes at a time (the last eight of a
    // longer key may overlap the ones before; a shorter key is taken as two overlapping halves or
    // byte by byte), then mixes every bit into the low bits that the mask takes.
    static std::uint64_t word(const char* at, std::size_t bytes) noexcept {
        std::uint64_t w = 0;
        std::memcpy(&w, at, bytes);
        return w;
    }
    static std::size_t hashOf(std::string_view key) noexcept {
        constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15u;
        const char* p = key.data();
        const std::size_t n = key.size();
        std::uint64_t hash = n * multiplier;
        if (n >= 8) {
            for (std::size_t at = 0; at + 8 < n; at += 8)
                hash = (hash ^ word(p + at, 8)) * multiplier;
            hash = (hash ^ word(p + n - 8, 8)) * multiplier;
        } else if (n >= 4) {
            hash = (hash ^ (word(p, 4) << 32 | word(p + n - 4, 4))) * multiplier;
        } else {
            for (std::size_t at = 0; at < n; ++at)
                hash = (hash ^ static_cast<unsigned char>(p[at])) * multiplier;
        }
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdu;
        hash ^= hash >> 33;
        return static_cast<std::size_t>(hash);
    }
    // Compared as the hash reads them: eight bytes at a time, the last eight overlapping.
    [[gnu::always_inline]] static bool sameKey(std::string_view a, std::string_view b) noexcept {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        if (n >= 8) {
            for (std::size_t at = 0; at + 8 < n; at += 8)
                if (word(p + at, 8) != word(q + at, 8)) return false;
            return word(p + n - 8, 8) == word(q + n - 8, 8);
        }
        if (n >= 4) return word(p, 4) == word(q, 4) && word(p + n - 4, 4) == word(q + n - 4, 4);
        for (std::size_t at = 0; at < n; ++at)
            if (p[at] != q[at]) return false;
        return true;
    }

    friend class KeptKeyIndex;

    std::vector<Slot> slots_;
    int entries_ = 0;       // the used entries indexed
    bool distinct_ = false; // no two of them share a key
    bool built_ = false;
};

// The index of a table of plain records by a text key, kept between uses: it holds a copy of the
// keys it indexed, one after the other, and starts anew as soon as the table's used entries hold
// other keys or another count. Checking the keys costs a comparison per entry, where building the
// index anew costs a hash and a slot per entry besides. A copy starts empty (its views would name
// the other's keys).
class KeptKeyIndex {
  public:
    KeptKeyIndex() = default;
    KeptKeyIndex(const KeptKeyIndex&) {}
    KeptKeyIndex& operator=(const KeptKeyIndex&) {
        clear();
        return *this;
    }

    // The index of the table's used entries by the key, made anew when they changed.
    template <class Table, class Key> KeptKeyIndex& of(const Table& table, int count, Key key) {
        const auto entries = used(table, count);
        if (!holds(entries, key)) take(entries, key);
        return *this;
    }

    // The first or the last position of the key among the entries indexed; -1 when none has it.
    int first(std::string_view wanted) { return index_.first(keys_, size(), same, wanted); }
    int last(std::string_view wanted) { return index_.last(keys_, size(), same, wanted); }
    // The same, trying the position `guess` first, as KeyIndex does: a list read in the table's
    // order then costs one comparison with the keys kept one after the other per entry.
    int first(std::string_view wanted, int guess) { return index_.first(keys_, size(), same, wanted, guess); }
    int last(std::string_view wanted, int guess) { return index_.last(keys_, size(), same, wanted, guess); }

  private:
    template <class> friend class HeldKeyIndex;

    static std::string_view same(std::string_view key) { return key; }
    int size() const { return static_cast<int>(keys_.size()); }

    template <class Entries, class Key> bool holds(const Entries& entries, Key key) const {
        if (entries.size() != keys_.size()) return false;
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (!KeyIndex::sameKey(std::invoke(key, entries[i]), keys_[i])) return false;
        return true;
    }

    template <class Entries, class Key> void take(const Entries& entries, Key key) {
        clear();
        std::size_t total = 0;
        for (const auto& entry : entries)
            total += std::string_view(std::invoke(key, entry)).size();
        bytes_.reserve(total);
        for (const auto& entry : entries)
            bytes_.append(std::string_view(std::invoke(key, entry)));
        keys_.reserve(entries.size());
        std::size_t at = 0;
        for (const auto& entry : entries) {
            const std::size_t n = std::string_view(std::invoke(key, entry)).size();
            keys_.emplace_back(bytes_.data() + at, n);
            at += n;
        }
    }

    void clear() {
        bytes_.clear();
        keys_.clear();
        index_.reset();
    }

    std::string bytes_;                  // the keys, one after the other
    std::vector<std::string_view> keys_; // each key's bytes, by position
    KeyIndex index_;
};

// The index of a list of shared records by a text key, kept between uses: it holds the very
// records it indexed, so that none of them can change while it is kept (a change goes to a record
// of its own, which leaves the held one as it was), and it starts anew as soon as the list holds
// other records, other counts or another order. Telling that costs a comparison of two pointers
// per entry and never reads a record; the keys are kept one after the other, so that a guessed
// lookup compares kept bytes instead of reaching into a record. Each use must ask for the same key.
// A copy starts empty, as a copy of the kept keys does.
//
// The records are held together, in one holder (makeRecordHolder) that a handle from record()
// counts on: a reader that takes many of them touches one count, not one beside each record. The
// holder of records indexed before stays alive while such handles hold it.
template <class T> class HeldKeyIndex {
  public:
    HeldKeyIndex() = default;
    HeldKeyIndex(const HeldKeyIndex&) {}
    HeldKeyIndex& operator=(const HeldKeyIndex&) {
        held_.reset();
        records_.clear();
        keys_.clear();
        return *this;
    }

    template <class List, class Key> KeptKeyIndex& of(const List& list, int count, Key key) {
        const auto entries = used(list, count);
        if (!held_ || !std::equal(entries.begin(), entries.end(), records_.begin(), records_.end(),
                                  [](const SharedRecord<T>& entry, const T* record) {
                                      return entry.operator->() == record;
                                  })) {
            held_ = makeRecordHolder<std::vector<SharedRecord<T>>>(entries.begin(), entries.end());
            records_.clear();
            for (const SharedRecord<T>& entry : *held_)
                records_.push_back(entry.operator->());
            keys_.take(entries, [&](const SharedRecord<T>& record) -> std::string_view {
                return std::invoke(key, *record);
            });
        }
        return keys_;
    }

    // The record at a position among the entries the last of() indexed, for a handle counted on
    // the holder of them all (SharedRecord from HeldRecord).
    HeldRecord<T, std::vector<SharedRecord<T>>> record(int position) const {
        return {held_, *(*held_)[static_cast<std::size_t>(position)]};
    }

  private:
    // The records, so that no other can take their place; a fresh holder whenever they change.
    std::shared_ptr<const std::vector<SharedRecord<T>>> held_;
    std::vector<const T*> records_; // their addresses, which the check reads
    KeptKeyIndex keys_;
};

// Indexes of a store's tables by name or by identifier, kept from one use to the next for a
// reader that looks many entries up; each sees for itself when its table has changed. A copy
// starts empty.
class KeptTableIndexes {
  public:
    KeptTableIndexes() = default;
    KeptTableIndexes(const KeptTableIndexes&) {}
    KeptTableIndexes& operator=(const KeptTableIndexes&) {
        indexes_.clear();
        return *this;
    }

    template <class Table> KeptKeyIndex& byName(const Table& table, int count) {
        return indexes_[{&table, false}].of(table, count, [](const auto& entry) -> std::string_view {
            return recordOf(entry).Name;
        });
    }
    template <class Table> KeptKeyIndex& byIdentifier(const Table& table, int count) {
        return indexes_[{&table, true}].of(table, count, [](const auto& entry) -> std::string_view {
            return recordOf(entry).Identifier;
        });
    }

  private:
    std::map<std::pair<const void*, bool>, KeptKeyIndex> indexes_; // by table and key
};
