#pragma once
// A fixed-capacity list that is used like std::array<T, N> (operator[], size(), data(), begin and
// end, copies and compares element by element), but whose elements come into being only when they
// are first reached. data(), begin() and end() reach the whole list; first(n) reaches only the
// first n entries (the used entries of a list with a count beside it). An index outside the list
// ends the program, where an array would have read or written past its end.
//
// Everything this list does about memory, and why, is said here once:
//
// - Elements on first reach. The rule tables and the character hold every list at its full
//   capacity, as fixed arrays would, but most lists use a small part of it. The storage for every
//   element is reserved when the list is made, so no element ever moves and references stay valid;
//   pages of it that are never written cost the process no memory. Reaching index i, also through
//   const access, builds every element up to i as T{}, the value it would have held anyway. A rule
//   table holding 20 of its 500 entries thus costs memory for 20.
// - One lock. Since a const read may build elements, elements are built under one lock shared by
//   every list (fixed_list_detail::buildLock), so that several threads may read one list at the
//   same time as they may read an array. Building is rare (only the first reach of an element);
//   reads of elements already built take no lock.
// - Pages made present ahead. In a list of PresentAheadStorage (1 MB) or more, fresh pages of the
//   storage are made present ahead of the elements built, in stretches that double the part made
//   present so far (at least 64 KB; past 2 MB the rest in huge pages): a list reached to its end
//   costs a few calls to the kernel in place of a fault for every page, and a list of few entries
//   stays small. The kernel is first asked which pages are present already (storage the allocator
//   hands out again after a list was freed is), so that they are not walked again. A kernel that
//   cannot do it is asked no more; the pages then come one fault at a time. A smaller list's pages
//   come by fault: asking the kernel would cost more than the few faults it saves.
// - The allocator setting. The programs make and drop lists of megabytes (characters, rule tables;
//   the generator thousands in one run). Left to itself the allocator would give the freed end of
//   its heap back to the system after each and take fresh pages for the next, a fault for every
//   page. So every program that links these lists sets, once before main (FixedList.cpp), the
//   allocator to keep up to 16 MB of freed memory and to take blocks from the system only from
//   8 MB on (the largest tables), which go back to it when freed.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

namespace fixed_list_detail {
// The one lock under which any list builds elements.
std::mutex& buildLock();

// Makes the storage [base, base + total) present up to at least `need` bytes, when `present`
// (the bytes made present so far) falls short of it, in a stretch that doubles `present`
// (at least 64 KB, at most `total`); `present` then holds the new end.
void makePresent(void* base, std::size_t& present, std::size_t need, std::size_t total) noexcept;
// The size of storage from which on a list makes its storage present ahead.
inline constexpr std::size_t PresentAheadStorage = 1024 * 1024;
} // namespace fixed_list_detail

template <class T, std::size_t N> class FixedList {
  public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    static constexpr std::size_t capacity = N;

    FixedList() : FixedList(N) {}
    // A list shorter than its capacity (at most N): size() gives it.
    explicit FixedList(std::size_t size) : size_(std::min(size, N)), items_(allocate(size_)) {}
    FixedList(const FixedList& other) : size_(other.size_), items_(allocate(size_)) {
        const std::size_t n = other.built();
        makePresent(n);
        guardedBuild(n, [&](std::size_t i) { new (items_ + i) T(other.items_[i]); });
    }
    FixedList(FixedList&& other) : size_(other.size_), items_(allocate(size_)) {
        const std::size_t n = other.built();
        makePresent(n);
        guardedBuild(n, [&](std::size_t i) { new (items_ + i) T(std::move(other.items_[i])); });
    }
    // Element by element, as an array is assigned: the elements keep their places.
    FixedList& operator=(const FixedList& other) {
        if (this != &other) assignFrom<false>(const_cast<FixedList&>(other));
        return *this;
    }
    FixedList& operator=(FixedList&& other) {
        if (this != &other) assignFrom<true>(other);
        return *this;
    }
    ~FixedList() {
        destroy();
        std::allocator<T>().deallocate(items_, size_);
    }

    constexpr std::size_t size() const noexcept { return size_; }
    constexpr bool empty() const noexcept { return size_ == 0; }
    constexpr std::size_t max_size() const noexcept { return size_; }

    T& operator[](std::size_t i) { return i < built() ? items_[i] : *reach(i); }
    const T& operator[](std::size_t i) const { return i < built() ? items_[i] : *reach(i); }
    // Element i made equal to value: built from it when i is reached for the first time (the
    // elements before it as T{}), assigned otherwise. Fills a fresh list building each element once.
    template <class U> T& set(std::size_t i, U&& value) {
        if (i >= built()) {
            if (i >= size_) std::abort();
            std::lock_guard<std::mutex> lock(fixed_list_detail::buildLock());
            if (built_.load(std::memory_order_relaxed) <= i) return buildUpTo(i, std::forward<U>(value));
        }
        return items_[i] = std::forward<U>(value);
    }
    // The same for a list that no other thread can reach while it is filled (a fresh one, filled
    // by the one who made it): without the lock, whose cost would be most of filling a list of
    // small entries.
    template <class U> T& setUnshared(std::size_t i, U&& value) {
        if (i >= built()) {
            if (i >= size_) std::abort();
            return buildUpTo(i, std::forward<U>(value));
        }
        return items_[i] = std::forward<U>(value);
    }
    T& at(std::size_t i) { return i < size_ ? (*this)[i] : outOfRange(); }
    const T& at(std::size_t i) const { return i < size_ ? (*this)[i] : outOfRange(); }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    // The first n elements (held within the list), built.
    std::span<T> first(std::size_t n) {
        n = std::min(n, size_);
        if (n > 0) (*this)[n - 1];
        return std::span<T>(items_, n);
    }
    std::span<const T> first(std::size_t n) const {
        n = std::min(n, size_);
        if (n > 0) (*this)[n - 1];
        return std::span<const T>(items_, n);
    }

    // The whole list, built.
    T* data() { return first(size_).data(); }
    const T* data() const { return first(size_).data(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }

    // How many elements exist so far (for the tests and the measurements).
    std::size_t builtCount() const noexcept { return built(); }

    friend bool operator==(const FixedList& a, const FixedList& b) {
        if (a.size_ != b.size_) return false;
        const std::size_t n = std::max(a.built(), b.built());
        for (std::size_t i = 0; i < n; ++i)
            if (!(a[i] == b[i])) return false;
        return true; // the rest is default in both
    }

  private:
    [[noreturn]] static T& outOfRange() { throw std::out_of_range("FixedList::at"); }
    static T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }

    std::size_t built() const noexcept { return built_.load(std::memory_order_acquire); }

    // Builds the elements from the first unbuilt one up to index i, which must lie within the list
    // and not be built: those before it as T{}, element i from value.
    template <class U> T& buildUpTo(std::size_t i, U&& value) {
        std::size_t n = built_.load(std::memory_order_relaxed);
        makePresent(i + 1);
        for (; n < i; ++n) {
            new (items_ + n) T();
            built_.store(n + 1, std::memory_order_release);
        }
        new (items_ + i) T(std::forward<U>(value));
        built_.store(i + 1, std::memory_order_release);
        return items_[i];
    }

    // Builds the elements up to index i; the index must lie within the list.
    T* reach(std::size_t i) const {
        if (i >= size_) std::abort();
        std::lock_guard<std::mutex> lock(fixed_list_detail::buildLock());
        std::size_t n = built_.load(std::memory_order_relaxed);
        makePresent(i + 1);
        for (; n <= i; ++n) {
            new (items_ + n) T();
            built_.store(n + 1, std::memory_order_release);
        }
        return items_ + i;
    }

    // Makes the storage of the first n elements present, for a list of PresentAheadStorage bytes
    // or more (see the top of this file).
    void makePresent(std::size_t n) const noexcept {
        if (size_ * sizeof(T) < fixed_list_detail::PresentAheadStorage) return;
        fixed_list_detail::makePresent(items_, present_, n * sizeof(T), size_ * sizeof(T));
    }

    // Builds elements 0..n-1 of a fresh list with make(i); on a throw, the ones built stay counted.
    template <class Make> void guardedBuild(std::size_t n, Make make) {
        for (std::size_t i = 0; i < n; ++i) {
            make(i);
            built_.store(i + 1, std::memory_order_relaxed);
        }
    }

    // Moves from other when Move is set, copies otherwise (other is then left as it is).
    template <bool Move> void assignFrom(FixedList& other) {
        auto take = [](T& from) -> decltype(auto) {
            if constexpr (Move) return std::move(from);
            else return static_cast<const T&>(from);
        };
        if (size_ != other.size_) { // a list of another length: made again at that length
            T* fresh = allocate(other.size_);
            destroy();
            std::allocator<T>().deallocate(items_, size_);
            items_ = fresh;
            size_ = other.size_;
            present_ = 0;
        }
        const std::size_t mine = built(), theirs = other.built();
        makePresent(theirs);
        for (std::size_t i = 0; i < std::min(mine, theirs); ++i)
            items_[i] = take(other.items_[i]);
        for (std::size_t i = theirs; i < mine; ++i)
            items_[i] = T(); // default in the other list
        for (std::size_t i = mine; i < theirs; ++i) {
            new (items_ + i) T(take(other.items_[i]));
            built_.store(i + 1, std::memory_order_release);
        }
    }

    void destroy() noexcept {
        const std::size_t n = built();
        for (std::size_t i = n; i > 0; --i)
            items_[i - 1].~T();
        built_.store(0, std::memory_order_relaxed);
    }

    std::size_t size_;
    T* items_;
    mutable std::atomic<std::size_t> built_{0};
    mutable std::size_t present_ = 0; // bytes of the storage made present, changed under the lock
};
