#pragma once
// A record held by value semantics at the cost of a pointer: copies share one immutable record,
// and a change goes to a record of its own (copy on write). A table and the characters that take
// its entries thus hold one record between them, and a copy of a long list costs a reference count
// per entry in place of a copy of every text.
//
// Reading goes through *, -> or the conversion to const T&; writing through edit(), which never
// changes what another holder sees.
//
// A reader that hands out many records of one table (the character reader, thousands of spells)
// can count them on one holder instead (makeRecordHolder, HeldRecord): the handles it makes then
// share the holder's count, so that taking and dropping them touches that one count and never the
// count beside each record, which lies wherever its record does.
#include <atomic>
#include <memory>
#include <utility>

namespace shared_record_detail {
// The deleter of a record holder: it marks the handles that count on a holder.
struct HolderDeleter {
    template <class H> void operator()(H* holder) const noexcept { delete holder; }
};
} // namespace shared_record_detail

// A holder of records (a list of handles, say) whose own count the records it holds can share.
// What it holds must not change while it lives: handles made through it read its records.
template <class H, class... Args> std::shared_ptr<const H> makeRecordHolder(Args&&... args) {
    return std::shared_ptr<const H>(new H(std::forward<Args>(args)...), shared_record_detail::HolderDeleter{});
}

// A record that a holder made by makeRecordHolder keeps alive; a handle made from it counts on the
// holder.
template <class T, class H> struct HeldRecord {
    const std::shared_ptr<const H>& holder;
    const T& record;
};

template <class T> class SharedRecord {
  public:
    // The record in its default state, one instance shared by every default handle.
    SharedRecord() : record_(blank()) {}
    SharedRecord(const T& record) : record_(std::make_shared<T>(record)) {}
    SharedRecord(T&& record) : record_(std::make_shared<T>(std::move(record))) {}
    // A handle to a record that its holder keeps alive, counted on the holder. The holder may
    // share the record with others, so edit() always gives such a handle a record of its own.
    template <class H>
    SharedRecord(const HeldRecord<T, H>& held) : record_(held.holder, const_cast<T*>(&held.record)) {}
    // A move copies the handle: the source keeps its record, as a moved text or list stays one
    // that can be read (lists and sorts read and assign what they moved from).
    SharedRecord(const SharedRecord&) = default;
    SharedRecord& operator=(const SharedRecord&) = default;

    const T& operator*() const noexcept { return *record_; }
    const T* operator->() const noexcept { return record_.get(); }
    operator const T&() const noexcept { return *record_; }

    // A record that is a list (an array of circles, a list of ranks) is read by element as the
    // list itself is; writing goes through edit() as for any record.
    template <class I>
        requires requires(const T& list, I i) { list[i]; }
    decltype(auto) operator[](I i) const {
        return std::as_const(*record_)[i];
    }
    auto begin() const
        requires requires(const T& list) { list.begin(); }
    {
        return std::as_const(*record_).begin();
    }
    auto end() const
        requires requires(const T& list) { list.end(); }
    {
        return std::as_const(*record_).end();
    }

    // The record for writing: made this handle's own first when another holds it too, or when it
    // counts on a holder (whose count tells nothing of the record's other holders). A default
    // handle's own starts as a fresh T: equal to the default record, but without the elements that
    // reads of it have built (a list that builds its elements on first reach).
    T& edit() {
        if (record_.use_count() != 1 || std::get_deleter<shared_record_detail::HolderDeleter>(record_))
            record_ = record_ == blank() ? std::make_shared<T>() : std::make_shared<T>(*record_);
        else // the count is read relaxed: a holder that let go on another thread read before this write
            std::atomic_thread_fence(std::memory_order_acquire);
        return *record_;
    }

    // Both hold the very same record (so also the same values).
    bool sameRecord(const SharedRecord& other) const noexcept { return record_ == other.record_; }

  private:
    // Never written: it always has another holder, so edit() gives a record of its own first.
    static const std::shared_ptr<T>& blank() {
        static const std::shared_ptr<T> record = std::make_shared<T>();
        return record;
    }

    std::shared_ptr<T> record_;
};

// The record itself, for code that takes plain records and shared ones alike.
template <class T> const T& recordOf(const T& record) {
    return record;
}
template <class T> const T& recordOf(const SharedRecord<T>& record) {
    return *record;
}
// The same for writing: a shared record through edit().
template <class T> T& writableRecordOf(T& record) {
    return record;
}
template <class T> T& writableRecordOf(SharedRecord<T>& record) {
    return record.edit();
}
