#pragma once
// One row of the success-level table; kept as read, interpreted nowhere.
#include <array>

struct SuccessLevel {
    static constexpr int columnCount = 5;
    std::array<int, columnCount> Values{}; // the five columns of the row, in table order
};
