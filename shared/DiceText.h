#pragma once
// The form of a dice text of the step-to-dice table: dice and numbers joined by "+" or "-", as
// "2D6", "1d8 + 1", "D12 + D4 - 1", with blanks between the pieces, and short.
#include <string>
#include <string_view>

inline constexpr std::size_t diceTextLength = 40;

// An empty text (a step without dice) passes too.
bool isDiceText(std::string_view text);

// The part of a message on a token that is no dice text: "'xyz' where the dice of step 5 belong;
// that step stays empty." (the token cut to the length a message quotes).
std::string notDiceText(std::string_view token, int step);
