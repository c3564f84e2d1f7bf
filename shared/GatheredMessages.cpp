#include "GatheredMessages.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <utility>

namespace {

// A problem kept for the box is cut at this length, so that no message grows with its input even
// where a text that is not a token (a path, a name) was put in whole.
constexpr std::size_t problemLength = 4 * quotedTokenLength + 200;

// Adds the text as it is, or its first `length` bytes and "...".
void appendCut(std::string& out, std::string_view text, std::size_t length) {
    if (text.size() <= length) {
        out.append(text);
        return;
    }
    out.append(text.substr(0, length));
    out += "...";
}

std::string cutAt(std::string_view text, std::size_t length) {
    std::string cut;
    appendCut(cut, text, length);
    return cut;
}

// Puts a hash into an open-addressing table with a free slot; false when it is there already.
bool place(std::vector<std::size_t>& table, std::size_t hash) {
    const std::size_t mask = table.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        if (table[at] == hash) return false;
        if (table[at] == 0) {
            table[at] = hash;
            return true;
        }
    }
}

// A byte that shows as nothing (or as a box) in a message; a line break is the text's own.
bool unseen(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n') || byte == 0x7F;
}

// The first `length` bytes of a token, each unseen byte as its code, and "..." when it was longer.
void appendShown(std::string& out, std::string_view token, std::size_t length) {
    const std::string_view taken = token.substr(0, length);
    // Through a lambda, so that the test is inlined rather than called by pointer for every byte.
    if (std::none_of(taken.begin(), taken.end(), [](char c) { return unseen(c); })) {
        appendCut(out, token, length);
        return;
    }
    constexpr char digits[] = "0123456789ABCDEF";
    for (const char c : taken) {
        if (!unseen(c)) {
            out.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += "[0x";
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0xF]);
        out.push_back(']');
    }
    if (token.size() > length) out += "...";
}

} // namespace

std::string quotedToken(std::string_view token) {
    std::string shown;
    appendShown(shown, token, quotedTokenLength);
    return shown;
}

void appendQuotedToken(std::string& text, std::string_view token) {
    appendShown(text, token, quotedTokenLength);
}

void appendPart(std::string& text, long long number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, end);
}

void ProblemList::add(std::string_view text) {
    // Only a listed text is copied: a damaged file gives thousands of problems, and twenty are listed.
    std::string cut;
    if (text.size() > problemLength) {
        cut = cutAt(text, problemLength);
        text = cut;
    }
    // A problem met again is neither listed nor counted twice.
    if (!firstMeeting(std::hash<std::string_view>{}(text))) return;
    ++count_;
    if (shown_.size() < shownCount) shown_.emplace_back(text);
}

bool ProblemList::firstMeeting(std::size_t hash) {
    if (hash == 0) return !std::exchange(seenZero_, true);
    const auto used = static_cast<std::size_t>(count_) - (seenZero_ ? 1 : 0);
    if (used == 0) {
        firstHash_ = hash;
        return true;
    }
    if (used == 1 && seen_.empty()) {
        if (hash == firstHash_) return false;
        seen_.assign(16, 0);
        place(seen_, firstHash_);
    }
    if (2 * (used + 1) > seen_.size()) {
        std::vector<std::size_t> old(std::max<std::size_t>(16, 2 * seen_.size()), 0);
        old.swap(seen_);
        for (const std::size_t h : old)
            if (h != 0) place(seen_, h);
    }
    return place(seen_, hash);
}

std::string ProblemList::lines() const {
    std::string out;
    for (const std::string& line : shown_) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    const long long more = count_ - static_cast<long long>(shown_.size());
    if (more > 0) out += "\nand " + std::to_string(more) + " more.";
    return out;
}

void ProblemList::clear() {
    shown_.clear();
    firstHash_ = 0;
    seen_.clear();
    seenZero_ = false;
    count_ = 0;
}

GatheredMessages::GatheredMessages(std::string subject)
    : subject_([subject = std::move(subject)] { return subject; }) {}

GatheredMessages::GatheredMessages(std::function<std::string()> subject) : subject_(std::move(subject)) {}

GatheredMessages::~GatheredMessages() {
    finish();
}

void GatheredMessages::finish() {
    if (finished_) return;
    finished_ = true;
    restore();
    if (problems_.count() == 1)
        outer().showMessage(problems_.shown().front());
    else if (!problems_.empty())
        outer().showMessage(text());
}

std::string GatheredMessages::text() const {
    if (problems_.count() <= 1) return problems_.lines();
    return subject_() + " has " + std::to_string(problems_.count()) + " problems:\n" + problems_.lines();
}

void GatheredMessages::showMessage(const std::string& text) {
    problems_.add(text);
}
