#pragma once
// The problems met while one file is read, shown in one box: the first ones in their own words,
// the rest counted; and the cut that keeps a token quoted in a message short.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Dialogs.h"

// The token for a message: at most quotedTokenLength bytes of it, then "..." when it was longer.
// A control byte in it, which a message box would not show, is shown by its code ("[0x1A]").
inline constexpr std::size_t quotedTokenLength = 60;
std::string quotedToken(std::string_view token);
// The same token added at the end of a message, with no text of its own.
void appendQuotedToken(std::string& text, std::string_view token);

// A token to quote in a message made by appendMessage.
struct Quoted {
    std::string_view token;
};

inline void appendPart(std::string& text, std::string_view part) {
    text.append(part);
}
inline void appendPart(std::string& text, Quoted part) {
    appendQuotedToken(text, part.token);
}
void appendPart(std::string& text, long long number);

// Adds the parts (texts, quoted tokens, whole numbers) to a message in one piece: readers of
// damaged files make a message on most rows, and one text made with one allocation costs a
// fraction of the temporary texts of a sum.
template <class... Parts> void appendMessage(std::string& text, const Parts&... parts) {
    (appendPart(text, parts), ...);
}

// Problems of one file, each different one counted once: the first `shownCount` of them kept (each
// cut to a bounded length), the others only counted.
class ProblemList {
  public:
    static constexpr std::size_t shownCount = 20;

    void add(std::string_view text);
    bool empty() const { return count_ == 0; }
    long long count() const { return count_; }
    const std::vector<std::string>& shown() const { return shown_; }
    std::vector<std::string> takeShown() && { return std::move(shown_); }
    // The kept problems one per line, then "and N more." for the others.
    std::string lines() const;
    void clear();

  private:
    // Adds a problem's hash to those met so far; false when it was met before.
    bool firstMeeting(std::size_t hash);

    std::vector<std::string> shown_;
    // The hash of the first problem, before a second one makes the table: most files with a
    // problem have only one.
    std::size_t firstHash_ = 0;
    // The problems met so far, by their text's hash, in an open-addressing table of a power of two
    // slots, at most half of them used (0 marks a free slot; the hash 0 is held by seenZero_): a
    // damaged file gives thousands of problems, and a table of nodes made one allocation each.
    std::vector<std::size_t> seen_;
    bool seenZero_ = false;
    long long count_ = 0;
};

// While it lives, the plain messages shown through dialogs() are gathered instead of shown; when
// it ends, they are shown in one box through the instance that was installed before: one problem
// in its own words, several under a line that names their file. Questions pass straight through.
class GatheredMessages final : public ForwardingDialogs {
  public:
    // subject names the file for the heading, as "The rule table 'Data/Races.mo2data'".
    explicit GatheredMessages(std::string subject);
    // The same, with the heading's subject made only for a box of several problems: most files
    // read have none, or one, which is shown in its own words.
    explicit GatheredMessages(std::function<std::string()> subject);
    ~GatheredMessages() override;

    void showMessage(const std::string& text) override;

    // The one text of what was gathered, empty when nothing was.
    std::string text() const;
    const ProblemList& problems() const { return problems_; }
    // Ends the gathering and shows the box now, as the end would; then the problems can be taken.
    void finish();
    ProblemList takeProblems() { return std::move(problems_); }

  private:
    std::function<std::string()> subject_;
    ProblemList problems_;
    bool finished_ = false;
};
