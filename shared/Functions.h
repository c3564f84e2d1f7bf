#pragma once
// Shared helpers of every program (the token format itself is FieldCodec.h's): the number checks, the
// start-up values, the one random source, the dice, the legend-point cost columns and the HTML
// hand block.
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "FieldCodec.h"

// ---- Start-up values ----------------------------------------------------------------------------

// The running program's version text ("1.5.2.3" builder, "1.5.2.2" editor and creature builder,
// "1.5.2" viewer). Set once at start-up.
extern std::string ProgramVersionText;
// True when the locale writes "0.75" with a point. Set once at start-up; tests may flip it.
extern bool DecimalPointIsDot;

// Whether the current C locale's decimal separator is a point.
bool localeDecimalPointIsDot();
// Sets ProgramVersionText and reads DecimalPointIsDot from the current locale. Call once at start-up
// (after the application object has set the locale, before any file is read).
void initStartupValues(const std::string& versionText);

// ---- File names ---------------------------------------------------------------------------------

// A file name with "_" for every byte that a text field does not give back as it was ("|", 0xB7,
// TAB, vertical tab, form feed, carriage return, NUL; a UTF-8 character holding 0xB7 as a whole),
// so that a path made from it reads back as the file it names.
std::string fieldKeepableName(std::string name);

// The text without the bytes <= 32 at either end (bytes above 127 are kept).
std::string trimmedText(const std::string& text);
// The same, trimmed where it lies.
void trimInPlace(std::string& text);

// A floating-point number in the general format: at most 15 significant digits, no trailing
// zeros, the locale's decimal separator (DecimalPointIsDot), exponent only below 1e-5 or from 1e15.
std::string generalNumberText(double value);

// ---- Number checks ------------------------------------------------------------------------------

// A whole number: after trimming, optional sign and decimal digits, or hexadecimal digits after "$",
// "x" or "0x"; within the 32-bit range; nothing after the digits.
std::optional<int> toInteger(const std::string& text);
// A floating-point number with the decimal separator DecimalPointIsDot implies, optional sign and
// exponent; surrounding blanks allowed; out-of-range values fail.
std::optional<double> toFloat(const std::string& text);

bool IsInteger(const std::string& text);
bool IsFloat(const std::string& text);

// ---- Random source and dice ---------------------------------------------------------------------

// The next number of the shared generator (C library rand(), or the source a test installed);
// non-negative.
int randomNumber();
// Tests replace the generator with a scripted source; resetRandomSource puts rand() back.
void setRandomSource(std::function<int()> source);
void resetRandomSource();
// Seeds the C library's generator (the builder seeds from the clock at first activation).
void seedRandom(unsigned int seed);

// One six-sided die from the shared generator: randomNumber() % 6 + 1.
int rollDie();
int Roll3d6();
int RollBest3Of4d6();
int RollBest3Of5d6();
int RollBest3Of6d6();

// ---- Legend points ------------------------------------------------------------------------------

// Cumulative legend points from rank 0 to rank in cost column 1, 2, 3, 5 or 8 (ranks 0..15);
// any other column or rank gives 0.
int LegendPointCost(int column, unsigned int rank);

// ---- HTML ---------------------------------------------------------------------------------------

// The text with &, <, > and " written as character references.
std::string htmlEscape(const std::string& text);
// A file name as one segment of a relative link: every byte but letters, digits and "-._~" written
// as "%" and two hexadecimal digits (still to be escaped for an attribute).
std::string urlPathSegment(const std::string& name);
// A multi-line text as a borderless table of one-cell rows of class "hand", one row per line.
std::string HandBlockHtml(std::string text);

// ---- Fixed-capacity lists -----------------------------------------------------------------------

// The in-place exchange sort that every table and list is kept in order with: for i < j, entries
// i and j change places (`swap(i, j)`) when entry j comes before entry i (`before(j, i)`); entries
// that compare equal are never exchanged with each other.
template <class Before, class Swap> void exchangeSort(int count, Before before, Swap swap) {
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (before(j, i)) swap(i, j);
}

// A list count held within its capacity, so that a bad count never reads past the array.
inline int usedCount(int count, std::size_t capacity) {
    return std::clamp(count, 0, static_cast<int>(capacity));
}

// The used entries of a fixed-capacity list, the count held within the capacity as usedCount does:
// `for (const Talent& talent : used(Talents, TalentCount))`.
template <class List> auto used(List& list, int count) {
    const auto n = static_cast<std::size_t>(usedCount(count, list.size()));
    if constexpr (requires { list.first(n); }) return list.first(n); // builds only those entries
    else return std::span(list.data(), n);
}

// Each entry of a span with its index, for loops that need both:
// `for (auto [i, talent] : indexed(used(Talents, TalentCount)))`; i is an int, talent a reference.
template <class T> struct IndexedEntry {
    int index;
    T& entry;
};
template <class T> class Indexed {
  public:
    explicit Indexed(std::span<T> entries) : entries_(entries) {}
    struct iterator {
        std::span<T> entries;
        std::size_t at;
        IndexedEntry<T> operator*() const { return {static_cast<int>(at), entries[at]}; }
        iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const iterator& other) const { return at == other.at; }
    };
    iterator begin() const { return {entries_, 0}; }
    iterator end() const { return {entries_, entries_.size()}; }

  private:
    std::span<T> entries_;
};
template <class T> Indexed<T> indexed(std::span<T> entries) { return Indexed<T>(entries); }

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

// Appends item at index count when there is room; false (nothing changed) when the list is full or
// the count is out of range.
template <class List> bool appendBounded(List& list, int& count, const typename List::value_type& item) {
    if (count < 0 || static_cast<std::size_t>(count) >= list.size()) return false;
    list[static_cast<std::size_t>(count)] = item;
    ++count;
    return true;
}
