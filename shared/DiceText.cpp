#include "DiceText.h"

#include "GatheredMessages.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Steps p over the digits at it; true when there was at least one.
bool digits(std::string_view text, std::size_t& p) {
    const std::size_t start = p;
    while (p < text.size() && isDigit(text[p]))
        ++p;
    return p > start;
}

void blanks(std::string_view text, std::size_t& p) {
    while (p < text.size() && text[p] == ' ')
        ++p;
}

// A number of dice (optional), "d" or "D" and the sides; or a plain number.
bool piece(std::string_view text, std::size_t& p) {
    const bool count = digits(text, p);
    if (p < text.size() && (text[p] == 'd' || text[p] == 'D')) {
        ++p;
        return digits(text, p);
    }
    return count;
}

} // namespace

bool isDiceText(std::string_view text) {
    if (text.size() > diceTextLength) return false;
    std::size_t p = 0;
    blanks(text, p);
    if (p == text.size()) return true;
    if (!piece(text, p)) return false;
    for (;;) {
        blanks(text, p);
        if (p == text.size()) return true;
        if (text[p] != '+' && text[p] != '-') return false;
        ++p;
        blanks(text, p);
        if (!piece(text, p)) return false;
    }
}

std::string notDiceText(std::string_view token, int step) {
    return "'" + quotedToken(token) + "' where the dice of step " + std::to_string(step) +
           " belong; that step stays empty.";
}
